// The Pyramid family: pairs of open cards leave together for the one
// foundation. Pyramid and the games of other pyramid shapes; the games with
// reserves, several pyramids, wastes or a ring of piles; the Elevens and
// Thirteens grids that the talon refills; Exit and Triple Alliance.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/io/objfile.h"
#include "engine/io/gamestate.h"
#include "engine/core/errors.h"
#include "engine/core/value.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/hint/pairing.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {
namespace {

// A cell of a pyramid: free once the cells that overlap it are empty.
struct Pyramid_RowStack : PairDrop_StackMethods<OpenStack> {
    Pyramid_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : PairDrop_StackMethods(x, y, game, args.filled({.max_accept = 1, .max_cards = 2})) {
        CARD_XOFFSET = 0;
        CARD_YOFFSET = 1;
    }
    StackList blockmap;  // the cells that cover this one
    bool basicIsBlocked() const override {
        return std::any_of(blockmap.begin(), blockmap.end(), [](const Stack* s) { return !s->cards.empty(); });
    }
    ImageRef getBottomImage() const override { return nullptr; }
    std::string getHelp() const override { return _("Pyramid. Remove pairs of free cards."); }
};

// Its top card lies face up and takes part in pairs as the receiving card;
// it cannot be dragged.
struct Pyramid_Talon : PairDrop_StackMethods<FaceUpWasteTalonStack> {
    using PairDrop_StackMethods::PairDrop_StackMethods;
    // A cleared game deals no more, whatever the talon holds.
    bool canDealCards() const override {
        return FaceUpWasteTalonStack::canDealCards() && !game->isGameWon();
    }
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        if (cards.empty()) return {nullptr, 0};
        const CardList top{cards.back()};
        for (Stack* s : stacks) {
            if (s != this && s->acceptsCards(this, top)) return {s, 1};
        }
        return {nullptr, 0};
    }
    // A marked card clicked onto the talon pairs only when the talon takes it.
    void releaseHandler(const Event* event, const GameDrag& drag, bool sound = true) override {
        openstack_rules::releaseHandler(*this, event, drag, sound);
    }
};

struct Pyramid_Waste : PairDrop_StackMethods<WasteStack> {
    using PairDrop_StackMethods::PairDrop_StackMethods;
};

// A free-standing pile: never covered.
struct Giza_Reserve : PairDrop_StackMethods<OpenStack> {
    using PairDrop_StackMethods::PairDrop_StackMethods;
    std::string getHelp() const override { return _("Reserve. Remove pairs of free cards."); }
};

struct Pyramid_Hint : Pair_Hint {
    using Pair_Hint::Pair_Hint;
};

// A King leaves alone.
constexpr PairRules THIRTEEN{pairs::thirteen, pairs::king};

// Equal or neighbouring ranks; King and Ace are not neighbours.
bool equalOrNeighbours(const AbstractCard& a, const AbstractCard& b) { return std::abs(a.rank - b.rank) <= 1; }

struct PyramidKnobs {
    int pyramid_len = 7;
    int reserves = 0;
    bool waste = true;
    bool texts = true;
    int playcards = 2;
    int pyramid_y_factor = 2;  // a pyramid's rows stand YS / factor apart
    PairRules rules = THIRTEEN;
    // The grid games (Elevens, Thirteens): the grid's lines and cells per
    // line, the cells when fewer than rows x cols, and an extra pile below.
    int rows = 3;
    int cols = 3;
    int maxpiles = -1;
    bool extra_pile = false;
    // Apophis: the pyramid on its point, and the talon's rounds.
    bool invert = false;
    int max_rounds = 3;
};

class Pyramid : public Game {
public:
    explicit Pyramid(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Pyramid_Hint>();
        Foundation_Class = stackKind<Pairing_Foundation>();
        Talon_Class = stackKind<Pyramid_Talon>({.max_accept = 1, .max_rounds = 3});
        RowStack_Class = stackKind<Pyramid_RowStack>();
        Waste_Class = stackKind<Pyramid_Waste>();
    }
    // The table of the game, then the rules handed to its piles.
    void createGame() final {
        createTable();
        setPairRules(*this, knobs.rules);
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.frames = 4});
        s.talon->dealCards();
    }
    AutoStacks getAutoStacks() const override { return {sg.dropstacks, sg.dropstacks, {}}; }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) const override {
        return knobs.rules.pair && knobs.rules.pair(c1, c2);
    }

protected:
    PyramidKnobs knobs;

    virtual void createTable() {
        Layout l(*this);
        const int max_rows = std::max(knobs.pyramid_len + 2, knobs.reserves);
        const int w = l.XM + max_rows * l.XS;
        int h = l.YM + l.YS + ((knobs.pyramid_len - 1) * l.YS) / knobs.pyramid_y_factor;
        if (knobs.reserves) h += l.YS + knobs.playcards * l.YOFFSET;
        setSize(w, h);

        s.rows = _createPyramid(l, l.XM + l.XS, l.YM, knobs.pyramid_len);
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM);
        if (knobs.texts) {
            l.createText(*s.talon, "se");
            if (s.talon->max_rounds > 1) l.createRoundText(*s.talon, "ne");
        }
        if (knobs.waste) {
            s.waste = &Waste_Class(l.XM, l.YM + l.YS, *this, {.max_accept = 1});
            l.createText(*s.waste, "se");
        }
        l.createText(createFoundation(w - l.XS, l.YM), "s");
        for (int i = 0; i < knobs.reserves; ++i) {
            Stack& r = ReserveStack_Class(l.XM + ((max_rows - knobs.reserves) * l.XS) / 2 + i * l.XS,
                                          l.YM + 4 * l.YS, *this);
            r.CARD_YOFFSET = l.YOFFSET;
            s.reserves.push_back(&r);
        }
        stackGroups(l);
    }

    // The one foundation; every card of the game may end there.
    Stack& createFoundation(double x, double y) {
        Stack& f = Foundation_Class(x, y, *this,
                                    {.suit = ANY_SUIT, .base_rank = ANY_RANK, .dir = 0, .max_move = 0,
                                     .max_cards = 52 * gameinfo.decks});
        s.foundations.push_back(&f);
        return f;
    }

    // The talon and the waste are drop targets too.
    void stackGroups(Layout& l) {
        l.defaultStackGroups();
        if (contains(sg.talonstacks, s.talon) && dynamic_cast<PairRulesHolder*>(s.talon)) {
            sg.openstacks.push_back(s.talon);
            sg.dropstacks.push_back(s.talon);
        }
        if (s.waste) sg.openstacks.push_back(s.waste);
    }

    // Rows of 1 to size cells, top down; each cell is covered by the two
    // cells below it.
    StackList _createPyramid(Layout& l, int x0, int y0, int size) {
        std::vector<StackList> lines(static_cast<size_t>(size));
        StackList cells;
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j <= i; ++j) {
                Stack& c = RowStack_Class(x0 + ((size - 1 - i) * l.XS) / 2 + j * l.XS,
                                          y0 + (i * l.YS) / knobs.pyramid_y_factor, *this);
                lines[static_cast<size_t>(i)].push_back(&c);
                cells.push_back(&c);
            }
        }
        for (int i = 0; i + 1 < size; ++i) {
            const StackList& below = lines[static_cast<size_t>(i) + 1];
            for (size_t j = 0; j < lines[static_cast<size_t>(i)].size(); ++j)
                cell(*lines[static_cast<size_t>(i)][j]).blockmap = {below[j], below[j + 1]};
        }
        return cells;
    }

    // Rows of size down to 1 cell; the cells at the ends of a row are covered
    // by one cell of the next row, the others by two.
    StackList _createInvertedPyramid(Layout& l, int x0, int y0, int size) {
        std::vector<StackList> lines(static_cast<size_t>(size));
        StackList cells;
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size - i; ++j) {
                Stack& c = RowStack_Class(x0 + (i * l.XS) / 2 + j * l.XS, y0 + (i * l.YS) / knobs.pyramid_y_factor,
                                          *this);
                lines[static_cast<size_t>(i)].push_back(&c);
                cells.push_back(&c);
            }
        }
        for (int i = 0; i + 1 < size; ++i) {
            const StackList& line = lines[static_cast<size_t>(i)];
            const StackList& below = lines[static_cast<size_t>(i) + 1];
            for (size_t j = 0; j < line.size(); ++j) {
                StackList& map = cell(*line[j]).blockmap;
                if (j > 0) map.push_back(below[j - 1]);
                if (j + 1 < line.size()) map.push_back(below[j]);
            }
        }
        return cells;
    }

    // An emptied cell (one of the rows) takes the talon's next card, face up,
    // within the move that emptied it.
    void refillFromTalon(Stack& stack) {
        if (!contains(s.rows, &stack) || !stack.cards.empty() || !s.talon || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        flipMove(*s.talon);
        moveMove(1, *s.talon, stack);
    }

private:
    static Pyramid_RowStack& cell(Stack& s) { return dynamic_cast<Pyramid_RowStack&>(s); }
};

