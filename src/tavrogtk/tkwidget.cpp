// The GTK dialog core and the engine's message boxes.
#include "tavrogtk/tkwidget.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <utility>
#include <vector>

#include "app/app.h"
#include "app/help.h"
#include "engine/core/mygettext.h"
#include "engine/io/platform.h"
#include "tavrogtk/dialogbase.h"
#include "tavrogtk/tkutil.h"

namespace tavro::gtk {

// "&" marks the next character as the mnemonic ("_" for GTK), "&&" gives a literal "&", and a
// literal "_" is doubled so GTK shows it as typed: "Save && &Quit_now" gives "Save & _Quit__now".
std::string mnemonicLabel(const std::string& label) {
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        const char c = label[i];
        if (c == '&' && i + 1 < label.size() && label[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (c == '&') {
            out += '_';
        } else if (c == '_') {
            out += "__";
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<ButtonSpec> buttonSpecs(const std::vector<std::optional<std::string>>& strings) {
    std::vector<ButtonSpec> out;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        // Null, empty and "sep" strings make no button, but each kept one keeps its index as id:
        // {"&Yes", "sep", "&No"} gives ids 0 and 2.
        if (!strings[i] || strings[i]->empty() || *strings[i] == "sep") continue;
        out.push_back({mnemonicLabel(*strings[i]), static_cast<int>(i)});
    }
    return out;
}

namespace {

// One modal run: the dialog, its loop and its answer.
struct Modal {
    GtkWidget* dialog = nullptr;
    MainLoop loop;
    // These defaults are the answer when the box is closed without a button.
    int status = DIALOG_CANCELLED;
    int button = -1;
    std::string text;
    GtkWidget* entry = nullptr;
    // The GLib source of the self-closing timer, or 0 when none is pending.
    guint timer = 0;
    int timeout = 0;  // ms, counted from when the box shows
    bool done = false;

    void finish(int s, int b) {
        // The first answer wins; a click, Escape or timeout arriving before the loop returns is
        // ignored.
        if (done) return;
        done = true;
        status = s;
        button = b;
        // The entry's text is read here, while the widget still exists.
        if (entry != nullptr) text = gtk_entry_get_text(GTK_ENTRY(entry));
        loop.quit();
    }
};

std::vector<Modal*>& openModals() {
    // A stack of running dialogs, innermost last; currentDialog and clickDialogButton use its top.
    static std::vector<Modal*> modals;
    return modals;
}

void clicked(GtkButton* b, gpointer data) {
    auto* m = static_cast<Modal*>(data);
    // Answers the id that addDialogButton stored on the button.
    m->finish(DIALOG_BUTTON, GPOINTER_TO_INT(g_object_get_data(G_OBJECT(b), "tavro-button-id")));
}

gboolean deleted(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<Modal*>(data)->finish(DIALOG_CANCELLED, -1);
    // TRUE keeps GTK from destroying the window; runModal destroys it once the loop has ended.
    return TRUE;
}

gboolean keyPressed(GtkWidget*, GdkEventKey* e, gpointer data) {
    // Other keys return FALSE and go on to the dialog, so Enter still reaches the default button.
    if (e->keyval != GDK_Escape) return FALSE;
    static_cast<Modal*>(data)->finish(DIALOG_CANCELLED, -1);
    return TRUE;
}

gboolean timedOut(gpointer data) {
    auto* m = static_cast<Modal*>(data);
    // Cleared first because returning FALSE ends this source, and runModal must not remove it
    // again.
    m->timer = 0;
    m->finish(DIALOG_TIMEOUT, -1);
    return FALSE;
}

void makeButtons(Modal& m, const std::vector<ButtonSpec>& specs, int default_id) {
    for (const ButtonSpec& s : specs)
        g_signal_connect(addDialogButton(m.dialog, s, s.id == default_id), "clicked", G_CALLBACK(clicked), &m);
}

GtkWidget* newDialog(Modal& m, GtkWidget* parent, const std::string& title) {
    m.dialog = newModalDialog(parent, title, false);
    g_signal_connect(m.dialog, "delete-event", G_CALLBACK(deleted), &m);
    g_signal_connect(m.dialog, "key-press-event", G_CALLBACK(keyPressed), &m);
    return GTK_DIALOG(m.dialog)->vbox;
}

// A box that closes itself counts its time from when it shows: on a busy
// machine the window manager may map it long after it was made.
gboolean shown(GtkWidget*, GdkEvent*, gpointer data) {
    auto* m = static_cast<Modal*>(data);
    if (m->timeout > 0 && m->timer == 0 && !m->done)
        m->timer = g_timeout_add(static_cast<guint>(std::exchange(m->timeout, 0)), timedOut, m);
    return FALSE;
}

void runModal(Modal& m, int timeout) {
    m.timeout = timeout;
    if (timeout > 0) g_signal_connect(m.dialog, "map-event", G_CALLBACK(shown), &m);
    gtk_widget_show(m.dialog);
    gtk_window_present(GTK_WINDOW(m.dialog));
    // Registered only for the loop's duration, so clickDialogButton reaches it only while it
    // waits.
    openModals().push_back(&m);
    m.loop.runModal();
    std::erase(openModals(), &m);
    // A timer that has not fired yet is removed here, so it cannot reach this Modal after its
    // owner returns.
    if (m.timer != 0) g_source_remove(m.timer);
    gtk_widget_destroy(m.dialog);
    m.dialog = nullptr;
    // Lets the destroyed dialog's events and redraws be handled before control returns to the
    // caller.
    processPending();
}

const char* stockIcon(const std::string& bitmap) {
    if (bitmap == "info") return GTK_STOCK_DIALOG_INFO;
    if (bitmap == "error") return GTK_STOCK_DIALOG_ERROR;
    if (bitmap == "warning") return GTK_STOCK_DIALOG_WARNING;
    if (bitmap == "question" || bitmap == "questhead") return GTK_STOCK_DIALOG_QUESTION;
    // An unknown name gives no icon.
    return nullptr;
}

gboolean urlPressed(GtkWidget*, GdkEventButton*, gpointer url) {
    openURL(static_cast<const char*>(url));
    return TRUE;
}

void urlRealized(GtkWidget* w, gpointer) {
    GdkCursor* c = gdk_cursor_new(GDK_HAND2);
    // Set on "realize" because the widget's GdkWindow exists only from then on; the window holds
    // its own reference to the cursor.
    gdk_window_set_cursor(w->window, c);
    gdk_cursor_unref(c);
}

}  // namespace

GtkWidget* newModalDialog(GtkWidget* parent, const std::string& title, bool resizable) {
    // Throws GtkInitError when there is no display.
    initGtk();
    GtkWidget* d = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(d), title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(d), resizable ? TRUE : FALSE);
    // A parent that is not a window leaves the dialog centred on the screen.
    if (parent != nullptr && GTK_IS_WINDOW(parent)) {
        gtk_window_set_transient_for(GTK_WINDOW(d), GTK_WINDOW(parent));
        gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER);
    }
    gtk_window_set_modal(GTK_WINDOW(d), TRUE);
    keepInWorkArea(d);
    return d;
}

GtkWidget* addDialogButton(GtkWidget* dialog, const ButtonSpec& spec, bool is_default) {
    GtkWidget* b = gtk_button_new_with_mnemonic(spec.label.c_str());
    // CAN_DEFAULT must be set before grab_default can make the button the one Enter activates.
    GTK_WIDGET_SET_FLAGS(b, GTK_CAN_DEFAULT);
    g_object_set_data(G_OBJECT(b), "tavro-button-id", GINT_TO_POINTER(spec.id));
    gtk_box_pack_start(GTK_BOX(GTK_DIALOG(dialog)->action_area), b, FALSE, FALSE, 0);
    gtk_widget_show(b);
    if (is_default) {
        gtk_widget_grab_default(b);
        gtk_widget_grab_focus(b);
    }
    return b;
}

GtkWidget* currentDialog() { return openModals().empty() ? nullptr : openModals().back()->dialog; }

// Answers the innermost dialog as if button `id` were pressed; answers false when no dialog is
// open.
bool clickDialogButton(int id) {
    if (openModals().empty()) return false;
    openModals().back()->finish(DIALOG_BUTTON, id);
    return true;
}

DialogResult messageDialog(GtkWidget* parent, const MessageDialogArgs& args) {
    Modal m;
    GtkWidget* vbox = newDialog(m, parent, args.title);
    GtkWidget* box = gtk_hbox_new(FALSE, 5);
    gtk_container_set_border_width(GTK_CONTAINER(box), 5);
    gtk_box_pack_start(GTK_BOX(vbox), box, TRUE, TRUE, 0);
    GtkWidget* picture = nullptr;
    // An engine picture wins over the stock icon; "left" packs it before the text, and any other
    // side packs it at the end.
    if (args.image) {
        picture = imageWidget(*args.image);
    } else if (const char* stock = stockIcon(args.bitmap)) {
        picture = gtk_image_new_from_stock(stock, GTK_ICON_SIZE_DIALOG);
    }
    if (picture != nullptr && args.image_side == "left")
        gtk_box_pack_start(GTK_BOX(box), picture, FALSE, FALSE, 10);
    GtkWidget* texts = gtk_vbox_new(FALSE, 5);
    gtk_box_pack_start(GTK_BOX(box), texts, TRUE, TRUE, 0);
    if (picture != nullptr && args.image_side != "left") gtk_box_pack_end(GTK_BOX(box), picture, FALSE, FALSE, 10);
    GtkWidget* label = gtk_label_new(args.text.c_str());
    gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
    gtk_misc_set_padding(GTK_MISC(label), args.padx, 20);
    gtk_box_pack_start(GTK_BOX(texts), label, TRUE, TRUE, 0);
    if (!args.url.empty()) {
        // The web address as a link: a press opens it in the browser.
        GtkWidget* events = gtk_event_box_new();
        GtkWidget* link = gtk_label_new(nullptr);
        gchar* markup = g_markup_printf_escaped("<span foreground=\"blue\" underline=\"single\">%s</span>",
                                                args.url.c_str());
        gtk_label_set_markup(GTK_LABEL(link), markup);
        g_free(markup);
        gtk_container_add(GTK_CONTAINER(events), link);
        g_signal_connect_data(events, "button-press-event", G_CALLBACK(urlPressed), g_strdup(args.url.c_str()),
                              [](gpointer data, GClosure*) { g_free(data); }, static_cast<GConnectFlags>(0));
        g_signal_connect(events, "realize", G_CALLBACK(urlRealized), nullptr);
        gtk_box_pack_start(GTK_BOX(texts), events, FALSE, FALSE, 0);
    }
    gtk_widget_show_all(box);
    // The button with id 0 (the first string, if it is kept) gets the focus and Enter.
    makeButtons(m, buttonSpecs(args.strings), 0);
    runModal(m, args.timeout);
    return {m.status, m.button};
}

std::pair<int, std::string> entryDialog(GtkWidget* parent, const std::string& title, const std::string& label,
                                        const std::string& value, const std::string& second) {
    Modal m;
    GtkWidget* vbox = newDialog(m, parent, title);
    GtkWidget* box = gtk_vbox_new(FALSE, 10);
    gtk_container_set_border_width(GTK_CONTAINER(box), 10);
    gtk_box_pack_start(GTK_BOX(vbox), box, TRUE, TRUE, 0);
    if (!label.empty()) gtk_box_pack_start(GTK_BOX(box), gtk_label_new(label.c_str()), FALSE, FALSE, 0);
    m.entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(m.entry), value.c_str());
    gtk_entry_set_activates_default(GTK_ENTRY(m.entry), TRUE);
    gtk_box_pack_start(GTK_BOX(box), m.entry, FALSE, FALSE, 0);
    gtk_widget_show_all(box);
    // OK answers 0, the optional second button 1 and Cancel -1; Enter in the entry activates OK.
    std::vector<ButtonSpec> specs{{mnemonicLabel(_("&OK")), 0}};
    if (!second.empty()) specs.push_back({mnemonicLabel(second), 1});
    specs.push_back({mnemonicLabel(_("&Cancel")), -1});
    makeButtons(m, specs, 0);
    gtk_widget_grab_focus(m.entry);
    runModal(m, 0);
    // Closing or Escape gives (-1, value) and Cancel gives value too; OK and the second button
    // give the typed text.
    if (m.status != DIALOG_BUTTON) return {-1, value};
    return {m.button, m.button == -1 ? value : m.text};
}

std::optional<std::string> colorDialog(GtkWidget* parent, const std::string& title, const std::string& start) {
    GtkWidget* d = gtk_color_selection_dialog_new(title.c_str());
    gtk_window_set_transient_for(GTK_WINDOW(d), GTK_WINDOW(parent));
    gtk_window_set_position(GTK_WINDOW(d), GTK_WIN_POS_CENTER_ON_PARENT);
    gtk_widget_hide(GTK_COLOR_SELECTION_DIALOG(d)->help_button);
    GtkColorSelection* sel = GTK_COLOR_SELECTION(GTK_COLOR_SELECTION_DIALOG(d)->colorsel);
    GdkColor c;
    // A start colour GDK cannot parse leaves the chooser's default; only OK yields a colour.
    if (gdk_color_parse(start.c_str(), &c)) gtk_color_selection_set_current_color(sel, &c);
    std::optional<std::string> chosen;
    if (gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_OK) {
        gtk_color_selection_get_current_color(sel, &c);
        chosen = colorText(c.red, c.green, c.blue);
    }
    gtk_widget_destroy(d);
    return chosen;
}

DialogResult GtkDialogs::message(const MessageDialogArgs& args) { return messageDialog(parent, args); }

DialogResult GtkDialogs::exception(const std::string& title, const std::string& text,
                                   const std::string& description) {
    MessageDialogArgs a;
    a.title = title.empty() ? std::string(_("Error")) : title;
    a.text = text;
    // The description follows after a blank line: "Failed" and "details" give "Failed\n\ndetails".
    if (!a.text.empty() && a.text.back() != '\n') a.text += '\n';
    a.text += '\n' + description;
    a.bitmap = "error";
    return messageDialog(parent, a);
}

int GtkDialogs::helpAbout(int timeout) {
    // With an application, its own about box is shown; otherwise the texts are built here, and the
    // button label depends on whether the box closes itself.
    if (app != nullptr) return help_about(*app, timeout, true);
    const AboutTexts texts = aboutTexts(false);
    MessageDialogArgs args;
    args.title = texts.title;
    args.text = texts.text;
    args.url = texts.url;
    args.strings = {std::string(timeout > 0 ? _("&Enjoy") : _("&Nice"))};
    args.timeout = timeout;
    return about(args).status;
}

}  // namespace tavro::gtk
