// The real program with --gtk on its own X server with a window manager and
// a fresh home folder: it deals Klondike, a card moves with the pointer, the
// help window opens and follows a link, and the program quits by the close
// box with its options written. A Mahjongg game chosen from the menus of a
// first start is drawn with tiles.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../app/cardset_faces.h"
#include "../app/shell_test_util.h"
#include "../games/games_test_util.h"
#include "../support/paths.h"
#include "../support/xsession.h"
#include "../tile/screen_table.h"
#include "engine/core/gamedb.h"
#include "engine/stacks/stack.h"
#include "games/registry.h"

namespace tavro {
namespace test_gtk_end_to_end {
namespace {

namespace fs = std::filesystem;
using testing_support::Child;
using testing_support::TempDir;
using testing_support::XSession;

constexpr int KLONDIKE = 2;

struct GtkEndToEnd : ::testing::Test {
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
    void start(std::vector<std::string> args) {
        args.insert(args.begin(), {testing_support::buildDir() + "/tavro", "--gtk"});
        program = std::make_unique<Child>(
            // Native windows for every GDK window, so the table is an X window of its own to find.
            args, std::vector<std::string>{"HOME=" + home.path.string(), "DISPLAY=" + x->display(),
                                           "GDK_NATIVE_WINDOWS=1"},
            home / "out.txt", home / "err.txt");
        ASSERT_TRUE(program->started());
    }
    // The window's picture file once two pictures in a row are the same and,
    // with `differing_from`, its pixels differ from that one's; empty when that did not come.
    std::string stillPicture(unsigned long window, const std::string& name, const std::string& differing_from = "") {
        const std::string file = home / (name + ".png");
        const bool still = x->stillShot(window, "", file, [&](const std::string& f) {
            return differing_from.empty() || !XSession::samePicture(differing_from, f);
        });
        return still ? file : std::string();
    }
    // The first pixel of the colour in the picture, as (x, y); (-1, -1) for none.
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

struct TableMove {
    std::string deal;
    int from = 0;
    int to = 0;
};

// The first numbered deal with one card to move from a row or the waste onto a row.
std::optional<TableMove> firstLegalMove(const HeadlessCardSet& sizes) {
    for (int n = 1; n < 100; ++n) {
        gamestest::Played p(KLONDIKE, sizes);
        p.app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        p.deal(std::to_string(n));
        p.app.advance(60);
        const GameStacks& s = p.game->s;
        StackList sources = s.rows;
        sources.push_back(s.waste);
        for (Stack* from : sources) {
            if (from->cards.empty() || !from->cards.back()->face_up) continue;
            const CardList one{from->cards.back()};
            if (!from->canMoveCards(one)) continue;
            for (Stack* to : s.rows)
                if (to != from && !to->cards.empty() && to->acceptsCards(from, one))
                    return TableMove{std::to_string(n), from->id, to->id};
        }
    }
    return std::nullopt;
}

TEST_F(GtkEndToEnd, DealMoveReadHelpAndQuit) {
    // This front end draws without the image library: a fresh start shows the plain set, unscaled.
    const auto sizes = screentest::cardSizes("cardset-standard");
    ASSERT_TRUE(sizes) << "the card set of a fresh start is not in the build's data";
    const auto move = firstLegalMove(*sizes);
    ASSERT_TRUE(move);
    start({"--game", "Klondike", "--deal", move->deal});
    unsigned long w = 0;
    testing_support::waitUntil([&] {
        w = x->waitForWindow("^Tavro - Klondike$", 0.1);
        return w != 0 || !program->running();
    });
    ASSERT_TRUE(program->running()) << testing_support::readText(home / "err.txt");
    ASSERT_NE(w, 0u) << testing_support::readText(home / "err.txt");
    // The About box of a first start, answered as a player would.
    if (const unsigned long about = x->waitForWindow("^About Tavro$", 30.0)) {
        x->sendCloseRequest(about);
        ASSERT_TRUE(x->waitForNoWindow("^About Tavro$"));
    }
    const std::string dealt = home / "dealt.png";
    const XSession::Rect table = x->stillTable(w, dealt);
    ASSERT_GT(table.width, 0) << "the deal did not end";
    ASSERT_TRUE(x->screenshot(shots + "/gtk_dealt.png"));

    // The card goes onto the row with the pointer.
    gamestest::Played laid_out(KLONDIKE, *sizes);
    laid_out.app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
    laid_out.deal(move->deal);
    const auto* laid = &laid_out;
    const Size card = laid->app.card_images.getSize();
    const AbstractCard* from = laid->game->allstacks[static_cast<size_t>(move->from)]->cards.back();
    const AbstractCard* onto = laid->game->allstacks[static_cast<size_t>(move->to)]->cards.back();
    const int fx = table.x + laid->app.table.xmargin + from->x + card.width / 2;
    const int fy = table.y + laid->app.table.ymargin + from->y + card.height / 2;
    const int tx = table.x + laid->app.table.xmargin + onto->x + card.width / 2;
    const int ty = table.y + laid->app.table.ymargin + onto->y + card.height / 2;
    ASSERT_TRUE(x->drag(fx, fy, tx, ty));
    const std::string moved = stillPicture(table.window, "moved", dealt);
    EXPECT_FALSE(moved.empty()) << "the table did not change";
    ASSERT_TRUE(x->screenshot(shots + "/gtk_moved.png"));
    // Ctrl+F1: the help index, with its links in blue; a press on one shows its page.
    ASSERT_TRUE(x->key(w, "ctrl+F1"));
    const unsigned long help = x->waitForWindow("^Tavro help$", 30.0);
    ASSERT_NE(help, 0u) << testing_support::readText(home / "err.txt");
    // The index once drawn: still, with a link in blue.
    const std::string index = shots + "/gtk_help_index.png";
    EXPECT_TRUE(x->stillShot(help, "", index, [](const std::string& f) { return find(f, "#0000FF").first >= 0; }));
    const auto [lx, ly] = find(index, "#0000FF");
    ASSERT_GE(lx, 0) << "no link on the index page";
    const auto rect = x->windowRect(help);
    ASSERT_TRUE(x->click(rect.x + lx + 2, rect.y + ly));
    std::string title;
    testing_support::waitUntil([&] {
        title = x->windowName(help);
        return !title.empty() && title != "Tavro help";
    });
    EXPECT_NE(title, "Tavro help") << "the link's page is shown";
    ASSERT_TRUE(x->windowShot(help, shots + "/gtk_help_linked.png"));
    // Escape closes the help window; the game goes on.
    ASSERT_TRUE(x->key(help, "Escape"));
    EXPECT_TRUE(x->waitForNoWindow("^" + title + "$")) << "Escape closes the help window";
    EXPECT_TRUE(program->running());

    // The close box asks, since a game is in play; the answer quits and writes the options.
    ASSERT_TRUE(x->sendCloseRequest(w));
    const unsigned long sure = x->waitForWindow("^Quit Tavro$", 30.0);
    ASSERT_NE(sure, 0u) << "a game in play asks before quitting";
    ASSERT_TRUE(x->key(sure, "Return"));
    ASSERT_EQ(program->wait(20), 0) << testing_support::readText(home / "err.txt");
    const fs::path config = home.path / ".Tavrine";
    EXPECT_TRUE(fs::exists(config / "options.cfg"));
    EXPECT_TRUE(fs::exists(config / "statistics.dat"));
}

// The defaults of this front end name a Mahjongg set that is not in the
// build's data: a Mahjongg game chosen from the menus takes the set that is,
// with no box, and its table shows the tiles' faces, no card's.
TEST_F(GtkEndToEnd, AMahjonggGameFromTheMenusIsDrawnWithTiles) {
    const Rgba tile = testing_app::cardsetFace("cardset-uni-mahjongg", "01a.png");
    const Rgba card = testing_app::cardsetFace("cardset-standard", "01c.png");
    start({"--game", "Klondike"});
    unsigned long w = 0;
    testing_support::waitUntil([&] {
        w = x->waitForWindow("^Tavro - Klondike$", 0.1);
        return w != 0 || !program->running();
    });
    ASSERT_NE(w, 0u) << testing_support::readText(home / "err.txt");
    if (const unsigned long about = x->waitForWindow("^About Tavro$", 30.0)) {
        x->sendCloseRequest(about);
        ASSERT_TRUE(x->waitForNoWindow("^About Tavro$"));
    }
    const std::string klondike = home / "klondike.png";
    ASSERT_GT(x->stillTable(w, klondike).width, 0);
    EXPECT_GT(testing_app::pixelsOf(klondike, card), 0) << "the French faces are known by their colour";

    // Select > Mahjongg games > its first group > its first game, each key
    // once the menu it goes to is on the screen.
    ASSERT_TRUE(x->key(w, "alt+s"));
    ASSERT_NE(x->waitForMenu(), 0u);
    std::size_t menus = 1;
    for (const char* k : {"m", "Right"}) {
        ASSERT_TRUE(x->key(w, k));
        ++menus;
        ASSERT_TRUE(testing_support::waitUntil([&] { return x->shownMenus().size() >= menus; })) << k;
    }
    ASSERT_TRUE(x->key(w, "Return"));
    std::string title;
    testing_support::waitUntil([&] {
        title = x->windowName(w);
        return (!title.empty() && title != "Tavro - Klondike") || !x->findWindows("^Incompatible cardset$").empty() ||
               !program->running();
    });
    EXPECT_TRUE(x->findWindows("^Incompatible cardset$").empty()) << "a box asked for a set";
    ASSERT_EQ(title.rfind("Tavro - ", 0), 0u) << title;
    GameManager gm;
    registerGames(gm);
    const auto id = gm.getGameByName(title.substr(8));
    ASSERT_TRUE(id) << title;
    EXPECT_EQ(gm.get(*id)->category, GI::GC_MAHJONGG) << title;

    const std::string mahjongg = shots + "/gtk_mahjongg_chosen.png";
    const XSession::Rect table = x->stillTable(w, mahjongg);
    ASSERT_GT(table.width, 0);
    ASSERT_TRUE(x->screenshot(shots + "/gtk_mahjongg_chosen_screen.png"));
    EXPECT_GT(testing_app::pixelsOf(mahjongg, tile), 1000) << "no tiles on the table";
    EXPECT_EQ(testing_app::pixelsOf(mahjongg, card), 0) << "French cards on the table";
    EXPECT_TRUE(x->findWindows("^Incompatible cardset$").empty());
    EXPECT_TRUE(program->running());
}

}  // namespace
}  // namespace test_gtk_end_to_end
}  // namespace tavro
