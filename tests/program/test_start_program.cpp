// The start program: the table of front ends, and the front ends still to
// come, which say so and end with the command-line error status without
// opening any window.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/tempdir.h"
#include "../support/xsession.h"
#include "app/main_program.h"
#include "app/stats.h"
#include "program/frontends.h"
#include "../support/paths.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

std::string contents(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A front end without a display says why it cannot start, and opens nothing.
TEST(StartProgram, AFrontEndWithoutADisplaySaysSo) {
    struct Case {
        const char* flag;
        const char* message;
    };
    const Case cases[] = {
        {"--gtk", "cannot open the display"},
        {"--touch", "cannot start the window system"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir home;
        const std::string out = home / "out.txt", err = home / "err.txt";
        testing_support::Child child({testing_support::buildDir() + "/tavro", c.flag},
                                     {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "HOME=" + home.path.string()},
                                     out, err);
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.wait(30), 1) << c.flag;
        EXPECT_NE(contents(err).find(c.message), std::string::npos) << c.flag << ": " << contents(err);
        EXPECT_EQ(contents(out), "") << c.flag;
    }
}

TEST(StartProgram, TheTableTestsTheSwitchesInOrderAndStartsTheThemedOneByDefault) {
    const auto& table = frontEndTable();
    std::vector<std::string> switches;
    for (const auto& row : table)
        if (!row.option.empty()) switches.push_back(row.option);
    EXPECT_EQ(switches, (std::vector<std::string>{"--gtk", "--tk", "--tile", "--touch"}));
    const auto is_default = [](const FrontEndChoice& row) { return row.is_default; };
    ASSERT_EQ(std::count_if(table.begin(), table.end(), is_default), 1);
    const auto& fallback = *std::find_if(table.begin(), table.end(), is_default);
    EXPECT_TRUE(fallback.create) << "without a switch a built front end starts";
    const auto classic = std::find_if(table.begin(), table.end(), [](const auto& row) { return row.option == "--tk"; });
    EXPECT_TRUE(classic->create) << "--tk starts the classic front end";
}

// At logout the session ends the program with SIGTERM (or SIGHUP): it ends
// as Hold and quit does, the game held and the options and statistics
// saved, and no library's handler cuts it short.
TEST(StartProgram, ATerminationSignalHoldsTheGameAndSavesTheFiles) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
    testing_support::XSession x;
    if (!x.ok()) GTEST_SKIP() << "Xvfb could not be started";
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        testing_support::TempDir home;
        const std::string err = home / "err.txt";
        testing_support::Child child({testing_support::buildDir() + "/tavro"},
                                     {"HOME=" + home.path.string(), "DISPLAY=" + x.display()}, home / "out.txt", err);
        ASSERT_TRUE(child.started());
        // The table is up once the first start's About box shows over it.
        unsigned long about = 0;
        for (int i = 0; i < 300 && about == 0; ++i) {
            for (const unsigned long box : x.findWindows("^Cardset error$")) x.sendCloseRequest(box);
            about = x.waitForWindow("^About Tavro$", 0.2);
        }
        ASSERT_NE(about, 0u) << contents(err);
        x.sendCloseRequest(about);
        for (int i = 0; i < 100 && !x.findWindows("^About Tavro$").empty(); ++i) ::usleep(50000);
        ASSERT_TRUE(child.signal(sig));
        EXPECT_EQ(child.wait(60), 0) << contents(err);
        EXPECT_EQ(contents(err).find("Magick"), std::string::npos) << contents(err);
        const fs::path config = home.path / ".Tavrine";
        EXPECT_TRUE(fs::is_regular_file(config / "holdgame.dat"));
        EXPECT_NE(contents((config / "options.cfg").string()).find("game_holded = 2\n"), std::string::npos)
            << contents((config / "options.cfg").string());
        Statistics stats;
        EXPECT_NO_THROW(stats.load((config / "statistics.dat").string()));
    }
}

}  // namespace
}  // namespace tavro
