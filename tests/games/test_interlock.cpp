// The Interlock games on the headless front end: which rows cover which, the
// drop-down move that uncovers a row, empty rows, and Sarlacc's move limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/cards.h"
#include "games_test_util.h"

namespace tavro {
namespace {

using gamestest::Dealt;

// One case per row: the game, the row under test and the rows whose cards block it. An empty list
// means nothing covers the row.
struct CoverCase {
    int id;
    int row;
    std::vector<int> covering;
};

// Lets googletest print a failing case by its game and row rather than as raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << "game " << c.id << " row " << c.row; }

class Covering : public testing::TestWithParam<CoverCase> {};

// Every other row holding a card leaves the row free; any one of its covering
// rows holding a card blocks it.
TEST_P(Covering, OnlyItsCoveringRowsBlockARow) {
    const CoverCase c = GetParam();
    Dealt t(c.id);
    t.clear();
    Game& g = t.g();
    const auto covering = [&](int i) { return std::find(c.covering.begin(), c.covering.end(), i) != c.covering.end(); };
    // k numbers the placed cards, so suit k % 4 and rank (k / 4) % 13 give each a different card
    // for up to 52 cards.
    int k = 0;
    for (int i = 0; i < static_cast<int>(g.s.rows.size()); ++i) {
        if (covering(i)) continue;
        t.place(t.row(i), {{k % 4, (k / 4) % 13}});
        ++k;
    }
    Stack& row = t.row(c.row);
    // Every row that is not on the covering list now holds a card, so a free row here shows that
    // those rows do not block it.
    EXPECT_FALSE(row.basicIsBlocked());
    EXPECT_TRUE(row.canMoveCards(Dealt::top(row, 1)));
    for (int cover : c.covering) {
        t.place(t.row(cover), {{k % 4, (k / 4) % 13}});
        EXPECT_TRUE(row.basicIsBlocked()) << "covered by " << cover;
        EXPECT_FALSE(row.canMoveCards(Dealt::top(row, 1)));
        // k is not advanced, so this takes the card just placed on the covering row, face down to
        // the talon. That empties the covering row again before the next one is tried, and each
        // covering row is checked on its own.
        t.place(t.talon(), {{k % 4, (k / 4) % 13, false}});
        EXPECT_FALSE(row.basicIsBlocked()) << "uncovered again by " << cover;
    }
}

// Rows given an empty covering list are rows that nothing covers, so they must stay free with
// every other row filled.
INSTANTIATE_TEST_SUITE_P(Games, Covering,
                         testing::Values(CoverCase{938, 0, {9, 10}}, CoverCase{938, 8, {17, 18}},
                                         CoverCase{938, 9, {19, 20}}, CoverCase{938, 18, {28, 29}},
                                         CoverCase{938, 19, {}}, CoverCase{938, 29, {}},
                                         CoverCase{939, 4, {13, 14}}, CoverCase{939, 25, {}},
                                         CoverCase{852, 0, {3, 4}}, CoverCase{852, 2, {5, 6}},
                                         CoverCase{852, 3, {7, 8}}, CoverCase{852, 6, {10, 11}},
                                         CoverCase{852, 7, {}},
                                         CoverCase{946, 0, {10, 11}}, CoverCase{946, 9, {19, 20}},
                                         CoverCase{946, 10, {21}}, CoverCase{946, 11, {21, 22}},
                                         CoverCase{946, 20, {30}}, CoverCase{946, 21, {31, 32}},
                                         CoverCase{946, 31, {42}}, CoverCase{946, 40, {50, 51}},
                                         CoverCase{946, 41, {51}}, CoverCase{946, 42, {}},
                                         CoverCase{946, 51, {}}),
                         [](const auto& info) {
                             // Builds names such as 938_row0, since googletest allows only
                             // letters, digits and underscores in them.
                             return std::to_string(info.param.id) + "_row" + std::to_string(info.param.row);
                         });

TEST(Interlock, AfterTheDealOnlyTheBottomLineIsFree) {
    Dealt t(938);
    // Game 938 has thirty rows; only rows 19 to 29 can move their top card straight after the
    // deal.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(t.row(i).canMoveCards(Dealt::top(t.row(i), 1)), i >= 19) << i;
}

TEST(Interlock, ACoveringRowsWholePileDropsDownAndUncoversTheRow) {
    struct Case {
        const char* what;
        bool other_cover_holds_cards;
        size_t ncards;
        bool accepted;
    };
    // Row 0 is covered by rows 9 and 10, so a move onto it passes only if it takes row 10's whole
    // pile while row 9 is empty, which leaves row 0 uncovered.
    for (const Case c : {Case{"the whole pile", false, 2, true}, Case{"part of the pile", false, 1, false},
                         Case{"both covering rows hold cards", true, 2, false}}) {
        Dealt t(938);
        t.clear();
        t.place(t.row(0), {{SPADE, 9}});
        t.place(t.row(10), {{HEART, 8}, {CLUB, 7}});
        if (c.other_cover_holds_cards) t.place(t.row(9), {{DIAMOND, 2}});
        EXPECT_EQ(t.row(0).acceptsCards(&t.row(10), Dealt::top(t.row(10), c.ncards)), c.accepted) << c.what;
    }
    // The pile must still continue the row's top card.
    Dealt t(938);
    t.clear();
    t.place(t.row(0), {{SPADE, 9}});
    // The Diamond 7 is two ranks below the Spade 9, so taking the whole pile does not excuse a
    // pile that does not fit.
    t.place(t.row(10), {{DIAMOND, 7}, {CLUB, 6}});
    EXPECT_FALSE(t.row(0).acceptsCards(&t.row(10), Dealt::top(t.row(10), 2)));
}

TEST(Interlock, EmptyRowsBelowTheTopLineTakeNothingAndDragsPassThemBy) {
    struct Case {
        int id;
        int top_row, lower_row, source_row;
        bool top_takes_any;  // else only a King
    };
    for (const Case c : {Case{938, 3, 12, 29, false}, Case{939, 3, 25, 29, false}, Case{852, 1, 5, 11, true},
                         Case{946, 9, 15, 51, true}}) {
        Dealt t(c.id);
        t.clear();
        Stack& from = t.row(c.source_row);
        t.place(from, {{SPADE, KING}});
        EXPECT_TRUE(t.row(c.top_row).acceptsCards(&from, Dealt::top(from, 1))) << c.id;
        EXPECT_FALSE(t.row(c.lower_row).acceptsCards(&from, Dealt::top(from, 1))) << c.id;
        t.place(from, {{SPADE, QUEEN}});
        EXPECT_EQ(t.row(c.top_row).acceptsCards(&from, Dealt::top(from, 1)), c.top_takes_any) << c.id;

        Stack& lower = t.row(c.lower_row);
        const StackList candidates{&lower, &t.foundation(0)};
        // Aimed at the empty lower row, the drop still lands on the foundation: the closest-stack
        // search passes over a row that cannot take the card.
        EXPECT_EQ(t.g()._getClosestStack(lower.x, lower.y, candidates, &from), &t.foundation(0)) << c.id;
    }
}

TEST(Guardian, FaceDownCardsTurnOnlyOnceUncovered) {
    Dealt t(852);
    EXPECT_FALSE(t.row(0).canFlipCard());
    // Placing row 3's card face down on the talon empties row 3. Row 0 still cannot turn, because
    // row 4, its other covering row, holds a card.
    t.place(t.talon(), {{t.row(3).cards[0]->suit, t.row(3).cards[0]->rank, false}});
    EXPECT_FALSE(t.row(0).canFlipCard());
    t.place(t.talon(), {{t.row(4).cards[0]->suit, t.row(4).cards[0]->rank, false}});
    EXPECT_TRUE(t.row(0).canFlipCard());
}

TEST(Sarlacc, PilesMoveByTheFreeCellsAndTheEmptyTopLineRows) {
    Dealt t(946);
    t.clear();
    // Rows 1 to 9 of the top line hold a card, row 0 is empty; four of six cells are taken.
    for (int i = 1; i < 10; ++i) t.place(t.row(i), {{DIAMOND, i}});
    for (int i = 2; i < 6; ++i) t.place(t.reserve(i), {{HEART, i - 2}});
    t.place(t.row(42), {{DIAMOND, QUEEN}});  // takes the six cards from the Jack
    t.place(t.row(44), {{SPADE, KING}});     // takes the seven from the Queen
    t.place(t.row(43), {{CLUB, ACE},  // keeps the run from being the whole pile
                        {HEART, QUEEN}, {CLUB, JACK}, {HEART, 9}, {SPADE, 8}, {HEART, 7}, {CLUB, 6}, {HEART, 5}});
    Stack& from = t.row(43);
    EXPECT_TRUE(t.row(42).acceptsCards(&from, Dealt::top(from, 6)));   // (2 + 1) * 2
    EXPECT_FALSE(t.row(44).acceptsCards(&from, Dealt::top(from, 7)));
    EXPECT_TRUE(t.row(0).acceptsCards(&from, Dealt::top(from, 3)));    // the target row does not count
    // With the target row not counted, the limit drops to (2 + 1) * 1 = 3, so a pile of four is
    // refused.
    EXPECT_FALSE(t.row(0).acceptsCards(&from, Dealt::top(from, 4)));
}

}  // namespace
}  // namespace tavro
