// The Memory family on the headless front end: registrations, turning
// pairs and misses, the score line and the win, Concentration's pile,
// Memory Sequence's chain, and the values kept over a rebuilt table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Adds the seven Memory games to the given manager.
void registerMemoryGames(GameManager& gm);

namespace {

using gamestest::Dealt;

TEST(MemoryFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerMemoryGames,
        {
            {886, "Memory 16", "Memory16", GT_MEMORY, 2, SL_SKILL, {}},
            {176, "Memory 24", "Memory24", GT_MEMORY, 2, SL_SKILL, {}},
            {219, "Memory 30", "Memory30", GT_MEMORY, 2, SL_SKILL, {}},
            {177, "Memory 40", "Memory40", GT_MEMORY, 2, SL_SKILL, {}},
            {887, "Memory 52", "Memory52", GT_MEMORY, 2, SL_SKILL, {}},
            {178, "Concentration", "Concentration", GT_MEMORY, 1, SL_SKILL, {"Pelmanism"}},
            {843, "Memory Sequence", "MemorySequence", GT_MEMORY, 1, SL_SKILL, {"Ace Through King"}},
        });
    gamestest::expectRulesPages({registerMemoryGames});
    GameManager gm;
    registerMemoryGames(gm);
    // The ids checked here are Memory 24, Memory 52 and Memory Sequence, the last with one card
    // for each of its 13 ranks.
    EXPECT_EQ(gm.get(176)->category, GI::GC_MATCHING);
    EXPECT_EQ(gm.get(176)->ncards, 24);
    EXPECT_EQ(gm.get(887)->ncards, 52);
    EXPECT_EQ(gm.get(843)->ncards, 13);
}

// Cells holding each picture, in grid order.
std::map<std::pair<int, int>, std::vector<int>> cellsByCard(Dealt& d) {
    std::map<std::pair<int, int>, std::vector<int>> by;
    for (int i = 0; i < static_cast<int>(d.g().s.rows.size()); ++i)
        if (!d.row(i).cards.empty()) by[{d.row(i).cards.back()->suit, d.row(i).cards.back()->rank}].push_back(i);
    return by;
}

// Expects the game to have a score; the value is read without a check.
int score(Dealt& d) { return *d.g().getGameScore(); }

// Plays every pair, after `misses` misses first.
void playAll(Dealt& d, int misses) {
    const auto by = cellsByCard(d);
    std::vector<std::vector<int>> pairs;
    for (const auto& [card, cells] : by) pairs.push_back(cells);
    for (int m = 0; m < misses; ++m) {
        d.row(pairs[0][0]).clickHandler(nullptr);
        d.row(pairs[1][0]).clickHandler(nullptr);
    }
    for (const auto& cells : pairs) {
        d.row(cells[0]).clickHandler(nullptr);
        d.row(cells[1]).clickHandler(nullptr);
    }
}

TEST(Memory24, PairsScoreFiveMissesCostOneAndTheTotalDecidesTheWin) {
    // Status 1 is a win that isn't perfect, 0 a loss.
    struct Case {
        int misses;
        bool won;
        int status;  // 2 perfect
    };
    // Twelve pairs score 12 * 5 = 60, and each miss takes one off: one miss gives 59 and still
    // wins, while 21 misses give 39 and lose.
    for (const Case& c : std::vector<Case>{{0, true, 2}, {1, true, 1}, {21, false, 0}}) {
        Dealt d(176, "8");
        playAll(d, c.misses);
        EXPECT_EQ(score(d), 60 - c.misses);
        EXPECT_EQ(d.g().isGameWon(), c.won) << c.misses;
        EXPECT_EQ(d.g().getWinStatus().status, c.status) << c.misses;
        // The finished score line reads Total, with WON in front when the game is won.
        EXPECT_EQ(d.text(d.g().texts.score), std::string(c.won ? "WON\n\n" : "") + "Total: " + std::to_string(60 - c.misses));
    }
    Dealt d(176, "8");
    const auto by = cellsByCard(d);
    const int a = by.begin()->second[0], b = std::next(by.begin())->second[0];
    // Three misses on the same two cells, with no pair found yet.
    for (int m = 0; m < 3; ++m) {
        d.row(a).clickHandler(nullptr);
        d.row(b).clickHandler(nullptr);
    }
    EXPECT_EQ(score(d), -3);
    EXPECT_FALSE(d.row(a).cards.back()->face_up);
    // While pairs remain, the line reads Points instead of Total.
    EXPECT_EQ(d.text(d.g().texts.score), "Points: -3");
    // Turns a over for a new try; a second click on the same card then has no effect.
    d.row(a).clickHandler(nullptr);
    const int index = d.g().moves.index;
    d.row(a).clickHandler(nullptr);
    EXPECT_EQ(d.g().moves.index, index) << "a face-up card is ignored";
    // No undo or save is offered in this game.
    EXPECT_FALSE(d.g().canUndo());
    EXPECT_FALSE(d.g().canSaveGame());
}

TEST(Concentration, CardsOfOneRankPairUpAndGoToThePile) {
    Dealt d(178, "2");
    int first = -1, second = -1;
    // break ends only the inner loop; the outer loop then stops because second is set.
    for (int i = 0; i < 52 && second < 0; ++i)
        for (int j = i + 1; j < 52; ++j)
            if (d.row(i).cards.back()->rank == d.row(j).cards.back()->rank &&
                d.row(i).cards.back()->suit != d.row(j).cards.back()->suit) {
                first = i, second = j;
                break;
            }
    d.row(first).clickHandler(nullptr);
    d.row(second).clickHandler(nullptr);
    EXPECT_TRUE(d.row(first).cards.empty());
    EXPECT_TRUE(d.row(second).cards.empty());
    // The matched pair goes to the talon, which serves as the pile.
    EXPECT_EQ(d.talon().cards.size(), 2u);
    EXPECT_EQ(score(d), 5);
}

TEST(MemorySequence, AChainFromTheAceScoresAndAMissTurnsEverythingBack) {
    Dealt d(843, "5");
    // cell[r] is the cell that holds rank r; the 13 cards have one each of ranks 0 to 12.
    std::vector<int> cell(13);
    for (int i = 0; i < 13; ++i) cell[static_cast<std::size_t>(d.row(i).cards.back()->rank)] = i;
    EXPECT_TRUE(d.row(13).cards.empty());
    d.row(13).clickHandler(nullptr);
    EXPECT_EQ(d.g().moves.index, 0) << "the empty cell ignores clicks";
    // Ranks 0, 1 and 2 in order score 10 each, 30 in all.
    for (int r = 0; r < 3; ++r) d.row(cell[static_cast<std::size_t>(r)]).clickHandler(nullptr);
    EXPECT_EQ(score(d), 30);
    // Skipping rank 3 is a miss: the score drops from 30 to -2 and every card turns face down.
    d.row(cell[4]).clickHandler(nullptr);
    EXPECT_EQ(score(d), -2);
    for (int i = 0; i < 13; ++i) EXPECT_FALSE(d.row(i).cards.back()->face_up);
    // The whole chain from rank 0 adds 13 * 10 = 130 to -2, giving 128.
    for (int r = 0; r < 13; ++r) d.row(cell[static_cast<std::size_t>(r)]).clickHandler(nullptr);
    EXPECT_EQ(score(d), 128);
    EXPECT_TRUE(d.g().isGameWon());
}

// Disabled, so it runs only when disabled tests are asked for explicitly.
TEST(MemoryFamily, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("886 176 219 177 887 178 843"); }

}  // namespace
}  // namespace tavro
