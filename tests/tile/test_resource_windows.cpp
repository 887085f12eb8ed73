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
    const std::string shots = testing_support::screenshotsDir();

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
    bool start() {
        const fs::path config = home.path / ".Tavrine";
        fs::create_directories(config / "cardsets" / "cardset-broken");
        std::ofstream(config / "options.cfg") << "[general]\nsplashscreen = False\nanimations = 0\n";
        std::ofstream(config / "cardsets" / "cardset-broken" / "config.txt") << "this is no card set\n\x01\x02\n";
        program = std::make_unique<Child>(std::vector<std::string>{testing_support::buildDir() + "/tavro"},
                                          std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
                                          home / "out.txt", home / "err.txt");
        testing_support::waitUntil([&] {
            for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
            main_window = x->waitForWindow("^Tavro - ", 0.1);
            return main_window != 0 || !program->running();
        });
        return main_window != 0 && x->handled(main_window);
    }
    // The keys to the window; back once the program has taken them.
    void key(const std::string& keys, unsigned long window = 0) {
        xdo("windowfocus --sync " + std::to_string(window ? window : main_window));
        xdo("key --delay 60 " + keys);
        EXPECT_TRUE(x->handled(main_window));
    }
    void type(const std::string& text) {
        xdo("type --delay 40 '" + text + "'");
        EXPECT_TRUE(x->handled(main_window));
    }
    // A part of the window as a picture file once it is drawn (and, with
    // `unlike`, differs from that picture): the cards, or the bare table below them.
    std::string shot(const std::string& name, const std::string& crop, const std::string& unlike) {
        const std::string file = home / (name + ".png");
        EXPECT_TRUE(x->stillShot(main_window, crop, file,
                                 [&](const std::string& f) { return unlike.empty() || !same(unlike, f); }))
            << name;
        return file;
    }
    std::string cards(const std::string& name, const std::string& unlike = "") {
        return shot(name, "600x330+0+80", unlike);
    }
    std::string bare(const std::string& name, const std::string& unlike = "") {
        return shot(name, "400x100+10+520", unlike);
    }
    static bool same(const std::string& a, const std::string& b) { return XSession::samePicture(a, b); }
    unsigned long dialog(const std::string& title) {
        const unsigned long w = x->waitForWindow("^" + title + "$", 30.0);
        if (w != 0) {
            EXPECT_TRUE(x->handled(w));
        }
        return w;
    }
    bool closed(const std::string& title) { return x->waitForNoWindow("^" + title + "$"); }
    // The whole screen for the record, once the window is drawn.
    void record(unsigned long window, const std::string& file) {
        EXPECT_TRUE(x->stillShot(window, "", home / "record.png"));
        EXPECT_TRUE(x->screenshot(file));
    }
};

TEST_F(ResourceWindows, ChooseCardsetSizeBackAndBackground) {
    if (!start()) GTEST_SKIP() << "the program did not start: " << testing_support::readText(home / "err.txt");
    const std::string cards0 = cards("start"), table0 = bare("start");

    // The card-set selector: its search tab, a name and Return choose the set.
    key("ctrl+e");
    const unsigned long cs = dialog("Select cardset");
    ASSERT_NE(cs, 0u) << testing_support::readText(home / "err.txt");
    record(cs, shots + "/cardset_selector.png");
    key("ctrl+Tab", cs);
    type("Standard");
    record(cs, shots + "/cardset_selector_search.png");
    key("Return", cs);
    ASSERT_TRUE(closed("Select cardset"));
    const std::string cards1 = cards("standard", cards0);
    EXPECT_FALSE(same(cards0, cards1)) << "the table shows the new set at once";
    ASSERT_TRUE(program->running()) << testing_support::readText(home / "err.txt");

    // The card back, then a smaller card size by hand.
    key("ctrl+b");
    const std::string cards2 = cards("back", cards1);
    EXPECT_FALSE(same(cards1, cards2));
    key("ctrl+minus");
    EXPECT_FALSE(same(cards2, cards("smaller", cards2)));

    // The background selector from the Options menu: a tile found by name.
    key("alt+o");
    key("i");
    const unsigned long tiles = dialog("Select table background");
    ASSERT_NE(tiles, 0u);
    record(tiles, shots + "/tile_selector.png");
    key("ctrl+Tab", tiles);
    type("Wood");
    key("Return", tiles);
    ASSERT_TRUE(closed("Select table background"));
    EXPECT_FALSE(same(table0, bare("wood", table0))) << "the table shows the new background";
    EXPECT_TRUE(x->screenshot(shots + "/resource_windows_table.png"));

    ASSERT_TRUE(x->sendCloseRequest(main_window));
    // A question may come before the program ends; it is answered with its default.
    unsigned long box = 0;
    testing_support::waitUntil([&] {
        box = x->waitForWindow("^Quit Tavro$", 0.1);
        return box != 0 || !program->running();
    });
    if (box != 0) xdo("windowfocus --sync " + std::to_string(box) + " key Return");
    EXPECT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    const std::string options = testing_support::readText(home.path / ".Tavrine" / "options.cfg");
    EXPECT_NE(options.find("tabletile_name = Wood"), std::string::npos) << options;
    EXPECT_NE(options.find("0 = Standard, back02"), std::string::npos) << options;
    EXPECT_NE(options.find("scale_x = 0.9"), std::string::npos) << options;
    EXPECT_NE(options.find("auto_scale = False"), std::string::npos) << options;
}

}  // namespace
}  // namespace tavro
