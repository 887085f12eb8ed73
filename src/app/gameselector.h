// The game selectors' state without a toolkit: the tree of games by
// category, the facts and statistics panels of a game, and the search with
// its criteria and the choices of its form.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/selectortree.h"
#include "app/stats.h"

namespace tavro {

class GameManager;
struct GameInfo;
struct Options;

// A labelled list of game ids: another program's games, the games new in a
// release, an inventor's games. Labels are shown as they are stored.
struct GameIdRow {
    std::string label;
    std::vector<int> ids;
};
// Compatibility, release and inventor rows, release rows in release order.
struct GameIdTables {
    std::vector<GameIdRow> compatibility;
    std::vector<GameIdRow> versions;
    std::vector<GameIdRow> inventors;
};

// The tree both game selectors share for the run: folders by kind, type,
// skill and features of the visible games; a folder's games are listed
// when it is first opened, "(no games)" when it has none.
SelectorTreeData buildGameTree(const GameManager& gdb, const GameIdTables& tables = {});

// One row of the "About game" or "Statistics" panel; rows whose value is
// empty are not listed (the window hides them).
struct GameInfoRow {
    std::string key;    // "name", "altnames", ..., "percent"
    bool statistics = false;  // in the "Statistics" panel
    std::string title;  // "Name:", ...
    std::string value;
};
std::vector<GameInfoRow> gameInfoRows(const GameInfo& gi, const Statistics& statistics, const PlayerKey& player);

// The game search's criteria: texts as the form shows them, flags as ticked.
struct GameSearchCriteria {
    std::string name;
    bool usealt = true;
    std::string category;
    std::string subcategory;
    std::string type;
    std::string skill;
    std::string decks;
    std::string redeals;
    std::string compat;
    std::string inventor;
    std::string versioncompare = "New in";
    std::string version;
    std::string statistics;
    bool popular = false, recent = false, favorite = false, children = false, scoring = false, stripped = false,
         separate = false, open = false, relaxed = false, original = false;
};

// A form's choice: the text shown and the value compared.
using SearchChoices = std::vector<std::pair<std::string, int>>;
// The choices of the game search form, each without the empty text: card-set
// types, subtypes of all types, game types, skill levels, decks, redeals
// (where "Other number of redeals" stands for 4 and more) and play history
// (1 played, 2 won, 3 not won, 4 not played).
struct GameSearchChoices {
    SearchChoices category, subcategory, type, skill, decks, redeals, history;
    std::vector<std::string> versioncompare;  // "New in", "Present in", "New since"
};
const GameSearchChoices& gameSearchChoices();
// The subcategory names the form offers for a category text, sorted as
// text; empty (the box disabled) for a category without subtypes.
std::vector<std::string> subcategoryChoices(const std::string& category);

// The names (and, with `usealt`, alternative names) of the visible games
// that meet every criterion and match the name text, sorted ignoring case.
std::vector<std::string> searchGames(const GameManager& gdb, const GameSearchCriteria& criteria,
                                     const Statistics& statistics, const PlayerKey& player, const Options& options,
                                     const GameIdTables& tables = {});

// One change of a shown list: `remove` rows from row `at`, then `insert`
// rows there. Applied in their order, the edits of `listEdits` turn the
// first list into the second.
struct ListEdit {
    int at = 0;
    int remove = 0;
    std::vector<std::string> insert;
};
// The few edits that refill a list of search results: a list narrowed by
// one more letter loses rows and gains none, a widened one the reverse;
// rows both lists share in the same order stay where they are.
std::vector<ListEdit> listEdits(const std::vector<std::string>& from, const std::vector<std::string>& to);

}  // namespace tavro
