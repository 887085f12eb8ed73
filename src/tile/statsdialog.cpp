// The themed statistics window: the current game's pies, the table of all
// games, the top lists and the progression page in one notebook.
#include "tile/statsdialog.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "engine/host/host.h"

namespace tavro::tile {

using tktile::CallbackArgs;
using tktile::Obj;
using tktile::Words;

// ---- Shared pieces ----

StatsFonts StatsFonts::of(tktile::Interp& t) {
    // Starts from the built-in defaults and replaces only what the running theme and fonts report.
    StatsFonts f;
    std::string heading;
    // A style without a heading font throws or yields empty; either way the default heading font
    // stays.
    try {
        heading = t.str({"ttk::style", "lookup", "Heading", "-font"});
    } catch (const tktile::TclError&) {
    }
    if (!heading.empty()) f.heading = heading;
    // Line metrics come from the body font, not the heading font.
    f.linespace = t.integer({"font", "metrics", f.font, "-linespace"});
    f.ascent = t.integer({"font", "metrics", f.font, "-ascent"});
    // The width of "M" serves as a character width, e.g. for the name column's 20 characters.
    f.char_w = t.integer({"font", "measure", f.font, "M"});
    return f;
}

int StatsFonts::measure(tktile::Interp& t, const std::string& text, bool in_heading) const {
    return t.integer({"font", "measure", in_heading ? heading : font, text});
}

namespace {

// Asks the root style for the option; an error or an empty answer falls back to the given colour.
std::string themeColor(tktile::Interp& t, const char* option, const char* fallback) {
    try {
        const std::string c = t.str({"ttk::style", "lookup", ".", option});
        if (!c.empty()) return c;
    } catch (const tktile::TclError&) {
    }
    return fallback;
}

std::string logoPhoto(Toolkit& tk, const Application& app, std::size_t n) {
    const GImages* g = app.gimages;
    // Empty when there are no images, the index is past the end, or that logo is null; callers
    // then leave the logo out.
    if (g == nullptr || g->logos.size() <= n || !g->logos[n]) return {};
    return tk.photos.photo(g->logos[n]);
}

}  // namespace

StatsTree::StatsTree(Toolkit& tk, TkHooks& hooks, const std::string& path, const std::vector<std::string>& cols,
                     const std::vector<std::string>& titles, std::function<void()> on_select)
    : tree(path + ".tree"), columns(cols), tk_(tk) {
    auto& t = tk_.tk;
    std::vector<Obj> names(cols.begin(), cols.end());
    // Browse mode allows at most one selected row, which is what selected() expects.
    t.call({"ttk::treeview", tree, "-columns", Obj::list(names), "-selectmode", "browse"});
    const std::string vsb = path + ".vsb", hsb = path + ".hsb";
    t.call({"ttk::scrollbar", vsb, "-orient", "vertical", "-command", Obj::list({tree, "yview"})});
    t.call({"ttk::scrollbar", hsb, "-orient", "horizontal", "-command", Obj::list({tree, "xview"})});
    t.call({tree, "configure", "-yscrollcommand", Obj::list({vsb, "set"}), "-xscrollcommand", Obj::list({hsb, "set"})});
    // The tree gets the outer 10-pixel margin on its left and top, the scrollbars on the right and
    // bottom, so the three form a tight square.
    t.call({"grid", tree, "-row", 0, "-column", 0, "-sticky", "nsew", "-padx", Obj::list({10, 0}), "-pady",
            Obj::list({10, 0})});
    t.call({"grid", vsb, "-row", 0, "-column", 1, "-sticky", "ns", "-padx", Obj::list({0, 10}), "-pady",
            Obj::list({10, 0})});
    t.call({"grid", hsb, "-row", 1, "-column", 0, "-sticky", "ew", "-padx", Obj::list({10, 0}), "-pady",
            Obj::list({0, 10})});
    // Only row 0 and column 0 grow, so resizing goes to the tree and the scrollbars keep their
    // thickness.
    t.call({"grid", "rowconfigure", path, 0, "-weight", 1});
    t.call({"grid", "columnconfigure", path, 0, "-weight", 1});
    // Runs once more than there are columns: i 0 is the tree's own "#0" column sorted as "name",
    // then each data column; with 6 columns that makes 7 headings, and a missing title leaves its
    // heading blank.
    for (std::size_t i = 0; i <= cols.size(); ++i) {
        const std::string col = i == 0 ? "#0" : cols[i - 1];
        const std::string key = i == 0 ? "name" : cols[i - 1];
        t.call({tree, "heading", col, "-text", i < titles.size() ? titles[i] : std::string(), "-command",
                hooks.command([this, key] {
                    // A click on the heading already in force, or before on_sort is set, does
                    // nothing, so the same order is never refilled.
                    if (key == sort_by || !on_sort) return;
                    on_sort(key);
                })});
        // A narrow start width; setWidths gives the real widths once.
        t.call({tree, "column", col, "-width", 16});
    }
    hooks.bind(tree, "<<TreeviewSelect>>", std::move(on_select));
}

void StatsTree::clear() {
    auto& t = tk_.tk;
    // Only the root's direct children are taken, and the delete call is skipped when there are
    // none.
    const Obj items = t.call({tree, "children", ""});
    if (!items.elements().empty()) t.call({tree, "delete", items});
}

std::string StatsTree::insert(const std::string& text, const std::vector<std::string>& values) {
    std::vector<Obj> v(values.begin(), values.end());
    // Returns the item id the tree made, which callers use as a key to map rows back to their
    // data.
    return tk_.tk.str({tree, "insert", "", "end", "-text", text, "-values", Obj::list(v)});
}

void StatsTree::setWidths(int name_width, const std::vector<int>& widths, const std::string& anchor) {
    // Widths are set once; later calls return at once.
    if (sized_) return;
    sized_ = true;
    auto& t = tk_.tk;
    t.call({tree, "column", "#0", "-width", name_width});
    // Pairs columns and widths only up to the shorter of the two lists.
    for (std::size_t i = 0; i < columns.size() && i < widths.size(); ++i)
        t.call({tree, "column", columns[i], "-width", widths[i], "-anchor", anchor});
}

std::string StatsTree::selected() const {
    const auto items = tk_.tk.call({tree, "selection"}).elements();
    // Empty both when nothing is selected and when more than one item is.
    return items.size() == 1 ? items[0].str() : std::string();
}

// ---- The statistics window ----

int StatsDialog::SELECTED_TAB = 0;

// Builds every page and then runs the modal loop inside the constructor; without a player the
// title says demo and the progression page is left out.
StatsDialog::StatsDialog(Toolkit& tk, const std::string& parent_, Application& app, const PlayerKey& player,
                         int gameid)
    : QelDialog(tk, parent_, player ? _("Statistics") : _("Demo Statistics"), false, 0),
      app_(app), player_(player), gameid_(gameid), hooks_(tk), fonts_(StatsFonts::of(tk.tk)) {
    auto& t = tk_.tk;
    tktile::DialogKw kw;
    // pageRule enables the first and third entries of buttons as Play and Reset, with OK between
    // them.
    kw.strings = {ButtonSpec::pair(_("&Play this game"), 401), ButtonSpec::sep(), ButtonSpec::text(_("&OK")),
                  ButtonSpec::pair(_("&Reset..."), 500)};
    kw.default_ = 0;
    kw.separator = false;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    notebook = content + ".nb";
    t.call({"ttk::notebook", notebook});
    t.call({"pack", notebook, "-fill", "both", "-expand", 1, "-padx", 10, "-pady", 10});

    const std::string current = notebook + ".current";
    t.call({"ttk::frame", current});
    t.call({notebook, "add", current, "-text", _("Current game")});
    buildCurrentGame(current, gameid);

    const std::string all = notebook + ".all";
    t.call({"ttk::frame", all});
    t.call({notebook, "add", all, "-text", _("All games")});
    // The first header title names the name column; the rest head the six figure columns.
    const auto header = TavroStatsFormatter::getStatHeader();
    // Selecting a row reruns pageRule, so Play follows whether a game row is chosen.
    all_games_ = std::make_unique<StatsTree>(
        tk_, hooks_, all, std::vector<std::string>{"played", "won", "lost", "time", "moves", "percent"}, header,
        [this] { pageRule(); });
    // The first fill is by name, so a click on the name heading does nothing until another order
    // has been chosen.
    all_games_->sort_by = "name";
    // Sized before the window is laid out, so that the window is wide enough for them.
    std::vector<int> widths;
    // Each figure column is as wide as its heading text in the heading font plus HEADING_PAD.
    for (std::size_t i = 1; i < header.size(); ++i) widths.push_back(fonts_.measure(t, header[i], true) + HEADING_PAD);
    // With a character width of 10 the name column is 200 pixels; figures stand at the right edge.
    all_games_->setWidths(20 * fonts_.char_w, widths, "e");
    // A heading click stores the new order and refills the whole table from the formatter.
    all_games_->on_sort = [this](const std::string& key) {
        all_games_->sort_by = key;
        fillAllGames();
    };

    const std::string top_page = notebook + ".top";
    t.call({"ttk::frame", top_page});
    t.call({notebook, "add", top_page, "-text", _(settings().TOP_TITLE)});
    buildTop(top_page, gameid);
    // The order of pages matches the indices that page() maps to StatsPage.
    pages = {current, all, top_page};

    if (player_) {
        const std::string prog = notebook + ".progression";
        progression_ = std::make_unique<ProgressionFrame>(tk_, hooks_, prog, app_, player_, gameid);
        t.call({notebook, "add", prog, "-text", _("Progression")});
        pages.push_back(prog);
    }
    // The remembered tab may not exist here: with no progression page there are 3 pages, so a
    // stored 3 falls back to 0.
    const int shown = SELECTED_TAB < static_cast<int>(pages.size()) ? SELECTED_TAB : 0;
    t.call({notebook, "select", shown});

    // The result starts as the default button before the buttons and the loop run.
    button = kw.default_;
    const std::string focus = createButtons(bottom, kw);
    // Called once by hand for the page shown first, since the tab-change binding is attached only
    // afterwards.
    pageShown();
    hooks_.bind(notebook, "<<NotebookTabChanged>>", [this] { pageShown(); });
    mainloop(focus, kw.timeout);
}

StatsDialog::~StatsDialog() {
    // Only a window that still exists is destroyed, and any exception is swallowed because a
    // destructor must not throw.
    if (!top.empty()) {
        try {
            destroy();
        } catch (...) {
        }
    }
}

StatsPage StatsDialog::page() const {
    int i = 0;
    try {
        // If the index cannot be read, i stays 0 and the current game page is assumed; any other
        // unknown index maps there too.
        i = tk_.tk.integer({notebook, "index", "current"});
    } catch (const tktile::TclError&) {
    }
    switch (i) {
        case 1: return StatsPage::AllGames;
        case 2: return StatsPage::Top;
        case 3: return StatsPage::Progression;
        default: return StatsPage::CurrentGame;
    }
}

void StatsDialog::pageShown() {
    const StatsPage p = page();
    // The table and the graph are built lazily, the first time their page is shown.
    if (p == StatsPage::AllGames && !all_games_->filled) fillAllGames();
    if (p == StatsPage::Progression && progression_ && !progression_->mapped) progression_->createGraph();
    pageRule();
}

void StatsDialog::pageRule() {
    // Nothing to do once the window is gone or before the buttons exist.
    if (top.empty() || buttons.size() < 3) return;
    // The total row is not in games_, so selecting it counts as no game row.
    const bool game_row = games_.contains(all_games_->selected());
    const StatsButtons b = statsButtons(page(), game_row);
    widgets_.setEnabled(tk_.tk, buttons[0], b.play);
    widgets_.setEnabled(tk_.tk, buttons[2], b.reset);
}

void StatsDialog::fillAllGames() {
    StatsTree& tree = *all_games_;
    tree.clear();
    games_.clear();
    TavroStatsFormatter f(*app_.gdb, app_.statistics, app_.options.player);
    // The formatter returns one row per game in the order named by sort_by.
    for (const StatRow& r : f.getStatResults(player_, tree.sort_by, gameid_)) {
        const std::string item = tree.insert(
            r.name, {std::to_string(r.played), std::to_string(r.won), std::to_string(r.lost), r.time, r.moves,
                     r.percent});
        // Item ids map back to game ids for mDone and pageRule.
        games_[item] = r.gameid;
    }
    const StatSummary& s = f.getStatSummary();
    const std::string label = totalLabel(s);
    // The average moves get one decimal, e.g. 12.345 becomes "12.3", and are shown only when some
    // game was won; otherwise "0".
    char moves[32];
    std::snprintf(moves, sizeof moves, "%.1f", s.moves);
    // The played count of the total row is won plus lost.
    tree.insert(label, {std::to_string(s.won + s.lost), std::to_string(s.won), std::to_string(s.lost), s.time,
                        s.won > 0 ? std::string(moves) : std::string("0"), s.percent});
    // Marked filled so later visits to the page do not rebuild it.
    tree.filled = true;
    // The selection went with the rows.
    pageRule();
}

void StatsDialog::mDone(int id) {
    // The game is taken from the selected table row; the total row or no selection clears it.
    const std::string item = all_games_ ? all_games_->selected() : std::string();
    if (const auto it = games_.find(item); it != games_.end()) selected_game = it->second;
    else selected_game.reset();
    try {
        // The current tab is remembered for the next statistics window whichever button ended this
        // one.
        SELECTED_TAB = tk_.tk.integer({notebook, "index", "current"});
    } catch (const tktile::TclError&) {
    }
    // The pressed button's id is translated for the page in view before the base handles it.
    QelDialog::mDone(statsCommand(id, page()));
}

// The current game's won and lost deals, in all and in this session.
void StatsDialog::buildCurrentGame(const std::string& page, int gameid) {
    auto& t = tk_.tk;
    const std::string logo = logoPhoto(tk_, app_, 5);
    if (!logo.empty()) {
        t.call({"ttk::label", page + ".logo", "-image", logo});
        t.call({"pack", page + ".logo", "-side", "left", "-fill", "y", "-padx", 10, "-pady", 10});
    }
    const std::string right = page + ".right";
    t.call({"ttk::frame", right});
    t.call({"pack", right, "-side", "right", "-fill", "both", "-expand", 1});

    // The text column starts at 190: the pie spans x 20 to 140, and the colour keys sit just left
    // of the text at 165 to 175.
    const int t0 = 120 + 70;
    std::string longest;
    // The longest label is chosen by byte count, then measured in pixels.
    for (const std::string& s : {std::string(_("Won:")), std::string(_("Lost:")), std::string(_("Total:"))})
        if (s.size() > longest.size()) longest = s;
    const int t1 = fonts_.measure(t, longest) + 10, t2 = 45, t3 = 45;
    // Label x, count right edge plus 16, percent right edge, canvas width; e.g. with t1 60 these
    // are 190, 340, 385 and 405.
    const std::vector<int> tab_x{t0, t0 + t1 + t2, t0 + t1 + t2 + t3, t0 + t1 + t2 + t3 + 20};
    const int ls = fonts_.linespace + 5;
    // Won, lost and total rows plus the canvas bottom; with linespace 15 (ls 20) they are 5, 25,
    // 60 and max(85, 80) = 85.
    const std::vector<int> tab_y{5, 5 + ls, 5 + 2 * ls + 15, std::max(85, 5 + 3 * ls + 15)};
    const std::string bg = themeColor(t, "-background", "#dcdad5");
    const std::string fg = themeColor(t, "-foreground", "black");
    // Shifts text up by half of what its ascent exceeds 10, centring it on the 10-pixel colour
    // keys; an ascent of 12 gives 1.
    const int dy = (fonts_.ascent - 10) / 2;

    const auto box = [&](const std::string& name, const std::string& title, std::pair<int, int> counts) {
        const std::string frame = right + "." + name;
        t.call({"ttk::labelframe", frame, "-text", title});
        t.call({"pack", frame, "-side", "top", "-fill", "x", "-padx", 20, "-pady", 10});
        const std::string c = frame + ".c";
        // The canvas is at least 100 pixels high, enough for the pie and its shadow.
        t.call({"canvas", c, "-width", tab_x.back(), "-height", std::max(tab_y.back(), 60 + 40), "-background", bg,
                "-highlightthickness", 0});
        t.call({"pack", c, "-padx", 5, "-pady", 5});
        const auto [won, lost] = counts;
        const int n = won + lost;
        const PieShares p = pieShares(won, lost);
        // The pie fills a 120 by 60 box at 20,10; d is the depth of its dark copy.
        const int x0 = 20, y0 = 10, w = 120, h = 60, d = 9;
        // The dark copy is drawn d pixels lower first and the bright pie over it, which gives the
        // pie a raised edge.
        if (n > 0) {
            // A whole disc is an oval: an arc of 360 degrees draws both its coinciding radii.
            const auto arcs = [&](int y, const char* won_color, const char* lost_color) {
                for (const PieWedge& wedge : pieWedges(won, lost)) {
                    const char* fill = wedge.won ? won_color : lost_color;
                    // A single wedge of 360 degrees or more is drawn as an oval.
                    if (wedge.extent >= 360) t.call({c, "create", "oval", x0, y, x0 + w, y + h, "-fill", fill});
                    else
                        t.call({c, "create", "arc", x0, y, x0 + w, y + h, "-start", wedge.start, "-extent",
                                wedge.extent, "-fill", fill});
                }
            };
            arcs(y0 + d, "#007f00", "#7f0000");
            arcs(y0, "#00ff00", "#ff0000");
            // The green and red keys stand left of the Won and Lost rows.
            t.call({c, "create", "rectangle", tab_x[0] - 25, tab_y[0], tab_x[0] - 15, tab_y[0] + 10, "-fill",
                    "#00ff00"});
            t.call({c, "create", "rectangle", tab_x[0] - 25, tab_y[1], tab_x[0] - 15, tab_y[1] + 10, "-fill",
                    "#ff0000"});
        } else {
            // With no games, a grey shadow and a pale disc carry the text "No games".
            t.call({c, "create", "oval", x0, y0 + d, x0 + w, y0 + h + d, "-fill", "#7f7f7f"});
            t.call({c, "create", "oval", x0, y0, x0 + w, y0 + h, "-fill", "#f0f0f0"});
            t.call({c, "create", "text", x0 + w / 2, y0 + h / 2, "-text", _("No games"), "-fill", "#808080",
                    "-font", fonts_.font, "-tags", "nogames"});
        }
        const auto text = [&](int x, int y, const std::string& s, const char* anchor, const char* tag) {
            t.call({c, "create", "text", x, y - dy, "-text", s, "-anchor", anchor, "-font", fonts_.font, "-fill", fg,
                    "-tags", tag});
        };
        text(tab_x[0], tab_y[0], _("Won:"), "nw", "label");
        text(tab_x[0], tab_y[1], _("Lost:"), "nw", "label");
        text(tab_x[0], tab_y[2], _("Total:"), "nw", "label");
        text(tab_x[1] - 16, tab_y[0], std::to_string(won), "ne", "won");
        text(tab_x[1] - 16, tab_y[1], std::to_string(lost), "ne", "lost");
        text(tab_x[1] - 16, tab_y[2], std::to_string(n), "ne", "total");
        // A rule 11 pixels above the total row, under the counts.
        t.call({c, "create", "line", tab_x[0], tab_y[2] - 11, tab_x[1] - 16, tab_y[2] - 11, "-fill", fg});
        // Percentages only when there is at least one game.
        if (n > 0) {
            text(tab_x[2], tab_y[0], std::to_string(p.won_percent) + "%", "ne", "wonpercent");
            text(tab_x[2], tab_y[1], std::to_string(p.lost_percent) + "%", "ne", "lostpercent");
        }
    };
    // One box for all games played and one for this session, each fed a won and lost pair.
    box("total", _("Total"), app_.statistics.getStatsFor(player_, gameid));
    box("session", _("Current session"), app_.statistics.getSessionStats(player_, gameid));
}

void StatsDialog::buildTop(const std::string& page, int gameid) {
    auto& t = tk_.tk;
    const std::string logo = logoPhoto(tk_, app_, 5);
    if (!logo.empty()) {
        t.call({"ttk::label", page + ".logo", "-image", logo});
        t.call({"pack", page + ".logo", "-side", "left", "-fill", "y", "-padx", 10, "-pady", 10});
    }
    const std::string right = page + ".right";
    t.call({"ttk::frame", right});
    t.call({"pack", right, "-side", "right", "-fill", "both", "-expand", 1});
    const auto table = [&](const std::string& name, const std::string& title, int id, const std::string& none) {
        const std::string frame = right + "." + name;
        t.call({"ttk::labelframe", frame, "-text", title, "-padding", Obj::list({10, 5, 10, 10})});
        t.call({"pack", frame, "-side", "top", "-fill", "both", "-expand", 1, "-padx", 10, "-pady", 10});
        // Without a top table for this id the frame only holds the given message.
        const auto rows = topTable(app_.statistics, player_, id);
        if (!rows) {
            t.call({"ttk::label", frame + ".none", "-text", none});
            t.call({"grid", frame + ".none", "-row", 0, "-column", 0, "-sticky", "w"});
            return;
        }
        const std::vector<std::string> heads{_("Minimum"), _("Maximum"), _("Average")};
        for (std::size_t i = 0; i < heads.size(); ++i) {
            const std::string l = frame + ".h" + std::to_string(i);
            t.call({"ttk::label", l, "-text", heads[i]});
            t.call({"grid", l, "-row", 0, "-column", static_cast<int>(i) + 1, "-padx", 5});
        }
        // Looked up with at, so a player or game missing from games_stats throws
        // std::out_of_range.
        const GameStat& stat = app_.statistics.games_stats.at(player_).at(id);
        // Row r's top button shows results[r]: time, then moves, then total moves.
        const GameStatResult* results[] = {&stat.time_result, &stat.moves_result, &stat.total_moves_result};
        for (std::size_t r = 0; r < rows->size(); ++r) {
            const TopTableRow& row = (*rows)[r];
            const int gr = static_cast<int>(r) + 1;
            const std::string base = frame + ".r" + std::to_string(r);
            const std::vector<std::string> cells{row.title, row.min, row.max, row.average};
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const std::string l = base + "c" + std::to_string(c);
                t.call({"ttk::label", l, "-text", cells[c]});
                t.call({"grid", l, "-row", gr, "-column", static_cast<int>(c), "-sticky", c == 0 ? "w" : "e",
                        "-padx", 5, "-pady", 2});
            }
            const std::string b = base + "top";
            const GameStatResult* result = results[r];
            // Only the first row's list is a time list.
            const bool all = id == ALL_GAMES, time = r == 0;
            t.call({"ttk::button", b, "-text", std::string(_(settings().TOP_TITLE)) + " ...", "-width", 10,
                    "-command", hooks_.command([this, result, all, time] { showTopList(*result, all, time); })});
            t.call({"grid", b, "-row", gr, "-column", 4, "-padx", 5, "-pady", 2});
        }
    };
    table("current", _("Current game"), gameid, _("No TOP for this game"));
    table("all", _("All games"), ALL_GAMES, _("No TOP for all games"));
}

