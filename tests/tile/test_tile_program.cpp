// The themed front end under the real shell: start-up with real card sets,
// the table of a small patience in the main window with its status bar, and
// quitting by the main window's close box, which saves options and
// statistics. The game is the engine tests' patience: the front end's part
// does not depend on which game is played.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "../app/shell_fixture.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/savedgame_files.h"
#include "engine/core/game.h"
#include "engine/core/text.h"
#include "tile/frontend.h"
#include "tile/scrolledcanvas.h"
#include "tile/tileresources.h"
#include "ui/tktile/statusbar.h"
#include "../support/paths.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::shellGameInfo;
using testing_support::TempDir;

// The themed front end and the application over it, in a fresh home whose
// options leave out the splash screen.
struct TileShell {
    TempDir home;
    bool written = (testing_support::writeText(home / "options.cfg", "[general]\nsplashscreen = False\n"), true);
    tile::TileFrontEnd frontend;
    tile::TileResources resources{frontend};
    SavedGameFiles savedgames;
    GameManager games;
    std::ostringstream out;
    std::ostringstream err;
    Application app{AppServices{frontend, resources, savedgames, &err, home.path.string(), &games}};

    TileShell() { resources.attach(app); }
};

TEST(TileProgram, ShowsTheTableAndQuitsByTheCloseBoxSavingOptionsAndStatistics) {
    if (!tktile::Interp::displayAvailable()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
    TileShell shell;
    Application& app = shell.app;

    auto& t = shell.frontend.toolkit.tk;
    bool drawn = false;
    std::size_t items = 0;
    std::string title;
    // The close box: the window manager's request to the main window. The
    // first drawing can come while automatic play after the deal lets the
    // window update, and a busy game ignores the request, so it waits.
    std::function<void()> close = [&] {
        if (app.game && app.game->busy) {
            shell.frontend.toolkit.timers.after(50, close);
            return;
        }
        const tktile::Obj script = t.call({"wm", "protocol", ".", "WM_DELETE_WINDOW"});
        t.call(script.elements());
    };
    shell.frontend.on_first_draw = [&] {
        drawn = true;
        items = shell.frontend.table->itemCount();
        title = t.str({"wm", "title", "."});
        if (const char* shot = std::getenv("TAVRO_GUI_SCREENSHOT"); shot != nullptr && *shot != '\0') {
            t.update();
            std::system(("import -window root '" + std::string(shot) + "'").c_str());
        }
        close();
    };
    // The generated data has French card sets only: the start-up warning
    // about the other kinds is answered as a player would.
    std::function<void()> dismiss = [&] {
        for (const auto& w : t.call({"winfo", "children", "."}).elements()) {
            if (t.str({"winfo", "class", w}) != "Tavro" || t.str({"wm", "title", w}) != "Cardset error") continue;
            const tktile::Obj script = t.call({"wm", "protocol", w, "WM_DELETE_WINDOW"});
            t.call(script.elements());
        }
        shell.frontend.toolkit.timers.after(50, dismiss);
    };
    shell.frontend.toolkit.timers.after(50, dismiss);
    const GameRegistrar registrar = [](GameManager& gm, bool) {
        gm.registerGame(shellGameInfo<coretest::TestGame>(2, "Fallback Two"));
    };
    ASSERT_EQ(tavro_init(app, {testing_support::buildDir() + "/tavro"}, registrar, shell.out), 0) << shell.err.str();
    ASSERT_NE(app.images, nullptr);  // a real card set was loaded
    app.mainloop();

    EXPECT_TRUE(drawn);
    EXPECT_GE(items, 52u);  // every card has its item, with the stacks' pictures
    EXPECT_NE(title.find("Fallback Two"), std::string::npos) << title;
    EXPECT_TRUE(fs::exists(shell.home / "options.cfg"));
    EXPECT_TRUE(fs::exists(shell.home / "statistics.dat"));
    const std::string saved = testing_support::readText(shell.home / "options.cfg");
    // Rewritten by the program at its exit, with the game just played.
    EXPECT_NE(saved.find("recent_gameid = 2"), std::string::npos) << saved;
}

// The play clock on the real window: its cell shows each second of the
// game soon after it, and while the player thinks the loop's timers run
// about once a second, not several times.
TEST(TileProgram, TheClockCellFollowsTheSecondsAndTheLoopSleepsBetween) {
    if (!tktile::Interp::displayAvailable()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
    TileShell shell;
    Application& app = shell.app;
    auto& t = shell.frontend.toolkit.tk;
    auto& timers = shell.frontend.toolkit.timers;
    const auto cellText = [&] {
        auto* bar = dynamic_cast<tktile::TavroStatusbar*>(app.statusbar);
        return bar == nullptr ? std::string() : t.str({bar->bar.label("time"), "cget", "-text"});
    };
    const auto gameSeconds = [&] {
        const Game& g = *app.game;
        return g.now() - g.stats.update_time + g.stats.elapsed_time;
    };
    const auto close = [&] {
        const tktile::Obj script = t.call({"wm", "protocol", ".", "WM_DELETE_WINDOW"});
        t.call(script.elements());
    };
    // The start-up warning about the kinds of card sets the generated data
    // lacks is answered as a player would, until the table is there.
    bool at_table = false;
    std::function<void()> dismiss = [&] {
        for (const auto& w : t.call({"winfo", "children", "."}).elements()) {
            if (t.str({"winfo", "class", w}) != "Tavro" || t.str({"wm", "title", w}) != "Cardset error") continue;
            const tktile::Obj script = t.call({"wm", "protocol", w, "WM_DELETE_WINDOW"});
            t.call(script.elements());
        }
        if (!at_table) timers.after(50, dismiss);
    };
    timers.after(50, dismiss);

    std::string shown_after_first_second;
    double game_seconds_then = 0;
    std::size_t fired_while_idle = 0;
    double idle_window = 0;
    // Until the game's first second is shown, or the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::function<void()> watchFirstSecond = [&] {
        const double g = gameSeconds();
        if (g >= 1.0) {
            shown_after_first_second = cellText();
            game_seconds_then = g;
        }
        if ((shown_after_first_second.empty() || shown_after_first_second == "0:00") &&
            std::chrono::steady_clock::now() < deadline) {
            timers.after(20, watchFirstSecond);
            return;
        }
        // Then the loop is left alone for three seconds but for one timer of
        // ours, measured on the timers' own clock (the one Tcl's timers keep:
        // another clock can run a few milliseconds apart from it).
        const std::size_t before = timers.fired();
        const double from = timers.now();
        timers.after(3000, [&, before, from] {
            fired_while_idle = timers.fired() - before;
            idle_window = timers.now() - from;
            close();
        });
    };
    shell.frontend.on_first_draw = [&] {
        at_table = true;
        timers.after(20, watchFirstSecond);
    };
    const GameRegistrar registrar = [](GameManager& gm, bool) {
        gm.registerGame(shellGameInfo<coretest::TestGame>(2, "Fallback Two"));
    };
    ASSERT_EQ(tavro_init(app, {testing_support::buildDir() + "/tavro"}, registrar, shell.out), 0) << shell.err.str();
    app.mainloop();

    // Looked at every 20 ms: the cell shows the first second soon after it
    // (a busy machine may run the look late, so the bound is generous).
    ASSERT_GE(game_seconds_then, 1.0) << "the game's first second never came";
    EXPECT_TRUE(shown_after_first_second == format_time(game_seconds_then) ||
                shown_after_first_second == format_time(game_seconds_then - 1))
        << shown_after_first_second << " at " << game_seconds_then << " s";
    EXPECT_LT(game_seconds_then, 4.0);
    // Three seconds of thinking: three or four ticks of the clock and our
    // own timer; five ticks a second would be fifteen and more.
    EXPECT_GE(idle_window, 3.0);
    EXPECT_LE(fired_while_idle, static_cast<std::size_t>(idle_window) + 3) << idle_window << " s";
}

}  // namespace
}  // namespace tavro
