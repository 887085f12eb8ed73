// Peg solitaire on ten boards: a peg jumps over a neighbour into an empty
// hole and the peg jumped over leaves the board; one peg left wins.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/tavrorandom.h"
#include "engine/hint/hint.h"
#include "engine/host/host.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

using Step = std::pair<int, int>;
// Jump vectors in board coordinates. Neighbouring holes of a row lie 2 apart in x, and
// neighbouring rows lie 2 apart in y, so a jump over one hole is 4 in x or 4 in y. The hole jumped
// over sits at half the vector. Every vector appears with its negative, so a jump can be matched
// from either end.
const std::vector<Step> kSquare = {{-4, 0}, {4, 0}, {0, -4}, {0, 4}};
// Triangular boards stagger each row by half a hole. A diagonal neighbour therefore sits at (±1,
// 2) and a diagonal jump lands at (±2, 4), while the horizontal jump stays (±4, 0).
const std::vector<Step> kTriangle = {{-2, -4}, {-2, 4}, {-4, 0}, {4, 0}, {2, -4}, {2, 4}};

// The shape of one board. rows holds the hole count of each row from the top, and steps holds the
// legal jump vectors. empty_stack_id is the hole left empty at the start; a negative value makes
// createGame pick n / 2. The default rows give 3 + 5 + 7 + 7 + 7 + 5 + 3 = 37 holes.
struct PeggedKnobs {
    std::vector<int> rows = {3, 5, 7, 7, 7, 5, 3};
    std::vector<Step> steps = kSquare;
    int empty_stack_id = -1;
};

// Declared ahead so Pegged_RowStack can name it; the hole members that need the full class are
// defined after it.
class Pegged;

// A hole: one peg, which jumps into an empty hole two holes away.
class Pegged_RowStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    // Board coordinates: x is the hole's offset in half card widths within the widest row, and y
    // is twice the row index. The game's map finds holes by this pair.
    Step pos{0, 0};

    // On top of the reserve rules, a hole takes a peg only from a hole one jump away, with a peg
    // in the hole between.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return ReserveStack::acceptsCards(from_stack, cs) && _getMiddleStack(from_stack) != nullptr;
    }
    Stack* _getMiddleStack(const Stack* from_stack) const;
    // Returning no target keeps the engine from dropping pegs onto the foundation. Pegs reach it
    // only when jumped over or through the opening click.
    std::pair<Stack*, int> canDropCards(const StackList&) const override { return {nullptr, 0}; }
    int clickHandler(const Event* event) override;
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
    // A clone made for hint search must carry the same position, or its jump test would measure
    // from (0, 0).
    void copyModel(Stack& clone) const override {
        ReserveStack::copyModel(clone);
        if (auto* hole = dynamic_cast<Pegged_RowStack*>(&clone)) hole->pos = pos;
    }

private:
    const Pegged& pegged() const;
};

// The removed pegs; takes the first one only from a full board.
struct Pegged_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    // Only a full board takes a peg here, which lets the player remove the first peg by hand.
    // Jumped pegs arrive through Pegged_RowStack::moveMove instead.
    bool acceptsCards(const Stack*, const CardList&) const override {
        return std::all_of(game->s.rows.begin(), game->s.rows.end(), [](const Stack* r) { return !r->cards.empty(); });
    }
};

class Pegged : public Game {
public:
    explicit Pegged(const GameInfo& gi);

    // Lays out the holes row by row, each row centred under the widest one, in reading order. For
    // the default board m = 7, so the first row of 3 gets d = 4, 6 and 8 and is drawn at XM plus
    // 2, 3 and 4 card widths.
    void createGame() override {
        Layout l(*this);
        const int m = *std::max_element(knobs.rows.begin(), knobs.rows.end());
        setSize(l.XM + m * l.XS, l.YM + static_cast<int>(knobs.rows.size()) * l.YS);
        map.clear();
        for (std::size_t i = 0; i < knobs.rows.size(); ++i) {
            const int r = knobs.rows[i];
            for (int j = 0; j < r; ++j) {
                const int d = m - r + 2 * j;
                auto& hole = addStack<Pegged_RowStack>(l.XM + (d * l.XS) / 2, l.YM + static_cast<int>(i) * l.YS);
                hole.pos = {d, 2 * static_cast<int>(i)};
                map[hole.pos] = &hole;
                s.rows.push_back(&hole);
            }
        }
        // The foundation can hold every peg. It and the hidden internal stack sit at invisible
        // coordinates.
        const int n = static_cast<int>(s.rows.size());
        const auto [ix, iy] = getInvisibleCoords();
        Stack& f = addStack<Pegged_Foundation>(ix, iy, {.suit = ANY_SUIT, .max_move = 0, .max_cards = n});
        l.createText(f, "s");
        s.foundations.push_back(&f);
        s.talon = &addStack<InitialDealTalonStack>(ix, height - l.YS);
        s.internals.push_back(&addStack<InvisibleStack>(ix, iy));
        // The default is written back into the knobs, so every later startGame reads the same
        // hole. With 37 holes it is 18, the centre of the middle row of 7, which holds holes 15 to
        // 21 in reading order.
        if (knobs.empty_stack_id < 0) knobs.empty_stack_id = n / 2;
        emptyStack = knobs.empty_stack_id;
        l.defaultStackGroups();
    }

