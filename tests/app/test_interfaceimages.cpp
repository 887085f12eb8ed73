// The program's own pictures: every one the table and its boxes show is in
// the generated data and loads, and a data folder that lacks one, or holds
// a broken one, is reported by the picture's name.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/paths.h"
#include "app/interfaceimages.h"
#include "app/picture.h"
#include "engine/io/dataloader.h"
#include "engine/core/options.h"
#include "shell_test_util.h"

namespace tavro {
namespace test_interfaceimages {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

const fs::path GENERATED = fs::path(tavro::testing_support::buildDir()) / "data";

DataLoader loaderFor(const fs::path& dir) {
    DataLoaderArgs args;
    args.own_dir = dir.string();
    args.data_dirs = std::vector<std::string>{};
    args.prefixes = std::vector<std::string>{};
    args.image_extensions = {".png", ".gif"};
    return DataLoader((dir / "tavro").string(), {"html/license.html"}, args);
}

InterfaceImagePaths findAll(const DataLoader& d) {
    const Options defaults;
    InterfaceImagePaths paths;
    paths.logos = findLogos(d);
    findTablePictures(d, defaults.redeal_icon_style, defaults.demo_logo_style, defaults.pause_text_style, paths);
    return paths;
}

TEST(InterfaceImages, EveryPictureTheTableShowsIsGenerated) {
    if (!fs::exists(GENERATED / "html" / "license.html")) GTEST_SKIP() << "no generated data in " << GENERATED;
    const DataLoader d = loaderFor(GENERATED);
    const InterfaceImagePaths paths = findAll(d);
    int steps = 0;
    const GImages g = loadInterfaceImages(paths, true, [&] { ++steps; });

    // The About box shows logo 2, the won and perfect boxes 4 and 5; an empty
    // talon the redeal pair; pause and the demonstration their series.
    ASSERT_EQ(g.logos.size(), 6u);
    ASSERT_GE(g.demo.size(), 1u);
    ASSERT_GE(g.pause.size(), 1u);
    std::vector<ImageRef> all = g.logos;
    all.insert(all.end(), g.demo.begin(), g.demo.end());
    all.insert(all.end(), g.pause.begin(), g.pause.end());
    all.insert(all.end(), g.redeal.begin(), g.redeal.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_NE(all[i], nullptr) << i;
        EXPECT_GT(all[i]->width(), 0) << i;
        EXPECT_GT(all[i]->height(), 0) << i;
    }
    EXPECT_EQ(steps, static_cast<int>(all.size())) << "one start-up step per picture";
    EXPECT_EQ(fs::path(paths.redeal[0]).stem(), "stopsign");
    EXPECT_EQ(fs::path(paths.redeal[1]).stem(), "redeal");
}

TEST(InterfaceImages, AnIncompleteDataFolderNamesThePicture) {
    if (!fs::exists(GENERATED / "images" / "logos")) GTEST_SKIP() << "no generated data in " << GENERATED;
    struct Case {
        const char* what;
        const char* file;      // under images/, removed or spoilt
        bool spoil;            // written over instead of removed
        const char* message;   // part of the error; empty: no error
        std::size_t pauses;    // pictures of the pause series found
    };
    const Case cases[] = {
        {"logo missing", "logos/joker10_100.png", false, "joker10_100", 2},
        {"redeal icon missing", "redealicons/modern/stopsign.png", false, "stopsign", 2},
        {"pause series ends at its first gap", "pause/komika/pause02.png", false, "", 1},
        {"no pause picture at all", "pause/komika/pause01.png", false, "", 0},
        {"broken demo picture", "demo/komika/demo01.png", true, "demo01", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories(dir.path / "html");
        testing_support::writeText(dir / "html/license.html", "<html></html>");
        fs::copy(GENERATED / "images", dir.path / "images", fs::copy_options::recursive);
        const fs::path target = dir.path / "images" / c.file;
        ASSERT_TRUE(fs::exists(target));
        if (c.spoil)
            testing_support::writeText(target.string(), "not a picture");
        else
            fs::remove(target);
        const DataLoader d = loaderFor(dir.path);
        std::string error;
        InterfaceImagePaths paths;
        try {
            paths = findAll(d);
            loadInterfaceImages(paths, true);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (*c.message) {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(paths.pause.size(), c.pauses);
        }
    }
}

}  // namespace
}  // namespace test_interfaceimages
}  // namespace tavro
