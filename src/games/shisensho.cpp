// Shisen-Sho: the Mahjongg tiles on a flat board, filled at the deal. Two
// matching tiles leave together when a line of at most three straight
// segments joins them through empty cells and the ring round the board. Not
// Shisen-Sho joins any two in a row or a column; Four Rivers refuses the plain
// step between two touching tiles. With gravity the tiles above a gap drop.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/host/eventpattern.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/mahjongg.h"

namespace tavro {
namespace {

// ---------------------------------------------------------------------------
// The board plays with the Mahjongg tiles: their counts and which pair up.

using mahjongg::comp_cardset;
using mahjongg::TileSet;

// Plays Shisen-Sho and its variants on a grid of single-tile cells, each a Shisen_RowStack that
// knows its column and row, while the game keeps the cells by column. A first click selects a tile
// through the game's drag state. A second click on a tile that joiningPath can join to it runs
// moveMove, which draws the line, sends both tiles to one foundation at the invisible coordinates
// and lets gravity refill the emptied cells. The same search serves the match test, the hints, the
// free-pair count and the drawn line. Variants change only the board size, gravity and the kind of
// cell.
constexpr int TRUMP_SUIT = 3;

// Compares only suit and rank, so copies of a tile from different decks match each other.
bool cardsMatch(const AbstractCard& a, const AbstractCard& b) { return mahjongg::cardsMatch(a.suit, a.rank, b.suit, b.rank); }

// ---------------------------------------------------------------------------
// The board

struct ShisenKnobs {
    int columns = 18;
    int rows = 8;
    // Must equal columns times rows, as createGame asserts: 18 by 8 is 144, 14 by 6 is 84, 24 by
    // 12 is 288.
    int ncards = 144;
    bool gravity = true;
};

// A position: ring coordinates in joiningPath, where the cell at column c and row r is (c + 1, r +
// 1), and pixel positions in drawArrow.
struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};
using Path = std::vector<Point>;

class AbstractShisenGame;
// Casts to the Shisen game; with a game of any other kind the reference dynamic_cast throws
// std::bad_cast.
AbstractShisenGame& shisenOf(Game& g);

// A cell of the board. Its accepting test is the match test: it says yes only while it holds a
// tile that a line can join to the offered one, and the pair then goes to the foundation rather
// than onto this cell.
class Shisen_RowStack : public OpenStack {
public:
    Shisen_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : OpenStack(x, y, game, args.filled({.max_move = 1, .max_accept = 1, .max_cards = 2})) {}
    int coln = 0;
    int rown = 0;
    // When false, joiningPath refuses the single step from one tile straight into a touching one.
    bool allowAdjacent = true;

    // The joining line from this cell's tile to `from_stack`'s; none when
    // the tiles do not match or no line of at most three segments exists.
    virtual std::optional<Path> joiningPath(const Stack& from_stack, const AbstractCard& card) const;

    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // A cell never accepts from nothing, from itself, while empty, from an empty cell, or more
        // than one tile at a time.
        if (!from_stack || from_stack == this || cards.empty() || from_stack->cards.empty() || cs.size() != 1)
            return false;
        return joiningPath(*from_stack, *cs.back()).has_value();
    }
    bool canMoveCards(const CardList& cs) const override { return cs.size() == 1 && !cards.empty(); }
    bool canFlipCard() const override { return false; }
    // Never offers a drop, so tiles do not go home one by one; they leave only in pairs through
    // moveMove.
    std::pair<Stack*, int> canDropCards(const StackList&) const override { return {nullptr, 0}; }
    int _findCard(const Event*) const override { return static_cast<int>(cards.size()) - 1; }
    ImageRef getBottomImage() const override { return nullptr; }

    // A press selects or removes at once: no tile is ever dragged, so the
    // release and motion bindings that would end a drag are left out, and a
    // selection lasts until the next press.
    void initBindings() override {
        if (!group) return;
        const auto bind = [this](EventPattern pattern, bool control) {
            group->bind(_calcMouseBind(pattern), [this, control](const Event& e) { return pressed(e, control); });
        };
        // Button 1 selects or removes; button 3 and Control with button 1 go to
        // controlclickHandler.
        bind(EventPattern::press(1), false);
        bind(EventPattern::press(3), true);
        bind(EventPattern::press(1, MOD_CONTROL), true);
    }
    // Marks the event handled, stops a running demo and ignores presses while the game is busy;
    // the result is always EVENT_HANDLED.
    int pressed(const Event& event, bool control) {
        Game& g = *game;
        g.event_handled = true;
        if (g.demo) g.stopDemo();
        if (g.busy) return EVENT_HANDLED;
        control ? controlclickHandler(&event) : clickHandler(&event);
        return EVENT_HANDLED;
    }

