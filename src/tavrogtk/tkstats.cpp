// The GTK statistics window and game status box.
#include "tavrogtk/tkstats.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "app/app.h"
#include "app/interfaceimages.h"
#include "app/statsreport.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "tavrogtk/dialogbase.h"
#include "tavrogtk/tkwidget.h"

namespace tavro::gtk {

// Turns the won/lost shares into whole degrees by truncating toward zero, so the two parts can add
// up to less than 360. A total of zero or less gives {0, 0} whatever the shares are.
std::pair<int, int> pieDegrees(int won, int lost) {
    const PieShares p = pieShares(won, lost);
    if (won + lost <= 0) return {0, 0};
    return {static_cast<int>(360 * p.won), static_cast<int>(360 * p.lost)};
}

namespace {

// Splits a time text at each ':' and reads each piece with strtol in base 10, so "1:05:30" gives
// {1, 5, 30}. A piece with no leading digits counts as 0, and an empty text gives no parts at all.
std::vector<long> timeParts(const std::string& s) {
    std::vector<long> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ':')) parts.push_back(std::strtol(part.c_str(), nullptr, 10));
    return parts;
}

}  // namespace

// Compares two times in the -1/0/1 form that a GTK sort function returns. A time with fewer parts
// sorts first, so "59:30" comes before "1:00:00". Times with the same number of parts are compared
// part by part from the left, so "1:05" comes before "1:10".
int comparePlayingTimes(const std::string& a, const std::string& b) {
    const auto pa = timeParts(a), pb = timeParts(b);
    if (pa.size() != pb.size()) return pa.size() < pb.size() ? -1 : 1;
    for (std::size_t i = 0; i < pa.size(); ++i)
        if (pa[i] != pb[i]) return pa[i] < pb[i] ? -1 : 1;
    return 0;
}

// Reads the leading number of each text with strtod, so "45%" counts as 45 and text without a
// number counts as 0. Two values that are neither less nor greater, NaN included, compare as
// equal.
int compareNumberTexts(const std::string& a, const std::string& b) {
    const double x = std::strtod(a.c_str(), nullptr), y = std::strtod(b.c_str(), nullptr);
    return x < y ? -1 : x > y ? 1 : 0;
}

namespace {

// The order must match the order in which the constructor appends the notebook pages, because a
// Page value is passed straight in as the page index.
enum Page { CURRENT, TOP, ALL, SESSION_LOG, FULL_LOG };

// xalign 0 puts the text at the left and 1 at the right; the text is always centred vertically.
GtkWidget* label(const std::string& text, double xalign = 0.0) {
    GtkWidget* l = gtk_label_new(text.c_str());
    gtk_misc_set_alignment(GTK_MISC(l), static_cast<gfloat>(xalign), 0.5);
    return l;
}

// The text is escaped before it is wrapped in <b>, so markup characters in a translated string
// show as they are.
GtkWidget* boldLabel(const std::string& text) {
    GtkWidget* l = gtk_label_new(nullptr);
    gchar* m = g_markup_printf_escaped("<b>%s</b>", text.c_str());
    gtk_label_set_markup(GTK_LABEL(l), m);
    g_free(m);
    gtk_misc_set_alignment(GTK_MISC(l), 0.0, 0.5);
    return l;
}

// Attaches the widget to exactly one table cell at (col, row), filled, with 6 px of horizontal and
// 2 px of vertical padding.
void cell(GtkWidget* table, GtkWidget* w, int col, int row) {
    gtk_table_attach(GTK_TABLE(table), w, static_cast<guint>(col), static_cast<guint>(col + 1),
                     static_cast<guint>(row), static_cast<guint>(row + 1), GTK_FILL, GTK_FILL, 6, 2);
}

// Scrollbars appear only when the child is larger than the view.
GtkWidget* scrolled(GtkWidget* child) {
    GtkWidget* s = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(s), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(s), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(s), child);
    return s;
}