// Won once the pyramid is cleared, whatever the talon and waste hold.
struct RelaxedPyramid : Pyramid {
    using Pyramid::Pyramid;
    bool isGameWon() const override {
        return getNumberOfFreeStacks(s.rows) == static_cast<int>(s.rows.size());
    }
};

// Three cards a deal, face down, as often as the player likes.
struct KingTut : RelaxedPyramid {
    using RelaxedPyramid::RelaxedPyramid;
    void createTable() override {
        Layout l(*this);
        const int w = l.XM + std::max(7 * l.XS, 2 * l.XS + 23 * l.XOFFSET);
        const int h = l.YM + (11 * l.YS) / 2;
        setSize(w, h);
        s.rows = _createPyramid(l, l.XM + (w - 7 * l.XS) / 2, l.YM, 7);
        s.talon = &addStack<WasteTalonStack>(l.XM, h - l.YS, {.max_rounds = UNLIMITED_REDEALS, .num_deal = 3});
        l.createText(*s.talon, "n");
        s.waste = &Waste_Class(l.XM + l.XS, h - l.YS, *this, {.max_accept = 1});
        s.waste->CARD_XOFFSET = l.XOFFSET;
        l.createText(*s.waste, "n");
        l.createText(createFoundation(w - l.XS, l.YM), "nw");
        l.defaultStackGroups();
        sg.openstacks.push_back(s.waste);
    }
};

// Two pyramids side by side, two decks.
struct TwoPyramids : Pyramid {
    using Pyramid::Pyramid;
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + 14 * l.XS, l.YM + 5 * l.YS);
        s.rows = _createPyramid(l, l.XM, l.YM + l.YS, 7);
        const StackList second = _createPyramid(l, l.XM + 7 * l.XS, l.YM + l.YS, 7);
        s.rows.insert(s.rows.end(), second.begin(), second.end());
        sideStacks(l, "nw");
    }

protected:
    // The talon and the waste at the left edge, the foundation at the top right.
    void sideStacks(Layout& l, const char* foundation_text) {
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM);
        l.createText(*s.talon, "se");
        l.createRoundText(*s.talon, "ne");
        s.waste = &Waste_Class(l.XM, l.YM + l.YS, *this, {.max_accept = 1});
        l.createText(*s.waste, "se");
        Stack& f = createFoundation(width - l.XS, l.YM);
        if (*foundation_text) l.createText(f, foundation_text);
        stackGroups(l);
    }
};

// A pyramid of nine rows, two decks.
struct DoublePyramid : Pyramid {
    explicit DoublePyramid(const GameInfo& gi) : Pyramid(gi) { knobs.pyramid_len = 9; }
};

// The pyramid stands on its point.
struct Triangle : TwoPyramids {
    using TwoPyramids::TwoPyramids;
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + (21 * l.XS) / 2, l.YM + 4 * l.YS);
        s.rows = _createInvertedPyramid(l, l.XM + 2 * l.XS, l.YM, 7);
        sideStacks(l, "");
    }
};

// A pyramid and one on its point, two decks.
struct UpAndDown : TwoPyramids {
    using TwoPyramids::TwoPyramids;
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + 13 * l.XS, l.YM + 4 * l.YS);
        s.rows = _createPyramid(l, l.XM + l.XS / 2, l.YM, 7);
        const StackList down = _createInvertedPyramid(l, l.XM + l.XS / 2 + (11 * l.XS) / 2, l.YM, 7);
        s.rows.insert(s.rows.end(), down.begin(), down.end());
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM);
        l.createText(*s.talon, "se");
        l.createRoundText(*s.talon, "ne");
        s.waste = &Waste_Class(l.XM, l.YM + l.YS, *this, {.max_accept = 1});
        l.createText(*s.waste, "se");
        l.createText(createFoundation(width - l.XS, height - l.YS), "sw");
        stackGroups(l);
    }
};

// Pairs of equal or neighbouring ranks; nothing leaves alone, one round.
struct Cheops : Pyramid {
    explicit Cheops(const GameInfo& gi) : Pyramid(gi) {
        Foundation_Class = stackKind<Pairing_Foundation>({.max_accept = 0});
        Talon_Class = stackKind<Pyramid_Talon>({.max_accept = 1, .max_rounds = 1});
        knobs.rules = {equalOrNeighbours, nullptr};
    }
};

