// The menu bar and toolbar of the themed front end under the real shell:
// entry states read back from the Tk menus as the game changes, keys that
// run their commands (with Shift too), the Pause mark shared by the menu
// and the toolbar, a check entry that changes its option, and the toolbar
// buttons following the state.
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>
#include <sstream>

#include "../app/shell_fixture.h"
#include "../support/gui.h"
#include "../support/wait.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/savedgame_files.h"
#include "engine/core/game.h"
#include "tile/frontend.h"
#include "tile/tileresources.h"
#include "tile/toolbar.h"
#include "ui/tktile/statusbar.h"
#include "ui/tktile/tkmenubar.h"
#include "../support/paths.h"

namespace tavro {
namespace {

using testing_support::shellGameInfo;
using testing_support::TempDir;

struct TkMenubar : ::testing::Test {
    TempDir home;
    std::unique_ptr<tile::TileFrontEnd> frontend;
    std::unique_ptr<tile::TileResources> resources;
    SavedGameFiles savedgames;
    GameManager games;
    std::ostringstream out, err;
    std::unique_ptr<Application> app;

    void SetUp() override {
        if (!testing_support::usePrivateDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        testing_support::writeText(home / "options.cfg", "[general]\nsplashscreen = False\nconfirm = False\n");
        frontend = std::make_unique<tile::TileFrontEnd>();
        resources = std::make_unique<tile::TileResources>(*frontend);
        app = std::make_unique<Application>(
            AppServices{*frontend, *resources, savedgames, &err, home.path.string(), &games});
        resources->attach(*app);
    }
    tktile::Interp& tk() { return frontend->toolkit.tk; }

    // Runs `steps` inside the first game once its table is drawn, then quits.
    void play(std::function<void()> steps) {
        auto& t = tk();
        std::function<void()> dismiss = [&] {
            for (const auto& w : t.call({"winfo", "children", "."}).elements()) {
                if (t.str({"winfo", "class", w}) != "Tavro" || t.str({"wm", "title", w}) != "Cardset error") continue;
                t.call(t.call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
            }
            frontend->toolkit.timers.after(50, dismiss);
        };
        frontend->toolkit.timers.after(50, dismiss);
        std::function<void()> run = [&] {
            if (app->game && app->game->busy) {
                frontend->toolkit.timers.after(50, run);
                return;
            }
            steps();
            if (app->game) frontend->menubar->mQuit();
        };
        frontend->on_first_draw = run;
        const GameRegistrar registrar = [](GameManager& gm, bool) {
            gm.registerGame(shellGameInfo<coretest::TestGame>(2, "Fallback Two"));
            gm.registerGame(shellGameInfo<coretest::TestGame>(7, "Seven"));
        };
        ASSERT_EQ(tavro_init(*app, {testing_support::buildDir() + "/tavro", "--gameid=2"}, registrar, out), 0)
            << err.str();
        app->mainloop();
    }
    std::string state(const std::string& path) {
        const auto* view = dynamic_cast<tktile::TkMenubarView*>(&frontend->menubar->view());
        const MenuRecord r = view->record(path);
        return tk().str({r.menu, "entrycget", r.index, "-state"});
    }
    bool buttonDisabled(const std::string& name) {
        return tk().integer({frontend->toolbar->widget(name), "instate", "disabled"}) == 1;
    }
    void key(const std::string& sequence) {
        tk().call({"focus", "-force", "."});
        tk().call({"event", "generate", ".", sequence});
        tk().update();
    }
};

TEST_F(TkMenubar, StatesKeysAndToolbarFollowTheGame) {
    play([&] {
        Game& g = *app->game;
        // A fresh deal: nothing to undo; the windows of later work are greyed out.
        EXPECT_EQ(state(".menubar.edit.undo"), "disabled");
        EXPECT_EQ(state(".menubar.edit.restart"), "disabled");
        EXPECT_EQ(state(".menubar.file.saveas"), "normal");
        EXPECT_EQ(state(".menubar.help.rulesforthisgame"), "disabled");
        EXPECT_EQ(state(".menubar.game.statistics"), "normal");
        EXPECT_TRUE(buttonDisabled("undo"));
        EXPECT_FALSE(buttonDisabled("statistics"));
        EXPECT_FALSE(buttonDisabled("new"));

        const int before = g.moves.index;
        key("<KeyPress-space>");  // deal
        ASSERT_GT(g.moves.index, before);
        EXPECT_EQ(state(".menubar.edit.undo"), "normal");
        EXPECT_EQ(state(".menubar.edit.restart"), "normal");
        EXPECT_FALSE(buttonDisabled("undo"));
        EXPECT_FALSE(buttonDisabled("restart"));

        const int dealt = g.moves.index;
        key("<KeyPress-Z>");  // undo, with Shift
        EXPECT_EQ(g.moves.index, dealt - 1);
        EXPECT_EQ(state(".menubar.edit.redo"), "normal");
        EXPECT_FALSE(buttonDisabled("redo"));
        key("<KeyPress-r>");  // redo
        EXPECT_EQ(g.moves.index, dealt);
        key("<Control-KeyPress-z>");
        EXPECT_EQ(g.moves.index, dealt - 1);

        // The toolbar's Redo button runs the command too.
        tk().call({frontend->toolbar->widget("redo"), "invoke"});
        EXPECT_EQ(g.moves.index, dealt);

        // Pause: one mark for the menu entry and the toolbar button.
        key("<KeyPress-p>");
        EXPECT_TRUE(g.pause);
        EXPECT_EQ(tk().str({"set", "::tavro_opt(pause)"}), "1");
        EXPECT_EQ(tk().integer({frontend->toolbar->widget("pause"), "instate", "selected"}), 1);
        key("<KeyPress-Pause>");
        EXPECT_FALSE(g.pause);

        // A check entry flips its variable and the option.
        const auto* view = dynamic_cast<tktile::TkMenubarView*>(&frontend->menubar->view());
        const MenuRecord r = view->record(".menubar.options.automaticplay.quickplay");
        const bool quickplay = app->options.quickplay;
        tk().call({r.menu, "invoke", r.index});
        EXPECT_EQ(app->options.quickplay, !quickplay);

        // Control+M asks for a number; the box's Next number deals the following one.
        const auto dialog = [&] {
            for (const auto& w : tk().call({"winfo", "children", "."}).elements())
                if (tk().str({"winfo", "class", w}) == "Tavro" && tk().str({"wm", "title", w}) == "Select new game number")
                    return w.str();
            return std::string();
        };
        std::string entry_text;
        const TimerId press = frontend->toolkit.timers.after(300, [&] {
            const std::string top = dialog();
            if (top.empty()) return;
            entry_text = tk().str({"focus"});
            if (!entry_text.empty()) entry_text = tk().str({entry_text, "get"});
            tk().call({"focus", "-force", top});
            tk().call({"event", "generate", top, "<KeyPress>", "-keysym", "n", "-state", 8});
        });
        // Should the box not close, closing it keeps the test from hanging.
        const TimerId close = frontend->toolkit.timers.after(4000, [&] {
            const std::string top = dialog();
            if (!top.empty()) tk().call(tk().call({"wm", "protocol", top, "WM_DELETE_WINDOW"}).elements());
        });
        const std::string shown = g.getGameNumber(false);
        key("<Control-KeyPress-m>");
        // Both refer to this block's locals: neither may run once it is left.
        frontend->toolkit.timers.after_cancel(press);
        frontend->toolkit.timers.after_cancel(close);
        EXPECT_EQ(entry_text, shown.substr(shown[0] == '#' ? 1 : 0));
        EXPECT_NE(app->game->getGameNumber(false), shown);

        // Shift+N deals anew like n.
        const std::string number = g.getGameNumber(false);
        key("<KeyPress-N>");
        EXPECT_NE(app->game->getGameNumber(false), number);
        EXPECT_EQ(app->game->moves.index, 0);
        EXPECT_EQ(state(".menubar.edit.undo"), "disabled");
    });
    EXPECT_TRUE(err.str().find("Error") == std::string::npos) << err.str();
}

TEST_F(TkMenubar, ToolbarSidesSeparatorsAndHiddenToolbar) {
    play([&] {
        auto& tb = *frontend->toolbar;
        const auto sepVisible = [&](int position) {
            for (const auto& e : tb.entries())
                if (e.position == position) return e.visible;
            return false;
        };
        // Hiding Open and Save leaves one separator between Restart and Undo.
        tb.config("open", false);
        tb.config("save", false);
        EXPECT_TRUE(sepVisible(2) != sepVisible(5));
        // Hiding Quit hides the separator before it; the player field stays.
        tb.config("quit", false);
        EXPECT_FALSE(sepVisible(15));
        EXPECT_TRUE(tb.isVisible("player"));
        tb.config("quit", true);
        EXPECT_TRUE(sepVisible(15));
        // A right click on the free toolbar area opens the popup, whose toolbar menu
        // shares its variables with Options > Toolbar.
        tk().call({"event", "generate", tb.frame(), "<ButtonPress-3>", "-x", 5, "-y", 5, "-rootx", 300, "-rooty", 40});
        tk().update();
        EXPECT_EQ(tk().str({"winfo", "ismapped", tb.popup()}), "1");
        tk().call({tb.popup(), "unpost"});
        EXPECT_EQ(tk().str({tb.popup(), "entrycget", "end", "-variable"}), "::tavro_opt(toolbar)");
        // The side it already has changes nothing; left makes it vertical.
        EXPECT_EQ(tb.showSide(tb.side()), 0);
        EXPECT_EQ(tb.showSide(3), 1);
        EXPECT_EQ(tk().str({"grid", "info", tb.frame()}).find("-column 0") != std::string::npos, true);
        // Hidden, no button runs.
        frontend->menubar->setToolbarSide(0);
        EXPECT_EQ(app->options.toolbar, 0);
        const int before = app->game->moves.index;
        tb.commands.press("undo");
        tk().call({"event", "generate", ".", "<KeyPress-space>"});
        tk().update();
        EXPECT_GE(app->game->moves.index, before);
        EXPECT_EQ(tk().str({"winfo", "ismapped", tb.frame()}), "0");
    });
}

// In a small window no text of the toolbar or the status bar is cut: the
// status-bar cells narrow to their texts, then give way one by one, and the
// player field gives way to the buttons; in a large window all come back.
TEST_F(TkMenubar, ASmallWindowCutsNoTextOfTheBars) {
    play([&] {
        auto& t = tk();
        auto* status = dynamic_cast<tktile::TavroStatusbar*>(app->statusbar_widget.get());
        ASSERT_NE(status, nullptr);
        tile::TavroToolbarTk& toolbar = *frontend->toolbar;
        const std::string player = toolbar.widget("player");
        app->game->updateStatus({.player = std::string("Annabel Lee"), .gamenumber = std::string("#123456789012345678"),
                                 .stats = Value::list({12, 30})});
        const auto resize = [&](int w, int h) {
            t.call({"wm", "geometry", ".", std::to_string(w) + "x" + std::to_string(h)});
            // The new size comes in its own time.
            testing_support::waitUntil([&] {
                t.update();
                return t.integer({"winfo", "width", "."}) == w;
            });
            ASSERT_EQ(t.integer({"winfo", "width", "."}), w);
            t.update();
        };
        // Every cell seen shows its whole text inside the bar.
        const auto whole = [&](const std::string& when) {
            const std::string inner = status->bar.label("time").substr(0, status->bar.label("time").rfind(".time"));
            const int room = t.integer({"winfo", "width", inner});
            for (const char* name : {"stuck", "time", "moves", "gamenumber", "stats", "info"}) {
                const std::string label = status->bar.label(name);
                if (t.integer({"winfo", "ismapped", label}) == 0) continue;
                const std::string frame = t.str({"winfo", "parent", label});
                const int right = t.integer({"winfo", "x", frame}) + t.integer({"winfo", "width", frame});
                EXPECT_LE(right, room) << when << ": the cell " << name << " runs out of the bar";
                const std::string text = t.str({label, "cget", "-text"});
                EXPECT_GE(t.integer({"winfo", "width", label}),
                          t.integer({"font", "measure", t.str({"ttk::style", "lookup", "TLabel", "-font"}), text}))
                    << when << ": the text of " << name << " is cut";
            }
            if (t.integer({"winfo", "ismapped", player}) != 0) {
                EXPECT_LE(t.integer({"winfo", "x", player}) + t.integer({"winfo", "width", player}),
                          t.integer({"winfo", "width", toolbar.frame()}))
                    << when << ": the player's name is cut";
            }
        };
        resize(520, 480);
        whole("520 x 480");
        EXPECT_TRUE(toolbar.playerGivenWay());
        EXPECT_FALSE(status->bar.cellsNarrowed().empty());
        if (const char* dir = std::getenv("TAVRO_GUI_SCREENSHOT"))
            std::system(("import -window root '" + std::string(dir) + "/bars-520x480.png' 2>/dev/null").c_str());
        // A text too long for the rest makes cells give way, in their order.
        app->game->updateStatus({.gamenumber = "#" + std::string(48, '7')});
        t.update();
        whole("a long game number");
        const auto gone = status->bar.cellsGivenWay();
        EXPECT_FALSE(gone.empty()) << "too narrow for every cell";
        EXPECT_TRUE(gone.empty() || gone.front() == "help");
        app->game->updateStatus({.gamenumber = std::string("#123456789012345678")});
        t.update();
        resize(1100, 600);
        whole("1100 x 600");
        EXPECT_FALSE(toolbar.playerGivenWay());
        EXPECT_TRUE(status->bar.cellsNarrowed().empty());
        EXPECT_TRUE(status->bar.cellsGivenWay().empty());
        EXPECT_EQ(t.integer({"winfo", "ismapped", player}), 1);
    });
}

// The game menus are made when the player first opens them, not at start:
// Tk copies every menu of the menu bar, and thousands of game entries made
// twice took a third of the time to the window. Opened, they hold the
// games, and choosing one starts it.
TEST_F(TkMenubar, GameMenusAreFilledWhenFirstOpened) {
    play([&] {
        auto& t = tk();
        const std::string all = ".menubar.select.allgamesbyname";
        ASSERT_EQ(t.integer({"winfo", "exists", all}), 1);
        EXPECT_EQ(t.str({all, "index", "end"}), "none") << "made at start";
        // Opened through Tk's own posting, as a click on the Select menu and its entry does.
        const std::string select = ".menubar.select";
        t.call({select, "post", 0, 0});
        int at = -1;
        for (int i = 0; i <= t.integer({select, "index", "end"}); ++i)
            if (t.str({select, "type", i}) == "cascade" && t.str({select, "entrycget", i, "-menu"}) == all) at = i;
        ASSERT_GE(at, 0);
        t.call({select, "postcascade", at});
        t.update();
        ASSERT_NE(t.str({all, "index", "end"}), "none") << "opened but empty";
        // The games, perhaps a level further down in chunks opened the same way.
        std::function<std::pair<std::string, int>(const std::string&)> find =
            [&](const std::string& menu) -> std::pair<std::string, int> {
            for (int i = 0; i <= t.integer({menu, "index", "end"}); ++i) {
                const std::string type = t.str({menu, "type", i});
                if (type == "cascade") {
                    const std::string sub = t.str({menu, "entrycget", i, "-menu"});
                    t.call({menu, "postcascade", i});
                    if (auto found = find(sub); found.second >= 0) return found;
                } else if (type != "separator" && t.str({menu, "entrycget", i, "-label"}) == "Seven") {
                    return {menu, i};
                }
            }
            return {std::string(), -1};
        };
        const auto [menu, index] = find(all);
        ASSERT_GE(index, 0) << "no entry of the game Seven";
        t.call({menu, "invoke", index});
        t.call({select, "unpost"});
        t.update();
        ASSERT_TRUE(app->nextgame.id == 7 || (app->game && app->game->id == 7));
    });
}

}  // namespace
}  // namespace tavro
