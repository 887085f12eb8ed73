// Option dialog values.
#include "app/optiondialogs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/core/errors.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"

namespace tavro {

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127; only single-byte
    // letters are folded.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The first `n` characters of UTF-8 text, never cutting a character apart.
std::string firstChars(const std::string& text, std::size_t n) {
    std::size_t i = 0;
    // Each round steps over one lead byte and then its continuation bytes (10xxxxxx). For "é" (two
    // bytes) with n = 1, i ends at 2. With n = 0 the result is empty.
    for (std::size_t count = 0; i < text.size() && count < n; ++count) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\n\r\f\v") - first + 1);
}

}  // namespace

// ---- Fonts ----

const std::vector<std::pair<std::string, std::string>>& fontSlots() {
    // The row order of the fonts dialog; mOptFonts builds one entry per slot from this list.
    static const std::vector<std::pair<std::string, std::string>> v{
        {"sans", _("HTML: ")},
        {"small", _("Small: ")},
        {"fixed", _("Fixed: ")},
        {"canvas_default", _("Tableau default: ")},
        {"canvas_fixed", _("Tableau fixed: ")},
        {"canvas_large", _("Tableau large: ")},
        {"canvas_small", _("Tableau small: ")},
    };
    return v;
}

std::string fontDescription(const std::optional<Font>& font) {
    if (!font) return "Default";
    // A negative size counts pixels: the player reads "12 px", not the toolkit's "-12".
    std::string text = font->family + " " +
                       (font->size < 0 ? std::to_string(-font->size) + " px" : std::to_string(font->size));
    for (const auto& word : font->styles)
        if (word != "roman" && word != "normal") text += " " + word;
    return text;
}

FontChoice::FontChoice(const std::optional<Font>& start) {
    // With no starting font, the defaults (Helvetica 12 normal roman) stay.
    if (!start) return;
    TAVRO_ASSERT_MSG(start->styles.size() <= 2, "a font has at most two style words");
    family = start->family;
    size = start->size;
    for (const auto& word : start->styles) {
        // A later word of the same kind overrides an earlier one, e.g. {"bold", "normal"} ends as
        // "normal".
        if (word == "bold" || word == "normal") weight = word;
        else if (word == "italic" || word == "roman") slant = word;
        else throw std::invalid_argument("invalid font style: " + word);
    }
}

std::optional<std::size_t> FontChoice::familyIndex(const std::vector<std::string>& families) const {
    const std::string wanted = lower(family);
    // Both sides are lowered, so "helvetica" matches "Helvetica"; the first match wins.
    for (std::size_t i = 0; i < families.size(); ++i)
        if (lower(families[i]) == wanted) return i;
    return std::nullopt;
}

void applyFonts(Options& opt, const std::map<std::string, std::optional<Font>>& fonts) {
    // A std::nullopt font is stored as such, replacing the slot's old font, and is not erased;
    // slots missing from the map keep their old font.
    for (const auto& [slot, font] : fonts) opt.fonts[slot] = font;
}

// ---- Player ----

PlayerOptionValues PlayerOptionValues::from(const Options& opt) {
    // Aggregate order must follow the struct's fields: player, confirm, update_stats,
    // win_animation.
    return {opt.player, opt.confirm, opt.update_player_stats, opt.win_animation};
}

bool applyPlayerOptions(Options& opt, const PlayerOptionValues& values) {
    // The three switches are stored before the name check, so they take effect even when the
    // function returns false.
    opt.confirm = values.confirm;
    opt.update_player_stats = values.update_stats;
    opt.win_animation = values.win_animation;
    // Cut to 30 characters first, then trimmed, so leading blanks count toward the 30. For
    // example, "  Bob  " becomes "Bob".
    const std::string name = trimmed(firstChars(values.player, 30));
    if (name.empty() || name == opt.player) return false;
    opt.player = name;
    return true;
}

// ---- Timeouts ----

const std::vector<std::pair<std::string, std::string>>& timeoutRows() {
    static const std::vector<std::pair<std::string, std::string>> v{
        {"demo", _("Demo:")},
        {"hint", _("Hint:")},
        {"raise_card", _("Raise card:")},
        {"highlight_piles", _("Highlight piles:")},
        {"highlight_cards", _("Highlight cards:")},
        {"highlight_samerank", _("Highlight same rank:")},
    };
    return v;
}