    // Every deal of a board is the same: the cards in creation order, the first on top.
    void shuffle() override {
        // No randomness is involved. The cards go onto the talon last to first, so the first card
        // ends on top and every deal of a board lays the same pegs in the same holes.
        for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
            s.talon->addCard(it->get(), true, false);
            (*it)->showBack(false);
        }
    }
    // Automatic removal also applies when there is no app or no options. With it, the chosen hole
    // is skipped and the one card left on the talon goes straight to the foundation as the first
    // removed peg. Without it, every hole is filled and the player clicks the first peg away.
    void startGame() override {
        // A first hole chosen by a click in an earlier deal is no longer the first emptied.
        emptyStack = knobs.empty_stack_id;
        const bool auto_remove = !app || !app->opt || app->opt->pegged_auto_remove;
        startDealSample();
        for (Stack* r : s.rows)
            if (!(auto_remove && r->id == knobs.empty_stack_id)) s.talon->dealRow({.rows = StackList{r}, .frames = 4});
        stopSamples();
        if (!s.talon->cards.empty())
            moveMove(static_cast<int>(s.talon->cards.size()), *s.talon, *s.foundations.front(), 0);
    }

    // A board of n holes starts with n pegs, so one peg left means n - 1 on the foundation; on the
    // 33-hole cross that is 32.
    bool isGameWon() const override {
        return static_cast<int>(s.foundations.front()->cards.size()) == static_cast<int>(s.rows.size()) - 1;
    }
    // A base status of 2 stands only if no peg remains outside the hole emptied first; a last peg
    // anywhere else yields status 1 with U_WON. When emptyStack is -1, as after loading a save
    // without the key, no hole matches, so a base status of 2 always becomes 1.
    WinStatus getWinStatus() const override {
        WinStatus st = Game::getWinStatus();
        if (st.status != 2) return st;
        for (const Stack* r : s.rows)
            if (!r->cards.empty() && r->id != emptyStack) return {true, 1, U_WON};
        return st;
    }
    using Game::getAutoStacks;
    // No stacks take part in automatic play.
    AutoStacks getAutoStacks() const override { return {}; }

    // Highlights each hole whose peg has at least one legal jump.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override {
        StackList movable;
        for (Stack* r : s.rows)
            if (!r->cards.empty() && !jumpsFrom(*static_cast<Pegged_RowStack*>(r)).empty()) movable.push_back(r);
        return {{movable, 1}};
    }

    // The empty holes the peg in `from` can jump into.
    std::vector<Pegged_RowStack*> jumpsFrom(const Pegged_RowStack& from) const {
        std::vector<Pegged_RowStack*> out;
        for (const Step& st : knobs.steps) {
            Pegged_RowStack* to = hole({from.pos.first + st.first, from.pos.second + st.second});
            Pegged_RowStack* mid = hole({from.pos.first + st.first / 2, from.pos.second + st.second / 2});
            if (to && to->cards.empty() && mid && !mid->cards.empty()) out.push_back(to);
        }
        return out;
    }
    // A position off the board, such as a landing beyond the edge, gives null.
    Pegged_RowStack* hole(const Step& p) const {
        const auto it = map.find(p);
        return it == map.end() ? nullptr : it->second;
    }
    bool isStep(const Step& st) const { return std::find(knobs.steps.begin(), knobs.steps.end(), st) != knobs.steps.end(); }
    const std::vector<Step>& steps() const { return knobs.steps; }

    // Saves the first-emptied hole, so the win status can survive a reload.
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value::map({{"EmptyStack", Value(emptyStack)}})); }
    // The value must be a map, and a present EmptyStack must be an integer in [0, ncards);
    // anything else reports the file as damaged. A missing key is accepted and later restores as
    // -1.
    void _loadGameHook(ObjectReader& reader) override {
        const Value v = reader.load();
        if (!v.isMap()) throw ReadError(damagedFileMessage());
        if (const Value* e = v.find("EmptyStack")) {
            if (!e->isInteger() || e->asInt() < 0 || e->asInt() >= static_cast<long long>(gameinfo.ncards))
                throw ReadError(damagedFileMessage());
            loadinfo.extra["EmptyStack"] = *e;
        }
    }
    // Reads the value from the loaded game's extras, falling back to -1 when the save had none.
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("EmptyStack");
        emptyStack = it != loaded.loadinfo.extra.end() ? static_cast<int>(it->second.asInt()) : -1;
    }

    // Stack id of the hole emptied first. It is reset from the knobs at each deal, replaced by the
    // opening click, and read by getWinStatus.
    int emptyStack = -1;
    std::map<Step, Pegged_RowStack*> map;

