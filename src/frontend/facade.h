// The front-end facade: the windows and widgets the application shell
// builds and drives, as abstract classes. One implementation (headless in
// tests, the Tk front ends later) is chosen at start-up and stays for the run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bars.h"
#include "engine/canvas.h"
#include "engine/images.h"
#include "engine/options.h"
#include "engine/root.h"

namespace tavro {

class App;
class CardViewFactory;
class Clock;
class Dialogs;
class Game;
class ImageLibrary;
class Timers;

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

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // "headless", "tile", "tk", "gtk" or "touch".
    virtual std::string name() const = 0;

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
    // Null without the image library.
    virtual ImageLibrary* imageLibrary() = 0;
};

}  // namespace tavro
