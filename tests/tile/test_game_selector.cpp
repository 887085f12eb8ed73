// The game selector in the real program on its own X server: it opens on
// Control+V over the game being played, a game is picked in the tree or
// found in the search tab with the mouse and with the keyboard, its preview
// is drawn, and Select starts it with its cards on the main table; Cancel
// and Escape leave the game being played as it was. The tree and the search
// list are found on the screen by their white background, the tree's rows
// by their icons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../app/shell_test_util.h"
#include "../support/paths.h"
#include "../support/xsession.h"
#include "app/picture.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

bool white(const Rgba& c) { return c.r == 255 && c.g == 255 && c.b == 255; }
// Card faces and the rims of backs are near white; the felt never is.
bool cardWhite(const Rgba& c) { return c.r >= 235 && c.g >= 235 && c.b >= 235; }

struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The white list or tree in the left part of the selector: the columns and
// rows mostly white.
Area whiteArea(const Picture& pic) {
    Area a{-1, -1, -1, -1};
    const int half = pic.width() / 2;
    for (int x = 0; x < half; ++x) {
        int n = 0;
        for (int y = 0; y < pic.height(); ++y) n += white(pic.pixel(x, y));
        if (n > pic.height() / 2) {
            if (a.left < 0) a.left = x;
            a.right = x + 1;
        }
    }
    if (a.left < 0) return a;
    // The white block through the middle of the window, not the search entry
    // above the list: rows light in the block's first column (left of any
    // icon; a letter's faint edge may reach it) or mostly pure white.
    const auto inside = [&](int y) {
        const Rgba c = pic.pixel(a.left, y);
        if (c.r >= 235 && c.g >= 235 && c.b >= 235) return true;
        int n = 0;
        for (int x = a.left; x < a.right; ++x) n += white(pic.pixel(x, y));
        return n * 2 > a.right - a.left;
    };
    const int mid = pic.height() / 2;
    a.top = a.bottom = mid;
    while (a.top > 0 && inside(a.top - 1)) --a.top;
    while (a.bottom < pic.height() && inside(a.bottom)) ++a.bottom;
    return a;
}

// The middles of the runs of rows that have something drawn in the
// columns, at least `height` rows high: the rows of a list's text, or the
// connector stubs of the tree's children (one row each, in the middle of
// their rows).
std::vector<int> rowsIn(const Picture& pic, const Area& a, int from_x, int to_x, int height = 6,
                        int max_height = 1000) {
    std::vector<int> rows;
    int start = -1;
    for (int y = a.top; y <= a.bottom; ++y) {
        bool ink = false;
        for (int x = a.left + from_x; y < a.bottom && x < a.left + to_x; ++x) ink = ink || !white(pic.pixel(x, y));
        if (ink && start < 0) start = y;
        if (!ink && start >= 0) {
            if (y - start >= height && y - start <= max_height) rows.push_back((start + y - 1) / 2);
            start = -1;
        }
    }
    return rows;
}
// Where the tree's x 0 is: the left edge of the first folder's icon (the
// view starts a little left of it).
int treeOrigin(const Picture& pic, const Area& a) {
    for (int x = a.left; x < a.right; ++x)
        for (int y = a.top; y < a.top + 14; ++y)
            if (!white(pic.pixel(x, y))) return x - a.left;
    return 0;
}
// The stubs of a first-level child lie between its folder's connector
// (x 8) and its symbol (x 28); the keyboard's dashed frame around a top
// folder's text starts at x 20; a top folder's icon is much higher than a stub.
std::vector<int> childRows(const Picture& pic, const Area& a) {
    const int x0 = treeOrigin(pic, a);
    return rowsIn(pic, a, x0 + 11, x0 + 18, 1, 2);
}

