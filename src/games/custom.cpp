// Custom games: the wizard's settings table, the presets, and the game that
// builds its table from resolved settings.
#include "games/custom.h"

#include <algorithm>
#include <utility>

#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"

namespace tavro {

namespace {

using S = CustomSettings;

// Builds a drop-down setting. get_settings accepts a stored text only if it equals one of the
// choice labels exactly, and then writes that choice's int into field. If the key is absent,
// get_settings looks up the default text through choice() and dereferences the result without a
// check, so def must be one of the labels.
WizSetting menu(std::string_view key, const char* label, std::vector<WizChoice> choices, const char* def,
                int S::*field) {
    return {.var_name = key, .label = label, .widget = WizWidget::Menu, .values_map = std::move(choices),
            .default_text = def, .field = field};
}
// Builds a numeric setting. get_settings rejects any stored number outside the inclusive range
// lo..hi. For example, rows_num is limited to 1..20, so a stored 25 is refused.
WizSetting spin(std::string_view key, const char* label, int lo, int hi, int def, int S::*field) {
    return {.var_name = key, .label = label, .widget = WizWidget::Spin, .lo = lo, .hi = hi, .default_number = def,
            .field = field};
}
// Builds an on/off setting stored as a number. With lo 0 and hi 1, get_settings rejects every
// value except 0 and 1.
WizSetting check(std::string_view key, const char* label, int def, int S::*field) {
    return {.var_name = key, .label = label, .widget = WizWidget::Check, .lo = 0, .hi = 1, .default_number = def,
            .field = field};
}

// Turns an enum into the int that a choice stores, so that every menu value fits the int fields of
// CustomSettings.
template <class E>
constexpr int v(E e) {
    return static_cast<int>(e);
}

// Settings are kept page by page, in display order. presetValues and the second pass of
// get_settings walk them in this same order, and wizSetting returns the first setting with a
// matching key. "preset" and "name" set no field; the code handles both by key before it touches
// field.
std::vector<WizPage> buildTable() {
    // Shared by the foundation base-card menu only. The tableau builds its own list, which adds
    // "None".
    const std::vector<WizChoice> base_cards = {{n_("Ace"), ACE}, {n_("King"), KING}, {n_("Any"), ANY_RANK}};
    return {
        {n_("General"),
         {
             {.var_name = "preset", .label = n_("Initial setting:"), .widget = WizWidget::Preset, .default_text = "None"},
             {.var_name = "name", .label = n_("Name:"), .widget = WizWidget::Entry, .default_text = n_("My Game")},
             menu("skill_level", n_("Skill level:"),
                  {{n_("Luck only"), GI::SL_LUCK}, {n_("Mostly luck"), GI::SL_MOSTLY_LUCK},
                   {n_("Balanced"), GI::SL_BALANCED}, {n_("Mostly skill"), GI::SL_MOSTLY_SKILL},
                   {n_("Skill only"), GI::SL_SKILL}},
                  n_("Balanced"), &S::skill_level),
             menu("decks", n_("Number of decks:"), {{n_("One"), 1}, {n_("Two"), 2}, {n_("Three"), 3}, {n_("Four"), 4}},
                  n_("One"), &S::decks),
             menu("layout", n_("Layout:"),
                  {{n_("FreeCell"), v(WizLayout::FreeCell)}, {n_("Klondike"), v(WizLayout::Klondike)},
                   {n_("Gypsy"), v(WizLayout::Gypsy)}, {n_("Harp"), v(WizLayout::Harp)}},
                  n_("FreeCell"), &S::layout),
         }},
        {n_("Talon"),
         {
             menu("talon", n_("Type:"),
                  {{n_("Deal all cards at the beginning"), v(WizTalon::InitialDeal)},
                   {n_("Deal to waste"), v(WizTalon::Waste)},
                   {n_("Deal to tableau"), v(WizTalon::DealRowRedeal)},
                   {n_("Deal to first tableau"), v(WizTalon::DealFirstRowRedeal)},
                   {n_("Deal to reserves"), v(WizTalon::DealReserveRedeal)},
                   {n_("Spider"), v(WizTalon::Spider)},
                   {n_("Grounds for a Divorce"), v(WizTalon::GroundsForADivorce)}},
                  n_("Deal all cards at the beginning"), &S::talon),
             menu("redeals", n_("Number of redeals:"),
                  {{n_("No redeals"), 0}, {n_("One redeal"), 1}, {n_("Two redeals"), 2}, {n_("Three redeals"), 3},
                   {n_("Unlimited redeals"), UNLIMITED_REDEALS}},
                  n_("No redeals"), &S::redeals),
             spin("deal_to_waste", n_("# of cards dealt to the waste:"), 1, 5, 1, &S::deal_to_waste),
             check("talon_shuffle", n_("Shuffle during redeal:"), 0, &S::talon_shuffle),
         }},
        {n_("Foundations"),
         {
             menu("found_type", n_("Type:"),
                  {{n_("Same suit"), v(WizFoundation::SS)},
                   {n_("Alternate color"), v(WizFoundation::AC)},
                   {n_("Same color"), v(WizFoundation::SC)},
                   {n_("Rank"), v(WizFoundation::RK)},
                   {n_("Any suit but the same"), v(WizFoundation::BO)},
                   {n_("Spider same suit"), v(WizFoundation::Spider_SS)},
                   {n_("Spider alternate color"), v(WizFoundation::Spider_AC)},
                   {n_("Spider same color"), v(WizFoundation::Spider_SC)},
                   {n_("Spider rank"), v(WizFoundation::Spider_RK)},
                   {n_("Spider any suit but the same"), v(WizFoundation::Spider_BO)}},
                  n_("Same suit"), &S::found_type),
             menu("found_base_card", n_("Base card:"), base_cards, n_("Ace"), &S::found_base_card),
             menu("found_dir", n_("Direction:"), {{n_("Up"), 1}, {n_("Down"), -1}}, n_("Up"), &S::found_dir),
             menu("found_max_move", n_("Move:"), {{n_("None"), 0}, {n_("Top card"), 1}}, n_("Top card"),
                  &S::found_max_move),
             check("found_equal", n_("First card sets base cards:"), 1, &S::found_equal),
         }},
        {n_("Tableau"),
         {
             spin("rows_num", n_("Number of tableau piles:"), 1, 20, 8, &S::rows_num),
             menu("rows_type", n_("Type:"),
                  {{n_("No building"), v(WizRow::Basic)},
                   {n_("Same suit"), v(WizRow::SS)},
                   {n_("Alternate color"), v(WizRow::AC)},
                   {n_("Same color"), v(WizRow::SC)},
                   {n_("Rank"), v(WizRow::RK)},
                   {n_("Any suit but the same"), v(WizRow::BO)},
                   {n_("Up or down by same suit"), v(WizRow::UD_SS)},
                   {n_("Up or down by alternate color"), v(WizRow::UD_AC)},
                   {n_("Up or down by same color"), v(WizRow::UD_SC)},
                   {n_("Up or down by rank"), v(WizRow::UD_RK)},
                   {n_("Up or down by any suit but the same"), v(WizRow::UD_BO)},
                   {n_("Spider same suit"), v(WizRow::Spider_SS)},
                   {n_("Spider alternate color"), v(WizRow::Spider_AC)},
                   {n_("Spider same color"), v(WizRow::Spider_SC)},
                   {n_("Spider any suit but the same"), v(WizRow::Spider_BO)},
                   {n_("Yukon same suit"), v(WizRow::Yukon_SS)},
                   {n_("Yukon alternate color"), v(WizRow::Yukon_AC)},
                   {n_("Yukon same color"), v(WizRow::Yukon_SC)},
                   {n_("Yukon rank"), v(WizRow::Yukon_RK)},
                   {n_("Yukon any suit but the same"), v(WizRow::Yukon_BO)}},
                  n_("Alternate color"), &S::rows_type),
             menu("rows_base_card", n_("Base card:"),
                  {{n_("Ace"), ACE}, {n_("King"), KING}, {n_("Any"), ANY_RANK}, {n_("None"), NO_RANK}}, n_("Any"),
                  &S::rows_base_card),
             menu("rows_dir", n_("Direction:"), {{n_("Up"), 1}, {n_("Down"), -1}, {n_("Same rank"), 0}}, n_("Down"),
                  &S::rows_dir),
             menu("rows_max_move", n_("Move:"), {{n_("Top card"), 1}, {n_("Sequence"), UNLIMITED_MOVES}},
                  n_("Sequence"), &S::rows_max_move),
             check("rows_wrap", n_("Wrapping:"), 0, &S::rows_wrap),
             check("rows_super_move", n_("Use \"Super Move\" feature:"), 0, &S::rows_super_move),
         }},
        {n_("Reserves"),
         {
             spin("reserves_num", n_("Number of reserves:"), 0, 20, 4, &S::reserves_num),
             spin("reserves_max_accept", n_("Max # of accepted cards:"), 0, 20, 1, &S::reserves_max_accept),
         }},
        {n_("Opening deal"),
         {
             menu("deal_type", n_("Type:"),
                  {{n_("Triangle"), v(WizDeal::Triangle)},
                   {n_("Rectangle"), v(WizDeal::Rectangle)},
                   {n_("Pyramid"), v(WizDeal::Pyramid)}},
                  n_("Rectangle"), &S::deal_type),
             spin("deal_face_down", n_("# of face-down cards dealt to the tableau pile:"), 0, 20, 0, &S::deal_face_down),
             spin("deal_face_up", n_("# of face-up cards dealt to the tableau pile:"), 0, 20, 8, &S::deal_face_up),
             spin("deal_to_reserves", n_("# of cards dealt to the reserve:"), 0, 208, 0, &S::deal_to_reserves),
             spin("deal_max_cards", n_("Max # of dealt cards:"), 0, 208, 52, &S::deal_max_cards),
             check("deal_found", n_("Deal first cards to the foundations:"), 0, &S::deal_found),
         }},
    };
}

// Text entries from this helper leave is_number at its default, so they match only non-number
// settings during validation.
CustomGameEntry text(std::string_view key, const char* value) { return {.key = std::string(key), .text = value}; }
// Numeric entry. It is also used for the "gameid" entry that storedSettings appends.
CustomGameEntry num(std::string_view key, int value) {
    return {.key = std::string(key), .is_number = true, .number = value};
}

// Each preset holds its name, the game name it suggests and only the settings it changes;
// presetValues fills in the rest from the defaults. Text values must match menu labels exactly as
// written. The Klondike preset, for example, gives 7 rows, each with 6 face-down cards and 1
// face-up card, dealt in a triangle.
std::vector<WizPreset> buildPresets() {
    return {
        {"None", n_("My Game"), {}},
        {"Klondike", n_("My Klondike"),
         {text("layout", "Klondike"), text("talon", "Deal to waste"), text("redeals", "Unlimited redeals"),
          num("rows_num", 7), text("rows_base_card", "King"), num("reserves_num", 0), text("deal_type", "Triangle"),
          num("deal_face_down", 6), num("deal_face_up", 1)}},
        {"FreeCell", n_("My FreeCell"),
         {text("skill_level", "Mostly skill"), text("rows_max_move", "Top card"), num("rows_super_move", 1),
          num("deal_face_up", 6)}},
        {"Spider", n_("My Spider"),
         {text("skill_level", "Mostly skill"), text("decks", "Two"), text("layout", "Klondike"),
          text("talon", "Spider"), text("found_type", "Spider same suit"), text("found_max_move", "None"),
          num("rows_num", 10), text("rows_type", "Spider same suit"), num("reserves_num", 0),
          num("deal_face_down", 5), num("deal_face_up", 1), num("deal_max_cards", 54)}},
        {"Gypsy", n_("My Gypsy"),
         {text("skill_level", "Mostly skill"), text("decks", "Two"), text("layout", "Gypsy"),
          text("talon", "Deal to tableau"), text("found_max_move", "None"), num("reserves_num", 0),
          num("deal_face_down", 2), num("deal_face_up", 1)}},
        {"Grounds for a Divorce", n_("My Grounds for a Divorce"),
         {text("skill_level", "Mostly skill"), text("decks", "Two"), text("layout", "Harp"),
          text("talon", "Grounds for a Divorce"), text("found_type", "Spider same suit"),
          text("found_base_card", "Any"), num("found_equal", 0), num("rows_num", 10),
          text("rows_type", "Spider same suit"), num("rows_wrap", 1), num("reserves_num", 0), num("deal_face_up", 5)}},
        {"Double Klondike", n_("My Double Klondike"),
         {text("decks", "Two"), text("layout", "Harp"), text("talon", "Deal to waste"),
          text("redeals", "Unlimited redeals"), num("rows_num", 9), text("rows_base_card", "King"),
          num("reserves_num", 0), text("deal_type", "Triangle"), num("deal_face_down", 8), num("deal_face_up", 1)}},
        {"Simple Simon", n_("My Simple Simon"),
         {text("skill_level", "Mostly skill"), text("found_type", "Spider same suit"), text("found_max_move", "None"),
          num("rows_num", 10), text("rows_type", "Spider same suit"), num("reserves_num", 0),
          text("deal_type", "Triangle")}},
    };
}

}  // namespace

// For the Preset widget this lists the preset names. That setting has no choices of its own, so
// nothing else is added. Menus list their labels in table order. Spin and check settings return an
// empty list.
std::vector<std::string> WizSetting::values() const {
    std::vector<std::string> out;
    if (widget == WizWidget::Preset)
        for (const auto& p : presets()) out.emplace_back(p.name);
    for (const auto& c : values_map) out.emplace_back(c.label);
    return out;
}

// Linear search by exact label. The first match wins, and nullptr means the text is not one of the
// choices.
const WizChoice* WizSetting::choice(std::string_view label) const {
    for (const auto& c : values_map)
        if (label == c.label) return &c;
    return nullptr;
}

// isNumber() settings give a number entry holding default_number; all other settings give a text
// entry holding default_text.
CustomGameEntry WizSetting::defaultEntry() const {
    if (isNumber()) return num(var_name, default_number);
    return {.key = std::string(var_name), .text = default_text};
}

// Built once, on the first call, as a function-local static. The pointers returned by wizSetting
// point into this vector and stay valid for as long as the program runs.
const std::vector<WizPage>& WizardWidgets() {
    static const std::vector<WizPage> table = buildTable();
    return table;
}

// Searches every page in order and returns the first setting whose key matches. Keys that are not
// in the table, such as "gameid", give nullptr.
const WizSetting* wizSetting(std::string_view key) {
    for (const auto& page : WizardWidgets())
        for (const auto& s : page.settings)
            if (s.var_name == key) return &s;
    return nullptr;
}

// Built once, on the first call. findPreset returns pointers into this vector.
const std::vector<WizPreset>& presets() {
    static const std::vector<WizPreset> all = buildPresets();
    return all;
}

// Exact match on the preset name. "None" is a real preset with no changes, so it is found like any
// other.
const WizPreset* findPreset(std::string_view name) {
    for (const auto& p : presets())
        if (name == p.name) return &p;
    return nullptr;
}

// Returns one entry for each table setting, in table order. Each starts as the setting's default;
// "preset" and "name" then take the preset's own names. A preset value with the same key replaces
// the whole entry, and if a key appears twice the later one wins. For Klondike, rows_num becomes
// the number 7 while decks stays the default "One".
std::vector<CustomGameEntry> presetValues(const WizPreset& preset) {
    std::vector<CustomGameEntry> out;
    for (const auto& page : WizardWidgets())
        for (const auto& s : page.settings) {
            CustomGameEntry e = s.defaultEntry();
            if (s.var_name == "preset") e.text = preset.name;
            else if (s.var_name == "name") e.text = preset.game_name;
            for (const auto& pv : preset.values)
                if (pv.key == s.var_name) e = pv;
            out.push_back(e);
        }
    return out;
}

// Returns 0 when there is no "gameid" entry or when it is not a number.
int customGameId(const CustomGameSettings& stored) {
    const CustomGameEntry* id = stored.find("gameid");
    return id && id->is_number ? id->number : 0;
}

// Works in two passes. The first checks every stored entry and throws PluginError at the first bad
// one. The second fills CustomSettings from the table and uses the default for each key that was
// not stored. Because the first pass has already checked each stored menu text, choice() in the
// second pass can be dereferenced directly.
CustomSettings get_settings(const CustomGameSettings& stored, const std::string& file) {
    // Gives the most precise location it can. An entry that carries a line gets file and line;
    // otherwise the file alone is used, or only the message when file is empty.
    const auto fail = [&](const CustomGameEntry& e, const std::string& msg) -> PluginError {
        if (e.line > 0) return PluginError(file, e.line, msg);
        return file.empty() ? PluginError(msg) : PluginError(file, msg);
    };
    for (const auto& e : stored.entries) {
        // "gameid" is not part of the wizard table, so it is checked here against 1..999999 and
        // then skipped.
        if (e.key == "gameid") {
            if (!e.is_number || e.number < 1 || e.number > 999999)
                throw fail(e, _("the setting \"gameid\" must be a number from 1 to 999999"));
            continue;
        }
        const WizSetting* s = wizSetting(e.key);
        if (!s) throw fail(e, _("unknown setting") + " \"" + e.key + "\"");
        // A type mismatch is reported by what the setting needs. For example, rows_num written as
        // text in quotes gets "needs a whole number".
        if (s->isNumber() != e.is_number)
            throw fail(e, _("the setting") + " \"" + e.key + "\" " +
                              (s->isNumber() ? _("needs a whole number") : _("needs a text in double quotes")));
        // Catches numbers out of range. For rows_num = 0 the message reads "must be a number from
        // 1 to 20".
        if (s->isNumber() && (e.number < s->lo || e.number > s->hi))
            throw fail(e, _("the setting") + " \"" + e.key + "\" " + _("must be a number from") + " " +
                              std::to_string(s->lo) + " " + _("to") + " " + std::to_string(s->hi));
        if (s->widget == WizWidget::Menu && !s->choice(e.text))
            throw fail(e, _("the setting") + " \"" + e.key + "\" " + _("has no choice") + " \"" + e.text + "\"");
        // Preset texts are checked against the preset names, since that setting has no choices of
        // its own.
        if (s->widget == WizWidget::Preset && !findPreset(e.text))
            throw fail(e, _("the setting") + " \"" + e.key + "\" " + _("has no choice") + " \"" + e.text + "\"");
    }
    // Every setting in the table gets a value here, whether stored or default, so no field of out
    // is left unset by this loop.
    CustomSettings out;
    for (const auto& page : WizardWidgets())
        for (const auto& s : page.settings) {
            const CustomGameEntry* e = stored.find(s.var_name);
            const CustomGameEntry value = e ? *e : s.defaultEntry();
            if (s.var_name == "preset") out.preset = value.text;
            else if (s.var_name == "name") out.name = value.text;
            else if (s.isNumber()) out.*s.field = value.number;
            else out.*s.field = s.choice(value.text)->value;
        }
    return out;
}

// Turns wizard values into what is saved. Unknown keys are dropped, and so is a "gameid" inside
// values. Line numbers are cleared, and any entry equal to its default is left out. The given
// gameid is always appended last.
CustomGameSettings storedSettings(const std::vector<CustomGameEntry>& values, int gameid) {
    CustomGameSettings out;
    // Each entry is taken by value, so the edits below never change the caller's vector.
    for (CustomGameEntry e : values) {
        const WizSetting* s = wizSetting(e.key);
        if (!s) continue;
        e.line = 0;
        // An empty name is replaced before the default comparison. Since it then differs from the
        // default "My Game", it is always kept.
        if (s->var_name == "name" && e.text.empty()) e.text = "Invalid Game Name";
        const CustomGameEntry def = s->defaultEntry();
        // An entry is left out only if all three of type, number and text equal the default. For
        // example, rows_num 8 is omitted and rows_num 7 is kept.
        if (e.is_number == def.is_number && e.number == def.number && e.text == def.text) continue;
        out.entries.push_back(std::move(e));
    }
    out.entries.push_back(num("gameid", gameid));
    return out;
}

// ---- The game ----

namespace {

// The cast is not checked. It is used only from CustomRow, whose game is the CustomGame that
// created it.
const CustomGame& customOf(const Game* g) { return static_cast<const CustomGame&>(*g); }

// Rows learn the game-wide rules of their table from the game.
template <class Base>
class CustomRow : public Base {
public:
    using Base::Base;
    // With spider-type foundations, drops to the foundation go through spiderCanDropCards instead
    // of the base row's own rule.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        if (customOf(this->game).spiderFoundations()) return this->spiderCanDropCards(stacks);
        return Base::canDropCards(stacks);
    }
    // When the opening deal puts no cards on the tableau, the rows show the reserve's bottom image
    // instead of their usual one.
    ImageRef getBottomImage() const override {
        const CustomSettings& s = customOf(this->game).settings;
        if (s.deal_face_down + s.deal_face_up == 0) return this->getReserveBottomImage();
        return Base::getBottomImage();
    }
};

// A redeal shuffles the talon first.
template <class Base>
class ShuffleTalon : public Base {
public:
    using Base::Base;
    using Base::dealCards;
    // The using-declaration keeps the base class's other dealCards overloads visible; without it,
    // this override would hide them.
    int dealCards(bool sound = false) override { return this->shuffleAndDealCards(sound); }
};

// Wraps every tableau class in CustomRow, so that all rows pick up the game-wide rules.
template <class T>
StackFactory rowKind(const StackArgs& a) {
    return stackKind<CustomRow<T>>(a);
}

// rows_type is cast from a stored int. An out-of-range value falls through the switch to
// BasicRowStack. The SuperMove kinds are never stored; only CustomGame::rowKind produces them.
StackFactory rowFactory(WizRow k, const StackArgs& a) {
    switch (k) {
        case WizRow::Basic: return rowKind<BasicRowStack>(a);
        case WizRow::SS: return rowKind<SS_RowStack>(a);
        case WizRow::AC: return rowKind<AC_RowStack>(a);
        case WizRow::SC: return rowKind<SC_RowStack>(a);
        case WizRow::RK: return rowKind<RK_RowStack>(a);
        case WizRow::BO: return rowKind<BO_RowStack>(a);
        case WizRow::UD_SS: return rowKind<UD_SS_RowStack>(a);
        case WizRow::UD_AC: return rowKind<UD_AC_RowStack>(a);
        case WizRow::UD_SC: return rowKind<UD_SC_RowStack>(a);
        case WizRow::UD_RK: return rowKind<UD_RK_RowStack>(a);
        case WizRow::UD_BO: return rowKind<UD_BO_RowStack>(a);
        case WizRow::Spider_SS: return rowKind<Spider_SS_RowStack>(a);
        case WizRow::Spider_AC: return rowKind<Spider_AC_RowStack>(a);
        case WizRow::Spider_SC: return rowKind<Spider_SC_RowStack>(a);
        case WizRow::Spider_BO: return rowKind<Spider_BO_RowStack>(a);
        case WizRow::Yukon_SS: return rowKind<Yukon_SS_RowStack>(a);
        case WizRow::Yukon_AC: return rowKind<Yukon_AC_RowStack>(a);
        case WizRow::Yukon_SC: return rowKind<Yukon_SC_RowStack>(a);
        case WizRow::Yukon_RK: return rowKind<Yukon_RK_RowStack>(a);
        case WizRow::Yukon_BO: return rowKind<Yukon_BO_RowStack>(a);
        case WizRow::SuperMove_SS: return rowKind<SuperMoveSS_RowStack>(a);
        case WizRow::SuperMove_AC: return rowKind<SuperMoveAC_RowStack>(a);
        case WizRow::SuperMove_SC: return rowKind<SuperMoveSC_RowStack>(a);
        case WizRow::SuperMove_RK: return rowKind<SuperMoveRK_RowStack>(a);
        case WizRow::SuperMove_BO: return rowKind<SuperMoveBO_RowStack>(a);
    }
    return rowKind<BasicRowStack>(a);
}

// vary chooses the VaryFoundation_StackMethods wrapper. createGame sets it only when the base card
// is "Any" and the first card sets the base cards.
template <class T>
StackFactory foundKind(bool vary, const StackArgs& a) {
    return vary ? stackKind<VaryFoundation_StackMethods<T>>(a) : stackKind<T>(a);
}

// Values outside the enum fall back to same-suit foundations.
StackFactory foundationFactory(WizFoundation k, bool vary, const StackArgs& a) {
    switch (k) {
        case WizFoundation::SS: return foundKind<SS_FoundationStack>(vary, a);
        case WizFoundation::AC: return foundKind<AC_FoundationStack>(vary, a);
        case WizFoundation::SC: return foundKind<SC_FoundationStack>(vary, a);
        case WizFoundation::RK: return foundKind<RK_FoundationStack>(vary, a);
        case WizFoundation::BO: return foundKind<BO_FoundationStack>(vary, a);
        case WizFoundation::Spider_SS: return foundKind<Spider_SS_Foundation>(vary, a);
        case WizFoundation::Spider_AC: return foundKind<Spider_AC_Foundation>(vary, a);
        case WizFoundation::Spider_SC: return foundKind<Spider_SC_Foundation>(vary, a);
        case WizFoundation::Spider_RK: return foundKind<Spider_RK_Foundation>(vary, a);
        case WizFoundation::Spider_BO: return foundKind<Spider_BO_Foundation>(vary, a);
    }
    return foundKind<SS_FoundationStack>(vary, a);
}

// Only the Waste and DealRowRedeal talons honour talon_shuffle; every other kind ignores it.
StackFactory talonFactory(WizTalon k, bool shuffle, const StackArgs& a) {
    switch (k) {
        case WizTalon::InitialDeal: return stackKind<InitialDealTalonStack>(a);
        case WizTalon::Waste:
            return shuffle ? stackKind<ShuffleTalon<WasteTalonStack>>(a) : stackKind<WasteTalonStack>(a);
        case WizTalon::DealRowRedeal:
            return shuffle ? stackKind<ShuffleTalon<DealRowRedealTalonStack>>(a)
                           : stackKind<DealRowRedealTalonStack>(a);
        case WizTalon::DealFirstRowRedeal: return stackKind<DealFirstRowRedealTalonStack>(a);
        case WizTalon::DealReserveRedeal: return stackKind<DealReserveRedealTalonStack>(a);
        case WizTalon::Spider: return stackKind<SpiderTalonStack>(a);
        case WizTalon::GroundsForADivorce: return stackKind<GroundsForADivorceTalonStack>(a);
    }
    return stackKind<InitialDealTalonStack>(a);
}

// Returns the Layout member that places the stacks. Unknown values fall back to the FreeCell
// arrangement.
LayoutMethod layoutMethod(WizLayout l) {
    switch (l) {
        case WizLayout::FreeCell: return &Layout::freeCellLayout;
        case WizLayout::Klondike: return &Layout::klondikeLayout;
        case WizLayout::Gypsy: return &Layout::gypsyLayout;
        case WizLayout::Harp: return &Layout::harpLayout;
    }
    return &Layout::freeCellLayout;
}

// Linear membership test over a short list of row kinds.
bool isIn(WizRow r, std::initializer_list<WizRow> set) { return std::find(set.begin(), set.end(), r) != set.end(); }

}  // namespace

