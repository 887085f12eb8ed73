// The real program with --gtk on its own X server with a window manager,
// driven from the keyboard only: the menus open the player options, the
// timeouts, sound, colours and fonts dialogs, the statistics window and the
// two selectors; what was chosen is on the table and in the options file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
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

struct GtkWindowsByKeyboard : ::testing::Test {
    TempDir home;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Child> program;
    unsigned long main = 0;
    const std::string shots = testing_support::screenshotsDir();

    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (d == nullptr || *d == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        x = std::make_unique<XSession>();
        if (!x->ok()) GTEST_SKIP() << "Xvfb could not be started";
        x->startWindowManager();
        fs::create_directories(shots);
    }
    std::string err() const { return testing_support::readText(home / "err.txt"); }

    void start() {
        std::vector<std::string> env{"HOME=" + home.path.string(), "DISPLAY=" + x->display()};
        // In the checked run: GLib and GTK are built without frame pointers,
        // so the quick stack walk of an allocation stops in g_realloc, and the
        // one leak of GTK's own that the run ignores (the path its file
        // chooser builds, see tests/lsan.supp) cannot be told from ours. This
        // test opens the chooser: its program takes the full walk.
        if (const char* asan = std::getenv("ASAN_OPTIONS"); asan != nullptr)
            env.push_back(std::string("ASAN_OPTIONS=") + asan + ":fast_unwind_on_malloc=0");
        program = std::make_unique<Child>(
            std::vector<std::string>{testing_support::buildDir() + "/tavro", "--gtk", "--game", "Klondike"}, env,
            home / "out.txt", home / "err.txt");
        ASSERT_TRUE(program->started());
        testing_support::waitUntil([&] {
            main = x->waitForWindow("^Tavro - Klondike$", 0.1);
            return main != 0 || !program->running();
        });
        ASSERT_TRUE(program->running()) << err();
        ASSERT_NE(main, 0u) << err();
        // A first start shows the About box over the table.
        if (const unsigned long about = x->waitForWindow("^About Tavro$", 30.0)) {
            x->sendCloseRequest(about);
            ASSERT_TRUE(x->waitForNoWindow("^About Tavro$"));
        }
        ASSERT_TRUE(x->handled(main));
    }
    // Waits until the window is the active one and the program has seen it get the focus.
    bool focused(unsigned long window) {
        const std::string command = "DISPLAY=" + x->display() + " xdotool getactivewindow 2>/dev/null";
        const bool active = testing_support::waitUntil([&] {
            std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
            char line[64] = {};
            return pipe && std::fgets(line, sizeof line, pipe.get()) != nullptr &&
                   std::strtoul(line, nullptr, 10) == window;
        });
        return active && x->handled(main);
    }
    // A still picture of the window's upper part (the status bar below has a ticking clock).
    std::string still(unsigned long window, const std::string& file, const std::string& unlike = "") {
        const XSession::Rect r = x->windowRect(window);
        const std::string crop = std::to_string(r.width) + "x" + std::to_string(r.height * 3 / 4) + "+0+0";
        EXPECT_TRUE(x->stillShot(window, crop, file, [&](const std::string& f) {
            return unlike.empty() || !XSession::samePicture(unlike, f);
        })) << file;
        return file;
    }
    bool xdotool(const std::string& args) const {
        return std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
    }
    // Keys one after another to the window that has the focus now.
    void keys(const std::vector<std::string>& sequence) {
        for (const auto& k : sequence) {
            ASSERT_TRUE(xdotool("key " + k));
            ASSERT_TRUE(x->handled(main));
        }
    }
    void type(const std::string& text) {
        ASSERT_TRUE(xdotool("type --delay 50 '" + text + "'"));
        ASSERT_TRUE(x->handled(main));
    }
    // Opens a window from the main window's menus or keys; its id.
    // A sequence that starts with Alt opens a menu first: its item's key is
    // sent once the menu is on the screen, for a key sent before it goes to
    // the table (a slow checked build shows the menu late).
    unsigned long open(const std::vector<std::string>& sequence, const std::string& title) {
        EXPECT_TRUE(x->key(main, sequence.front()));
        EXPECT_TRUE(x->handled(main));
        if (sequence.size() > 1 && sequence.front().rfind("alt+", 0) == 0) {
            EXPECT_NE(x->waitForMenu(), 0u) << sequence.front() << " showed no menu\n" << err();
        }
        keys({sequence.begin() + 1, sequence.end()});
        const unsigned long w = x->waitForWindow("^" + title + "$", 30.0);
        EXPECT_NE(w, 0u) << title << " did not open\n" << err();
        if (w != 0) {
            EXPECT_TRUE(focused(w)) << title << " did not take the keys";
        }
        return w;
    }
    void closed(const std::string& title) {
        EXPECT_TRUE(x->waitForNoWindow("^" + title + "$")) << title << " is still open";
    }
    std::string options() const { return testing_support::readText(home.path / ".Tavrine" / "options.cfg"); }
};

