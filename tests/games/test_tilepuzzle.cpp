// The tile puzzle on the headless front end: registrations, the swap in one
// move, the hints that send a piece home and the demonstration that solves.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// The family is registered into a GameManager of the test's own, so only these eight games are
// listed.
void registerTilePuzzleGames(GameManager& gm);

namespace {

using gamestest::Dealt;

TEST(TilePuzzleFamily, RegistersItsGames) {
    GameManager gm;
    registerTilePuzzleGames(gm);
    ASSERT_EQ(gm.getAllGames().size(), 8u);
    // The games come in order of size, 3 to 10. The id is 22350 + n and the card count is n*n, so
    // the 5x5 game is 22355 with 25 pieces.
    for (int n = 3; n <= 10; ++n) {
        const GameInfo* gi = gm.getAllGames()[static_cast<std::size_t>(n - 3)];
        EXPECT_EQ(gi->id, 22350 + n);
        EXPECT_EQ(gi->name, "Tile Puzzle " + std::to_string(n) + "x" + std::to_string(n));
        EXPECT_EQ(gi->category, GI::GC_PUZZLE);
        EXPECT_EQ(gi->subcategory, n);
        EXPECT_EQ(gi->ncards, n * n);
        EXPECT_EQ(gi->si.game_type, GI::GT_PUZZLE_TYPE);
    }
    gamestest::expectRulesPages({registerTilePuzzleGames});
}

TEST(TilePuzzle, DroppingAPieceSwapsTheTwoInOneMove) {
    // Game 22353 is the 3x3 puzzle.
    Dealt d(22353, "4");
    AbstractCard* a = d.row(0).cards.back();
    AbstractCard* b = d.row(5).cards.back();
    ASSERT_TRUE(d.row(5).acceptsCards(&d.row(0), {a}));
    // Moving one piece onto another exchanges both pieces. The single history entry (index 1) lets
    // one undo restore both cells.
    d.row(0).playMoveMove(1, d.row(5));
    EXPECT_EQ(d.row(0).cards, CardList{b});
    EXPECT_EQ(d.row(5).cards, CardList{a});
    EXPECT_EQ(d.g().moves.index, 1);
    d.g().undo();
    EXPECT_EQ(d.row(0).cards, CardList{a});
    EXPECT_EQ(d.row(5).cards, CardList{b});
}

TEST(TilePuzzle, TheDemoSolvesEveryDealAndASolvedGridHasNoHint) {
    for (const int id : {22353, 22355, 22360})
        for (const char* deal : {"1", "2"}) {
            gamestest::Played p(id);
            // Every dialog the demo raises is answered as cancelled, so nothing waits for a
            // player. runPending then plays the queued demo steps through.
            p.app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
            p.deal(deal);
            p.game->startDemo(0);
            p.app.loop.runPending();
            EXPECT_TRUE(p.game->isGameWon()) << id << " " << deal;
            // A solved grid gives no hints: either no list at all or an empty one.
            const auto hints = p.game->getHints(2);
            EXPECT_TRUE(!hints || hints->empty());
        }
}

TEST(TilePuzzleFamily, DISABLED_DemoWinRates) {
    gamestest::printDemoWinRates("22353 22354 22355 22356 22357 22358 22359 22360");
}

}  // namespace
}  // namespace tavro
