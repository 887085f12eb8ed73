// The classic statistics windows.
#include "tk/tkstats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app.h"
#include "app/statsreport.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "tk/progressiondialog.h"
#include "ui/tktile/scrolledcanvas.h"
#include "ui/tktile/tkhooks.h"
#include "ui/tktile/tkimage.h"

namespace tavro::classic {

using tktile::Obj;

namespace {

// Yields null when there are no images or fewer than n + 1 logos, so callers fall back to no
// image.
ImageRef logo(const Application& app, std::size_t n) {
    const GImages* g = app.gimages;
    if (g == nullptr || g->logos.size() <= n) return nullptr;
    return g->logos[n];
}

std::string topLabel() { return std::string(settings().TOP_TITLE) + "..."; }

int measure(tktile::Interp& t, const Obj& font, const std::string& text) {
    return t.integer({"font", "measure", font, text});
}

// Rounds half to the even neighbour.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// The canvas's text colour: the option database's foreground, else its insertion cursor's colour.
std::string canvasForeground(tktile::Interp& t, const std::string& canvas) {
    // A Tcl error from the option database counts as no value, and the canvas's insertion cursor
    // colour is used instead.
    std::string fg;
    try {
        fg = t.str({"option", "get", canvas, "foreground", "Foreground"});
    } catch (const tktile::TclError&) {
    }
    return fg.empty() ? t.str({canvas, "cget", "-insertbackground"}) : fg;
}

}  // namespace

// ---- The current game's charts ----

SingleGame_StatsDialog::SingleGame_StatsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                               Application& app, const PlayerKey& player, int gameid)
    : QelDialog(tk, parent_, title, false, 0, widgets()), app_(app) {
    auto& t = tk_.tk;
    DialogKw kw;
    // The button ids 102 and 105 match the modes that the statistics window handles, and 302 is
    // the reset.
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::pair(_("&All games..."), 102),
                  ButtonSpec::pair(topLabel(), 105), ButtonSpec::pair(_("&Reset..."), 302)};
    kw.default_ = 0;
    kw.padx = kw.pady = 10;
    if (const ImageRef l = logo(app_, 5)) {
        kw.image = l;
        kw.image_padx = 10;
        kw.image_pady = 20;
    }
    kw = initKw(kw);
    t.call({"wm", "minsize", top, 200, 200});
    const auto [content, bottom] = createFrames(kw);
    createBitmaps(content, kw);
    const Obj font = tktile::fontObj(app_.getFont("default"));
    // The longest label is picked by byte count, not by width on screen; the measured width plus
    // 10 gives t1.
    std::string longest;
    for (const std::string& s : {std::string(_("Won:")), std::string(_("Lost:")), std::string(_("Total:"))})
        if (s.size() > longest.size()) longest = s;
    const int t1 = measure(t, font, longest) + 10;
    // x0 is the labels' left edge. The counts end 16 before x1, and the percentages end at x2. For
    // example, with t1 = 50, x1 = 255 and x2 = 300.
    tab_x_[0] = 160;
    tab_x_[1] = 160 + t1 + 45;
    tab_x_[2] = 160 + t1 + 90;
    // The line spacing is at least 20. For example, a linespace of 17 gives 22, and rows at 22, 44
    // and 81, with 91 as the chart's bottom mark.
    const int ls = std::max(20, t.integer({"font", "metrics", font, "-linespace"}) + 5);
    tab_y_[0] = ls;
    tab_y_[1] = 2 * ls;
    tab_y_[2] = 3 * ls + 15;
    tab_y_[3] = 3 * ls + 25;
    // Texts are drawn d_ above their row. For example, an ascent of 14 gives d_ = 2.
    d_ = (t.integer({"font", "metrics", font, "-ascent"}) - 10) / 2;
    const auto [won, lost] = app_.statistics.getStatsFor(player, gameid);
    const auto [swon, slost] = app_.statistics.getSessionStats(player, gameid);
    canvases[0] = content + ".total";
    canvases[1] = content + ".session";
    drawChart(canvases[0], _("Total"), won, lost);
    drawChart(canvases[1], _("Current session"), swon, slost);
    mainloop(createButtons(bottom, kw), kw.timeout);
}

