// The themed game selectors.
#include "tile/selectgame.h"

#include "app/help.h"

#include <algorithm>

#include "app/app.h"
#include "app/gamepreview.h"
#include "app/interfaceimages.h"
#include "app/pictureimage.h"
#include "engine/core/console.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/host/resampling.h"
#include "engine/io/dataloader.h"
#include "engine/tavro_cards/random_base.h"
#include "tile/frontend.h"
#include "tile/scrolledcanvas.h"
#include "tile/selecttree.h"
#include "tile/tileresources.h"

namespace tavro::tile {

using tktile::gameTreeData;

namespace {

using tktile::Obj;
using tktile::TkEvent;
using tktile::Words;

// Button id of Rules, apart from Select (0) and Cancel (1); mDone handles it without closing the
// dialog.
constexpr int RULES = 10;

// Replaces only the first occurrence of key; text without the key comes back unchanged.
std::string replaced(std::string text, const std::string& key, const std::string& value) {
    if (const auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

SelectTreeCanvas::Args treeArgs(const Application& app, int width) {
    return tktile::selectorTreeArgs(app, width, tktile::themedWidgets());
}

// Always returns an engaged key; the id is not checked against the game database.
std::optional<SelectorKey> keyOf(int gameid) { return SelectorKey(gameid); }

}  // namespace

// ---- The plain selector ----

SelectGameDialog::SelectGameDialog(TileFrontEnd& fe, Application& app, const std::string& parent_,
                                   const std::string& title, int gameid_)
    : QelDialog(fe.toolkit, parent_, title, true, 0), gameid(gameid_) {
    auto& t = tk_.tk;
    t.call({"wm", "minsize", top, 200, 200});
    tktile::DialogKw kw;
    // Two skipped slots and Cancel only; a single click on a game accepts instead of a Select
    // button.
    kw.strings = {ButtonSpec::skip(), ButtonSpec::skip(), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = -1;
    kw.separator = true;
    const auto [content, bottom] = createFrames(kw);
    tree_ = std::make_unique<SelectTreeCanvas>(tk_, content + ".tree", gameTreeData(app), keyOf(gameid),
                                               treeArgs(app, -1));
    tree_->single_click_accepts = true;
    // Accepting from the tree is routed through mDone(0), so the chosen key is read before the
    // dialog closes.
    tree_->accept = [this] { mDone(0); };
    t.call({"pack", tree_->frame(), "-fill", "both", "-expand", 1, "-padx", 20, "-pady", 20});
    createButtons(bottom, kw);
    mainloop(tree_->canvas());
}

SelectGameDialog::~SelectGameDialog() { destroy(); }

// Only id 0 copies the tree's key into gameid, and only when it holds an int; any other id leaves
// gameid as given. markChanged keeps the scroll position for the next opening.
void SelectGameDialog::mDone(int id) {
    if (id == 0 && tree_) {
        if (const auto& key = tree_->view.selection; key && std::holds_alternative<int>(*key))
            gameid = std::get<int>(*key);
        tree_->view.markChanged();
    }
    QelDialog::mDone(id);
}

// The tree is released before the base class destroys the widgets it lives in.
void SelectGameDialog::destroy() {
    tree_.reset();
    QelDialog::destroy();
}

// ---- The selector with preview ----

SelectGameDialogWithPreview::SelectGameDialogWithPreview(TileFrontEnd& fe, Application& app,
                                                         const std::string& parent_, const std::string& title,
                                                         int gameid_, std::optional<std::string> bookmark)
    : QelDialog(fe.toolkit, parent_, title, true, 0), gameid(gameid_), fe_(fe), app_(app) {
    auto& t = tk_.tk;
    // An empty parent means the root window ".".
    const std::string p = parent.empty() ? "." : parent;
    // Flushes pending layout so winfo reports the parent's real size and position.
    t.updateIdletasks();
    const int pw = t.integer({"winfo", "width", p}), ph = t.integer({"winfo", "height", p});
    const int px = t.integer({"winfo", "rootx", p}), py = t.integer({"winfo", "rooty", p});
    // Starts at four fifths of the parent; a 1000x700 parent gives 800x560.
    int w = static_cast<int>(0.8 * pw), h = static_cast<int>(0.8 * ph);
    t.call({"wm", "minsize", top, 400, 200});

    tktile::DialogKw kw;
    kw.strings = {ButtonSpec::pair(_("&Rules"), RULES), ButtonSpec::sep(), ButtonSpec::pair(_("&Select"), 0),
                  ButtonSpec::pair(_("&Cancel"), 1)};
    kw.default_ = 0;
    kw.separator = true;
    const auto [content, bottom] = createFrames(kw);

    const std::string pane = content + ".pw";
    t.call({"ttk::panedwindow", pane, "-orient", "horizontal"});
    t.call({"pack", pane, "-fill", "both", "-expand", 1, "-padx", 8, "-pady", 8});
    const std::string left_pane = pane + ".left";
    t.call({"ttk::frame", left_pane});
    const std::string right_pane = pane + ".right";
    t.call({"ttk::frame", right_pane});
    // Weight 0 on the left pane and 1 on the right gives extra width to the preview side.
    t.call({pane, "add", left_pane, "-weight", 0});
    t.call({pane, "add", right_pane, "-weight", 1});

    notebook_ = left_pane + ".nb";
    t.call({"ttk::notebook", notebook_});
    t.call({"pack", notebook_, "-fill", "both", "-expand", 1});
    // The parent's width is passed so the tree's width can be derived from it.
    buildTree(notebook_, pw);
    buildSearch(notebook_);
    // Control+Tab and Control+Shift+Tab go from tab to tab.
    for (const auto& [seq, step] : {std::pair{"<Control-Key-Tab>", 1}, std::pair{"<Control-Shift-Key-Tab>", -1},
                                    std::pair{"<Control-Key-ISO_Left_Tab>", -1}}) {
        // Wraps around the tabs: with n = 2 tabs, current 0 and step -1, (0 - 1 + 2) % 2 = 1
        // selects the last tab.
        tk_.bindings.bind(top, seq, [this, step = step](const TkEvent&) {
            auto& tt = tk_.tk;
            const int n = tt.integer({notebook_, "index", "end"});
            if (n > 0) tt.tryCall({notebook_, "select", (tt.integer({notebook_, "index", "current"}) + step + n) % n});
            return 1;
        });
    }
    buildPanels(right_pane);

    const std::string focus = createButtons(bottom, kw);
    // Kept so updatePreview can enable or disable Rules for each game.
    rules_button_ = buttonPath(RULES);


    // The preview draws on canvas_, which buildPanels created, so the panels must be built first.
    preview_ = std::make_unique<GamePreview>(app_, *canvas_, app_.game.get());
    preview_->bookmark = std::move(bookmark);
    if (auto* res = dynamic_cast<TileResources*>(fe_.startupResources()))
        preview_->chooseImages = [res](const GameInfo& gi) { return res->previewImages(gi); };
    // After each deal the preview canvas is scrolled back to its top-left corner.
    preview_->dealt = [this](int, int) {
        tk_.tk.tryCall({canvas_->path(), "xview", "moveto", 0});
        tk_.tk.tryCall({canvas_->path(), "yview", "moveto", 0});
    };
    // Fills the search list with the initial, empty criteria, then previews the starting game with
    // zero animations.
    performSearch();
    updatePreview(gameid, 0);

    // Four fifths of the main window, but never so small that the tree or
    // the panels are cut off, as they would be over a narrow game's window.
    t.updateIdletasks();
    const int sw = t.integer({"winfo", "screenwidth", top}), sh = t.integer({"winfo", "screenheight", top});
    // Grows to the requested size plus a margin, capped just inside the screen: w 800, reqwidth
    // 900 and sw 1920 give max(800, min(940, 1900)) = 940.
    w = std::max(w, std::min(t.integer({"winfo", "reqwidth", top}) + 40, sw - 20));
    h = std::max(h, std::min(t.integer({"winfo", "reqheight", top}) + 150, sh - 80));
    // Centres horizontally over the parent and places the dialog somewhat above vertical centre.
    // max(0, ...) keeps the clamp's upper bound at or above its lower bound when the dialog is
    // larger than the screen.
    const int left = std::clamp(px + (pw - w) / 2, 0, std::max(0, sw - w));
    const int topy = std::clamp(py + static_cast<int>((ph - h) / 1.5), 0, std::max(0, sh - h - 40));
    const std::string geometry =
        std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(left) + "+" + std::to_string(topy);
    // Geometry such as "940x560+30+93" is handed to the dialog's loop with the focus widget from
    // createButtons.
    mainloop(focus, 0, true, geometry);
}

SelectGameDialogWithPreview::~SelectGameDialogWithPreview() { destroy(); }

void SelectGameDialogWithPreview::buildTree(const std::string& nb, int parent_width) {
    auto& t = tk_.tk;
    const std::string tab = nb + ".tree";
    t.call({"ttk::frame", tab, "-padding", 4});
    t.call({nb, "add", tab, "-text", _("Tree View")});
    // At most 275 pixels, otherwise 2/5 of the parent's width: a 500-pixel parent gives 200.
    const int width = static_cast<int>(std::min(275.0, parent_width / 2.5));
    tree_ = std::make_unique<SelectTreeCanvas>(tk_, tab + ".t", gameTreeData(app_), keyOf(gameid),
                                               treeArgs(app_, width));
    // Only int keys are games; any other key kind is not previewed.
    tree_->preview = [this](const SelectorKey& key) {
        if (std::holds_alternative<int>(key)) updatePreview(std::get<int>(key));
    };
    tree_->accept = [this] { mDone(0); };
    t.call({"pack", tree_->frame(), "-fill", "both", "-expand", 1});
}

void SelectGameDialogWithPreview::buildSearch(const std::string& nb) {
    auto& t = tk_.tk;
    const std::string tab = nb + ".search";
    t.call({"ttk::frame", tab, "-padding", 4});
    t.call({nb, "add", tab, "-text", _("Search")});
    t.call({"ttk::label", tab + ".l", "-text", _("Search:"), "-anchor", "w"});
    t.call({"grid", tab + ".l", "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "we"});
    // A fresh Tcl variable, reset to empty before the entry binds to it.
    search_var_ = tktile::newVar("game_search");
    t.call({"set", search_var_, ""});
    entry_ = tab + ".e";
    t.call({"ttk::entry", entry_, "-textvariable", search_var_});
    t.call({"grid", entry_, "-row", 1, "-column", 0, "-sticky", "we", "-padx", 4, "-pady", 4});
    const auto more = t.addCallback([this](const tktile::CallbackArgs&) {
        advancedSearch();
        return tktile::CALLBACK_OK;
    });
    t.call({"ttk::button", tab + ".more", "-text", "...", "-width", 3, "-command", t.command(more)});
    t.call({"grid", tab + ".more", "-row", 1, "-column", 1, "-pady", 4});
    list_ = tab + ".list";
    // With -exportselection 0, the list's selection is not exported as the X selection.
    t.call({"listbox", list_, "-exportselection", 0, "-activestyle", "dotbox", "-yscrollcommand",
            Obj::list({tab + ".vs", "set"})});
    t.call({"ttk::scrollbar", tab + ".vs", "-orient", "vertical", "-command", Obj::list({list_, "yview"})});
    t.call({"grid", list_, "-row", 2, "-column", 0, "-sticky", "nsew"});
    t.call({"grid", tab + ".vs", "-row", 2, "-column", 1, "-sticky", "ns"});
    t.call({"grid", "rowconfigure", tab, 2, "-weight", 1});
    t.call({"grid", "columnconfigure", tab, 0, "-weight", 1});

    // Every change of the entry's text searches again.
    search_trace_ = t.addCallback([this](const tktile::CallbackArgs&) {
        basicSearch();
        return tktile::CALLBACK_OK;
    });
    // The write trace fires on every assignment, including the one advancedSearch makes.
    t.call({"trace", "add", "variable", search_var_, "write", t.command(search_trace_)});

    auto& b = tk_.bindings;
    b.bind(list_, "<<ListboxSelect>>", [this](const TkEvent&) {
        selectSearchResult();
        return 0;
    });
    // Double click picks the row and then accepts it as Select would.
    b.bind(list_, "<Double-ButtonPress-1>", [this](const TkEvent&) {
        selectSearchResult();
        if (!results_.empty()) mDone(0);
        return 1;
    });
    // Leaving the list clears its highlight; the tree keeps the game that was picked.
    b.bind(list_, "<FocusOut>", [this](const TkEvent&) {
        tk_.tk.tryCall({list_, "selection", "clear", 0, "end"});
        return 0;
    });
    // From the entry, Down goes into the list on its first row, and Return
    // takes the first row when the list has not been chosen from.
    const auto firstRow = [this](bool into_list) {
        if (results_.empty()) return;
        auto& tt = tk_.tk;
        if (into_list) tt.tryCall({"focus", list_});
        tt.tryCall({list_, "selection", "clear", 0, "end"});
        tt.tryCall({list_, "selection", "set", 0});
        tt.tryCall({list_, "activate", 0});
        tt.tryCall({list_, "see", 0});
        selectSearchResult();
    };
    b.bind(entry_, "<Down>", [firstRow](const TkEvent&) {
        firstRow(true);
        return 1;
    });
    // If the tree's game is known to the database and is among the listed results, it is kept;
    // otherwise the first row is taken.
    b.bind(entry_, "<Return>", [this, firstRow](const TkEvent&) {
        const auto sel = treeSelection();
        const bool listed = sel && app_.gdb->get(*sel) != nullptr &&
                            std::any_of(results_.begin(), results_.end(), [&](const std::string& r) {
                                return app_.gdb->getGameByName(r) == sel;
                            });
        if (!listed) firstRow(false);
        return 0;
    });
    // The entry has the keyboard whenever its tab is shown.
    b.bind(nb, "<<NotebookTabChanged>>", [this, tab](const TkEvent&) {
        auto& tt = tk_.tk;
        if (tt.str({notebook_, "select"}) == tab) tt.tryCall({"focus", entry_});
        // Back on the tree from the search tab or a click on the tab; the
        // first tab shown at opening leaves the focus on Select.
        else if (tree_ && tt.str({"focus"}).rfind(notebook_, 0) == 0) tt.tryCall({"focus", tree_->canvas()});
        return 0;
    });
}

// Two label frames sit side by side in row 0; weight on their row 6 pushes the info rows to the
// top. The preview canvas spans the row below.
void SelectGameDialogWithPreview::buildPanels(const std::string& right) {
    auto& t = tk_.tk;
    const std::string about = right + ".about", stats = right + ".stats";
    for (const auto& [frame, title, column] :
         {std::tuple{about, _("About game"), 0}, std::tuple{stats, _("Statistics"), 1}}) {
        t.call({"ttk::labelframe", frame, "-text", title, "-padding", 4});
        t.call({"grid", frame, "-row", 0, "-column", column, "-sticky", "nsew", "-padx", 4, "-pady", 4});
        t.call({"grid", "rowconfigure", frame, 6, "-weight", 1});
    }
    QelScrolledCanvas::Args args;
    args.imagelib = fe_.imageLibrary();
    // A 1x1 request lets the grid, not the canvas, decide the preview's size.
    args.width = 1;
    args.height = 1;
    canvas_ = std::make_unique<QelScrolledCanvas>(tk_, right, args);
    canvas_->preview = 2;
    t.call({"grid", canvas_->frame, "-row", 1, "-column", 0, "-columnspan", 3, "-sticky", "nsew", "-padx", 4,
            "-pady", 4});
    // Column 1 and row 1 take the extra space, so the canvas below grows with the window.
    t.call({"grid", "columnconfigure", right, 1, "-weight", 1});
    t.call({"grid", "rowconfigure", right, 1, "-weight", 1});
    if (auto* res = dynamic_cast<TileResources*>(fe_.startupResources())) res->setPreviewTile(*canvas_);
}

// Empty when there is no tree or its key is not a game id.
std::optional<int> SelectGameDialogWithPreview::treeSelection() const {
    if (!tree_) return std::nullopt;
    const auto& key = tree_->view.selection;
    if (key && std::holds_alternative<int>(*key)) return std::get<int>(*key);
    return std::nullopt;
}

// Skips the update when this id is already previewed. A watch cursor is shown during the update,
// and the title, info and Rules state change only if the preview was shown.
void SelectGameDialogWithPreview::updatePreview(int id, int animations) {
    if (!preview_ || id == preview_->preview_key) return;
    auto& t = tk_.tk;
    t.tryCall({top, "configure", "-cursor", "watch"});
    const bool shown = preview_->update(id, animations);
    t.tryCall({top, "configure", "-cursor", ""});
    if (!shown) return;
    const GameInfo* gi = app_.gdb->get(id);
    t.call({"wm", "title", top, replaced(_("Select Game - %(game)s"), "%(game)s", gi->name)});
    updateInfo(id);
    widgets_.setEnabled(t, rules_button_, !app_.getGameRulesFilename(id).empty());
}

// Lays out the game's info rows in a fixed key order. Statistics keys go to the Statistics frame
// and the others to About game.
void SelectGameDialogWithPreview::updateInfo(int id) {
    const GameInfo* gi = app_.gdb->get(id);
    if (gi == nullptr) return;
    auto& t = tk_.tk;
    static const char* const order[] = {"name", "altnames", "category", "type", "skill_level", "decks", "redeals",
                                        "played", "won", "lost", "time", "moves", "percent"};
    const auto rows = gameInfoRows(*gi, app_.statistics, PlayerKey(app_.options.player));
    // Strips the last path component from the canvas frame to get the right pane, the frame's
    // parent.
    const std::string right = canvas_->frame.substr(0, canvas_->frame.rfind('.'));
    int about_row = 0, stats_row = 0;
    for (const char* key : order) {
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const GameInfoRow& r) { return r.key == key; });
        const bool stat = std::string_view(key) == "played" || std::string_view(key) == "won" ||
                          std::string_view(key) == "lost" || std::string_view(key) == "time" ||
                          std::string_view(key) == "moves" || std::string_view(key) == "percent";
        // Row counters advance even for absent keys, so each key keeps the same grid row from game
        // to game.
        const int row = stat ? stats_row++ : about_row++;
        auto labels = info_labels_.find(key);
        if (it == rows.end()) {
            if (labels != info_labels_.end()) {
                // "grid remove" keeps the grid options, so the bare "grid" below can bring the
                // label back in place.
                t.tryCall({"grid", "remove", labels->second.first});
                t.tryCall({"grid", "remove", labels->second.second});
            }
            continue;
        }
        // Labels are created the first time a key has a value and reused afterwards.
        if (labels == info_labels_.end()) {
            const std::string frame = right + (stat ? ".stats" : ".about");
            const std::string title = frame + "." + key + "_t", value = frame + "." + key + "_v";
            t.call({"ttk::label", title, "-text", it->title, "-anchor", "w", "-justify", "left"});
            t.call({"ttk::label", value, "-anchor", "w", "-justify", "left"});
            t.call({"grid", title, "-row", row, "-column", 0, "-sticky", "nw", "-padx", 4, "-pady", 4});
            t.call({"grid", value, "-row", row, "-column", 1, "-sticky", "nw", "-padx", 4, "-pady", 4});
            labels = info_labels_.emplace(key, std::pair{title, value}).first;
        }
        t.call({labels->second.second, "configure", "-text", it->value});
        t.call({"grid", labels->second.first});
        t.call({"grid", labels->second.second});
    }
}

// Clears the preview; only destroy_ also frees it.
void SelectGameDialogWithPreview::deletePreview(bool destroy_) {
    if (preview_) preview_->clear();
    if (destroy_) preview_.reset();
}

void SelectGameDialogWithPreview::mDone(int id) {
    // Rules opens the help for the tree's game, if it has a rules file, and leaves the dialog
    // open.
    if (id == RULES) {
        const auto sel = treeSelection();
        if (!sel) return;
        if (app_.getGameRulesFilename(*sel).empty()) return;
        // The help window must be usable while the selector stays open.
        tk_.tk.tryCall({"grab", "release", top});
        help_rules(app_, *sel);
        return;
    }
    if (id == 0) {
        if (const auto sel = treeSelection()) {
            gameid = *sel;
            // The random state is taken only when the preview shows the chosen game; otherwise it
            // is null.
            random = preview_ && preview_->preview_key == gameid ? preview_->random : nullptr;
        }
        if (tree_) tree_->view.markChanged();
    }
    QelDialog::mDone(id);
}

void SelectGameDialogWithPreview::destroy() {
    // Returns at once when there is no toplevel.
    if (top.empty()) return;
    // The preview is released before the canvas it draws on, and then the tree.
    deletePreview(true);
    canvas_.reset();
    tree_.reset();
    auto& t = tk_.tk;
    // A nonzero search_trace_ means the write trace is installed. It is removed and the callback
    // freed before the variable is unset.
    if (search_trace_ != 0) {
        t.tryCall({"trace", "remove", "variable", search_var_, "write", t.command(search_trace_)});
        t.removeCallback(search_trace_);
        search_trace_ = 0;
        t.tryCall({"unset", search_var_});
    }
    if (!list_.empty()) tk_.bindings.unbind_destroy(list_);
    if (!entry_.empty()) tk_.bindings.unbind_destroy(entry_);
    if (!notebook_.empty()) tk_.bindings.unbind_destroy(notebook_);
    QelDialog::destroy();
}

// ---- The search tab ----

void SelectGameDialogWithPreview::basicSearch() { updateSearchList(tk_.tk.str({"set", search_var_})); }

// Only the name criterion changes; the other criteria stay as last set.
void SelectGameDialogWithPreview::updateSearchList(const std::string& text) {
    criteria.name = text;
    performSearch();
}

void SelectGameDialogWithPreview::performSearch() {
    auto& t = tk_.tk;
    std::vector<std::string> found =
        searchGames(*app_.gdb, criteria, app_.statistics, PlayerKey(app_.options.player), app_.options);
    // Only the rows that changed are taken out or put in: a keystroke that
    // narrows a list of a thousand games does not lay the whole list out again.
    for (const ListEdit& e : listEdits(results_, found)) {
        if (e.remove > 0) t.call({list_, "delete", e.at, e.at + e.remove - 1});
        if (e.insert.empty()) continue;
        Words w{list_, "insert", e.at};
        // Three words for the widget, "insert" and the index, plus one for each row.
        w.reserve(e.insert.size() + 3);
        for (const auto& r : e.insert) w.emplace_back(r);
        t.call(w);
    }
    // Stored after the edits, so the next diff compares against what the list shows.
    results_ = std::move(found);
}

void SelectGameDialogWithPreview::selectSearchResult() {
    if (results_.empty()) return;
    auto& t = tk_.tk;
    const auto sel = t.call({list_, "curselection"}).elements();
    int index = -1;
    // Returns without change when nothing is selected, the index does not parse, or it lies
    // outside results_.
    if (sel.empty() || !sel[0].toInt(index) || index < 0 || index >= static_cast<int>(results_.size())) return;
    const auto id = app_.gdb->getGameByName(results_[static_cast<std::size_t>(index)]);
    if (!id) return;
    t.tryCall({list_, "configure", "-cursor", "watch"});
    // Flushes idle tasks so the watch cursor shows before the tree and preview update.
    t.updateIdletasks();
    tree_->updateSelection(SelectorKey(*id));
    updatePreview(*id);
    t.tryCall({list_, "configure", "-cursor", ""});
}

void SelectGameDialogWithPreview::advancedSearch() {
    SelectGameAdvancedSearch d(tk_, top, _("Advanced search"), criteria);
    // The form had the grab; this dialog takes it back.
    tk_.tk.tryCall({"grab", "set", top});
    // A nonzero status leaves the criteria untouched.
    if (d.status != 0) return;
    // Button 0 empties every criterion and lists again. Button 1 adopts the form's criteria.
    if (d.button == 0) {
        criteria = GameSearchCriteria{};
        performSearch();
    } else if (d.button == 1) {
        criteria = d.criteria;
        // The entry's new text runs the search through its trace.
        tk_.tk.call({"set", search_var_, d.criteria.name});
    }
}

}  // namespace tavro::tile
