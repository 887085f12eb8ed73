// Cat's Tail and its kin on the headless front end: registrations, the deals
// that open rows with Kings or close them with Aces, the hint that never
// empties a row, the drop target by top card, and the solver settings
// against the real orbex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hint.h"
#include "family_test_util.h"
#include "games_test_util.h"

namespace tavro {
void registerKatzenschwanzGames(GameManager& gm);

namespace {

using gamestest::Dealt;

CardList all(const Stack& s) { return CardList(s.cards.begin(), s.cards.end()); }
const char* const NUMBERS[] = {"1", "2", "3", "31999", "123456"};

TEST(KatzenschwanzFamily, Registrations) {
    GameManager gm;
    registerKatzenschwanzGames(gm);
    using namespace GI;
    struct Row {
        int id;
        const char* name;
        int type;
        int flags;
    };
    const Row rows[] = {
        {141, "Cat's Tail", GT_FREECELL, GT_OPEN},       {142, "Snake", GT_FREECELL, GT_OPEN},
        {279, "Kings", GT_FREECELL, GT_OPEN},            {286, "Retinue", GT_FREECELL, GT_OPEN | GT_ORIGINAL},
        {442, "Deep", GT_FREECELL, GT_OPEN | GT_ORIGINAL}, {766, "Kentish", GT_2DECK_TYPE, GT_OPEN | GT_ORIGINAL},
    };
    ASSERT_EQ(gm.getAllGames().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const GameInfo* gi = gm.getAllGames()[i];
        EXPECT_EQ(gi->id, r.id);
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->si.game_type, r.type) << r.name;
        EXPECT_EQ(gi->si.game_flags & (GT_OPEN | GT_ORIGINAL), r.flags) << r.name;
        EXPECT_EQ(gi->decks, 2) << r.name;
        EXPECT_EQ(gi->redeals, 0) << r.name;
        EXPECT_EQ(gi->skill_level, SL_MOSTLY_SKILL) << r.name;
        EXPECT_TRUE(gi->gameclass.has_solver) << r.name;
        EXPECT_TRUE(gamestest::hasRulesPage(*gi)) << "no rules page for " << r.name;
    }
    EXPECT_EQ(gm.get(141)->altnames, std::vector<std::string>{"Der Katzenschwanz"});
    EXPECT_EQ(gm.get(279)->altnames, (std::vector<std::string>{"King's Plume", "Retinue of Kings"}));
}

TEST(KatzenschwanzFamily, KingsOpenTheRows) {
    for (const int id : {141, 142, 279, 286})
        for (const char* number : NUMBERS) {
            Dealt d(id, number);
            const auto& rows = d.g().s.rows;
            const bool king_first = rows[0]->cards.front()->rank == KING;
            std::size_t used = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (rows[i]->cards.empty()) continue;
                ++used;
                if (i > 0) EXPECT_EQ(rows[i]->cards.front()->rank, KING) << id << " #" << number << " row " << i;
                // Snake and Retinue: the Aces went home.
                if (id == 142 || id == 286)
                    for (const AbstractCard* c : rows[i]->cards) EXPECT_NE(c->rank, ACE) << id << " #" << number;
            }
            EXPECT_EQ(used, king_first ? 8u : std::min<std::size_t>(9, rows.size())) << id << " #" << number;
            if (id == 279 || id == 286) EXPECT_TRUE(king_first);
            if (id == 142 || id == 286)
                for (std::size_t f = 0; f < 8; ++f) EXPECT_EQ(d.foundation(static_cast<int>(f)).cards.front()->suit, static_cast<int>(f / 2));
        }
}

TEST(KatzenschwanzFamily, KentishEndsEveryRowWithAnAce) {
    for (const char* number : NUMBERS) {
        Dealt d(766, number);
        for (const Stack* r : d.g().s.rows) {
            ASSERT_FALSE(r->cards.empty());
            EXPECT_EQ(r->cards.back()->rank, ACE) << number;
        }
    }
}

TEST(KatzenschwanzFamily, AnEmptiedRowStaysEmptyAndTheHintNeverEmptiesOne) {
    Dealt d(141);
    d.clear();
    d.place(d.row(0), {{HEART, 5}});
    d.place(d.row(1), {{SPADE, 6}});
    d.place(d.reserve(0), {{CLUB, 4}});
    EXPECT_FALSE(d.row(2).acceptsCards(&d.row(0), all(d.row(0)))) << "an empty row takes nothing";
    // The only moves empty a row or the free cell onto a row: none is proposed.
    for (const int id : {141, 442}) {
        Dealt h(id);
        h.clear();
        h.place(h.row(0), {{HEART, 5}});
        h.place(h.row(1), {{SPADE, 6}});
        h.place(h.reserve(0), {{CLUB, 4}});
        const auto hints = h.g().getHints(1);
        if (!hints) continue;
        for (const Hint& hint : *hints) {
            const bool empties = hint.from_stack->cards.size() == static_cast<std::size_t>(hint.ncards);
            const bool to_row = contains(h.g().s.rows, hint.to_stack) || contains(h.g().s.reserves, hint.to_stack);
            EXPECT_FALSE(empties && to_row) << id << " " << hint.from_stack->str() << " -> " << hint.to_stack->str();
        }
    }
}

TEST(KatzenschwanzFamily, ADraggedCardGoesToTheNearestTopCard) {
    Dealt d(141);
    Stack& longest = **std::max_element(d.g().s.rows.begin(), d.g().s.rows.end(),
                                        [](const Stack* a, const Stack* b) { return a->cards.size() < b->cards.size(); });
    ASSERT_GT(longest.cards.size(), 20u);
    const auto [x, y] = longest.getPositionFor(longest.cards.back());
    // Near the end of the long row, which lies far from its own first card.
    EXPECT_EQ(d.g()._getClosestStack(x + 2, y + 2, d.g().s.rows, nullptr), &longest);
}

TEST(KatzenschwanzWithOrbex, SolutionsReplayToAWonGame) {
    gamestest::BuiltOrbex built;
    struct Case {
        int id;
        const char* deal;
    };
    const Case cases[] = {{141, "1"}, {141, "2"}, {142, "1"}, {142, "2"}, {279, "1"}, {279, "2"},
                          {286, "1"}, {286, "2"}, {442, "1"}, {442, "2"}, {766, "1"}, {766, "8"}};
    for (const auto& c : cases) {
        const auto r = gamestest::solveAndReplay(c.id, c.deal, 500000);
        EXPECT_EQ(r.solver_state, "solved") << c.id << " " << c.deal;
        EXPECT_TRUE(r.won) << c.id << " " << c.deal;
    }
}

TEST(KatzenschwanzDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("141 142 279 286 442 766"); }

}  // namespace
}  // namespace tavro
