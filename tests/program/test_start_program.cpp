// The start program: the table of front ends, and the front ends still to
// come, which say so and end with the command-line error status without
// opening any window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "../support/tempdir.h"
#include "../support/xsession.h"
#include "app/main_program.h"
#include "program/frontends.h"
#include "../support/paths.h"

namespace tavro {
namespace {

std::string contents(const std::string& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(StartProgram, FrontEndsNotBuiltYetSayItAndExitWithTheCommandLineStatus) {
    testing_support::TempDir home;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--tk"}, "the classic Tk front end (--tk) is not built yet"},
        {{"--gtk"}, "the GTK front end (--gtk) is not built yet"},
        {{"--tk", "--tile"}, "the classic Tk front end (--tk) is not built yet"},  // only the first switch counts
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{testing_support::buildDir() + "/tavro"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const std::string out = home / "out.txt", err = home / "err.txt";
        // No display at all: the message comes before any window would open.
        testing_support::Child child(argv, {"DISPLAY=", "HOME=" + home.path.string()}, out, err);
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.wait(30), 1) << c.args.front();
        EXPECT_NE(contents(err).find(c.message), std::string::npos) << contents(err);
        EXPECT_EQ(contents(out), "");
    }
}

TEST(StartProgram, TheTouchFrontEndWithoutADisplaySaysSoAndExits) {
    testing_support::TempDir home;
    const std::string out = home / "out.txt", err = home / "err.txt";
    testing_support::Child child({testing_support::buildDir() + "/tavro", "--touch"},
                                 {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "HOME=" + home.path.string()}, out, err);
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.wait(30), 1);
    EXPECT_NE(contents(err).find("cannot start the window system"), std::string::npos) << contents(err);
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
}

}  // namespace
}  // namespace tavro
