// Loading and saving "options.cfg" through one typed schema table.
#include "app/options_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <set>
#include <system_error>

#include "app/picture.h"
#include "engine/core/console.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "engine/core/value.h"
#include "engine/io/objfile.h"

namespace tavro {

namespace {

using O = Options;
// Bounds are kept as doubles so that inRange can compare them with both integer and real values;
// both int limits convert to double exactly. When a key gives no bounds, an integer check covers
// the whole int range.
constexpr double INT_LO = std::numeric_limits<int>::min();
constexpr double INT_HI = std::numeric_limits<int>::max();
// What the layout and the toolkit can take: font sizes in points or pixels,
// window and table sizes within what a window system can show, card
// offsets, card scales and the touch table's zoom.
constexpr double MAX_FONT_SIZE = 100;
// Upper bound for both numbers of a size in [games_geometry] and for general game_geometry; fill
// and the schema check both use it.
constexpr int MAX_WINDOW_SIZE = 32767;
// Each of the two numbers of an [offsets] entry must lie from 0 to this value, or fill drops the
// entry.
constexpr int MAX_CARD_OFFSET = 1000;
constexpr double MIN_CARD_SCALE = 0.1, MAX_CARD_SCALE = 10;
// The style words a font may carry, and how many words a font has at most.
constexpr std::string_view FONT_STYLES[] = {"normal", "bold", "roman", "italic", "underline", "overstrike"};
// Two of the four words are the family and the size, so at most two style words remain. For
// example, "Helvetica, 12, bold, italic" fits, and a fifth word is refused.
constexpr std::size_t MAX_FONT_WORDS = 4;

OptCheck boolean() { return {OptType::Boolean}; }
// With no bounds given, the check spans the whole int range. The bounds are inclusive and are
// tested in checkOptValue through inRange.
OptCheck integer(double lo = INT_LO, double hi = INT_HI) { return {OptType::Integer, lo, hi}; }
// A missing bound leaves that side open, so real() with no arguments accepts any finite number.
OptCheck real(std::optional<double> lo = {}, std::optional<double> hi = {}) { return {OptType::Real, lo, hi}; }
OptCheck text() { return {OptType::Text}; }
// The value must match one of the choices exactly and with the same case; for example, "Flat"
// fails a check that lists "flat".
OptCheck oneOf(std::vector<std::string_view> choices) { return {.type = OptType::Text, .choices = std::move(choices)}; }
OptCheck folderName() { return {.type = OptType::Text, .folder_name = true}; }
OptCheck list() { return {OptType::List}; }
// A length of -1 allows any number of items. checkOptValue enforces the length only when it is
// zero or more, and then checks every item as an integer within lo and hi.
OptCheck intList(int length = -1, double lo = INT_LO, double hi = INT_HI) { return {OptType::IntList, lo, hi, length}; }
// Items are not checked one by one; only the count is fixed when length is zero or more.
OptCheck textList(int length = -1) { return {OptType::TextList, {}, {}, length}; }
OptCheck color() { return {OptType::Color}; }
// The range is symmetric, so negative sizes pass; the constant's comment counts pixel sizes as
// well as point sizes.
OptCheck font() { return {OptType::Font, -MAX_FONT_SIZE, MAX_FONT_SIZE}; }

// general_option is set to true, so fill, render and applyLegacyOptions handle the key through its
// Options field. read_as can differ from the check's type: solver_presets is checked as a text
// list but read as a plain list.
OptionKey gen(std::string_view key, OptCheck check, OptType read_as, OptionField field) {
    return OptionKey{"general", key, std::move(check), read_as, field, true};
}
// Boolean key in [general] stored in a bool field.
OptionKey gb(std::string_view key, bool O::*f) { return gen(key, boolean(), OptType::Boolean, f); }
// Integer key in [general] whose value must lie from lo to hi, both included.
OptionKey gi(std::string_view key, int O::*f, double lo = INT_LO, double hi = INT_HI) {
    return gen(key, integer(lo, hi), OptType::Integer, f);
}
// Text key in [general]. The default check accepts any single value, and folderName() or oneOf()
// narrow it.
OptionKey gt(std::string_view key, std::string O::*f, OptCheck check = text()) {
    return gen(key, std::move(check), OptType::Text, f);
}
// These keys have no field (monostate) and general_option is false. The generic loops therefore
// skip them, and fill, render and applyLegacyOptions treat each one by hand. The read type is the
// same as the check's type.
OptionKey other(std::string_view section, std::string_view key, OptCheck check) {
    const OptType type = check.type;
    return OptionKey{section, key, std::move(check), type, std::monostate{}, false};
}

// The order of the table is the order in which apply checks the keys and reports problems. Key
// names repeat across sections, for example "undo" and "autodrop" in [general] and
// [sound_samples], so a lookup must compare the section as well.
std::vector<OptionKey> buildSchema() {
    std::vector<OptionKey> t{
        gen("last_version", list(), OptType::List, &O::last_version),
        gt("player", &O::player),
        gb("confirm", &O::confirm),
        gb("update_player_stats", &O::update_player_stats),
        gb("autofaceup", &O::autofaceup),
        gb("autodrop", &O::autodrop),
        gb("autodeal", &O::autodeal),
        gb("quickplay", &O::quickplay),
        gb("shuffle", &O::shuffle),
        gb("undo", &O::undo),
        gb("bookmarks", &O::bookmarks),
        gb("hint", &O::hint),
        gb("free_hint", &O::free_hint),
        gb("highlight_piles", &O::highlight_piles),
        gb("highlight_cards", &O::highlight_cards),
        gb("highlight_samerank", &O::highlight_samerank),
        gb("highlight_not_matching", &O::highlight_not_matching),
        gb("peek_facedown", &O::peek_facedown),
        gb("stuck_notification", &O::stuck_notification),
        gb("mahjongg_show_removed", &O::mahjongg_show_removed),
        gi("mahjongg_create_solvable", &O::mahjongg_create_solvable, 0, 2),
        gb("shisen_show_hint", &O::shisen_show_hint),
        gb("shisen_show_matching", &O::shisen_show_matching),
        gb("accordion_deal_all", &O::accordion_deal_all),
        gb("pegged_auto_remove", &O::pegged_auto_remove),
        gi("animations", &O::animations, 0, 5),
        gb("redeal_animation", &O::redeal_animation),
        gb("win_animation", &O::win_animation),
        gb("flip_animation", &O::flip_animation),
        gb("compact_stacks", &O::compact_stacks),
        gb("shadow", &O::shadow),
        gb("shade", &O::shade),
        gb("shrink_face_down", &O::shrink_face_down),
        gb("shade_filled_stacks", &O::shade_filled_stacks),
        gb("demo_logo", &O::demo_logo),
        gt("demo_logo_style", &O::demo_logo_style, folderName()),
        gt("pause_text_style", &O::pause_text_style, folderName()),
        gt("redeal_icon_style", &O::redeal_icon_style, folderName()),
        gt("dialog_icon_style", &O::dialog_icon_style, folderName()),
        gt("tree_icon_style", &O::tree_icon_style, folderName()),
        gt("button_icon_style", &O::button_icon_style, folderName()),
        gt("tile_theme", &O::tile_theme),
        gt("default_tile_theme", &O::default_tile_theme),
        gi("toolbar", &O::toolbar, 0, 4),
        gi("toolbar_land", &O::toolbar_land, 0, 4),
        gi("toolbar_port", &O::toolbar_port, 0, 4),
        gt("toolbar_style", &O::toolbar_style, folderName()),
        gt("toolbar_relief", &O::toolbar_relief, oneOf({"flat", "groove", "raised", "ridge", "solid", "sunken"})),
        gt("toolbar_compound", &O::toolbar_compound, oneOf({"none", "top", "bottom", "left", "text"})),
        gi("toolbar_size", &O::toolbar_size, 0, 2),
        gb("statusbar", &O::statusbar),
        gi("num_recent_games", &O::num_recent_games, 10, 100),
        gi("last_gameid", &O::last_gameid, 0),
        gi("game_holded", &O::game_holded, 0),
        gb("wm_maximized", &O::wm_maximized),
        gb("wm_fullscreen", &O::wm_fullscreen),
        gb("splashscreen", &O::splashscreen),
        gt("date_format", &O::date_format, oneOf({"%m-%d", "%d-%m"})),
        gt("mouse_type", &O::mouse_type, oneOf({"drag-n-drop", "point-n-click", "sticky-mouse"})),
        gb("mouse_undo", &O::mouse_undo),
        gb("negative_bottom", &O::negative_bottom),
        gb("randomize_place", &O::randomize_place),
        gb("use_cardset_bottoms", &O::use_cardset_bottoms),
        gb("dragcursor", &O::dragcursor),
        gb("save_games_geometry", &O::save_games_geometry),
        gb("topmost_dialogs", &O::topmost_dialogs),
        gb("sound", &O::sound),
        gi("sound_mode", &O::sound_mode, 0, 1),
        gi("sound_sample_volume", &O::sound_sample_volume, 0, 128),
        gi("sound_music_volume", &O::sound_music_volume, 0, 128),
        gi("sound_sample_buffer_size", &O::sound_sample_buffer_size, 1, 4),
        gb("music", &O::music),
        gen("tabletile_name", text(), OptType::Text, &O::tabletile_name),
        gi("tabletile_scale_method", &O::tabletile_scale_method, 0, 3),
        gb("center_layout", &O::center_layout),
        gb("translate_game_names", &O::translate_game_names),
        gen("solver_presets", textList(), OptType::List, &O::solver_presets),
        gb("solver_show_progress", &O::solver_show_progress),
        gi("solver_max_iterations", &O::solver_max_iterations, 0),
        gi("solver_iterations_output_step", &O::solver_iterations_output_step, 1),
        gt("solver_preset", &O::solver_preset),
        // 0 and 1 both mean the first button; the toolkit knows five.
        gi("mouse_button1", &O::mouse_button1, 0, 5),
        gi("mouse_button2", &O::mouse_button2, 0, 5),
        gi("mouse_button3", &O::mouse_button3, 0, 5),
        gb("display_win_message", &O::display_win_message),
        gt("language", &O::language),
        gt("fontscale", &O::fontscale, oneOf({"default", "tiny", "small", "normal", "large", "huge"})),
        // [general] keys with a field of their own shape
        other("general", "recent_gameid", intList(-1, 0)),
        other("general", "favorite_gameid", intList(-1, 0)),
        // Checked as it is read: only its first three values count.
        other("general", "table_zoom", list()),
        other("general", "visible_buttons", textList()),
        other("general", "visible_status", textList()),
        other("general", "game_geometry", intList(2, 0, MAX_WINDOW_SIZE)),
    };
    // Each sound sample is a switch in its own section, apart from the [general] keys that share
    // its name.
    for (const char* k : {"move", "autodrop", "drop", "nomove", "gameperfect", "deal", "gamelost", "autopilotwon",
                          "flip", "undo", "gamefinished", "areyousure", "startdrag", "autoflip", "autopilotlost",
                          "turnwaste", "gamewon", "droppair", "redo", "dealwaste", "extra"})
        t.push_back(other("sound_samples", k, boolean()));
    // There is no "default" slot here; fill and render both skip that slot.
    for (const char* k : {"sans", "small", "fixed", "canvas_default", "canvas_small", "canvas_fixed", "canvas_large"})
        t.push_back(other("fonts", k, font()));
    for (const char* k : {"piles", "text", "table", "hintarrow", "cards_1", "cards_2", "samerank_1", "samerank_2",
                          "not_matching"})
        t.push_back(other("colors", k, color()));
    // Timeouts are seconds from 0.2 to 9.9, so "0.1" or "10" is refused and the default is kept.
    for (const char* k : {"highlight_samerank", "raise_card", "demo", "highlight_cards", "hint", "highlight_piles"})
        t.push_back(other("timeouts", k, real(0.2, 9.9)));
    // These texts are what cardsetKeyText produces: key 11 with sub 3 gives "11_3", and a sub of 0
    // gives plain "11". Each value must be a list of exactly two texts.
    for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "1_1", "11_3", "11_4", "11_5",
                          "11_6", "11_7", "11_8", "11_9", "11_10"})
        t.push_back(other("cardsets", k, textList(2)));
    // Switches for card scaling, read one by one through the scale_flags table in fill.
    for (const char* k : {"scale_cards", "auto_scale", "spread_stacks", "preserve_aspect_ratio"})
        t.push_back(other("cardsets", k, boolean()));
    t.push_back(other("cardsets", "scale_x", real(MIN_CARD_SCALE, MAX_CARD_SCALE)));
    t.push_back(other("cardsets", "scale_y", real(MIN_CARD_SCALE, MAX_CARD_SCALE)));
    // An integer from 0 to 10.
    t.push_back(other("cardsets", "resampling", integer(0, 10)));
    return t;
}

