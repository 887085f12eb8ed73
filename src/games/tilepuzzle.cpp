// The tile puzzle: a picture cut into N x N pieces, dealt shuffled; a piece
// dropped on another cell changes places with that cell's piece.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/pokersquare.h"

namespace tavro {

namespace {

// A cell: its piece is dragged onto another cell and the two swap.
class TilePuzzle_RowStack : public OpenStack {
public:
    using OpenStack::OpenStack;
    // Every drop becomes a swap; the given frames and shadow are ignored in favour of -1 and 0.
    void moveMove(int ncards, Stack& to_stack, int, int) override { _swapPairMove(ncards, to_stack, -1, 0); }
    void _swapPairMove(int n, Stack& other_stack, int frames = -1, int shadow = -1) {
        // The game's first internal stack, the invisible one createGame adds, holds a card during
        // the swap.
        swapPairMove(*game, *this, other_stack, *game->s.internals.at(0), n, frames, shadow);
    }
};

// A misplaced piece goes to its own cell.
class TilePuzzle_Hint : public AbstractHint {
public:
    using AbstractHint::AbstractHint;
    void computeHints() override {
        const StackList& cells = game.s.rows;
        for (Stack* r : cells) {
            // A piece's rank is the id of its home cell; pieces already home and empty cells are
            // skipped.
            if (r->cards.empty() || r->cards.back()->rank == r->id) continue;
            const auto home = static_cast<std::size_t>(r->cards.back()->rank);
            // A rank past the last cell gets no hint; every other misplaced piece gets the same
            // score, 5000.
            if (home < cells.size()) addHint(5000, 1, *r, cells[home]);
        }
    }
};

class TilePuzzle : public Game {
public:
    explicit TilePuzzle(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<TilePuzzle_Hint>(); }

    void createGame() override {
        Layout l(*this);
        // The grid side is the square root of the piece count: 16 pieces give a 4 x 4 grid.
        const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(gameinfo.ncards))));
        setSize(2 * l.XM + n * l.CW, 2 * l.YM + n * l.CH);
        // Cells go row by row, so cell (r, c) has id r * n + c, and being added first its id is
        // also its index in s.rows, as the hint needs.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                s.rows.push_back(&addStack<TilePuzzle_RowStack>(l.XM + c * l.CW, l.YM + r * l.CH,
                                                                {.max_move = 1, .max_accept = 1, .max_cards = 2}));
        // The talon and the swap stack sit off the table, at negative x.
        s.talon = &addStack<InitialDealTalonStack>(-2 * l.XS, 0);
        s.internals.push_back(&addStack<InvisibleStack>(-2 * l.XS, 0));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.frames = 3});
        stopSamples();
    }
    bool isGameWon() const override {
        // While the game is busy the puzzle is never reported solved.
        if (busy) return false;
        return std::all_of(s.rows.begin(), s.rows.end(),
                           [](const Stack* r) { return !r->cards.empty() && r->cards.back()->rank == r->id; });
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& card1, const Stack&,
                             const AbstractCard& card2) const override {
        // Pieces with consecutive numbers highlight each other, wherever they lie.
        return std::abs(card1.rank - card2.rank) == 1;
    }
};

std::vector<int> pieces(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    // The numbers 0 to n - 1 become the game's trumps, one card per piece.
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

}  // namespace

void registerTilePuzzleGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Registers eight sizes, 3 x 3 to 10 x 10, with ids 22353 to 22360 and 9 to 100 pieces.
    for (int n = 3; n <= 10; ++n) {
        const std::string name = "Tile Puzzle " + std::to_string(n) + "x" + std::to_string(n);
        registerTable(gm, {game<TilePuzzle>({.id = 22350 + n, .name = name, .game_type = GT_PUZZLE_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_SKILL, .si = {.decks = 1, .ncards = n * n}, .category = GC_PUZZLE,
            .subcategory = n, .short_name = name, .suits = std::vector<int>{}, .ranks = std::vector<int>{},
            .trumps = pieces(n * n), .rules_filename = "tilepuzzle.html",
            .dealt = {.talon = 0, .rows = same(n * n, 1)}})});
    }
}

}  // namespace tavro
