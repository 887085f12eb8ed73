// The Poker Square family on the headless front end: registrations, the
// hand table, placing cards, the score line and the win, the waste that
// keeps its cards, Poker Shuffle's swap and Maverick's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games/pokersquare.h"
#include "games_test_util.h"

namespace tavro {

// Registration entry point of the Poker Square family, used both by the shared helpers and
// directly on a local GameManager below.
void registerPokerSquareGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// Downcasts the running game to PokerSquare to reach its scoring members; dynamic_cast on a
// reference throws std::bad_cast if the game is of another class.
PokerSquare& poker(Dealt& d) { return dynamic_cast<PokerSquare&>(d.g()); }

TEST(PokerSquareFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerPokerSquareGames,
        {
            {139, "Poker Square", "PokerSquare", GT_POKER_TYPE, 1, SL_MOSTLY_SKILL, {}},
            {140, "Poker Shuffle", "PokerShuffle", GT_POKER_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {797, "Poker Square (Waste)", "PokerSquareWaste", GT_POKER_TYPE, 1, SL_MOSTLY_SKILL, {}},
            {798, "Poker Square (1 Reserve)", "PokerSquare1Reserve", GT_POKER_TYPE, 1, SL_MOSTLY_SKILL, {}},
            {799, "Poker Square (2 Reserves)", "PokerSquare2Reserves", GT_POKER_TYPE, 1, SL_MOSTLY_SKILL, {}},
            {817, "Maverick", "Maverick", GT_POKER_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
        });
    gamestest::expectRulesPages({registerPokerSquareGames});
    // A separate manager is filled so that the static info of each game can be read: 25 cards for
    // the grid alone, 30 when the waste keeps five more.
    GameManager gm;
    registerPokerSquareGames(gm);
    for (const auto& [id, ncards] : std::vector<std::pair<int, int>>{{139, 25}, {797, 30}, {799, 35}, {817, 25}})
        EXPECT_EQ(gm.get(id)->si.ncards, ncards) << id;
    // Only Poker Square's own score flag is checked here.
    EXPECT_TRUE(gm.get(139)->si.game_flags & GI::GT_SCORE);
}

TEST(PokerSquare, ScoresAHandByTheTable) {
    // One hand laid into the top row, with the hand type expected from getHandScore and its
    // points; -1 and 0 mean no scoring hand.
    struct Case {
        std::vector<C> cards;  // from the first cell of the top row
        int type, points;
    };
    // Ranks are zero-based, with rank 1 the Two. Ace-to-Five counts as a straight, but Queen,
    // King, Ace, Two, Three does not: in mixed suits it scores nothing, and in one suit only as a
    // flush (type 4, 20).
    const std::vector<Case> cases = {
        {{{CLUB, ACE}, {SPADE, 1}, {HEART, 2}, {CLUB, 3}, {DIAMOND, 4}}, 5, 15},
        {{{CLUB, ACE}, {CLUB, 1}, {CLUB, 2}, {CLUB, 3}, {CLUB, 4}}, 1, 75},
        {{{HEART, 9}, {HEART, JACK}, {HEART, ACE}, {HEART, QUEEN}, {HEART, KING}}, 0, 100},
        {{{HEART, 8}, {HEART, 9}, {HEART, JACK}, {HEART, QUEEN}, {HEART, KING}}, 1, 75},
        {{{CLUB, QUEEN}, {SPADE, KING}, {HEART, ACE}, {CLUB, 1}, {DIAMOND, 2}}, -1, 0},
        {{{CLUB, QUEEN}, {CLUB, KING}, {CLUB, ACE}, {CLUB, 1}, {CLUB, 2}}, 4, 20},
        {{{CLUB, 5}, {SPADE, 5}, {HEART, 5}, {DIAMOND, 5}, {CLUB, 2}}, 2, 50},
        {{{CLUB, 5}, {SPADE, 5}, {HEART, 5}, {DIAMOND, 2}, {CLUB, 2}}, 3, 25},
        {{{CLUB, 5}, {SPADE, 5}, {HEART, 5}, {DIAMOND, 2}, {CLUB, 3}}, 6, 10},
        {{{CLUB, 5}, {SPADE, 5}, {HEART, 7}, {DIAMOND, 2}, {CLUB, 2}}, 7, 5},
        {{{CLUB, 5}, {SPADE, 5}, {HEART, 7}, {DIAMOND, 2}, {CLUB, 3}}, 8, 2},
        // Partial hands: four of a suit are no flush, pairs count.
        {{{CLUB, 5}, {CLUB, 7}, {CLUB, 9}, {CLUB, 2}}, -1, 0},
        {{{CLUB, 5}, {SPADE, 5}, {HEART, 7}}, 8, 2},
        {{}, -1, 0},
    };
    for (const Case& c : cases) {
        Bare b(139);
        // Card i goes into cell i, so the cards fill the first cells from the left, which the
        // first entry of poker_hands scores.
        for (std::size_t i = 0; i < c.cards.size(); ++i) b.place(b.row(static_cast<int>(i)), {c.cards[i]});
        // getHandScore returns the hand type and the points as a pair.
        const auto [type, points] = poker(b).getHandScore(poker(b).poker_hands[0]);
        EXPECT_EQ(type, c.type) << c.cards.size() << " cards, " << c.points;
        EXPECT_EQ(points, c.points) << type;
    }
}

TEST(PokerSquare, AClickPlacesTheTalonCardAndAFilledCellTakesNothing) {
    Dealt d(139, "7");
    // All 25 cards start in the talon, with the top card face up.
    ASSERT_EQ(d.talon().cards.size(), 25u);
    AbstractCard* first = d.talon().cards.back();
    EXPECT_TRUE(first->face_up);
    // A click on an empty cell moves the talon's top card there and returns 1.
    EXPECT_EQ(d.row(3).clickHandler(nullptr), 1);
    EXPECT_EQ(d.row(3).cards.back(), first);
    EXPECT_TRUE(d.talon().cards.back()->face_up) << "the next card turns up";
    AbstractCard* second = d.talon().cards.back();
    // A second click on the now filled cell leaves it holding one card, and the talon keeps its
    // top card.
    d.row(3).clickHandler(nullptr);
    EXPECT_EQ(d.row(3).cards.size(), 1u);
    EXPECT_EQ(d.talon().cards.back(), second);
    EXPECT_FALSE(d.row(3).canMoveCards({first})) << "a placed card stays";
}

// A partial grid past the threshold says "Points" and is not won; the full
// grid says "Total" and is won exactly when it reaches the threshold.
TEST(PokerSquare, TheScoreLineAndTheWinWaitForAFullGrid) {
    // Ten to Ace of Clubs in the first five cells make a straight flush worth 100 points on its
    // own.
    Bare g(139);
    g.place(g.row(0), {{CLUB, 9}});
    g.place(g.row(1), {{CLUB, JACK}});
    g.place(g.row(2), {{CLUB, QUEEN}});
    g.place(g.row(3), {{CLUB, KING}});
    g.place(g.row(4), {{CLUB, ACE}});
    g.g().updateText();
    EXPECT_EQ(poker(g).getGameScore(), 100);
    EXPECT_FALSE(g.g().isGameWon());
    EXPECT_EQ(g.text(g.g().texts.score), "Points: 100") << "no WON before the grid is full";
    // The other 20 cells are filled from the talon in order, each top card turned face up before
    // it is played.
    for (int i = 5; i < 25; ++i) {
        g.talon().cards.back()->showFace();
        g.play(g.talon(), g.row(i));
    }
    const int total = *poker(g).getGameScore();
    EXPECT_TRUE(g.g().isGameWon());
    EXPECT_EQ(g.text(g.g().texts.score), "WON\n\nTotal: " + std::to_string(total));

    // Whole deals placed in talon order: won exactly at 100 points or more.
    for (const char* deal : {"1", "2", "3", "4", "5", "6"}) {
        // Clicking cells 0 to 24 in turn places the talon's cards in the order they come.
        Dealt p(139, deal);
        for (int i = 0; i < 25; ++i) p.row(i).clickHandler(nullptr);
        const int score = *poker(p).getGameScore();
        EXPECT_EQ(p.g().isGameWon(), score >= 100) << deal;
        // Only a winning total carries the WON prefix; otherwise the line starts with Total.
        EXPECT_EQ(p.text(p.g().texts.score), (score >= 100 ? "WON\n\nTotal: " : "Total: ") + std::to_string(score));
    }
}

TEST(PokerSquareWaste, TheWasteKeepsFiveCardsForGood) {
    Dealt d(797, "3");
    ASSERT_EQ(d.talon().cards.size(), 30u);
    // The waste, reached as the reserve, takes the talon's top card five times in a row.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(d.reserve().acceptsCards(&d.talon(), Dealt::top(d.talon(), 1)));
        d.talon().playMoveMove(1, d.reserve());
    }
    // A sixth card is refused, and none of the five may be moved out again.
    EXPECT_FALSE(d.reserve().acceptsCards(&d.talon(), Dealt::top(d.talon(), 1)));
    EXPECT_FALSE(d.reserve().canMoveCards(Dealt::top(d.reserve(), 1)));

    // With one reserve instead, a parked card may still move on to the grid.
    Dealt r(798, "3");
    r.talon().playMoveMove(1, r.reserve());
    EXPECT_TRUE(r.reserve().canMoveCards(Dealt::top(r.reserve(), 1)));
    EXPECT_TRUE(r.row(0).acceptsCards(&r.reserve(), Dealt::top(r.reserve(), 1)));
}

TEST(PokerShuffle, DraggingACardOntoAnotherSwapsThemInOneMove) {
    Dealt d(140, "5");
    AbstractCard* a = d.row(0).cards.back();
    AbstractCard* b = d.row(7).cards.back();
    // Dragging onto a filled cell is allowed, and the drop exchanges the two cards.
    ASSERT_TRUE(d.row(7).acceptsCards(&d.row(0), {a}));
    d.row(0).playMoveMove(1, d.row(7));
    EXPECT_EQ(d.row(0).cards, CardList{b});
    EXPECT_EQ(d.row(7).cards, CardList{a});
    EXPECT_TRUE(d.g().s.internals[0]->cards.size() == 27u);
    d.g().undo();
    EXPECT_EQ(d.row(0).cards, CardList{a});
    EXPECT_EQ(d.row(7).cards, CardList{b});
    // The score line either starts with Total or has it after the five characters of the WON
    // prefix and its two line breaks.
    const std::string line = d.text(d.g().texts.score);
    EXPECT_EQ(line.find("Total: "), line.find("WON") == std::string::npos ? 0u : 5u);
}

TEST(Maverick, WonWhenEveryRowIsAStraightOrBetter) {
    // Four winning rows: an Ace-to-Five straight, a Heart flush, a full house of Fives and Tens,
    // and a Seven-to-Jack straight.
    const std::vector<std::vector<C>> good = {
        {{CLUB, ACE}, {SPADE, 1}, {HEART, 2}, {CLUB, 3}, {DIAMOND, 4}},
        {{HEART, 5}, {HEART, 7}, {HEART, 9}, {HEART, 1}, {HEART, QUEEN}},
        {{CLUB, 5}, {SPADE, 5}, {DIAMOND, 5}, {DIAMOND, 9}, {CLUB, 9}},
        {{SPADE, 6}, {CLUB, 7}, {CLUB, 8}, {SPADE, 9}, {DIAMOND, 10}},
    };
    // The fifth row is three Kings with a pair, a full house, or, with its last card changed, only
    // three of a kind, which is below a straight and loses the game.
    for (const bool triple : {false, true}) {
        Bare b(817);
        for (std::size_t r = 0; r < good.size(); ++r)
            for (std::size_t c = 0; c < 5; ++c) b.place(b.row(static_cast<int>(5 * r + c)), {good[r][c]});
        const std::vector<C> last = triple
            ? std::vector<C>{{SPADE, KING}, {CLUB, KING}, {HEART, KING}, {SPADE, 2}, {SPADE, 3}}
            : std::vector<C>{{SPADE, KING}, {CLUB, KING}, {HEART, KING}, {SPADE, 2}, {DIAMOND, 2}};
        for (std::size_t c = 0; c < 5; ++c) b.place(b.row(static_cast<int>(20 + c)), {last[c]});
        b.g().updateText();
        EXPECT_EQ(b.g().isGameWon(), !triple);
        // texts.list holds one label per row: index 4 names the fifth row's hand, index 1 the
        // flush of the second.
        EXPECT_EQ(b.text(b.g().texts.list[4]), triple ? "3 of a Kind" : "Full House");
        EXPECT_EQ(b.text(b.g().texts.list[1]), "Flush");
    }
}

// Disabled; run by hand, it prints the demo's win rates for the six games.
TEST(PokerSquareFamily, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("139 140 797 798 799 817"); }

}  // namespace
}  // namespace tavro
