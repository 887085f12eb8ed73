// The GTK menu bar from the menu tree.
#include "tavrogtk/menubar.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <set>

#include "engine/core/mygettext.h"
#include "tavrogtk/tkutil.h"
#include "tavrogtk/tkwidget.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {

// What an entry or key runs; owned by the view, so callbacks never outlive it.
struct GtkMenubarView::Binding {
    // The view that owns this binding, reached from the GTK callbacks, which get only the binding
    // pointer.
    GtkMenubarView* view;
    // Passed to run_ when not empty.
    MenuCommand command;
    // The menu variable that a check or radio entry writes and whose value sets its mark.
    std::string variable;
    // What a radio entry writes when chosen; syncVar marks the entry only while the variable holds
    // exactly this.
    std::string value;
    // A check entry writes "1" or "0" from its new state.
    bool check = false;
    bool radio = false;
};

namespace {

// The shown label with GTK's mnemonic mark before the underlined letter.
std::string mnemonic(const MenuNode& n) {
    std::string out;
    const std::string& s = n.shown;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The mark goes before the letter at byte `underline`: "New game" with underline 0 gives
        // "_New game"; an underline outside the label adds no mark.
        if (static_cast<int>(i) == n.underline) out += '_';
        // A literal underscore is doubled so GTK shows it instead of taking it as a mark: "a_b"
        // gives "a__b".
        if (s[i] == '_')
            out += "__";
        else
            out += s[i];
    }
    return out;
}

}  // namespace

GtkMenubarView::GtkMenubarView(Toplevel& top) : top_(top) {
    bar_ = gtk_menu_bar_new();
    accel_ = gtk_accel_group_new();
    // Keys bound in build go into this group, so they work wherever the focus is in the window.
    gtk_window_add_accel_group(GTK_WINDOW(top.window()), accel_);
    top.attach(bar_, 0, 3, 0, 1, true, false);
    gtk_widget_show(bar_);
}

GtkMenubarView::~GtkMenubarView() {
    // The menus may outlive this view inside the window: they no longer report to it.
    for (const auto& [name, item] : var_items_)
        g_signal_handlers_disconnect_matched(item, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_FUNC), 0, 0, nullptr,
                                             reinterpret_cast<gpointer>(forget), nullptr);
    // The key handler from build is removed only while the window still exists.
    if (key_handler_ != 0 && top_.alive()) g_signal_handler_disconnect(top_.window(), key_handler_);
    // No entry or key may reach the bindings once they are gone.
    if (top_.window() != nullptr) gtk_window_remove_accel_group(GTK_WINDOW(top_.window()), accel_);
    if (top_.alive()) gtk_widget_destroy(bar_);
    // Drops the reference the view got from gtk_accel_group_new.
    g_object_unref(accel_);
}

