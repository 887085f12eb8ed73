// The table-background selector.
#include "tile/tileselector.h"

#include <algorithm>
#include <cctype>

#include "app/resource.h"
#include "app/resourceselectors.h"
#include "engine/core/mygettext.h"
#include "tile/resourcetree.h"
#include "tile/scrolledcanvas.h"
#include "tile/tkscale.h"
#include "ui/tktile/smalldialogs.h"

namespace tavro::tile {

using tktile::Obj;

namespace {

// Each string becomes one element of a Tcl list, ready for a `-values` option.
Obj listOf(const std::vector<std::string>& items) {
    std::vector<Obj> objs(items.begin(), items.end());
    return Obj::list(objs);
}

}  // namespace

// The constructor builds the whole window, shows the preview of `key_`, and then runs the modal
// loop, so the dialog is finished when it returns.
SelectTileDialogWithPreview::SelectTileDialogWithPreview(tktile::Toolkit& tk, const std::string& parent,
                                                         const std::string& title, TileManager& manager,
                                                         const SelectorKey& key_, Args args)
    : QelDialog(tk, parent, title, true, 0), key(key_), manager_(manager), args_(std::move(args)) {
    auto& t = tk_.tk;
    table_color = args_.table_color;
    preview_scaling = args_.scale_method;
    tktile::DialogKw kw;
    // Button ids are 10 for the colour chooser, 0 for Select and 1 for Cancel; `mDone` treats 0
    // and 10 specially.
    kw.strings = {ButtonSpec::pair(_("&Solid color..."), 10), ButtonSpec::sep(), ButtonSpec::pair(_("&Select"), 0),
                  ButtonSpec::pair(_("&Cancel"), 1)};
    kw.default_ = 0;
    kw.separator = false;
    kw = initKw(kw);
    const auto [content, bottom] = createFrames(kw);

    const std::string paned = content + ".paned";
    t.call({"ttk::panedwindow", paned, "-orient", "horizontal"});
    t.call({"pack", paned, "-fill", "both", "-expand", 1, "-padx", 8, "-pady", 8});
    const std::string left = paned + ".left";
    t.call({"ttk::frame", left});
    const std::string notebook = left + ".nb";
    t.call({"ttk::notebook", notebook});
    t.call({"grid", notebook, "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "nsew"});
    // Row 0 lets the notebook take any spare height, and column 1 lets the scaling combo take any
    // spare width.
    t.call({"grid", "rowconfigure", left, 0, "-weight", 1});
    t.call({"grid", "columnconfigure", left, 1, "-weight", 1});

    const std::string tree_tab = notebook + ".tree";
    t.call({"ttk::frame", tree_tab});
    // When no tree data is given, the view gets a static empty tree, so its reference stays valid
    // for the dialog's whole life.
    static SelectorTreeData no_data;
    SelectorTreeData& data = args_.data != nullptr ? *args_.data : no_data;
    // The tree is at most 275 pixels wide, and narrower for small windows: a main width of 800
    // gives 320, capped to 275, and 500 gives 200.
    const int width = static_cast<int>(std::min(275.0, args_.main_width / 2.5));
    tree_ = std::make_unique<ResourceTreeView>(
        tk_, tree_tab, data, key, [this](const SelectorKey& k) { updatePreview(k); }, [this] { mDone(0); }, width);
    t.call({"pack", tree_->frame(), "-fill", "both", "-expand", 1, "-padx", 4, "-pady", 4});
    t.call({notebook, "add", tree_tab, "-text", _("Tree View")});

    const std::string search_tab = notebook + ".search";
    t.call({"ttk::frame", search_tab});
    buildSearchTab(search_tab);
    t.call({notebook, "add", search_tab, "-text", _("Search")});
    // Control+Tab moves between the tabs; the search tab starts in its name field.
    t.call({"ttk::notebook::enableTraversal", notebook});
    // Moving to the search tab puts focus in the name entry; `tryCall` keeps a failed focus from
    // raising.
    tk_.bindings.bind(notebook, "<<NotebookTabChanged>>", [this, notebook, search_tab](const tktile::TkEvent&) {
        if (tk_.tk.str({notebook, "select"}) == search_tab) tk_.tk.tryCall({"focus", search_entry_});
        return 0;
    });
    notebook_ = notebook;

    // The scaling chooser exists only when the image library is in use, and it sits on grid row 4
    // under the notebook.
    if (args_.imagelib) {
        t.call({"ttk::label", left + ".lscaling", "-text", _("Image scaling:")});
        scaling_ = std::make_unique<TavroCombo>(tk_, left + ".scaling", tileScalingNames(), [this] {
            updateScaling();
            return 0;
        });
        t.call({scaling_->path(), "configure", "-state", "readonly"});
        const auto& names = tileScalingNames();
        // The option is clamped into 0..3 before it indexes the scaling names.
        t.call({scaling_->path(), "set", names[static_cast<std::size_t>(std::clamp(args_.scale_method, 0, 3))]});
        t.call({"grid", left + ".lscaling", "-row", 4, "-column", 0, "-sticky", "w", "-padx", 4, "-pady", 4});
        t.call({"grid", scaling_->path(), "-row", 4, "-column", 1, "-sticky", "ew", "-padx", 4, "-pady", 4});
    }

    const std::string right = paned + ".right";
    t.call({"ttk::frame", right});
    QelScrolledCanvas::Args pa;
    // The preview has no scrollbars; 400 by 300 is only its starting size before the pane layout
    // stretches it.
    pa.hbar = pa.vbar = false;
    pa.imagelib = args_.imagelibrary;
    pa.width = 400;
    pa.height = 300;
    preview_ = std::make_unique<QelScrolledCanvas>(tk_, right, pa);
    preview_->preview = 1;
    t.call({"pack", preview_->frame, "-fill", "both", "-expand", 1});
    t.call({paned, "add", left, "-weight", 0});
    t.call({paned, "add", right, "-weight", 1});

    createButtons(bottom, kw);
    t.call({"wm", "minsize", top, 400, 200});
    // The dialog is 80% of the main window, at least 400 by 200. For an 800 by 600 window at
    // (0,0), that gives 640 by 480 at x = 80, y = (600 - 480) / 1.5 = 80; a negative position is
    // clamped to 0.
    const int w = std::max(400, static_cast<int>(args_.main_width * 0.8));
    const int h = std::max(200, static_cast<int>(args_.main_height * 0.8));
    const int x = std::max(0, args_.main_x + (args_.main_width - w) / 2);
    const int y = std::max(0, args_.main_y + static_cast<int>((args_.main_height - h) / 1.5));
    // The picture is fitted to the preview's size: lay it out first.
    t.call({"wm", "geometry", top, std::to_string(w) + "x" + std::to_string(h)});
    // The option's scale method is passed explicitly, because `preview_scaling` has just been set
    // to the same value and -1 would also mean it.
    updatePreview(key, args_.scale_method);
    // The modal loop starts with focus on the tree and applies the full size and position.
    mainloop(tree_->tree(), 0, true,
             std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y));
}

SelectTileDialogWithPreview::~SelectTileDialogWithPreview() { destroy(); }

// An empty `top` means the window is already gone, so a second call, from the destructor after an
// explicit destroy, does nothing.
void SelectTileDialogWithPreview::destroy() {
    if (top.empty()) return;
    // The tree view and the combo go before the bindings are removed and before the base class
    // destroys the toplevel that holds their widgets.
    tree_.reset();
    scaling_.reset();
    for (const std::string& w : {search_entry_, search_list_, notebook_})
        if (!w.empty()) tk_.bindings.unbind_destroy(w);
    for (const std::string& w : combos_) tk_.bindings.unbind_destroy(w);
    combos_.clear();
    preview_.reset();
    QelDialog::destroy();
}

void SelectTileDialogWithPreview::buildSearchTab(const std::string& tab) {
    auto& t = tk_.tk;
    const std::string form = tab + ".form";
    t.call({"ttk::frame", form});
    t.call({"pack", form, "-fill", "x", "-padx", 4, "-pady", 4});
    // The variable is named after this dialog's toplevel, so two open dialogs never share one
    // search text.
    name_var_ = "::tavro_tile_search(" + top + ")";
    t.call({"set", name_var_, ""});
    t.call({"ttk::label", form + ".lname", "-text", _("Name:")});
    search_entry_ = form + ".name";
    t.call({"ttk::entry", search_entry_, "-textvariable", name_var_});
    t.call({"grid", form + ".lname", "-row", 0, "-column", 0, "-sticky", "w", "-padx", 1, "-pady", 1});
    t.call({"grid", search_entry_, "-row", 0, "-column", 1, "-sticky", "ew", "-padx", 1, "-pady", 1});
    // Every key release reruns the search, so the list follows the text as it is typed.
    tk_.bindings.bind(search_entry_, "<KeyRelease>", [this](const tktile::TkEvent&) {
        search();
        return 0;
    });
    // Return takes the first match, and the dialog's own Return then presses Select.
    tk_.bindings.bind(search_entry_, "<Return>", [this](const tktile::TkEvent&) {
        search();
        if (!results_.empty()) {
            // Selecting the first row and then generating `<<ListboxSelect>>` reuses the list's
            // handler, which highlights that tile in the tree and previews it.
            tk_.tk.call({search_list_, "selection", "clear", 0, "end"});
            tk_.tk.call({search_list_, "selection", "set", 0});
            tk_.tk.call({"event", "generate", search_list_, "<<ListboxSelect>>"});
        }
        return 0;
    });
    // Each filter row opens on an empty choice.
    std::vector<std::pair<std::string, std::vector<std::string>>> rows{{_("Type:"), {"", "Images", "Tiles"}}};
    // The size row exists only with the image library, so `combos_` holds one or two boxes, which
    // `search` reads by position.
    if (args_.imagelib) rows.push_back({_("Size:"), {"", "Tile", "SD", "HD", "4K"}});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string label = form + ".l" + std::to_string(i), combo = form + ".c" + std::to_string(i);
        t.call({"ttk::label", label, "-text", rows[i].first});
        t.call({"ttk::combobox", combo, "-state", "readonly", "-values", listOf(rows[i].second)});
        t.call({"grid", label, "-row", static_cast<int>(i) + 1, "-column", 0, "-sticky", "w", "-padx", 1, "-pady", 1});
        t.call({"grid", combo, "-row", static_cast<int>(i) + 1, "-column", 1, "-sticky", "ew", "-padx", 1, "-pady", 1});
        tk_.bindings.bind(combo, "<<ComboboxSelected>>", [this](const tktile::TkEvent&) {
            search();
            return 0;
        });
        combos_.push_back(combo);
    }
    t.call({"grid", "columnconfigure", form, 1, "-weight", 1});
    const std::string results = tab + ".results";
    t.call({"ttk::frame", results});
    t.call({"pack", results, "-fill", "both", "-expand", 1, "-padx", 4, "-pady", 4});
    search_list_ = results + ".list";
    t.call({"listbox", search_list_, "-exportselection", 0, "-activestyle", "none", "-yscrollcommand",
            Obj::list({results + ".bar", "set"})});
    t.call({"ttk::scrollbar", results + ".bar", "-orient", "vertical", "-command", Obj::list({search_list_, "yview"})});
    t.call({"pack", results + ".bar", "-side", "right", "-fill", "y"});
    t.call({"pack", search_list_, "-side", "left", "-fill", "both", "-expand", 1});
    tk_.bindings.bind(search_list_, "<<ListboxSelect>>", [this](const tktile::TkEvent&) {
        // The index is parsed and checked against `results_`, so an empty selection or a stale row
        // leaves the dialog unchanged.
        const auto sel = tk_.tk.call({search_list_, "curselection"}).elements();
        int i = -1;
        if (sel.empty() || !sel.front().toInt(i) || i < 0 || i >= static_cast<int>(results_.size())) return 0;
        // Results are looked up again by name; a name the manager no longer knows is ignored.
        if (const Tile* tile = manager_.getByName(results_[static_cast<std::size_t>(i)])) {
            tree_->select(tile->index);
            updatePreview(tile->index);
        }
        return 0;
    });
    // The first search, with an empty name and no filters, fills the list before the tab is shown.
    search();
}

void SelectTileDialogWithPreview::search() {
    auto& t = tk_.tk;
    TileSearchCriteria c;
    c.name = t.str({"set", name_var_});
    // `combos_[0]` is always the type filter and `combos_[1]`, when present, is the size filter,
    // following the order of `rows`.
    if (!combos_.empty()) c.type = t.str({combos_[0], "get"});
    if (combos_.size() > 1) c.size = t.str({combos_[1], "get"});
    results_ = searchTiles(manager_, c);
    // The list is cleared and refilled in `results_` order, so a row index equals an index into
    // `results_`.
    t.call({search_list_, "delete", 0, "end"});
    for (const auto& name : results_) t.call({search_list_, "insert", "end", name});
}

void SelectTileDialogWithPreview::updatePreview(const SelectorKey& k, int scaling) {
    // The tree view is built before the preview canvas, so a highlight reported that early is
    // ignored here.
    if (!preview_) return;
    // A negative scaling means keep the current one.
    if (scaling < 0) scaling = preview_scaling;
    // Showing the same key with the same scaling again is skipped, so repeated highlight events do
    // not redraw.
    if (shown_ && *shown_ == k && shown_scaling_ == scaling) return;
    auto& t = tk_.tk;
    t.call({preview_->path(), "delete", "all"});
    preview_scaling = scaling;
    shown_ = k;
    shown_scaling_ = scaling;
    // A string key is a solid colour. Scaling is meaningless for it, so the chooser is disabled,
    // and the colour becomes the one the colour chooser next opens with.
    if (const auto* color = std::get_if<std::string>(&k)) {
        if (scaling_) t.call({scaling_->path(), "state", "disabled"});
        preview_->setTableTile({}, false, false, *color, std::nullopt);
        preview_key = k;
        table_color = *color;
        return;
    }
    // An integer key is a tile index. `preview_key` is cleared first and set again only once the
    // picture is actually shown.
    Tile* tile = manager_.get(std::get<int>(k));
    preview_key.reset();
    // A missing tile, a known-bad tile or a tile with no file leaves the canvas blank and
    // `preview_key` empty.
    if (tile == nullptr || tile->error != 0 || tile->filename.empty()) return;
    // Only stretchable tiles let the scaling be changed.
    if (scaling_) t.call({scaling_->path(), "state", tile->stretch ? "!disabled" : "disabled"});
    const TileFit fit = tileFit(*tile, scaling);
    if (!preview_->setTableTile(tile->filename, fit.stretch, fit.save_aspect, args_.top_bg, args_.text_color)) {
        // Never tried again for the rest of the run; the tree still lists it.
        tile->error = 1;
        return;
    }
    preview_key = k;
}

void SelectTileDialogWithPreview::updateScaling() {
    // With nothing shown there is nothing to rescale.
    if (!scaling_ || !shown_) return;
    const std::string chosen = scaling_->get();
    const auto& names = tileScalingNames();
    // The scaling's number is its position in `tileScalingNames()`; text that matches no name is
    // ignored.
    const auto it = std::find(names.begin(), names.end(), chosen);
    if (it == names.end()) return;
    updatePreview(*shown_, static_cast<int>(it - names.begin()));
}

// `preview_scaling` is the last scaling shown, so a change made in the chooser reaches the caller
// even though it never becomes `key`.
TileSelection SelectTileDialogWithPreview::result() const {
    TileSelection r;
    r.status = status;
    r.button = button;
    r.key = key;
    r.preview_scaling = preview_scaling;
    return r;
}

void SelectTileDialogWithPreview::mDone(int id) {
    // Select takes the tree's selection when there is one, and otherwise keeps `key`, which is the
    // starting key or the last picked colour.
    if (id == 0) {
        if (tree_ && tree_->selection()) key = *tree_->selection();
        if (tree_) tree_->markChanged();
    } else if (id == 10) {
        // Cancelling the colour chooser returns at once and leaves the dialog open.
        const auto picked = tktile::chooseColor(tk_.tk, top, _("Select table color"), table_color);
        if (!picked) return;
        const std::string chosen = *picked;
        // A picked colour becomes the key, is selected in the tree and is previewed. The early
        // return keeps the dialog open for a final Select or Cancel.
        key = chosen;
        table_color = chosen;
        if (tree_) tree_->select(chosen);
        updatePreview(chosen);
        return;
    }
    // Select and Cancel, along with any other id, close the dialog through the base class.
    QelDialog::mDone(id);
}

}  // namespace tavro::tile
