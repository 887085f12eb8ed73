// The end of a run: the held game, the options and the statistics written
// when the player quits; a write that fails is told in a box, and the player
// stays with nothing lost or quits without it. A termination signal ends the
// run as Hold and quit does, without a question.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "app/stats.h"
#include "menubar_fixture.h"

namespace tavro {
namespace {

using testing_support::MenubarShell;
using testing_support::readText;
namespace fs = std::filesystem;

// Nothing can be renamed over a folder that holds something: the file of
// that name cannot be written, as in a full or read-only folder.
void block(const MenubarShell& s, const std::string& name) { fs::create_directories(s.home.path / name / "in-the-way"); }
void unblock(const MenubarShell& s, const std::string& name) { fs::remove_all(s.home.path / name); }

const char* const FILES[] = {"holdgame.dat", "options.cfg", "statistics.dat"};

// The boxes shown, the About box of a first start left out.
std::vector<ScriptedDialogs::Shown> boxesOf(const MenubarShell& s) {
    std::vector<ScriptedDialogs::Shown> boxes;
    for (const auto& b : s.frontend.dialog_script.shown)
        if (b.kind != "about") boxes.push_back(b);
    return boxes;
}

TEST(QuitPath, AFailedHoldAndQuitIsToldAndThePlayerStaysWithNothingLost) {
    MenubarShell s;
    int moves = 0;
    s.script = {[&](Application& a) {
                    for (const char* f : FILES) block(s, f);
                    s.frontend.dialog_script.answerButton(0);  // Stay
                    s.menubar->run({"mDeal"});
                    moves = a.game->moves.index;
                    ASSERT_GT(moves, 0);
                    s.menubar->run({"mHoldAndQuit"});
                },
                [&](Application& a) {
                    // The same game, as it was, after the box.
                    const auto boxes = boxesOf(s);
                    ASSERT_EQ(boxes.size(), 1u);
                    const auto& box = boxes[0].args;
                    EXPECT_EQ(box.title, "Save error");
                    EXPECT_EQ(box.bitmap, "error");
                    for (const char* what : {"The game in progress", "The options", "The statistics of this run"})
                        EXPECT_NE(box.text.find(what), std::string::npos) << what << " in " << box.text;
                    EXPECT_NE(box.text.find((s.home.path / "holdgame.dat").string()), std::string::npos) << box.text;
                    EXPECT_EQ(box.strings, (std::vector<std::optional<std::string>>{"&Stay", "&Quit without saving"}));
                    EXPECT_EQ(a.game->id, 7);
                    EXPECT_EQ(a.game->moves.index, moves);
                    EXPECT_EQ(a.game->gstats.holded, 0);
                    EXPECT_EQ(a.options.game_holded, 0);
                    // The player makes room and holds again.
                    for (const char* f : FILES) unblock(s, f);
                    s.menubar->run({"mHoldAndQuit"});
                }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7, 7}));
    EXPECT_EQ(boxesOf(s).size(), 1u);
    EXPECT_NE(readText(s.home / "options.cfg").find("game_holded = 7\n"), std::string::npos);
    Statistics stats;
    ASSERT_NO_THROW(stats.load(s.home / "statistics.dat"));

    // The next start finds the held game where it was.
    s.restart();
    s.script = {[&](Application& a) {
        EXPECT_EQ(a.game->id, 7);
        EXPECT_EQ(a.game->moves.index, moves);
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({"--gameid=9"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7}));
}

TEST(QuitPath, ThePlayerMayQuitWithoutWhatCannotBeWritten) {
    MenubarShell s;
    s.script = {[&](Application&) {
        block(s, "holdgame.dat");
        s.frontend.dialog_script.answerButton(1);  // Quit without saving
        s.menubar->run({"mDeal"});
        s.menubar->run({"mHoldAndQuit"});
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7}));
    const auto boxes = boxesOf(s);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args.text.find("The options"), std::string::npos) << "only what failed is named";
    // What could be written was, once; nothing is held.
    EXPECT_NE(readText(s.home / "options.cfg").find("game_holded = 0\n"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(s.home.path / "statistics.dat"));
    EXPECT_EQ(s.err.str().find("statistics"), std::string::npos) << s.err.str();
}

