// The real program on its own X server with a fresh home folder: it opens
// its window, a close request ends it, and the options and statistics are
// on disk afterwards. Each step is a window the player would see; later
// steps (playing cards with the pointer) go between opening and closing.
#include <algorithm>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "../app/shell_test_util.h"
#include "../games/games_test_util.h"
#include "../support/xsession.h"
#include "app/stats.h"
#include "../support/paths.h"
#include "engine/stacks/stack.h"
#include "screen_table.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

struct EndToEnd : ::testing::Test {
    TempDir home;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Child> program;
    const std::string shots = testing_support::screenshotsDir();

    void SetUp() override {
        if (!tktile_display()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        x = std::make_unique<XSession>();
        if (!x->ok()) GTEST_SKIP() << "Xvfb could not be started";
        fs::create_directories(shots);
    }
    static bool tktile_display() {
        const char* d = std::getenv("DISPLAY");
        return d != nullptr && *d != '\0';
    }
    void start(std::vector<std::string> args = {}) {
        args.insert(args.begin(), testing_support::buildDir() + "/tavro");
        program = std::make_unique<Child>(args, std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display()},
                                          home / "out.txt", home / "err.txt");
        ASSERT_TRUE(program->started());
    }
    // Closes the window of the name when it shows up within the time, and
    // waits until it is gone.
    void dismiss(const std::string& name_regex, double seconds) {
        if (const unsigned long w = x->waitForWindow(name_regex, seconds)) {
            x->sendCloseRequest(w);
            EXPECT_TRUE(x->waitForNoWindow(name_regex)) << name_regex << " is still open";
        }
    }
    // Waits for the main window, answering the start-up's messages as a
    // player would; 0 when it did not come.
    unsigned long mainWindow() {
        unsigned long w = 0;
        testing_support::waitUntil([&] {
            for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
            w = x->waitForWindow("^Tavro - ", 0.1);
            return w != 0 || !program->running();
        }, 60.0);
        // A first start shows the About box once the deal is on the table
        // (it would end by its 20 s timeout); until it is gone the table
        // takes no input.
        if (w != 0) dismiss("^About Tavro$", 30.0);
        return w;
    }
    // The table once the deal is over, and its picture ("" when the deal did not end).
    std::pair<XSession::Rect, std::string> dealtTable(unsigned long w) {
        const std::string file = home / "dealt.png";
        const XSession::Rect table = x->stillTable(w, file);
        return {table, table.width > 0 ? file : std::string()};
    }
    // Waits until two pictures of the window a moment apart are the same
    // and, with `differing_from`, its pixels differ from that picture's; the
    // picture's file ("" when that did not come).
    std::string stillPicture(unsigned long window, const std::string& name, const std::string& differing_from = "") {
        const std::string file = home / (name + ".png");
        const bool still = x->stillShot(window, "", file, [&](const std::string& f) {
            return differing_from.empty() || !XSession::samePicture(differing_from, f);
        });
        return still ? file : std::string();
    }
};

using screentest::KLONDIKE;
using screentest::firstLegalMove;

TEST_F(EndToEnd, StartAndQuitByTheCloseBox) {
    start();
    // The main window carries the game's name; without any game the
    // program shows its installation error instead.
    unsigned long w = 0;
    bool games = false;
    testing_support::waitUntil([&] {
        for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
        if ((w = x->waitForWindow("^Tavro - ", 0.1))) games = true;
        else w = x->waitForWindow("installation error$", 0.1);
        return w != 0 || !program->running();
    }, 60.0);
    ASSERT_NE(w, 0u) << testing_support::readText(home / "err.txt");
    if (!games) {
        ASSERT_TRUE(x->screenshot(shots + "/end_to_end_no_games.png"));
        EXPECT_TRUE(x->sendCloseRequest(w));
        EXPECT_EQ(program->wait(10), 1);  // start-up ends with status 1 without games
        GTEST_SKIP() << "no game is registered in this build: the main-window steps run once one is";
    }
    dismiss("^About Tavro$", 30.0);
    ASSERT_TRUE(x->screenshot(shots + "/end_to_end.png"));
    EXPECT_TRUE(program->running());

    // Nothing was played: the close box quits without asking.
    ASSERT_TRUE(x->sendCloseRequest(w));
    EXPECT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    const fs::path config = home.path / ".Tavrine";
    EXPECT_TRUE(fs::exists(config / "options.cfg"));
    EXPECT_TRUE(fs::exists(config / "statistics.dat"));
}

// A player moves a card with the pointer in each mouse mode; the move is
// on the table at once, and in the statistics once the player quits by the
// close box and confirms that the game in play ends.
class PlayByPointer : public EndToEnd, public ::testing::WithParamInterface<std::string> {};