// settings is resolved from SETTINGS by get_settings, which throws if any stored entry is invalid.
// After that, the row kind picks the match-highlighting rule and the hint class.
CustomGame::CustomGame(const GameInfo& gi, CustomGameSettings stored)
    : Game(gi), SETTINGS(std::move(stored)), settings(get_settings(SETTINGS)) {
    using R = WizRow;
    const auto wrap = settings.rows_wrap != 0;
    const R row = rowKind();
    // The first group that holds the row kind decides how matching cards show.
    if (isIn(row, {R::Spider_AC, R::Spider_SS, R::Spider_SC, R::Spider_BO}))
        HighlightMatch_Rule = wrap ? &Game::_shallHighlightMatch_RKW : &Game::_shallHighlightMatch_RK;
    else if (isIn(row, {R::AC, R::UD_AC, R::Yukon_AC, R::SuperMove_AC}))
        HighlightMatch_Rule = wrap ? &Game::_shallHighlightMatch_ACW : &Game::_shallHighlightMatch_AC;
    else if (isIn(row, {R::SS, R::UD_SS, R::Yukon_SS, R::SuperMove_SS}))
        HighlightMatch_Rule = wrap ? &Game::_shallHighlightMatch_SSW : &Game::_shallHighlightMatch_SS;
    else if (isIn(row, {R::RK, R::UD_RK, R::Yukon_RK, R::SuperMove_RK}))
        HighlightMatch_Rule = wrap ? &Game::_shallHighlightMatch_RKW : &Game::_shallHighlightMatch_RK;
    else if (isIn(row, {R::SC, R::UD_SC, R::Yukon_SC, R::SuperMove_SC}))
        HighlightMatch_Rule = wrap ? &Game::_shallHighlightMatch_SCW : &Game::_shallHighlightMatch_SC;
    else if (isIn(row, {R::BO, R::UD_BO, R::Yukon_BO, R::SuperMove_BO}))
        HighlightMatch_Rule = wrap ? &Game::_shallHighlightMatch_BOW : &Game::_shallHighlightMatch_BO;
    // Yukon rows also get the Yukon hint class; all other row kinds keep the inherited hint class.
    if (isIn(row, {R::Yukon_SS, R::Yukon_AC, R::Yukon_SC, R::Yukon_RK, R::Yukon_BO})) Hint_Class = hintKind<Yukon_Hint>();
}