// A pyramid above eight open piles; every card lies open.
struct Giza : Pyramid {
    explicit Giza(const GameInfo& gi) : Pyramid(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        ReserveStack_Class = stackKind<Giza_Reserve>({.max_accept = 1});
        knobs.reserves = 8;
        knobs.waste = false;
        knobs.texts = false;
    }
    void startGame() override {
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow({.frames = 4});
    }
};

// Ranks adding up to 10 (pip values 12), or a Queen with a King.
bool twelveOrQueenKing(const AbstractCard& a, const AbstractCard& b) {
    return a.rank + b.rank == 10 || a.rank + b.rank == QUEEN + KING;
}

// Six piles of four; pairs make twelve and nothing leaves alone.
struct PyramidDozen : Giza {
    explicit PyramidDozen(const GameInfo& gi) : Giza(gi) {
        knobs.reserves = 6;
        knobs.playcards = 3;
        knobs.rules = {twelveOrQueenKing, nullptr};
    }
    void startGame() override {
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow({.frames = 4});
    }
};

// Three pyramids of 3, 28 and 21 cards; every card is dealt to them.
struct Pharaohs : Pyramid {
    explicit Pharaohs(const GameInfo& gi) : Pyramid(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        knobs.pyramid_y_factor = 3;
    }
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + 9 * l.XS, l.YM + (567 * l.YS) / 100);
        for (const auto& [x, y, size] : {std::tuple{l.XM, l.YM, 2}, std::tuple{l.XM + 2 * l.XS, l.YM, 7},
                                         std::tuple{l.XM + (5 * l.XS) / 2, l.YM + 3 * l.YS, 6}}) {
            const StackList p = _createPyramid(l, x, y, size);
            s.rows.insert(s.rows.end(), p.begin(), p.end());
        }
        s.talon = &talonAt(*this, Talon_Class, l.XM, height - l.YS);
        l.createText(createFoundation(width - l.XS, l.YM), "s");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.frames = 4});
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) const override {
        return c1.rank + c2.rank == 11 || c1.rank == c2.rank;
    }
};

// When nothing else pairs, the top cards of two wastes, the earlier onto the later.
struct Apophis_Hint : Pyramid_Hint {
    using Pyramid_Hint::Pyramid_Hint;
    StackList pairTargets(const StackList& rows) const override { return rows; }
    void computeHints() override {
        Pyramid_Hint::computeHints();
        if (!hints.empty()) return;
        const StackList& w = game.s.reserves;
        for (size_t i = 0; i < w.size(); ++i) {
            for (size_t j = i + 1; j < w.size(); ++j) {
                if (!w[i]->cards.empty() && w[j]->acceptsCards(w[i], {w[i]->cards.back()}))
                    addHint(50000 + static_cast<double>(w[i]->cards.size() + w[j]->cards.size()), 1, *w[i], w[j]);
            }
        }
    }
};

// A pyramid beside three wastes that the talon feeds a card each, gathering
// them back for the next round.
struct Apophis : Pharaohs {
    explicit Apophis(const GameInfo& gi) : Pharaohs(gi) {
        Hint_Class = hintKind<Apophis_Hint>();
        knobs.pyramid_y_factor = 2;
    }
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + (knobs.invert ? 10 : 9) * l.XS, l.YM + 4 * l.YS);
        s.rows = knobs.invert ? _createInvertedPyramid(l, l.XM + (3 * l.XS) / 2, l.YM, 7)
                        : _createPyramid(l, l.XM + (3 * l.XS) / 2, l.YM, 7);
        s.talon = &addStack<DealReserveRedealTalonStack>(l.XM, l.YM, {.max_rounds = knobs.max_rounds});
        l.createText(*s.talon, "se");
        if (knobs.max_rounds > 1) l.createRoundText(*s.talon, "ne");
        for (int i = 1; i <= 3; ++i) {
            Stack& w = Waste_Class(l.XM, l.YM + i * l.YS, *this, {.max_accept = 1});
            l.createText(w, "se");
            s.reserves.push_back(&w);
        }
        l.createText(createFoundation(width - l.XS, l.YM), "nw");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.frames = 4});
        s.talon->dealCards();
    }
    bool shallHighlightMatch(const Stack& s1, const AbstractCard& c1, const Stack& s2,
                             const AbstractCard& c2) const override {
        return Pyramid::shallHighlightMatch(s1, c1, s2, c2);
    }
};

// Ranks adding up to 9 (pip values 11), or two face cards of one rank.
bool elevenOrSameFace(const AbstractCard& a, const AbstractCard& b) {
    return a.rank + b.rank == 9 || (a.rank >= JACK && a.rank == b.rank);
}

// The pyramid on its point, one round, pairs of eleven or of face cards.
struct ElevenTriangle : Apophis {
    explicit ElevenTriangle(const GameInfo& gi) : Apophis(gi) {
        knobs.invert = true;
        knobs.max_rounds = 1;
        knobs.rules = {elevenOrSameFace, nullptr};
    }
};

// Deals a card to each pile; the last seven cards also reach the reserves.
struct Baroness_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        StackList to = game->s.rows;
        if (cards.size() == 7) to.insert(to.end(), game->s.reserves.begin(), game->s.reserves.end());
        return dealRowAvail({.rows = to, .sound = sound});
    }
};

// An empty pile takes any card.
struct Baroness_RowStack : Giza_Reserve {
    using Giza_Reserve::Giza_Reserve;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cards.empty()) return basicAcceptsCards(from_stack, cs);
        return Giza_Reserve::acceptsCards(from_stack, cs);
    }
};

