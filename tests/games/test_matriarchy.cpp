// Matriarchy on the headless front end: registration, the deal of the
// Queens, the packet table, packets that turn the waste over, the rounds
// earned by completed columns, and the piles' rules and highlighting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Adds this family's games to the given manager; the tests pass it to the shared registration
// helpers instead of using a built-in table.
void registerMatriarchyGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(MatriarchyFamily, RegistersItsGame) {
    using namespace GI;
    // The game is expected under id 17 with two decks and a redeal limit that can change, which
    // the column tests below raise and lower.
    gamestest::expectRegistrations(
        registerMatriarchyGames, {{17, "Matriarchy", "Matriarchy", GT_2DECK_TYPE, 2, SL_BALANCED, {}, VARIABLE_REDEALS}});
    gamestest::expectRulesPages({registerMatriarchyGames});
}

TEST(Matriarchy, EachLowerPileStartsWithAQueenOfItsSuitAndTheTalonShowsItsPacket) {
    // A fixed deal string, so every run checks the same layout.
    Dealt d(17, "4");
    // Rows 8 to 15 are the lower piles, two for each suit: (i - 8) / 2 maps rows 8 and 9 to suit
    // 0, rows 10 and 11 to suit 1, and so on.
    for (int i = 8; i < 16; ++i) {
        ASSERT_EQ(d.row(i).cards.size(), 1u);
        EXPECT_EQ(d.row(i).cards[0]->rank, QUEEN);
        EXPECT_EQ(d.row(i).cards[0]->suit, (i - 8) / 2);
    }
    // The opening deal already puts a packet of two on the waste, and the limit shown is the
    // default of 11 rounds.
    EXPECT_EQ(d.waste().cards.size(), 2u);
    EXPECT_EQ(d.text(d.talon().texts.misc), "Deal 2");
    EXPECT_EQ(d.text(d.talon().texts.rounds), "Round 1/11");
}

TEST(Matriarchy, PacketsFollowTheTableAndTurnTheWasteOverWhenTheTalonRunsOut) {
    // Each pair is a round and the packet size it deals: the size rises with the round up to 12 at
    // round 11, then falls (11 at round 12, 5 at round 18).
    for (const auto& [round, packet] : {std::pair{1, 2}, std::pair{11, 12}, std::pair{12, 11}, std::pair{18, 5}}) {
        Bare b(17);
        // The limit is raised to 18 so that rounds past 11 are legal to set.
        b.talon().max_rounds = 18;
        b.talon().round = round;
        b.talon().dealCards();
        EXPECT_EQ(b.waste().cards.size(), static_cast<std::size_t>(packet)) << round;
        // A deal that doesn't empty the talon leaves the round unchanged.
        EXPECT_EQ(b.talon().round, round);
    }
    Bare b(17);
    // Moves all but three talon cards to the waste face up, so the next packet of four runs out
    // part way.
    while (b.talon().cards.size() > 3) {
        b.waste().addCard(b.talon().removeCard(b.talon().cards.front()));
        b.waste().cards.back()->showFace();
    }
    b.talon().round = 3;  // packets of four
    b.talon().dealCards();
    EXPECT_EQ(b.talon().round, 4) << "the turnover counts a round";
    // Three cards, the turnover of all 104, and the fourth from the top of them.
    EXPECT_EQ(b.waste().cards.size(), 1u) << "the packet is completed from the turned-over cards";
    // All 104 cards came back to the talon, and the one that completed the packet left again.
    EXPECT_EQ(b.talon().cards.size(), 103u);
}

