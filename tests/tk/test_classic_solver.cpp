// The classic solver window under the real shell: option menus for the
// game and the preset (the game list broken into columns that fit the
// screen), one window however often it is opened, following the games, and
// a new one after Close.
#include <gtest/gtest.h>

#include <sstream>

#include "../app/shell_fixture.h"
#include "../support/gui.h"
#include "../support/paths.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/menubar.h"
#include "app/savedgame_files.h"
#include "app/solverwindow.h"
#include "engine/core/game.h"
#include "engine/solver/solver.h"
#include "games/registry.h"
#include "orbex_api.h"
#include "tk/frontend.h"
#include "ui/tktile/solverdialog.h"

namespace tavro {
namespace {

using testing_support::TempDir;

struct ClassicSolver : ::testing::Test {
    TempDir home;
    std::unique_ptr<classic::ClassicFrontEnd> frontend;
    SavedGameFiles savedgames;
    GameManager games;
    std::ostringstream out, err;
    std::unique_ptr<Application> app;

    void SetUp() override {
        setInProcessSolver("orbex", &orbex::runCommand);
        if (!testing_support::usePrivateDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        testing_support::writeText(home / "options.cfg",
                                   "[general]\nsplashscreen = False\nconfirm = False\nanimations = 0\n");
        frontend = std::make_unique<classic::ClassicFrontEnd>();
        app = std::make_unique<Application>(
            AppServices{*frontend, *frontend->startupResources(), savedgames, &err, home.path.string(), &games});
        frontend->attach(*app);
    }
    void TearDown() override { setInProcessSolver("orbex", nullptr); }
    tktile::Interp& tk() { return frontend->toolkit.tk; }

    void play(int gameid, std::function<void()> steps) {
        std::function<void()> run = [&] {
            if (app->game && app->game->busy) {
                frontend->toolkit.timers.after(50, run);
                return;
            }
            steps();
            if (app->game) frontend->menubar->mQuit();
        };
        frontend->on_first_draw = run;
        const GameRegistrar registrar = [](GameManager& gm, bool) { registerGames(gm); };
        ASSERT_EQ(tavro_init(*app, {testing_support::buildDir() + "/tavro", "--gameid=" + std::to_string(gameid)},
                             registrar, out),
                  0)
            << err.str();
        app->mainloop();
    }
    tktile::SolverDialog* dialog() {
        auto* w = dynamic_cast<tktile::TkToolWindows*>(frontend->toolWindows());
        return w ? w->solver() : nullptr;
    }
};

TEST_F(ClassicSolver, OptionMenusAndOneWindowHoweverOftenOpened) {
    play(8, [&] {
        frontend->toolWindows()->openSolver();
        tktile::SolverDialog* d = dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(tk().str({"winfo", "class", d->games_box}), "Menubutton");
        EXPECT_EQ(tk().str({"set", d->games_var}), "FreeCell");
        EXPECT_EQ(tk().str({d->start_button, "cget", "-state"}), "normal");
        EXPECT_EQ(tk().str({d->play_button, "cget", "-state"}), "disabled");

        // The game list breaks into columns; every break where the screen says.
        const std::string menu = tk().str({d->games_box, "cget", "-menu"});
        const int n = tk().integer({menu, "index", "end"}) + 1;
        const int per = SolverWindowModel::entriesPerColumn(n, tk().integer({"winfo", "screenheight", "."}));
        ASSERT_GT(per, 0);
        for (int i = 1; i < n; ++i)
            EXPECT_EQ(tk().integer({menu, "entrycget", i, "-columnbreak"}), i % per == 0 ? 1 : 0) << i;

        // A preset chosen from its menu is the option at once.
        const std::string presets = tk().str({d->preset_box, "cget", "-menu"});
        const int last = tk().integer({presets, "index", "end"});
        tk().call({presets, "invoke", last});
        EXPECT_EQ(app->options.solver_preset, tk().str({presets, "entrycget", last, "-label"}));

        // Opened again: the same window.
        frontend->toolWindows()->openSolver();
        EXPECT_EQ(dialog(), d);
    });
}

// With no game the solver can play, the chooser shows the empty name and Start is off.
TEST_F(ClassicSolver, FollowsTheGameAndCloseMakesTheNextOneNew) {
    play(8, [&] {
        frontend->toolWindows()->openSolver();
        tktile::SolverDialog* d = dialog();
        ASSERT_NE(d, nullptr);
        frontend->toolWindows()->connectGame(nullptr);
        EXPECT_EQ(tk().str({"set", d->games_var}), "");
        EXPECT_EQ(tk().str({d->start_button, "cget", "-state"}), "disabled");
        frontend->toolWindows()->connectGame(app->game.get());
        EXPECT_EQ(tk().str({"set", d->games_var}), "FreeCell");
        tk().call({d->buttons.at(3), "invoke"});  // Close
        EXPECT_EQ(dialog(), nullptr);
        frontend->toolWindows()->openSolver();
        EXPECT_NE(dialog(), nullptr);
        EXPECT_FALSE(dialog()->top.empty());
    });
}

}  // namespace
}  // namespace tavro
