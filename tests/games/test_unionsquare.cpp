// The Union Square family on the headless front end: registrations, the
// foundations that climb and come back down, the piles whose second card
// fixes the direction, the refills of Solid Square and Boomerang, and the
// demonstration's win rates (a disabled test).
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "games_test_util.h"

namespace tavro {

// The family is registered into each test's own table through the shared helpers.
void registerUnionSquareGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(UnionSquareFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(registerUnionSquareGames, {
        {35, "Union Square", "UnionSquare", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL, {"British Square"}},
        {439, "Solid Square", "SolidSquare", GT_2DECK_TYPE, 2, SL_BALANCED, {}},
        {738, "Boomerang", "Boomerang", GT_2DECK_TYPE | GT_STRIPPED, 2, SL_BALANCED, {}},
    });
    gamestest::expectRulesPages({registerUnionSquareGames});
    Dealt b(738);
    // Boomerang's stripped two decks hold 64 cards.
    EXPECT_EQ(b.g().cards.size(), 64u);
}

// The one rank of the suit the foundation takes after each card it holds.
std::vector<int> climb(int id, int cards) {
    Bare b(id);
    Stack& f = b.foundation(HEART);
    std::vector<int> out;
    for (int n = 0; n < cards; ++n) {
        int taken = -1;
        // Each heart rank still in the talon is tried on the foundation in turn. A second rank
        // accepted at the same step fails the test.
        for (const int r : b.g().gameinfo.ranks) {
            const auto& t = b.talon().cards;
            if (std::none_of(t.begin(), t.end(), [&](const AbstractCard* c) { return c->suit == HEART && c->rank == r; }))
                continue;  // both on the foundation already
            b.place(b.waste(), {{HEART, r}});
            const bool ok = b.moves(b.waste(), f, 1);
            EXPECT_TRUE(taken < 0 || !ok) << id << ": two ranks after " << n;
            if (ok) taken = r;
            // The probe card goes back to the talon, so later probes and places find it there.
            b.talon().addCard(b.waste().removeCard());
        }
        // The climb stops when nothing is taken. The foundation must then be full.
        if (taken < 0) break;
        b.place(b.waste(), {{HEART, taken}});
        // The taken rank is placed again and moved for real, so the foundation grows by one card
        // each step.
        b.g().moveMove(1, b.waste(), f, 0);
        out.push_back(taken);
    }
    EXPECT_EQ(static_cast<int>(f.cards.size()), f.cap.max_cards) << id << ": complete";
    return out;
}

TEST(UnionSquareFamily, FoundationsClimbAndComeBack) {
    // Union Square's 26 hearts climb from the lowest rank to the highest and come back down, the
    // top rank twice in a row at the turn. Boomerang's 16 climb from 6 to 12, take 0, then come
    // down from 12 to 6 and end on 0.
    EXPECT_EQ(climb(35, 26), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                               12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(climb(738, 16), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 0, 12, 11, 10, 9, 8, 7, 6, 0}));
}

TEST(UnionSquare, TheSecondCardFixesThePilesDirection) {
    struct Case {
        std::vector<C> pile;
        C card;
        bool ok;
    };
    // A one-card pile takes the same suit's rank one above or below. Once a second card is on,
    // only that direction continues, nothing wraps between the ends, and an empty pile takes any
    // card.
    const Case cases[] = {
        {{{HEART, 4}}, {HEART, 3}, true},
        {{{HEART, 4}}, {HEART, 5}, true},
        {{{HEART, 4}}, {HEART, 6}, false},
        {{{HEART, 4}}, {CLUB, 5}, false},
        {{{HEART, 4}, {HEART, 5}}, {HEART, 6}, true},
        {{{HEART, 4}, {HEART, 5}}, {HEART, 4}, false},
        {{{HEART, 4}, {HEART, 3}}, {HEART, 2}, true},
        {{{HEART, 1}, {HEART, ACE}}, {HEART, KING}, false},  // nothing wraps
        {{{HEART, KING}}, {HEART, ACE}, false},
        {{}, {SPADE, 9}, true},
    };
    for (const Case& c : cases) {
        Bare b(35);
        b.place(b.row(0), c.pile);
        b.place(b.waste(), {c.card});
        EXPECT_EQ(b.moves(b.waste(), b.row(0), 1), c.ok) << c.pile.size() << " " << c.card.suit << "/" << c.card.rank;
    }
    // An empty pile takes a card from another pile too.
    Bare b(35);
    b.place(b.row(1), {{CLUB, 7}});
    // An empty pile takes a card from another pile as well as from the waste.
    EXPECT_TRUE(b.moves(b.row(1), b.row(0), 1));
}

