// Sieben bis As and Maze: single cards moved into the empty cells of a grid,
// each next to a neighbour of its suit. Sieben bis As sends its cards home
// from the grid; Maze reads its cells as one endless line of four runs.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

const AbstractCard* topOf(const Stack* s) { return s && !s->cards.empty() ? s->cards.back() : nullptr; }

// The card continues `a` upward by suit, round the corner when `mod` says so.
bool follows(const AbstractCard* a, const AbstractCard& card, int mod) {
    return a && a->suit == card.suit && rankMod(a->rank + 1, mod) == card.rank;
}

// ---------------------------------------------------------------------------
// Sieben bis As

constexpr int COLUMNS = 10;

// A cell of three grid rows of ten: it takes the card above its left
// neighbour or below its right neighbour, by suit, King and Ace adjacent.
struct SiebenBisAs_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!BasicRowStack::acceptsCards(from_stack, cs)) return false;
        const StackList& rows = game->s.rows;
        const int column = id % COLUMNS;
        const AbstractCard& card = *cs.front();
        if (column > 0 && follows(topOf(rows[static_cast<std::size_t>(id - 1)]), card, 13)) return true;
        const AbstractCard* right = column < COLUMNS - 1 ? topOf(rows[static_cast<std::size_t>(id + 1)]) : nullptr;
        return right && right->suit == card.suit && rankMod(right->rank - 1, 13) == card.rank;
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// Seven to King, then the Ace; only from a cell with a gap to its left.
struct SiebenBisAs_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!SS_FoundationStack::acceptsCards(from_stack, cs)) return false;
        const StackList& rows = game->s.rows;
        if (!contains(rows, from_stack) || from_stack->id % COLUMNS == 0) return false;
        return rows[static_cast<std::size_t>(from_stack->id - 1)]->cards.empty();
    }
};

// Drops first, then moves into gaps that the emptied cell would not take back.
struct SiebenBisAs_Hint : CautiousDefaultHint {
    using CautiousDefaultHint::CautiousDefaultHint;
    void computeHints() override {
        StackList free;
        for (Stack* r : game.s.rows)
            if (r->cards.empty()) free.push_back(r);
        for (Stack* r : game.sg.dropstacks) {
            if (r->cards.empty()) continue;
            if (const auto [t, n] = r->canDropCards(game.s.foundations); t) {
                const HintScore s = _getDropCardScore(*r, *t, n);
                addHint(s.score, n, *r, t, s.color);
            }
            const CardList pile{r->cards.back()};
            for (Stack* t : free)
                if (shallMovePile(*r, *t, pile, {})) addHint(50000, 1, *r, t);
        }
    }
};

class SiebenBisAs : public Game {
public:
    explicit SiebenBisAs(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<SiebenBisAs_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + COLUMNS * l.XS, l.YM + 5 * l.YS);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < COLUMNS; ++j)
                s.rows.push_back(&addStack<SiebenBisAs_RowStack>(l.XM + j * l.XS, l.YM + (i + 1) * l.YS,
                                                                 {.max_accept = 1, .max_cards = 1}));
        // The two cards left over never take a card back.
        for (int i = 0; i < 2; ++i)
            s.reserves.push_back(&addStack<ReserveStack>(l.XM + (i + 4) * l.XS, l.YM, {.max_accept = 0}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SiebenBisAs_Foundation>(
                l.XM + (i + 3) * l.XS, l.YM + 4 * l.YS,
                {.suit = i, .base_rank = 6, .mod = 13, .max_move = 0, .max_cards = 8}));
        s.talon = &addStack<InitialDealTalonStack>(l.XM, height - l.YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.reserves});
        // The Sevens go home, and their cells are the first gaps.
        for (Stack* r : s.rows)
            if (!r->cards.empty() && r->cards.back()->rank == 6)
                moveMove(1, *r, *s.foundations.at(static_cast<std::size_t>(r->cards.back()->suit)));
    }
};

// ---------------------------------------------------------------------------
// Maze

constexpr int MAZE_CELLS = 54;

