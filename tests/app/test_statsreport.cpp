// Statistics rows and summary, log rows, top tables, chart shares and the
// statistics window's buttons.
#include <gtest/gtest.h>

#include <ctime>
#include <tuple>
#include <vector>

#include "app/statsreport.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"

namespace tavro {
namespace test_statsreport {
namespace {

// Registers only as a catalogue entry: one deck, and a create function that returns an empty
// pointer, so no game can actually be built from it.
GameInfo game(int id, const std::string& name) {
    GameInfoArgs a;
    a.id = id;
    a.name = name;
    a.decks = 1;
    a.gameclass.name = name;
    a.gameclass.create = [](const GameInfo&) { return std::unique_ptr<Game>(); };
    return GameInfo(std::move(a));
}

// total_moves is set two above moves, and every deal starts at 1.7e9, so log dates and progression
// buckets agree across the tests that use it.
DealResult deal(int id, double time, int moves, const std::string& number = "123") {
    DealResult d;
    d.gameid = id;
    d.elapsed_time = time;
    d.moves = moves;
    d.total_moves = moves + 2;
    d.game_number = number;
    d.start_time = 1.7e9;
    return d;
}

// Three registered games, so each summary's total_games is 3 no matter how many of them have been
// played.
struct Catalogue {
    GameManager gdb;
    Statistics stats;
    std::string player = "Ann";
    Catalogue() {
        gdb.registerGame(game(600001, "Alpha"));
        gdb.registerGame(game(600002, "Beta"));
        gdb.registerGame(game(600003, "Gamma"));
    }
};

TEST(StatsReport, RowsAndSummary) {
    Catalogue c;
    TavroStatsFormatter f(c.gdb, c.stats, c.player);
    // A player without statistics: only the game being played, in zeros.
    auto rows = f.getStatResults(std::string("Ann"), "name", 600002);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Beta");
    EXPECT_EQ(rows[0].time, "0:00");
    EXPECT_EQ(rows[0].moves, "0");
    EXPECT_EQ(rows[0].percent, "0.0");
    EXPECT_EQ(f.getStatSummary().total_games, 3);
    EXPECT_EQ(f.getStatSummary().played_games, 1);
    EXPECT_EQ(f.getStatSummary().time, "0:00");
    EXPECT_EQ(f.getStatSummary().percent, "0.0");

    // Status 1 and status 2 both count as wins here: s.won below is 2, from the Alpha deal with
    // status 1 and the Beta deal with status 2.
    c.stats.updateStats(std::string("Ann"), deal(600001, 60, 100), 1);
    c.stats.updateStats(std::string("Ann"), deal(600001, 0, 0), 0);
    c.stats.updateStats(std::string("Ann"), deal(600003, 0, 0), 0);  // losses only
    c.stats.updateStats(std::string("Ann"), deal(600002, 120, 51), 2);
    rows = f.getStatResults(std::string("Ann"), "won");
    // Equal wins come in reverse name order.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Beta");
    EXPECT_EQ(rows[1].name, "Alpha");
    EXPECT_EQ(rows[2].name, "Gamma");
    EXPECT_EQ(rows[1].played, 2);
    EXPECT_EQ(rows[1].percent, "50.0");
    EXPECT_EQ(rows[0].moves, "51.0");
    EXPECT_EQ(rows[2].time, "0:00");
    EXPECT_EQ(rows[2].moves, "0");
    const StatSummary& s = f.getStatSummary();
    EXPECT_EQ(s.won, 2);
    EXPECT_EQ(s.lost, 2);
    EXPECT_EQ(s.time, "1:00");  // (60 + 120 + 0) / 3 rows
    // Average win moves across rows, rounded to one decimal: Alpha 100, Beta 51 and Gamma 0 give
    // (100 + 51 + 0) / 3 = 50.33, stored as 50.3.
    EXPECT_DOUBLE_EQ(s.moves, 50.3);
    EXPECT_EQ(s.percent, "50.0");
    // Seven columns, the same as the text report's heading: game, played, won, lost, average win
    // time, average win moves and percent won.
    EXPECT_EQ(TavroStatsFormatter::getStatHeader().size(), 7u);

    // The demonstration's own results, recorded under no player.
    c.stats.updateStats(std::nullopt, deal(600003, 30, 10), 1);
    // With no player key, only games that have a record under the empty key are listed, so just
    // Gamma appears.
    rows = f.getStatResults(std::nullopt);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Gamma");
}

TEST(StatsReport, LogRows) {
    Catalogue c;
    TavroStatsFormatter f(c.gdb, c.stats, c.player);
    std::vector<LogRecord> log(6);
    log[0] = {600001, "1234567890123456", 1, 1.7e9};
    log[1] = {600002, "12345678901234567", -1, 1.7e9};
    log[2] = {777777, "1", -2, 1.7e9};
    log[3] = {600003, std::string(21, '9'), 7, 1.7e9};
    log[4] = {600001, "5", 0, 1.7e9};
    log[4].nvalues = 5;  // an old record, completed when read
    log[5] = {600001, "6", 0, 1.7e9};
    log[5].nvalues = 6;  // too short to show
    const auto rows = f.getLogResults(log);
    // Six records give five rows, because one record is dropped as too short.
    ASSERT_EQ(rows.size(), 5u);
    // A 16-digit number shows only its last twelve digits, in groups of four. A 17-digit number is
    // shown as it stands, and a 21-digit one shows the error text.
    EXPECT_EQ(rows[0].number, "5678-9012-3456");
    EXPECT_EQ(rows[0].raw_number, "1234567890123456") << "the deal is dealt again from the number recorded";
    EXPECT_EQ(rows[1].number, "12345678901234567");
    EXPECT_EQ(rows[1].status_text, "Not won");
    EXPECT_EQ(rows[2].name, "** UNKNOWN 777777 **");
    EXPECT_EQ(rows[2].status_text, "Loaded");
    EXPECT_EQ(rows[3].number, "** ERROR **");
    EXPECT_EQ(rows[3].status_text, "*error*");
    EXPECT_EQ(rows[4].status_text, "Lost");
    // Only the length of the date is checked, because the hour depends on the local time zone.
    EXPECT_EQ(rows[0].date.size(), std::string("2023-11-14  22:13").size());

    auto sorted = rows;
    // Every record has the same start time, so sorting by date ties on all rows and leaves the
    // status order in place.
    sortLogRows(sorted, "status");
    EXPECT_EQ(sorted.front().status_text, "*error*");
    sortLogRows(sorted, "date");  // keeps the order it has
    EXPECT_EQ(sorted.front().status_text, "*error*");
}

TEST(StatsReport, TopTablesChartsAndButtons) {
    Catalogue c;
    // An empty optional until a win is recorded, because losses alone give no best or worst
    // result.
    EXPECT_FALSE(topTable(c.stats, std::string("Ann"), 600001)) << "no win yet";
    c.stats.updateStats(std::string("Ann"), deal(600001, 90, 20, "11"), 1);
    c.stats.updateStats(std::string("Ann"), deal(600001, 30, 25, "22"), 1);
    const auto table = topTable(c.stats, std::string("Ann"), 600001);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 3u);
    // Times are shown as m:ss, so 30 s is 0:30 and 90 s is 1:30. The moves row averages 20 and 25
    // to 22.5.
    EXPECT_EQ((*table)[0].min, "0:30");
    EXPECT_EQ((*table)[0].max, "1:30");
    EXPECT_EQ((*table)[1].min, "20");
    EXPECT_EQ((*table)[1].average, "22.5");
    const GameStat& all = c.stats.games_stats.at(std::string("Ann")).at(ALL_GAMES);
    const auto top = topListRows(c.gdb, all.time_result, true, true);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].place, 1);
    EXPECT_EQ(top[0].name, "Alpha");
    // The fastest deal, numbered "22" and played in 30 s, takes first place. Its number is shown
    // with a leading '#'.
    EXPECT_EQ(top[0].number, "#22");
    EXPECT_EQ(top[0].result, "0:30");
    EXPECT_EQ(topListRows(c.gdb, all.moves_result, false, false)[0].result, "20");

