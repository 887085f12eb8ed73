// The Towers of Hanoi on the headless front end: registrations, the pegs'
// rule, the ordered tower of the puzzles and the three win tests.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can pass the Hanoi registration function to the helpers.
void registerHanoiGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(HanoiFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerHanoiGames,
        {
            {124, "Tower of Hanoy", "TowerOfHanoy", GT_HANOI | GT_OPEN, 1, SL_SKILL, {"Tower of Hanoi"}},
            {207, "Hanoi Puzzle 4", "HanoiPuzzle4", GT_HANOI | GT_OPEN, 1, SL_SKILL, {}},
            {208, "Hanoi Puzzle 5", "HanoiPuzzle5", GT_HANOI | GT_OPEN, 1, SL_SKILL, {}},
            {209, "Hanoi Puzzle 6", "HanoiPuzzle6", GT_HANOI | GT_OPEN, 1, SL_SKILL, {}},
            {779, "Hanoi Puzzle 3", "HanoiPuzzle3", GT_HANOI | GT_OPEN, 1, SL_SKILL, {}},
            {780, "Hanoi Puzzle 7", "HanoiPuzzle7", GT_HANOI | GT_OPEN, 1, SL_SKILL, {}},
            {781, "Hanoi Puzzle 8", "HanoiPuzzle8", GT_HANOI | GT_OPEN, 1, SL_SKILL, {}},
            {769, "Hanoi Sequence", "HanoiSequence", GT_HANOI | GT_OPEN, 1, SL_SKILL, {}},
        });
    gamestest::expectRulesPages({registerHanoiGames});
    // A separate manager is built just to read each game's card count.
    GameManager gm;
    registerHanoiGames(gm);
    // Each puzzle has as many cards as its number, so Hanoi Puzzle 8 (781) has 8 cards, while
    // Tower of Hanoy and Hanoi Sequence have 9.
    for (const auto& [id, k] : std::vector<std::pair<int, int>>{{124, 9}, {207, 4}, {779, 3}, {781, 8}, {769, 9}})
        EXPECT_EQ(gm.get(id)->ncards, k) << id;
}

TEST(TowerOfHanoy, APegTakesOneCardOnlyOnAHigherCardOrWhenEmpty) {
    Bare b(124);
    b.place(b.row(0), {{HEART, 5}});
    b.place(b.row(1), {{HEART, 3}});
    // Heart 3 goes onto the higher Heart 5; because moves only asks, row 1 still holds Heart 3.
    EXPECT_TRUE(b.moves(b.row(1), b.row(0), 1));
    EXPECT_FALSE(b.moves(b.row(0), b.row(1), 1)) << "not on a lower card";
    EXPECT_TRUE(b.moves(b.row(0), b.row(2), 1));
    // Heart 3 and Heart 2 make two cards that must not move together.
    b.place(b.row(1), {{HEART, 2}});
    EXPECT_FALSE(b.moves(b.row(1), b.row(2), 2)) << "one card at a time";
}

TEST(HanoiPuzzle, TheTowerStartsInOrderOnTheFirstPegAndOnlyTheLastPegWins) {
    for (const int id : {779, 207, 781}) {
        Dealt d(id, "3");
        const std::size_t k = d.g().cards.size();
        ASSERT_EQ(d.row(0).cards.size(), k);
        // The tower runs from highest at the bottom to lowest at the top: with k = 3 the ranks are
        // 2, 1, 0.
        for (std::size_t i = 0; i < k; ++i) EXPECT_EQ(d.row(0).cards[i]->rank, static_cast<int>(k - 1 - i)) << id;
    }
    Bare b(779);
    b.place(b.row(1), {{HEART, 2}, {HEART, 1}, {HEART, ACE}});
    EXPECT_FALSE(b.g().isGameWon()) << "the middle peg does not count";
    Bare w(779);
    // Only the last peg, row 2, counts for the win.
    w.place(w.row(2), {{HEART, 2}, {HEART, 1}, {HEART, ACE}});
    EXPECT_TRUE(w.g().isGameWon());
}

TEST(HanoiSequence, WonOnlyInOrderWhereTowerOfHanoyTakesAnyOrder) {
    std::vector<C> ordered, mixed;
    // Nine hearts from rank 8 down to rank 0.
    for (int r = 8; r >= 0; --r) ordered.push_back({HEART, r});
    mixed = ordered;
    std::swap(mixed[0], mixed[1]);  // an unordered bottom left as dealt
    for (const auto& [id, cards, won] : std::vector<std::tuple<int, std::vector<C>, bool>>{
             {124, ordered, true}, {124, mixed, true}, {769, ordered, true}, {769, mixed, false}}) {
        Bare b(id);
        b.place(b.row(1), cards);
        EXPECT_EQ(b.g().isGameWon(), won) << id;
    }
}

// Runs only when disabled tests are asked for.
TEST(HanoiFamily, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("124 207 208 209 779 780 781 769"); }

}  // namespace
}  // namespace tavro