// A cell of the endless line: the card above the card before it by suit (an
// Ace after any Queen), or below the card after it.
struct Maze_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!BasicRowStack::acceptsCards(from_stack, cs)) return false;
        const StackList& rows = game->s.rows;
        const AbstractCard& card = *cs.front();
        const AbstractCard* prev = topOf(rows[static_cast<std::size_t>((id + MAZE_CELLS - 1) % MAZE_CELLS)]);
        const AbstractCard* next = topOf(rows[static_cast<std::size_t>((id + 1) % MAZE_CELLS)]);
        if (prev && ((prev->suit == card.suit && prev->rank + 1 == card.rank) ||
                     (prev->rank == QUEEN && card.rank == ACE)))
            return true;
        return next && next->suit == card.suit && next->rank == card.rank + 1;
    }
    // An empty cell shows nothing: the maze is the cards.
    void prepareBottom() override { prepareInvisibleBottom(); }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

struct Maze_Hint : SiebenBisAs_Hint {
    using SiebenBisAs_Hint::SiebenBisAs_Hint;
};

class Maze : public Game {
public:
    explicit Maze(const GameInfo& gi) : Game(gi) {
        GAME_VERSION = 2;
        Hint_Class = hintKind<Maze_Hint>();
    }
    void createGame() override {
        Layout l(*this, {.card_x_space = 4, .card_y_space = 4});
        const int w = l.XM + 9 * l.XS, h = l.YM + 6 * l.YS;
        setSize(w, h);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 9; ++j)
                s.rows.push_back(&addStack<Maze_RowStack>(l.XM + j * l.XS, l.YM + i * l.YS,
                                                          {.max_accept = 1, .max_cards = 1}));
        s.talon = &addStack<InitialDealTalonStack>(w - l.XS + 1, h - l.YS);
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));  // the Kings, out of play
        l.defaultStackGroups();
    }
    void startGame() override {
        int frames = 0;
        for (int i = 0; i < MAZE_CELLS - 2; ++i) {
            if (s.talon->cards.back()->rank == KING) {
                s.talon->dealRow({.rows = StackList{s.internals.at(0)}, .frames = 0});
                continue;
            }
            if (frames == 0 && i >= 36) {
                startDealSample();
                frames = -1;
            }
            s.talon->dealRow({.rows = StackList{s.rows[static_cast<std::size_t>(i)]}, .frames = frames});
        }
    }
    // Four runs Ace to Queen by suit, each in twelve cells without a gap,
    // read round the end of the maze; the gaps lie anywhere between them.
    bool isGameWon() const override {
        std::vector<const Stack*> full;
        for (const Stack* r : s.rows)
            if (!r->cards.empty()) full.push_back(r);
        if (full.size() != 48) return false;
        const auto first_ace = std::find_if(full.begin(), full.end(),
                                            [](const Stack* r) { return r->cards.back()->rank == ACE; });
        const std::size_t start = static_cast<std::size_t>(first_ace - full.begin());
        for (std::size_t run = 0; run < 4; ++run) {
            const std::size_t j = start + 12 * run;
            const Stack* a = full[j % 48];
            const Stack* q = full[(j + 11) % 48];
            if ((q->id - a->id + MAZE_CELLS) % MAZE_CELLS != 11) return false;
            CardList cards;
            for (std::size_t k = 0; k < 12; ++k) cards.push_back(full[(j + k) % 48]->cards.back());
            if (cards.front()->rank != ACE || cards.back()->rank != QUEEN) return false;
            if (!isSameSuitSequence(cards, 8192, 1)) return false;
        }
        return true;
    }
};

}  // namespace

void registerSiebenBisAsGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Only the grid's Sevens go home at the deal; one dealt to a reserve waits there.
    registerTable(gm, {
        game<SiebenBisAs>({.id = 118, .name = n_("Sieben bis As"), .game_type = GT_MONTANA | GT_OPEN | GT_STRIPPED,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.foundations = anyCounts(4), .rows = anyCounts(30), .reserves = same(2, 1)}}),
        game<Maze>({.id = 144, .name = n_("Maze"), .game_type = GT_MONTANA | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 48}, .dealt = {.rows = spread(54, 48)}}),
    });
}

}  // namespace tavro
