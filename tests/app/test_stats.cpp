/*
 * Tests player statistics: the ranked top-ten lists in GameStatResult, how Statistics.updateStats
 * turns each deal status into counters and logs, resetting and deleting statistics, and saving and
 * loading the statistics file. Each test builds deals with the deal helper and feeds them to a
 * Statistics object. It then checks the fields directly, or saves to a temporary directory and
 * loads into a fresh Statistics object to compare. The file tests also check that damaged or
 * out-of-range input raises ReadError, and that a byte limit trims only the oldest log records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/stats.h"
#include "engine/core/errors.h"
#include "engine/core/value.h"
#include "engine/io/objfile.h"
#include "shell_test_util.h"

namespace tavro {
namespace test_stats {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::writeText;

// Builds a deal whose total time is time + 3 and total moves is moves + 2, so the time, moves and
// total-moves lists get different values. The game number, start time and casino score of -40 are
// the same for every deal; the score stays empty unless one is given.
DealResult deal(int gameid, double time, int moves, std::optional<double> score = std::nullopt) {
    DealResult d;
    d.gameid = gameid;
    d.game_number = "00000000000000012345";
    d.start_time = 1700000000.5;
    d.total_elapsed_time = time + 3;
    d.score = score;
    d.casino_score = -40;
    d.elapsed_time = time;
    d.moves = moves;
    d.total_moves = moves + 2;
    return d;
}

// update returns the value's 1-based rank in the top list, or nullopt when it is not listed;
// smaller values rank higher. The 0 still counts in num and average: (0 + 5) / 2 = 2.5.
TEST(GameStatResult, MinMaxAndTopList) {
    GameStatResult r;
    EXPECT_EQ(r.update(1, 0, "1", 0), 1);
    EXPECT_EQ(r.update(1, 5, "2", 0), 2);
    EXPECT_EQ(r.min, 5);  // 0 counts as not set
    EXPECT_EQ(r.max, 5);
    EXPECT_EQ(r.num, 2);
    EXPECT_DOUBLE_EQ(r.average, 2.5);

    GameStatResult ties;
    ties.update(1, 30, "first", 0);
    EXPECT_EQ(ties.update(2, 30, "second", 0), 2);  // the earlier equal result ranks first
    EXPECT_EQ(ties.top[0].game_number, "first");
    EXPECT_EQ(ties.top[1].gameid, 2);

    // Ten results 10..100 fill the list. Another 100 ties the tenth and ranks after it, so it is
    // left out. A 15 goes in after 10 and pushes 100 off the end, leaving 90 last. num counts all
    // 12 updates, listed or not.
    GameStatResult full;
    for (int i = 1; i <= 10; ++i) full.update(1, i * 10, std::to_string(i), 0);
    EXPECT_EQ(full.update(1, 100, "equal to tenth", 0), std::nullopt);
    EXPECT_EQ(full.top.size(), 10u);
    EXPECT_EQ(full.update(1, 15, "second place", 0), 2);
    EXPECT_EQ(full.top.size(), 10u);
    EXPECT_EQ(full.top.back().value, 90);
    EXPECT_EQ(full.num, 12);
}

// Status 0 is a loss, 1 a win and 2 a perfect win. Negative statuses are only logged for the
// session. A lost deal raises the totals but enters none of the result lists.
TEST(Statistics, WhatEachStatusChanges) {
    Statistics s;
    const PlayerKey ann = std::string("Ann");
    EXPECT_EQ(s.updateStats(ann, deal(7, 100, 50), 0), std::nullopt);  // lost
    const GameStat& g = s.games_stats[ann][7];
    EXPECT_EQ(g.num_total, 1);
    EXPECT_EQ(g.num_lost, 1);
    EXPECT_EQ(g.time_result.num, 0);

    // The returned ranks are in result-list order; index 3 is the score list, which a deal without
    // a score skips.
    const auto won = s.updateStats(ann, deal(7, 90, 40), 1);
    ASSERT_TRUE(won.has_value());
    EXPECT_EQ((*won)[0], 1);
    EXPECT_EQ((*won)[1], 1);
    EXPECT_EQ((*won)[3], std::nullopt);  // no score: the score list is untouched
    EXPECT_EQ(g.score_result.num, 0);
    EXPECT_EQ(g.score_casino_result.num, 1);
    const auto perfect = s.updateStats(ann, deal(7, 80, 30, 12.0), 2);
    EXPECT_EQ((*perfect)[3], 1);
    // A perfect win counts as a win, so the pair is (wins 2, losses 1).
    EXPECT_EQ(s.getStats("Ann", 7), (std::pair<int, int>{2, 1}));
    EXPECT_EQ(s.getStatsFor(ann, ALL_GAMES), (std::pair<int, int>{2, 1}));

    // Negative statuses change neither num_total nor the persistent logs: num_total stays 3 and
    // the logs stay at 3 records, while the session log holds all 5.
    EXPECT_EQ(s.updateStats(ann, deal(7, 1, 1), -1), std::nullopt);
    EXPECT_EQ(s.updateStats(ann, deal(7, 1, 1), -2), std::nullopt);
    EXPECT_EQ(g.num_total, 3);
    EXPECT_EQ(s.prev_games[*ann].size(), 3u);
    EXPECT_EQ(s.all_prev_games[*ann].size(), 3u);
    EXPECT_EQ(s.session_games[ann].size(), 5u);
    EXPECT_EQ(s.getSessionStats(ann, 7), (std::pair<int, int>{2, 1}));
    // The averages use only won deals: time (90 + 80) / 2 = 85 and moves (40 + 30) / 2 = 35.
    const auto [w, l, avg_time, avg_moves] = s.getFullStats(ann, 7);
    EXPECT_EQ(w, 2);
    EXPECT_DOUBLE_EQ(avg_time, 85);
    EXPECT_DOUBLE_EQ(avg_moves, 35);

    // The demo: counted, logged for the session, never in the full log.
    s.updateStats(std::nullopt, deal(7, 10, 10), 1);
    EXPECT_EQ(s.getStatsFor(std::nullopt, 7), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(s.prev_games.size(), 1u);
    EXPECT_EQ(s.session_games[std::nullopt].size(), 1u);

    // Any status outside those handled above is rejected with ProgrammingError.
    EXPECT_THROW(s.updateGameStat(ann, deal(7, 1, 1), 3), ProgrammingError);
}

// Ann has game 7 won, game 8 lost and a session-only game 7 record.
TEST(Statistics, ResetAndDelete) {
    Statistics s;
    const PlayerKey ann = std::string("Ann");
    s.updateStats(ann, deal(7, 100, 50), 1);
    s.updateStats(ann, deal(8, 100, 50), 0);
    s.updateStats(ann, deal(7, 100, 50), -1);

    // Resetting one game removes its entry and its records in prev_games and session_games.
    // ALL_GAMES and all_prev_games keep everything, so ALL_GAMES still shows the two counted
    // deals.
    s.resetStats(ann, 7);
    EXPECT_EQ(s.games_stats[ann].count(7), 0u);
    EXPECT_EQ(s.games_stats[ann].at(ALL_GAMES).num_total, 2);  // "all" keeps its counts
    EXPECT_EQ(s.games_stats[ann].at(ALL_GAMES).time_result.top.size(), 1u);
    EXPECT_EQ(s.prev_games[*ann].size(), 1u);
    EXPECT_EQ(s.session_games[ann].size(), 1u);
    EXPECT_EQ(s.all_prev_games[*ann].size(), 2u);

    // Game id 0 resets every game of the player and drops their prev_games log, yet all_prev_games
    // still keeps both records.
    s.resetStats(ann, 0);
    EXPECT_EQ(s.games_stats.count(ann), 0u);
    EXPECT_EQ(s.prev_games.count(*ann), 0u);
    EXPECT_EQ(s.all_prev_games[*ann].size(), 2u);

    // A player without statistics still loses the logs.
    const PlayerKey bob = std::string("Bob");
    // Bob has a session record but no statistics entry; the reset must still remove it.
    s.session_games[bob].push_back(LogRecord{});
    s.resetStats(bob, 0);
    EXPECT_EQ(s.session_games.count(bob), 0u);

    s.updateStats(ann, deal(9, 5, 5), 1);
    s.updateStats(bob, deal(9, 5, 5), 0);
    // Deleting a game removes it for every player and clears its prev_games records. The ALL_GAMES
    // counts and all_prev_games stay.
    s.deleteGameStats(9);
    EXPECT_EQ(s.games_stats[ann].count(9), 0u);
    EXPECT_EQ(s.games_stats[bob].count(9), 0u);
    EXPECT_EQ(s.games_stats[bob].at(ALL_GAMES).num_lost, 1);
    EXPECT_TRUE(s.prev_games[*bob].empty());
    EXPECT_EQ(s.all_prev_games[*bob].size(), 1u);
    s.deleteGameStats(12345);  // nothing to remove is no error
}

// Covers a score, a loss, a demo deal, a hand-made log record and the balances.
TEST(StatisticsFile, RoundTripKeepsEveryField) {
    TempDir dir;
    Statistics s;
    const PlayerKey ann = std::string("Ann");
    s.updateStats(ann, deal(7, 90.25, 40, 3.5), 2);
    s.updateStats(ann, deal(8, 1, 1), 0);
    s.updateStats(std::nullopt, deal(7, 9, 9), 1);
    s.prev_games[*ann].push_back(LogRecord{5, "00001", 1, 1.0, 2.0, {}, {}, {}, 1, 5});
    s.total_balance[7] = -52;
    s.session_balance[7] = 10;
    s.gameid_balance = 4;
    s.save(dir / "statistics.dat");
    s.save(dir / "statistics.dat");
    // saved counts successful saves and is written with the file.
    EXPECT_EQ(s.saved, 2);

    Statistics back;
    back.load(dir / "statistics.dat");
    EXPECT_EQ(back.saved, 2);
    // Loading sets the version tuple, whatever the saved file held.
    EXPECT_EQ(back.version_tuple, (std::array<int, 3>{3, 2, 0}));
    EXPECT_EQ(back.games_stats, s.games_stats);
    EXPECT_EQ(back.prev_games, s.prev_games);
    EXPECT_EQ(back.all_prev_games, s.all_prev_games);
    EXPECT_EQ(back.prev_games[*ann].back().nvalues, 5);
    EXPECT_EQ(back.total_balance, s.total_balance);
    // The session starts empty.
    EXPECT_TRUE(back.session_games.empty());
    EXPECT_TRUE(back.session_balance.empty());
    // Session balances and gameid_balance are not stored, so they come back at their defaults.
    EXPECT_EQ(back.gameid_balance, 0);
    EXPECT_EQ(encodeValue(back.toValue().at("games_stats")), encodeValue(s.toValue().at("games_stats")));
}

// Counts at the largest number the file holds stay there: one more deal,
// of every status, never wraps them to a negative number the reader would
// refuse. What the program writes, it reads back.
TEST(StatisticsFile, CountsAtTheirLimitStayThereAndReadBack) {
    // Both game 7 and ALL_GAMES start with every counter at the int maximum.
    constexpr int MAX = std::numeric_limits<int>::max();
    TempDir dir;
    Statistics s;
    const PlayerKey ann = std::string("Ann");
    s.updateStats(ann, deal(7, 90, 40, 3.5), 2);
    for (const int id : {7, ALL_GAMES}) {
        GameStat& g = s.games_stats[ann][id];
        g.num_total = g.num_lost = g.num_won = g.num_perfect = MAX;
        for (GameStatResult* r : {&g.time_result, &g.moves_result, &g.total_moves_result, &g.score_result,
                                  &g.score_casino_result})
            r->num = MAX;
    }
    s.saved = MAX;
    // One lost, one won and one perfect deal, so each counter gets a chance to go past the
    // maximum.
    for (const int status : {0, 1, 2}) s.updateStats(ann, deal(7, 80, 30, 2.5), status);
    for (const int id : {7, ALL_GAMES}) {
        const GameStat& g = s.games_stats[ann][id];
        EXPECT_EQ(g.num_total, MAX);
        EXPECT_EQ(g.num_lost, MAX);
        EXPECT_EQ(g.num_won, MAX);
        EXPECT_EQ(g.num_perfect, MAX);
        EXPECT_EQ(g.time_result.num, MAX);
        EXPECT_EQ(g.score_casino_result.num, MAX);
    }
    s.save(dir / "statistics.dat");
    // saved does not go past the maximum when the file is written.
    EXPECT_EQ(s.saved, MAX);

    Statistics back;
    ASSERT_NO_THROW(back.load(dir / "statistics.dat"));
    EXPECT_EQ(back.games_stats, s.games_stats);
    EXPECT_EQ(back.saved, MAX);
}

// Keys missing from the file leave their fields at the defaults; saved is still read.
TEST(StatisticsFile, OlderFileWithoutBalances) {
    TempDir dir;
    dumpObject(Value::map({{"version_tuple", Value::list({2, 20, 1})}, {"saved", 3}}), dir / "statistics.dat");
    Statistics s;
    s.load(dir / "statistics.dat");
    EXPECT_EQ(s.saved, 3);
    EXPECT_TRUE(s.total_balance.empty());
    EXPECT_TRUE(s.games_stats.empty());
}

TEST(StatisticsFile, DamageIsAReadErrorAndChangesNothing) {
    TempDir dir;
    // Files of the wrong shape: not a map, a wrong value type, a player entry with no game list, a
    // short log record, a null player name, a balance too large and an integer too large.
    const Value bad_cases[] = {
        Value("not a record"),
        Value::map({{"saved", "three"}}),
        Value::map({{"games_stats", Value::list({Value::list({"Ann"})})}}),
        Value::map({{"prev_games", Value::list({Value::list({"Ann", Value::list({Value::list({1, "x", 1})})})})}}),
        Value::map({{"prev_games", Value::list({Value::list({nullptr, Value::list({})})})}}),
        Value::map({{"total_balance", Value::list({Value::list({1, 1e300})})}}),
        Value::map({{"gameid_balance", Value(mpz_class("1000000000000000000000"))}}),
    };
    // Numbers no deal can give: the windows would show "nan", "inf" or a
    // time of billions of hours, made from a conversion C++ leaves undefined.
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // Builds a file whose only content is Ann's game 7 entry, with a single key set in its
    // time_result.
    const auto result = [](const char* key, Value v) {
        return Value::map({{"games_stats",
                            Value::list({Value::list({"Ann", Value::list({Value::map({{"gameid", 7},
                                                                                      {"time_result",
                                                                                       Value::map({{key, v}})}})})})})}});
    };
    // Builds a file whose only content is one log record for Ann, with the given start time and
    // time.
    const auto record = [](Value start, Value time) {
        return Value::map({{"prev_games", Value::list({Value::list(
                                              {"Ann", Value::list({Value::list({1, "x", 1, start, time})})})})}});
    };
    // Values of the right type but out of range: non-finite numbers, a negative minimum, a huge
    // maximum, bad top entries, and negative counts.
    const Value out_of_range[] = {
        result("max", inf),
        result("average", nan),
        result("total", -inf),
        result("min", -5.0),
        result("max", 1e12),
        result("top", Value::list({Value::list({7, 60.0, "1", nan})})),
        result("top", Value::list({Value::list({7, inf, "1", 0.0})})),
        result("num", -1),
        record(1e300, 1.0),
        record(0.0, nan),
        Value::map({{"games_stats", Value::list({Value::list({"Ann", Value::list({Value::map(
                                                                        {{"gameid", 7}, {"num_won", -3}})})})})}}),
    };
    std::vector<Value> cases(std::begin(bad_cases), std::end(bad_cases));
    cases.insert(cases.end(), std::begin(out_of_range), std::end(out_of_range));
    for (const auto& v : cases) {
        dumpObject(v, dir / "statistics.dat");
        Statistics s;
        // A sentinel: if it is still 9 after the failed load, the load changed nothing in the
        // object.
        s.saved = 9;
        EXPECT_THROW(s.load(dir / "statistics.dat"), ReadError) << v.repr();
        EXPECT_EQ(s.saved, 9);
    }
    // The largest honest values still read.
    dumpObject(result("max", 1e9), dir / "statistics.dat");
    Statistics fine;
    EXPECT_NO_THROW(fine.load(dir / "statistics.dat"));
    // A file of arbitrary bytes that is not a valid record must also give ReadError.
    writeText(dir / "garbage.dat", "\xc1\xff\x00 not msgpack");
    Statistics s;
    EXPECT_THROW(s.load(dir / "garbage.dat"), ReadError);
}

// The logs are all that grows with every deal: at the file's limit the
// oldest records go, the counts and top lists stay, and the writer never
// writes what its reader refuses.
TEST(StatisticsFile, AtItsLimitTheOldestLogRecordsGoAndTheTotalsStay) {
    // 3000 deals over games 7, 8 and 9. Every fourth deal goes to Bob (750 for Bob, 2250 for Ann)
    // and every fifth is a loss.
    TempDir dir;
    const StreamLimits limits{.max_bytes = 64 * 1024};
    Statistics s;
    const PlayerKey ann = std::string("Ann"), bob = std::string("Bob");
    for (int i = 0; i < 3000; ++i) {
        DealResult d = deal(7 + i % 3, 60 + i % 50, 40 + i % 30);
        d.game_number = std::to_string(100000 + i);
        s.updateStats(i % 4 == 0 ? bob : ann, d, i % 5 == 0 ? 0 : 1);
    }
    // A long history is many runs; each run's own log is short.
    s.session_games.clear();
    const auto totals = s.games_stats;
    const auto full_log = s.all_prev_games;
    // save returns how many log records it dropped to fit within max_bytes.
    const std::size_t dropped = s.save(dir / "statistics.dat", limits);
    EXPECT_GT(dropped, 0u);
    EXPECT_LE(fs::file_size(dir / "statistics.dat"), limits.max_bytes);

    Statistics back;
    ASSERT_NO_THROW(back.load(dir / "statistics.dat", limits));
    EXPECT_EQ(back.games_stats, totals);
    EXPECT_EQ(back.games_stats.at(ann).at(ALL_GAMES).num_total + back.games_stats.at(bob).at(ALL_GAMES).num_total,
              3000);
    // For each player the kept log must be a non-empty strict suffix of the full log, in the same
    // order.
    for (const auto& p : {*ann, *bob}) {
        const auto& kept = back.all_prev_games.at(p);
        const auto& all = full_log.at(p);
        ASSERT_FALSE(kept.empty()) << p;
        ASSERT_LT(kept.size(), all.size()) << p;
        // The newest records, in their order.
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), all.end() - static_cast<std::ptrdiff_t>(kept.size()))) << p;
        // The newest record also survives in prev_games.
        EXPECT_EQ(back.prev_games.at(p).back(), all.back()) << p;
    }
    EXPECT_EQ(back.saved, 1);
    // Below the limit nothing more goes.
    EXPECT_EQ(back.save(dir / "statistics.dat", limits), 0u);
}

}  // namespace
}  // namespace test_stats
}  // namespace tavro
