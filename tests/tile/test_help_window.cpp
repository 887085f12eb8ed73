// The help window of the real program on its own X server: the Help menu's
// pages, a link pressed with the mouse and Back, the rules page of the game,
// and the About box of a first start closing itself after its timeout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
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
    const std::string shots = testing_support::screenshotsDir();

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
    int xdo(const std::string& args) const {
        return std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
    }
    // Starts the program; with `dismiss_about`, the About box of the first start is closed.
    bool start(bool dismiss_about = true) {
        program = std::make_unique<Child>(
            std::vector<std::string>{testing_support::buildDir() + "/tavro", "--gameid=2"},
            std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()}, home / "out.txt",
            home / "err.txt");
        testing_support::waitUntil([&] {
            main_window = x->waitForWindow("^Tavro - ", 0.1);
            return main_window != 0 || !program->running();
        });
        if (main_window == 0 || !dismiss_about) return main_window != 0;
        // A first start shows the About box over the table.
        if (const unsigned long about = x->waitForWindow("^About Tavro$", 30.0)) {
            x->sendCloseRequest(about);
            if (!x->waitForNoWindow("^About Tavro$")) return false;
        }
        return x->handled(main_window);
    }
    // The keys to the window; back once the program has taken them.
    void key(const std::string& keys, unsigned long window) {
        xdo("windowfocus --sync " + std::to_string(window));
        xdo("key " + keys);
        EXPECT_TRUE(x->handled(main_window));
    }
    // The window's picture once it is drawn (and, with `wanted`, shows what is wanted).
    std::string shot(unsigned long window, const std::string& name,
                     const std::function<bool(const std::string&)>& wanted = nullptr) {
        const std::string file = shots + "/help_" + name + ".png";
        EXPECT_TRUE(x->stillShot(window, "", file, wanted)) << file;
        return file;
    }
    bool named(unsigned long window, const std::string& name) const {
        return testing_support::waitUntil([&] { return x->windowName(window) == name; });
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
    const unsigned long help = x->waitForWindow("^Tavro help$", 30.0);
    ASSERT_NE(help, 0u) << testing_support::readText(home / "err.txt");
    // The first link of the index is drawn in blue: press it.
    const std::string index = shot(help, "index", [](const std::string& f) { return find(f, "#0000FF").first >= 0; });
    const auto [lx, ly] = find(index, "#0000FF");
    ASSERT_GE(lx, 0) << "no link on the index page";
    const auto rect = x->windowRect(help);
    ASSERT_TRUE(x->click(rect.x + lx + 2, rect.y + ly));
    testing_support::waitUntil([&] { return x->windowName(help) != "Tavro help"; });
    const std::string linked = x->windowName(help);
    EXPECT_NE(linked, "Tavro help") << "the link's page is shown";
    EXPECT_FALSE(same(index, shot(help, "linked", [&](const std::string& f) { return !same(index, f); })));
    key("BackSpace", help);
    EXPECT_TRUE(named(help, "Tavro help")) << x->windowName(help);
    // A visited link turns purple; the rest of the page is as it was.
    const std::string back = shot(help, "back", [](const std::string& f) { return find(f, "#660099").first >= 0; });
    EXPECT_GE(find(back, "#660099").first, 0);

    // F1 opens the rules of the game in the same window.
    key("F1", main_window);
    EXPECT_TRUE(named(help, "Klondike")) << x->windowName(help);
    shot(help, "rules");
    EXPECT_EQ(x->findWindows("^Klondike$").size(), 1u) << "one help window";
    key("Escape", help);
    EXPECT_TRUE(x->waitForNoWindow("^Klondike$")) << "Escape closes the help window";
    EXPECT_TRUE(program->running());
}

TEST_F(HelpWindow, OpensBelowTheMainWindowsMenuBar) {
    ASSERT_TRUE(start()) << testing_support::readText(home / "err.txt");
    const auto main = x->windowRect(main_window);
    // The menu bar is the top strip of the main window.
    const std::string strip = std::to_string(main.width) + "x20+" + std::to_string(main.x) + "+" +
                              std::to_string(main.y + 2);
    const std::string before = shots + "/help_menubar_before_strip.png", after = shots + "/help_menubar_after.png";
    // The menu bar as drawn before the help window comes.
    ASSERT_TRUE(x->stillShot(0, strip, before));
    key("ctrl+F1", main_window);
    const unsigned long help = x->waitForWindow("^Tavro help$", 30.0);
    ASSERT_NE(help, 0u) << testing_support::readText(home / "err.txt");
    // The help window is placed once it is mapped; wait for its page to be drawn.
    testing_support::waitUntil([&] { return x->windowRect(help).height >= 150; });
    ASSERT_TRUE(x->handled(help));
    shot(help, "placed");
    ASSERT_TRUE(x->screenshot(after));
    const auto crop = [&](const std::string& file) {
        const std::string out = file.substr(0, file.size() - 4) + "_strip.png";
        std::system(("convert " + file + " -crop " + strip + " +repage " + out).c_str());
        return out;
    };
    EXPECT_TRUE(same(before, crop(after))) << "the help window covers the menu bar: " << after;
    const auto h = x->windowRect(help);
    EXPECT_GE(h.height, 200) << "it keeps a useful height";
    EXPECT_LE(h.y + h.height, 1024) << "it stays on the screen";
}

TEST_F(HelpWindow, TheAboutBoxOfAFirstStartClosesItselfAfterItsTimeout) {
    ASSERT_TRUE(start(false));
    const unsigned long about = x->waitForWindow("^About Tavro$", 30.0);
    ASSERT_NE(about, 0u) << "a first start shows the About box";
    // A fixed wait is what is tested here: the box must NOT close within 15
    // of its 20 seconds. On a slow machine its timer only runs later, never sooner.
    ::usleep(15000000);
    EXPECT_FALSE(x->findWindows("^About Tavro$").empty()) << "it waits 20 seconds";
    EXPECT_TRUE(x->waitForNoWindow("^About Tavro$")) << "the box closes by itself";
    EXPECT_TRUE(program->running());
}

}  // namespace
}  // namespace tavro
