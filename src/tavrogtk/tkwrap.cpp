// The GTK main window and plain top-level windows.
#include "tavrogtk/tkwrap.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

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

// Another client may destroy the main window at any moment, with requests
// on it or on the windows inside it still to come; GDK's handler would end
// the program on the error, before the game is held. A request on a window
// that is no longer there has nothing left to do: its error is dropped, and
// the window's DestroyNotify ends the run.
const QelRoot* g_main_root = nullptr;
GdkWindow* g_main_window = nullptr;
XID g_main_xid = 0;
bool g_main_lost = false;
XErrorHandler g_next_handler = nullptr;

bool inMainWindow(Display* d, XID id) {
    if (id == g_main_xid) return true;
    GdkDisplay* display = gdk_x11_lookup_xdisplay(d);
    auto* w = display != nullptr ? static_cast<GdkWindow*>(gdk_xid_table_lookup_for_display(display, id)) : nullptr;
    return w != nullptr && gdk_window_get_toplevel(w) == g_main_window;
}

// Whether the server no longer has the main window, asked over a connection
// of its own: a handler may send nothing on the display whose error it
// handles. The question's own error comes back to the handler, as the
// main window's BadWindow.
bool mainWindowGone(Display* d) {
    Display* other = XOpenDisplay(DisplayString(d));
    if (other == nullptr) return false;
    XWindowAttributes a;
    const bool gone = XGetWindowAttributes(other, g_main_xid, &a) == 0;
    XCloseDisplay(other);
    return gone;
}

int onXError(Display* d, XErrorEvent* e) {
    if (g_main_xid != 0) {
        if ((e->error_code == BadWindow || e->error_code == BadDrawable) &&
            (g_main_lost || inMainWindow(d, e->resourceid))) {
            if (e->resourceid == g_main_xid) g_main_lost = true;
            return 0;
        }
        // What GDK made to draw into a window gone before it read so (a
        // picture, a pixmap, a graphics context) fails to be used and freed.
        const int code = e->error_code;
        if ((code == BadPixmap || code == BadGC || code == BadDrawable || code >= FirstExtensionError) &&
            (g_main_lost || mainWindowGone(d))) {
            g_main_lost = true;
            return 0;
        }
    }
    return g_next_handler != nullptr ? g_next_handler(d, e) : 0;
}

// GDK warns of every window of its own destroyed by another client; the
// main window's loss is handled, and said nothing of.
void quietLoss(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
    char mine[64];
    std::snprintf(mine, sizeof mine, "GdkWindow %#lx unexpectedly destroyed", static_cast<unsigned long>(g_main_xid));
    if (g_main_xid != 0 && message != nullptr && std::strcmp(message, mine) == 0) return;
    g_log_default_handler(domain, level, message, data);
}

gboolean destroyEvent(GtkWidget*, GdkEvent*, gpointer self) {
    g_main_lost = true;
    guarded([self] { static_cast<QelRoot*>(self)->windowLost(); });
    return TRUE;  // the widgets stay until the program is done with them
}

// A window property of 32-bit numbers (GDK hands them over as longs).
std::vector<long> cardinals(GdkWindow* window, const char* property) {
    std::vector<long> values;
    if (window == nullptr) return values;
    GdkAtom type = GDK_NONE;
    gint format = 0;
    gint length = 0;
    guchar* data = nullptr;
    if (gdk_property_get(window, gdk_atom_intern(property, FALSE), gdk_atom_intern("CARDINAL", FALSE), 0, 1024,
                         FALSE, &type, &format, &length, &data) &&
        data != nullptr && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + length / static_cast<gint>(sizeof(long)));
    }
    g_free(data);
    return values;
}

// A window the player maximised or made full-screen has the size the window
// manager gives it.
bool zoomed(GtkWidget* window) {
    return window->window != nullptr &&
           (gdk_window_get_state(window->window) & (GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN)) != 0;
}