// Quit ends the deal (it is counted) before the statistics are written; a
// player who stays goes back to the deal uncounted, and it counts once.
TEST(QuitPath, StayingAfterQuitTakesTheDealBackUncounted) {
    MenubarShell s;
    s.script = {[&](Application&) {
                    block(s, "statistics.dat");
                    auto& answers = s.frontend.dialog_script;
                    answers.answerButton(0);  // Quit: discard the deal? OK
                    answers.answerButton(0);  // Save error: Stay
                    answers.answerButton(0);  // Quit again: OK
                    s.menubar->run({"mDeal"});
                    s.menubar->run({"mQuit"});
                },
                [&](Application& a) {
                    const auto boxes = boxesOf(s);
                    ASSERT_EQ(boxes.size(), 2u);
                    EXPECT_EQ(boxes[1].args.title, "Save error");
                    EXPECT_EQ(a.statistics.getStatsFor(a.options.player, 7), (std::pair<int, int>{0, 0}));
                    EXPECT_TRUE(a.statistics.prev_games[a.options.player].empty());
                    EXPECT_GT(a.game->moves.index, 0);
                    EXPECT_TRUE(a.game->changed());
                    unblock(s, "statistics.dat");
                    s.menubar->run({"mQuit"});
                }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7, 7}));
    Statistics stats;
    stats.load(s.home / "statistics.dat");
    EXPECT_EQ(stats.getStatsFor(s.app->options.player, 7), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(stats.prev_games[s.app->options.player].size(), 1u);
    EXPECT_EQ(stats.saved, 1);
}

// At logout nobody answers a box: the game is held and the files written
// at once; what fails is printed.
TEST(QuitPath, ASignalHoldsTheGameWithoutQuestions) {
    MenubarShell s;
    int moves = 0;
    s.script = {[&](Application& a) {
        block(s, "statistics.dat");
        s.menubar->run({"mDeal"});
        moves = a.game->moves.index;
        a.endOnSignal(SIGTERM);
        // Written before the game's loop is left.
        EXPECT_TRUE(fs::is_regular_file(s.home.path / "holdgame.dat"));
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7}));
    EXPECT_TRUE(boxesOf(s).empty());
    EXPECT_NE(s.err.str().find("statistics.dat"), std::string::npos) << s.err.str();
    EXPECT_NE(readText(s.home / "options.cfg").find("game_holded = 7\n"), std::string::npos);

    unblock(s, "statistics.dat");
    s.restart();
    s.script = {[&](Application& a) {
        EXPECT_EQ(a.game->moves.index, moves);
        a.game->quitGame(0);
    }};
    ASSERT_EQ(s.run({}), 0);
    EXPECT_EQ(s.played, (std::vector<int>{7}));
}

// A test that did not answer the box about files that cannot be written at
// the end fails, and its run ends, also where the box cannot wait for an
// answer: Stay would take the game back to a script that quits again, for ever.
TEST(QuitPath, AnUnansweredSaveErrorBoxFailsTheTestAndEndsTheRun) {
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "a modal box" : "a box that cannot wait");
        MenubarShell s;
        settings().CAPS.modal_dialogs = modal;
        s.script = {[&](Application& a) {
            block(s, "statistics.dat");
            a.game->quitGame(0);
        }};
        int status = -1;
        EXPECT_NONFATAL_FAILURE(status = s.run({"--gameid=7"}), "a Save error box that the test did not answer");
        EXPECT_EQ(status, 0) << s.err.str();
        // Where the box cannot wait, the player stays once, and the next end quits without questions.
        EXPECT_EQ(s.played, (modal ? std::vector<int>{7} : std::vector<int>{7, 7}));
        EXPECT_EQ(boxesOf(s).size(), 1u);
    }
}

// A game that cannot be saved (Hold and quit is off for it).
class UnsaveableGame : public coretest::TestGame {
public:
    using TestGame::TestGame;
    bool canSaveGame() const override { return false; }
};

// What the statistics file counts of a game: its wins and losses, and the
// status of each deal logged.
struct Counted {
    std::pair<int, int> won_lost;
    std::vector<int> statuses;
    bool operator==(const Counted&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Counted& c) {
        o << c.won_lost.first << " won, " << c.won_lost.second << " lost; logged:";
        for (const int st : c.statuses) o << ' ' << st;
        return o;
    }
};

