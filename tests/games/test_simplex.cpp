// Simplex on the headless front end: registration, piles of equal rank and
// the foundation that takes four of a kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can hand it to the gamestest helpers.
void registerSimplexGames(GameManager& gm);

namespace {

using gamestest::Bare;

TEST(SimplexFamily, RegistersItsGame) {
    using namespace GI;
    gamestest::expectRegistrations(registerSimplexGames,
                                   {{436, "Simplex", "Simplex", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, 0}});
    gamestest::expectRulesPages({registerSimplexGames});
}

TEST(Simplex, PilesCollectEqualRanksAndFourOfAKindGoHome) {
    Bare b(436);
    b.place(b.row(0), {{CLUB, 6}, {HEART, 6}, {SPADE, 6}});
    b.place(b.waste(), {{DIAMOND, 6}});
    // Three sixes on a pile are not enough for a drop.
    EXPECT_EQ(b.row(0).canDropCards(b.g().s.foundations).first, nullptr) << "three are not dropped";
    b.play(b.waste(), b.row(0));
    // With the waste's six the pile holds four of a kind, and all four drop together onto
    // foundation 0.
    const auto [to, n] = b.row(0).canDropCards(b.g().s.foundations);
    EXPECT_EQ(to, &b.foundation(0));
    EXPECT_EQ(n, 4);
    b.play(b.row(0), b.foundation(0), 4);
    EXPECT_EQ(b.foundation(0).cards.size(), 4u);
    EXPECT_FALSE(b.moves(b.foundation(0), b.row(0), 1)) << "nothing comes back";

    b.place(b.row(1), {{CLUB, KING}, {HEART, KING}});
    b.place(b.row(2), {{SPADE, KING}, {DIAMOND, KING}});
    b.place(b.row(3), {{SPADE, 2}});
    // Two Kings move onto two Kings in either direction, a lone 2 is refused, and an empty pile
    // takes the pair.
    EXPECT_TRUE(b.moves(b.row(2), b.row(1), 2)) << "a pair moves onto a pair";
    EXPECT_TRUE(b.moves(b.row(1), b.row(2), 2));
    EXPECT_FALSE(b.moves(b.row(3), b.row(1), 1));
    EXPECT_TRUE(b.moves(b.row(2), b.row(4), 2)) << "an empty pile takes a group";
    b.play(b.row(2), b.row(1), 2);
    // After the move the pile holds four Kings, offered as one drop of four.
    EXPECT_EQ(b.row(1).canDropCards(b.g().s.foundations).second, 4);
    b.place(b.row(5), {{CLUB, 2}, {HEART, 3}});
    EXPECT_FALSE(b.moves(b.row(5), b.row(6), 2)) << "mixed ranks are no group";
}

TEST(SimplexDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerSimplexGames})); }

}  // namespace
}  // namespace tavro
