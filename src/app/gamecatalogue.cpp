// The game catalogue's orders and queries.
#include "app/gamecatalogue.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <tuple>

#include "engine/core/errors.h"
#include "engine/core/gamedb.h"

namespace tavro {

namespace {

// Converts through unsigned char, since std::toupper is undefined for negative char values.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<int> GameCatalogue::getGamesIdSortedById() const { return gdb->getGamesIdSortedById(); }

// The player is ignored, because the name order does not depend on statistics.
std::vector<int> GameCatalogue::getGamesIdSortedByName(const std::string&) const { return gdb->getGamesIdSortedByName(); }

std::vector<int> GameCatalogue::sortedByStat(const std::function<double(int)>& key) const {
    // Ascending by key with the name order among equals, then reversed.
    std::vector<int> ids = gdb->getGamesIdSortedByName();
    // The stable sort keeps the name order among equal keys. The key is recomputed at each
    // comparison, which looks the statistics up again each time.
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return key(a) < key(b); });
    // Reversing puts the highest key first and equal keys in reverse name order: A and B with 3
    // wins and C with 5 sort to A, B, C, then come out C, B, A.
    std::reverse(ids.begin(), ids.end());
    return ids;
}

namespace {
// The full statistics of a game for the player.
struct StatKeys {
    const Statistics& stats;
    PlayerKey player;
    // The tuple holds won, lost, time and moves, the order in which sortedBy reads it.
    std::tuple<int, int, double, double> of(int id) const { return stats.getFullStats(player, id); }
};
}  // namespace

std::vector<int> GameCatalogue::getGamesIdSortedByPlayed(const std::string& player) const {
    // An empty name maps to the current player through keyOf.
    return sortedBy("played", keyOf(player));
}

std::vector<int> GameCatalogue::getGamesIdSortedByWon(const std::string& player) const {
    return sortedBy("won", keyOf(player));
}

std::vector<int> GameCatalogue::getGamesIdSortedByLost(const std::string& player) const {
    return sortedBy("lost", keyOf(player));
}

std::vector<int> GameCatalogue::getGamesIdSortedByPercent(const std::string& player) const {
    return sortedBy("percent", keyOf(player));
}

std::vector<int> GameCatalogue::getGamesIdSortedByPlayingTime(const std::string& player) const {
    return sortedBy("time", keyOf(player));
}

std::vector<int> GameCatalogue::getGamesIdSortedByMoves(const std::string& player) const {
    return sortedBy("moves", keyOf(player));
}

std::vector<int> GameCatalogue::sortedBy(const std::string& sort_by, const PlayerKey& player) const {
    // The key lambdas hold k by reference; k lives until sortedByStat returns.
    const StatKeys k{statistics, player};
    if (sort_by == "name") return gdb->getGamesIdSortedByName();
    if (sort_by == "played")
        return sortedByStat([&](int id) {
            const auto [won, lost, t, m] = k.of(id);
            return double(won + lost);
        });
    if (sort_by == "won") return sortedByStat([&](int id) { return double(std::get<0>(k.of(id))); });
    if (sort_by == "lost") return sortedByStat([&](int id) { return double(std::get<1>(k.of(id))); });
    if (sort_by == "time") return sortedByStat([&](int id) { return std::get<2>(k.of(id)); });
    if (sort_by == "moves") return sortedByStat([&](int id) { return std::get<3>(k.of(id)); });
    if (sort_by == "percent")
        return sortedByStat([&](int id) {
            const auto [won, lost, t, m] = k.of(id);
            // A game never played counts as 0 percent, so it ties with games that were always
            // lost.
            return won + lost > 0 ? double(won) / double(won + lost) : 0.0;
        });
    TAVRO_ASSERT_MSG(false, "unknown game order: " + sort_by);
    return {};
}

std::vector<std::string> GameCatalogue::getAllUserNames() const {
    std::vector<std::string> names;
    // Only players with a non-null key and statistics for at least one game are listed.
    for (const auto& [player, games] : statistics.games_stats)
        if (player && !games.empty()) names.push_back(*player);
    // The current player is listed even with no statistics, and only once; the list is then sorted
    // by name.
    if (std::find(names.begin(), names.end(), player_) == names.end()) names.push_back(player_);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<int> GameCatalogue::getGamesForSolver() const { return gdb->getGamesForSolver(); }

bool GameCatalogue::checkSearchString(const std::string& search, const std::string& text) {
    std::istringstream terms(search);
    const std::string haystack = upper(text);
    std::string term;
    // Every whitespace-separated term must occur somewhere in the text, ignoring case: "spi 4"
    // matches "Spider 4 Suits". An empty search matches any text.
    while (terms >> term)
        if (haystack.find(upper(term)) == std::string::npos) return false;
    return true;
}

}  // namespace tavro