TEST(SolidSquare, PilesGoEitherWayRoundTheCorner) {
    Bare b(439);
    b.place(b.row(0), {{SPADE, KING}});
    // A King takes the Queen or, round the corner, the Ace of its suit. It refuses another suit
    // and a rank two away.
    for (const auto& [card, ok] : std::vector<std::pair<C, bool>>{
             {{SPADE, QUEEN}, true}, {{SPADE, ACE}, true}, {{HEART, QUEEN}, false}, {{SPADE, 10}, false}}) {
        b.place(b.waste(), {card});
        EXPECT_EQ(b.moves(b.waste(), b.row(0), 1), ok) << card.rank;
        b.talon().addCard(b.waste().removeCard());
    }
    Dealt d(439);
    for (int i = 0; i < 4; ++i) {
        // Solid Square deals the four Aces of the first deck to the foundations.
        EXPECT_EQ(d.foundation(i).cards.front()->rank, ACE);
        EXPECT_EQ(d.foundation(i).cards.front()->deck, 0);
    }
}

TEST(Boomerang, NothingIsNextToAnAce) {
    Bare b(738);
    b.place(b.row(0), {{HEART, ACE}});
    // An Ace in a pile takes neither a 6 nor a 12.
    for (const int r : {6, 12}) {
        b.place(b.waste(), {{HEART, r}});
        EXPECT_FALSE(b.moves(b.waste(), b.row(0), 1)) << r;
        b.talon().addCard(b.waste().removeCard());
    }
    b.place(b.row(1), {{HEART, 6}});
    b.place(b.waste(), {{HEART, ACE}});
    // An Ace goes on nothing either.
    EXPECT_FALSE(b.moves(b.waste(), b.row(1), 1));
}

TEST(UnionSquareFamily, EmptiedPilesFilledFromTheWaste) {
    for (const int id : {439, 738}) {
        Bare b(id);
        // Solid Square's foundation needs its Ace before rank 1 goes up. Boomerang's empty
        // foundation takes a 6, as in the climb.
        b.place(b.foundation(HEART), id == 439 ? std::vector<C>{{HEART, ACE}} : std::vector<C>{});
        const C card = id == 439 ? C{HEART, 1} : C{HEART, 6};
        b.place(b.row(0), {card});
        b.place(b.waste(), {{CLUB, 9}});
        const AbstractCard* waste = b.waste().cards.back();
        // Playing row 0's only card to the foundation empties the pile, and the waste's top card
        // refills it.
        b.play(b.row(0), b.foundation(HEART));
        ASSERT_EQ(b.row(0).cards.size(), 1u) << id;
        EXPECT_EQ(b.row(0).cards.back(), waste) << id;
        // The player cannot fill an empty pile.
        Bare e(id);
        e.place(e.row(1), {{CLUB, 9}});
        EXPECT_FALSE(e.moves(e.row(1), e.row(0), 1)) << id;
        // With the waste empty the talon turns a card first; with both empty the pile stays empty.
        Bare t(id);
        t.place(t.foundation(HEART), id == 439 ? std::vector<C>{{HEART, ACE}} : std::vector<C>{});
        t.place(t.row(0), {card});
        const AbstractCard* next = t.talon().cards.back();
        // With no waste, the talon's top card is turned and ends up in the pile.
        t.play(t.row(0), t.foundation(HEART));
        ASSERT_EQ(t.row(0).cards.size(), 1u) << id;
        EXPECT_EQ(t.row(0).cards.back(), next) << id;
        Bare z(id);
        z.place(z.foundation(HEART), id == 439 ? std::vector<C>{{HEART, ACE}} : std::vector<C>{});
        z.place(z.row(0), {card});
        while (!z.talon().cards.empty()) z.row(5).addCard(z.talon().removeCard());
        z.play(z.row(0), z.foundation(HEART));
        EXPECT_TRUE(z.row(0).cards.empty()) << id;
    }
    // Union Square never refills.
    Bare u(35);
    u.place(u.foundation(HEART), {{HEART, ACE}});
    // Union Square leaves the emptied pile empty although the waste has a card.
    u.place(u.row(0), {{HEART, 1}});
    u.place(u.waste(), {{CLUB, 9}});
    u.play(u.row(0), u.foundation(HEART));
    EXPECT_TRUE(u.row(0).cards.empty());
}

TEST(UnionSquareDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("35 439 738"); }

}  // namespace
}  // namespace tavro