TEST(Matriarchy, CompletedColumnsEarnRoundsAndLoseThemAgain) {
    Bare b(17);
    // canDealCards is what brings max_rounds up to date, so each count below is read only after
    // calling it.
    EXPECT_TRUE(b.talon().canDealCards());
    EXPECT_EQ(b.talon().max_rounds, 11);
    // Clubs' first column: King, Ace ... 6 above, Queen down to 7 below.
    std::vector<C> up{{CLUB, KING}}, down;
    for (int r = ACE; r <= 5; ++r) up.push_back({CLUB, r});
    for (int r = QUEEN; r >= 6; --r) down.push_back({CLUB, r});
    b.place(b.row(0), up);
    b.place(b.row(8), down);
    // One complete column raises the limit from 11 to 12.
    EXPECT_TRUE(b.talon().canDealCards());
    EXPECT_EQ(b.talon().max_rounds, 12);
    b.place(b.row(1), up);
    b.place(b.row(9), down);
    // Called only to refresh the limit.
    b.talon().canDealCards();
    EXPECT_EQ(b.talon().max_rounds, 13) << "a whole suit on its columns";
    // The remaining three suits, with i / 2 giving each pair of upper rows its suit.
    for (int i = 2; i < 8; ++i) {
        std::vector<C> u{{i / 2, KING}}, dn;
        for (int r = ACE; r <= 5; ++r) u.push_back({i / 2, r});
        for (int r = QUEEN; r >= 6; --r) dn.push_back({i / 2, r});
        b.place(b.row(i), u);
        b.place(b.row(i + 8), dn);
    }
    b.talon().canDealCards();
    // Eight complete columns would make 11 + 8 = 19, but the limit stops at 18.
    EXPECT_EQ(b.talon().max_rounds, 18) << "not 19";
    EXPECT_EQ(b.text(b.talon().texts.rounds), "Round 1/18");
    // Cards taken off complete columns lower the limit again: 19 went down to 18.
    b.waste().addCard(b.row(0).removeCard());
    b.talon().canDealCards();
    EXPECT_EQ(b.talon().max_rounds, 18);
    // A second broken column leaves six: 11 + 6 = 17.
    b.waste().addCard(b.row(2).removeCard());
    b.talon().canDealCards();
    EXPECT_EQ(b.talon().max_rounds, 17);
    EXPECT_EQ(b.text(b.talon().texts.rounds), "Round 1/17");
}

TEST(Matriarchy, TheLastRoundDealsOnlyWholePackets) {
    Bare b(17);
    while (b.talon().cards.size() > 3) b.waste().addCard(b.talon().removeCard(b.talon().cards.front()));
    b.talon().round = 11;
    EXPECT_FALSE(b.talon().canDealCards()) << "three cards are no packet of twelve";
    // Before the last round a short talon still deals, since the turned-over waste completes the
    // packet.
    b.talon().round = 10;
    EXPECT_TRUE(b.talon().canDealCards());
}

TEST(Matriarchy, AnEmptyUpperPileTakesOnlyTheKingOfItsSuitAndTheBaseCardsStay) {
    Bare b(17);
    // Row 4 (upper) and row 12 (lower) fall to the same suit through i / 2 and (i - 8) / 2, the
    // suit of this King.
    b.place(b.waste(), {{HEART, KING}});
    EXPECT_FALSE(b.row(0).acceptsCards(&b.waste(), {b.waste().cards.back()})) << "a King of another suit";
    EXPECT_TRUE(b.row(4).acceptsCards(&b.waste(), {b.waste().cards.back()}));
    b.play(b.waste(), b.row(4));
    EXPECT_FALSE(b.row(4).canMoveCards({b.row(4).cards.back()})) << "the King stays";
    b.place(b.row(12), {{HEART, QUEEN}});
    EXPECT_FALSE(b.row(12).canMoveCards({b.row(12).cards.back()})) << "the Queen stays";
    b.place(b.waste(), {{HEART, ACE}, {HEART, JACK}});
    // The lower pile builds down on its Queen.
    EXPECT_TRUE(b.row(12).acceptsCards(&b.waste(), {b.card(HEART, JACK)}));
    b.place(b.waste(), {{HEART, ACE}});
    // The upper pile builds up from its King, with the Ace next.
    EXPECT_TRUE(b.row(4).acceptsCards(&b.waste(), {b.waste().cards.back()})) << "the Ace follows the King";
}

TEST(Matriarchy, AQueenAndAKingNeverMatchButAKingAndAnAceDo) {
    Dealt d(17);
    Game& g = d.g();
    // The rows passed only name the piles; the two cards are looked up by suit and rank wherever
    // they lie.
    const auto match = [&](C a, C b) { return g.shallHighlightMatch(d.row(0), *d.card(a.suit, a.rank), d.row(8), *d.card(b.suit, b.rank)); };
    EXPECT_FALSE(match({HEART, QUEEN}, {HEART, KING}));
    EXPECT_TRUE(match({HEART, KING}, {HEART, ACE}));
    EXPECT_TRUE(match({HEART, 4}, {HEART, 5}));
    EXPECT_FALSE(match({HEART, 4}, {CLUB, 5}));
}

// Disabled, so it runs only when disabled tests are asked for explicitly.
TEST(MatriarchyDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerMatriarchyGames})); }

}  // namespace
}  // namespace tavro
