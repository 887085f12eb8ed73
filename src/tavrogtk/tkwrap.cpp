// The GTK main window and plain top-level windows.
#include "tavrogtk/tkwrap.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "tavrogtk/tkutil.h"

namespace tavro::gtk {

Toplevel::Toplevel(const std::string& title) {
    initGtk();
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    table_ = gtk_table_new(3, 6, FALSE);
    gtk_container_add(GTK_CONTAINER(window_), table_);
    gtk_widget_show(table_);
    gtk_widget_realize(window_);
    g_signal_connect(window_, "destroy", G_CALLBACK(&Toplevel::destroyed), this);
    if (!title.empty()) setTitle(title);
}

Toplevel::~Toplevel() {
    if (window_ != nullptr) {
        g_signal_handlers_disconnect_by_data(window_, this);
        GtkWidget* w = window_;
        window_ = nullptr;
        gtk_widget_destroy(w);
    }
}

void Toplevel::destroyed(GtkWidget*, void* self) {
    auto* t = static_cast<Toplevel*>(self);
    t->window_ = nullptr;
    t->table_ = nullptr;
    if (t->on_destroyed) {
        auto fn = t->on_destroyed;
        guarded(fn);
    }
}

void Toplevel::attach(GtkWidget* child, int left, int right, int top, int bottom, bool xexpand, bool yexpand) {
    if (table_ == nullptr) return;
    const auto x = static_cast<GtkAttachOptions>(GTK_FILL | (xexpand ? GTK_EXPAND : 0));
    const auto y = static_cast<GtkAttachOptions>(GTK_FILL | (yexpand ? GTK_EXPAND | GTK_SHRINK : 0));
    gtk_table_attach(GTK_TABLE(table_), child, left, right, top, bottom, x, y, 0, 0);
}

void Toplevel::setTitle(const std::string& title) {
    if (window_ != nullptr) gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
}

void Toplevel::present() {
    if (window_ != nullptr) gtk_window_present(GTK_WINDOW(window_));
}

// ---- The main window ----

namespace {

gboolean deleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
    guarded([self] { static_cast<QelRoot*>(self)->wmDeleteWindow(); });
    return TRUE;  // GTK must not destroy the window itself
}

}  // namespace

QelRoot::QelRoot() {
    g_signal_connect(window_, "delete-event", G_CALLBACK(deleteEvent), this);
    // The table takes the whole window; a player who shrinks it shrinks the table.
    gtk_window_set_default_size(GTK_WINDOW(window_), 800, 600);
}

QelRoot::~QelRoot() = default;

void QelRoot::wmDeleteWindow() {
    if (app_ == nullptr) return;
    if (quit_command) quit_command(*app_);
}

void QelRoot::wm_geometry(const std::string& geometry) {
    int w = 0;
    int h = 0;
    if (window_ != nullptr && std::sscanf(geometry.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
        gtk_window_resize(GTK_WINDOW(window_), w, h);
}

std::string QelRoot::wm_state() const {
    if (window_ == nullptr || !GTK_WIDGET_VISIBLE(window_)) return "withdrawn";
    GdkWindow* gw = window_->window;
    if (gw != nullptr) {
        const GdkWindowState s = gdk_window_get_state(gw);
        if (s & GDK_WINDOW_STATE_ICONIFIED) return "iconic";
        if (s & GDK_WINDOW_STATE_MAXIMIZED) return "zoomed";
    }
    return "normal";
}

void QelRoot::wm_map(bool maximized, bool fullscreen) {
    if (window_ == nullptr) return;
    if (maximized) gtk_window_maximize(GTK_WINDOW(window_));
    if (fullscreen) gtk_window_fullscreen(GTK_WINDOW(window_));
    gtk_widget_show(window_);
}

void QelRoot::update_idletasks() { drawThenSleep(0); }

bool QelRoot::winfo_ismapped() const { return window_ != nullptr && GTK_WIDGET_MAPPED(window_); }

void QelRoot::mainquit() {
    if (loops_.empty()) {
        // Asked before the loop runs (a command during start-up): the loop returns at once.
        quit_pending_ = true;
        return;
    }
    loops_.back()->quit();
}

void QelRoot::mainloop() {
    if (quit_pending_) {
        quit_pending_ = false;
        processPending();
        return;
    }
    MainLoop loop;
    loops_.push_back(&loop);
    loop.run();
    loops_.pop_back();
}

void QelRoot::sleep(double seconds) { drawThenSleep(seconds); }

void QelRoot::wm_withdraw() {
    if (window_ != nullptr) gtk_widget_hide(window_);
}

ScreenInfo QelRoot::screen() const {
    GdkScreen* s = gdk_screen_get_default();
    ScreenInfo info;
    info.width = gdk_screen_get_width(s);
    info.height = gdk_screen_get_height(s);
    info.depth = gdk_visual_get_system()->depth;
    return info;
}

std::string QelRoot::background() const {
    if (window_ == nullptr) return "#d6d6d6";
    const GdkColor c = gtk_widget_get_style(window_)->bg[GTK_STATE_NORMAL];
    return colorText(c.red, c.green, c.blue);
}

}  // namespace tavro::gtk