namespace {

// One top list, modal over the statistics window.
class TopListDialog : public tktile::QelDialog {
public:
    TopListDialog(Toolkit& tk, const std::string& parent_, const std::vector<TopListRow>& rows, bool all_games)
        : QelDialog(tk, parent_, _(settings().TOP_TITLE), false, 0) {
        auto& t = tk_.tk;
        tktile::DialogKw kw;
        kw.strings = {ButtonSpec::text(_("&OK"))};
        kw.separator = true;
        kw = initKw(kw);
        const auto [content, bottom] = createFrames(kw);
        const std::string grid = content + ".grid";
        t.call({"ttk::frame", grid, "-padding", 10});
        t.call({"pack", grid, "-fill", "both", "-expand", 1});
        std::vector<std::string> heads{_("N")};
        // The game column appears only in the list over all games.
        if (all_games) heads.push_back(_("Game"));
        heads.insert(heads.end(), {_("Game number"), _("Started at"), _("Result")});
        const auto cell = [&](int r, int c, const std::string& text, bool right) {
            const std::string l = grid + ".c" + std::to_string(r) + "_" + std::to_string(c);
            t.call({"ttk::label", l, "-text", text});
            t.call({"grid", l, "-row", r, "-column", c, "-sticky", right ? "e" : "w", "-padx", 5, "-pady", 1});
        };
        for (std::size_t c = 0; c < heads.size(); ++c) cell(0, static_cast<int>(c), heads[c], false);
        int r = 1;
        for (const TopListRow& row : rows) {
            std::vector<std::string> cells{std::to_string(row.place)};
            if (all_games) cells.push_back(row.name);
            cells.insert(cells.end(), {row.number, row.started, row.result});
            for (std::size_t c = 0; c < cells.size(); ++c)
                cell(r, static_cast<int>(c), cells[c], c == 0 || c + 1 == cells.size());
            ++r;
        }
        button = kw.default_;
        // The dialog runs modally inside its constructor, over the statistics window.
        mainloop(createButtons(bottom, kw), kw.timeout);
    }
};

}  // namespace

