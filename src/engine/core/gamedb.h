// The game database: the GI vocabulary of game types, flags and categories,
// the registration record GameInfo, the registry GameManager and plug-in game files.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/dealt.h"

namespace tavro {

class Game;
struct GameInfo;

using GameFactory = std::function<std::unique_ptr<Game>(const GameInfo&)>;

namespace GI {

// Game types: the low 10 bits of a registration's type argument.
inline constexpr int GT_1DECK_TYPE = 0;
inline constexpr int GT_2DECK_TYPE = 1;
inline constexpr int GT_3DECK_TYPE = 2;
inline constexpr int GT_4DECK_TYPE = 3;
inline constexpr int GT_BAKERS_DOZEN = 4;
inline constexpr int GT_BELEAGUERED_CASTLE = 5;
inline constexpr int GT_CANFIELD = 6;
inline constexpr int GT_DASHAVATARA_GANJIFA = 7;
inline constexpr int GT_FAN_TYPE = 8;
inline constexpr int GT_FORTY_THIEVES = 9;
inline constexpr int GT_FREECELL = 10;
inline constexpr int GT_GOLF = 11;
inline constexpr int GT_GYPSY = 12;
inline constexpr int GT_HANAFUDA = 13;
inline constexpr int GT_HEXADECK = 14;
inline constexpr int GT_KLONDIKE = 15;
inline constexpr int GT_MAHJONGG = 16;
inline constexpr int GT_MATRIX = 17;
inline constexpr int GT_MEMORY = 18;
inline constexpr int GT_MONTANA = 19;
inline constexpr int GT_MUGHAL_GANJIFA = 20;
inline constexpr int GT_NAPOLEON = 21;
inline constexpr int GT_NAVAGRAHA_GANJIFA = 22;
inline constexpr int GT_NUMERICA = 23;
inline constexpr int GT_PAIRING_TYPE = 24;
inline constexpr int GT_POKER_TYPE = 25;
inline constexpr int GT_PUZZLE_TYPE = 26;
inline constexpr int GT_RAGLAN = 27;
inline constexpr int GT_ROW_TYPE = 28;
inline constexpr int GT_SIMPLE_TYPE = 29;
inline constexpr int GT_SPIDER = 30;
inline constexpr int GT_TAROCK = 31;
inline constexpr int GT_TERRACE = 32;
inline constexpr int GT_YUKON = 33;
inline constexpr int GT_SHISEN_SHO = 34;
inline constexpr int GT_HANOI = 35;
inline constexpr int GT_PEGGED = 36;
inline constexpr int GT_CRIBBAGE_TYPE = 37;
inline constexpr int GT_LIGHTS_OUT = 38;
inline constexpr int GT_ISHIDO = 39;
inline constexpr int GT_CUSTOM = 40;
inline constexpr int GT_PICTURE_GALLERY = 41;
inline constexpr int GT_SAMEGAME = 42;

inline constexpr int GT_TYPE_MASK = 1023;

// Flag bits, from bit 12 up.
inline constexpr int GT_BETA = 1 << 12;
inline constexpr int GT_CHILDREN = 1 << 13;
inline constexpr int GT_CONTRIB = 1 << 14;
inline constexpr int GT_HIDDEN = 1 << 15;
inline constexpr int GT_OPEN = 1 << 16;
inline constexpr int GT_ORIGINAL = 1 << 17;
inline constexpr int GT_POPULAR = 1 << 18;
inline constexpr int GT_RELAXED = 1 << 19;
inline constexpr int GT_SCORE = 1 << 20;
inline constexpr int GT_SEPARATE_DECKS = 1 << 21;
inline constexpr int GT_XORIGINAL = 1 << 22;
inline constexpr int GT_STRIPPED = 1 << 23;

// Skill levels.
inline constexpr int SL_LUCK = 1;
inline constexpr int SL_MOSTLY_LUCK = 2;
inline constexpr int SL_BALANCED = 3;
inline constexpr int SL_MOSTLY_SKILL = 4;
inline constexpr int SL_SKILL = 5;

// Card categories: equal to the card-set types.
inline constexpr int GC_FRENCH = 1;
inline constexpr int GC_HANAFUDA = 2;
inline constexpr int GC_TAROCK = 3;
inline constexpr int GC_MAHJONGG = 4;
inline constexpr int GC_HEXADECK = 5;
inline constexpr int GC_MUGHAL_GANJIFA = 6;
inline constexpr int GC_NAVAGRAHA_GANJIFA = 7;
inline constexpr int GC_DASHAVATARA_GANJIFA = 8;
inline constexpr int GC_TRUMP_ONLY = 9;
inline constexpr int GC_MATCHING = 10;
inline constexpr int GC_PUZZLE = 11;
inline constexpr int GC_ISHIDO = 12;
inline constexpr int NUM_CATEGORIES = GC_ISHIDO;

// Subcategories: equal to the card-set subtypes.
inline constexpr int GS_NONE = 0;
inline constexpr int GS_JOKER_DECK = 1;
inline constexpr int GS_3X3 = 3;
inline constexpr int GS_4X4 = 4;
inline constexpr int GS_5X5 = 5;
inline constexpr int GS_6X6 = 6;
inline constexpr int GS_7X7 = 7;
inline constexpr int GS_8X8 = 8;
inline constexpr int GS_9X9 = 9;
inline constexpr int GS_10X10 = 10;

struct TypeName {
    int type;
    const char* name;  // marked for translation, translated where shown
};

// Display names of the game types, in the order the selectors show them.
const std::vector<TypeName>& TYPE_NAMES();
// The untranslated display name of a game type, or null for a type without one.
const char* typeName(int game_type);

// Skill-level names, translated on first use.
const std::map<int, std::string>& SKILL_LEVELS();

struct SelectRow {
    const char* title;  // marked for translation, translated where shown
    std::function<bool(const GameInfo&)> test;
};

const std::vector<SelectRow>& SELECT_GAME_BY_TYPE();
const std::vector<SelectRow>& SELECT_ORIGINAL_GAME_BY_TYPE();
const std::vector<SelectRow>& SELECT_CONTRIB_GAME_BY_TYPE();
const std::vector<SelectRow>& SELECT_ORIENTAL_GAME_BY_TYPE();
const std::vector<SelectRow>& SELECT_SPECIAL_GAME_BY_TYPE();

// Whether the game is played with the French deck: not a special deck, a
// tile game nor a puzzle, by its type and its card-set category.
bool isFrenchGame(const GameInfo& gi);

// Given-up game ids mapped to the ids that replaced them.
const std::map<int, int>& PROTECTED_GAMES();

// The ids that go with GT_CHILDREN, GT_OPEN and GT_POPULAR; GameInfo keeps
// them in step with the flags. Only the game thread touches them.
std::vector<int>& CHILDREN_GAMES();
std::vector<int>& OPEN_GAMES();
std::vector<int>& POPULAR_GAMES();

}  // namespace GI

class GameInfoException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game class of a registration. Its name stands for the class in the
// duplicate checks and their messages, so with CHECK_GAMES on every
// registration needs a class name of its own.
struct GameClass {
    std::string name{};
    GameFactory create{};
    bool has_solver = false;        // the class names a solver adapter
    // The class serves several registrations on purpose, each record giving
    // its own settings (a board size); two such registrations of one class
    // pass the duplicate-class check, which is there to catch a copied row.
    bool shared = false;
    std::string MODULE_FILENAME{};  // the plug-in file the game was loaded from, if any
    std::string module{};           // that file's module name
};

// The selection record that menus and selectors look at.
struct SelectionInfo {
    int game_type = 0;
    int game_flags = 0;
    int decks = 0;
    int redeals = 0;
    int ncards = 0;
};

// Selection values a registration gives differently from the record's own.
struct SelectionArgs {
    std::optional<int> game_type{};
    std::optional<int> game_flags{};
    std::optional<int> decks{};
    std::optional<int> redeals{};
    std::optional<int> ncards{};
};

struct GameInfoArgs {
    int id = 0;
    GameClass gameclass{};
    std::string name{};
    int game_type = 0;  // type in the low 10 bits, GT_ flags above
    int decks = 0;
    int redeals = 0;
    std::optional<int> skill_level{};
    SelectionArgs si{};
    int category = 0;  // 0 or out of range: derived from the game type
    int subcategory = GI::GS_NONE;
    std::optional<std::string> short_name{};
    std::vector<std::string> altnames{};
    std::optional<std::vector<int>> suits{};   // 0 to 3 when unset
    std::optional<std::vector<int>> ranks{};   // 0 to 12 when unset
    std::optional<std::vector<int>> trumps{};  // none when unset
    std::optional<std::string> rules_filename{};
    DealtCounts dealt{};
    // The card count where the game makes fewer cards than decks times kinds.
    std::optional<int> ncards{};  // what the opening deal leaves, for the conformance sweep
};

struct GameInfo {
    // Derives and checks the record; throws GameInfoException.
    explicit GameInfo(GameInfoArgs args);

