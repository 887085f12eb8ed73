// The Grand Duchess family on the headless front end: registrations, the
// reserves that open only with the talon's end, and the unshuffled redeal.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/gamedb.h"
#include "engine/stacks/stackkinds.h"
#include "games_test_util.h"

namespace tavro {

// Passed as a function to the registration, rules-page and demo helpers below.
void registerGrandDuchessGames(GameManager& gm);

namespace {

using gamestest::Bare;
using testing_cards::C;

TEST(GrandDuchessFamily, RegistersItsGames) {
    using namespace GI;
    // Each entry gives id, name, short name, game type, two decks, a balanced skill level,
    // alternate names and a final count. The table flags and the true argument go unchanged to the
    // helper.
    gamestest::expectRegistrations(
        registerGrandDuchessGames,
        {
            {557, "Grand Duchess", "GrandDuchess", GT_NUMERICA, 2, SL_BALANCED, {"Duchess de Luynes"}, 3},
            {617, "Parisienne", "Parisienne", GT_NUMERICA, 2, SL_BALANCED,
             {"La Parisienne", "Parisian", "Isle of Capri"}, 3},
            {618, "Grand Duchess +", "GrandDuchessPlus", GT_NUMERICA, 2, SL_BALANCED, {}, 3},
        },
        gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerGrandDuchessGames});
}

// Reserve 0 holds, bottom to top, a face-up Ace of hearts, a face-up 4 of spades and a face-down
// Ace of clubs. So the tested card is buried two deep.
TEST(GrandDuchess, AReserveCardGoesHomeFromAnywhereInItsPileOnlyOnceFaceUp) {
    Bare b(557);
    auto& reserve = dynamic_cast<ArbitraryStack&>(b.reserve(0));
    b.place(reserve, {{HEART, ACE}, {SPADE, 4}, {CLUB, ACE, false}});
    Stack& hearts = b.foundation(HEART);
    EXPECT_TRUE(reserve.canMoveCards({reserve.cards[0]}));
    EXPECT_TRUE(hearts.acceptsCards(&reserve, {reserve.cards[0]})) << "a covered face-up card goes home";
    EXPECT_FALSE(b.foundation(CLUB).acceptsCards(&reserve, {reserve.cards[2]})) << "a face-down card does not";
    // The top card is face down, so quick play finds nothing to send.
    EXPECT_EQ(reserve.quickPlayCard(2), 0);
    // The face-down top cannot be turned by hand. The reserve opens only when the talon runs out,
    // as the redeal test shows.
    EXPECT_FALSE(reserve.canFlipCard());
    // Pulls the card from index 0 rather than the top, which leaves the other two cards in place.
    reserve.playSingleCardMove(0, hearts);
    EXPECT_EQ(hearts.cards.size(), 1u);
    EXPECT_EQ(reserve.cards.size(), 2u);
}

// Rows 0 and 1 and both reserves hold a few cards, the talon is empty.
void lateInRound(Bare& b, int round) {
    b.place(b.row(0), {{CLUB, 4}, {CLUB, 5}});
    b.place(b.row(1), {{HEART, 8}});
    b.place(b.reserve(0), {{SPADE, 1, false}, {SPADE, 2, false}});
    b.place(b.reserve(1), {{DIAMOND, 3, false}});
    while (!b.talon().cards.empty()) b.foundation(0).addCard(b.talon().removeCard());
    // The round is set directly, so a test can start at any point in the game.
    b.talon().round = round;
}

// With an empty talon in round 1 a redeal is allowed. It should gather all six cards and deal them
// again, one per stack.
TEST(GrandDuchess, TheRedealGathersRowsThenReservesUnshuffledAndDealsAtOnce) {
    Bare b(557);
    lateInRound(b, 1);
    ASSERT_TRUE(b.g().canDealCards());
    EXPECT_EQ(b.g().dealCards(false), 6);
    EXPECT_EQ(b.talon().round, 2);
    // Gathered C5 C4 H8 S2 S1 D3 onto the talon: D3 comes off first.
    const auto top = [](const Stack& s) { return std::vector<int>{s.cards.back()->suit, s.cards.back()->rank}; };
    // Dealing takes from the talon's top. D3 goes to reserve 0, then S1, S2, H8 and C4 go to rows
    // 0 to 3, and C5 goes to reserve 1.
    EXPECT_EQ(top(b.reserve(0)), (std::vector<int>{DIAMOND, 3}));
    EXPECT_EQ(top(b.row(0)), (std::vector<int>{SPADE, 1}));
    EXPECT_EQ(top(b.row(1)), (std::vector<int>{SPADE, 2}));
    EXPECT_EQ(top(b.row(2)), (std::vector<int>{HEART, 8}));
    EXPECT_EQ(top(b.row(3)), (std::vector<int>{CLUB, 4}));
    EXPECT_EQ(top(b.reserve(1)), (std::vector<int>{CLUB, 5}));
    EXPECT_TRUE(b.talon().cards.empty());
    EXPECT_TRUE(b.reserve(0).cards.back()->face_up) << "the talon ran out: the reserves open";
    EXPECT_TRUE(b.reserve(1).cards.back()->face_up);
    // A single undo restores the round counter, the face-down reserves and the row contents
    // together.
    b.g().undo();
    EXPECT_EQ(b.talon().round, 1);
    EXPECT_FALSE(b.reserve(0).cards.back()->face_up);
    EXPECT_EQ(b.row(0).cards.size(), 2u);
}

// From round 3 the redeal makes round 4. Each of the four rows gets one card, the reserves get
// none, and the other two of the six gathered cards wait in the talon.
TEST(GrandDuchess, TheFourthRoundFeedsTheRowsOnlyAndThenStops) {
    Bare b(557);
    lateInRound(b, 3);
    b.g().dealCards(false);
    EXPECT_EQ(b.talon().round, 4);
    EXPECT_TRUE(b.reserve(0).cards.empty());
    EXPECT_TRUE(b.reserve(1).cards.empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b.row(i).cards.size(), 1u) << i;
    EXPECT_EQ(b.talon().cards.size(), 2u);
    // The second deal places the last two cards. After that no further round is offered.
    b.g().dealCards(false);
    EXPECT_TRUE(b.talon().cards.empty());
    EXPECT_FALSE(b.g().canDealCards());
}

// On a fresh deal foundations 0 to 3 hold Aces and 4 to 7 hold Kings, with suit i % 4, all from
// deck 0.
TEST(GrandDuchess, ParisienneStartsWithTheFirstDecksAcesAndKingsHome) {
    gamestest::Dealt d(617);
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(d.foundation(i).cards.size(), 1u);
        const AbstractCard& c = *d.foundation(i).cards.back();
        EXPECT_EQ(c.rank, i < 4 ? ACE : KING);
        EXPECT_EQ(c.suit, i % 4);
        EXPECT_EQ(c.deck, 0);
    }
}

// Disabled by its prefix. It runs only when gtest is started with --gtest_also_run_disabled_tests.
TEST(GrandDuchessDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(gamestest::familyIds({registerGrandDuchessGames}));
}

}  // namespace
}  // namespace tavro
