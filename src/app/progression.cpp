// The day-by-day counts behind the progression graph.
#include "app/progression.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tavro {

namespace {

// Seconds since the epoch as local broken-down time; NaN counts as the epoch itself.
std::tm localOf(double seconds) {
    // A broken file's time stays within what the calendar functions take.
    const std::time_t t = static_cast<std::time_t>(std::isnan(seconds) ? 0.0 : std::clamp(seconds, -1e11, 1e11));
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

LocalDate dateOf(const std::tm& t) { return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday}; }

// Date and time of day as a tuple, so that tuple comparison orders normalised times by time; the
// daylight flag takes no part.
std::tuple<int, int, int, int, int, int> fields(const std::tm& t) {
    return {t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// Days past the month's bounds are left to norm_time: March 3 minus 7 sets tm_mday to -4, which
// becomes February 24 in a non-leap year.
std::tm addDays(std::tm t, int days) {
    t.tm_mday += days;
    return norm_time(t);
}

// The day is kept, so March 31 minus a month is February 31, which norm_time turns into March 3 in
// a non-leap year.
std::tm addMonths(std::tm t, int months) {
    t.tm_mon += months;
    return norm_time(t);
}

// strftime returns 0 when the text does not fit in the buffer, so an over-long label comes out
// empty.
std::string format(const std::tm& t, const std::string& date_format) {
    char buf[128];
    const std::size_t n = std::strftime(buf, sizeof buf, date_format.c_str(), &t);
    return std::string(buf, n);
}

}  // namespace

std::tm norm_time(std::tm t) {
    // The daylight flag is the caller's; mktime settles what it means.
    std::tm copy = t;
    const std::time_t s = std::mktime(&copy);
    if (s == static_cast<std::time_t>(-1)) return t;
    std::tm out{};
    localtime_r(&s, &out);
    return out;
}

ProgressionFormatter::ProgressionFormatter(const Statistics& statistics, const PlayerKey& player, int gameid) {
    // Without a player or a log for them, both maps stay empty and every point shows zero.
    if (!player) return;
    const auto it = statistics.prev_games.find(*player);
    if (it == statistics.prev_games.end()) return;
    for (const LogRecord& r : it->second) {
        const LocalDate d = dateOf(localOf(r.start_time));
        // Each record counts on the local date it started; only a positive status counts as won.
        const int won = r.status > 0 ? 1 : 0;
        auto& a = all_results[d];
        ++a.first;
        a.second += won;
        if (r.gameid == gameid) {
            auto& g = game_results[d];
            ++g.first;
            g.second += won;
        }
    }
}

std::vector<ProgressionPoint> ProgressionFormatter::getResults(const std::string& interval, bool all_games,
                                                               const std::string& date_format,
                                                               std::optional<double> now_seconds) const {
    const auto& results = all_games ? all_results : game_results;
    const std::tm now = localOf(now_seconds.value_or(static_cast<double>(std::time(nullptr))));
    std::tm start{};
    std::set<LocalDate> marked;
    bool label_all = false;
    int days_per_point = 1;
    if (interval == "week") {
        // Points run back from now down to the same time of day a week earlier.
        start = addDays(now, -7);
        label_all = true;
    } else if (interval == "month") {
        start = addMonths(now, -1);
        marked = {dateOf(start), dateOf(now), dateOf(addDays(now, -10)), dateOf(addDays(now, -20))};
    } else if (interval == "year") {
        start = now;
        start.tm_year -= 1;
        start = norm_time(start);
        marked = {dateOf(start), dateOf(now)};
        for (int m = 2; m <= 10; m += 2) marked.insert(dateOf(addMonths(now, -m)));
        days_per_point = 7;
    } else {
        const std::tm month_ago = addMonths(now, -1);
        start = month_ago;
        if (!results.empty()) {
            // The map is ordered by date, so its first key is the earliest day played; that day's
            // midnight replaces the month-ago start only when it is earlier.
            const auto [y, m, d] = results.begin()->first;
            std::tm first{};
            first.tm_year = y - 1900;
            first.tm_mon = m - 1;
            first.tm_mday = d;
            first.tm_isdst = -1;
            first = norm_time(first);
            if (fields(first) < fields(month_ago)) start = first;
        }
        std::tm a = now, b = start;
        const double seconds = std::difftime(std::mktime(&a), std::mktime(&b));
        // Label spacing grows with the span: over 730 days gives a label every six months, over
        // 365 every four, over about 122 every two, else monthly.
        const int step = seconds > 63072000 ? 6 : seconds > 31536000 ? 4 : seconds > 10512000 ? 2 : 1;
        marked = {dateOf(start), dateOf(now)};
        std::tm d = now;
        // A do-while, so at least one date before now is marked; the loop stops at the first mark
        // at or before start.
        do {
            d = addMonths(d, -step);
            marked.insert(dateOf(d));
        } while (fields(d) > fields(start));
        days_per_point = 7;
    }
    std::vector<ProgressionPoint> points;
    std::tm cursor = now;
    // The bound is checked only between points, so a weekly point still takes its full seven days
    // and may reach back past start.
    while (fields(start) <= fields(cursor)) {
        ProgressionPoint p;
        for (int i = 0; i < days_per_point; ++i) {
            const LocalDate d = dateOf(cursor);
            // A point keeps the label of the oldest labelled day it covers, since the inner loop
            // walks backwards and each match overwrites the last.
            if (label_all || marked.contains(d)) p.label = format(cursor, date_format);
            if (const auto it = results.find(d); it != results.end()) {
                p.played += it->second.first;
                p.won += it->second.second;
            }
            cursor = addDays(cursor, -1);
        }
        points.push_back(std::move(p));
    }
    std::reverse(points.begin(), points.end());
    return points;
}

}  // namespace tavro