// The window manager placed and framed the window: a frame that reaches past
// the work area (one the window manager made larger than it said) is moved in.
gboolean mapped(GtkWidget*, GdkEvent*, gpointer self) {
    guarded([self] { static_cast<QelRoot*>(self)->keepWithinWorkArea(); });
    return FALSE;
}

}  // namespace

std::array<int, 4> frameExtents(GtkWidget* window) {
    if (window == nullptr || window->window == nullptr) return {};
    const std::vector<long> e = cardinals(window->window, "_NET_FRAME_EXTENTS");
    if (e.size() >= 4)
        return {static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]), static_cast<int>(e[3])};
    if (!GTK_WIDGET_MAPPED(window)) return {};
    // A window manager that does not say: the frame as the server has it.
    GdkRectangle frame;
    gdk_window_get_frame_extents(window->window, &frame);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window->window, &x, &y);
    const int w = window->allocation.width;
    const int h = window->allocation.height;
    return {std::max(0, x - frame.x), std::max(0, frame.x + frame.width - x - w), std::max(0, y - frame.y),
            std::max(0, frame.y + frame.height - y - h)};
}

void fitIntoWorkArea(GtkWidget* window, bool request_again) {
    const ScreenRect work = QelRoot::workArea();
    GdkRectangle frame;
    gdk_window_get_frame_extents(window->window, &frame);
    if (frame.width > work.width || frame.height > work.height) {
        if (request_again) gtk_widget_queue_resize(window);
        const int w = window->allocation.width - std::max(0, frame.width - work.width);
        const int h = window->allocation.height - std::max(0, frame.height - work.height);
        gtk_window_resize(GTK_WINDOW(window), std::max(1, w), std::max(1, h));
        frame.width = std::min(frame.width, work.width);
        frame.height = std::min(frame.height, work.height);
    }
    const Point p = keptInside({frame.x, frame.y, frame.width, frame.height}, work);
    if (p.x != frame.x || p.y != frame.y) gtk_window_move(GTK_WINDOW(window), p.x, p.y);
}