    int id;
    GameClass gameclass;
    std::string name;
    std::string short_name;
    std::vector<std::string> altnames;
    std::string en_name;
    int decks;
    int redeals;
    int ncards;
    int category;
    int subcategory;
    std::optional<int> skill_level;
    std::vector<int> suits;
    std::vector<int> ranks;
    std::vector<int> trumps;
    SelectionInfo si;
    DealtCounts dealt;
    // Looked up and stored by the shell on first use.
    mutable std::optional<std::string> rules_filename;
};

// One "key = value" entry of a custom-game file.
struct CustomGameEntry {
    std::string key{};
    bool is_number = false;
    int number = 0;
    std::string text{};
    int line = 0;  // where it was read; 0 for entries built in memory
};

// The settings a custom-game file carries, in file order.
struct CustomGameSettings {
    std::vector<CustomGameEntry> entries;
    const CustomGameEntry* find(std::string_view key) const;
};

// A custom-game file that cannot be read or written. Its message names the
// file ("<file>: <detail>", "<file>:<line>: <detail>"); `detail` is the
// message without the file, for a caller that names the file itself.
class PluginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    PluginError(const std::string& file, const std::string& detail)
        : std::runtime_error(file + ": " + detail), file_(file), detail_(detail), message_(detail) {}
    PluginError(const std::string& file, int line, const std::string& detail)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + detail),
          file_(file),
          detail_("line " + std::to_string(line) + ": " + detail),
          line_(line),
          message_(detail) {}
    const std::string& file() const { return file_; }
    std::string detail() const { return file_.empty() ? std::string(what()) : detail_; }
    // The line the error was found on (0 when none) and the message without file and line.
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    std::string detail_;
    int line_ = 0;
    std::string message_;
};

