// The Cribbage Square family on the headless front end: registrations, the
// hand scoring with and without the starter, the win and the score line,
// the talon that keeps its starter, and Cribbage Patience's hands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can pass it to the gamestest helpers and call it on a GameManager of
// their own.
void registerCribbageSquareGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(CribbageSquareFamily, RegistersItsGames) {
    using namespace GI;
    // Each entry gives id, name, short name, type flags, deck count and skill level; only 809 adds
    // GT_OPEN.
    gamestest::expectRegistrations(
        registerCribbageSquareGames,
        {
            {805, "Cribbage Square", "CribbageSquare", GT_CRIBBAGE_TYPE, 1, SL_MOSTLY_SKILL, {}},
            {806, "Cribbage Square (Waste)", "CribbageSquareWaste", GT_CRIBBAGE_TYPE, 1, SL_MOSTLY_SKILL, {}},
            {807, "Cribbage Square (1 Reserve)", "CribbageSquare1Reserve", GT_CRIBBAGE_TYPE, 1, SL_MOSTLY_SKILL, {}},
            {808, "Cribbage Square (2 Reserves)", "CribbageSquare2Reserves", GT_CRIBBAGE_TYPE, 1, SL_MOSTLY_SKILL, {}},
            {809, "Cribbage Shuffle", "CribbageShuffle", GT_CRIBBAGE_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {955, "Cribbage Patience", "CribbagePatience", GT_CRIBBAGE_TYPE, 1, SL_MOSTLY_SKILL, {}},
        });
    gamestest::expectRulesPages({registerCribbageSquareGames});
    GameManager gm;
    registerCribbageSquareGames(gm);
    // 805's 17 cards are the 16 cells plus the starter that stays in the talon; 806 has five more
    // and 808 ten, and 955 uses all 52.
    for (const auto& [id, ncards] : std::vector<std::pair<int, int>>{{805, 17}, {806, 22}, {808, 27}, {955, 52}})
        EXPECT_EQ(gm.get(id)->si.ncards, ncards) << id;
}

// The top row's four cards, and with a starter a full grid (other cells
// from the talon) with the starter at the talon's bottom.
std::string rowScore(const std::vector<C>& row, const std::optional<C>& starter) {
    // Starter cases run on 809 and the others on 805; the row fills cells 0 to 3, so a three-card
    // row leaves cell 3 empty.
    Bare b(starter ? 809 : 805);
    for (int i = 0; i < static_cast<int>(row.size()); ++i) b.place(b.row(i), {row[static_cast<std::size_t>(i)]});
    if (starter) {
        // The starter goes to index 0, the talon's bottom, before cells 4 to 15 take twelve cards
        // from the top, so none of those can be the starter.
        AbstractCard* up = testing_cards::findCard(b.g(), {starter->suit, starter->rank});
        b.talon().removeCard(up);
        b.talon().insertCard(up, 0);
        for (int i = 4; i < 16; ++i) {
            AbstractCard* c = b.talon().removeCard();
            c->showFace();
            b.row(i).addCard(c);
        }
    }
    b.g().updateText();
    // texts.list[0] holds the top row's points as text, such as "29".
    return b.text(b.g().texts.list[0]);
}

TEST(CribbageSquare, ScoresAHandWithTheStarterOnlyOnceTheGridIsFull) {
    struct Case {
        std::vector<C> row;
        std::optional<C> starter;
        const char* points;
    };
    // Ranks count from zero, so 4 is a five. The first case is the 29 hand: three fives and the
    // jack of spades, with the five of spades as starter. Moving the jack to the starter gives 28,
    // since his heels counts only in the total. Without a starter, 3-4-5-5 scores 8 (two runs of
    // three and a pair) and 3-4-5-6 scores 6 (a run of four and 4+5+6).
    const std::vector<Case> cases = {
        {{{CLUB, 4}, {DIAMOND, 4}, {HEART, 4}, {SPADE, JACK}}, C{SPADE, 4}, "29"},
        {{{CLUB, 4}, {DIAMOND, 4}, {HEART, 4}, {SPADE, 4}}, C{CLUB, JACK}, "28"},
        {{{CLUB, 2}, {DIAMOND, 3}, {HEART, 4}, {SPADE, 4}}, std::nullopt, "8"},
        {{{CLUB, 2}, {DIAMOND, 3}, {HEART, 4}, {SPADE, 5}}, std::nullopt, "6"},
        {{{CLUB, 2}, {DIAMOND, 3}, {HEART, 4}, {SPADE, 5}}, C{HEART, 5}, "16"},
        {{{CLUB, 2}, {DIAMOND, 2}, {HEART, 3}, {SPADE, 3}}, C{HEART, 4}, "20"},
        {{{CLUB, ACE}, {DIAMOND, 1}, {HEART, 2}, {SPADE, KING}}, std::nullopt, "5"},
        {{{CLUB, QUEEN}, {DIAMOND, KING}, {HEART, ACE}, {SPADE, 1}}, std::nullopt, "0"},
        {{{HEART, ACE}, {HEART, 2}, {HEART, 6}, {HEART, 8}}, std::nullopt, "4"},
        {{{HEART, ACE}, {HEART, 2}, {HEART, 6}, {HEART, 8}}, C{CLUB, KING}, "4"},
        {{{HEART, ACE}, {HEART, 2}, {HEART, 6}, {HEART, 8}}, C{HEART, KING}, "5"},
        {{{HEART, ACE}, {HEART, 2}, {HEART, 6}, {CLUB, 8}}, C{HEART, KING}, "0"},
        // An empty cell: fifteens and pairs of the cards present, no flush.
        {{{HEART, 4}, {CLUB, 4}, {HEART, KING}}, std::nullopt, "6"},
        {{{HEART, ACE}, {HEART, 2}, {HEART, 6}}, std::nullopt, "0"},
    };
    // Four hearts score 4 with an off-suit starter and 5 with a heart one, while three hearts and
    // a club score 0 even with a heart starter.
    for (const Case& c : cases) EXPECT_EQ(rowScore(c.row, c.starter), c.points) << c.points;
}

TEST(CribbageSquare, HisHeelsAddsTwoToTheTotalOnly) {
    Bare b(809);
    AbstractCard* up = testing_cards::findCard(b.g(), {CLUB, JACK});
    b.talon().removeCard(up);
    b.talon().insertCard(up, 0);
    for (int i = 0; i < 16; ++i) {
        AbstractCard* c = b.talon().removeCard();
        c->showFace();
        b.row(i).addCard(c);
    }
    b.g().updateText();
    int hands = 0;
    // The eight hand texts are summed, and the game score must be exactly two more: the heels
    // bonus for the jack starter.
    for (int i = 0; i < 8; ++i) hands += std::stoi(b.text(b.g().texts.list[static_cast<std::size_t>(i)]));
    EXPECT_EQ(b.g().getGameScore(), hands + 2);
}

// Fifteen cells worth 69 points (a club flush in the first column): no win and no "WON" until the grid is full.
TEST(CribbageSquare, TheScoreLineAndTheWinWaitForAFullGrid) {
    Bare b(805);
    const int ranks[4] = {4, JACK, 9, QUEEN};
    // Rows 0 to 2 take one rank in all four suits and cell 12 takes a club queen, for 69 points.
    // That is at least 61, yet with cells still empty there is no win and the line reads
    // "Points:".
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 4; ++s) b.place(b.row(4 * r + s), {{s, ranks[r]}});
    b.place(b.row(12), {{CLUB, QUEEN}});
    b.g().updateText();
    EXPECT_EQ(b.g().getGameScore(), 69);
    EXPECT_FALSE(b.g().isGameWon());
    EXPECT_EQ(b.text(b.g().texts.score), "Points: 69");

    for (const char* deal : {"1", "2", "3", "4", "5", "6", "7", "8"}) {
        Dealt d(805, deal);
        // Clicking every cell fills the grid from the talon; only then does the 61-point threshold
        // decide the win and the "WON" prefix.
        for (int i = 0; i < 16; ++i) d.row(i).clickHandler(nullptr);
        const int score = *d.g().getGameScore();
        EXPECT_EQ(d.g().isGameWon(), score >= 61) << deal;
        EXPECT_EQ(d.text(d.g().texts.score), (score >= 61 ? "WON\n\nTotal: " : "Total: ") + std::to_string(score));
        EXPECT_FALSE(d.talon().canMoveCards(Dealt::top(d.talon(), 1))) << "the starter stays";
    }
}

