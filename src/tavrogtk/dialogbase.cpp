// The modal window base of the GTK front end's own windows.
#include "tavrogtk/dialogbase.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "tavrogtk/tkwidget.h"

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

}  // namespace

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
