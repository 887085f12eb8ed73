// The modal window base of the GTK front end's own windows.
#include "tavrogtk/dialogbase.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "tavrogtk/tkwidget.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {

namespace {

std::vector<ModalDialog*>& openDialogs() {
    static std::vector<ModalDialog*> open;
    return open;
}

// No exception may unwind through GTK: it is reported instead.
void clicked(GtkButton* b, gpointer data) {
    const int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(b), "tavro-button-id"));
    guarded([&] { static_cast<ModalDialog*>(data)->done(id); });
}

gboolean deleted(GtkWidget*, GdkEvent*, gpointer data) {
    guarded([&] { static_cast<ModalDialog*>(data)->cancel(); });
    return TRUE;
}

gboolean keyPressed(GtkWidget*, GdkEventKey* e, gpointer data) {
    if (e->keyval != GDK_Escape) return FALSE;
    guarded([&] { static_cast<ModalDialog*>(data)->cancel(); });
    return TRUE;
}

// The frame the window manager puts around the dialog; until it has said,
// the frame of the window the dialog belongs to.
std::array<int, 4> dialogFrame(GtkWidget* dialog) {
    std::array<int, 4> e = frameExtents(dialog);
    if (e == std::array<int, 4>{})
        if (GtkWindow* parent = gtk_window_get_transient_for(GTK_WINDOW(dialog))) e = frameExtents(GTK_WIDGET(parent));
    return e;
}

// After the window's own request: at most what the work area holds. The
// window's minimum size is its request, so the parts that expand get less
// than they asked for.
void boundRequest(GtkWidget* dialog, GtkRequisition* r, gpointer) {
    const ScreenRect work = QelRoot::workArea();
    const auto [left, right, top, bottom] = dialogFrame(dialog);
    r->width = std::min(r->width, std::max(1, work.width - left - right));
    r->height = std::min(r->height, std::max(1, work.height - top - bottom));
}

constexpr const char* MOVE_KEY = "tavro-keep-in-work-area";
constexpr const char* SIZE_KEY = "tavro-work-area-size";

// Shrinks the shown dialog where its frame is larger than the work area (its
// first size was set before the frame was known), and moves it in.
gboolean moveIn(gpointer data) {
    auto* dialog = static_cast<GtkWidget*>(data);
    g_object_set_data(G_OBJECT(dialog), MOVE_KEY, nullptr);
    if (!GTK_WIDGET_MAPPED(dialog) || dialog->window == nullptr) return FALSE;
    fitIntoWorkArea(dialog, true);
    return FALSE;
}

// Once the window manager has placed the dialog, and whenever its size
// changed since (a larger preview), but not when the player moved it.
void scheduleMoveIn(GtkWidget* dialog) {
    if (g_object_get_data(G_OBJECT(dialog), MOVE_KEY) != nullptr) return;
    g_object_set_data(G_OBJECT(dialog), MOVE_KEY, GINT_TO_POINTER(1));
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, moveIn, g_object_ref(dialog), g_object_unref);
}

gboolean dialogMapped(GtkWidget* dialog, GdkEvent*, gpointer) {
    scheduleMoveIn(dialog);
    return FALSE;
}

void dialogAllocated(GtkWidget* dialog, GtkAllocation* a, gpointer) {
    const gpointer size = GINT_TO_POINTER((a->width << 16) | (a->height & 0xffff));
    if (g_object_get_data(G_OBJECT(dialog), SIZE_KEY) == size) return;
    g_object_set_data(G_OBJECT(dialog), SIZE_KEY, size);
    if (GTK_WIDGET_MAPPED(dialog)) scheduleMoveIn(dialog);
}

void dialogRealized(GtkWidget* dialog, gpointer) { requestFrameExtents(dialog); }

}  // namespace

void keepInWorkArea(GtkWidget* dialog) {
    g_signal_connect_after(dialog, "size-request", G_CALLBACK(boundRequest), nullptr);
    g_signal_connect_after(dialog, "size-allocate", G_CALLBACK(dialogAllocated), nullptr);
    g_signal_connect_after(dialog, "map-event", G_CALLBACK(dialogMapped), nullptr);
    g_signal_connect_after(dialog, "realize", G_CALLBACK(dialogRealized), nullptr);
}

ModalDialog::ModalDialog(GtkWidget* parent, const std::string& title, bool resizable) {
    dialog_ = newModalDialog(parent, title, resizable);
    g_object_ref_sink(dialog_);
    g_signal_connect(dialog_, "delete-event", G_CALLBACK(deleted), this);
    g_signal_connect(dialog_, "key-press-event", G_CALLBACK(keyPressed), this);
    content_ = gtk_vbox_new(FALSE, 5);
    gtk_container_set_border_width(GTK_CONTAINER(content_), 10);
    gtk_box_pack_start(GTK_BOX(GTK_DIALOG(dialog_)->vbox), content_, TRUE, TRUE, 0);
}

ModalDialog::~ModalDialog() {
    std::erase(openDialogs(), this);
    gtk_widget_destroy(dialog_);
    g_object_unref(dialog_);
    processPending();
}

void ModalDialog::addButtons(const std::vector<std::optional<std::string>>& labels, int default_id) {
    for (const ButtonSpec& s : buttonSpecs(labels)) addButton(s.label, s.id, s.id == default_id);
}

void ModalDialog::addButton(const std::string& label, int id, bool is_default) {
    GtkWidget* b = addDialogButton(dialog_, {label, id}, is_default);
    g_signal_connect(b, "clicked", G_CALLBACK(clicked), this);
    buttons_.emplace_back(id, b);
}

GtkWidget* ModalDialog::buttonWidget(int id) const {
    for (const auto& [i, b] : buttons_)
        if (i == id) return b;
    return nullptr;
}

void ModalDialog::run(GtkWidget* focus) {
    gtk_widget_show_all(GTK_DIALOG(dialog_)->vbox);
    gtk_widget_show(dialog_);
    gtk_window_present(GTK_WINDOW(dialog_));
    if (focus != nullptr) gtk_widget_grab_focus(focus);
    openDialogs().push_back(this);
    running_ = true;
    loop_.runModal();
    running_ = false;
    std::erase(openDialogs(), this);
    gtk_widget_hide(dialog_);
}

void ModalDialog::finish(int s, int b) {
    if (!running_) return;
    status = s;
    button = b;
    running_ = false;
    loop_.quit();
}

ModalDialog* ModalDialog::current() { return openDialogs().empty() ? nullptr : openDialogs().back(); }

}  // namespace tavro::gtk