// A list view over the store, the shown columns titled; with `sortable`
// each column sorts by its own stored column.
GtkWidget* listView(GtkListStore* store, const std::vector<std::string>& titles, bool sortable) {
    // Column i of the view shows store column i, so only the first titles.size() store columns are
    // visible and any later ones stay hidden data. With sorting on, a header click sorts by store
    // column i, using a custom sort function if one is set for that id.
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    gtk_tree_view_set_rules_hint(GTK_TREE_VIEW(view), TRUE);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        GtkCellRenderer* r = gtk_cell_renderer_text_new();
        GtkTreeViewColumn* c =
            gtk_tree_view_column_new_with_attributes(titles[i].c_str(), r, "text", static_cast<gint>(i), nullptr);
        gtk_tree_view_column_set_resizable(c, TRUE);
        if (sortable) gtk_tree_view_column_set_sort_column_id(c, static_cast<gint>(i));
        gtk_tree_view_append_column(GTK_TREE_VIEW(view), c);
    }
    return view;
}

// Returns a copy of the string cell and frees GLib's copy; an unset cell gives "".
std::string textAt(GtkTreeModel* m, GtkTreeIter* it, int column) {
    gchar* s = nullptr;
    gtk_tree_model_get(m, it, column, &s, -1);
    std::string out = s != nullptr ? s : "";
    g_free(s);
    return out;
}

// The store column to compare arrives through the user-data pointer set with GINT_TO_POINTER.
gint byTime(GtkTreeModel* m, GtkTreeIter* a, GtkTreeIter* b, gpointer column) {
    return comparePlayingTimes(textAt(m, a, GPOINTER_TO_INT(column)), textAt(m, b, GPOINTER_TO_INT(column)));
}

gint byNumber(GtkTreeModel* m, GtkTreeIter* a, GtkTreeIter* b, gpointer column) {
    return compareNumberTexts(textAt(m, a, GPOINTER_TO_INT(column)), textAt(m, b, GPOINTER_TO_INT(column)));
}

// One pie chart with its numbers ("total" or "session").
struct Chart {
    // Drawn by expose from the won and lost counts below.
    GtkWidget* area = nullptr;
    GtkWidget* numbers[5] = {};  // won, lost, won %, lost %, total
    // Set by show and read by expose on every repaint.
    int won = 0;
    int lost = 0;

    // Must run before show, which writes to numbers and area. There are three rows: won, lost and
    // total. Column 1 holds the counts and column 2 the percentages, and the total row has none.
    // The frame it returns is the widget to pack.
    GtkWidget* build(const std::string& title) {
        GtkWidget* frame = gtk_frame_new(title.c_str());
        GtkWidget* box = gtk_hbox_new(FALSE, 5);
        gtk_container_set_border_width(GTK_CONTAINER(box), 5);
        gtk_container_add(GTK_CONTAINER(frame), box);
        area = gtk_drawing_area_new();
        gtk_widget_set_size_request(area, 110, 80);
        // Passes this to the handler, so the Chart must live as long as its drawing area does;
        // here it is a member of the dialog.
        g_signal_connect(area, "expose-event", G_CALLBACK(expose), this);
        gtk_box_pack_start(GTK_BOX(box), area, TRUE, TRUE, 0);
        GtkWidget* t = gtk_table_new(3, 3, FALSE);
        gtk_box_pack_start(GTK_BOX(box), t, FALSE, FALSE, 0);
        cell(t, boldLabel(_("Won:")), 0, 0);
        cell(t, boldLabel(_("Lost:")), 0, 1);
        cell(t, boldLabel(_("Total:")), 0, 2);
        for (int i = 0; i < 5; ++i) numbers[i] = label({}, 1.0);
        cell(t, numbers[0], 1, 0);
        cell(t, numbers[1], 1, 1);
        cell(t, numbers[2], 2, 0);
        cell(t, numbers[3], 2, 1);
        cell(t, numbers[4], 1, 2);
        return frame;
    }
    // Stores the counts for the expose handler and fills the labels in the order that numbers[]
    // documents. The redraw request then makes the pie follow the new counts.
    void show(std::pair<int, int> counts) {
        won = counts.first;
        lost = counts.second;
        const PieShares p = pieShares(won, lost);
        const int values[5] = {won, lost, p.won_percent, p.lost_percent, won + lost};
        for (int i = 0; i < 5; ++i)
            gtk_label_set_text(GTK_LABEL(numbers[i]),
                               (std::to_string(values[i]) + (i == 2 || i == 3 ? "%" : "")).c_str());
        gtk_widget_queue_draw(area);
    }

