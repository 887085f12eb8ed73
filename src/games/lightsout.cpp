// Lights Out: a square of cards, face up for a lit light; a press turns a
// cell and its orthogonal neighbours over. One class serves every width: the
// width is the square root of the registered card count.
#include "games/lightsout.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/tavro_cards/random_base.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace lightsout {

namespace {

// The cells a press of cell k turns over: the right, left, lower and upper
// neighbours that exist, then k itself.
std::vector<int> pressed(int n, int k) {
    // The neighbour tests must match playFlipMove's exactly, so that the lights dealt and the
    // lights a press changes agree.
    std::vector<int> out;
    // Cells are numbered row by row, so k % n is the column; with n = 4, cell 3 ends its row and
    // gets no right neighbour, since cell 4 begins the next row.
    if (k % n != n - 1) out.push_back(k + 1);
    if (k % n != 0) out.push_back(k - 1);
    if (k + n < n * n) out.push_back(k + n);
    if (k - n >= 0) out.push_back(k - n);
    out.push_back(k);
    return out;
}

}  // namespace

// presses must hold n*n entries. Each press toggles its cells, so a cell hit twice returns to dark
// and the order of presses never matters.
std::vector<bool> lightsAfter(int n, const std::vector<bool>& presses) {
    std::vector<bool> lit(static_cast<std::size_t>(n * n), false);
    for (int k = 0; k < n * n; ++k)
        if (presses[static_cast<std::size_t>(k)])
            for (int c : pressed(n, k)) lit[static_cast<std::size_t>(c)] = !lit[static_cast<std::size_t>(c)];
    return lit;
}

// Pressing the same cells again undoes the deal, so every board returned here can be switched
// fully dark.
std::vector<bool> dealPresses(int n, const std::function<int()>& draw) {
    const auto anyLit = [](const std::vector<bool>& lit) {
        for (bool b : lit)
            if (b) return true;
        return false;
    };
    for (;;) {
        std::vector<bool> presses(static_cast<std::size_t>(n * n), false);
        // The cells are drawn from the last to the first, so the first draw decides cell n*n-1;
        // only a draw of exactly 1 counts as a press.
        for (int c = n * n - 1; c >= 0; --c) presses[static_cast<std::size_t>(c)] = draw() == 1;
        // A set of presses can cancel out, and a board with no light would already be won, so such
        // a set is discarded and drawn again. This keeps drawing for as long as no draw ever
        // yields 1.
        if (anyLit(lightsAfter(n, presses))) return presses;
    }
}

}  // namespace lightsout

namespace {

// Rounding absorbs error in the square root, so 25 cards give width 5; createGame rejects a count
// that is not a square.
int widthOf(const Game& g) { return static_cast<int>(std::lround(std::sqrt(g.gameinfo.ncards))); }

// A cell: a click presses it; its card never moves.
class LightsOut_RowStack : public OpenStack {
public:
    // Each cell holds one card of any rank.
    LightsOut_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : OpenStack(x, y, game, args.filled({.base_rank = ANY_RANK, .max_move = 1, .max_accept = 1, .max_cards = 1})) {}

    int clickHandler(const Event*) override {
        playFlipMove(true, false);
        return 1;  // handled: a press never starts a drag
    }
    // Returning 1 swallows the click, so the engine's default action never runs.
    int rightclickHandler(const Event*) override { return 1; }
    int doubleclickHandler(const Event*) override { return 1; }
    bool canFlipCard() const override { return false; }
    bool canMoveCards(const CardList&) const override { return false; }
    bool acceptsCards(const Stack*, const CardList&) const override { return false; }
    std::pair<Stack*, int> canDropCards(const StackList&) const override { return {nullptr, 0}; }
    // A drag is only ever cancelled from within, never by a stray event.
    void cancelDrag(const Event* event) override {
        if (!event) OpenStack::cancelDrag(event);
    }
    // The top card, or -1 for an empty cell.
    int _findCard(const Event*) const override { return static_cast<int>(cards.size()) - 1; }

    // The neighbours' flips, then the engine's press of the cell itself, all one move.
    void playFlipMove(bool sound, bool animation) override {
        const int n = widthOf(*game);
        // The stack id is taken as the cell's index in s.rows. That holds only while createGame
        // adds the cells before any other stack, in row-major order.
        const int k = id;
        const auto flip = [&](int c) { game->flipMove(*game->s.rows.at(static_cast<std::size_t>(c))); };
        if (k % n != n - 1) flip(k + 1);
        if (k % n != 0) flip(k - 1);
        if (k + n < n * n) flip(k + n);
        if (k - n >= 0) flip(k - n);
        // Every flip is recorded through the game, so the neighbours and the cell form one move
        // for undo.
        OpenStack::playFlipMove(sound, animation);
    }
    std::string getHelp() const override { return _("Light. Click to switch it and its neighbours."); }
};

// Deals each card with the face it was given, lit or dark.
class LightsOut_Talon : public InitialDealTalonStack {
public:
    using InitialDealTalonStack::InitialDealTalonStack;
    int dealToStacks(const StackList& stacks, int, int reverse, int frames) override {
        if (cards.empty() || stacks.empty()) return 0;
        // The cell count is checked before anything is dealt.
        TAVRO_ASSERT_MSG(cards.size() >= stacks.size(), str() + " holds too few cards for the cells");
        Game& g = *game;
        {
            // The whole deal runs in the deal state, which the scope leaves on exit.
            const StateScope deal(g, S_DEAL);
            StackList order = stacks;
            if (reverse) order.assign(stacks.rbegin(), stacks.rend());
            for (Stack* r : order) {
                // Twice: the card stays lit, and its face is what shows.
                if (cards.back()->face_up) {
                    g.flipMove(*this);
                    g.flipMove(*this);
                }
                // Takes the talon's top card, so a cell's face is whatever startGame set on that
                // card.
                g.moveMove(1, *this, *r, frames);
            }
        }
        return static_cast<int>(stacks.size());
    }
};

class LightsOut : public Game {
public:
    // An empty Hint_Class gives this game no hints.
    explicit LightsOut(const GameInfo& gi) : Game(gi) { Hint_Class = {}; }

