// The themed Tk front end behind the facade: one Tcl/Tk interpreter for the
// run, the main window with its table, status bar and bars, the dialogs,
// timers and card views.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/tktile/toolbar.h"
#include "ui/tktile/scrolledcanvas.h"
#include "app/menubar.h"
#include "app/pictureimage.h"
#include "app/facade.h"
#include "tile/tkwidget.h"
#include "ui/tktile/card.h"
#include "ui/tktile/tkenv.h"

namespace tavro {
class Application;
}

namespace tavro::tktile {
class TkToolWindows;
}  // namespace tavro::tktile

namespace tavro::tile {

using tktile::QelScrolledCanvas;
using tktile::TavroToolbarTk;
class TileResources;
class TileStatsWindows;
using TileToolWindows = tktile::TkToolWindows;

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

    // The desktop defaults: frames drawn by the engine, a pointer, modal
    // dialogs, cards scaled with the image library.
    FrontEndCaps capabilities() const override { return {}; }

    Timers& timers() override { return toolkit.timers; }
    Clock& clock() override { return toolkit.timers; }
    bool watchReadable(int fd, std::function<void()> fn) override {
        toolkit.timers.watchReadable(fd, std::move(fn));
        return true;
    }
    Dialogs& dialogs() override { return dialogs_; }
    CardViewFactory& cardViews() override { return cards_; }
    ImageLibrary* imageLibrary() override { return &imagelib_; }
    std::unique_ptr<Base_HTMLViewer> createHelpViewer(Application& app, const std::string& home) override;

    StartupResources* startupResources() override;
    void attach(Application& app) override;
    void onFirstTable(std::function<void()> fn) override { on_first_draw = std::move(fn); }
    double modalSeconds() const override { return toolkit.tk.modalSeconds(); }
    StatsWindows* statsWindows() override;
    ToolWindows* toolWindows() override;
    bool hasGameSelector() const override { return true; }
    GameSelection selectGame(Application& app, const std::string& title, int gameid, bool preview) override;
    bool hasWizard() const override { return true; }
    std::pair<int, int> wizardDialog(Application& app, const std::string& title, WizardValues& values) override;
    OptionWindows* optionWindows() override;

    tktile::Toolkit toolkit;
    // The table made by createCanvas (owned by the application), for the table background.
    QelScrolledCanvas* table = nullptr;
    // The command layer's menu bar and the toolbar (owned by the application).
    TavroMenubar* menubar = nullptr;
    TavroToolbarTk* toolbar = nullptr;
    // Called once the first table has been drawn (the start-up benchmark).
    std::function<void()> on_first_draw;

private:
    Application* app_ = nullptr;
    TileDialogs dialogs_;
    tktile::CardFactory cards_;
    PictureImageLibrary imagelib_;
    std::unique_ptr<TileResources> resources_;
    std::unique_ptr<TileStatsWindows> stats_windows_;
    std::unique_ptr<OptionWindows> option_windows_;
    std::unique_ptr<TileToolWindows> tool_windows_;
};

// The themed front end for the start program's table; throws FrontEndError
// when the window system cannot be opened.
std::unique_ptr<FrontEnd> createTileFrontEnd();

}  // namespace tavro::tile
