// Samegame: a board full of tiles of three to six colours; a click removes a
// tile with every tile of its colour joined to it by edges, when there are at
// least two. Tiles fall into the gaps, and empty columns close up leftwards.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// The defaults describe the 15 by 10 board with three colours; columns times rows must equal
// ncards, which createGame asserts before building anything.
struct SamegameKnobs {
    int columns = 15;
    int rows = 10;
    int colors = 3;
    int ncards = 150;
};

class AbstractSamegameGame;

// A cell of the board; its stack id is column × rows + row.
class Samegame_RowStack : public OpenStack {
public:
    Samegame_RowStack(double x, double y, Game& game, const StackArgs& args = {}) : OpenStack(x, y, game, args) {}
    // Column and row of this cell, set once in createGame; the game's fillStack reads them to find
    // the cells above this one.
    int coln = 0;
    int rown = 0;

    // The cells of this tile's group, breadth first from this one.
    StackList getRemoveStacks() const;
    // Below, above, right, left, as far as the board goes.
    StackList getAdjacent(int playSpace) const;

    // A click on an empty cell returns 0; any other click is consumed, and a tile is sent to the
    // foundation only when its group holds two or more tiles, the rest of the group being taken
    // out by moveMove.
    int clickHandler(const Event*) override {
        if (cards.empty()) return 0;
        if (!game->s.foundations.empty() && getRemoveStacks().size() >= 2)
            playMoveMove(1, *game->s.foundations.front(), -1, -1, false);
        return 1;  // a tile is never dragged
    }
    int rightclickHandler(const Event* event) override { return clickHandler(event); }
    int doubleclickHandler(const Event* event) override { return clickHandler(event); }
    // A lone tile stays; a group leaves through its clicked tile.
    bool canMoveCards(const CardList& cs) const override {
        // Only the top tile of this one-card cell can move, and only as part of a group of two or
        // more.
        return cs.size() == 1 && !cards.empty() && cs.back() == cards.back() && getRemoveStacks().size() >= 2;
    }
    bool acceptsCards(const Stack*, const CardList&) const override { return false; }
    std::pair<Stack*, int> canDropCards(const StackList&) const override { return {nullptr, 0}; }
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
    void fillStack() override;
    std::string getHelp() const override { return _("Tile. Click a group of two or more to remove it."); }
};

// Takes every removed tile.
class Samegame_Foundation : public AbstractFoundationStack {
public:
    // The foundation takes any suit, has no card limit and lets nothing move out, so every removed
    // tile stays there for the rest of the game.
    Samegame_Foundation(double x, double y, Game& game, const StackArgs& args = {})
        : AbstractFoundationStack(x, y, game,
                                  args.filled({.suit = ANY_SUIT, .max_move = 0, .max_cards = UNLIMITED_CARDS})) {}
    // It accepts from any stack; the group-size rule is kept by the row stack before it moves a
    // tile here.
    bool acceptsCards(const Stack*, const CardList&) const override { return true; }
};

// Every tile of a group is a hint, the larger groups first.
class Samegame_Hint : public AbstractHint {
public:
    using AbstractHint::AbstractHint;
    void computeHints() override;
};

class AbstractSamegameGame : public Game {
public:
    explicit AbstractSamegameGame(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Samegame_Hint>();
        RowStack_Class = stackKind<Samegame_RowStack>();
    }
    // One list per column, with the cells ordered top row first; filled in createGame and read by
    // gravity, sliding and getAdjacent.
    std::vector<StackList> cols;

    // The colour is the id modulo the colour count, so with 3 colours ids 0 to 5 give 0,1,2,0,1,2
    // and a 150-tile board holds 50 of each; it is passed in both discarded slots, and
    // getRemoveStacks reads it back as the suit.
    std::unique_ptr<AbstractCard> _createCard(int id, int deck, int, int, int x, int y) override {
        const int colour = id % knobs.colors;
        return Game::_createCard(id, deck, colour, colour, x, y);
    }

