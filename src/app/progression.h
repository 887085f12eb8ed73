// Played and won deals per day from a player's full log, and the points of
// the progression graph over the last week, month, year or all time.
#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/stats.h"

namespace tavro {

// A local calendar date: year, month (1 to 12), day.
using LocalDate = std::tuple<int, int, int>;

struct ProgressionPoint {
    std::optional<std::string> label;
    int played = 0;
    int won = 0;
    friend bool operator==(const ProgressionPoint&, const ProgressionPoint&) = default;
};

// A broken-down local time whose day or month ran out of range (0, negative,
// past the end) as the time it denotes, as mktime and localtime make it.
std::tm norm_time(std::tm t);

class ProgressionFormatter {
public:
    // The counts of the player's full log (none for the demo, which has no log).
    ProgressionFormatter(const Statistics& statistics, const PlayerKey& player, int gameid);

    // Oldest first. interval: "week" (a point a day, each labelled), "month"
    // (a point a day), "year" or anything else for all time (a point a week);
    // `now` (seconds) stands in for the clock.
    std::vector<ProgressionPoint> getResults(const std::string& interval, bool all_games = true,
                                             const std::string& date_format = "%d.%m",
                                             std::optional<double> now = std::nullopt) const;

    std::map<LocalDate, std::pair<int, int>> all_results;   // [played, won] by date
    std::map<LocalDate, std::pair<int, int>> game_results;  // the same for the game
};

}  // namespace tavro
