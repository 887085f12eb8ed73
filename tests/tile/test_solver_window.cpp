// The solver window of the themed front end under the real shell, with orbex
// linked in as the program runs it: FreeCell deal 1 is solved, its solution
// played to a won game that undoes, and a long run is stopped by the button
// at once while the table stays live; the find-card and full-picture windows
// beside them. With TAVRO_GUI_SCREENSHOT set to a folder, the window is saved there as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "../app/shell_fixture.h"
#include "../support/gui.h"
#include "../support/paths.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/picture.h"
#include "app/pictureimage.h"
#include "engine/host/images.h"
#include "engine/host/timers.h"
#include "app/savedgame_files.h"
#include "engine/core/game.h"
#include "engine/core/tavrorandom.h"
#include "engine/solver/solver.h"
#include "games/registry.h"
#include "nadir_api.h"
#include "orbex_api.h"
#include "tile/frontend.h"
#include "tile/solverdialog.h"
#include "tile/tileresources.h"
#include "ui/tktile/tkmenubar.h"

namespace tavro {
namespace test_solver_window {
namespace {

using testing_support::TempDir;

int differing(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return std::max(a.width() * a.height(), 1);
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba p = a.pixel(x, y), q = b.pixel(x, y);
            n += p.r != q.r || p.g != q.g || p.b != q.b;
        }
    return n;
}

struct TkSolverWindow : ::testing::Test {
    TempDir home;
    std::unique_ptr<tile::TileFrontEnd> frontend;
    std::unique_ptr<tile::TileResources> resources;
    SavedGameFiles savedgames;
    GameManager games;
    std::ostringstream out, err;
    std::unique_ptr<Application> app;
    std::string shots;