TEST_P(PlayByPointer, MovesACardAndQuits) {
    const std::string mode = GetParam();
    const auto sizes = screentest::cardSizes(screentest::FRESH_START_SET);
    ASSERT_TRUE(sizes) << "the card set of a fresh start is not in the build's data";
    const auto move = firstLegalMove(*sizes);
    ASSERT_TRUE(move) << "no deal with a card to move between the rows";
    const fs::path config = home.path / ".Tavrine";
    if (mode != "drag-n-drop") {
        fs::create_directories(config);
        testing_support::writeText(config / "options.cfg", "[general]\nmouse_type = " + mode + "\n");
    }
    start({"--game", "Klondike", "--deal", move->deal});
    const unsigned long w = mainWindow();
    ASSERT_NE(w, 0u) << testing_support::readText(home / "err.txt");
    // The deal is over when the table's picture stands still.
    const auto [table, dealt] = dealtTable(w);
    ASSERT_GT(table.width, 0);
    ASSERT_FALSE(dealt.empty());

    // The middle of the card, and of the card it goes onto, as the table is
    // laid out (and scaled) in a window of this size.
    const auto laid = screentest::layOut(KLONDIKE, *sizes, move->deal, table.width, table.height);
    const Size card = laid->app.card_images.getSize();
    const AbstractCard* from = laid->game->allstacks[static_cast<size_t>(move->from)]->cards.back();
    const AbstractCard* onto = laid->game->allstacks[static_cast<size_t>(move->to)]->cards.back();
    const int fx = table.x + laid->app.table.xmargin + from->x + card.width / 2;
    const int fy = table.y + laid->app.table.ymargin + from->y + card.height / 2;
    const int tx = table.x + laid->app.table.xmargin + onto->x + card.width / 2;
    const int ty = table.y + laid->app.table.ymargin + onto->y + card.height / 2;
    if (mode == "drag-n-drop") {
        ASSERT_TRUE(x->drag(fx, fy, tx, ty));
    } else {
        // Point and click picks the card up by a click and drops it by
        // another; the sticky mouse carries it along between them.
        ASSERT_TRUE(x->click(fx, fy));
        if (mode == "sticky-mouse") {
            ASSERT_TRUE(x->moveTo((fx + tx) / 2, (fy + ty) / 2));
        }
        ASSERT_TRUE(x->click(tx, ty));
    }
    EXPECT_FALSE(stillPicture(table.window, "moved", dealt).empty()) << "the table did not change";
    ASSERT_TRUE(x->screenshot(shots + "/end_to_end_" + mode + ".png"));

    ASSERT_TRUE(x->sendCloseRequest(w));
    const unsigned long sure = x->waitForWindow("^Quit Tavro$", 30.0);
    ASSERT_NE(sure, 0u) << "a game in play asks before quitting";
    ASSERT_TRUE(x->key(sure, "Return"));
    ASSERT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");

    EXPECT_NE(testing_support::readText(config / "options.cfg").find(mode), std::string::npos);
    Statistics stats;
    ASSERT_NO_THROW(stats.load((config / "statistics.dat").string()));
    // The played deal ended as lost: only a deal with a player's move counts.
    std::string seen;
    int counted = 0;
    for (const auto& [player, records] : stats.prev_games)
        for (const LogRecord& r : records) {
            seen += " " + std::to_string(r.gameid) + "/" + r.game_number + "/" + std::to_string(r.status);
            if (r.gameid == KLONDIKE && r.game_number == move->number && r.status == 0) ++counted;
        }
    EXPECT_EQ(counted, 1) << "deals recorded:" << seen;
}