    EXPECT_EQ(pieShares(0, 0).won_percent, 0);
    const PieShares always = pieShares(5, 0);
    // With no losses, the won share stops just short of 1 while the percentage still rounds to
    // 100.
    EXPECT_DOUBLE_EQ(always.won, 0.99999);
    EXPECT_EQ(always.won_percent, 100);
    EXPECT_EQ(always.lost_percent, 0);
    EXPECT_EQ(pieShares(1, 7).won_percent, 12);  // 12.5 to the even 12
    // A part that is all the deals is a whole disc, with no wedge of nothing beside it.
    const auto wedges = [](int won, int lost) {
        std::vector<std::tuple<bool, double, double>> out;
        for (const PieWedge& w : pieWedges(won, lost)) out.emplace_back(w.won, w.start, w.extent);
        return out;
    };
    using Wedges = std::vector<std::tuple<bool, double, double>>;
    EXPECT_EQ(wedges(0, 0), Wedges{});
    EXPECT_EQ(wedges(1, 0), (Wedges{{true, 0.0, 360.0}}));
    EXPECT_EQ(wedges(0, 3), (Wedges{{false, 0.0, 360.0}}));
    // The won wedge starts at 0 degrees and the lost wedge starts where it ends: 1 of 4 is 90
    // degrees, leaving 270.
    EXPECT_EQ(wedges(1, 3), (Wedges{{true, 0.0, 90.0}, {false, 90.0, 270.0}}));

    EXPECT_FALSE(statsButtons(StatsPage::AllGames, false).play);
    EXPECT_TRUE(statsButtons(StatsPage::AllGames, true).play);
    EXPECT_FALSE(statsButtons(StatsPage::CurrentGame, true).play);
    EXPECT_FALSE(statsButtons(StatsPage::Top, false).reset);
    // Code 500 becomes 302 on the current-game page and 301 on the all-games page. Any other code,
    // such as 401, passes through unchanged.
    EXPECT_EQ(statsCommand(500, StatsPage::CurrentGame), 302);
    EXPECT_EQ(statsCommand(500, StatsPage::AllGames), 301);
    EXPECT_EQ(statsCommand(401, StatsPage::AllGames), 401);
}

}  // namespace
}  // namespace test_statsreport
}  // namespace tavro
