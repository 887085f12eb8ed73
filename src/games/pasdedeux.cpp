// Pas de Deux: one deck in a grid whose every cell is the home of one card,
// sorted by swaps; the other deck, turned card by card, names the one grid
// card that may move.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

constexpr int COLUMNS = 13;

// A grid card's home: column by rank, grid row by suit.
bool atHome(const Stack& cell, const AbstractCard& card) {
    return card.rank == cell.id % COLUMNS && card.suit == cell.id / COLUMNS;
}

bool sameLine(const Stack& a, const Stack& b) {
    return a.id % COLUMNS == b.id % COLUMNS || a.id / COLUMNS == b.id / COLUMNS;
}

// A cell of the grid; the cells are the game's first stacks, so that a
// cell's stack id is its place. The card the waste names trades places with
// any card of its column or grid row, and the next card is turned.
struct PasDeDeux_RowStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool canMoveCards(const CardList& cs) const override {
        if (!ReserveStack::canMoveCards(cs)) return false;
        const Stack* waste = game->s.waste;
        if (waste->cards.empty() || !waste->cards.back()->face_up) return false;
        const AbstractCard& named = *waste->cards.back();
        return cs.front()->suit == named.suit && cs.front()->rank == named.rank;
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return ReserveStack::acceptsCards(from_stack, cs) && contains(game->s.rows, from_stack) &&
               sameLine(*from_stack, *this);
    }
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        _swapPairMove(ncards, to_stack, frames, 0);
        Game& g = *game;
        if (g.s.talon->canDealCards())
            g.s.talon->dealCards();
        else
            g.flipMove(*g.s.waste);  // the last card of the last round: play ends
    }
    void _swapPairMove(int, Stack& other, int frames = -1, int shadow = -1) {
        Game& g = *game;
        const StateScope state(g, S_FILL);
        Stack& swap = *g.s.internals.at(0);
        g.moveMove(1, *this, swap, 0);
        g.moveMove(1, other, *this, frames, shadow);
        g.moveMove(1, swap, other, 0);
    }
    // A right click on a cell brings the named card here, when it may come.
    int quickPlayHandler(const Event*, const StackList* = nullptr, const StackList* = nullptr) override {
        for (Stack* r : game->s.rows) {
            if (r->cards.empty() || !r->canMoveCards({r->cards.back()})) continue;
            if (!acceptsCards(r, {r->cards.back()})) return 0;
            r->playMoveMove(1, *this);
            return 1;
        }
        return 0;
    }
    ImageRef getBottomImage() const override {
        if (!game->app || !game->app->images) return nullptr;
        return game->app->images->getSuitBottom(id / COLUMNS);
    }
};

// The turned cards of the other deck; they never move.
struct PasDeDeux_Waste : WasteStack {
    using WasteStack::WasteStack;
    bool canFlipCard() const override { return false; }
};

// Scores a swap by how much nearer home it brings both cards, the named one
// weighing more; less when the other card's name has already passed this round.
struct PasDeDeux_Hint : AbstractHint {
    using AbstractHint::AbstractHint;
    static int getDistance(const Stack& stack, const AbstractCard& card) {
        return (card.rank != stack.id % COLUMNS) + (card.suit != stack.id / COLUMNS);
    }
    void computeHints() override {
        const StackList& rows = game.s.rows;
        Stack* r = nullptr;
        for (Stack* c : rows)
            if (!c->cards.empty() && c->canMoveCards({c->cards.back()})) {
                r = c;
                break;
            }
        if (!r) return;
        const int column = r->id % COLUMNS, line = r->id / COLUMNS;
        StackList targets;
        for (int i = 0; i < 4; ++i) targets.push_back(rows[static_cast<std::size_t>(column + i * COLUMNS)]);
        for (int i = 0; i < COLUMNS; ++i) targets.push_back(rows[static_cast<std::size_t>(line * COLUMNS + i)]);
        const AbstractCard& rc = *r->cards.back();
        const Stack& waste = *game.s.waste;
        for (Stack* t : targets) {
            if (t == r || t->cards.empty()) continue;
            const AbstractCard& tc = *t->cards.back();
            const int r1 = getDistance(*r, rc), t1 = getDistance(*t, tc);
            const int r2 = getDistance(*t, rc), t2 = getDistance(*r, tc);
            int rw = game.s.talon->round >= 2 ? 4 : 3;
            const int tw = 2;
            const AbstractCard* twin = game.cards.at(static_cast<std::size_t>(tc.id - 52)).get();
            if (contains(waste.cards, twin)) rw -= 1;
            const int score = (rw * r1 + tw * t1 - (rw * r2 + tw * t2)) * 1000;
            if (score > 0) addHint(score, 1, *r, t);
        }
    }

private:
    static bool contains(const CardList& list, const AbstractCard* card) {
        for (const AbstractCard* c : list)
            if (c == card) return true;
        return false;
    }
};

class PasDeDeux : public Game {
public:
    explicit PasDeDeux(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<PasDeDeux_Hint>(); }
    void createGame() override {
        Layout l(*this, {.card_x_space = 4});
        const int w = l.XM + COLUMNS * l.XS, h = l.YM + 5 * l.YS;
        setSize(w, h);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < COLUMNS; ++j)
                s.rows.push_back(&addStack<PasDeDeux_RowStack>(l.XM + j * l.XS, l.YM + i * l.YS,
                                                               {.max_accept = 1, .max_cards = 2}));
        const int x = w - 2 * l.XS, y = h - l.YS;
        s.talon = &addStack<WasteTalonStack>(x, y, {.max_rounds = 2});
        l.createText(*s.talon, "se");
        l.createRoundText(*s.talon, "ne");
        s.waste = &addStack<PasDeDeux_Waste>(x - l.XS, y, {.max_move = 0});
        l.createText(*s.waste, "sw");
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        l.defaultStackGroups();
    }
    // The second deck ends on top: it is the one dealt to the grid.
    void shuffle() override { shuffleSeparateDecks(); }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.frames = 4});
        s.talon->dealCards();
    }
    bool isGameWon() const override {
        for (const Stack* c : s.rows)
            if (c->cards.size() != 1 || !atHome(*c, *c->cards.back())) return false;
        return true;
    }
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {{s.rows, 1}}; }
};

}  // namespace

void registerPasDeDeuxGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<PasDeDeux>({.id = 153, .name = n_("Pas de Deux"), .game_type = GT_MONTANA | GT_SEPARATE_DECKS,
            .decks = 2, .redeals = 1, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 51, .waste = 1, .rows = same(52, 1)}}),
    });
}

}  // namespace tavro
