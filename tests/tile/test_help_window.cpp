// The help window of the real program on its own X server: the Help menu's
// pages, a link pressed with the mouse and Back, the rules page of the game,
// and the About box of a first start closing itself after its timeout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "../app/shell_test_util.h"
#include "../support/paths.h"
#include "../support/xsession.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

struct HelpWindow : ::testing::Test {
    TempDir home;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Child> program;
    unsigned long main_window = 0;
    const std::string shots = testing_support::buildDir() + "/screenshots";

    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (d == nullptr || *d == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        x = std::make_unique<XSession>();
        if (!x->ok()) GTEST_SKIP() << "Xvfb could not be started";
        x->startWindowManager();
        fs::create_directories(shots);
    }
    void TearDown() override {
        if (program && program->running() && main_window != 0) {
            x->sendCloseRequest(main_window);
            program->wait(10);
        }
    }
    static void settle(double seconds = 0.8) { ::usleep(static_cast<useconds_t>(seconds * 1e6)); }
    int xdo(const std::string& args) const {
        return std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
    }
    // Starts the program; with `dismiss_about`, the About box of the first start is closed.
    bool start(bool dismiss_about = true) {
        program = std::make_unique<Child>(
            std::vector<std::string>{testing_support::buildDir() + "/tavro", "--gameid=2"},
            std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()}, home / "out.txt",
            home / "err.txt");
        for (int i = 0; i < 150 && main_window == 0; ++i) {
            main_window = x->waitForWindow("^Tavro - ", 0.1);
            if (!program->running()) return false;
        }
        if (main_window == 0 || !dismiss_about) return main_window != 0;
        for (int tries = 0; tries < 20; ++tries) {  // bounded: a box that never goes must not hang the test
            const unsigned long about = x->waitForWindow("^About Tavro$", 3.0);
            if (about == 0) break;
            x->sendCloseRequest(about);
            settle(0.3);
        }
        settle();
        return true;
    }
    void key(const std::string& keys, unsigned long window) {
        xdo("windowfocus --sync " + std::to_string(window));
        xdo("key " + keys);
        settle();
    }
    std::string shot(unsigned long window, const std::string& name) {
        const std::string file = shots + "/help_" + name + ".png";
        EXPECT_TRUE(x->windowShot(window, file));
        return file;
    }
    static bool same(const std::string& a, const std::string& b) {
        return std::system(("compare -metric AE " + a + " " + b + " null: >/dev/null 2>&1").c_str()) == 0;
    }
    // The first pixel of the colour in the picture, as (x, y); (-1, -1) when there is none.
    static std::pair<int, int> find(const std::string& picture, const std::string& colour) {
        const std::string command = "convert " + picture + " txt:- 2>/dev/null | grep -m1 -i '" + colour + "'";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        char line[256] = {};
        if (!pipe || std::fgets(line, sizeof line, pipe.get()) == nullptr) return {-1, -1};
        int px = -1, py = -1;
        std::sscanf(line, "%d,%d:", &px, &py);
        return {px, py};
    }
};

TEST_F(HelpWindow, ALinkPressedOpensItsPageAndBackReturns) {
    ASSERT_TRUE(start()) << testing_support::readText(home / "err.txt");
    key("ctrl+F1", main_window);
    const unsigned long help = x->waitForWindow("^Tavro help$", 10.0);
    ASSERT_NE(help, 0u) << testing_support::readText(home / "err.txt");
    settle();
    const std::string index = shot(help, "index");
    // The first link of the index is drawn in blue: press it.
    const auto [lx, ly] = find(index, "#0000FF");
    ASSERT_GE(lx, 0) << "no link on the index page";
    const auto rect = x->windowRect(help);
    ASSERT_TRUE(x->click(rect.x + lx + 2, rect.y + ly));
    settle(1.0);
    const std::string linked = x->windowName(help);
    EXPECT_NE(linked, "Tavro help") << "the link's page is shown";
    EXPECT_FALSE(same(index, shot(help, "linked")));
    key("BackSpace", help);
    EXPECT_EQ(x->windowName(help), "Tavro help");
    // A visited link turns purple; the rest of the page is as it was.
    const std::string back = shot(help, "back");
    EXPECT_GE(find(back, "#660099").first, 0);

    // F1 opens the rules of the game in the same window.
    key("F1", main_window);
    EXPECT_EQ(x->windowName(help), "Klondike");
    shot(help, "rules");
    EXPECT_EQ(x->findWindows("^Klondike$").size(), 1u) << "one help window";
    key("Escape", help);
    for (int i = 0; i < 30 && !x->findWindows("^Klondike$").empty(); ++i) settle(0.1);
    EXPECT_TRUE(x->findWindows("^Klondike$").empty()) << "Escape closes the help window";
    EXPECT_TRUE(program->running());
}

TEST_F(HelpWindow, OpensBelowTheMainWindowsMenuBar) {
    ASSERT_TRUE(start()) << testing_support::readText(home / "err.txt");
    const auto main = x->windowRect(main_window);
    // The menu bar is the top strip of the main window.
    const std::string strip = std::to_string(main.width) + "x20+" + std::to_string(main.x) + "+" +
                              std::to_string(main.y + 2);
    const std::string before = shots + "/help_menubar_before.png", after = shots + "/help_menubar_after.png";
    ASSERT_TRUE(x->screenshot(before));
    key("ctrl+F1", main_window);
    const unsigned long help = x->waitForWindow("^Tavro help$", 10.0);
    ASSERT_NE(help, 0u) << testing_support::readText(home / "err.txt");
    // The help window is placed once it is mapped; wait for its page to be drawn.
    for (int i = 0; i < 100 && x->windowRect(help).height < 150; ++i) settle(0.1);
    settle(0.5);
    ASSERT_TRUE(x->screenshot(after));
    const auto crop = [&](const std::string& file) {
        const std::string out = file.substr(0, file.size() - 4) + "_strip.png";
        std::system(("convert " + file + " -crop " + strip + " +repage " + out).c_str());
        return out;
    };
    EXPECT_TRUE(same(crop(before), crop(after))) << "the help window covers the menu bar: " << after;
    const auto h = x->windowRect(help);
    EXPECT_GE(h.height, 200) << "it keeps a useful height";
    EXPECT_LE(h.y + h.height, 1024) << "it stays on the screen";
}

TEST_F(HelpWindow, TheAboutBoxOfAFirstStartClosesItselfAfterItsTimeout) {
    ASSERT_TRUE(start(false));
    const unsigned long about = x->waitForWindow("^About Tavro$", 10.0);
    ASSERT_NE(about, 0u) << "a first start shows the About box";
    settle(15.0);
    EXPECT_FALSE(x->findWindows("^About Tavro$").empty()) << "it waits 20 seconds";
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = x->findWindows("^About Tavro$").empty();
        if (!gone) settle(0.1);
    }
    EXPECT_TRUE(gone) << "the box closes by itself";
    EXPECT_TRUE(program->running());
}

}  // namespace
}  // namespace tavro