// Five piles fed a row at a time, two reserves for the last cards.
struct Baroness : Pyramid {
    using Pyramid::Pyramid;
    void createTable() override {
        Layout l(*this);
        const int w = l.XM + 9 * l.XS;
        const int h = l.YM + std::max((7 * l.YS) / 2, l.YS + 12 * l.YOFFSET);
        setSize(w, h);
        s.talon = &addStack<Baroness_Talon>(l.XM, l.YM);
        l.createText(*s.talon, "s");
        for (int i = 0; i < 5; ++i) {
            Stack& r = addStack<Baroness_RowStack>(l.XM + (2 + i) * l.XS, l.YM, {.max_accept = 1});
            r.CARD_YOFFSET = l.YOFFSET;
            s.rows.push_back(&r);
        }
        l.createText(createFoundation(l.XM + 8 * l.XS, l.YM), "s");
        for (int i = 1; i <= 2; ++i) s.reserves.push_back(&addStack<Giza_Reserve>(l.XM, h - i * l.YS, {.max_accept = 1}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
    }
};

// The ring piles and the centre cells are targets alike.
struct Hurricane_Hint : Pair_Hint {
    using Pair_Hint::Pair_Hint;
};

// A ring of ten piles around three cells that the talon refills; pairs make
// fourteen.
struct Hurricane : Pyramid {
    explicit Hurricane(const GameInfo& gi) : Pyramid(gi) {
        Hint_Class = hintKind<Hurricane_Hint>();
        knobs.rules = {pairs::fourteen, nullptr};
    }
    void createTable() override {
        Layout l(*this);
        const int ww = l.XS + std::max(2 * l.XOFFSET, l.XS / 2);
        setSize(l.XM + (3 * l.XS) / 2 + 4 * ww, l.YM + 3 * l.YS);
        for (const auto& [c, r] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2},
                                   {3, 2}}) {
            Stack& p = addStack<Giza_Reserve>(l.XM + (3 * l.XS) / 2 + ww * c, l.YM + l.YS * r, {.max_accept = 1});
            p.CARD_XOFFSET = l.XOFFSET;
            p.CARD_YOFFSET = 0;
            s.reserves.push_back(&p);
        }
        const int d = 3 * ww - 4 * l.XS - 2 * l.XOFFSET;
        const int x = l.XM + (3 * l.XS) / 2 + l.XS + 2 * l.XOFFSET + d / 2;
        for (int i = 0; i < 3; ++i) s.rows.push_back(&addStack<Giza_Reserve>(x + i * l.XS, l.YM + l.YS, {.max_accept = 1}));
        s.talon = &addStack<AutoDealTalonStack>(l.XM, l.YM);
        l.createText(*s.talon, "ne");
        Stack& f = Foundation_Class(l.XM, l.YM + 2 * l.YS, *this,
                                   {.suit = ANY_SUIT, .base_rank = ANY_RANK, .dir = 0, .max_move = 0,
                                    .max_accept = 0, .max_cards = 52});
        s.foundations.push_back(&f);
        l.createText(f, "ne");
        l.defaultStackGroups();
    }
    void startGame() override {
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow();
    }
    // An emptied centre cell takes the talon's next card at once.
    void fillStack(Stack& stack) override { refillFromTalon(stack); }
};

// A grid cell: pairs with another cell; any other move lays the card there.
struct Elevens_RowStack : Giza_Reserve {
    using Giza_Reserve::Giza_Reserve;
    bool pairsWith(const Stack& to_stack) const override { return contains(game->s.rows, &to_stack); }
    std::string getHelp() const override { return _("Tableau. Remove pairs of cards."); }
};

// A reserve cell for one of the cards that cannot pair, each rank once.
struct Elevens_Reserve : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        const AbstractCard& c = *cs.front();
        if (std::find(accepted_cards.begin(), accepted_cards.end(), c.rank) == accepted_cards.end()) return false;
        return std::all_of(game->s.reserves.begin(), game->s.reserves.end(),
                           [&](const Stack* r) { return r->cards.empty() || fits(*r->cards.back(), c); });
    }

protected:
    std::vector<int> accepted_cards{JACK, QUEEN, KING};
    // Whether the card may join a set that holds `other`.
    virtual bool fits(const AbstractCard& other, const AbstractCard& card) const { return other.rank != card.rank; }
};

// The set is of one suit.
struct SuitElevens_Reserve : Elevens_Reserve {
    using Elevens_Reserve::Elevens_Reserve;
    bool fits(const AbstractCard& other, const AbstractCard& card) const override {
        return other.rank != card.rank && other.suit == card.suit;
    }
};

// Four cards of one rank, a Ten or a face card.
struct Tens_Reserve : Elevens_Reserve {
    Tens_Reserve(double x, double y, Game& game, const StackArgs& args = {}) : Elevens_Reserve(x, y, game, args) {
        accepted_cards = {9, JACK, QUEEN, KING};
    }
    bool fits(const AbstractCard& other, const AbstractCard& card) const override { return other.rank == card.rank; }
};

// A Ten, a Jack, a Queen and a King.
struct Nines_Reserve : Tens_Reserve {
    using Tens_Reserve::Tens_Reserve;
    bool fits(const AbstractCard& other, const AbstractCard& card) const override { return other.rank != card.rank; }
};

// Ranks adding up to 9: pip values of 11.
bool sumEleven(const AbstractCard& a, const AbstractCard& b) { return a.rank + b.rank == 9; }
bool suitEleven(const AbstractCard& a, const AbstractCard& b) { return sumEleven(a, b) && a.suit == b.suit; }
bool sumTen(const AbstractCard& a, const AbstractCard& b) { return a.rank + b.rank == 8; }
bool sumNine(const AbstractCard& a, const AbstractCard& b) { return a.rank + b.rank == 7; }
bool nine(const AbstractCard& c) { return c.rank == 8; }
// Ace to 9 only, adding up to 15.
bool sumFifteen(const AbstractCard& a, const AbstractCard& b) { return a.rank < 9 && b.rank < 9 && a.rank + b.rank == 13; }
bool ace(const AbstractCard& c) { return c.rank == ACE; }

// A grid of open cells that the talon refills; cards that cannot pair wait
// on the reserve cells and leave as a set.
class Elevens : public Pyramid {
public:
    explicit Elevens(const GameInfo& gi) : Pyramid(gi) {
        RowStack_Class = stackKind<Elevens_RowStack>();
        ReserveStack_Class = stackKind<Elevens_Reserve>();
        Foundation_Class = stackKind<Pairing_Foundation>();
        Talon_Class = stackKind<AutoDealTalonStack>();
        Waste_Class = {};
        knobs = {.reserves = 3, .texts = false, .rules = {sumEleven, nullptr}};
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard&, const Stack&, const AbstractCard&) const override {
        return false;
    }
    void fillStack(Stack& stack) override {
        const StateScope fill(*this, S_FILL);
        refillFromTalon(stack);
        if (setComplete()) dropReserves();
    }

protected:
    void createTable() override {
        Layout l(*this);
        const int w = l.XM + (knobs.cols + 2) * l.XS;
        const int h = knobs.reserves ? l.YM + ((2 * knobs.rows + 3) * l.YS) / 2 : l.YM + knobs.rows * l.YS;
        setSize(w, h);
        s.talon = &talonAt(*this, Talon_Class, w - l.XS, l.YM);
        if (Waste_Class) {
            l.createText(*s.talon, "nw");
            s.waste = &Waste_Class(w - l.XS, l.YM + l.YS, *this);
        } else {
            l.createText(*s.talon, "s");
        }
        Stack& f = Foundation_Class(w - l.XS, h - l.YS, *this,
                                   {.suit = ANY_SUIT, .max_move = 0, .max_accept = 0,
                                    .max_cards = 52 * gameinfo.decks});
        s.foundations.push_back(&f);
        l.createText(f, "n");
        for (int i = 0; i < knobs.rows; ++i) {
            for (int j = 0; j < knobs.cols; ++j) {
                if (knobs.maxpiles > 0 && static_cast<int>(s.rows.size()) >= knobs.maxpiles) break;
                s.rows.push_back(&RowStack_Class(l.XM + j * l.XS, l.YM + i * l.YS, *this, {.max_accept = 1}));
            }
        }
        for (int i = 0; i < knobs.reserves; ++i) {
            Stack& r = ReserveStack_Class(l.XM + i * l.XS, h - l.YS, *this);
            r.CARD_XOFFSET = l.XOFFSET;
            s.reserves.push_back(&r);
        }
        if (knobs.texts && !s.reserves.empty()) {
            Stack& r = *s.reserves.front();
            r.texts.misc = l.createGameText(l.getTextAttr(&r, "n"));
        }
        l.defaultStackGroups();
    }