// File-name extension of plug-in game files.
inline constexpr std::string_view PLUGIN_EXTENSION = ".game";
inline constexpr int WIZARD_VERSION = 1;
inline constexpr std::size_t PLUGIN_MAX_FILE_SIZE = 64 * 1024;

// Parses the text of a custom-game file; errors name `path` and the line.
CustomGameSettings parseCustomGameText(std::string_view text, const std::string& path);
// Reads a custom-game file; never reads more than PLUGIN_MAX_FILE_SIZE bytes.
CustomGameSettings readCustomGameFile(const std::string& path);
// The file text for the settings; throws PluginError for a key or value the reader would refuse.
std::string formatCustomGameFile(const CustomGameSettings& settings);
// Writes the file through a temporary file renamed into place.
void writeCustomGameFile(const std::string& path, const CustomGameSettings& settings);

class GameManager;

// Turns the settings of a custom-game file into a registered game.
using CustomGameHook =
    std::function<void(GameManager&, const std::string& module_name, const CustomGameSettings&)>;

class GameManager {
public:
    GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

    // Registers the record and returns the stored one, which stays valid for the
    // manager's lifetime even when a later registration replaces it.
    const GameInfo& registerGame(GameInfo gi);

    const GameInfo* get(int id) const;
    std::vector<const GameInfo*> getAllGames() const;
    std::vector<int> getGamesIdSortedById() const;
    std::vector<int> getGamesIdSortedByName() const;
    std::vector<int> getGamesIdSortedByShortName() const;
    std::vector<std::pair<int, std::string>> getGamesTuplesSortedByAlternateName() const;
    std::optional<int> getGameByName(const std::string& name) const;
    std::vector<int> getGamesForSolver() const;

    void setSelected(int id);
    int getSelected() const;

    // Called at the 1st, 11th, 21st ... registration.
    void setCallback(std::function<void()> callback);
    // The registrations so far, those a filter refused left out.
    int registrations() const;

    // While set, a registration the filter refuses is left out: the record is
    // made and returned as usual but never listed, looked up or counted.
    // An empty function lets every game in again.
    void setRegistrationFilter(std::function<bool(const GameInfo&)> accept);

    // Re-registers the record with the selection type GT_HIDDEN, without the duplicate checks.
    void hideGame(const GameInfo& gi);

    void setCustomGameHook(CustomGameHook hook);
    // Why a record from the plug-in file `file` would be refused, or empty:
    // its id is registered from another file (or built in), or its name or
    // an alternate name is a built-in game's. Plug-in registrations are
    // checked so whatever the check switch says.
    std::string pluginClash(const GameInfo& gi, const std::string& file) const;

    // Reads one plug-in file and hands its settings to the custom-game hook.
    // Leaves the check switch at `check`; failures reach the caller.
    void loadGame(const std::string& module_name, const std::string& path, bool check = false);

private:
    const GameInfo& doRegister(GameInfo gi, bool check);

    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The process's game database.
GameManager& GAME_DB();

// Registers into GAME_DB().
const GameInfo& registerGame(GameInfo gi);

// Loads every plug-in file of the folder, in name order: files named after a
// module with PLUGIN_EXTENSION. A failing file is reported through `onError`
// (file path, error text without the path) and the next one is tried.
void loadPluginFolder(GameManager& gm, const std::string& folder,
                      const std::function<void(const std::string& file, const std::string& err)>& onError);

}  // namespace tavro
