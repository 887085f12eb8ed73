// The real program with the classic front end (--tk) on its own X server
// with a window manager: each window of the classic Options, Select and
// Game menus opened from the menu bar with the keyboard, something chosen
// in it with the keyboard, and the choice found applied (in the options
// file written at the end, or on the screen). Screenshots of each window go
// to a folder of the test's own under the build's "screenshots" folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../app/shell_test_util.h"
#include "../support/paths.h"
#include "../support/tempdir.h"
#include "../support/xsession.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

struct ClassicWindowsEndToEnd : ::testing::Test {
    TempDir home;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Child> program;
    const std::string shots = testing_support::screenshotsDir();

    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (d == nullptr || *d == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        x = std::make_unique<XSession>();
        if (!x->ok()) GTEST_SKIP() << "Xvfb could not be started";
        x->startWindowManager();
        fs::create_directories(shots);
    }
    void xdo(const std::string& args) const {
        std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
    }
    void keys(unsigned long window, const std::string& keys) const {
        xdo("windowfocus --sync " + std::to_string(window));
        xdo("key --delay 120 " + keys);
    }
    bool gone(const std::string& name_regex) const { return x->waitForNoWindow(name_regex); }
    // The screen for the record, once the window is drawn.
    void record(unsigned long window, const std::string& shot) {
        EXPECT_TRUE(x->stillShot(window, "", home / (shot + ".png"))) << shot;
        x->screenshot(shots + "/" + shot + ".png");
    }
    // Opens a window from the menu bar with the keys and takes its picture.
    unsigned long open(unsigned long main, const std::string& menu_keys, const std::string& title,
                       const std::string& shot) {
        keys(main, menu_keys);
        const unsigned long w = x->waitForWindow(title, 30.0);
        if (w != 0) record(w, shot);
        return w;
    }
    static std::string repeat(const std::string& key, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += key + " ";
        return s;
    }
};

TEST_F(ClassicWindowsEndToEnd, EachWindowFromTheMenuBarChoosesByKeyboard) {
    program = std::make_unique<Child>(
        std::vector<std::string>{testing_support::buildDir() + "/tavro", "--tk", "--game", "Klondike"},
        std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()}, home / "out.txt",
        home / "err.txt");
    ASSERT_TRUE(program->started());
    unsigned long w = 0;
    testing_support::waitUntil([&] {
        for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
        w = x->waitForWindow("^Tavro - ", 0.1);
        return w != 0 || !program->running();
    }, 60.0);
    ASSERT_NE(w, 0u) << testing_support::readText(home / "err.txt");
    if (const unsigned long about = x->waitForWindow("^About Tavro$", 30.0)) {
        x->sendCloseRequest(about);
        ASSERT_TRUE(gone("^About Tavro$"));
    }
    ASSERT_TRUE(x->handled(w));

    // Options > Player options: a new name typed over the old one.
    unsigned long d = open(w, "alt+o p", "^Set player options$", "classic_e2e_player");
    ASSERT_NE(d, 0u);
    keys(d, "End " + repeat("BackSpace", 40) + "Z e d Return");
    EXPECT_TRUE(gone("^Set player options$"));

    // Options > Sound: the last sample switch ("Other") turned off, OK.
    d = open(w, "alt+o s", "^Sound settings$", "classic_e2e_sound");
    ASSERT_NE(d, 0u);
    keys(d, "shift+Tab space Return");
    EXPECT_TRUE(gone("^Sound settings$"));

    // Options > Table tile: Navy, ten rows below the first, OK.
    d = open(w, "alt+o i", "^Select table background$", "classic_e2e_tile");
    ASSERT_NE(d, 0u);
    keys(d, repeat("Up", 40) + repeat("Down", 10) + "Return");
    EXPECT_TRUE(gone("^Select table background$"));
    ASSERT_TRUE(x->handled(w));

    // Options > Cardset: "All Cardsets" opened, its first set loaded.
    const XSession::Rect table = x->largestLeaf(w);
    ASSERT_GT(table.width, 0);
    const std::string cards_before = home / "cards_before.png", cards_after = home / "cards_after.png";
    ASSERT_TRUE(x->stillShot(table.window, "", cards_before));
    d = open(w, "alt+o e", "^Select cardset$", "classic_e2e_cardset");
    ASSERT_NE(d, 0u);
    keys(d, repeat("Up", 60) + "Right Down Return");
    EXPECT_TRUE(gone("^Select cardset$"));
    // The table once drawn with the set loaded.
    EXPECT_TRUE(x->stillShot(table.window, "", cards_after,
                             [&](const std::string& f) { return !XSession::samePicture(cards_before, f); }));

    // Game > Statistics, then All games... from it; Escape ends the loop.
    d = open(w, "alt+g s", "^Statistics for Klondike$", "classic_e2e_stats");
    ASSERT_NE(d, 0u);
    keys(d, "alt+a");
    const unsigned long all = x->waitForWindow("^Statistics for Zed$", 30.0);
    ASSERT_NE(all, 0u) << "the table of all games, for the new player";
    record(all, "classic_e2e_stats_all");
    keys(all, "Escape");
    EXPECT_TRUE(gone("^Statistics for"));

    // Select > All games: into the tree, All Games opened, its first game selected.
    d = open(w, "alt+s g", "^Select Game - Klondike$", "classic_e2e_select_game");
    ASSERT_NE(d, 0u);
    keys(d, "Tab Tab " + repeat("Up", 60) + "Right Down");
    // The title follows the preview: wait for it to name another game.
    std::string shown;
    testing_support::waitUntil([&] {
        shown = x->windowName(d);
        return shown != "Select Game - Klondike";
    });
    EXPECT_NE(shown, "Select Game - Klondike") << "another game is previewed";
    record(d, "classic_e2e_select_game_other");
    keys(d, "Return");
    EXPECT_TRUE(gone("^Select Game"));
    const std::string name = shown.substr(std::string("Select Game - ").size());
    const unsigned long played = x->waitForWindow("^Tavro - " + name + "$", 30.0);
    EXPECT_NE(played, 0u) << "the game chosen is played";
    if (played != 0) w = played;
    // For the record, once the new game's cards are dealt: the table stands still.
    const XSession::Rect dealt = x->largestLeaf(w);
    EXPECT_TRUE(x->stillShot(dealt.window, "", home / "new_game.png"));
    x->screenshot(shots + "/classic_e2e_new_game.png");

    // Nothing was played in the game chosen: Ctrl+Q quits without a
    // question. A key pressed while the new game still deals its cards is
    // not taken: press again while the program runs.
    unsigned long sure = 0;
    testing_support::waitUntil([&] {
        keys(w, "ctrl+q");
        testing_support::waitUntil([&] {
            sure = x->waitForWindow("^Quit Tavro$", 0.1);
            return sure != 0 || !program->running();
        }, 10.0);
        return sure != 0 || !program->running();
    }, 90.0);
    EXPECT_EQ(sure, 0u) << "a game with no move asks before quitting";
    // Answered all the same, for the checks of the options file below.
    if (sure != 0) keys(sure, "Return");
    ASSERT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    const std::string opts = testing_support::readText(home.path / ".Tavrine" / "options.cfg");
    EXPECT_NE(opts.find("player = Zed"), std::string::npos) << opts;
    EXPECT_NE(opts.find("extra = False"), std::string::npos);
    EXPECT_NE(opts.find("#000086"), std::string::npos);
    EXPECT_NE(opts.find("\n1 = 2000, "), std::string::npos) << "the French card set is 2000";
}

}  // namespace
}  // namespace tavro
