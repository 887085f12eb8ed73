// The FreeCell family on the headless front end: its registrations, deals,
// pile-move limits, and its solver: board text, command line, solutions
// replayed to a won game, and boards exported and imported.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/solver/solver.h"
#include "games/freecell.h"
#include "games_test_util.h"
#include "../support/paths.h"

namespace tavro {
namespace {

using gamestest::Played;
using testing_cards::C;

std::vector<std::size_t> sizes(const StackList& stacks) {
    std::vector<std::size_t> out;
    for (const Stack* s : stacks) out.push_back(s->cards.size());
    return out;
}

TEST(FreeCellFamily, Registrations) {
    GameManager gm;
    registerFreeCellGames(gm);
    struct Row {
        int id;
        const char* name;
        int flags;
        int decks;
        int skill;
    };
    using namespace GI;
    const Row rows[] = {
        {8, "FreeCell", 0, 1, SL_SKILL},
        {5, "Relaxed FreeCell", GT_RELAXED, 1, SL_SKILL},
        {1900, "FreeCell (2 Reserves)", 0, 1, SL_SKILL},
        {1901, "FreeCell (No Reserve)", 0, 1, SL_SKILL},
        {46, "ForeCell", 0, 1, SL_MOSTLY_SKILL},
        {336, "Challenge FreeCell", 0, 1, SL_SKILL},
        {337, "Super Challenge FreeCell", 0, 1, SL_SKILL},
        {364, "Seven by Four", 0, 1, SL_SKILL},
        {365, "Seven by Five", 0, 1, SL_SKILL},
        {383, "Bath", 0, 1, SL_SKILL},
        {542, "KingCell", 0, 1, SL_MOSTLY_SKILL},
        {448, "Repair", 0, 2, SL_MOSTLY_SKILL},
    };
    ASSERT_EQ(gm.getAllGames().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const GameInfo* gi = gm.getAllGames()[i];
        EXPECT_EQ(gi->id, r.id);
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->si.game_type, GT_FREECELL) << r.name;
        EXPECT_EQ(gi->si.game_flags & (GT_OPEN | GT_RELAXED), GT_OPEN | r.flags) << r.name;
        EXPECT_EQ(gi->decks, r.decks) << r.name;
        EXPECT_EQ(gi->redeals, 0) << r.name;
        EXPECT_EQ(gi->skill_level, r.skill) << r.name;
        // The database's solver list and the class agree.
        Played p(*gi);
        EXPECT_TRUE(gi->gameclass.has_solver) << r.name;
        EXPECT_TRUE(p.game->getSolverClass()) << r.name;
    }
    EXPECT_EQ(gm.get(8)->altnames, std::vector<std::string>{"Four Free"});
}

// The dealt counts are declared in the conformance sweep.
TEST(FreeCellFamily, RepairHasTwoFoundationsPerSuitSideBySide) {
    Played repair(448);
    std::vector<int> suits;
    for (const Stack* f : repair.game->s.foundations) suits.push_back(f->cap.suit);
    EXPECT_EQ(suits, (std::vector<int>{CLUB, CLUB, SPADE, SPADE, HEART, HEART, DIAMOND, DIAMOND}));
}

TEST(FreeCellFamily, ChallengeDealsTwosAndAcesFirst) {
    for (const int id : {336, 337}) {
        Played p(id);
        p.deal("2024");
        std::vector<std::pair<int, int>> bottoms;
        for (const Stack* r : p.game->s.rows) bottoms.emplace_back(r->cards.front()->rank, r->cards.front()->suit);
        EXPECT_EQ(bottoms, (std::vector<std::pair<int, int>>{{1, CLUB}, {1, SPADE}, {1, HEART}, {1, DIAMOND},
                                                             {ACE, CLUB}, {ACE, SPADE}, {ACE, HEART}, {ACE, DIAMOND}}));
    }
}

// A table of the game with every card in the talon but the ones placed.
struct Bare : Played {
    explicit Bare(int id) : Played(id) {
        deal("1");
        for (Stack* s : game->allstacks)
            while (s != game->s.talon && !s->cards.empty()) game->s.talon->addCard(s->removeCard());
    }
    Stack& row(int i) { return *game->s.rows.at(static_cast<std::size_t>(i)); }
    // Rows 0 (the source) and 1 (the target) are left alone; of the others
    // the last `empty_rows` stay empty; all but `free_cells` reserves are taken.
    void fill(int empty_rows, int free_cells) {
        const int n = static_cast<int>(game->s.rows.size());
        for (int i = 2; i < n - empty_rows; ++i) place(row(i), {{HEART, i - 2}});
        for (int i = free_cells; i < static_cast<int>(game->s.reserves.size()); ++i)
            place(*game->s.reserves[static_cast<std::size_t>(i)], {{HEART, 8 + i}});
    }
};

TEST(FreeCellFamily, PileMovesFollowTheFreeCellsAndEmptyRows) {
    struct Case {
        int id;
        int empty_rows;  // empty rows on the table, the target included when it is empty
        int free_cells;
        int onto_card;   // the largest pile that goes onto a fitting card
        int onto_empty;  // the largest pile that goes into an empty row; 0: not tried
    };
    const Case cases[] = {
        {8, 1, 1, 4, 2},
        {1901, 0, 0, 1, 0},
        {1901, 2, 0, 4, 2},
        {46, 2, 1, 2, 2},   // ForeCell: the free cells alone count
        {337, 2, 1, 2, 2},  // Super Challenge FreeCell
        {383, 2, 1, 2, 2},  // Bath
        {542, 2, 1, 2, 2},  // KingCell
        {5, 0, 0, 99, 0},   // Relaxed FreeCell: any sequence
        {448, 0, 0, 99, 0}, // Repair
    };
    for (const auto& c : cases) {
        for (const bool empty_target : {false, true}) {
            if (empty_target && c.onto_empty == 0) continue;
            const int limit = empty_target ? c.onto_empty : c.onto_card;
            for (int n = 1; n <= 10; ++n) {
                Bare b(c.id);
                b.fill(empty_target ? c.empty_rows - 1 : c.empty_rows, c.free_cells);
                // n cards from a red Queen down, onto a black King or into the empty row.
                std::vector<C> moving;
                for (int k = 0; k < n; ++k) moving.push_back({k % 2 ? SPADE : DIAMOND, QUEEN - k});
                b.place(b.row(0), moving);
                if (!empty_target) b.place(b.row(1), {{CLUB, KING}});
                const CardList cards(b.row(0).cards.begin(), b.row(0).cards.end());
                const bool moves = b.row(0).canMoveCards(cards) && b.row(1).acceptsCards(&b.row(0), cards);
                const std::string what = b.game->gameinfo.name + ": " + std::to_string(n) +
                                         (empty_target ? " cards into an empty row" : " cards onto a card");
                // An empty row that takes only Kings refuses the Queen's pile.
                if (empty_target && b.row(1).cap.base_rank == KING) EXPECT_FALSE(moves) << what;
                else EXPECT_EQ(moves, n <= limit) << what;
            }
        }
    }
    // An empty King-only row takes a King with its pile, within the limit.
    Bare b(383);
    b.fill(1, 1);
    b.place(b.row(0), {{SPADE, KING}, {DIAMOND, QUEEN}});
    EXPECT_TRUE(b.row(1).acceptsCards(&b.row(0), CardList(b.row(0).cards.begin(), b.row(0).cards.end())));
}

// ------------------------------------------------------------------ solver

struct BuiltOrbex {
    std::string saved = settings().ORBX_COMMAND;
    BuiltOrbex() { settings().ORBX_COMMAND = testing_support::buildDir() + "/orbex"; }
    ~BuiltOrbex() { settings().ORBX_COMMAND = saved; }
};

std::unique_ptr<Base_Solver_Hint> adapterOf(Game& game) { return game.getSolverClass()(game, nullptr); }

TEST(FreeCellWithOrbex, BoardTextIsTheDealAndCommandLineTheGame) {
    Played p(8);
    p.deal("ms1");
    const std::string board = adapterOf(*p.game)->calcBoardString();
    EXPECT_EQ(board.substr(0, board.find('\n', board.find('\n') + 1) + 1), "FC: - - - -\nJD KD 2S 4C 3S 6D 6S\n");

    struct Case {
        int id;
        std::vector<std::string> tail;  // after "--max-iters", the limit
    };
    const Case cases[] = {
        {8, {"--decks-num", "1", "--stacks-num", "8", "--freecells-num", "4"}},
        {1901, {"--decks-num", "1", "--stacks-num", "8", "--freecells-num", "0"}},
        {448, {"--decks-num", "2", "--stacks-num", "10", "--freecells-num", "4", "--sequence-move", "unlimited"}},
        {542, {"--decks-num", "1", "--stacks-num", "8", "--freecells-num", "4", "--sequences-are-built-by", "rank",
               "--empty-stacks-filled-by", "kings"}},
        {46, {"--decks-num", "1", "--stacks-num", "8", "--freecells-num", "4", "--empty-stacks-filled-by", "kings"}},
    };
    for (const auto& c : cases) {
        Played g(c.id);
        const auto adapter = adapterOf(*g.game);
        const auto* orbex = dynamic_cast<const Orbex_Hint*>(adapter.get());
        ASSERT_NE(orbex, nullptr);
        const auto args = orbex->solverArguments({4, 19, 0});
        const auto at = std::find(args.begin(), args.end(), "--max-iters");
        ASSERT_NE(at, args.end());
        EXPECT_EQ(std::vector<std::string>(at + 2, args.end()), c.tail) << g.game->gameinfo.name;
    }
}

TEST(FreeCellWithOrbex, SolutionsReplayToAWonGame) {
    BuiltOrbex built;
    struct Case {
        int id;
        const char* deal;
    };
    const Case cases[] = {{8, "ms1"}, {8, "ms617"}, {8, "ms11981"}, {5, "ms3"}, {1900, "ms2"}, {364, "ms4"}};
    for (const auto& c : cases) {
        Played p(c.id);
        p.deal(c.deal);
        std::shared_ptr<Base_Solver_Hint> adapter = adapterOf(*p.game);
        adapter->config({.max_iters = 200000});
        adapter->computeHints();
        EXPECT_EQ(adapter->solver_state, "solved") << p.game->gameinfo.name << " " << c.deal;
        p.game->solver = adapter;
        GameDemo demo{.level = 3, .sleep = 0};
        for (int steps = 0; steps < 2000 && !p.game->isGameWon(); ++steps) {
            const int done = p.game->playOneDemoMove(demo);
            p.game->finishMove();
            p.game->hints.list.reset();
            if (done) break;
        }
        EXPECT_TRUE(p.game->isGameWon()) << p.game->gameinfo.name << " " << c.deal;
    }
}

TEST(FreeCellWithOrbex, UnsolvableDealIsReportedSo) {
    BuiltOrbex built;
    Played p(8);
    p.deal("ms11982");
    auto adapter = adapterOf(*p.game);
    adapter->config({.max_iters = 1000000});
    adapter->computeHints();
    EXPECT_EQ(adapter->solver_state, "unsolved");
    EXPECT_EQ(adapter->getHints(), nullptr);
}

TEST(FreeCellWithOrbex, AnExportedBoardImportsToTheSamePosition) {
    for (const int id : {8, 1900, 448}) {
        Played p(id);
        p.deal("5678");
        Game& g = *p.game;
        // Some cards home and in the free cells, taken from the rows' tops.
        Stack* diamonds = *std::find_if(g.s.foundations.begin(), g.s.foundations.end(),
                                        [](const Stack* f) { return f->cap.suit == DIAMOND; });
        p.place(*diamonds, {{DIAMOND, ACE}, {DIAMOND, 1}});
        for (std::size_t i = 1; i < g.s.reserves.size(); i += 2) {
            if (!g.s.reserves[i]->cards.empty()) continue;
            Stack& from = *g.s.rows[i];
            const AbstractCard* c = from.cards.back();
            p.place(*g.s.reserves[i], {{c->suit, c->rank}});
        }
        const auto adapter = adapterOf(g);
        const std::string board = adapter->exportBoardString();
        const std::string before = testing_cards::cardsDump(g);
        std::istringstream in(board);
        adapter->importFile(in, g);
        EXPECT_EQ(testing_cards::cardsDump(g), before) << g.gameinfo.name << "\n" << board;
    }
}

TEST(FreeCellWithOrbex, FreeCellLineFillsTheNamedCells) {
    Played p(8);
    p.deal("1");
    Game& g = *p.game;
    std::string board = "FC: - 5H -\n";
    for (int suit : {CLUB, SPADE, HEART, DIAMOND}) {
        for (int rank = ACE; rank <= KING; ++rank) {
            if (suit == HEART && rank == 4) continue;
            board += std::string{"A23456789TJQK"[rank], "CSHD"[suit]} + (rank == KING ? "\n" : " ");
        }
    }
    std::istringstream in(board);
    adapterOf(g)->importFile(in, g);
    EXPECT_EQ(sizes(g.s.reserves), (std::vector<std::size_t>{0, 1, 0, 0}));
    EXPECT_EQ(g.s.reserves[1]->cards.back()->suit, HEART);
    EXPECT_EQ(sizes(g.s.rows), (std::vector<std::size_t>{13, 13, 12, 13, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace tavro