// Each char is cast to unsigned char before std::tolower, because passing a negative char value to
// tolower is undefined.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Matching ignores case, so "Yes", "TRUE", "on" and "0" are all accepted. Any other text,
// including an empty one, gives none.
std::optional<bool> toBool(std::string_view s) {
    const std::string l = lower(s);
    if (l == "true" || l == "yes" || l == "on" || l == "1") return true;
    if (l == "false" || l == "no" || l == "off" || l == "0") return false;
    return std::nullopt;
}

// std::from_chars does not take a leading '+', so one '+' is removed first, and a second one
// ("++5") is refused. The whole text must be used up, so "12abc" and " 12" fail. A number that
// does not fit long long gives none.
std::optional<long long> toInt(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    long long v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// The '+' handling and the full-length rule are the same as in toInt. The isfinite test refuses
// "inf" and "nan", which from_chars would accept, and an overflow such as "1e400" fails through
// ec.
std::optional<double> toReal(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    double v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool inRange(double v, const OptCheck& check) {
    return (!check.min || v >= *check.min) && (!check.max || v <= *check.max);
}

// Wraps the abridged text in single quotes for use in error messages.
std::string inQuotes(std::string_view text) { return "'" + abridged(text) + "'"; }

// [zoom, x offset, y offset] from the first three items: a missing or bad
// item keeps its default, a number beyond its bounds is held to them, and
// further items are dropped. One warning tells what was changed.
std::vector<double> tableZoom(const std::vector<std::string>& items, std::ostream& err) {
    // A bad or missing item leaves the matching default in place.
    const double defaults[3] = {1.0, 0.0, 0.0};
    // The two offsets are fractions held between 0 and 1.
    const double lo[3] = {TABLE_ZOOM_MIN, 0.0, 0.0};
    const double hi[3] = {TABLE_ZOOM_MAX, 1.0, 1.0};
    std::vector<double> zoom(std::begin(defaults), std::end(defaults));
    std::vector<std::string> problems;
    // Only the first three items are read, however many there are.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, items.size()); ++i) {
        const auto d = toReal(items[i]);
        if (!d) {
            problems.push_back("invalid real " + inQuotes(items[i]));
            continue;
        }
        // For example, an x offset of "1.5" becomes 1.0, and a problem "'1.5' is held to 1.0" is
        // recorded.
        zoom[i] = std::clamp(*d, lo[i], hi[i]);
        if (zoom[i] != *d) problems.push_back(inQuotes(items[i]) + " is held to " + formatReal(zoom[i]));
    }
    // For example, five items give "2 values beyond the third are dropped".
    if (items.size() > 3) problems.push_back(std::to_string(items.size() - 3) + " values beyond the third are dropped");
    if (!problems.empty()) {
        std::string text = "load option error: general: table_zoom: ";
        // All problems are joined with "; " into a single line, so one load prints at most one
        // table_zoom warning.
        for (std::size_t i = 0; i < problems.size(); ++i) text += (i ? "; " : "") + problems[i];
        print_err(err, text);
    }
    return zoom;
}

// The conversion of a raw value to a type; the error text on failure.
std::optional<OptValue> convert(const IniValue& raw, OptType type, std::string& error) {
    // A scalar needs a raw value that is not a list and has exactly one item; "1, 2" or an empty
    // list fails.
    auto single = [&]() -> const std::string* {
        if (raw.is_list || raw.items.size() != 1) {
            error = "a single value was expected, not a list";
            return nullptr;
        }
        return &raw.items.front();
    };
    switch (type) {
    case OptType::Boolean:
        if (const std::string* s = single()) {
            if (auto b = toBool(*s)) return OptValue{*b};
            error = "invalid boolean " + inQuotes(*s);
        }
        return std::nullopt;
    case OptType::Integer:
        if (const std::string* s = single()) {
            // The number must fit an int, not just long long, so 3000000000 is refused as an
            // invalid integer.
            if (auto i = toInt(*s); i && *i >= INT_LO && *i <= INT_HI) return OptValue{*i};
            error = "invalid integer " + inQuotes(*s);
        }
        return std::nullopt;
    case OptType::Real:
        if (const std::string* s = single()) {
            if (auto d = toReal(*s)) return OptValue{*d};
            error = "invalid real " + inQuotes(*s);
        }
        return std::nullopt;
    case OptType::List:
    case OptType::IntList:
    case OptType::TextList:
    case OptType::RealList:
    case OptType::Font:
        // For every list type, the items are returned as texts without change. Their per-item
        // checks happen later, in checkOptValue.
        if (!raw.is_list) {
            error = "a list was expected";
            return std::nullopt;
        }
        return OptValue{raw.items};
    case OptType::Text:
    case OptType::Color:
        // Text and colour take the single item as it is; on failure the error is the one `single`
        // set.
        if (const std::string* s = single()) return OptValue{*s};
        return std::nullopt;
    }
    // Reached only for an OptType value outside the cases above.
    return std::nullopt;
}

// Builds the range text shown in out-of-range messages, for example "from 0 to 128", "at least 10"
// or "any".
std::string rangeText(const OptCheck& check) {
    const auto number = [](double v) {
        // Whole numbers print without a decimal point (128, not 128.0). The 1e15 limit keeps the
        // cast to long long within range; other values go through formatReal, for example 0.2.
        return v == std::floor(v) && std::abs(v) < 1e15 ? std::to_string(static_cast<long long>(v)) : formatReal(v);
    };
    if (check.min && check.max) return "from " + number(*check.min) + " to " + number(*check.max);
    if (check.min) return "at least " + number(*check.min);
    if (check.max) return "at most " + number(*check.max);
    return "any";
}

// Why a font (family, size, style words) cannot be used; empty when it can.
std::string fontProblem(const std::vector<std::string>& items, const OptCheck& check) {
    if (items.size() < 2 || items.size() > MAX_FONT_WORDS)
        return "a family, a size and up to " + std::to_string(MAX_FONT_WORDS - 2) + " style words were expected";
    // The toolkit reads a family beginning with a dash as an option name.
    if (items[0].empty() || items[0].front() == '-') return "invalid font family " + inQuotes(items[0]);
    // The size must be a whole number, so "12.5" fails here.
    const auto size = toInt(items[1]);
    if (!size || !inRange(static_cast<double>(*size), check))
        return "invalid font size " + inQuotes(items[1]) + " (" + rangeText(check) + ")";
    // Style words must match one of FONT_STYLES exactly, with the same case, so "Bold" is refused.
    for (std::size_t i = 2; i < items.size(); ++i)
        if (std::find(std::begin(FONT_STYLES), std::end(FONT_STYLES), items[i]) == std::end(FONT_STYLES))
            return "unknown font style " + inQuotes(items[i]);
    return {};
}

// A name of one folder inside the styles folder, never a path out of it.
bool isFolderName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Writes "True"/"False"; toBool reads these back without regard to case.
IniValue boolValue(bool b) { return IniValue::single(b ? "True" : "False"); }
IniValue intValue(long long i) { return IniValue::single(std::to_string(i)); }

IniValue intListValue(const std::vector<int>& v) {
    std::vector<std::string> items;
    for (int i : v) items.push_back(std::to_string(i));
    return IniValue::list(std::move(items));
}

// A sub of zero or less gives just the key, so (11, 0) gives "11" and (11, 4) gives "11_4".
std::string cardsetKeyText(int key, int sub) {
    return sub > 0 ? std::to_string(key) + "_" + std::to_string(sub) : std::to_string(key);
}

// Two whole numbers from `lo` to `hi` of an int list, or none.
std::optional<std::pair<int, int>> intPair(const IniValue& v, long long lo, long long hi) {
    if (!v.is_list || v.items.size() != 2) return std::nullopt;
    const auto a = toInt(v.items[0]);
    const auto b = toInt(v.items[1]);
    if (!a || !b || *a < lo || *a > hi || *b < lo || *b > hi) return std::nullopt;
    // The casts are exact because both values were checked against hi, which callers keep within
    // int.
    return std::pair<int, int>{static_cast<int>(*a), static_cast<int>(*b)};
}

// A name longer than the status bar, the logs and the statistics take.
void cutPlayerName(Options& opt, std::ostream& err) {
    if (const std::size_t n = utf8Length(opt.player); n > PLAYER_NAME_LENGTH) {
        print_err(err, "load option error: general: player: a name of " + std::to_string(n) + " characters is cut to " +
                           std::to_string(PLAYER_NAME_LENGTH));
        opt.player = firstChars(opt.player, PLAYER_NAME_LENGTH);
    }
}

// A legacy value in the form of a value of the options file.
std::optional<IniValue> asIniValue(const Value& v) {
    const auto item = [](const Value& x) -> std::optional<std::string> {
        if (x.isNull()) return std::string("None");
        if (x.isBool()) return std::string(x.asBool() ? "True" : "False");
        if (x.isText()) return x.asText();
        if (x.isReal()) return formatReal(x.asReal());
        if (x.isInteger()) {
            try {
                return std::to_string(x.asInt());
            } catch (const ValueError&) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    };
    // A single value becomes a single item.
    if (!v.isList()) {
        auto one = item(v);
        return one ? std::optional<IniValue>(IniValue::single(std::move(*one))) : std::nullopt;
    }
    std::vector<std::string> items;
    for (const auto& x : v.asList()) {
        auto one = item(x);
        // One item that cannot be converted, such as a nested list or map, rejects the whole list.
        if (!one) return std::nullopt;
        items.push_back(std::move(*one));
    }
    return IniValue::list(std::move(items));
}

// Whether a legacy value is of the kind the key holds: the old file kept
// typed values, so a switch is taken over only from a boolean, a number only
// from a number. Null is the old file's "no value", the file's "None".
bool legacyKindFits(const Value& v, const OptionKey& k) {
    const auto all = [&](auto pred) {
        if (!v.isList()) return false;
        for (const auto& item : v.asList())
            if (!pred(item)) return false;
        return true;
    };
    switch (k.read_as) {
    case OptType::Boolean:
        return v.isBool();
    case OptType::Integer:
        return v.isInteger();
    case OptType::Real:
        return v.isInteger() || v.isReal();
    case OptType::Text:
        // Null is accepted for text because it becomes "None", which setGeneralField treats as "no
        // value".
        return v.isText() || v.isNull();
    case OptType::Color:
        return v.isText();
    case OptType::IntList:
        return all([](const Value& x) { return x.isInteger(); });
    case OptType::List:
    case OptType::TextList:
        return all([](const Value& x) { return x.isText() || x.isInteger(); });
    case OptType::RealList:
    // Real lists and fonts are never taken over from the legacy data.
    case OptType::Font:
        return false;
    }
    return false;
}

// Prints one line naming options.dat, the section and the abridged key, followed by the reason.
void legacyWarning(std::ostream& err, std::string_view section, std::string_view key, const std::string& why) {
    print_err(err, "load option error: options.dat: " + std::string(section) + ": " + abridged(key) + ": " + why +
                       "; the value is not taken over");
}

// The legacy value of a key as the next start reads it back from the options
// file, after the same checks; none, with one warning, when the options file
// would refuse it or could not store it.
std::optional<OptValue> legacyValue(const OptionKey& k, const Value& v, std::ostream& err) {
    // This default reason covers a kind mismatch and a value asIniValue cannot convert; later
    // steps replace it.
    std::string why = "a value of the wrong kind";
    std::optional<IniValue> raw = legacyKindFits(v, k) ? asIniValue(v) : std::nullopt;
    if (raw) {
        try {
            // Passing through storedIniValue makes the value the same as the one a later load
            // would read back from the file.
            raw = storedIniValue(*raw);
        } catch (const std::invalid_argument&) {
            raw.reset();
            why = "a text the options file cannot store";
        }
    }
    std::optional<OptValue> checked;
    // checkOptValue writes its own reason into `why` when it refuses the value.
    if (raw) checked = checkOptValue(*raw, k.check, &why);
    if (!checked) legacyWarning(err, k.section, k.key, why);
    return checked;
}

// Sets the field of a key of GENERAL_OPTIONS from its checked value.
void setGeneralField(Options& opt, const OptionKey& k, const OptValue& v) {
    const std::string* textv = std::get_if<std::string>(&v);
    // "None" is the file's spelling of "no value", as written by render for an empty optional
    // text.
    const bool none = textv != nullptr && *textv == "None";
    std::visit(
        [&](auto field) {
            using F = decltype(field);
            if constexpr (std::is_same_v<F, bool O::*>) {
                if (const bool* b = std::get_if<bool>(&v)) opt.*field = *b;
            } else if constexpr (std::is_same_v<F, int O::*>) {
                // The cast is exact because convert has already refused numbers outside the int
                // range.
                if (const long long* i = std::get_if<long long>(&v)) opt.*field = static_cast<int>(*i);
            } else if constexpr (std::is_same_v<F, std::string O::*>) {
                // A text that cannot be none keeps its value.
                if (textv != nullptr && !none) opt.*field = *textv;
            } else if constexpr (std::is_same_v<F, std::optional<std::string> O::*>) {
                // For an optional text, "None" clears the field.
                if (none) opt.*field = std::nullopt;
                else if (textv != nullptr) opt.*field = *textv;
            } else if constexpr (std::is_same_v<F, std::vector<std::string> O::*>) {
                if (const auto* l = std::get_if<std::vector<std::string>>(&v)) opt.*field = *l;
            }
        },
        k.field);
}

// The items of a checked list of integers.
std::vector<int> intItems(const OptValue& v) {
    std::vector<int> out;
    for (const auto& item : std::get<std::vector<std::string>>(v)) out.push_back(static_cast<int>(*toInt(item)));
    return out;
}

}  // namespace

// The table is built once on the first call and then kept, so references and the pointers returned
// by findOptionKey stay valid.
const std::vector<OptionKey>& optionsSchema() {
    static const std::vector<OptionKey> schema = buildSchema();
    return schema;
}

// A linear search that returns the first key matching both the section and the key, or null.
const OptionKey* findOptionKey(std::string_view section, std::string_view key) {
    for (const auto& k : optionsSchema())
        if (k.section == section && k.key == key) return &k;
    return nullptr;
}

// `why` may be null when the caller needs no reason. On success, the converted value is returned
// unchanged, so callers get it in the same form fill reads it.
std::optional<OptValue> checkOptValue(const IniValue& raw, const OptCheck& check, std::string* why) {
    std::string error;
    const auto fail = [&](std::string reason) -> std::optional<OptValue> {
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    auto v = convert(raw, check.type, error);
    // The fallback text is used only when convert fails without setting an error.
    if (!v) return fail(error.empty() ? "a single value was expected, not a list" : error);
    switch (check.type) {
    case OptType::Boolean:
        return v;
    case OptType::Text: {
        const auto& t = std::get<std::string>(*v);
        // For example, toolbar_relief "flat" passes, while "Flat" gives "'Flat' is not one of
        // flat, groove, raised, ridge, solid, sunken".
        if (!check.choices.empty() && std::find(check.choices.begin(), check.choices.end(), t) == check.choices.end()) {
            std::string names;
            for (const auto c : check.choices) names += (names.empty() ? "" : ", ") + std::string(c);
            return fail(inQuotes(t) + " is not one of " + names);
        }
        if (check.folder_name && !isFolderName(t)) return fail(inQuotes(t) + " is not a folder name");
        return v;
    }
    case OptType::Color:
        // parseColor decides; the message names the two formats that are accepted.
        if (!parseColor(std::get<std::string>(*v)))
            return fail(inQuotes(std::get<std::string>(*v)) + " is not a colour (\"#rrggbb\" or \"#rgb\")");
        return v;
    case OptType::Integer:
        if (!inRange(static_cast<double>(std::get<long long>(*v)), check))
            return fail(std::to_string(std::get<long long>(*v)) + " is out of range (" + rangeText(check) + ")");
        return v;
    case OptType::Real:
        if (!inRange(std::get<double>(*v), check))
            return fail(formatReal(std::get<double>(*v)) + " is out of range (" + rangeText(check) + ")");
        return v;
    case OptType::Font:
        // convert has already ensured a list, so raw.items holds the family, the size and any
        // style words.
        if (std::string problem = fontProblem(raw.items, check); !problem.empty()) return fail(std::move(problem));
        return v;
    case OptType::List:
    case OptType::TextList:
    case OptType::IntList:
    case OptType::RealList: {
        // For example, game_geometry is intList(2, 0, 32767): "800, 600" passes, "800" fails on
        // length, and "-1, 600" fails on range.
        if (check.length >= 0 && raw.items.size() != static_cast<std::size_t>(check.length))
            return fail("a list of " + std::to_string(check.length) + " items was expected");
        // Items of List and TextList are not checked; only IntList and RealList items are parsed
        // and tested against the bounds.
        for (const auto& item : raw.items) {
            if (check.type == OptType::IntList) {
                const auto i = toInt(item);
                if (!i || *i < INT_LO || *i > INT_HI) return fail("invalid integer " + inQuotes(item));
                if (!inRange(static_cast<double>(*i), check))
                    return fail(std::to_string(*i) + " is out of range (" + rangeText(check) + ")");
            } else if (check.type == OptType::RealList) {
                const auto d = toReal(item);
                if (!d) return fail("invalid real " + inQuotes(item));
                if (!inRange(*d, check)) return fail(formatReal(*d) + " is out of range (" + rangeText(check) + ")");
            }
        }
        return v;
    }
    }
    return std::nullopt;
}

// std::to_chars gives the shortest text that reads back to the same double.
std::string formatReal(double value) {
    char buf[64];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, ec == std::errc() ? p : buf);
    // A ".0" is added when the text has no '.', no 'e' and no 'n' (as in "inf" or "nan"), so 2 is
    // written as "2.0" while 1.5 and 1e+20 stay as they are.
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    return s;
}

// A key that apply recorded as invalid gives none, so the field keeps its default. A missing
// section or entry also gives none, without a message.
std::optional<OptValue> OptionsFile::_getOption(std::string_view section, std::string_view key, OptType type,
                                                std::ostream& err) const {
    for (const auto& [s, k] : invalid_)
        if (s == section && k == key) return std::nullopt;
    const IniSection* sec = doc_.section(section);
    const IniEntry* entry = sec ? sec->find(key) : nullptr;
    if (entry == nullptr) return std::nullopt;
    std::string error;
    auto v = convert(entry->value, type, error);
    if (!v) {
        // A conversion failure prints two lines: first the section and key, then the reason.
        print_err(err, "load option error: " + std::string(section) + ": " + std::string(key));
        print_err(err, error);
    }
    return v;
}

// Sends warnings to std::cerr.
void OptionsFile::load(Options& opt, const std::string& filename) { load(opt, filename, std::cerr); }

// All state is reset first, so a failed load leaves no part of an earlier document or file name
// behind.
void OptionsFile::load(Options& opt, const std::string& filename, std::ostream& err) {
    doc_ = IniDocument{};
    filename_.reset();
    failure_.reset();
    invalid_.clear();

    // Builds an empty document that has every option section and a coding comment at the top.
    const auto fresh = [&] {
        doc_ = IniDocument{};
        for (const auto name : OPTION_SECTIONS) doc_.ensureSection(std::string(name));
        doc_.initial_comment = {"# -*- coding: utf-8 -*-"};
    };
    std::error_code ec;
    // When the check itself fails, ec is set and exists is false; the file is then handled as one
    // that cannot be read, not as one that is missing.
    bool exists = std::filesystem::exists(filename, ec);
    if (exists || ec) {
        try {
            // Rethrowing as filesystem_error marks the file as unreadable rather than damaged, so
            // it is not moved aside.
            if (ec) throw std::filesystem::filesystem_error("cannot look at the file", filename, ec);
            doc_ = IniDocument::parse(readFileBytes(filename, IniDocument::MAX_SIZE));
        } catch (const std::exception& e) {
            // Nothing of the file is used. A damaged one goes aside, so that
            // the player's options are saved again; one that cannot be read
            // at all may be sound and stays.
            fresh();
            // Any other exception, such as a syntax error from parse, counts as damage.
            const bool damaged = dynamic_cast<const std::filesystem::filesystem_error*>(&e) == nullptr;
            failure_ = OptionsFileFailure{e.what(), damaged ? moveAside(filename, ".broken") : std::nullopt};
            // No copy was kept, so filename_ stays unset and save() returns false. The file on
            // disk is therefore never overwritten.
            if (!failure_->kept_as) {
                print_err(err, "options file " + filename + " cannot be read, it is left unchanged: " + e.what());
                return;
            }
            print_err(err, "options file " + filename + " is damaged (" + e.what() + "); it was kept as " +
                               *failure_->kept_as + " and the default options are used");
            // The damaged file was moved aside, so the load continues as if there were no file:
            // defaults are used and a later save writes a new one.
            exists = false;
        }
    }
    if (!exists) {
        filename_ = filename;
        // fresh() has already run on the failure path, so it runs here only for a file that is
        // really missing.
        if (!failure_) fresh();
        return;
    }
    // filename_ is set only after apply has finished.
    apply(opt, std::move(doc_), err, "options file " + filename);
    filename_ = filename;
}

// Reads options from text instead of a file. filename_ stays cleared, so save() will not write the
// result anywhere.
void OptionsFile::loadText(Options& opt, std::string_view text, std::ostream& err) {
    doc_ = IniDocument{};
    filename_.reset();
    invalid_.clear();
    IniDocument doc;
    try {
        doc = IniDocument::parse(text);
    } catch (const IniSyntaxError& e) {
        print_err(err, std::string("options text cannot be read: ") + e.what());
        // On a syntax error, the document gets empty sections so that render still works, and
        // `opt` is left untouched.
        for (const auto name : OPTION_SECTIONS) doc_.ensureSection(std::string(name));
        return;
    }
    apply(opt, std::move(doc), err, "options text");
}

void OptionsFile::apply(Options& opt, IniDocument doc, std::ostream& err, const std::string& source) {
    doc_ = std::move(doc);
    invalid_.clear();
    // [general] comes first in the file, so settings above every section
    // are general ones whose header line was lost (or never typed). Read as
    // such, they are used and saved under the header again.
    if (doc_.section("general") == nullptr)
        if (IniSection* root = doc_.section(""); root != nullptr && !root->entries.empty()) {
            // For example, a file that begins "player = x" with no header gets that entry under
            // [general].
            root->name = "general";
            // The file's opening comments stay above the header.
            root->comments = std::move(root->entries.front().comments);
            root->entries.front().comments.clear();
            print_err(err, source + " has no [general] line: the settings above its first section are read as "
                                    "general settings");
        }
    // Every section is made to exist so that render can set entries in each one.
    for (const auto name : OPTION_SECTIONS) doc_.ensureSection(std::string(name));
    // Every schema key that is missing or fails its check goes into invalid_, and _getOption then
    // gives none for it. Only a key that is present but wrong prints a warning.
    for (const auto& k : optionsSchema()) {
        const IniSection* sec = doc_.section(k.section);
        const IniEntry* entry = sec ? sec->find(k.key) : nullptr;
        std::string why;
        if (entry != nullptr && checkOptValue(entry->value, k.check, &why)) continue;
        invalid_.emplace_back(std::string(k.section), std::string(k.key));
        // A value the program cannot use would stop it at start-up, every time.
        if (entry != nullptr)
            print_err(err, "load option error: " + std::string(k.section) + ": " + std::string(k.key) + ": " + why +
                               "; the default is used");
    }
    // These run after fill, so the global setting and the mouse buttons follow the loaded values
    // or the defaults.
    fill(opt, err);
    settings().TRANSLATE_GAME_NAMES = opt.translate_game_names;
    setCustomMouseButtons(opt.mouse_button1, opt.mouse_button2, opt.mouse_button3);
}

// Every read goes through _getOption, so an invalid key leaves its field at the value `opt`
// already had.
void OptionsFile::fill(Options& opt, std::ostream& err) {
    auto get = [&](std::string_view section, std::string_view key, OptType type) {
        return _getOption(section, key, type, err);
    };

    for (const auto& k : optionsSchema()) {
        if (!k.general_option) continue;
        if (const auto v = get("general", k.key, k.read_as)) setGeneralField(opt, k, *v);
    }

    // The name is cut after the general fields, player among them, have been read.
    cutPlayerName(opt, err);

    // The items were checked as integers by apply through the key's IntList check, which intItems
    // relies on.
    auto intList = [&](std::string_view key, std::vector<int>& field) {
        const auto v = get("general", key, OptType::List);
        if (v) field = intItems(*v);
    };
    intList("recent_gameid", opt.recent_gameid);
    intList("favorite_gameid", opt.favorite_gameid);
    // The schema checks table_zoom only as a list; tableZoom handles the items and clamps them.
    if (const auto v = get("general", "table_zoom", OptType::List))
        opt.table_zoom = tableZoom(std::get<std::vector<std::string>>(*v), err);

    // Each name the frontend knows is set to whether it appears in the list. Unknown names in the
    // list are ignored, and known names that are absent become false.
    auto visible = [&](std::string_view key, const std::vector<std::string>& names, std::map<std::string, bool>& vars) {
        const auto v = get("general", key, OptType::List);
        if (!v) return;
        const auto& shown = std::get<std::vector<std::string>>(*v);
        for (const auto& name : names) vars[name] = std::find(shown.begin(), shown.end(), name) != shown.end();
    };
    visible("visible_buttons", frontendBarItems().toolbar_buttons, opt.toolbar_vars);
    visible("visible_status", frontendBarItems().statusbar_items, opt.statusbar_vars);

    // "none" is always present as the first preset after loading; render removes it again before
    // writing. For example, "a, b" becomes {"none", "a", "b"}.
    if (std::find(opt.solver_presets.begin(), opt.solver_presets.end(), "none") == opt.solver_presets.end())
        opt.solver_presets.insert(opt.solver_presets.begin(), "none");

    // Only names that are already keys of the map are read, so the defaults decide which samples
    // exist.
    for (auto& [name, on] : opt.sound_samples)
        if (const auto v = get("sound_samples", name, OptType::Boolean)) on = std::get<bool>(*v);

    for (auto& [slot, font] : opt.fonts) {
        if (slot == "default") continue;
        const auto v = get("fonts", slot, OptType::List);
        if (!v) continue;
        const auto& items = std::get<std::vector<std::string>>(*v);
        // The font check in apply requires a family, a whole-number size and at most two style
        // words for the schema's font keys.
        font = Font{items[0], static_cast<int>(*toInt(items[1])),
                    std::vector<std::string>(items.begin() + 2, items.end())};
    }
    for (auto& [name, colour] : opt.colors)
        if (const auto v = get("colors", name, OptType::Text)) colour = std::get<std::string>(*v);
    for (auto& [name, seconds] : opt.timeouts)
        if (const auto v = get("timeouts", name, OptType::Real)) seconds = std::get<double>(*v);

    // The textList(2) check guarantees the two items that are read below.
    for (auto& [key, subs] : opt.cardset)
        for (auto& [sub, choice] : subs)
            if (const auto v = get("cardsets", cardsetKeyText(key, sub), OptType::List)) {
                const auto& items = std::get<std::vector<std::string>>(*v);
                choice = CardsetChoice{items[0], items[1]};
            }
    const std::pair<const char*, bool O::*> scale_flags[] = {{"scale_cards", &O::scale_cards},
                                                             {"auto_scale", &O::auto_scale},
                                                             {"spread_stacks", &O::spread_stacks},
                                                             {"preserve_aspect_ratio", &O::preserve_aspect_ratio}};
    for (const auto& [key, field] : scale_flags)
        if (const auto v = get("cardsets", key, OptType::Boolean)) opt.*field = std::get<bool>(*v);
    if (const auto v = get("cardsets", "scale_x", OptType::Real)) opt.scale_x = std::get<double>(*v);
    if (const auto v = get("cardsets", "scale_y", OptType::Real)) opt.scale_y = std::get<double>(*v);
    if (const auto v = get("cardsets", "resampling", OptType::Integer))
        opt.resampling = static_cast<int>(std::get<long long>(*v));

    // [games_geometry] is not in the schema, so each entry is checked here. A bad entry is
    // reported and skipped, and render drops it because it rebuilds that section.
    if (const IniSection* sec = doc_.section("games_geometry"))
        for (const auto& e : sec->entries) {
            const auto id = toInt(e.key);
            const auto size = intPair(e.value, 0, MAX_WINDOW_SIZE);
            // The key must be a game id from 0 up to the int maximum.
            if (!id || *id < 0 || *id > INT_HI || !size) {
                print_err(err, "load option error: games_geometry: " + abridged(e.key) +
                                   ": a game id and two whole numbers from 0 to " + std::to_string(MAX_WINDOW_SIZE) +
                                   " were expected");
                continue;
            }
            opt.games_geometry[static_cast<int>(*id)] = Size{size->first, size->second};
        }
    if (const auto v = get("general", "game_geometry", OptType::List)) {
        const auto& items = std::get<std::vector<std::string>>(*v);
        opt.game_geometry = Size{static_cast<int>(*toInt(items[0])), static_cast<int>(*toInt(items[1]))};
    }
    // Entries of the section stay in the file even for card sets not in use,
    // so an unusable one is dropped from it here rather than written back.
    if (IniSection* sec = doc_.section("offsets"))
        std::erase_if(sec->entries, [&](const IniEntry& e) {
            const auto xy = intPair(e.value, 0, MAX_CARD_OFFSET);
            if (!xy) {
                print_err(err, "load option error: offsets: " + abridged(e.key) + ": two whole numbers from 0 to " +
                                   std::to_string(MAX_CARD_OFFSET) + " were expected");
                return true;
            }
            opt.offsets[e.key] = Point{xy->first, xy->second};
            return false;
        });
}

// `opt` is changed here: last_version is replaced by the running version, so the saved file
// records the version that wrote it.
std::string OptionsFile::render(Options& opt) {
    opt.last_version.clear();
    // For example, version_tuple {3, 1} is stored as the list "3, 1".
    for (int v : opt.version_tuple) opt.last_version.push_back(std::to_string(v));

    // General keys are updated in place with set, so comments and entries outside the schema
    // remain in the section.
    IniSection& general = doc_.ensureSection("general");
    for (const auto& k : optionsSchema()) {
        if (!k.general_option) continue;
        const std::string key(k.key);
        std::visit(
            [&](auto field) {
                using F = decltype(field);
                if constexpr (std::is_same_v<F, bool O::*>) {
                    general.set(key, boolValue(opt.*field));
                } else if constexpr (std::is_same_v<F, int O::*>) {
                    general.set(key, intValue(opt.*field));
                } else if constexpr (std::is_same_v<F, std::string O::*>) {
                    general.set(key, IniValue::single(opt.*field));
                } else if constexpr (std::is_same_v<F, std::optional<std::string> O::*>) {
                    // An empty optional is written as "None", which setGeneralField reads back as
                    // empty.
                    general.set(key, IniValue::single((opt.*field).value_or("None")));
                } else if constexpr (std::is_same_v<F, std::vector<std::string> O::*>) {
                    std::vector<std::string> items = opt.*field;
                    // The "none" preset that fill inserts is left out, so it is not saved.
                    if (field == &O::solver_presets) std::erase(items, std::string("none"));
                    general.set(key, IniValue::list(std::move(items)));
                }
            },
            k.field);
    }
    general.set("recent_gameid", intListValue(opt.recent_gameid));
    general.set("favorite_gameid", intListValue(opt.favorite_gameid));
    std::vector<std::string> zoom;
    for (double z : opt.table_zoom) zoom.push_back(formatReal(z));
    general.set("table_zoom", IniValue::list(std::move(zoom)));

    // Visible names come first in the frontend's order, followed by any other names that are on,
    // in the map's sorted order.
    auto shown = [](const std::vector<std::string>& order, const std::map<std::string, bool>& vars) {
        std::vector<std::string> names;
        for (const auto& name : order)
            if (const auto it = vars.find(name); it != vars.end() && it->second) names.push_back(name);
        for (const auto& [name, on] : vars)
            if (on && std::find(order.begin(), order.end(), name) == order.end()) names.push_back(name);
        return IniValue::list(std::move(names));
    };
    general.set("visible_buttons", shown(frontendBarItems().toolbar_buttons, opt.toolbar_vars));
    general.set("visible_status", shown(frontendBarItems().statusbar_items, opt.statusbar_vars));

    IniSection& samples = doc_.ensureSection("sound_samples");
    // These three sections are cleared and rebuilt, so they hold only the names in `opt`.
    samples.entries.clear();
    for (const auto& [name, on] : opt.sound_samples) samples.set(name, boolValue(on));
    IniSection& colors = doc_.ensureSection("colors");
    colors.entries.clear();
    for (const auto& [name, colour] : opt.colors) colors.set(name, IniValue::single(colour));
    IniSection& timeouts = doc_.ensureSection("timeouts");
    timeouts.entries.clear();
    for (const auto& [name, seconds] : opt.timeouts) timeouts.set(name, IniValue::single(formatReal(seconds)));

    IniSection& fonts = doc_.ensureSection("fonts");
    for (const auto& [slot, font] : opt.fonts) {
        // A slot without a font keeps whatever entry the document already had, because [fonts] is
        // not cleared.
        if (slot == "default" || !font) continue;
        std::vector<std::string> items{font->family, std::to_string(font->size)};
        items.insert(items.end(), font->styles.begin(), font->styles.end());
        fonts.set(slot, IniValue::list(std::move(items)));
    }

    // [cardsets] is updated with set and not cleared, so its other entries stay.
    IniSection& cardsets = doc_.ensureSection("cardsets");
    for (const auto& [key, subs] : opt.cardset)
        for (const auto& [sub, choice] : subs)
            cardsets.set(cardsetKeyText(key, sub), IniValue::list({choice.first, choice.second}));
    cardsets.set("scale_cards", boolValue(opt.scale_cards));
    cardsets.set("scale_x", IniValue::single(formatReal(opt.scale_x)));
    cardsets.set("scale_y", IniValue::single(formatReal(opt.scale_y)));
    cardsets.set("auto_scale", boolValue(opt.auto_scale));
    cardsets.set("spread_stacks", boolValue(opt.spread_stacks));
    cardsets.set("preserve_aspect_ratio", boolValue(opt.preserve_aspect_ratio));
    cardsets.set("resampling", intValue(opt.resampling));

    IniSection& geometry = doc_.ensureSection("games_geometry");
    // Cleared and rebuilt, so entries fill skipped as bad disappear on save.
    geometry.entries.clear();
    for (const auto& [id, size] : opt.games_geometry)
        geometry.set(std::to_string(id), intListValue({size.width, size.height}));
    general.set("game_geometry", intListValue({opt.game_geometry.width, opt.game_geometry.height}));

    IniSection& offsets = doc_.ensureSection("offsets");
    // Not cleared, so entries for card sets that are not in use stay in the file.
    for (const auto& [ident, xy] : opt.offsets) offsets.set(ident, intListValue({xy.x, xy.y}));

    return doc_.write();
}

// Returns false, writing nothing, when no file name is known. That happens after loadText, or
// after a file that could not be read was left in place.
bool OptionsFile::save(Options& opt) {
    if (!filename_) return false;
    const std::string text = render(opt);
    writeFileAtomically(*filename_, text);
    return true;
}

void applyLegacyOptions(Options& opt, const Value& legacy) { applyLegacyOptions(opt, legacy, std::cerr); }

// Takes over options from a legacy map. A value that is not a map is ignored, and only names the
// schema knows are considered.
void applyLegacyOptions(Options& opt, const Value& legacy, std::ostream& err) {
    if (!legacy.isMap()) return;
    // Every value passes the options file's own checks, in the form the next
    // start reads it back, so that nothing is used for one run, saved, and
    // then refused.
    for (const auto& k : optionsSchema()) {
        if (!k.general_option) continue;
        const Value* v = legacy.find(k.key);
        if (v == nullptr) continue;
        // Older releases kept the solvable-deal switch as a boolean.
        if (k.key == "mahjongg_create_solvable" && v->isBool()) {
            opt.mahjongg_create_solvable = 2;
            continue;
        }
        // A refused value prints a warning and leaves the field unchanged.
        if (const auto checked = legacyValue(k, *v, err)) setGeneralField(opt, k, *checked);
    }

    const std::pair<const char*, std::vector<int> O::*> game_lists[] = {{"recent_gameid", &O::recent_gameid},
                                                                      {"favorite_gameid", &O::favorite_gameid}};
    for (const auto& [key, field] : game_lists)
        if (const Value* v = legacy.find(key))
            if (const auto checked = legacyValue(*findOptionKey("general", key), *v, err))
                opt.*field = intItems(*checked);

    // `section` names the file's section that holds the entries; the bar
    // switches have none of their own.
    auto table = [&](const char* key, auto& field, std::string_view section) {
        const Value* v = legacy.find(key);
        if (v == nullptr || !v->isMap()) return;
        using T = typename std::decay_t<decltype(field)>::mapped_type;
        for (const auto& [name, value] : v->asMap()) {
            // The defaults name every entry the program knows; the options
            // file keeps no other, so neither is one taken over from here.
            if (!field.contains(name)) continue;
            // Bar switches are not checked against the schema; only a boolean is taken over.
            if (section.empty()) {
                if (!value.isBool()) legacyWarning(err, key, name, "a value of the wrong kind");
                else field[name] = value.asBool();
            } else if (const OptionKey* k = findOptionKey(section, name)) {
                if (const auto checked = legacyValue(*k, value, err)) field[name] = std::get<T>(*checked);
            }
        }
    };
    table("sound_samples", opt.sound_samples, "sound_samples");
    table("colors", opt.colors, "colors");
    table("timeouts", opt.timeouts, "timeouts");
    table("toolbar_vars", opt.toolbar_vars, {});
    table("statusbar_vars", opt.statusbar_vars, {});
    // A player name taken over from the legacy data is held to the same length as a loaded one.
    cutPlayerName(opt, err);
}

}  // namespace tavro