struct GameSelector : ::testing::Test {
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
        if (!start()) GTEST_SKIP() << "the program did not open its window";
    }
    int xdo(const std::string& args) const {
        return std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str());
    }
    bool start() {
        program = std::make_unique<Child>(std::vector<std::string>{testing_support::buildDir() + "/tavro"},
                                          std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
                                          home / "out.txt", home / "err.txt");
        testing_support::waitUntil([&] {
            for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
            main_window = x->waitForWindow("^Tavro - ", 0.1);
            return main_window != 0 || !program->running();
        });
        if (main_window == 0) return false;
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
    // Waits until the window's title is that; false when it did not come.
    bool titled(unsigned long window, const std::string& name) const {
        return testing_support::waitUntil([&] { return title(window) == name; });
    }
    std::string title(unsigned long window) const { return x->windowName(window); }
    std::string mainGame() const { return title(main_window).substr(std::string("Tavro - ").size()); }
    // Opens the selector with its key; its window once drawn. A key pressed
    // while the cards are still being dealt is not taken: so the table is
    // first seen still, and the key is pressed again when no window came.
    unsigned long open() {
        shot(main_window, "before-open");
        unsigned long w = 0;
        testing_support::waitUntil([&] {
            key("ctrl+v", main_window);
            w = x->waitForWindow("^Select Game - ", 10.0);
            return w != 0;
        }, 60.0);
        if (w != 0) shot(w, "opened");
        return w;
    }
    // The window's picture once two in a row are equal and, with `wanted`, it shows what is wanted.
    Picture shot(unsigned long window, const std::string& name,
                 const std::function<bool(const Picture&)>& wanted = nullptr) {
        const std::string file = shots + "/selector-" + name + ".png";
        // Of the main window the cards' part: the status bar below has a ticking clock.
        std::string crop;
        if (window == main_window) {
            const XSession::Rect r = x->windowRect(window);
            crop = std::to_string(r.width) + "x" + std::to_string(r.height * 3 / 4) + "+0+0";
        }
        EXPECT_TRUE(x->stillShot(window, crop, file,
                                 [&](const std::string& f) { return !wanted || wanted(readPicture(f)); }))
            << file;
        return readPicture(file);
    }
    void clickAt(unsigned long window, int wx, int wy) {
        const XSession::Rect r = x->windowRect(window);
        x->click(r.x + wx, r.y + wy);
        EXPECT_TRUE(x->handled(main_window));
    }
    // The Rules button (bottom left) written in black, not greyed out.
    bool rulesEnabled(unsigned long window, const std::string& name) {
        const Picture pic = shot(window, name);
        int dark = 0;
        for (int y = pic.height() - 50; y < pic.height(); ++y)
            for (int x0 = 0; x0 < 110; ++x0) {
                const Rgba c = pic.pixel(x0, y);
                dark += c.r < 60 && c.g < 60 && c.b < 60;
            }
        return dark > 20;
    }
    // Waits until the main window shows another game; its name.
    std::string waitForGame(const std::string& other) {
        testing_support::waitUntil(
            [&] { return mainGame() != other && x->findWindows("^Select Game").empty(); });
        EXPECT_TRUE(x->handled(main_window));
        return mainGame();
    }
    static int cardPixels(const Picture& table) {
        int cards = 0;
        for (int y = table.height() / 6; y < table.height(); y += 2)
            for (int x0 = 0; x0 < table.width(); x0 += 2) cards += cardWhite(table.pixel(x0, y));
        return cards;
    }
    // The main table holds cards (once they are dealt).
    void expectDealt(const std::string& name) {
        const Picture table = shot(main_window, name, [](const Picture& p) { return cardPixels(p) > 500; });
        EXPECT_GT(cardPixels(table), 500) << "no cards on the main table";
    }
};

