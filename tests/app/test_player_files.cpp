// The player's files that are no plain files of ours: a link to the null
// device keeps nothing, without a word at start or quit; a FIFO or another
// thing in their place is named in a box, never waited on, and stays as it
// is.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/objfile.h"
#include "menubar_fixture.h"

namespace tavro {
namespace {

using testing_support::MenubarShell;
namespace fs = std::filesystem;

const char* const LINKED_FILES[] = {"holdgame.dat", "options.cfg", "statistics.dat"};

// The boxes that tell of something wrong: neither the About box of a first
// start nor Quit's question.
std::vector<ScriptedDialogs::Shown> boxesShown(const MenubarShell& s) {
    std::vector<ScriptedDialogs::Shown> boxes;
    for (const auto& b : s.frontend.dialog_script.shown)
        if (b.kind != "about" && b.args.bitmap != "question") boxes.push_back(b);
    return boxes;
}

// A null device node of the test's own, so that a fault cannot reach the
// system's /dev/null; the system's where no node can be made (nothing is
// written to it then unless the program is at fault).
std::string nullDevice(const testing_support::TempDir& dir) {
    const std::string node = dir / "null";
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return node;
    return "/dev/null";
}

// A player keeps no statistics, no held game and no options by linking
// them to the null device: nothing is said at start or at quit, nothing is
// held, and the links and the device stay as they were.
TEST(PlayerFiles, LinksToTheNullDeviceKeepNothingWithoutAWord) {
    MenubarShell s;
    testing_support::TempDir devices;
    const std::string null = nullDevice(devices);
    for (const char* f : LINKED_FILES) fs::create_symlink(null, s.home.path / f);
    const auto end_by = std::vector<std::pair<const char*, std::function<void(MenubarShell&, Application&)>>>{
        {"Hold and quit", [](MenubarShell& m, Application&) { m.menubar->run({"mHoldAndQuit"}); }},
        {"Quit", [](MenubarShell& m, Application&) { m.menubar->run({"mQuit"}); }},
        {"a signal", [](MenubarShell&, Application& a) { a.endOnSignal(SIGTERM); }},
    };
    for (const auto& [how, end] : end_by) {
        SCOPED_TRACE(how);
        s.restart();
        s.frontend.dialog_script.shown.clear();
        s.script = {[&, &end = end](Application& a) {
            s.menubar->run({"mDeal"});
            ASSERT_GT(a.game->moves.index, 0);
            end(s, a);
        }};
        ASSERT_EQ(s.run({"--gameid=7"}), 0);
        EXPECT_EQ(s.played, (std::vector<int>{7}));
        EXPECT_TRUE(boxesShown(s).empty()) << boxesShown(s).front().args.text;

        // The next start restores nothing and finds nothing to complain of.
        s.restart();
        s.frontend.dialog_script.shown.clear();
        s.script = {[](Application& a) {
            EXPECT_EQ(a.game->gstats.loaded, 0) << "a new deal";
            a.game->quitGame(0);
        }};
        ASSERT_EQ(s.run({}), 0);
        EXPECT_TRUE(boxesShown(s).empty()) << boxesShown(s).front().args.text;
        for (const char* f : LINKED_FILES) {
            EXPECT_TRUE(fs::is_symlink(s.home.path / f)) << f;
            EXPECT_TRUE(keepsNothing(s.home / f)) << f;
        }
        EXPECT_EQ(s.err.str().find("could not"), std::string::npos) << s.err.str();
        EXPECT_EQ(s.err.str().find("cannot"), std::string::npos) << s.err.str();
    }
    EXPECT_TRUE(fs::is_character_file(null));
    if (null != "/dev/null") {
        EXPECT_EQ(devices.entries(), 1u) << "nothing made beside the device";
    }
}

// A FIFO with no writer where the statistics are: the start says it cannot
// be read and why, and goes on; the quit says it cannot be written; it is
// never opened, so nothing waits, and it stays a FIFO.
TEST(PlayerFiles, AFifoIsNamedAndLeftAsItIs) {
    MenubarShell s;
    testing_support::TempDir elsewhere;
    const std::string fifo = elsewhere / "statistics";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, s.home.path / "statistics.dat");
    // Should the program open the FIFO, it would wait for ever: the test
    // ends at the alarm instead of at ctest's limit.
    ::alarm(120);
    s.script = {[&](Application& a) {
        s.frontend.dialog_script.answerButton(1);  // Quit without saving
        s.menubar->run({"mDeal"});
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    ::alarm(0);
    const auto boxes = boxesShown(s);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].args.title, "Statistics error");
    EXPECT_NE(boxes[0].args.text.find(s.home / "statistics.dat"), std::string::npos) << boxes[0].args.text;
    EXPECT_NE(boxes[0].args.text.find("not a regular file"), std::string::npos) << boxes[0].args.text;
    EXPECT_EQ(boxes[1].args.title, "Save error");
    EXPECT_NE(boxes[1].args.text.find("The statistics of this run"), std::string::npos) << boxes[1].args.text;
    EXPECT_NE(boxes[1].args.text.find("not a regular file"), std::string::npos) << boxes[1].args.text;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(s.home.path / "statistics.dat"));
    EXPECT_EQ(elsewhere.entries(), 1u) << "nothing moved aside or made beside it";
}

}  // namespace
}  // namespace tavro