    // The selection and the removal of a pair.
    int clickHandler(const Event* event) override;
    int rightclickHandler(const Event* event) override { return controlclickHandler(event); }
    int doubleclickHandler(const Event* event) override { return clickHandler(event); }
    void cancelDrag(const Event* event) override;

    // A pair leaves as one move of this tile towards to_stack, and _dropPairMove sends both this
    // tile and to_stack's tile to the foundation.
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        TAVRO_ASSERT_MSG(ncards == 1, "a tile leaves alone");
        _dropPairMove(ncards, to_stack, -1, shadow);
    }
    void _dropPairMove(int n, Stack& other_stack, int frames, int shadow);
    void fillStack() override;
    void drawArrow(const Stack& other_stack, double sleep) const;
    std::string getHelp() const override { return _("Tile. Click two matching tiles that a line can join."); }
};

// Any two matching tiles in one row or one column.
class NotShisen_RowStack : public Shisen_RowStack {
public:
    using Shisen_RowStack::Shisen_RowStack;
    // Ignores the tiles between: matching tiles in one row or column always join. The path holds
    // just the two cells in ring coordinates, so drawArrow draws one straight segment.
    std::optional<Path> joiningPath(const Stack& from_stack, const AbstractCard& card) const override {
        const auto& b = dynamic_cast<const Shisen_RowStack&>(from_stack);
        if (!cardsMatch(*cards.back(), card)) return std::nullopt;
        if (b.coln != coln && b.rown != rown) return std::nullopt;
        return Path{{coln + 1, rown + 1}, {b.coln + 1, b.rown + 1}};
    }
};

// No plain step between two touching tiles.
class FourRivers_RowStack : public Shisen_RowStack {
public:
    FourRivers_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : Shisen_RowStack(x, y, game, args) {
        allowAdjacent = false;
    }
};

// Takes the removed tiles and gives none back.
class Shisen_Foundation : public AbstractFoundationStack {
public:
    // Takes no card through the normal test; tiles reach it only through the game's moveMove in
    // _dropPairMove.
    Shisen_Foundation(double x, double y, Game& game, const StackArgs& args = {})
        : AbstractFoundationStack(x, y, game,
                                  args.filled({.suit = ANY_SUIT, .max_move = 0, .max_accept = 0,
                                               .max_cards = UNLIMITED_CARDS})) {}
    bool acceptsCards(const Stack*, const CardList&) const override { return false; }
    bool basicIsBlocked() const override { return true; }
    void initBindings() override {}
};

// Every joinable pair; with `top_matching` the pairs nearer the top first.
class Shisen_Hint : public AbstractHint {
public:
    using AbstractHint::AbstractHint;
    bool top_matching = false;
    void computeHints() override;
};
class NotShisen_Hint : public Shisen_Hint {
public:
    NotShisen_Hint(Game& game, int level) : Shisen_Hint(game, level) { top_matching = true; }
};

class AbstractShisenGame : public Game {
public:
    explicit AbstractShisenGame(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<NotShisen_Hint>();
        RowStack_Class = stackKind<Shisen_RowStack>();
    }
    const ShisenKnobs& shisenKnobs() const { return knobs; }
    // cols[c][r] is the cell at column c and row r, filled by createGame; joiningPath and
    // fillStack index it.
    std::vector<StackList> cols;
    // Grid origin and cell size in unscaled table pixels; drawArrow maps ring points through them.
    int XMARGIN = 0, YMARGIN = 0, cardw = 0, cardh = 0;

    // Gives nullptr instead of a card for the trump suit's ranks from 4 up in every deck but 0, 4,
    // 8 and so on; with decks set to four per set, as shisen() records, that keeps them in one
    // deck of each set.
    std::unique_ptr<AbstractCard> _createCard(int id, int deck, int suit, int rank, int x, int y) override {
        // The once-only trumps exist once per full set.
        if (deck % 4 != 0 && suit == TRUMP_SUIT && rank >= 4) return nullptr;
        return Game::_createCard(id, deck, suit, rank, x, y);
    }

