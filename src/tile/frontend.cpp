// The themed front end's factories, and its part of the start-up path.
#include "tile/frontend.h"

#include <iostream>

#include "app/app.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "engine/core/settings.h"
#include "app/interfaceimages.h"
#include "engine/io/dataloader.h"
#include "tile/htmlviewer.h"
#include "tile/menubar.h"
#include "tile/optionwindows.h"
#include "tile/progressbar.h"
#include "tile/scrolledcanvas.h"
#include "tile/solverdialog.h"
#include "tile/statsdialog.h"
#include "tile/selectgame.h"
#include "tile/wizarddialog.h"
#include "tile/statusbar.h"
#include "tile/tileresources.h"
#include "tile/toolbar.h"
#include "ui/tktile/tkroot.h"
#include "winsystems/winsystems.h"

namespace tavro::tile {

// ---- The front end ----

TileFrontEnd::TileFrontEnd() : toolkit(settings().TITLE), dialogs_(toolkit) {}

// The destructor is defined here rather than in the header because the header only
// forward-declares TileResources and TileStatsWindows, and the unique_ptr members that hold them
// need complete types where they are destroyed.
TileFrontEnd::~TileFrontEnd() = default;

std::unique_ptr<RootWindow> TileFrontEnd::createRoot(const std::string&) {
    auto root = std::make_unique<tktile::QelRoot>(toolkit.tk, toolkit.bindings);
    // The dynamic_cast yields nullptr when the menu bar is not a TavroMenubar. In that case, or
    // when no game is loaded, the close box leaves the main loop directly instead of going through
    // the menu's quit command.
    root->quit_command = [](App& app) {
        // Between games the close box ends the loop at once.
        auto* m = dynamic_cast<TavroMenubar*>(app.menubar);
        if (m != nullptr && m->game != nullptr) m->mQuit();
        else if (app.top) app.top->mainquit();
    };
    toolkit.holdInputMethods();
    auto& t = toolkit.tk;
    // The table takes every spare pixel of the window.
    t.call({"grid", "rowconfigure", ".", 1, "-weight", 1});
    t.call({"grid", "columnconfigure", ".", 1, "-weight", 1});
    return root;
}

std::unique_ptr<ProgressBar> TileFrontEnd::createProgress(RootWindow&, const ProgressArgs& args) {
    return std::make_unique<TavroProgressBar>(toolkit, ".", args.title, args.images, args.norm);
}

// The reference dynamic_cast throws std::bad_cast if app is not an Application. Besides the menu
// bar, this call records the application and builds the stats, option and tool windows, so
// statsWindows(), optionWindows() and toolWindows() return null until it has run.
std::unique_ptr<MenubarWidget> TileFrontEnd::createMenubar(RootWindow&, App& app) {
    // The options are loaded by now: the window system is set up with them.
    auto& a = dynamic_cast<Application&>(app);
    tktile::init_root_window(toolkit, ".", a.dataloader.get(), a.options);
    dialogs_.options = &a.options;
    dialogs_.gimages = a.gimages;
    app_ = &a;
    stats_windows_ = std::make_unique<TileStatsWindows>(toolkit, a);
    option_windows_ = std::make_unique<TileOptionWindows>(toolkit);
    tool_windows_ = std::make_unique<TileToolWindows>(toolkit, a, menubar);
    // Each call moves the intro progress bar on by one step and does nothing when no intro bar is
    // shown. It captures the application by reference, so the application must outlive the menu
    // bar.
    auto progress = [&a] {
        if (a.intro.progress) a.intro.progress->update(1);
    };
    auto m = std::make_unique<TavroMenubar>(a, std::make_unique<TileMenubarView>(toolkit), USE_IMAGE_LIBRARY,
                                            progress);
    // createToolbar hands this pointer to the toolbar, so the menu bar has to be made before the
    // toolbar.
    menubar = m.get();
    return m;
}

std::unique_ptr<StatusbarWidget> TileFrontEnd::createStatusbar(RootWindow&) {
    return std::make_unique<TavroStatusbar>(toolkit, ".");
}

// The scrolled canvas shares imagelib_, the library that imageLibrary() returns, and goes into the
// grid cell that createRoot gave all the spare space.
std::unique_ptr<TableCanvas> TileFrontEnd::createCanvas(RootWindow&) {
    QelScrolledCanvas::Args args;
    args.propagate = true;
    args.imagelib = &imagelib_;
    auto canvas = std::make_unique<QelScrolledCanvas>(toolkit, ".", args);
    canvas->grid(1, 1);
    table = canvas.get();
    // The first time the table is on the screen with its cards drawn.
    toolkit.watchFirstTable(canvas->internalTag(), [this] { return table != nullptr && table->itemCount() > 0; },
                            on_first_draw);
    return canvas;
}

std::unique_ptr<ToolbarWidget> TileFrontEnd::createToolbar(RootWindow&, const Options& opt) {
    Application* a = app_;
    // The lambda captures app_ as it is now, which is null if createMenubar has not run. A null
    // application, a missing data loader or any std::exception from the lookup all give an empty
    // directory string instead of an error.
    auto images = [a](const std::string& style, int size) -> std::string {
        if (a == nullptr || !a->dataloader) return {};
        try {
            return getToolbarImagesDir(*a->dataloader, size, style);
        } catch (const std::exception&) {
            return {};
        }
    };
    auto t = std::make_unique<TavroToolbarTk>(toolkit, menubar, images, opt.toolbar_style, opt.toolbar_size,
                                              opt.toolbar_compound);
    toolbar = t.get();
    return t;
}

StatsWindows* TileFrontEnd::statsWindows() { return stats_windows_.get(); }
ToolWindows* TileFrontEnd::toolWindows() { return tool_windows_.get(); }
// ---- The help window ----

std::unique_ptr<Base_HTMLViewer> TileFrontEnd::createHelpViewer(Application& app, const std::string& home) {
    const std::string top = tktile::make_help_toplevel(toolkit, app.dataloader.get(), app.options);
    return HTMLViewer::inWindow(toolkit, top, app, home);
}
OptionWindows* TileFrontEnd::optionWindows() { return option_windows_.get(); }

// ---- The start-up path ----

StartupResources* TileFrontEnd::startupResources() {
    // The resources are made lazily on the first call, and every later call returns the same
    // object.
    if (!resources_) resources_ = std::make_unique<TileResources>(*this);
    return resources_.get();
}

// The resources only get the application if startupResources() has already made them. Tcl errors
// are passed to app.printError through a reference, so app must outlive the interpreter's error
// hook.
void TileFrontEnd::attach(Application& app) {
    if (resources_) resources_->attach(app);
    dialogs_.app = &app;
    toolkit.tk.on_error = [&app](const std::string& message) { app.printError(message); };
}

GameSelection TileFrontEnd::selectGame(Application& app, const std::string& title, int gameid, bool preview) {
    // Only the preview dialog has a random choice, so the plain dialog returns nullptr in that
    // slot.
    if (preview) {
        SelectGameDialogWithPreview d(*this, app, ".", title, gameid);
        return {d.status, d.button, d.gameid, d.random};
    }
    SelectGameDialog d(*this, app, ".", title, gameid);
    return {d.status, d.button, d.gameid, nullptr};
}

std::pair<int, int> TileFrontEnd::wizardDialog(Application&, const std::string& title, WizardValues& values) {
    WizardDialog d(toolkit, ".", title, values);
    return {d.status, d.button};
}

// A missing display surfaces here as tktile::TclError and is rethrown as FrontEndError. Other
// exceptions pass through unchanged.
std::unique_ptr<FrontEnd> createTileFrontEnd() {
    try {
        return std::make_unique<TileFrontEnd>();
    } catch (const tktile::TclError& e) {
        throw FrontEndError(e.what());
    }
}

}  // namespace tavro::tile
