// The card-set selector and the card-set information box.
#include "tile/cardsetselector.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/pictureimage.h"
#include "app/resource.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "tile/resourcetree.h"
#include "tile/scrolledcanvas.h"
#include "tile/tkscale.h"

namespace tavro::tile {

using tktile::Obj;

namespace {

// Each string becomes one element of the Tk list, so a value that contains spaces stays a single
// combobox entry.
Obj listOf(const std::vector<std::string>& items) {
    std::vector<Obj> objs(items.begin(), items.end());
    return Obj::list(objs);
}

// The dialog's place: 0.8 of the main window, centred across it, a little above its middle.
std::string selectorGeometry(int main_w, int main_h, int main_x, int main_y) {
    // Example: a 1000x700 main window at +100+50 gives w=800, h=560, x=100+(200/2)=200 and
    // y=50+int(140/1.5)=143, so the result is "800x560+200+143". A 300-wide window still gets
    // w=400, and the x that would start left of the screen is clamped to 0.
    const int w = std::max(400, static_cast<int>(main_w * 0.8));
    const int h = std::max(200, static_cast<int>(main_h * 0.8));
    const int x = main_x + (main_w - w) / 2;
    const int y = main_y + static_cast<int>((main_h - h) / 1.5);
    return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(std::max(0, x)) + "+" +
           std::to_string(std::max(0, y));
}

// A readonly combobox offers only its listed values, so the blank first entry is what lets the
// user clear a choice.
std::vector<std::string> withEmpty(std::vector<std::string> v) {
    v.insert(v.begin(), "");
    return v;
}

}  // namespace

// ---- The selector ----

SelectCardsetDialogWithPreview::SelectCardsetDialogWithPreview(tktile::Toolkit& tk, const std::string& parent,
                                                               const std::string& title, CardsetManager& manager,
                                                               int key_, Args args)
    : QelDialog(tk, parent, title, true, 0), key(key_), manager_(manager), args_(std::move(args)) {
    auto& t = tk_.tk;
    // Without options, size_ keeps its default settings; otherwise it is loaded for the set given
    // by key.
    if (args_.options != nullptr) size_ = CardSizeSettings::from(*args_.options, manager_.get(key));
    tktile::DialogKw kw;
    // The ids 10 (Info), 0 (Select) and 1 (Cancel) are the ones mDone dispatches on.
    kw.strings = {ButtonSpec::pair(_("&Info..."), 10), ButtonSpec::sep(), ButtonSpec::pair(_("&Select"), 0),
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
    t.call({"grid", "rowconfigure", left, 0, "-weight", 1});
    t.call({"grid", "columnconfigure", left, 0, "-weight", 1});

    const std::string tree_tab = notebook + ".tree";
    t.call({"ttk::frame", tree_tab});
    // When the caller gives no tree data, this function-local static is used, and every dialog
    // opened that way shares it.
    static SelectorTreeData no_data;
    SelectorTreeData& data = args_.data != nullptr ? *args_.data : no_data;
    // The tree takes 2/5 of the main width, capped at 275: an 800-wide window gives 320, which is
    // capped to 275, while a 500-wide one gives 200.
    const int width = static_cast<int>(std::min(275.0, args_.main_width / 2.5));
    // Highlighting a node redraws the preview, and the tree's second callback acts as the Select
    // button.
    tree_ = std::make_unique<ResourceTreeView>(
        tk_, tree_tab, data, key >= 0 ? std::optional<SelectorKey>(key) : std::nullopt,
        [this](const SelectorKey& k) { updatePreview(k); }, [this] { mDone(0); }, width);
    t.call({"pack", tree_->frame(), "-fill", "both", "-expand", 1, "-padx", 4, "-pady", 4});
    t.call({notebook, "add", tree_tab, "-text", _("Tree View")});

    const std::string search_tab = notebook + ".search";
    t.call({"ttk::frame", search_tab});
    buildSearchTab(search_tab);
    t.call({notebook, "add", search_tab, "-text", _("Search")});
    // Control+Tab moves between the tabs; the search tab starts in its name field.
    t.call({"ttk::notebook::enableTraversal", notebook});
    tk_.bindings.bind(notebook, "<<NotebookTabChanged>>", [this, notebook, search_tab](const tktile::TkEvent&) {
        if (tk_.tk.str({notebook, "select"}) == search_tab) tk_.tk.tryCall({"focus", search_entry_});
        return 0;
    });
    // The notebook's path is kept so destroy can drop the tab-change binding.
    notebook_ = notebook;

    // Without the image library, the size tab is never built and the four slider pointers stay
    // null. updatePreview, updateAutoScale and mDone all check for that.
    if (args_.imagelib) {
        const std::string size_tab = notebook + ".size";
        t.call({"ttk::frame", size_tab});
        buildSizeTab(size_tab);
        t.call({notebook, "add", size_tab, "-text", _("Card Size")});
    }

    const std::string right = paned + ".right";
    t.call({"ttk::frame", right});
    QelScrolledCanvas::Args pa;
    pa.imagelib = args_.imagelibrary;
    pa.width = 400;
    pa.height = 300;
    preview_ = std::make_unique<QelScrolledCanvas>(tk_, right, pa);
    preview_->preview = 1;
    painter_ = std::make_unique<tktile::CardsetPreviewPainter>(
        tk_, *preview_, args_.imagelib, args_.options != nullptr ? args_.options->resampling : -1);
    t.call({"pack", preview_->frame, "-fill", "both", "-expand", 1, "-padx", 4, "-pady", 4});
    t.call({paned, "add", left, "-weight", 0});
    t.call({paned, "add", right, "-weight", 1});
    if (args_.background) args_.background(*preview_);

    // The returned focus widget goes unused, because mainloop below focuses the tree instead.
    const std::string focus = createButtons(bottom, kw);
    (void)focus;
    t.call({"wm", "minsize", top, 400, 200});
    // Drawn before the modal loop starts, so the starting set shows at once. With a negative key
    // and nothing shown yet, the preview stays empty.
    updatePreview(key >= 0 ? std::optional<SelectorKey>(key) : std::nullopt);
    mainloop(tree_->tree(), 0, true,
             selectorGeometry(args_.main_width, args_.main_height, args_.main_x, args_.main_y));
}

SelectCardsetDialogWithPreview::~SelectCardsetDialogWithPreview() { destroy(); }

void SelectCardsetDialogWithPreview::destroy() {
    // An empty top means the window is already gone, so a second call (from the destructor) does
    // nothing.
    if (top.empty()) return;
    auto& t = tk_.tk;
    // The child objects go first, while their Tk widgets still exist, and QelDialog::destroy tears
    // the window down last.
    tree_.reset();
    scale_x_.reset();
    scale_y_.reset();
    x_offset_.reset();
    y_offset_.reset();
    for (const std::string& w : {search_entry_, search_list_, notebook_})
        if (!w.empty()) tk_.bindings.unbind_destroy(w);
    for (const std::string& w : search_combos_) tk_.bindings.unbind_destroy(w);
    search_combos_.clear();
    painter_.reset();
    preview_.reset();
    // These are the check-button commands registered in buildSearchTab and buildSizeTab.
    for (const auto cb : callbacks_) t.removeCallback(cb);
    callbacks_.clear();
    QelDialog::destroy();
}

void SelectCardsetDialogWithPreview::buildSearchTab(const std::string& tab) {
    auto& t = tk_.tk;
    const std::string form = tab + ".form";
    t.call({"ttk::frame", form});
    t.call({"pack", form, "-fill", "x", "-padx", 4, "-pady", 4});
    // The array element is keyed by the dialog's path, so two open selectors never share search
    // state.
    name_var_ = "::tavro_cs_search(" + top + ",name)";
    compatible_var_ = "::tavro_cs_search(" + top + ",compatible)";
    t.call({"set", name_var_, ""});
    t.call({"set", compatible_var_, 0});
    const CardsetSearchChoices choices = cardsetSearchChoices(manager_);
    std::vector<std::string> sizes{""};
    for (const auto& [label, size] : cardsetSizeChoices()) sizes.push_back(label);
    struct Row {
        std::string label;
        std::vector<std::string> values;
    };
    // The row order is fixed: search() maps the combos to fields in this order, and the type
    // handler reads index 1 as Type and index 2 as Subtype. Subtype starts with only the blank
    // entry.
    const std::vector<Row> rows{{_("Size:"), sizes},
                                {_("Type:"), withEmpty(choices.type)},
                                {_("Subtype:"), {""}},
                                {_("Style:"), withEmpty(choices.style)},
                                {_("Date:"), withEmpty(choices.date)},
                                {_("Nationality:"), withEmpty(choices.nationality)}};
    t.call({"ttk::label", form + ".lname", "-text", _("Name:")});
    search_entry_ = form + ".name";
    t.call({"ttk::entry", search_entry_, "-textvariable", name_var_});
    t.call({"grid", form + ".lname", "-row", 0, "-column", 0, "-sticky", "w", "-padx", 1, "-pady", 1});
    t.call({"grid", search_entry_, "-row", 0, "-column", 1, "-sticky", "ew", "-padx", 1, "-pady", 1});
    // The list is refiltered on every key release, so it follows the name as it is typed.
    tk_.bindings.bind(search_entry_, "<KeyRelease>", [this](const tktile::TkEvent&) {
        search();
        return 0;
    });
    // Return takes the first match, and the dialog's own Return then presses Select.
    tk_.bindings.bind(search_entry_, "<Return>", [this](const tktile::TkEvent&) {
        search();
        if (!results_.empty()) {
            tk_.tk.call({search_list_, "selection", "clear", 0, "end"});
            tk_.tk.call({search_list_, "selection", "set", 0});
            // Generating the event runs the list's own handler, which selects the set in the tree
            // and previews it.
            tk_.tk.call({"event", "generate", search_list_, "<<ListboxSelect>>"});
        }
        return 0;
    });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string label = form + ".l" + std::to_string(i);
        const std::string combo = form + ".c" + std::to_string(i);
        t.call({"ttk::label", label, "-text", rows[i].label});
        t.call({"ttk::combobox", combo, "-state", "readonly", "-values", listOf(rows[i].values)});
        // Row 0 holds the name field, so the six combos fill rows 1 to 6 and the check button goes
        // on row 7.
        const int row = static_cast<int>(i) + 1;
        t.call({"grid", label, "-row", row, "-column", 0, "-sticky", "w", "-padx", 1, "-pady", 1});
        t.call({"grid", combo, "-row", row, "-column", 1, "-sticky", "ew", "-padx", 1, "-pady", 1});
        tk_.bindings.bind(combo, "<<ComboboxSelected>>", [this, i](const tktile::TkEvent&) {
            // The lambda runs only after the loop has finished, so search_combos_[1] and [2] exist
            // by then.
            if (i == 1) {
                // Another type: its subtypes, and a subtype it lacks is cleared.
                const auto subs = cardsetSubtypeChoices(tk_.tk.str({search_combos_[1], "get"}));
                const std::string sub = search_combos_[2];
                const std::string chosen = tk_.tk.str({sub, "get"});
                tk_.tk.call({sub, "configure", "-values", listOf(withEmpty(subs)), "-state",
                             subs.empty() ? "disabled" : "readonly"});
                if (subs.empty() || std::find(subs.begin(), subs.end(), chosen) == subs.end())
                    tk_.tk.call({sub, "set", ""});
            }
            search();
            return 0;
        });
        // Pushed in row order, so search_combos_[i] belongs to rows[i].
        search_combos_.push_back(combo);
    }
    // No type is chosen at the start, so Subtype starts disabled.
    t.call({search_combos_[2], "configure", "-state", "disabled"});
    const std::string check = form + ".compatible";
    // The callback id is kept so destroy can remove it.
    const auto cb = t.addCallback([this](const tktile::CallbackArgs&) {
        search();
        return tktile::CALLBACK_OK;
    });
    callbacks_.push_back(cb);
    t.call({"ttk::checkbutton", check, "-text", _("Compatible with current game"), "-variable", compatible_var_,
            "-command", t.command(cb)});
    t.call({"grid", check, "-row", 7, "-column", 0, "-columnspan", 2, "-sticky", "w", "-padx", 1, "-pady", 1});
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
        const auto sel = tk_.tk.call({search_list_, "curselection"}).elements();
        int i = -1;
        // The handler does nothing when there is no selection, when the row cannot be read as an
        // int, or when the row lies outside results_.
        if (sel.empty() || !sel.front().toInt(i) || i < 0 || i >= static_cast<int>(results_.size())) return 0;
        if (const Cardset* cs = manager_.getByName(results_[static_cast<std::size_t>(i)])) {
            tree_->select(cs->index);
            updatePreview(cs->index);
        }
        return 0;
    });
    // The first call fills the list using the empty starting criteria.
    search();
}