    void createGame() override {
        const int columns = knobs.columns, rows = knobs.rows;
        TAVRO_ASSERT_MSG(columns * rows == knobs.ncards, "the board must hold every tile");
        Layout l(*this);
        const int dx = 3, dy = -3;  // the tile's raised edge
        const int cardw = l.CW, cardh = l.CH;
        setSize(l.XM + std::abs(dx) + columns * cardw + l.XM + l.XM, l.YM + std::abs(dy) + rows * cardh + l.YM);
        cols.assign(static_cast<std::size_t>(columns), {});
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r) {
                auto& cell = dynamic_cast<Samegame_RowStack&>(
                    RowStack_Class(l.XM + std::abs(dx) + c * cardw, l.YM + std::abs(dy) + r * cardh, *this,
                                   {.max_cards = 1}));
                cell.CARD_XOFFSET = 0;
                cell.CARD_YOFFSET = 0;
                cell.coln = c;
                cell.rown = r;
                // s.rows grows column by column, so a cell's index is column × rows + row;
                // getAdjacent does its neighbour arithmetic on that order.
                s.rows.push_back(&cell);
                cols[static_cast<std::size_t>(c)].push_back(&cell);
            }
        // The foundation and talon sit at invisible coordinates, so they take no room on the
        // board.
        const auto [ix, iy] = getInvisibleCoords();
        s.foundations.push_back(&addStack<Samegame_Foundation>(ix, iy));
        s.talon = &addStack<InitialDealTalonStack>(ix, iy);
        l.defaultStackGroups();
    }

    void startGame() override {
        const std::size_t n = s.rows.size();
        TAVRO_ASSERT_MSG(s.talon->cards.size() == n, "the talon must hold every tile");
        // All but the last 12 cells are dealt with frames set to 0; only the last 12 are dealt
        // between startDealSample and stopSamples. Every board has at least 150 cells, so the
        // split lies inside s.rows.
        s.talon->dealRow({.rows = StackList(s.rows.begin(), s.rows.end() - 12), .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = StackList(s.rows.end() - 12, s.rows.end())});
        stopSamples();
    }

    // No automatic moves and no quick play.
    AutoStacks getAutoStacks() const override { return {}; }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

    // Gravity: the tiles above the emptied cell drop, keeping their order.
    void fillStack(Stack& stack) override {
        auto& target0 = dynamic_cast<Samegame_RowStack&>(stack);
        Stack* target = &target0;
        const StackList& col = cols.at(static_cast<std::size_t>(target0.coln));
        // It walks upward from the emptied cell; each tile found drops into the current target,
        // which then becomes the cell that tile left, so gaps close and order is kept. Example:
        // row 3 emptied, tiles at rows 1 and 2, row 0 empty: row 2 moves to 3, row 1 moves to 2,
        // and rows 0 and 1 end empty.
        for (int r = target0.rown - 1; r >= 0; --r) {
            Stack* above = col[static_cast<std::size_t>(r)];
            if (above->cards.empty()) continue;
            moveMove(1, *above, *target, 0);
            target = above;
        }
    }

    // Empty columns go to the right; the others keep their rows.
    void slideStacks() {
        // empty counts the empty columns seen so far, and each column holding tiles moves left by
        // that count. Example: with columns 0 and 2 empty, column 1 goes to 0 and column 3 goes to
        // 1. The target column has always been emptied by then, since earlier columns are packed
        // into the lower indexes.
        int empty = 0;
        for (std::size_t c = 0; c < cols.size(); ++c) {
            const StackList& col = cols[c];
            const bool holds = std::any_of(col.begin(), col.end(), [](const Stack* s) { return !s->cards.empty(); });
            if (!holds) {
                ++empty;
                continue;
            }
            if (empty == 0) continue;
            const StackList& to = cols[c - static_cast<std::size_t>(empty)];
            // Rows are copied as they stand; gravity has already packed each column, so the moved
            // column keeps its shape.
            for (std::size_t r = 0; r < col.size(); ++r)
                if (!col[r]->cards.empty()) moveMove(1, *col[r], *to[r], 0);
        }
    }

protected:
    SamegameKnobs knobs;
};

