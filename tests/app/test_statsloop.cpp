// The statistics command on the headless front end: deals played, won and
// lost show up in every figure the windows are filled with; the loop's
// buttons lead to resets, report files and other games; the text reports
// and the progression counts.
#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

#include "app/progression.h"
#include "app/statsloop.h"
#include "app/statsreport.h"
#include "menubar_fixture.h"

namespace tavro {
namespace test_statsloop {
namespace {

using testing_support::MenubarShell;
using testing_support::readText;
using testing_support::shellGameInfo;

// A test game the test declares won.
bool declare_won = false;
class WinnableGame : public coretest::TestGame {
public:
    using TestGame::TestGame;
    bool isGameWon() const override { return declare_won; }
};

StatsWindowResult pressed(int button, std::optional<int> game = std::nullopt,
                          std::optional<std::string> number = std::nullopt) {
    return {0, button, game, std::move(number)};
}

struct StatsShell : MenubarShell {
    StatsShell() {
        registrations = [](GameManager& gm) {
            gm.registerGame(shellGameInfo<coretest::TestGame>(2, "Fallback Two"));
            gm.registerGame(shellGameInfo<WinnableGame>(7, "Seven"));
            gm.registerGame(shellGameInfo<coretest::TestGame>(9, "Nine"));
        };
    }
    ScriptedStatsWindows& windows() { return frontend.stats_script; }
    // One player move (an undone one before, unless perfect), a win declared
    // and the box's "New game".
    void win(Application& a, bool perfect = false) {
        if (!perfect) {
            menubar->run({"mDeal"});
            menubar->run({"mUndo"});
        }
        menubar->run({"mDeal"});
        declare_won = true;
        frontend.dialog_script.answerButton(0);
        a.game->checkForWin();
        declare_won = false;
    }
    // One player move, then a new deal (the box asking to discard it says OK).
    void lose(Application&) {
        menubar->run({"mDeal"});
        frontend.dialog_script.answerButton(0);
        menubar->run({"mNewGame"});
    }
};

TEST(StatsLoop, FiguresAgreeWithTheDealsPlayed) {
    StatsShell s;
    s.script = {[&](Application& a) {
        a.options.player = "Ann";
        s.win(a, true);
        s.lose(a);
        s.lose(a);
        s.win(a);
        const Statistics& st = a.statistics;
        const PlayerKey ann = std::string("Ann");
        EXPECT_EQ(st.getStatsFor(ann, 7), (std::pair{2, 2}));

        TavroStatsFormatter f(*a.gdb, st, "Ann");
        const auto rows = f.getStatResults(ann, "name", a.game->id);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, "Seven");
        EXPECT_EQ(rows[0].played, 4);
        EXPECT_EQ(rows[0].won, 2);
        EXPECT_EQ(rows[0].lost, 2);
        EXPECT_EQ(rows[0].percent, "50.0");
        EXPECT_EQ(rows[0].moves, "1.0");  // one move each won deal
        EXPECT_EQ(f.getStatSummary().total_games, 3);
        EXPECT_EQ(f.getStatSummary().played_games, 1);

        // The logs: the full log holds the four counted deals in order.
        const auto full = f.getLogResults(st.prev_games.at("Ann"));
        ASSERT_EQ(full.size(), 4u);
        const std::vector<std::string> status{full[0].status_text, full[1].status_text, full[2].status_text,
                                              full[3].status_text};
        EXPECT_EQ(status, (std::vector<std::string>{"Perfect", "Lost", "Lost", "Won"}));
        EXPECT_EQ(full[0].name, "Seven");
        EXPECT_FALSE(full[0].raw_number.empty());

        // The pies, the top tables and the progression of today.
        const auto [won, lost] = st.getStatsFor(ann, 7);
        const PieShares pie = pieShares(won, lost);
        EXPECT_EQ(pie.won_percent, 50);
        const auto top = topTable(st, ann, 7);
        ASSERT_TRUE(top);
        EXPECT_EQ((*top)[1].min, "1");
        const ProgressionFormatter p(st, ann, 7);
        const auto week = p.getResults("week");
        ASSERT_EQ(week.size(), 8u);
        EXPECT_EQ(week.back().played, 4);
        EXPECT_EQ(week.back().won, 2);
        EXPECT_EQ(p.getResults("week", false).back().played, 4);
        EXPECT_EQ(ProgressionFormatter(st, ann, 9).getResults("week", false).back().played, 0);

        // What the loop hands the windows: the player, the game, the heading.
        s.windows().answers = {pressed(0)};
        s.menubar->run({"mPlayerStats", 101});
        ASSERT_EQ(s.windows().shown.size(), 1u);
        EXPECT_EQ(s.windows().shown[0].player, ann);
        EXPECT_EQ(s.windows().shown[0].gameid, 7);
        EXPECT_EQ(s.windows().shown[0].text, "Statistics for Seven");
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
}

TEST(StatsLoop, ButtonsLeadOnAndThePauseIsUndone) {
    StatsShell s;
    s.script = {[&](Application& a) {
        a.options.player = "Ann";
        s.lose(a);
        auto& w = s.windows();
        auto& dialogs = s.frontend.dialog_script;
        // Status box -> Statistics... -> OK; the game is paused meanwhile.
        w.answers = {pressed(101), pressed(0)};
        s.menubar->run({"mPlayerStats", 100});
        ASSERT_EQ(w.shown.size(), 2u);
        EXPECT_EQ(w.shown[0].kind, "status");
        EXPECT_NE(w.shown[0].text.find("Seven"), std::string::npos);
        EXPECT_NE(w.shown[0].text.find("\nCards in Talon: "), std::string::npos);
        EXPECT_EQ(w.shown[1].mode, 101);
        EXPECT_FALSE(a.game->pause) << "resumed once the loop ended";

        // Paused by the player before: stays paused.
        s.menubar->run({"mPause"});
        w.answers = {StatsWindowResult{}};
        s.menubar->run({"mPlayerStats", 101});
        EXPECT_TRUE(a.game->pause);
        s.menubar->run({"mPause"});

        // Reset... on this game: asked whatever the option, Cancel keeps, OK resets.
        a.options.confirm = false;
        dialogs.shown.clear();
        w.answers = {pressed(302)};
        dialogs.answerButton(1);
        s.menubar->run({"mPlayerStats", 101});
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].args.title, "Reset game statistics");
        EXPECT_EQ(dialogs.shown[0].args.text, "Reset statistics and logs for player\nAnn\nand game\nSeven?");
        EXPECT_EQ(a.statistics.getStatsFor(std::string("Ann"), 7), (std::pair{0, 1}));
        w.answers = {pressed(302)};
        dialogs.answerButton(0);
        s.menubar->run({"mPlayerStats", 101});
        EXPECT_EQ(a.statistics.getStatsFor(std::string("Ann"), 7), (std::pair{0, 0}));
        EXPECT_EQ(s.frontend.statusbar->fields["stats"], "0: 0/0");

        // The demo's statistics: no player, and "None" in the reset question.
        w.shown.clear();
        dialogs.shown.clear();
        w.answers = {pressed(301)};
        dialogs.answerButton(1);
        s.menubar->run({"mPlayerStats", 1101});
        ASSERT_EQ(w.shown.size(), 1u);
        EXPECT_EQ(w.shown[0].player, std::nullopt);
        EXPECT_EQ(w.shown[0].text, "Tavro Demo Statistics for Seven");
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].args.text, "Reset ALL statistics and logs for player\nNone?");

