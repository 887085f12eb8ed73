// The Braid family on the headless front end: its registrations, the
// foundations whose direction play fixes, the cells fed by the braid, the
// saved base card, and Backbone, Casket and Well.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "engine/stacks/talon.h"
#include "games/braid.h"
#include "games_test_util.h"

namespace tavro {
void registerBraidGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(BraidFamily, Registrations) {
    using namespace GI;
    constexpr int B = SL_BALANCED;
    gamestest::expectRegistrations(registerBraidGames, {
        {12, "Braid", "Braid", GT_NAPOLEON, 2, B, {"Der Zopf", "Plait", "Pigtail"}, 2},
        {175, "Long Braid", "LongBraid", GT_NAPOLEON, 2, B, {"Der lange Zopf"}, 2},
        {358, "Fort", "Fort", GT_NAPOLEON, 2, B, {}, 2},
        {510, "Big Braid", "BigBraid", GT_NAPOLEON | GT_ORIGINAL, 3, B, {}, 2},
    }, gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerBraidGames});
}

Braid& braidOf(Dealt& d) { return dynamic_cast<Braid&>(d.g()); }

// The first foundation holding a card in a fresh Braid deal: the base card's.
Stack& baseFoundation(Dealt& d) {
    for (Stack* f : d.g().s.foundations)
        if (!f->cards.empty()) return *f;
    throw std::logic_error("no base card");
}

TEST(BraidFamily, TheFirstTwoCardFoundationFixesTheDirection) {
    Bare d(12);
    for (Stack* f : d.g().s.foundations) f->cap.base_rank = 6;
    Stack& hearts = d.foundation(2 * HEART);
    d.place(hearts, {{HEART, 6}});
    const auto takes = [&](Stack& f, C c) {
        d.place(d.row(5), {c});
        const bool ok = f.acceptsCards(&d.row(5), Dealt::top(d.row(5), 1));
        d.clear();
        return ok;
    };
    // Free direction: either neighbour; an empty foundation only a Seven of its suit.
    EXPECT_TRUE(takes(hearts, {HEART, 5}));
    d.place(hearts, {{HEART, 6}});
    EXPECT_TRUE(takes(hearts, {HEART, 7}));
    d.place(hearts, {{HEART, 6}});
    EXPECT_FALSE(takes(hearts, {HEART, 8}));
    d.place(hearts, {{HEART, 6}});
    EXPECT_FALSE(takes(hearts, {CLUB, 7}));
    EXPECT_FALSE(takes(d.foundation(2 * CLUB), {CLUB, 5}));
    EXPECT_TRUE(takes(d.foundation(2 * CLUB), {CLUB, 6}));

    // Up from a Queen: every foundation then follows, round the corner.
    Bare q(12);
    for (Stack* f : q.g().s.foundations) f->cap.base_rank = QUEEN;
    Stack& spades = q.foundation(2 * SPADE);
    for (int k = 0; k < 13; ++k) {
        const int rank = (QUEEN + k) % 13;
        q.place(q.row(5), {{SPADE, rank}});
        ASSERT_TRUE(spades.acceptsCards(&q.row(5), Dealt::top(q.row(5), 1))) << rank;
        q.g().moveMove(1, q.row(5), spades, 0);
    }
    EXPECT_EQ(q.g().getFoundationDir(), 1);
    q.place(q.foundation(2 * CLUB), {{CLUB, QUEEN}});
    q.place(q.row(5), {{CLUB, JACK}});
    EXPECT_FALSE(q.foundation(2 * CLUB).acceptsCards(&q.row(5), Dealt::top(q.row(5), 1)));
}

TEST(BraidFamily, PlayFixesTheDirectionAndUndoFreesIt) {
    Dealt d(12, "5");
    Stack& base = baseFoundation(d);
    const AbstractCard* b = base.cards.front();
    EXPECT_EQ(&base, &d.foundation(2 * b->suit)) << "the first foundation of its suit";
    const std::string name = RANKS()[static_cast<std::size_t>(b->rank)];
    EXPECT_EQ(d.text(d.g().texts.info), name);

    const int up = (b->rank + 1) % 13;
    d.place(d.row(4), {{b->suit, up}});
    ASSERT_TRUE(base.acceptsCards(&d.row(4), Dealt::top(d.row(4), 1)));
    d.row(4).playMoveMove(1, base);
    EXPECT_EQ(d.g().getFoundationDir(), 1);
    EXPECT_EQ(d.text(d.g().texts.info), name + " Ascending");
    d.g().undo();
    EXPECT_EQ(base.cards.size(), 1u);
    EXPECT_EQ(d.g().getFoundationDir(), 0);
    EXPECT_EQ(d.text(d.g().texts.info), name);
}

