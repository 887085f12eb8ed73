// The sliding-tile puzzle on the headless front end: registrations, the
// solvable deal, slides of several tiles as several moves, and a win test
// that leaves the table alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Adds the sixteen puzzle games to the given manager.
void registerMatrixGames(GameManager& gm);

namespace {

using gamestest::Dealt;

TEST(MatrixFamily, RegistersItsGames) {
    GameManager gm;
    registerMatrixGames(gm);
    // Eight plain sizes (3x3 to 10x10) come first, then the eight picture sizes, so size n sits at
    // index n - 3 and n + 5.
    ASSERT_EQ(gm.getAllGames().size(), 16u);
    for (int n = 3; n <= 10; ++n) {
        const std::string size = std::to_string(n) + "x" + std::to_string(n);
        const GameInfo* plain = gm.getAllGames()[static_cast<std::size_t>(n - 3)];
        const GameInfo* picture = gm.getAllGames()[static_cast<std::size_t>(n + 5)];
        EXPECT_EQ(plain->id, 22220 + n);
        EXPECT_EQ(plain->name, "Matrix " + size);
        EXPECT_EQ(plain->category, GI::GC_TRUMP_ONLY);
        EXPECT_EQ(picture->id, 22300 + n);
        EXPECT_EQ(picture->name, "Picture Matrix " + size);
        EXPECT_EQ(picture->category, GI::GC_PUZZLE);
        EXPECT_EQ(picture->subcategory, n);
        // The card count is every cell of the grid, the gap's tile included.
        EXPECT_EQ(plain->ncards, n * n);
        EXPECT_EQ(plain->si.game_type, GI::GT_MATRIX);
    }
    gamestest::expectRulesPages({registerMatrixGames});
}

// Even permutation of the dealt tiles, gap in the last cell: solvable.
TEST(Matrix, EveryDealIsAnEvenPermutationWithTheGapLast) {
    // A mix of sizes and deal strings, so the parity check covers more than one grid.
    for (const int id : {22223, 22224, 22227, 22310})
        for (const char* deal : {"1", "2", "3", "77", "123456"}) {
            Dealt d(id, deal);
            const std::size_t n = d.g().s.rows.size();
            // The last cell starts empty, and the tile that belongs there is the only card held
            // back in the talon.
            ASSERT_TRUE(d.row(static_cast<int>(n - 1)).cards.empty());
            ASSERT_EQ(d.talon().cards.size(), 1u);
            EXPECT_EQ(d.talon().cards.back()->rank, static_cast<int>(n - 1));
            std::vector<int> ranks;
            // The other n - 1 tiles, read in cell order, are the permutation whose inversions are
            // counted.
            for (std::size_t k = 0; k + 1 < n; ++k) ranks.push_back(d.row(static_cast<int>(k)).cards.back()->rank);
            int inversions = 0;
            for (std::size_t i = 0; i < ranks.size(); ++i)
                for (std::size_t j = i + 1; j < ranks.size(); ++j) inversions += ranks[i] > ranks[j];
            EXPECT_EQ(inversions % 2, 0) << id << " " << deal;
        }
}

TEST(Matrix, AClickSlidesTheTilesTowardsTheGapOneMoveEach) {
    // Cell 6 is two cells left of the gap, cell 7 right next to it.
    Dealt d(22223, "5");  // 3x3: gap in cell 8
    AbstractCard* far = d.row(6).cards.back();
    AbstractCard* near = d.row(7).cards.back();
    // A cell with no gap in its row or column still reports the click as handled, but records no
    // move.
    EXPECT_EQ(d.row(0).clickHandler(nullptr), 1);
    EXPECT_EQ(d.g().moves.index, 0) << "no gap in its row or column";
    // The tile next to the gap slides first, then the far one, so the click records two moves.
    d.row(6).clickHandler(nullptr);
    EXPECT_EQ(d.g().moves.index, 2);
    EXPECT_EQ(d.row(8).cards.back(), near);
    EXPECT_EQ(d.row(7).cards.back(), far);
    EXPECT_TRUE(d.row(6).cards.empty());
    // One undo takes back only the second slide, which brings the far tile home to cell 6.
    d.g().undo();
    EXPECT_TRUE(d.row(7).cards.empty());
    EXPECT_EQ(d.row(6).cards.back(), far);
    d.row(7).clickHandler(nullptr);
    // The move index stays at 1 after the undo.
    EXPECT_EQ(d.g().moves.index, 1) << "the empty cell does nothing";
}

// The win test is a question only: asking it never deals the last tile.
TEST(Matrix, TheWinTestChangesNothingAndTheSolvingSlidePutsTheLastTileHome) {
    Dealt d(22223, "9");
    // After clear every tile lies in the talon, and the loops below take them from there.
    d.clear();
    // Finds a tile by rank anywhere in the game; nullptr if no card has that rank.
    const auto tile = [&](int rank) {
        for (const auto& c : d.g().cards)
            if (c->rank == rank) return c.get();
        return static_cast<AbstractCard*>(nullptr);
    };
    // Tiles 0 to 6 go home in cells 0 to 6, tile 7 into cell 8, and cell 7 is left as the gap, one
    // slide from solved.
    for (int k = 0; k < 7; ++k) {
        AbstractCard* c = tile(k);
        d.talon().removeCard(c);
        c->showFace();
        d.row(k).addCard(c);
    }
    AbstractCard* seven = tile(7);
    d.talon().removeCard(seven);
    seven->showFace();
    d.row(8).addCard(seven);
    ASSERT_EQ(d.talon().cards.size(), 1u);
    EXPECT_FALSE(d.g().isGameWon());
    const std::string before = gamestest::tableDump(d.g());
    // Asked several times, so a test that dealt the last tile as it went would show in the dump.
    for (int i = 0; i < 3; ++i) d.g().isGameWon();
    EXPECT_EQ(gamestest::tableDump(d.g()), before);
    // The slide that solves the grid also moves the held-back tile from the talon into cell 8.
    d.row(8).clickHandler(nullptr);
    EXPECT_EQ(d.row(7).cards.back(), seven);
    EXPECT_EQ(d.row(8).cards.size(), 1u) << "the last tile is home";
    EXPECT_TRUE(d.talon().cards.empty());
    EXPECT_TRUE(d.g().isGameWon());
    d.g().undo();
    EXPECT_EQ(d.talon().cards.size(), 1u) << "one undo takes the last tile back too";
    EXPECT_EQ(d.row(8).cards.back(), seven);
}

}  // namespace
}  // namespace tavro
