// The GTK toolbar.
#include "tavrogtk/toolbar.h"

#include <gtk/gtk.h>

#include <filesystem>

#include "app/pictureimage.h"
#include "app/toolbarlayout.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/io/imagefiles.h"
#include "tavrogtk/tkutil.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {

namespace {

// Only ASCII letters change; the cast to unsigned char keeps bytes above 127 valid for
// std::tolower. "Pause" becomes "pause", which is the picture's file name, the key in buttons_ and
// the name given to the command layer.
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The button's picture from the folder, the first image extension that exists.
GtkWidget* icon(const std::string& dir, const std::string& name) {
    // No folder means no picture, and the button shows its text instead.
    if (dir.empty()) return nullptr;
    // Extensions are tried in IMAGE_EXTENSIONS order and the first regular file wins; the
    // error_code keeps a failed file check from throwing.
    for (const auto& ext : IMAGE_EXTENSIONS()) {
        const std::filesystem::path file = std::filesystem::path(dir) / (name + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // A file that exists but fails to load gives no picture; the later extensions are not
        // tried.
        try {
            return imageWidget(*loadImage(file.string(), true));
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

// Builds one tool item per entry of toolbarEntrySpecs, in order, skipping Label entries; the
// toolbar stays out of the window until showSide first attaches it.
TavroToolbarTk::TavroToolbarTk(Toplevel& top, TavroMenubar* menubar, const std::string& dir)
    : commands(menubar), top_(top) {
    toolbar_ = gtk_toolbar_new();
    // The toolbar is owned by this object's own reference, so it survives being out of the table
    // before its first attach and between moves in showSide; the destructor drops that reference.
    g_object_ref_sink(toolbar_);
    gtk_toolbar_set_tooltips(GTK_TOOLBAR(toolbar_), TRUE);
    for (const ToolbarEntrySpec& s : toolbarEntrySpecs()) {
        GtkToolItem* item = nullptr;
        if (s.kind == ToolbarEntryKind::Separator) {
            item = gtk_separator_tool_item_new();
        } else if (s.kind == ToolbarEntryKind::Label) {
            continue;  // no player field
        } else {
            const std::string name = lower(s.label);
            GtkWidget* picture = icon(dir, name);
            if (s.kind == ToolbarEntryKind::Check) {
                item = gtk_toggle_tool_button_new();
                gtk_tool_button_set_label(GTK_TOOL_BUTTON(item), _(s.label).c_str());
                if (picture != nullptr) gtk_tool_button_set_icon_widget(GTK_TOOL_BUTTON(item), picture);
                g_signal_connect(item, "toggled", G_CALLBACK(&TavroToolbarTk::clicked), this);
            } else {
                item = gtk_tool_button_new(picture, _(s.label).c_str());
                g_signal_connect(item, "clicked", G_CALLBACK(&TavroToolbarTk::clicked), this);
            }
            std::string tip = _(s.tooltip);
            // Only the first "%s" of the translated tooltip becomes the game's title.
            if (const auto at = tip.find("%s"); at != std::string::npos) tip.replace(at, 2, settings().TITLE);
            gtk_tool_item_set_tooltip_text(item, tip.c_str());
            // The item owns this copy of the name and frees it with g_free when it goes; clicked
            // reads it back.
            g_object_set_data_full(G_OBJECT(item), "tavro-button", g_strdup(name.c_str()), g_free);
            buttons_[name] = GTK_WIDGET(item);
            // A button whose window comes later stays greyed out.
            if (menubar != nullptr && !menubar->available(TavroToolbar::commandOf(name).op))
                gtk_widget_set_sensitive(GTK_WIDGET(item), FALSE);
        }
        gtk_toolbar_insert(GTK_TOOLBAR(toolbar_), item, -1);
        gtk_widget_show_all(GTK_WIDGET(item));
    }
    // Pictures only when a folder was given, text only otherwise.
    gtk_toolbar_set_style(GTK_TOOLBAR(toolbar_), dir.empty() ? GTK_TOOLBAR_TEXT : GTK_TOOLBAR_ICONS);
}

TavroToolbarTk::~TavroToolbarTk() {
    // The handlers are disconnected first, so no signal raised while the buttons go can reach this
    // object.
    for (auto& [name, b] : buttons_) g_signal_handlers_disconnect_by_data(b, this);
    gtk_widget_destroy(toolbar_);
    g_object_unref(toolbar_);
}

void TavroToolbarTk::clicked(GtkWidget* button, void* self) {
    auto* t = static_cast<TavroToolbarTk*>(self);
    // Set while setPaused moves the Pause toggle, so following the menu's state does not run the
    // command again.
    if (t->syncing_) return;
    const char* name = static_cast<const char*>(g_object_get_data(G_OBJECT(button), "tavro-button"));
    if (name != nullptr) guarded([&] { t->commands.press(name); });
}

void TavroToolbarTk::click(const std::string& name) {
    GtkWidget* b = button(name);
    if (b == nullptr || !GTK_WIDGET_IS_SENSITIVE(b)) return;
    // Flipping a toggle emits "toggled", which reaches clicked just as a player's press would.
    if (GTK_IS_TOGGLE_TOOL_BUTTON(b))
        gtk_toggle_tool_button_set_active(GTK_TOGGLE_TOOL_BUTTON(b),
                                          !gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(b)));
    else
        g_signal_emit_by_name(b, "clicked");
}

GtkWidget* TavroToolbarTk::button(const std::string& name) const {
    const auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

void TavroToolbarTk::setPaused(bool paused) {
    GtkWidget* b = button("pause");
    if (b == nullptr) return;
    syncing_ = true;
    gtk_toggle_tool_button_set_active(GTK_TOGGLE_TOOL_BUTTON(b), paused);
    syncing_ = false;
}

void TavroToolbarTk::showButton(const std::string& name, bool shown) {
    if (GtkWidget* b = button(name)) {
        if (shown)
            gtk_widget_show(b);
        else
            gtk_widget_hide(b);
    }
}

void TavroToolbarTk::setEnabled(const std::string& name, bool enabled) {
    if (GtkWidget* b = button(name)) gtk_widget_set_sensitive(b, enabled);
}

int TavroToolbarTk::showSide(int side) {
    // Side 0 only hides the toolbar and leaves it in its cell. Otherwise the cells are top (1,1),
    // bottom (1,3), left (0,2) and right (2,2). For example, side 3 gives column 0, row 2 and a
    // vertical bar, while any number from 4 up keeps the right cell.
    if (side == commands.side) return 0;
    commands.side = side;
    if (side == 0) {
        gtk_widget_hide(toolbar_);
        return 1;
    }
    int col = 2;
    int row = 2;
    if (side == 1) {
        col = 1;
        row = 1;
    } else if (side == 2) {
        col = 1;
        row = 3;
    } else if (side == 3) {
        col = 0;
        row = 2;
    }
    gtk_toolbar_set_orientation(GTK_TOOLBAR(toolbar_),
                                side == 1 || side == 2 ? GTK_ORIENTATION_HORIZONTAL : GTK_ORIENTATION_VERTICAL);
    // The toolbar is taken out of its old cell before it is attached again; the reference taken in
    // the constructor keeps it alive in between.
    if (attached_) gtk_container_remove(GTK_CONTAINER(top_.table()), toolbar_);
    top_.attach(toolbar_, col, col + 1, row, row + 1, false, false);
    attached_ = true;
    gtk_widget_show(toolbar_);
    return 1;
}

}  // namespace tavro::gtk
