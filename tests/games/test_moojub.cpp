// The Moojub module on the headless front end: registrations, Moojub's
// order of starting foundations, and the places of Four Kingdoms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Registers Moojub and Four Kingdoms; their entries and rules pages are checked below.
void registerMoojubGames(GameManager& gm);

namespace test_moojub {
namespace {

using gamestest::Bare;
using testing_cards::C;

TEST(MoojubFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(registerMoojubGames,
                                   {
                                       {845, "Moojub", "Moojub", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
                                       {970, "Four Kingdoms", "FourKingdoms", GT_1DECK_TYPE, 1, SL_BALANCED, {}, 0},
                                   });
    gamestest::expectRulesPages({registerMoojubGames});
}

// Tests whether a single card may move onto a stack. The card is laid on pile 3, the move is asked
// for, and the top card of pile 3 goes back to the talon so the next probe starts from the same
// layout.
bool takes(Bare& b, Stack& to, C card) {
    b.place(b.row(3), {card});
    const bool ok = b.moves(b.row(3), to, 1);
    b.talon().addCard(b.row(3).removeCard());
    return ok;
}

TEST(Moojub, FoundationsStartInOrderWithTheLowestFreeCardOfANewSuit) {
    Bare b(845);
    b.place(b.row(0), {{HEART, 2}});
    // Ranks count from the Ace at 0. The Heart 2 on pile 0 keeps the Heart 4 from starting
    // foundation 0, but the Club 9 may start it.
    EXPECT_FALSE(takes(b, b.foundation(0), {HEART, 4})) << "a lower Heart lies on top of a pile";
    EXPECT_TRUE(takes(b, b.foundation(0), {CLUB, 9}));
    EXPECT_FALSE(takes(b, b.foundation(1), {CLUB, 9})) << "the first foundation is still empty";
    b.place(b.foundation(0), {{CLUB, 9}});
    b.talon().addCard(b.row(0).removeCard());
    EXPECT_FALSE(takes(b, b.foundation(1), {CLUB, 3})) << "another first-column foundation has Clubs";
    EXPECT_TRUE(takes(b, b.foundation(1), {HEART, 2}));
    // Foundations 1 to 3 get suits 1 to 3. Foundation 4 must then follow foundation 0's Clubs,
    // while the Club 10 belongs on foundation 0 after its 9.
    for (int i = 1; i < 4; ++i) b.place(b.foundation(i), {{i, 4}});
    EXPECT_FALSE(takes(b, b.foundation(4), {HEART, 6})) << "the second column follows its row's suit";
    EXPECT_TRUE(takes(b, b.foundation(4), {CLUB, 3}));
    EXPECT_FALSE(takes(b, b.foundation(4), {CLUB, 10})) << "the 10 of Clubs continues the first foundation";
    EXPECT_TRUE(takes(b, b.foundation(0), {CLUB, 10}));
    EXPECT_FALSE(takes(b, b.foundation(0), {HEART, 10})) << "a foundation keeps its suit";
}

TEST(Moojub, AKingIsFollowedByTheAceWhichThenStartsNothingAndAFoundationHoldsThirteen) {
    Bare b(845);
    std::vector<C> clubs;
    for (int r = 1; r <= KING; ++r) clubs.push_back({CLUB, r});
    // Foundation 0 runs from the two of Clubs (rank 1) to the King (rank 12). The Ace goes on top
    // of it rather than starting foundation 4, making thirteen cards.
    b.place(b.foundation(0), clubs);
    b.place(b.foundation(1), {{HEART, 1}});
    b.place(b.foundation(2), {{SPADE, 1}});
    b.place(b.foundation(3), {{DIAMOND, 1}});
    EXPECT_FALSE(takes(b, b.foundation(4), {CLUB, ACE})) << "the Ace continues the King";
    EXPECT_TRUE(takes(b, b.foundation(0), {CLUB, ACE}));
    b.place(b.foundation(0), {{CLUB, ACE}});
    EXPECT_EQ(b.foundation(0).cards.size(), 13u);
    EXPECT_EQ(b.foundation(0).cap.max_cards, 13) << "thirteen cards at most";
}

// Six places per suit, arranged so that place p of suit s is foundation 6 * s + p.
enum { DUNGEON, TOWER, KING_PLACE, QUEEN_PLACE, JACK_PLACE, SUBJECTS };

TEST(FourKingdoms, EachPlaceWaitsForItsTurn) {
    Bare b(970);
    Stack* f = nullptr;
    const auto place = [&](int p) -> Stack& { return b.foundation(6 * HEART + p); };
    f = &place(QUEEN_PLACE);
    EXPECT_FALSE(takes(b, *f, {HEART, QUEEN})) << "the Queen waits for the King";
    EXPECT_FALSE(takes(b, b.reserve(HEART), {HEART, 5})) << "no guests before King and Queen";
    EXPECT_TRUE(takes(b, place(TOWER), {HEART, 9}));
    EXPECT_FALSE(takes(b, place(TOWER), {HEART, 8}));
    // The Hearts order runs King place first, then the Queen place with a Heart Queen only, then
    // reserve guests other than the Ace. Subjects wait for the Jack and start from the 8, going
    // down. The dungeon's Ace waits for a card in the tower.
    EXPECT_TRUE(takes(b, place(KING_PLACE), {HEART, KING}));
    b.place(place(KING_PLACE), {{HEART, KING}});
    EXPECT_TRUE(takes(b, *f, {HEART, QUEEN}));
    EXPECT_FALSE(takes(b, *f, {CLUB, QUEEN}));
    b.place(*f, {{HEART, QUEEN}});
    EXPECT_TRUE(takes(b, b.reserve(HEART), {HEART, 5}));
    EXPECT_FALSE(takes(b, b.reserve(HEART), {HEART, ACE})) << "never the Ace";
    EXPECT_FALSE(takes(b, b.reserve(HEART), {CLUB, 5}));
    EXPECT_FALSE(takes(b, place(SUBJECTS), {HEART, 8})) << "the subjects wait for the Jack";
    EXPECT_FALSE(takes(b, place(DUNGEON), {HEART, ACE}));
    b.place(place(JACK_PLACE), {{HEART, JACK}});
    EXPECT_FALSE(takes(b, place(SUBJECTS), {HEART, 7})) << "the Nine first";
    EXPECT_TRUE(takes(b, place(SUBJECTS), {HEART, 8}));
    b.place(place(SUBJECTS), {{HEART, 8}});
    EXPECT_TRUE(takes(b, place(SUBJECTS), {HEART, 7}));
    EXPECT_FALSE(takes(b, place(DUNGEON), {HEART, ACE})) << "the tower is still empty";
    b.place(place(TOWER), {{HEART, 9}});
    EXPECT_TRUE(takes(b, place(DUNGEON), {HEART, ACE}));
}

TEST(FourKingdoms, TheTableauBuildsUpInSuitButNothingGoesOnAnAce) {
    Bare b(970);
    b.place(b.row(0), {{SPADE, 4}});
    b.place(b.row(1), {{SPADE, ACE}});
    EXPECT_TRUE(takes(b, b.row(0), {SPADE, 5}));
    EXPECT_FALSE(takes(b, b.row(0), {SPADE, 3}));
    // Pile 1's Spade Ace takes nothing, not even the Spade 1 that follows it in suit.
    EXPECT_FALSE(takes(b, b.row(1), {SPADE, 1}));
    EXPECT_TRUE(takes(b, b.row(2), {DIAMOND, 7})) << "an empty pile takes any card";
}

// Collects both games' ids and prints their win rates; runs only with disabled tests enabled.
TEST(MoojubDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerMoojubGames})); }

}  // namespace
}  // namespace test_moojub
}  // namespace tavro