    // The scale of 45 by 25 turns the unit circle into an ellipse 90 px wide and 50 px high. The
    // path is built in that scaled space and restored before stroking, so the outline stays 1 px
    // wide. The fill is drawn first and the black outline over it.
    static void ellipse(cairo_t* cr, double cx, double cy, double from, double span, const char* fill) {
        // GDK's arcs run counter-clockwise from three o'clock, in whole degrees.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 45, 25);
        // A full turn is drawn as a closed ellipse without a move to the centre, so no radius line
        // appears.
        if (span >= 360) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        } else {
            // A wedge starts at the centre, so closing the path adds both radii. The angles are
            // negated and drawn with arc_negative because cairo's y axis points down; this makes
            // the wedge run counter-clockwise on screen.
            cairo_move_to(cr, 0, 0);
            cairo_arc_negative(cr, 0, 0, 1, -from * M_PI / 180, -(from + span) * M_PI / 180);
        }
        cairo_close_path(cr);
        cairo_restore(cr);
        // gdk_color_parse gives 16-bit channels, and dividing by 65535 maps them onto cairo's
        // range of 0 to 1.
        GdkColor c;
        gdk_color_parse(fill, &c);
        cairo_set_source_rgb(cr, c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Repaints the whole pie on each expose and returns FALSE so that other expose handlers still
    // run.
    static gboolean expose(GtkWidget* w, GdkEventExpose*, gpointer data) {
        const auto* c = static_cast<Chart*>(data);
        cairo_t* cr = gdk_cairo_create(w->window);
        // The centre is raised by 4 px to leave room for the shadow copy drawn 9 px lower.
        const double cx = w->allocation.width / 2.0, cy = w->allocation.height / 2.0 - 4;
        // With no games the pie is a grey shadow under a light disc, with the "No games" text
        // centred on it.
        if (c->won + c->lost == 0) {
            ellipse(cr, cx, cy + 9, 0, 360, "#808080");
            ellipse(cr, cx, cy, 0, 360, "#f0f0f0");
            PangoLayout* layout = gtk_widget_create_pango_layout(w, _("No games").c_str());
            int tw = 0, th = 0;
            pango_layout_get_pixel_size(layout, &tw, &th);
            cairo_set_source_rgb(cr, 0xa0 / 255.0, 0xa0 / 255.0, 0xa0 / 255.0);
            cairo_move_to(cr, cx - tw / 2.0, cy - th / 2.0);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        } else {
            // Each pass of the loop draws one layer. The dark colours go 9 px down first and the
            // bright ones go on top at the centre, so the pie looks raised.
            const auto [won, lost] = pieDegrees(c->won, c->lost);
            for (const auto& [dy, won_colour, lost_colour] :
                 {std::tuple{9.0, "#008000", "#800000"}, std::tuple{0.0, "#00ff00", "#ff0000"}}) {
                // A part alone is the whole pie: its whole degrees (359 of them)
                // drawn as a wedge would leave a line from the centre to the rim.
                if (lost == 0) ellipse(cr, cx, cy + dy, 0, 360, won_colour);
                else if (won == 0) ellipse(cr, cx, cy + dy, 0, 360, lost_colour);
                else {
                    // The won wedge runs from 0 degrees, and the lost wedge begins where the won
                    // wedge ends.
                    ellipse(cr, cx, cy + dy, 0, won, won_colour);
                    ellipse(cr, cx, cy + dy, won, lost, lost_colour);
                }
            }
        }
        cairo_destroy(cr);
        return FALSE;
    }
};

// The constructor builds all five pages and then calls run, so open and statusBox read status and
// button right after the object is constructed.
class StatsDialog : public ModalDialog {
public:
    StatsDialog(GtkWidget* parent, Application& app, const PlayerKey& player, int gameid, Page page)
        : ModalDialog(parent, settings().TITLE + " - " + _("Statistics"), true),
          app_(app), player_(player), gameid_(gameid) {
        gtk_window_set_default_size(GTK_WINDOW(window()), 620, 440);
        // The games are taken in name order. A game is kept only if it has at least one result for
        // this player, or if it is the game asked for, even when it has never been played. Every
        // game chooser uses this same list.
        for (const int id : app.getGamesIdSortedByName()) {
            const auto [won, lost] = app.statistics.getStatsFor(player, id);
            if (won + lost > 0 || id == gameid) games_.push_back(id);
        }
        // The pages are appended in the same order as the Page values, which lets set_current_page
        // take the enum directly.
        notebook_ = gtk_notebook_new();
        gtk_box_pack_start(GTK_BOX(content()), notebook_, TRUE, TRUE, 0);
        addPage(currentPage(), _("_Current game"));
        addPage(topPage(), _("_Top 10"));
        addPage(allGamesPage(), _("_All games"));
        addPage(logPage(true), _("_Session log"));
        addPage(logPage(false), _("_Full log"));
        // Close gets id 0 and is the default button.
        addButton(mnemonicLabel(_("&Close")), 0, true);
        gtk_widget_show_all(notebook_);
        gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook_), page);
        run(buttonWidget(0));
    }
    // Closing ends the statistics loop.
    void done(int) override { finish(1, -1); }

