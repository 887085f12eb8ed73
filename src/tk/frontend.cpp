// The classic front end's factories, and its part of the start-up path.
#include "tk/frontend.h"

#include "app/app.h"
#include "app/interfaceimages.h"
#include "app/menubar.h"
#include "engine/core/settings.h"
#include "engine/io/dataloader.h"
#include "tk/classicresources.h"
#include "tk/optionwindows.h"
#include "tk/tkstats.h"
#include "tk/wizarddialog.h"
#include "ui/tktile/htmlviewer.h"
#include "ui/tktile/progressbar.h"
#include "ui/tktile/scrolledcanvas.h"
#include "ui/tktile/solverdialog.h"
#include "ui/tktile/statusbar.h"
#include "ui/tktile/tkmenubar.h"
#include "ui/tktile/tkresources.h"
#include "ui/tktile/tkroot.h"
#include "ui/tktile/toolbar.h"
#include "winsystems/winsystems.h"

namespace tavro::classic {

// toolkit is declared before dialogs_, so it is built first and dialogs_ receives a ready toolkit.
ClassicFrontEnd::ClassicFrontEnd() : toolkit(settings().TITLE), dialogs_(toolkit) {}

ClassicFrontEnd::~ClassicFrontEnd() = default;

std::unique_ptr<RootWindow> ClassicFrontEnd::createRoot(const std::string&) {
    auto root = std::make_unique<tktile::QelRoot>(toolkit.tk, toolkit.bindings);
    // If the menu bar is not a TavroMenubar the cast gives null, and the close box falls through
    // to mainquit.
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

std::unique_ptr<ProgressBar> ClassicFrontEnd::createProgress(RootWindow&, const ProgressArgs& args) {
    // An empty colour means blue.
    return std::make_unique<tktile::TavroProgressBar>(toolkit, ".", args.title, args.images, args.norm, widgets(),
                                                      args.color.empty() ? "blue" : args.color);
}

std::unique_ptr<MenubarWidget> ClassicFrontEnd::createMenubar(RootWindow&, App& app) {
    // The options are loaded by now: the window system is set up with them.
    auto& a = dynamic_cast<Application&>(app);
    tktile::classic_init_root_window(toolkit, ".", a.dataloader.get(), a.options);
    // Return presses a dialog's default button: on a check box it must not also undo the player's tick.
    toolkit.tk.call({"bind", "Checkbutton", "<Return>", ""});
    // The dialogs get the options and images here, and app_ is set for createToolbar.
    dialogs_.options = &a.options;
    dialogs_.gimages = a.gimages;
    app_ = &a;
    // The stats, tool and option windows exist only from here on; before this their getters return
    // null.
    option_windows_ = std::make_unique<ClassicOptionWindows>(toolkit);
    stats_windows_ = std::make_unique<ClassicStatsWindows>(toolkit, a);
    tool_windows_ = std::make_unique<tktile::TkToolWindows>(toolkit, a, menubar, widgets());
    // Each call advances the intro progress bar by one step when there is one.
    auto progress = [&a] {
        if (a.intro.progress) a.intro.progress->update(1);
    };
    // The classic Options menu has no Themes entry: the plain widgets have no themes.
    auto m = std::make_unique<TavroMenubar>(a, std::make_unique<tktile::TkMenubarView>(toolkit, ".", widgets()),
                                            USE_IMAGE_LIBRARY, progress);
    // Only a raw pointer is kept; ownership goes to the caller with the returned pointer.
    menubar = m.get();
    return m;
}

std::unique_ptr<StatusbarWidget> ClassicFrontEnd::createStatusbar(RootWindow&) {
    return std::make_unique<tktile::TavroStatusbar>(toolkit, ".", widgets());
}

std::unique_ptr<TableCanvas> ClassicFrontEnd::createCanvas(RootWindow&) {
    tktile::QelScrolledCanvas::Args args;
    args.propagate = true;
    args.imagelib = &imagelib_;
    args.widgets = &widgets();
    auto canvas = std::make_unique<tktile::QelScrolledCanvas>(toolkit, ".", args);
    // Row 1, column 1 is the cell that createRoot gave all the spare weight.
    canvas->grid(1, 1);
    table = canvas.get();
    // The first time the table is on the screen with its cards drawn.
    toolkit.watchFirstTable(canvas->internalTag(), [this] { return table != nullptr && table->itemCount() > 0; },
                            on_first_draw);
    return canvas;
}

std::unique_ptr<ToolbarWidget> ClassicFrontEnd::createToolbar(RootWindow&, const Options& opt) {
    Application* a = app_;
    // app_ is read when the toolbar is made, so createToolbar must follow createMenubar to find
    // any images; without a data loader, or when the lookup throws, the directory is an empty
    // string.
    auto images = [a](const std::string& style, int size) -> std::string {
        if (a == nullptr || !a->dataloader) return {};
        try {
            return getToolbarImagesDir(*a->dataloader, size, style);
        } catch (const std::exception&) {
            return {};
        }
    };
    auto t = std::make_unique<tktile::TavroToolbarTk>(toolkit, menubar, images, opt.toolbar_style, opt.toolbar_size,
                                                      opt.toolbar_compound, widgets());
    toolbar = t.get();
    return t;
}

// These getters return null until createMenubar has run.
StatsWindows* ClassicFrontEnd::statsWindows() { return stats_windows_.get(); }
ToolWindows* ClassicFrontEnd::toolWindows() { return tool_windows_.get(); }
OptionWindows* ClassicFrontEnd::optionWindows() { return option_windows_.get(); }

std::unique_ptr<Base_HTMLViewer> ClassicFrontEnd::createHelpViewer(Application& app, const std::string& home) {
    // The help viewer gets its own toplevel window.
    const std::string top = tktile::make_help_toplevel(toolkit, app.dataloader.get(), app.options, false);
    return tktile::HTMLViewer::inWindow(toolkit, top, app, home, widgets());
}

// ---- The start-up path ----

StartupResources* ClassicFrontEnd::startupResources() {
    // The resources are made once; the table is fetched through a lambda, so a canvas created
    // later is still seen.
    if (!resources_)
        resources_ = std::make_unique<ClassicResources>(toolkit, [this] { return table; }, &imagelib_);
    return resources_.get();
}

void ClassicFrontEnd::attach(Application& app) {
    // Resources that have not been created yet are not attached here.
    if (resources_) resources_->attach(app);
    dialogs_.app = &app;
    // Tcl errors go to app.printError; app is captured by reference, so it must outlive the
    // toolkit's use of on_error.
    toolkit.tk.on_error = [&app](const std::string& message) { app.printError(message); };
}

std::pair<int, int> ClassicFrontEnd::wizardDialog(Application&, const std::string& title, WizardValues& values) {
    // The wizard runs in its constructor; its status and button are returned afterwards.
    WizardDialog d(toolkit, ".", title, values);
    return {d.status, d.button};
}

std::unique_ptr<FrontEnd> createClassicFrontEnd() {
    try {
        // A TclError from opening the display is rethrown as FrontEndError with the same message.
        return std::make_unique<ClassicFrontEnd>();
    } catch (const tktile::TclError& e) {
        throw FrontEndError(e.what());
    }
}

}  // namespace tavro::classic