    void createGame() override {
        const int columns = knobs.columns, rows = knobs.rows;
        TAVRO_ASSERT_MSG(columns * rows == knobs.ncards, "the board must hold every tile");
        Layout l(*this);
        const int dx = 3, dy = -3;
        cardw = l.CW;
        cardh = l.CH;
        // The text column is 80 pixels, or as wide as the longest line of the
        // text in its font when that is wider (a larger font, a translation).
        const int column = l.textColumnWidth({infoText(knobs.ncards, knobs.ncards, knobs.ncards / 2),
                                              infoText(knobs.ncards, knobs.ncards, 0)},
                                             80);
        setSize(l.XM + std::abs(dx) + columns * cardw + l.XM + column + l.XM,
                l.YM + std::abs(dy) + rows * cardh + l.YM);
        XMARGIN = l.XM + std::abs(dx);
        YMARGIN = l.YM + std::abs(dy);
        // One list per column; cells are appended in row order, so cols[c][r] is row r.
        cols.assign(static_cast<std::size_t>(columns), {});
        // Right to left, so that a tile's raised edge is drawn over its left neighbour.
        for (int c = columns - 1; c >= 0; --c)
            for (int r = 0; r < rows; ++r) {
                // RowStack_Class makes the variant's kind of cell, and the reference cast throws
                // if it is not a Shisen_RowStack. Because columns run right to left, s.rows starts
                // with the last column.
                auto& cell = dynamic_cast<Shisen_RowStack&>(
                    RowStack_Class(XMARGIN + c * cardw, YMARGIN + r * cardh, *this, {}));
                cell.CARD_XOFFSET = 0;
                cell.CARD_YOFFSET = 0;
                cell.coln = c;
                cell.rown = r;
                s.rows.push_back(&cell);
                cols[static_cast<std::size_t>(c)].push_back(&cell);
            }
        const auto [ix, iy] = getInvisibleCoords();
        s.foundations.push_back(&addStack<Shisen_Foundation>(ix, iy));
        texts.info = l.createGameText({width - l.XM - column, YMARGIN, ANCHOR_NW});
        // The text keeps its size when the table is scaled: so does its column.
        text_column = texts.info ? column : 0;
        s.talon = &addStack<InitialDealTalonStack>(ix, iy);
        l.defaultStackGroups();
    }

    // Deals one tile to every cell: all but the last 12 of s.rows with no animation, then those 12
    // with the deal sound. Since s.rows runs from the last column to the first, the last 12 are
    // the leftmost cells, e.g. on 14 by 6 all of columns 1 and 0.
    void startGame() override {
        const std::size_t n = s.rows.size();
        TAVRO_ASSERT_MSG(s.talon->cards.size() == n, "the talon must hold every tile");
        s.talon->dealRow({.rows = StackList(s.rows.begin(), s.rows.end() - 12), .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = StackList(s.rows.end() - 12, s.rows.end())});
        stopSamples();
        updateText();
    }

    bool isGameWon() const override {
        return !s.foundations.empty() && static_cast<int>(s.foundations.front()->cards.size()) == knobs.ncards;
    }
    bool canShuffle() const override { return false; }
    // A hint shows the line that would join the two tiles, as their removal does.
    void drawHintArrow(Stack& from_stack, Stack& to_stack, int, double sleep) override;
    AutoStacks getAutoStacks() const override { return {}; }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    bool shallHighlightMatch(const Stack&, const AbstractCard& card1, const Stack&,
                             const AbstractCard& card2) const override {
        return cardsMatch(card1, card2);
    }

    // Gravity: the tiles above the emptied cell drop, keeping their order.
    void fillStack(Stack& stack) override {
        if (!knobs.gravity) return;
        auto* cell = dynamic_cast<Shisen_RowStack*>(&stack);
        if (!cell) return;
        Stack* target = cell;
        const StackList& col = cols.at(static_cast<std::size_t>(cell->coln));
        // From the row above up to row 0, each tile drops into the current target, whose role then
        // passes to the tile's old cell; empty cells are passed over, so gaps close. Example:
        // tiles at rows 0, 2 and 3 and the tile at row 4 gone: 3 goes to 4, 2 to 3, 1 is skipped,
        // 0 goes to 2.
        for (int r = cell->rown - 1; r >= 0; --r) {
            Stack* above = col[static_cast<std::size_t>(r)];
            if (above->cards.empty()) continue;
            moveMove(1, *above, *target, 0);
            target = above;
        }
    }

