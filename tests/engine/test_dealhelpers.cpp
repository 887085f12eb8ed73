// What the families build their tables and deals from: slices of stack lists,
// kinds with bound settings, the cards of a rank for the shuffle hooks, the
// deals of whole passes, the talon's round text and the declared deals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/dealt.h"
#include "engine/view/layout.h"
#include "kinds_testgame.h"

namespace tavro {
namespace {

using kindstest::KindGame;

// Counts the cards of each stack in list order, so a deal's result can be compared with one
// expected vector per row.
std::vector<int> counts(const StackList& stacks) {
    std::vector<int> n;
    for (const Stack* s : stacks) n.push_back(static_cast<int>(s->cards.size()));
    return n;
}

// Counts the face-up cards of each stack. Together with counts it shows whether a deal turned
// every card or only the top ones.
std::vector<int> faceUp(const StackList& stacks) {
    std::vector<int> n;
    for (const Stack* s : stacks)
        n.push_back(static_cast<int>(std::count_if(s->cards.begin(), s->cards.end(),
                                                   [](const AbstractCard* c) { return c->face_up != 0; })));
    return n;
}

// Five open rows back a table of slices. Each case is a half-open range clipped to the list's
// length.
TEST(StackSlices, CutToTheList) {
    kindstest::Table t([](KindGame& g) {
        g.s.talon = &g.add<TalonStack>(10, 10);
        g.addRows<OpenStack>(5);
    });
    const StackList& rows = t.g().s.rows;
    struct Case {
        std::size_t first, last;
        StackList expect;
    };
    // Worked cases: {3, SIZE_MAX} gives rows 3 and 4, and {4, 99} is clipped to rows[4] alone. A
    // first index at or past the end, or a last index not above the first, gives an empty list.
    const Case cases[] = {
        {1, 3, {rows[1], rows[2]}},  {3, SIZE_MAX, {rows[3], rows[4]}}, {4, 99, {rows[4]}},
        {5, SIZE_MAX, {}},           {3, 2, {}},                         {0, 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(slice(rows, c.first, c.last), c.expect) << c.first << ".." << c.last;
    // Without a last index the slice runs to the end, so on five rows slice(rows, 2) equals
    // slice(rows, 2, 5).
    EXPECT_EQ(slice(rows, 2), slice(rows, 2, 5));
}

TEST(CardsOfRank, OrderBySuitOrByDeckThenSuit) {
    kindstest::Table t([](KindGame& g) { g.s.talon = &g.add<TalonStack>(10, 10); });
    // Two decks' Aces of clubs and spades among other cards, bottom first.
    AbstractCard s1(0, 1, SPADE, ACE, nullptr), c1(1, 1, CLUB, ACE, nullptr), five(2, 0, HEART, 4, nullptr),
        s0(3, 0, SPADE, ACE, nullptr), c0(4, 0, CLUB, ACE, nullptr);
    // The list runs bottom first with ids 0 to 4 in list order. The second constructor argument is
    // the deck: s1 and c1 belong to deck 1, s0 and c0 to deck 0.
    const CardList deck{&s1, &c1, &five, &s0, &c0};
    // Lifts the Aces with the shuffle hook, then walks the result backwards so the ids come out
    // from the top down.
    auto fromTheTop = [&](RankOrder order) {
        const CardList out = t.g()._shuffleHookMoveToTop(deck, cardsOfRank(ACE, order));
        std::vector<int> ids;
        for (auto it = out.rbegin(); it != out.rend(); ++it) ids.push_back((*it)->id);
        return ids;
    };
    // By suit the two Aces of a suit keep their order: the later one on top.
    EXPECT_EQ(fromTheTop(RankOrder::BY_SUIT), (std::vector<int>{4, 1, 3, 0, 2}));
    // Ordered by deck first, both deck-0 Aces (4 clubs, 3 spades) come above both deck-1 Aces (1
    // clubs, 0 spades). The card that is not an Ace, id 2, stays at the bottom in both orders.
    EXPECT_EQ(fromTheTop(RankOrder::BY_DECK_AND_SUIT), (std::vector<int>{4, 3, 1, 0, 2}));
}

TEST(DealHelpers, PassesOverTheRows) {
    struct Case {
        const char* name;
        int rows, reserves;
        void (*deal)(KindGame&);
        std::vector<int> dealt, face_up, reserve_cards;
        std::size_t talon;
    };
    // All five cases deal the same 52 cards. Case one is 6 passes over 8 rows (48) plus 4 to the
    // first rows, and case two puts those 4 in the reserves instead. In case three 13 rows take
    // exactly 4 passes, so the empty foundation list gets nothing. The staircase sums to
    // 1+2+…+8+8+8 = 52. The last case leaves 52 − 7×3 = 31 in the talon, with only each row's top
    // card face up.
    const Case cases[] = {
        {"whole passes, the rest to the first rows", 8, 0, [](KindGame& g) { g._dealRoundsAndRest(g.s.rows); },
         {7, 7, 7, 7, 6, 6, 6, 6}, {7, 7, 7, 7, 6, 6, 6, 6}, {}, 0},
        {"whole passes, the rest to the reserves", 8, 4, [](KindGame& g) { g._dealRoundsAndRest(g.s.reserves); },
         std::vector<int>(8, 6), std::vector<int>(8, 6), {1, 1, 1, 1}, 0},
        {"whole passes and nothing left", 13, 0, [](KindGame& g) { g._dealRoundsAndRest(g.s.foundations); },
         std::vector<int>(13, 4), std::vector<int>(13, 4), {}, 0},
        {"a staircase", 10, 0, [](KindGame& g) { g._dealStaircase(6, 2); },
         {1, 2, 3, 4, 5, 6, 7, 8, 8, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 8, 8}, {}, 0},
        {"quick passes face down", 7, 0, [](KindGame& g) { g._startDealNumRowsAndDealSingleRow(2, 0); },
         std::vector<int>(7, 3), std::vector<int>(7, 1), {}, 31},
    };
    for (const Case& c : cases) {
        kindstest::Table t(
            [&c](KindGame& g) {
                g.s.talon = &g.add<TalonStack>(10, 10);
                g.addRows<OpenStack>(c.rows);
                // The reserves sit 90 pixels apart on one line, away from the rows.
                for (int i = 0; i < c.reserves; ++i) g.s.reserves.push_back(&g.add<ReserveStack>(10 + 90 * i, 600));
            },
            0, {}, c.deal);
        t.newDeal();
        EXPECT_EQ(counts(t.g().s.rows), c.dealt) << c.name;
        EXPECT_EQ(faceUp(t.g().s.rows), c.face_up) << c.name;
        EXPECT_EQ(counts(t.g().s.reserves), c.reserve_cards) << c.name;
        EXPECT_EQ(t.g().s.talon->cards.size(), c.talon) << c.name;
    }
}

TEST(RoundText, OnlyATalonOfAFewRoundsShowsOne) {
    struct Case {
        int redeals;
        RoundTextAt at;
        bool shown;
    };
    const Case cases[] = {
        {2, {}, true}, {1, {.anchor = "sw", .steps = -1}, true}, {0, {}, false}, {UNLIMITED_REDEALS, {}, false},
    };
    for (const Case& c : cases) {
        int expected_x = 0;
        kindstest::Table t(
            [&](KindGame& g) {
                // A negative redeal count goes through unchanged. Otherwise the count becomes
                // rounds, so two redeals give max_rounds 3.
                g.s.talon = &g.add<TalonStack>(100, 100, {.max_rounds = c.redeals < 0 ? c.redeals : c.redeals + 1});
                Layout l(g);
                // The anchor's place, moved by whole card steps.
                expected_x = l.getTextAttr(g.s.talon, c.at.anchor).x + c.at.steps * l.XS;
                l.createRoundText(c.at);
            },
            c.redeals);
        const auto& text = t.g().s.talon->texts.rounds;
        // Whether the rounds text exists must match the case. A talon with no redeal, or with a
        // negative redeal count, gets none.
        ASSERT_EQ(static_cast<bool>(text), c.shown) << c.redeals;
        if (c.shown) {
            // The text's first coordinate is its x, which must equal the anchor's x shifted by
            // steps card widths. For the "sw" case that is one XS to the left.
            EXPECT_EQ(t.app.table.info(*text)->coords.at(0), expected_x) << c.redeals;
        }
    }
}

TEST(DealtStacks, MatchExactlyOrByTheirNumberAndTotal) {
    using namespace dealt;
    struct Case {
        DealtStacks declared;
        std::vector<int> dealt;
        bool matches;
        std::string shown;
    };
    // A plain list must match stack by stack and in order, so {1, 2} refuses {2, 1}. A single
    // number declares one stack. An empty declaration matches only an empty deal, not {0}.
    const Case cases[] = {
        {{1, 2}, {1, 2}, true, "{1, 2}"},
        {{1, 2}, {2, 1}, false, "{1, 2}"},
        {23, {23}, true, "{23}"},
        {{}, {}, true, "{}"},
        {{}, {0}, false, "{}"},
        {staircase(1, 3) + same(2, 3), {1, 2, 3, 3, 3}, true, "{1, 2, 3, 3, 3}"},
        {staircase(3, 1), {3, 2, 1}, true, "{3, 2, 1}"},
        {spread(4, 1), {0, 0, 1, 0}, true, "{any of 4 stacks, 1 in all}"},
        {spread(4, 1), {1, 0, 1, 0}, false, "{any of 4 stacks, 1 in all}"},
        {spread(4, 1), {0, 0, 1}, false, "{any of 4 stacks, 1 in all}"},
        {anyCounts(2), {5, 0}, true, "{any of 2 stacks}"},
        {spread(2, 1) + same(2, 3), {0, 1, 3, 3}, true, "{any of 4 stacks, 7 in all}"},
        {spread(2, 1) + same(2, 3), {0, 1, 3, 4}, false, "{any of 4 stacks, 7 in all}"},
        {anyCounts(2) + same(1, 3), {9, 9, 9}, true, "{any of 3 stacks}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.declared.matches(c.dealt), c.matches) << c.shown;
        // The text form depends only on the declaration, whatever deal it is checked against.
        EXPECT_EQ(c.declared.str(), c.shown);
    }
}

}  // namespace
}  // namespace tavro