void SingleGame_StatsDialog::drawChart(const std::string& c, const std::string& title, int won, int lost) {
    auto& t = tk_.tk;
    // The canvas is 20 pixels wider than the percentage column and 20 higher than the last row
    // mark.
    const int w = tab_x_[2] + 20, h = tab_y_[3] + 20;
    t.call({"canvas", c, "-width", w, "-height", h, "-highlightthickness", 0});
    t.call({"pack", c, "-side", "top", "-padx", 20, "-pady", 10});
    const std::string fg = canvasForeground(t, c);
    // The frame's right and bottom edges inside the canvas, where they are seen.
    t.call({c, "create", "rectangle", 2, 7, w - 1, h - 1, "-outline", "#7f7f7f"});
    const std::string label = c + ".title";
    t.call({"label", label, "-text", title, "-borderwidth", 0, "-padx", 3, "-pady", 1});
    // The title label is embedded at the top left and moved up by d_, as the texts are.
    t.call({c, "create", "window", 20, -d_, "-window", label, "-anchor", "nw"});
    const int x0 = tab_x_[0], x1 = tab_x_[1], x2 = tab_x_[2];
    // pieShares is called here even with no games, but its percentages are used only when there
    // are games.
    const PieShares p = pieShares(won, lost);
    if (won + lost > 0) {
        // A whole disc is an oval: an arc of 360 degrees draws both its coinciding radii.
        const auto pie = [&](int top_y, const char* green, const char* red) {
            for (const PieWedge& wedge : pieWedges(won, lost)) {
                const char* fill = wedge.won ? green : red;
                if (wedge.extent >= 360) t.call({c, "create", "oval", 20, top_y, 110, top_y + 50, "-fill", fill});
                else
                    t.call({c, "create", "arc", 20, top_y, 110, top_y + 50, "-start", wedge.start, "-extent",
                            wedge.extent, "-fill", fill});
            }
        };
        // A dark pie is drawn 9 pixels lower first, then the bright one on top of it, which makes
        // a disc with a visible edge below.
        pie(34, "#007f00", "#7f0000");
        pie(25, "#00ff00", "#ff0000");
        // The legend squares sit left of the Won and Lost labels, in the pie's bright colours.
        t.call({c, "create", "rectangle", x0 - 25, tab_y_[0], x0 - 15, tab_y_[0] + 10, "-fill", "#00ff00"});
        t.call({c, "create", "rectangle", x0 - 25, tab_y_[1], x0 - 15, tab_y_[1] + 10, "-fill", "#ff0000"});
    } else {
        // With no games: a grey disc under a pale one, with a note at the pale disc's centre (65,
        // 50).
        t.call({c, "create", "oval", 20, 35, 110, 85, "-fill", "#7f7f7f"});
        t.call({c, "create", "oval", 20, 25, 110, 75, "-fill", "#f0f0f0"});
        t.call({c, "create", "text", 65, 50, "-text", _("No games"), "-fill", "#bfbfbf"});
    }
    const auto text = [&](int x, int y, const std::string& s, const char* anchor) {
        t.call({c, "create", "text", x, y - d_, "-text", s, "-anchor", anchor, "-fill", fg});
    };
    text(x0, tab_y_[0], _("Won:"), "nw");
    text(x0, tab_y_[1], _("Lost:"), "nw");
    text(x0, tab_y_[2], _("Total:"), "nw");
    text(x1 - 16, tab_y_[0], std::to_string(won), "ne");
    text(x1 - 16, tab_y_[1], std::to_string(lost), "ne");
    text(x1 - 16, tab_y_[2], std::to_string(won + lost), "ne");
    // A rule above the Total row, spanning from the labels to the counts' right edge.
    t.call({c, "create", "line", x0, tab_y_[2] - 11, x1 - 16, tab_y_[2] - 11, "-fill", fg});
    if (won + lost > 0) {
        text(x2, tab_y_[0], std::to_string(p.won_percent) + "%", "ne");
        text(x2, tab_y_[1], std::to_string(p.lost_percent) + "%", "ne");
    }
}

// ---- The table of all games and the logs ----