    void createGame() override {
        const int n = widthOf(*this);
        TAVRO_ASSERT_MSG(n * n == gameinfo.ncards, "Lights Out needs a square number of cards");
        // With no spacing, the cards touch edge to edge as a grid.
        Layout l(*this, {.card_x_space = 0, .card_y_space = 0});
        setSize(2 * l.XM + n * l.CW, 2 * l.YM + n * l.CH);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                s.rows.push_back(&addStack<LightsOut_RowStack>(l.XM + i * l.CW, l.YM + j * l.CH));
        // A negative x places the talon outside the area given to setSize, away from the grid.
        s.talon = &addStack<LightsOut_Talon>(-2 * l.XS, 0);
        l.defaultStackGroups();
    }

    // Cell k receives card k.
    CardList _shuffleHook(CardList cs) override {
        // Sorting by descending id leaves the card with the lowest id last, on top of the talon,
        // so it is dealt first.
        std::sort(cs.begin(), cs.end(), [](const AbstractCard* a, const AbstractCard* b) { return a->id > b->id; });
        return cs;
    }

    void startGame() override {
        const int n = widthOf(*this);
        const int cells = n * n;
        TAVRO_ASSERT_MSG(static_cast<int>(s.talon->cards.size()) == cells, "the talon must hold every card");
        const std::vector<bool> presses =
            lightsout::dealPresses(n, [this] { return static_cast<int>(random->randint(0, 1)); });
        const std::vector<bool> lit = lightsout::lightsAfter(n, presses);
        // The talon's top card goes to cell 0.
        for (int k = 0; k < cells; ++k) {
            // The talon's last card is its top, so index cells-1-k is the card that dealRow gives
            // to cell k.
            AbstractCard* c = s.talon->cards[static_cast<std::size_t>(cells - 1 - k)];
            c->face_up = lit[static_cast<std::size_t>(k)] ? 1 : 0;
        }
        startDealSample();
        // With flip 0 the deal turns nothing over, so the faces set above are the ones dealt.
        s.talon->dealRow({.rows = s.rows, .flip = 0, .frames = 3});
        stopSamples();
    }

    bool isGameWon() const override {
        // No win is reported while a move is still in progress.
        if (busy) return false;
        for (const Stack* r : s.rows)
            if (r->cards.empty() || r->cards.back()->face_up) return false;
        return true;
    }

    bool shallHighlightMatch(const Stack&, const AbstractCard& card1, const Stack&,
                             const AbstractCard& card2) const override {
        // Cards are matched only when their ranks differ by exactly one.
        return std::abs(card1.rank - card2.rank) == 1;
    }
};

}  // namespace

void registerLightsOutGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // A width of 5 gives 25 cards, all of them trumps numbered 0 to 24, with no suits or ranks.
    const auto row = [](int id, const char* name, int width) {
        const int ncards = width * width;
        std::vector<int> trumps(static_cast<std::size_t>(ncards));
        for (int i = 0; i < ncards; ++i) trumps[static_cast<std::size_t>(i)] = i;
        // The talon ends up empty, each cell holds one card, and any number of them may be face
        // up.
        return sharedGame<LightsOut>({.id = id, .name = name, .game_type = GT_LIGHTS_OUT, .decks = 1, .redeals = 0,
                                      .skill_level = SL_SKILL, .category = GC_TRUMP_ONLY, .short_name = name,
                                      .suits = std::vector<int>{}, .ranks = std::vector<int>{}, .trumps = trumps,
                                      .rules_filename = "lightsout.html",
                                      .dealt = {.talon = 0, .rows = same(ncards, 1), .rows_face_up = anyCounts(ncards)}});
    };
    // One entry per width from 4 to 10, each with its own id.
    registerTable(gm, {
        row(22400, n_("Lights Out 4x4"), 4),
        row(22401, n_("Lights Out 5x5"), 5),
        row(22402, n_("Lights Out 6x6"), 6),
        row(22403, n_("Lights Out 7x7"), 7),
        row(22404, n_("Lights Out 8x8"), 8),
        row(22405, n_("Lights Out 9x9"), 9),
        row(22406, n_("Lights Out 10x10"), 10),
    });
}

}  // namespace tavro