// Rounds to tenths and clamps to 0.2 through 9.9. For example, 1.26 gives 1.3, 0.04 gives 0.2, and
// 12 gives 9.9; an infinite or NaN value gives 0.2.
double timeoutScaleValue(double seconds) {
    if (!std::isfinite(seconds)) return 0.2;
    return std::clamp(std::round(seconds * 10.0), 2.0, 99.0) / 10.0;
}

std::map<std::string, double> timeoutValues(const Options& opt) {
    std::map<std::string, double> values;
    // Every row key gets a value, whatever the options hold for it.
    for (const auto& [key, label] : timeoutRows()) values[key] = timeoutScaleValue(opt.timeout(key));
    return values;
}

void applyTimeouts(Options& opt, const std::map<std::string, double>& values) {
    // Only row keys are read; a row missing from the map keeps its old delay, and extra keys are
    // ignored.
    for (const auto& [key, label] : timeoutRows())
        if (const auto it = values.find(key); it != values.end()) opt.timeouts[key] = it->second;
}

// ---- Sound ----

const std::vector<std::pair<std::string, std::string>>& soundSampleRows() {
    static const std::vector<std::pair<std::string, std::string>> v{
        {"areyousure", _("Are You Sure")},     {"deal", _("Deal")},
        {"dealwaste", _("Deal waste")},        {"turnwaste", _("Turn waste")},
        {"startdrag", _("Start drag")},        {"drop", _("Drop")},
        {"droppair", _("Drop pair")},          {"autodrop", _("Auto drop")},
        {"flip", _("Flip")},                   {"autoflip", _("Auto flip")},
        {"move", _("Move")},                   {"nomove", _("No move")},
        {"undo", _("Undo")},                   {"redo", _("Redo")},
        {"autopilotlost", _("Autopilot lost")}, {"autopilotwon", _("Autopilot won")},
        {"gamefinished", _("Game finished")},  {"gamelost", _("Game lost")},
        {"gamewon", _("Game won")},            {"gameperfect", _("Perfect game")},
        {"extra", _("Other")},
    };
    return v;
}

SoundSettings::SoundSettings(Options& opt, bool can_play_music, bool directx)
    : opt_(opt), can_play_music_(can_play_music), directx_(directx) {
    // The opening values are snapshotted so cancel() can restore them even after Apply has stored
    // edits.
    saved_.sound = opt.sound;
    saved_.sound_mode = opt.sound_mode != 0;
    saved_.sample_volume = opt.sound_sample_volume;
    saved_.music = opt.music;
    saved_.music_volume = opt.sound_music_volume;
    for (const auto& [key, label] : soundSampleRows()) {
        const auto it = opt.sound_samples.find(key);
        // A sample absent from the options counts as off.
        saved_.samples[key] = it != opt.sound_samples.end() && it->second;
    }
    edited = saved_;
}

std::vector<std::optional<std::string>> SoundSettings::buttons() const {
    // Apply is a std::nullopt slot instead of being removed, so Cancel keeps index 2, which
    // mOptSoundDialog relies on.
    return {_("&OK"), can_play_music_ ? std::optional<std::string>(_("&Apply")) : std::nullopt, _("&Cancel")};
}

void SoundSettings::store(const Values& v) {
    opt_.sound = v.sound;
    opt_.sound_mode = v.sound_mode ? 1 : 0;
    // Volumes are clamped to 0 through 128 on the way into the options.
    opt_.sound_sample_volume = std::clamp(v.sample_volume, 0, 128);
    opt_.music = v.music;
    opt_.sound_music_volume = std::clamp(v.music_volume, 0, 128);
    // Only the sample keys present in the values are written; others in the options stay as they
    // were.
    for (const auto& [key, on] : v.samples) opt_.sound_samples[key] = on;
}

void SoundSettings::write() { store(edited); }

void SoundSettings::cancel() {
    // edited is reset as well, so the controls show the opening values again.
    store(saved_);
    edited = saved_;
}

}  // namespace tavro
