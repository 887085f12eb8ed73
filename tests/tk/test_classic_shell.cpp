// The classic front end under the real shell: the menu entries it has and
// those it keeps greyed, no Themes menu, a toolbar of plain Tk buttons with
// the separator rule and its sides, and a status bar of plain labels whose
// cells widen for long texts and keep their places.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "../app/shell_fixture.h"
#include "../support/gui.h"
#include "../support/paths.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/savedgame_files.h"
#include "engine/core/game.h"
#include "tk/frontend.h"
#include "ui/tktile/statusbar.h"
#include "ui/tktile/tkmenubar.h"
#include "ui/tktile/toolbar.h"

namespace tavro {
namespace {

using testing_support::shellGameInfo;
using testing_support::TempDir;

struct ClassicShell : ::testing::Test {
    TempDir home;
    std::unique_ptr<classic::ClassicFrontEnd> frontend;
    SavedGameFiles savedgames;
    GameManager games;
    std::ostringstream out, err;
    std::unique_ptr<Application> app;

    void SetUp() override {
        if (!testing_support::usePrivateDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        testing_support::writeText(home / "options.cfg", "[general]\nsplashscreen = False\nconfirm = False\n");
        frontend = std::make_unique<classic::ClassicFrontEnd>();
        app = std::make_unique<Application>(
            AppServices{*frontend, *frontend->startupResources(), savedgames, &err, home.path.string(), &games});
        frontend->attach(*app);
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
        };
        ASSERT_EQ(tavro_init(*app, {testing_support::buildDir() + "/tavro", "--gameid=2"}, registrar, out),
                  0)
            << err.str();
        app->mainloop();
    }
    std::string state(const std::string& path) {
        const auto* view = dynamic_cast<tktile::TkMenubarView*>(&frontend->menubar->view());
        const MenuRecord r = view->record(path);
        if (r.menu.empty()) return "missing";
        return tk().str({r.menu, "entrycget", r.index, "-state"});
    }
    std::string widgetClass(const std::string& w) { return tk().str({"winfo", "class", w}); }
};

TEST_F(ClassicShell, MenusToolbarAndStatusBarInPlainWidgets) {
    play([&] {
        // The windows of this front end open; those still to come stay greyed.
        for (const char* path : {".menubar.options.fonts", ".menubar.options.colors", ".menubar.options.timeouts",
                                 ".menubar.edit.solitairewizard", ".menubar.options.playeroptions",
                                 ".menubar.options.sound", ".menubar.options.tabletile", ".menubar.options.cardset"})
            EXPECT_EQ(state(path), "normal") << path;
        EXPECT_EQ(frontend->menubar->tree().find(".menubar.options.settheme"), nullptr) << "no Themes menu";

        // Plain Tk buttons, a toggle for Pause that shows the pause mark.
        auto& tb = *frontend->toolbar;
        EXPECT_EQ(widgetClass(tb.frame()), "Toolbar");
        EXPECT_EQ(widgetClass(tb.widget("new")), "Button");
        EXPECT_EQ(widgetClass(tb.widget("pause")), "Checkbutton");
        EXPECT_EQ(tk().str({tb.widget("pause"), "cget", "-indicatoron"}), "0");
        EXPECT_EQ(tk().str({tb.widget("undo"), "cget", "-state"}), "disabled") << "nothing to undo yet";
        tk().call({"focus", "-force", "."});
        tk().call({"event", "generate", ".", "<KeyPress-p>"});
        tk().update();
        EXPECT_TRUE(app->game->pause);
        EXPECT_EQ(tk().str({"set", tk().str({tb.widget("pause"), "cget", "-variable"})}), "1");
        tk().call({tb.widget("pause"), "invoke"});
        EXPECT_FALSE(app->game->pause);

        // The separator rule: none leads, doubles or trails; the player field stays at the end.
        const auto sepVisible = [&](int position) {
            for (const auto& e : tb.entries())
                if (e.position == position) return e.visible;
            return false;
        };
        EXPECT_EQ(widgetClass(tb.entries()[2].widget), "Frame");
        tb.config("open", false);
        tb.config("save", false);
        EXPECT_TRUE(sepVisible(2) != sepVisible(5));
        tb.config("quit", false);
        EXPECT_FALSE(sepVisible(15));
        EXPECT_TRUE(tb.isVisible("player"));
        EXPECT_EQ(tb.showSide(tb.side()), 0);
        // On the left the bar stands upright; its separators stretch across it.
        EXPECT_EQ(tb.showSide(3), 1);
        const std::string info = tk().str({"grid", "info", tb.entries()[12].widget});
        EXPECT_NE(info.find("-sticky ew"), std::string::npos) << info;
        // Hidden, its buttons do nothing.
        tb.showSide(0);
        const int before = app->game->moves.index;
        tb.commands.press("new");
        EXPECT_EQ(app->game->moves.index, before);

        // Status bar: sunken labels; a long text widens its cell for good, a short one fits.
        auto* sb = dynamic_cast<tktile::TavroStatusbar*>(app->statusbar_widget.get());
        ASSERT_NE(sb, nullptr);
        const std::string number = sb->bar.label("gamenumber");
        EXPECT_EQ(widgetClass(number), "Label");
        EXPECT_EQ(tk().str({number, "cget", "-relief"}), "sunken");
        sb->updateText("time", "1:23:45");
        EXPECT_EQ(sb->bar.width("time"), 10);
        sb->updateText("gamenumber", std::string(30, '7'));
        sb->updateText("gamenumber", "#1");
        EXPECT_EQ(sb->bar.width("gamenumber"), 30);
        EXPECT_EQ(tk().integer({number, "cget", "-width"}), 30);
        const std::string info_cell = tk().str({"grid", "info", sb->bar.label("info")});
        sb->showItem("help", false);
        EXPECT_EQ(tk().str({"grid", "info", sb->bar.label("info")}), info_cell);
        EXPECT_FALSE(sb->bar.show(true)) << "already shown";
    });
    EXPECT_TRUE(err.str().find("Error") == std::string::npos) << err.str();
}

// Alt with a menu's underlined letter opens that menu: it must not run the
// command the plain letter is bound to (s undoes, f shuffles, h hints, a drops).
TEST_F(ClassicShell, AltWithAMenuLetterRunsNoCommand) {
    play([&] {
        Game& g = *app->game;
        const auto press = [&](const std::string& keysym, int state) {
            tk().call({"focus", "-force", "."});
            tk().call({"event", "generate", ".", "<KeyPress>", "-keysym", keysym, "-state", state});
            tk().update();
            // A menu posted by the traversal is taken down again.
            tk().call({"event", "generate", ".", "<KeyPress>", "-keysym", "Escape"});
            tk().tryCall({"tk::MenuUnpost", ""});
            tk().update();
        };
        tk().call({"event", "generate", ".", "<KeyPress-space>"});
        tk().update();
        const int dealt = g.moves.index;
        ASSERT_GT(dealt, 0);
        press("s", 8);  // Alt: the Select menu
        EXPECT_EQ(g.moves.index, dealt);
        press("S", 9);  // Alt and Shift
        EXPECT_EQ(g.moves.index, dealt);
        press("s", 0);  // the plain key still undoes
        EXPECT_EQ(g.moves.index, dealt - 1);
    });
}

}  // namespace
}  // namespace tavro
