// The Bisley games on the headless front end: their registrations, the
// deals that put the Aces or Kings home, the two foundations of a suit,
// which rows take cards again, and Board Patience's base card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "games_test_util.h"

namespace tavro {
// The two registration functions are declared here so the tests can hand them to the gamestest
// helpers.
void registerBisleyGames(GameManager& gm);
void registerBisley13Games(GameManager& gm);

namespace test_bisley {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// Returns a one-card list holding the stack's last card, the one a move would take. The stack must
// not be empty, because back() on an empty list is undefined.
CardList top(const Stack& s) { return {s.cards.back()}; }

TEST(BisleyFamily, Registrations) {
    using namespace GI;
    // Bisley 13 has its own registration function and is checked apart from the rest. The
    // rules-pages check below covers both functions.
    gamestest::expectRegistrations(registerBisleyGames, {
        {290, "Bisley", "Bisley", GT_1DECK_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
        {372, "Double Bisley", "DoubleBisley", GT_2DECK_TYPE | GT_OPEN | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {373, "Gloria", "Gloria", GT_2DECK_TYPE | GT_OPEN | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {374, "Realm", "Realm", GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL, 1, SL_MOSTLY_SKILL, {}},
        {375, "Mancunian", "Mancunian", GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL, 1, SL_MOSTLY_SKILL, {}},
        {686, "Hospital Patience", "HospitalPatience", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, UNLIMITED_REDEALS},
        {692, "Board Patience", "BoardPatience", GT_1DECK_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
        {747, "Cringle", "Cringle", GT_2DECK_TYPE | GT_ORIGINAL, 2, SL_BALANCED, {}},
    });
    gamestest::expectRegistrations(registerBisley13Games, {
        {343001, "Bisley 13", "Bisley13", GT_1DECK_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
    });
    gamestest::expectRulesPages({registerBisleyGames, registerBisley13Games});
}

// The Aces (Gloria: the Kings) lie on the foundations of their own suit.
TEST(BisleyFamily, TheDealPutsEachAceOrKingOnItsOwnFoundation) {
    // Each game is dealt three times. Only foundations that hold a card are checked, since a
    // suit's second foundation can start empty.
    for (const int id : {290, 372, 373, 343001})
        for (const char* number : {"1", "2", "3"}) {
            Dealt d(id, number);
            for (const Stack* f : d.g().s.foundations)
                if (!f->cards.empty()) {
                    EXPECT_EQ(f->cards.front()->suit, f->cap.suit) << id << " #" << number;
                    EXPECT_EQ(f->cards.front()->rank, id == 373 ? KING : ACE) << id;
                }
        }
}

// Each case puts onto on row 1 and one card on row 0, then asks row 1 whether it takes row 0's top
// card. The same empty row is refused in Bisley but taken in Board Patience and Cringle.
TEST(BisleyFamily, WhatRowsAndFoundationsTake) {
    struct Case {
        const char* what;
        int id;
        std::vector<C> onto;  // onto row 1; empty: an empty row
        C card;               // from row 0
        bool accepted;
    };
    const Case cases[] = {
        {"up by suit", 290, {{HEART, 6}}, {HEART, 7}, true},
        {"down by suit", 290, {{HEART, 6}}, {HEART, 5}, true},
        {"another suit", 290, {{HEART, 6}}, {DIAMOND, 5}, false},
        {"an empty row", 290, {}, {HEART, 5}, false},
        {"an empty row", 372, {}, {HEART, 5}, false},
        {"an empty row", 374, {}, {HEART, 5}, false},
        {"up in alternate colours", 374, {{HEART, 6}}, {SPADE, 7}, true},
        {"same colour", 374, {{HEART, 6}}, {DIAMOND, 7}, false},
        {"regardless of suit", 375, {{HEART, 6}}, {HEART, 7}, true},
        {"an empty row", 375, {}, {HEART, 5}, false},
        {"an empty row", 343001, {}, {HEART, 5}, false},
        {"no building", 373, {{HEART, 6}}, {HEART, 5}, false},
        {"an empty row", 692, {}, {HEART, 5}, true},
        {"a King on an Ace", 692, {{HEART, ACE}}, {SPADE, KING}, true},
        {"an empty row", 747, {}, {HEART, 5}, true},
        {"left rows build down", 747, {{HEART, 6}}, {SPADE, 5}, true},
        {"left rows build down", 747, {{HEART, 6}}, {SPADE, 7}, false},
    };
    for (const auto& c : cases) {
        // A fresh Bare game per case keeps one case's cards from reaching the next.
        Bare d(c.id);
        d.place(d.row(1), c.onto);
        d.place(d.row(0), {c.card});
        EXPECT_EQ(d.row(1).acceptsCards(&d.row(0), top(d.row(0))), c.accepted)
            << d.g().gameinfo.name << ": " << c.what;
    }
    // Cringle's right-hand rows build up.
    Bare cr(747);
    // Row 5 takes a Seven on a Six, a move that row 1 refuses in the cases above.
    cr.place(cr.row(5), {{HEART, 6}});
    cr.place(cr.row(0), {{SPADE, 7}});
    EXPECT_TRUE(cr.row(5).acceptsCards(&cr.row(0), top(cr.row(0))));
}

TEST(BisleyFamily, BothFoundationsOfASuitTakeTheMeetingCard) {
    Bare d(290);
    // Foundations 2 * HEART and 2 * HEART + 1 are the two foundations of Hearts. This one gets Ace
    // through Five, five cards.
    for (int r = ACE; r <= 5; ++r) d.place(d.foundation(2 * HEART), {{HEART, r}});
    // The second gets King down to Seven, seven cards, so the Six fits on either one.
    for (int r = KING; r >= 7; --r) d.place(d.foundation(2 * HEART + 1), {{HEART, r}});
    d.place(d.row(0), {{HEART, 6}});
    EXPECT_TRUE(d.foundation(2 * HEART).acceptsCards(&d.row(0), top(d.row(0))));
    EXPECT_TRUE(d.foundation(2 * HEART + 1).acceptsCards(&d.row(0), top(d.row(0))));
    // Bisley's foundation will not give back its top card.
    EXPECT_FALSE(d.foundation(2 * HEART).canMoveCards(top(d.foundation(2 * HEART))));
    // Where foundations keep their default, the top card may come back.
    for (const int id : {373, 692, 747}) {
        Bare b(id);
        b.place(b.foundation(0), {{CLUB, ACE}});
        EXPECT_TRUE(b.foundation(0).canMoveCards(top(b.foundation(0)))) << id;
    }
}

TEST(BisleyFamily, DealsOfUnevenRows) {
    Dealt b13(343001);
    // Bisley 13 has four rows of 3 and nine of 4, 48 cards, plus the four Aces dealt home, which
    // makes 52.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(b13.row(i).cards.size(), i < 4 ? 3u : 4u) << i;
    Dealt realm(374);
    // Realm has four rows of 7 and four of 6, which is all 52 cards, so its foundations start
    // empty.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(realm.row(i).cards.size(), i < 4 ? 7u : 6u) << i;
    for (const Stack* f : realm.g().s.foundations) EXPECT_TRUE(f->cards.empty());
}

TEST(BisleyFamily, HospitalPatienceTurnsTheWasteBackWithoutLimit) {
    Dealt d(686);
    // Each pass deals until the talon is empty, and each deal must move at least one card. The
    // talon can then still deal, which turns the waste back, and talon plus waste still hold all
    // 52 cards.
    for (int pass = 0; pass < 4; ++pass) {
        while (!d.talon().cards.empty()) ASSERT_GT(d.g().dealCards(false), 0);
        ASSERT_TRUE(d.g().canDealCards()) << pass;
        d.g().dealCards(false);  // turns the waste back
        EXPECT_EQ(d.talon().cards.size() + d.waste().cards.size(), 52u);
    }
    // With two cards left a deal moves those two.
    Bare b(686);
    while (b.talon().cards.size() > 2) b.talon().removeCard(b.talon().cards.front());
    EXPECT_EQ(b.g().dealCards(false), 2);
}

TEST(BisleyFamily, BoardPatienceBaseCardIsShownAndSaved) {
    // Deals 1 to 59 are tried until one has a Queen as its base card. The test returns after the
    // first such deal.
    for (int n = 1; n < 60; ++n) {
        Dealt d(692, std::to_string(n));
        const AbstractCard* base = nullptr;
        for (const Stack* f : d.g().s.foundations)
            if (!f->cards.empty()) base = f->cards.front();
        ASSERT_NE(base, nullptr);
        if (base->rank != QUEEN) continue;
        EXPECT_EQ(d.text(d.g().texts.info), "Queen");
        // The King follows the Queen, then the Ace.
        Stack& f = d.foundation(base->suit);
        EXPECT_EQ(f.cap.base_rank, QUEEN);
        // A modulus of 13 lets the ranks wrap, so the King follows the Queen and the Ace follows
        // the King.
        EXPECT_EQ(f.cap.mod, 13);
        testing_support::TempDir tmp;
        const std::string file = tmp / "board.tavro";
        ASSERT_TRUE(d.g().saveGame(file));
        // The file is loaded into a different deal, so the Queen can only have come from the saved
        // file.
        Dealt other(692, std::to_string(n + 1));
        other.game->loadGame(file);
        for (const Stack* g : other.game->s.foundations) EXPECT_EQ(g->cap.base_rank, QUEEN);
        EXPECT_EQ(other.text(other.game->texts.info), "Queen");
        return;
    }
    // This line is reached only when no deal in the range starts with a Queen.
    FAIL() << "no deal starting with a Queen";
}

// Google Test skips a test named with DISABLED_ unless it is run with
// --gtest_also_run_disabled_tests.
TEST(BisleyDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(gamestest::familyIds({registerBisleyGames, registerBisley13Games}));
}

}  // namespace
}  // namespace test_bisley
}  // namespace tavro
