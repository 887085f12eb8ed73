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
        {376, "Backbone", "Backbone", GT_NAPOLEON, 2, B, {}},
        {377, "Backbone +", "BackbonePlus", GT_NAPOLEON, 2, B, {}},
        {824, "Small Backbone", "SmallBackbone", GT_NAPOLEON, 2, B, {}},
        {694, "Casket", "Casket", GT_2DECK_TYPE, 2, B, {}},
        {717, "Well", "Well", GT_2DECK_TYPE, 2, B, {}, 4},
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

// The zigzag comes back to its column every four cards; the sine wave of
// the braids for other decks drifts a few pixels every nine.
TEST(BraidFamily, TheBraidsCardSteps) {
    const std::vector<double> zigzag = Braid_BraidStack::xSteps(71, 0);
    ASSERT_EQ(zigzag.size(), 4u);
    EXPECT_NEAR(zigzag[0] + zigzag[1] + zigzag[2] + zigzag[3], 0, 0.01);
    const std::vector<double> wave = Braid_BraidStack::xSteps(71, 1);
    ASSERT_EQ(wave.size(), 9u);
    double drift = 0;
    for (const double step : wave) drift += step;
    EXPECT_EQ(drift, 8);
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

// ---------------------------------------------------------------- Backbone, Casket, Well

TEST(BackboneCasketWell, TheBackboneOpensWhenTheTailIsPlayed) {
    Bare d(376);
    Stack& left = d.reserve(0);
    Stack& tail = d.reserve(2);
    d.place(left, {{HEART, 5}, {CLUB, ACE}});
    d.place(tail, {{SPADE, 9}});
    d.place(d.row(0), {{SPADE, 10}});
    const CardList ace = Dealt::top(left, 1);
    EXPECT_FALSE(left.canMoveCards(ace));
    EXPECT_EQ(left.canDropCards(d.g().s.foundations).first, nullptr);
    tail.moveMove(1, d.row(0));
    EXPECT_TRUE(left.canMoveCards(ace));
    EXPECT_NE(left.canDropCards(d.g().s.foundations).first, nullptr);
}

TEST(BackboneCasketWell, Casket) {
    Dealt d(694);
    Game* g = &d.g();
    // With a card on the waste the talon cannot deal.
    ASSERT_EQ(d.waste().cards.size(), 1u);
    EXPECT_FALSE(g->canDealCards());
    // The deal sends its Aces home.
    for (const Stack* f : g->s.foundations)
        for (const AbstractCard* c : f->cards) EXPECT_EQ(c->rank, ACE);
    for (const Stack* r : g->s.rows) EXPECT_NE(r->cards.back()->rank, ACE);

    Bare b(694);
    Stack* lid0 = b.g().sg.dropstacks.front();
    b.place(*lid0, {{HEART, 4}});
    b.place(b.reserve(0), {{CLUB, 4}});
    b.place(b.waste(), {{SPADE, 4}});
    b.place(b.row(1), {{DIAMOND, 4}});
    EXPECT_FALSE(b.row(0).acceptsCards(lid0, Dealt::top(*lid0, 1)));
    EXPECT_TRUE(b.row(0).acceptsCards(&b.reserve(0), Dealt::top(b.reserve(0), 1)));
    EXPECT_TRUE(b.row(0).acceptsCards(&b.waste(), Dealt::top(b.waste(), 1)));
    EXPECT_TRUE(b.row(0).acceptsCards(&b.row(1), Dealt::top(b.row(1), 1)));
    // The reserves take waste cards only, and any number of them.
    EXPECT_TRUE(b.reserve(1).acceptsCards(&b.waste(), Dealt::top(b.waste(), 1)));
    EXPECT_TRUE(b.reserve(0).acceptsCards(&b.waste(), Dealt::top(b.waste(), 1)));
    EXPECT_FALSE(b.reserve(1).acceptsCards(&b.row(1), Dealt::top(b.row(1), 1)));

    // A lid stack emptied takes a jewel face up, until the jewels are gone.
    Bare j(694);
    Stack* lid = j.g().sg.dropstacks.front();
    Stack* jewels = nullptr;
    for (Stack* s : j.g().allstacks)
        if (s->className() == "JewelsStack") jewels = s;
    ASSERT_NE(jewels, nullptr);
    std::vector<C> gems = {{SPADE, ACE, false}};
    for (int r = KING; r >= 1; --r) gems.push_back({HEART, r, false});
    j.place(*jewels, gems);
    j.place(*lid, {{HEART, ACE}});
    for (int k = 13; k >= 1; --k) {
        ASSERT_EQ(lid->cards.size(), 1u);
        Stack& home = j.foundation(2 * lid->cards.back()->suit);
        lid->moveMove(1, home);
        j.g().finishMove();
        EXPECT_EQ(jewels->cards.size(), static_cast<std::size_t>(k - 1));
        ASSERT_EQ(lid->cards.size(), 1u);
        EXPECT_TRUE(lid->cards.back()->face_up);
    }
    lid->moveMove(1, j.foundation(2 * SPADE));
    EXPECT_TRUE(lid->cards.empty());
    EXPECT_TRUE(jewels->cards.empty());
}

TEST(BackboneCasketWell, WellDealsToOneWasteFewerEachRound) {
    Dealt d(717);
    Game& g = d.g();
    const auto wasteCards = [&] {
        std::vector<std::size_t> out;
        for (const Stack* s : g.sg.talonstacks)
            if (s != g.s.talon) out.push_back(s->cards.size());
        return out;
    };
    EXPECT_EQ(wasteCards(), std::vector<std::size_t>(5, 1));
    int rounds = 1;
    for (int guard = 0; guard < 500 && g.canDealCards(); ++guard) {
        const int round = g.s.talon->round;
        g.dealCards(false);
        g.finishMove();
        if (g.s.talon->round != round) {
            ++rounds;
            // The first deal of a round serves 6 - round wastes.
            const auto w = wasteCards();
            std::size_t served = 0;
            for (const std::size_t n : w) served += n;
            EXPECT_EQ(served, static_cast<std::size_t>(6 - g.s.talon->round));
        }
    }
    EXPECT_EQ(rounds, 5);
    EXPECT_EQ(g.s.talon->round, 5);
    EXPECT_TRUE(g.s.talon->cards.empty());
    EXPECT_FALSE(g.canDealCards());

    // A cross row emptied takes the top card of its reserve; the well takes an Ace first.
    Bare e(717);
    e.place(e.reserve(0), {{CLUB, 3}, {CLUB, 4}});
    e.place(e.row(0), {{HEART, KING}});
    e.row(0).moveMove(1, e.foundation(HEART));
    ASSERT_EQ(e.row(0).cards.size(), 1u);
    EXPECT_EQ(e.row(0).cards.back()->rank, 4);
    EXPECT_EQ(e.reserve(0).cards.size(), 1u);
    Bare w(717);
    w.place(w.row(0), {{CLUB, 5}});
    w.place(w.row(1), {{SPADE, ACE}});
    EXPECT_FALSE(w.row(4).acceptsCards(&w.row(0), Dealt::top(w.row(0), 1)));
    EXPECT_TRUE(w.row(4).acceptsCards(&w.row(1), Dealt::top(w.row(1), 1)));
    // A foundation takes both decks of its suit, King down to Ace twice.
    Stack& f = w.foundation(HEART);
    for (int k = 0; k < 26; ++k) {
        const int rank = KING - k % 13;
        w.place(w.row(2), {{HEART, rank}});
        ASSERT_TRUE(f.acceptsCards(&w.row(2), Dealt::top(w.row(2), 1))) << k;
        w.g().moveMove(1, w.row(2), f, 0);
    }
    EXPECT_EQ(f.cards.size(), 26u);
}

TEST(BraidDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("12 175 358 510 376 377 824 694 717"); }

}  // namespace
}  // namespace tavro
