// The Bristol family on the headless front end: its registrations, the deal
// that keeps Kings under their rows, the talon that feeds three piles, what
// rows and piles take, and the hint that plays from the piles first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "engine/stacks/talon.h"
#include "games_test_util.h"

namespace tavro {
void registerBristolGames(GameManager& gm);

namespace test_bristol {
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
        {425, "New York", "NewYork", GT_FAN_TYPE, 2, SL_MOSTLY_SKILL, {}},
        {519, "Gotham", "Gotham", GT_FAN_TYPE, 2, SL_BALANCED, {}},
        {604, "Interment", "Interment", GT_FAN_TYPE, 2, SL_BALANCED, {}},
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

// Interment's waste piles come right after the talon and the foundations.
Stack& intermentWaste(Dealt& d, int k) { return *d.g().allstacks.at(static_cast<std::size_t>(9 + k)); }

TEST(NewYork, TheBaseCardSetsEveryFoundationAndIsSaved) {
    for (const int id : {425, 519}) {
        Dealt d(id);
        const AbstractCard* base = nullptr;
        for (const Stack* f : d.g().s.foundations)
            if (!f->cards.empty()) base = f->cards.front();
        ASSERT_NE(base, nullptr) << id;
        EXPECT_EQ(d.foundation(base->suit).cards.size(), 1u) << "the first deck's foundation of its suit";
        for (const Stack* f : d.g().s.foundations) EXPECT_EQ(f->cap.base_rank, base->rank) << id;
        EXPECT_EQ(d.text(d.g().texts.info), RANKS()[static_cast<std::size_t>(base->rank)]) << id;
        EXPECT_TRUE(d.talon().cards.back()->face_up) << id;

        testing_support::TempDir tmp;
        const std::string file = tmp / "newyork.tavro";
        ASSERT_TRUE(d.g().saveGame(file));
        Dealt loaded(id, "7");
        loaded.game->loadGame(file);
        for (const Stack* f : loaded.game->s.foundations) EXPECT_EQ(f->cap.base_rank, base->rank) << id;
        EXPECT_EQ(loaded.text(loaded.game->texts.info), RANKS()[static_cast<std::size_t>(base->rank)]) << id;
    }
    // From a Five: Six to King, then Ace to Four.
    Bare b(425);
    for (Stack* f : b.g().s.foundations) f->cap.base_rank = 4;
    Stack& hearts = b.foundation(HEART);
    for (int k = 0; k < 13; ++k) {
        const int rank = (4 + k) % 13;
        b.place(b.row(0), {{HEART, rank}});
        ASSERT_TRUE(hearts.acceptsCards(&b.row(0), Dealt::top(b.row(0), 1))) << rank;
        b.g().moveMove(1, b.row(0), hearts, 0);
    }
    EXPECT_EQ(RANKS()[4], "5");
}

// What a row or a waste pile takes, and from where.
TEST(NewYork, RowsAndWastePiles) {
    enum From { TALON, PILE, ROW };
    struct Case {
        const char* what;
        int id;
        From from;
        std::vector<C> cards;
        std::vector<C> onto;  // onto row 1; empty: an empty row
        bool accepted;
    };
    const Case cases[] = {
        {"a talon card into an empty row", 425, TALON, {{HEART, 8}}, {}, true},
        {"a pile's card into an empty row", 425, PILE, {{HEART, 8}}, {}, true},
        {"a row's card into an empty row", 425, ROW, {{HEART, 8}}, {}, false},
        {"a red Eight on a black Nine", 425, ROW, {{HEART, 7}}, {{SPADE, 8}}, true},
        {"a King on an Ace", 425, ROW, {{HEART, KING}}, {{SPADE, ACE}}, true},
        {"two cards at once", 425, ROW, {{HEART, 7}, {CLUB, 6}}, {{SPADE, 8}}, false},
        {"a run regardless of suit", 519, ROW, {{SPADE, 8}, {SPADE, 7}, {HEART, 6}}, {{DIAMOND, 9}}, true},
        {"a King on an Ace", 519, ROW, {{HEART, KING}}, {{HEART, ACE}}, true},
        {"a run into an empty row", 519, ROW, {{SPADE, 8}, {SPADE, 7}}, {}, false},
        {"a talon card into an empty row", 519, TALON, {{SPADE, 8}}, {}, true},
    };
    for (const auto& c : cases) {
        Bare d(c.id);
        Stack& from = c.from == TALON ? static_cast<Stack&>(d.talon()) : c.from == PILE ? d.reserve(0) : d.row(0);
        d.place(from, c.cards);
        if (!c.onto.empty()) d.place(d.row(1), c.onto);
        const CardList pile = Dealt::top(from, c.cards.size());
        EXPECT_EQ(from.canMoveCards(pile) && d.row(1).acceptsCards(&from, pile), c.accepted)
            << d.g().gameinfo.name << ": " << c.what;
    }
    // A waste pile takes any card of the talon, on anything, one at a time.
    Bare d(425);
    d.place(d.reserve(0), {{CLUB, 2}});
    d.place(d.talon(), {{HEART, 9}});
    EXPECT_TRUE(d.reserve(0).acceptsCards(&d.talon(), Dealt::top(d.talon(), 1)));
    EXPECT_TRUE(d.reserve(1).acceptsCards(&d.talon(), Dealt::top(d.talon(), 1)));
    EXPECT_FALSE(d.reserve(0).acceptsCards(&d.talon(), Dealt::top(d.talon(), 2)));
    d.place(d.row(0), {{HEART, 3}});
    EXPECT_FALSE(d.reserve(1).acceptsCards(&d.row(0), all(d.row(0))));
    EXPECT_FALSE(d.reserve(1).acceptsCards(&d.reserve(0), Dealt::top(d.reserve(0), 1)));
    EXPECT_FALSE(d.g().canDealCards()) << "the open talon never deals";
}

// With no other move, the talon's card goes to the pile its rank chooses.
TEST(NewYork, TheLastHintPutsTheTalonCardOnAPile) {
    struct Case {
        int id;
        int rank;  // of the talon's card, a heart
        int pile;
    };
    // New York counts from its base rank, a Five here; Interment from the Ace.
    const Case cases[] = {{425, 5, 0}, {425, 7, 0}, {425, 8, 1}, {425, 9, 1}, {425, 3, 2},
                          {604, 3, 0}, {604, 4, 1}, {604, 5, 1}, {604, 11, 2}, {604, KING, 2}};
    for (const auto& c : cases) {
        Bare d(c.id);
        for (Stack* f : d.g().s.foundations) f->cap.base_rank = c.id == 425 ? 4 : ACE;
        // Black cards that take no heart and nothing from each other.
        const int ranks[] = {1, 1, 2, 2, 11, 11, 12, 12};
        for (int i = 0; i < 8; ++i) d.place(d.row(i), {{i % 2 ? SPADE : CLUB, c.id == 425 ? ranks[i] : 2 * (i / 2) + 1}});
        d.place(d.talon(), {{HEART, c.rank}});
        const std::shared_ptr<HintList> hints = d.g().getHints(1);
        ASSERT_EQ(hints->size(), 1u) << c.id << " " << c.rank;
        Stack& pile = c.id == 425 ? d.reserve(c.pile) : intermentWaste(d, c.pile);
        EXPECT_EQ(hints->front().from_stack, &d.talon()) << c.id << " " << c.rank;
        EXPECT_EQ(hints->front().to_stack, &pile) << c.id << " " << c.rank;
    }
}

TEST(Interment, EmptiedRowsAndPilesRefill) {
    Bare d(604);
    // A row emptied takes the talon's card; the talon turns the next one up.
    d.place(d.row(0), {{HEART, 4}});
    d.place(d.row(1), {{HEART, 5}});
    d.play(d.row(0), d.row(1));
    ASSERT_EQ(d.row(0).cards.size(), 1u);
    EXPECT_TRUE(d.row(0).cards.back()->face_up);
    EXPECT_TRUE(d.talon().cards.back()->face_up);
    // A play-off pile emptied takes the stock's top card, face up.
    Stack& stock = d.reserve(0);
    d.place(stock, {{CLUB, 3, false}, {CLUB, 9, false}});
    d.place(d.reserve(1), {{DIAMOND, 6}});
    d.place(d.row(2), {{DIAMOND, 7}});
    d.play(d.reserve(1), d.row(2));
    ASSERT_EQ(d.reserve(1).cards.size(), 1u);
    EXPECT_EQ(d.reserve(1).cards.back()->rank, 9);
    EXPECT_TRUE(d.reserve(1).cards.back()->face_up);
    EXPECT_EQ(stock.cards.size(), 1u);
    EXPECT_FALSE(stock.canFlipCard());
    EXPECT_FALSE(stock.canMoveCards(Dealt::top(stock, 1)));
    // Waste piles take talon cards only.
    EXPECT_TRUE(intermentWaste(d, 0).acceptsCards(&d.talon(), Dealt::top(d.talon(), 1)));
    EXPECT_FALSE(intermentWaste(d, 0).acceptsCards(&d.row(2), Dealt::top(d.row(2), 1)));
    EXPECT_FALSE(d.reserve(2).acceptsCards(&d.row(2), Dealt::top(d.row(2), 1)));
}

TEST(Interment, QuickPlayChoosesAWastePileLast) {
    enum Taker { ROW, FOUNDATION, WASTE };
    for (const Taker taker : {ROW, FOUNDATION, WASTE}) {
        Bare d(604);
        for (int i = 0; i < 8; ++i) d.place(d.row(i), {{i % 2 ? SPADE : CLUB, 2 * (i / 2) + 1}});
        if (taker == ROW) d.place(d.row(7), {{HEART, 9}});
        // A waste pile that holds cards would outscore an empty foundation.
        d.place(intermentWaste(d, 1), {{CLUB, 10}});
        d.place(d.talon(), {{HEART, taker == FOUNDATION ? ACE : 8}});
        const AbstractCard* card = d.talon().cards.back();
        auto& talon = static_cast<OpenTalonStack&>(d.talon());
        // The right click would first drop the Ace by its double click.
        EXPECT_EQ(taker == WASTE ? talon.rightclickHandler(nullptr) : talon.quickPlayHandler(nullptr), 1) << taker;
        const Stack& to = taker == ROW ? d.row(7) : taker == FOUNDATION ? d.foundation(2 * HEART) : intermentWaste(d, 0);
        ASSERT_FALSE(to.cards.empty()) << taker;
        EXPECT_EQ(to.cards.back(), card) << taker;
    }
}

TEST(BristolDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("42 949 214 266 468 425 519 604"); }

}  // namespace
}  // namespace test_bristol
}  // namespace tavro
