// Statistics records, their updates and resets, and the statistics file,
// written as one value of the object stream.
#include "app/stats.h"

#include <algorithm>
#include <cmath>

#include "engine/core/counting.h"
#include "engine/core/errors.h"
#include "engine/core/settings.h"
#include "engine/core/value.h"
#include "engine/io/objfile.h"

namespace tavro {

// Keeps the top list sorted by ascending value and inserts before the first strictly greater
// entry, so a tie ranks after the entries already there. For example, with TOP_SIZE 3 and values
// [10, 20, 30], the value 15 goes in at index 1, 30 is cut off and the place is 2. The value 30
// finds nothing greater and the list is full, so it gets no place. A negative TOP_SIZE counts as
// 0.
std::optional<int> GameStatResult::update(int gameid, double value, const std::string& game_number,
                                          double game_start_time) {
    // A min or max of 0 counts as unset, so the first value recorded always replaces it.
    if (min == 0 || value < min) min = value;
    if (max == 0 || value > max) max = value;
    const auto size = static_cast<std::size_t>(std::max(0, settings().TOP_SIZE));
    std::optional<int> position;
    const TopEntry entry{gameid, value, game_number, game_start_time};
    for (std::size_t i = 0; i < top.size(); ++i) {
        if (top[i].value > value) {
            top.insert(top.begin() + static_cast<std::ptrdiff_t>(i), entry);
            if (top.size() > size) top.resize(size);
            position = static_cast<int>(i) + 1;
            break;
        }
    }
    // Reached when no entry was greater: the value goes at the end only while the list is below
    // TOP_SIZE.
    if (!position && top.size() < size) {
        top.push_back(entry);
        position = static_cast<int>(top.size());
    }
    // The average is recomputed from the running total and the count, never adjusted step by step.
    total += value;
    countOne(num);
    average = total / num;
    return position;
}

// Each call counts the deal in num_total first, and only won or perfect deals reach the result
// lists. The places use the TopPositions slots: 0 time, 1 moves, 2 total moves, 3 score, 4 casino
// score.
std::optional<TopPositions> GameStat::update(const DealResult& deal, int status) {
    TAVRO_ASSERT_MSG(status >= 0 && status <= 2, "deal status " + std::to_string(status));
    countOne(num_total);
    if (status == 0) {
        countOne(num_lost);
        return std::nullopt;
    }
    if (status == 1) countOne(num_won);
    else countOne(num_perfect);
    TopPositions pos;
    // The score slots stay empty for games that report no score, so those result records never
    // count such deals.
    if (deal.score) pos[3] = score_result.update(deal.gameid, *deal.score, deal.game_number, deal.start_time);
    if (deal.casino_score)
        pos[4] = score_casino_result.update(deal.gameid, *deal.casino_score, deal.game_number, deal.start_time);
    pos[0] = time_result.update(deal.gameid, deal.elapsed_time, deal.game_number, deal.start_time);
    pos[1] = moves_result.update(deal.gameid, deal.moves, deal.game_number, deal.start_time);
    pos[2] = total_moves_result.update(deal.gameid, deal.total_moves, deal.game_number, deal.start_time);
    return pos;
}

// Always builds a full 9-value record, so new deals are written in the longest form. It logs the
// time over all restarts of the deal, while the time result ranks only this attempt's elapsed
// time.
LogRecord Statistics::logRecord(const DealResult& deal, int status) const {
    const auto& v = settings().VERSION_TUPLE;
    return LogRecord{deal.gameid,     deal.game_number, status,       deal.start_time,    deal.total_elapsed_time,
                     {v[0], v[1], v[2]}, deal.score,    deal.casino_score, deal.game_version, 9};
}

// A negative status (not won, loaded) goes only into the session log: no counts, no places, and
// the result is none. Deals under no player (the demonstration) are counted in games_stats but
// never enter the two full logs, which are keyed by name.
std::optional<TopPositions> Statistics::updateStats(const PlayerKey& player, const DealResult& deal, int status) {
    const LogRecord record = logRecord(deal, status);
    std::optional<TopPositions> result;
    if (status >= 0) {
        if (player) {
            prev_games[*player].push_back(record);
            all_prev_games[*player].push_back(record);
        }
        result = updateGameStat(player, deal, status);
    }
    session_games[player].push_back(record);
    return result;
}

// try_emplace builds a GameStat only for an id not seen yet. The summary record under ALL_GAMES
// takes every deal too, but its places are dropped: the caller gets only the game's own places.
std::optional<TopPositions> Statistics::updateGameStat(const PlayerKey& player, const DealResult& deal, int status) {
    auto& games = games_stats[player];
    auto& all = games.try_emplace(ALL_GAMES, GameStat{ALL_GAMES}).first->second;
    auto& own = games.try_emplace(deal.gameid, GameStat{deal.gameid}).first->second;
    all.update(deal, status);
    return own.update(deal, status);
}

// Game 0 removes the player's whole entry from each map. Any other id drops only that game's log
// records and its GameStat, and leaves the ALL_GAMES summary as it stands. all_prev_games is never
// touched here, and a player key of none has no prev_games entry.
void Statistics::resetStats(const PlayerKey& player, int gameid) {
    auto drop = [gameid](std::vector<LogRecord>& log) {
        std::erase_if(log, [gameid](const LogRecord& r) { return r.gameid == gameid; });
    };
    if (player) {
        if (gameid == 0) prev_games.erase(*player);
        else if (auto it = prev_games.find(*player); it != prev_games.end()) drop(it->second);
    }
    if (gameid == 0) session_games.erase(player);
    else if (auto it = session_games.find(player); it != session_games.end()) drop(it->second);
    if (auto it = games_stats.find(player); it != games_stats.end()) {
        if (gameid == 0) games_stats.erase(it);
        else it->second.erase(gameid);
    }
}

// Unlike resetStats, this goes across every player. all_prev_games still keeps the game's records.
void Statistics::deleteGameStats(int gameid) {
    for (auto& [player, games] : games_stats) games.erase(gameid);
    auto drop = [gameid](std::vector<LogRecord>& log) {
        std::erase_if(log, [gameid](const LogRecord& r) { return r.gameid == gameid; });
    };
    for (auto& [player, log] : prev_games) drop(log);
    for (auto& [player, log] : session_games) drop(log);
}

// The name becomes a PlayerKey holding that name, so it can never ask for the demonstration's
// records.
std::pair<int, int> Statistics::getStats(const std::string& player, int gameid) { return getStatsFor(player, gameid); }

std::pair<int, int> Statistics::getStatsFor(const PlayerKey& player, int gameid) const {
    const auto p = games_stats.find(player);
    if (p == games_stats.end()) return {0, 0};
    const auto g = p->second.find(gameid);
    if (g == p->second.end()) return {0, 0};
    // Perfect deals count as won here.
    return {g->second.num_won + g->second.num_perfect, g->second.num_lost};
}

std::tuple<int, int, double, double> Statistics::getFullStats(const PlayerKey& player, int gameid) const {
    const auto p = games_stats.find(player);
    if (p == games_stats.end()) return {0, 0, 0.0, 0.0};
    const auto g = p->second.find(gameid);
    if (g == p->second.end()) return {0, 0, 0.0, 0.0};
    const GameStat& s = g->second;
    // Both averages come from results that only won or perfect deals update, so a player with only
    // losses gets 0 for each.
    return {s.num_won + s.num_perfect, s.num_lost, s.time_result.average, s.moves_result.average};
}

// Counts only this run's session log, which load empties. Negative statuses count neither way, and
// a status above 0 counts as a win.
std::pair<int, int> Statistics::getSessionStats(const PlayerKey& player, int gameid) const {
    int won = 0;
    int lost = 0;
    if (const auto it = session_games.find(player); it != session_games.end())
        for (const auto& r : it->second) {
            if (r.gameid != gameid) continue;
            if (r.status > 0) ++won;
            else if (r.status == 0) ++lost;
        }
    return {won, lost};
}

// The pair holds the time place and the moves place, with 0 for none. None at all comes back for a
// lost deal or a negative status.
std::optional<std::pair<int, int>> Statistics::updateStats(const std::optional<std::string>& player, Game& game,
                                                           int status) {
    const auto pos = updateStats(player, dealResultOf(game, status), status);
    if (!pos) return std::nullopt;
    return std::pair<int, int>{(*pos)[0].value_or(0), (*pos)[1].value_or(0)};
}

// ---- The file ----

namespace {

// The demonstration's key of none is written as a null value, which playerOf reads back as none.
Value player(const PlayerKey& p) { return p ? Value(*p) : Value(); }
Value optReal(const std::optional<double>& d) { return d ? Value(*d) : Value(); }

// Each top entry is written as a list of exactly four values, the shape readResult requires.
Value resultValue(const GameStatResult& r) {
    Value::List top;
    for (const auto& e : r.top) top.push_back(Value::list({e.gameid, e.value, e.game_number, e.game_start_time}));
    return Value::map({{"min", r.min},
                       {"max", r.max},
                       {"top", Value(std::move(top))},
                       {"num", r.num},
                       {"total", r.total},
                       {"average", r.average}});
}

// The summary record's id is written as the text "all" rather than 0, and readStat maps it back to
// ALL_GAMES.
Value statValue(const GameStat& s) {
    return Value::map({{"gameid", s.gameid == ALL_GAMES ? Value("all") : Value(s.gameid)},
                       {"num_total", s.num_total},
                       {"num_lost", s.num_lost},
                       {"num_won", s.num_won},
                       {"num_perfect", s.num_perfect},
                       {"time_result", resultValue(s.time_result)},
                       {"moves_result", resultValue(s.moves_result)},
                       {"total_moves_result", resultValue(s.total_moves_result)},
                       {"score_result", resultValue(s.score_result)},
                       {"score_casino_result", resultValue(s.score_casino_result)}});
}

// Writes only as many values as the record was read with. A 7-value record from an older file gets
// the five base values, the version and the score, so it is written back the same length.
Value recordValue(const LogRecord& r) {
    Value::List v{r.gameid, r.game_number, r.status, r.start_time, r.total_time};
    if (r.nvalues >= 6) v.push_back(Value::list({r.version[0], r.version[1], r.version[2]}));
    if (r.nvalues >= 7) v.push_back(optReal(r.score));
    if (r.nvalues >= 8) v.push_back(optReal(r.casino_score));
    if (r.nvalues >= 9) v.push_back(r.game_version);
    return Value(std::move(v));
}

// Each player's log becomes a [player, records] pair, with a null player for the demonstration's
// session log.
template <class Key>
Value logsValue(const std::map<Key, std::vector<LogRecord>>& logs) {
    Value::List out;
    for (const auto& [p, records] : logs) {
        Value::List list;
        for (const auto& r : records) list.push_back(recordValue(r));
        out.push_back(Value::list({player(p), Value(std::move(list))}));
    }
    return Value(std::move(out));
}

// Each balance becomes an [id, amount] pair, which readBalances expects back.
Value balanceValue(const std::map<int, int>& balances) {
    Value::List out;
    for (const auto& [id, b] : balances) out.push_back(Value::list({id, b}));
    return Value(std::move(out));
}

// ---- Reading: every shape is checked; anything unexpected is damage ----

[[noreturn]] void damaged(const std::string& what) { throw ReadError("statistics file is damaged: " + what); }

// What a number of the file may be. Every number the program stores is
// finite; the bounds keep what the windows and reports make of it (a time
// in hours, a date, a whole number) defined and readable.
struct Range {
    // Both bounds are inclusive: number accepts lo and hi themselves.
    double lo;
    double hi;
};
// Playing times of one deal (31 years), and sums of them.
constexpr Range TIME{0, 1e9};
constexpr Range SUM{0, 1e15};
// Move counts are whole numbers of the game's.
constexpr Range MOVES{0, 2147483647.0};
// Scores may be negative, so the bound is symmetric, and their sums use the same range.
constexpr Range SCORE{-1e15, 1e15};
// Seconds since the epoch up to the last second of the year 9999, which
// every date format can show.
constexpr Range DATE{0, 253402300799.0};

// Accepts a whole number or a real. The finiteness test must come first: a NaN compares false
// against both bounds and would pass the range check.
double number(const Value& v, const char* what, Range range) {
    double d = 0;
    if (v.isReal()) d = v.asReal();
    else if (v.isInteger()) d = static_cast<double>(v.asInt());
    else damaged(std::string(what) + " is not a number");
    if (!std::isfinite(d)) damaged(std::string(what) + " is not a finite number");
    if (d < range.lo || d > range.hi) damaged(std::string(what) + " is out of range");
    return d;
}

int integer(const Value& v, const char* what) {
    if (!v.isInteger()) damaged(std::string(what) + " is not a whole number");
    return v.asInt32();
}

// The reference points into v, so it is valid only while v lives.
const Value::List& listOf(const Value& v, const char* what) {
    if (!v.isList()) damaged(std::string(what) + " is not a list");
    return v.asList();
}

// A null value stands for a deal without that score. Anything else must be a number within SCORE.
std::optional<double> optNumber(const Value& v, const char* what) {
    if (v.isNull()) return std::nullopt;
    return number(v, what, SCORE);
}

int count(const Value& v, const char* what) {
    const int n = integer(v, what);
    if (n < 0) damaged(std::string(what) + " is negative");
    return n;
}

// Null gives the demonstration's key. A text gives a player name, and any other kind of value is
// damage.
PlayerKey playerOf(const Value& v) {
    if (v.isNull()) return std::nullopt;
    if (!v.isText()) damaged("a player name is not a text");
    return v.asText();
}

// `values` bounds each value taken; `total` their sum.
GameStatResult readResult(const Value& v, Range values, Range total) {
    // Keys that are missing keep their defaults (0 or an empty list), so older or partial records
    // still load.
    if (!v.isMap()) damaged("a result is not a record");
    GameStatResult r;
    if (const Value* x = v.find("min")) r.min = number(*x, "min", values);
    if (const Value* x = v.find("max")) r.max = number(*x, "max", values);
    if (const Value* x = v.find("top")) {
        for (const auto& e : listOf(*x, "top list")) {
            const auto& f = listOf(e, "top entry");
            if (f.size() != 4 || !f[2].isText()) damaged("malformed top entry");
            r.top.push_back(TopEntry{integer(f[0], "game id"), number(f[1], "value", values), f[2].asText(),
                                     number(f[3], "start time", DATE)});
        }
        // The list is cut to the current TOP_SIZE, so lowering that setting shortens lists on the
        // next load. The order of the entries is not checked.
        const auto size = static_cast<std::size_t>(std::max(0, settings().TOP_SIZE));
        if (r.top.size() > size) r.top.resize(size);
    }
    if (const Value* x = v.find("num")) r.num = count(*x, "num");
    if (const Value* x = v.find("total")) r.total = number(*x, "total", total);
    if (const Value* x = v.find("average")) r.average = number(*x, "average", values);
    return r;
}

GameStat readStat(const Value& v) {
    if (!v.isMap()) damaged("a game record is not a record");
    GameStat s;
    // Only "gameid" is required here. Every other key is optional.
    const Value& id = v.at("gameid");
    if (id.isText() && id.asText() == "all") s.gameid = ALL_GAMES;
    else s.gameid = integer(id, "game id");
    // Member pointers let one loop read all four counts with the same non-negative check.
    const std::pair<const char*, int GameStat::*> counts[] = {{"num_total", &GameStat::num_total},
                                                             {"num_lost", &GameStat::num_lost},
                                                             {"num_won", &GameStat::num_won},
                                                             {"num_perfect", &GameStat::num_perfect}};
    for (const auto& [key, field] : counts)
        if (const Value* x = v.find(key)) s.*field = count(*x, key);
    struct Kind {
        const char* key;
        GameStatResult GameStat::*field;
        Range values;
        Range total;
    };
    // Times and move counts have their own bounds, with totals allowed up to SUM. Scores use SCORE
    // for the values and the totals alike, since sums of negative scores go below zero.
    const Kind results[] = {{"time_result", &GameStat::time_result, TIME, SUM},
                            {"moves_result", &GameStat::moves_result, MOVES, SUM},
                            {"total_moves_result", &GameStat::total_moves_result, MOVES, SUM},
                            {"score_result", &GameStat::score_result, SCORE, SCORE},
                            {"score_casino_result", &GameStat::score_casino_result, SCORE, SCORE}};
    for (const auto& k : results)
        if (const Value* x = v.find(k.key)) s.*(k.field) = readResult(*x, k.values, k.total);
    return s;
}

LogRecord readRecord(const Value& v) {
    const auto& f = listOf(v, "log record");
    const std::size_t n = f.size();
    // Lengths 5 to 9 are all accepted, and nvalues keeps the length, so recordValue writes each
    // record back as it came.
    if (n != 5 && n != 7 && n != 8 && n != 9 && n != 6) damaged("a log record has " + std::to_string(n) + " values");
    LogRecord r;
    r.nvalues = static_cast<int>(n);
    r.gameid = integer(f[0], "game id");
    if (!f[1].isText()) damaged("a game number is not a text");
    r.game_number = f[1].asText();
    r.status = integer(f[2], "status");
    r.start_time = number(f[3], "start time", DATE);
    r.total_time = number(f[4], "playing time", TIME);
    if (n >= 6) {
        const auto& ver = listOf(f[5], "version");
        if (ver.size() != 3) damaged("a version has " + std::to_string(ver.size()) + " numbers");
        for (int i = 0; i < 3; ++i) r.version[i] = integer(ver[i], "version");
    }
    if (n >= 7) r.score = optNumber(f[6], "score");
    if (n >= 8) r.casino_score = optNumber(f[7], "casino score");
    if (n >= 9) r.game_version = integer(f[8], "game version");
    return r;
}

// For the full logs (keyed by name), a null player is damage. The session log accepts it. If a
// player appears twice, the later log replaces the earlier one.
template <class Key>
void readLogs(const Value& v, std::map<Key, std::vector<LogRecord>>& out) {
    for (const auto& entry : listOf(v, "log")) {
        const auto& pair = listOf(entry, "log of a player");
        if (pair.size() != 2) damaged("malformed log of a player");
        const PlayerKey p = playerOf(pair[0]);
        std::vector<LogRecord> records;
        for (const auto& r : listOf(pair[1], "log")) records.push_back(readRecord(r));
        if constexpr (std::is_same_v<Key, std::string>) {
            if (!p) damaged("the full log names no player");
            out[*p] = std::move(records);
        } else {
            out[p] = std::move(records);
        }
    }
}

// If a game id appears twice, the later balance wins.
void readBalances(const Value& v, std::map<int, int>& out) {
    for (const auto& entry : listOf(v, "balances")) {
        const auto& pair = listOf(entry, "balance");
        if (pair.size() != 2) damaged("malformed balance");
        out[integer(pair[0], "game id")] = integer(pair[1], "balance");
    }
}

}  // namespace

// games_stats is written as [player, list of GameStat records] pairs. The inner map supplies no
// key of its own because each record carries its game id.
Value Statistics::toValue() const {
    Value::List stats;
    for (const auto& [p, games] : games_stats) {
        Value::List list;
        for (const auto& [id, stat] : games) list.push_back(statValue(stat));
        stats.push_back(Value::list({player(p), Value(std::move(list))}));
    }
    return Value::map({{"version_tuple", Value::list({version_tuple[0], version_tuple[1], version_tuple[2]})},
                       {"saved", saved},
                       {"games_stats", Value(std::move(stats))},
                       {"prev_games", logsValue(prev_games)},
                       {"all_prev_games", logsValue(all_prev_games)},
                       {"session_games", logsValue(session_games)},
                       {"total_balance", balanceValue(total_balance)},
                       {"session_balance", balanceValue(session_balance)},
                       {"gameid_balance", gameid_balance}});
}

// Starts from a default object, so any top-level key may be missing. A ValueError raised by the
// Value accessors is turned into ReadError, so callers catch one kind of error.
Statistics Statistics::fromValue(const Value& value) {
    try {
        if (!value.isMap()) damaged("not a statistics record");
        Statistics s;
        if (const Value* x = value.find("version_tuple")) {
            const auto& ver = listOf(*x, "version");
            if (ver.size() != 3) damaged("malformed version");
            for (int i = 0; i < 3; ++i) s.version_tuple[i] = integer(ver[i], "version");
        }
        if (const Value* x = value.find("saved")) s.saved = integer(*x, "save count");
        if (const Value* x = value.find("games_stats")) {
            for (const auto& entry : listOf(*x, "game records")) {
                const auto& pair = listOf(entry, "game records of a player");
                if (pair.size() != 2) damaged("malformed game records of a player");
                // Two entries for the same player merge into one map. A repeated game id replaces
                // the earlier record, keyed by the id read from the record so that "all" lands
                // under ALL_GAMES.
                auto& games = s.games_stats[playerOf(pair[0])];
                for (const auto& g : listOf(pair[1], "game records")) {
                    GameStat stat = readStat(g);
                    games[stat.gameid] = std::move(stat);
                }
            }
        }
        if (const Value* x = value.find("prev_games")) readLogs(*x, s.prev_games);
        if (const Value* x = value.find("all_prev_games")) readLogs(*x, s.all_prev_games);
        if (const Value* x = value.find("session_games")) readLogs(*x, s.session_games);
        if (const Value* x = value.find("total_balance")) readBalances(*x, s.total_balance);
        if (const Value* x = value.find("session_balance")) readBalances(*x, s.session_balance);
        if (const Value* x = value.find("gameid_balance")) s.gameid_balance = integer(*x, "balance");
        return s;
    } catch (const ValueError& e) {
        damaged(e.what());
    }
}

// Everything is decoded into a separate object and only then moved in, so an error leaves this
// object as it was. Session logs and balances never carry over from the file into a new run.
void Statistics::load(const std::string& path, const StreamLimits& limits) {
    Statistics loaded = fromValue(decodeValue(readFileBytes(path, limits.max_bytes), limits));
    loaded.session_games.clear();
    loaded.session_balance.clear();
    loaded.gameid_balance = 0;
    *this = std::move(loaded);
}

// Takes the rounded-up quarter of each full log: 10 records lose 3, and 1 record loses 1. Session
// logs are never shortened. A result of 0 means both full logs are empty.
std::size_t Statistics::dropOldestLogRecords() {
    std::size_t dropped = 0;
    for (auto* logs : {&prev_games, &all_prev_games})
        for (auto& [p, records] : *logs) {
            const std::size_t n = std::min(records.size(), (records.size() + 3) / 4);
            records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(n));
            dropped += n;
        }
    return dropped;
}

// The save count is raised before encoding because it is part of the file, and it is put back on
// any failure that reaches the caller.
std::size_t Statistics::save(const std::string& path, const StreamLimits& limits) {
    const auto& v = settings().VERSION_TUPLE;
    version_tuple = {v[0], v[1], v[2]};
    const int saved_before = saved;
    countOne(saved);
    std::size_t dropped = 0;
    for (;;) {
        // A fresh writer for each attempt throws away the bytes of the attempt that went over the
        // limit.
        ObjectWriter writer(limits);
        try {
            writer.dump(toValue());
        } catch (const StreamLimitError&) {
            const std::size_t n = dropOldestLogRecords();
            // Nothing is left to drop, so the data cannot fit and the limit error is passed on.
            if (n == 0) {
                saved = saved_before;
                throw;
            }
            dropped += n;
            continue;
        }
        try {
            // The file is only replaced once encoding has succeeded, so a failed encoding never
            // touches it.
            writeFileAtomically(path, writer.bytes());
        } catch (...) {
            saved = saved_before;
            throw;
        }
        return dropped;
    }
}

}  // namespace tavro