    // The joinable pairs, counted only when the player asks for them.
    int freePairs() const {
        // Tests each unordered pair of filled cells once, j after i, with the cheap match check
        // before acceptsCards, which runs the path search.
        int f = 0;
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            const Stack& r = *s.rows[i];
            if (r.cards.empty()) continue;
            for (std::size_t j = i + 1; j < s.rows.size(); ++j) {
                const Stack& t = *s.rows[j];
                if (!t.cards.empty() && cardsMatch(*r.cards.back(), *t.cards.back()) &&
                    r.acceptsCards(&t, {t.cards.back()}))
                    ++f;
            }
        }
        return f;
    }

    void updateText() override {
        if (preview > 1 || !texts.info) return;
        const int removed = s.foundations.empty() ? 0 : static_cast<int>(s.foundations.front()->cards.size());
        // The free-pair count, a search over every pair, runs only with the show-matching option
        // on; -1 leaves its line out of the text.
        const bool matching = app && app->opt && app->opt->shisen_show_matching;
        texts.info->config(infoText(removed, knobs.ncards - removed, matching ? freePairs() : -1));
    }

    // The info text: tiles removed and remaining, and the free pairs unless `pairs` is negative.
    static std::string infoText(int removed, int remaining, int pairs) {
        std::string t = fillNumber(removed == 1 ? _("%d\nTile\nRemoved\n\n") : _("%d\nTiles\nRemoved\n\n"), removed);
        t += fillNumber(remaining == 1 ? _("%d\nTile\nRemaining\n\n") : _("%d\nTiles\nRemaining\n\n"), remaining);
        if (pairs >= 0)
            t += pairs == 0   ? std::string(_("No Free\nMatching\nPairs"))
                 : pairs == 1 ? fillNumber(_("%d Free\nMatching\nPair"), pairs)
                              : fillNumber(_("%d Free\nMatching\nPairs"), pairs);
        return t;
    }

protected:
    ShisenKnobs knobs;
};

AbstractShisenGame& shisenOf(Game& g) { return dynamic_cast<AbstractShisenGame&>(g); }

void AbstractShisenGame::drawHintArrow(Stack& from_stack, Stack& to_stack, int ncards, double sleep) {
    // A cell draws the joining line in place of the usual arrow; any other stack gets the default.
    if (auto* cell = dynamic_cast<Shisen_RowStack*>(&from_stack)) {
        cell->drawArrow(to_stack, sleep);
        return;
    }
    Game::drawHintArrow(from_stack, to_stack, ncards, sleep);
}