    void refillAll() {
        for (Stack* r : s.rows) refillFromTalon(*r);
    }
    int occupiedReserves() const {
        return static_cast<int>(std::count_if(s.reserves.begin(), s.reserves.end(),
                                              [](const Stack* r) { return !r->cards.empty(); }));
    }
    bool setComplete() const {
        return !s.reserves.empty() && occupiedReserves() == static_cast<int>(s.reserves.size());
    }
    // The gathered set leaves for the foundation, cell by cell.
    void dropReserves() {
        if (!demo) playSample("droppair", 200);
        for (Stack* r : s.reserves)
            while (!r->cards.empty()) moveMove(1, *r, *s.foundations.front(), 4);
    }
};

// Refills the grid only while no set is being gathered.
struct ElevensToo : Elevens {
    using Elevens::Elevens;
    void fillStack(Stack&) override {
        const StateScope fill(*this, S_FILL);
        const int n = occupiedReserves();
        if (n == 0) {
            refillAll();
        } else if (setComplete()) {
            dropReserves();
            refillAll();
        }
    }
};

// Pairs and sets of one suit, fifteen cells.
struct SuitElevens : Elevens {
    explicit SuitElevens(const GameInfo& gi) : Elevens(gi) {
        ReserveStack_Class = stackKind<SuitElevens_Reserve>();
        knobs.rules = {suitEleven, nullptr};
        knobs.cols = 5;
    }
};

// Pairs of ten, sets of four of a rank, thirteen cells.
struct Tens : ElevensToo {
    explicit Tens(const GameInfo& gi) : ElevensToo(gi) {
        ReserveStack_Class = stackKind<Tens_Reserve>();
        knobs.rules = {sumTen, nullptr};
        knobs.rows = 2;
        knobs.cols = 7;
        knobs.reserves = 4;
        knobs.maxpiles = 13;
    }
};

// Pairs of nine; a Nine leaves alone.
struct Nines : Tens {
    explicit Nines(const GameInfo& gi) : Tens(gi) {
        ReserveStack_Class = stackKind<Nines_Reserve>();
        knobs.rules = {sumNine, nine};
        knobs.rows = 3;
        knobs.cols = 3;
        knobs.maxpiles = -1;
    }
};

// Deals only while no face card waits on the reserves.
struct TheLuckyNumber_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    bool canDealCards() const override {
        return std::all_of(game->s.reserves.begin(), game->s.reserves.end(),
                           [](const Stack* r) { return r->cards.empty(); }) &&
               WasteTalonStack::canDealCards();
    }
};

// Its top card pairs with a cell's top card when dropped on it.
struct TheLuckyNumber_Waste : PairDrop_StackMethods<WasteStack> {
    using PairDrop_StackMethods::PairDrop_StackMethods;
    bool acceptsCards(const Stack*, const CardList&) const override { return false; }
    bool pairsWith(const Stack& to_stack) const override {
        return contains(game->s.rows, &to_stack) && !to_stack.cards.empty();
    }
};

// Two decks in twelve piles of four, refilled from the waste first.
struct TheLuckyNumber : Elevens {
    explicit TheLuckyNumber(const GameInfo& gi) : Elevens(gi) {
        Talon_Class = stackKind<TheLuckyNumber_Talon>({.max_rounds = 1});
        Waste_Class = stackKind<TheLuckyNumber_Waste>();
        knobs.cols = 4;
    }
    void startGame() override {
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack&) override {
        const StateScope fill(*this, S_FILL);
        const int n = occupiedReserves();
        if (n == 0) {
            for (Stack* r : s.rows) {
                if (!r->cards.empty()) continue;
                if (!s.waste->cards.empty())
                    moveMove(1, *s.waste, *r);
                else
                    refillFromTalon(*r);
            }
        } else if (setComplete()) {
            dropReserves();
            fillStack(*s.rows.front());
        }
    }
};

// One pile that takes any card and shows the sum of its cards.
struct Fifteens_Reserve : ReserveStack {
    using ReserveStack::ReserveStack;
    void updateText() override {
        ReserveStack::updateText();
        if (game->preview > 1 || !texts.misc) return;
        texts.misc->config(label());
    }
    virtual std::string label() const {
        if (cards.empty()) return {};
        int sum = 0;
        for (const AbstractCard* c : cards) {
            if (c->rank >= 9) return {};
            sum += c->rank + 1;
        }
        return std::to_string(sum);
    }
};

// Pairs of fifteen from Ace to 9; a pile of fifteen, or the four cards Ten to
// King, leaves from the reserve. No hints.
struct Fifteens : Elevens {
    explicit Fifteens(const GameInfo& gi) : Elevens(gi) {
        Hint_Class = {};
        ReserveStack_Class = stackKind<Fifteens_Reserve>({.max_cards = UNLIMITED_CARDS});
        knobs.rules = {sumFifteen, nullptr};
        knobs.rows = 4;
        knobs.cols = 4;
        knobs.reserves = 1;
        knobs.texts = true;
    }
    void fillStack(Stack&) override {
        const StateScope fill(*this, S_FILL);
        Stack& pile = *s.reserves.front();
        if (pile.cards.empty()) {
            refillAll();
        } else if (complete(pile)) {
            dropReserves();
            refillAll();
        }
    }

protected:
    virtual bool complete(const Stack& pile) const {
        std::vector<int> ranks;
        int sum = 0;
        for (const AbstractCard* c : pile.cards) {
            ranks.push_back(c->rank);
            sum += c->rank + 1;
        }
        std::sort(ranks.begin(), ranks.end());
        if (ranks.back() >= 9) return ranks == std::vector<int>{9, JACK, QUEEN, KING};
        return sum == 15;
    }
};

// Never pairs: a click sends an Ace to the foundation, any other card to the
// reserve when it fits there.
struct Eighteens_RowStack : Elevens_RowStack {
    using Elevens_RowStack::Elevens_RowStack;
    bool acceptsCards(const Stack*, const CardList&) const override { return false; }
    int clickHandler(const Event* event) override {
        if (cards.empty()) return 0;
        if (dropAloneClick(*this, rules)) return 1;
        Stack& pile = *game->s.reserves.front();
        if (pile.acceptsCards(this, {cards.back()})) {
            playMoveMove(1, pile);
            return 1;
        }
        return 0;
    }
};