TEST(CribbageSquareWaste, AFullGridLeavesTheTalonWithItsStarter) {
    Dealt d(806, "4");
    ASSERT_EQ(d.talon().cards.size(), 22u);
    AbstractCard* starter = d.talon().cards.front();
    // One card goes to the reserve first, so the sixteen clicks leave 22 - 1 - 16 = 5 cards, with
    // the starter still at the bottom.
    d.talon().playMoveMove(1, d.reserve());
    for (int i = 0; i < 16; ++i) d.row(i).clickHandler(nullptr);
    EXPECT_EQ(d.talon().cards.size(), 5u);
    EXPECT_EQ(d.talon().cards.front(), starter);
    EXPECT_FALSE(d.talon().canMoveCards(Dealt::top(d.talon(), 1)));
    EXPECT_FALSE(d.reserve().canMoveCards(Dealt::top(d.reserve(), 1)));
}

TEST(CribbagePatience, TwoCardsToTheCribScoreTheHandAndTheTalonDealsFiveHands) {
    Dealt d(955, "3");
    ASSERT_EQ(d.talon().cards.size(), 37u);
    EXPECT_FALSE(d.talon().canDealCards());
    // After the deal 15 of the 52 cards are out, and the talon cannot deal yet.
    EXPECT_FALSE(d.reserve().acceptsCards(&d.row(4), Dealt::top(d.row(4), 1))) << "the starter place is the game's";
    EXPECT_FALSE(d.row(5).acceptsCards(&d.row(4), Dealt::top(d.row(4), 1)));
    AbstractCard* kept = d.row(6).cards.back();
    // Clicking cell 4 sends its card to cell 2 and shifts the cards to its right one cell left,
    // which empties cell 9.
    d.row(4).clickHandler(nullptr);
    EXPECT_EQ(d.row(2).cards.size(), 1u);
    EXPECT_EQ(d.row(5).cards.back(), kept) << "the hand closes up from the left";
    EXPECT_TRUE(d.row(9).cards.empty());
    // The second discard and the hand's scoring form one move, so a single undo takes back both
    // the score and the reserve card.
    const int before = d.g().moves.index;
    d.row(7).clickHandler(nullptr);
    EXPECT_EQ(d.g().moves.index, before + 1) << "scored within the same move";
    EXPECT_TRUE(d.row(0).cards.back()->face_up);
    EXPECT_EQ(d.reserve().cards.size(), 1u);
    const int score = *d.g().getGameScore();
    EXPECT_EQ(d.text(d.g().texts.list[0]).empty(), false);
    EXPECT_EQ(d.text(d.g().texts.score), "Total: " + std::to_string(score));
    d.g().undo();
    EXPECT_EQ(d.g().getGameScore(), 0);
    EXPECT_TRUE(d.reserve().cards.empty());
    d.g().redo();
    EXPECT_EQ(d.g().getGameScore(), score);
    // Each further hand is dealt and then gives two cards from cell 4; four such hands empty the
    // talon.
    for (int hand = 2; hand <= 5; ++hand) {
        ASSERT_TRUE(d.talon().canDealCards()) << hand;
        d.g().dealCards();
        d.row(4).clickHandler(nullptr);
        d.row(4).clickHandler(nullptr);
    }
    EXPECT_TRUE(d.talon().cards.empty());
    EXPECT_FALSE(d.talon().canDealCards());
    const int total = *d.g().getGameScore();
    EXPECT_EQ(d.g().isGameWon(), total >= 61);
    EXPECT_EQ(d.text(d.g().texts.score), (total >= 61 ? "WON\n\nTotal: " : "Total: ") + std::to_string(total));
}

// The DISABLED_ prefix keeps gtest from running this unless disabled tests are requested.
TEST(CribbageSquareFamily, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("805 806 807 808 809 955"); }

}  // namespace
}  // namespace tavro
