// The table as a player sees it, in the real program on its own X server
// with a window manager: it is scaled and centred when the window changes
// size, the next game keeps the window's size, a large game opens inside the
// screen, pause shows its picture, an empty talon its redeal icon, and the
// Help menu's About entry opens the About box. Each is checked in pictures
// of the screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../support/paths.h"
#include "../app/shell_test_util.h"
#include "../support/xsession.h"
#include "screen_table.h"

namespace tavro {
namespace test_table_on_screen {
namespace {

namespace fs = std::filesystem;
using screentest::Box;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

constexpr int KLONDIKE = 2;
constexpr int SCREEN_WIDTH = 1280;
constexpr int SCREEN_HEIGHT = 1024;

struct TableOnScreen : ::testing::Test {
    TempDir home;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Child> program;
    unsigned long main_window = 0;
    const std::string shots = tavro::testing_support::screenshotsDir();

    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (d == nullptr || *d == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        x = std::make_unique<XSession>();
        if (!x->ok()) GTEST_SKIP() << "Xvfb could not be started";
        ASSERT_TRUE(x->startWindowManager()) << "openbox could not be started";
        fs::create_directories(shots);
    }

    // A fresh user folder with these options, quick to look at: no About box
    // at the start and no animations.
    void start(const std::vector<std::string>& args, const std::string& cardsets_options = "",
               const std::string& more_sections = "") {
        const fs::path config = home.path / ".Tavrine";
        fs::create_directories(config);
        testing_support::writeText(config / "options.cfg", "[general]\nsplashscreen = False\nanimations = 0\n" +
                                                               more_sections +
                                                               (cardsets_options.empty() ? std::string()
                                                                                         : "[cardsets]\n" + cardsets_options));
        std::vector<std::string> argv{tavro::testing_support::buildDir() + "/tavro"};
        argv.insert(argv.end(), args.begin(), args.end());
        program = std::make_unique<Child>(argv, std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
                                          home / "out.txt", home / "err.txt");
        ASSERT_TRUE(program->started());
        // The data has French card sets only: the warning about the other kinds is closed.
        testing_support::waitUntil([&] {
            for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
            main_window = x->waitForWindow("^Tavro - ", 0.1);
            return main_window != 0 || !program->running();
        });
        ASSERT_NE(main_window, 0u) << testing_support::readText(home / "err.txt");
    }
    XSession::Rect table() const { return x->largestLeaf(main_window); }
    // The table's picture once it stands still, and differs from `before` when given.
    Picture stillTable(const Picture* before = nullptr) {
        const std::string file = home / "table.png";
        Picture last;
        const bool still = testing_support::waitUntil([&] {
            Picture now;
            try {
                if (x->windowShot(table().window, file)) now = readPicture(file);
            } catch (const PictureError&) {
                return false;
            }
            if (!now.empty() && now == last && (before == nullptr || !(now == *before))) return true;
            last = std::move(now);
            return false;
        });
        if (!still) ADD_FAILURE() << "the table did not settle";
        return last;
    }
    void key(const std::string& keysym) { ASSERT_TRUE(x->key(main_window, keysym)); }
    // A key to whatever has the focus now (an open menu, say).
    void typeKey(const std::string& keysym) {
        ASSERT_EQ(std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool key " + keysym + " >/dev/null 2>&1").c_str()), 0);
    }
    void quit() {
        ASSERT_TRUE(x->sendCloseRequest(main_window));
        // A question may come before the program ends; it is answered with its default.
        unsigned long sure = 0;
        testing_support::waitUntil([&] {
            sure = x->waitForWindow("^Quit Tavro$", 0.1);
            return sure != 0 || !program->running();
        });
        if (sure != 0) x->key(sure, "Return");
        EXPECT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    }
};

TEST_F(TableOnScreen, FollowsTheWindowAndTheNextGameKeepsItsSize) {
    const auto sizes = screentest::cardSizes(screentest::FRESH_START_SET);
    ASSERT_TRUE(sizes);
    start({"--game", "Klondike", "--deal", "1"});
    const Picture first = stillTable();
    const Box before = screentest::pixelsWhere(first, screentest::cardWhite).first;
    ASSERT_FALSE(before.empty());

    // The player makes the window larger: the cards grow with it, and the
    // table sits where the layout puts it in a table of that size, centred.
    ASSERT_TRUE(x->resizeWindow(main_window, 1200, 960));
    const Picture grown = stillTable(&first);
    const XSession::Rect t = table();
    const Box seen = screentest::pixelsWhere(grown, screentest::cardWhite).first;
    const Box laid = screentest::cardsBox(*screentest::layOut(KLONDIKE, *sizes, "1", t.width, t.height));
    EXPECT_NEAR(seen.left, laid.left, 4);
    EXPECT_NEAR(seen.right, laid.right, 4);
    EXPECT_NEAR(seen.top, laid.top, 4);
    EXPECT_NEAR(seen.bottom, laid.bottom, 4);
    EXPECT_GT(seen.width(), before.width() * 11 / 10) << "the cards grew with the window";
    EXPECT_NEAR(seen.left, t.width - seen.right, 0.05 * t.width) << "the table is centred";
    EXPECT_TRUE(x->screenshot(shots + "/table_scaled.png"));

    // The next game by number opens in the window as the player left it.
    key("ctrl+Down");
    testing_support::waitUntil([&] { return x->windowName(main_window) != "Tavro - Klondike"; });
    ASSERT_NE(x->windowName(main_window), "Tavro - Klondike");
    stillTable(&grown);
    const XSession::Rect w = x->windowRect(main_window);
    EXPECT_EQ(w.width, 1200);
    EXPECT_EQ(w.height, 960);
    EXPECT_EQ(table().width, t.width);
    EXPECT_EQ(table().height, t.height);
    EXPECT_TRUE(x->screenshot(shots + "/table_next_game.png"));
    quit();
}

// A game wider than the screen at its own size opens inside the screen: scaled
// to fit with automatic scaling, or with scroll bars at the hand-set size.
class LargeGame : public TableOnScreen, public ::testing::WithParamInterface<bool> {};

TEST_P(LargeGame, OpensInsideTheScreen) {
    const bool auto_scale = GetParam();
    start({"--game", "Quadruple Canfield"}, auto_scale ? "" : "auto_scale = False\n");
    stillTable();
    const XSession::Rect w = x->windowRect(main_window);
    EXPECT_GE(w.x, 0);
    EXPECT_GE(w.y, 0);
    EXPECT_LE(w.x + w.width, SCREEN_WIDTH) << "the window is " << w.width << " wide";
    EXPECT_LE(w.y + w.height, SCREEN_HEIGHT) << "the window is " << w.height << " high";
    const XSession::Rect t = table();
    EXPECT_LE(t.x + t.width, SCREEN_WIDTH);
    EXPECT_TRUE(x->screenshot(shots + std::string("/table_large_game") + (auto_scale ? "" : "_hand_set") + ".png"));
    quit();
}

INSTANTIATE_TEST_SUITE_P(Scaling, LargeGame, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "AutoScale" : "HandSetSize"; });

// The texts beside a tile board (removed, remaining, free pairs) are all seen
// and the table with them is centred: at the window size of a first start, and
// for a board wider than the screen at its own size.
struct BoardText {
    const char* game;
    const char* options;  // more sections of the options file
};
class TextBesideTheBoard : public TableOnScreen, public ::testing::WithParamInterface<BoardText> {};

TEST_P(TextBesideTheBoard, IsNotCutAtTheWindowsEdge) {
    start({"--game", GetParam().game}, "", GetParam().options);
    const Picture table = stillTable();
    // Tile faces and the texts are light; the felt is not.
    const auto light = [](const Rgba& c) { return c.r >= 200 && c.g >= 200 && c.b >= 200; };
    const Box seen = screentest::pixelsWhere(table, light).first;
    ASSERT_FALSE(seen.empty());
    const int left = seen.left, right = table.width() - seen.right;
    EXPECT_GE(right, 4) << "the text runs into the window's edge";
    EXPECT_NEAR(left, right, 0.03 * table.width()) << "the table with its texts is centred";
    std::string name = GetParam().game;
    for (char& c : name)
        if (c == ' ') c = '_';
    EXPECT_TRUE(x->screenshot(shots + "/table_text_" + name + ".png"));
    quit();
}

INSTANTIATE_TEST_SUITE_P(TileGames, TextBesideTheBoard,
                         // A larger table font makes "Remaining" wider than the 80 pixels kept for it.
                         ::testing::Values(BoardText{"Mahjongg Empty Pyramids", "[fonts]\ncanvas_default = helvetica, 18\n"},
                                           BoardText{"Shisen-Sho 24x12", ""}),
                         [](const auto& info) { return std::string(info.index == 0 ? "Mahjongg" : "ShisenSho"); });

// The pause banner: yellow or blue letters (as blue as the card backs, which
// pause hides).
bool bannerColour(const Rgba& c) {
    const bool yellow = c.r > 200 && c.g > 140 && c.b < 110;
    const bool blue = c.b > 150 && c.b > c.r + 60 && c.b > c.g + 30;
    return yellow || blue;
}

// The green disc of the redeal icon: lighter than any felt.
bool redealDisc(const Rgba& c) { return c.g > 150 && c.r < 75 && c.b < 110; }

TEST_F(TableOnScreen, PauseShowsItsPictureAndAnEmptyTalonItsRedealIcon) {
    const auto sizes = screentest::cardSizes(screentest::FRESH_START_SET);
    ASSERT_TRUE(sizes);
    start({"--game", "Klondike", "--deal", "1"});
    const Picture dealt = stillTable();

    key("p");
    const Picture paused = stillTable(&dealt);
    EXPECT_EQ(screentest::pixelsWhere(paused, screentest::cardWhite).second, 0) << "the cards are hidden";
    EXPECT_GT(screentest::pixelsWhere(paused, bannerColour).second, 2000) << "the pause picture is shown";
    EXPECT_TRUE(x->screenshot(shots + "/table_paused.png"));
    key("p");
    const Picture resumed = stillTable(&paused);

    // Deal the talon out; its place then shows the redeal icon.
    const XSession::Rect t = table();
    const auto laid = screentest::layOut(KLONDIKE, *sizes, "1", t.width, t.height);
    const Stack& talon = *laid->game->s.talon;
    const Size card = laid->app.card_images.getSize();
    const Box place{talon.x + laid->app.table.xmargin, talon.y + laid->app.table.ymargin,
                    talon.x + laid->app.table.xmargin + card.width, talon.y + laid->app.table.ymargin + card.height};
    EXPECT_EQ(screentest::pixelsWhere(resumed, redealDisc, place).second, 0) << "the talon still holds cards";
    // A key pressed while a card is still moving is ignored, as the player's
    // would be, so a loaded machine may need more presses than the talon has cards.
    Picture empty = resumed;
    for (std::size_t i = 0; i < 3 * talon.cards.size() && screentest::pixelsWhere(empty, redealDisc, place).second <= 200;
         ++i) {
        key("space");
        empty = stillTable();
    }
    EXPECT_GT(screentest::pixelsWhere(empty, redealDisc, place).second, 200) << "the redeal icon is shown";
    EXPECT_TRUE(x->screenshot(shots + "/table_empty_talon.png"));
    quit();
}

TEST_F(TableOnScreen, HelpMenuOpensTheAboutBox) {
    start({"--game", "Klondike"});
    stillTable();
    // F10 opens the menu bar's first menu; Left goes round to Help, whose
    // entry "About" the letter A runs.
    key("F10");
    ASSERT_TRUE(x->handled(main_window));
    typeKey("Left");
    ASSERT_TRUE(x->handled(main_window));
    typeKey("a");
    const unsigned long about = x->waitForWindow("^About Tavro$", 30.0);
    ASSERT_NE(about, 0u) << "the About entry is greyed or does nothing";
    EXPECT_TRUE(x->screenshot(shots + "/table_about.png"));
    x->sendCloseRequest(about);
    EXPECT_TRUE(x->waitForNoWindow("^About Tavro$"));
    quit();
}

}  // namespace
}  // namespace test_table_on_screen
}  // namespace tavro
