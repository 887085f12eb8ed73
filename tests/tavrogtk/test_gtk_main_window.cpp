// The GTK main window on a desktop whose panel takes a strip of the screen,
// in the real program on its own X server with a window manager: a first
// start opens at the table's size in the middle of the work area, and a
// table larger than the work area (Spider with the extra large cards) leaves
// the window inside it and scrolls to its far corner, by the wheel and by
// the scroll bars' arrows. On a small screen the card-set selector with a
// preview larger than the work area stays in it too. What is checked is
// read from the X server: the windows' places and sizes, and pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../app/shell_test_util.h"
#include "../games/games_test_util.h"
#include "../support/paths.h"
#include "../support/xsession.h"
#include "../tile/screen_table.h"
#include "engine/stacks/stack.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

constexpr int KLONDIKE = 2;
constexpr int SPIDER = 11;
constexpr int PANEL_HEIGHT = 48;

// A rectangle of the screen; right and bottom excluded.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
};

std::ostream& operator<<(std::ostream& out, const Area& a) {
    return out << a.width << "x" << a.height << "+" << a.x << "+" << a.y;
}

std::vector<long> cardinals(Display* d, Window w, const char* name) {
    std::vector<long> values;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 64, False, XA_CARDINAL, &type, &format, &n, &left,
                           &data) == Success &&
        data != nullptr && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + n);
    }
    if (data != nullptr) XFree(data);
    return values;
}

// Waits for the condition, looking again every 50 ms; false when the time ran out.
bool waitFor(const std::function<bool()>& condition, double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        ::usleep(50000);
    }
    return true;
}

// A desktop's panel along the top of the screen: a dock window that reserves
// its strip, so the work area the window manager leaves to windows is smaller
// than the screen.
class Panel {
public:
    explicit Panel(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
        if (d_ == nullptr) return;
        // The program's windows come and go while the test reads them (the
        // table's native window may not exist yet): a window that is not there
        // reads as nothing, and the waits ask again, instead of Xlib's default
        // handler ending the test process.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        const int width = DisplayWidth(d_, DefaultScreen(d_));
        w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, static_cast<unsigned>(width), PANEL_HEIGHT, 0, 0,
                                 0x303030);
        const Atom dock = XInternAtom(d_, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(d_, w_, XInternAtom(d_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&dock), 1);
        // Where it is put, not where the window manager would place it.
        XSizeHints hints{};
        hints.flags = USPosition | PPosition;
        XSetWMNormalHints(d_, w_, &hints);
        const long strut[12] = {0, 0, PANEL_HEIGHT, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
        XChangeProperty(d_, w_, XInternAtom(d_, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(strut), 12);
        XChangeProperty(d_, w_, XInternAtom(d_, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(strut), 4);
        show();
    }
    // Shows the panel (again): a window manager still starting up may miss a
    // window that came up meanwhile.
    void show() {
        XUnmapWindow(d_, w_);
        XSync(d_, False);
        XMapWindow(d_, w_);
        XSync(d_, False);
    }
    ~Panel() {
        if (d_ != nullptr) XCloseDisplay(d_);
    }
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    bool ok() const { return d_ != nullptr; }
    // The work area as the window manager announces it on the root window.
    Area workArea() const {
        const std::vector<long> a = cardinals(d_, DefaultRootWindow(d_), "_NET_WORKAREA");
        if (a.size() < 4) return {};
        return {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
    }
    // The window with its window manager's frame.
    Area frame(unsigned long window) const {
        Area a = place(window);
        const std::vector<long> e = cardinals(d_, window, "_NET_FRAME_EXTENTS");
        if (e.size() >= 4) a = {a.x - static_cast<int>(e[0]), a.y - static_cast<int>(e[2]),
                                a.width + static_cast<int>(e[0] + e[1]), a.height + static_cast<int>(e[2] + e[3])};
        return a;
    }
    Area place(unsigned long window) const {
        XWindowAttributes attrs{};
        if (window == 0) return {};
        if (!XGetWindowAttributes(d_, window, &attrs)) return {};
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(d_, window, DefaultRootWindow(d_), 0, 0, &x, &y, &child);
        return {x, y, attrs.width, attrs.height};
    }
    // The input-only windows shown inside the window, in the order the
    // server keeps them: with native windows for every GDK window, each
    // button and scroll bar has one where it takes the pointer.
    std::vector<Area> inputWindows(unsigned long window) const {
        std::vector<Area> found;
        collectInput(window, found);
        return found;
    }
    unsigned long parent(unsigned long window) const {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (window == 0 || !XQueryTree(d_, window, &root, &parent, &children, &n)) return 0;
        if (children != nullptr) XFree(children);
        return parent;
    }

private:
    void collectInput(Window w, std::vector<Area>& found) const {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d_, w, &a) || a.map_state != IsViewable) return;
        if (a.c_class == InputOnly) found.push_back(place(w));
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d_, w, &root, &parent, &children, &n)) return;
        for (unsigned int i = 0; i < n; ++i) collectInput(children[i], found);
        if (children != nullptr) XFree(children);
    }
    Display* d_ = nullptr;
    Window w_ = 0;
};

