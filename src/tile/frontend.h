// The themed Tk front end behind the facade: one Tcl/Tk interpreter for the
// run, the main window with its table, status bar and bars, the dialogs,
// timers and card views.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/pictureimage.h"
#include "frontend/facade.h"
#include "tile/tkwidget.h"
#include "ui/tktile/card.h"
#include "ui/tktile/tkenv.h"

namespace tavro::tile {

class QelScrolledCanvas;

// The menu bar until the command layer's arrives: it keeps the game and
// knows how to quit, which the main window's close box needs.
class TileMenubar : public MenubarWidget {
public:
    explicit TileMenubar(App& app) : app_(app) {}
    void connectGame(Game* game) override { game_ = game; }
    void updateRecentGamesMenu(const std::vector<int>&) override {}
    void updateFavoriteGamesMenu() override {}
    void updateMenus() override {}
    void disableMenus() override {}
    void mPause() override {}
    void mUndo() override;
    void mDrop() override {}
    void mRedo() override;
    // Asks "Quit %s" when the game has changed, then ends the game with no next game.
    void mQuit();

private:
    App& app_;
    Game* game_ = nullptr;
};

// The tool bar until the themed tool bar arrives: it shows nothing.
class TileToolbar : public ToolbarWidget {
public:
    void updateText(const std::string&, const std::string&) override {}
    int getSize() const override { return 0; }
    void connectGame(Game*) override {}
    void show(int) override {}
    void showButton(const std::string&, bool) override {}
    void setEnabled(const std::string&, bool) override {}
};

class TileFrontEnd : public FrontEnd {
public:
    // Opens the display; throws tktile::TclError when there is none.
    TileFrontEnd();
    ~TileFrontEnd() override;

    std::string name() const override { return "tile"; }

    std::unique_ptr<RootWindow> createRoot(const std::string& class_name) override;
    std::unique_ptr<ProgressBar> createProgress(RootWindow& top, const ProgressArgs& args) override;
    std::unique_ptr<MenubarWidget> createMenubar(RootWindow& top, App& app) override;
    std::unique_ptr<StatusbarWidget> createStatusbar(RootWindow& top) override;
    std::unique_ptr<TableCanvas> createCanvas(RootWindow& top) override;
    std::unique_ptr<ToolbarWidget> createToolbar(RootWindow& top, const Options& opt) override;

    Timers& timers() override { return toolkit.timers; }
    Clock& clock() override { return toolkit.timers; }
    Dialogs& dialogs() override { return dialogs_; }
    CardViewFactory& cardViews() override { return cards_; }
    ImageLibrary* imageLibrary() override { return &imagelib_; }

    tktile::Toolkit toolkit;
    // The table made by createCanvas (owned by the application), for the table background.
    QelScrolledCanvas* table = nullptr;
    // Called once the first table has been drawn (the start-up benchmark).
    std::function<void()> on_first_draw;

private:
    TileDialogs dialogs_;
    tktile::CardFactory cards_;
    PictureImageLibrary imagelib_;
};

// The program on the themed front end: start-up and the game loop; its exit status.
int runTile(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tavro::tile
