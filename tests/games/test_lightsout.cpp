// Lights Out on the headless front end: registrations, the press, the deal
// that can always be switched off and never starts solved, and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/gamedb.h"
#include "games/lightsout.h"
#include "games_test_util.h"

namespace tavro {

// Checks the Lights Out family through the headless front end. Each cell's light is read from the
// face of the top card on its row stack, and a press is a click on that row. A brute-force solver
// finds presses that switch a deal off, which shows that every checked deal can be solved. A
// scripted draw source drives lightsout::dealPresses to show that a deal that would start solved
// is drawn again.
void registerLightsOutGames(GameManager& gm);

namespace {

using gamestest::Dealt;

// Returns one light per row in table order, lit when the row's top card is face up; it assumes
// every row holds a card.
std::vector<bool> lights(Game& g) {
    std::vector<bool> out;
    for (const Stack* r : g.s.rows) out.push_back(r->cards.back()->face_up != 0);
    return out;
}

TEST(LightsOutFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(registerLightsOutGames,
                                   {
                                       {22400, "Lights Out 4x4", "LightsOut", GT_LIGHTS_OUT, 1, SL_SKILL, {}},
                                       {22401, "Lights Out 5x5", "LightsOut", GT_LIGHTS_OUT, 1, SL_SKILL, {}},
                                       {22402, "Lights Out 6x6", "LightsOut", GT_LIGHTS_OUT, 1, SL_SKILL, {}},
                                       {22403, "Lights Out 7x7", "LightsOut", GT_LIGHTS_OUT, 1, SL_SKILL, {}},
                                       {22404, "Lights Out 8x8", "LightsOut", GT_LIGHTS_OUT, 1, SL_SKILL, {}},
                                       {22405, "Lights Out 9x9", "LightsOut", GT_LIGHTS_OUT, 1, SL_SKILL, {}},
                                       {22406, "Lights Out 10x10", "LightsOut", GT_LIGHTS_OUT, 1, SL_SKILL, {}},
                                   });
    gamestest::expectRulesPages({registerLightsOutGames});
    // Ids follow the board width: id = 22396 + w, so width 4 is 22400 and width 10 is 22406.
    for (int w = 4; w <= 10; ++w) {
        const GameInfo& gi = *gamestest::builtinGames().get(22396 + w);
        EXPECT_EQ(gi.ncards, w * w);
        EXPECT_EQ(gi.category, GI::GC_TRUMP_ONLY);
        EXPECT_TRUE(gi.suits.empty() && gi.ranks.empty());
        // One trump per cell, so a 7 x 7 board has 49 trumps and no suits or ranks.
        EXPECT_EQ(static_cast<int>(gi.trumps.size()), w * w);
    }
}

TEST(LightsOut, APressSwitchesTheCellAndItsNeighboursWithinTheBoard) {
    // 5 x 5: corners, edges, an inner cell, and row ends that must not wrap.
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {0, {0, 1, 5}}, {2, {1, 2, 3, 7}}, {12, {7, 11, 12, 13, 17}},
        {4, {3, 4, 9}}, {5, {0, 5, 6, 10}}, {24, {19, 23, 24}},
    };
    // Cell k of the 5 x 5 board sits at row k / 5, column k % 5. Cell 4 ends row 0, so it flips 3,
    // 4 and 9 but not 5. Cell 5 starts row 1, so it flips 0, 5, 6 and 10 but not 4.
    for (const auto& [cell, flipped] : cases) {
        // A new deal for each case, so presses from the previous case do not carry over.
        Dealt d(22401);
        const std::vector<bool> before = lights(d.g());
        const int moves = d.g().moves.index;
        // A click with no event is a press.
        d.row(cell).clickHandler(nullptr);
        const std::vector<bool> after = lights(d.g());
        for (int k = 0; k < 25; ++k) {
            const bool expect = std::find(flipped.begin(), flipped.end(), k) != flipped.end();
            EXPECT_EQ(before[k] != after[k], expect) << "press " << cell << ", cell " << k;
        }
        EXPECT_EQ(d.g().moves.index, moves + 1) << "one press is one move";
        // Every flip is its own inverse, so pressing the same cell again puts every light back.
        d.row(cell).clickHandler(nullptr);
        EXPECT_EQ(lights(d.g()), before) << "a second press restores " << cell;
        // Two undos take back both presses, so the board returns to the deal.
        d.g().undo();
        d.g().undo();
        EXPECT_EQ(lights(d.g()), before);
    }
}

// Presses that switch the lights off: the first row's presses tried in turn,
// each lit cell then cleared by pressing the cell below it.
std::vector<bool> solve(int n, const std::vector<bool>& lit) {
    // Tries all 2^n press patterns for the first row. For n = 4 that is 16 patterns.
    for (int mask = 0; mask < (1 << n); ++mask) {
        std::vector<bool> presses(static_cast<std::size_t>(n * n));
        for (int k = 0; k < n; ++k) presses[static_cast<std::size_t>(k)] = (mask >> k) & 1;
        // Once the first row is fixed, the press at cell k is the last one that can change cell k
        // - n, the cell above it. Later presses reach only k + 1 - n and beyond. So cell k is
        // pressed exactly when the light above still differs from the target.
        for (int k = n; k < n * n; ++k) {
            // Recomputes the whole board after each choice instead of tracking changes.
            std::vector<bool> now = lightsout::lightsAfter(n, presses);
            presses[static_cast<std::size_t>(k)] =
                now[static_cast<std::size_t>(k - n)] != lit[static_cast<std::size_t>(k - n)];
        }
        // The last row has nothing below it to correct it, so only a full match of the target
        // counts. Pressing that same set on the dealt board switches every light off.
        if (lightsout::lightsAfter(n, presses) == lit) return presses;
    }
    // A found pattern always has n * n entries, even with no presses, so an empty result only
    // means no pattern worked.
    return {};
}

TEST(LightsOut, EveryDealCanBeSwitchedOffAndTheSameNumberLightsTheSame) {
    for (const int id : {22400, 22401, 22405, 22406}) {
        // The checked ids give boards of 4, 5, 9 and 10 cells a side.
        const int n = id - 22396;
        for (const char* number : {"1", "42", "123456"}) {
            Dealt d(id, number);
            const std::vector<bool> dealt = lights(d.g());
            // A second deal with the same number must light the same cells.
            EXPECT_EQ(lights(Dealt(id, number).g()), dealt);
            EXPECT_FALSE(d.g().isGameWon()) << id << " #" << number << " starts solved";
            const std::vector<bool> presses = solve(n, dealt);
            ASSERT_FALSE(presses.empty()) << id << " #" << number << " cannot be solved";
            for (int k = 0; k < n * n; ++k)
                if (presses[static_cast<std::size_t>(k)]) d.row(k).clickHandler(nullptr);
            EXPECT_TRUE(d.g().isGameWon()) << id << " #" << number;
        }
    }
}

TEST(LightsOut, ADealThatWouldStartSolvedIsDrawnAgain) {
    // Presses of the 4 x 4 board that cancel each other out.
    const std::vector<bool> dark_presses = [] {
        // Searches from mask 1 for the first non-empty press set that leaves a dark 4 x 4 board
        // dark. The mask loop gives the lowest such mask.
        for (int mask = 1; mask < (1 << 16); ++mask) {
            std::vector<bool> p(16);
            for (int k = 0; k < 16; ++k) p[static_cast<std::size_t>(k)] = (mask >> k) & 1;
            const std::vector<bool> lit = lightsout::lightsAfter(4, p);
            if (std::find(lit.begin(), lit.end(), true) == lit.end()) return p;
        }
        return std::vector<bool>{};
    }();
    ASSERT_FALSE(dark_presses.empty());
    // Draws run from cell 15 down to cell 0: first every draw 0, then the
    // presses that cancel out, then one press of cell 5.
    std::vector<int> draws(16, 0), kernel(16, 0), last(16, 0);
    // Draws are consumed from cell 15 down, so the press for cell k is placed at draw 15 - k.
    for (int k = 0; k < 16; ++k) kernel[static_cast<std::size_t>(15 - k)] = dark_presses[static_cast<std::size_t>(k)];
    last[15 - 5] = 1;
    draws.insert(draws.end(), kernel.begin(), kernel.end());
    draws.insert(draws.end(), last.begin(), last.end());
    std::size_t i = 0;
    // draws.at throws if dealPresses asks for more draws than scripted. It must take all 48 draws,
    // three boards of 16, and keep the third. The all-zero draw and the cancelling set each leave
    // the board dark, so both are drawn again.
    const std::vector<bool> presses = lightsout::dealPresses(4, [&] { return draws.at(i++); });
    EXPECT_EQ(i, draws.size());
    std::vector<bool> want(16, false);
    want[5] = true;
    EXPECT_EQ(presses, want);
}

TEST(LightsOut, CellsOnlyPress) {
    Dealt d(22400, "7");
    // A cell's card cannot be picked up, dropped on another cell, or flipped, and the game gives
    // no hints. Presses are the only play.
    EXPECT_FALSE(d.row(0).canMoveCards({d.row(0).cards.back()}));
    EXPECT_FALSE(d.row(1).acceptsCards(&d.row(0), {d.row(0).cards.back()}));
    EXPECT_FALSE(d.row(0).canFlipCard());
    EXPECT_FALSE(d.g().getHintClass());
    // The card of cell k is trump k.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(d.row(k).cards.back()->rank, k);
}

// Disabled by the DISABLED_ prefix; run on demand to print demo win rates for every game of the
// family.
TEST(LightsOutDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerLightsOutGames})); }

}  // namespace
}  // namespace tavro