private:
    // The tab label is a mnemonic, so the underscores in the titles become keyboard shortcuts.
    void addPage(GtkWidget* child, const std::string& title) {
        gtk_container_set_border_width(GTK_CONTAINER(child), 6);
        gtk_notebook_append_page(GTK_NOTEBOOK(notebook_), child, gtk_label_new_with_mnemonic(title.c_str()));
    }
    // The combo entries follow games_ one for one, so an active index is also a games_ index. A
    // game without info shows "?". The handler is connected only after the initial selection is
    // set, so building the combo does not call it.
    GtkWidget* gameChooser(void (*changed)(GtkComboBox*, gpointer)) {
        GtkWidget* combo = gtk_combo_box_new_text();
        int active = 0;
        for (std::size_t i = 0; i < games_.size(); ++i) {
            const GameInfo* gi = app_.getGameInfo(games_[i]);
            gtk_combo_box_append_text(GTK_COMBO_BOX(combo), gi != nullptr ? gi->name.c_str() : "?");
            if (games_[i] == gameid_) active = static_cast<int>(i);
        }
        if (!games_.empty()) gtk_combo_box_set_active(GTK_COMBO_BOX(combo), active);
        g_signal_connect(combo, "changed", G_CALLBACK(changed), this);
        return combo;
    }
    GtkWidget* chooserRow(GtkWidget* combo) {
        GtkWidget* row = gtk_hbox_new(FALSE, 6);
        gtk_box_pack_start(GTK_BOX(row), label(_("Game:")), FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(row), combo, TRUE, TRUE, 0);
        return row;
    }
    // With nothing selected (index -1) or an index out of range, it falls back to gameid_.
    int chosen(GtkComboBox* combo) const {
        const int i = gtk_combo_box_get_active(combo);
        return i >= 0 && i < static_cast<int>(games_.size()) ? games_[static_cast<std::size_t>(i)] : gameid_;
    }

    // The unary + turns the captureless lambda into the plain function pointer that gameChooser
    // takes. Changing the game here rewrites gameid_ and then redraws both charts.
    GtkWidget* currentPage() {
        GtkWidget* box = gtk_vbox_new(FALSE, 6);
        gtk_box_pack_start(GTK_BOX(box), chooserRow(gameChooser(+[](GtkComboBox* c, gpointer self) {
                               auto* d = static_cast<StatsDialog*>(self);
                               d->gameid_ = d->chosen(c);
                               d->showCharts();
                           })),
                           FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), total_.build(_("Total")), TRUE, TRUE, 0);
        gtk_box_pack_start(GTK_BOX(box), session_.build(_("Current session")), TRUE, TRUE, 0);
        // This must come after both charts are built, because show writes to their labels and
        // areas.
        showCharts();
        return box;
    }
    void showCharts() {
        total_.show(app_.statistics.getStatsFor(player_, gameid_));
        session_.show(app_.statistics.getSessionStats(player_, gameid_));
    }

    // A choice on this page redraws only this page and leaves gameid_ alone. heads[0] is never
    // used, because the header loop starts at column 1. Column 0 of each of the three rows holds
    // that row's bold title.
    GtkWidget* topPage() {
        GtkWidget* box = gtk_vbox_new(FALSE, 6);
        gtk_box_pack_start(GTK_BOX(box), chooserRow(gameChooser(+[](GtkComboBox* c, gpointer self) {
                               auto* d = static_cast<StatsDialog*>(self);
                               d->showTop(d->chosen(c));
                           })),
                           FALSE, FALSE, 0);
        GtkWidget* t = gtk_table_new(4, 4, FALSE);
        gtk_box_pack_start(GTK_BOX(box), t, FALSE, FALSE, 0);
        const char* heads[] = {"", "Minimum", "Maximum", "Average"};
        for (int c = 1; c < 4; ++c) cell(t, boldLabel(_(heads[c])), c, 0);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                top_cells_[r][c] = c == 0 ? boldLabel("") : label("", 1.0);
                cell(t, top_cells_[r][c], c, r + 1);
            }
        GtkWidget* lists = gtk_notebook_new();
        gtk_box_pack_start(GTK_BOX(box), lists, TRUE, TRUE, 0);
        const char* titles[] = {"Playing time", "Moves", "Total moves"};
        for (int i = 0; i < 3; ++i) {
            // The columns are the place (an int) followed by the game number, start time and
            // result (strings). These views are not sortable.
            top_lists_[i] = gtk_list_store_new(4, G_TYPE_INT, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING);
            GtkWidget* view = listView(top_lists_[i], {_("N"), _("Game number"), _("Started at"), _("Result")}, false);
            // After this unref the view holds the only reference to the store, so the raw pointer
            // in top_lists_ stays valid only while the view exists.
            g_object_unref(top_lists_[i]);
            gtk_notebook_append_page(GTK_NOTEBOOK(lists), scrolled(view), gtk_label_new(_(titles[i]).c_str()));
        }
        showTop(gameid_);
        return box;
    }
    // Fills at most three rows of the summary table and then refills all three lists.
    void showTop(int gameid) {
        const auto table = topTable(app_.statistics, player_, gameid);
        // A game without a win leaves the page as it was.
        if (!table) return;
        for (std::size_t r = 0; r < 3 && r < table->size(); ++r) {
            const TopTableRow& row = (*table)[r];
            const std::string texts[4] = {row.title, row.min, row.max, row.average};
            for (int c = 0; c < 4; ++c) gtk_label_set_text(GTK_LABEL(top_cells_[r][c]), texts[c].c_str());
        }
        // This is reached only when topTable returned a table. at() throws std::out_of_range if
        // the player or the game has no entry.
        const GameStat& s = app_.statistics.games_stats.at(player_).at(gameid);
        const GameStatResult* results[3] = {&s.time_result, &s.moves_result, &s.total_moves_result};
        for (int i = 0; i < 3; ++i) {
            gtk_list_store_clear(top_lists_[i]);
            // Only the first list, playing time, passes true as the last argument.
            for (const TopListRow& row : topListRows(*app_.gdb, *results[i], false, i == 0)) {
                GtkTreeIter it;
                gtk_list_store_append(top_lists_[i], &it);
                gtk_list_store_set(top_lists_[i], &it, 0, row.place, 1, row.number.c_str(), 2, row.started.c_str(),
                                   3, row.result.c_str(), -1);
            }
        }
    }

    // The store has eight columns but only seven are shown. Hidden column 7 keeps the game id, and
    // the summary row uses -1 there. The summary row is an ordinary row, so sorting moves it like
    // any other.
    GtkWidget* allGamesPage() {
        GtkListStore* store = gtk_list_store_new(8, G_TYPE_STRING, G_TYPE_INT, G_TYPE_INT, G_TYPE_INT, G_TYPE_STRING,
                                                 G_TYPE_STRING, G_TYPE_STRING, G_TYPE_INT);
        // Without a player the formatter is given an empty name.
        TavroStatsFormatter f(*app_.gdb, app_.statistics, player_.value_or(""));
        for (const StatRow& r : f.getStatResults(player_, "name", gameid_)) {
            GtkTreeIter it;
            gtk_list_store_append(store, &it);
            gtk_list_store_set(store, &it, 0, r.name.c_str(), 1, r.played, 2, r.won, 3, r.lost, 4, r.time.c_str(), 5,
                               r.moves.c_str(), 6, r.percent.c_str(), 7, r.gameid, -1);
        }
        const StatSummary& sum = f.getStatSummary();
        const std::string total = totalLabel(sum);
        std::ostringstream moves;
        // Uses stream formatting to turn the summary's move count into text for the string column.
        moves << sum.moves;
        GtkTreeIter it;
        gtk_list_store_append(store, &it);
        // The Played column of the summary row is won plus lost.
        gtk_list_store_set(store, &it, 0, total.c_str(), 1, sum.won + sum.lost, 2, sum.won, 3, sum.lost, 4,
                           sum.time.c_str(), 5, moves.str().c_str(), 6, sum.percent.c_str(), 7, -1, -1);
        GtkTreeSortable* sortable = GTK_TREE_SORTABLE(store);
        // Columns 4 to 6 hold times, numbers and percentages as text, and plain string order would
        // put "10" before "9". The custom functions parse the text instead, and each gets its
        // column number as user data. Columns 1 to 3 are ints and sort natively.
        gtk_tree_sortable_set_sort_func(sortable, 4, byTime, GINT_TO_POINTER(4), nullptr);
        gtk_tree_sortable_set_sort_func(sortable, 5, byNumber, GINT_TO_POINTER(5), nullptr);
        gtk_tree_sortable_set_sort_func(sortable, 6, byNumber, GINT_TO_POINTER(6), nullptr);
        // Raw pointer; after the unref below it stays valid only while the view holds the store.
        all_games_ = store;
        GtkWidget* view = listView(store,
                                   {_("Game"), _("Played"), _("Won"), _("Lost"), _("Playing time"), _("Moves"),
                                    _("% won")},
                                   true);
        g_object_unref(store);
        return scrolled(view);
    }

    // The session log is looked up by PlayerKey as it stands, while the full log needs an actual
    // player name. If no records are found the store stays empty. Of the five columns only four
    // are shown; the int status in column 4 is hidden.
    GtkWidget* logPage(bool session) {
        GtkListStore* store = gtk_list_store_new(5, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING, G_TYPE_STRING,
                                                 G_TYPE_INT);
        const std::vector<LogRecord>* records = nullptr;
        if (session) {
            const auto it = app_.statistics.session_games.find(player_);
            if (it != app_.statistics.session_games.end()) records = &it->second;
        } else if (player_) {
            const auto it = app_.statistics.prev_games.find(*player_);
            if (it != app_.statistics.prev_games.end()) records = &it->second;
        }
        // The demo has no log.
        if (records != nullptr && player_) {
            TavroStatsFormatter f(*app_.gdb, app_.statistics, *player_);
            int count = 0;
            for (const LogRow& r : f.getLogResults(*records)) {
                GtkTreeIter it;
                gtk_list_store_append(store, &it);
                gtk_list_store_set(store, &it, 0, r.name.c_str(), 1, r.number.c_str(), 2, r.date.c_str(), 3,
                                   r.status_text.c_str(), 4, r.status, -1);
                if (++count > LOG_MAX_ROWS) break;
            }
        }
        (session ? session_log_ : full_log_) = store;
        // Sorting uses GTK's default order on the text of each column.
        GtkWidget* view = listView(store, {_("Game"), _("Game number"), _("Started at"), _("Status")}, true);
        g_object_unref(store);
        return scrolled(view);
    }

    // A reference, so the dialog must not outlive the application.
    Application& app_;
    PlayerKey player_;
    // The starting selection for every chooser; only the Current game chooser changes it
    // afterwards.
    int gameid_;
    std::vector<int> games_;
    GtkWidget* notebook_ = nullptr;
    Chart total_, session_;
    // Row r holds row r of the top table, and column 0 holds its title.
    GtkWidget* top_cells_[3][4] = {};
    GtkListStore* top_lists_[3] = {};

