// The Aces Up family on the headless front end: registrations, the discard
// test, the rows, the talons, the wins, the pairs of Cover and Deck, and the
// demonstration's win rates (a disabled test, run by hand).
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/paths.h"
#include "engine/core/gamedb.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can pass the family's registration function to the helpers.
void registerAcesUpGames(GameManager& gm);

namespace test_acesup {
namespace {

using testing_cards::C;

struct Table : gamestest::SoundTable {
    // Each table starts from the same numbered deal and is cleared at once, so a test sees only
    // the cards it places.
    explicit Table(int id, const std::string& number = "123456") : SoundTable(id, number) { clear(); }
    // Erases talon cards from the front, the bottom, until n remain, so later deals still draw the
    // talon's top cards in order.
    void keepTalon(size_t n) {
        while (talon().cards.size() > n) talon().cards.erase(talon().cards.begin());
    }
};

TEST(AcesUpFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerAcesUpGames,
        {
            {903, "Aces Up", "AcesUp", GT_1DECK_TYPE, 1, SL_LUCK, {"Aces High", "Drivel"}, 0},
            {206, "Fortunes", "Fortunes", GT_1DECK_TYPE, 1, SL_LUCK, {}, 0},
            {213, "Russian Aces", "RussianAces", GT_1DECK_TYPE, 1, SL_LUCK, {}, 0},
            {353, "Aces Up 5", "AcesUp5", GT_1DECK_TYPE, 1, SL_LUCK, {}, 0},
            {583, "Firing Squad", "FiringSquad", GT_1DECK_TYPE, 1, SL_BALANCED, {}, 0},
            {552, "Cover", "Cover", GT_1DECK_TYPE, 1, SL_LUCK, {}, 0},
            {684, "Deck", "Deck", GT_1DECK_TYPE, 1, SL_LUCK, {"Affinity", "Suits Up"}, 0},
            {130,
             "Perpetual Motion",
             "PerpetualMotion",
             GT_1DECK_TYPE,
             1,
             SL_MOSTLY_LUCK,
             {"First Law", "Narcotic"},
             -1},
            {934, "Valentine", "Valentine", GT_1DECK_TYPE, 1, SL_LUCK, {}, -1},
            {756, "Tabby Cat", "TabbyCat", GT_1DECK_TYPE, 1, SL_MOSTLY_SKILL, {}, 0},
            {757, "Manx", "Manx", GT_1DECK_TYPE, 1, SL_MOSTLY_SKILL, {}, 0},
            {758, "Maine Coon", "MaineCoon", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL, {}, 0},
        },
        ~(GT_POPULAR | GT_CHILDREN));
}

TEST(AcesUpFamily, EveryGameHasItsRulesPage) {
    gamestest::expectRulesPages({registerAcesUpGames});
}

// Row 0's top card may be discarded only when another row's top card is a higher card of its suit,
// the Ace ranking highest; a higher card buried or in the same row does not count, and an Ace
// never goes.
TEST(AcesUp, TheDiscardTestLooksAtTheOtherRowsTopCards) {
    struct Case {
        const char* what;
        std::vector<C> row0, row1;  // row 0 offers its top card
        bool discards;
    };
    const std::vector<Case> cases{
        {"a higher heart on another row", {{HEART, 4}}, {{HEART, 9}}, true},
        {"the Ace of hearts on another row", {{HEART, KING}}, {{HEART, ACE}}, true},
        {"a lower heart", {{HEART, 9}}, {{HEART, 4}}, false},
        {"a higher card of another suit", {{HEART, 4}}, {{CLUB, 9}}, false},
        {"an Ace never goes", {{HEART, ACE}}, {{HEART, KING}}, false},
        {"the higher heart lies buried", {{HEART, 4}}, {{HEART, 9}, {CLUB, 2}}, false},
        {"two hearts in the same row", {{HEART, 9}, {HEART, 4}}, {}, false},
    };
    for (int id : {903, 206, 213, 353, 583}) {
        for (const Case& c : cases) {
            Table t(id);
            t.place(t.row(0), c.row0);
            t.place(t.row(1), c.row1);
            EXPECT_EQ(t.accepts(t.foundation(0), t.row(0)), c.discards) << id << ": " << c.what;
        }
    }
}

// A click on row 0 discards its rank 4 heart because row 1 shows a higher heart, counting one card
// home and one autodrop sound; a call without an event, as in automatic play, returns 0.
TEST(AcesUp, AClickDiscardsAndOnlyAnEmptyRowTakesACard) {
    Table t(903);
    t.place(t.row(0), {{HEART, 4}});
    t.place(t.row(1), {{HEART, 9}});
    t.place(t.row(2), {{CLUB, 3}, {SPADE, 5}});
    // Row 1's card may not go onto row 2's cards but may go into the empty row 3.
    EXPECT_FALSE(t.accepts(t.row(1), t.row(2)));
    EXPECT_TRUE(t.accepts(t.row(3), t.row(2)));
    EXPECT_EQ(t.row(0).clickHandler(nullptr), 0) << "automatic play never discards";
    const Event click{0, 0};
    EXPECT_EQ(t.row(0).clickHandler(&click), 1);
    EXPECT_EQ(t.home(), 1u);
    EXPECT_EQ(t.sounds("autodrop"), 1);
    EXPECT_EQ(t.row(1).clickHandler(&click), 0);
}

// A two-card run of mixed suits may leave a Fortunes row for an empty one, while Aces Up refuses
// to lift it.
TEST(AcesUp, FortunesMovesAnyRunOntoAnEmptyRow) {
    Table t(206);
    t.place(t.row(0), {{CLUB, 3}, {HEART, 9}, {SPADE, 5}});
    const CardList two = Table::top(t.row(0), 2);
    EXPECT_TRUE(t.row(0).canMoveCards(two));
    EXPECT_TRUE(t.row(1).acceptsCards(&t.row(0), two));
    Table up(903);
    up.place(up.row(0), {{CLUB, 3}, {HEART, 9}, {SPADE, 5}});
    EXPECT_FALSE(up.row(0).canMoveCards(Table::top(up.row(0), 2)));
}

TEST(AcesUp, TheTalonDealsToTheFirstRowsAndRussianAcesToTheEmptyOnesFirst) {
    Table t(903);
    t.keepTalon(2);
    t.g().dealCards();
    EXPECT_EQ(t.row(0).cards.size(), 1u);
    EXPECT_EQ(t.row(1).cards.size(), 1u);
    EXPECT_TRUE(t.row(2).cards.empty());

    Table r(213);
    r.place(r.row(0), {{CLUB, 3}});
    r.place(r.row(2), {{CLUB, 4}});
    // Rows 1 and 3 are empty, so the first deal serves only them and every row holds one card; the
    // next, with none empty, gives each row one more.
    r.g().dealCards();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.row(i).cards.size(), 1u) << i;
    r.g().dealCards();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.row(i).cards.size(), 2u) << i;
}

