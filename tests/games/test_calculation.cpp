// The Calculation family on the headless front end: registrations, the
// foundations' steps and next-rank texts, the deals, what the rows take,
// Senior Wrangler's redeals, and the demonstration's win rates (a disabled
// test, run by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "games_test_util.h"

namespace tavro {

// The family's registration function; the tests hand it to the gamestest helpers, which register
// through it the games listed below.
void registerCalculationGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(CalculationFamily, RegistersItsGames) {
    using namespace GI;
    // Each entry gives id, name, short name, type flags, decks, skill level and other names, with
    // an optional last number: 2 for Betsy Ross and 8 for Senior Wrangler, which match the three
    // talon rounds and the eight redeals checked further down.
    gamestest::expectRegistrations(
        registerCalculationGames,
        {
            {256, "Calculation", "Calculation", GT_1DECK_TYPE, 1, SL_MOSTLY_SKILL, {"Progression", "Broken Intervals"}},
            {94, "Hopscotch", "Hopscotch", GT_1DECK_TYPE, 1, SL_MOSTLY_SKILL, {}},
            {134, "Betsy Ross", "BetsyRoss", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK,
             {"Fairest", "Four Kings", "Musical Patience", "Quadruple Alliance", "Plus Belle"}, 2},
            {550, "One234", "One234", GT_1DECK_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {"1-2-3-4"}},
            {653, "Senior Wrangler", "SeniorWrangler", GT_2DECK_TYPE, 2, SL_BALANCED, {"Mathematics"}, 8},
            {704, "S Patience", "SPatience", GT_2DECK_TYPE, 2, SL_BALANCED, {}},
            {863, "Imaginary Thirteen", "ImaginaryThirteen", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL, {"Pythagor"}},
            {948, "Appreciate", "Appreciate", GT_1DECK_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
        },
        gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerCalculationGames});
}

// The top card onto another stack, unrecorded and unchecked.
void shift(Stack& from, Stack& to) { to.addCard(from.removeCard()); }

// Gives the rank of each stack's bottom card in stack order, with -1 for an empty stack, so a
// missing base card still shows up as a difference instead of being skipped.
std::vector<int> ranksOf(const StackList& stacks) {
    std::vector<int> out;
    for (const Stack* s : stacks) out.push_back(s->cards.empty() ? -1 : s->cards.front()->rank);
    return out;
}

// The base cards each game deals to its foundations.
TEST(CalculationFamily, BaseCards) {
    // Three fixed game numbers, so each layout is checked over several shuffles and every run
    // deals the same cards.
    for (const char* n : {"1", "2", "3"}) {
        Dealt c(256, n);
        // Calculation's foundations start from Ace, 2, 3 and 4 (ranks 0 to 3), and the deal has
        // already turned one card to the waste.
        EXPECT_EQ(ranksOf(c.g().s.foundations), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(c.waste().cards.size(), 1u);
        Dealt h(94, n);
        for (const Stack* f : h.g().s.foundations) EXPECT_EQ(f->cards.front()->suit, CLUB);
        Dealt i(863, n);
        // Imaginary Thirteen has eight foundations based Ace to 8 and four rows; its help table
        // has seven newlines, so its eighth and last line ends without one.
        EXPECT_EQ(ranksOf(i.g().s.foundations), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(i.g().s.rows.size(), 4u);
        const std::string table = i.text(i.g().texts.help);
        EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 7) << "eight lines";
        Dealt b(134, n);
        // Betsy Ross puts Ace, 2, 3 and 4 on the first four foundations, then 2, 4, 6 and 8 (ranks
        // 1, 3, 5, 7) on the other four.
        EXPECT_EQ(ranksOf(b.g().s.foundations), (std::vector<int>{0, 1, 2, 3, 1, 3, 5, 7}));
        Dealt w(653, n);
        EXPECT_EQ(ranksOf(w.g().s.foundations), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        // S Patience: 7 to King, then Ace to 6, along the S.
        Dealt s(704, n);
        // Thirteen foundations, so every rank is a base card once.
        EXPECT_EQ(ranksOf(s.g().s.foundations), (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 0, 1, 2, 3, 4, 5}));
    }
}

TEST(Calculation, NextRankTexts) {
    Dealt d(256);
    std::vector<std::string> texts;
    for (Stack* f : d.g().s.foundations) texts.push_back(d.text(f->texts.misc));
    // A foundation steps by its base card: the Ace by ones wants a 2, the 2 by twos wants a 4, the
    // 3 by threes wants a 6 and the 4 by fours wants an 8.
    EXPECT_EQ(texts, (std::vector<std::string>{"2", "4", "6", "8"}));
    // The 27 characters are the three of "1: ", the twelve rank signs 2 to K, the eleven spaces
    // between them and the newline.
    EXPECT_EQ(d.text(d.g().texts.help).substr(0, 27), "1: 2 3 4 5 6 7 8 9 T J Q K\n");

    Bare b(256);
    b.place(b.foundation(0), {{HEART, ACE}});
    b.place(b.waste(), {{SPADE, 1}});
    // The 2 played onto the Ace leaves the step-1 foundation wanting a 3.
    b.play(b.waste(), b.foundation(0));
    EXPECT_EQ(b.text(b.foundation(0).texts.misc), "3");
    // Ranks 2 to King are stacked without checks, which gives 13 cards, so the text has no next
    // rank left to name.
    for (int r = 2; r <= KING; ++r) b.place(b.foundation(0), {{HEART, r}});
    EXPECT_EQ(b.text(b.foundation(0).texts.misc), "") << "a full foundation";
    EXPECT_EQ(b.text(b.foundation(1).texts.misc), "2") << "an empty foundation names its base";
}

TEST(Calculation, TheStepFourFoundationWrapsPastTheKing) {
    Bare b(256);
    b.place(b.foundation(3), {{CLUB, 3}});
    // On the 4: the 8, then the Queen, then the 3 (Queen + 4 past the King).
    for (const int rank : {7, QUEEN, 2}) {
        // Both neighbours of the wanted rank are refused first; each one is shifted to the talon,
        // so the waste shows the right card before the real play.
        for (const int wrong : {rank - 1, rank + 1}) {
            b.place(b.waste(), {{DIAMOND, wrong}});
            EXPECT_FALSE(b.moves(b.waste(), b.foundation(3), 1)) << rank << " " << wrong;
            shift(b.waste(), b.talon());
        }
        b.place(b.waste(), {{HEART, rank}});
        b.play(b.waste(), b.foundation(3));
    }
    // After the 3, the step of four asks for a 7.
    EXPECT_EQ(b.text(b.foundation(3).texts.misc), "7");
}

TEST(Calculation, RowsTakeWasteCardsOnlyAndTheTalonWaitsForTheWaste) {
    Bare b(256);
    b.place(b.row(0), {{HEART, 5}});
    b.place(b.row(1), {{SPADE, KING}});
    b.place(b.waste(), {{CLUB, 9}});
    // A row card moves to no row, whether filled or empty; only the waste feeds the rows.
    EXPECT_FALSE(b.moves(b.row(0), b.row(1), 1));
    EXPECT_FALSE(b.moves(b.row(0), b.row(2), 1));
    EXPECT_TRUE(b.moves(b.waste(), b.row(1), 1));
    EXPECT_TRUE(b.moves(b.waste(), b.row(2), 1));
    EXPECT_FALSE(b.g().canDealCards()) << "the waste holds its card";
    b.play(b.waste(), b.row(1));
    EXPECT_EQ(b.waste().cards.size(), 1u) << "the next card is turned at once";
    // No redeal: an empty talon stays empty.
    while (!b.talon().cards.empty()) shift(b.talon(), b.row(2));
    shift(b.waste(), b.row(2));
    EXPECT_FALSE(b.g().canDealCards());
}

TEST(BetsyRoss, FoundationLinesAndRedeals) {
    Dealt d(134);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.text(d.foundation(i).texts.misc), "<none>");
        d.place(d.waste(), {{HEART, i + 1}});
        EXPECT_FALSE(d.foundation(i).acceptsCards(&d.waste(), Dealt::top(d.waste(), 1))) << i;
    }
    // Foundation 4 builds from its 2 by ones, so it wants a 3; foundation 7's 8 plus four gives a
    // Queen.
    EXPECT_EQ(d.text(d.foundation(4).texts.misc), "3");
    EXPECT_EQ(d.text(d.foundation(7).texts.misc), "Queen");
    Bare b(134);
    b.place(b.foundation(4), {{HEART, 1}});
    // The 2 plus ranks 2 to King makes 12 cards, so this foundation counts as full at the King.
    for (int r = 2; r <= KING; ++r) b.place(b.foundation(4), {{SPADE, r}});
    EXPECT_EQ(b.foundation(4).cards.size(), 12u);
    EXPECT_EQ(b.text(b.foundation(4).texts.misc), "");
    b.place(b.waste(), {{CLUB, ACE}});
    EXPECT_FALSE(b.moves(b.waste(), b.foundation(4), 1)) << "full at the King";
    // Two redeals in the registration give three rounds through the talon.
    EXPECT_EQ(static_cast<const TalonStack&>(b.talon()).max_rounds, 3);
}

