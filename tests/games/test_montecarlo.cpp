// The Monte Carlo family on the headless front end: registrations, the
// neighbour rule of every grid over every pair of cells, the pair rules, the
// closing and refilling of the grid, the talon, the wins, and the
// demonstration's win rates (a disabled test, run by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/paths.h"
#include "engine/core/gamedb.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "games_test_util.h"

namespace tavro {

// Adds the family's games to the manager. The tests below hand it to the shared helpers, and they
// also call it on a fresh GameManager to read single entries.
void registerMonteCarloGames(GameManager& gm);

namespace test_montecarlo {
namespace {

using testing_cards::C;

// A sound-counting table with helpers that lay out a grid by hand. They move cards straight
// between the talon and the stacks, so none of them adds an entry to the move history.
struct Table : gamestest::SoundTable {
    using SoundTable::SoundTable;
    // Every empty cell takes a talon card, face up; nothing is recorded.
    void fillGrid() {
        // Cells are visited in the order of s.rows, and occupied cells are skipped. Once the talon
        // is empty the loop only passes over the rest, so with three talon cards and five gaps,
        // the first three gaps fill and the last two stay empty.
        for (Stack* r : g().s.rows) {
            if (!r->cards.empty() || talon().cards.empty()) continue;
            AbstractCard* c = talon().removeCard();
            c->showFace();
            r->addCard(c);
        }
    }
    // A card of the suit and rank taken from the talon, face up, onto the
    // stack: a second deck's copy leaves the first where it lies.
    void put(Stack& to, int suit, int rank) {
        auto& t = talon().cards;
        // The search runs from the talon's bottom, so only the first matching copy moves. If none
        // matches, ASSERT_NE fails the test and returns from this helper before anything is
        // erased.
        const auto at = std::find_if(t.begin(), t.end(), [&](const AbstractCard* k) { return k->suit == suit && k->rank == rank; });
        ASSERT_NE(at, t.end());
        AbstractCard* c = *at;
        t.erase(at);
        c->showFace();
        to.addCard(c);
    }
    // The talon keeps only its n top cards.
    void keepTalon(size_t n) {
        while (talon().cards.size() > n) talon().cards.erase(talon().cards.begin());
    }
    // The cells that hold a card, as their card's (suit, rank).
    std::vector<std::pair<int, int>> grid() {
        // Builds one entry per cell in row order, with (-1, -1) for an empty cell, so two
        // snapshots compare position by position, gaps included.
        std::vector<std::pair<int, int>> out;
        for (Stack* r : g().s.rows)
            out.push_back(r->cards.empty() ? std::pair{-1, -1} : std::pair{r->cards.back()->suit, r->cards.back()->rank});
        return out;
    }
};

// Each entry gives the id, display name, class name, type flags, deck count, skill level and
// alternate names, then a final number that is -1 only for Right and Left. The last argument is
// the complement of GT_POPULAR | GT_CHILDREN.
TEST(MonteCarloFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerMonteCarloGames,
        {
            {89, "Monte Carlo", "MonteCarlo", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {"Quilt"}, 0},
            {216, "Monte Carlo (2 Decks)", "MonteCarlo2Decks", GT_PAIRING_TYPE, 2, SL_MOSTLY_LUCK, {}, 0},
            {212, "Weddings", "Weddings", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
            {90, "Simple Carlo", "SimpleCarlo", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
            {810, "Quatorze", "Quatorze", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
            {92, "Neighbour", "Neighbour", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
            {91,
             "Simple Pairs",
             "SimplePairs",
             GT_PAIRING_TYPE,
             1,
             SL_LUCK,
             {"Hunter", "Jamestown", "Pirate Gold", "Treasure Hunt"},
             0},
            {829, "Block Ten", "BlockTen", GT_PAIRING_TYPE, 1, SL_LUCK, {}, 0},
            {862, "Simple Tens", "SimpleTens", GT_PAIRING_TYPE | GT_STRIPPED, 1, SL_LUCK, {"Add Up Tens"}, 0},
            {923, "Crispy", "Crispy", GT_1DECK_TYPE, 1, SL_BALANCED, {}, 0},
            {898, "Aces Square", "AcesSquare", GT_1DECK_TYPE, 1, SL_BALANCED, {"Miner"}, 0},
            {96,
             "Fourteen",
             "Fourteen",
             GT_PAIRING_TYPE | GT_OPEN,
             1,
             SL_MOSTLY_LUCK,
             {"Fourteen Out", "Fourteen Puzzle", "Take Fourteen"},
             0},
            {867, "Double Fourteen", "DoubleFourteen", GT_PAIRING_TYPE | GT_OPEN, 2, SL_MOSTLY_LUCK, {}, 0},
            {935, "Juvenile", "Juvenile", GT_PAIRING_TYPE | GT_OPEN, 2, SL_MOSTLY_LUCK, {}, 0},
            {235, "Nestor", "Nestor", GT_PAIRING_TYPE | GT_OPEN, 1, SL_MOSTLY_LUCK, {}, 0},
            {801, "Double Nestor", "DoubleNestor", GT_PAIRING_TYPE | GT_OPEN, 2, SL_MOSTLY_LUCK, {}, 0},
            {368, "Vertical", "Vertical", GT_PAIRING_TYPE | GT_OPEN, 1, SL_MOSTLY_LUCK, {}, 0},
            {328, "The Wish", "TheWish", GT_PAIRING_TYPE | GT_STRIPPED, 1, SL_MOSTLY_LUCK, {}, 0},
            {329,
             "The Wish (Open)",
             "TheWishOpen",
             GT_PAIRING_TYPE | GT_OPEN | GT_ORIGINAL | GT_STRIPPED,
             1,
             SL_MOSTLY_SKILL,
             {},
             0},
            {874, "Patient Pairs", "PatientPairs", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {"Isabel"}, 0},
            {875, "Patient Pairs (Open)", "PatientPairsOpen", GT_PAIRING_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL, {}, 0},
            {649, "Doublets II", "DoubletsII", GT_PAIRING_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
            {727, "Right and Left", "RightAndLeft", GT_PAIRING_TYPE, 2, SL_LUCK, {}, -1},
            {152, "The Last Monarch", "DerLetzteMonarch", GT_OPEN, 1, SL_MOSTLY_SKILL, {"Der letzte Monarch"}, 0},
            {663, "The Last Monarch II", "TheLastMonarchII", GT_2DECK_TYPE | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}, 0},
        },
        ~(GT_POPULAR | GT_CHILDREN));
    // A fresh manager is filled directly to read single fields. The two stripped games deal 36 and
    // 32 cards, and the two open variants point at the rules page of their closed form.
    GameManager gm;
    registerMonteCarloGames(gm);
    EXPECT_EQ(gm.get(862)->ncards, 36);
    EXPECT_EQ(gm.get(328)->ncards, 32);
    EXPECT_EQ(gm.get(329)->rules_filename, "thewish.html");
    EXPECT_EQ(gm.get(875)->rules_filename, "patientpairs.html");
}

TEST(MonteCarloFamily, EveryGameHasItsRulesPage) {
    // Hands the family's registration function to the shared rules-page check.
    gamestest::expectRulesPages({registerMonteCarloGames});
}

// ------------------------------------------------------------ neighbours

// The grid's rule as the player reads it: the difference of the two cells'
// ids by the target's column.
bool ringOfEight(int from, int to) {
    // Cells are numbered row by row, five to a row, and d is source minus target. A target in the
    // first column drops the left-hand offsets -6, -1 and 4, and one in the last column drops -4,
    // 1 and 6, so a difference never wraps to another row. For example, target 5 with source 4
    // gives d = -1, but cell 4 ends the row above, so it is refused.
    const int d = from - to;
    std::vector<int> ds;
    if (to % 5 == 0) ds = {-5, -4, 1, 5, 6};
    else if (to % 5 == 4) ds = {-6, -5, -1, 4, 5};
    else ds = {-6, -5, -4, -1, 1, 4, 5, 6};
    return std::find(ds.begin(), ds.end(), d) != ds.end();
}

// Every ordered pair of distinct cells is tried for each game, so an edge that wraps or a rule
// that depends on direction shows up as a single failing pair.
TEST(MonteCarloGrid, EveryPairOfCellsPairsByTheGamesNeighbourRule) {
    struct Case {
        int game;
        C a, b;  // two cards that pair by the game's rule
        // Called as neighbours(source cell, target cell), the same order as ringOfEight's (from,
        // to).
        std::function<bool(int, int)> neighbours;
    };
    // Quatorze uses the rows and columns of a five-wide grid and Aces Square those of a four-wide
    // one. The games whose lambda returns true pair any two cells.
    const std::vector<Case> cases{
        {89, {HEART, 4}, {CLUB, 4}, ringOfEight},
        {216, {HEART, 4}, {CLUB, 4}, ringOfEight},
        {212, {HEART, 4}, {CLUB, 4}, ringOfEight},
        {92, {HEART, 4}, {CLUB, 7}, ringOfEight},
        {90, {HEART, 4}, {CLUB, 4}, [](int, int) { return true; }},
        {810, {HEART, 2}, {CLUB, JACK}, [](int i, int j) { return i / 5 == j / 5 || i % 5 == j % 5; }},
        {91, {HEART, 4}, {CLUB, 4}, [](int, int) { return true; }},
        {829, {HEART, 2}, {CLUB, 6}, [](int, int) { return true; }},
        {862, {HEART, 2}, {CLUB, 6}, [](int, int) { return true; }},
        {923, {HEART, 4}, {CLUB, 4}, [](int, int) { return true; }},
        {898, {HEART, 1}, {HEART, KING}, [](int i, int j) { return i / 4 == j / 4 || i % 4 == j % 4; }},
    };
    for (const Case& c : cases) {
        Table t(c.game);
        t.clear();
        // The cell count comes from the game itself, so one loop covers grids of different sizes.
        const int n = static_cast<int>(t.g().s.rows.size());
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (i == j) continue;
                // The target is laid first, then the source; accepts takes the target before the
                // source, which matches neighbours(i, j) with i as the source.
                t.place(t.row(j), {c.a});
                t.place(t.row(i), {c.b});
                EXPECT_EQ(t.accepts(t.row(j), t.row(i)), c.neighbours(i, j))
                    << c.game << ": from cell " << i << " onto cell " << j;
            }
        }
    }
}

// ------------------------------------------------------------ pair rules

TEST(MonteCarloGrid, EachGamePairsByItsOwnRule) {
    struct Case {
        int game;
        C top, offered;
        bool pairs;
    };
    // Ranks count from the Ace at 0, so 9 is a ten and KING is 12. Quatorze's 6 and 6 are two
    // sevens making fourteen; Neighbour's 5 and 6 are a six and a seven making thirteen; Block
    // Ten's 2 and 6 are a three and a seven making ten. A card's third field is its face-up flag,
    // so the face-down 4 offered in Monte Carlo is refused.
    const std::vector<Case> cases{
        {89, {HEART, 4}, {CLUB, 4}, true},       {89, {HEART, 4}, {CLUB, 5}, false},
        {89, {HEART, 4}, {CLUB, 4, false}, false},
        {810, {HEART, 6}, {CLUB, 6}, true},      {810, {HEART, ACE}, {CLUB, KING}, true},
        {810, {HEART, 4}, {CLUB, 4}, false},
        {92, {HEART, ACE}, {CLUB, QUEEN}, true}, {92, {HEART, 5}, {CLUB, 6}, true},
        {92, {HEART, KING}, {CLUB, KING}, false}, {92, {HEART, 4}, {CLUB, 4}, false},
        {829, {HEART, 4}, {CLUB, 4}, true},      {829, {HEART, 2}, {CLUB, 6}, true},
        {829, {HEART, KING}, {CLUB, KING}, true}, {829, {HEART, JACK}, {CLUB, QUEEN}, false},
        {829, {HEART, 9}, {CLUB, 9}, false},     {829, {HEART, 9}, {CLUB, ACE}, false},
        {923, {HEART, 4}, {CLUB, 4}, true},      {923, {HEART, KING}, {CLUB, KING}, false},
        {898, {HEART, 1}, {HEART, KING}, true},  {898, {HEART, ACE}, {HEART, KING}, false},
        {898, {HEART, 1}, {CLUB, 1}, false},
        {96, {HEART, 6}, {CLUB, 6}, true},       {96, {HEART, KING}, {CLUB, ACE}, true},
        {96, {HEART, 4}, {CLUB, 4}, false},      {867, {HEART, 3}, {CLUB, 9}, true},
        {235, {HEART, 4}, {CLUB, 4}, true},      {235, {HEART, 4}, {CLUB, 5}, false},
        {328, {HEART, 7}, {CLUB, 7}, true},      {649, {HEART, 4}, {CLUB, 4}, true},
        {727, {HEART, 4}, {CLUB, 4}, true},      {727, {HEART, 4}, {HEART, 5}, false},
    };
    for (const Case& c : cases) {
        Table t(c.game);
        t.clear();
        // Cells 0 and 1 pair by position in each grid of the previous test, so for those games
        // only the two cards decide.
        t.place(t.row(0), {c.top});
        t.place(t.row(1), {c.offered});
        EXPECT_EQ(t.accepts(t.row(0), t.row(1)), c.pairs)
            << c.game << ": " << c.top.rank << " with " << c.offered.rank;
        // Matching cards are highlighted by the pair rule (open piles of
        // Doublets II and Right and Left highlight nothing).
        if (c.offered.up && c.game != 649 && c.game != 727) {
            // For each face-up case, highlighting must agree with accepts: a pair the player may
            // drop is exactly a pair that lights up.
            EXPECT_EQ(t.g().shallHighlightMatch(t.row(0), *t.row(0).cards.back(), t.row(1), *t.row(1).cards.back()),
                      c.pairs)
                << c.game << ": " << c.top.rank << " with " << c.offered.rank;
        }
    }
}

TEST(MonteCarloGrid, EmptyCellsAndTheFoundationTakeNothingFromThePlayer) {
    // With a card in cell 0 only, a move onto the empty cell 1 or onto the foundation is refused.
    // The foundation caps of 52 and 104 hold the whole one-deck and two-deck packs.
    Table t(89);
    t.clear();
    t.place(t.row(0), {{HEART, 4}});
    EXPECT_FALSE(t.accepts(t.row(1), t.row(0)));
    EXPECT_FALSE(t.accepts(t.foundation(0), t.row(0)));
    EXPECT_EQ(t.foundation(0).cap.max_cards, 52);
    EXPECT_EQ(Table(216).foundation(0).cap.max_cards, 104);
}

// ------------------------------------------------------------ the pair and the grid

TEST(MonteCarlo, APairLeavesTheGapsOpenUntilTheTalonIsClickedAndUndoesInOneStep) {
    Table t(89);
    // A fresh Monte Carlo deal leaves 27 of the 52 cards in the talon; the other 25 fill the grid.
    ASSERT_EQ(t.talon().cards.size(), 27u);
    t.clear();
    t.place(t.row(0), {{HEART, 4}});
    // Cells 0 and 6 are diagonal neighbours: 6 minus 0 is one of the offsets ringOfEight allows
    // for a first-column target.
    t.place(t.row(6), {{CLUB, 4}});
    t.fillGrid();
    const auto dealt = t.grid();
    // This is the history length before the move. The pair must add exactly one entry, so that one
    // undo takes back both cards.
    const size_t entries = t.g().moves.history.size();
    t.row(6).playMoveMove(1, t.row(0), -2);
    EXPECT_EQ(t.home(), 2u);
    // Both cells stay empty, so the pair alone does not refill them, and the talon stays dealable
    // because gaps remain.
    EXPECT_TRUE(t.row(0).cards.empty());
    EXPECT_TRUE(t.row(6).cards.empty());
    EXPECT_EQ(t.sounds("droppair"), 1);
    ASSERT_EQ(t.g().moves.history.size(), entries + 1);
    EXPECT_TRUE(t.talon().canDealCards());

    // Undo restores every cell to the snapshot taken before the pair, not just the two paired
    // cells.
    t.g().undo();
    EXPECT_EQ(t.grid(), dealt);
    EXPECT_EQ(t.home(), 0u);
}

TEST(MonteCarlo, ADealClosesTheGapsInOrderThenRefillsTheEnd) {
    Table t(89);
    t.clear();
    // Six cards lie in cells 0 to 3, 7 and 9, leaving 19 gaps. The deal slides the two Hearts up
    // into cells 4 and 5 in their order, then deals 19 talon cards into cells 6 to 24; the
    // expected 38 counts those 19 gaps and 19 cards.
    for (int i : {0, 1, 2, 3}) t.place(t.row(i), {{CLUB, i}});
    t.place(t.row(7), {{HEART, 7}});
    t.place(t.row(9), {{HEART, 9}});
    const size_t talon = t.talon().cards.size();
    EXPECT_TRUE(t.talon().canDealCards());
    EXPECT_EQ(t.g().dealCards(), 25 - 6 + 19) << "the cards dealt plus the gaps closed";
    EXPECT_EQ(t.row(4).cards.back(), t.card(HEART, 7));
    EXPECT_EQ(t.row(5).cards.back(), t.card(HEART, 9));
    for (int i = 6; i < 25; ++i) EXPECT_EQ(t.row(i).cards.size(), 1u) << i;
    EXPECT_EQ(t.talon().cards.size(), talon - 19);
    // With every cell full there is nothing left to deal, so the talon refuses.
    EXPECT_FALSE(t.talon().canDealCards());
}

TEST(MonteCarlo, AnEmptyTalonStillSlidesTheCardsUpOnceAndShowsNoCount) {
    Table t(89);
    t.clear();
    t.place(t.row(3), {{CLUB, 3}});
    t.place(t.row(10), {{HEART, 7}});
    // Once the talon is emptied its count text is blank. A deal is still allowed because cells 3
    // and 10 have gaps before them; it slides those cards into cells 0 and 1, after which no
    // further deal is offered, though 23 cells stay empty.
    t.keepTalon(0);
    t.talon().updateText();
    EXPECT_EQ(t.text(t.talon().texts.ncards), "");
    ASSERT_TRUE(t.talon().canDealCards());
    t.g().dealCards();
    EXPECT_EQ(t.row(0).cards.back(), t.card(CLUB, 3));
    EXPECT_EQ(t.row(1).cards.back(), t.card(HEART, 7));
    EXPECT_FALSE(t.talon().canDealCards());
}

TEST(MonteCarlo, SimpleCarloAndNeighbourCloseTheGridAtOnce) {
    for (int id : {90, 92}) {
        Table t(id);
        t.clear();
        t.place(t.row(0), {{HEART, 4}});
        // For Neighbour the partner of a 4 is a 7, a five and an eight making thirteen; Simple
        // Carlo pairs equal ranks.
        t.place(t.row(1), {{CLUB, id == 92 ? 7 : 4}});
        t.place(t.row(2), {{SPADE, 9}});
        const AbstractCard* third = t.row(2).cards.back();
        t.fillGrid();
        const size_t talon = t.talon().cards.size();
        const size_t entries = t.g().moves.history.size();
        // Here the pair itself closes the grid in one history entry. The third card slides from
        // cell 2 to cell 0, and the two freed cells at the end take two talon cards.
        t.row(1).playMoveMove(1, t.row(0));
        EXPECT_EQ(t.row(0).cards.back(), third) << id;
        for (int i = 0; i < 25; ++i) EXPECT_EQ(t.row(i).cards.size(), 1u) << id << " cell " << i;
        EXPECT_EQ(t.talon().cards.size(), talon - 2) << id;
        EXPECT_EQ(t.g().moves.history.size(), entries + 1) << id;
        // Undo puts the two talon cards back and leaves nothing at home.
        t.g().undo();
        EXPECT_EQ(t.talon().cards.size(), talon) << id;
        EXPECT_EQ(t.home(), 0u) << id;
    }
}

TEST(MonteCarlo, QuatorzeRefillsInPlaceAndClosesOnlyWhenTheTalonRunsShort) {
    Table t(810);
    t.clear();
    t.place(t.row(0), {{HEART, 3}});
    t.place(t.row(2), {{CLUB, 9}});  // 4 and 10: fourteen, in one grid row
    t.fillGrid();
    // Only one talon card remains, fewer than the two cells the pair frees.
    t.keepTalon(1);
    const AbstractCard* last = t.talon().cards.back();
    const AbstractCard* after = t.row(3).cards.back();
    // Cell 0, the lower freed cell, takes the single talon card in place. Nothing is left for cell
    // 2, so the grid closes from there, the card from cell 3 moves up, and cell 24 is left empty.
    t.row(2).playMoveMove(1, t.row(0));
    EXPECT_EQ(t.row(0).cards.back(), last) << "the lower freed cell takes the last card";
    EXPECT_EQ(t.row(2).cards.back(), after) << "then the grid closes";
    EXPECT_TRUE(t.row(24).cards.empty());
}

TEST(MonteCarlo, WeddingsLiftsCardsWithinTheirColumn) {
    Table t(212);
    t.clear();
    // Cells 2, 7, 12, 17 and 22 form one column of the five-wide grid.
    t.place(t.row(7), {{HEART, 9}});
    t.place(t.row(17), {{HEART, 10}});
    t.place(t.row(2), {{HEART, 2}});
    t.place(t.row(12), {{HEART, 3}});
    t.place(t.row(22), {{HEART, 4}});
    t.fillGrid();
    // Cells 2, 12 and 22 were occupied only so that fillGrid would skip them. Clearing them by
    // hand leaves gaps in this column while every other cell is full.
    for (int i : {2, 12, 22}) t.row(i).cards.clear();
    t.keepTalon(0);
    EXPECT_TRUE(t.talon().canDealCards());
    // With an empty talon the deal lifts the Heart 9 from cell 7 to cell 2 and the Heart 10 from
    // cell 17 to cell 7, each straight up its column. It returns 0 because nothing came from the
    // talon.
    EXPECT_EQ(t.g().dealCards(), 0) << "lifting deals nothing";
    EXPECT_EQ(t.row(2).cards.back(), t.card(HEART, 9));
    EXPECT_EQ(t.row(7).cards.back(), t.card(HEART, 10));
    for (int i : {12, 17, 22}) EXPECT_TRUE(t.row(i).cards.empty()) << i;
    EXPECT_FALSE(t.talon().canDealCards());
}

TEST(MonteCarlo, NeighbourSendsAKingHomeByAClickAndRefills) {
    Table t(92);
    t.clear();
    t.place(t.row(4), {{HEART, KING}});
    t.place(t.row(3), {{CLUB, KING}});
    t.place(t.row(5), {{DIAMOND, 2}});
    t.fillGrid();
    // Cells 3 and 4 are neighbours holding two Kings, which cannot pair, so a King can leave only
    // by the click below.
    EXPECT_FALSE(t.accepts(t.row(4), t.row(3))) << "Kings never pair";
    const AbstractCard* fifth = t.row(5).cards.back();
    // The click returns 1 and sends the King home. The grid then closes: the card from cell 5
    // moves into cell 4, and the last cell, 24, is refilled from the talon.
    EXPECT_EQ(t.row(4).clickHandler(nullptr), 1);
    EXPECT_EQ(t.foundation(0).cards.back(), t.card(HEART, KING));
    EXPECT_EQ(t.sounds("autodrop"), 1);
    EXPECT_EQ(t.row(4).cards.back(), fifth);
    EXPECT_EQ(t.row(24).cards.size(), 1u);
    // This second click hits the card that slid into cell 4, which is not a King, so it returns 0.
    EXPECT_EQ(t.row(4).clickHandler(nullptr), 0) << "only a King leaves alone";
}

TEST(MonteCarlo, WonWithEveryCardDiscarded) {
    Table t(89);
    t.clear();
    EXPECT_FALSE(t.g().isGameWon());
    // Iterates over a copy, since each step shrinks the talon. The game is not won after clear and
    // is won once every card has been moved home.
    for (AbstractCard* c : CardList(t.talon().cards)) {
        t.talon().removeCard();
        t.foundation(0).addCard(c);
    }
    EXPECT_TRUE(t.g().isGameWon());
}

// ------------------------------------------------------------ small grids

TEST(SmallGrids, AFreedCellIsRefilledAtOnceAndTheTalonNeverDeals) {
    // Four small-grid games in which a freed cell is refilled at once. For Aces Square both cards
    // are Hearts; the other games get a Club 4 to go with the Heart 4.
    for (int id : {91, 829, 862, 898}) {
        Table t(id);
        t.clear();
        const bool suits = id == 898;
        t.place(t.row(0), {{HEART, 4}});
        t.place(t.row(1), {{suits ? HEART : CLUB, suits ? 7 : (id == 91 ? 4 : 4)}});
        // Two face-down cards go onto the talon, the Diamond placed last, so the order in which
        // the freed cells take them can be seen.
        t.place(t.talon(), {{SPADE, 1, false}, {DIAMOND, 2, false}});
        t.row(1).playMoveMove(1, t.row(0));
        EXPECT_EQ(t.home(), 2u) << id;
        EXPECT_EQ(t.row(1).cards.back(), t.card(DIAMOND, 2)) << id << ": the dragged card's cell first";
        // The Spade goes next, to cell 0, and is turned face up on the way.
        EXPECT_EQ(t.row(0).cards.back(), t.card(SPADE, 1)) << id;
        EXPECT_TRUE(t.row(0).cards.back()->face_up);
        EXPECT_FALSE(t.talon().canDealCards()) << id;
    }
}

TEST(SmallGrids, WinsByGame) {
    struct Case {
        int game;
        size_t discarded;
    };
    // Each game's count of cards discarded for a win: all 52 for Simple Pairs, the whole 36-card
    // stripped deck for Simple Tens, and 48 for Block Ten and Aces Square, which are won with four
    // cards left on cell 0.
    for (const Case& c : {Case{91, 52}, Case{829, 48}, Case{862, 36}, Case{898, 48}}) {
        Table t(c.game);
        t.clear();
        CardList all(t.talon().cards);
        // The first `discarded` cards go home and the rest onto cell 0. At i = discarded - 1,
        // exactly that many cards are home and the game must be won; one step earlier, one card
        // short, it must not be.
        for (size_t i = 0; i < all.size(); ++i) {
            t.talon().removeCard();
            if (i < c.discarded) t.foundation(0).addCard(all[all.size() - 1 - i]);
            else t.row(0).addCard(all[all.size() - 1 - i]);
            if (i + 1 == c.discarded) {
                EXPECT_TRUE(t.g().isGameWon()) << c.game;
            }
            if (i + 2 == c.discarded) {
                EXPECT_FALSE(t.g().isGameWon()) << c.game;
            }
        }
    }
}

TEST(SmallGrids, CrispyLaysCourtCardsOnTheirOwnEdgeCells) {
    struct Case {
        int rank;
        int cell;
        bool takes;
    };
    // Crispy lays court cards only on their own cells, starting here from cell 5. Kings take cells
    // 1 and 14 but not 4 or 0, Queens take 7 but not 2, Jacks take 15 but not 13, and a rank-5
    // card is taken by no cell.
    const std::vector<Case> cases{
        {KING, 1, true},  {KING, 14, true},  {KING, 4, false}, {KING, 0, false},
        {QUEEN, 7, true}, {QUEEN, 2, false}, {JACK, 15, true}, {JACK, 13, false},
        {5, 0, false},
    };
    for (const Case& c : cases) {
        Table t(923);
        t.clear();
        t.place(t.row(5), {{HEART, c.rank}});
        EXPECT_EQ(t.accepts(t.row(c.cell), t.row(5)), c.takes) << c.rank << " to " << c.cell;
    }
    Table t(923);
    t.clear();
    t.place(t.row(5), {{HEART, KING}});
    // Moving the King onto its cell 2 is not a discard, so home stays at 0 and cell 5 is not
    // refilled.
    t.row(5).playMoveMove(1, t.row(2));
    EXPECT_EQ(t.row(2).cards.back(), t.card(HEART, KING));
    EXPECT_TRUE(t.row(5).cards.empty()) << "the centre cell stays empty";
    EXPECT_EQ(t.home(), 0u);
}

TEST(SmallGrids, CrispysHintSendsACourtCardHomeOnly) {
    Table t(923);
    t.clear();
    t.place(t.row(5), {{HEART, KING}});
    t.place(t.row(1), {{CLUB, KING}});
    t.keepTalon(0);
    // One King already sits on its cell 1 and the talon is empty. Every hint must therefore move
    // the King from cell 5 to one of the other King cells: 2, 13 or 14.
    const auto hints = t.g().getHints(1);
    ASSERT_TRUE(hints && !hints->empty());
    for (const auto& h : *hints) {
        EXPECT_EQ(h.from_stack, &t.row(5)) << "the King at home stays";
        EXPECT_TRUE(h.to_stack == &t.row(2) || h.to_stack == &t.row(13) || h.to_stack == &t.row(14));
    }
}

TEST(SmallGrids, CrispyIsWonWithTheCourtHomeAndTheCentreEmpty) {
    Table t(923);
    t.clear();
    // The King on cell 1, the Queen on 4 and the Jack on 0 are all on their own cells and the
    // centre is empty, which wins even though every other cell is empty.
    t.place(t.row(1), {{HEART, KING}});
    t.place(t.row(4), {{HEART, QUEEN}});
    t.place(t.row(0), {{HEART, JACK}});
    t.keepTalon(0);
    EXPECT_TRUE(t.g().isGameWon());
    EXPECT_FALSE(t.talon().canDealCards()) << "an empty talon deals nothing, even with gaps";
    t.place(t.row(5), {{CLUB, 3}});
    EXPECT_FALSE(t.g().isGameWon()) << "a card in the centre";
    // The centre is cleared again, so the only thing keeping the game from being won is the Queen
    // on cell 2, one of the King cells.
    t.place(t.row(2), {{CLUB, QUEEN}});
    t.row(5).cards.clear();
    EXPECT_FALSE(t.g().isGameWon()) << "a Queen on a King's cell";
}

// ------------------------------------------------------------ open piles

TEST(OpenPairs, FourteenPairsFarApartAndAnEmptiedPileStaysEmpty) {
    Table t(96);
    t.clear();
    // Piles 0 and 11 lie far apart, yet King and Ace make fourteen and pair.
    t.place(t.row(0), {{HEART, KING}});
    t.place(t.row(11), {{CLUB, ACE}});
    t.row(11).playMoveMove(1, t.row(0));
    EXPECT_EQ(t.home(), 2u);
    EXPECT_EQ(t.foundation(0).cards.front(), t.card(CLUB, ACE)) << "the dragged card goes first";
    t.place(t.row(1), {{HEART, 6}});
    // The emptied pile 0 is not refilled and refuses even a 6 offered from pile 1.
    EXPECT_FALSE(t.accepts(t.row(0), t.row(1)));
    EXPECT_TRUE(t.row(0).cards.empty());
}

TEST(OpenPairs, NestorColumnsStartWithoutARepeatedRank) {
    // Twenty deals are made, one per string passed to the table. Each of the eight starting
    // columns is checked card by card against the ranks already seen in it.
    for (int n = 1; n <= 20; ++n) {
        Table t(235, std::to_string(n));
        for (int i = 0; i < 8; ++i) {
            std::vector<int> seen;
            for (const AbstractCard* c : t.row(i).cards) {
                EXPECT_EQ(std::count(seen.begin(), seen.end(), c->rank), 0) << "deal " << n << " column " << i;
                seen.push_back(c->rank);
            }
        }
    }
}

TEST(OpenPairs, TheWishUncoversTheNextCardAndUndoTurnsItBack) {
    Table t(328);
    t.clear();
    // A face-down 9 lies under the face-up 7 in pile 0. Pairing the 7s must turn the 9 up, and one
    // undo must turn it down again.
    t.place(t.row(0), {{HEART, 9, false}, {HEART, 7}});
    t.place(t.row(5), {{CLUB, 7}});
    t.row(5).playMoveMove(1, t.row(0));
    EXPECT_EQ(t.home(), 2u);
    ASSERT_EQ(t.row(0).cards.size(), 1u);
    EXPECT_TRUE(t.row(0).cards.back()->face_up);
    EXPECT_TRUE(t.row(5).cards.empty()) << "an emptied pile stays empty";
    t.g().undo();
    EXPECT_FALSE(t.row(0).cards.front()->face_up);
    EXPECT_EQ(t.row(0).cards.size(), 2u);

    // The open variant, with the same layout, leaves the face-down card as it is.
    Table open(329);
    open.clear();
    open.place(open.row(0), {{HEART, 9, false}, {HEART, 7}});
    open.place(open.row(5), {{CLUB, 7}});
    open.row(5).playMoveMove(1, open.row(0));
    EXPECT_FALSE(open.row(0).cards.back()->face_up) << "the open game turns nothing";
}

TEST(OpenPairs, DoubletsTalonRefillsTheFirstPilesToEmpty) {
    Table t(649);
    t.clear();
    t.place(t.row(3), {{HEART, 4}});
    t.place(t.row(8), {{CLUB, 4}});
    t.keepTalon(0);
    // The talon is emptied and given two face-down cards with the Diamond placed last, so the
    // refill order can be read from which pile gets which card.
    t.place(t.talon(), {{SPADE, 1, false}, {DIAMOND, 2, false}});
    t.row(8).playMoveMove(1, t.row(3));
    EXPECT_EQ(t.row(8).cards.back(), t.card(DIAMOND, 2)) << "the dragged card's pile first";
    EXPECT_EQ(t.row(3).cards.back(), t.card(SPADE, 1));
    EXPECT_TRUE(t.row(3).cards.back()->face_up);
    EXPECT_FALSE(t.talon().canDealCards()) << "a click deals nothing";
}

TEST(OpenPairs, RightAndLeftGathersBothPilesWhenTheTalonIsEmpty) {
    Table t(727);
    t.clear();
    t.place(t.row(0), {{HEART, 4}, {HEART, 5}});
    t.place(t.row(1), {{CLUB, 4}});
    // Pile 0 holds two cards and pile 1 one. With the talon empty, the deal gathers all three into
    // the talon, opening round 2, then deals one face-up card back to each pile, leaving one in
    // the talon.
    t.keepTalon(0);
    ASSERT_TRUE(t.talon().canDealCards());
    t.g().dealCards();
    EXPECT_EQ(t.talon().round, 2);
    EXPECT_EQ(t.talon().cards.size(), 1u);
    EXPECT_EQ(t.row(0).cards.size(), 1u);
    EXPECT_EQ(t.row(1).cards.size(), 1u);
    for (const Stack* r : t.g().s.rows) EXPECT_TRUE(r->cards.back()->face_up);
    int gathered = 0;
    // The last history entry holds the deal's moves. Only moves into the talon are counted: there
    // must be three, each of 3 frames, the first taken from pile 0.
    for (const auto& m : t.g().moves.history.back()) {
        const auto* mv = std::get_if<AMoveMove>(&m);
        if (!mv || mv->to_stack_id != t.talon().id) continue;
        EXPECT_EQ(mv->frames, 3) << "the piles are gathered at a steady pace";
        if (gathered == 0) {
            EXPECT_EQ(mv->from_stack_id, t.row(0).id) << "the left pile first";
        }
        ++gathered;
    }
    EXPECT_EQ(gathered, 3);
    // Right and Left highlights no pair, not even two 4s.
    EXPECT_FALSE(t.g().shallHighlightMatch(t.row(0), *t.card(HEART, 4), t.row(1), *t.card(CLUB, 4)));
}

// ------------------------------------------------------------ The Last Monarch

TEST(LastMonarch, ACardCapturesOnlyTheCardsAboveBelowLeftAndRight) {
    for (int id : {152, 663}) {
        Table t(id);
        t.clear();
        for (int i = 0; i < 52; ++i) {
            for (int j = 0; j < 52; ++j) {
                if (i == j) continue;
                t.place(t.row(j), {{HEART, 5}});
                t.place(t.row(i), {{CLUB, 9}});
                // Cells run 13 to a row over four rows. A capture needs the same column and a
                // distance of 13, or the same row and a distance of 1. Cells 12 and 13 differ by
                // one but sit on different rows, so they do not qualify.
                const bool expected = (i % 13 == j % 13 && std::abs(i - j) == 13) || (i / 13 == j / 13 && std::abs(i - j) == 1);
                EXPECT_EQ(t.accepts(t.row(j), t.row(i)), expected) << id << ": from cell " << i << " onto cell " << j;
            }
        }
    }
}

TEST(LastMonarch, ACapturedCardGoesToItsFoundationElseToAnEmptyReserve) {
    Table t(152);
    t.clear();
    t.place(t.row(0), {{HEART, ACE}});
    t.place(t.row(1), {{CLUB, 9}});
    // The captured Heart Ace goes to foundation 2, and the capturing Club 9 takes its cell.
    t.row(1).playMoveMove(1, t.row(0));
    EXPECT_EQ(t.foundation(2).cards.size(), 1u) << "the Ace went home although the reserves are empty";
    EXPECT_EQ(t.row(0).cards.back(), t.card(CLUB, 9));
    EXPECT_TRUE(t.row(1).cards.empty()) << "the cell stays empty";
    t.g().undo();
    EXPECT_EQ(t.row(0).cards.back(), t.card(HEART, ACE));
    EXPECT_EQ(t.row(1).cards.back(), t.card(CLUB, 9));

    t.row(0).cards.clear();
    t.place(t.row(0), {{HEART, 7}});
    // A Heart 7 has no foundation to go to yet, so the capture sends it to reserve 0.
    t.row(1).playMoveMove(1, t.row(0));
    EXPECT_EQ(t.reserve(0).cards.back(), t.card(HEART, 7));
    // Filling reserves 1 to 3 leaves no reserve empty.
    for (int i = 1; i < 4; ++i) t.place(t.reserve(i), {{SPADE, i + 1}});
    t.place(t.row(2), {{DIAMOND, 8}});
    EXPECT_FALSE(t.accepts(t.row(2), t.row(0))) << "no foundation and no reserve for the card";
    // An Ace placed in the grid cannot be clicked, double-clicked or dragged home or to a reserve;
    // it leaves only by being captured.
    t.place(t.row(3), {{HEART, ACE}});
    EXPECT_EQ(t.row(3).clickHandler(nullptr), 0);
    EXPECT_EQ(t.row(3).doubleclickHandler(nullptr), 0) << "an Ace in the grid stays until captured";
    EXPECT_FALSE(t.accepts(t.reserve(0), t.row(3)));
    EXPECT_FALSE(t.accepts(t.foundation(2), t.row(3)));
}

TEST(LastMonarch, AReserveCardGoesUpByAClickAndTheGameIsWonWithOneCardLeft) {
    Table t(152);
    t.clear();
    t.place(t.foundation(0), {{CLUB, ACE}});
    t.place(t.reserve(1), {{CLUB, 1}});
    // The Club two (rank 1) in reserve 1 follows the Club Ace on foundation 0, so a click sends it
    // up and returns 1. The foundation gives nothing back to the grid.
    EXPECT_EQ(t.reserve(1).clickHandler(nullptr), 1);
    EXPECT_EQ(t.foundation(0).cards.size(), 2u);
    EXPECT_FALSE(t.accepts(t.row(0), t.foundation(0)));
    t.clear();
    // Every card except the King of Diamonds (suit 3, rank 12) goes onto its suit's foundation;
    // that King alone in cell 20 counts as a win.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            if (suit != 3 || rank != 12) t.place(t.foundation(suit), {{suit, rank}});
    t.place(t.row(20), {{DIAMOND, KING}});
    EXPECT_TRUE(t.g().isGameWon());
}

TEST(LastMonarch, TheSecondGameRefillsTheCellLeftAndSendsASecondAceToTheSecondFoundation) {
    Table t(663);
    t.clear();
    // With two decks, put takes the first Club Ace it finds for foundation 0 and the other copy
    // for cell 13.
    t.put(t.foundation(0), CLUB, ACE);
    t.put(t.row(13), CLUB, ACE);
    t.put(t.row(26), SPADE, 9);
    t.place(t.talon(), {{DIAMOND, 2, false}});
    // The Spade 9 in cell 26, directly below cell 13, captures the second Ace, which goes to
    // foundation 4. Cell 26, left empty by the capturer, is refilled with the Diamond, face up,
    // from the talon.
    t.row(26).playMoveMove(1, t.row(13));
    EXPECT_EQ(t.foundation(4).cards.size(), 1u);
    EXPECT_EQ(t.row(26).cards.back(), t.card(DIAMOND, 2));
    EXPECT_TRUE(t.row(26).cards.back()->face_up);
}

// The demonstration's win rate over 50 deals of each game: run by hand with
// --gtest_also_run_disabled_tests.
TEST(MonteCarloDemo, DISABLED_WinRates) {
    // Collects the family's ids from its registration function and prints the win rate of each.
    gamestest::printDemoWinRates(gamestest::familyIds({registerMonteCarloGames}));
}

}  // namespace
}  // namespace test_montecarlo
}  // namespace tavro
