// Lara's Game on the headless front end: registrations, the cards put aside
// in the deal, the spread of the active row, the active row through undo,
// redo and saved games, the stuck check, and the demonstration's win rates
// (a disabled test, run by hand).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/larasgame.h"
#include "games_test_util.h"

namespace tavro {

void registerLarasGameGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(LarasGameFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerLarasGameGames,
        {
            {37, "Lara's Game", "LarasGame", GT_2DECK_TYPE, 2, SL_BALANCED, {"Thirteen Packs", "Leoni's Own", "Weavers"}, 0},
            {13006, "Lara's Game Relaxed", "RelaxedLarasGame", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 1},
            {13007, "Lara's Game Doubled", "DoubleLarasGame", GT_4DECK_TYPE, 4, SL_BALANCED, {}, 2},
        },
        gamestest::kTableFlags, true);
}

TEST(LarasGameFamily, EveryGameHasItsRulesPage) { gamestest::expectRulesPages({registerLarasGameGames}); }

struct Lara : Bare {
    explicit Lara(int id = 37) : Bare(id) {}
    // The casts assume the fixture's game and talon are Lara's Game types, which holds for every
    // id the family registers.
    LarasGame_Talon& lt() { return static_cast<LarasGame_Talon&>(talon()); }
    LarasGame& lg() { return static_cast<LarasGame&>(g()); }
    // The cards put aside in the deal land on the last row, the one the deal leaves empty.
    Stack& aside() { return *g().s.rows.back(); }
    Stack& small(int k) { return reserve(k); }
};

TEST(LarasGame, ACardPutsCardsAsideByItsRankAndPlace) {
    struct Case {
        C card;
        int row;
        std::size_t aside;
    };
    // Each case gives the card under test, the row it is dealt to, and how many cards it puts
    // aside. For example, the Ace of Clubs puts 3 aside on row 0 but 2 on row 4.
    const std::vector<Case> cases{
        {{CLUB, ACE}, 0, 3},   {{CLUB, ACE}, 4, 2},  {{SPADE, KING}, 12, 2}, {{SPADE, KING}, 2, 1},
        {{HEART, QUEEN}, 3, 1}, {{HEART, 5}, 5, 1}, {{HEART, 5}, 2, 0},     {{DIAMOND, JACK}, 10, 2},
    };
    for (const Case& c : cases) {
        Lara b;
        // The stacks before the one under test get a low card that puts nothing aside.
        StackList stacks;
        for (int i = 0; i < c.row; ++i) stacks.push_back(&b.row(i));
        stacks.push_back(&b.row(c.row));
        // Cards go onto the talon from the tested row downward. The tested card therefore sits
        // deepest and reaches its row last, after the filler cards have gone to the lower rows.
        for (int i = c.row; i >= 0; --i)
            b.place(b.talon(), {i == c.row ? C{c.card.suit, c.card.rank, false} : C{i % 4, i % 3 + 1, false}});
        const std::size_t before = b.talon().cards.size();
        EXPECT_EQ(b.lt().dealToStacks(stacks), c.row + 1);
        EXPECT_EQ(b.aside().cards.size(), c.aside) << c.card.rank << " on row " << c.row;
        // The talon loses one card per stack dealt to, plus every card put aside.
        EXPECT_EQ(before - b.talon().cards.size(), c.row + 1 + c.aside);
    }
}

TEST(LarasGame, TheDealLeavesTheRowsAndAnEmptyTalonRow) {
    Dealt d(37);
    EXPECT_TRUE(d.g().s.rows.back()->cards.empty());
    std::size_t on_rows = 0;
    for (int i = 0; i < 13; ++i) {
        on_rows += d.row(i).cards.size();
        for (const AbstractCard* c : d.row(i).cards) EXPECT_TRUE(c->face_up);
    }
    // The rows and the talon share all 104 cards of the two decks. Nothing is put aside on a
    // reserve or left elsewhere.
    EXPECT_EQ(on_rows + d.talon().cards.size(), 104u);
    EXPECT_FALSE(static_cast<LarasGame&>(d.g()).active_row);
    for (int k = 0; k < 20; ++k) EXPECT_TRUE(d.reserve(k).cards.empty());
}