// The 48 cards of ranks 1 to 12 lie on foundation 0; with two Aces in each of rows 0 and 1 only
// Aces Up 5 counts as won.
TEST(AcesUp, WonWithTheFourAcesAloneOrInAcesUp5With48Discarded) {
    for (int id : {903, 353}) {
        Table t(id);
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 1; rank < 13; ++rank) t.place(t.foundation(0), {{suit, rank}});
        t.place(t.row(0), {{CLUB, ACE}, {SPADE, ACE}});
        t.place(t.row(1), {{HEART, ACE}, {DIAMOND, ACE}});
        EXPECT_EQ(t.g().isGameWon(), id == 353) << id;
        t.place(t.row(2), {{SPADE, ACE}});
        t.place(t.row(3), {{DIAMOND, ACE}});
        EXPECT_TRUE(t.g().isGameWon()) << id;
    }
}

// The reserve's card stays even with a higher heart on row 1, while the same card on a row may go.
TEST(AcesUp, FiringSquadDiscardsFromTheRowsOnly) {
    Table t(583);
    t.place(t.row(1), {{HEART, 9}});
    t.place(t.reserve(), {{HEART, 4}});
    EXPECT_FALSE(t.accepts(t.foundation(0), t.reserve()));
    t.place(t.row(0), {{HEART, 4}});
    EXPECT_TRUE(t.accepts(t.foundation(0), t.row(0)));
}