AllGames_StatsDialog::AllGames_StatsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                           Application& app, const PlayerKey& player, Kind kind)
    : QelDialog(tk, parent_, title, true, 0, widgets()), app_(app), player_(player), kind_(kind) {
    // Opens modally. Each kind offers the other views and a save action through its button ids.
    auto& t = tk_.tk;
    DialogKw kw;
    switch (kind_) {
        case Table:
            kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::pair(_("&Save to file"), 202),
                          ButtonSpec::pair(_("&Reset all..."), 301)};
            break;
        case FullLog:
            kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::pair(_("Session &log..."), 104),
                          ButtonSpec::pair(_("&Save to file"), 203)};
            break;
        case SessionLog:
            kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::pair(_("&Full log..."), 103),
                          ButtonSpec::pair(_("&Save to file"), 204)};
            break;
    }
    kw.default_ = 0;
    kw.resizable = true;
    kw.padx = kw.pady = 10;
    kw = initKw(kw);
    t.call({"wm", "minsize", top, 200, 200});
    const auto [content, bottom] = createFrames(kw);
    // The table uses the default font and the logs the fixed font, so the padded log columns line
    // up.
    font_ = tktile::fontObj(app_.getFont(kind_ == Table ? "default" : "fixed"));
    char_h_ = t.integer({"font", "metrics", font_, "-linespace"});
    char_w_ = measure(t, font_, "M");
    tktile::QelScrolledCanvas::Args a;
    // The canvas is 64 character widths wide for the table and 76 for the logs, and always 25
    // lines high.
    a.width = (kind_ == Table ? 64 : 76) * char_w_;
    a.height = 25 * char_h_;
    a.widgets = &widgets();
    sc = std::make_unique<tktile::QelScrolledCanvas>(tk_, content, a);
    canvas = sc->path();
    t.call({"pack", sc->frame, "-fill", "both", "-expand", 1, "-padx", 10, "-pady", 10});
    fg_ = canvasForeground(t, canvas);
    // The click is turned into canvas coordinates, and the first registered item under it decides.
    // Only header items that keep a sort key cause a re-sort; other items stop the search without
    // any effect.
    tk_.bindings.bind(canvas, "<1>", [this](const tktile::TkEvent& e) {
        auto& tt = tk_.tk;
        double cx = e.x, cy = e.y;
        tt.call({canvas, "canvasx", e.x}).toDouble(cx);
        tt.call({canvas, "canvasy", e.y}).toDouble(cy);
        // The registered text under the point, if any.
        for (const auto& item : tt.call({canvas, "find", "overlapping", cx, cy, cx, cy}).elements()) {
            int id = 0;
            if (!item.toInt(id)) continue;
            const auto it = nodes.find(id);
            if (it == nodes.end()) continue;
            if (it->second.first == "header" && !it->second.second.empty()) rearrange(it->second.second);
            break;
        }
        return 0;
    });
    fill();
    // The scroll region is set once: what was drawn, with a margin left and right.
    const auto box = t.call({canvas, "bbox", "all"}).elements();
    if (box.size() == 4) {
        int b[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < 4; ++i) box[i].toInt(b[i]);
        t.call({canvas, "configure", "-scrollregion", Obj::list({b[0] - 4, b[1], b[2] + 4, b[3]})});
    }
    t.call({canvas, "xview", "moveto", 0});
    // The table opens at its top, and a log opens at its bottom, at the last records.
    t.call({canvas, "yview", "moveto", kind_ == Table ? 0 : 1});
    mainloop(createButtons(bottom, kw), kw.timeout);
}

AllGames_StatsDialog::~AllGames_StatsDialog() { destroy(); }

void AllGames_StatsDialog::destroy() {
    // A second call finds top empty and does nothing. The click binding is dropped before the
    // scrolled canvas goes.
    if (top.empty()) return;
    nodes.clear();
    if (!canvas.empty()) tk_.bindings.unbind_destroy(canvas);
    sc.reset();
    QelDialog::destroy();
}

void AllGames_StatsDialog::rearrange(const std::string& key) {
    // Clicking the column that is already the sort key does not redraw.
    if (key == sort_by) return;
    sort_by = key;
    fill();
}

// Yields the canvas item's id, which nodes uses to map clicks back to rows.
int AllGames_StatsDialog::text(int x, int y, const std::string& s, const std::string& anchor) {
    return tk_.tk.integer({canvas, "create", "text", x, y, "-text", s, "-anchor", anchor, "-font", font_, "-fill",
                           fg_});
}

