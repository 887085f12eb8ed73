// The themed log window: the session log and the full log of a player, from
// which a logged deal is played again or a log appended to its file.
#include <algorithm>

#include "app/app.h"
#include "engine/core/mygettext.h"
#include "tile/statsdialog.h"

namespace tavro::tile {

using tktile::Obj;

// The static member is shared by every log dialog, so the tab left open is reopened next time
// during the run.
int LogDialog::SELECTED_TAB = 0;

LogDialog::LogDialog(Toolkit& tk, const std::string& parent_, Application& app, const PlayerKey& player)
    : QelDialog(tk, parent_, _("Log"), true, 0), app_(app), player_(player), hooks_(tk),
      fonts_(StatsFonts::of(tk.tk)) {
    auto& t = tk_.tk;
    t.call({"wm", "minsize", top, 400, 200});
    tktile::DialogKw kw;
    // The two ids 402 and 500 are picked out later. mDone turns 500 into a per-page id, while 402
    // is passed on as it is.
    kw.strings = {ButtonSpec::pair(_("&Play this game"), 402), ButtonSpec::sep(), ButtonSpec::text(_("&OK")),
                  ButtonSpec::pair(_("&Save to file"), 500)};
    kw.default_ = 0;
    kw.separator = false;
    kw.resizable = true;
    // initKw may change the settings, so default_ is read back from the result further down.
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);
    notebook = content + ".nb";
    t.call({"ttk::notebook", notebook});
    t.call({"pack", notebook, "-fill", "both", "-expand", 1, "-padx", 10, "-pady", 10});
    const std::vector<std::string> columns{"gamenumber", "date", "status"};
    const auto titles = TavroStatsFormatter::getLogHeader();
    const std::vector<std::pair<std::string, std::string>> names{{"session", _("Session log")},
                                                                 {"full", _("Full log")}};
    // games_, trees_ and pages are all indexed by page number, with 0 for the session log and 1
    // for the full log.
    games_.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string page = notebook + "." + names[i].first;
        t.call({"ttk::frame", page});
        t.call({notebook, "add", page, "-text", names[i].second});
        pages.push_back(page);
        auto tree = std::make_unique<StatsTree>(tk_, hooks_, page, columns, titles, [this] { pageRule(); });
        tree->sort_by = "date";
        std::vector<int> widths;
        // The column widths are measured from samples of the widest number, date and status text
        // plus heading padding. The first column gets 20 character widths.
        for (const char* sample : {"99999999999999999999", "9999-99-99  99:99", "XXXXXXXXXXXX"})
            widths.push_back(fonts_.measure(t, sample, true) + HEADING_PAD);
        tree->setWidths(20 * fonts_.char_w, widths, "w");
        // The page index is captured by value, so each tree refills only its own page in the newly
        // chosen order.
        tree->on_sort = [this, i](const std::string& key) {
            trees_[i]->sort_by = key;
            fill(static_cast<int>(i));
        };
        trees_.push_back(std::move(tree));
    }
    // A remembered tab that does not exist falls back to the first page.
    const int shown = SELECTED_TAB < static_cast<int>(pages.size()) ? SELECTED_TAB : 0;
    t.call({notebook, "select", shown});
    button = kw.default_;
    const std::string focus = createButtons(bottom, kw);
    // The button row is 76 characters wide at least.
    t.call({"ttk::frame", bottom + ".width", "-width", 76 * fonts_.char_w, "-height", 0});
    t.call({"grid", bottom + ".width", "-row", 1, "-column", 0, "-columnspan", 10});
    const auto shown_page = [this] {
        const int page = current();
        if (!trees_[static_cast<std::size_t>(page)]->filled) fill(page);
        pageRule();
    };
    // Called once directly, because the binding is added only after the first tab is selected.
    shown_page();
    hooks_.bind(notebook, "<<NotebookTabChanged>>", shown_page);
    mainloop(focus, kw.timeout);
}

LogDialog::~LogDialog() {
    // Destruction errors are swallowed so the destructor never throws, and destroy is skipped once
    // top is empty.
    if (!top.empty()) {
        try {
            destroy();
        } catch (...) {
        }
    }
}

// The notebook index is clamped to a valid page, so an index of 5 with two pages gives 1. A Tcl
// error gives page 0.
int LogDialog::current() const {
    try {
        return std::clamp(tk_.tk.integer({notebook, "index", "current"}), 0, static_cast<int>(pages.size()) - 1);
    } catch (const tktile::TclError&) {
        return 0;
    }
}

void LogDialog::pageRule() {
    if (top.empty() || buttons.empty()) return;
    const std::size_t page = static_cast<std::size_t>(current());
    // "Play this game" is enabled only when the selected row is one that fill recorded, that is, a
    // real logged game.
    widgets_.setEnabled(tk_.tk, buttons[0], games_[page].contains(trees_[page]->selected()));
}

void LogDialog::fill(int page) {
    StatsTree& tree = *trees_[static_cast<std::size_t>(page)];
    auto& games = games_[static_cast<std::size_t>(page)];
    tree.clear();
    games.clear();
    // The page is marked filled even when nothing is inserted, so switching tabs does not refill
    // an empty log.
    tree.filled = true;
    // The demonstration keeps no log of its own.
    if (player_) {
        const std::vector<LogRecord>* records = nullptr;
        if (page == 0) {
            if (const auto it = app_.statistics.session_games.find(player_); it != app_.statistics.session_games.end())
                records = &it->second;
        } else if (const auto it = app_.statistics.prev_games.find(*player_); it != app_.statistics.prev_games.end()) {
            records = &it->second;
        }
        if (records != nullptr && !records->empty()) {
            TavroStatsFormatter f(*app_.gdb, app_.statistics, *player_);
            // For the sort keys listed here the full record list is formatted. For any other key,
            // such as "date", the records are assumed to be in display order already, and only the
            // first MAX_ROWS + 1 are formatted.
            const bool keeps_order = tree.sort_by != "gamenumber" && tree.sort_by != "name" && tree.sort_by != "status";
            // In the log's own order only the rows shown need making.
            std::vector<LogRow> rows;
            if (keeps_order && records->size() > static_cast<std::size_t>(MAX_ROWS) + 1)
                rows = f.getLogResults(std::vector<LogRecord>(records->begin(), records->begin() + MAX_ROWS + 1));
            else
                rows = f.getLogResults(*records);
            sortLogRows(rows, tree.sort_by);
            int count = 0;
            for (const LogRow& r : rows) {
                const std::string item = tree.insert(r.name, {r.number, r.date, r.status_text});
                // Maps the tree item id to the game id and raw number that mDone hands back.
                games[item] = {r.gameid, r.raw_number};
                // The row that goes past the limit is still shown.
                if (++count > MAX_ROWS) break;
            }
        }
    }
    pageRule();
}

// The open tab is remembered, and the selected row's game is copied out, or both are reset when no
// logged row is selected. Save to file becomes 204 on the session page and 203 on the full page.
void LogDialog::mDone(int id) {
    const int page = current();
    SELECTED_TAB = page;
    const auto& games = games_[static_cast<std::size_t>(page)];
    if (const auto it = games.find(trees_[static_cast<std::size_t>(page)]->selected()); it != games.end()) {
        selected_game = it->second.first;
        selected_game_num = it->second.second;
    } else {
        selected_game.reset();
        selected_game_num.reset();
    }
    if (id == 500) id = page == 0 ? 204 : 203;
    QelDialog::mDone(id);
}

}  // namespace tavro::tile