// The hearts pair goes home with one droppair sound while a club is refused; each emptied row
// takes one of the two talon cards at once, leaving the talon empty and unable to deal.
TEST(AcesUp, CoverPairsOneSuitAndRefillsBothRows) {
    Table t(552);
    t.place(t.row(0), {{HEART, 4}});
    t.place(t.row(3), {{HEART, KING}});
    t.place(t.row(1), {{CLUB, 4}});
    t.place(t.row(2), {{SPADE, 9}});
    EXPECT_FALSE(t.accepts(t.row(0), t.row(1)));
    ASSERT_TRUE(t.accepts(t.row(0), t.row(3)));
    t.keepTalon(2);
    t.row(3).playMoveMove(1, t.row(0));
    EXPECT_EQ(t.home(), 2u);
    EXPECT_EQ(t.sounds("droppair"), 1);
    EXPECT_EQ(t.row(0).cards.size(), 1u);
    EXPECT_EQ(t.row(3).cards.size(), 1u);
    EXPECT_TRUE(t.talon().cards.empty());
    EXPECT_FALSE(t.talon().canDealCards());
}

// Moves 48 cards, top first, from the talon to the foundation; the game is not won while cards
// remain in the talon, and is once they are erased.
TEST(AcesUp, CoverIsWonOnlyWithTheTalonEmpty) {
    Table t(552);
    CardList all(t.talon().cards);
    for (size_t i = 0; i < 48; ++i) {
        t.talon().removeCard();
        t.foundation(0).addCard(all[all.size() - 1 - i]);
    }
    EXPECT_FALSE(t.g().isGameWon());
    t.keepTalon(0);
    EXPECT_TRUE(t.g().isGameWon());
}

// The paired rows stay empty; the next deal puts one card on every row, so row 2 grows from two
// cards to three.
TEST(AcesUp, DeckLeavesEmptiedRowsForTheNextDealOnEveryRow) {
    Table t(684);
    t.place(t.row(0), {{HEART, 4}});
    t.place(t.row(1), {{HEART, KING}});
    t.place(t.row(2), {{CLUB, 4}, {SPADE, 9}});
    t.row(1).playMoveMove(1, t.row(0));
    EXPECT_TRUE(t.row(0).cards.empty());
    EXPECT_TRUE(t.row(1).cards.empty());
    t.g().dealCards();
    EXPECT_EQ(t.row(0).cards.size(), 1u);
    EXPECT_EQ(t.row(2).cards.size(), 3u);
}

// ------------------------------------------------------------ Perpetual Motion

TEST(PerpetualMotion, FourEqualCardsGoUpTogetherFromOneRowOnly) {
    // Four rank-4 cards split over two rows cannot go up; after row 1's pair joins row 0, the row
    // offers all four to foundation 0, and with one removed the three left do not go.
    Table t(130);
    t.place(t.row(0), {{CLUB, 4}, {HEART, 4}});
    t.place(t.row(1), {{SPADE, 4}, {DIAMOND, 4}});
    EXPECT_EQ(t.row(0).canDropCards(t.g().s.foundations).first, nullptr) << "spread over two rows";
    EXPECT_TRUE(t.row(0).acceptsCards(&t.row(1), Table::top(t.row(1), 2)));
    t.row(1).playMoveMove(2, t.row(0));
    const auto [to, n] = t.row(0).canDropCards(t.g().s.foundations);
    EXPECT_EQ(to, &t.foundation(0));
    EXPECT_EQ(n, 4);
    t.row(0).cards.pop_back();
    EXPECT_EQ(t.row(0).canDropCards(t.g().s.foundations).first, nullptr) << "three do not go up";
    EXPECT_FALSE(t.row(2).acceptsCards(&t.row(0), Table::top(t.row(0), 1))) << "an empty row takes nothing";
}

// Row 0's bottom card is dealt first: the club 2 to row 0, the club 3 to row 1, then row 3's heart
// 7 and heart 8 to rows 2 and 3.
TEST(PerpetualMotion, AnEmptyTalonGathersTheRowsLastRowFirstAndDealsAgain) {
    Table t(130);
    t.keepTalon(0);
    t.place(t.row(0), {{CLUB, 2}, {CLUB, 3}});
    t.place(t.row(3), {{HEART, 7}, {HEART, 8}});
    ASSERT_TRUE(t.talon().canDealCards());
    // The gather and the deal form one history entry, so a single undo puts row 3's two cards
    // back.
    const size_t entries = t.g().moves.history.size();
    t.g().dealCards();
    EXPECT_EQ(t.row(0).cards.back(), t.card(CLUB, 2)) << "the first row's bottom card is dealt first";
    EXPECT_EQ(t.row(1).cards.back(), t.card(CLUB, 3));
    EXPECT_EQ(t.row(2).cards.back(), t.card(HEART, 7));
    EXPECT_EQ(t.row(3).cards.back(), t.card(HEART, 8));
    EXPECT_EQ(t.talon().round, 1) << "no pass is counted";
    EXPECT_EQ(t.g().moves.history.size(), entries + 1);
    t.g().undo();
    EXPECT_EQ(t.row(3).cards.size(), 2u);
}