struct GtkMainWindow : ::testing::Test {
    TempDir home;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Panel> panel;
    std::unique_ptr<Child> program;
    unsigned long main = 0;
    Area work;
    Size screen{1280, 1024};
    const std::string shots = testing_support::screenshotsDir();

    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        if (d == nullptr || *d == '\0') GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        x = std::make_unique<XSession>(screen.width, screen.height);
        if (!x->ok()) GTEST_SKIP() << "Xvfb could not be started";
        ASSERT_TRUE(x->startWindowManager()) << "openbox could not be started";
        panel = std::make_unique<Panel>(x->display());
        ASSERT_TRUE(panel->ok());
        int looks = 0;
        ASSERT_TRUE(waitFor([&] {
            if (++looks % 20 == 0) panel->show();
            return panel->workArea().y == PANEL_HEIGHT;
        }))
            << "the window manager did not reserve the panel's strip: the work area is " << panel->workArea();
        work = panel->workArea();
        fs::create_directories(shots);
    }
    std::string err() const { return testing_support::readText(home / "err.txt"); }

    // The program with a user folder holding these options, no About box at
    // the start; waits for the main window of the game.
    void start(const std::vector<std::string>& args, const std::string& options, const std::string& title) {
        const fs::path config = home.path / ".Tavrine";
        fs::create_directories(config);
        testing_support::writeText(config / "options.cfg", "[general]\nsplashscreen = False\nanimations = 0\n" + options);
        std::vector<std::string> argv{testing_support::buildDir() + "/tavro", "--gtk"};
        argv.insert(argv.end(), args.begin(), args.end());
        // Native windows for every GDK window: the table is an X window of its own
        // inside the visible part of the table's cell, and scrolling moves it.
        program = std::make_unique<Child>(argv,
                                          std::vector<std::string>{"HOME=" + home.path.string(),
                                                                   "DISPLAY=" + x->display(), "GDK_NATIVE_WINDOWS=1"},
                                          home / "out.txt", home / "err.txt");
        ASSERT_TRUE(program->started());
        ASSERT_TRUE(waitFor([&] {
            main = x->waitForWindow("^" + title + "$", 0.1);
            return main != 0 || !program->running();
        }));
        ASSERT_NE(main, 0u) << err();
    }
    // The whole table (what the game drew) and the part of it the window shows.
    Area table() const { return panel->place(x->largestLeaf(main).window); }
    Area shown() const { return panel->place(panel->parent(x->largestLeaf(main).window)); }
    // The table's size as the game asks for it: its layout and the canvas margins.
    static Size tableSize(const gamestest::Played& p) {
        return {p.game->width + 2 * p.app.table.xmargin, p.game->height + 2 * p.app.table.ymargin};
    }
};

