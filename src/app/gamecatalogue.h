// The game catalogue as menus, selectors, statistics windows and the solver
// window ask for it: the visible games in id, name and statistics orders,
// the players known to the statistics, and the search-text check. A plain
// view over the game database, the statistics and the current player, so
// every front end's windows take the same lists.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/stats.h"

namespace tavro {

class GameManager;

class GameCatalogue {
public:
    // `player` is the current player's name, read at each query.
    GameCatalogue(const GameManager& gdb, const Statistics& statistics, const std::string& player)
        : gdb(&gdb), statistics(statistics), player_(player) {}

    std::vector<int> getGamesIdSortedById() const;
    std::vector<int> getGamesIdSortedByName(const std::string& player = {}) const;
    // Highest key first, equal keys in reverse name order; an empty name is the current player.
    std::vector<int> getGamesIdSortedByPlayed(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByWon(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByLost(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByPercent(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByPlayingTime(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByMoves(const std::string& player = {}) const;
    // The same orders for any statistics key (none: the demonstration), by
    // "name", "played", "won", "lost", "time", "moves" or "percent"; an
    // unknown order is a programming error.
    std::vector<int> sortedBy(const std::string& sort_by, const PlayerKey& player) const;
    std::vector<std::string> getAllUserNames() const;
    std::vector<int> getGamesForSolver() const;
    static bool checkSearchString(const std::string& search, const std::string& text);

private:
    std::vector<int> sortedByStat(const std::function<double(int)>& key) const;
    PlayerKey keyOf(const std::string& player) const { return player.empty() ? player_ : player; }

    const GameManager* gdb;
    const Statistics& statistics;
    const std::string& player_;
};

}  // namespace tavro