TEST(One234, FoundationsStartFromDealtCards) {
    Dealt d(550);
    for (const Stack* f : d.g().s.foundations) EXPECT_EQ(f->cards.size(), 1u);
    for (const Stack* r : d.g().s.rows) EXPECT_EQ(r->cards.size(), 6u);

    Bare b(550);
    b.place(b.foundation(2), {{HEART, JACK}});
    EXPECT_EQ(b.text(b.foundation(2).texts.misc), "Ace") << "Jack + 3";
    EXPECT_FALSE(b.foundation(2).canMoveCards(Dealt::top(b.foundation(2), 1))) << "the first card stays";
    b.place(b.row(0), {{CLUB, ACE}});
    b.play(b.row(0), b.foundation(2));
    // The Ace over the Jack goes on to the step-1 foundation topped by a King.
    b.place(b.foundation(0), {{SPADE, KING}});
    EXPECT_TRUE(b.moves(b.foundation(2), b.foundation(0), 1));
    b.play(b.foundation(2), b.foundation(0));
    // Once the Ace has passed on, the Jack is on top again and the foundation asks for the Ace
    // once more.
    EXPECT_EQ(b.text(b.foundation(2).texts.misc), "Ace");
    // The rows take nothing.
    b.place(b.row(0), {{DIAMOND, 5}});
    b.place(b.row(1), {{DIAMOND, 6}});
    EXPECT_FALSE(b.moves(b.row(0), b.row(1), 1));
    EXPECT_FALSE(b.moves(b.row(0), b.row(2), 1));
}

