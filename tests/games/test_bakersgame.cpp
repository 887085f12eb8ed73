// The Baker's Game family on the headless front end: its registrations,
// same-suit pile moves, tables of its own, Penguin's base card, Flipper's
// turning rows, and its solver settings against the real orbex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "games/freecell.h"
#include "games_test_util.h"

namespace tavro {
void registerBakersGameGames(GameManager& gm);

namespace test_bakersgame {
namespace {

using gamestest::Dealt;
using testing_cards::C;

// Copies a stack's cards into the CardList form that canMoveCards and acceptsCards take, so a
// whole stack can be tested as one pile.
CardList all(const Stack& s) { return CardList(s.cards.begin(), s.cards.end()); }

TEST(BakersGameFamily, Registrations) {
    GameManager gm;
    // FreeCell games are registered first and the count is taken before Baker's Game registers, so
    // entry before + i must be rows[i]; this relies on registration appending in table order.
    registerFreeCellGames(gm);
    const std::size_t before = gm.getAllGames().size();
    registerBakersGameGames(gm);
    using namespace GI;
    struct Row {
        int id;
        const char* name;
        int flags;
        int skill;
    };
    const Row rows[] = {
        {45, "Baker's Game", 0, SL_SKILL},
        {26, "King Only Baker's Game", 0, SL_SKILL},
        {258, "Eight Off", 0, SL_MOSTLY_SKILL},
        {9, "Seahaven Towers", 0, SL_SKILL},
        {6, "Relaxed Seahaven Towers", GT_RELAXED, SL_SKILL},
        {64, "Penguin", 0, SL_MOSTLY_SKILL},
        {427, "Opus", 0, SL_MOSTLY_SKILL},
        {629, "Tuxedo", 0, SL_MOSTLY_SKILL},
        {713, "Flipper", GT_ORIGINAL, SL_MOSTLY_SKILL},
    };
    ASSERT_EQ(gm.getAllGames().size() - before, std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const GameInfo* gi = gm.getAllGames()[before + i];
        EXPECT_EQ(gi->id, r.id);
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->si.game_type, GT_FREECELL) << r.name;
        // Only the three flags named in the mask are compared; every entry must carry GT_OPEN plus
        // its own flag from the table, and any other bits are ignored.
        EXPECT_EQ(gi->si.game_flags & (GT_OPEN | GT_RELAXED | GT_ORIGINAL), GT_OPEN | r.flags) << r.name;
        EXPECT_EQ(gi->decks, 1) << r.name;
        EXPECT_EQ(gi->redeals, 0) << r.name;
        EXPECT_EQ(gi->skill_level, r.skill) << r.name;
        // Flipper (713) is the only game in the table without a solver.
        EXPECT_EQ(gi->gameclass.has_solver, r.id != 713) << r.name;
        EXPECT_TRUE(gamestest::hasRulesPage(*gi)) << "no rules page for " << r.name;
    }
    EXPECT_EQ(gm.get(9)->altnames, (std::vector<std::string>{"Sea Towers", "Tours du Alice", "Towers"}));
    EXPECT_EQ(gm.get(64)->altnames, std::vector<std::string>{"Beak and Flipper"});
}

// A same-suit pile from a Queen down onto the King of spades, with some of
// the cells and rows taken: whether it may move.
bool pileMoves(int id, int n, int free_cells, int empty_rows, bool empty_target) {
    // Rows 0 and 1 are source and target; rows from 2 on get a club, except the last few left
    // empty, and when the target is empty it counts as one of the empty rows. For example, Baker's
    // Game with 3 cells and 1 empty row over a King allows (3+1)*2 = 8 cards, but into an empty
    // target only 3+1 = 4.
    Dealt d(id);
    d.clear();
    const int rows = static_cast<int>(d.g().s.rows.size());
    for (int i = 2; i < rows - (empty_target ? empty_rows - 1 : empty_rows); ++i) d.place(d.row(i), {{CLUB, i}});
    // The first free_cells reserves stay empty and the rest hold a heart.
    for (int i = free_cells; i < static_cast<int>(d.g().s.reserves.size()); ++i) d.place(d.reserve(i), {{HEART, i}});
    std::vector<C> pile;
    // Spades from the Queen down, so n = 12 reaches the Ace and the whole run is tested.
    for (int k = 0; k < n; ++k) pile.push_back({SPADE, QUEEN - k});
    d.place(d.row(0), pile);
    if (!empty_target) d.place(d.row(1), {{SPADE, KING}});
    const CardList cards = all(d.row(0));
    // A pile counts as moving only if the source lets it go and the target takes it.
    return d.row(0).canMoveCards(cards) && d.row(1).acceptsCards(&d.row(0), cards);
}

TEST(BakersGameFamily, SameSuitPilesFollowTheCells) {
    struct Case {
        int id;
        int free_cells;
        int empty_rows;
        bool empty_target;
        int limit;  // the largest pile that moves
    };
    const Case cases[] = {
        {45, 3, 1, false, 8}, {45, 3, 1, true, 4},  // Baker's Game doubles for every empty row
        {26, 3, 0, false, 4}, {26, 3, 2, false, 4}, // King Only: the free cells alone
        {9, 2, 3, false, 3},                         // Seahaven Towers
        {6, 0, 0, false, 12},                        // Relaxed Seahaven Towers: any run
    };
    // Sizes 1 to 12 are all tried, so each case fixes the exact largest pile, not just one size.
    for (const auto& c : cases)
        for (int n = 1; n <= 12; ++n)
            EXPECT_EQ(pileMoves(c.id, n, c.free_cells, c.empty_rows, c.empty_target), n <= c.limit)
                << c.id << ": " << n << " cards, " << c.free_cells << " cells, " << c.empty_rows << " empty rows";
    // The King-only rule refuses the Queen into an empty row even with all four cells free.
    EXPECT_FALSE(pileMoves(26, 1, 4, 1, true)) << "a Queen into a King-only row";
}

TEST(BakersGameFamily, SeahavenFoundationsFlankTheCells) {
    Dealt d(9);
    const auto x = [&](int suit) { return d.foundation(suit).x; };
    EXPECT_LT(x(SPADE), x(HEART));
    EXPECT_LT(x(HEART), d.reserve(0).x);
    EXPECT_GT(x(DIAMOND), d.reserve(3).x);
    EXPECT_GT(x(CLUB), x(DIAMOND));
    // The outer foundations line up with the first and last rows.
    EXPECT_EQ(x(SPADE), d.row(0).x);
    EXPECT_EQ(x(CLUB), d.row(9).x);
}

TEST(BakersGameFamily, TuxedoRowsGoRoundTheCornerAndFoundationsKeepTheirCards) {
    Dealt d(629);
    d.clear();
    d.place(d.row(0), {{HEART, ACE}});
    d.place(d.row(1), {{HEART, KING}});
    // An Ace on a row takes a King, which is building round the corner.
    EXPECT_TRUE(d.row(0).acceptsCards(&d.row(1), all(d.row(1))));
    d.place(d.foundation(CLUB), {{CLUB, ACE}});
    EXPECT_FALSE(d.foundation(CLUB).canMoveCards(all(d.foundation(CLUB))));
}

TEST(BakersGameFamily, PenguinBaseCardsAndTheirSavedId) {
    for (const char* number : {"1", "2", "3", "31999", "123456"}) {
        Dealt d(64, number);
        const AbstractCard* base = d.row(0).cards.front();
        int home = 0;
        for (const Stack* f : d.g().s.foundations) {
            // Every foundation's base rank equals the rank of row 0's first card, which is the
            // base card.
            EXPECT_EQ(f->cap.base_rank, base->rank);
            for (const AbstractCard* c : f->cards) home += c->rank == base->rank && c->suit != base->suit;
        }
        EXPECT_EQ(home, 3) << number;
        // Rows build from one rank below the base, wrapping: a base of 0 gives (0 + 12) % 13 = 12.
        for (const Stack* r : d.g().s.rows) EXPECT_EQ(r->cap.base_rank, (base->rank + 12) % 13);
    }
    // An empty row takes only the rank below the base.
    Dealt d(64);
    const int base = d.foundation(0).cap.base_rank;
    d.clear();
    // One rank below the base is accepted into an empty row, and two below is refused.
    d.place(d.reserve(0), {{CLUB, (base + 12) % 13}});
    d.place(d.reserve(1), {{CLUB, (base + 11) % 13}});
    EXPECT_TRUE(d.row(0).acceptsCards(&d.reserve(0), all(d.reserve(0))));
    EXPECT_FALSE(d.row(0).acceptsCards(&d.reserve(1), all(d.reserve(1))));

    // The base card's id is saved; one the game does not have is damage.
    gamestest::Played p(64);
    p.deal("77");
    const std::string file = testing::TempDir() + "/penguin.tvo";
    p.game->_saveGame(file);
    gamestest::replaceLastSavedValue(file, Value(999));
    EXPECT_THROW(p.game->_loadGame(file), ReadError);
}

TEST(BakersGameFamily, FlipperRowsTurnWithTheirCell) {
    Dealt d(713);
    Game& g = d.g();
    // The top card of row 2 must start face up, or the turn below proves nothing.
    ASSERT_TRUE(d.row(2).cards.back()->face_up);
    g.startMoves();
    // The move is wrapped in startMoves and finishMove, so the row turning happens when the move
    // finishes. Filling reserve 2 turns row 2 face down.
    d.row(5).moveMove(1, d.reserve(2));
    g.finishMove();
    EXPECT_FALSE(d.row(2).cards.back()->face_up);
    // A copy of the hidden top card is used, so the refusal can come only from the face-down
    // state.
    d.place(d.reserve(3), {{d.row(2).cards.back()->suit, d.row(2).cards.back()->rank}});
    EXPECT_FALSE(d.row(2).acceptsCards(&d.reserve(3), all(d.reserve(3)))) << "a face-down row takes nothing";
    g.startMoves();
    // Emptying reserve 2 into another cell turns row 2 face up again.
    d.reserve(2).moveMove(1, d.reserve(4));
    g.finishMove();
    EXPECT_TRUE(d.row(2).cards.back()->face_up);
}

TEST(BakersGameWithOrbex, SolutionsReplayToAWonGame) {
    // Each game is tried on two deals, and Flipper is left out because it has no solver.
    gamestest::expectSolvedAndWon({{45, "1"}, {45, "2"}, {26, "2"}, {26, "3"}, {258, "1"}, {258, "2"}, {9, "1"}, {9, "2"},
                                   {6, "1"}, {6, "2"}, {64, "1"}, {64, "2"}, {427, "1"}, {427, "2"}, {629, "1"}, {629, "2"}});
}

// The DISABLED_ prefix keeps gtest from running this by default.
TEST(BakersGameDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("45 26 258 9 6 64 427 629 713"); }

}  // namespace
}  // namespace test_bakersgame
}  // namespace tavro