void requestFrameExtents(GtkWidget* window) {
    GdkWindow* w = window->window;
    if (w == nullptr) return;
    Display* d = GDK_WINDOW_XDISPLAY(w);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = GDK_WINDOW_XID(w);
    ev.xclient.message_type = gdk_x11_get_xatom_by_name("_NET_REQUEST_FRAME_EXTENTS");
    ev.xclient.format = 32;
    XSendEvent(d, GDK_WINDOW_XID(gdk_get_default_root_window()), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

QelRoot::QelRoot() {
    g_signal_connect(window_, "delete-event", G_CALLBACK(deleteEvent), this);
    g_signal_connect(window_, "destroy-event", G_CALLBACK(destroyEvent), this);
    g_signal_connect_after(window_, "map-event", G_CALLBACK(mapped), this);
    requestFrameExtents(window_);
    g_main_root = this;
    g_main_window = window_->window;
    g_main_xid = GDK_WINDOW_XID(window_->window);
    g_main_lost = false;
    if (g_next_handler == nullptr) {
        g_next_handler = XSetErrorHandler(onXError);
        g_log_set_handler("Gdk", G_LOG_LEVEL_WARNING, quietLoss, nullptr);
    }
}

QelRoot::~QelRoot() {
    // Once lost, the errors of the windows that were inside stay dropped
    // while the widgets go.
    if (g_main_root != this || g_main_lost) return;
    g_main_root = nullptr;
    g_main_window = nullptr;
    g_main_xid = 0;
}

void QelRoot::wmDeleteWindow() {
    if (app_ == nullptr) return;
    if (quit_command) quit_command(*app_);
}

void QelRoot::windowLost() {
    if (app_ != nullptr && lost_command) lost_command(*app_);
}

void QelRoot::wm_geometry(const std::string& geometry) {
    if (window_ == nullptr) return;
    if (geometry.empty()) {
        fitToTable();
        return;
    }
    int w = 0;
    int h = 0;
    if (std::sscanf(geometry.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
        gtk_window_resize(GTK_WINDOW(window_), w, h);
}

void QelRoot::setTable(GtkWidget* scroller, std::function<Size()> table_size) {
    scroller_ = scroller;
    table_size_ = std::move(table_size);
}

ScreenRect QelRoot::workArea() {
    GdkScreen* s = gdk_screen_get_default();
    const ScreenRect screen{0, 0, gdk_screen_get_width(s), gdk_screen_get_height(s)};
    GdkWindow* root = gdk_screen_get_root_window(s);
    const std::vector<long> desktop = cardinals(root, "_NET_CURRENT_DESKTOP");
    const std::vector<long> areas = cardinals(root, "_NET_WORKAREA");
    const std::size_t at = 4 * static_cast<std::size_t>(desktop.empty() ? 0 : std::max(0L, desktop[0]));
    if (areas.size() < at + 4) return screen;
    // Within the screen, whatever the window manager says.
    const int x = std::clamp(static_cast<int>(areas[at]), 0, screen.width - 1);
    const int y = std::clamp(static_cast<int>(areas[at + 1]), 0, screen.height - 1);
    const int w = std::clamp(static_cast<int>(areas[at + 2]), 1, screen.width - x);
    const int h = std::clamp(static_cast<int>(areas[at + 3]), 1, screen.height - y);
    return {x, y, w, h};
}

std::array<int, 4> QelRoot::frameExtents() const { return gtk::frameExtents(window_); }

Size QelRoot::tableWindowSize() const {
    GtkRequisition all;
    if (scroller_ == nullptr || !table_size_) {
        gtk_widget_size_request(window_, &all);
        return {all.width, all.height};
    }
    // The window's size with the whole table showing: the bars are laid out
    // around a table cell of that size (a menu bar wider than the table keeps its width).
    const Size table = table_size_();
    gtk_widget_set_size_request(scroller_, std::max(1, table.width), std::max(1, table.height));
    gtk_widget_size_request(window_, &all);
    gtk_widget_set_size_request(scroller_, -1, -1);
    const Size around{all.width - std::max(1, table.width), all.height - std::max(1, table.height)};
    GtkScrolledWindow* sw = GTK_SCROLLED_WINDOW(scroller_);
    GtkRequisition vbar;
    GtkRequisition hbar;
    gtk_widget_size_request(gtk_scrolled_window_get_vscrollbar(sw), &vbar);
    gtk_widget_size_request(gtk_scrolled_window_get_hscrollbar(sw), &hbar);
    gint spacing = 0;
    gtk_widget_style_get(scroller_, "scrollbar-spacing", &spacing, nullptr);
    const auto [left, right, top, bottom] = frameExtents();
    const ScreenRect work = workArea();
    return mainWindowSize(table, around, {work.width - left - right, work.height - top - bottom},
                          {vbar.width + spacing, hbar.height + spacing});
}

void QelRoot::fitToTable() {
    if (zoomed(window_)) return;
    const Size size = tableWindowSize();
    gtk_window_resize(GTK_WINDOW(window_), size.width, size.height);
    const auto [left, right, top, bottom] = frameExtents();
    const Size frame{size.width + left + right, size.height + top + bottom};
    if (!GTK_WIDGET_MAPPED(window_)) {
        // Where the other front ends' windows open: in the middle of the work area.
        const Point p = centredIn(frame, workArea());
        gtk_window_move(GTK_WINDOW(window_), p.x, p.y);
        return;
    }
    GdkRectangle now;
    gdk_window_get_frame_extents(window_->window, &now);
    const Point p = keptInside({now.x, now.y, frame.width, frame.height}, workArea());
    if (p.x != now.x || p.y != now.y) gtk_window_move(GTK_WINDOW(window_), p.x, p.y);
}

void QelRoot::keepWithinWorkArea() {
    if (window_ == nullptr || !GTK_WIDGET_MAPPED(window_) || zoomed(window_)) return;
    fitIntoWorkArea(window_, false);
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

void QelRoot::wm_map(bool, bool fullscreen) {
    if (window_ == nullptr) return;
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
