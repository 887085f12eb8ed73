// The rule hooks' defaults, the result of a deal with its announcement and
// statistics, and automatic play, on small tables laid out card by card.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core_testgame.h"
#include "engine/stacks/stackkinds.h"
#include "kinds_testgame.h"

namespace tavro {
namespace {

using kindstest::C;
using kindstest::KindGame;
using kindstest::Table;

// Talon with a waste, four foundations up by suit, three rows down by
// alternate colour and one reserve, grouped as the standard layouts do.
void smallTable(KindGame& g) {
    g.s.talon = &g.add<WasteTalonStack>(10, 10, {.max_rounds = 1});
    g.s.waste = &g.add<WasteStack>(100, 10);
    g.addFoundations<SS_FoundationStack>(4);
    g.addRows<AC_RowStack>(3);
    g.s.reserves.push_back(&g.add<ReserveStack>(700, 10));
    g.sg.talonstacks = {g.s.talon, g.s.waste};
    g.sg.dropstacks = g.s.rows;
    g.sg.dropstacks.push_back(g.s.reserves[0]);
    g.sg.dropstacks.push_back(g.s.waste);
    g.sg.openstacks = g.s.foundations;
    g.sg.openstacks.insert(g.sg.openstacks.end(), g.s.rows.begin(), g.s.rows.end());
    g.sg.openstacks.push_back(g.s.reserves[0]);
    g.sg.reservestacks = g.s.reserves;
}

struct Small : Table {
    Small() : Table(smallTable) {
        app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        newDeal();
        emptyTable();
    }
    Stack& row(int i) { return *g().s.rows[static_cast<size_t>(i)]; }
    Stack& foundation(int suit) { return *g().s.foundations[static_cast<size_t>(suit)]; }

