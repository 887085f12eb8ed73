// What the game asks of the player statistics: recording a finished deal,
// the won and lost counts, and the casino balances it keeps up to date.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace tavro {

class Game;

class StatisticsBase {
public:
    virtual ~StatisticsBase() = default;

    std::map<int, int> total_balance;    // game id to accumulated casino balance
    std::map<int, int> session_balance;  // the same for this session
    int gameid_balance = 0;              // summed over the deals of the current game

    // Records a deal: status 2 perfect, 1 won, 0 lost, -1 left without result,
    // -2 a loaded game left without result; no player means the demonstration.
    // The ranks reached in the playing-time and moves top lists (0: not entered), if any.
    virtual std::optional<std::pair<int, int>> updateStats(const std::optional<std::string>& player, Game& game,
                                                           int status) = 0;
    // (won, perfect ones included; lost) of the player for the game.
    virtual std::pair<int, int> getStats(const std::string& player, int gameid) = 0;
};

}  // namespace tavro
