// Buffalo Bill and Little Billie on the headless front end: their
// registrations, the piles that take nothing, the free cells, and a
// foundation card moved off again.
#include <gtest/gtest.h>

#include "games_test_util.h"

namespace tavro {
void registerBuffaloBillGames(GameManager& gm);

namespace test_buffalobill {
namespace {

using gamestest::Bare;
using gamestest::Dealt;

CardList top(const Stack& s) { return {s.cards.back()}; }

TEST(BuffaloBillFamily, Registrations) {
    using namespace GI;
    gamestest::expectRegistrations(registerBuffaloBillGames, {
        {338, "Buffalo Bill", "BuffaloBill", GT_2DECK_TYPE | GT_OPEN, 2, SL_MOSTLY_SKILL, {}},
        {421, "Little Billie", "LittleBillie", GT_2DECK_TYPE | GT_OPEN, 2, SL_MOSTLY_SKILL, {}},
    });
    gamestest::expectRulesPages({registerBuffaloBillGames});
}

TEST(BuffaloBillFamily, PilesTakeNothingAndFreeCellsOneCard) {
    for (const int id : {338, 421}) {
        Bare d(id);
        d.place(d.row(0), {{HEART, 6}});
        d.place(d.row(1), {{HEART, 5}});
        EXPECT_FALSE(d.row(0).acceptsCards(&d.row(1), top(d.row(1)))) << id;
        EXPECT_TRUE(d.reserve(0).acceptsCards(&d.row(1), top(d.row(1)))) << id;
        // An emptied pile takes nothing either.
        EXPECT_FALSE(d.row(2).acceptsCards(&d.row(1), top(d.row(1)))) << id;
    }
    Dealt little(421);
    for (const Stack* r : little.g().s.reserves) EXPECT_EQ(r->cards.size(), 1u);
    Dealt buffalo(338);
    for (const Stack* r : buffalo.g().s.reserves) EXPECT_TRUE(r->cards.empty());
}

TEST(BuffaloBillFamily, AFoundationCardMovesToAFreeCellOrTheOtherFoundation) {
    Bare d(338);
    d.place(d.foundation(HEART), {{HEART, ACE}, {HEART, 1}, {HEART, 2}, {HEART, 3}, {HEART, 4}, {HEART, 5}});
    d.place(d.foundation(4 + HEART), {{HEART, KING}, {HEART, QUEEN}, {HEART, JACK}, {HEART, 9}, {HEART, 8},
                                      {HEART, 7}, {HEART, 6}});
    Stack& up = d.foundation(HEART);
    EXPECT_TRUE(up.canMoveCards(top(up)));
    EXPECT_TRUE(d.reserve(0).acceptsCards(&up, top(up)));
    // The King foundation's 7 may go onto the Ace foundation's 6.
    Stack& down = d.foundation(4 + HEART);
    EXPECT_TRUE(up.acceptsCards(&down, top(down)));
}

TEST(BuffaloBillDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerBuffaloBillGames})); }

}  // namespace
}  // namespace test_buffalobill
}  // namespace tavro
