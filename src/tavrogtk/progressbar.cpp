// The GTK start-up progress window.
#include "tavrogtk/progressbar.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "tavrogtk/tkutil.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {

namespace {

// Returning TRUE stops the delete event, so the window's close box does nothing.
gboolean refuseClose(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

GtkWidget* logo(const ImageRef& image) {
    GtkWidget* w = imageWidget(*image);
    gtk_misc_set_padding(GTK_MISC(w), 10, 5);
    return w;
}

}  // namespace

// norm_ is kept above zero because update divides each step by it.
TavroProgressBar::TavroProgressBar(GtkWidget* parent, const ProgressArgs& args) : norm_(args.norm > 0 ? args.norm : 1) {
    top_ = std::make_unique<Toplevel>(args.title);
    GtkWidget* win = top_->window();
    gtk_window_set_position(GTK_WINDOW(win), GTK_WIN_POS_CENTER);
    gtk_window_set_resizable(GTK_WINDOW(win), FALSE);
    g_signal_connect(win, "delete-event", G_CALLBACK(refuseClose), nullptr);
    GtkWidget* box = gtk_hbox_new(FALSE, 5);
    gtk_container_set_border_width(GTK_CONTAINER(box), 10);
    // Both logos are optional: the first sits to the left of the bar, the second is packed from
    // the end on the right.
    if (!args.images.empty() && args.images[0]) gtk_box_pack_start(GTK_BOX(box), logo(args.images[0]), FALSE, FALSE, 0);
    GtkWidget* vbox = gtk_vbox_new(FALSE, 0);
    bar_ = gtk_progress_bar_new();
    gtk_widget_set_size_request(bar_, 300, 25);
    gtk_box_pack_start(GTK_BOX(vbox), bar_, TRUE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), vbox, TRUE, TRUE, 0);
    if (args.images.size() > 1 && args.images[1]) gtk_box_pack_end(GTK_BOX(box), logo(args.images[1]), FALSE, FALSE, 0);
    top_->attach(box, 0, 1, 0, 1, true, true);
    gtk_widget_show_all(box);
    // The window is tied to the parent only when the parent is a window that is visible.
    if (parent != nullptr && GTK_IS_WINDOW(parent) && GTK_WIDGET_VISIBLE(parent))
        gtk_window_set_transient_for(GTK_WINDOW(win), GTK_WINDOW(parent));
    gtk_widget_show(win);
    // The cursor is set after gtk_widget_show, which gives the window its GdkWindow; the window
    // keeps its own reference to the cursor.
    GdkCursor* c = gdk_cursor_new(GDK_WATCH);
    gdk_window_set_cursor(win->window, c);
    gdk_cursor_unref(c);
    update(0.0, 0);
}

TavroProgressBar::~TavroProgressBar() { destroy(); }

void TavroProgressBar::destroy() {
    // With bar_ null, later updates still add to the count but draw nothing, and a second destroy
    // is harmless.
    bar_ = nullptr;
    top_.reset();
}

void TavroProgressBar::update(std::optional<double> percent, double step) {
    step /= norm_;
    // Steps are divided by norm_ (norm 4, step 10 adds 2.5). An explicit percent only moves the
    // bar forward: 30 after 40 is ignored.
    if (!percent)
        percent_ += step;
    else if (*percent > percent_)
        percent_ = *percent;
    if (bar_ == nullptr) return;
    // Floored and clamped: 99.9 shows 99, and 120 shows 100.
    const int shown = std::clamp(static_cast<int>(std::floor(percent_)), 0, 100);
    gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(bar_), shown / 100.0);
    gtk_progress_bar_set_text(GTK_PROGRESS_BAR(bar_), (std::to_string(shown) + "%").c_str());
    // Drawing costs a round trip to the display: at most every 20 ms.
    const double now = static_cast<double>(g_get_monotonic_time()) / 1e6;
    // A negative last_draw_ means nothing has been drawn yet. Reaching 100 always draws, so the
    // bar never stops short of full.
    if (last_draw_ < 0 || now - last_draw_ >= 0.02 || shown >= 100) {
        last_draw_ = now;
        processPending();
    }
}

std::string TavroProgressBar::text() const {
    // After destroy the text is empty.
    if (bar_ == nullptr) return {};
    const gchar* t = gtk_progress_bar_get_text(GTK_PROGRESS_BAR(bar_));
    return t != nullptr ? t : "";
}

}  // namespace tavro::gtk
