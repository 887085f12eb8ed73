// Ishido on the headless front end: registrations, the six start tiles, the
// placement rule of each variant, the hints, the points of the scored game
// with their undo, and the saved points.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/gamedb.h"
#include "engine/core/value.h"
#include "games_test_util.h"

namespace tavro {

void registerIshidoGames(GameManager& gm);

namespace test_ishido {
namespace {

using gamestest::Bare;
using gamestest::Dealt;

constexpr int ISHIDO = 18000, RELAXED = 18001, FREE = 18002, FREE_RELAXED = 18003, SCORED = 18004;

TEST(IshidoFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(registerIshidoGames,
                                   {
                                       {18000, "Ishido", "Ishido", GT_ISHIDO, 2, SL_MOSTLY_SKILL, {}},
                                       {18001, "Ishido Relaxed", "IshidoRelaxed", GT_ISHIDO, 2, SL_MOSTLY_SKILL, {}},
                                       {18002, "Free Ishido", "FreeIshido", GT_ISHIDO, 2, SL_MOSTLY_SKILL, {}},
                                       {18003, "Free Ishido Relaxed", "FreeIshidoRelaxed", GT_ISHIDO, 2, SL_MOSTLY_SKILL, {}},
                                       {18004, "Ishido Scored", "IshidoScored", GT_ISHIDO, 2, SL_MOSTLY_SKILL, {}},
                                   });
    gamestest::expectRulesPages({registerIshidoGames});
    EXPECT_TRUE(gamestest::builtinGames().get(SCORED)->si.game_flags & GI::GT_SCORE);
    EXPECT_EQ(gamestest::builtinGames().get(ISHIDO)->ncards, 72);
}

TEST(Ishido, SixTilesOfSixColoursAndSixSymbolsStartTheBoard) {
    for (const char* number : {"1", "7", "123456"}) {
        Dealt d(ISHIDO, number);
        std::set<int> suits, ranks;
        for (int cell : {0, 11, 41, 54, 84, 95}) {
            ASSERT_EQ(d.row(cell).cards.size(), 1u) << cell;
            EXPECT_TRUE(d.row(cell).cards.back()->face_up);
            suits.insert(d.row(cell).cards.back()->suit);
            ranks.insert(d.row(cell).cards.back()->rank);
        }
        EXPECT_EQ(suits.size(), 6u);
        EXPECT_EQ(ranks.size(), 6u);
        EXPECT_EQ(d.talon().cards.size(), 66u);
        EXPECT_TRUE(d.talon().cards.back()->face_up);
    }
}

// A board laid by hand, with the talon's top tile chosen.
struct Board : Bare {
    explicit Board(int id) : Bare(id) {}
    void put(int cell, int suit, int rank) {
        place(row(cell), {{suit, rank}});
        row(cell).cards.back()->showFace();
    }
    void top(int suit, int rank) {
        auto& t = talon().cards;
        const auto at = std::find_if(t.begin(), t.end(), [&](const AbstractCard* c) {
            return c->suit == suit && c->rank == rank;
        });
        ASSERT_NE(at, t.end());
        AbstractCard* c = *at;
        talon().removeCard(c);
        c->showFace();
        talon().addCard(c);
    }
    // Leaves only n tiles in the talon (the others out of the game), the top one kept.
    void keep(std::size_t n) {
        while (talon().cards.size() > n) talon().removeCard(talon().cards.front());
    }
};

// Cell 13 (row 1, column 1) and its neighbours 14 (right), 12 (left), 25 (below), 1 (above).
TEST(Ishido, ATileMustAgreeWithItsNeighboursAsItsVariantAsks) {
    using Tiles = std::vector<std::tuple<int, int, int>>;  // cell, colour, symbol
    struct Case {
        Tiles around;
        std::vector<int> takes;  // the games that accept colour 0, symbol 5 on cell 13
    };
    const std::vector<Case> cases = {
        // One neighbour in colour, another in neither: refused everywhere.
        {{{14, 0, 0}, {12, 3, 3}}, {}},
        // Two neighbours matching only in colour.
        {{{14, 0, 1}, {12, 0, 2}}, {RELAXED, FREE_RELAXED}},
        // One neighbour equal in both counts for colour and symbol.
        {{{14, 0, 5}, {12, 0, 1}}, {ISHIDO, RELAXED, FREE, FREE_RELAXED}},
        // Four neighbours: two colours and two symbols...
        {{{14, 0, 1}, {12, 0, 2}, {25, 1, 5}, {1, 2, 5}}, {ISHIDO, RELAXED, FREE, FREE_RELAXED}},
        // ...not three colours and one symbol.
        {{{14, 0, 1}, {12, 0, 2}, {25, 0, 3}, {1, 1, 5}}, {RELAXED, FREE_RELAXED}},
        // No neighbour at all.
        {{}, {FREE, FREE_RELAXED}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        for (const int id : {ISHIDO, RELAXED, FREE, FREE_RELAXED}) {
            Board b(id);
            for (const auto& [cell, suit, rank] : cases[i].around) b.put(cell, suit, rank);
            b.top(0, 5);
            const bool want = std::count(cases[i].takes.begin(), cases[i].takes.end(), id) > 0;
            EXPECT_EQ(b.row(13).acceptsCards(&b.talon(), {b.talon().cards.back()}), want) << "case " << i << ", game " << id;
            // A click places the tile exactly when the cell takes it.
            const std::size_t before = b.talon().cards.size();
            b.row(13).clickHandler(nullptr);
            EXPECT_EQ(b.row(13).cards.size(), want ? 1u : 0u) << "case " << i << ", game " << id;
            EXPECT_EQ(b.talon().cards.size(), before - (want ? 1 : 0));
        }
    }
}

TEST(Ishido, HintsPreferCellsWithMoreNeighbours) {
    Board b(FREE);
    b.put(14, 0, 1);
    b.put(12, 2, 5);
    b.top(0, 5);
    const auto hints = b.g().getHints(2);
    ASSERT_FALSE(hints->empty());
    EXPECT_EQ(hints->front().to_stack, &b.row(13)) << "two neighbours";
    EXPECT_EQ(hints->front().score, 200);
    // A lone cell of the free game is a hint of score 0.
    EXPECT_EQ(hints->back().score, 0);
    // An occupied cell refuses even a tile that would fit there.
    EXPECT_FALSE(b.row(14).acceptsCards(&b.talon(), {b.talon().cards.back()}));
}

std::pair<int, int> state(Game& g) {
    const auto l = g.getState().asList();
    return {l.at(0).asInt32(), l.at(1).asInt32()};
}

TEST(IshidoScored, PlacementsScoreByNeighboursAndEarlierFourWays) {
    Board b(SCORED);
    b.g().setState(Value(Value::List{Value(0), Value(2)}));
    // Cell 13 with three neighbours, after two four-neighbour placements: 4 x 3.
    b.put(14, 0, 1);
    b.put(12, 1, 5);
    b.put(25, 0, 5);
    b.top(0, 5);
    b.row(13).clickHandler(nullptr);
    EXPECT_EQ(state(b.g()), std::make_pair(12, 2));
    EXPECT_EQ(b.g().getGameScore(), 12);
    EXPECT_EQ(b.text(b.g().texts.score), "Points: 12");
    b.g().undo();
    EXPECT_EQ(state(b.g()), std::make_pair(0, 2));
    EXPECT_TRUE(b.row(13).cards.empty());
    b.g().redo();
    EXPECT_EQ(state(b.g()), std::make_pair(12, 2));
}

TEST(IshidoScored, BorderCellsScoreOnlyTheEndBonusOfTheLastThreeTiles) {
    Board b(SCORED);
    b.put(2, 0, 1);
    for (int rank : {3, 4, 5}) b.top(0, rank);
    b.keep(3);
    // Cells 1, 3 and 4 in the top row, each next to a tile of colour 0.
    const std::vector<int> cells = {1, 3, 4};
    std::vector<int> scores;
    for (int cell : cells) {
        AbstractCard* next = b.talon().cards.back();
        ASSERT_TRUE(b.row(cell).acceptsCards(&b.talon(), {next})) << cell;
        b.row(cell).clickHandler(nullptr);
        scores.push_back(state(b.g()).first);
    }
    EXPECT_EQ(scores, (std::vector<int>{100, 500, 1000}));
    EXPECT_TRUE(b.g().isGameWon());
}

TEST(IshidoScored, ThePointsComeBackFromASavedGame) {
    Dealt d(SCORED, "5");
    d.g().setState(Value(Value::List{Value(77), Value(3)}));
    const std::string file = testing::TempDir() + "/ishido.tvo";
    d.g()._saveGame(file);
    Dealt other(SCORED, "6");
    other.g().restoreGame(*d.g()._loadGame(file));
    EXPECT_EQ(state(other.g()), std::make_pair(77, 3));
    gamestest::replaceLastSavedValue(file, Value(-4));
    EXPECT_THROW(d.g()._loadGame(file), ReadError);
}

TEST(IshidoDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerIshidoGames})); }

}  // namespace
}  // namespace test_ishido
}  // namespace tavro
