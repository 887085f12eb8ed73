// The Precedence family on the headless front end: registrations, the
// foundations started in precedence and wrapping, and Display's first pass,
// reserves and redeal, which says how many cards it gathered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Registration entry point of the Precedence family for the shared helpers and for familyIds.
void registerPrecedenceGames(GameManager& gm);

namespace test_precedence {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(PrecedenceFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerPrecedenceGames,
        {
            {790, "Precedence", "Precedence", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {"Order of Precedence", "Succession"}, 2},
            {791, "Precedence (No King)", "PrecedenceNoKing", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 2},
            {832, "Display", "Display", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 1},
        },
        gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerPrecedenceGames});
}

// Probes a foundation with one card from the waste and then returns the card to the talon, so
// waste and foundation are unchanged after each probe; returns whether the move was allowed.
bool takes(Bare& b, Stack& to, C card) {
    b.place(b.waste(), {card});
    const bool ok = b.moves(b.waste(), to, 1);
    b.talon().addCard(b.waste().removeCard());
    return ok;
}

TEST(Precedence, EachFoundationStartsOneRankBelowTheOneBeforeIt) {
    // In a dealt game the first foundation already starts with a King.
    Dealt d(790, "12");
    ASSERT_FALSE(d.foundation(0).cards.empty());
    EXPECT_EQ(d.foundation(0).cards.front()->rank, KING);
    // On a bare table the first foundation takes only a King, of any suit.
    Bare b(790);
    EXPECT_FALSE(takes(b, b.foundation(0), {CLUB, QUEEN}));
    EXPECT_TRUE(takes(b, b.foundation(0), {HEART, KING})) << "any King starts the first";
    // Foundation i starts one rank lower per step, at King minus i. It refuses the rank below its
    // own, the next foundation refuses that same rank while this one is empty, and then it accepts
    // its own; a Diamond of that rank is placed so the next foundation may start.
    for (int i = 0; i < 8; ++i) {
        const int rank = KING - i;
        if (i > 0) {
            EXPECT_FALSE(takes(b, b.foundation(i), {SPADE, rank - 1})) << i;
            if (i < 7) {
                EXPECT_FALSE(takes(b, b.foundation(i + 1), {SPADE, rank})) << "only in order";
            }
            EXPECT_TRUE(takes(b, b.foundation(i), {SPADE, rank})) << i;
        }
        b.place(b.foundation(i), {{DIAMOND, rank}});
    }
    // The eighth starts at King minus seven, rank 5.
    EXPECT_EQ(b.foundation(7).cards.front()->rank, 5) << "the eighth starts with a Six";
}

TEST(Precedence, AFoundationRunsDownPastTheAceToTheKingThirteenCardsInAll) {
    Bare b(791);
    // Thirteen cards, King down to Ace, suit taken as rank mod 4, go onto one foundation, each
    // accepted before it is placed.
    for (int r = KING; r >= ACE; --r) {
        ASSERT_TRUE(takes(b, b.foundation(0), {r % 4, r})) << r;
        b.place(b.foundation(0), {{r % 4, r}});
    }
    EXPECT_FALSE(takes(b, b.foundation(0), {HEART, KING})) << "thirteen cards";
    // Foundations 0 and 1 are started first so that the third may start at all; it then runs from
    // Jack down to the Ace.
    Bare wrap(791);
    wrap.place(wrap.foundation(0), {{CLUB, KING}});
    wrap.place(wrap.foundation(1), {{CLUB, QUEEN}});
    wrap.place(wrap.foundation(2), {{CLUB, JACK}});
    for (int r = 9; r >= ACE; --r) wrap.place(wrap.foundation(2), {{r % 4, r}});
    EXPECT_TRUE(takes(wrap, wrap.foundation(2), {HEART, KING})) << "the Ace is followed by the King";
}

TEST(Display, ThirteenFoundationsOfEightFollowTheFirstCard) {
    Bare b(832);
    // A foundation needs the rank below the one before it: after a Four, the second takes a Three
    // but not a Four.
    b.place(b.foundation(0), {{CLUB, 3}});
    EXPECT_TRUE(takes(b, b.foundation(1), {HEART, 2}));
    EXPECT_FALSE(takes(b, b.foundation(1), {HEART, 3}));
    // Foundations 1 to 3 start with Three, Two and Ace, so the fifth starts after the Ace, with a
    // King.
    for (int i = 1; i < 4; ++i) b.place(b.foundation(i), {{HEART, 3 - i}});
    EXPECT_TRUE(takes(b, b.foundation(4), {SPADE, KING}));
    // Each foundation holds at most eight cards.
    EXPECT_EQ(b.foundation(4).cap.max_cards, 8);
}

TEST(Display, TheFirstPassParksCardsAndTheRedealDealsThemBackInTheOrderLaid) {
    // All but four talon cards are taken from the bottom and put on the last foundation, so the
    // first pass has just four cards to lay.
    Bare b(832);
    while (b.talon().cards.size() > 4) b.foundation(12).addCard(b.talon().removeCard(b.talon().cards.front()));
    // Reversed, so that order[0] is the talon's top, the first card dealt.
    const std::vector<AbstractCard*> order(b.talon().cards.rbegin(), b.talon().cards.rend());  // as dealt
    // One card is dealt to the waste before any is placed.
    b.talon().dealCards();
    EXPECT_FALSE(b.talon().canDealCards()) << "the waste card must be placed first";
    // Each card placed brings the next to the waste.
    b.play(b.waste(), b.reserve(0));
    b.play(b.waste(), b.reserve(1));
    b.play(b.waste(), b.reserve(0));
    // Reserve 0 received the first and third cards, reserve 1 the second, and the fourth is left
    // on the waste.
    ASSERT_TRUE(b.talon().cards.empty());  // the last card stays on the waste
    EXPECT_TRUE(b.talon().canDealCards());
    EXPECT_EQ(b.g()._autoDeal(false), 0) << "no automatic redeal";
    // The redeal is made by hand and returns the number of cards it gathered into the talon.
    EXPECT_EQ(b.g().dealCards(false), 4) << "the redeal says how many cards it gathered";
    EXPECT_EQ(b.talon().round, 2);
    std::vector<AbstractCard*> second{b.waste().cards.back()};
    while (!b.talon().cards.empty()) {
        b.talon().dealCards();
        second.push_back(b.waste().cards.back());
    }
    // The second pass brings back reserve 0's two cards first, then the card left on the waste,
    // then reserve 1's.
    EXPECT_EQ(second, (std::vector<AbstractCard*>{order[0], order[2], order[3], order[1]}));
    // A card is brought back face up from the last foundation to show that the reserves refuse
    // cards in the second pass.
    b.waste().addCard(b.foundation(12).removeCard())->showFace();
    EXPECT_FALSE(b.moves(b.waste(), b.reserve(2), 1)) << "no parking in the second pass";
    EXPECT_FALSE(b.talon().canDealCards());
}

// Disabled; run by hand, it prints the demo's win rates for every game the family registers.
TEST(PrecedenceDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerPrecedenceGames})); }

}  // namespace
}  // namespace test_precedence
}  // namespace tavro