// ------------------------------------------------------------ Valentine

TEST(Valentine, ADealOnAFullWasteGathersTheRowsAndTheWasteCardStartsTheFirstRow) {
    // Nine cards before the deal: three in the talon, one on the waste, five in the rows;
    // afterwards the waste card starts row 0, the old talon top row 1, and the count still comes
    // to nine.
    Table t(934);
    t.place(t.waste(), {{SPADE, 5}});
    t.place(t.row(0), {{CLUB, 9}, {CLUB, 8}});
    t.place(t.row(1), {{HEART, 2}});
    t.place(t.row(2), {{HEART, 3}});
    t.place(t.row(3), {{HEART, 4}});
    t.keepTalon(3);
    const AbstractCard* talon_top = t.talon().cards.back();
    ASSERT_TRUE(t.talon().canDealCards());
    t.g().dealCards();
    EXPECT_EQ(t.row(0).cards.back(), t.card(SPADE, 5));
    EXPECT_EQ(t.row(1).cards.back(), talon_top) << "the old talon cards come first";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.row(i).cards.size(), 1u) << i;
    EXPECT_EQ(t.waste().cards.size(), 1u);
    EXPECT_EQ(t.talon().cards.size() + 4 + 1, 3u + 1 + 5);
}

// Each row holds one suit from King down to rank 0, thirteen cards; swapping the fourth cards of
// rows 0 and 1 mixes suits.
TEST(Valentine, WonWithFourSuitsDownFromKingToAce) {
    Table t(934);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = KING; rank >= 0; --rank) t.place(t.row(suit), {{suit, rank}});
    EXPECT_TRUE(t.g().isGameWon());
    std::swap(t.row(0).cards[3], t.row(1).cards[3]);
    EXPECT_FALSE(t.g().isGameWon());
}

// ------------------------------------------------------------ Tabby Cat

TEST(TabbyCat, RowsWrapAndTheReserveTakesOneRunWhenEmpty) {
    // The rows wrap, a King-Queen run going onto an Ace; the empty reserve takes that run, then
    // refuses a card, and a deal leaves it alone.
    Table t(756);
    t.place(t.row(0), {{HEART, ACE}});
    t.place(t.row(1), {{CLUB, KING}, {SPADE, QUEEN}});
    EXPECT_TRUE(t.row(0).acceptsCards(&t.row(1), Table::top(t.row(1), 2))) << "a King onto an Ace";
    EXPECT_TRUE(t.reserve().acceptsCards(&t.row(1), Table::top(t.row(1), 2)));
    t.row(1).playMoveMove(2, t.reserve());
    t.place(t.row(2), {{DIAMOND, 5}});
    EXPECT_FALSE(t.accepts(t.reserve(), t.row(2))) << "the reserve is taken";
    t.g().dealCards();
    EXPECT_EQ(t.reserve().cards.size(), 2u) << "the talon never deals to the reserve";

    // Manx's reserve refuses the two-card run yet takes row 1's card through accepts.
    Table m(757);
    m.place(m.row(1), {{CLUB, KING}, {SPADE, QUEEN}});
    EXPECT_FALSE(m.reserve().acceptsCards(&m.row(1), Table::top(m.row(1), 2)));
    EXPECT_TRUE(m.accepts(m.reserve(), m.row(1)));
}

// Twelve cards from the King down cannot go up; adding the heart Ace completes the run and all
// thirteen go together.
TEST(TabbyCat, AWholeRunKingToAceGoesUpAtOnce) {
    Table t(756);
    for (int rank = KING; rank >= 1; --rank) t.place(t.row(0), {{rank % 4, rank}});
    EXPECT_EQ(t.row(0).canDropCards(t.g().s.foundations).first, nullptr);
    t.place(t.row(0), {{HEART, ACE}});
    const auto [to, n] = t.row(0).canDropCards(t.g().s.foundations);
    EXPECT_NE(to, nullptr);
    EXPECT_EQ(n, 13);
}

// The demonstration's win rate over 50 deals of each game: run by hand with
// --gtest_also_run_disabled_tests.
TEST(AcesUpDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerAcesUpGames})); }

}  // namespace
}  // namespace test_acesup
}  // namespace tavro
