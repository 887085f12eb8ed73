// Sieben bis As and Maze on the headless front end: registrations, what a
// gap takes from either neighbour, when a card may go home, and Maze's win.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

void registerSiebenBisAsGames(GameManager& gm);

namespace {

using gamestest::Bare;
using testing_cards::C;

TEST(SiebenBisAsFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(registerSiebenBisAsGames,
                                   {
                                       {118, "Sieben bis As", "SiebenBisAs", GT_MONTANA | GT_OPEN | GT_STRIPPED, 1,
                                        SL_MOSTLY_SKILL, {}},
                                       {144, "Maze", "Maze", GT_MONTANA | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
                                   });
    gamestest::expectRulesPages({registerSiebenBisAsGames});
}

struct GapCase {
    std::vector<std::pair<int, C>> grid;  // cell, card
    int gap;
    C card;
    bool takes;
};

void expectGaps(int id, int from, const std::vector<GapCase>& cases) {
    for (const GapCase& c : cases) {
        Bare b(id);
        for (const auto& [cell, card] : c.grid) b.place(b.row(cell), {card});
        b.place(b.row(from), {c.card});
        EXPECT_EQ(b.moves(from, c.gap, 1), c.takes)
            << id << " gap " << c.gap << " " << c.card.suit << "/" << c.card.rank;
    }
}

TEST(SiebenBisAs, AGapTakesTheCardAboveItsLeftOrBelowItsRightNeighbour) {
    expectGaps(118, 25, {
        {{{4, {CLUB, 8}}}, 5, {CLUB, 9}, true},
        {{{4, {CLUB, 8}}}, 5, {SPADE, 9}, false},
        {{{6, {HEART, ACE}}}, 5, {HEART, KING}, true},  // a King before an Ace
        {{{4, {HEART, KING}}}, 5, {HEART, ACE}, true},  // an Ace after a King
        {{{4, {HEART, ACE}}}, 5, {HEART, 6}, false},    // nothing after an Ace
        {{{6, {HEART, 6}}}, 5, {HEART, KING}, false},   // nothing before a Seven
        {{{9, {CLUB, 8}}}, 10, {CLUB, 9}, false},       // no neighbour across the grid rows
        {{{10, {CLUB, 9}}}, 9, {CLUB, 8}, false},
    });
}

TEST(SiebenBisAs, ACardGoesHomeOnlyFromACellWithAGapToItsLeft) {
    struct Case {
        int cell;
        bool left_filled;
        bool takes;
    };
    for (const Case& c : std::vector<Case>{{5, false, true}, {5, true, false}, {10, false, false}, {20, false, false}}) {
        Bare b(118);
        b.place(b.foundation(CLUB), {{CLUB, 6}});
        if (c.left_filled) b.place(b.row(c.cell - 1), {{HEART, 9}});
        b.place(b.row(c.cell), {{CLUB, 7}});
        EXPECT_EQ(b.moves(b.row(c.cell), b.foundation(CLUB), 1), c.takes) << c.cell << " " << c.left_filled;
    }
    Bare b(118);
    b.place(b.foundation(CLUB), {{CLUB, 6}});
    b.place(b.reserve(0), {{CLUB, 7}});
    EXPECT_FALSE(b.moves(b.reserve(0), b.foundation(CLUB), 1)) << "a reserve card goes home only through the grid";
    b.place(b.row(3), {{HEART, 9}});
    EXPECT_FALSE(b.reserve(1).acceptsCards(&b.row(3), {b.row(3).cards.back()})) << "the reserves take nothing";
}

TEST(Maze, TheLineRunsRoundTheEndAndAnAceFollowsAnyQueen) {
    expectGaps(144, 20, {
        {{{53, {SPADE, 4}}}, 0, {SPADE, 5}, true},
        {{{0, {HEART, 8}}}, 53, {HEART, 7}, true},
        {{{4, {DIAMOND, QUEEN}}}, 5, {CLUB, ACE}, true},
        {{{6, {CLUB, ACE}}}, 5, {DIAMOND, QUEEN}, false},
        {{{6, {HEART, 4}}}, 5, {HEART, 3}, true},
        {{{6, {HEART, 4}}}, 5, {SPADE, 3}, false},
        {{{4, {HEART, 4}}}, 5, {HEART, 6}, false},
    });
}

TEST(Maze, WonWithFourUnbrokenRunsWhereverTheGapsLie) {
    // The runs from cell `start` on, a gap after each run but the last.
    const auto lay = [](Bare& b, int start, int broken_at) {
        int cell = start;
        for (int s = 0; s < 4; ++s) {
            for (int r = ACE; r <= QUEEN; ++r) {
                if (cell == broken_at) ++cell;
                b.place(b.row(cell % 54), {{(s + 1) % 4, r}});
                ++cell;
            }
            ++cell;
        }
    };
    Bare won(144);
    lay(won, 40, -1);  // the last run goes round the end of the maze
    EXPECT_TRUE(won.g().isGameWon());
    Bare broken(144);
    lay(broken, 0, 5);
    EXPECT_FALSE(broken.g().isGameWon()) << "a run with a gap inside it";
}

TEST(SiebenBisAsDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(gamestest::familyIds({registerSiebenBisAsGames}));
}

}  // namespace
}  // namespace tavro