TEST_F(GameSelector, TheTreePicksByMouseAndKeyboardAndSelectStartsTheGameShown) {
    const std::string first = mainGame();
    unsigned long sel = open();
    ASSERT_NE(sel, 0u);
    EXPECT_EQ(title(sel), "Select Game - " + first) << "the preview opens on the game being played";

    // Mouse: open "All Games", the first folder, then pick its third game.
    Picture before = shot(sel, "tree-opened");
    const Area tree = whiteArea(before);
    ASSERT_GT(tree.right - tree.left, 100);
    // The first row's middle: the tree starts at its top, its rows 14-pixel icons.
    const int all_games = tree.top + 7;
    ASSERT_TRUE(childRows(before, tree).size() >= 2u) << "French Games is open at first";
    clickAt(sel, tree.left + treeOrigin(before, tree) + 40, all_games);
    Picture opened = shot(sel, "tree-all-games", [&](const Picture& p) { return childRows(p, tree).size() >= 4u; });
    const std::vector<int> games = childRows(opened, tree);
    ASSERT_GE(games.size(), 4u) << "the games of All Games";
    clickAt(sel, tree.left + treeOrigin(opened, tree) + 62, games[2]);
    testing_support::waitUntil([&] { return title(sel) != "Select Game - " + first; });
    const std::string picked = title(sel).substr(std::string("Select Game - ").size());
    ASSERT_NE(picked, first);
    // The preview (right of the tree) shows another table.
    const auto changed = [&](const Picture& previewed) {
        int n = 0;
        for (int y = 0; y < previewed.height(); y += 2)
            for (int x0 = tree.right + 20; x0 < previewed.width(); x0 += 2) {
                const Rgba a = opened.pixel(x0, y), b = previewed.pixel(x0, y);
                n += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        return n;
    };
    const Picture previewed = shot(sel, "tree-picked", [&](const Picture& p) { return changed(p) > 1000; });
    EXPECT_GT(changed(previewed), 1000) << "the preview was not drawn anew";

    // Keyboard: the next game down the tree, then Return presses Select.
    key("Down", sel);
    testing_support::waitUntil([&] { return title(sel) != "Select Game - " + picked; });
    const std::string next = title(sel).substr(std::string("Select Game - ").size());
    EXPECT_NE(next, picked);
    key("Return", sel);
    EXPECT_EQ(waitForGame(first), next);
    expectDealt("tree-dealt");

    // The tree kept "All Games" open: a double click on a game takes it at once.
    sel = open();
    ASSERT_NE(sel, 0u);
    const Picture again = shot(sel, "tree-reopened", [&](const Picture& p) { return childRows(p, tree).size() >= 4u; });
    const std::vector<int> kept = childRows(again, tree);
    ASSERT_GE(kept.size(), 4u) << "All Games is still open";
    const XSession::Rect r = x->windowRect(sel);
    xdo("mousemove --sync " + std::to_string(r.x + tree.left + treeOrigin(again, tree) + 62) + " " + std::to_string(r.y + kept[0]) +
        " click --repeat 2 --delay 80 1");
    const std::string doubled = waitForGame(next);
    EXPECT_NE(doubled, next);
    expectDealt("tree-double-click");
}

TEST_F(GameSelector, TheSearchFindsAsTypedAndPicksByKeyboardAndMouse) {
    const std::string first = mainGame();
    unsigned long sel = open();
    ASSERT_NE(sel, 0u);
    ASSERT_EQ(first, "Klondike");
    EXPECT_TRUE(rulesEnabled(sel, "rules-klondike")) << "Klondike has its rules page";
    key("ctrl+Tab", sel);
    xdo("type --delay 40 'double free'");
    key("Down", sel);
    EXPECT_TRUE(titled(sel, "Select Game - Double FreeCell")) << title(sel);
    EXPECT_TRUE(rulesEnabled(sel, "rules-enabled")) << "Double FreeCell has one";
    key("Return", sel);
    EXPECT_EQ(waitForGame(first), "Double FreeCell");
    expectDealt("search-keyboard");

    // The advanced form's name goes into the entry and searches; then the
    // mouse takes the second row of the list, and Alt+S selects it.
    sel = open();
    ASSERT_NE(sel, 0u);
    key("ctrl+Tab", sel);
    key("Tab", sel);
    key("space", sel);
    const unsigned long form = x->waitForWindow("^Advanced search$", 30.0);
    ASSERT_NE(form, 0u);
    ASSERT_TRUE(x->handled(form));
    xdo("windowfocus --sync " + std::to_string(form));
    xdo("type --delay 40 spider");
    key("Return", form);
    EXPECT_TRUE(x->waitForNoWindow("^Advanced search$"));
    const Picture list = shot(sel, "search-typed", [](const Picture& p) {
        const Area a = whiteArea(p);
        return a.right - a.left > 100 && rowsIn(p, a, 4, 60).size() >= 3u;
    });
    const Area area = whiteArea(list);
    ASSERT_GT(area.right - area.left, 100);
    const std::vector<int> rows = rowsIn(list, area, 4, 60);
    ASSERT_GE(rows.size(), 3u) << "the games found";
    clickAt(sel, area.left + 30, rows[1]);
    EXPECT_TRUE(titled(sel, "Select Game - Big Spider")) << title(sel);
    const std::string picked = title(sel).substr(std::string("Select Game - ").size());
    EXPECT_EQ(picked, "Big Spider") << "the second game found";
    key("alt+s", sel);
    EXPECT_EQ(waitForGame("Double FreeCell"), picked);
    expectDealt("search-mouse");
}

TEST_F(GameSelector, CancelAndEscapeLeaveTheGameAsItWas) {
    const std::string first = mainGame();
    const Picture table = shot(main_window, "cancel-before");
    for (const char* leave : {"alt+c", "Escape"}) {
        const unsigned long sel = open();
        ASSERT_NE(sel, 0u);
        key("ctrl+Tab", sel);
        xdo("type --delay 40 spider");
        key("Down", sel);
        testing_support::waitUntil([&] { return title(sel) != "Select Game - " + first; });
        ASSERT_NE(title(sel), "Select Game - " + first) << "another game is previewed";
        key(leave, sel);
        EXPECT_TRUE(x->waitForNoWindow("^Select Game"));
        EXPECT_TRUE(x->handled(main_window));
        EXPECT_EQ(mainGame(), first) << leave;
        const Picture now = shot(main_window, std::string("cancel-after-") + leave);
        ASSERT_EQ(now.width(), table.width());
        int differ = 0;
        // The cards, not the status bar's clock: the picture is of them alone.
        for (int y = 0; y < now.height(); ++y)
            for (int x0 = 0; x0 < now.width(); ++x0) {
                const Rgba a = now.pixel(x0, y), b = table.pixel(x0, y);
                differ += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        EXPECT_LT(differ, 50) << leave << ": the table changed";
    }
}

// A game of another card type is previewed with a set of its own type,
// never with the cards on the table: here the largest tile puzzle, whose
// picture is mostly purple where French cards are white, red, black and blue.
TEST_F(GameSelector, APuzzleIsPreviewedWithItsOwnPictures) {
    ASSERT_EQ(mainGame(), "Klondike");
    const unsigned long sel = open();
    ASSERT_NE(sel, 0u);
    key("ctrl+Tab", sel);
    xdo("type --delay 40 'tile puzzle 10'");
    key("Down", sel);
    ASSERT_TRUE(titled(sel, "Select Game - Tile Puzzle 10x10")) << title(sel);
    // The preview fills the lower right of the window: counted there, the
    // purple of the picture and the white of card faces.
    struct Counts {
        int purple = 0, white = 0;
    };
    const auto counts = [](const Picture& p) {
        Counts n;
        for (int y = p.height() / 2; y < p.height(); y += 2)
            for (int x0 = p.width() * 2 / 5; x0 < p.width(); x0 += 2) {
                const Rgba c = p.pixel(x0, y);
                n.purple += c.r > c.g + 25 && c.b > c.g + 25;
                n.white += cardWhite(c);
            }
        return n;
    };
    const Picture previewed = shot(sel, "puzzle-preview", [&](const Picture& p) { return counts(p).purple > 2500; });
    const Counts n = counts(previewed);
    EXPECT_GT(n.purple, 2500) << "the puzzle's picture is not shown";
    EXPECT_LT(n.white, 2500) << "the puzzle is previewed with card faces";
    key("Escape", sel);
    EXPECT_TRUE(x->waitForNoWindow("^Select Game"));
}

}  // namespace
}  // namespace tavro