void SelectCardsetDialogWithPreview::search() {
    auto& t = tk_.tk;
    CardsetSearchCriteria c;
    c.name = t.str({"set", name_var_});
    // The field order matches the rows in buildSearchTab, and i < 6 keeps the loop inside this
    // array.
    std::string* fields[] = {&c.size, &c.type, &c.subtype, &c.style, &c.date, &c.nationality};
    for (std::size_t i = 0; i < search_combos_.size() && i < 6; ++i) *fields[i] = t.str({search_combos_[i], "get"});
    // A ticked ttk::checkbutton sets its variable to 1 by default.
    c.compatible = t.str({"set", compatible_var_}) == "1";
    // With no incompatible callback, every set counts as fitting. Otherwise, a set fits only when
    // the callback returns no message.
    const auto fits = [this](const Cardset& cs) { return !args_.incompatible || !args_.incompatible(cs); };
    results_ = searchCardsets(manager_, c, fits);
    // The list is refilled from results_ in the same order, so list row i names results_[i], which
    // the select handler relies on.
    t.call({search_list_, "delete", 0, "end"});
    for (const auto& name : results_) t.call({search_list_, "insert", "end", name});
}

void SelectCardsetDialogWithPreview::buildSizeTab(const std::string& tab) {
    auto& t = tk_.tk;
    // Only the two scale sliders redraw, because the painter is given just the X and Y scales. The
    // offsets are read at Select time.
    const auto slider = [&](const std::string& label, double from, double to, double resolution, double value,
                            bool redraw) {
        MyTavroScale::Args a;
        a.label = label;
        a.from = from;
        a.to = to;
        a.resolution = resolution;
        a.value = value;
        if (redraw) a.command = [this](double) { updatePreview(); };
        auto s = std::make_unique<MyTavroScale>(tk_, tab, a);
        s->pack({{"-fill", Obj("x")}, {"-padx", Obj(10)}, {"-pady", Obj(2)}});
        return s;
    };
    scale_x_ = slider(_("Scale X:"), 0.5, 4.0, 0.1, size_.scale_x, true);
    scale_y_ = slider(_("Scale Y:"), 0.5, 4.0, 0.1, size_.scale_y, true);
    x_offset_ = slider(_("X offset:"), 5, 100, 1, size_.x_offset, false);
    y_offset_ = slider(_("Y offset:"), 5, 100, 1, size_.y_offset, false);
    // The names are keyed by the dialog's path, as with the search variables.
    auto_var_ = "::tavro_cs_size(" + top + ",auto)";
    aspect_var_ = "::tavro_cs_size(" + top + ",aspect)";
    t.call({"set", auto_var_, size_.auto_scale ? 1 : 0});
    t.call({"set", aspect_var_, size_.preserve_aspect_ratio ? 1 : 0});
    auto_box_ = tab + ".auto";
    aspect_box_ = tab + ".aspect";
    const auto cb = t.addCallback([this](const tktile::CallbackArgs&) {
        updateAutoScale();
        return tktile::CALLBACK_OK;
    });
    callbacks_.push_back(cb);
    t.call({"ttk::checkbutton", auto_box_, "-text", _("Auto scaling"), "-variable", auto_var_, "-command",
            t.command(cb)});
    // The aspect box has no command; its variable is read only in mDone.
    t.call({"ttk::checkbutton", aspect_box_, "-text", _("Preserve aspect ratio"), "-variable", aspect_var_});
    t.call({"pack", auto_box_, "-anchor", "w", "-padx", 10, "-pady", 4});
    t.call({"pack", aspect_box_, "-anchor", "w", "-padx", 10, "-pady", 4});
    // Run once so the sliders and the aspect box start in the right enabled state.
    updateAutoScale();
}

