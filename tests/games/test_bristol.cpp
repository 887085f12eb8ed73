// The Bristol family on the headless front end: its registrations, the deal
// that keeps Kings under their rows, the talon that feeds three piles, what
// rows and piles take, and the hint that plays from the piles first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/stacks/talon.h"
#include "games_test_util.h"

namespace tavro {
void registerBristolGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

CardList all(const Stack& s) { return CardList(s.cards.begin(), s.cards.end()); }

TEST(BristolFamily, Registrations) {
    using namespace GI;
    gamestest::expectRegistrations(registerBristolGames, {
        {42, "Bristol", "Bristol", GT_FAN_TYPE, 1, SL_MOSTLY_SKILL, {}},
        {949, "Vincent", "Vincent", GT_FAN_TYPE, 1, SL_MOSTLY_SKILL, {}},
        {214, "Belvedere", "Belvedere", GT_FAN_TYPE, 1, SL_MOSTLY_SKILL, {}},
        {266, "Dover", "Dover", GT_FAN_TYPE, 2, SL_BALANCED, {}},
        {468, "Spike", "Spike", GT_KLONDIKE, 1, SL_BALANCED, {}},
    });
    gamestest::expectRulesPages({registerBristolGames});
    GameManager gm;
    registerBristolGames(gm);
    for (const GameInfo* gi : gm.getAllGames()) EXPECT_FALSE(gi->gameclass.has_solver) << gi->name;
}

TEST(BristolFamily, KingsLieUnderEveryOtherCardOfTheirRow) {
    for (const int id : {42, 949, 214})
        for (int n = 1; n <= 40; ++n) {
            Dealt d(id, std::to_string(n));
            for (const Stack* r : d.g().s.rows) {
                bool other = false;
                for (const AbstractCard* c : r->cards) {
                    other = other || c->rank != KING;
                    EXPECT_FALSE(other && c->rank == KING) << id << " #" << n << " " << r->str();
                }
            }
        }
    // Belvedere: the Ace on the first foundation comes on top of that.
    for (const char* number : {"1", "2", "3"}) {
        Dealt b(214, number);
        ASSERT_EQ(b.foundation(0).cards.size(), 1u);
        EXPECT_EQ(b.foundation(0).cards.front()->rank, ACE);
    }
}

TEST(BristolFamily, TheTalonFeedsThePilesOneCardEach) {
    Dealt d(42);
    for (const Stack* pile : d.g().s.reserves) EXPECT_EQ(pile->cards.size(), 1u);
    for (int click = 1; click <= 8; ++click) {
        EXPECT_EQ(d.g().dealCards(false), 3);
        for (const Stack* pile : d.g().s.reserves) EXPECT_EQ(pile->cards.size(), 1u + click);
    }
    // The last card of the game goes to the first pile.
    EXPECT_EQ(d.g().dealCards(false), 1);
    EXPECT_EQ(d.reserve(0).cards.size(), 10u);
    EXPECT_EQ(d.reserve(2).cards.size(), 9u);
    EXPECT_FALSE(d.g().canDealCards());
    for (const Stack* pile : d.g().s.reserves) EXPECT_TRUE(pile->cards.back()->face_up);
}

// What a row or a pile takes: a pile of cards from a row or a pile.
TEST(BristolFamily, RowAndPileRules) {
    struct Case {
        const char* what;
        int id;
        bool from_pile;       // the cards come from the first pile, else from row 0
        std::vector<C> cards;
        std::vector<C> onto;  // onto row 1; empty: an empty row
        bool accepted;
    };
    const Case cases[] = {
        {"a Six on a Seven", 42, false, {{SPADE, 5}}, {{HEART, 6}}, true},
        {"a Six from a pile", 42, true, {{SPADE, 5}}, {{HEART, 6}}, true},
        {"a Seven on a Seven", 42, false, {{SPADE, 6}}, {{HEART, 6}}, false},
        {"a King into an empty row", 42, false, {{SPADE, KING}}, {}, false},
        {"a card from a pile into an empty row", 42, true, {{SPADE, 4}}, {}, false},
        {"two cards at once", 42, false, {{SPADE, 5}, {HEART, 4}}, {{HEART, 6}}, false},
        {"a King into an empty row", 949, false, {{SPADE, KING}}, {}, true},
        {"a Queen into an empty row", 949, false, {{SPADE, QUEEN}}, {}, false},
        {"a run of spades", 949, false, {{SPADE, 8}, {SPADE, 7}, {SPADE, 6}}, {{SPADE, 9}}, true},
        {"a Six on a Seven of another suit", 949, false, {{SPADE, 5}}, {{HEART, 6}}, false},
        {"a card from a pile into an empty row", 266, true, {{SPADE, 4}}, {}, true},
        {"a card from a row into an empty row", 266, false, {{SPADE, 4}}, {}, false},
        {"a Six on a Seven", 266, false, {{SPADE, 5}}, {{HEART, 6}}, true},
        {"a King-headed run into an empty row", 468, false, {{SPADE, KING}, {HEART, QUEEN}}, {}, true},
        {"a Queen from a pile into an empty row", 468, true, {{SPADE, QUEEN}}, {}, false},
        {"a red Six on a black Seven", 468, false, {{HEART, 5}, {SPADE, 4}}, {{CLUB, 6}}, true},
    };
    for (const auto& c : cases) {
        Bare d(c.id);
        Stack& from = c.from_pile ? d.reserve(0) : d.row(0);
        d.place(from, c.cards);
        if (!c.onto.empty()) d.place(d.row(1), c.onto);
        const CardList pile = all(from);
        EXPECT_EQ(from.canMoveCards(pile) && d.row(1).acceptsCards(&from, pile), c.accepted)
            << d.g().gameinfo.name << ": " << c.what;
    }
    // The piles take nothing from the player.
    for (const int id : {42, 266}) {
        Bare d(id);
        d.place(d.reserve(0), {{HEART, 6}});
        d.place(d.row(0), {{SPADE, 5}});
        EXPECT_FALSE(d.reserve(0).acceptsCards(&d.row(0), all(d.row(0)))) << id;
        EXPECT_FALSE(d.reserve(1).acceptsCards(&d.row(0), all(d.row(0)))) << id;
    }
}

TEST(BristolFamily, Foundations) {
    // Bristol: up from the Ace whatever the suits; no card comes back.
    Bare b(42);
    b.place(b.foundation(0), {{HEART, ACE}});
    b.place(b.row(0), {{CLUB, 1}});
    EXPECT_TRUE(b.foundation(0).acceptsCards(&b.row(0), all(b.row(0))));
    EXPECT_FALSE(b.foundation(0).canMoveCards(all(b.foundation(0))));
    // Dover: eight foundations up by suit, the second deck's after the first.
    Bare d(266);
    d.place(d.row(0), {{HEART, ACE}});
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(d.foundation(k).acceptsCards(&d.row(0), all(d.row(0))), k % 4 == HEART) << k;
    // Spike: a foundation's top card may go back to a row.
    Bare s(468);
    s.place(s.foundation(HEART), {{HEART, ACE}, {HEART, 1}});
    s.place(s.row(0), {{SPADE, 2}});
    const CardList top = Dealt::top(s.foundation(HEART), 1);
    EXPECT_TRUE(s.foundation(HEART).canMoveCards(top) && s.row(0).acceptsCards(&s.foundation(HEART), top));
}

TEST(BristolFamily, TheHintPrefersThePilesAndNeverEmptiesARow) {
    Bare d(42);
    d.place(d.row(0), {{HEART, 6}});
    d.place(d.row(1), {{SPADE, 5}});              // its only card
    d.place(d.row(2), {{CLUB, KING}, {CLUB, 5}});  // an equal move between rows
    d.place(d.reserve(0), {{DIAMOND, 5}});
    const std::shared_ptr<HintList> hints = d.g().getHints(1);
    ASSERT_FALSE(hints->empty());
    EXPECT_EQ(hints->front().from_stack, &d.reserve(0));
    EXPECT_EQ(hints->front().to_stack, &d.row(0));
    bool from_row2 = false;
    for (const Hint& h : *hints) {
        EXPECT_NE(h.from_stack, &d.row(1)) << "a move that empties a row";
        from_row2 = from_row2 || (h.from_stack == &d.row(2) && h.to_stack == &d.row(0));
    }
    EXPECT_TRUE(from_row2);
}

TEST(BristolDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("42 949 214 266 468"); }

}  // namespace
}  // namespace tavro