TEST_F(GtkMainWindow, AFirstStartOpensAtTheTableSizeInTheMiddleOfTheWorkArea) {
    const auto sizes = screentest::cardSizes("cardset-standard");
    ASSERT_TRUE(sizes);
    const gamestest::Played laid(KLONDIKE, *sizes);
    const Size wanted = tableSize(laid);
    start({"--game", "Klondike"}, "", "Tavro - Klondike");
    EXPECT_TRUE(waitFor([&] {
        const Area t = table();
        return t.width == wanted.width && t.height == wanted.height;
    })) << "the table is " << table() << ", the game's is " << wanted.width << "x" << wanted.height;
    const Area t = table();
    const Area s = shown();
    EXPECT_EQ(s.width, t.width) << "the whole table shows, with no scroll bar";
    EXPECT_EQ(s.height, t.height);
    const Area f = panel->frame(main);
    EXPECT_LE(std::abs((f.x - work.x) - (work.right() - f.right())), 1) << f << " in " << work;
    EXPECT_LE(std::abs((f.y - work.y) - (work.bottom() - f.bottom())), 1) << f << " in " << work;
    EXPECT_TRUE(x->screenshot(shots + "/gtk_first_start.png"));
}

TEST_F(GtkMainWindow, ATableLargerThanTheWorkAreaScrollsInsideIt) {
    const auto sizes = screentest::cardSizes("cardset-neo-xl");
    ASSERT_TRUE(sizes);
    gamestest::Played laid(SPIDER, *sizes);
    laid.app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
    laid.deal("1");
    const Size wanted = tableSize(laid);
    ASSERT_GT(wanted.height, work.height) << "the test needs a table higher than the work area";
    start({"--game", "Spider", "--deal", "1"},
          "[cardsets]\n0 = Neo XL, back01.png\n1 = Neo XL, back01.png\n1_1 = Neo XL, back01.png\n", "Tavro - Spider");
    ASSERT_TRUE(waitFor([&] {
        const Area t = table();
        return t.width == wanted.width && t.height == wanted.height;
    })) << "the table is " << table() << ", the game's is " << wanted.width << "x" << wanted.height << "\n"
        << err();

    // The window with its frame lies in the work area, the status bar with it.
    const Area f = panel->frame(main);
    EXPECT_GE(f.x, work.x) << f << " in " << work;
    EXPECT_GE(f.y, work.y) << f << " in " << work;
    EXPECT_LE(f.right(), work.right()) << f << " in " << work;
    EXPECT_LE(f.bottom(), work.bottom()) << f << " in " << work;
    const Area s = shown();
    EXPECT_LT(s.height, wanted.height) << "the window shows part of the table";
    EXPECT_TRUE(x->screenshot(shots + "/gtk_large_table.png"));

    // The wheel scrolls down, and sideways, to the table's far corner.
    const int cx = s.x + s.width / 2, cy = s.y + s.height / 2;
    const auto wheel = [&](int button) {
        return std::system(("DISPLAY=" + x->display() + " xdotool mousemove " + std::to_string(cx) + " " +
                            std::to_string(cy) + " click --repeat 20 --delay 20 " + std::to_string(button) +
                            " >/dev/null 2>&1")
                               .c_str()) == 0;
    };
    ASSERT_TRUE(wheel(5));
    ASSERT_TRUE(wheel(7));
    EXPECT_TRUE(waitFor([&] {
        const Area t = table();
        return t.bottom() == shown().bottom() && t.right() == shown().right();
    })) << "the table " << table() << " did not scroll to its corner in " << shown();

    // The last row's top card is on the screen, where the game put it.
    const Stack* last = laid.game->s.rows.back();
    ASSERT_FALSE(last->cards.empty());
    const AbstractCard* top = last->cards.back();
    const Area t = table();
    const Size card = laid.app.card_images.getSize();
    const screentest::Box box{t.x + laid.app.table.xmargin + top->x, t.y + laid.app.table.ymargin + top->y,
                              t.x + laid.app.table.xmargin + top->x + card.width,
                              t.y + laid.app.table.ymargin + top->y + card.height};
    const Area s2 = shown();
    EXPECT_LE(box.right, s2.right());
    EXPECT_GE(box.left, s2.x);
    const std::string shot = shots + "/gtk_large_table_scrolled.png";
    ASSERT_TRUE(x->screenshot(shot));
    const Picture screen = readPicture(shot);
    const auto [white, n] = screentest::pixelsWhere(screen, screentest::cardWhite, box);
    EXPECT_GT(n, card.width * card.height / 3) << "the last row's top card shows";
}