// Fewest segments first: every point keeps the fewest segments it was reached
// with, and a line turns only towards the target once it has turned once.
std::optional<Path> Shisen_RowStack::joiningPath(const Stack& from_stack, const AbstractCard& card) const {
    if (cards.empty() || !cardsMatch(*cards.back(), card)) return std::nullopt;
    const auto& b = dynamic_cast<const Shisen_RowStack&>(from_stack);
    const auto& g = shisenOf(*game);
    const int columns = g.shisenKnobs().columns, rows = g.shisenKnobs().rows;
    // Ring coordinates: the cell at column c and row r becomes (c + 1, r + 1), leaving the
    // outermost rows and columns for the ring.
    const Point S{coln + 1, rown + 1}, T{b.coln + 1, b.rown + 1};
    // The target's direction from the start; after the first turn a line may only turn towards it.
    const int dx = T.x - S.x, dy = T.y - S.y;
    const int W = columns + 2, H = rows + 2;
    // grid holds the fewest segments each point was reached with; 5 is above any count the search
    // keeps, so it marks an unvisited point.
    std::vector<int> grid(static_cast<std::size_t>(W * H), 5);
    const auto cellAt = [&](Point p) -> int& { return grid[static_cast<std::size_t>(p.y * W + p.x)]; };
    const auto empty = [&](Point p) {
        if (p.x == 0 || p.y == 0 || p.x == columns + 1 || p.y == rows + 1) return true;
        const Stack* st = g.cols[static_cast<std::size_t>(p.x - 1)][static_cast<std::size_t>(p.y - 1)];
        return st->cards.empty();
    };
    static constexpr Point STEP[5] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};  // down, up, right, left
    // C is the current point, c the direction it was reached in, k the segments so far and d the
    // step to test.
    const auto canMove = [&](Point C, int c, int k, int d) {
        const Point N{C.x + STEP[d].x, C.y + STEP[d].y};
        // Stepping onto the target is always allowed, except as the very first step when
        // allowAdjacent is false; two touching tiles then need a longer line round.
        if (N == T) return allowAdjacent || k > 0;
        if (N.x < 0 || N.y < 0 || N.x > columns + 1 || N.y > rows + 1) return false;
        if (!empty(N)) return false;
        // The first step may go any way. On the first segment a line goes straight or turns only
        // towards the target, e.g. down only when the target lies lower; on the second it goes
        // straight only until level with the target and turns only from the target's column or
        // row; on the third it goes straight only.
        switch (k) {
            case 0: return true;
            case 1:
                if (d == c) return true;
                return (d == 1 && dy > 0) || (d == 2 && dy < 0) || (d == 3 && dx > 0) || (d == 4 && dx < 0);
            case 2:
                if (d == c)
                    return (d == 1 && C.y < T.y) || (d == 2 && C.y > T.y) || (d == 3 && C.x < T.x) ||
                           (d == 4 && C.x > T.x);
                if ((d == 1 || d == 2) && C.x == T.x) return true;
                return C.y == T.y;
            default: return d == c;
        }
    };
    std::optional<Path> found;
    // Depth-first: a point reached with more segments than before is dropped, so found is left
    // holding a line with the fewest segments. p collects the start and each turning point.
    const auto visit = [&](auto& self, Point P, int c, int k, const Path& p) -> void {
        if (cellAt(P) < k) return;
        cellAt(P) = k;
        if (P == T) {
            found = p;
            return;
        }
        for (int d = 1; d <= 4; ++d) {
            if (!canMove(P, c, k, d)) continue;
            Path q = p;
            int nk = k;
            if (d != c) {
                ++nk;
                q.push_back(P);
            }
            if (nk > 4) continue;
            self(self, Point{P.x + STEP[d].x, P.y + STEP[d].y}, d, nk, q);
        }
    };
    visit(visit, S, 0, 0, {});
    // More than three segments at the target, or no line at all, means no join.
    if (cellAt(T) > 3 || !found) return std::nullopt;
    // The target closes the path of start, corners and target. Example: from (2,2) right to (5,2),
    // then down to the target (5,4), gives (2,2), (5,2), (5,4).
    found->push_back(T);
    return found;
}

int Shisen_RowStack::clickHandler(const Event*) {
    Game& g = *game;
    if (cards.empty()) return 1;
    Stack* selected = g.drag.stack;
    if (selected == this) {
        g.playSample("nomove");
        cancelDrag(nullptr);
        return 1;
    }
    // A selected tile that joins this one is removed with it: playMoveMove from the selected cell
    // to this one reaches moveMove and _dropPairMove.
    if (selected && !selected->cards.empty() && acceptsCards(selected, {selected->cards.back()})) {
        selected->cancelDrag(nullptr);
        selected->playMoveMove(1, *this, 0);
        return 1;
    }
    if (selected) selected->cancelDrag(nullptr);
    g.drag.stack = this;
    g.playSample("startdrag");
    // The highlighted copy of the tile is laid over it, only when an image set and a canvas exist.
    if (g.app && g.app->images && g.app->canvas) {
        const AbstractCard& c = *cards.back();
        if (ImageRef image = g.app->images->getHighlightedCard(c.deck, c.suit, c.rank)) {
            g.drag.shade_img = g.app->canvas->createImage(c.x, c.y, image, ANCHOR_NW);
            g.drag.shade_img->tkraise();
            g.drag.shade_stack = this;
        }
    }
    return 1;
}

// Calls that carry an event are ignored, so only the handlers' explicit nullptr calls end a
// selection, and only the selected cell's call clears the shared drag state.
void Shisen_RowStack::cancelDrag(const Event* event) {
    if (event) return;
    Game& g = *game;
    if (g.drag.stack != this) return;
    g.drag.stack = nullptr;
    g.drag.shade_img.reset();
    g.drag.shade_stack = nullptr;
}