public:
    // These point into stores owned by their views and are valid only while the dialog's widgets
    // exist.
    GtkListStore* all_games_ = nullptr;
    GtkListStore* session_log_ = nullptr;
    GtkListStore* full_log_ = nullptr;
};

}  // namespace

StatsWindowResult GtkStatsWindows::open(int mode, const PlayerKey& player, int gameid) {
    // Mode 102 opens All games, 105 opens Top 10, 103 opens Full log and 104 opens Session log;
    // any other value opens Current game.
    const Page page = mode == 102 ? ALL : mode == 105 ? TOP : mode == 103 ? FULL_LOG : mode == 104 ? SESSION_LOG
                                                                                                  : CURRENT;
    StatsDialog d(parent_, app_, player, gameid, page);
    // This window chooses no game for the loop.
    return {d.status, d.button, std::nullopt, std::nullopt};
}

// The text argument is not used.
StatsWindowResult GtkStatsWindows::statistics(int mode, const PlayerKey& player, int gameid, const std::string&) {
    return open(mode, player, gameid);
}

// Opens on the running game's id, or on 0 when no game is loaded.
StatsWindowResult GtkStatsWindows::log(int mode, const PlayerKey& player, const std::string&) {
    int gameid = 0;
    if (app_.game != nullptr) gameid = app_.game->id;
    return open(mode, player, gameid);
}