TEST(LarasGame, TheTalonCardSpreadsItsRowOnTheSmallReserves) {
    // A row of 24 cards: its top five double up on reserves 19 to 15.
    Lara b(13007);
    std::vector<C> row;
    for (int i = 0; i < 24; ++i) row.push_back({i % 4, 1 + i % 11});
    b.place(b.row(4), row);
    const CardList cards = b.row(4).cards;
    b.place(b.talon(), {{CLUB, 4, false}});
    b.g().dealCards();
    EXPECT_EQ(b.lg().active_row, 4);
    EXPECT_TRUE(b.row(4).cards.empty());
    EXPECT_EQ(b.small(0).cards.size(), 1u);
    for (int k = 1; k < 20; ++k) {
        // The row is dealt from its top card down onto reserves 19, 18, … 1 and then wraps. Cards
        // 23 to 19 go under, and cards 18 to 0 go on top. So reserve k holds card k - 1 on top,
        // and for k of 15 or more, card k + 4 beneath it.
        ASSERT_EQ(b.small(k).cards.size(), k >= 15 ? 2u : 1u) << k;
        EXPECT_EQ(b.small(k).cards.back(), cards[static_cast<std::size_t>(k - 1)]) << k;
        if (k >= 15) {
            EXPECT_EQ(b.small(k).cards.front(), cards[static_cast<std::size_t>(k + 4)]) << k;
        }
    }
    // The next talon card takes them back, the talon card under them.
    b.place(b.talon(), {{CLUB, 2, false}});
    b.g().dealCards();
    EXPECT_EQ(b.lg().active_row, 2);
    // The 24 spread cards come back with the first talon card, rank 4, at the bottom, making 25.
    ASSERT_EQ(b.row(4).cards.size(), 25u);
    EXPECT_EQ(b.row(4).cards.front()->rank, 4);
    // An empty row spreads nothing: the talon card lies alone.
    EXPECT_EQ(b.small(0).cards.size(), 1u);
    EXPECT_TRUE(b.small(1).cards.empty());
}

TEST(LarasGame, UndoRedoAndSavedGamesKeepTheActiveRow) {
    Dealt d(37, "7");
    LarasGame& lg = static_cast<LarasGame&>(d.g());
    d.g().dealCards();
    const std::optional<int> first = lg.active_row;
    ASSERT_TRUE(first);
    d.g().dealCards();
    const std::optional<int> second = lg.active_row;
    const std::string spread = gamestest::tableDump(d.g());
    d.g().undo();
    // One undo restores the row activated by the first click. A second undo clears it entirely.
    EXPECT_EQ(lg.active_row, first);
    d.g().undo();
    EXPECT_FALSE(lg.active_row);
    d.g().redo();
    d.g().redo();
    EXPECT_EQ(lg.active_row, second);
    EXPECT_EQ(gamestest::tableDump(d.g()), spread);

    // Loaded in mid-cycle, the next talon card sends the cards home.
    const std::string file = testing::TempDir() + "/laras.tvo";
    d.g()._saveGame(file);
    Dealt other(37, "9");
    other.g().restoreGame(*d.g()._loadGame(file));
    EXPECT_EQ(static_cast<LarasGame&>(other.g()).active_row, second);
    d.g().dealCards();
    other.g().dealCards();
    // After restoring, one more deal in each game gives identical tables. The spread row and the
    // talon both come from the file, not from the seed.
    EXPECT_EQ(gamestest::tableDump(other.g()), gamestest::tableDump(d.g()));
    // The rows are numbered 0 to 12, so 13 and -1 are out of range. A string is the wrong type.
    // Each must make loading throw.
    for (const Value& bad : {Value(13), Value(-1), Value("3")}) {
        gamestest::replaceLastSavedValue(file, bad);
        EXPECT_THROW(d.g()._loadGame(file), ReadError) << bad.repr();
    }
}

TEST(LarasGame, TheDemonstrationStopsDealingAfterFourHundredMoves) {
    Dealt d(37);
    // The 400-move limit applies only while a demonstration is attached. At move 399, or with no
    // demo, dealing stays allowed.
    d.g().moves.index = 400;
    EXPECT_TRUE(d.talon().canDealCards());
    d.g().demo = std::make_shared<GameDemo>();
    EXPECT_FALSE(d.talon().canDealCards());
    d.g().moves.index = 399;
    EXPECT_TRUE(d.talon().canDealCards());
    // Dropping the demo keeps it from reaching the rest of the fixture's teardown.
    d.g().demo.reset();
}

