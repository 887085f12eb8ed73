// The classic front end under the real shell for the window tests: a game
// on the table, a command run as its menu entry runs it, and the window it
// opens driven with key presses through Tk's own bindings.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../app/shell_fixture.h"
#include "../support/gui.h"
#include "../support/paths.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/options_file.h"
#include "app/savedgame_files.h"
#include "engine/core/game.h"
#include "tk/frontend.h"
#include "ui/tktile/tkmenubar.h"

namespace tavro::classictest {

using testing_support::TempDir;

struct ClassicWindows : ::testing::Test {
    TempDir home;
    std::unique_ptr<classic::ClassicFrontEnd> frontend;
    SavedGameFiles savedgames;
    GameManager games;
    std::ostringstream out, err;
    std::unique_ptr<Application> app;
    std::string shots;
    // The games registered; the first is started.
    std::function<void(GameManager&)> registrar;
    std::string first_game = "--gameid=7";

    void SetUp() override {
        if (!testing_support::usePrivateDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        writeOptions("");
        if (const char* s = std::getenv("TAVRO_GUI_SCREENSHOT"); s != nullptr) shots = s;
        frontend = std::make_unique<classic::ClassicFrontEnd>();
        app = std::make_unique<Application>(
            AppServices{*frontend, *frontend->startupResources(), savedgames, &err, home.path.string(), &games});
        frontend->attach(*app);
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    void writeOptions(const std::string& more) {
        testing_support::writeText(home / "options.cfg",
                                   "[general]\nsplashscreen = False\nconfirm = False\nplayer = Ann\n" + more);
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
        const GameRegistrar reg = [this](GameManager& gm, bool) {
            if (registrar) {
                registrar(gm);
                return;
            }
            GameInfoArgs a;
            a.id = 7;
            a.name = "Seven";
            a.decks = 1;
            a.redeals = 0;
            a.gameclass.name = "Seven";
            a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<coretest::TestGame>(gi); };
            gm.registerGame(GameInfo(std::move(a)));
        };
        ASSERT_EQ(tavro_init(*app, {testing_support::buildDir() + "/tavro", first_game}, reg, out), 0) << err.str();
        app->mainloop();
    }

    // The shown window of that title, among the main window's and their own.
    std::string window(const std::string& title, const std::string& parent = ".") {
        auto& t = tk();
        for (const auto& w : t.call({"winfo", "children", parent}).elements()) {
            if (t.str({"winfo", "class", w}) != "Tavro") continue;
            if (t.str({"wm", "title", w}) == title && t.integer({"winfo", "ismapped", w}) == 1) return w.str();
            if (const std::string inner = window(title, w.str()); !inner.empty()) return inner;
        }
        return {};
    }
    // Once the window of that title is shown, `drive` works it; whatever
    // opens it must run after this call. True once it was seen.
    std::shared_ptr<bool> when(const std::string& title, std::function<void(const std::string&)> drive) {
        auto seen = std::make_shared<bool>(false);
        auto tries = std::make_shared<int>(0);
        auto look = std::make_shared<std::function<void()>>();
        *look = [this, title, drive, seen, tries, look] {
            const std::string w = window(title);
            if (w.empty()) {
                if (++*tries < 400) frontend->toolkit.timers.after(50, *look);
                else *look = nullptr;
                return;
            }
            *seen = true;
            tk().update();
            try {
                drive(w);
            } catch (const std::exception& e) {
                // A driver stopped by a Tcl error: the window is closed below, the test goes on.
                ADD_FAILURE() << title << ": " << e.what();
            }
            frontend->toolkit.timers.after(300, [this, w] {
                // A driver that stopped at a failure leaves its window open: close it.
                if (tk().integer({"winfo", "exists", w}) == 1)
                    tk().call(tk().call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
            });
            *look = nullptr;
        };
        frontend->toolkit.timers.after(50, *look);
        return seen;
    }
    // Runs the command; once the window of that title is shown, `drive` works it.
    void open(const MenuCommand& command, const std::string& title, std::function<void(const std::string&)> drive) {
        const auto seen = when(title, std::move(drive));
        frontend->menubar->run(command);
        EXPECT_TRUE(*seen) << title << " did not open";
    }
    // A key pressed in the window: it goes to the widget that has the focus in it.
    void key(const std::string& w, const std::string& sequence) {
        std::string target = tk().str({"focus", "-lastfor", w});
        if (target.empty()) target = w;
        // Tk drops key events while the application has no focus on the display.
        tk().call({"focus", "-force", target});
        tk().call({"event", "generate", target, sequence});
        tk().update();
    }
    // Space on the plain button that has the focus: Tk invokes it a moment later.
    void pressButton(const std::string& w) {
        key(w, "<KeyPress-space>");
        tk().call({"after", 150});
        tk().update();
    }
    std::string focused(const std::string& w) { return tk().str({"focus", "-lastfor", w}); }
    // Presses Tab until the widget has the focus.
    void tabTo(const std::string& w, const std::string& widget) {
        for (int i = 0; i < 40 && focused(w) != widget; ++i) key(w, "<KeyPress-Tab>");
        ASSERT_EQ(focused(w), widget);
    }
    void shot(const std::string& name) {
        if (shots.empty()) return;
        tk().update();
        std::system(("import -window root '" + shots + "/" + name + ".png' 2>/dev/null").c_str());
    }
    std::string fileText() { return testing_support::readText(home / "options.cfg"); }
    Options saved() {
        Options o;
        std::ostringstream e;
        OptionsFile().load(o, home / "options.cfg", e);
        return o;
    }
    bool entryEnabled(const std::string& entry) {
        const auto* view = dynamic_cast<tktile::TkMenubarView*>(&frontend->menubar->view());
        const MenuRecord r = view->record(entry);
        return !r.menu.empty() && tk().str({r.menu, "entrycget", r.index, "-state"}) == "normal";
    }
    // The texts of a dialog's buttons, left to right.
    std::vector<std::string> buttonLabels(const std::string& w) {
        std::vector<std::string> labels;
        for (const auto& b : tk().call({"winfo", "children", w + ".bottom"}).elements())
            if (tk().str({"winfo", "class", b}) == "Button" && tk().integer({"winfo", "ismapped", b}) == 1)
                labels.push_back(tk().str({b, "cget", "-text"}));
        return labels;
    }
};

}  // namespace tavro::classictest