// The button that closes the box is returned: 101 for Statistics... and 0 for OK. The caller
// decides what follows.
StatsWindowResult GtkStatsWindows::statusBox(const std::string& text) {
    struct Box : ModalDialog {
        Box(GtkWidget* parent, Application& app, const std::string& text) : ModalDialog(parent, _("Game status")) {
            GtkWidget* row = gtk_hbox_new(FALSE, 0);
            gtk_box_pack_start(GTK_BOX(content()), row, TRUE, TRUE, 0);
            const GImages* g = app.gimages;
            // The fourth interface logo is used only when it exists and is set; otherwise the
            // stock info icon is shown.
            if (g != nullptr && g->logos.size() > 3 && g->logos[3]) {
                gtk_box_pack_start(GTK_BOX(row), imageWidget(*g->logos[3]), FALSE, FALSE, 20);
            } else {
                gtk_box_pack_start(GTK_BOX(row), gtk_image_new_from_stock(GTK_STOCK_DIALOG_INFO, GTK_ICON_SIZE_DIALOG),
                                   FALSE, FALSE, 20);
            }
            GtkWidget* l = gtk_label_new(text.c_str());
            gtk_misc_set_alignment(GTK_MISC(l), 0.0, 0.5);
            // Adds 20 px of space around the text on every side.
            gtk_misc_set_padding(GTK_MISC(l), 20, 20);
            gtk_box_pack_start(GTK_BOX(row), l, TRUE, TRUE, 0);
            addButton(mnemonicLabel(_("&Statistics...")), 101);
            addButton(mnemonicLabel(_("&OK")), 0, true);
            run(buttonWidget(0));
        }
    } d(parent_, app_, text);
    return {d.status, d.button, std::nullopt, std::nullopt};
}

}  // namespace tavro::gtk
