// The player statistics: per player and game the counts of won, lost and
// perfect deals, the measured results with their top lists, the logs of
// finished deals and the casino balances, kept in "statistics.dat".
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/host/stats_iface.h"
#include "engine/io/objfile.h"

namespace tavro {

class Value;

// The demonstration is recorded under no player.
using PlayerKey = std::optional<std::string>;

// The game id of the record that sums up all games ("all" in the file).
inline constexpr int ALL_GAMES = 0;

// The one bound of "statistics.dat", kept by its writer and its reader: some
// 600,000 log records, with the counts and top lists of every game.
inline constexpr StreamLimits STATISTICS_LIMITS = STREAM_LIMITS;

// What the statistics read of a game when one of its deals ends.
struct DealResult {
    int gameid = 0;
    std::string game_number;           // without "#"
    double start_time = 0;             // seconds since the epoch
    double total_elapsed_time = 0;     // over all restarts of the deal
    std::optional<double> score;       // none for games without a score
    std::optional<double> casino_score;
    int game_version = 1;
    double elapsed_time = 0;           // of this attempt, the play clock brought up to date
    int moves = 0;                     // position in the move history
    int total_moves = 0;               // undone and redone moves included
};

struct TopEntry {
    int gameid = 0;
    double value = 0;
    std::string game_number;
    double game_start_time = 0;
    friend bool operator==(const TopEntry&, const TopEntry&) = default;
};

// One measured quantity; smaller values rank first in the top list.
struct GameStatResult {
    double min = 0;  // 0: not set
    double max = 0;  // 0: not set
    std::vector<TopEntry> top;
    int num = 0;
    double total = 0;
    double average = 0;

    // The 1-based place the value took in the top list, or none.
    std::optional<int> update(int gameid, double value, const std::string& game_number, double game_start_time);
    friend bool operator==(const GameStatResult&, const GameStatResult&) = default;
};

// Places reached in the time, moves, total moves, score and casino lists.
using TopPositions = std::array<std::optional<int>, 5>;

struct GameStat {
    int gameid = ALL_GAMES;
    int num_total = 0;
    int num_lost = 0;
    int num_won = 0;
    int num_perfect = 0;
    GameStatResult time_result;
    GameStatResult moves_result;
    GameStatResult total_moves_result;
    GameStatResult score_result;
    GameStatResult score_casino_result;

    // Status 0 lost, 1 won, 2 perfect (anything else is a programming
    // error); the places for a won or perfect deal, none for a lost one.
    std::optional<TopPositions> update(const DealResult& deal, int status);
    friend bool operator==(const GameStat&, const GameStat&) = default;
};

// One deal of the logs. Files of older releases hold records of 5, 7 or 8
// values; `nvalues` keeps the length a record was read with.
struct LogRecord {
    int gameid = 0;
    std::string game_number;
    int status = 0;  // 2 perfect, 1 won, 0 lost, -1 not won, -2 loaded
    double start_time = 0;
    double total_time = 0;
    std::array<int, 3> version{};
    std::optional<double> score;
    std::optional<double> casino_score;
    int game_version = 1;
    int nvalues = 9;
    friend bool operator==(const LogRecord&, const LogRecord&) = default;
};

class Statistics : public StatisticsBase {
public:
    std::array<int, 3> version_tuple{};
    int saved = 0;
    std::map<PlayerKey, std::map<int, GameStat>> games_stats;     // game id or ALL_GAMES
    std::map<std::string, std::vector<LogRecord>> prev_games;     // counted deals; never the demo
    std::map<std::string, std::vector<LogRecord>> all_prev_games; // never shortened by resets
    std::map<PlayerKey, std::vector<LogRecord>> session_games;    // every deal of this run

    // Records one deal that ends; the places reached, none for a negative status.
    std::optional<TopPositions> updateStats(const PlayerKey& player, const DealResult& deal, int status);
    std::optional<TopPositions> updateGameStat(const PlayerKey& player, const DealResult& deal, int status);
    // Game 0 means every game of the player.
    void resetStats(const PlayerKey& player, int gameid);
    void deleteGameStats(int gameid);

    // (won, perfect ones included; lost); (0, 0) without a record.
    std::pair<int, int> getStats(const std::string& player, int gameid) override;
    std::pair<int, int> getStatsFor(const PlayerKey& player, int gameid) const;
    // (won, lost, average time of wins, average moves of wins).
    std::tuple<int, int, double, double> getFullStats(const PlayerKey& player, int gameid) const;
    std::pair<int, int> getSessionStats(const PlayerKey& player, int gameid) const;

    // The engine's entry: reads the deal from the game.
    std::optional<std::pair<int, int>> updateStats(const std::optional<std::string>& player, Game& game,
                                                   int status) override;

    // The whole object as one value, and back; fromValue throws ReadError
    // for anything that is not a statistics object of this form.
    Value toValue() const;
    static Statistics fromValue(const Value& value);

    // Replaces the fields by those of the file and empties the session
    // records; errors reach the caller and leave this object unchanged. A
    // file beyond `limits` is damage.
    void load(const std::string& path, const StreamLimits& limits = STATISTICS_LIMITS);
    // Stamps the version, counts the save and replaces the file atomically.
    // The logs are all that grows without bound: when the file would pass
    // `limits`, the oldest quarter of every full log is dropped, again until
    // it fits. The counts, results and top lists are never touched. The
    // number of log records dropped.
    std::size_t save(const std::string& path, const StreamLimits& limits = STATISTICS_LIMITS);

private:
    LogRecord logRecord(const DealResult& deal, int status) const;
    // Drops the oldest quarter (at least one record) of every non-empty full log; the records dropped.
    std::size_t dropOldestLogRecords();
};

// What a game tells the statistics about the deal that ends (the play clock
// is brought up to date when the deal is counted).
DealResult dealResultOf(Game& game, int status);

}  // namespace tavro
