// The Terrace family on the headless front end: its registrations, the
// opening choice of the base rank and what it unlocks, automatic play that
// leaves the choice to the player, the saved base rank, and Bastille Day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "engine/stacks/talon.h"
#include "games_test_util.h"

namespace tavro {
void registerTerraceGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using gamestest::Played;
using testing_cards::C;

TEST(TerraceFamily, Registrations) {
    using namespace GI;
    constexpr int T = GT_TERRACE;
    gamestest::expectRegistrations(registerTerraceGames, {
        {135, "Terrace", "Terrace", T, 2, SL_MOSTLY_SKILL, {}},
        {136, "General's Patience", "GeneralsPatience", T, 2, SL_MOSTLY_LUCK, {}},
        {137, "Blondes and Brunettes", "BlondesAndBrunettes", T, 2, SL_MOSTLY_LUCK, {}},
        {138, "Falling Star", "FallingStar", T, 2, SL_MOSTLY_LUCK, {}},
        {431, "Queen of Italy", "QueenOfItaly", T, 2, SL_BALANCED, {}},
        {499, "Signora", "Signora", T, 2, SL_MOSTLY_SKILL, {}},
        {500, "Madame", "Madame", T, 3, SL_MOSTLY_SKILL, {}},
        {533, "Mamy Susan", "MamySusan", T, 2, SL_BALANCED, {}},
        {582, "Wood", "Wood", T, 2, SL_BALANCED, {}},
        {637, "Bastille Day", "BastilleDay", T, 2, SL_BALANCED, {}},
        {785, "Big Terrace", "BigTerrace", T, 4, SL_MOSTLY_SKILL, {}},
        {786, "Empress of Italy", "EmpressOfItaly", T, 4, SL_MOSTLY_SKILL, {}},
        {787, "Admiral's Patience", "AdmiralsPatience", T, 4, SL_MOSTLY_SKILL, {}},
    });
    gamestest::expectRulesPages({registerTerraceGames});
}

// A Terrace table by hand: four row cards, the terrace and the talon.
struct Choice : Bare {
    Choice() : Bare(135) {
        place(row(0), {{DIAMOND, 5}});
        place(row(1), {{CLUB, 9}});
        place(row(2), {{HEART, 2}});
        place(row(3), {{SPADE, 11}});
        place(reserve(), {{CLUB, 5}, {HEART, 7}});
    }
};

TEST(TerraceFamily, TheFirstPhaseOnlyChoosesTheBaseCard) {
    Choice d;
    Game& g = d.g();
    EXPECT_TRUE(g.s.foundations[0]->cap.base_rank == ANY_RANK);
    EXPECT_FALSE(g.canDealCards());
    EXPECT_FALSE(d.row(1).acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));
    EXPECT_FALSE(d.row(5).acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));
    EXPECT_FALSE(d.foundation(2 * HEART).acceptsCards(&d.reserve(), Dealt::top(d.reserve(), 1)));
    EXPECT_FALSE(d.foundation(2 * CLUB).acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));

    // The Six of diamonds chooses: every foundation starts from a Six.
    const std::size_t talon = d.talon().cards.size();
    ASSERT_TRUE(d.foundation(2 * DIAMOND).acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));
    d.row(0).playMoveMove(1, d.foundation(2 * DIAMOND));
    for (const Stack* f : g.s.foundations) EXPECT_EQ(f->cap.base_rank, 5);
    for (int r = 0; r < 9; ++r) EXPECT_EQ(d.row(r).cards.size(), 1u) << r;
    EXPECT_EQ(d.waste().cards.size(), 1u);
    EXPECT_EQ(d.talon().cards.size(), talon - 7);  // the chosen card's row and five more, and the waste
    EXPECT_TRUE(g.canDealCards());
    d.place(d.row(8), {{CLUB, 6}});
    EXPECT_TRUE(d.foundation(2 * DIAMOND).acceptsCards(&d.row(8), Dealt::top(d.row(8), 1)));
    d.place(d.row(7), {{HEART, 6}});
    EXPECT_FALSE(d.foundation(2 * DIAMOND).acceptsCards(&d.row(7), Dealt::top(d.row(7), 1)));
    d.place(d.row(6), {{CLUB, 5}});
    EXPECT_TRUE(d.foundation(2 * CLUB).acceptsCards(&d.row(6), Dealt::top(d.row(6), 1)));
    d.place(d.row(5), {{CLUB, 7}});
    EXPECT_FALSE(d.foundation(2 * CLUB + 1).acceptsCards(&d.row(5), Dealt::top(d.row(5), 1)));
}

TEST(TerraceFamily, OneUndoGoesBackToTheChoice) {
    Choice d;
    d.row(0).playMoveMove(1, d.foundation(2 * DIAMOND));
    d.g().undo();
    for (const Stack* f : d.g().s.foundations) EXPECT_EQ(f->cap.base_rank, ANY_RANK);
    for (int r = 0; r < 9; ++r) EXPECT_EQ(d.row(r).cards.size(), r < 4 ? 1u : 0u) << r;
    EXPECT_TRUE(d.waste().cards.empty());
    EXPECT_FALSE(d.g().canDealCards());
    // Another choice sets another rank.
    d.row(1).playMoveMove(1, d.foundation(2 * CLUB + 1));
    for (const Stack* f : d.g().s.foundations) EXPECT_EQ(f->cap.base_rank, 9);
}

