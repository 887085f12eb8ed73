// The game selector's advanced search form.
#include <algorithm>

#include "engine/core/mygettext.h"
#include "tile/selectgame.h"

namespace tavro::tile {

namespace {

using tktile::Obj;

// Builds a combobox list of one empty entry followed by each choice's display text; the values are
// dropped. Sorting keeps the empty entry first, because "" orders before any non-empty string. For
// example, {("Tens",…),("Aces",…)} sorted gives {"", "Aces", "Tens"}.
std::vector<Obj> names(const SearchChoices& choices, bool sorted) {
    std::vector<std::string> v{""};
    for (const auto& [text, value] : choices) v.push_back(text);
    if (sorted) std::sort(v.begin(), v.end());
    return {v.begin(), v.end()};
}

// Like names, but it takes the rows' labels in their given order with no sorting. The leading
// empty entry stands for "any".
std::vector<Obj> labels(const std::vector<GameIdRow>& rows) {
    std::vector<Obj> v{Obj("")};
    for (const auto& r : rows) v.emplace_back(r.label);
    return v;
}

// One checkbox of the form. name is the suffix of its Tcl variable and widget, label is marked for
// translation and translated when shown, field is the criterion it sets, and row and column give
// its grid cell. The constructor, the destructor and mDone all loop over FLAGS, so an entry added
// here is created, cleaned up and read back without further code.
struct Flag {
    const char* name;
    const char* label;
    bool GameSearchCriteria::*field;
    int row, column;
};
// Three checkboxes per row in columns 0, 2 and 4, each spanning two columns, on rows 12 to 15
// below the combobox rows.
const Flag FLAGS[] = {
    {"popular", n_("Popular"), &GameSearchCriteria::popular, 12, 0},
    {"recent", n_("Recent"), &GameSearchCriteria::recent, 12, 2},
    {"favorite", n_("Favorite"), &GameSearchCriteria::favorite, 12, 4},
    {"children", n_("Children's"), &GameSearchCriteria::children, 13, 0},
    {"scoring", n_("Scored"), &GameSearchCriteria::scoring, 13, 2},
    {"stripped", n_("Stripped Deck"), &GameSearchCriteria::stripped, 13, 4},
    {"separate", n_("Separate Decks"), &GameSearchCriteria::separate, 14, 0},
    {"open", n_("Open"), &GameSearchCriteria::open, 14, 2},
    {"relaxed", n_("Relaxed"), &GameSearchCriteria::relaxed, 14, 4},
    {"original", n_("Original"), &GameSearchCriteria::original, 15, 0},
};

// One combobox row, laid out and read back in the same table-driven way as Flag. Rows 0, 1 and 10
// are left free for the name entry, the alternate-name checkbox and the version pair.
struct Choice {
    const char* name;
    const char* label;
    std::string GameSearchCriteria::*field;
    int row;
};
const Choice CHOICES[] = {
    {"category", n_("Category:"), &GameSearchCriteria::category, 2},
    {"subcategory", n_("Subcategory:"), &GameSearchCriteria::subcategory, 3},
    {"type", n_("Type:"), &GameSearchCriteria::type, 4},
    {"skill", n_("Skill level:"), &GameSearchCriteria::skill, 5},
    {"decks", n_("Decks:"), &GameSearchCriteria::decks, 6},
    {"redeals", n_("Redeals:"), &GameSearchCriteria::redeals, 7},
    {"compat", n_("Compatibility:"), &GameSearchCriteria::compat, 8},
    {"inventor", n_("Inventor:"), &GameSearchCriteria::inventor, 9},
    {"statistics", n_("Play history:"), &GameSearchCriteria::statistics, 11},
};

// The second string, OK, is the default button (default_ 1), and mDone only copies the form into
// the criteria for id 1.
tktile::DialogKw formKw() {
    tktile::DialogKw kw;
    kw.strings = {ButtonSpec::text(_("C&lear")), ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 1;
    kw.padx = 10;
    kw.pady = 10;
    kw.separator = true;
    return kw;
}

}  // namespace

SelectGameAdvancedSearch::SelectGameAdvancedSearch(tktile::Toolkit& tk, const std::string& parent_,
                                                   const std::string& title, const GameSearchCriteria& c,
                                                   const GameIdTables& tables)
    : QelDialog(tk, parent_, title, false, 1), criteria(c) {
    // A fresh prefix per dialog keeps the Tcl globals of two forms apart. The destructor unsets
    // every variable set under this prefix.
    prefix_ = tktile::newVar("advsearch") + "_";
    auto& t = tk_.tk;
    const tktile::DialogKw kw = formKw();
    const auto [content, bottom] = createFrames(kw);
    const std::string form = content + ".form";
    t.call({"ttk::frame", form, "-padding", 10});
    t.call({"pack", form, "-fill", "both", "-expand", 1});
    const GameSearchChoices& ch = gameSearchChoices();
    // The label widget is named after its row, so each row can carry only one label.
    const auto label = [&](int row, const std::string& text) {
        const std::string l = form + ".l" + std::to_string(row);
        t.call({"ttk::label", l, "-text", text, "-anchor", "w"});
        t.call({"grid", l, "-row", row, "-column", 0, "-sticky", "w", "-padx", 1, "-pady", 1});
    };
    // The variable is set before the combobox is created so the box opens showing the current
    // criterion. Readonly boxes accept only listed values, although the starting value need not be
    // in the list.
    const auto combo = [&](const std::string& name, const std::vector<Obj>& values, int row, int column, int span,
                           const std::string& value) {
        const std::string box = form + "." + name;
        t.call({"set", prefix_ + name, value});
        t.call({"ttk::combobox", box, "-textvariable", prefix_ + name, "-values", Obj::list(values), "-state",
                "readonly"});
        t.call({"grid", box, "-row", row, "-column", column, "-columnspan", span, "-sticky", "we", "-padx", 1,
                "-pady", 1});
        return box;
    };

    label(0, _("Name:"));
    t.call({"set", prefix_ + "name", c.name});
    t.call({"ttk::entry", form + ".name", "-textvariable", prefix_ + "name"});
    t.call({"grid", form + ".name", "-row", 0, "-column", 1, "-columnspan", 4, "-sticky", "we", "-padx", 1,
            "-pady", 1});
    t.call({"set", prefix_ + "usealt", c.usealt ? 1 : 0});
    t.call({"ttk::checkbutton", form + ".usealt", "-text", _("Check alternate names"), "-variable",
            prefix_ + "usealt"});
    t.call({"grid", form + ".usealt", "-row", 1, "-column", 1, "-columnspan", 4, "-sticky", "w", "-padx", 1,
            "-pady", 1});

    for (const auto& choice : CHOICES) {
        label(choice.row, _(choice.label));
        std::vector<Obj> values;
        const std::string name = choice.name;
        // Entries are matched by name, and the final else also catches "statistics". Any new
        // CHOICES entry not named in this chain would silently get the play-history list.
        if (name == "category") values = names(ch.category, true);
        else if (name == "subcategory") values = {Obj("")};
        else if (name == "type") values = names(ch.type, true);
        else if (name == "skill") values = names(ch.skill, false);
        else if (name == "decks") values = names(ch.decks, false);
        else if (name == "redeals") values = names(ch.redeals, false);
        else if (name == "compat") values = labels(tables.compatibility);
        else if (name == "inventor") values = labels(tables.inventors);
        else values = names(ch.history, false);
        const std::string box = combo(name, values, choice.row, 1, 4, c.*choice.field);
        if (name == "subcategory") subcategory_box_ = box;
        // Selecting a category rebuilds the subcategory list, so a subcategory from another
        // category cannot stay selected.
        if (name == "category")
            tk_.bindings.bind(box, "<<ComboboxSelected>>", [this](const tktile::TkEvent&) {
                updateSubcategories();
                return 0;
            });
    }
    label(10, _("Tavro version:"));
    // The comparison list is used as it stands, with no empty entry added.
    std::vector<Obj> compare(ch.versioncompare.begin(), ch.versioncompare.end());
    // The comparison and the version share row 10, in columns 1–2 and 3–4.
    combo("versioncompare", compare, 10, 1, 2, c.versioncompare);
    combo("version", labels(tables.versions), 10, 3, 2, c.version);

    for (const auto& f : FLAGS) {
        const std::string box = form + "." + f.name;
        // Booleans are stored as 1 or 0 to match the checkbutton's default on and off values,
        // which mDone compares against "1".
        t.call({"set", prefix_ + f.name, c.*f.field ? 1 : 0});
        t.call({"ttk::checkbutton", box, "-text", _(f.label), "-variable", prefix_ + f.name});
        t.call({"grid", box, "-row", f.row, "-column", f.column, "-columnspan", 2, "-sticky", "w", "-padx", 1,
                "-pady", 1});
    }
    // Only the value columns 1 to 4 share extra width, so the labels in column 0 keep their
    // natural size.
    for (int col = 1; col <= 4; ++col) t.call({"grid", "columnconfigure", form, col, "-weight", 1});
    // Runs once before the dialog is shown, so the subcategory box starts out matching the
    // starting category: disabled if that category has none, and cleared if the stored subcategory
    // does not belong to it.
    updateSubcategories();
    createButtons(bottom, kw);
    mainloop(form + ".name");
}

SelectGameAdvancedSearch::~SelectGameAdvancedSearch() {
    destroy();
    // The names unset here must match those set in the constructor. tryCall ignores a variable
    // that is already gone.
    for (const char* v : {"name", "usealt", "versioncompare", "version"}) tk_.tk.tryCall({"unset", prefix_ + v});
    for (const auto& c : CHOICES) tk_.tk.tryCall({"unset", prefix_ + c.name});
    for (const auto& f : FLAGS) tk_.tk.tryCall({"unset", prefix_ + f.name});
}

// Any Tcl error, such as a variable that does not exist, reads as an empty string.
std::string SelectGameAdvancedSearch::var(const std::string& name) const {
    try {
        return tk_.tk.str({"set", prefix_ + name});
    } catch (const tktile::TclError&) {
        return {};
    }
}

// If category X has subcategories {A, B}, the box gets {"", A, B} and becomes readonly, and a
// current value of C is reset to "". A category with no subcategories empties and disables the
// box.
void SelectGameAdvancedSearch::updateSubcategories() {
    auto& t = tk_.tk;
    const std::vector<std::string> subs = subcategoryChoices(var("category"));
    if (subs.empty()) {
        t.call({"set", prefix_ + "subcategory", ""});
        t.call({subcategory_box_, "configure", "-values", Obj::list({""}), "-state", "disabled"});
        return;
    }
    std::vector<Obj> values{Obj("")};
    values.insert(values.end(), subs.begin(), subs.end());
    t.call({subcategory_box_, "configure", "-values", Obj::list(values), "-state", "readonly"});
    if (std::find(subs.begin(), subs.end(), var("subcategory")) == subs.end())
        t.call({"set", prefix_ + "subcategory", ""});
}

// Clear (0) and Cancel (2) pass straight to the base class and leave criteria as it was. A flag is
// true only when its variable reads exactly "1".
void SelectGameAdvancedSearch::mDone(int id) {
    if (id == 1) {
        criteria.name = var("name");
        criteria.usealt = var("usealt") == "1";
        for (const auto& c : CHOICES) criteria.*c.field = var(c.name);
        criteria.versioncompare = var("versioncompare");
        criteria.version = var("version");
        for (const auto& f : FLAGS) criteria.*f.field = var(f.name) == "1";
    }
    QelDialog::mDone(id);
}

}  // namespace tavro::tile
