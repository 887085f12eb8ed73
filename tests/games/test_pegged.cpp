// Peg solitaire on the headless front end: registrations, the fixed deal,
// jumps and refused drops, the first removal with the option off, the
// perfect game and the first emptied hole over a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "engine/core/options.h"
#include "games_test_util.h"

namespace tavro {

void registerPeggedGames(GameManager& gm);

namespace {

using gamestest::Dealt;

TEST(PeggedFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(registerPeggedGames,
                                   {
                                       {180, "Pegged Octagon", "Pegged", GT_PEGGED, 1, SL_SKILL, {}},
                                       {181, "Pegged Cross 1", "PeggedCross1", GT_PEGGED, 1, SL_SKILL, {}},
                                       {182, "Pegged Cross 2", "PeggedCross2", GT_PEGGED, 1, SL_SKILL, {}},
                                       {183, "Pegged 6x6", "Pegged6x6", GT_PEGGED, 1, SL_SKILL, {}},
                                       {184, "Pegged 7x7", "Pegged7x7", GT_PEGGED, 1, SL_SKILL, {}},
                                       {210, "Pegged Triangle 1", "PeggedTriangle1", GT_PEGGED, 1, SL_SKILL, {}},
                                       {211, "Pegged Triangle 2", "PeggedTriangle2", GT_PEGGED, 1, SL_SKILL, {}},
                                       {839, "Pegged Diamond", "PeggedDiamond", GT_PEGGED, 1, SL_SKILL, {}},
                                       {840, "Pegged Star", "PeggedStar", GT_PEGGED, 1, SL_SKILL, {}},
                                       {945, "Pegged Hexagon", "PeggedHexagon", GT_PEGGED, 1, SL_SKILL, {}},
                                   });
    gamestest::expectRulesPages({registerPeggedGames});
}

TEST(Pegged, EachBoardStartsWithItsHoleEmptyAndEveryDealIsTheSame) {
    struct Case {
        int id, holes, empty;
    };
    for (const Case& c : std::vector<Case>{{180, 37, 18}, {181, 33, 16}, {182, 45, 22}, {183, 36, 14}, {184, 49, 24},
                                           {210, 15, 4}, {211, 21, 4}, {839, 32, 12}, {840, 13, 0}, {945, 61, 30}}) {
        Dealt a(c.id, "1"), b(c.id, "98765");
        ASSERT_EQ(static_cast<int>(a.g().s.rows.size()), c.holes) << c.id;
        for (int i = 0; i < c.holes; ++i) {
            EXPECT_EQ(a.row(i).cards.empty(), i == c.empty) << c.id << " hole " << i;
            if (i != c.empty) {
                EXPECT_EQ(a.row(i).cards.back()->id, b.row(i).cards.back()->id);
            }
        }
        EXPECT_TRUE(a.talon().cards.empty());
    }
}

TEST(Pegged, APegJumpsOverANeighbourAndOneUndoPutsBothBack) {
    Dealt d(184);  // 7x7: hole 24 is the centre; 10 is two rows up
    EXPECT_FALSE(d.row(24).acceptsCards(&d.row(8), {d.row(8).cards.back()})) << "no diagonal jumps";
    EXPECT_FALSE(d.row(24).acceptsCards(&d.row(23), {d.row(23).cards.back()})) << "not a jump";
    ASSERT_TRUE(d.row(24).acceptsCards(&d.row(10), {d.row(10).cards.back()}));
    d.row(10).playMoveMove(1, d.row(24));
    EXPECT_TRUE(d.row(10).cards.empty());
    EXPECT_TRUE(d.row(17).cards.empty()) << "the peg jumped over leaves";
    EXPECT_EQ(d.foundation(0).cards.size(), 2u);
    d.g().undo();
    EXPECT_FALSE(d.row(10).cards.empty());
    EXPECT_FALSE(d.row(17).cards.empty());
    EXPECT_TRUE(d.row(24).cards.empty());

    Dealt t(210);  // triangle: hole 4 is the middle of the third row
    EXPECT_TRUE(t.row(4).acceptsCards(&t.row(13), {t.row(13).cards.back()})) << "straight down two rows";
    EXPECT_FALSE(t.row(4).acceptsCards(&t.row(12), {t.row(12).cards.back()}));
}

// A hole emptied by a click in one deal is forgotten by the next: the start
// hole is the first emptied one again.
TEST(Pegged, TheFirstRemovalSetsThePerfectHoleUntilTheNextDeal) {
    Dealt d(210);
    d.app.opt->pegged_auto_remove = false;
    d.deal("1");
    for (int i = 0; i < 15; ++i) ASSERT_FALSE(d.row(i).cards.empty());
    const auto hints = d.g().getHints(2);
    EXPECT_TRUE(!hints || hints->empty());
    EXPECT_EQ(d.row(0).clickHandler(nullptr), 1);
    EXPECT_TRUE(d.row(0).cards.empty());
    EXPECT_EQ(d.foundation(0).cards.size(), 1u);
    d.app.opt->pegged_auto_remove = true;
    d.g().restartGame();
    EXPECT_TRUE(d.row(4).cards.empty());
    // Leave one peg in the start hole: perfect; elsewhere only won.
    for (const int last : {4, 0}) {
        d.clear();
        d.talon().cards.back()->showFace();
        Stack& keep = d.row(last);
        keep.addCard(d.talon().removeCard());
        while (d.foundation(0).cards.size() < 14) d.foundation(0).addCard(d.talon().removeCard());
        EXPECT_TRUE(d.g().isGameWon());
        EXPECT_EQ(d.g().getWinStatus().status, last == 4 ? 2 : 1) << last;
    }
}

TEST(PeggedFamily, DISABLED_DemoWinRates) {
    gamestest::printDemoWinRates("180 181 182 183 184 210 211 839 840 945");
}

}  // namespace
}  // namespace tavro
