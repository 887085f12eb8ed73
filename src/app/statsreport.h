// The statistics as rows a person reads, for every front end's statistics
// and log windows and the text reports: the table of all games with its
// summary, the log rows, the top tables of one game, and the shares the
// current game's charts draw.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/gamecatalogue.h"
#include "app/stats.h"

namespace tavro {

class GameManager;

struct StatRow {
    std::string name;
    int played = 0;
    int won = 0;
    int lost = 0;
    std::string time;     // average playing time of the wins
    std::string moves;    // average moves of the wins, one decimal, or "0"
    std::string percent;  // "%.1f" of the share won
    int gameid = 0;
};

struct StatSummary {
    int total_games = 0;   // every game of the sorted list
    int played_games = 0;  // the rows listed
    int won = 0;
    int lost = 0;
    std::string time = "0:00";
    double moves = 0;      // rounded to one decimal
    std::string percent = "0.0";
};

// The summary row's label: "Total (played out of total games)", translated.
std::string totalLabel(const StatSummary& s);

struct LogRow {
    std::string name;
    std::string number;  // the game number as shown
    std::string raw_number;  // as recorded: what a deal is dealt again from
    std::string date;
    std::string status_text;
    int status = 0;
    int gameid = 0;
};

class TavroStatsFormatter {
public:
    TavroStatsFormatter(const GameManager& gdb, const Statistics& statistics, const std::string& player)
        : gdb_(gdb), statistics_(statistics), catalogue_(gdb, statistics, player) {}

    // "Game", "Played", "Won", "Lost", "Avg. win time", "Avg. win moves", "% won".
    static std::vector<std::string> getStatHeader();
    // One row per game the player finished, in the order `sort_by` (see
    // GameCatalogue::sortedBy); the game being played is always listed.
    // Sets the summary.
    std::vector<StatRow> getStatResults(const PlayerKey& player, const std::string& sort_by = "name",
                                        std::optional<int> current_gameid = std::nullopt);
    const StatSummary& getStatSummary() const { return summary_; }

    // "Game", "Game number", "Started at", "Status".
    static std::vector<std::string> getLogHeader();
    // The rows of the records in their order; records too short to show are skipped.
    std::vector<LogRow> getLogResults(const std::vector<LogRecord>& records) const;

private:
    std::string gameName(int id) const;

    const GameManager& gdb_;
    const Statistics& statistics_;
    GameCatalogue catalogue_;
    StatSummary summary_;
};

// Writes the statistics table and the logs as plain text, for the report
// files the statistics window appends to ("stats.txt", "log.txt").
class FileStatsFormatter : public TavroStatsFormatter {
public:
    FileStatsFormatter(const GameManager& gdb, const Statistics& statistics, std::ostream& file,
                       std::optional<int> current_gameid = std::nullopt)
        : TavroStatsFormatter(gdb, statistics, {}), stats_(statistics), file_(file),
          current_gameid_(current_gameid) {}

    // The heading, blanks up to the page width (one at least), the date;
    // a line of hyphens and an empty line.
    void writeHeader(const std::string& header, int pagewidth = 72);
    // The number of game rows written.
    int writeStats(const PlayerKey& player, const std::string& sort_by = "name");
    // 1 when a log was written, 0 when there was nothing to write (the demo has no log).
    int writeFullLog(const PlayerKey& player);
    int writeSessionLog(const PlayerKey& player);
    int writeLog(const PlayerKey& player, const std::string& header, const std::vector<LogRecord>& records);

    // The time the headings are dated with; unset: now.
    std::optional<double> now;

private:
    const Statistics& stats_;
    std::ostream& file_;
    std::optional<int> current_gameid_;
};

// "%-Ns" and "%Ns" counting characters, not bytes; longer texts are not cut.
std::string padRight(const std::string& text, std::size_t width);
std::string padLeft(const std::string& text, std::size_t width);
// A name from the options or a file, fit for a heading or a title: control
// characters (a line feed in a name would break the report's lines) become "?".
std::string printableText(const std::string& text);

// How a log shows a game number: a 16-character number as three groups of
// four with its first four characters dropped, up to 20 characters as it
// is, anything longer as "** ERROR **".
std::string logGameNumber(const std::string& number);
// "Loaded", "Not won", "Lost", "Won", "Perfect" for -2 to 2; "*error*" otherwise.
std::string logStatusText(int status);
// Local time as "%Y-%m-%d  %H:%M".
std::string logDate(double seconds);

// The log window's orders: "gamenumber", "name" and "status" sort stably by
// that column; any other order, "date" included, keeps the log's own.
void sortLogRows(std::vector<LogRow>& rows, const std::string& sort_by);

// One row of a top table: "Playing time:", "Moves:" or "Total moves:" with
// the minimum, maximum and average as shown.
struct TopTableRow {
    std::string title;
    std::string min;
    std::string max;
    std::string average;
};
// The three rows for a game (or ALL_GAMES); none when the player has no win
// there yet, which the window shows as "No TOP for this game".
std::optional<std::vector<TopTableRow>> topTable(const Statistics& statistics, const PlayerKey& player, int gameid);

// One line of a top list: the place from 1, the game's name (only for the
// list of all games), "#" and the game number, the start, the result.
struct TopListRow {
    int place = 0;
    std::string name;
    std::string number;
    std::string started;
    std::string result;
};
// A time result is shown through format_time, the others as numbers.
std::vector<TopListRow> topListRows(const GameManager& gdb, const GameStatResult& result, bool all_games,
                                    bool time_result);

// The shares of the current game's charts: won and lost as fractions (the
// won share kept between 0.00001 and 0.99999), both 0 without a game, and
// the percentages written beside them, rounded halves to even.
struct PieShares {
    double won = 0;
    double lost = 0;
    int won_percent = 0;
    int lost_percent = 0;
};
PieShares pieShares(int won, int lost);

// The wedges of a current-game pie, in degrees counter-clockwise from three
// o'clock, the won one first; none without a deal. A part that is all the
// deals is one whole disc (extent 360) and the other part is left out: a
// wedge of nothing would still draw its radius.
struct PieWedge {
    bool won = false;
    double start = 0;
    double extent = 0;
};
std::vector<PieWedge> pieWedges(int won, int lost);

// The buttons of the statistics window: which are enabled on which page
// and what "Reset..." answers there.
enum class StatsPage { CurrentGame, AllGames, Top, Progression };
struct StatsButtons {
    bool play = false;
    bool reset = false;
};
StatsButtons statsButtons(StatsPage page, bool game_row_selected);
// The command the statistics loop gets for a button pressed on the page:
// "Reset..." (500) answers 302 on the current game and 301 on all games.
int statsCommand(int button, StatsPage page);

}  // namespace tavro