TEST(BraidFamily, CellsAreFedByTheBraidAndFreeCellsOnlyByTheWaste) {
    EXPECT_EQ(braidOf(*std::make_unique<Dealt>(12)).braid->cards.size(), 20u);
    EXPECT_EQ(braidOf(*std::make_unique<Dealt>(175)).braid->cards.size(), 24u);
    Bare d(12);
    Braid& g = braidOf(d);
    Stack& cell = d.row(0);
    Stack& free_cell = d.row(4);
    d.place(cell, {{CLUB, 3}});
    d.place(*g.braid, {{HEART, 9}, {HEART, 10}});
    d.place(d.waste(), {{SPADE, 4}});
    // The free cells refuse the braid and the cells, and take the waste.
    EXPECT_FALSE(free_cell.acceptsCards(g.braid, Dealt::top(*g.braid, 1)));
    EXPECT_FALSE(free_cell.acceptsCards(&cell, Dealt::top(cell, 1)));
    EXPECT_TRUE(free_cell.acceptsCards(&d.waste(), Dealt::top(d.waste(), 1)));
    // A cell emptied by a move takes the braid's top card in the same action.
    cell.moveMove(1, d.row(1));
    d.g().finishMove();
    ASSERT_EQ(cell.cards.size(), 1u);
    EXPECT_EQ(cell.cards.back()->rank, 10);
    EXPECT_EQ(g.braid->cards.size(), 1u);
    d.g().undo();
    EXPECT_EQ(cell.cards.back()->rank, 3);
    EXPECT_EQ(g.braid->cards.size(), 2u);

    // With the braid empty a cell takes a card from another cell or a free cell;
    // a free cell still refuses cells and other free cells.
    Bare e(12);
    e.place(e.row(1), {{SPADE, 8}});
    e.place(e.row(5), {{SPADE, 9}});
    EXPECT_TRUE(e.row(0).acceptsCards(&e.row(1), Dealt::top(e.row(1), 1)));
    EXPECT_TRUE(e.row(0).acceptsCards(&e.row(5), Dealt::top(e.row(5), 1)));
    EXPECT_FALSE(e.row(4).acceptsCards(&e.row(5), Dealt::top(e.row(5), 1)));
    EXPECT_FALSE(e.row(4).acceptsCards(&e.row(1), Dealt::top(e.row(1), 1)));
}

TEST(BraidFamily, TheBaseCardIsSavedExceptInFort) {
    for (const int id : {12, 510}) {
        Dealt d(id, "9");
        const AbstractCard* b = baseFoundation(d).cards.front();
        EXPECT_EQ(&baseFoundation(d), &d.foundation(d.g().gameinfo.decks * b->suit)) << id;
        testing_support::TempDir tmp;
        const std::string file = tmp / "braid.tavro";
        ASSERT_TRUE(d.g().saveGame(file));
        Dealt loaded(id, "3");
        loaded.g().loadGame(file);
        for (const Stack* f : loaded.g().s.foundations) EXPECT_EQ(f->cap.base_rank, b->rank) << id;
        EXPECT_EQ(loaded.text(loaded.g().texts.info), RANKS()[static_cast<std::size_t>(b->rank)]) << id;
    }
    // Fort: Aces up and Kings down, no text, and a saved game that loads in Fort.
    Dealt f(358, "9");
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(f.foundation(i).cards.size(), 1u);
        EXPECT_EQ(f.foundation(i).cards[0]->rank, i % 2 ? KING : ACE) << i;
        EXPECT_EQ(f.foundation(i).cards[0]->suit, i / 2) << i;
    }
    EXPECT_EQ(f.text(f.g().texts.info), "");
    testing_support::TempDir tmp;
    const std::string file = tmp / "fort.tavro";
    ASSERT_TRUE(f.g().saveGame(file));
    Dealt loaded(358, "3");
    loaded.g().loadGame(file);
    EXPECT_EQ(gamestest::tableDump(loaded.g()), gamestest::tableDump(f.g()));
}

TEST(BraidDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("12 175 358 510"); }

}  // namespace
}  // namespace tavro
