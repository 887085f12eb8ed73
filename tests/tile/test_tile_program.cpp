// The themed front end under the real shell: start-up with real card sets,
// the table of a small patience in the main window with its status bar, and
// quitting by the main window's close box, which saves options and
// statistics. The game is the engine tests' patience: the front end's part
// does not depend on which game is played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "../app/shell_fixture.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/savedgame_files.h"
#include "tile/frontend.h"
#include "tile/scrolledcanvas.h"
#include "tile/tileresources.h"
#include "../support/paths.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::shellGameInfo;
using testing_support::TempDir;

TEST(TileProgram, ShowsTheTableAndQuitsByTheCloseBoxSavingOptionsAndStatistics) {
    if (!tktile::Interp::displayAvailable()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
    TempDir home;
    testing_support::writeText(home / "options.cfg", "[general]\nsplashscreen = False\n");
    tile::TileFrontEnd frontend;
    tile::TileResources resources(frontend);
    SavedGameFiles savedgames;
    GameManager games;
    std::ostringstream out;
    std::ostringstream err;
    Application app(AppServices{frontend, resources, savedgames, &err, home.path.string(), &games});
    resources.attach(app);

    auto& t = frontend.toolkit.tk;
    bool drawn = false;
    std::size_t items = 0;
    std::string title;
    // The close box: the window manager's request to the main window. The
    // first drawing can come while automatic play after the deal lets the
    // window update, and a busy game ignores the request, so it waits.
    std::function<void()> close = [&] {
        if (app.game && app.game->busy) {
            frontend.toolkit.timers.after(50, close);
            return;
        }
        const tktile::Obj script = t.call({"wm", "protocol", ".", "WM_DELETE_WINDOW"});
        t.call(script.elements());
    };
    frontend.on_first_draw = [&] {
        drawn = true;
        items = frontend.table->itemCount();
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
        frontend.toolkit.timers.after(50, dismiss);
    };
    frontend.toolkit.timers.after(50, dismiss);
    const GameRegistrar registrar = [](GameManager& gm, bool) {
        gm.registerGame(shellGameInfo<coretest::TestGame>(2, "Fallback Two"));
    };
    ASSERT_EQ(tavro_init(app, {testing_support::buildDir() + "/tavro"}, registrar, out), 0) << err.str();
    ASSERT_NE(app.images, nullptr);  // a real card set was loaded
    app.mainloop();

    EXPECT_TRUE(drawn);
    EXPECT_GE(items, 52u);  // every card has its item, with the stacks' pictures
    EXPECT_NE(title.find("Fallback Two"), std::string::npos) << title;
    EXPECT_TRUE(fs::exists(home / "options.cfg"));
    EXPECT_TRUE(fs::exists(home / "statistics.dat"));
    const std::string saved = testing_support::readText(home / "options.cfg");
    // Rewritten by the program at its exit, with the game just played.
    EXPECT_NE(saved.find("recent_gameid = 2"), std::string::npos) << saved;
}

}  // namespace
}  // namespace tavro