protected:
    // Filled in by the variant constructors before createGame reads it.
    PeggedKnobs knobs;
};

const Pegged& Pegged_RowStack::pegged() const { return static_cast<const Pegged&>(*game); }

// The vector from this hole to the source must be one of the board's steps; since steps come in
// opposite pairs, both directions of a jump are found. Example: this at (4, 0) and from at (4, 4)
// give v = (0, 4) and the middle hole (4, 2).
Stack* Pegged_RowStack::_getMiddleStack(const Stack* from_stack) const {
    const auto* from = dynamic_cast<const Pegged_RowStack*>(from_stack);
    if (!from) return nullptr;
    const Step v{from->pos.first - pos.first, from->pos.second - pos.second};
    if (!pegged().isStep(v)) return nullptr;
    // A cloned hole of the hint engine answers with the real board's holes.
    Pegged_RowStack* mid = pegged().hole({pos.first + v.first / 2, pos.second + v.second / 2});
    return mid && !mid->cards.empty() ? mid : nullptr;
}

// On a full board, a click on a peg records its hole as emptyStack and sends the peg to the
// foundation, which is the manual choice of the first hole. Any other click falls through to the
// reserve handling.
int Pegged_RowStack::clickHandler(const Event* event) {
    const StackList& holes = game->s.rows;
    const bool full = std::all_of(holes.begin(), holes.end(), [](const Stack* r) { return !r->cards.empty(); });
    if (!full || cards.empty()) return ReserveStack::clickHandler(event);
    static_cast<Pegged&>(*game).emptyStack = id;
    game->playSample("drop", 200);
    playMoveMove(1, *game->s.foundations.front(), -1, -1, false);
    return 1;
}

// A move to the foundation is the opening removal and goes straight to the reserve move. A jump
// looks up the hole jumped over and moves the peg without animation frames. It then sends the
// jumped peg to the foundation; both moves run under the S_FILL state.
void Pegged_RowStack::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    if (dynamic_cast<Pegged_Foundation*>(&to_stack)) {
        ReserveStack::moveMove(ncards, to_stack, frames, shadow);
        return;
    }
    Stack* mid = static_cast<Pegged_RowStack&>(to_stack)._getMiddleStack(this);
    const StateScope fill(*game, S_FILL);
    game->moveMove(ncards, *this, to_stack, 0);
    game->playSample("drop", 200);
    if (mid) game->moveMove(1, *mid, *game->s.foundations.front(), -1, shadow);
}

// Every possible jump, the best one drawn at random.
class Pegged_Hint : public AbstractHint {
public:
    using AbstractHint::AbstractHint;
    // Looks outward from each empty hole along every step for a peg that may jump into it. Each
    // jump scores 10000 plus a random 0 to 9999 from the misc random source, so the top hint is a
    // random legal jump. Without an app, every jump scores exactly 10000.
    void computeHints() override {
        const auto& g = static_cast<const Pegged&>(game);
        RandomBase* rnd = game.app ? game.app->miscrandom : nullptr;
        for (Stack* r : game.s.rows) {
            if (!r->cards.empty()) continue;
            auto& to = static_cast<Pegged_RowStack&>(*r);
            for (const Step& st : g.steps()) {
                Pegged_RowStack* from = g.hole({to.pos.first + st.first, to.pos.second + st.second});
                if (!from || from->cards.empty() || !to.acceptsCards(from, {from->cards.back()})) continue;
                addHint(10000 + (rnd ? static_cast<double>(rnd->randint(0, 9999)) : 0), 1, *from, &to);
            }
        }
    }
};

Pegged::Pegged(const GameInfo& gi) : Game(gi) {
    Hint_Class = hintKind<Pegged_Hint>();
    GAME_VERSION = 2;
}