StackList Samegame_RowStack::getAdjacent(int playSpace) const {
    const auto& g = dynamic_cast<const AbstractSamegameGame&>(*game);
    // Sizes are read from cols, so this needs createGame to have run.
    const int rows = static_cast<int>(g.cols.front().size());
    const int columns = static_cast<int>(g.cols.size());
    // Example with 10 rows: playSpace 23 is column 2, row 3, and its neighbours are 24, 22, 33 and
    // 13.
    const int c = playSpace / rows, r = playSpace % rows;
    StackList out;
    const auto at = [&](int i) { return g.s.rows[static_cast<std::size_t>(i)]; };
    if (r < rows - 1) out.push_back(at(playSpace + 1));
    if (r > 0) out.push_back(at(playSpace - 1));
    if (c < columns - 1) out.push_back(at(playSpace + rows));
    if (c > 0) out.push_back(at(playSpace - rows));
    return out;
}

StackList Samegame_RowStack::getRemoveStacks() const {
    StackList group{const_cast<Samegame_RowStack*>(this)};
    // An empty cell is a group of one, so every check for two or more tiles turns it down.
    if (cards.empty()) return group;
    const int colour = cards.back()->suit;
    // A breadth-first flood fill: group doubles as the queue, growing while it is walked, and a
    // neighbour joins when it holds a tile of the same colour and is not in it yet. Example: a
    // clicked red tile with one red neighbour, which has another red neighbour, gives a group of
    // 3.
    for (std::size_t i = 0; i < group.size(); ++i)
        for (Stack* n : getAdjacent(group[i]->id))
            if (!n->cards.empty() && n->cards.back()->suit == colour &&
                std::find(group.begin(), group.end(), n) == group.end())
                group.push_back(n);
    return group;
}

void Samegame_RowStack::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    Game& g = *game;
    // Moves to any stack other than a foundation are passed on as ordinary moves.
    if (!contains(g.s.foundations, &to_stack)) {
        OpenStack::moveMove(ncards, to_stack, frames, shadow);
        return;
    }
    TAVRO_ASSERT_MSG(ncards == 1, "a tile leaves alone");
    // The group is found before any tile leaves, since it is built by reading the tile colours
    // still on the board.
    const StackList group = getRemoveStacks();
    if (group.size() < 2) return;
    auto& sg = dynamic_cast<AbstractSamegameGame&>(g);
    const StateScope fill(g, S_FILL);
    g.updateStackMove(*this, 2 | 16);
    // Every tile leaves first, then gravity runs for each emptied cell, and columns slide last, so
    // each step sees the final gaps left by the one before.
    for (Stack* c : group) g.moveMove(1, *c, to_stack, 0);
    for (Stack* c : group) sg.fillStack(*c);
    sg.slideStacks();
    if (!g.demo) g.playSample("drop", 200);
    g.updateStackMove(*this, 1 | 16);
}

void Samegame_RowStack::fillStack() { game->fillStack(*this); }

void Samegame_Hint::computeHints() {
    for (Stack* r : game.s.rows) {
        if (r->cards.empty()) continue;
        const auto size = dynamic_cast<const Samegame_RowStack&>(*r).getRemoveStacks().size();
        // The score is 100 per tile, so a score above 100 means a group of two or more; a tile in
        // a 3-tile group scores 300.
        const double score = 100.0 * static_cast<double>(size);
        if (score > 100) addHint(score, 1, *r, game.s.foundations.front());
    }
}

