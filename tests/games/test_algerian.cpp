// The Carthage family on the headless front end: registrations, the
// talon's deals to the reserves and its last deal to the tableau, reserves
// that refill as free cells, and the start of the Algerian foundations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can pass the family's registration function to the helpers.
void registerAlgerianGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// Checks the three registrations and that each game has its rules page.
TEST(AlgerianFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerAlgerianGames,
        {
            {321, "Carthage", "Carthage", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL, {}, 0},
            {322, "Algerian Patience", "AlgerianPatience", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL, {}, 0},
            {457, "Algerian Patience (3 Decks)", "AlgerianPatience3", GT_3DECK_TYPE | GT_ORIGINAL, 3, SL_MOSTLY_SKILL, {}, 0},
        });
    gamestest::expectRulesPages({registerAlgerianGames});
}

// The talon is cut to its top twenty by moving bottom cards to foundation 0: the first deal gives
// two to each of the six reserves, twelve in all, and the last eight go one to each row, reserves
// untouched.
TEST(Carthage, TheTalonFeedsTheReservesTwoEachAndItsLastEightGoToTheTableau) {
    Bare b(321);
    while (b.talon().cards.size() > 20) b.foundation(0).addCard(b.talon().removeCard(b.talon().cards.front()));
    EXPECT_EQ(b.talon().dealCards(), 12);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.reserve(i).cards.size(), 2u);
    ASSERT_EQ(b.talon().cards.size(), 8u);
    EXPECT_EQ(b.talon().dealCards(), 8) << "even with the reserves empty of play";
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.row(i).cards.size(), 1u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.reserve(i).cards.size(), 2u);
}

// The reserve takes one card from a row like a free cell; a talon deal still adds two, and it
// keeps refusing the player's cards.
TEST(Carthage, AnEmptiedReserveTakesOneCardFromThePlayerAndADealStillAddsTwo) {
    Bare b(321);
    b.place(b.row(0), {{CLUB, 5}});
    b.place(b.row(1), {{HEART, 9}});
    EXPECT_TRUE(b.moves(b.row(0), b.reserve(2), 1));
    b.play(b.row(0), b.reserve(2));
    EXPECT_FALSE(b.moves(b.row(1), b.reserve(2), 1)) << "one card, like a free cell";
    b.talon().dealCards();
    EXPECT_EQ(b.reserve(2).cards.size(), 3u);
    EXPECT_FALSE(b.moves(b.row(1), b.reserve(2), 1));
}

// Carthage builds down in suit; Algerian Patience builds either way in suit, wrapping so a King
// takes an Ace; the three-deck game takes the card above.
TEST(Carthage, TheTableauBuildsByTheGamesRule) {
    struct Case {
        int id;
        C top, card;
        bool takes;
    };
    const std::vector<Case> cases = {
        {321, {HEART, 7}, {HEART, 6}, true},  {321, {HEART, 7}, {HEART, 8}, false},
        {321, {HEART, 7}, {CLUB, 6}, false},  {322, {HEART, KING}, {HEART, ACE}, true},
        {322, {HEART, KING}, {HEART, QUEEN}, true}, {322, {HEART, KING}, {SPADE, QUEEN}, false},
        {457, {HEART, 4}, {HEART, 5}, true},
    };
    for (const Case& c : cases) {
        Bare b(c.id);
        b.place(b.row(0), {c.top});
        b.place(b.row(1), {c.card});
        EXPECT_EQ(b.moves(1, 0, 1), c.takes) << c.id << " " << c.top.rank << " <- " << c.card.rank;
    }
}

// In deal 3, Algerian Patience's foundations 4 to 7 begin with the Kings by suit, and all twelve
// of the three-deck game's with Aces, suit by index modulo 4.
TEST(Carthage, AlgerianFoundationsStartWithTheirBaseCards) {
    Dealt two(322, "3");
    for (int i = 4; i < 8; ++i) {
        ASSERT_GE(two.foundation(i).cards.size(), 1u);
        EXPECT_EQ(two.foundation(i).cards.front()->rank, KING);
        EXPECT_EQ(two.foundation(i).cards.front()->suit, i - 4);
    }
    Dealt three(457, "3");
    for (int i = 0; i < 12; ++i) {
        ASSERT_GE(three.foundation(i).cards.size(), 1u);
        EXPECT_EQ(three.foundation(i).cards.front()->rank, ACE);
        EXPECT_EQ(three.foundation(i).cards.front()->suit, i % 4);
    }
}

TEST(AlgerianDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerAlgerianGames})); }

}  // namespace
}  // namespace tavro