// 33 holes; the default 16 is the centre of the middle row, holes 13 to 19.
struct PeggedCross1 : Pegged {
    explicit PeggedCross1(const GameInfo& gi) : Pegged(gi) { knobs.rows = {3, 3, 7, 7, 7, 3, 3}; }
};
// 45 holes; the default 22 is the centre of the row of 9 holding holes 18 to 26.
struct PeggedCross2 : Pegged {
    explicit PeggedCross2(const GameInfo& gi) : Pegged(gi) { knobs.rows = {3, 3, 3, 9, 9, 9, 3, 3, 3}; }
};
// Assigning the whole knobs keeps the square steps. Hole 14 is the third hole of the third row of
// six, since 36 holes have no single centre.
struct Pegged6x6 : Pegged {
    explicit Pegged6x6(const GameInfo& gi) : Pegged(gi) { knobs = {.rows = std::vector<int>(6, 6), .empty_stack_id = 14}; }
};
// 49 holes; the default 24 is the exact centre.
struct Pegged7x7 : Pegged {
    explicit Pegged7x7(const GameInfo& gi) : Pegged(gi) { knobs.rows = std::vector<int>(7, 7); }
};
// 15 holes; hole 4 is the middle of the third row, holes 3 to 5.
struct PeggedTriangle1 : Pegged {
    explicit PeggedTriangle1(const GameInfo& gi) : Pegged(gi) {
        knobs = {.rows = {1, 2, 3, 4, 5}, .steps = kTriangle, .empty_stack_id = 4};
    }
};
// Keeps the triangle steps and hole 4 of Triangle 1, now on 21 holes.
struct PeggedTriangle2 : PeggedTriangle1 {
    explicit PeggedTriangle2(const GameInfo& gi) : PeggedTriangle1(gi) { knobs.rows = {1, 2, 3, 4, 5, 6}; }
};
// 32 holes; hole 12 is the centre of the first row of 7, holes 9 to 15.
struct PeggedDiamond : Pegged {
    explicit PeggedDiamond(const GameInfo& gi) : Pegged(gi) {
        knobs = {.rows = {1, 3, 5, 7, 7, 5, 3, 1}, .empty_stack_id = 12};
    }
};
// 13 holes on the triangle steps, starting with the single top hole empty.
struct PeggedStar : PeggedTriangle1 {
    explicit PeggedStar(const GameInfo& gi) : PeggedTriangle1(gi) {
        knobs.rows = {1, 4, 3, 4, 1};
        knobs.empty_stack_id = 0;
    }
};
// 61 holes; hole 30 is the centre of the row of 9, holes 26 to 34.
struct PeggedHexagon : PeggedTriangle1 {
    explicit PeggedHexagon(const GameInfo& gi) : PeggedTriangle1(gi) {
        knobs.rows = {5, 6, 7, 8, 9, 8, 7, 6, 5};
        knobs.empty_stack_id = 30;
    }
};

// Trump numbers 0 to n - 1, one card for each hole.
std::vector<int> pegs(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

}  // namespace

void registerPeggedGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Every board is one set of n trumps with no redeal. The declared deal puts one card on the
    // foundation and n - 1 in the holes, as automatic removal does.
    const auto board = [](int id, const char* name, int n) {
        return GameInfoArgs{.id = id, .name = name, .game_type = GT_PEGGED, .decks = 1, .redeals = 0,
                            .skill_level = SL_SKILL, .si = {.decks = 1, .ncards = n}, .category = GC_TRUMP_ONLY,
                            .suits = std::vector<int>{}, .ranks = std::vector<int>{}, .trumps = pegs(n),
                            .rules_filename = "pegged.html",
                            .dealt = {.talon = 0, .foundations = {1}, .rows = spread(n, n - 1)}};
    };
    registerTable(gm, {
        game<Pegged>(board(180, n_("Pegged Octagon"), 37)),
        game<PeggedCross1>(board(181, n_("Pegged Cross 1"), 33)),
        game<PeggedCross2>(board(182, n_("Pegged Cross 2"), 45)),
        game<Pegged6x6>(board(183, n_("Pegged 6x6"), 36)),
        game<Pegged7x7>(board(184, n_("Pegged 7x7"), 49)),
        game<PeggedTriangle1>(board(210, n_("Pegged Triangle 1"), 15)),
        game<PeggedTriangle2>(board(211, n_("Pegged Triangle 2"), 21)),
        game<PeggedDiamond>(board(839, n_("Pegged Diamond"), 32)),
        game<PeggedStar>(board(840, n_("Pegged Star"), 13)),
        game<PeggedHexagon>(board(945, n_("Pegged Hexagon"), 61)),
    });
}

}  // namespace tavro
