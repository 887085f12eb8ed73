// Doublets on the headless front end: its registration, the doubling
// foundation, the deal that keeps Kings back, the reserves filled from the
// waste, the win, and the demonstration's win rate (a disabled test).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games_test_util.h"

namespace tavro {

void registerDoubletsGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(Doublets, Registration) {
    using namespace GI;
    gamestest::expectRegistrations(registerDoubletsGames,
                                   {{111, "Doublets", "Doublets", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {"Double or Quits"}, 2}});
    gamestest::expectRulesPages({registerDoubletsGames});
}

TEST(Doublets, TheFoundationDoubles) {
    // (top, the only rank it takes): 7 -> Ace (14 - 13), Queen -> Jack, Ace -> 2, King -> King.
    const std::vector<std::pair<int, int>> cases{{6, ACE}, {QUEEN, JACK}, {ACE, 1}, {1, 3}, {4, 9}, {KING, KING}};
    for (const auto& [top, next] : cases) {
        Bare b(111);
        b.place(b.foundation(0), {{CLUB, top}});
        for (int r = 0; r <= KING; ++r) {
            b.place(b.waste(), {{r == top ? HEART : SPADE, r}});
            EXPECT_EQ(b.moves(b.waste(), b.foundation(0), 1), r == next) << top << " then " << r;
            AbstractCard* c = b.waste().removeCard();
            b.talon().addCard(c);
        }
    }
}

TEST(Doublets, NoKingIsDealt) {
    for (int n = 1; n <= 30; ++n) {
        Dealt d(111, std::to_string(n));
        for (const Stack* r : d.g().s.rows) EXPECT_NE(r->cards.front()->rank, KING) << n;
        EXPECT_NE(d.foundation(0).cards.front()->rank, KING) << n;
    }
}

TEST(Doublets, AReservePlayedIsRefilledFromTheWaste) {
    Bare b(111);
    b.place(b.foundation(0), {{CLUB, ACE}});
    b.place(b.row(0), {{HEART, 1}});
    for (int i = 1; i < 7; ++i) b.place(b.row(i), {{SPADE, 4 + i}});  // nothing else to play
    b.place(b.waste(), {{DIAMOND, 9}});
    b.play(b.row(0), b.foundation(0));
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_EQ(b.row(0).cards.back()->rank, 9) << "the waste card, in the same move";
    // The talon's turn onto the emptied waste is a move of its own.
    b.g().undo();
    EXPECT_TRUE(b.waste().cards.empty());
    b.g().undo();
    EXPECT_EQ(b.row(0).cards.back()->rank, 1);
    EXPECT_EQ(b.waste().cards.back()->rank, 9);
}

TEST(Doublets, EmptyWasteTheTalonTurnsFirst) {
    Bare b(111);
    b.place(b.foundation(0), {{CLUB, ACE}});
    b.place(b.row(0), {{HEART, 1}});
    const AbstractCard* next = b.talon().cards.back();
    b.play(b.row(0), b.foundation(0));
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_EQ(b.row(0).cards.back(), next);
    EXPECT_TRUE(next->face_up);
}

TEST(Doublets, KingsWaitInTheReservesAndTheGameIsWonWithout) {
    Bare b(111);
    EXPECT_FALSE(b.g().isGameWon());
    // 48 cards home, the Kings in reserves: won. One King left in the waste: not.
    for (int i = 0; i < 4; ++i) b.place(b.row(i), {{i, KING}});
    std::vector<C> rest;
    for (int suit = 0; suit < 4; ++suit)
        for (int r = 0; r < KING; ++r) rest.push_back({suit, r});
    b.place(b.foundation(0), rest);
    EXPECT_TRUE(b.g().isGameWon());
    AbstractCard* king = b.row(3).removeCard();
    b.waste().addCard(king);
    EXPECT_FALSE(b.g().isGameWon());
    EXPECT_EQ(b.talon().max_rounds, 3);
}

TEST(Doublets, NoAutomaticDrop) {
    Dealt d(111);
    const auto stacks = d.g().getAutoStacks();
    EXPECT_TRUE(stacks.flip.empty());
    EXPECT_TRUE(stacks.drop.empty());
    EXPECT_FALSE(stacks.quickplay.empty());
}

TEST(DoubletsDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("111"); }

}  // namespace
}  // namespace tavro
