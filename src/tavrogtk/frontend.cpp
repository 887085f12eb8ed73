// The GTK front end's factories and its part of the start-up path.
#include "tavrogtk/frontend.h"

#include <gtk/gtk.h>

#include "app/app.h"
#include "app/interfaceimages.h"
#include "app/menubar.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/host/resampling.h"
#include "engine/io/dataloader.h"
#include "tavrogtk/menubar.h"
#include "tavrogtk/optiondialogs.h"
#include "tavrogtk/progressbar.h"
#include "tavrogtk/statusbar.h"
#include "tavrogtk/tkcanvas.h"
#include "tavrogtk/tkstats.h"
#include "tavrogtk/tkhtml.h"
#include "tavrogtk/toolbar.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {

// The returned layer holds the canvas by reference, so it must not be called after that canvas is
// gone. Each call passes the tile file, the stretch and aspect flags and the colours straight to
// setTableTile and returns what it returns.
DesktopResources::TableLayer GtkResources::layerOn(QelCanvas& canvas) {
    return [&canvas](const std::string& file, bool stretch, bool save_aspect, const std::string& color,
                     const std::optional<std::string>& text_color) {
        return canvas.setTableTile(file, stretch, save_aspect, color, text_color);
    };
}

DesktopResources::TableLayer GtkResources::table() {
    // Until createCanvas has stored the table, the resources get an empty layer and have nothing
    // to lay a background on.
    if (frontend_.table == nullptr) return {};
    return layerOn(*frontend_.table);
}

GtkFrontEnd::GtkFrontEnd() {
    // initGtk's own error becomes the facade's FrontEndError with the same message, which is what
    // createGtkFrontEnd's callers are told to expect.
    try {
        initGtk();
    } catch (const GtkInitError& e) {
        throw FrontEndError(e.what());
    }
}

// The reporter that attach installed holds the application by reference, so it is cleared before
// the front end goes.
GtkFrontEnd::~GtkFrontEnd() { errorReporter() = nullptr; }

// The class name is not used. The root is owned by the caller; `root` only points at it, and the
// later create calls dereference it, so createRoot has to come first.
std::unique_ptr<RootWindow> GtkFrontEnd::createRoot(const std::string&) {
    auto r = std::make_unique<QelRoot>();
    r->quit_command = [](App& app) {
        // Between games the close box ends the loop at once.
        auto* m = dynamic_cast<TavroMenubar*>(app.menubar);
        // With a game on the table, the close box goes through the menu bar's mQuit instead.
        if (m != nullptr && m->game != nullptr) m->mQuit();
        else if (app.top) app.top->mainquit();
    };
    r->lost_command = holdOnWindowLoss;
    root = r.get();
    // Dialogs opened from here on are placed over the main window.
    dialogs_.parent = r->window();
    return r;
}

std::unique_ptr<ProgressBar> GtkFrontEnd::createProgress(RootWindow&, const ProgressArgs& args) {
    // Before createRoot the bar gets no parent window.
    return std::make_unique<TavroProgressBar>(root != nullptr ? root->window() : nullptr, args);
}

std::unique_ptr<MenubarWidget> GtkFrontEnd::createMenubar(RootWindow&, App& app) {
    // The reference cast throws std::bad_cast when the app is not an Application.
    auto& a = dynamic_cast<Application&>(app);
    app_ = &a;
    dialogs_.app = &a;
    auto view = std::make_unique<GtkMenubarView>(*root);
    menu_view = view.get();
    // The toolbar's Pause toggle follows the menu's check mark.
    menu_view->on_var = [this](const std::string& name, const std::string& value) {
        // Only "1" sets the toggle; any other value of the variable clears it.
        if (name == "pause" && toolbar != nullptr) toolbar->setPaused(value == "1");
    };
    // Each menu step moves the intro progress bar on by one, and does nothing once that bar is
    // gone.
    auto progress = [&a] {
        if (a.intro.progress) a.intro.progress->update(1);
    };
    auto m = std::make_unique<TavroMenubar>(a, std::move(view), USE_IMAGE_LIBRARY, progress);
    menubar = m.get();
    return m;
}

std::unique_ptr<StatusbarWidget> GtkFrontEnd::createStatusbar(RootWindow&) {
    auto s = std::make_unique<TavroStatusbar>(*root);
    statusbar = s.get();
    return s;
}

