// Option defaults that depend on the front end, the window system and the
// screen, the repairs of older values, and the mouse-binding templates.
#include "engine/core/options.h"

#include <algorithm>

#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/host/resampling.h"

namespace tavro {

// The lists live in a function-local static that is built on the first call and handed out by
// reference. A change made through it is what every Options constructed afterwards copies into
// toolbar_vars and statusbar_vars.
BarItems& frontendBarItems() {
    static BarItems items{
        {"new", "restart", "open", "save", "undo", "redo", "autodrop", "shuffle", "hint", "pause", "statistics",
         "rules", "quit", "player"},
        {"stuck", "time", "moves", "gamenumber", "stats", "info", "help"},
    };
    return items;
}

// Built once on first use. Options() copies this list into favorite_gameid only when the front end
// plays by touch gestures.
const std::vector<int>& touchFavoriteGames() {
    static const std::vector<int> ids{2,   7,   8,   19,  140,  116,   152,   176,   181,   194,  207,
                                      706, 721, 756, 903, 5034, 11004, 14405, 14410, 15411, 22225};
    return ids;
}

// Only the first three elements of the settings' version tuple are kept.
Options::Options() : player(_("Unknown")) {
    const auto& v = settings().VERSION_TUPLE;
    version_tuple = {v[0], v[1], v[2]};
    resampling = get_default_resampling();
    // Every name the front end lists starts out shown; a name absent from both lists gets no entry
    // at all.
    for (const auto& name : frontendBarItems().toolbar_buttons) toolbar_vars[name] = true;
    for (const auto& name : frontendBarItems().statusbar_items) statusbar_vars[name] = true;
    // The touch front end overrides five fields of the record's defaults; other front ends keep
    // those defaults.
    if (frontEndCaps().touch_gestures) {
        mahjongg_create_solvable = 1;
        redeal_animation = false;
        win_animation = false;
        mouse_type = "point-n-click";
        favorite_gameid = touchFavoriteGames();
    }
}

// Window systems other than win32, x11 and aqua keep the record's fonts and tile themes. On win32,
// default_tile_theme stays "winnative" even when tile_theme becomes "xpnative" for version 5.1 and
// above.
void Options::setDefaults(const std::optional<ScreenInfo>& screen, double windows_version) {
    const std::string& ws = settings().WIN_SYSTEM;
    const bool touch = frontEndCaps().touch_gestures;
    if (ws == "win32") {
        fonts["sans"] = Font{"times new roman", 12, {}};
        fonts["fixed"] = Font{"courier new", 10, {}};
        tile_theme = default_tile_theme = "winnative";
        if (windows_version >= 5.1) tile_theme = "xpnative";
    } else if (ws == "x11") {
        fonts["sans"] = Font{"helvetica", -12, {}};
        tile_theme = "clam";
        default_tile_theme = "default";
    } else if (ws == "aqua") {
        tile_theme = default_tile_theme = "aqua";
    }

    // With no screen, the default depth of 8 fails the test below, so the table falls back to its
    // plain colour; a 24-bit screen gets the felt tile.
    const ScreenInfo sc = screen.value_or(ScreenInfo{});
    if (sc.depth > 8) tabletile_name = "Felt Green";
    else tabletile_name.reset();

    auto set = [this](int key, int sub, const std::string& name) { cardset[key][sub] = CardsetChoice{name, ""}; };
    // Clearing first means a second call rebuilds the table rather than merging into the old one.
    cardset.clear();
    if (USE_IMAGE_LIBRARY) {
        set(0, 0, "Neo");
        set(1, 0, "Neo");
        set(1, 1, "Neo");
        set(2, 0, "Pellwin Hanafuda");
        set(3, 0, "Neo Tarock");
        set(4, 0, "Uni Mahjongg");
        set(5, 0, "Neo Hex");
        set(6, 0, "Mughal Ganjifa XL");
        set(7, 0, "Dashavatara Ganjifa XL");
        set(8, 0, "Dashavatara Ganjifa XL");
        set(9, 0, "Next Matrix");
        set(10, 0, "Neo");
        set(12, 0, "Simple Ishido XL");
    } else {
        // Either dimension alone makes a screen small; for example, 1024 x 576 is small because
        // its height is under 600. A touch front end is never treated as small.
        const bool small = !touch && (sc.width < 800 || sc.height < 600);
        const std::string french = small ? "2000" : "Standard";
        set(0, 0, french);
        set(1, 0, french);
        set(1, 1, french);
        set(2, 0, "Zizadare");
        set(3, 0, "Vienna 2K");
        set(4, 0, touch ? "Gnome Mahjongg 1" : "Crystal Mahjongg");
        set(5, 0, "Hex A Deck");
        set(6, 0, "Mughal Ganjifa");
        set(7, 0, "Dashavatara Ganjifa");
        set(8, 0, "Dashavatara Ganjifa");
        set(9, 0, "Matrix");
        set(10, 0, french);
        set(12, 0, "Simple Ishido");
    }
    static const char* const puzzles[] = {"Dojouji Ukiyo E (3x3)",  "Knave of Hearts (4x4)",
                                          "Victoria Falls (5x5)",   "Tamaroku Ukiyo E (6x6)",
                                          "Meltra (7x7)",           "Mid Winter's Eve (8x8)",
                                          "The Card Players (9x9)", "Players Trumps (10x10)"};
    // Type 11 gets only subtypes 3 to 10: sub 3 takes the first of the eight names and sub 10
    // takes the last.
    for (int sub = 3; sub <= 10; ++sub) set(11, sub, puzzles[sub - 3]);
}

void Options::setConstants() {
    // try_emplace adds the entry only when the key is missing, so a "shuffle" button the player
    // hid stays hidden.
    toolbar_vars.try_emplace("shuffle", true);
}

// The repair is applied to the copy alone; this object is left as it was.
Options Options::copy() const {
    Options snapshot = *this;
    snapshot.setConstants();
    return snapshot;
}

namespace {

std::string fillMouseButtons(const std::string& pattern, int b1, int b2, int b3) {
    const std::pair<const char*, int> places[] = {
        {"{mouse_button1}", b1},
        {"{mouse_button2}", b2},
        {"{mouse_button3}", b3},
    };
    std::string out = pattern;
    for (const auto& [place, button] : places) {
        // A button of 0 or below is written as "1".
        const std::string number = std::to_string(std::max(1, button));
        const std::string key = place;
        // Each search resumes just past the inserted digits, so the text that was just put in is
        // never scanned again.
        for (auto pos = out.find(key); pos != std::string::npos; pos = out.find(key, pos + number.size()))
            out.replace(pos, key.size(), number);
    }
    return out;
}

std::array<int, 3>& loadedMouseButtons() {
    // Starts at 1, 2, 3 until setCustomMouseButtons overwrites it; only the free binding functions
    // read it.
    static std::array<int, 3> buttons{1, 2, 3};
    return buttons;
}

EventPattern fillMouseButton(EventPattern pattern, int b1, int b2, int b3) {
    // Only buttons 1 to 3 are remapped; any other button number passes through unchanged. For
    // example, with b1 = 3 a button-1 pattern becomes button 3.
    if (pattern.button >= 1 && pattern.button <= 3)
        pattern.button = std::max(1, pattern.button == 1 ? b1 : pattern.button == 2 ? b2 : b3);
    return pattern;
}

}  // namespace

std::string Options::calcCustomMouseButtonsBinding(const std::string& pattern) const {
    return fillMouseButtons(pattern, mouse_button1, mouse_button2, mouse_button3);
}

EventPattern Options::calcCustomMouseButtonsBinding(EventPattern pattern) const {
    return fillMouseButton(pattern, mouse_button1, mouse_button2, mouse_button3);
}

std::string calcCustomMouseButtonsBinding(const std::string& pattern) {
    const auto& b = loadedMouseButtons();
    return fillMouseButtons(pattern, b[0], b[1], b[2]);
}

EventPattern calcCustomMouseButtonsBinding(EventPattern pattern) {
    const auto& b = loadedMouseButtons();
    return fillMouseButton(pattern, b[0], b[1], b[2]);
}

void setCustomMouseButtons(int button1, int button2, int button3) {
    // Clamping here keeps every stored button at 1 or above.
    loadedMouseButtons() = {std::max(1, button1), std::max(1, button2), std::max(1, button3)};
}

double Options::timeout(const std::string& key) const {
    // find does not insert, so looking up an unknown key leaves the table unchanged.
    const auto it = timeouts.find(key);
    return it == timeouts.end() ? 1.0 : it->second;
}

std::string Options::color(const std::string& key) const {
    const auto it = colors.find(key);
    return it == colors.end() ? std::string() : it->second;
}

}  // namespace tavro