// The last talon card spreads a row; the demonstration plays it home instead
// of taking the empty talon for the end of the game.
TEST(LarasGame, TheDemonstrationPlaysTheLastSpreadRow) {
    // Foundations 0 to 3 are full downward runs and 5 to 7 are full upward runs. Foundation 4
    // starts with the Ace of Clubs, and row 12 holds the remaining clubs up to the Queen, so the
    // single talon card decides the game.
    Lara b;
    for (int suit = 0; suit < 4; ++suit) {
        b.place(b.foundation(suit), Bare::run(suit, KING, ACE));
        if (suit > 0) {
            std::vector<C> up;
            for (int r = ACE; r <= KING; ++r) up.push_back({suit, r});
            b.place(b.foundation(4 + suit), up);
        }
    }
    b.place(b.foundation(4), {{CLUB, ACE}});
    std::vector<C> clubs;
    for (int r = 1; r < QUEEN + 1; ++r) clubs.push_back({CLUB, r});
    b.place(b.row(12), clubs);
    ASSERT_EQ(b.talon().cards.size(), 1u);
    b.g().startDemo(0);
    // Draining the event loop lets the demonstration play to its end before the win is checked.
    b.app.loop.runPending();
    EXPECT_TRUE(b.g().isGameWon());
}

TEST(LarasGame, AMoveStillRunsTheStuckCheck) {
    Lara b;
    b.place(b.row(0), {{CLUB, ACE}});
    while (!b.talon().cards.empty()) b.aside().addCard(b.talon().removeCard());
    b.play(b.row(0), b.foundation(4));
    EXPECT_TRUE(b.g().stuck);
}

TEST(LarasGame, TheExtraReserveTakesRowCardsOnly) {
    Lara b(13006);
    // In the relaxed game, the extra reserve is the last reserve.
    Stack& extra = *b.g().s.reserves.back();
    b.place(b.row(0), {{CLUB, 5}});
    b.place(b.small(3), {{CLUB, 6}});
    EXPECT_TRUE(extra.acceptsCards(&b.row(0), {b.row(0).cards.back()}));
    EXPECT_FALSE(extra.acceptsCards(&b.small(3), {b.small(3).cards.back()}));
    b.play(b.row(0), extra);
    // Once the extra reserve holds one card it refuses another, whatever stack it comes from.
    EXPECT_FALSE(extra.acceptsCards(&b.row(1), {b.small(3).cards.back()})) << "one card only";
}

TEST(LarasGame, ARedealGathersTheRowsAndDealsAgain) {
    Dealt d(13006);
    while (!d.talon().cards.empty()) d.g().dealCards();
    // A non-empty first reserve shows that the last talon card left a row spread.
    ASSERT_FALSE(d.g().s.reserves.front()->cards.empty());
    d.g().dealCards();  // the spread row goes home, then the redeal
    for (int k = 0; k < 20; ++k) EXPECT_TRUE(d.reserve(k).cards.empty());
    EXPECT_EQ(d.talon().round, 2);
    EXPECT_FALSE(d.talon().cards.empty());
    EXPECT_FALSE(static_cast<LarasGame&>(d.g()).active_row);
    EXPECT_TRUE(d.g().s.rows.back()->cards.empty());
}

TEST(LarasGame, HighlightingFollowsTheFoundationsModulus) {
    Dealt d(37);
    const auto& lg = d.g();
    const AbstractCard& k = *d.card(CLUB, KING);
    const AbstractCard& a = *d.card(CLUB, ACE);
    const AbstractCard& q = *d.card(SPADE, QUEEN);
    // The King on a foundation and an Ace of the same suit highlight as a match, because the
    // foundation's ranks wrap round.
    EXPECT_TRUE(lg.shallHighlightMatch(d.foundation(0), k, d.row(0), a)) << "King and Ace wrap";
    EXPECT_FALSE(lg.shallHighlightMatch(d.foundation(0), k, d.row(0), q)) << "another suit";
    EXPECT_FALSE(lg.shallHighlightMatch(d.row(1), k, d.row(0), a)) << "no foundation";
}

TEST(LarasGameDemo, DISABLED_WinRates) {
    // Prints win rates for the ids that demoIds picks from the family under the TAVRO_DEMO_IDS
    // variable name.
    gamestest::printDemoWinRates(gamestest::demoIds("TAVRO_DEMO_IDS", gamestest::familyIds({registerLarasGameGames})));
}

}  // namespace
}  // namespace tavro