// A card passes between foundations when a row's card can follow it there.
TEST(One234, TheHintPassesACardOnWhenARowCardCanFollow) {
    Bare b(550);
    b.place(b.foundation(0), {{HEART, 4}, {CLUB, 5}});  // step 1: 5, 6
    b.place(b.foundation(1), {{SPADE, 3}});            // step 2: 4, takes the 6, then wants the 8
    b.place(b.foundation(2), {{SPADE, 0}});
    b.place(b.foundation(3), {{DIAMOND, 0}});
    b.place(b.row(0), {{DIAMOND, 7}});  // an 8
    // The 6 on foundation 0 can pass to foundation 1, after which row 0's 8 can follow onto it;
    // that pass must be the first hint.
    const std::shared_ptr<HintList> hints = b.g().getHints(1);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().from_stack, &b.foundation(0));
    EXPECT_EQ(hints->front().to_stack, &b.foundation(1));
    // Without a row card to follow, the card stays.
    b.place(b.row(0), {{DIAMOND, 9}});
    const std::shared_ptr<HintList> none = b.g().getHints(1);
    for (const Hint& h : *none) EXPECT_NE(h.from_stack, &b.foundation(0));
}

TEST(Appreciate, RowsEndWhatTheirFoundationNeedsLast) {
    for (const char* n : {"1", "2", "3", "4"}) {
        Dealt d(948, n);
        for (int i = 0; i < 8; ++i) {
            const int k = i / 2 + 1;
            const int first = d.foundation(k - 1).cards.front()->rank;
            // A row's base is one step below its foundation's first card, the last card that
            // foundation needs: for row 2 (k = 2), a first card of rank 4 gives (4 - 2 + 13) % 13
            // = 2, a 3.
            EXPECT_EQ(d.row(i).cap.base_rank, (first - k + 13) % 13) << n << " row " << i;
        }
        testing_support::TempDir tmp;
        const std::string file = tmp / "appreciate.tavro";
        ASSERT_TRUE(d.g().saveGame(file));
        // Loading into a game dealt from another number must bring back the saved base ranks, not
        // keep those of deal 99.
        Dealt loaded(948, "99");
        loaded.game->loadGame(file);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(loaded.row(i).cap.base_rank, d.row(i).cap.base_rank) << n;
    }
    // A step-2 foundation from a 5 ends with the 3: its rows, once empty, take only a 3.
    Bare b(948);
    b.place(b.foundation(1), {{HEART, 4}});
    b.g().s.rows[2]->cap.base_rank = 2;  // as the deal sets it from that foundation
    b.place(b.row(0), {{SPADE, 2}});
    // An empty row whose base is a 3 takes a 3 (rank 2) from another row; after clear, a 4 is
    // refused.
    EXPECT_TRUE(b.moves(b.row(0), b.row(2), 1));
    b.clear();
    b.place(b.row(0), {{SPADE, 3}});
    EXPECT_FALSE(b.moves(b.row(0), b.row(2), 1));
    // Down by the row's step, whatever the suit.
    b.place(b.row(2), {{CLUB, 8}});
    b.place(b.row(1), {{HEART, 6}});
    EXPECT_TRUE(b.moves(b.row(1), b.row(2), 1)) << "a 7 on a 9, by twos";
    b.place(b.row(1), {{HEART, 7}});
    EXPECT_FALSE(b.moves(b.row(1), b.row(2), 1));
}