// One face card and three number cards of different ranks adding up to 18.
struct Eighteens_Reserve : Fifteens_Reserve {
    using Fifteens_Reserve::Fifteens_Reserve;
    bool acceptsCards(const Stack*, const CardList& cs) const override {
        if (cs.size() != 1 || cards.size() > 3) return false;
        const AbstractCard& card = *cs.front();
        int sum = 0, numbers = 0;
        for (const AbstractCard* c : cards) {
            if ((c->rank > 9 && card.rank > 9) || c->rank == card.rank) return false;
            if (c->rank <= 9 && card.rank <= 9) {
                sum += c->rank + 1;
                ++numbers;
            }
        }
        sum += card.rank + 1;
        return sum <= 18 && !(numbers == 2 && sum < 18);
    }
    std::string label() const override {
        if (cards.empty()) return {};
        int sum = 0;
        for (const AbstractCard* c : cards)
            if (c->rank < JACK) sum += c->rank + 1;
        return std::to_string(sum);
    }
};

// Two decks; sets of eighteen on the reserve, Aces alone to the foundation.
struct Eighteens : Fifteens {
    explicit Eighteens(const GameInfo& gi) : Fifteens(gi) {
        RowStack_Class = stackKind<Eighteens_RowStack>();
        ReserveStack_Class = stackKind<Eighteens_Reserve>({.max_cards = 4});
        Foundation_Class = stackKind<Pairing_Foundation>({.max_accept = 1});
        knobs.rules = {nullptr, ace};
        knobs.rows = 3;
        knobs.cols = 4;
    }

protected:
    bool complete(const Stack& pile) const override {
        int faces = 0, sum = 0;
        for (const AbstractCard* c : pile.cards) {
            if (c->rank >= JACK) ++faces;
            else sum += c->rank + 1;
        }
        return sum == 18 && faces == 1 && pile.cards.size() == 4;
    }
};

// A small grid of open cells, each refilled from the talon at once.
class Thirteens : public Pyramid {
public:
    explicit Thirteens(const GameInfo& gi) : Pyramid(gi) {
        RowStack_Class = stackKind<Giza_Reserve>();
        Talon_Class = stackKind<AutoDealTalonStack>();
        knobs.rows = 2;
        knobs.cols = 5;
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
    }
    void fillStack(Stack& stack) override { refillFromTalon(stack); }

protected:
    void createTable() override {
        Layout l(*this);
        const int w = l.XM + knobs.cols * l.XS;
        const int h = l.YM + (knobs.rows + 2) * l.YS;
        setSize(w, h);
        for (int i = 0; i < knobs.rows; ++i)
            for (int j = 0; j < knobs.cols; ++j)
                s.rows.push_back(&RowStack_Class(l.XM + j * l.XS, l.YM + i * l.YS, *this, {.max_accept = 1}));
        s.talon = &talonAt(*this, Talon_Class, l.XM, h - l.YS);
        l.createText(*s.talon, "n");
        if (knobs.extra_pile) s.reserves.push_back(&RowStack_Class(l.XM + l.XS, h - l.YS, *this, {.max_accept = 1}));
        l.createText(createFoundation(w - l.XS, h - l.YS), "n");
        l.defaultStackGroups();
    }
};

// Cells pair with a neighbouring rank.
struct Neptune_RowStack : Elevens_RowStack {
    using Elevens_RowStack::Elevens_RowStack;
};

bool neighbours(const AbstractCard& a, const AbstractCard& b) { return std::abs(a.rank - b.rank) == 1; }

// Eight cells; won once the talon is dealt out. Cards leave only in pairs, a
// King with a Queen.
struct Neptune : Thirteens {
    explicit Neptune(const GameInfo& gi) : Thirteens(gi) {
        RowStack_Class = stackKind<Neptune_RowStack>();
        knobs.rules = {neighbours, nullptr};
        knobs.cols = 4;
    }
    bool isGameWon() const override { return s.talon->cards.empty(); }
};

bool faceCard(const AbstractCard& c) { return c.rank >= JACK; }

// Pairs with a cell or with the extra pile; a face card leaves alone.
struct EightCards_RowStack : Elevens_RowStack {
    using Elevens_RowStack::Elevens_RowStack;
    bool pairsWith(const Stack& to_stack) const override {
        return (contains(game->s.rows, &to_stack) || contains(game->s.reserves, &to_stack)) && !to_stack.cards.empty();
    }
};

class EightCards;

// Deals its top card to the empty extra pile, twice a game.
struct EightCards_Talon : AutoDealTalonStack {
    using AutoDealTalonStack::AutoDealTalonStack;
    bool canDealCards() const override;
    int dealCards(bool sound = false) override;
};

// Eight cells and an extra pile that the talon feeds twice.
class EightCards : public Thirteens {
public:
    explicit EightCards(const GameInfo& gi) : Thirteens(gi) {
        RowStack_Class = stackKind<EightCards_RowStack>();
        Talon_Class = stackKind<EightCards_Talon>();
        knobs.rules = {sumEleven, faceCard};
        knobs.cols = 4;
        knobs.extra_pile = true;
    }
    int draws = 2;  // the deals to the extra pile left

    void startGame() override {
        Thirteens::startGame();
        draws = 2;
    }
    Value getState() const override { return Value(Value::List{Value(draws)}); }
    void setState(const Value& state) override { draws = static_cast<int>(state.asList().at(0).asInt()); }
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value(draws)); }
    void _loadGameHook(ObjectReader& reader) override {
        Value v = reader.load();
        if (!v.isInteger() || v.asInt() < 0 || v.asInt() > 2) throw ReadError(damagedFileMessage());
        loadinfo.extra["draws"] = std::move(v);
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("draws");
        if (it != loaded.loadinfo.extra.end()) draws = static_cast<int>(it->second.asInt());
    }
};

bool EightCards_Talon::canDealCards() const {
    const auto& g = static_cast<const EightCards&>(*game);
    return !cards.empty() && g.draws > 0 && g.s.reserves.front()->cards.empty();
}

int EightCards_Talon::dealCards(bool sound) {
    auto& g = static_cast<EightCards&>(*game);
    if (!canDealCards()) return 0;
    if (sound) g.playSample("dealwaste");
    const StateScope fill(g, S_FILL);
    g.flipMove(*this);
    g.moveMove(1, *this, *g.s.reserves.front());
    g.saveStateMove(2 | 16);
    --g.draws;
    g.saveStateMove(1 | 16);
    return 1;
}