TEST_F(GtkWindowsByKeyboard, MenusOpenEveryWindowAndTheChoicesStay) {
    start();
    // Options > Player options: a new name, OK by Return.
    ASSERT_NE(open({"alt+o", "p"}, "Set player options"), 0u);
    type("Alice");
    keys({"Return"});
    closed("Set player options");

    // Options > Timeouts: the first delay takes the keys.
    ASSERT_NE(open({"alt+o", "o"}, "Set timeouts"), 0u);
    keys({"ctrl+a"});
    type("3.5");
    keys({"Return"});
    closed("Set timeouts");

    // Options > Sound: the switch changed and confirmed, then changed and cancelled.
    ASSERT_NE(open({"alt+o", "s"}, "Sound settings"), 0u);
    keys({"space", "Return"});
    closed("Sound settings");
    ASSERT_NE(open({"alt+o", "s"}, "Sound settings"), 0u);
    keys({"space", "Escape"});
    closed("Sound settings");

    // Options > Colors and Options > Fonts, closed by Escape.
    ASSERT_TRUE(x->windowShot(open({"alt+o", "c"}, "Set colors"), shots + "/gtk_colors.png"));
    keys({"Escape"});
    closed("Set colors");
    ASSERT_TRUE(x->windowShot(open({"alt+o", "f"}, "Set fonts"), shots + "/gtk_fonts.png"));
    keys({"Escape"});
    closed("Set fonts");

    // Game > Statistics: Alt+A raises the all-games page.
    const unsigned long stats = open({"alt+g", "s"}, "Tavro - Statistics");
    ASSERT_NE(stats, 0u);
    const std::string chart = shots + "/gtk_statistics.png", table = shots + "/gtk_statistics_all.png";
    ASSERT_TRUE(x->stillShot(stats, "", chart));
    keys({"alt+a"});
    ASSERT_TRUE(x->stillShot(stats, "", table, [&](const std::string& f) { return !XSession::samePicture(chart, f); }));
    EXPECT_FALSE(XSession::samePicture(chart, table)) << "another page is shown";
    keys({"Escape"});
    closed("Tavro - Statistics");

    // Ctrl+E: the card-set selector; the type-ahead search finds "Neo", Alt+L loads it.
    const std::string standard = shots + "/gtk_table_standard.png", neo = shots + "/gtk_table_neo.png";
    still(main, standard);
    const unsigned long cardsets = open({"ctrl+e"}, "Select cardset");
    ASSERT_NE(cardsets, 0u);
    ASSERT_TRUE(x->windowShot(cardsets, shots + "/gtk_cardsets.png"));
    // Info... describes the set and the selector stays.
    keys({"alt+i"});
    const unsigned long info = x->waitForWindow("^Cardset info$", 30.0);
    ASSERT_NE(info, 0u);
    ASSERT_TRUE(focused(info));
    keys({"Return"});
    closed("Cardset info");
    EXPECT_FALSE(x->findWindows("^Select cardset$").empty());
    ASSERT_TRUE(focused(cardsets));
    type("Neo");
    keys({"Escape", "alt+l"});
    closed("Select cardset");
    still(main, neo, standard);
    EXPECT_FALSE(XSession::samePicture(standard, neo)) << "the cards are drawn anew";

    // Options > Table tile: "Felt Red" found by its name and chosen with Return.
    const unsigned long tiles = open({"alt+o", "i"}, "Select table background");
    ASSERT_NE(tiles, 0u);
    type("Felt R");
    keys({"Escape"});
    ASSERT_TRUE(x->windowShot(tiles, shots + "/gtk_tiles.png"));
    keys({"Return"});
    closed("Select table background");
    // For the record, once the table shows the new background.
    still(main, home / "felt_chosen.png", neo);
    ASSERT_TRUE(x->screenshot(shots + "/gtk_windows_table.png"));

    // Ctrl+O: the file chooser offers the program's games first; Escape closes it.
    const unsigned long chooser = open({"ctrl+o"}, "Open game");
    ASSERT_NE(chooser, 0u);
    ASSERT_TRUE(x->windowShot(chooser, shots + "/gtk_open_game.png"));
    keys({"Escape"});
    closed("Open game");

    // Ctrl+Q quits; nothing was played, so nothing is asked.
    ASSERT_TRUE(x->key(main, "ctrl+q"));
    unsigned long sure = 0;
    testing_support::waitUntil([&] {
        sure = x->waitForWindow("^Quit Tavro$", 0.1);
        return sure != 0 || !program->running();
    });
    EXPECT_EQ(sure, 0u) << "a game with no move asks before quitting";
    // Answered all the same, for the checks of the options file below.
    if (sure != 0) {
        ASSERT_TRUE(x->key(sure, "Return"));
    }
    ASSERT_EQ(program->wait(20), 0) << err();
    const std::string cfg = options();
    EXPECT_NE(cfg.find("player = Alice\n"), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("win_animation = True\n"), std::string::npos) << "the player options keep the animation";
    EXPECT_NE(cfg.find("demo = 3.5\n"), std::string::npos);
    EXPECT_NE(cfg.find("sound = True\n"), std::string::npos) << "OK kept the switch, Escape put it back";
    EXPECT_NE(cfg.find("= Neo, "), std::string::npos) << "the card set chosen for the French games";
    EXPECT_NE(cfg.find("tabletile_name = Felt Red\n"), std::string::npos);
}

}  // namespace
}  // namespace tavro
