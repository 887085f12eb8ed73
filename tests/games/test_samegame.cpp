// Samegame on the headless front end: registrations, the tiles' colours, the
// group removal with gravity and closing columns, the hints and the win.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can hand it to the gamestest registration, rules-page and demo
// helpers.
void registerSamegameGames(GameManager& gm);

namespace test_samegame {
namespace {

using gamestest::Bare;

TEST(SamegameFamily, RegistersItsGames) {
    using namespace GI;
    const int t = GT_SAMEGAME;
    // The twelve ids step through 3 to 6 colours for each board size in turn: 19000 to 19003 are
    // 15x10, 19004 to 19007 are 20x10 and 19008 to 19011 are 25x15.
    gamestest::expectRegistrations(registerSamegameGames,
                                   {
                                       {19000, "Samegame 3 Colors 15x10", "Samegame3_15x10", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19001, "Samegame 4 Colors 15x10", "Samegame4_15x10", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19002, "Samegame 5 Colors 15x10", "Samegame5_15x10", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19003, "Samegame 6 Colors 15x10", "Samegame6_15x10", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19004, "Samegame 3 Colors 20x10", "Samegame3_20x10", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19005, "Samegame 4 Colors 20x10", "Samegame4_20x10", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19006, "Samegame 5 Colors 20x10", "Samegame5_20x10", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19007, "Samegame 6 Colors 20x10", "Samegame6_20x10", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19008, "Samegame 3 Colors 25x15", "Samegame3_25x15", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19009, "Samegame 4 Colors 25x15", "Samegame4_25x15", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19010, "Samegame 5 Colors 25x15", "Samegame5_25x15", t, 1, SL_MOSTLY_SKILL, {}},
                                       {19011, "Samegame 6 Colors 25x15", "Samegame6_25x15", t, 1, SL_MOSTLY_SKILL, {}},
                                   });
    gamestest::expectRulesPages({registerSamegameGames});
    // 375 is 25 x 15, one tile for every cell of the largest board.
    EXPECT_EQ(gamestest::builtinGames().get(19011)->ncards, 375);
    EXPECT_EQ(gamestest::builtinGames().get(19011)->category, GI::GC_ISHIDO);
}

TEST(Samegame, EachColourHasItsShareOfTheTiles) {
    // Each wanted list is the tile total split as evenly as the colours allow, listed by colour
    // number, with the spare tiles on the lower colours: 150 tiles in 4 colours give 38, 38, 37,
    // 37; in 3 colours 50 each; 375 tiles in 6 colours give three 63s and three 62s.
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {19001, {38, 38, 37, 37}}, {19000, {50, 50, 50}}, {19011, {63, 63, 63, 62, 62, 62}}};
    for (const auto& [id, want] : cases) {
        gamestest::Dealt d(id);
        std::map<int, int> n;
        for (const auto& c : d.g().cards) {
            // A tile's colour is held in both suit and rank, which is why Board::put lays {colour,
            // colour}.
            EXPECT_EQ(c->suit, c->rank);
            ++n[c->suit];
        }
        std::vector<int> got;
        // std::map walks its keys in ascending order, so got lists the counts by colour number, in
        // the same order as want.
        for (const auto& [colour, count] : n) got.push_back(count);
        EXPECT_EQ(got, want) << id;
    }
}

// 15 x 10, three colours: cell of column c and row r is c * 10 + r.
struct Board : Bare {
    Board() : Bare(19000) {}
    // Cells are held column by column, ten to a column, with row 9 at the bottom: column 2, row 9
    // is row 29.
    Stack& cell(int c, int r) { return row(c * 10 + r); }
    void put(int c, int r, int colour) { place(cell(c, r), {{colour, colour}}); }
    // -1 marks an empty cell; otherwise the colour of the top tile.
    int at(int c, int r) { return cell(c, r).cards.empty() ? -1 : cell(c, r).cards.back()->suit; }
    // A null event stands for a plain click on the cell.
    void click(int c, int r) { cell(c, r).clickHandler(nullptr); }
};

TEST(Samegame, AGroupGoesWholeTheTilesFallAndEmptyColumnsClose) {
    Board b;
    // Column 0 from the top: 0 1 0; column 1: 0 0 0; column 2: a lone 2.
    for (const auto& [c, r, colour] : std::vector<std::tuple<int, int, int>>{
             {0, 7, 0}, {0, 8, 1}, {0, 9, 0}, {1, 7, 0}, {1, 8, 0}, {1, 9, 0}, {2, 9, 2}})
        b.put(c, r, colour);
    const std::string before = gamestest::tableDump(b.g());
    // The largest group's hints come first, leftmost column and top first.
    const auto hints = b.g().getHints(0);
    // The 0s at (0,7), (0,9), (1,7), (1,8) and (1,9) make the only group, one hint for each of its
    // tiles; the lone 1 and 2 give none.
    ASSERT_EQ(hints->size(), 5u);
    EXPECT_EQ(hints->front().from_stack, &b.cell(0, 7));
    // A lone tile stays and records nothing.
    const int moves = b.g().moves.index;
    b.click(2, 9);
    EXPECT_EQ(b.g().moves.index, moves);
    EXPECT_EQ(b.at(2, 9), 2);
    // The group wraps round the 1 in column 0.
    b.click(1, 9);
    EXPECT_EQ(b.foundation(0).cards.size(), 5u);
    // The 1 drops from row 8 to row 9 once the 0 under it is gone.
    EXPECT_EQ(b.at(0, 9), 1);
    EXPECT_EQ(b.at(0, 8), -1);
    EXPECT_EQ(b.at(1, 9), 2) << "column 2 closed up into the emptied column 1";
    EXPECT_EQ(b.at(2, 9), -1);
    // What is left is a 1 in column 0 and a 2 in column 1, side by side but of different colours.
    EXPECT_TRUE(b.g().getHints(0)->empty()) << "single tiles only: stuck";
    b.g().undo();
    // The whole table dump is compared, so the undo must restore the closed column as well as the
    // tiles.
    EXPECT_EQ(gamestest::tableDump(b.g()), before);
    b.g().redo();
    EXPECT_EQ(b.at(1, 9), 2);
}

TEST(Samegame, EmptyColumnsSideBySideMoveTheRestTwoPlaces) {
    Board b;
    b.put(0, 8, 1);
    b.put(0, 9, 1);
    b.put(2, 9, 2);
    b.put(3, 8, 0);
    b.put(3, 9, 2);
    // The click removes column 0's two 1s, so columns 0 and 1 are both empty; column 2 then moves
    // to column 0 and column 3 to column 1.
    b.click(0, 9);
    EXPECT_EQ(b.at(0, 9), 2);
    EXPECT_EQ(b.at(1, 8), 0);
    EXPECT_EQ(b.at(1, 9), 2);
    EXPECT_EQ(b.at(2, 9), -1);
    EXPECT_EQ(b.at(3, 9), -1);
}

TEST(Samegame, RemovingTheLastGroupWins) {
    Board b;
    // Every other tile goes to the foundation first, as if removed before.
    while (!b.talon().cards.empty()) {
        AbstractCard* c = b.talon().cards.back();
        // The loop ends only once the talon is empty, so each pass takes one tile off it: the
        // first two 0s are laid at the bottom of column 0 and every other tile goes to the
        // foundation.
        if (c->suit == 0 && b.cell(0, 9).cards.empty()) {
            b.put(0, 9, 0);
            continue;
        }
        if (c->suit == 0 && b.cell(0, 8).cards.empty()) {
            b.put(0, 8, 0);
            continue;
        }
        b.talon().removeCard(c);
        // Turned face up, as a removed tile would be.
        c->showFace();
        b.foundation(0).addCard(c);
    }
    EXPECT_FALSE(b.g().isGameWon());
    // The two 0s form the last group; removing it leaves the board empty.
    b.click(0, 8);
    EXPECT_TRUE(b.g().isGameWon());
}

// Disabled, so it runs only with --gtest_also_run_disabled_tests; it prints the demo's win rates
// for every game of the family.
TEST(SamegameDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerSamegameGames})); }

}  // namespace
}  // namespace test_samegame
}  // namespace tavro
