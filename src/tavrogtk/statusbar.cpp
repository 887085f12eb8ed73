// The GTK status bar.
#include "tavrogtk/statusbar.h"

#include <gtk/gtk.h>

#include "engine/core/mygettext.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {

// Each cell is its own GtkStatusbar in one horizontal box, and cells_ finds it by name for later
// updates.
TavroStatusbar::TavroStatusbar(Toplevel& top) {
    box_ = gtk_hbox_new(FALSE, 0);
    struct CellSpec {
        const char* name;
        int chars;
        const char* tip;
    };
    // Widths in characters of about 7 pixels.
    const CellSpec specs[] = {{"time", 10, "Playing time"},
                              {"moves", 10, "Moves/Total moves"},
                              {"gamenumber", 32, "Game number"},
                              {"stats", 12, "Games played: won/lost"},
                              {"info", 0, nullptr}};
    // Only "info", with a width of 0, expands to fill the row and carries the resize grip; the
    // others get a fixed width, e.g. the game number at 32 × 7 = 224 pixels.
    for (const CellSpec& s : specs) {
        GtkWidget* cell = gtk_statusbar_new();
        const bool wide = s.chars == 0;
        gtk_box_pack_start(GTK_BOX(box_), cell, wide, wide, 0);
        gtk_statusbar_set_has_resize_grip(GTK_STATUSBAR(cell), wide);
        if (!wide) gtk_widget_set_size_request(cell, s.chars * 7, -1);
        if (s.tip != nullptr) gtk_widget_set_tooltip_text(cell, _(s.tip).c_str());
        gtk_widget_show(cell);
        cells_[s.name] = cell;
    }
    // The whole row is attached to the toplevel, where show() later hides or shows it as one.
    top.attach(box_, 0, 3, 4, 5, true, false);
}

TavroStatusbar::~TavroStatusbar() = default;

// Popping before pushing keeps at most one message on context 0, so each update replaces the text
// instead of stacking on it.
void TavroStatusbar::set(GtkWidget* cell, const std::string& text) {
    GtkStatusbar* bar = GTK_STATUSBAR(cell);
    gtk_statusbar_pop(bar, 0);
    gtk_statusbar_push(bar, 0, text.c_str());
}

// Help text hides the card count while it is set. A stuck mark goes in front, two spaces apart, or
// stands alone when there is nothing else.
void TavroStatusbar::showInfo() {
    std::string shown = !help_.empty() ? help_ : info_;
    if (!stuck_.empty()) shown = stuck_ + (shown.empty() ? "" : "  " + shown);
    set(cells_.at("info"), shown);
}

// The three names that share the info cell recompose it; any other known cell is set directly, and
// unknown names are ignored.
void TavroStatusbar::updateText(const std::string& field, const std::string& text) {
    if (field == "info") {
        info_ = text;
        showInfo();
    } else if (field == "help") {
        help_ = text;
        showInfo();
    } else if (field == "stuck") {
        stuck_ = text;
        showInfo();
    } else if (const auto it = cells_.find(field); it != cells_.end()) {
        set(it->second, text);
    }
}

// The colour argument is ignored: the text is set as updateText would set it.
void TavroStatusbar::configLabel(const std::string& field, const std::string& text, const std::string&) {
    updateText(field, text);
}

void TavroStatusbar::show(bool shown) {
    if (shown)
        gtk_widget_show(box_);
    else
        gtk_widget_hide(box_);
}

void TavroStatusbar::showItem(const std::string& name, bool shown) {
    const auto it = cells_.find(name);
    // The info cell is never hidden this way, since other messages share it.
    if (it == cells_.end() || name == "info") return;
    if (shown)
        gtk_widget_show(it->second);
    else
        gtk_widget_hide(it->second);
}

std::string TavroStatusbar::text(const std::string& field) const {
    const auto it = cells_.find(field);
    if (it == cells_.end()) return {};
    // The top message of context 0 is the label inside the bar's frame.
    GtkWidget* label = GTK_STATUSBAR(it->second)->label;
    return gtk_label_get_text(GTK_LABEL(label));
}

}  // namespace tavro::gtk