GtkWidget* GtkMenubarView::makeItem(const MenuNode& n) {
    GtkWidget* item = nullptr;
    // Every node gets a binding; a separator returns before storing it, so its binding is freed at
    // once.
    auto b = std::make_unique<Binding>();
    b->view = this;
    b->command = n.command;
    b->variable = n.variable;
    b->value = n.value;
    switch (n.kind) {
        case MenuNode::Kind::Separator:
            return gtk_separator_menu_item_new();
        case MenuNode::Kind::Cascade: {
            item = gtk_menu_item_new_with_mnemonic(mnemonic(n).c_str());
            GtkWidget* sub = gtk_menu_new();
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), sub);
            // Named submenus are kept so setMenuEntries can refill them later.
            if (!n.widget.empty()) submenus_[n.widget] = sub;
            // Filled recursively, so nested cascades are built before this entry is returned.
            fill(sub, n.children);
            break;
        }
        case MenuNode::Kind::Check:
            item = gtk_check_menu_item_new_with_mnemonic(mnemonic(n).c_str());
            b->check = true;
            break;
        case MenuNode::Kind::Radio:
            // A radio entry is a check item drawn as a radio button, with no GTK radio group:
            // syncVar keeps only the entries whose value matches marked.
            item = gtk_check_menu_item_new_with_mnemonic(mnemonic(n).c_str());
            gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(item), TRUE);
            b->radio = true;
            break;
        case MenuNode::Kind::Command:
            item = gtk_menu_item_new_with_mnemonic(mnemonic(n).c_str());
            break;
    }
    if (n.kind != MenuNode::Kind::Cascade) {
        Binding* raw = b.get();
        g_signal_connect(item, "activate", G_CALLBACK(+[](GtkMenuItem* w, gpointer data) {
                             auto* b = static_cast<Binding*>(data);
                             GtkMenubarView* v = b->view;
                             // syncVar raises syncing_ while it sets marks, so the changes it
                             // makes neither write the variable back nor run a command.
                             if (v->syncing_) return;
                             // setVar writes the variable and then re-marks every entry that
                             // shares it.
                             if (b->check) {
                                 const bool on = gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(w));
                                 v->setVar(b->variable, on ? "1" : "0");
                             } else if (b->radio) {
                                 v->setVar(b->variable, b->value);
                             }
                             if (!b->command.empty() && v->run_) guarded([&] { v->run_(b->command); });
                         }),
                         raw);
        // var_items_ is a multimap: several entries, such as a radio group, can share one
        // variable.
        if (!n.variable.empty()) {
            var_items_.emplace(n.variable, item);
            // syncVar reads the binding back from the widget to learn whether the entry is a radio
            // and which value it stands for.
            g_object_set_data(G_OBJECT(item), "tavro-binding", raw);
            // Rebuilt game lists destroy their entries: the view lets go of them.
            g_signal_connect(item, "destroy", G_CALLBACK(forget), raw);
        }
    }
    // The label is taken out of the item and put into a box with an optional picture before it and
    // a shortcut text at the end.
    if (!n.accelerator.empty() || n.image) {
        // The shortcut is shown only; the key itself is bound once for the window.
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
        if (child != nullptr && GTK_IS_LABEL(child)) {
            // The spacing is 20 when there is a shortcut text and 4 when there is only a picture.
            GtkWidget* box = gtk_hbox_new(FALSE, n.accelerator.empty() ? 4 : 20);
            // The extra reference keeps the label alive while it is out of any container.
            g_object_ref(child);
            gtk_container_remove(GTK_CONTAINER(item), child);
            if (n.image) {
                // The picture beside the label, as the card-back entries show theirs.
                gtk_box_pack_start(GTK_BOX(box), deferredImageWidget(n.image), FALSE, FALSE, 0);
            }
            gtk_box_pack_start(GTK_BOX(box), child, TRUE, TRUE, 0);
            g_object_unref(child);
            if (!n.accelerator.empty()) {
                GtkWidget* acc = gtk_label_new(n.accelerator.c_str());
                gtk_misc_set_alignment(GTK_MISC(acc), 1.0, 0.5);
                // Menus with check entries give the label less room than it asked for.
                gtk_misc_set_padding(GTK_MISC(acc), 8, 0);
                gtk_widget_set_sensitive(acc, FALSE);
                gtk_box_pack_end(GTK_BOX(box), acc, FALSE, FALSE, 0);
            }
            gtk_container_add(GTK_CONTAINER(item), box);
        }
    }
    if (!n.enabled) gtk_widget_set_sensitive(item, FALSE);
    // activate and setEntryState find entries by path; when two nodes share a path, the entry made
    // last wins.
    if (!n.path.empty()) entries_[n.path] = item;
    // Bindings live as long as the view, even when their entry is destroyed, so a pointer handed
    // to GTK never dangles while the view exists.
    bindings_.push_back(std::move(b));
    return item;
}

void GtkMenubarView::forget(GtkWidget* item, void* binding) {
    auto* b = static_cast<Binding*>(binding);
    auto& items = b->view->var_items_;
    // Only the pair that names this widget is removed; other entries of the same variable stay
    // tracked.
    const auto [from, to] = items.equal_range(b->variable);
    for (auto it = from; it != to; ++it)
        if (it->second == item) {
            items.erase(it);
            return;
        }
}

// Columns are used only in a GtkMenu, not in the bar, and only when some node has a column break.
void GtkMenubarView::fill(GtkWidget* menu, const std::vector<MenuNode>& nodes) {
    // A column break starts a new column, as the Tk menus' long game lists do.
    const bool columns = GTK_IS_MENU(menu) && std::any_of(nodes.begin(), nodes.end(), [](const MenuNode& n) {
                             return n.columnbreak;
                         });
    guint column = 0, row = 0;
    for (const MenuNode& n : nodes) {
        GtkWidget* item = makeItem(n);
        // Trace for A, B, C (break), D: A at column 0 row 0, B at 0/1, C at 1/0, D at 1/1. A break
        // on the first node starts at column 1 and leaves column 0 empty.
        if (columns) {
            if (n.columnbreak) {
                ++column;
                row = 0;
            }
            gtk_menu_attach(GTK_MENU(menu), item, column, column + 1, row, row + 1);
            ++row;
        } else {
            gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
        }
        gtk_widget_show_all(item);
    }
}