void AllGames_StatsDialog::fill() {
    // The table is erased and redrawn on every call. A log is filled only once, because no log
    // item can trigger rearrange.
    if (kind_ == Table) {
        tk_.tk.call({canvas, "delete", "all"});
        nodes.clear();
        writeStats();
    } else {
        writeLog(kind_ == FullLog);
    }
}

void AllGames_StatsDialog::winBar(int x, int y, const std::string& percent) {
    // Only a percentage text that starts with a digit gets a bar. A value that rounds below 1 gets
    // none.
    if (percent.empty() || !std::isdigit(static_cast<unsigned char>(percent[0]))) return;
    const int p = roundEven(std::atof(percent.c_str()));
    if (p < 1) return;
    auto& t = tk_.tk;
    // The bar is 82 pixels wide, and the green part is kept between 3 and 80 so both colours
    // always show. For example, 50% gives 41, 2% gives 3, and 100% gives 80.
    const int green = std::clamp(roundEven(82.0 * p / 100.0), 3, 80);
    const int y0 = y + 1, y1 = y + 1 + char_h_ - 5;
    t.call({canvas, "create", "rectangle", x, y0, x + green, y1, "-fill", "#00ff00", "-outline", "black"});
    t.call({canvas, "create", "rectangle", x + green, y0, x + 82, y1, "-fill", "#ff0000", "-outline", "black"});
}

void AllGames_StatsDialog::writeStats() {
    auto& t = tk_.tk;
    // Scrolling moves by whole text lines.
    t.call({canvas, "configure", "-yscrollincrement", char_h_});
    TavroStatsFormatter f(*app_.gdb, app_.statistics, player_.value_or(""));
    const auto header = TavroStatsFormatter::getStatHeader();
    static const char* const keys[] = {"name", "played", "won", "lost", "time", "moves", "percent"};
    // The name column is 15 characters wide; each other header is measured with 20 added, and a
    // final 10 follows. This makes one more width than headers.
    std::vector<int> widths{15 * char_w_};
    for (std::size_t i = 1; i < header.size(); ++i) widths.push_back(measure(t, font_, header[i]) + 20);
    widths.push_back(10);
    // One row: the name, then the figures each ending at its column's right edge.
    const auto row = [&](int y, const std::vector<std::string>& cells, const std::string& id, bool bar) {
        int x = 1;
        int item = text(x, y, cells[0], "nw");
        nodes[item] = {id, keys[0]};
        x += widths[0] + widths[1];
        for (std::size_t i = 1; i < cells.size() && i < 7; ++i) {
            item = text(x, y, cells[i], "ne");
            nodes[item] = {id, keys[i]};
            x += widths[i + 1];
        }
        if (bar) winBar(x, y, cells.back());
    };
    // The header row's items keep their column keys, which makes them the click targets for
    // sorting.
    row(0, header, "header", false);
    const auto rows = f.getStatResults(player_, sort_by);
    int y = 2 * char_h_;
    for (const StatRow& r : rows) {
        row(y, {r.name, std::to_string(r.played), std::to_string(r.won), std::to_string(r.lost), r.time, r.moves,
                r.percent},
            std::to_string(r.gameid), true);
        // A game row's items are not sort keys.
        y += char_h_;
    }
    // Only the game rows drawn so far lose their keys. The totals row is added after this, so its
    // items stay sort targets too.
    for (auto& [item, node] : nodes)
        if (node.first != "header") node.second.clear();
    const StatSummary& s = f.getStatSummary();
    // A blank line separates the games from the totals.
    y += char_h_;
    const std::string total = totalLabel(s);
    char moves[32];
    // The average number of moves is shown with one decimal.
    std::snprintf(moves, sizeof moves, "%.1f", s.moves);
    row(y, {total, std::to_string(s.won + s.lost), std::to_string(s.won), std::to_string(s.lost), s.time, moves,
            s.percent},
        "header", true);
}

