// Pas de Deux on the headless front end: the grid of the second deck, the
// waste naming the one card that may move, the swap along a line with the
// turn that follows, the ends of both rounds, and the win.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Declared here and defined in the game sources; it is used for the registration, rules-page and
// demo checks.
void registerPasDeDeuxGames(GameManager& gm);

namespace {

using gamestest::Dealt;

TEST(PasDeDeuxFamily, RegistersItsGame) {
    using namespace GI;
    gamestest::expectRegistrations(registerPasDeDeuxGames,
                                   {{153, "Pas de Deux", "PasDeDeux", GT_MONTANA, 2, SL_MOSTLY_SKILL, {}, 1}});
    // The game has to be registered with the flag that keeps its two decks separate.
    EXPECT_TRUE(gamestest::builtinGames().get(153)->si.game_flags & GI::GT_SEPARATE_DECKS);
    gamestest::expectRulesPages({registerPasDeDeuxGames});
}

// The cell holding the card the waste names.
Stack& namedCell(Dealt& d) {
    // The match is made on suit and rank, not on the card itself, because the waste shows the
    // first deck (ids below 52) and the grid holds the second. If no top card matches, the helper
    // throws.
    const AbstractCard& named = *d.waste().cards.back();
    for (Stack* c : d.g().s.rows)
        if (c->cards.back()->suit == named.suit && c->cards.back()->rank == named.rank) return *c;
    throw std::logic_error("no named card in the grid");
}

TEST(PasDeDeux, TheGridHoldsTheSecondDeckAndOnlyTheNamedCardMoves) {
    Dealt d(153);
    for (const Stack* c : d.g().s.rows) EXPECT_GE(c->cards.back()->id, 52);
    EXPECT_LT(d.waste().cards.back()->id, 52);
    Stack& named = namedCell(d);
    int movable = 0;
    // Each true counts as 1, so the sum is the number of cells whose top card may move.
    for (Stack* c : d.g().s.rows) movable += c->canMoveCards({c->cards.back()});
    EXPECT_EQ(movable, 1);
    EXPECT_TRUE(named.canMoveCards({named.cards.back()}));
    EXPECT_FALSE(d.waste().canMoveCards({d.waste().cards.back()})) << "the waste card itself never moves";
}

TEST(PasDeDeux, TheNamedCardSwapsAlongItsLineAndTheNextCardIsTurned) {
    Dealt d(153);
    Stack& r = namedCell(d);
    const int column = r.id % 13, line = r.id / 13;
    Stack& same_row = d.row(line * 13 + (column + 1) % 13);
    Stack& same_column = d.row(((line + 1) % 4) * 13 + column);
    Stack& diagonal = d.row(((line + 1) % 4) * 13 + (column + 1) % 13);
    const CardList card{r.cards.back()};
    EXPECT_TRUE(same_row.acceptsCards(&r, card));
    EXPECT_TRUE(same_column.acceptsCards(&r, card));
    EXPECT_FALSE(diagonal.acceptsCards(&r, card));
    EXPECT_FALSE(r.acceptsCards(&r, card)) << "not with itself";

    AbstractCard* mine = r.cards.back();
    AbstractCard* other = same_row.cards.back();
    const std::size_t talon = d.talon().cards.size();
    // The two cards swap cells, each cell keeps one card, and one card leaves the talon to name
    // the next card.
    r.playMoveMove(1, same_row);
    EXPECT_EQ(same_row.cards.back(), mine);
    EXPECT_EQ(r.cards.back(), other);
    EXPECT_EQ(same_row.cards.size(), 1u);
    EXPECT_EQ(d.talon().cards.size(), talon - 1) << "the next card is turned";
    // One undo puts back both the swap and the turned card.
    d.g().undo();
    EXPECT_EQ(r.cards.back(), mine);
    EXPECT_EQ(same_row.cards.back(), other);
    EXPECT_EQ(d.talon().cards.size(), talon);
}

TEST(PasDeDeux, TheFirstRoundTurnsBackByItselfAndTheSecondEndsFaceDown) {
    Dealt d(153);
    // A click on the talon skips the named card.
    while (d.talon().cards.size() > 0) d.g().dealCards(false);
    Stack& r = namedCell(d);
    Stack& to = d.row(r.id / 13 * 13 + (r.id % 13 + 1) % 13);
    // A move made with the talon empty ends the first round, and the talon turns back by itself.
    r.playMoveMove(1, to);
    EXPECT_EQ(d.talon().round, 2);
    // Turned back whole; automatic dealing may already have turned the first card.
    EXPECT_EQ(d.talon().cards.size() + d.waste().cards.size(), 52u);
    // One card is turned only if automatic dealing has not turned it already.
    if (d.waste().cards.empty()) d.g().dealCards(false);
    while (d.talon().cards.size() > 0) d.g().dealCards(false);
    // After the second round the talon is spent, so no further deal is offered.
    EXPECT_FALSE(d.g().canDealCards());
    Stack& last = namedCell(d);
    // The last named card is swapped with its neighbour along the line.
    last.playMoveMove(1, d.row(last.id / 13 * 13 + (last.id % 13 + 1) % 13));
    EXPECT_FALSE(d.waste().cards.back()->face_up) << "play ends";
    for (Stack* c : d.g().s.rows) EXPECT_FALSE(c->canMoveCards({c->cards.back()}));
}

TEST(PasDeDeux, WonWhenEveryCardIsHome) {
    gamestest::Bare b(153);
    // Cell i gets suit i/13 and rank i%13, so cell 14 holds suit 1, rank 1. Swapping the cards in
    // cells 0 and 1 then breaks the win.
    for (int i = 0; i < 52; ++i) b.place(b.row(i), {{i / 13, i % 13}});
    EXPECT_TRUE(b.g().isGameWon());
    AbstractCard* ace = b.row(0).removeCard();
    b.row(0).addCard(b.row(1).removeCard());
    b.row(1).addCard(ace);
    EXPECT_FALSE(b.g().isGameWon());
}

// Disabled; it runs only when disabled tests are requested.
TEST(PasDeDeuxDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerPasDeDeuxGames})); }

}  // namespace
}  // namespace tavro