void GtkMenubarView::build(const MenuNode& tree, const std::vector<KeyBinding>& keys,
                           std::function<void(const MenuCommand&)> run) {
    // Set before the entries are made, although each handler reads run_ only when it fires.
    run_ = std::move(run);
    fill(bar_, tree.children);
    for (const KeyBinding& k : keys) {
        guint key = gdk_keyval_from_name(k.key.c_str());
        // Key names that GDK does not know are skipped.
        if (key == GDK_VoidSymbol || key == 0) continue;
        GdkModifierType mods = static_cast<GdkModifierType>(0);
        // "Control-" and "Command-" both mean Control and "Alt-" means Mod1; any other modifier
        // text binds the key with no modifier.
        if (k.modifier == "Control-" || k.modifier == "Command-") mods = GDK_CONTROL_MASK;
        if (k.modifier == "Alt-") mods = GDK_MOD1_MASK;
        auto b = std::make_unique<Binding>();
        b->view = this;
        b->command = k.command;
        const auto connect = [&](guint keyval) {
            GClosure* c = g_cclosure_new(G_CALLBACK(+[](GtkAccelGroup*, GObject*, guint, GdkModifierType,
                                                        gpointer data) -> gboolean {
                                             auto* b = static_cast<Binding*>(data);
                                             if (b->view->run_) guarded([&] { b->view->run_(b->command); });
                                             return TRUE;
                                         }),
                                         b.get(), nullptr);
            gtk_accel_group_connect(accel_, keyval, mods, static_cast<GtkAccelFlags>(0), c);
        };
        connect(key);
        // A letter works with Shift (or Caps Lock) too.
        const guint upper = gdk_keyval_to_upper(key);
        if (upper != key) connect(upper);
        bindings_.push_back(std::move(b));
    }
    // Variables set before build get their marks on the new entries.
    for (const auto& [name, value] : vars_) syncVar(name);
    // Any key without a binding of its own stops a running demonstration.
    key_handler_ = g_signal_connect_after(
        top_.window(), "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey* e, gpointer data) -> gboolean {
            auto* v = static_cast<GtkMenubarView*>(data);
            const gunichar c = gdk_keyval_to_unicode(e->keyval);
            // Keys with no character, such as arrows or Shift, have no Unicode value and are
            // ignored.
            if (c == 0 || !v->run_) return FALSE;
            // The zeroed buffer keeps the UTF-8 text of one character, at most six bytes,
            // terminated.
            gchar text[8] = {};
            g_unichar_to_utf8(c, text);
            guarded([&] { v->run_({"demoKeyPress", 0, text}); });
            return FALSE;
        }),
        this);
}

void GtkMenubarView::setEntryState(const std::string& path, bool enabled) {
    // An unknown path is ignored.
    if (GtkWidget* e = entry(path)) gtk_widget_set_sensitive(e, enabled);
}

GtkWidget* GtkMenubarView::entry(const std::string& path) const {
    const auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : it->second;
}

bool GtkMenubarView::activate(const std::string& path) {
    GtkWidget* e = entry(path);
    // false for an unknown path or an entry that cannot be used; otherwise the entry acts as if
    // clicked, writing its variable and running its command.
    if (e == nullptr || !GTK_WIDGET_IS_SENSITIVE(e)) return false;
    gtk_menu_item_activate(GTK_MENU_ITEM(e));
    return true;
}

std::string GtkMenubarView::getVar(const std::string& name) const {
    const auto it = vars_.find(name);
    // A variable that was never set reads as "".
    return it == vars_.end() ? std::string() : it->second;
}

void GtkMenubarView::syncVar(const std::string& name) {
    const std::string value = getVar(name);
    syncing_ = true;
    const auto [from, to] = var_items_.equal_range(name);
    for (auto it = from; it != to; ++it) {
        auto* b = static_cast<Binding*>(g_object_get_data(G_OBJECT(it->second), "tavro-binding"));
        if (b == nullptr) continue;
        // A radio entry is on when the value equals its own; a check entry is on for "1" or
        // "true", so "yes" leaves it off.
        const bool on = b->radio ? value == b->value : (value == "1" || value == "true");
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(it->second), on);
    }
    syncing_ = false;
}