    void SetUp() override {
        setInProcessSolver("orbex", &orbex::runCommand);
        if (!testing_support::usePrivateDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        testing_support::writeText(home / "options.cfg",
                                   "[general]\nsplashscreen = False\nconfirm = False\nanimations = 0\n"
                                   "sound = False\nwin_animation = False\n");
        if (const char* s = std::getenv("TAVRO_GUI_SCREENSHOT"); s != nullptr) shots = s;
        setInProcessSolver("nadir", [](const std::vector<std::string>& args, const std::string& input,
                                       std::string& out, std::string& err, const std::atomic<bool>* cancel,
                                       const std::function<void(std::string_view)>&) {
            return nadir::runCommand(args, input, out, err, cancel);
        });
        resetOrbexVersion();
        frontend = std::make_unique<tile::TileFrontEnd>();
        resources = std::make_unique<tile::TileResources>(*frontend);
        app = std::make_unique<Application>(
            AppServices{*frontend, *resources, savedgames, &err, home.path.string(), &games});
        resources->attach(*app);
    }
    void TearDown() override {
        setInProcessSolver("orbex", nullptr);
        setInProcessSolver("nadir", nullptr);
        resetOrbexVersion();
    }
    tktile::Interp& tk() { return frontend->toolkit.tk; }

    void play(int gameid, std::function<void()> steps) {
        std::function<void()> run = [&] {
            if (app->game && app->game->busy) {
                frontend->toolkit.timers.after(50, run);
                return;
            }
            steps();
            // The quit comes after every timer due within the next 100 ms, as
            // on a busy machine where the exit is slow: a timer that the steps
            // left behind then runs after them on every run, not only under load.
            frontend->toolkit.timers.after(100, [this] {
                if (app->game) frontend->menubar->mQuit();
            });
        };
        frontend->on_first_draw = run;
        const GameRegistrar registrar = [](GameManager& gm, bool) { registerGames(gm); };
        ASSERT_EQ(tavro_init(*app, {testing_support::buildDir() + "/tavro", "--gameid=" + std::to_string(gameid)}, registrar, out), 0)
            << err.str();
        app->mainloop();
    }
    void deal(const std::string& number) {
        app->game->newGame(std::shared_ptr<RandomBase>(construct_random(number)));
        testing_support::pumpUntil(frontend->toolkit, [&] { return app->game && !app->game->busy; });
    }
    void openSolver() {
        const auto* view = dynamic_cast<tktile::TkMenubarView*>(&frontend->menubar->view());
        const MenuRecord r = view->record(".menubar.assist.solver");
        ASSERT_FALSE(r.menu.empty());
        ASSERT_EQ(tk().str({r.menu, "entrycget", r.index, "-state"}), "normal");
        tk().call({r.menu, "invoke", r.index});
        ASSERT_NE(dialog(), nullptr);
    }
    tile::SolverDialog* dialog() {
        auto* w = dynamic_cast<tile::TileToolWindows*>(frontend->toolWindows());
        return w ? w->solver() : nullptr;
    }
    bool disabled(const std::string& button) { return tk().str({button, "cget", "-state"}) == "disabled"; }
    void shot(const std::string& name) {
        if (shots.empty()) return;
        tk().update();
        std::system(("import -window root '" + shots + "/" + name + ".png' 2>/dev/null").c_str());
    }
};

TEST_F(TkSolverWindow, SolvesDealOneAndPlaysItToAWinThatUndoes) {
    play(8, [&] {
        app->options.timeouts["demo"] = 0.001;
        // The end of the demonstration asks what next: the test answers by closing the box.
        // Its timer goes with this step: one left behind would run after the
        // step has returned (the exit comes late on a busy machine) and call
        // through what is left of the step's stack.
        std::function<void()> dismiss;
        ScheduledTimer dismissing;
        dismiss = [&] {
            for (const auto& w : tk().call({"winfo", "children", "."}).elements())
                if (tk().str({"winfo", "class", w}) == "Tavro" &&
                    tk().str({"wm", "title", w}).find("Autopilot") != std::string::npos)
                    tk().call(tk().call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
            dismissing.start(frontend->toolkit.timers, 50, dismiss);
        };
        dismissing.start(frontend->toolkit.timers, 50, dismiss);
        deal("ms1");
        // Deal 1 starts with the jack of diamonds at the bottom of the first row.
        ASSERT_EQ(app->game->s.rows[0]->cards.front()->rank, 10);
        openSolver();
        tile::SolverDialog* d = dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(tk().str({"wm", "title", d->top}), "Tavro - Orbex");
        EXPECT_EQ(tk().str({d->games_box, "get"}), "FreeCell");
        EXPECT_TRUE(disabled(d->play_button));
        EXPECT_FALSE(disabled(d->start_button));

        tk().call({d->start_button, "invoke"});
        ASSERT_TRUE(testing_support::pumpUntil(frontend->toolkit, [&] { return !d->model.running(); }, 30));
        const std::string result = tk().str({d->result_label, "cget", "-text"});
        EXPECT_EQ(result.rfind("This game is solvable in ", 0), 0u) << result;
        EXPECT_FALSE(disabled(d->play_button));
        EXPECT_NE(tk().str({d->iter_label, "cget", "-text"}), "");
        shot("solver-solved");

        // A move on the table turns Play off; Start again solves the new position.
        app->game->s.rows[0]->moveMove(1, *app->game->s.reserves[0]);
        app->game->finishMove();
        EXPECT_TRUE(disabled(d->play_button));
        tk().call({d->start_button, "invoke"});
        ASSERT_TRUE(testing_support::pumpUntil(frontend->toolkit, [&] { return !d->model.running(); }, 30));
        EXPECT_FALSE(disabled(d->play_button));

        // Played by the demonstration as ordinary moves: the game is won,
        // and the moves undo.
        tk().call({d->play_button, "invoke"});
        EXPECT_TRUE(disabled(d->play_button));
        bool won = false;
        ASSERT_TRUE(testing_support::pumpUntil(
            frontend->toolkit, [&] { return (won = won || app->game->isGameWon()) || !app->game->demo; }, 120))
            << app->game->moves.index;
        EXPECT_TRUE(won) << app->game->moves.index;
        testing_support::pumpUntil(frontend->toolkit, [&] { return !app->game->demo && !app->game->busy; }, 30);
        const int played = app->game->moves.index;
        EXPECT_GT(played, 1);
        frontend->menubar->mUndo();
        EXPECT_EQ(app->game->moves.index, played - 1);
        EXPECT_FALSE(app->game->isGameWon());
        tk().call({d->buttons.at(3), "invoke"});
        EXPECT_EQ(dialog(), nullptr);
    });
}

// What a player sees while the solver's solution plays, with a window
// manager stacking the windows and "Keep dialogs on top" on: the solver
// window steps behind the table, and the box at the end of the game is in
// front of everything (its picture on the screen is the same as once it is
// forced to the very top).
TEST_F(TkSolverWindow, ThePlaybackIsSeenAndItsEndingBoxIsOnTop) {
    if (!testing_support::privateWindowManager()) GTEST_SKIP() << "no window manager";
    // The window's picture once it stops changing.
    const auto still = [&](const std::string& window) {
        std::optional<Picture> last;
        const std::string file = home / "still.png";
        const std::string id = tk().str({"winfo", "id", window});
        for (int i = 0; i < 100; ++i) {
            tk().update();
            if (std::system(("timeout 30 import -window " + id + " '" + file + "' 2>/dev/null").c_str()) != 0) break;
            Picture now = readPicture(file);
            if (last && differing(*last, now) == 0) return now;
            last = std::move(now);
            frontend->toolkit.timers.sleep(0.05);
        }
        ADD_FAILURE() << window << " never came to rest";
        return last.value_or(Picture());
    };
    play(8, [&] {
        ASSERT_TRUE(app->options.topmost_dialogs);
        app->options.timeouts["demo"] = 0.001;
        deal("ms1");
        openSolver();
        tile::SolverDialog* d = dialog();
        ASSERT_NE(d, nullptr);
        tk().call({d->start_button, "invoke"});
        ASSERT_TRUE(testing_support::pumpUntil(frontend->toolkit, [&] { return !d->model.running(); }, 30));
        ASSERT_FALSE(disabled(d->play_button));
        const Picture solver_alone = still(d->top);
        bool checked = false;
        std::function<void()> atTheEnd;
        ScheduledTimer looking;  // goes with the step, as in the test above
        atTheEnd = [&] {
            std::string box;
            for (const auto& w : tk().call({"winfo", "children", "."}).elements())
                if (tk().str({"winfo", "class", w}) == "Tavro" &&
                    tk().str({"wm", "title", w}).find("Autopilot") != std::string::npos &&
                    tk().integer({"winfo", "ismapped", w}) != 0)
                    box = w.str();
            if (box.empty()) {
                looking.start(frontend->toolkit.timers, 50, atTheEnd);
                return;
            }
            const Picture box_seen = still(box);
            const Picture solver_seen = still(d->top);
            shot("solver-playback-ended");
            tk().call({"wm", "attributes", box, "-topmost", 1});
            tk().call({"raise", box});
            const Picture box_alone = still(box);
            EXPECT_LT(differing(box_seen, box_alone), 20) << "the box is under another window";
            EXPECT_GT(differing(solver_seen, solver_alone), solver_alone.width() * solver_alone.height() / 4)
                << "the solver window covers the table";
            checked = true;
            tk().call(tk().call({"wm", "protocol", box, "WM_DELETE_WINDOW"}).elements());
        };
        looking.start(frontend->toolkit.timers, 50, atTheEnd);
        tk().call({d->play_button, "invoke"});
        ASSERT_TRUE(testing_support::pumpUntil(frontend->toolkit, [&] { return checked && !app->game->demo; }, 120));
        // Over: the window is kept on top again, as the option says.
        ASSERT_TRUE(testing_support::pumpUntil(
            frontend->toolkit, [&] { return tk().integer({"wm", "attributes", d->top, "-topmost"}) == 1; }));
    });
}

// orbex settles FreeCell deals in milliseconds, even unsolvable ones; the
// long run is made by a stand-in that searches until it is cancelled (or a
// minute passes) and then runs the real orbex. Its own stop on the flag
// is tested with the search itself (OrbexSearch.StopsWhenCancelled).
std::atomic<bool> slow_search_cancelled{false};

int slowOrbex(const std::vector<std::string>& args, const std::string& input, std::string& out, std::string& err,
              const std::atomic<bool>* cancel, const std::function<void(std::string_view)>& on_output) {
    if (args.size() == 1 && args[0] == "--version") return orbex::runCommand(args, input, out, err, cancel, on_output);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!(cancel && *cancel) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (cancel && *cancel) slow_search_cancelled = true;
    return orbex::runCommand(args, input, out, err, cancel, on_output);
}

TEST_F(TkSolverWindow, StopsALongRunAtOnceWhileTheTableStaysLive) {
    setInProcessSolver("orbex", &slowOrbex);
    play(8, [&] {
        openSolver();
        tile::SolverDialog* d = dialog();
        ASSERT_NE(d, nullptr);
        tk().call({d->spin, "set", "10000000"});
        EXPECT_EQ(app->options.solver_max_iterations, 10000000);
        tk().call({d->start_button, "invoke"});
        ASSERT_TRUE(d->model.running());
        // Counts the event loop's turns while the search runs (kept beyond this step).
        auto ticks = std::make_shared<int>(0);
        auto tick = std::make_shared<std::function<void()>>();
        *tick = [this, d, ticks, weak = std::weak_ptr<std::function<void()>>(tick)] {
            ++*ticks;
            if (auto t = weak.lock(); t && dialog() == d && d->model.running()) frontend->toolkit.timers.after(20, *t);
        };
        frontend->toolkit.timers.after(20, *tick);
        // The event loop turns while the search runs: ten turns come and the
        // search is still on.
        ASSERT_TRUE(testing_support::pumpUntil(
            frontend->toolkit, [&] { return *ticks >= 10 || !d->model.running(); }, 30));
        ASSERT_TRUE(d->model.running());
        EXPECT_EQ(tk().str({d->start_button, "cget", "-text"}), "Stop");
        EXPECT_TRUE(disabled(d->play_button));
        shot("solver-running");
        slow_search_cancelled = false;
        const auto t0 = std::chrono::steady_clock::now();
        tk().call({d->start_button, "invoke"});
        ASSERT_TRUE(testing_support::pumpUntil(frontend->toolkit, [&] { return !d->model.running(); }, 30));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // The search itself was told to stop, and the run ended long before
        // the search's minute: a fault bound, not a speed measure.
        EXPECT_TRUE(slow_search_cancelled);
        EXPECT_LT(ms, 10000.0);
        EXPECT_EQ(tk().str({d->result_label, "cget", "-text"}), "Solver run cancelled");
        EXPECT_EQ(tk().str({d->start_button, "cget", "-text"}), "Start");
        EXPECT_TRUE(disabled(d->play_button));
        // A run after the stopped one works as before.
        setInProcessSolver("orbex", &orbex::runCommand);
        tk().call({d->start_button, "invoke"});
        ASSERT_TRUE(testing_support::pumpUntil(frontend->toolkit, [&] { return !d->model.running(); }, 30));
        EXPECT_FALSE(disabled(d->play_button));
        shot("solver-after-stop");
    });
}

// Find card over a two-deck game: one emblem per card kind, and pointing at
// one frames both copies of that card on the table.
TEST_F(TkSolverWindow, FindCardFramesBothCopiesOfATwoDeckCard) {
    play(264, [&] {
        ASSERT_EQ(app->game->gameinfo.decks, 2);
        frontend->menubar->run({"mFindCard"});
        auto* w = dynamic_cast<tile::TileToolWindows*>(frontend->toolWindows());
        ASSERT_NE(w, nullptr);
        tile::FindCardDialog* f = w->findCard();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(tk().str({"wm", "title", f->top}), "Tavro - Find card");
        tk().update();
        EXPECT_EQ(tk().integer({"winfo", "reqwidth", f->canvas}), 496);
        EXPECT_EQ(tk().integer({"winfo", "reqheight", f->canvas}), 138);
        // The ace of hearts: the first emblem of the third row.
        const auto hidden = [&] { return tk().str({f->canvas, "itemcget", "emblem26frame", "-state"}); };
        EXPECT_EQ(hidden(), "hidden");
        f->enter(2, 0, "emblem26frame");
        EXPECT_EQ(f->frameCount(), 2u);
        EXPECT_EQ(hidden(), "normal");
        shot("findcard");
        f->leave("emblem26frame");
        EXPECT_EQ(f->frameCount(), 0u);
        EXPECT_EQ(hidden(), "hidden");
        // A second request brings the same window forward.
        frontend->menubar->run({"mFindCard"});
        EXPECT_EQ(w->findCard(), f);
    });
}

// A tool window that something else takes away (here another client
// destroys the window on the screen that holds it, as a window manager may)
// is forgotten: the next game does not
// ask anything of its widgets, and the command opens a new window. The
// find-card window opens over the main window as the solver's does, not in
// the corner of the screen.
TEST_F(TkSolverWindow, ToolWindowsTakenAwayFromOutsideAreForgotten) {
    play(8, [&] {
        auto* w = dynamic_cast<tile::TileToolWindows*>(frontend->toolWindows());
        ASSERT_NE(w, nullptr);
        testing_support::XClient other;
        ASSERT_TRUE(other.ok());
        const auto takeAway = [&](const std::string& top) {
            const std::string frame = tk().str({"wm", "frame", top});
            other.destroy(std::stoul(frame, nullptr, 16));
            return testing_support::pumpUntil(frontend->toolkit,
                                              [&] { return tk().integer({"winfo", "exists", top}) == 0; });
        };

        frontend->menubar->run({"mFindCard"});
        tile::FindCardDialog* f = w->findCard();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(testing_support::pumpUntil(frontend->toolkit,
                                               [&] { return tk().integer({"winfo", "ismapped", f->top}) != 0; }));
        tk().update();
        shot("findcard-placed");
        const int main_x = tk().integer({"winfo", "rootx", "."}), main_w = tk().integer({"winfo", "width", "."});
        const int main_y = tk().integer({"winfo", "rooty", "."});
        const int x = tk().integer({"winfo", "rootx", f->top}), width = tk().integer({"winfo", "width", f->top});
        EXPECT_NEAR(x + width / 2, main_x + main_w / 2, 2) << "the window is not centred over the table";
        EXPECT_GT(tk().integer({"winfo", "rooty", f->top}), main_y);
        const std::string first = f->top;
        ASSERT_TRUE(takeAway(first));
        EXPECT_EQ(w->findCard(), nullptr);
        EXPECT_NO_THROW(w->connectGame(app->game.get()));
        frontend->menubar->run({"mFindCard"});
        ASSERT_NE(w->findCard(), nullptr);
        EXPECT_NE(w->findCard()->top, first);
        EXPECT_EQ(tk().integer({"winfo", "exists", w->findCard()->top}), 1);

        openSolver();
        const std::string solver = dialog()->top;
        ASSERT_TRUE(takeAway(solver));
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_NO_THROW(w->connectGame(app->game.get()));
        openSolver();
        EXPECT_EQ(tk().integer({"winfo", "exists", dialog()->top}), 1);
    });
}

// The full picture of a tile puzzle: the window shows the pieces put
// together (pixels read back from the screen), follows a new puzzle game with
// its own picture, and closes when a game without one starts.
TEST_F(TkSolverWindow, FullPictureShowsThePuzzleAndFollowsNewGames) {
    tile::TileToolWindows* w = nullptr;
    const auto grab = [&](tile::FullPictureDialog* f) {
        tk().update();
        const std::string file = home / "fullpicture.png";
        const std::string id = tk().str({"winfo", "id", f->canvas});
        EXPECT_EQ(std::system(("timeout 30 import -window " + id + " '" + file + "' 2>/dev/null").c_str()), 0);
        return loadImage(file, false)->picture();
    };
    MenuRecord entry;
    const auto entryState = [&] {
        entry = dynamic_cast<tktile::TkMenubarView*>(&frontend->menubar->view())->record(".menubar.assist.showfullpicture");
        return entry.menu.empty() ? std::string() : tk().str({entry.menu, "entrycget", entry.index, "-state"});
    };
    std::function<void()> first, second, third;
    // Runs `next` once the game `id` is dealt.
    int wanted = 0;
    std::function<void()>* next = nullptr;
    std::function<void()> wait = [&] {
        if (!app->game || app->game->id != wanted || app->game->busy) {
            frontend->toolkit.timers.after(50, wait);
            return;
        }
        (*next)();
    };
    const auto after = [&](int id, std::function<void()>& then) {
        wanted = id;
        next = &then;
        frontend->toolkit.timers.after(50, wait);
    };
    first = [&] {
        w = dynamic_cast<tile::TileToolWindows*>(frontend->toolWindows());
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(entryState(), "normal");
        tk().call({entry.menu, "invoke", entry.index});
        tile::FullPictureDialog* f = w->fullPicture();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(tk().str({"wm", "title", f->top}), "Tavro - Full picture");
        const Size cell = app->subsampled_images->getSize();
        ASSERT_GT(cell.width, 4);
        tk().update();
        EXPECT_EQ(tk().integer({"winfo", "reqwidth", f->canvas}), 3 * cell.width + 2);
        EXPECT_EQ(tk().integer({"winfo", "reqheight", f->canvas}), 3 * cell.height + 2);
        const Picture pic = grab(f);
        ASSERT_GE(pic.width(), 3 * cell.width);
        // A picture, not a blank canvas: hardly any white and many colours.
        std::set<std::uint32_t> colours;
        int white = 0;
        for (int y = 2; y < 2 + 3 * cell.height; ++y)
            for (int x = 2; x < 2 + 3 * cell.width; ++x) {
                const Rgba c = pic.pixel(x, y);
                white += c.r == 255 && c.g == 255 && c.b == 255;
                colours.insert(c.r << 16 | c.g << 8 | c.b);
            }
        EXPECT_LT(white, 9 * cell.width * cell.height / 10);
        EXPECT_GT(colours.size(), 50u);
        // The middle piece (rank 4) sits in the middle cell, whatever the deal.
        const auto* face = asPictureImage(app->subsampled_images->getFace(0, 0, 4));
        ASSERT_NE(face, nullptr);
        int same = 0, total = 0;
        for (int y = 0; y < cell.height; y += 3)
            for (int x = 0; x < cell.width; x += 3) {
                const Rgba a = pic.pixel(2 + cell.width + x, 2 + cell.height + y), b = face->picture().pixel(x, y);
                same += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24;
                ++total;
            }
        EXPECT_GT(same, total * 9 / 10);
        shot("fullpicture");
        // A second request brings the same window forward.
        frontend->menubar->run({"mFullPicture"});
        EXPECT_EQ(w->fullPicture(), f);
        frontend->menubar->_mSelectGame(22354);
        after(22354, second);
    };
    second = [&] {
        tile::FullPictureDialog* f = w->fullPicture();
        ASSERT_NE(f, nullptr);
        const Size cell = app->subsampled_images->getSize();
        tk().update();
        EXPECT_EQ(tk().integer({"winfo", "reqwidth", f->canvas}), 4 * cell.width + 2);
        EXPECT_EQ(tk().integer({"winfo", "reqheight", f->canvas}), 4 * cell.height + 2);
        frontend->menubar->_mSelectGame(264);
        after(264, third);
    };
    third = [&] {
        EXPECT_EQ(w->fullPicture(), nullptr);
        EXPECT_EQ(entryState(), "disabled");
        // The command does nothing for a game without a picture.
        frontend->menubar->run({"mFullPicture"});
        EXPECT_EQ(w->fullPicture(), nullptr);
        frontend->menubar->mQuit();
    };
    frontend->on_first_draw = [&] { after(22353, first); };
    const GameRegistrar registrar = [](GameManager& gm, bool) { registerGames(gm); };
    ASSERT_EQ(tavro_init(*app, {testing_support::buildDir() + "/tavro", "--gameid=22353"}, registrar, out), 0)
        << err.str();
    app->mainloop();
    EXPECT_EQ(app->game, nullptr);
}

}  // namespace
}  // namespace test_solver_window
}  // namespace tavro
