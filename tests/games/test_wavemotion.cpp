// The Wave Motion family on the headless front end: registrations, the
// deal, the win by complete runs on the tableau, and the reserves of Flow
// and Wading Pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

void registerWaveMotionGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(WaveMotionFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerWaveMotionGames,
        {
            {314, "Wave Motion", "WaveMotion", GT_1DECK_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}, 0},
            {753, "Flourish", "Flourish", GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL, 1, SL_MOSTLY_SKILL, {}, 0},
            {841, "Flow", "Flow", GT_1DECK_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}, 0},
            {878, "Wading Pool", "WadingPool", GT_1DECK_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}, 0},
        });
    gamestest::expectRulesPages({registerWaveMotionGames});
}

TEST(WaveMotion, WonWhenEveryPileHoldingCardsHoldsAWholeRunEvenWithReservesLeft) {
    for (const int id : {314, 753, 841, 878}) {
        // Each game's deal "2" is checked before any move.
        Dealt d(id, "2");
        EXPECT_FALSE(d.g().isGameWon()) << id << ": the untouched table is no win";
    }
    Bare b(314);
    // A complete heart run from King to Ace in one pile wins, with a card still in a reserve.
    b.place(b.row(2), Bare::run(HEART, KING, ACE));
    b.place(b.reserve(0), {{CLUB, 5}});
    EXPECT_TRUE(b.g().isGameWon()) << "reserves are not looked at";
    // A lone King in another pile is no complete run, so the game is no longer won.
    b.place(b.row(4), {{SPADE, KING}});
    EXPECT_FALSE(b.g().isGameWon());
    Bare mixed(314);
    // Twelve hearts from King to 1 plus a club Ace make thirteen cards but no run of one suit.
    std::vector<C> cards = Bare::run(HEART, KING, 1);
    cards.push_back({CLUB, ACE});
    mixed.place(mixed.row(0), cards);
    EXPECT_FALSE(mixed.g().isGameWon()) << "thirteen cards that are no suit run";

    Bare flourish(753);
    std::vector<C> alternate;
    // Odd ranks are hearts and even ranks clubs, so suits alternate down from King to Ace.
    // Flourish counts that as a whole run.
    for (int r = KING; r >= ACE; --r) alternate.push_back({r % 2 ? HEART : CLUB, r});
    flourish.place(flourish.row(6), alternate);
    EXPECT_TRUE(flourish.g().isGameWon());
}

TEST(WaveMotion, ReservesTakeNothingExceptInFlowWhereAnEmptyOneTakesOneCard) {
    struct Case {
        int id;
        bool builds;
        bool sequence_leaves;
    };
    // The field builds means an empty reserve takes one card. The field sequence_leaves means a
    // two-card run may leave a reserve for a pile. Flow allows both, Wading Pool only the first,
    // and the other two games neither.
    for (const Case& c : {Case{314, false, false}, Case{753, false, false}, Case{841, true, true}, Case{878, true, false}}) {
        Bare b(c.id);
        b.place(b.reserve(0), {{HEART, 9}});
        b.place(b.reserve(1), {{HEART, 8}, {HEART, 7}});
        // The 8 and 7 can build on reserve 0's 9 only in Flow.
        EXPECT_EQ(b.moves(b.reserve(1), b.reserve(0), 2), c.builds && c.sequence_leaves) << c.id;
        EXPECT_EQ(b.moves(b.reserve(1), b.reserve(2), 2), false) << c.id << ": an empty reserve takes one card at most";
        EXPECT_EQ(b.moves(b.reserve(1), b.reserve(2), 1), c.builds) << c.id;
        EXPECT_EQ(b.moves(b.reserve(1), b.row(0), 2), c.sequence_leaves) << c.id;
    }
}

TEST(WaveMotionDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerWaveMotionGames})); }

}  // namespace
}  // namespace tavro