INSTANTIATE_TEST_SUITE_P(MouseModes, PlayByPointer,
                         ::testing::Values("drag-n-drop", "point-n-click", "sticky-mouse"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

// How many pixels of two pictures differ; -1 when they cannot be compared.
long differingPixels(const std::string& a, const std::string& b) {
    const std::string cmd = "compare -metric AE '" + a + "' '" + b + "' null: 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return -1;
    char out[128] = {};
    const bool read = fgets(out, sizeof out, p) != nullptr;
    const int status = pclose(p);
    // compare exits 0 for the same pictures, 1 for different ones, 2 on trouble.
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
    return std::strtol(out, nullptr, 10);
}

// A hint's arrow and the highlighting of piles are on the table while the
// program waits with them, and gone afterwards. Each is kept 3 s, so a
// picture taken meanwhile must show it. Klondike's deal 3 has an Ace to
// play; its piles are single cards, so highlighting them flashes the table
// as not matching.
class ShownWhileWaiting : public EndToEnd, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShownWhileWaiting, TheTableChangesForTheTimeAndComesBack) {
    const fs::path config = home.path / ".Tavrine";
    fs::create_directories(config);
    testing_support::writeText(config / "options.cfg",
                               "[general]\nsplashscreen = False\n"
                               "[timeouts]\nhint = 3.0\nhighlight_piles = 3.0\nhighlight_cards = 3.0\n");
    start({"--game", "Klondike", "--deal", "3"});
    unsigned long w = 0;
    testing_support::waitUntil([&] {
        for (const unsigned long box : x->findWindows("^Cardset error$")) x->sendCloseRequest(box);
        w = x->waitForWindow("^Tavro - ", 0.1);
        return w != 0 || !program->running();
    }, 60.0);
    ASSERT_NE(w, 0u) << testing_support::readText(home / "err.txt");
    const auto [table, dealt] = dealtTable(w);
    ASSERT_GT(table.width, 0);
    ASSERT_FALSE(dealt.empty()) << "the deal did not end";
    // The program is idle: it has taken what came before.
    ASSERT_TRUE(x->handled(w));
    const std::string shown = home / "shown.png", after = home / "after.png";

    // A key that arrives while the program is still busy after the deal is
    // ignored, as the player's would be: should nothing come, press again.
    // A picture may also catch the drawing half done, so the most that
    // differed counts, not the first difference seen. The program shows it
    // for 3 s, so a press is given longer than that to show.
    constexpr long kDrawn = 500;
    long changed = 0;
    bool sent = true;
    testing_support::waitUntil([&] {
        if (!(sent = x->key(w, GetParam()))) return true;
        testing_support::waitUntil([&] {
            if (x->windowShot(table.window, shown)) changed = std::max(changed, differingPixels(dealt, shown));
            return changed > kDrawn;
        }, 8.0);
        return changed > kDrawn;
    }, 60.0);
    ASSERT_TRUE(sent);
    EXPECT_GT(changed, kDrawn) << "nothing was drawn on the table";
    ASSERT_TRUE(x->screenshot(shots + "/shown_while_waiting_" + GetParam() + ".png"));

    // Gone when the time is up: the table is as dealt again.
    long left = -1;
    testing_support::waitUntil([&] {
        left = x->windowShot(table.window, after) ? differingPixels(dealt, after) : -1;
        return left == 0;
    });
    EXPECT_EQ(left, 0);
    if (left != 0) {
        // What stayed, beside the table as dealt, for whoever reads the failure.
        std::error_code ec;
        fs::copy_file(dealt, shots + "/dealt_" + GetParam() + ".png", fs::copy_options::overwrite_existing, ec);
        fs::copy_file(after, shots + "/left_after_" + GetParam() + ".png", fs::copy_options::overwrite_existing, ec);
    }
    ASSERT_TRUE(x->sendCloseRequest(w));
    EXPECT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
}

INSTANTIATE_TEST_SUITE_P(HintAndHighlight, ShownWhileWaiting, ::testing::Values("h", "i"),
                         [](const auto& info) { return std::string(info.param[0] == 'h' ? "Hint" : "HighlightPiles"); });

// Values of options.cfg that the toolkit refuses ended every start silently,
// with no window, and were written back at the exit. Now each one takes its
// default with a warning, the table opens, and the defaults are saved.
TEST_F(EndToEnd, OddOptionsStillOpenTheTable) {
    const fs::path config = home.path / ".Tavrine";
    fs::create_directories(config);
    const std::vector<std::string> bad{"\"#zzzzzz\"", "notacolour", "100000000", "-foo", "bogus", "wobbly",
                                       "mouse_button1 = 100"};
    testing_support::writeText((config / "options.cfg").string(),
                               "[general]\ntabletile_name = None\ntoolbar_compound = bogus\nmouse_button1 = 100\n"
                               "[colors]\ntext = \"#zzzzzz\"\ntable = notacolour\n"
                               "[fonts]\ncanvas_default = helvetica, 100000000\nsmall = -foo, 12\n"
                               "canvas_large = helvetica, 16, wobbly\n");
    start();
    const unsigned long w = mainWindow();
    ASSERT_NE(w, 0u) << testing_support::readText(home / "err.txt");
    ASSERT_TRUE(x->screenshot(shots + "/end_to_end_odd_options.png"));
    EXPECT_TRUE(program->running());
    ASSERT_TRUE(x->sendCloseRequest(w));
    EXPECT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    const std::string errors = testing_support::readText(home / "err.txt");
    for (const char* option : {"general: toolbar_compound", "general: mouse_button1", "colors: text", "colors: table",
                               "fonts: canvas_default", "fonts: small", "fonts: canvas_large"})
        EXPECT_NE(errors.find(std::string("load option error: ") + option + ": "), std::string::npos)
            << option << "\n" << errors;
    const std::string saved = testing_support::readText((config / "options.cfg").string());
    for (const auto& b : bad) EXPECT_EQ(saved.find(b), std::string::npos) << b << "\n" << saved;
}

TEST_F(EndToEnd, HelpAndBadOptionsNeedNoWindow) {
    start({"--help"});
    EXPECT_EQ(program->wait(10), 1);
    EXPECT_NE(testing_support::readText(home / "out.txt").find("Usage"), std::string::npos)
        << testing_support::readText(home / "out.txt");
    start({"--no-such-option"});
    EXPECT_EQ(program->wait(10), 1);
}

}  // namespace
}  // namespace tavro