void Shisen_RowStack::_dropPairMove(int, Stack& other_stack, int frames, int shadow) {
    Game& g = *game;
    Stack& home = *g.s.foundations.front();
    // The game stays in S_FILL until both tiles are home and gravity has run.
    const StateScope fill(g, S_FILL);
    g.updateStackMove(*g.s.talon, 2 | 16);
    if (!g.demo) {
        if (g.app && g.app->opt && g.app->opt->shisen_show_hint) {
            const auto it = g.app->opt->timeouts.find("hint");
            // The line is drawn before the tiles move, while joiningPath can still find both; it
            // stays for the hint timeout, or 1 second when none is set.
            drawArrow(other_stack, it == g.app->opt->timeouts.end() ? 1.0 : it->second);
        }
        g.playSample("droppair", 200);
    }
    // Both tiles leave before either column refills. With this tile at row 2 and the other at row
    // 1 of one column, refilling first would drop the other tile into row 2, and the second move
    // would take the tile fallen from row 0.
    g.moveMove(1, *this, home, frames, shadow);
    g.moveMove(1, other_stack, home, frames, shadow);
    g.fillStack(*this);
    g.fillStack(other_stack);
    g.updateStackMove(*g.s.talon, 1 | 16);
}

void Shisen_RowStack::fillStack() { game->fillStack(*this); }

// The joining line through the cells' centres and round the ring, where
// the table is now: shifted by the centring and scaled with the cards.
void Shisen_RowStack::drawArrow(const Stack& other_stack, double sleep) const {
    Game& g = *game;
    Canvas* cv = g.app ? g.app->canvas : nullptr;
    if (!cv || other_stack.cards.empty()) return;
    // Drawn from this cell's tile to the other's, so both must still be in place.
    const std::optional<Path> path = joiningPath(other_stack, *other_stack.cards.back());
    if (!path || path->size() < 2) return;
    const auto& sg = shisenOf(g);
    const int columns = sg.shisenKnobs().columns, rows = sg.shisenKnobs().rows;
    // Plain variables: the lambdas below capture them, and clang before 16
    // cannot capture a structured binding.
    const double cx = g.center_offset.first, cy = g.center_offset.second;
    const double xf = g.app->images ? g.app->images->_xfactor : 1.0;
    const double yf = g.app->images ? g.app->images->_yfactor : 1.0;
    const auto round = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    // Ring column 0 sits 6 pixels in from the edge and the last ring column 10 pixels past the
    // last cell; other columns sit at cell centres, e.g. column 1 at XMARGIN + cardw / 2. Each is
    // shifted by the centring offset, then scaled.
    const auto px = [&](int x) {
        if (x == 0) return round(xf * (cx + 6));
        if (x == columns + 1) return round(xf * (cx + sg.XMARGIN + sg.cardw * columns + 10));
        return round(xf * (cx + sg.XMARGIN + sg.cardw / 2.0 + sg.cardw * (x - 1)));
    };
    // The top ring row lies 6 pixels from the edge and the bottom one 6 pixels below the last
    // cell.
    const auto py = [&](int y) {
        if (y == 0) return round(yf * (cy + 6));
        if (y == rows + 1) return round(yf * (cy + sg.YMARGIN + sg.cardh * rows + 6));
        return round(yf * (cy + sg.YMARGIN + sg.cardh / 2.0 + sg.cardh * (y - 1)));
    };
    std::string colour = "#303030";
    if (g.app->opt) {
        const auto it = g.app->opt->colors.find("hintarrow");
        if (it != g.app->opt->colors.end() && !it->second.empty()) colour = it->second;
    }
    constexpr int WIDTH = 7;
    std::vector<Point> points;
    for (const Point& p : *path) points.push_back({px(p.x), py(p.y)});
    // One straight line per segment; where two meet, each runs on by half
    // the width, so that the turn is a full corner rather than a notch.
    std::vector<std::unique_ptr<CanvasLine>> lines;
    // With WIDTH 7 the overrun is 3 pixels: a middle segment from (100, 50) to (200, 50) is drawn
    // from (97, 50) to (203, 50). The path's own two ends are not extended.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Point a = points[i], b = points[i + 1];
        const int sx = (b.x > a.x) - (b.x < a.x), sy = (b.y > a.y) - (b.y < a.y);
        if (i > 0) a = {a.x - sx * (WIDTH / 2), a.y - sy * (WIDTH / 2)};
        if (i + 2 < points.size()) b = {b.x + sx * (WIDTH / 2), b.y + sy * (WIDTH / 2)};
        lines.push_back(cv->createLine(a.x, a.y, b.x, b.y, LineStyle{.width = WIDTH, .fill = colour}));
    }
    cv->update_idletasks();
    // A front end that can expire marks deletes each line after sleep without blocking here;
    // otherwise the game sleeps, drops the lines and redraws.
    if (frontEndCaps().expires_marks) {
        for (auto& line : lines)
            if (line) line->delete_deferred(sleep);
        return;
    }
    g.sleep(sleep);
    lines.clear();
    cv->update_idletasks();
}

