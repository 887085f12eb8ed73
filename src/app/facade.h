// The front-end facade: the windows and widgets the application shell
// builds and drives, as abstract classes. One implementation (headless in
// tests, the Tk front ends later) is chosen at start-up and stays for the run.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/options.h"
#include "engine/host/bars.h"
#include "engine/host/canvas.h"
#include "engine/host/frontendcaps.h"
#include "engine/host/images.h"
#include "engine/host/root.h"

namespace tavro {

class App;
class Application;
class Base_HTMLViewer;
class CardViewFactory;
class Clock;
class Dialogs;
class OptionWindows;
class Game;
class ImageLibrary;
class RandomBase;
class StartupResources;
class StatsWindows;
class Timers;
struct WizardValues;
class ToolWindows;

// The main window (`top`) beyond what the engine asks of it.
class RootWindow : public Root {
public:
    // Hides the window.
    virtual void wm_withdraw() = 0;
    // Runs the event loop until mainquit() is called; one nested run per game.
    virtual void mainloop() = 0;
    // Screen size and colour depth, for the option defaults.
    virtual ScreenInfo screen() const = 0;
    // The window's background colour and cursor at creation.
    virtual std::string background() const = 0;
    virtual std::string cursor() const = 0;
    // The application whose window this is; null between games.
    virtual void connectApp(App* app) = 0;
    // False once another client destroyed the window and the toolkit has
    // taken it down: nothing can be asked of it any more.
    virtual bool winfo_exists() const { return true; }
};

// The table canvas as the game loop clears it between two games.
class TableCanvas : public Canvas {
public:
    // Deletes every item the games made (not the background or top image).
    virtual void deleteAllItems() = 0;
};

// The command layer's menu bar as the game loop attaches it to games.
class MenubarWidget : public Menubar {
public:
    virtual void connectGame(Game* game) = 0;
    virtual void updateRecentGamesMenu(const std::vector<int>& ids) = 0;
    virtual void updateFavoriteGamesMenu() = 0;
};

class ToolbarWidget : public Toolbar {
public:
    virtual void connectGame(Game* game) = 0;
    // 0 hidden, 1 top, 2 bottom, 3 left, 4 right.
    virtual void show(int place) = 0;
    virtual void showButton(const std::string& name, bool shown) = 0;
    virtual void setEnabled(const std::string& name, bool enabled) = 0;
    // New pictures for the style and size (0 small, 1 large, 2 extra large);
    // true when the toolbar changed.
    virtual bool updateImages(const std::string& /*style*/, int /*size*/) { return false; }
    // "none", "top", "bottom", "left" or "text"; true when it changed.
    virtual bool setCompound(const std::string& /*compound*/) { return false; }
};

class StatusbarWidget : public Statusbar {
public:
    virtual void show(bool shown) = 0;
    virtual void showItem(const std::string& name, bool shown) = 0;
};

struct ProgressArgs {
    std::string title;
    std::string color;                // the table colour
    std::vector<ImageRef> images;     // the two side pictures
    double norm = 1.0;
};

class ProgressBar : public ProgressWindow {
public:
    virtual void destroy() = 0;
};

// A front end that cannot start (no display, say); the message says why.
class FrontEndError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a game selector returns: the dialog's status (0 a button, 1 closed)
// and button, the game chosen (the one passed in when none was) and the
// deal its preview showed (none: a new deal).
struct GameSelection {
    int status = 1;
    int button = -1;
    int gameid = 0;
    std::shared_ptr<RandomBase> random;
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The front end's own name, for messages.
    virtual std::string name() const = 0;
    // What the engine and the shell may expect of it; the start-up path
    // hands it to the build settings before the application is made.
    virtual FrontEndCaps capabilities() const { return {}; }

    // The root window with the class name; the first call makes the one window of the run.
    virtual std::unique_ptr<RootWindow> createRoot(const std::string& class_name) = 0;
    virtual std::unique_ptr<ProgressBar> createProgress(RootWindow& top, const ProgressArgs& args) = 0;
    virtual std::unique_ptr<MenubarWidget> createMenubar(RootWindow& top, App& app) = 0;
    virtual std::unique_ptr<StatusbarWidget> createStatusbar(RootWindow& top) = 0;
    // The scrolled table canvas, placed in the window's grid.
    virtual std::unique_ptr<TableCanvas> createCanvas(RootWindow& top) = 0;
    virtual std::unique_ptr<ToolbarWidget> createToolbar(RootWindow& top, const Options& opt) = 0;

    // Services of the event loop and the toolkit, owned by the front end.
    virtual Timers& timers() = 0;
    virtual Clock& clock() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual CardViewFactory& cardViews() = 0;
    // Null without the image library, and for a front end whose pictures
    // the image library cannot make (no flip animation, plain drag shadows).
    virtual ImageLibrary* imageLibrary() = 0;
    // Runs `fn` from the event loop whenever the file descriptor has
    // something to read, for the rest of the run, so that news from outside
    // (a signal's pipe) wakes the loop instead of a timer looking for it.
    // False when this front end cannot: the caller then looks on a timer.
    virtual bool watchReadable(int /*fd*/, std::function<void()> /*fn*/) { return false; }
    // A new help window with its viewer, whose home is the index page; null
    // for a front end without one.
    virtual std::unique_ptr<Base_HTMLViewer> createHelpViewer(Application& app, const std::string& home);

    // ---- The start-up path (runProgram) ----
    // Runs the whole program (start-up and game loop) and returns its exit
    // status. A front end whose own application object must own the event
    // loop runs it from inside that loop; the others just call it.
    virtual int run(std::function<int()> program) { return program(); }
    // The card sets, backgrounds and sounds start-up and the game loop ask
    // for, owned by the front end; null when it has none of its own.
    virtual StartupResources* startupResources() { return nullptr; }
    // The application exists: the front end connects its resources and
    // its error reports to it, before start-up.
    virtual void attach(Application& app) {}
    // Calls `fn` once, when the first table with its cards is on the screen.
    virtual void onFirstTable(std::function<void()> fn) {}
    // Seconds spent so far in modal dialogs, waiting for the player.
    virtual double modalSeconds() const { return 0; }
    // The statistics, log and game status windows; null while it has none.
    virtual StatsWindows* statsWindows() { return nullptr; }
    // The solver window and its kind; null while it has none.
    virtual ToolWindows* toolWindows() { return nullptr; }

    // The game selector over the main window, with the live preview or the
    // plain tree; a front end without one keeps the entries greyed.
    virtual bool hasGameSelector() const { return false; }
    virtual GameSelection selectGame(Application& app, const std::string& title, int gameid, bool preview) {
        return {1, -1, gameid, nullptr};
    }

    // The Solitaire Wizard over the main window: edits the values in place and
    // returns (status, button); a front end without one keeps its entries greyed.
    virtual bool hasWizard() const { return false; }
    virtual std::pair<int, int> wizardDialog(Application& app, const std::string& title, WizardValues& values) {
        return {1, -1};
    }
    // The option dialogs and the comment and game-information windows; null while it has none.
    virtual OptionWindows* optionWindows() { return nullptr; }
};

}  // namespace tavro