// Rows of different steps often both take a card: the hint never moves it
// where the row it leaves would take it straight back.
TEST(Appreciate, TheHintDoesNotShuttleACardBetweenRows) {
    Bare b(948);
    b.place(b.row(4), {{CLUB, 8}, {CLUB, 5}});  // a 6 on a 9 by threes
    b.place(b.row(0), {{HEART, 6}});            // a 7: takes the 6 by ones
    for (int i = 0; i < 4; ++i) b.place(b.foundation(i), {{i, KING}});  // nothing goes home
    const std::vector<C> others{{HEART, 11}, {DIAMOND, 9}, {DIAMOND, 10}, {DIAMOND, 11}, {SPADE, 9}, {SPADE, 10}};
    // Using i - 1 for rows 1 to 3 and i - 2 for rows 5 to 7 skips rows 0 and 4, so each of the six
    // other cards is placed once.
    for (const int i : {1, 2, 3, 5, 6, 7}) b.place(b.row(i), {others[static_cast<std::size_t>(i < 4 ? i - 1 : i - 2)]});
    const std::shared_ptr<HintList> hints = b.g().getHints(1);
    ASSERT_TRUE(hints);
    // Moving the 6 from row 4 to row 0 would uncover the 9, which takes the 6 back by threes, so
    // no hint may suggest that move.
    for (const Hint& h : *hints) EXPECT_FALSE(h.from_stack == &b.row(4) && h.to_stack == &b.row(0));
    EXPECT_TRUE(b.moves(b.row(4), b.row(0), 1)) << "the move itself is allowed";
}

TEST(SeniorWrangler, EachRoundRedealsItsPile) {
    Dealt d(653, "5");
    // With seed 5 the rows hold every card except the eight base cards, 8 × 12 = 96, and the talon
    // is empty.
    for (const Stack* r : d.g().s.rows) EXPECT_EQ(r->cards.size(), 12u);
    EXPECT_TRUE(d.talon().cards.empty());
    // Round 3 is row 2's turn; round r redeals row r - 1, and round 4 is row 3's turn below.
    d.talon().round = 3;
    const AbstractCard* bottom = d.row(2).cards.front();
    EXPECT_EQ(d.g().dealCards(false), 12);
    EXPECT_EQ(d.talon().round, 4);
    // Row 2's twelve cards go round starting from row 2 itself: rows 2 to 5 get two each and rows
    // 6, 7, 0 and 1 get one each, so row 2 keeps 2, rows 3 to 5 reach 14 and the rest 13.
    const std::vector<std::size_t> want{13, 13, 2, 14, 14, 14, 13, 13};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d.row(i).cards.size(), want[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(d.row(2).cards.front(), bottom) << "the pile's bottom card is dealt first";
    for (const Stack* r : d.g().s.rows)
        for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up);
    // An empty pile's turn only counts the round.
    while (!d.row(3).cards.empty()) shift(d.row(3), d.row(0));
    // Row 3's turn moves no card now that it is empty, yet dealCards still reports 1 and the round
    // advances.
    EXPECT_EQ(d.g().dealCards(false), 1);
    EXPECT_EQ(d.talon().round, 5);
    d.g().undo();
    EXPECT_EQ(d.talon().round, 4) << "undo takes the round back";
    d.talon().round = 9;
    EXPECT_FALSE(d.g().canDealCards()) << "after the eighth redeal";
}

TEST(SPatience, FoundationsOfEightAndRowsFedFromTheWaste) {
    Bare b(704);
    b.place(b.foundation(0), {{HEART, 6}});
    // The 7 plus the 8 to King makes seven cards and the Ace is the eighth; no ninth card goes on.
    for (int r = 7; r <= KING; ++r) b.place(b.foundation(0), {{SPADE, r}});
    b.place(b.waste(), {{CLUB, ACE}});
    b.play(b.waste(), b.foundation(0));
    EXPECT_EQ(b.foundation(0).cards.size(), 8u);
    b.place(b.waste(), {{CLUB, 1}});
    EXPECT_FALSE(b.moves(b.waste(), b.foundation(0), 1));
    EXPECT_TRUE(b.moves(b.waste(), b.row(0), 1));
    b.play(b.waste(), b.row(0));
    EXPECT_EQ(b.text(b.row(0).texts.ncards), "1");
    // Rows take only from the waste, not from each other.
    EXPECT_FALSE(b.moves(b.row(0), b.row(1), 1));
}

TEST(CalculationDemo, DISABLED_WinRates) {
    // The DISABLED_ prefix keeps gtest from running this test unless disabled tests are asked for;
    // the test prints the demonstration's win rates for the family's ids.
    gamestest::printDemoWinRates(gamestest::familyIds({registerCalculationGames}));
}

}  // namespace
}  // namespace tavro