        // An unknown code ends the loop with a warning.
        w.answers = {pressed(999)};
        s.menubar->run({"mPlayerStats", 101});
        EXPECT_NE(s.err.str().find("stats problem: 999 0 Ann"), std::string::npos) << s.err.str();
        EXPECT_FALSE(a.game->pause);

        // Play this game on the current game does nothing; on another it switches.
        w.answers = {pressed(401, 7)};
        s.menubar->run({"mPlayerStats", 101});
        EXPECT_EQ(a.nextgame.id, 0);
        // A logged game that is no longer registered: a warning, no switch.
        dialogs.shown.clear();
        w.answers = {pressed(402, 4242, "12345")};
        s.menubar->run({"mPlayerStats", 103});
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_NE(dialogs.shown[0].args.text.find("4242"), std::string::npos);
        EXPECT_EQ(a.nextgame.id, 0);
        // A logged deal of another game: that game with that number.
        w.answers = {pressed(402, 9, "#12345")};
        s.menubar->run({"mPlayerStats", 104});
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7, 9}));
}

TEST(StatsLoop, ReportsAppendToTheirFiles) {
    StatsShell s;
    s.script = {[&](Application& a) {
        a.options.player = "Ann";
        s.win(a);
        auto& w = s.windows();
        auto& dialogs = s.frontend.dialog_script;
        const std::string stats = a.dn.config + "/stats.txt";
        const std::string log = a.dn.config + "/log.txt";
        w.answers = {pressed(202)};
        s.menubar->run({"mPlayerStats", 101});
        w.answers = {pressed(202)};
        s.menubar->run({"mPlayerStats", 101});
        const std::string text = readText(stats);
        // Two reports, one after the other, each with its dated heading.
        const auto first = text.find("Statistics for Ann");
        ASSERT_NE(first, std::string::npos) << text;
        EXPECT_NE(text.find("Statistics for Ann", first + 1), std::string::npos);
        EXPECT_NE(text.find("Seven                                1       1       0"), std::string::npos) << text;
        EXPECT_NE(text.find("Total (1 out of 3 games)"), std::string::npos);
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().args.title, "Tavro Info");
        EXPECT_EQ(dialogs.shown.back().args.text, "Your statistics were appended to\n\n" + stats);

        w.answers = {pressed(203)};
        s.menubar->run({"mPlayerStats", 103});
        EXPECT_NE(readText(log).find("Full log for Ann"), std::string::npos);
        // The demo's logs write nothing; its table goes to its own file.
        w.answers = {pressed(203)};
        s.menubar->run({"mPlayerStats", 1103});
        EXPECT_FALSE(std::filesystem::exists(a.dn.config + "/log_demo.txt") &&
                     !readText(a.dn.config + "/log_demo.txt").empty());
        w.answers = {pressed(202)};
        s.menubar->run({"mPlayerStats", 1101});
        EXPECT_NE(readText(a.dn.config + "/stats_demo.txt").find("Statistics for Demo"), std::string::npos);
        EXPECT_EQ(dialogs.shown.back().args.text.rfind("Demo statistics were appended to", 0), 0u);

        // A folder in the file's place: the error box, nothing else changes.
        std::filesystem::remove(log);
        std::filesystem::create_directories(log);
        w.answers = {pressed(204)};
        s.menubar->run({"mPlayerStats", 104});
        EXPECT_EQ(dialogs.shown.back().kind, "exception");
        EXPECT_NE(dialogs.shown.back().args.text.find("Error while writing to file"), std::string::npos);
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
}

TEST(StatsLoop, CommandIsOfferedWithItsWindows) {
    StatsShell s;
    s.script = {[&](Application& a) {
        EXPECT_TRUE(s.menubar->available("mPlayerStats"));
        const MenuNode* game = s.view->tree.find(".menubar.game");
        ASSERT_NE(game, nullptr);
        int entries = 0;
        for (const MenuNode& n : game->children)
            if (n.command.op == "mPlayerStats") {
                EXPECT_TRUE(n.enabled) << n.label;
                ++entries;
            }
        EXPECT_EQ(entries, 4);
        TavroToolbar tb(s.menubar);
        tb.connectGame(a.game.get());
        tb.press("statistics");
        ASSERT_EQ(s.windows().shown.size(), 1u);
        EXPECT_EQ(s.windows().shown[0].mode, 101);
        s.menubar->run({"mQuit"});
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
}

// ---- Text reports ----

struct Games {
    GameManager gdb;
    Statistics stats;
    Games() {
        gdb.registerGame(shellGameInfo<coretest::TestGame>(600001, "Alpha"));
        gdb.registerGame(shellGameInfo<coretest::TestGame>(600002, "Beta"));
    }
    void add(const PlayerKey& player, int id, double time, int moves, int status, double start = 1.7e9,
             std::string number = "123") {
        DealResult d;
        d.gameid = id;
        d.elapsed_time = time;
        d.moves = moves;
        d.total_moves = moves;
        d.game_number = std::move(number);
        d.start_time = start;
        stats.updateStats(player, d, status);
    }
};

TEST(StatsFiles, TableAndLogLines) {
    Games g;
    g.add(std::string("Ann"), 600001, 65, 40, 1);
    g.add(std::string("Ann"), 600001, 0, 3, 0);
    std::ostringstream out;
    FileStatsFormatter f(g.gdb, g.stats, out, 600002);
    f.now = 1.7e9;
    EXPECT_EQ(f.writeStats(std::string("Ann")), 2);
    std::istringstream lines(out.str());
    std::vector<std::string> l;
    for (std::string line; std::getline(lines, line);) l.push_back(line);
    ASSERT_GE(l.size(), 10u);
    const std::string date = logDate(1.7e9);
    EXPECT_EQ(l[0], "Statistics for Ann" + std::string(62 - 18 - date.size(), ' ') + date);
    EXPECT_EQ(l[1], std::string(62, '-'));
    EXPECT_EQ(l[3], "Game                            Played     Won    Lost Avg. win time Avg. win moves   % won");
    EXPECT_EQ(l[5], "Alpha                                2       1       1    1:05    40.0    50.0");
    EXPECT_EQ(l[6], "Beta                                 0       0       0    0:00       0     0.0");
    EXPECT_EQ(l[8], "Total (2 out of 2 games)             2       1       1    0:32    20.0    50.0");

    // A heading longer than the page keeps one blank before the date; a
    // line feed in a name does not break the report's lines.
    std::ostringstream h;
    FileStatsFormatter hf(g.gdb, g.stats, h);
    hf.now = 1.7e9;
    hf.writeHeader(std::string(80, 'x'), 72);
    EXPECT_EQ(h.str().substr(0, 82), std::string(80, 'x') + " " + date.substr(0, 1));
    g.add(std::string("Bo\nb<b>"), 600002, 5, 5, 1);
    std::ostringstream b;
    FileStatsFormatter bf(g.gdb, g.stats, b);
    EXPECT_EQ(bf.writeFullLog(std::string("Bo\nb<b>")), 1);
    EXPECT_EQ(b.str().rfind("Full log for Bo?b<b> ", 0), 0u) << b.str();
    EXPECT_NE(b.str().find("\nBeta                      123                   " + date + "  Won\n"),
              std::string::npos)
        << b.str();

    // Nothing to write: no player (the demo) or no record.
    std::ostringstream none;
    FileStatsFormatter nf(g.gdb, g.stats, none);
    EXPECT_EQ(nf.writeFullLog(std::nullopt), 0);
    EXPECT_EQ(nf.writeSessionLog(std::string("Nobody")), 0);
    EXPECT_TRUE(none.str().empty());
}

// ---- Progression ----

TEST(Progression, PointsLabelsAndCounts) {
    Games g;
    const double now = 1.7e9;  // 2023-11-14
    const PlayerKey ann = std::string("Ann");
    g.add(ann, 600001, 1, 1, 1, now - 3600);
    g.add(ann, 600001, 1, 1, 0, now - 3600);
    g.add(ann, 600002, 1, 1, 2, now - 2 * 86400);
    g.add(ann, 600002, 1, 1, 0, now - 400 * 86400);
    const ProgressionFormatter p(g.stats, ann, 600001);

    const auto week = p.getResults("week", true, "%d.%m", now);
    ASSERT_EQ(week.size(), 8u);
    for (const auto& pt : week) EXPECT_TRUE(pt.label.has_value());
    EXPECT_EQ(week[7].played + week[6].played, 2);  // the hour before may fall on the day before
    EXPECT_EQ(week[5].played, 1);
    EXPECT_EQ(week[5].won, 1);
    const auto game_week = p.getResults("week", false, "%d.%m", now);
    EXPECT_EQ(game_week[5].played, 0);

    const auto month = p.getResults("month", true, "%d.%m", now);
    EXPECT_GE(month.size(), 29u);
    EXPECT_LE(month.size(), 32u);
    int labels = 0;
    for (const auto& pt : month) labels += pt.label ? 1 : 0;
    EXPECT_LE(labels, 4);
    EXPECT_GE(labels, 3);

    // All time reaches back to the oldest deal, a point a week.
    const auto all = p.getResults("all", true, "%d.%m-%y", now);
    EXPECT_GE(all.size(), 57u);
    int played = 0;
    for (const auto& pt : all) played += pt.played;
    EXPECT_EQ(played, 4);
    EXPECT_EQ(all.front().played, 1);

    // Nobody's log: every point empty; the demo has no log at all.
    const ProgressionFormatter none(g.stats, std::nullopt, 600001);
    for (const auto& pt : none.getResults("year", true, "%d.%m", now)) EXPECT_EQ(pt.played, 0);
    EXPECT_TRUE(none.all_results.empty());
}

TEST(Progression, NormTimeCarriesOverflowingFields) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 0;  // the day before the first: 31 December
    t.tm_hour = 12;
    t.tm_isdst = -1;
    const std::tm n = norm_time(t);
    EXPECT_EQ(n.tm_year, 2023 - 1900);
    EXPECT_EQ(n.tm_mon, 11);
    EXPECT_EQ(n.tm_mday, 31);
    t.tm_mday = 1;
    t.tm_mon = -1;  // a month before January
    EXPECT_EQ(norm_time(t).tm_mon, 11);
}

}  // namespace
}  // namespace test_statsloop
}  // namespace tavro