// The board sizes; the colours are set by the variants of each.
struct Samegame3_15x10 : AbstractSamegameGame {
    // colors is left out of the initializer, so it falls back to its default of 3; the 4, 5 and 6
    // colour variants set it afterwards.
    explicit Samegame3_15x10(const GameInfo& gi) : AbstractSamegameGame(gi) { knobs = {.columns = 15, .rows = 10, .ncards = 150}; }
};
struct Samegame4_15x10 : Samegame3_15x10 {
    explicit Samegame4_15x10(const GameInfo& gi) : Samegame3_15x10(gi) { knobs.colors = 4; }
};
struct Samegame5_15x10 : Samegame3_15x10 {
    explicit Samegame5_15x10(const GameInfo& gi) : Samegame3_15x10(gi) { knobs.colors = 5; }
};
struct Samegame6_15x10 : Samegame3_15x10 {
    explicit Samegame6_15x10(const GameInfo& gi) : Samegame3_15x10(gi) { knobs.colors = 6; }
};
struct Samegame3_20x10 : AbstractSamegameGame {
    explicit Samegame3_20x10(const GameInfo& gi) : AbstractSamegameGame(gi) { knobs = {.columns = 20, .rows = 10, .ncards = 200}; }
};
struct Samegame4_20x10 : Samegame3_20x10 {
    explicit Samegame4_20x10(const GameInfo& gi) : Samegame3_20x10(gi) { knobs.colors = 4; }
};
struct Samegame5_20x10 : Samegame3_20x10 {
    explicit Samegame5_20x10(const GameInfo& gi) : Samegame3_20x10(gi) { knobs.colors = 5; }
};
struct Samegame6_20x10 : Samegame3_20x10 {
    explicit Samegame6_20x10(const GameInfo& gi) : Samegame3_20x10(gi) { knobs.colors = 6; }
};
struct Samegame3_25x15 : AbstractSamegameGame {
    explicit Samegame3_25x15(const GameInfo& gi) : AbstractSamegameGame(gi) { knobs = {.columns = 25, .rows = 15, .ncards = 375}; }
};
struct Samegame4_25x15 : Samegame3_25x15 {
    explicit Samegame4_25x15(const GameInfo& gi) : Samegame3_25x15(gi) { knobs.colors = 4; }
};
struct Samegame5_25x15 : Samegame3_25x15 {
    explicit Samegame5_25x15(const GameInfo& gi) : Samegame3_25x15(gi) { knobs.colors = 5; }
};
struct Samegame6_25x15 : Samegame3_25x15 {
    explicit Samegame6_25x15(const GameInfo& gi) : Samegame3_25x15(gi) { knobs.colors = 6; }
};

}  // namespace

void registerSamegameGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Every variant has one suit and ncards ranks, 0 to ncards-1, deals one tile per cell and
    // nothing to the talon or foundation; the colour count comes from the game class, not from
    // these facts.
    const auto facts = [](int id, const char* name, int ncards) {
        std::vector<int> ranks(static_cast<std::size_t>(ncards));
        for (int i = 0; i < ncards; ++i) ranks[static_cast<std::size_t>(i)] = i;
        return GameInfoArgs{.id = id, .name = name, .game_type = GT_SAMEGAME, .decks = 1, .redeals = 0,
                            .skill_level = SL_MOSTLY_SKILL, .category = GC_ISHIDO, .short_name = name,
                            .suits = std::vector<int>{0}, .ranks = ranks, .rules_filename = "samegame.html",
                            .dealt = {.talon = 0, .foundations = same(1, 0), .rows = same(ncards, 1)}};
    };
    registerTable(gm, {
        game<Samegame3_15x10>(facts(19000, n_("Samegame 3 Colors 15x10"), 150)),
        game<Samegame4_15x10>(facts(19001, n_("Samegame 4 Colors 15x10"), 150)),
        game<Samegame5_15x10>(facts(19002, n_("Samegame 5 Colors 15x10"), 150)),
        game<Samegame6_15x10>(facts(19003, n_("Samegame 6 Colors 15x10"), 150)),
        game<Samegame3_20x10>(facts(19004, n_("Samegame 3 Colors 20x10"), 200)),
        game<Samegame4_20x10>(facts(19005, n_("Samegame 4 Colors 20x10"), 200)),
        game<Samegame5_20x10>(facts(19006, n_("Samegame 5 Colors 20x10"), 200)),
        game<Samegame6_20x10>(facts(19007, n_("Samegame 6 Colors 20x10"), 200)),
        game<Samegame3_25x15>(facts(19008, n_("Samegame 3 Colors 25x15"), 375)),
        game<Samegame4_25x15>(facts(19009, n_("Samegame 4 Colors 25x15"), 375)),
        game<Samegame5_25x15>(facts(19010, n_("Samegame 5 Colors 25x15"), 375)),
        game<Samegame6_25x15>(facts(19011, n_("Samegame 6 Colors 25x15"), 375)),
    });
}

}  // namespace tavro
