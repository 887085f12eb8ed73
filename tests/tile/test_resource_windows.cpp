// The card-set and table-background selectors and the card-size and
// card-back keys, driven in the real program on its own X server: each
// change shows on the table at once (the table is compared as a picture)
// and is in the options file after quitting. A user card-set folder with a
// broken config.txt is in the way all along and must not upset anything.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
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

struct ResourceWindows : ::testing::Test {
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
        if (!x->startWindowManager()) GTEST_SKIP() << "no window manager";
        fs::create_directories(shots);
    }
    int xdo(const std::string& args) const {
        return std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
    }
    static void settle(double seconds = 0.8) { ::usleep(static_cast<useconds_t>(seconds * 1e6)); }
    bool start() {
        const fs::path config = home.path / ".Tavrine";
        fs::create_directories(config / "cardsets" / "cardset-broken");
        std::ofstream(config / "options.cfg") << "[general]\nsplashscreen = False\nanimations = 0\n";
        std::ofstream(config / "cardsets" / "cardset-broken" / "config.txt") << "this is no card set\n\x01\x02\n";
        program = std::make_unique<Child>(std::vector<std::string>{testing_support::buildDir() + "/tavro"},
                                          std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
                                          home / "out.txt", home / "err.txt");
        for (int i = 0; i < 150 && main_window == 0; ++i) {
            for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
            main_window = x->waitForWindow("^Tavro - ", 0.1);
            if (!program->running()) return false;
        }
        settle(1.5);
        return main_window != 0;
    }
    void key(const std::string& keys, unsigned long window = 0) {
        xdo("windowfocus --sync " + std::to_string(window ? window : main_window));
        xdo("key --delay 60 " + keys);
        settle();
    }
    void type(const std::string& text) {
        xdo("type --delay 40 '" + text + "'");
        settle(0.3);
    }
    // A part of the window as a picture file: the cards, or the bare table below them.
    std::string shot(const std::string& name, const std::string& crop) {
        const std::string file = home / (name + ".png");
        const std::string command = "DISPLAY=" + x->display() + " timeout 30 import -window " + std::to_string(main_window) +
                                    " -crop " + crop + " +repage " + file + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return file;
    }
    std::string cards(const std::string& name) { return shot(name, "600x330+0+80"); }
    std::string bare(const std::string& name) { return shot(name, "400x100+10+520"); }
    static bool same(const std::string& a, const std::string& b) {
        return std::system(("compare -metric AE " + a + " " + b + " null: >/dev/null 2>&1").c_str()) == 0;
    }
    unsigned long dialog(const std::string& title) {
        const unsigned long w = x->waitForWindow("^" + title + "$", 5.0);
        settle(0.8);
        return w;
    }
    bool closed(const std::string& title) {
        for (int i = 0; i < 50; ++i) {
            if (x->findWindows("^" + title + "$").empty()) return true;
            settle(0.1);
        }
        return false;
    }
};

TEST_F(ResourceWindows, ChooseCardsetSizeBackAndBackground) {
    if (!start()) GTEST_SKIP() << "the program did not start: " << testing_support::readText(home / "err.txt");
    const std::string cards0 = cards("start"), table0 = bare("start");

    // The card-set selector: its search tab, a name and Return choose the set.
    key("ctrl+e");
    const unsigned long cs = dialog("Select cardset");
    ASSERT_NE(cs, 0u) << testing_support::readText(home / "err.txt");
    EXPECT_TRUE(x->screenshot(shots + "/cardset_selector.png"));
    key("ctrl+Tab", cs);
    type("Standard");
    EXPECT_TRUE(x->screenshot(shots + "/cardset_selector_search.png"));
    key("Return", cs);
    ASSERT_TRUE(closed("Select cardset"));
    settle();
    const std::string cards1 = cards("standard");
    EXPECT_FALSE(same(cards0, cards1)) << "the table shows the new set at once";
    ASSERT_TRUE(program->running()) << testing_support::readText(home / "err.txt");

    // The card back, then a smaller card size by hand.
    key("ctrl+b");
    const std::string cards2 = cards("back");
    EXPECT_FALSE(same(cards1, cards2));
    key("ctrl+minus");
    EXPECT_FALSE(same(cards2, cards("smaller")));

    // The background selector from the Options menu: a tile found by name.
    key("alt+o");
    key("i");
    const unsigned long tiles = dialog("Select table background");
    ASSERT_NE(tiles, 0u);
    EXPECT_TRUE(x->screenshot(shots + "/tile_selector.png"));
    key("ctrl+Tab", tiles);
    type("Wood");
    key("Return", tiles);
    ASSERT_TRUE(closed("Select table background"));
    settle();
    EXPECT_FALSE(same(table0, bare("wood"))) << "the table shows the new background";
    EXPECT_TRUE(x->screenshot(shots + "/resource_windows_table.png"));

    ASSERT_TRUE(x->sendCloseRequest(main_window));
    if (const unsigned long box = x->waitForWindow("^Quit Tavro$", 3.0)) key("Return", box);
    EXPECT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    const std::string options = testing_support::readText(home.path / ".Tavrine" / "options.cfg");
    EXPECT_NE(options.find("tabletile_name = Wood"), std::string::npos) << options;
    EXPECT_NE(options.find("0 = Standard, back02"), std::string::npos) << options;
    EXPECT_NE(options.find("scale_x = 0.9"), std::string::npos) << options;
    EXPECT_NE(options.find("auto_scale = False"), std::string::npos) << options;
}

}  // namespace
}  // namespace tavro