namespace {

gboolean exposed(GtkWidget*, GdkEventExpose*, gpointer data) {
    auto* fe = static_cast<GtkFrontEnd*>(data);
    // Exposes of a still empty table leave the callback pending; it runs on the first expose with
    // at least one item on the table.
    if (fe->table == nullptr || fe->table->itemCount() == 0 || !fe->on_first_draw) return FALSE;
    // The callback is moved out and cleared before it runs, so an expose reached from inside it
    // cannot run it a second time.
    auto fn = std::move(fe->on_first_draw);
    fe->on_first_draw = nullptr;
    // At once: a deal that animates draws its frames without going back to
    // the main loop, so an idle call would wait for the whole deal.
    g_signal_handlers_disconnect_by_func(fe->table->widget(), reinterpret_cast<gpointer>(exposed), data);
    // guarded reports an exception instead of letting it unwind through the GTK handler.
    guarded(fn);
    return FALSE;
}

}  // namespace

std::unique_ptr<TableCanvas> GtkFrontEnd::createCanvas(RootWindow&) {
    auto canvas = std::make_unique<QelCanvas>(&imagelib_);
    // A table larger than the screen scrolls; the window takes the table's
    // size within the screen's work area.
    GtkWidget* scroller = canvas->scroller();
    root->attach(scroller, 1, 2, 2, 3, true, true);
    // The root asks the canvas for its configured width and height when it sizes the window; the
    // function holds the raw canvas pointer.
    root->setTable(scroller, [c = canvas.get()] { return Size{c->cget_width(), c->cget_height()}; });
    gtk_widget_show(canvas->widget());
    gtk_widget_show(scroller);
    table = canvas.get();
    // The handler is connected only when onFirstTable was called before the canvas was made; a
    // callback set later is never run from here.
    if (on_first_draw) g_signal_connect_after(canvas->widget(), "expose-event", G_CALLBACK(exposed), this);
    return canvas;
}

std::unique_ptr<ToolbarWidget> GtkFrontEnd::createToolbar(RootWindow&, const Options& opt) {
    std::string dir;
    // Without an application (neither createMenubar nor attach has run yet) or without a data
    // loader, the folder stays empty as well.
    if (app_ != nullptr && app_->dataloader) {
        try {
            dir = getToolbarImagesDir(*app_->dataloader, opt.toolbar_size, opt.toolbar_style);
        } catch (const std::exception&) {
            // Without pictures the buttons show their labels.
        }
    }
    // `menubar` is still null when createMenubar has not run.
    auto t = std::make_unique<TavroToolbarTk>(*root, menubar, dir);
    toolbar = t.get();
    return t;
}

std::unique_ptr<Base_HTMLViewer> GtkFrontEnd::createHelpViewer(Application& app, const std::string& home) {
    // The symbol table is shared by every viewer, so "disk" is looked up only while it is missing;
    // after a failed lookup the next viewer tries again.
    auto& symbols = HTMLViewer::symbols_fn();
    if (!symbols.contains("disk") && app.dataloader) {
        try {
            symbols["disk"] = app.dataloader->findImage("disk", {"images/htmlviewer"});
        } catch (const std::exception&) {
            // Without the picture list items show "*".
        }
    }
    std::string title = _("%s Help");
    // Only the first "%s" is replaced: "%s Help" with a title "Solo" gives "Solo Help"; a
    // translation without "%s" is used unchanged.
    if (const auto at = title.find("%s"); at != std::string::npos) title.replace(at, 2, settings().TITLE);
    return std::make_unique<HTMLViewer>(&app, home, title);
}

StartupResources* GtkFrontEnd::startupResources() {
    // Made on the first call and kept for the front end's life.
    if (!resources_) resources_ = std::make_unique<GtkResources>(*this);
    return resources_.get();
}

void GtkFrontEnd::attach(Application& app) {
    // Only resources that already exist learn of the application here, so startupResources must be
    // called before attach for them to get it.
    if (resources_) resources_->attach(app);
    dialogs_.app = &app;
    app_ = &app;
    errorReporter() = [&app](const std::string& message) { app.printError(message); };
}

StatsWindows* GtkFrontEnd::statsWindows() {
    // Stays null until both the application and the main window exist; after that it is made once.
    if (!stats_windows_ && app_ != nullptr && root != nullptr)
        stats_windows_ = std::make_unique<GtkStatsWindows>(*app_, root->window());
    return stats_windows_.get();
}

OptionWindows* GtkFrontEnd::optionWindows() {
    // Needs only the main window; null before createRoot.
    if (!option_windows_ && root != nullptr) option_windows_ = std::make_unique<GtkOptionWindows>(root->window());
    return option_windows_.get();
}

// Throws FrontEndError from the constructor when GTK cannot start.
std::unique_ptr<FrontEnd> createGtkFrontEnd() { return std::make_unique<GtkFrontEnd>(); }

}  // namespace tavro::gtk