// A 1024 by 768 screen with the panel: the extra large cards make the
// card-set selector's preview and the Spider table larger than the work area.
struct GtkSmallScreen : GtkMainWindow {
    GtkSmallScreen() { screen = {1024, 768}; }

    static constexpr const char* NEO_XL =
        "[cardsets]\n0 = Neo XL, back01.png\n1 = Neo XL, back01.png\n1_1 = Neo XL, back01.png\n";

    static bool inside(const Area& a, const Area& in) {
        return a.x >= in.x && a.y >= in.y && a.right() <= in.right() && a.bottom() <= in.bottom();
    }
    bool xdotool(const std::string& args) const {
        return std::system(("DISPLAY=" + x->display() + " timeout 30 xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
    }
    // The dialog's button row, left to right: its lowest input windows, one per button.
    std::vector<Area> buttonRow(unsigned long dialog) const {
        const std::vector<Area> all = panel->inputWindows(dialog);
        int lowest = -1;
        for (const Area& a : all) lowest = std::max(lowest, a.y);
        std::vector<Area> row;
        for (const Area& a : all)
            if (a.y == lowest) row.push_back(a);
        std::sort(row.begin(), row.end(), [](const Area& a, const Area& b) { return a.x < b.x; });
        return row;
    }
    // Waits until the program has seen every event so far and the dialog's
    // frame and its row of that many buttons lie in the work area.
    bool fitsWorkArea(unsigned long dialog, std::size_t buttons) {
        return waitFor([&] {
            if (!x->handled(dialog)) return false;
            const std::vector<Area> row = buttonRow(dialog);
            if (row.size() != buttons) return false;
            for (const Area& b : row)
                if (!inside(b, work)) return false;
            return inside(panel->frame(dialog), work);
        });
    }
    std::string describe(unsigned long dialog) const {
        std::ostringstream out;
        out << "the frame is " << panel->frame(dialog) << " in the work area " << work << "; buttons:";
        for (const Area& b : buttonRow(dialog)) out << " " << b;
        return out.str();
    }
    void click(const Area& a) { ASSERT_TRUE(x->click(a.x + a.width / 2, a.y + a.height / 2)); }
    // Ctrl+E once the first deal is on the table and still.
    unsigned long openCardsetSelector() {
        EXPECT_GT(x->stillTable(main, home / "dealt.png").width, 0) << err();
        EXPECT_TRUE(x->handled(main));
        EXPECT_TRUE(x->key(main, "ctrl+e"));
        const unsigned long d = x->waitForWindow("^Select cardset$", 30.0, true);
        EXPECT_NE(d, 0u) << err();
        return d;
    }
};

// Options > Cardset with the extra large cards in use: their preview is
// higher than the work area; the selector keeps its frame and its buttons
// in the work area, the preview scrolls, and Cancel takes the click.
TEST_F(GtkSmallScreen, TheCardsetSelectorWithALargePreviewStaysInTheWorkArea) {
    start({"--game", "Klondike"}, NEO_XL, "Tavro - Klondike");
    const unsigned long selector = openCardsetSelector();
    ASSERT_NE(selector, 0u);
    EXPECT_TRUE(fitsWorkArea(selector, 3)) << describe(selector);
    EXPECT_TRUE(x->screenshot(shots + "/gtk_cardsets_small_screen.png"));
    const std::vector<Area> row = buttonRow(selector);
    ASSERT_EQ(row.size(), 3u) << describe(selector);
    click(row[1]);
    EXPECT_TRUE(x->waitForNoWindow("^Select cardset$", 30.0, true)) << "Cancel closes the selector";
}

// The extra large cards chosen in the open selector: it grows with their
// preview as far as the work area goes, keeps its buttons in it, and Load
// puts the cards on the table.
TEST_F(GtkSmallScreen, TheCardsetSelectorGrowsOnlyAsFarAsTheWorkArea) {
    start({"--game", "Klondike"}, "", "Tavro - Klondike");
    const unsigned long selector = openCardsetSelector();
    const Area first_table = table();
    ASSERT_NE(selector, 0u);
    ASSERT_TRUE(fitsWorkArea(selector, 3)) << describe(selector);
    const Area small = panel->frame(selector);
    ASSERT_TRUE(xdotool("type --delay 50 'Neo XL'"));
    EXPECT_TRUE(waitFor([&] { return x->handled(selector) && panel->frame(selector).height > small.height; }))
        << "the selector did not grow from " << small << " with the larger preview";
    EXPECT_TRUE(fitsWorkArea(selector, 3)) << describe(selector);
    EXPECT_TRUE(x->screenshot(shots + "/gtk_cardsets_small_screen_grown.png"));
    // Escape closes the tree's search; Load is the first button.
    ASSERT_TRUE(xdotool("key Escape"));
    ASSERT_TRUE(x->handled(selector));
    const std::vector<Area> row = buttonRow(selector);
    ASSERT_EQ(row.size(), 3u) << describe(selector);
    click(row[0]);
    EXPECT_TRUE(x->waitForNoWindow("^Select cardset$", 30.0, true)) << "Load closes the selector";
    EXPECT_TRUE(waitFor([&] { return table().height > first_table.height; }))
        << "the table " << table() << " did not grow from " << first_table << " with the larger cards";
}

// Spider with the extra large cards scrolls both ways; the arrows at the
// scroll bars' far ends move the table by a step, less than a page.
TEST_F(GtkSmallScreen, TheScrollBarArrowsMoveTheTable) {
    start({"--game", "Spider", "--deal", "1"}, NEO_XL, "Tavro - Spider");
    ASSERT_TRUE(waitFor([&] {
        const Area t = table(), s = shown();
        return t.width > s.width && t.height > s.height;
    })) << "the table " << table() << " should be larger than its part shown " << shown() << "\n"
        << err();
    ASSERT_TRUE(x->handled(main));
    const Area s = shown();
    const Area t0 = table();
    // The bars' input windows: below and beside the part shown.
    Area hbar, vbar;
    for (const Area& a : panel->inputWindows(main)) {
        if (a.y >= s.bottom() && a.x <= s.x && a.width >= s.width * 3 / 4 && a.height < 40) hbar = a;
        if (a.x >= s.right() && a.y <= s.y && a.height >= s.height * 3 / 4 && a.width < 40) vbar = a;
    }
    ASSERT_GT(hbar.width, 0) << "no horizontal bar below " << s;
    ASSERT_GT(vbar.height, 0) << "no vertical bar beside " << s;
    const std::string crop = std::to_string(s.width) + "x" + std::to_string(s.height) + "+" + std::to_string(s.x) +
                             "+" + std::to_string(s.y);
    const std::string start_shot = home / "arrows_start.png";
    ASSERT_TRUE(x->stillShot(0, crop, start_shot));

    struct Arrow {
        const char* name;
        int px, py;
        std::function<int()> moved;  // how far the table moved that way
        int page;
    };
    const std::vector<Arrow> arrows = {
        {"right", hbar.right() - hbar.height / 2, hbar.y + hbar.height / 2, [&] { return t0.x - table().x; }, s.width},
        {"down", vbar.x + vbar.width / 2, vbar.bottom() - vbar.width / 2, [&] { return t0.y - table().y; }, s.height},
    };
    std::string previous = start_shot;
    for (const Arrow& a : arrows) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(x->click(a.px, a.py));
        EXPECT_TRUE(waitFor([&] { return x->handled(main) && a.moved() > 0; }))
            << "the " << a.name << " arrow did not move the table " << table() << " in " << shown();
        EXPECT_LT(a.moved(), a.page / 2) << "one step, less than a page";
        const std::string shot = home / (std::string("arrows_") + a.name + ".png");
        EXPECT_TRUE(x->stillShot(0, crop, shot, [&](const std::string& f) { return !XSession::samePicture(previous, f); }))
            << "the part shown did not change";
        previous = shot;
    }
    EXPECT_TRUE(x->screenshot(shots + "/gtk_scroll_arrows.png"));
}

}  // namespace
}  // namespace tavro