// Up-or-down rows always move single cards, so their max_move is taken as 1. Super move applies
// only when single cards move. For example, rows_type SS with "Top card" and super move on gives
// SuperMove_SS, while "Sequence" keeps SS. Spider, Yukon and up-or-down kinds fall to the default
// and stay as they are.
WizRow CustomGame::rowKind() const {
    const auto r = static_cast<WizRow>(settings.rows_type);
    const bool ud = r >= WizRow::UD_SS && r <= WizRow::UD_BO;
    const int max_move = ud ? 1 : settings.rows_max_move;
    if (!settings.rows_super_move || max_move != 1) return r;
    switch (r) {
        case WizRow::SS: return WizRow::SuperMove_SS;
        case WizRow::AC: return WizRow::SuperMove_AC;
        case WizRow::RK: return WizRow::SuperMove_RK;
        case WizRow::SC: return WizRow::SuperMove_SC;
        case WizRow::BO: return WizRow::SuperMove_BO;
        default: return r;
    }
}

// Relies on every Spider foundation kind coming after the plain kinds in WizFoundation.
bool CustomGame::spiderFoundations() const {
    return settings.found_type >= static_cast<int>(WizFoundation::Spider_SS);
}

// Resolves the foundation, talon, row, reserve and waste classes and the layout arguments from
// settings, then lets Layout create and place all of the stacks.
void CustomGame::createGame() {
    const CustomSettings& s = settings;
    const auto talon = static_cast<WizTalon>(s.talon);

    // Foundations always get mod 13, the value that rows get only when wrapping is on.
    StackArgs fa{.base_rank = s.found_base_card, .dir = s.found_dir, .mod = 13};
    // Spider foundations accept any suit, reverse the direction and swap Ace and King. The default
    // "Up from Ace" becomes direction -1 from King. An "Any" base stays as it is, and
    // found_max_move is not applied.
    if (spiderFoundations()) {
        fa.suit = ANY_SUIT;
        fa.dir = -s.found_dir;
        fa.base_rank = s.found_base_card == ACE ? KING : s.found_base_card == KING ? ACE : s.found_base_card;
    } else {
        fa.max_move = s.found_max_move;
    }
    // The first card sets the base cards only when the base is "Any"; with a fixed base rank,
    // found_equal has no effect.
    const bool vary = s.found_base_card == ANY_RANK && s.found_equal;
    const StackFactory found = foundationFactory(static_cast<WizFoundation>(s.found_type), vary, fa);

    // redeals counts extra passes, so 0 gives 1 round and 3 gives 4. Unlimited gives -1.
    const int rounds = s.redeals == UNLIMITED_REDEALS ? -1 : s.redeals + 1;
    StackArgs ta{.max_rounds = rounds};
    // The number of cards dealt to the waste is passed only to the Waste talon.
    if (talon == WizTalon::Waste) ta.num_deal = s.deal_to_waste;
    const StackFactory talon_kind = talonFactory(talon, s.talon_shuffle != 0, ta);

    const WizRow row = rowKind();
    const bool ud = row >= WizRow::UD_SS && row <= WizRow::UD_BO;
    StackArgs ra{.base_rank = s.rows_base_card, .dir = s.rows_dir, .max_move = ud ? 1 : s.rows_max_move};
    // Relies on the SuperMove kinds coming last in WizRow; they always get an unlimited max_move.
    if (row >= WizRow::SuperMove_SS) ra.max_move = UNLIMITED_MOVES;
    if (s.rows_wrap) ra.mod = 13;
    const StackFactory rows = rowFactory(row, ra);

    LayoutArgs la{.rows = s.rows_num, .waste = 0, .reserves = s.reserves_num, .texts = true};
    // Estimates how many cards a pile holds: 12 plus the cards dealt to each pile. With an initial
    // deal this becomes 12 + 52 × decks / rows, for example 12 + 52/8 = 18.5. The estimate is
    // never below 16. Talons that deal to the rows add 2 per deck: the Spider preset gives 12+5+1
    // = 18, plus 4, which makes 22.
    double playcards = 12 + s.deal_face_down + s.deal_face_up;
    if (talon == WizTalon::InitialDeal) {
        la.texts = false;
        playcards = 12 + 52.0 * s.decks / s.rows_num;
    }
    playcards = std::max(playcards, 16.0);
    if (talon == WizTalon::DealRowRedeal || talon == WizTalon::Spider || talon == WizTalon::GroundsForADivorce)
        playcards += 2 * s.decks;
    la.playcards = playcards;

    StackFactory reserve;
    // With max_accept 0 an OpenStack is used, which accepts no cards. Reserve texts appear when a
    // reserve can hold more than one card.
    if (s.reserves_num > 0) {
        reserve = s.reserves_max_accept > 0 ? stackKind<ReserveStack>({.max_accept = s.reserves_max_accept})
                                            : stackKind<OpenStack>({.max_accept = 0});
        la.reserve_texts =
            talon == WizTalon::DealReserveRedeal || s.reserves_max_accept > 1 || s.deal_to_reserves > 1;
    }
    // Only the Waste talon gets a waste pile. Otherwise waste stays an empty factory and la.waste
    // stays 0.
    StackFactory waste;
    if (talon == WizTalon::Waste) {
        la.waste = 1;
        waste = stackKind<WasteStack>();
    }
    Layout l(*this);
    l.createGame(layoutMethod(static_cast<WizLayout>(s.layout)),
                 LayoutClasses{.talon_class = talon_kind,
                               .waste_class = waste,
                               .foundation_class = {found},
                               .row_class = rows,
                               .reserve_class = reserve},
                 la);
}

