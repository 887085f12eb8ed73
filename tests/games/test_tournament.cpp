// The Tournament games on the headless front end: their registrations, the
// piles that take nothing and refill four at a time, the gather and redeal,
// the talons that feed reserves, and Ladies Battle's Queens and Jacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games_test_util.h"

namespace tavro {
void registerTournamentGames(GameManager& gm);

namespace test_tournament {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using gamestest::takeTopCard;
using testing_cards::C;

// The top card as a one-card list. Callers pass only stacks that hold cards.
CardList top(const Stack& s) { return {s.cards.back()}; }

TEST(TournamentFamily, Registrations) {
    using namespace GI;
    gamestest::expectRegistrations(registerTournamentGames, {
        {303, "Tournament", "Tournament", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {"Marechal Saxe"}, 2},
        {304, "La Nivernaise", "LaNivernaise", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {"Napoleon's Flank"}, 2},
        {386, "Kingsdown Eights", "KingsdownEights", GT_2DECK_TYPE, 2, SL_BALANCED, {}},
        {645, "Saxony", "Saxony", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL, {}},
        {652, "Ladies Battle", "LadiesBattle", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}},
    });
    gamestest::expectRulesPages({registerTournamentGames});
}

TEST(TournamentFamily, AFreeCellStartsWithAnAceOrAKing) {
    // Deals 1 to 60 each need at least one reserve whose first card is an Ace or a King.
    for (int n = 1; n <= 60; ++n) {
        Dealt d(303, std::to_string(n));
        bool high = false;
        for (const Stack* r : d.g().s.reserves)
            high = high || r->cards.front()->rank == ACE || r->cards.front()->rank == KING;
        EXPECT_TRUE(high) << n;
    }
}

TEST(TournamentFamily, PilesTakeNothingAndRefillFourAtOnce) {
    for (const int id : {303, 304}) {
        Dealt d(id);
        // A pile refuses even a free cell's card.
        EXPECT_FALSE(d.row(0).acceptsCards(&d.reserve(0), top(d.reserve(0)))) << id;
        const std::size_t talon = d.talon().cards.size();
        {
            // Three of row 0's cards go to row 1, leaving one in row 0.
            const StateScope fill(d.g(), S_FILL);
            for (int k = 0; k < 3; ++k) d.g().moveMove(1, d.row(0), d.row(1));
        }
        // Rows 1 and 2 take cards here only to set up the case.
        // The last card to a free cell: four new cards.
        {
            const StateScope fill(d.g(), S_FILL);
            // Emptying reserve 0 lets row 0's last card go there.
            d.g().moveMove(1, d.reserve(0), d.row(2));
        }
        // This move runs outside the S_FILL scope. It empties row 0, which is refilled with four
        // talon cards.
        takeTopCard(d.g(), d.row(0), d.reserve(0));
        EXPECT_EQ(d.row(0).cards.size(), 4u) << id;
        EXPECT_EQ(d.talon().cards.size(), talon - 4) << id;
    }
}

TEST(TournamentFamily, TheEmptyTalonGathersAndDealsAgainTwice) {
    Dealt d(303);
    while (!d.talon().cards.empty()) d.g().dealCards(false);
    // The bottom card of row 0 is kept, to check that the gather and redeal keep it at the bottom.
    const AbstractCard* row0_bottom = d.row(0).cards.front();
    // With the talon empty, a deal gathers and redeals. The round goes to 2 and rows 0 to 5 each
    // hold four cards.
    ASSERT_TRUE(d.g().canDealCards());
    d.g().dealCards(false);
    EXPECT_EQ(d.talon().round, 2);
    EXPECT_EQ(d.row(0).cards.front(), row0_bottom);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(d.row(r).cards.size(), 4u);
    while (!d.talon().cards.empty()) d.g().dealCards(false);
    d.g().dealCards(false);
    EXPECT_EQ(d.talon().round, 3);
    while (!d.talon().cards.empty()) d.g().dealCards(false);
    // After the third round's talon runs out, no further deal is allowed.
    EXPECT_FALSE(d.g().canDealCards());
}

TEST(TournamentFamily, KingsdownEightsAndSaxonyTalons) {
    Dealt k(386);
    // In Kingsdown Eights each talon deal moves 32 cards, eight to each of the eight reserves. The
    // second deal of 32 empties the talon.
    EXPECT_EQ(k.g().dealCards(false), 32);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(k.reserve(i).cards.size(), 8u);
    EXPECT_EQ(k.g().dealCards(false), 32);
    EXPECT_FALSE(k.g().canDealCards());
    Bare kb(386);
    kb.place(kb.reserve(0), {{HEART, 5}});
    // A reserve card can go to an empty pile but not onto another reserve.
    EXPECT_TRUE(kb.row(0).acceptsCards(&kb.reserve(0), top(kb.reserve(0))));
    EXPECT_FALSE(kb.reserve(1).acceptsCards(&kb.reserve(0), top(kb.reserve(0))));
    Dealt s(645);
    // In Saxony a deal moves 8 cards, one per reserve, which then hold two each.
    EXPECT_EQ(s.g().dealCards(false), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.reserve(i).cards.size(), 2u);
    Bare sb(645);
    sb.place(sb.reserve(0), {{HEART, 5}});
    sb.place(sb.row(0), {{HEART, 6}});
    // The 5 goes onto the same suit's 6 or onto an empty pile. It is refused on a 6 of another
    // suit, and a pile card cannot go to a reserve.
    EXPECT_TRUE(sb.row(0).acceptsCards(&sb.reserve(0), top(sb.reserve(0))));
    EXPECT_TRUE(sb.row(1).acceptsCards(&sb.reserve(0), top(sb.reserve(0))));
    sb.place(sb.row(2), {{SPADE, 6}});
    EXPECT_FALSE(sb.row(2).acceptsCards(&sb.reserve(0), top(sb.reserve(0))));
    EXPECT_FALSE(sb.reserve(1).acceptsCards(&sb.row(0), top(sb.row(0))));
}

TEST(TournamentFamily, LadiesBattleQueensHomeAndJacksLast) {
    Dealt d(652);
    for (int k = 0; k < 4; ++k) {
        // The foundations open with the four Queens in suit order, and the reserves open with
        // Jacks.
        EXPECT_EQ(d.foundation(k).cards.front()->rank, QUEEN);
        EXPECT_EQ(d.foundation(k).cards.front()->suit, k);
        EXPECT_EQ(d.reserve(k).cards.front()->rank, JACK);
    }
    // No pile takes a reserve's Jack.
    for (int r = 0; r < 6; ++r) EXPECT_FALSE(d.row(r).acceptsCards(&d.reserve(0), top(d.reserve(0))));
    Bare b(652);
    b.place(b.foundation(CLUB), {{CLUB, QUEEN}});
    b.place(b.row(0), {{CLUB, KING}});
    // The foundation's next card after a Queen is a King, and after a King it is an Ace.
    EXPECT_TRUE(b.foundation(CLUB).acceptsCards(&b.row(0), top(b.row(0))));
    Bare c(652);
    c.place(c.foundation(CLUB), {{CLUB, QUEEN}, {CLUB, KING}});
    c.place(c.row(1), {{CLUB, ACE}});
    EXPECT_TRUE(c.foundation(CLUB).acceptsCards(&c.row(1), top(c.row(1))));
    // An emptied row is filled from the talon.
    Dealt e(652);
    // Row 0's card goes to row 1, and the talon refills row 0.
    takeTopCard(e.g(), e.row(0), e.row(1));
    EXPECT_EQ(e.row(0).cards.size(), 1u);
}

TEST(TournamentDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerTournamentGames})); }

}  // namespace
}  // namespace test_tournament
}  // namespace tavro