void SelectCardsetDialogWithPreview::updateAutoScale() {
    // Without the size tab there is nothing to enable or disable.
    if (!scale_x_) return;
    size_.auto_scale = tk_.tk.str({"set", auto_var_}) == "1";
    // CardSizeSettings decides from auto_scale whether the scale sliders and the aspect box are
    // usable.
    const char* sliders = size_.scaleSlidersEnabled() ? "!disabled" : "disabled";
    scale_x_->state(sliders);
    scale_y_->state(sliders);
    tk_.tk.call({aspect_box_, "state", size_.aspectBoxEnabled() ? "!disabled" : "disabled"});
}

void SelectCardsetDialogWithPreview::updatePreview(std::optional<SelectorKey> k) {
    if (!painter_) return;
    const double sx = scale_x_ ? scale_x_->get() : 1.0;
    const double sy = scale_y_ ? scale_y_->get() : 1.0;
    // No argument means a slider moved: the set already shown is redrawn at the new scales.
    if (!k) k = shown_;
    if (!k) return;
    // The same set at the same scales is not repainted, for example when a slider is dragged back
    // to its old value.
    if (k == shown_ && sx == shown_sx_ && sy == shown_sy_) return;
    painter_->clear();
    shown_ = k;
    shown_sx_ = sx;
    shown_sy_ = sy;
    // Both values are cleared before drawing, so an early return below leaves no stale result from
    // the previous set.
    preview_key = -1;
    preview_problem.clear();
    if (const std::string why = unusableCardsetReason(manager_, *k); !why.empty()) {
        // An unusable set still becomes key when it has an int index, so result() reports it.
        if (const int* i = std::get_if<int>(&*k)) key = *i;
        painter_->showProblem(why);
        preview_problem = why;
        return;
    }
    // An empty reason is taken to mean the key holds an int index; std::get throws
    // bad_variant_access otherwise.
    Cardset* cs = manager_.get(std::get<int>(*k));
    if (cs == nullptr) return;
    // key still holds the previous set here. A change of set reloads that set's offsets into the
    // sliders, while redrawing the same set keeps the user's edits.
    if (cs->index != key && x_offset_) {
        size_.selectCardset(*cs);
        x_offset_->set(size_.x_offset);
        y_offset_->set(size_.y_offset);
    }
    key = cs->index;
    painter_->show(*cs, scale_x_ ? sx : 1.0, scale_y_ ? sy : 1.0);
    // These are copied so the Info box and the caller can see what was actually drawn.
    preview_key = painter_->preview_key;
    preview_problem = painter_->problem;
}