// Spider rows score quick-play moves with the spider scoring; every other kind uses the base
// game's scoring.
int CustomGame::getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const {
    if (isIn(rowKind(), {WizRow::Spider_AC, WizRow::Spider_SS, WizRow::Spider_BO, WizRow::Spider_SC}))
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    return Game::getQuickPlayScore(ncards, from_stack, to_stack);
}

// When the first cards go to the foundations, the cards of the base rank are moved to the top so
// that dealStep deals them there first. With an "Any" base, the rank of the first card in the list
// is used. Spider foundations and empty lists leave the order unchanged.
CardList CustomGame::_shuffleHook(CardList cards) {
    if (!settings.deal_found || spiderFoundations() || cards.empty()) return cards;
    const int base = settings.found_base_card == ANY_RANK ? cards.front()->rank : settings.found_base_card;
    // In suit order, as the foundations of several decks stand suit by suit.
    return _shuffleHookMoveToTop(cards, cardsOfRank(base));
}

// Deals one row to stacks and returns how many cards were dealt, taking that number off allowance.
// Animation and the deal sound start once, when the talon or the allowance drops to min_cards. An
// allowance of zero or less is clamped to 0 and deals nothing.
int CustomGame::dealStep(const StackList& stacks, bool face_up, int& allowance, int min_cards, bool& animated) {
    if (!animated && (static_cast<int>(s.talon->cards.size()) <= min_cards || allowance <= min_cards)) {
        animated = true;
        startDealSample();
    }
    if (allowance <= 0) {
        allowance = 0;
        return 0;
    }
    if (stacks.empty()) return 0;
    const int n = s.talon->dealRowAvail({.rows = stacks, .flip = face_up ? 1 : 0, .frames = animated ? -1 : 0});
    allowance -= n;
    return n;
}