void GtkMenubarView::setVar(const std::string& name, const std::string& value) {
    // The order is store, re-mark the entries, then tell on_var, so the toolbar hears of the
    // change after the menu shows it.
    vars_[name] = value;
    syncVar(name);
    if (on_var) on_var(name, value);
}

void GtkMenubarView::setMenuEntries(const std::string& widget, const std::vector<MenuNode>& entries,
                                    std::function<void(const MenuCommand&)> run) {
    const auto it = submenus_.find(widget);
    // A name that build never recorded is ignored.
    if (it == submenus_.end()) return;
    GtkWidget* menu = it->second;
    GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
    // Destroying the old entries fires their "destroy" handlers, which take them out of var_items_
    // before the new entries are added.
    for (GList* l = children; l != nullptr; l = l->next) gtk_widget_destroy(GTK_WIDGET(l->data));
    g_list_free(children);
    fill(menu, entries);
    // The new entries show the marks of their variables at once.
    std::set<std::string> variables;
    // Recurses into children, so variables of nested submenus are synced too; the set syncs each
    // variable once.
    const std::function<void(const std::vector<MenuNode>&)> collect = [&](const std::vector<MenuNode>& nodes) {
        for (const MenuNode& n : nodes) {
            if (!n.variable.empty()) variables.insert(n.variable);
            collect(n.children);
        }
    };
    collect(entries);
    for (const std::string& v : variables) syncVar(v);
}

namespace {

std::optional<std::string> chooseFile(GtkWidget* parent, const std::string& title, GtkFileChooserAction action,
                                      const std::string& dir, const std::string& file) {
    // The chooser runs modally in gtk_dialog_run and is destroyed before returning.
    GtkWidget* d = gtk_file_chooser_dialog_new(
        title.c_str(), GTK_WINDOW(parent), action, GTK_STOCK_CANCEL, GTK_RESPONSE_CANCEL,
        action == GTK_FILE_CHOOSER_ACTION_SAVE ? GTK_STOCK_SAVE : GTK_STOCK_OPEN, GTK_RESPONSE_ACCEPT, nullptr);
    if (!dir.empty()) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(d), dir.c_str());
    if (!file.empty()) gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(d), file.c_str());
    // Saving over an existing file asks first.
    if (action == GTK_FILE_CHOOSER_ACTION_SAVE)
        gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(d), TRUE);
    // The same file types as the Tk choosers offer.
    for (const auto& [name, pattern] : {std::pair{"Tavro games", "*.tvo"}, std::pair{"All files", "*"}}) {
        GtkFileFilter* f = gtk_file_filter_new();
        gtk_file_filter_set_name(f, name);
        gtk_file_filter_add_pattern(f, pattern);
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(d), f);
    }
    std::optional<std::string> out;
    // Cancel, the close box or a null file name all give no value.
    if (gtk_dialog_run(GTK_DIALOG(d)) == GTK_RESPONSE_ACCEPT) {
        gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(d));
        if (name != nullptr) {
            out = name;
            g_free(name);
        }
    }
    gtk_widget_destroy(d);
    return out;
}

}  // namespace

std::optional<std::string> GtkMenubarView::askOpenFilename(const std::string& title, const std::string& dir) {
    return chooseFile(top_.window(), title, GTK_FILE_CHOOSER_ACTION_OPEN, dir, {});
}

std::optional<std::string> GtkMenubarView::askSaveFilename(const std::string& title, const std::string& dir,
                                                           const std::string& file) {
    return chooseFile(top_.window(), title, GTK_FILE_CHOOSER_ACTION_SAVE, dir, file);
}

std::pair<int, std::string> GtkMenubarView::askGameNumber(const std::string& current) {
    std::string number = current;
    // A leading '#' is dropped: "#1234" is offered as "1234".
    if (!number.empty() && number[0] == '#') number.erase(0, 1);
    return entryDialog(top_.window(), _("Select new game number"), _("\n\nEnter new game number"), number,
                       _("&Next number"));
}

void GtkMenubarView::iconify() {
    // Does nothing when the window is gone.
    if (top_.window() != nullptr) gtk_window_iconify(GTK_WINDOW(top_.window()));
}

// Handles the GTK events that are already waiting before returning.
void GtkMenubarView::updateIdletasks() { processPending(); }

}  // namespace tavro::gtk