CardsetSelection SelectCardsetDialogWithPreview::result() const {
    CardsetSelection r;
    r.status = status;
    r.button = button;
    r.key = key;
    r.scale_values = scale_values;
    r.cardset_values = cardset_values;
    return r;
}

void SelectCardsetDialogWithPreview::mDone(int id) {
    // The tree's selection is authoritative; a pick in the search list also selects it in the
    // tree.
    std::optional<SelectorKey> chosen = tree_ ? tree_->selection() : std::nullopt;
    // Select and Cancel both record the tree's selection in key.
    if (id == 0 || id == 1) {
        if (chosen)
            if (const int* i = std::get_if<int>(&*chosen)) key = *i;
        if (tree_) tree_->markChanged();
    }
    if (id == 0) {
        // Select with nothing selected, an unusable set or an incompatible set shows a warning
        // where there is one and returns, leaving the selector open.
        if (!chosen) return;
        if (const std::string why = unusableCardsetReason(manager_, *chosen); !why.empty()) {
            tktile::DialogKw kw;
            kw.text = tktile::unusableCardsetText(why);
            kw.bitmap = "warning";
            tktile::QelMessageDialog(tk_, top, _("Unusable cardset"), kw);
            return;
        }
        const Cardset* cs = manager_.get(key);
        if (cs == nullptr) return;
        if (args_.incompatible) {
            if (const auto text = args_.incompatible(*cs)) {
                tktile::DialogKw kw;
                kw.text = *text;
                kw.bitmap = "warning";
                tktile::QelMessageDialog(tk_, top, _("Incompatible cardset"), kw);
                return;
            }
        }
        // The offsets are rounded to whole pixels, so a slider at 12.6 gives 13.
        if (args_.imagelib && scale_x_) {
            cardset_values = std::make_pair(static_cast<int>(std::lround(x_offset_->get())),
                                            static_cast<int>(std::lround(y_offset_->get())));
            size_.scale_x = scale_x_->get();
            size_.scale_y = scale_y_->get();
            size_.auto_scale = tk_.tk.str({"set", auto_var_}) == "1";
            size_.preserve_aspect_ratio = tk_.tk.str({"set", aspect_var_}) == "1";
            if (args_.options != nullptr) scale_values = cardScaleValues(size_, *args_.options);
        }
    } else if (id == 1) {
        cardset_values.reset();
    } else if (id == 10) {
        // The Info box gets the painter's images only when the preview shows this same set, and
        // otherwise an empty list. The return keeps the selector open.
        if (!chosen) return;
        const int* i = std::get_if<int>(&*chosen);
        const Cardset* cs = i != nullptr ? manager_.get(*i) : nullptr;
        if (cs == nullptr) return;
        CardsetInfoDialog(tk_, top, tktile::cardsetInfoTitle(*cs), *cs,
                          preview_key == cs->index && painter_ ? painter_->images : std::vector<ImageRef>{});
        return;
    }
    // Reached by a Select that passed every check, by Cancel, and by any other id; the base class
    // closes the dialog.
    QelDialog::mDone(id);
}

}  // namespace tavro::tile
