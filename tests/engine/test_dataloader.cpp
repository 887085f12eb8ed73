/*
 * Tests DataLoader inside a fresh temporary folder, created per test and removed afterwards. It
 * checks the list of candidate folders the loader searches, its choice of the first candidate
 * holding every required file, and the error when none does. It also checks lookup of files,
 * folders and images within the chosen folder, with the exact error messages, and where icon files
 * are found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/dataloader.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

// The required files: a candidate becomes the data folder only if it holds all of these.
const std::vector<std::string> LICENSE = {"html/license.html"};

class DataLoaderTest : public ::testing::Test {
protected:
    DataLoaderTest() {
        // mkdtemp fills in the XXXXXX inside the buffer it is given, so it needs a writable
        // buffer.
        std::string t = (fs::temp_directory_path() / "tavro-data-XXXXXX").string();
        // Canonical, so the expected paths are written the same way as the loader's resolved ones.
        root = fs::canonical(::mkdtemp(t.data()));
    }
    ~DataLoaderTest() override {
        std::error_code ec;
        // The error_code overload, so a failed cleanup cannot throw from the destructor.
        fs::remove_all(root, ec);
    }

    // Creates a one-byte file, and any missing parent folders, and returns its full path.
    std::string touch(const fs::path& rel) const {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << "x";
        return (root / rel).string();
    }
    std::string mkdir(const fs::path& rel) const {
        fs::create_directories(root / rel);
        return (root / rel).string();
    }
    // Looks only inside the temporary tree.
    DataLoaderArgs isolated() const {
        DataLoaderArgs a;
        a.own_dir = (root / "own").string();
        a.data_dirs = std::vector<std::string>{};
        a.prefixes = std::vector<std::string>{};
        return a;
    }
    // A loader whose data folder is root/data.
    DataLoader dataFolder(std::vector<std::string> image_extensions = {".gif", ".ppm", ".png"}) {
        touch("data/html/license.html");
        DataLoaderArgs a = isolated();
        a.image_extensions = std::move(image_extensions);
        // A program path under root/bin makes root/data a candidate, as the first test shows.
        return DataLoader((root / "bin" / "tavro").string(), LICENSE, a);
    }

    fs::path root;
};

TEST_F(DataLoaderTest, SearchesEachExistingCandidateOnceInOrder) {
    const std::string extra = mkdir("extra");
    touch("extra/html/index.html");  // everything but the licence
    touch("extra/images/logo.png");
    const std::string bin = mkdir("bin");
    touch("data/html/license.html");
    const std::string own = mkdir("own/tavrolib/data");
    const std::string dd = mkdir("dd");
    const std::string prefix = mkdir("prefix/share/Tavrine");

    DataLoaderArgs a;
    // An empty entry and a folder that does not exist are both left out of the search path.
    a.extra_dirs = {extra, "", (root / "nothing").string()};
    a.own_dir = (root / "own").string();
    a.data_dirs = std::vector<std::string>{bin + "/", (root / "bin" / ".." / "dd").string()};
    a.prefixes = std::vector<std::string>{(root / "prefix").string()};
    const DataLoader dl((root / "bin" / "tavro").string(), LICENSE, a);

    // Candidates come in this order: extra folders, the program's folder, its data folder, the own
    // folder's tavrolib/data, the data folders and each prefix's share/Tavrine. bin/../dd is
    // normalised to dd.
    EXPECT_EQ(dl.path(), (std::vector<std::string>{extra, bin, (root / "data").string(), own, dd, prefix}));
    // extra and bin lack the licence, so root/data is the first complete candidate.
    EXPECT_EQ(dl.dir(), (root / "data").string());
}

TEST_F(DataLoaderTest, ProgramWithoutFolderSearchesTheWorkingFolder) {
    const std::string extra = mkdir("extra");
    touch("extra/html/license.html");
    DataLoaderArgs a = isolated();
    a.extra_dirs = {extra};
    const DataLoader dl("tavro", LICENSE, a);
    ASSERT_GE(dl.path().size(), 2u);
    // A bare program name puts the working folder second, after the extra folder.
    EXPECT_EQ(dl.path()[1], fs::current_path().lexically_normal().string());
    EXPECT_EQ(dl.dir(), extra);
}

TEST_F(DataLoaderTest, NoCompleteFolderIsAnError) {
    touch("data/html/index.html");
    const std::string argv0 = (root / "bin" / "tavro").string();
    try {
        DataLoader dl(argv0, {"html/license.html", "images/logo.png"}, isolated());
        // Only index.html exists, so no folder holds both required files.
        FAIL() << "found " << dl.dir();
    } catch (const DataLoaderError& e) {
        // The message starts with the program path and lists every required file.
        EXPECT_EQ(std::string(e.what()),
                  argv0 + ": DataLoader could not find [\"html/license.html\", \"images/logo.png\"]");
    }
}

TEST_F(DataLoaderTest, FindFileAndFindDirSearchTheGivenSubfolders) {
    const DataLoader dl = dataFolder();
    const std::string d = dl.dir();
    touch("data/a.txt");
    touch("data/sub/a.txt");
    touch("data/sub2/b.txt");

    EXPECT_EQ(dl.findFile("a.txt"), d + "/a.txt");
    EXPECT_EQ(dl.findFile("a.txt", {"sub"}), d + "/sub/a.txt");
    EXPECT_EQ(dl.findFile("b.txt", {"sub", "sub2"}), d + "/sub2/b.txt");
    // The subfolder normalises back to the data folder itself.
    EXPECT_EQ(dl.findFile("a.txt", {"sub//../sub2/./.."}), d + "/a.txt");
    EXPECT_EQ(dl.findDir("sub"), d + "/sub");

    struct Miss { std::string name; std::vector<std::string> subdirs; bool dir; std::string message; };
    // Each message names the file, the data folder and the subfolders tried; an empty subfolder
    // means the data folder itself. findFile does not find a folder, and findDir does not find a
    // file.
    const Miss misses[] = {
        {"b.txt", {"sub"}, false, "DataLoader could not find b.txt in " + d + " [\"sub\"]"},
        {"b.txt", {""}, false, "DataLoader could not find b.txt in " + d + " [\"\"]"},
        {"sub", {""}, false, "DataLoader could not find sub in " + d + " [\"\"]"},
        {"a.txt", {"", "sub"}, true, "DataLoader could not find a.txt in " + d + " [\"\", \"sub\"]"},
    };
    for (const auto& m : misses) {
        try {
            m.dir ? dl.findDir(m.name, m.subdirs) : dl.findFile(m.name, m.subdirs);
            ADD_FAILURE() << m.name << " found";
        } catch (const DataLoaderError& e) {
            EXPECT_EQ(std::string(e.what()), m.message);
        }
    }
}

TEST_F(DataLoaderTest, FindImageTriesEachExtensionInEverySubfolderFirst) {
    const DataLoader dl = dataFolder({".png", ".gif", ".jpg", ".jpeg", ".ppm", ".bmp"});
    touch("data/a/x.jpg");
    touch("data/b/x.gif");
    // Each extension is tried in every subfolder before the next extension, so b/x.gif wins over
    // a/x.jpg.
    EXPECT_EQ(dl.findImage("x", {"a", "b"}), dl.dir() + "/b/x.gif");

    const DataLoader plain = dataFolder();
    touch("data/a/y.jpg");
    touch("data/y.png");
    // With no subfolders, the image is looked up in the data folder itself.
    EXPECT_EQ(plain.findImage("y"), dl.dir() + "/y.png");
    try {
        // The default extensions leave out .jpg, so a/y.jpg is never found.
        plain.findImage("y", {"a", "b"});
        ADD_FAILURE() << "a .jpg found without that extension";
    } catch (const DataLoaderError& e) {
        EXPECT_EQ(std::string(e.what()), "DataLoader could not find image y in " + dl.dir() + " [\"a\", \"b\"]");
    }
}

TEST_F(DataLoaderTest, IconSizesComeFromIconsElseMiscElseNothing) {
    const DataLoader dl = dataFolder();
    // With neither folder present, the list is empty.
    EXPECT_TRUE(dl.findAllIconSizes().empty());

    const std::string misc16 = touch("data/images/misc/tavro16.png");
    touch("data/images/misc/tavro06.png");
    mkdir("data/images/misc/sub");
    // Of the misc entries, only tavro16.png is returned.
    EXPECT_EQ(dl.findAllIconSizes(), std::vector<std::string>{misc16});

    const std::string i16 = touch("data/images/icons/16x16/tavro.png");
    const std::string i48 = touch("data/images/icons/48x48/tavro.png");
    mkdir("data/images/icons/32x32");
    touch("data/images/icons/readme.txt");
    // Once icon-size folders hold files, they replace the misc file; an empty size folder and a
    // stray file add nothing.
    EXPECT_EQ(dl.findAllIconSizes(), (std::vector<std::string>{i16, i48}));
}

}  // namespace
}  // namespace tavro