// Deals in this order: foundations, then reserves, then the tableau rounds, then the last face-up
// row or the rest of an initial deal, and finally the waste. allowance caps the cards dealt: 52
// per deck for an initial deal, otherwise deal_max_cards. If each pile gets at most one card in
// all, min_cards equals the allowance, so animation starts with the first step.
void CustomGame::startGame() {
    const CustomSettings& st = settings;
    const auto talon = static_cast<WizTalon>(st.talon);
    const int nrows = static_cast<int>(s.rows.size());
    int allowance = talon == WizTalon::InitialDeal ? 52 * st.decks : st.deal_max_cards;
    int min_cards = std::max(nrows, 8);
    if (st.deal_face_down + st.deal_face_up + st.deal_to_reserves <= 1) min_cards = allowance;
    bool animated = false;

    // Takes the first n piles, with n clamped to 0..size.
    const auto first = [](const StackList& l, int n) {
        return StackList(l.begin(), l.begin() + std::clamp(n, 0, static_cast<int>(l.size())));
    };
    // Runs first, so that it takes the base-rank cards that _shuffleHook placed on top.
    if (st.deal_found) dealStep(s.foundations, true, allowance, min_cards, animated);
    // Each pass deals one card to each reserve, but to no more reserves than allowance still
    // permits.
    for (int i = 0; i < st.deal_to_reserves; ++i)
        dealStep(first(s.reserves, allowance), true, allowance, min_cards, animated);

    // F counts the face-down rounds still to come, and R the cards each pile gets. Each round
    // holds back nrows cards of the allowance for the last row. Rectangle with 8 rows and 8
    // face-up cards from 52: five rounds deal 40, the sixth only 4, and the last row the final 8.
    int F = st.deal_face_down, R = st.deal_face_down + st.deal_face_up;
    const auto round = [&](int from, int to) {  // piles [from, to)
        const int mc = allowance - nrows;
        const bool face_up = F <= 0;
        --F;
        StackList piles;
        for (int p = from; p < to && static_cast<int>(piles.size()) < mc; ++p) piles.push_back(s.rows[static_cast<std::size_t>(p)]);
        dealStep(piles, face_up, allowance, min_cards, animated);
    };
    switch (static_cast<WizDeal>(st.deal_type)) {
        case WizDeal::Triangle:
            // Each round starts one pile further right. Klondike has 7 rows and R = 7, so six
            // face-down rounds give pile p exactly p face-down cards, and the last row adds one
            // face-up card to each.
            for (int i = 1; i < nrows && R > 1; ++i, --R) round(i, nrows);
            break;
        case WizDeal::Pyramid:
            // Rounds shrink from both ends, so the middle piles get the most cards.
            for (int i = 1; i < nrows && R > 1; ++i, --R) round(i, nrows - i);
            break;
        case WizDeal::Rectangle:
            for (int i = 0; i < R - 1; ++i) round(0, nrows);
            break;
    }
    // An initial deal keeps dealing face-up rows until the talon is empty. It also stops when a
    // step deals nothing, for example when the allowance has run out.
    if (talon == WizTalon::InitialDeal) {
        while (!s.talon->cards.empty())
            if (dealStep(s.rows, true, allowance, min_cards, animated) == 0) break;
    } else if (R > 0) {
        int rest = nrows;
        dealStep(s.rows, true, rest, min_cards, animated);
    }
    // When a waste pile exists, the first cards are turned onto it. The deal sound starts here if
    // dealing was not animated before.
    if (s.waste) {
        if (!animated) startDealSample();
        s.talon->dealCards();
    }
}

// Settings are resolved without a file name, so errors carry no file. The factory captures stored
// by value, and each new game resolves its settings again from its own copy. The id is 0 when
// there is no gameid.
GameInfo customGameInfo(const std::string& module_name, const CustomGameSettings& stored) {
    const CustomSettings s = get_settings(stored);
    GameInfoArgs a;
    a.id = customGameId(stored);
    a.gameclass.name = module_name.empty() ? std::string("MyCustomGame") : module_name;
    a.gameclass.create = [stored](const GameInfo& gi) -> std::unique_ptr<Game> {
        return std::make_unique<CustomGame>(gi, stored);
    };
    a.name = s.name;
    a.game_type = GI::GT_CUSTOM | GI::GT_ORIGINAL;
    a.decks = s.decks;
    a.redeals = s.redeals;
    a.skill_level = s.skill_level;
    a.dealt.undeclared = "a custom game's deal follows its settings";
    return GameInfo(std::move(a));
}

// Builds the game info from stored and registers it with gm. get_settings runs here, so invalid
// settings throw before anything is registered.
void registerCustomGame(GameManager& gm, const std::string& module_name, const CustomGameSettings& stored) {
    gm.registerGame(customGameInfo(module_name, stored));
}

}  // namespace tavro