Counted countedOf(const MenubarShell& s, int id) {
    Statistics stats;
    stats.load(s.home / "statistics.dat");
    const auto& player = s.app->options.player;
    Counted c{stats.getStatsFor(player, id), {}};
    for (const auto& r : stats.prev_games[player])
        if (r.gameid == id) c.statuses.push_back(r.status);
    return c;
}

// Such a game is not held, also when holdGame() is asked directly (as the
// touch front end's pause asks it): a signal, the window's loss and the
// touch front end's Quit (Hold and quit there) end it as Quit does, and the
// deal is counted as Quit counts it. The options name no held game, and the
// held file of an earlier game, still in the folder, is neither restored nor
// said to be unreadable at the next start.
TEST(QuitPath, AGameThatCannotBeSavedIsNotHeld) {
    // Quit comes first: what it counts is the measure of the others.
    const std::pair<const char*, std::function<void(MenubarShell&, Application&)>> ends[] = {
        {"Quit",
         [](MenubarShell& s, Application&) {
             s.frontend.dialog_script.answerButton(0);  // discard the deal? OK
             s.menubar->run({"mQuit"});
         }},
        {"signal", [](MenubarShell&, Application& a) { a.endOnSignal(SIGTERM); }},
        {"window lost", [](MenubarShell&, Application& a) { holdOnWindowLoss(a); }},
        {"Hold and quit", [](MenubarShell& s, Application&) { s.menubar->run({"mHoldAndQuit"}); }},
    };
    std::optional<Counted> as_quit;
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        MenubarShell s;
        s.registrations = [base = s.registrations](GameManager& gm) {
            base(gm);
            gm.registerGame(testing_support::shellGameInfo<UnsaveableGame>(11, "Eleven"));
        };
        // An earlier game held, restored and quit: its file stays.
        s.script = {[](Application& a) { a.game->quitGame(0, nullptr, nullptr, 0, false, true); }};
        ASSERT_EQ(s.run({"--gameid=7"}), 0);
        s.restart();
        ASSERT_EQ(s.run({}), 0);
        ASSERT_EQ(s.played, (std::vector<int>{7}));
        const std::string held = readText(s.home / "holdgame.dat");

        s.restart();
        s.script = {[&, &end = end](Application& a) {
            s.menubar->run({"mDeal"});
            ASSERT_GT(a.game->stats.player_moves, 0);
            EXPECT_FALSE(a.holdGame());
            EXPECT_EQ(a.options.game_holded, 0);
            EXPECT_EQ(a.game->gstats.holded, 0);
            EXPECT_EQ(readText(s.home / "holdgame.dat"), held);
            end(s, a);
        }};
        ASSERT_EQ(s.run({"--gameid=11"}), 0);
        EXPECT_EQ(s.played, (std::vector<int>{11}));
        const std::string options = readText(s.home / "options.cfg");
        EXPECT_NE(options.find("game_holded = 0\n"), std::string::npos) << options;
        EXPECT_NE(options.find("last_gameid = 11\n"), std::string::npos) << options;
        EXPECT_EQ(readText(s.home / "holdgame.dat"), held) << "nothing was written over the earlier game";
        const Counted counted = countedOf(s, 11);
        if (!as_quit) {
            as_quit = counted;
            EXPECT_EQ(counted, (Counted{{0, 1}, {0}})) << "Quit counts the deal as lost";
        } else {
            EXPECT_EQ(counted, *as_quit);
        }

        s.restart();
        s.frontend.dialog_script.shown.clear();
        s.script = {[](Application& a) {
            EXPECT_EQ(a.game->id, 11);
            EXPECT_EQ(a.game->gstats.loaded, 0) << "a new deal";
            a.game->quitGame(0);
        }};
        ASSERT_EQ(s.run({}), 0);
        EXPECT_EQ(s.played, (std::vector<int>{11}));
        EXPECT_TRUE(boxesOf(s).empty());
        EXPECT_EQ(s.err.str().find("holdgame.dat"), std::string::npos) << s.err.str();
    }
}

}  // namespace
}  // namespace tavro