bool AllGames_StatsDialog::writeLog(bool full) {
    auto& t = tk_.tk;
    const auto titles = TavroStatsFormatter::getLogHeader();
    const auto line = [](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        // Fixed-width columns of 25, 20 and 17 characters, with the status at the end.
        return padRight(a, 25) + " " + padRight(b, 20) + "  " + padRight(c, 17) + "  " + d;
    };
    const int head = text(1, 0, line(titles[0], titles[1], titles[2], titles[3]), "nw");
    // The log header's empty entry means a click on it does nothing.
    nodes[head] = {"", ""};
    // The demonstration has no log.
    if (!player_) return false;
    std::vector<LogRecord> records;
    if (full) {
        // The full log comes from prev_games and the session log from session_games. A player with
        // no records gets an empty list.
        if (const auto it = app_.statistics.prev_games.find(*player_); it != app_.statistics.prev_games.end())
            records = it->second;
    } else if (const auto it = app_.statistics.session_games.find(player_);
               it != app_.statistics.session_games.end()) {
        records = it->second;
    }
    TavroStatsFormatter f(*app_.gdb, app_.statistics, *player_);
    const auto rows = f.getLogResults(records);
    int y = 2 * char_h_;
    for (const LogRow& r : rows) {
        const int item = text(1, y, line(r.name, r.number, r.date, r.status_text), "nw");
        // A log row's first entry is a game id, never "header", so clicking it does not sort.
        nodes[item] = {std::to_string(r.gameid), r.raw_number};
        y += char_h_;
    }
    (void)t;
    // True when at least one record was drawn.
    return !rows.empty();
}

// ---- The best results ----

namespace {

// One top-10 list as a grid of bordered labels.
class TopDialog : public QelDialog {
public:
    TopDialog(Toolkit& tk, const std::string& parent_, const std::vector<TopListRow>& rows)
        : QelDialog(tk, parent_, _(settings().TOP_TITLE), false, 0, widgets()) {
        auto& t = tk_.tk;
        DialogKw kw;
        kw.strings = {ButtonSpec::text(_("&OK"))};
        kw.separator = true;
        kw.padx = kw.pady = 10;
        kw = initKw(kw);
        const auto [content, bottom] = createFrames(kw);
        const std::string grid = content + ".grid";
        // The black background of the outer frame shows between the bordered cells as grid lines.
        t.call({"frame", grid, "-borderwidth", 1, "-relief", "solid", "-background", "black"});
        t.call({"pack", grid, "-padx", 10, "-pady", 10});
        int r = 0;
        const auto cell = [&](int row, int col, const std::string& s) {
            const std::string l = grid + ".c" + std::to_string(row) + "_" + std::to_string(col);
            t.call({"label", l, "-text", s, "-borderwidth", 1, "-relief", "solid", "-padx", 5});
            t.call({"grid", l, "-row", row, "-column", col, "-sticky", "nsew"});
        };
        // Row 0 holds the column heads, and each list row follows in order from row 1.
        const std::vector<std::string> heads{_("N"), _("Game number"), _("Started at"), _("Result")};
        for (std::size_t c = 0; c < heads.size(); ++c) cell(0, static_cast<int>(c), heads[c]);
        for (const TopListRow& row : rows) {
            ++r;
            cell(r, 0, std::to_string(row.place));
            cell(r, 1, row.number);
            cell(r, 2, row.started);
            cell(r, 3, row.result);
        }
        mainloop(createButtons(bottom, kw), kw.timeout);
    }
};

}  // namespace