    // Every card on its foundation except the King of Hearts, which waits on row 0.
    void allButOneHome() {
        for (int suit : {CLUB, SPADE, HEART, DIAMOND}) {
            std::vector<C> run;
            for (int r = ACE; r <= (suit == HEART ? QUEEN : KING); ++r) run.push_back({suit, r});
            place(foundation(suit), run);
        }
        place(row(0), {{HEART, KING}});
    }
    void playLastCard() { row(0).playMoveMove(1, foundation(HEART)); }
};

template <class T>
bool holds(MoveHistory::Entry entry, size_t i) {
    return i < entry.size() && std::holds_alternative<T>(entry[i]);
}

// Clubs Four lies face down under the Eight of Hearts, so moving the Eight onto the Nine uncovers
// it and the engine flips it automatically; that flip lands in the player's history entry, not in
// an entry of its own.
TEST(AutoPlay, FlipAfterAPlayersMoveJoinsThatMoveAndUndoesWithIt) {
    Small t;
    Game& g = t.g();
    // The third member of a card is its face, so false lays the Four face down.
    t.place(t.row(0), {{CLUB, 4, false}, {HEART, 8}});
    t.place(t.row(1), {{SPADE, 9}});
    t.row(0).playMoveMove(1, t.row(1));

    ASSERT_EQ(g.moves.history.size(), 1u);
    const MoveHistory::Entry entry = g.moves.history[0];
    ASSERT_EQ(entry.size(), 2u);
    EXPECT_TRUE(holds<AMoveMove>(entry, 0));
    EXPECT_TRUE(holds<ASingleFlipMove>(entry, 1));
    EXPECT_EQ(kindstest::pile(t.row(0)), (std::vector<std::tuple<int, int, bool>>{{CLUB, 4, true}}));

    // One undo reverts the whole entry, the flip as well as the move, which puts the Four face
    // down again under the Eight.
    g.undo();
    EXPECT_EQ(kindstest::pile(t.row(0)),
              (std::vector<std::tuple<int, int, bool>>{{CLUB, 4, false}, {HEART, 8, true}}));
}

// Ranks count from zero here, as the Ace-then-1 runs elsewhere show, so row 2 holds the Four,
// Three and Two of Clubs with the Two on top. The Clubs Ace is already home, so all three drop
// after the player's move.
TEST(AutoPlay, EveryAutomaticDropIsAnEntryOfItsOwn) {
    Small t;
    Game& g = t.g();
    t.app.options.autodrop = true;
    t.place(t.foundation(CLUB), {{CLUB, ACE}});
    t.place(t.row(2), {{CLUB, 3}, {CLUB, 2}, {CLUB, 1}});
    t.place(t.row(0), {{HEART, 8}});
    t.place(t.row(1), {{SPADE, 9}});
    t.row(0).playMoveMove(1, t.row(1));

    // Entry 0 is the player's move; entries 1 to 3 are the three drops, each a single move, ending
    // with Ace to Four (4 cards) on the Clubs foundation.
    ASSERT_EQ(g.moves.history.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        ASSERT_EQ(g.moves.history[i].size(), 1u) << i;
        EXPECT_TRUE(holds<AMoveMove>(g.moves.history[i], 0));
    }
    EXPECT_EQ(t.foundation(CLUB).cards.size(), 4u);
    EXPECT_TRUE(t.row(2).cards.empty());
    int drops = 0;
    // Each drop plays the "autodrop" sample once, so three drops give exactly three plays.
    for (const auto& p : t.app.sound.played) drops += p.name == "autodrop";
    EXPECT_EQ(drops, 3);
}

TEST(AutoPlay, DealsOnlyIntoAnEmptyWaste) {
    Small t;
    Game& g = t.g();
    // The table was emptied, so the waste starts empty and the first automatic deal turns one card
    // onto it. The second deal and the later autoPlay find the waste occupied and deal nothing,
    // which leaves it at one card.
    EXPECT_EQ(g._autoDeal(false), 1);
    EXPECT_EQ(g.s.waste->cards.size(), 1u);
    EXPECT_EQ(g._autoDeal(false), 0);
    EXPECT_EQ(g.autoPlay(0, 0, 1), 0);
    EXPECT_EQ(g.s.waste->cards.size(), 1u);
}

TEST(AutoPlay, AGameWithoutWasteNeverDeals) {
    // This table has a row-dealing talon and no waste, so autoPlay must never take cards from its
    // talon.
    Table t([](KindGame& g) {
        g.s.talon = &g.add<DealRowTalonStack>(10, 10);
        g.addRows<AC_RowStack>(3);
        g.sg.dropstacks = g.s.rows;
        g.sg.openstacks = g.s.rows;
    });
    t.newDeal();
    Game& g = t.g();
    const size_t before = g.s.talon->cards.size();
    EXPECT_EQ(g.autoPlay(0, 0, 1), 0);
    EXPECT_EQ(g.s.talon->cards.size(), before);
}

TEST(AutoPlay, TheDropCommandForcesDropsAtTheMediumSpeedLowered) {
    Small t;
    Game& g = t.g();
    t.app.options.animations = 3;
    int seen = -1;
    // The hook only notes the animation option at the moment the stacks are gathered, then defers
    // to the base getAutoStacks, so the drop itself proceeds normally. Inside autoDrop the option
    // reads 2, one below the 3 set above, and afterwards it is back at 3.
    t.g().autostacks = [&](const KindGame& k) {
        seen = t.app.options.animations;
        return k.Game::getAutoStacks();
    };
    t.place(t.row(0), {{DIAMOND, ACE}});
    g.autoDrop();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(t.app.options.animations, 3);
    EXPECT_EQ(t.foundation(DIAMOND).cards.size(), 1u);
}

TEST(Changed, CountsOnlyWhatThePlayerDid) {
    Small t;
    Game& g = t.g();
    // A fresh deal's opening automatic play does not count as a player change, so changed()
    // reports 0.
    t.newDeal();  // the opening automatic play alone
    EXPECT_EQ(g.changed(), 0);
    t.emptyTable();
    t.place(t.row(0), {{HEART, 8}});
    t.place(t.row(1), {{SPADE, 9}});
    t.row(0).playMoveMove(1, t.row(1));
    EXPECT_EQ(g.changed(), 2);
    // After a restart, changed() reports 1 and changed(true) reports 0, so the flag decides
    // whether the restart itself counts.
    g.restartGame();
    EXPECT_EQ(g.changed(), 1);
    EXPECT_EQ(g.changed(true), 0);
}

TEST(WinStatus, TheCountersDecideBetweenPerfectWonAndLost) {
    struct Case {
        const char* name;
        void (*spoil)(GameStatsStruct&);
        bool free_hint;
        Game::WinStatus expected;
    };
    // Each expected status holds whether the deal is won, a numeric grade (2 perfect, 1 won, 0
    // lost) and the matching constant. Any assist downgrades a perfect game to won. A paid hint or
    // a demo move turns it into a loss. The free_hint option rescues hints only: a demo move is
    // still a loss with it on.
    const Case cases[] = {
        {"nothing used", [](GameStatsStruct&) {}, false, {true, 2, U_PERFECT}},
        {"one undo", [](GameStatsStruct& s) { s.undo_moves = 1; }, false, {true, 1, U_WON}},
        {"a bookmark jump", [](GameStatsStruct& s) { s.goto_bookmark_moves = 1; }, false, {true, 1, U_WON}},
        {"piles highlighted", [](GameStatsStruct& s) { s.highlight_piles = 1; }, false, {true, 1, U_WON}},
        {"cards highlighted", [](GameStatsStruct& s) { s.highlight_cards = 1; }, false, {true, 1, U_WON}},
        {"a shuffle", [](GameStatsStruct& s) { s.shuffle_moves = 1; }, false, {true, 1, U_WON}},
        {"a peek", [](GameStatsStruct& s) { s.peeks = 1; }, false, {true, 1, U_WON}},
        {"a paid hint", [](GameStatsStruct& s) { s.hints = 1; }, false, {true, 0, U_LOST}},
        {"a free hint", [](GameStatsStruct& s) { s.hints = 1; }, true, {true, 1, U_WON}},
        {"a demo move", [](GameStatsStruct& s) { s.demo_moves = 1; }, true, {true, 0, U_LOST}},
    };
    for (const Case& c : cases) {
        Small t;
        t.allButOneHome();
        // The King of Hearts goes straight onto its foundation, which completes the deal without a
        // player move.
        t.place(t.foundation(HEART), {{HEART, KING}});
        t.app.options.free_hint = c.free_hint;
        c.spoil(t.g().stats);
        EXPECT_EQ(t.g().getWinStatus(), c.expected) << c.name;
    }
    // A deal with one card still out counts as not won and grades 0, however clean its counters
    // are.
    Small unfinished;
    unfinished.allButOneHome();
    EXPECT_EQ(unfinished.g().getWinStatus(), (Game::WinStatus{false, 0, U_LOST}));
}

TEST(CheckForWin, AnnouncesTheResultWithItsDialog) {
    struct Case {
        const char* name;
        void (*prepare)(Small&);
        const char* title;
        const char* sample;
        std::string text_part;
        std::vector<std::optional<std::string>> buttons;
        int logo;  // -1: the information icon
    };
    // A nullopt entry stands for an absent button: won games offer no Restart, and lost ones
    // (below) offer no Back to game.
    const std::vector<std::optional<std::string>> won_buttons{"&New game", std::nullopt, "&Back to game",
                                                              "&Cancel"};
    const Case cases[] = {
        {"perfect", [](Small&) {}, "Game won", "gameperfect", "Congratulations, this\nwas a truly perfect game!",
         won_buttons, 5},
        {"after an undo", [](Small& t) { t.g().stats.undo_moves = 1; }, "Game won", "gamewon",
         "Congratulations, you did it!", won_buttons, 4},
        {"after a paid hint", [](Small& t) { t.g().stats.hints = 1; }, "Game finished", "gamelost",
         "Game finished, but not without my help...\n\nYou used 1 hint(s) during this game.",
         {"&New game", "&Restart", std::nullopt, "&Cancel"}, -1},
        {"after hints and the demo",
         [](Small& t) {
             // Counters of demo moves made before the player's first move are dropped by it.
             t.place(t.row(1), {{HEART, QUEEN}});
             // The Queen of Hearts is played by the player first, then the counters are set, so
             // they survive to the win check. The result is two hints and one demo move, as the
             // expected text shows.
             t.row(1).playMoveMove(1, t.foundation(HEART));
             t.g().stats.hints = 2;
             t.g().stats.demo_moves = 1;
         },
         "Game finished", "gamelost", "You used 2 hint(s) and the demo during this game.",
         {"&New game", "&Restart", std::nullopt, "&Cancel"}, -1},
        {"lost, with the result recorded already",
         [](Small& t) {
             t.g().stats.hints = 1;
             // With the loss already recorded, the announcement falls back to the plain
             // "gamefinished" sample and a Close button.
             t.g().gstats.updated = U_LOST;
         },
         "Game finished",
         "gamefinished", "\nGame finished\n", {"&New game", std::nullopt, std::nullopt, "&Close"}, -1},
    };
    for (const Case& c : cases) {
        Small t;
        // Every sample is enabled so that the announcement's sample reaches the sound log.
        for (auto& [name, on] : t.app.options.sound_samples) on = true;
        t.allButOneHome();
        c.prepare(t);
        t.playLastCard();
        Game& g = t.g();
        EXPECT_TRUE(g.finished) << c.name;
        ASSERT_EQ(t.app.dialog_script.shown.size(), 1u) << c.name;
        const MessageDialogArgs& box = t.app.dialog_script.shown[0].args;
        EXPECT_EQ(box.title, c.title) << c.name;
        EXPECT_NE(box.text.find(c.text_part), std::string::npos) << c.name << ": " << box.text;
        EXPECT_EQ(box.strings, c.buttons) << c.name;
        // Perfect games show logo 5 and plain wins logo 4. Lost games carry the "info" bitmap
        // instead of a logo.
        if (c.logo >= 0)
            EXPECT_EQ(box.image, t.app.pictures.logos[static_cast<size_t>(c.logo)]) << c.name;
        else
            EXPECT_EQ(box.bitmap, "info") << c.name;
        ASSERT_FALSE(t.app.sound.played.empty());
        EXPECT_EQ(t.app.sound.played.back().name, c.sample) << c.name;
        EXPECT_EQ(t.app.sound.played.back().priority, 1000);
        // A finished deal announces nothing more.
        EXPECT_EQ(g.checkForWin(), 1);
        EXPECT_EQ(t.app.dialog_script.shown.size(), 1u) << c.name;
    }
}

TEST(CheckForWin, AWinGivesThePlayingTimeAndMovesAndRecordsTheResult) {
    Small t;
    t.allButOneHome();
    // The clock advances 65 seconds before the single move, which reads as 1:05 in the win text.
    t.app.advance(65);
    t.playLastCard();
    const std::string text = t.app.dialog_script.shown.at(0).args.text;
    EXPECT_NE(text.find("Your playing time is 1:05\nfor 1 move."), std::string::npos) << text;
    ASSERT_EQ(t.app.statistics.updates.size(), 1u);
    // Status 2 is the same grade getWinStatus gives a perfect game.
    EXPECT_EQ(t.app.statistics.updates[0].status, 2);
    EXPECT_EQ(t.g().gstats.updated, U_PERFECT);
    // The clock stopped with the win.
    t.app.advance(30);
    EXPECT_EQ(t.g().getTime(), "1:05");
}

TEST(CheckForWin, TheDialogsButtonsStartANewDealOrTheSameAgain) {
    // Button 0 is New game and button 1 is Restart. Only Restart keeps the deal's initial seed and
    // counts one restart; both leave an unfinished deal at move index 0.
    for (int button : {0, 1}) {
        Small t;
        t.app.gamerandom = &t.app.random;
        const mpz_class seed = t.g().random->initial_seed;
        t.allButOneHome();
        t.app.dialog_script.answerButton(button);
        t.playLastCard();
        Game& g = t.g();
        EXPECT_FALSE(g.finished) << button;
        EXPECT_EQ(g.moves.index, 0);
        EXPECT_EQ(g.random->initial_seed == seed, button == 1) << button;
        EXPECT_EQ(g.gstats.restarted, button == 1 ? 1 : 0);
    }
}

TEST(CheckForWin, DuringTheDemoAWonDealIsLostAndNothingIsShown) {
    Small t;
    t.allButOneHome();
    Game& g = t.g();
    g.demo = std::make_shared<GameDemo>();
    t.place(t.row(1), {{HEART, QUEEN}});
    // With a demo attached, this move counts as a demo move rather than a player move.
    t.row(1).playMoveMove(1, t.foundation(HEART));  // a first demo move
    EXPECT_EQ(g.stats.demo_moves, 1);
    // moveMove puts the last card home without a player move, so the test calls checkForWin
    // itself. During a demo the win check returns 0, shows nothing and leaves the deal unfinished.
    t.row(0).moveMove(1, t.foundation(HEART));
    EXPECT_EQ(g.checkForWin(), 0);
    EXPECT_TRUE(t.app.dialog_script.shown.empty());
    EXPECT_FALSE(g.finished);
}

TEST(UpdateStats, TheTopListMessageNamesTheRanksReached) {
    struct Case {
        // The pair holds the ranks reached for playing time and for moves, in that order. A 0 in
        // either place, or no pair at all, means that list was not reached and adds no line to the
        // message.
        std::optional<std::pair<int, int>> ranks;
        std::string message;
    };
    const Case cases[] = {
        {std::pair(3, 5),
         "\nYou have reached\n# 3 in the top 10 of playing time\nand # 5 in the top 10 of moves."},
        {std::pair(3, 0), "\nYou have reached\n# 3 in the top 10 of playing time."},
        {std::pair(0, 5), "\nYou have reached\n# 5 in the top 10 of moves."},
        {std::pair(0, 0), ""},
        {std::nullopt, ""},
    };
    for (const Case& c : cases) {
        Small t;
        t.app.statistics.top_ranks = c.ranks;
        // The status field shows the total of the two preset counts, then the counts themselves: 4
        // + 2 = 6 gives "6: 4/2".
        t.app.statistics.counts[{t.app.options.player, t.info.id}] = {4, 2};
        t.place(t.row(0), {{HEART, 8}});
        t.place(t.row(1), {{SPADE, 9}});
        t.row(0).playMoveMove(1, t.row(1));
        Game& g = t.g();
        EXPECT_EQ(g.updateStats(), c.message);
        ASSERT_EQ(t.app.statistics.updates.size(), 1u);
        // Status 0 records a played, unfinished deal as lost.
        EXPECT_EQ(t.app.statistics.updates[0].status, 0);
        EXPECT_EQ(t.app.statistics.updates[0].player, t.app.options.player);
        EXPECT_EQ(t.app.status.fields["stats"], "6: 4/2");
        EXPECT_EQ(g.gstats.updated, U_LOST);
        // Recorded once: the deal is no longer changed.
        EXPECT_EQ(g.updateStats(), "");
        EXPECT_EQ(t.app.statistics.updates.size(), 1u);
    }
}

TEST(UpdateStats, ADealLeftWithoutResult) {
    Small t;
    Game& g = t.g();
    // An untouched deal is recorded as -1, and one with the loaded counter set as -2. With
    // update_player_stats off, nothing is written, so the count stays at two.
    g.updateStats();
    ASSERT_EQ(t.app.statistics.updates.size(), 1u);
    EXPECT_EQ(t.app.statistics.updates[0].status, -1);

    g.gstats.loaded = 1;
    g.updateStats();
    EXPECT_EQ(t.app.statistics.updates.back().status, -2);

    t.app.options.update_player_stats = false;
    g.updateStats();
    EXPECT_EQ(t.app.statistics.updates.size(), 2u);
}

TEST(UpdateStats, TheDemoRecordsItsOwnResultOnce) {
    Small t;
    Game& g = t.g();
    // The demo's result is recorded once, with no player attached and status 0. demo_updated then
    // blocks the second call.
    g.updateStats(1);
    g.updateStats(1);
    ASSERT_EQ(t.app.statistics.updates.size(), 1u);
    EXPECT_EQ(t.app.statistics.updates[0].player, std::nullopt);
    EXPECT_EQ(t.app.statistics.updates[0].status, 0);
    EXPECT_EQ(g.stats.demo_updated, U_LOST);
}

TEST(QuickPlayScore, PrefersPilesThenEmptyPilesThenReserves) {
    Small t;
    Game& g = t.g();
    Stack& reserve = *g.s.reserves[0];
    t.place(t.row(0), {{SPADE, 9}, {HEART, 8}});
    t.place(t.row(1), {{HEART, 5}});
    struct Case {
        const char* name;
        const Stack& to;
        int standard;
        int spider;
    };
    // Moving the Eight of Hearts (row 0) onto each target.
    const Case cases[] = {
        {"row of the same suit", t.row(1), 1002, 1003},
        {"empty row", t.row(2), 1001, 1001},
        {"empty reserve", reserve, 1000, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.getQuickPlayScore(1, t.row(0), c.to), c.standard) << c.name;
        EXPECT_EQ(g._getSpiderQuickPlayScore(1, t.row(0), c.to), c.spider) << c.name;
    }
    // The run's lowest card decides the suit bonus.
    EXPECT_EQ(g._getSpiderQuickPlayScore(2, t.row(0), t.row(1)), 1002);
    t.place(reserve, {{CLUB, 2}});
    // An occupied reserve scores 999 under both schemes, below an empty one.
    EXPECT_EQ(g.getQuickPlayScore(1, t.row(0), reserve), 999);
    EXPECT_EQ(g._getSpiderQuickPlayScore(1, t.row(0), reserve), 999);
}

TEST(Scores, CasinoScoreFoundationDirectionAndBalance) {
    Small t;
    Game& g = t.g();
    // With no foundation holding more than an Ace, the direction stays 0. Ace to Five of Spades
    // makes it 1.
    EXPECT_EQ(g.getFoundationDir(), 0);
    t.place(t.foundation(CLUB), {{CLUB, ACE}});
    EXPECT_EQ(g.getFoundationDir(), 0);
    t.place(t.foundation(SPADE), {{SPADE, ACE}, {SPADE, 1}, {SPADE, 2}, {SPADE, 3}, {SPADE, 4}});
    EXPECT_EQ(g.getFoundationDir(), 1);
    t.place(t.foundation(HEART), {{HEART, ACE}, {HEART, 1}, {HEART, 2}, {HEART, 3}});
    // Ten cards lie on the foundations (1 + 5 + 4). With the later empty deal at −52, each card is
    // worth 5: 50 − 52 = −2.
    EXPECT_EQ(g.getGameScoreCasino(), -2);
    EXPECT_EQ(g.getGameScore(), std::nullopt);

    // The balance updates only for a random deal that was not loaded. A deal chosen by number, or
    // one loaded from a file, skips it.
    EXPECT_TRUE(g.shallUpdateBalance());
    g.random->origin = RandomBase::ORIGIN_SELECTED;
    EXPECT_FALSE(g.shallUpdateBalance());
    g.random->origin = RandomBase::ORIGIN_RANDOM;
    g.gstats.loaded = 1;
    EXPECT_FALSE(g.shallUpdateBalance());
}

class CasinoGame : public coretest::TestGame {
public:
    using TestGame::TestGame;
    // Balance equals the casino score, so a deal ended with no cards home leaves −52.
    int getGameBalance() const override { return getGameScoreCasino(); }
};

TEST(Scores, TheEndOfADealAddsTheBalanceUnlessChosenByNumber) {
    coretest::BasicTable<CasinoGame> t;
    t.app.gamerandom = &t.app.random;
    t.game->newGame();
    // Ending a random deal adds its −52 to the total, session and per-game balances alike.
    t.game->endGame();
    EXPECT_EQ(t.app.statistics.total_balance[t.info.id], -52);
    EXPECT_EQ(t.app.statistics.session_balance[t.info.id], -52);
    EXPECT_EQ(t.app.statistics.gameid_balance, -52);

    t.deal("123456");
    t.game->random->origin = RandomBase::ORIGIN_SELECTED;
    // A deal chosen by number adds nothing on ending, so the total stays at −52.
    t.game->endGame();
    EXPECT_EQ(t.app.statistics.total_balance[t.info.id], -52);
}

}  // namespace
}  // namespace tavro
