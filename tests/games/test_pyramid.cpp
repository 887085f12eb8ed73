// The Pyramid family on the headless front end: registrations, the pair rules
// of each game, covering in the pyramids, lone cards, the pair removal with
// its sound and its one undo, the talon as a pairing card, the wins, and the
// demonstration's win rates (a disabled test, run by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/hint/pairing.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so that the registration check and the demonstration below can take it as a
// callback.
void registerPyramidGames(GameManager& gm);
// Declared for the Eiffel Tower tests and for the demonstration, which gathers the ids of both
// families.
void registerEiffelTowerGames(GameManager& gm);

namespace test_pyramid {
namespace {

using testing_cards::C;

using Table = gamestest::SoundTable;

// Each entry gives the id, the display name, the class name, the game type flags, the number of
// decks, the skill level, the other names and a final number. That number agrees with the talon
// rounds checked further down: 2 for Pyramid, whose talon has max_rounds 3, and 0 for Cheops,
// whose talon has 1.
TEST(PyramidFamily, RegistersItsGames) {
    using namespace GI;
    // The call takes the register function and the expected table, so one registered game per
    // entry is compared field by field.
    gamestest::expectRegistrations(
        registerPyramidGames,
        {
            {38, "Pyramid", "Pyramid", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {}, 2},
            {193,
             "Relaxed Pyramid",
             "RelaxedPyramid",
             GT_PAIRING_TYPE | GT_RELAXED,
             1,
             SL_MOSTLY_LUCK,
             {"Pyramid Clear", "Pyramid's Stones"},
             2},
            {659, "Cheops", "Cheops", GT_PAIRING_TYPE, 1, SL_MOSTLY_SKILL, {}, 0},
            {677, "Two Pyramids", "TwoPyramids", GT_PAIRING_TYPE | GT_ORIGINAL, 2, SL_MOSTLY_LUCK, {}, 2},
            {681, "King Tut", "KingTut", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {"Tut's Tomb"}, -1},
            {699, "Double Pyramid", "DoublePyramid", GT_PAIRING_TYPE, 2, SL_MOSTLY_LUCK, {}, 2},
            {700, "Triangle", "Triangle", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {"Yield"}, 2},
            {701, "Up and Down", "UpAndDown", GT_PAIRING_TYPE | GT_ORIGINAL, 2, SL_MOSTLY_LUCK, {}, 2},
            {592, "Giza", "Giza", GT_PAIRING_TYPE | GT_OPEN, 1, SL_BALANCED, {}, 0},
            {655, "Pharaohs", "Pharaohs", GT_PAIRING_TYPE | GT_OPEN, 1, SL_BALANCED, {}, 0},
            {657, "Baroness", "Baroness", GT_PAIRING_TYPE, 1, SL_BALANCED, {"Five Piles"}, 0},
            {658, "Apophis", "Apophis", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {}, 2},
            {735, "Hurricane", "Hurricane", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
            {846, "Pyramid Dozen", "PyramidDozen", GT_PAIRING_TYPE | GT_OPEN, 1, SL_BALANCED, {}, 0},
            {969, "Eleven Triangle", "ElevenTriangle", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
            {594, "Elevens", "Elevens", GT_PAIRING_TYPE, 1, SL_LUCK, {"Eleven Away"}, 0},
            {595, "Elevens Too", "ElevensToo", GT_PAIRING_TYPE, 1, SL_LUCK, {}, 0},
            {596, "Suit Elevens", "SuitElevens", GT_PAIRING_TYPE, 1, SL_LUCK, {}, 0},
            {597, "Fifteens", "Fifteens", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
            {916, "Tens", "Tens", GT_PAIRING_TYPE, 1, SL_LUCK, {"Take Ten"}, 0},
            {937, "The Lucky Number", "TheLuckyNumber", GT_PAIRING_TYPE, 2, SL_LUCK, {}, 0},
            {950, "Eighteens", "Eighteens", GT_PAIRING_TYPE, 2, SL_MOSTLY_LUCK, {"Steel Wheels"}, 0},
            {961, "Nines", "Nines", GT_PAIRING_TYPE, 1, SL_LUCK, {}, 0},
            {593, "Thirteens", "Thirteens", GT_PAIRING_TYPE, 1, SL_LUCK, {"Good Thirteen", "Helsinki"}, 0},
            {854, "Neptune", "Neptune", GT_PAIRING_TYPE, 1, SL_BALANCED, {"Mixtures"}, 0},
            {929, "Eight Cards", "EightCards", GT_PAIRING_TYPE, 1, SL_LUCK, {"Acht Karten"}, 0},
            {619, "Triple Alliance", "TripleAlliance", GT_PAIRING_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {"Triplets"}, 0},
            {674, "Relaxed Exit", "RelaxedExit", GT_PAIRING_TYPE | GT_OPEN | GT_RELAXED, 1, SL_MOSTLY_SKILL, {}, 0},
            {796, "Exit", "Exit", GT_PAIRING_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {"Gay Gordons"}, 0},
            {802,
             "Triple Alliance (2 Decks)",
             "TripleAlliance2Decks",
             GT_PAIRING_TYPE | GT_OPEN,
             2,
             SL_MOSTLY_SKILL,
             {},
             0},
        },
        ~GT_POPULAR);
}

// ------------------------------------------------------------ the pyramids

TEST(Pyramid, OnlyTheBottomRowIsFreeAfterTheDealAndTheTalonShowsItsTop) {
    // Table deals the game by its id, 38 being Pyramid, and gives access to its stacks, sounds and
    // moves.
    Table t(38);
    // A pyramid of seven rows holds 1 + 2 + ... + 7 = 28 cells.
    ASSERT_EQ(t.g().s.rows.size(), 28u);
    // Cells 0 to 20 lie under a later row, and only the bottom row, cells 21 to 27, starts free.
    for (int i = 0; i < 28; ++i) EXPECT_EQ(t.row(i).basicIsBlocked(), i < 21) << i;
    ASSERT_FALSE(t.talon().cards.empty());
    EXPECT_TRUE(t.talon().cards.back()->face_up);
    // Three rounds through the talon, one more than the 2 in the registration entry.
    EXPECT_EQ(t.talon().max_rounds, 3);
    // One deck, so the single foundation collects all 52 cards.
    EXPECT_EQ(t.foundation(0).cap.max_cards, 52);
    // The dealt cell is checked for a bottom image, the picture an empty cell would show; there is
    // none.
    EXPECT_EQ(t.row(0).getBottomImage(), nullptr) << "an empty cell shows nothing";
}

TEST(Pyramid, TwoDeckGamesCollectEveryCard) {
    // These are the three two-deck games in the registration table, so the foundation's cap is 2 ×
    // 52 = 104.
    for (int id : {677, 699, 701}) EXPECT_EQ(Table(id).foundation(0).cap.max_cards, 104) << id;
}

TEST(Pyramid, AnInvertedPyramidIsFreeAtItsPointOnly) {
    // Triangle turns the pyramid upside down: the row of seven comes first, and the point is cell
    // 27.
    Table t(700);
    // Rows of 7, 6, ... 1 cells: the first and the last cell of a row lie
    // under one cell of the next row, the others under two.
    int first = 0;
    // The index first runs 0, 7, 13, 18, 22, 25 as len runs from 7 down to 2; the row of one, cell
    // 27, has no row below it to test.
    for (int len = 7; len >= 2; --len) {
        for (int j = 0; j < len; ++j) {
            // The table is cleared for each cell, so only the tested cell holds a card when it is
            // checked as free.
            t.clear();
            t.place(t.row(first + j), {{HEART, 2}});
            // With the next row empty, the cell is free.
            EXPECT_FALSE(t.row(first + j).basicIsBlocked());
            // Fill the next row: the cell is blocked by 1 or 2 of its cells.
            int covering = 0;
            // Each pass clears the table, the tested cell included, and puts one card in a single
            // cell of the next row. The bools summed into covering count how many of those cells
            // block the tested one.
            for (int k = 0; k < len - 1; ++k) {
                t.clear();
                t.place(t.row(first + len + k), {{CLUB, 3}});
                covering += t.row(first + j).basicIsBlocked();
            }
            // Example for the row of 7: cell 0 and cell 6 count 1 each, and cells 1 to 5 count 2
            // each.
            EXPECT_EQ(covering, (j == 0 || j == len - 1) ? 1 : 2) << "row of " << len << ", cell " << j;
        }
        first += len;
    }
    Table dealt(700);
    // After a real deal only the point, cell 27, is free, since every other cell lies under a
    // filled row.
    for (int i = 0; i < 28; ++i) EXPECT_EQ(dealt.row(i).basicIsBlocked(), i != 27) << i;
}

TEST(Pyramid, RemovingBothCoveringCellsUncoversACell) {
    // Ranks count from zero here, so rank 4 is a five and rank 6 is a seven.
    Table t(38);
    // Cell 15 lies under cells 21 and 22.
    t.clear();
    t.place(t.row(15), {{HEART, 4}});
    t.place(t.row(21), {{CLUB, 6}});
    t.place(t.row(22), {{SPADE, 5}});
    t.place(t.row(23), {{DIAMOND, 5}});
    EXPECT_FALSE(t.accepts(t.row(15), t.row(23))) << "a covered cell takes no card";
    EXPECT_FALSE(t.row(15).canMoveCards({t.row(15).cards.back()})) << "nor can it be dragged";
    // The seven in cell 21 and the six in cell 23 make 13 and leave together.
    t.row(21).playMoveMove(1, t.row(23));  // the 7 and the 6 leave
    // Cell 22 still holds its card, so cell 15 stays covered.
    EXPECT_TRUE(t.row(15).basicIsBlocked()) << "one covering cell still holds a card";
    t.place(t.row(24), {{HEART, 6}});
    // A second pair, a seven and a six again, empties cell 22, the last cell covering 15.
    t.row(24).playMoveMove(1, t.row(22));  // the 7 and the 6
    EXPECT_FALSE(t.row(15).basicIsBlocked());
    // Two pairs have gone home, four cards in all.
    EXPECT_EQ(t.home(), 4u);
}

// ------------------------------------------------------------ pair rules

struct PairCase {
    // The id of the game that the case deals.
    int game;
    // The top card of the stack asked to accept.
    C top;
    // The card offered from the second stack; a third field of false deals it face down.
    C offered;
    // The expected answer both from accepts and from the match highlight.
    bool pairs;
};

TEST(Pyramid, EachGamePairsByItsOwnRule) {
    // Ranks count from zero, as the sums in these comments show: {HEART, 6} with {CLUB, 5} is 7 +
    // 6 = 13 in Pyramid.
    const PairCase cases[] = {
        {38, {HEART, QUEEN}, {CLUB, ACE}, true},  // 12 + 1
        {38, {HEART, 6}, {CLUB, 5}, true},        // 7 + 6
        {38, {HEART, 9}, {CLUB, 2}, true},        // 10 + 3
        {38, {HEART, 5}, {CLUB, 5}, false},
        {38, {HEART, KING}, {CLUB, ACE}, false},  // a King pairs with nothing
        {38, {HEART, KING}, {CLUB, KING}, false},
        {38, {HEART, 6}, {CLUB, 5, false}, false},  // a face-down card
        {659, {HEART, 6}, {CLUB, 5}, true},       // Cheops: 7 with 6, 7, 8
        {659, {HEART, 6}, {CLUB, 6}, true},
        {659, {HEART, 6}, {CLUB, 7}, true},
        {659, {HEART, 6}, {CLUB, 8}, false},
        {659, {HEART, KING}, {CLUB, QUEEN}, true},
        {659, {HEART, KING}, {CLUB, KING}, true},
        {659, {HEART, KING}, {CLUB, ACE}, false},
        {700, {HEART, 3}, {CLUB, 8}, true},
        {846, {HEART, 5}, {CLUB, 5}, true},  // Pyramid Dozen: two 6s
        {846, {HEART, QUEEN}, {CLUB, KING}, true},
        {846, {HEART, ACE}, {CLUB, JACK}, true},
        {846, {HEART, 6}, {CLUB, 5}, false},
        {969, {HEART, JACK}, {CLUB, JACK}, true},  // Eleven Triangle
        {969, {HEART, JACK}, {CLUB, QUEEN}, false},
        {969, {HEART, ACE}, {CLUB, 9}, true},
        {969, {HEART, 5}, {CLUB, 5}, false},
        {735, {HEART, ACE}, {CLUB, KING}, true},  // Hurricane: fourteen
        {735, {HEART, 6}, {CLUB, 6}, true},
        {735, {HEART, 6}, {CLUB, 5}, false},
        {657, {HEART, 6}, {CLUB, 5}, true},  // Baroness
        {594, {HEART, 4}, {CLUB, 5}, true},  // Elevens: 5 and 6
        {594, {HEART, 9}, {CLUB, 1}, false},  // 10 and 2
        {596, {HEART, 4}, {CLUB, 5}, false},    // Suit Elevens: suits differ
        {596, {HEART, 4}, {HEART, 5}, true},
        {916, {HEART, 4}, {CLUB, 4}, true},     // Tens: two 5s
        {916, {HEART, 9}, {CLUB, ACE}, false},
        {961, {HEART, 3}, {CLUB, 4}, true},     // Nines: 4 and 5
        {597, {HEART, 6}, {CLUB, 7}, true},     // Fifteens: 7 and 8
        {597, {HEART, 9}, {CLUB, 4}, false},    // a 10 never pairs
        {950, {HEART, 6}, {CLUB, 7}, false},    // Eighteens: cells never pair
        {593, {HEART, QUEEN}, {CLUB, ACE}, true},  // Thirteens
        {593, {HEART, KING}, {CLUB, KING}, false},
        {854, {HEART, 6}, {CLUB, 5}, true},     // Neptune: neighbours
        {854, {HEART, 6}, {CLUB, 7}, true},
        {854, {HEART, 6}, {CLUB, 6}, false},
        {854, {HEART, KING}, {CLUB, QUEEN}, true},
        {854, {HEART, KING}, {CLUB, ACE}, false},
        {929, {HEART, 4}, {CLUB, 5}, true},     // Eight Cards: eleven
        {929, {HEART, QUEEN}, {CLUB, ACE}, false},
        {796, {HEART, QUEEN}, {HEART, KING}, false},  // Exit: a Queen and a King of two suits
        {796, {HEART, QUEEN}, {CLUB, KING}, true},
        {796, {HEART, JACK}, {CLUB, JACK}, true},
        {796, {HEART, ACE}, {CLUB, 9}, true},
        {796, {HEART, 5}, {CLUB, 5}, false},
        {674, {HEART, QUEEN}, {HEART, KING}, true},   // Relaxed Exit
    };
    // Each case deals its own table, so no state carries over from one case to the next.
    for (const PairCase& c : cases) {
        Table t(c.game);
        t.clear();
        // Two stacks that are free on an emptied table.
        const bool inverted = c.game == 700 || c.game == 969;
        // These games lay their cells out so that cells 0 and 1 are both free on an emptied table.
        const bool grid = c.game > 900 || (c.game >= 593 && c.game <= 597) || c.game == 854 || c.game == 796 ||
                          c.game == 674;
        // Pyramid Dozen and Hurricane pair their reserves; Baroness and the grid games use cells 0
        // and 1; the others use cells 21 and 22 from the bottom row of the pyramid.
        Stack& a = c.game == 846 || c.game == 735 ? t.reserve(0) : t.row(inverted ? 25 : c.game == 657 || grid ? 0 : 21);
        Stack& b = c.game == 846 || c.game == 735 ? t.reserve(1) : t.row(inverted ? 26 : c.game == 657 || grid ? 1 : 22);
        t.place(a, {c.top});
        t.place(b, {c.offered});
        // accepts(a, b) asks whether a takes the top card of b.
        EXPECT_EQ(t.accepts(a, b), c.pairs) << c.game << ": " << c.top.rank << " with " << c.offered.rank;
        // The highlight is checked for every game outside the grid, and for the grid games
        // Thirteens, Neptune, Eight Cards, Exit and Relaxed Exit.
        const bool highlights = !grid || c.game == 593 || c.game == 854 || c.game == 929 || c.game == 796 ||
                                c.game == 674;
        // A face-down offered card is not checked for the highlight.
        if (c.offered.up && highlights) {
            EXPECT_EQ(t.g().shallHighlightMatch(a, *a.cards.back(), b, *b.cards.back()), c.pairs) << c.game;
        }
    }
}

TEST(Pyramid, APairLeavesInOneMoveWithItsSoundAndComesBackWithOneUndo) {
    // This case pairs a seven in cell 21 with a six in cell 22.
    Table t(38);
    t.clear();
    t.place(t.row(21), {{HEART, 6}});
    t.place(t.row(22), {{CLUB, 5}});
    // The test counts on a waste card keeping the emptied cells from bringing on an automatic
    // deal, so the history grows by the pair move alone.
    t.place(t.waste(), {{SPADE, 2}});  // no automatic deal follows
    const size_t before = t.g().moves.history.size();
    // The third argument given is -2, yet each move recorded for the pair is expected to carry -1.
    t.row(22).playMoveMove(1, t.row(21), -2);
    EXPECT_EQ(t.home(), 2u);
    EXPECT_TRUE(t.row(21).cards.empty());
    EXPECT_EQ(t.sounds("droppair"), 1);
    // Both cards leave within a single history entry, which is why one undo brings both back.
    ASSERT_EQ(t.g().moves.history.size(), before + 1);
    // A history entry holds a list of atomic moves in a variant, and only the AMoveMove ones carry
    // frames.
    for (const auto& m : t.g().moves.history.back())
        if (const auto* mv = std::get_if<AMoveMove>(&m)) {
            EXPECT_EQ(mv->frames, -1) << "the default animation";
        }
    // Undo puts each card back in its own cell and empties the foundation.
    t.g().undo();
    EXPECT_EQ(t.row(21).cards.size(), 1u);
    EXPECT_EQ(t.row(22).cards.size(), 1u);
    EXPECT_EQ(t.home(), 0u);
}

TEST(Pyramid, NoSoundAndNoMoveForAPairThatDoesNotAddUp) {
    // Two sevens make 14, which is not a Pyramid pair.
    Table t(38);
    t.clear();
    t.place(t.row(21), {{HEART, 6}});
    t.place(t.row(22), {{CLUB, 6}});
    // removePair returns false and moves nothing.
    EXPECT_FALSE(removePair(t.row(22), t.row(21)));
    EXPECT_EQ(t.sounds("droppair"), 0);
    EXPECT_EQ(t.home(), 0u);

    // Point and click: a marked card clicked onto a talon card it does not
    // pair with is put back, without the pair's sound.
    t.app.options.mouse_type = "point-n-click";
    // The talon shows a ten, and the marked six in cell 22 makes 16 with it.
    t.place(t.talon(), {{SPADE, 9}});
    GameDrag drag;
    drag.stack = &t.row(22);
    drag.cards = {t.row(22).cards.back()};
    // The release only needs an event; the coordinates are arbitrary.
    const Event e{500, 500};
    const size_t before = t.g().moves.history.size();
    // The refused release leaves the marked card in its cell, plays no sound and records no move.
    t.talon().releaseHandler(&e, drag);
    EXPECT_EQ(t.sounds("droppair"), 0);
    EXPECT_EQ(t.row(22).cards.size(), 1u);
    EXPECT_EQ(t.g().moves.history.size(), before);

    // A card that pairs goes, and the next talon card turns up.
    t.place(t.talon(), {{DIAMOND, 0, false}, {SPADE, 4}});  // a 5 with the 8
    drag.cards = {t.row(22).cards.back()};
    AbstractCard* five = t.talon().cards.back();
    // The eight of clubs is placed in cell 22 and becomes the card dragged; 8 + 5 = 13.
    t.place(t.row(22), {{CLUB, 7}});
    drag.cards = {t.row(22).cards.back()};
    t.talon().releaseHandler(&e, drag);
    EXPECT_EQ(t.sounds("droppair"), 1);
    // The cell's eight reaches the foundation first and the talon's five after it.
    EXPECT_EQ(t.foundation(0).cards.front(), t.card(CLUB, 7));
    EXPECT_EQ(t.foundation(0).cards.back(), five);
    // The ace left under the five is now turned face up.
    EXPECT_TRUE(t.talon().cards.back()->face_up) << "the talon's next card turns up";
}

TEST(Pyramid, AKingLeavesAloneByAClickWhenFree) {
    // One kind of stack to test a King on.
    struct Case {
        // The label printed when a check fails.
        const char* where;
        int cell;  // -1 the talon, -2 the waste
        // Whether the King is expected to go home.
        bool leaves;
    };
    for (const Case& c : {Case{"bottom row", 21, true}, Case{"covered", 15, false}, Case{"talon", -1, true},
                          Case{"waste", -2, true}}) {
        Table t(38);
        t.clear();
        // Cells 21 and 22 cover cell 15, so the covered case tests a King under cards.
        t.place(t.row(21), {{CLUB, 2}});
        t.place(t.row(22), {{CLUB, 3}});
        Stack& s = c.cell == -1 ? static_cast<Stack&>(t.talon()) : c.cell == -2 ? t.waste() : t.row(c.cell);
        // In the bottom-row case cell 21 is emptied first, so the King is its only card.
        if (c.cell == 21) t.row(21).cards.clear();
        t.place(s, {{HEART, KING}});
        // clickHandler returns 1 when the click moved a card and 0 when it did not.
        EXPECT_EQ(s.clickHandler(nullptr), c.leaves ? 1 : 0) << c.where;
        EXPECT_EQ(t.home(), c.leaves ? 1u : 0u) << c.where;
        // A King leaving alone plays the autodrop sound, not the pair sound.
        EXPECT_EQ(t.sounds("autodrop"), c.leaves ? 1 : 0) << c.where;
    }
}

TEST(Pyramid, CheopsKingsDoNotLeaveAlone) {
    // Cheops pairs a King with a Queen or a King, so a King never leaves alone.
    Table t(659);
    t.clear();
    t.place(t.row(21), {{HEART, KING}});
    t.row(21).clickHandler(nullptr);
    EXPECT_EQ(t.home(), 0u);
    EXPECT_FALSE(t.foundation(0).acceptsCards(&t.row(21), {t.row(21).cards.back()}));
    // One pass through the talon, matching the 0 in the registration entry.
    EXPECT_EQ(t.talon().max_rounds, 1);
}

TEST(Pyramid, NothingLeavesAloneInPyramidDozenAndElevenTriangle) {
    // In Pyramid Dozen a King pairs with a Queen, and in Eleven Triangle with a King, so a click
    // leaves it in place.
    for (int id : {846, 969}) {
        Table t(id);
        t.clear();
        // Pyramid Dozen keeps the King on a reserve, while Eleven Triangle uses cell 27, which is
        // free when the table is empty.
        Stack& s = id == 846 ? t.reserve(0) : t.row(27);
        t.place(s, {{HEART, KING}});
        EXPECT_EQ(s.clickHandler(nullptr), 0) << id;
        EXPECT_EQ(t.home(), 0u) << id;
    }
}

TEST(Pyramid, EveryPyramidOfPharaohsIsFreeAtItsBottomRow) {
    Table t(655);
    // The 52 cells form three pyramids of 3, 28 and 21 cells, whose bottom rows are the free cells
    // 1–2, 24–30 and 46–51.
    ASSERT_EQ(t.g().s.rows.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        const bool bottom = (i >= 1 && i <= 2) || (i >= 24 && i <= 30) || i >= 46;
        EXPECT_EQ(t.row(i).basicIsBlocked(), !bottom) << i;
    }
    AbstractCard& five = *t.card(HEART, 4);
    // Two fives, rank 4, are highlighted as a match because Pharaohs pairs equal ranks.
    EXPECT_TRUE(t.g().shallHighlightMatch(t.row(0), five, t.row(1), *t.card(CLUB, 4))) << "equal ranks highlight";
}

TEST(Pyramid, GizaDealsEveryCardOpen) {
    Table t(592);
    // Giza leaves nothing on the talon and deals every remaining card open to the reserves.
    EXPECT_TRUE(t.talon().cards.empty());
    for (Stack* r : t.g().s.reserves) {
        ASSERT_EQ(r->cards.size(), 3u);
        // The top card of each three-card reserve can be moved.
        EXPECT_TRUE(r->canMoveCards({r->cards.back()}));
    }
    for (int i = 0; i < 28; ++i) EXPECT_EQ(t.row(i).basicIsBlocked(), i < 21) << i;
}

TEST(Pyramid, ApophisHintsAPairOfWastesWhenNothingElsePairs) {
    Table t(658);
    // Reserves 0 and 2 hold a four and a nine, 13 in all, while reserve 1 holds a three that pairs
    // with neither.
    t.clear();
    t.place(t.reserve(0), {{HEART, 3}});
    t.place(t.reserve(2), {{CLUB, 8}});
    t.place(t.reserve(1), {{CLUB, 2}});
    const auto hints = t.g().getHints(1);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().from_stack, &t.reserve(0));
    EXPECT_EQ(hints->front().to_stack, &t.reserve(2));
    // 50002 is the score this pair of reserves is expected to get.
    EXPECT_EQ(hints->front().score, 50002);
}

TEST(Pyramid, ApophisGathersTheWastesForTwoMoreRoundsOnly) {
    Table t(658);
    // Each round the talon is dealt out, and then dealCards is called once more to gather the
    // wastes.
    for (int round = 1; round <= 3; ++round) {
        while (!t.talon().cards.empty()) t.g().dealCards();
        // After the first and second rounds the talon can still deal; after the third it cannot.
        // That makes two gatherings, the 2 of the registration entry.
        EXPECT_EQ(t.talon().canDealCards(), round < 3) << round;
        if (round < 3) t.g().dealCards();
    }
}

TEST(Pyramid, BaronessDealsTheLastCardsToTheReservesAndFillsEmptyPilesWithAnything) {
    Table t(657);
    while (t.talon().cards.size() > 7) t.talon().dealCards();
    t.talon().dealCards();
    EXPECT_TRUE(t.talon().cards.empty());
    EXPECT_EQ(t.reserve(0).cards.size(), 1u);
    EXPECT_EQ(t.reserve(1).cards.size(), 1u);

    t.clear();
    t.place(t.reserve(0), {{HEART, 9}});
    t.place(t.row(1), {{CLUB, 2}});
    // Row 0 is empty, so it takes the ten on reserve 0 whatever the ten would add up to.
    EXPECT_TRUE(t.accepts(t.row(0), t.reserve(0))) << "an empty pile takes any card";
    // Moving to an empty pile is a plain move, so no pair goes home.
    t.reserve(0).playMoveMove(1, t.row(0));
    EXPECT_EQ(t.row(0).cards.size(), 1u);
    EXPECT_EQ(t.home(), 0u) << "a plain move";
    t.place(t.reserve(1), {{SPADE, 8}});
    // A nine and a three make 12, so the move is refused and nothing leaves.
    t.reserve(1).playMoveMove(1, t.row(1));  // a 9 and a 3 do not pair: refused first
    EXPECT_EQ(t.home(), 0u);
    t.place(t.reserve(1), {{SPADE, 9}});  // a 10 with the 3
    // A ten and a three make 13, and both cards go home.
    t.reserve(1).playMoveMove(1, t.row(1));
    EXPECT_EQ(t.home(), 2u);
}

TEST(Pyramid, HurricaneRefillsTheCentreAtOnceAndTheRingNever) {
    Table t(735);
    // Hurricane's talon ignores a click and deals only to refill the centre.
    EXPECT_EQ(t.talon().clickHandler(nullptr), 0) << "the talon never deals on a click";
    t.clear();
    // The talon's one card is a four, face down, which refills the centre once it empties.
    t.place(t.talon(), {{DIAMOND, 3, false}});
    t.place(t.row(0), {{HEART, ACE}});
    t.place(t.reserve(0), {{CLUB, KING}});
    // The same King is placed twice; reserve 0 ends empty after the pair, so it holds just the one
    // card.
    t.place(t.reserve(0), {{CLUB, KING}});
    // An ace and a King make Hurricane's fourteen.
    t.reserve(0).playMoveMove(1, t.row(0));
    EXPECT_EQ(t.home(), 2u);
    ASSERT_EQ(t.row(0).cards.size(), 1u);
    // The centre cell is refilled from the talon within the same move and turned face up, but the
    // reserve of the ring is not refilled.
    EXPECT_EQ(t.row(0).cards.back(), t.card(DIAMOND, 3));
    EXPECT_TRUE(t.row(0).cards.back()->face_up);
    EXPECT_TRUE(t.reserve(0).cards.empty());
    t.g().undo();
    // Undoing the pair also undoes the refill, so the ace is back in the centre.
    EXPECT_EQ(t.row(0).cards.back(), t.card(HEART, ACE)) << "one undo takes back the refill too";
}

// ------------------------------------------------------------ Elevens

// Moves the card to the stack as the player would; false when refused.
bool play(Stack& from, Stack& to) {
    // The acceptsCards check comes first, so a refused target leaves the card where it is and
    // records no move.
    if (!to.acceptsCards(&from, {from.cards.back()})) return false;
    from.playMoveMove(1, to);
    return true;
}

TEST(Elevens, FaceCardsGatherOnTheReservesAndLeaveAsASet) {
    Table t(594);
    t.clear();
    // Four face-down cards on the talon are there to refill the emptied cells.
    t.place(t.talon(), {{CLUB, 2, false}, {CLUB, 3, false}, {CLUB, 4, false}, {CLUB, 5, false}});
    t.place(t.row(0), {{HEART, JACK}});
    t.place(t.row(1), {{HEART, QUEEN}});
    t.place(t.row(2), {{HEART, KING}});
    t.place(t.row(3), {{SPADE, JACK}});
    ASSERT_TRUE(play(t.row(0), t.reserve(0)));
    // Elevens refills a cell as soon as its face card goes to a reserve.
    EXPECT_EQ(t.row(0).cards.size(), 1u) << "refilled at once";
    // Each reserve holds one card of the Jack, Queen and King set, so a second Jack finds no
    // place.
    EXPECT_FALSE(play(t.row(3), t.reserve(1))) << "a second Jack is refused";
    ASSERT_TRUE(play(t.row(1), t.reserve(1)));
    // An unfinished set plays no sound.
    EXPECT_EQ(t.sounds("droppair"), 0);
    ASSERT_TRUE(play(t.row(2), t.reserve(2)));
    // The King completes the set, and the three face cards go home together with one pair sound.
    EXPECT_EQ(t.sounds("droppair"), 1);
    EXPECT_EQ(t.home(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(t.reserve(i).cards.empty());
    // Face cards reach the foundation only by completing the set on the reserves.
    EXPECT_FALSE(t.foundation(0).acceptsCards(&t.row(3), {t.row(3).cards.back()})) << "no direct drop";
}

TEST(Elevens, ElevensTooRefillsOnlyWhenTheReservesAreEmpty) {
    Table t(595);
    t.clear();
    // Four face-down cards on the talon are kept for the refill.
    t.place(t.talon(), {{CLUB, 2, false}, {CLUB, 3, false}, {CLUB, 4, false}, {CLUB, 8, false}});
    t.place(t.row(0), {{HEART, JACK}});
    t.place(t.row(1), {{HEART, 4}});
    t.place(t.row(2), {{SPADE, 5}});
    t.place(t.row(3), {{HEART, QUEEN}});
    t.place(t.row(4), {{HEART, KING}});
    ASSERT_TRUE(play(t.row(0), t.reserve(0)));
    // Elevens Too leaves the cell empty while the reserves hold part of a set.
    EXPECT_TRUE(t.row(0).cards.empty()) << "a set is being gathered";
    // A five and a six make 11, and both cards leave without a refill.
    ASSERT_TRUE(play(t.row(1), t.row(2)));
    EXPECT_TRUE(t.row(1).cards.empty());
    EXPECT_TRUE(t.row(2).cards.empty());
    ASSERT_TRUE(play(t.row(3), t.reserve(1)));
    ASSERT_TRUE(play(t.row(4), t.reserve(2)));
    // The three face cards and the pair of eleven have gone home, five cards in all.
    EXPECT_EQ(t.home(), 5u);
    // With the reserves emptied by the set, the emptied cells are refilled.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.row(i).cards.size(), 1u) << "every empty cell refilled: " << i;
}

TEST(Elevens, ReserveSetsByGame) {
    struct Case {
        // The id of the game that the case deals.
        int game;
        // The cards already on reserves 0, 1 and so on, in order.
        std::vector<C> on_reserves;
        // The card offered from row 0 to the next free reserve.
        C offered;
        // The expected answer from accepts.
        bool accepted;
    };
    // Suit Elevens gathers a set of one suit; Tens gathers four tens, rank 9, and refuses a nine
    // even on an empty reserve; Nines gathers the ten and each face card once.
    const Case cases[] = {
        {596, {{SPADE, QUEEN}}, {HEART, JACK}, false},  // Suit Elevens: one suit
        {596, {{SPADE, QUEEN}}, {SPADE, JACK}, true},
        {916, {{SPADE, 9}}, {HEART, 9}, true},          // Tens: four of a rank
        {916, {{SPADE, 9}}, {HEART, JACK}, false},
        {916, {}, {HEART, 8}, false},
        {961, {{SPADE, 9}, {SPADE, JACK}}, {HEART, QUEEN}, true},  // Nines: each once
        {961, {{SPADE, 9}}, {HEART, 9}, false},
    };
    for (const Case& c : cases) {
        Table t(c.game);
        t.clear();
        // Reserve i gets the ith listed card, so the free reserve is the one after them.
        for (size_t i = 0; i < c.on_reserves.size(); ++i) t.place(t.reserve(static_cast<int>(i)), {c.on_reserves[i]});
        t.place(t.row(0), {c.offered});
        // The free reserve's index is the number of cards already placed, so the first case asks
        // reserve 1.
        Stack& free = t.reserve(static_cast<int>(c.on_reserves.size()));
        EXPECT_EQ(t.accepts(free, t.row(0)), c.accepted) << c.game << " " << c.offered.rank;
    }
}

TEST(Elevens, FourTensLeaveTogetherInTens) {
    Table t(916);
    t.clear();
    // The loop runs over the four suits 0 to 3, placing a ten (rank 9) of each.
    for (int suit = 0; suit < 4; ++suit) t.place(t.row(suit), {{suit, 9}});
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(play(t.row(i), t.reserve(i)));
    EXPECT_EQ(t.home(), 4u);
    // The four tens go home together with one pair sound.
    EXPECT_EQ(t.sounds("droppair"), 1);
}

TEST(Elevens, ANineLeavesAloneByAClick) {
    Table t(961);
    t.clear();
    // A nine, rank 8, makes Nines' sum by itself.
    t.place(t.row(0), {{HEART, 8}});
    EXPECT_EQ(t.row(0).clickHandler(nullptr), 1);
    EXPECT_EQ(t.home(), 1u);
    // A card leaving alone plays the autodrop sound.
    EXPECT_EQ(t.sounds("autodrop"), 1);
}

TEST(Elevens, TheLuckyNumberDealsOnlyWithEmptyReservesAndRefillsFromTheWasteFirst) {
    Table t(937);
    // The freshly dealt table can still deal.
    EXPECT_TRUE(t.talon().canDealCards());
    t.clear();
    t.place(t.talon(), {{CLUB, 2, false}});
    t.place(t.waste(), {{DIAMOND, 3}});
    t.place(t.row(0), {{HEART, QUEEN}});
    // A Queen now waits on a reserve, which blocks the talon.
    ASSERT_TRUE(play(t.row(0), t.reserve(0)));
    EXPECT_FALSE(t.talon().canDealCards()) << "a face card waits on the reserves";
    t.place(t.row(1), {{HEART, 4}});
    t.place(t.row(2), {{SPADE, 5}});
    // The Queen is moved home directly, which empties the reserves for the refill that follows.
    t.foundation(0).addCard(t.reserve(0).removeCard());
    // A five and a six make 11, and the emptied cells are refilled.
    ASSERT_TRUE(play(t.row(1), t.row(2)));
    // Row 0, emptied by the Queen, takes the waste's four first, and row 1 then takes the talon's
    // three.
    EXPECT_EQ(t.row(0).cards.back(), t.card(DIAMOND, 3)) << "the waste's card first";
    EXPECT_EQ(t.row(1).cards.back(), t.card(CLUB, 2)) << "then the talon's";
    // A nine from the waste and a two, rank 1, in cell 3 make 11.
    t.place(t.waste(), {{DIAMOND, 8}});  // a 9 with a 2
    t.place(t.row(3), {{SPADE, 1}});
    AbstractCard* two = t.row(3).cards.back();
    const size_t home = t.home();
    // The waste's card pairs with a cell card.
    ASSERT_TRUE(play(t.waste(), t.row(3)));
    EXPECT_EQ(t.home(), home + 2) << "the waste's card pairs with a cell";
    // The cell's two goes home after the waste's nine, so it ends on top of the foundation.
    EXPECT_EQ(t.foundation(0).cards.back(), two);
}

TEST(Elevens, FifteensShowsTheSumAndDropsCompletePiles) {
    Table t(597);
    t.clear();
    // Reserve 0 gathers the cards towards fifteen.
    Stack& pile = t.reserve(0);
    t.place(t.row(0), {{HEART, 3}});
    t.place(t.row(1), {{HEART, 4}});
    t.place(t.row(2), {{HEART, 5}});
    t.place(t.row(3), {{CLUB, JACK}});
    ASSERT_TRUE(play(t.row(0), pile));
    ASSERT_TRUE(play(t.row(1), pile));
    // The misc text shows the running sum: a four and a five make 9.
    EXPECT_EQ(t.text(pile.texts.misc), "9");
    // The six brings the sum to 15, so the three cards leave and the sum text empties.
    ASSERT_TRUE(play(t.row(2), pile));  // 4 + 5 + 6
    EXPECT_EQ(t.home(), 3u);
    EXPECT_EQ(t.text(pile.texts.misc), "");
    // A ten, rank 9, and the three face cards form a set that leaves together, and the sum text
    // stays empty once a Jack is on the pile.
    for (int rank : {9, JACK, QUEEN, KING}) {
        t.place(t.row(4), {{SPADE, rank}});
        ASSERT_TRUE(play(t.row(4), pile));
        if (rank == JACK) {
            EXPECT_EQ(t.text(pile.texts.misc), "");
        }
    }
    // Three cards from the fifteen and four from the set have gone home, seven in all.
    EXPECT_EQ(t.home(), 7u);
    t.place(t.row(5), {{DIAMOND, 8}});
    t.place(t.row(6), {{DIAMOND, 7}});
    ASSERT_TRUE(play(t.row(5), pile));
    // A nine and an eight make 17, which is no set, so both stay on the pile.
    ASSERT_TRUE(play(t.row(6), pile));  // 17 never leaves
    EXPECT_EQ(pile.cards.size(), 2u);
    // getHintClass returns nothing for Fifteens, so the game gives no hints.
    EXPECT_FALSE(t.g().getHintClass()) << "no hints";
}

TEST(Elevens, EighteensGathersOneFaceCardAndThreeNumbers) {
    Table t(950);
    t.clear();
    Stack& pile = t.reserve(0);
    auto offer = [&](C c) {
        t.place(t.row(0), {c});
        // accepts only asks, so offer leaves the pile as it is, while put below also plays the
        // move.
        return t.accepts(pile, t.row(0));
    };
    auto put = [&](C c) {
        t.place(t.row(0), {c});
        return play(t.row(0), pile);
    };
    ASSERT_TRUE(put({HEART, QUEEN}));
    // The face card adds nothing to the shown sum.
    EXPECT_EQ(t.text(pile.texts.misc), "0");
    EXPECT_FALSE(offer({CLUB, KING})) << "a second face card";
    // The ten brings the sum to 10.
    ASSERT_TRUE(put({HEART, 9}));   // 10
    EXPECT_FALSE(offer({CLUB, 9})) << "the same rank";
    // The five brings the sum to 15.
    ASSERT_TRUE(put({HEART, 4}));   // 15
    // With 15 on the pile, the third number must be a three; an ace gives 16 and is refused.
    EXPECT_FALSE(offer({CLUB, ACE})) << "16 misses 18 with the third number";
    EXPECT_TRUE(offer({CLUB, 2}));  // 18
    // A three makes 18, and all four cards go home.
    ASSERT_TRUE(put({CLUB, 2}));
    EXPECT_EQ(t.home(), 4u);
    t.place(t.row(1), {{SPADE, ACE}});
    // An ace leaves for the foundation on a click.
    EXPECT_EQ(t.row(1).clickHandler(nullptr), 1);
    EXPECT_EQ(t.home(), 5u) << "an Ace goes home by a click";
    t.place(t.row(1), {{SPADE, 5}});
    // A click on any other card moves it to the pile, which is empty again after the set.
    EXPECT_EQ(t.row(1).clickHandler(nullptr), 1) << "a click sends a card to the reserve";
    EXPECT_EQ(pile.cards.size(), 1u);
}

// ------------------------------------------------------------ Thirteens

TEST(Thirteens, AnEmptiedCellIsRefilledInTheSameMove) {
    Table t(593);
    t.clear();
    // The talon's top is the four of clubs, which lies on the three.
    t.place(t.talon(), {{CLUB, 2, false}, {CLUB, 3, false}});
    t.place(t.row(0), {{HEART, QUEEN}});
    t.place(t.row(1), {{CLUB, ACE}});
    // A Queen and an ace make 13.
    ASSERT_TRUE(play(t.row(1), t.row(0)));
    EXPECT_EQ(t.home(), 2u);
    // The source cell is refilled first, from the talon's top, and the target cell takes the next
    // card.
    EXPECT_EQ(t.row(1).cards.back(), t.card(CLUB, 3)) << "the source first";
    EXPECT_EQ(t.row(0).cards.back(), t.card(CLUB, 2));
    // Refill cards are turned face up.
    EXPECT_TRUE(t.row(1).cards.back()->face_up);
    t.g().undo();
    // One undo takes back both the pair and both refills, putting the four back on top of the
    // talon.
    EXPECT_EQ(t.row(0).cards.back(), t.card(HEART, QUEEN));
    EXPECT_EQ(t.talon().cards.back(), t.card(CLUB, 3));
    t.place(t.row(2), {{SPADE, KING}});
    // A King makes 13 by itself.
    EXPECT_EQ(t.row(2).clickHandler(nullptr), 1) << "a King leaves with one click";
    EXPECT_EQ(t.talon().clickHandler(nullptr), 0) << "the talon never deals on a click";
}

TEST(Thirteens, NeptuneIsWonWithTheTalonDealtOutAndKeepsItsKings) {
    Table t(854);
    t.clear();
    t.place(t.talon(), {{CLUB, 2, false}});
    // A seven and an eight are neighbours in rank, a Neptune pair.
    t.place(t.row(0), {{HEART, 6}});
    t.place(t.row(1), {{CLUB, 7}});
    t.place(t.row(2), {{SPADE, KING}});
    // Neptune's King stays put: no click sends it home, and the foundation refuses it.
    EXPECT_EQ(t.row(2).clickHandler(nullptr), 0);
    EXPECT_FALSE(t.foundation(0).acceptsCards(&t.row(2), {t.row(2).cards.back()}));
    while (t.talon().cards.size() > 1) t.foundation(0).addCard(t.talon().removeCard());
    // One talon card remains, so the game is not yet won.
    EXPECT_FALSE(t.g().isGameWon());
    ASSERT_TRUE(play(t.row(1), t.row(0)));  // the last talon card fills a cell
    EXPECT_TRUE(t.talon().cards.empty());
    // Once the talon is dealt out the game counts as won, with the King and the refilled cards
    // still on the table.
    EXPECT_TRUE(t.g().isGameWon());
}

TEST(Thirteens, EightCardsDealsToTheExtraPileTwiceAGame) {
    Table t(929);
    // Reserve 0 is the extra pile that the talon deals to.
    Stack& extra = t.reserve(0);
    EXPECT_TRUE(t.talon().canDealCards());
    // dealCards returns the number of cards it dealt.
    EXPECT_EQ(t.g().dealCards(), 1);
    // The talon cannot deal while the extra pile holds a card.
    EXPECT_FALSE(t.talon().canDealCards()) << "the extra pile holds a card";
    t.g().undo();
    EXPECT_TRUE(extra.cards.empty());
    // Undo also restores the count of draws left.
    EXPECT_TRUE(t.talon().canDealCards()) << "the draw came back";
    t.g().redo();
    // Redo deals the same card to the extra pile again.
    EXPECT_EQ(extra.cards.size(), 1u);

    testing_support::TempDir tmp;
    const std::string file = tmp / "eight.tavro";
    // The game is saved with one of its draws already used.
    ASSERT_TRUE(t.g().saveGame(file));
    Table fresh(929, "7");
    fresh.game->loadGame(file);
    // Loading the file shows no dialog.
    EXPECT_TRUE(fresh.app.dialog_script.shown.empty());
    // The saved state, the count of draws left, comes back as 1.
    EXPECT_EQ(fresh.game->getState().repr(), "[1]") << "one draw left";

    // The file's last saved value is replaced by 7, and _loadGame then throws ReadError instead of
    // loading it.
    gamestest::replaceLastSavedValue(file, Value(7));
    Table other(929, "7");
    EXPECT_THROW(other.g()._loadGame(file), ReadError);
}

TEST(Thirteens, EightCardsPairsWithTheExtraPileAndClearsFaceCards) {
    Table t(929);
    t.clear();
    Stack& extra = t.reserve(0);
    t.place(extra, {{HEART, 3}});
    // A four on the extra pile and a seven in row 0 make 11.
    t.place(t.row(0), {{CLUB, 6}});  // a 4 with a 7
    ASSERT_TRUE(play(t.row(0), extra));
    EXPECT_EQ(t.home(), 2u);
    // Once a pair leaves it, the extra pile stays empty until the talon deals again.
    EXPECT_TRUE(extra.cards.empty()) << "the extra pile is not refilled";
    t.place(extra, {{HEART, QUEEN}});
    // A Queen on the extra pile goes home alone on a click.
    EXPECT_EQ(extra.clickHandler(nullptr), 1);
    EXPECT_EQ(t.home(), 3u);
}

// ------------------------------------------------------------ Exit

// The deal of cards given in deal order, as the shuffle hands them over.
CardList exitDeal(Table& t, const std::vector<C>& first, C last) {
    // The given cards come first, then every other card in the order of the game's list, then last
    // at the very end.
    CardList deal;
    for (const C& c : first) deal.push_back(t.card(c.suit, c.rank));
    for (const auto& card : t.g().cards) {
        if (std::find(deal.begin(), deal.end(), card.get()) == deal.end() && card.get() != t.card(last.suit, last.rank))
            deal.push_back(card.get());
    }
    deal.push_back(t.card(last.suit, last.rank));
    // The talon order is the deal order reversed before it is handed to _shuffleHook, and the
    // result is reversed back, so index 0 of the result is the first card dealt.
    CardList talon(deal.rbegin(), deal.rend());
    CardList out = t.g()._shuffleHook(talon);
    return CardList(out.rbegin(), out.rend());
}

TEST(Exit, AFirstPileOfThreeJacksGivesOneToTheReservePile) {
    Table t(796);
    // Three Jacks lie among the first five cards, at deal positions 0, 2 and 3.
    const CardList dealt = exitDeal(t, {{CLUB, JACK}, {CLUB, 2}, {SPADE, JACK}, {HEART, JACK}, {CLUB, 3}}, {CLUB, 4});
    // The hook swaps the second Jack, at position 2, with the last card, so the four of clubs
    // comes in at 2 and the Jack of spades goes to 51.
    EXPECT_EQ(dealt[2], t.card(CLUB, 4)) << "the second Jack goes";
    EXPECT_EQ(dealt[51], t.card(SPADE, JACK));
    const CardList four =
        exitDeal(t, {{CLUB, JACK}, {SPADE, JACK}, {HEART, JACK}, {DIAMOND, JACK}, {CLUB, 3}}, {CLUB, 4});
    // With four Jacks at the front the hook changes nothing.
    EXPECT_EQ(four[1], t.card(SPADE, JACK)) << "four Jacks stay as dealt";
    EXPECT_EQ(four[51], t.card(CLUB, 4));
}

TEST(Exit, EveryCardIsDealtOpen) {
    Table t(796);
    // Exit deals everything, so the talon is empty.
    EXPECT_TRUE(t.talon().cards.empty());
    for (Stack* r : t.g().s.rows) EXPECT_TRUE(r->cards.back()->face_up);
    // The two cards left over go to the reserve pile.
    EXPECT_EQ(t.reserve().cards.size(), 2u);
}

// ---------------------------------------------------- Triple Alliance

TEST(TripleAlliance, TheCellsGatherARunOfThree) {
    // One run check for Triple Alliance.
    struct Case {
        // The cards already on reserves 0, 1 and so on, in order.
        std::vector<C> cells;
        // The card offered from row 0 to the next free reserve.
        C offered;
        // The expected answer from accepts.
        bool accepted;
    };
    // Ranks wrap from King to ace: a five takes a four or a six, a King takes an ace, a Queen and
    // King take an ace, a King and ace take a two, and a five and six refuse an eight.
    const Case cases[] = {
        {{{HEART, 4}}, {CLUB, 3}, true},
        {{{HEART, 4}}, {CLUB, 5}, true},
        {{{HEART, 4}}, {CLUB, 6}, false},
        {{{HEART, 4}}, {CLUB, 4}, false},  // never two of a rank
        {{{HEART, KING}}, {CLUB, ACE}, true},
        {{{HEART, QUEEN}, {HEART, KING}}, {CLUB, ACE}, true},
        {{{HEART, KING}, {HEART, ACE}}, {CLUB, 1}, true},
        {{{HEART, 4}, {HEART, 5}}, {CLUB, 7}, false},
    };
    for (const Case& c : cases) {
        Table t(619);
        t.clear();
        // Reserve i gets the ith listed card, and the free reserve is the one after them.
        for (size_t i = 0; i < c.cells.size(); ++i) t.place(t.reserve(static_cast<int>(i)), {c.cells[i]});
        t.place(t.row(0), {c.offered});
        Stack& free = t.reserve(static_cast<int>(c.cells.size()));
        EXPECT_EQ(t.accepts(free, t.row(0)), c.accepted) << c.offered.rank;
    }
}

TEST(TripleAlliance, ACompleteRunLeavesAndACellCardStays) {
    Table t(619);
    t.clear();
    t.place(t.row(0), {{HEART, QUEEN}});
    t.place(t.row(1), {{HEART, KING}});
    t.place(t.row(2), {{HEART, ACE}});
    // The Queen goes to the first cell.
    ASSERT_TRUE(play(t.row(0), t.reserve(0)));
    // Once a card is in a cell, no other stack takes it back.
    for (Stack* s : t.g().allstacks)
        if (s != &t.reserve(0)) {
            EXPECT_FALSE(t.accepts(*s, t.reserve(0))) << s->str() << " takes the cell's card back";
        }
    ASSERT_TRUE(play(t.row(1), t.reserve(1)));
    // Queen, King and ace complete the run, and the three cards go home with one pair sound.
    ASSERT_TRUE(play(t.row(2), t.reserve(2)));
    EXPECT_EQ(t.home(), 3u);
    EXPECT_EQ(t.sounds("droppair"), 1);
    for (int id : {619, 802}) {
        Table w(id);
        // Cards go home one at a time from the first stack that still has one, until 51 cards per
        // deck are there. The game counts as won with one card per deck still out.
        while (static_cast<int>(w.home()) < 51 * w.g().gameinfo.decks) {
            for (Stack* s : w.g().allstacks)
                if (s != &w.foundation(0) && !s->cards.empty()) {
                    w.foundation(0).addCard(s->removeCard());
                    break;
                }
        }
        EXPECT_TRUE(w.g().isGameWon()) << id;
    }
}

// ------------------------------------------------------------ Eiffel Tower

TEST(EiffelTower, RegistersAndBuildsATower) {
    GameManager gm;
    registerEiffelTowerGames(gm);
    // The Eiffel Tower family registers one game, with id 16.
    ASSERT_EQ(gm.getAllGames().size(), 1u);
    const GameInfo& gi = *gm.get(16);
    EXPECT_EQ(gi.name, "Eiffel Tower");
    EXPECT_EQ(gi.gameclass.name, "EiffelTower");
    EXPECT_EQ(gi.si.game_type, GI::GT_PAIRING_TYPE);
    EXPECT_EQ(gi.decks, 2);
    EXPECT_EQ(gi.redeals, 0);
    EXPECT_EQ(gi.skill_level, GI::SL_MOSTLY_LUCK);
    Table t(16);
    // Eiffel Tower has no foundations; its cards stay on the piles.
    EXPECT_TRUE(t.g().s.foundations.empty());
    // One pass through the talon, matching redeals 0.
    EXPECT_EQ(t.talon().max_rounds, 1);
}

TEST(EiffelTower, CardsCompleteTheTopCardToFourteenAndStay) {
    Table t(16);
    t.clear();
    t.place(t.row(0), {{HEART, KING}});
    t.place(t.waste(), {{CLUB, ACE}});
    // A King and an ace make 14, and the ace stays on top of the King.
    ASSERT_TRUE(play(t.waste(), t.row(0)));
    t.place(t.waste(), {{CLUB, KING}});
    // The ace is now the top card, so it takes a King, 1 + 13 = 14.
    ASSERT_TRUE(play(t.waste(), t.row(0))) << "the Ace on top takes a King";
    // Cards never leave a pile once they are on it.
    EXPECT_FALSE(t.row(0).canMoveCards({t.row(0).cards.back()})) << "nothing leaves a pile";
    t.place(t.row(1), {{HEART, 6}});
    t.place(t.waste(), {{CLUB, 6}});
    // Two sevens make 14.
    EXPECT_TRUE(t.accepts(t.row(1), t.waste())) << "a 7 takes a 7";
    t.place(t.waste(), {{CLUB, 5}});
    // A seven and a six make 13, so the six is refused.
    EXPECT_FALSE(t.accepts(t.row(1), t.waste()));
    EXPECT_FALSE(t.g().isGameWon());
    while (!t.talon().cards.empty()) t.row(2).addCard(t.talon().removeCard());
    while (!t.waste().cards.empty()) t.row(2).addCard(t.waste().removeCard());
    // addCard lays the talon and the waste out on pile 2 without any pair check; with both empty
    // the game is won.
    EXPECT_TRUE(t.g().isGameWon()) << "won with the talon and the waste laid out";
}

TEST(Pyramid, RelaxedGamesAreWonWithAClearedPyramid) {
    for (int id : {38, 193, 681}) {
        Table t(id);
        // Only the rows are emptied, so the talon and the waste keep their cards.
        for (Stack* r : t.g().s.rows)
            while (!r->cards.empty()) t.foundation(0).addCard(r->removeCard());
        const bool relaxed = id != 38;
        // A cleared pyramid wins Relaxed Pyramid and King Tut but not Pyramid.
        EXPECT_EQ(t.g().isGameWon(), relaxed) << id;
        if (id == 193) {
            // Once Relaxed Pyramid is won, the talon refuses to deal.
            EXPECT_FALSE(t.talon().canDealCards()) << "a won game deals no more";
        }
    }
}

TEST(Pyramid, TheHintPairsWithTheTalon) {
    Table t(38);
    t.clear();
    // The bottom-row four and the talon's nine make 13.
    t.place(t.row(21), {{HEART, 3}});
    t.place(t.talon(), {{CLUB, 8}});
    const auto hints = t.g().getHints(1);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().from_stack, &t.row(21));
    // The hint moves the cell card onto the talon, so the talon's top card counts as one of the
    // pair.
    EXPECT_EQ(hints->front().to_stack, &t.talon());
}

// The demonstration's win rate over 50 deals of each game: run by hand with
// --gtest_also_run_disabled_tests.
TEST(PyramidDemo, DISABLED_WinRates) {
    // familyIds gathers the ids registered by both functions, and the win rates are printed, not
    // asserted.
    gamestest::printDemoWinRates(gamestest::familyIds({registerPyramidGames, registerEiffelTowerGames}));
}

}  // namespace
}  // namespace test_pyramid
}  // namespace tavro