// The top list lives in an inner scope, so it is destroyed before the statistics window takes back
// the grab.
void StatsDialog::showTopList(const GameStatResult& result, bool all_games, bool time_result) {
    const auto rows = topListRows(*app_.gdb, result, all_games, time_result);
    { TopListDialog d(tk_, top, rows, all_games); }
    // The top list took the grab; the statistics window is modal again.
    if (!top.empty()) tk_.tk.tryCall({"grab", "set", top});
}

// ---- The front end's windows ----

StatsWindowResult TileStatsWindows::statistics(int, const PlayerKey& player, int gameid, const std::string&) {
    // The mode and header are not used; the window reads the rest itself.
    StatsDialog d(tk_, parent, app_, player, gameid);
    // Only a game can be chosen here, never a game number.
    return {d.status, d.button, d.selected_game, std::nullopt};
}

StatsWindowResult TileStatsWindows::log(int, const PlayerKey& player, const std::string&) {
    LogDialog d(tk_, parent, app_, player);
    // The log window can also give a game number, for replaying a given deal.
    return {d.status, d.button, d.selected_game, d.selected_game_num};
}

StatsWindowResult TileStatsWindows::statusBox(const std::string& text) {
    tktile::DialogKw kw;
    kw.text = text;
    kw.justify = "left";
    // Statistics returns id 101 to the caller's loop.
    kw.strings = {ButtonSpec::pair(_("&Statistics..."), 101), ButtonSpec::sep(), ButtonSpec::text(_("&OK"))};
    kw.default_ = 0;
    kw.separator = true;
    // Logo 3 is shown when present; otherwise the standard info bitmap.
    if (app_.gimages != nullptr && app_.gimages->logos.size() > 3 && app_.gimages->logos[3]) {
        kw.image = app_.gimages->logos[3];
        kw.image_padx = 20;
    } else {
        kw.bitmap = "info";
    }
    tktile::QelMessageDialog d(tk_, parent, _("Game status"), kw);
    // A status box never selects a game.
    return {d.status, d.button, std::nullopt, std::nullopt};
}

}  // namespace tavro::tile