// Each unordered pair of filled, matching cells that acceptsCards joins gives one hint moving one
// tile from the earlier cell to the later. Scores come from the two row numbers: rows 0 and 1 give
// 1999 with top_matching and 1001 without, rows 5 and 7 give 1988 and 1012.
void Shisen_Hint::computeHints() {
    const StackList& rows = game.s.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Stack& r = *rows[i];
        if (r.cards.empty()) continue;
        const int rr = dynamic_cast<const Shisen_RowStack&>(r).rown;
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            Stack& t = *rows[j];
            if (t.cards.empty() || !cardsMatch(*r.cards.back(), *t.cards.back())) continue;
            if (!r.acceptsCards(&t, {t.cards.back()})) continue;
            const int tr = dynamic_cast<const Shisen_RowStack&>(t).rown;
            addHint(top_matching ? 2000 - rr - tr : 1000 + rr + tr, 1, r, &t);
        }
    }
}

// The games: a board size, gravity or none, and the joining rule.
struct Shisen_18x8 : AbstractShisenGame {
    using AbstractShisenGame::AbstractShisenGame;
};
struct Shisen_14x6 : AbstractShisenGame {
    explicit Shisen_14x6(const GameInfo& gi) : AbstractShisenGame(gi) {
        knobs = {.columns = 14, .rows = 6, .ncards = 84};
    }
};
struct Shisen_24x12 : AbstractShisenGame {
    explicit Shisen_24x12(const GameInfo& gi) : AbstractShisenGame(gi) {
        knobs = {.columns = 24, .rows = 12, .ncards = 288};
    }
};
struct Shisen_14x6_NoGravity : Shisen_14x6 {
    explicit Shisen_14x6_NoGravity(const GameInfo& gi) : Shisen_14x6(gi) { knobs.gravity = false; }
};
struct Shisen_18x8_NoGravity : Shisen_18x8 {
    explicit Shisen_18x8_NoGravity(const GameInfo& gi) : Shisen_18x8(gi) { knobs.gravity = false; }
};
struct Shisen_24x12_NoGravity : Shisen_24x12 {
    explicit Shisen_24x12_NoGravity(const GameInfo& gi) : Shisen_24x12(gi) { knobs.gravity = false; }
};
struct NotShisen_14x6 : Shisen_14x6 {
    explicit NotShisen_14x6(const GameInfo& gi) : Shisen_14x6(gi) { RowStack_Class = stackKind<NotShisen_RowStack>(); }
};
struct NotShisen_18x8 : Shisen_18x8 {
    explicit NotShisen_18x8(const GameInfo& gi) : Shisen_18x8(gi) { RowStack_Class = stackKind<NotShisen_RowStack>(); }
};
struct NotShisen_24x12 : Shisen_24x12 {
    explicit NotShisen_24x12(const GameInfo& gi) : Shisen_24x12(gi) {
        RowStack_Class = stackKind<NotShisen_RowStack>();
    }
};
struct FourRivers_14x6 : Shisen_14x6 {
    explicit FourRivers_14x6(const GameInfo& gi) : Shisen_14x6(gi) {
        RowStack_Class = stackKind<FourRivers_RowStack>();
    }
};
struct FourRivers_18x8 : Shisen_18x8 {
    explicit FourRivers_18x8(const GameInfo& gi) : Shisen_18x8(gi) {
        RowStack_Class = stackKind<FourRivers_RowStack>();
    }
};
struct FourRivers_24x12 : Shisen_24x12 {
    explicit FourRivers_24x12(const GameInfo& gi) : Shisen_24x12(gi) {
        RowStack_Class = stackKind<FourRivers_RowStack>();
    }
};
struct FourRivers_14x6_NoGravity : FourRivers_14x6 {
    explicit FourRivers_14x6_NoGravity(const GameInfo& gi) : FourRivers_14x6(gi) { knobs.gravity = false; }
};
struct FourRivers_18x8_NoGravity : FourRivers_18x8 {
    explicit FourRivers_18x8_NoGravity(const GameInfo& gi) : FourRivers_18x8(gi) { knobs.gravity = false; }
};
struct FourRivers_24x12_NoGravity : FourRivers_24x12 {
    explicit FourRivers_24x12_NoGravity(const GameInfo& gi) : FourRivers_24x12(gi) { knobs.gravity = false; }
};

