// The option dialogs' commands and the game-information rows.
#include "app/optioncommands.h"

#include <algorithm>
#include <filesystem>

#include "app/app.h"
#include "app/audioclient.h"
#include "app/menubar.h"
#include "app/optiondialogs.h"
#include "app/optionwindows.h"
#include "app/startup_resources.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/host/dialogs.h"
#include "engine/io/objfile.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/talon.h"

namespace tavro {

namespace {

// Replaces every occurrence of `key` in `text` with `value`. The search restarts just past the
// inserted value, so a value that itself contains the key is not rescanned. For example, "%(id)s"
// filled with "7" in "Game %(id)s" gives "Game 7".
std::string fillIn(std::string text, const std::string& key, const std::string& value) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// Strips leading and trailing blanks, tabs and line ends, so "  ab \n" gives "ab". All-blank or
// empty input gives the empty string.
std::string trimmedText(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\n\r\f\v") - first + 1);
}

// The options the dialog changed reach the file at once, so that a later
// crash or a killed session does not lose them.
void writeOptions(Application& app) {
    // The error is reported and swallowed, so the calling command goes on with the options kept in
    // memory even when the file could not be written.
    try {
        app.saveOptions();
    } catch (const std::exception& e) {
        app.printError(e.what());
    }
}

// The windows, when the game may be interrupted for a dialog; else null.
OptionWindows* windowsFor(TavroMenubar& m) {
    // When the front end offers no option windows, or `_cancelDrag(false)` reports true, every
    // command built on this returns without opening anything.
    OptionWindows* w = m.app.frontend.optionWindows();
    if (w == nullptr || m._cancelDrag(false)) return nullptr;
    return w;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& colorRows() {
    // Built once on first use, so the labels are translated at that moment; mOptColors copies and
    // writes back exactly these keys.
    static const std::vector<std::pair<std::string, std::string>> v{
        {"text", _("Text foreground:")},
        {"piles", _("Highlight piles:")},
        {"cards_1", _("Highlight cards 1:")},
        {"cards_2", _("Highlight cards 2:")},
        {"samerank_1", _("Highlight same rank 1:")},
        {"samerank_2", _("Highlight same rank 2:")},
        {"hintarrow", _("Hint arrow:")},
        {"not_matching", _("Highlight not matching:")},
    };
    return v;
}

void mOptFonts(TavroMenubar& m) {
    OptionWindows* w = windowsFor(m);
    if (w == nullptr) return;
    // Every slot of fontSlots() gets an entry, with std::nullopt where the options hold no font,
    // so the dialog shows one row per slot.
    std::map<std::string, std::optional<Font>> fonts;
    for (const auto& [slot, label] : fontSlots()) {
        const auto it = m.app.options.fonts.find(slot);
        fonts[slot] = it != m.app.options.fonts.end() ? it->second : std::nullopt;
    }
    // Cancel leaves the options and the file untouched.
    if (!w->fonts(fonts).ok()) return;
    // The whole map is written back, so a slot set to std::nullopt in the dialog is stored as no
    // font rather than kept.
    applyFonts(m.app.options, fonts);
    writeOptions(m.app);
    // A second `_cancelDrag()` check after the file is written: when it reports true, the new
    // fonts are saved but the game is not rebuilt.
    if (m._cancelDrag()) return;
    // The same game is built again with the new fonts, at the same position.
    m.restartInPlace();
}

void mOptPlayerOptions(TavroMenubar& m) {
    OptionWindows* w = windowsFor(m);
    if (w == nullptr) return;
    Application& app = m.app;
    std::vector<std::string> names = app.getAllUserNames();
    // The current player is always offered in the list even when no statistics exist for that name
    // yet; the list is then sorted alphabetically.
    if (std::find(names.begin(), names.end(), app.options.player) == names.end()) names.push_back(app.options.player);
    std::sort(names.begin(), names.end());
    PlayerOptionValues values = PlayerOptionValues::from(app.options);
    if (w->player(values, names).ok()) {
        // The status line is touched only when the name really changed and a game is running; the
        // won and lost counts are those of the new player for the current game's id.
        if (applyPlayerOptions(app.options, values) && m.game != nullptr) {
            m.game->updateStatus({.player = Value(app.options.player)});
            const auto [won, lost] = app.statistics.getStats(app.options.player, m.game->id);
            m.game->updateStatus({.stats = Value::list({won, lost})});
        }
        writeOptions(app);
    }
    // Runs on Cancel too, so the menus always reflect the options after the dialog closes.
    m.updateMenus();
}

void mOptTimeouts(TavroMenubar& m) {
    OptionWindows* w = windowsFor(m);
    if (w == nullptr) return;
    // The values come clamped to the scale's range by timeoutScaleValue, so OK writes back those
    // rounded values even for rows the player did not touch.
    std::map<std::string, double> values = timeoutValues(m.app.options);
    if (!w->timeouts(values).ok()) return;
    applyTimeouts(m.app.options, values);
    writeOptions(m.app);
}

void mOptSoundDialog(TavroMenubar& m) {
    OptionWindows* w = windowsFor(m);
    if (w == nullptr) return;
    // Null when the audio client is absent or of another type; then music is off and the dialog
    // gets a null client.
    auto* audio = dynamic_cast<AudioClient*>(m.app.audio_client.get());
    const bool music = audio != nullptr && audio->canPlayMusic();
    // The DirectX switch is never shown from this command.
    SoundSettings settings(m.app.options, music, false);
    // Cancel has put the opening values back: the file stays as it was.
    if (w->sound(settings, audio).button != 2) writeOptions(m.app);
}

void mOptColors(TavroMenubar& m) {
    OptionWindows* w = windowsFor(m);
    if (w == nullptr) return;
    Options& opt = m.app.options;
    std::map<std::string, std::string> colors;
    for (const auto& [key, label] : colorRows()) colors[key] = opt.colors[key];
    // Captured before the dialog so a changed text colour can be detected afterwards.
    const std::string text_before = opt.colors["text"];
    if (!w->colors(colors).ok()) return;
    // Only the keys of colorRows() are copied back; other colour entries in the options are left
    // alone.
    for (const auto& [key, label] : colorRows()) opt.colors[key] = colors[key];
    writeOptions(m.app);
    // The table's texts take the text colour with the background.
    if (opt.colors["text"] != text_before) m.app.resources.setTile(true);
}

void mEditGameComment(TavroMenubar& m) {
    OptionWindows* w = windowsFor(m);
    if (w == nullptr || m.game == nullptr) return;
    Application& app = m.app;
    Game& game = *m.game;
    // The registered title name is preferred, falling back to the game's own name.
    const std::string name = app.getGameTitleName(game.id).value_or(game.gameinfo.name);
    const std::string number = game.getGameNumber(true);
    // The prefilled header, e.g. for name "Klondike" and number N: "Comments for Klondike N:\n\n".
    // It is offered when the game has no comment yet.
    const std::string tmpl =
        fillIn(fillIn(_("Comments for %(game)s %(id)s:\n\n"), "%(game)s", name), "%(id)s", number);
    std::string text = game.gsaveinfo.comment.empty() ? tmpl : game.gsaveinfo.comment;
    if (!w->editText(fillIn(_("Comments for %(id)s"), "%(id)s", number), text, true).ok()) return;
    // An untouched header (ignoring surrounding whitespace) means no comment: the stored comment
    // is cleared and nothing is written to the file.
    if (trimmedText(text) == trimmedText(tmpl)) {
        game.gsaveinfo.comment.clear();
        return;
    }
    // The comment is kept with the game before the file write, so it stays set even when appending
    // fails.
    game.gsaveinfo.comment = text;
    const std::string path = (std::filesystem::path(app.dn.config) / "comments.txt").string();
    try {
        // The entry always ends with a line end, so successive comments in comments.txt never run
        // together.
        appendFileAtomically(path, !text.empty() && text.back() == '\n' ? text : text + '\n');
    } catch (const std::exception& e) {
        // Without a dialog host the error goes to printError; either way the success message is
        // skipped.
        if (app.dialogs != nullptr)
            app.dialogs->exception(_("Error"), _("Error while writing to file"), describeError(e));
        else
            app.printError(std::string(_("Error while writing to file")) + ": " + e.what());
        return;
    }
    MessageDialogArgs a;
    a.title = fillIn(_("%s Info"), "%s", settings().TITLE);
    a.text = fillIn(_("Comments were appended to\n\n%(filename)s"), "%(filename)s", path);
    a.bitmap = "info";
    if (app.dialogs != nullptr) app.dialogs->message(a);
}

// ---- Game information ----

namespace {

// Pairs a constant's printed name with its GI value, for turning numbers back into names in the
// info rows.
struct NamedConstant {
    const char* name;
    int value;
};

// The categories and types, in alphabetical order of their names.
const std::vector<NamedConstant>& categoryNames() {
    // Searched by value in gameInfoRows; if two entries shared a value, the later one would win.
    static const std::vector<NamedConstant> v{
        {"GC_DASHAVATARA_GANJIFA", GI::GC_DASHAVATARA_GANJIFA}, {"GC_FRENCH", GI::GC_FRENCH},
        {"GC_HANAFUDA", GI::GC_HANAFUDA},           {"GC_HEXADECK", GI::GC_HEXADECK},
        {"GC_ISHIDO", GI::GC_ISHIDO},               {"GC_MAHJONGG", GI::GC_MAHJONGG},
        {"GC_MATCHING", GI::GC_MATCHING},           {"GC_MUGHAL_GANJIFA", GI::GC_MUGHAL_GANJIFA},
        {"GC_NAVAGRAHA_GANJIFA", GI::GC_NAVAGRAHA_GANJIFA}, {"GC_PUZZLE", GI::GC_PUZZLE},
        {"GC_TAROCK", GI::GC_TAROCK},               {"GC_TRUMP_ONLY", GI::GC_TRUMP_ONLY},
    };
    return v;
}

const std::vector<NamedConstant>& typeNames() {
    // Holds both plain game types and flag bits; gameInfoRows tells them apart by comparing each
    // value with 4095, treating smaller values as types and the rest as flags.
    static const std::vector<NamedConstant> v{
        {"GT_1DECK_TYPE", GI::GT_1DECK_TYPE},       {"GT_2DECK_TYPE", GI::GT_2DECK_TYPE},
        {"GT_3DECK_TYPE", GI::GT_3DECK_TYPE},       {"GT_4DECK_TYPE", GI::GT_4DECK_TYPE},
        {"GT_BAKERS_DOZEN", GI::GT_BAKERS_DOZEN},   {"GT_BELEAGUERED_CASTLE", GI::GT_BELEAGUERED_CASTLE},
        {"GT_BETA", GI::GT_BETA},                   {"GT_CANFIELD", GI::GT_CANFIELD},
        {"GT_CHILDREN", GI::GT_CHILDREN},           {"GT_CONTRIB", GI::GT_CONTRIB},
        {"GT_CRIBBAGE_TYPE", GI::GT_CRIBBAGE_TYPE}, {"GT_CUSTOM", GI::GT_CUSTOM},
        {"GT_DASHAVATARA_GANJIFA", GI::GT_DASHAVATARA_GANJIFA}, {"GT_FAN_TYPE", GI::GT_FAN_TYPE},
        {"GT_FORTY_THIEVES", GI::GT_FORTY_THIEVES}, {"GT_FREECELL", GI::GT_FREECELL},
        {"GT_GOLF", GI::GT_GOLF},                   {"GT_GYPSY", GI::GT_GYPSY},
        {"GT_HANAFUDA", GI::GT_HANAFUDA},           {"GT_HANOI", GI::GT_HANOI},
        {"GT_HEXADECK", GI::GT_HEXADECK},           {"GT_HIDDEN", GI::GT_HIDDEN},
        {"GT_ISHIDO", GI::GT_ISHIDO},               {"GT_KLONDIKE", GI::GT_KLONDIKE},
        {"GT_LIGHTS_OUT", GI::GT_LIGHTS_OUT},       {"GT_MAHJONGG", GI::GT_MAHJONGG},
        {"GT_MATRIX", GI::GT_MATRIX},               {"GT_MEMORY", GI::GT_MEMORY},
        {"GT_MONTANA", GI::GT_MONTANA},             {"GT_MUGHAL_GANJIFA", GI::GT_MUGHAL_GANJIFA},
        {"GT_NAPOLEON", GI::GT_NAPOLEON},           {"GT_NAVAGRAHA_GANJIFA", GI::GT_NAVAGRAHA_GANJIFA},
        {"GT_NUMERICA", GI::GT_NUMERICA},           {"GT_OPEN", GI::GT_OPEN},
        {"GT_ORIGINAL", GI::GT_ORIGINAL},           {"GT_PAIRING_TYPE", GI::GT_PAIRING_TYPE},
        {"GT_PEGGED", GI::GT_PEGGED},               {"GT_PICTURE_GALLERY", GI::GT_PICTURE_GALLERY},
        {"GT_POKER_TYPE", GI::GT_POKER_TYPE},       {"GT_POPULAR", GI::GT_POPULAR},
        {"GT_PUZZLE_TYPE", GI::GT_PUZZLE_TYPE},     {"GT_RAGLAN", GI::GT_RAGLAN},
        {"GT_RELAXED", GI::GT_RELAXED},             {"GT_ROW_TYPE", GI::GT_ROW_TYPE},
        {"GT_SAMEGAME", GI::GT_SAMEGAME},           {"GT_SCORE", GI::GT_SCORE},
        {"GT_SEPARATE_DECKS", GI::GT_SEPARATE_DECKS}, {"GT_SHISEN_SHO", GI::GT_SHISEN_SHO},
        {"GT_SIMPLE_TYPE", GI::GT_SIMPLE_TYPE},     {"GT_SPIDER", GI::GT_SPIDER},
        {"GT_STRIPPED", GI::GT_STRIPPED},           {"GT_TAROCK", GI::GT_TAROCK},
        {"GT_TERRACE", GI::GT_TERRACE},             {"GT_TYPE_MASK", GI::GT_TYPE_MASK},
        {"GT_XORIGINAL", GI::GT_XORIGINAL},         {"GT_YUKON", GI::GT_YUKON},
    };
    return v;
}

// One line per distinct class, in order of first appearance: "Class (n)".
std::string stackClasses(const StackList& stacks) {
    // A vector with linear search keeps the order of first appearance. Example: Foundation,
    // Foundation, Row gives "Foundation (2)\nRow (1)". An empty list gives "", which the caller's
    // row filter then drops.
    std::vector<std::pair<std::string, int>> counts;
    for (const Stack* s : stacks) {
        const std::string name = s->className();
        const auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
        if (it == counts.end()) counts.emplace_back(name, 1);
        else ++it->second;
    }
    std::string text;
    for (const auto& [name, n] : counts) {
        if (!text.empty()) text += "\n";
        text += name + " (" + std::to_string(n) + ")";
    }
    return text;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> gameInfoRows(Application& app, Game& game) {
    const GameInfo& gi = game.gameinfo;
    std::vector<std::pair<std::string, std::string>> rows;
    // Rows whose value is empty or exactly "0" are dropped, so an id, deck count or card count of
    // 0 shows no row.
    const auto add = [&](const char* label, const std::string& value) {
        if (!value.empty() && value != "0") rows.emplace_back(label, value);
    };
    add("Name:", gi.name);
    add("Short name:", gi.short_name);
    add("ID:", std::to_string(gi.id));
    std::string alt;
    for (const auto& a : gi.altnames) alt += (alt.empty() ? "" : "\n") + a;
    add("Alt names:", alt);
    add("Decks:", std::to_string(gi.decks));
    add("Cards:", std::to_string(gi.ncards));
    // A game without redeals still shows its 0.
    rows.emplace_back("Redeals:", gi.redeals == -2   ? "VARIABLE"
                                  : gi.redeals == -1 ? "UNLIMITED"
                                                     : std::to_string(gi.redeals));
    std::string category = "<none>";
    for (const auto& c : categoryNames())
        if (c.value == gi.category) category = c.name;
    add("Category:", category);
    // Only the masked bits select the type name; the full value is used for the flags below.
    const int type = gi.si.game_type & GI::GT_TYPE_MASK;
    std::string type_name = "<none>";
    for (const auto& t : typeNames())
        if (t.value < 4095 && t.value == type) type_name = t.name;
    add("Type:", type_name);
    std::string flags;
    // Every flag entry sharing at least one bit with the game type is listed, one per line, in the
    // table's alphabetical order.
    for (const auto& t : typeNames())
        if (t.value >= 4095 && (gi.si.game_type & t.value) != 0) flags += (flags.empty() ? "" : "\n") + std::string(t.name);
    add("Flags:", flags);
    static const char* const levels[] = {"SL_LUCK", "SL_MOSTLY_LUCK", "SL_BALANCED", "SL_MOSTLY_SKILL", "SL_SKILL"};
    // Levels 1 to 5 map to the names by index minus one, so 3 gives "SL_BALANCED"; a missing or
    // out-of-range level shows no row.
    if (gi.skill_level && *gi.skill_level >= 1 && *gi.skill_level <= 5) add("Skill level:", levels[*gi.skill_level - 1]);
    add("Rules filename:", app.getGameRulesFilename(gi.id));
    add("Module:", gi.gameclass.module);
    add("Class:", gi.gameclass.name);
    add("Hint:", game.getHintClass().name());
    // The talon and waste rows appear only for games that have those stacks.
    if (game.s.talon != nullptr) add("Talon:", game.s.talon->className());
    if (game.s.waste != nullptr) add("Waste:", game.s.waste->className());
    add("Foundations:", stackClasses(game.s.foundations));
    add("Rows:", stackClasses(game.s.rows));
    add("Reserves:", stackClasses(game.s.reserves));
    return rows;
}

void showGameInfo(Application& app, Game& game) {
    // Unlike the menu commands, no drag check is made; nothing happens when the front end has no
    // option windows.
    if (OptionWindows* w = app.frontend.optionWindows()) w->gameInfo(gameInfoRows(app, game));
}

}  // namespace tavro
