// Zodiac and Twelve Sleeping Maids on the headless front end:
// registrations, the Zodiac's closed foundations and one-way piles, and
// the maids that wake left to right while a tableau pile is empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the registration and rules-page helpers can be handed it.
void registerZodiacGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// Zodiac redeals without limit and Twelve Sleeping Maids twice.
TEST(ZodiacFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerZodiacGames,
        {
            {467, "Zodiac", "Zodiac", GT_2DECK_TYPE, 2, SL_BALANCED, {}, UNLIMITED_REDEALS},
            {722, "Twelve Sleeping Maids", "TwelveSleepingMaids", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 2},
        });
    gamestest::expectRulesPages({registerZodiacGames});
}

TEST(Zodiac, FoundationsOpenOnlyWhenTalonAndWasteAreOut) {
    Bare b(467);
    b.place(b.reserve(0), {{HEART, ACE}});
    // Foundation 2 * HEART, a Heart foundation, refuses the Heart Ace while the talon holds cards.
    EXPECT_FALSE(b.moves(b.reserve(0), b.foundation(2 * HEART), 1)) << "the talon still holds cards";
    while (b.talon().cards.size() > 1) b.row(23).addCard(b.talon().removeCard());
    b.waste().addCard(b.talon().removeCard());
    EXPECT_FALSE(b.moves(b.reserve(0), b.foundation(2 * HEART), 1)) << "the waste still holds a card";
    b.row(22).addCard(b.waste().removeCard());
    EXPECT_TRUE(b.moves(b.reserve(0), b.foundation(2 * HEART), 1));
}

TEST(Zodiac, ZodiacCardsNeverMoveSidewaysAndAnEmptyPileStaysEmpty) {
    Bare b(467);
    // Ranks count from 0: a Spade Six on row 0, a Seven on row 1, a Five on reserve 0 and an Eight
    // on the waste.
    b.place(b.row(0), {{SPADE, 5}});
    b.place(b.row(1), {{SPADE, 6}});
    b.place(b.reserve(0), {{SPADE, 4}});
    b.place(b.waste(), {{SPADE, 7}});
    EXPECT_FALSE(b.moves(b.row(1), b.row(0), 1)) << "from pile to pile";
    EXPECT_FALSE(b.moves(b.row(1), b.reserve(1), 1)) << "from a pile to a reserve";
    // The reserve's Five goes down onto the Six and the waste's Eight up onto the Seven, but a
    // card may not go to empty row 2.
    EXPECT_TRUE(b.moves(b.reserve(0), b.row(0), 1)) << "down in suit from a reserve";
    EXPECT_TRUE(b.moves(b.waste(), b.row(1), 1)) << "up in suit from the waste";
    EXPECT_FALSE(b.moves(b.waste(), b.row(2), 1)) << "an emptied pile stays empty";
}

TEST(TwelveSleepingMaids, OnlyTheLeftmostMaidWakesAndOnlyWhileATableauPileIsEmpty) {
    Bare b(722);
    // Twelve maids, each a single face-down card of suit i % 4 and rank i; eight Kings fill the
    // rows so no tableau pile is empty.
    for (int i = 0; i < 12; ++i) b.place(b.reserve(i), {{i % 4, i, false}});
    for (int i = 0; i < 8; ++i) b.place(b.row(i), {{i % 4, KING}});
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(b.reserve(i).canFlipCard()) << "no empty tableau pile";
    // Emptying row 5 lets only the leftmost maid, reserve 0, be turned.
    b.talon().addCard(b.row(5).removeCard());
    EXPECT_TRUE(b.reserve(0).canFlipCard());
    for (int i = 1; i < 12; ++i) EXPECT_FALSE(b.reserve(i).canFlipCard()) << i;
    // Once reserves 0 and 1 are empty, reserve 2 is the leftmost maid and may be turned, while
    // reserve 3 still may not.
    b.talon().addCard(b.reserve(0).removeCard());
    b.talon().addCard(b.reserve(1).removeCard());
    EXPECT_TRUE(b.reserve(2).canFlipCard()) << "the maids to its left are empty";
    EXPECT_FALSE(b.reserve(3).canFlipCard());
}

TEST(TwelveSleepingMaids, AFoundationRunsFromTheKingToTheQueen) {
    Bare b(722);
    b.place(b.waste(), {{CLUB, ACE}});
    EXPECT_FALSE(b.moves(b.waste(), b.foundation(0), 1));
    // A foundation opens with a King, and the Ace comes next.
    b.place(b.foundation(0), {{CLUB, KING}});
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(0), 1)) << "the Ace follows the King";
    // Builds King, Ace, Two up to Jack on foundation 1: the King for r = 0, otherwise rank r - 1,
    // 12 cards in all.
    for (int r = ACE; r <= QUEEN; ++r) b.place(b.foundation(1), {{CLUB, r == ACE ? KING : r - 1}});
    b.place(b.waste(), {{CLUB, QUEEN}});
    EXPECT_EQ(b.foundation(1).cards.size(), 12u);
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(1), 1)) << "the Queen comes last";
    // play moves the Queen across, completing the 13 cards.
    b.play(b.waste(), b.foundation(1));
    EXPECT_EQ(b.foundation(1).cards.size(), 13u);
}

TEST(ZodiacDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerZodiacGames})); }

}  // namespace
}  // namespace tavro