// With automatic dropping on, the deal's automatic play must not make the
// choice that is the player's.
TEST(TerraceFamily, AutomaticDropLeavesTheChoiceToThePlayer) {
    for (const int id : {135, 136, 431, 499, 500, 785}) {
        for (const char* number : {"1", "2", "3", "4", "5"}) {
            Played p(id);
            p.app.options.autodrop = true;
            p.deal(number);
            for (const Stack* f : p.game->s.foundations) EXPECT_TRUE(f->cards.empty()) << id << " #" << number;
        }
    }
    // After the choice automatic play drops as usual.
    Played p(135);
    p.app.options.autodrop = true;
    p.deal("1");
    Game& g = *p.game;
    Stack* chosen = nullptr;
    for (Stack* r : g.s.rows)
        if (!r->cards.empty() && g.s.foundations[2 * r->cards.back()->suit]->acceptsCards(r, {r->cards.back()}))
            chosen = r;
    ASSERT_NE(chosen, nullptr);
    chosen->playMoveMove(1, *g.s.foundations[2 * chosen->cards.back()->suit]);
    EXPECT_NE(g.s.foundations[0]->cap.base_rank, ANY_RANK);
}

TEST(TerraceFamily, TheBaseRankIsSaved) {
    testing_support::TempDir tmp;
    // Saved during the choice: loading leaves it open.
    Dealt open(135, "7");
    const std::string before = tmp / "open.tavro";
    ASSERT_TRUE(open.g().saveGame(before));
    Dealt a(135, "3");
    a.g().loadGame(before);
    EXPECT_EQ(a.g().s.foundations[0]->cap.base_rank, ANY_RANK);
    EXPECT_FALSE(a.g().canDealCards());

    Choice d;
    d.row(0).playMoveMove(1, d.foundation(2 * DIAMOND));
    const std::string after = tmp / "chosen.tavro";
    ASSERT_TRUE(d.g().saveGame(after));
    Dealt b(135, "3");
    b.g().loadGame(after);
    for (const Stack* f : b.g().s.foundations) EXPECT_EQ(f->cap.base_rank, 5);
    // A rank that no card has is damage, and the game in play stays.
    gamestest::replaceLastSavedValue(after, Value(40));
    Dealt c(135, "3");
    const std::string table = gamestest::tableDump(c.g());
    c.g().loadGame(after);
    EXPECT_FALSE(c.app.dialog_script.shown.empty());
    EXPECT_EQ(gamestest::tableDump(c.g()), table);
}

TEST(TerraceFamily, Variants) {
    // Queen of Italy: a foundation's top card plays back; its first card stays.
    Bare q(431);
    for (Stack* f : q.g().s.foundations) f->cap.base_rank = 5;
    q.place(q.foundation(0), {{CLUB, 5}, {HEART, 6}});
    q.place(q.row(0), {{SPADE, 7}});
    EXPECT_TRUE(q.foundation(0).canMoveCards(Dealt::top(q.foundation(0), 1)));
    Bare q1(431);
    q1.place(q1.foundation(0), {{CLUB, 5}});
    EXPECT_FALSE(q1.foundation(0).canMoveCards(Dealt::top(q1.foundation(0), 1)));

    // Blondes and Brunettes: the base card is dealt; the talon deals at once.
    for (const int id : {137, 138, 582}) {
        Dealt b(id, "6");
        const Stack* home = nullptr;
        for (const Stack* f : b.g().s.foundations)
            if (!f->cards.empty()) home = f;
        ASSERT_NE(home, nullptr) << id;
        EXPECT_EQ(home, &b.foundation(2 * home->cards[0]->suit)) << id;
        for (const Stack* f : b.g().s.foundations) EXPECT_EQ(f->cap.base_rank, home->cards[0]->rank) << id;
        EXPECT_TRUE(b.g().canDealCards()) << id;
    }
    // Wood: an empty row takes only a waste card.
    Bare w(582);
    w.place(w.row(0), {{SPADE, 7}});
    w.place(w.waste(), {{HEART, 7}});
    EXPECT_FALSE(w.row(1).acceptsCards(&w.row(0), Dealt::top(w.row(0), 1)));
    EXPECT_TRUE(w.row(1).acceptsCards(&w.waste(), Dealt::top(w.waste(), 1)));
    // Mamy Susan: the talon deals from the start, the terrace turns card by card.
    Dealt m(533);
    EXPECT_TRUE(m.g().canDealCards());
    EXPECT_TRUE(m.reserve().cards.back()->face_up);
    EXPECT_FALSE(m.reserve().cards.front()->face_up);
}

TEST(TerraceFamily, TheBastilleOpensWhenTheReserveIsEmpty) {
    Dealt d(637);
    Stack& bastille = d.reserve(0);
    Stack& open = d.reserve(1);
    for (int i = 8; i < 12; ++i) EXPECT_EQ(bastille.cards[static_cast<std::size_t>(i)]->rank, KING);
    EXPECT_EQ(bastille.clickHandler(nullptr), 0);
    EXPECT_EQ(bastille.cards.size(), 12u);
    while (!open.cards.empty()) {
        AbstractCard* c = open.removeCard();
        c->showBack();
        d.talon().addCard(c);
    }
    EXPECT_EQ(bastille.clickHandler(nullptr), 1);
    EXPECT_EQ(open.cards.back()->rank, KING);
    EXPECT_TRUE(open.cards.back()->face_up);
    // Later cards come at any time.
    EXPECT_EQ(bastille.clickHandler(nullptr), 1);
    EXPECT_EQ(open.cards.size(), 2u);
    d.g().undo();
    EXPECT_EQ(open.cards.size(), 1u);
    EXPECT_EQ(bastille.cards.size(), 11u);
}

TEST(TerraceDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates("135 136 137 138 431 499 500 533 582 637 785 786 787");
}

}  // namespace
}  // namespace tavro