std::vector<int> upTo(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

// The tile set's card count is not decks times kinds: the once-only trumps
// are left out of three decks in four, so the record takes the board's count.
GameInfoArgs shisen(GameInfoArgs row, int ncards, const char* rules) {
    using namespace GI;
    const TileSet t = comp_cardset(ncards);
    row.game_type = GT_SHISEN_SHO;
    // Four decks per set, matching _createCard, which keeps the once-only trumps in one deck of
    // each four.
    row.decks = 4 * t.sets;
    row.redeals = 0;
    row.skill_level = SL_MOSTLY_SKILL;
    row.category = GC_MAHJONGG;
    row.short_name = row.name;
    row.suits = upTo(3);
    row.ranks = upTo(t.ranks);
    row.trumps = upTo(t.trumps);
    row.rules_filename = rules;
    row.si.ncards = ncards;
    // No tiles left in the talon, the one foundation empty, and one tile on each of the ncards
    // cells.
    row.dealt = {.talon = 0, .foundations = dealt::same(1, 0), .rows = dealt::same(ncards, 1)};
    return row;
}

}  // namespace

void registerShisenShoGames(GameManager& gm) {
    const std::vector<std::pair<GameInfoArgs, int>> rows = {
        {game<Shisen_14x6>(shisen({.id = 11001, .name = n_("Shisen-Sho 14x6")}, 84, "shisensho.html")), 84},
        {game<Shisen_18x8>(shisen({.id = 11002, .name = n_("Shisen-Sho 18x8")}, 144, "shisensho.html")), 144},
        {game<Shisen_24x12>(shisen({.id = 11003, .name = n_("Shisen-Sho 24x12")}, 288, "shisensho.html")), 288},
        {game<Shisen_14x6_NoGravity>(shisen({.id = 11004, .name = n_("Shisen-Sho (No Gravity) 14x6")}, 84, "shisensho.html")), 84},
        {game<Shisen_18x8_NoGravity>(shisen({.id = 11005, .name = n_("Shisen-Sho (No Gravity) 18x8")}, 144, "shisensho.html")), 144},
        {game<Shisen_24x12_NoGravity>(shisen({.id = 11006, .name = n_("Shisen-Sho (No Gravity) 24x12")}, 288, "shisensho.html")), 288},
        {game<NotShisen_14x6>(shisen({.id = 11011, .name = n_("Not Shisen-Sho 14x6")}, 84, "notshisensho.html")), 84},
        {game<NotShisen_18x8>(shisen({.id = 11012, .name = n_("Not Shisen-Sho 18x8")}, 144, "notshisensho.html")), 144},
        {game<NotShisen_24x12>(shisen({.id = 11013, .name = n_("Not Shisen-Sho 24x12")}, 288, "notshisensho.html")), 288},
        {game<FourRivers_14x6>(shisen({.id = 11014, .name = n_("Four Rivers 14x6")}, 84, "fourrivers.html")), 84},
        {game<FourRivers_18x8>(shisen({.id = 11015, .name = n_("Four Rivers 18x8")}, 144, "fourrivers.html")), 144},
        {game<FourRivers_24x12>(shisen({.id = 11016, .name = n_("Four Rivers 24x12")}, 288, "fourrivers.html")), 288},
        {game<FourRivers_14x6_NoGravity>(shisen({.id = 11017, .name = n_("Four Rivers (No Gravity) 14x6")}, 84, "fourrivers.html")), 84},
        {game<FourRivers_18x8_NoGravity>(shisen({.id = 11018, .name = n_("Four Rivers (No Gravity) 18x8")}, 144, "fourrivers.html")), 144},
        {game<FourRivers_24x12_NoGravity>(shisen({.id = 11019, .name = n_("Four Rivers (No Gravity) 24x12")}, 288, "fourrivers.html")), 288},
    };
    // Each entry's number is put into GameInfo's ncards, the same count shisen() was given.
    for (const auto& [row, ncards] : rows) {
        GameInfo gi(row);
        gi.ncards = ncards;
        gm.registerGame(std::move(gi));
    }
}

}  // namespace tavro
