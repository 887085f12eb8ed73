// Crossword on the headless front end: the placement rule (adjacency, even
// runs, court cards apart), the deal of the centre card, the final cards
// with undo and redo, the win and the hint once the talon is out.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

void registerCrosswordGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using gamestest::tableDump;
using testing_cards::C;

TEST(CrosswordFamily, RegistersItsGame) {
    using namespace GI;
    gamestest::expectRegistrations(registerCrosswordGames,
                                   {{778, "Crossword", "Crossword", GT_1DECK_TYPE, 1, SL_BALANCED, {}, 0}});
    gamestest::expectRulesPages({registerCrosswordGames});
}

bool takes(Bare& b, int cell, C card) { return b.row(cell).acceptsCards(&b.talon(), {b.card(card.suit, card.rank)}); }

TEST(Crossword, RunsMustBeEvenOnceCompleteAndCourtCardsNeverTouchInALine) {
    Bare b(778);
    // Row 0: a 5, an empty cell, a King (face down).
    b.place(b.row(0), {{CLUB, 4}});
    b.place(b.row(2), {{CLUB, KING, false}});
    struct Case {
        int cell;
        C card;
        bool takes;
        const char* why;
    };
    const std::vector<Case> cases = {
        {1, {HEART, 3}, false, "5 + 4 = 9 is complete and odd"},
        {1, {HEART, 2}, true, "5 + 3 = 8"},
        {3, {HEART, QUEEN}, false, "a court card next to the King in its row"},
        {9, {HEART, QUEEN}, false, "a court card under the King in its column"},
        {10, {HEART, QUEEN}, true, "diagonally next to the King"},
        {3, {HEART, 2}, true, "an odd run that still has an empty cell"},
        {20, {HEART, 2}, false, "no card around it"},
    };
    for (const Case& c : cases) EXPECT_EQ(takes(b, c.cell, c.card), c.takes) << c.cell << ": " << c.why;
}

TEST(Crossword, CornerCellsHaveOnlyTheirOwnNeighbours) {
    for (const auto& [corner, around] : {std::pair{0, std::set<int>{1, 7, 8}}, std::pair{48, std::set<int>{40, 41, 47}}}) {
        Bare b(778);
        b.place(b.row(corner), {{CLUB, 1}});
        std::set<int> open;
        for (int k = 0; k < 49; ++k)
            if (k != corner && takes(b, k, {HEART, 1})) open.insert(k);
        EXPECT_EQ(open, around) << corner;
    }
}

TEST(Crossword, TheCentreCardIsFaceUpOnlyWhenItIsANumberCard) {
    int courts = 0;
    for (int deal = 1; deal <= 40; ++deal) {
        Dealt d(778, std::to_string(deal));
        const AbstractCard& c = *d.row(24).cards.back();
        EXPECT_EQ(c.face_up, c.rank < JACK) << deal;
        courts += c.rank >= JACK;
        EXPECT_TRUE(d.talon().cards.back()->face_up);
    }
    EXPECT_GT(courts, 0) << "the deals should show a court card in the centre";
}

// Plays the first hint until five cards are left in the talon; false when
// the deal sticks before.
bool playToFiveTalonCards(Dealt& d) {
    while (d.talon().cards.size() > 5) {
        const auto hints = d.g().getHints(0);
        if (!hints || hints->empty()) return false;
        const Hint h = hints->front();
        h.from_stack->playMoveMove(h.ncards, *h.to_stack);
        d.g().hints.list.reset();
    }
    return true;
}

TEST(Crossword, TheLastFourTalonCardsBecomeFinalCardsAndUndoRedoKeepsThem) {
    std::unique_ptr<Dealt> found;
    for (int deal = 1; deal <= 50 && !found; ++deal) {
        auto d = std::make_unique<Dealt>(778, std::to_string(deal));
        if (playToFiveTalonCards(*d) && !d->g().getHints(0)->empty()) found = std::move(d);
    }
    ASSERT_TRUE(found) << "no deal reaches the final cards";
    Dealt& d = *found;
    const std::string before = tableDump(d.g());
    const Hint h = d.g().getHints(0)->front();
    h.from_stack->playMoveMove(1, *h.to_stack);
    d.g().hints.list.reset();
    EXPECT_TRUE(d.talon().cards.empty());
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(d.reserve(i).cards.size(), 1u);
        EXPECT_TRUE(d.reserve(i).cards.back()->face_up);
    }
    int empty = 0;
    for (Stack* cell : d.g().s.rows) empty += cell->cards.empty();
    EXPECT_EQ(empty, 1);
    EXPECT_FALSE(d.g().isGameWon());
    const std::string after = tableDump(d.g());
    d.g().undo();
    EXPECT_EQ(tableDump(d.g()), before);
    d.g().redo();
    EXPECT_EQ(tableDump(d.g()), after);

    // With the talon out the hint offers the final cards, never the talon;
    // one final card in the last cell wins.
    const auto hints = d.g().getHints(0);
    ASSERT_TRUE(hints);
    for (const Hint& k : *hints) EXPECT_NE(k.from_stack, &d.talon());
    if (!hints->empty()) {
        hints->front().from_stack->playMoveMove(1, *hints->front().to_stack);
        EXPECT_TRUE(d.g().isGameWon());
    }
}

TEST(CrosswordDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerCrosswordGames})); }

}  // namespace
}  // namespace tavro