Top_StatsDialog::Top_StatsDialog(Toolkit& tk, const std::string& parent_, const std::string& title,
                                 Application& app, const PlayerKey& player, int gameid)
    : QelDialog(tk, parent_, title, false, 0, widgets()) {
    auto& t = tk_.tk;
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK"))};
    kw.separator = true;
    kw.padx = kw.pady = 10;
    if (const ImageRef l = logo(app, 4)) kw.image = l;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    createBitmaps(content, kw);
    const std::string frame = content + ".f";
    t.call({"frame", frame});
    t.call({"pack", frame, "-fill", "both", "-expand", 1, "-padx", 10, "-pady", 10});
    tktile::TkHooks hooks(tk_);
    const auto rows = topTable(app.statistics, player, gameid);
    const auto sit = app.statistics.games_stats.find(player);
    const GameStat* stat = nullptr;
    if (sit != app.statistics.games_stats.end())
        if (const auto git = sit->second.find(gameid); git != sit->second.end()) stat = &git->second;
    // Without a top table, or without a stored stat for this player and game, only the "No TOP"
    // label is shown.
    if (!rows || stat == nullptr) {
        t.call({"label", frame + ".none", "-text", _("No TOP for this game")});
        t.call({"pack", frame + ".none", "-padx", 10, "-pady", 10});
    } else {
        const std::vector<std::string> heads{_("Minimum"), _("Maximum"), _("Average")};
        for (std::size_t i = 0; i < heads.size(); ++i) {
            const std::string l = frame + ".h" + std::to_string(i);
            t.call({"label", l, "-text", heads[i]});
            t.call({"grid", l, "-row", 0, "-column", static_cast<int>(i) + 1, "-padx", 5});
        }
        // The buttons of rows 0, 1 and 2 open the lists for time, moves and total moves, in that
        // order. Only the first is shown as times.
        const GameStatResult* results[] = {&stat->time_result, &stat->moves_result, &stat->total_moves_result};
        // At most three rows are shown, however many the table has.
        for (std::size_t r = 0; r < rows->size() && r < 3; ++r) {
            const TopTableRow& row = (*rows)[r];
            const int gr = static_cast<int>(r) + 1;
            const std::vector<std::string> cells{row.title, row.min, row.max, row.average};
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const std::string l = frame + ".r" + std::to_string(r) + "c" + std::to_string(c);
                t.call({"label", l, "-text", cells[c]});
                t.call({"grid", l, "-row", gr, "-column", static_cast<int>(c), "-sticky", c == 0 ? "w" : "e",
                        "-padx", 5, "-pady", 2});
            }
            const GameStatResult* result = results[r];
            const bool time = r == 0;
            Application* a = &app;
            t.call({"button", frame + ".top" + std::to_string(r), "-text",
                    std::string(settings().TOP_TITLE) + " ...", "-width", 10, "-command",
                    hooks.command([this, a, result, time] {
                        // After the list's dialog returns, the grab goes back to this window.
                        TopDialog d(tk_, top, topListRows(*a->gdb, *result, false, time));
                        tk_.tk.tryCall({"grab", "set", top});
                    })});
            t.call({"grid", frame + ".top" + std::to_string(r), "-row", gr, "-column", 5, "-padx", 5, "-pady", 2});
        }
    }
    mainloop(createButtons(bottom, kw), kw.timeout);
}

// ---- The statistics loop's windows ----

StatsWindowResult ClassicStatsWindows::statistics(int mode, const PlayerKey& player, int gameid,
                                                  const std::string& header) {
    // 102 is the table of all games, 105 the best results and 107 the progression; any other mode
    // shows the current game's charts.
    switch (mode) {
        case 102: {
            AllGames_StatsDialog d(tk_, ".", header, app_, player);
            return {d.status, d.button, std::nullopt, std::nullopt};
        }
        case 105: {
            Top_StatsDialog d(tk_, ".", header, app_, player, gameid);
            return {d.status, d.button, std::nullopt, std::nullopt};
        }
        case 107: {
            ProgressionDialog d(tk_, ".", header, app_, player, gameid);
            return {d.status, d.button, std::nullopt, std::nullopt};
        }
        default: {
            SingleGame_StatsDialog d(tk_, ".", header, app_, player, gameid);
            return {d.status, d.button, std::nullopt, std::nullopt};
        }
    }
}

StatsWindowResult ClassicStatsWindows::log(int mode, const PlayerKey& player, const std::string& header) {
    // Mode 104 opens the session log, and any other mode the full log.
    AllGames_StatsDialog d(tk_, ".", header, app_, player,
                           mode == 104 ? AllGames_StatsDialog::SessionLog : AllGames_StatsDialog::FullLog);
    return {d.status, d.button, std::nullopt, std::nullopt};
}

StatsWindowResult ClassicStatsWindows::statusBox(const std::string& text) {
    DialogKw kw;
    kw.text = text;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::pair(_("&Statistics..."), 101),
                  ButtonSpec::pair(topLabel(), 105)};
    kw.default_ = 0;
    kw.padx = kw.pady = 20;
    // Logo 3 is shown when there is one; otherwise the message shows the platform's info bitmap.
    if (const ImageRef l = logo(app_, 3)) {
        kw.image = l;
        kw.image_padx = 20;
    } else {
        kw.bitmap = "info";
    }
    tktile::QelMessageDialog d(tk_, ".", _("Game status"), kw, widgets());
    return {d.status, d.button, std::nullopt, std::nullopt};
}

}  // namespace tavro::classic
