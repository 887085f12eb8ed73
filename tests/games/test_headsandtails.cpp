// Heads and Tails and Barrier on the headless front end: registrations and
// the supply piles that refill the playing piles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can pass the registration function to the helpers.
void registerHeadsAndTailsGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;

TEST(HeadsAndTailsFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerHeadsAndTailsGames,
        {
            {307, "Heads and Tails", "HeadsAndTails", GT_2DECK_TYPE, 2, SL_BALANCED, {"Regiment"}, 0},
            {708, "Barrier", "Barrier", GT_2DECK_TYPE | GT_ORIGINAL, 2, SL_BALANCED, {}, 0},
        });
    gamestest::expectRulesPages({registerHeadsAndTailsGames});
}

TEST(HeadsAndTails, AnEmptiedPileTakesFromItsSupplyThenTheNearestRightFirst) {
    Bare b(307);
    // Puts one talon card on each of the eight supplies.
    for (int k = 0; k < 8; ++k) b.reserve(k).addCard(b.talon().removeCard());
    // Column 3's upper pile, emptied again and again as the supplies run out.
    const std::vector<int> expected = {3, 4, 2, 5, 1, 6, 0, 7};
    for (const int supply : expected) {
        b.place(b.row(3), {{HEART, ACE}});
        AbstractCard* next = b.reserve(supply).cards.back();
        // Playing the ace out empties row 3, so the next supply's card refills it.
        b.play(b.row(3), b.foundation(HEART));
        ASSERT_EQ(b.row(3).cards.size(), 1u) << supply;
        EXPECT_EQ(b.row(3).cards.back(), next) << "from supply " << supply;
        EXPECT_TRUE(b.row(3).cards.back()->face_up);
        b.talon().addCard(b.row(3).removeCard());
        // Sends the refill card and the ace back to the talon; the supply just used stays empty
        // for the next round.
        b.talon().addCard(b.foundation(HEART).removeCard());
    }
    b.place(b.row(11), {{CLUB, KING}});
    // By now every supply is empty, so row 11 is not refilled.
    b.play(b.row(11), b.foundation(4 + CLUB));
    EXPECT_TRUE(b.row(11).cards.empty()) << "no supply left";
    b.place(b.row(0), {{SPADE, 6}});
    EXPECT_TRUE(b.moves(b.row(0), b.row(11), 1)) << "an empty pile takes any card";
}

TEST(HeadsAndTails, SupplyCardsNeverShowOrMove) {
    // Seed 5 deals a full game, so the supplies hold dealt cards.
    Dealt d(307, "5");
    for (int k = 0; k < 8; ++k) {
        Stack& supply = d.reserve(k);
        for (const AbstractCard* c : supply.cards) EXPECT_FALSE(c->face_up);
        EXPECT_FALSE(supply.canFlipCard());
        // Clicking a supply does nothing, and the click handler returns 0.
        EXPECT_EQ(supply.clickHandler(nullptr), 0);
    }
}

TEST(Barrier, EachSupplyRefillsItsTwoReservesUntilItIsEmpty) {
    Bare b(708);
    // The third created stack serves as a supply; it is given two talon cards.
    Stack& supply2 = *b.g().allstacks[2];
    for (int i = 0; i < 2; ++i) supply2.addCard(b.talon().removeCard());
    for (int round = 0; round < 3; ++round) {
        b.place(b.reserve(5), {{DIAMOND, ACE}});
        b.play(b.reserve(5), b.foundation(2 * DIAMOND));
        // The two supply cards refill reserve 5 in the first two rounds, and in the third it stays
        // empty.
        EXPECT_EQ(b.reserve(5).cards.size(), round < 2 ? 1u : 0u) << round;
        if (round < 2) {
            EXPECT_TRUE(b.reserve(5).cards.back()->face_up);
            // Returns the refill card, so reserve 5 is empty again before the next round.
            b.talon().addCard(b.reserve(5).removeCard());
        }
        b.talon().addCard(b.foundation(2 * DIAMOND).removeCard());
    }
    b.place(b.row(0), {{CLUB, 6}});
    EXPECT_FALSE(b.moves(b.row(0), b.reserve(5), 1)) << "a reserve never takes a card";
    // Reserve 4 refuses as well, so the rule is not tied to one reserve.
    EXPECT_FALSE(b.moves(b.row(0), b.reserve(4), 1));
}

// Runs only when disabled tests are asked for, over every id the family registers.
TEST(HeadsAndTailsDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerHeadsAndTailsGames})); }

}  // namespace
}  // namespace tavro
