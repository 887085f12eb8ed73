// Statistics rows, log rows, top tables and chart shares.
#include "app/statsreport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <ostream>

#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"

namespace tavro {

namespace {

// Formats one number through a fixed 64-byte buffer; snprintf cuts anything longer.
std::string printf1(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// For example, 3 won and 1 lost give "75.0"; without any deal the share is "0.0" instead of a
// division by zero.
std::string percentText(int won, int lost) {
    return won + lost > 0 ? printf1("%.1f", 100.0 * won / (won + lost)) : std::string("0.0");
}

// Rounds to one decimal, for example 12.34 to 12.3.
double round1(double v) { return std::round(v * 10.0) / 10.0; }

// A number as the statistics show it: whole numbers without decimals,
// others with up to two.
std::string number(double v) {
    // For example, 7.0 gives "7" and 2.5 gives "2.50" trimmed to "2.5". Whole numbers beyond 1e15
    // take the decimal path.
    if (v == std::floor(v) && std::abs(v) < 1e15) return printf1("%.0f", v);
    std::string s = printf1("%.2f", v);
    while (s.back() == '0') s.pop_back();
    return s;
}

std::string localTime(double seconds, const char* format) {
    // A broken file's time stays within what the calendar functions take.
    const std::time_t t = static_cast<std::time_t>(std::isnan(seconds) ? 0.0 : std::clamp(seconds, -1e11, 1e11));
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    return std::strftime(buf, sizeof buf, format, &tm) ? std::string(buf) : std::string();
}

// For example, id 42 shows as "** UNKNOWN 42 **".
std::string unknownGame(int id) { return "** UNKNOWN " + std::to_string(id) + " **"; }

}  // namespace

std::vector<std::string> TavroStatsFormatter::getStatHeader() {
    return {_("Game"), _("Played"), _("Won"), _("Lost"), _("Avg. win time"), _("Avg. win moves"), _("% won")};
}

std::vector<std::string> TavroStatsFormatter::getLogHeader() {
    return {_("Game"), _("Game number"), _("Started at"), _("Status")};
}

// Uses the same lookup order as the game chooser: the id itself, then the game it was renamed to,
// then the unknown placeholder.
std::string TavroStatsFormatter::gameName(int id) const {
    if (const GameInfo* gi = gdb_.get(id)) return gi->name;
    if (const auto it = GI::PROTECTED_GAMES().find(id); it != GI::PROTECTED_GAMES().end())
        if (const GameInfo* gi = gdb_.get(it->second)) return gi->name;
    return unknownGame(id);
}

std::vector<StatRow> TavroStatsFormatter::getStatResults(const PlayerKey& player, const std::string& sort_by,
                                                         std::optional<int> current_gameid) {
    // The catalogue gives the order. Games without a finished deal are skipped, except the one
    // being played; an unset current id matches no game.
    const std::vector<int> ids = catalogue_.sortedBy(sort_by, player);
    std::vector<StatRow> rows;
    int won_sum = 0, lost_sum = 0;
    double time_sum = 0, moves_sum = 0;
    for (const int id : ids) {
        const auto [won, lost, time, moves] = statistics_.getFullStats(player, id);
        if (won + lost <= 0 && id != current_gameid) continue;
        StatRow r;
        r.name = gameName(id);
        r.played = won + lost;
        r.won = won;
        r.lost = lost;
        r.time = format_time(time);
        // Moves are averaged only over wins, so a game without a win shows "0" rather than a
        // meaningless average.
        r.moves = won > 0 ? printf1("%.1f", round1(moves)) : std::string("0");
        r.percent = percentText(won, lost);
        r.gameid = id;
        rows.push_back(std::move(r));
        won_sum += won;
        lost_sum += lost;
        time_sum += time;
        moves_sum += moves;
    }
    // The summary is rebuilt on every call. total_games counts every game in the sorted list.
    // played_games counts the rows, and that includes an unplayed current game.
    summary_ = StatSummary{};
    summary_.total_games = static_cast<int>(ids.size());
    summary_.played_games = static_cast<int>(rows.size());
    summary_.won = won_sum;
    summary_.lost = lost_sum;
    // Plain means of the per-game averages, rows without wins included.
    if (won_sum > 0 && !rows.empty()) {
        // For example, two rows averaging 100 and 0 seconds give 50 seconds, even if the second
        // row has no win.
        summary_.time = format_time(time_sum / static_cast<double>(rows.size()));
        summary_.moves = round1(moves_sum / static_cast<double>(rows.size()));
    }
    summary_.percent = percentText(won_sum, lost_sum);
    return rows;
}

std::vector<LogRow> TavroStatsFormatter::getLogResults(const std::vector<LogRecord>& records) const {
    std::vector<LogRow> rows;
    for (const LogRecord& rec : records) {
        // Records of 5, 7 and 8 values are completed when read; others are too short.
        if (rec.nvalues < 5 || rec.nvalues == 6) continue;
        // The row keeps both the shown game number and the raw one, so a deal can later be
        // restarted from the raw number.
        rows.push_back(LogRow{gameName(rec.gameid), logGameNumber(rec.game_number), rec.game_number,
                              logDate(rec.start_time), logStatusText(rec.status), rec.status, rec.gameid});
    }
    return rows;
}

// ---- Text reports ----

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx); for example, a two-byte "é"
// counts as one.
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Replaces only the first occurrence of the key; each key appears once in the templates filled
// here.
std::string fill(std::string text, const std::string& key, const std::string& value) {
    if (const auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

}  // namespace

// The width is counted in characters. A text already as wide as the width, or wider, is returned
// unchanged.
std::string padRight(const std::string& text, std::size_t width) {
    const std::size_t n = characters(text);
    return n >= width ? text : text + std::string(width - n, ' ');
}

std::string padLeft(const std::string& text, std::size_t width) {
    const std::size_t n = characters(text);
    return n >= width ? text : std::string(width - n, ' ') + text;
}

std::string printableText(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

void FileStatsFormatter::writeHeader(const std::string& header, int pagewidth) {
    // The date is fixed by now when it is set, which keeps the output reproducible; otherwise the
    // current time is used.
    const std::string date = logDate(now.value_or(static_cast<double>(std::time(nullptr))));
    // For example, a page width of 62 with a 20-character heading and a 17-character date leaves
    // 25 blanks. A heading too long for the page still gets one blank.
    const long blanks = std::max<long>(
        static_cast<long>(pagewidth) - static_cast<long>(characters(header)) - static_cast<long>(characters(date)), 1);
    file_ << header << std::string(static_cast<std::size_t>(blanks), ' ') << date << '\n'
          << std::string(static_cast<std::size_t>(std::max(pagewidth, 0)), '-') << "\n\n";
}

namespace {
// The first column is 30 characters wide and aligned left; every further column is 7 wide, aligned
// right, and set off by one blank.
void pstats(std::ostream& out, const std::vector<std::string>& v) {
    out << padRight(v[0], 30);
    for (std::size_t i = 1; i < v.size(); ++i) out << ' ' << padLeft(v[i], 7);
    out << '\n';
}
// Name 25 wide and number 20 wide, both aligned left; date 17 wide, aligned right; the status
// unpadded at the end.
void plog(std::ostream& out, const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
    out << padRight(a, 25) << ' ' << padRight(b, 20) << "  " << padLeft(c, 17) << "  " << d << '\n';
}
}  // namespace

std::string totalLabel(const StatSummary& s) {
    return fill(fill(_("Total (%(played)d out of %(total)d games)"), "%(played)d", std::to_string(s.played_games)),
                "%(total)d", std::to_string(s.total_games));
}

int FileStatsFormatter::writeStats(const PlayerKey& player, const std::string& sort_by) {
    // The empty key is the demonstration and is named "Demo" in the heading.
    const std::string name = player ? printableText(*player) : std::string(_("Demo"));
    writeHeader(fill(_("Statistics for %(player)s"), "%(player)s", name), 62);
    pstats(file_, getStatHeader());
    file_ << '\n';
    // The current game id given at construction makes the game being played appear even without a
    // finished deal.
    const std::vector<StatRow> rows = getStatResults(player, sort_by, current_gameid_);
    for (const StatRow& r : rows)
        pstats(file_, {r.name, std::to_string(r.played), std::to_string(r.won), std::to_string(r.lost), r.time,
                       r.moves, r.percent});
    file_ << '\n';
    const StatSummary& t = getStatSummary();
    // The summary row's played count is recomputed as won plus lost. Its moves show "0" when no
    // game was won, as the game rows do.
    pstats(file_, {totalLabel(t), std::to_string(t.won + t.lost), std::to_string(t.won), std::to_string(t.lost), t.time,
                   t.won > 0 ? printf1("%.1f", t.moves) : std::string("0"), t.percent});
    file_ << "\n\n";
    return static_cast<int>(rows.size());
}

int FileStatsFormatter::writeLog(const PlayerKey& player, const std::string& header,
                                 const std::vector<LogRecord>& records) {
    // For the demonstration or an empty log nothing is written, not even the heading, and the
    // caller gets 0.
    if (!player || records.empty()) return 0;
    writeHeader(header, 71);
    const auto h = getLogHeader();
    plog(file_, h[0], h[1], h[2], h[3]);
    file_ << '\n';
    for (const LogRow& r : getLogResults(records)) plog(file_, r.name, r.number, r.date, r.status_text);
    file_ << "\n\n";
    return 1;
}

int FileStatsFormatter::writeFullLog(const PlayerKey& player) {
    if (!player) return 0;
    // The full log is looked up by the player's name and the session log by the player key; a
    // player with no entry writes nothing.
    const auto it = stats_.prev_games.find(*player);
    if (it == stats_.prev_games.end()) return 0;
    return writeLog(player, fill(_("Full log for %(player)s"), "%(player)s", printableText(*player)), it->second);
}

int FileStatsFormatter::writeSessionLog(const PlayerKey& player) {
    if (!player) return 0;
    const auto it = stats_.session_games.find(player);
    if (it == stats_.session_games.end()) return 0;
    return writeLog(player, fill(_("Session log for %(player)s"), "%(player)s", printableText(*player)), it->second);
}

std::string logGameNumber(const std::string& number) {
    // For example, a 16-character number shows characters 5 to 16 as three hyphen-joined groups of
    // four.
    if (number.size() == 16) return number.substr(4, 4) + "-" + number.substr(8, 4) + "-" + number.substr(12, 4);
    if (number.size() <= 20) return number;
    return "** ERROR **";
}

std::string logStatusText(int status) {
    switch (status) {
        case -2: return _("Loaded");
        case -1: return _("Not won");
        case 0: return _("Lost");
        case 1: return _("Won");
        case 2: return _("Perfect");
        default: return "*error*";
    }
}

std::string logDate(double seconds) { return localTime(seconds, "%Y-%m-%d  %H:%M"); }

// The sort is stable, so rows equal in the chosen column keep their log order. The columns compare
// as text, so game numbers sort by characters, not by value.
void sortLogRows(std::vector<LogRow>& rows, const std::string& sort_by) {
    const auto by = [&](auto field) {
        std::stable_sort(rows.begin(), rows.end(), [&](const LogRow& a, const LogRow& b) { return field(a) < field(b); });
    };
    // The status column sorts by its translated text, not by the status code.
    if (sort_by == "gamenumber") by([](const LogRow& r) -> const std::string& { return r.number; });
    else if (sort_by == "name") by([](const LogRow& r) -> const std::string& { return r.name; });
    else if (sort_by == "status") by([](const LogRow& r) -> const std::string& { return r.status_text; });
}

// There is no table when the player has no statistics, when the game has none, or when the time
// result's top list is empty.
std::optional<std::vector<TopTableRow>> topTable(const Statistics& statistics, const PlayerKey& player, int gameid) {
    const auto p = statistics.games_stats.find(player);
    if (p == statistics.games_stats.end()) return std::nullopt;
    const auto g = p->second.find(gameid);
    if (g == p->second.end() || g->second.time_result.top.empty()) return std::nullopt;
    const GameStat& s = g->second;
    const auto moves = [](const std::string& title, const GameStatResult& r) {
        // The average is rounded to two decimals and always shows a decimal, for example 12 as
        // "12.0" and 12.3 as "12.3".
        std::string average = number(std::round(r.average * 100.0) / 100.0);
        if (average.find('.') == std::string::npos) average += ".0";
        return TopTableRow{title, number(r.min), number(r.max), average};
    };
    // The playing-time row formats all three values as times; the two move rows show them as
    // numbers.
    return std::vector<TopTableRow>{
        {_("Playing time:"), format_time(s.time_result.min), format_time(s.time_result.max),
         format_time(s.time_result.average)},
        moves(_("Moves:"), s.moves_result),
        moves(_("Total moves:"), s.total_moves_result),
    };
}

std::vector<TopListRow> topListRows(const GameManager& gdb, const GameStatResult& result, bool all_games,
                                    bool time_result) {
    std::vector<TopListRow> rows;
    int place = 0;
    // Places are counted from 1 in the order of the result's top list.
    for (const TopEntry& e : result.top) {
        TopListRow r;
        r.place = ++place;
        if (all_games) {
            const GameInfo* gi = gdb.get(e.gameid);
            // A game no longer registered is shown with the unknown placeholder, not left blank.
            r.name = gi ? gi->name : unknownGame(e.gameid);
        }
        r.number = "#" + e.game_number;
        r.started = localTime(e.game_start_time, "%Y-%m-%d %H:%M");
        r.result = time_result ? format_time(e.value) : number(e.value);
        rows.push_back(std::move(r));
    }
    return rows;
}

PieShares pieShares(int won, int lost) {
    PieShares p;
    const int n = won + lost;
    if (n <= 0) return p;
    // For example, 1 won and 2 lost give shares of 0.3333 and 0.6667 and percentages of 33 and 67.
    // With 0 won and 5 lost, the won share is 0.00001 and shows as 0 percent.
    p.won = std::clamp(static_cast<double>(won) / n, 0.00001, 0.99999);
    p.lost = 1.0 - p.won;
    p.won_percent = static_cast<int>(std::nearbyint(100.0 * p.won));
    // The lost percentage is taken as the rest, so both always add up to 100.
    p.lost_percent = 100 - p.won_percent;
    return p;
}

std::vector<PieWedge> pieWedges(int won, int lost) {
    if (won + lost <= 0) return {};
    // The shares are kept off 0 and 1; the counts tell a pie of one part.
    if (lost <= 0) return {{true, 0, 360}};
    if (won <= 0) return {{false, 0, 360}};
    const PieShares p = pieShares(won, lost);
    // For example, 1 won and 3 lost give a won wedge from 0 over 90 degrees, and a lost wedge
    // starting at 90 over the remaining 270.
    return {{true, 0, 360.0 * p.won}, {false, 360.0 * p.won, 360.0 * p.lost}};
}

StatsButtons statsButtons(StatsPage page, bool game_row_selected) {
    // Play is enabled only on the all-games page with a row selected; reset only on the
    // current-game and all-games pages.
    return {page == StatsPage::AllGames && game_row_selected,
            page == StatsPage::CurrentGame || page == StatsPage::AllGames};
}

int statsCommand(int button, StatsPage page) {
    // Every other button is passed on unchanged. Reset answers 301, reset all, on every page
    // except the current game.
    if (button != 500) return button;
    return page == StatsPage::CurrentGame ? 302 : 301;
}

}  // namespace tavro