// A Queen with a King of another suit.
bool exitPair(const AbstractCard& a, const AbstractCard& b) {
    return a.rank + b.rank == 9 || (a.rank == JACK && b.rank == JACK) ||
           (a.rank + b.rank == QUEEN + KING && a.suit != b.suit);
}
bool relaxedExitPair(const AbstractCard& a, const AbstractCard& b) {
    return a.rank + b.rank == 9 || (a.rank == JACK && b.rank == JACK) || a.rank + b.rank == QUEEN + KING;
}

// A pile whose top card pairs by the game's test; every move is a pair removal.
struct Exit_RowStack : Giza_Reserve {
    Exit_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : Giza_Reserve(x, y, game, args.filled({.base_rank = NO_RANK, .dir = 0, .max_move = 1, .max_accept = 1})) {}
};

struct ExitKnobs {
    PairTest pair = exitPair;
};

// Ten open piles of five and a reserve pile of two; a pile of three Jacks
// gives one to the reserve pile, so that the Jacks can pair off.
class Exit : public Game {
public:
    explicit Exit(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int h1 = l.YS + 5 * l.YOFFSET;
        const int w = l.XM + 7 * l.XS;
        const int h = l.YM + 2 * h1 + l.YS;
        setSize(w, h);
        for (int row = 0; row < 2; ++row) {
            for (int i = 0; i < 5; ++i) {
                Stack& p = addStack<Exit_RowStack>(l.XM + i * l.XS, l.YM + row * h1);
                p.CARD_YOFFSET = l.YOFFSET;
                s.rows.push_back(&p);
            }
        }
        Stack& reserve = addStack<Exit_RowStack>(w - l.XS, l.YM);
        reserve.CARD_YOFFSET = l.YOFFSET;
        s.reserves.push_back(&reserve);
        Stack& f = addStack<Pairing_Foundation>(w - l.XS, h - l.YS, {.max_accept = 0, .max_cards = 52});
        s.foundations.push_back(&f);
        l.createText(f, "n");
        s.talon = &addStack<InitialDealTalonStack>(l.XM, h - l.YS);
        l.defaultStackGroups();
        setPairRules(*this, {knobs.pair, nullptr});
    }
    CardList _shuffleHook(CardList cards) override {
        // Deal order: the talon deals from its end.
        CardList deal(cards.rbegin(), cards.rend());
        const auto jack = [&](size_t i) { return deal[i]->rank == JACK; };
        for (size_t p = 0; p < 10 && deal.size() == 52; ++p) {
            std::vector<size_t> jacks;
            for (size_t i = 5 * p; i < 5 * p + 5; ++i)
                if (jack(i)) jacks.push_back(i);
            if (jacks.size() < 2) continue;
            if (jacks.size() == 3) std::swap(deal[jacks[1]], deal[jack(51) ? 50 : 51]);
            break;
        }
        return CardList(deal.rbegin(), deal.rend());
    }
    void startGame() override {
        startDealSample();
        for (Stack* r : s.rows)
            for (int i = 0; i < 5; ++i) s.talon->dealRow({.rows = StackList{r}, .frames = 4});
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 4});
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) const override {
        return knobs.pair(c1, c2);
    }

protected:
    ExitKnobs knobs;
};

struct RelaxedExit : Exit {
    explicit RelaxedExit(const GameInfo& gi) : Exit(gi) { knobs.pair = relaxedExitPair; }
};

// One of three cells that gather a run of three, which may turn the corner
// from King to Ace.
struct TripleAlliance_Reserve : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        std::vector<int> ranks;
        for (const Stack* r : game->s.reserves)
            if (!r->cards.empty()) ranks.push_back(r->cards.back()->rank);
        if (ranks.empty()) return true;
        ranks.push_back(cs.front()->rank);
        std::sort(ranks.begin(), ranks.end());
        if (ranks.size() == 2) return ranks[1] - ranks[0] == 1 || ranks[1] - ranks[0] == 12;
        if (ranks.size() != 3) return false;
        for (int r = 0; r < 13; ++r) {
            std::vector<int> run{r, (r + 1) % 13, (r + 2) % 13};
            std::sort(run.begin(), run.end());
            if (run == ranks) return true;
        }
        return false;
    }
};

struct TripleAllianceKnobs {
    int cards_per_pile = 3;
    int cards_per_small_pile = 2;
};

// Eighteen open fans; runs of three gather on the cells and leave.
class TripleAlliance : public Game {
public:
    explicit TripleAlliance(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int w0 = l.XS + (2 + knobs.cards_per_pile) * l.XOFFSET;
        const int w = l.XM + 5 * w0;
        const int h = l.YM + 5 * l.YS;
        setSize(w, h);
        for (int i = 0; i < 3; ++i) s.reserves.push_back(&addStack<TripleAlliance_Reserve>(l.XM + i * l.XS, l.YM));
        Stack& f = addStack<Pairing_Foundation>(w - l.XS, l.YM, {.max_accept = 0, .max_cards = 52 * gameinfo.decks});
        s.foundations.push_back(&f);
        l.createText(f, "nw");
        for (int row = 0; row < 4; ++row) {
            for (int i = 0; i < (row < 3 ? 5 : 3); ++i) {
                Stack& p = addStack<BasicRowStack>(l.XM + i * w0, l.YM + (row + 1) * l.YS, {.max_accept = 0});
                p.CARD_XOFFSET = l.XOFFSET;
                p.CARD_YOFFSET = 0;
                s.rows.push_back(&p);
            }
        }
        s.talon = &addStack<InitialDealTalonStack>(w - l.XS, h - l.YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        for (int i = 0; i < knobs.cards_per_small_pile; ++i) s.talon->dealRowAvail({.frames = 0});
        startDealSample();
        const StackList first = slice(s.rows, 0, 16);
        for (int i = 0; i < knobs.cards_per_pile - knobs.cards_per_small_pile - 1; ++i)
            s.talon->dealRowAvail({.rows = first, .frames = 0});
        s.talon->dealRowAvail({.rows = first});
    }
    // A complete run leaves in the move that completed it.
    void fillStack(Stack&) override {
        if (std::any_of(s.reserves.begin(), s.reserves.end(), [](const Stack* r) { return r->cards.empty(); })) return;
        if (!demo) playSample("droppair", 200);
        const StateScope fill(*this, S_FILL);
        for (Stack* r : s.reserves) moveMove(1, *r, *s.foundations.front());
    }
    // One card of every deck is left over.
    bool isGameWon() const override {
        return static_cast<int>(s.foundations.front()->cards.size()) == 51 * gameinfo.decks;
    }

protected:
    TripleAllianceKnobs knobs;
};

struct TripleAlliance2Decks : TripleAlliance {
    explicit TripleAlliance2Decks(const GameInfo& gi) : TripleAlliance(gi) {
        knobs.cards_per_pile = 6;
        knobs.cards_per_small_pile = 4;
    }
};

}  // namespace

void registerPyramidGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // The cells, the talon less its face-up first deal, and the waste.
    const auto pyramid = [](int cells, int decks, int waste = 1) {
        return DealtCounts{.talon = 52 * decks - cells - waste, .waste = waste, .foundations = 0,
                           .rows = same(cells, 1)};
    };
    // The cells of a grid, one card each, and its empty reserve cells.
    const auto grid = [](int cells, int reserves, int decks = 1) {
        return DealtCounts{.talon = 52 * decks - cells, .foundations = 0, .rows = same(cells, 1),
                           .reserves = same(reserves, 0)};
    };
    const DealtCounts exit{.foundations = 0, .rows = same(10, 5), .reserves = same(1, 2)};
    registerTable(gm, {
        game<Pyramid>({.id = 38, .name = n_("Pyramid"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .dealt = pyramid(28, 1)}),
        game<RelaxedPyramid>({.id = 193, .name = n_("Relaxed Pyramid"), .game_type = GT_PAIRING_TYPE | GT_RELAXED,
            .decks = 1, .redeals = 2, .skill_level = SL_MOSTLY_LUCK,
            .altnames = {n_("Pyramid's Stones"), n_("Pyramid Clear")}, .dealt = pyramid(28, 1)}),
        game<Cheops>({.id = 659, .name = n_("Cheops"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = pyramid(28, 1)}),
        game<TwoPyramids>({.id = 677, .name = n_("Two Pyramids"), .game_type = GT_PAIRING_TYPE | GT_ORIGINAL,
            .decks = 2, .redeals = 2, .skill_level = SL_MOSTLY_LUCK, .dealt = pyramid(56, 2)}),
        game<KingTut>({.id = 681, .name = n_("King Tut"), .game_type = GT_PAIRING_TYPE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Tut's Tomb")},
            .dealt = pyramid(28, 1, 3)}),
        game<DoublePyramid>({.id = 699, .name = n_("Double Pyramid"), .game_type = GT_PAIRING_TYPE, .decks = 2,
            .redeals = 2, .skill_level = SL_MOSTLY_LUCK, .dealt = pyramid(45, 2)}),
        game<Triangle>({.id = 700, .name = n_("Triangle"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Yield")}, .dealt = pyramid(28, 1)}),
        game<UpAndDown>({.id = 701, .name = n_("Up and Down"), .game_type = GT_PAIRING_TYPE | GT_ORIGINAL,
            .decks = 2, .redeals = 2, .skill_level = SL_MOSTLY_LUCK, .dealt = pyramid(56, 2)}),

        game<Giza>({.id = 592, .name = n_("Giza"), .game_type = GT_PAIRING_TYPE | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.foundations = 0, .rows = same(28, 1), .reserves = same(8, 3)}}),
        game<Pharaohs>({.id = 655, .name = n_("Pharaohs"), .game_type = GT_PAIRING_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = {.foundations = 0, .rows = same(52, 1)}}),
        game<Baroness>({.id = 657, .name = n_("Baroness"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Five Piles")},
            .dealt = {.talon = 47, .foundations = 0, .rows = same(5, 1), .reserves = same(2, 0)}}),
        game<Apophis>({.id = 658, .name = n_("Apophis"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 21, .foundations = 0, .rows = same(28, 1), .reserves = same(3, 1)}}),
        game<Hurricane>({.id = 735, .name = n_("Hurricane"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 19, .foundations = 0, .rows = same(3, 1), .reserves = same(10, 3)}}),
        game<PyramidDozen>({.id = 846, .name = n_("Pyramid Dozen"), .game_type = GT_PAIRING_TYPE | GT_OPEN,
            .decks = 1, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.foundations = 0, .rows = same(28, 1), .reserves = same(6, 4)}}),
        game<ElevenTriangle>({.id = 969, .name = n_("Eleven Triangle"), .game_type = GT_PAIRING_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 21, .foundations = 0, .rows = same(28, 1), .reserves = same(3, 1)}}),

        game<Elevens>({.id = 594, .name = n_("Elevens"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .altnames = {n_("Eleven Away")}, .dealt = grid(9, 3)}),
        game<ElevensToo>({.id = 595, .name = n_("Elevens Too"), .game_type = GT_PAIRING_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK, .dealt = grid(9, 3)}),
        game<SuitElevens>({.id = 596, .name = n_("Suit Elevens"), .game_type = GT_PAIRING_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK, .dealt = grid(15, 3)}),
        game<Fifteens>({.id = 597, .name = n_("Fifteens"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = grid(16, 1)}),
        game<Tens>({.id = 916, .name = n_("Tens"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .altnames = {n_("Take Ten")}, .dealt = grid(13, 4)}),
        game<TheLuckyNumber>({.id = 937, .name = n_("The Lucky Number"), .game_type = GT_PAIRING_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_LUCK,
            .dealt = {.talon = 55, .waste = 1, .foundations = 0, .rows = same(12, 4), .reserves = same(3, 0)}}),
        game<Eighteens>({.id = 950, .name = n_("Eighteens"), .game_type = GT_PAIRING_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Steel Wheels")}, .dealt = grid(12, 1, 2)}),
        game<Nines>({.id = 961, .name = n_("Nines"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .dealt = grid(9, 4)}),

        game<Thirteens>({.id = 593, .name = n_("Thirteens"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .altnames = {n_("Helsinki"), n_("Good Thirteen")}, .dealt = grid(10, 0)}),
        game<Neptune>({.id = 854, .name = n_("Neptune"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Mixtures")}, .dealt = grid(8, 0)}),
        game<EightCards>({.id = 929, .name = n_("Eight Cards"), .game_type = GT_PAIRING_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK, .altnames = {n_("Acht Karten")}, .dealt = grid(8, 1)}),

        game<TripleAlliance>({.id = 619, .name = n_("Triple Alliance"), .game_type = GT_PAIRING_TYPE | GT_OPEN,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Triplets")},
            .dealt = {.foundations = 0, .rows = same(16, 3) + same(2, 2), .reserves = same(3, 0)}}),
        game<RelaxedExit>({.id = 674, .name = n_("Relaxed Exit"), .game_type = GT_PAIRING_TYPE | GT_OPEN | GT_RELAXED,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = exit}),
        game<Exit>({.id = 796, .name = n_("Exit"), .game_type = GT_PAIRING_TYPE | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Gay Gordons")}, .dealt = exit}),
        game<TripleAlliance2Decks>({.id = 802, .name = n_("Triple Alliance (2 Decks)"),
            .game_type = GT_PAIRING_TYPE | GT_OPEN, .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = 0, .rows = same(16, 6) + same(2, 4), .reserves = same(3, 0)}}),
    });
}

}  // namespace tavro
