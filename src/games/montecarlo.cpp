// The Monte Carlo family: pairs of cards lying in neighbouring cells of a grid
// leave together for the one foundation; the grid then closes its gaps
// towards the first cell and the talon refills the cells freed at its end.
// Monte Carlo and the games of its 5 by 5 grid, and the games of the smaller
// grids; the open games whose piles pair anywhere: Fourteen, Nestor, The
// Wish, Doublets II and Right and Left; and The Last Monarch, whose cards
// capture their neighbours.
#include "games/montecarlo.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/hint/hint.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/core/tavrorandom.h"
#include "games/family.h"

namespace tavro {

namespace pairs {
bool sameRank(const AbstractCard& a, const AbstractCard& b) { return a.rank == b.rank; }
}  // namespace pairs

MonteCarlo_RowStack::MonteCarlo_RowStack(double x, double y, Game& game, const StackArgs& args)
    : PairDrop_StackMethods(x, y, game, args.filled({.base_rank = NO_RANK, .dir = 0, .max_accept = 1})) {}

bool MonteCarlo_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!PairDrop_StackMethods::acceptsCards(from_stack, cs)) return false;
    const PairCellGame* g = cellGame();
    return !g || g->isNeighbour(*from_stack, *this);
}

void MonteCarlo_RowStack::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    if (!pairsWith(to_stack)) {
        PairDrop_StackMethods::moveMove(ncards, to_stack, frames, shadow);
        return;
    }
    Game& g = *game;
    const StateScope fill(g, S_FILL);
    if (g.s.talon) g.updateStackMove(*g.s.talon, 2 | 16);
    // A pair flies home with the default animation, whatever the drag asked.
    removePair(*this, to_stack, -1, shadow);
    PairCellGame* cells = cellGame();
    if (cells && cells->fill_stacks_after_drop) cells->fillEmptyStacks();
    if (g.s.talon) g.updateStackMove(*g.s.talon, 1 | 16);
}

std::string MonteCarlo_RowStack::getHelp() const { return _("Tableau. Remove pairs of cards."); }

namespace {

// Deals only to close the gaps of the grid and to refill its end.
struct MonteCarlo_Talon : TalonStack {
    using TalonStack::TalonStack;
    // A card lying after a gap can slide up; a gap can take a talon card.
    bool canDealCards() const override {
        bool gap = false;
        for (const Stack* r : game->s.rows) {
            if (r->cards.empty()) gap = true;
            else if (gap) return true;
        }
        return gap && !cards.empty();
    }
    int dealCards(bool = false) override {
        game->updateStackMove(*this, 2 | 16);
        const int n = dynamic_cast<PairCellGame&>(*game).fillEmptyStacks();
        game->updateStackMove(*this, 1 | 16);
        return n;
    }
};

// What the grid games and the open games share: cells whose cards pair and
// leave for the one foundation, and the default hint.
class PairTable : public Game, public PairCellGame {
public:
    PairTable(const GameInfo& gi, StackFactory talon) : Game(gi) {
        Talon_Class = std::move(talon);
        Foundation_Class = stackKind<Pairing_Foundation>({.max_accept = 0});
        RowStack_Class = stackKind<MonteCarlo_RowStack>();
        Hint_Class = hintKind<DefaultHint>();
    }
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }

protected:
    // The one foundation, large enough for every card of the game.
    Stack& createFoundation(double x, double y) {
        Stack& f = Foundation_Class(
            x, y, *this, {.suit = ANY_SUIT, .base_rank = ANY_RANK, .max_move = 0, .max_cards = gameinfo.ncards});
        s.foundations.push_back(&f);
        return f;
    }
};

struct MonteCarloKnobs {
    int rows = 5;
    int cols = 5;
    // Refill the gaps in place while the talon lasts; close them only after.
    bool fill_stacks_before_shift = false;
    PairRules rules = {pairs::sameRank, nullptr};
};

class MonteCarlo : public PairTable {
public:
    explicit MonteCarlo(const GameInfo& gi) : PairTable(gi, stackKind<MonteCarlo_Talon>()) {}
    void createGame() final {
        createTable();
        setPairRules(*this, knobs.rules);
    }
    void startGame() override { _startAndDealRow(); }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) const override {
        return knobs.rules.pair && knobs.rules.pair(c1, c2);
    }
    // The ring of eight cells around the target, not wrapping from the end
    // of a grid row to the start of the next.
    bool isNeighbour(const Stack& from, const Stack& to) const override {
        if (!isCell(from) || !isCell(to) || &from == &to) return false;
        const int c = knobs.cols;
        return std::abs(from.id / c - to.id / c) <= 1 && std::abs(from.id % c - to.id % c) <= 1;
    }
    int fillEmptyStacks() override {
        int n = 0;
        startDealSample();
        const int free = shiftCards();
        const bool short_talon = !s.talon->cards.empty() && static_cast<int>(s.talon->cards.size()) < free;
        if (free > 0) n = refillGaps();
        if (short_talon && knobs.fill_stacks_before_shift) shiftCards();
        stopSamples();
        return n + free;
    }
    // Slides the cards towards the first cell, keeping their order; the
    // number of empty cells.
    virtual int shiftCards() {
        int free = 0;
        const bool hold = knobs.fill_stacks_before_shift && !s.talon->cards.empty();
        for (size_t i = 0; i < s.rows.size(); ++i) {
            Stack& r = *s.rows[i];
            if (r.cards.empty()) {
                ++free;
            } else if (free > 0 && !hold) {
                moveMove(1, r, *s.rows[i - static_cast<size_t>(free)], 4, 0);
            }
        }
        return free;
    }

protected:
    MonteCarloKnobs knobs;

    // The cells are made first: the neighbour tests go by their ids.
    virtual void createTable() {
        Layout l(*this);
        setSize(l.XM + (knobs.cols + 1.5) * l.XS, l.YM + knobs.rows * l.YS);
        for (int i = 0; i < knobs.rows; ++i)
            for (int j = 0; j < knobs.cols; ++j)
                s.rows.push_back(&RowStack_Class(l.XM + j * l.XS, l.YM + i * l.YS, *this,
                                                 {.base_rank = NO_RANK, .dir = 0, .max_accept = 1, .max_cards = 2}));
        Stack& f = createFoundation(width - l.XS, l.YM);
        l.createText(f, "s");
        s.talon = &talonAt(*this, Talon_Class, width - l.XS, l.YM + 2 * l.YS, {.max_rounds = 1});
        l.createText(*s.talon, "s", 0, 0, "%D");
        l.defaultStackGroups();
    }
    bool isCell(const Stack& st) const { return st.id >= 0 && st.id < knobs.rows * knobs.cols; }
    // Each empty cell in turn takes the talon's next card, face up.
    int refillGaps() {
        int n = 0;
        for (Stack* r : s.rows) {
            if (!r->cards.empty()) continue;
            if (s.talon->cards.empty()) break;
            flipMove(*s.talon);
            moveMove(1, *s.talon, *r);
            ++n;
        }
        return n;
    }
    // An emptied cell takes the talon's next card at once.
    void refillCell(Stack& stack) {
        if (!contains(s.rows, &stack) || !stack.cards.empty() || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        flipMove(*s.talon);
        moveMove(1, *s.talon, stack);
    }
    size_t discarded() const { return s.foundations.front()->cards.size(); }
};

struct MonteCarlo2Decks : MonteCarlo {
    using MonteCarlo::MonteCarlo;
};

// The gaps close upwards within each column.
struct Weddings_Talon : MonteCarlo_Talon {
    using MonteCarlo_Talon::MonteCarlo_Talon;
    bool canDealCards() const override {
        const StackList& rows = game->s.rows;
        bool gap = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i]->cards.empty()) {
                gap = true;
            } else if (i >= 5 && rows[i - 5]->cards.empty()) {
                return true;
            }
        }
        return gap && !cards.empty();
    }
};

struct Weddings : MonteCarlo {
    explicit Weddings(const GameInfo& gi) : MonteCarlo(gi) { Talon_Class = stackKind<Weddings_Talon>(); }
    // Every card rises as far as the empty cells above it allow; only the
    // cards dealt count.
    int fillEmptyStacks() override {
        startDealSample();
        const int c = knobs.cols;
        bool gap = false;
        for (size_t i = 0; i < s.rows.size(); ++i) {
            Stack& r = *s.rows[i];
            if (r.cards.empty()) {
                gap = true;
                continue;
            }
            size_t to = i;
            while (to >= static_cast<size_t>(c) && s.rows[to - c]->cards.empty()) to -= c;
            if (to != i) moveMove(1, r, *s.rows[to], 4, 0);
        }
        const int n = gap ? refillGaps() : 0;
        stopSamples();
        return n;
    }
};

// Any two cells pair, and the grid closes and refills after every pair.
struct SimpleCarlo : MonteCarlo {
    explicit SimpleCarlo(const GameInfo& gi) : MonteCarlo(gi) { fill_stacks_after_drop = true; }
    AutoStacks getAutoStacks() const override { return {}; }
    bool isNeighbour(const Stack& from, const Stack& to) const override { return isCell(from) && isCell(to); }
};

// Pips adding up to 14 in one grid row or column; the freed cells are
// refilled in place while the talon lasts.
struct Quatorze : MonteCarlo {
    explicit Quatorze(const GameInfo& gi) : MonteCarlo(gi) {
        fill_stacks_after_drop = true;
        knobs.fill_stacks_before_shift = true;
        knobs.rules = {pairs::fourteen, nullptr};
    }
    bool isNeighbour(const Stack& from, const Stack& to) const override {
        if (!isCell(from) || !isCell(to)) return false;
        const int c = knobs.cols;
        return from.id / c == to.id / c || from.id % c == to.id % c;
    }
};

// Pips adding up to 13; a King leaves alone by a click, and the grid closes
// and refills at once.
struct Neighbour : MonteCarlo {
    explicit Neighbour(const GameInfo& gi) : MonteCarlo(gi) {
        Foundation_Class = stackKind<Pairing_Foundation>();
        fill_stacks_after_drop = true;
        knobs.rules = {pairs::thirteen, pairs::king};
    }
    AutoStacks getAutoStacks() const override { return {{}, sg.dropstacks, {}}; }
    void fillStack(Stack& stack) override {
        if (!contains(s.rows, &stack) || !stack.cards.empty() || !s.talon->canDealCards()) return;
        const StateScope fill(*this, S_FILL);
        s.talon->dealCards();
    }
};

// Any two of nine cells pair; an emptied cell is refilled at once.
struct SimplePairs : MonteCarlo {
    explicit SimplePairs(const GameInfo& gi) : MonteCarlo(gi) {
        Talon_Class = stackKind<AutoDealTalonStack>();
        knobs.rows = knobs.cols = 3;
    }
    bool isNeighbour(const Stack& from, const Stack& to) const override { return isCell(from) && isCell(to); }
    void fillStack(Stack& stack) override { refillCell(stack); }

protected:
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + 6 * l.XS, l.YM + 4 * l.YS);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                s.rows.push_back(&RowStack_Class(l.XM + ((2 * j + 3) * l.XS) / 2, l.YM + ((2 * i + 1) * l.YS) / 2,
                                                 *this,
                                                 {.base_rank = NO_RANK, .dir = 0, .max_accept = 1, .max_cards = 2}));
        const int y = l.YM + (3 * l.YS) / 2;
        s.talon = &talonAt(*this, Talon_Class, l.XM, y, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        l.createText(createFoundation(l.XM + 5 * l.XS, y), "s");
        l.defaultStackGroups();
    }
};

// Pips adding up to 10, or two equal court cards; the Tens stay.
bool blockTen(const AbstractCard& top, const AbstractCard& offered) {
    return top.rank + offered.rank + 2 == 10 || (top.rank > 9 && top.rank == offered.rank);
}

struct BlockTen : SimplePairs {
    explicit BlockTen(const GameInfo& gi) : SimplePairs(gi) { knobs.rules = {blockTen, nullptr}; }
    bool isGameWon() const override { return discarded() == 48; }
};

// Ace to 9 only: every card leaves.
struct SimpleTens : BlockTen {
    using BlockTen::BlockTen;
    bool isGameWon() const override { return discarded() == 36; }
};

struct Crispy_Talon : MonteCarlo_Talon {
    using MonteCarlo_Talon::MonteCarlo_Talon;
    // Nothing to slide: the gaps are filled in place, while cards remain.
    bool canDealCards() const override { return !cards.empty() && MonteCarlo_Talon::canDealCards(); }
};

bool courtCard(const AbstractCard& c) { return c.rank >= JACK; }
bool crispyPair(const AbstractCard& a, const AbstractCard& b) {
    return a.rank == b.rank && !courtCard(a) && !courtCard(b);
}

// The court cards' own cells of the 4 by 4 grid, by rank.
bool crispyHome(int cell, int rank) {
    switch (rank) {
    case KING: return cell == 1 || cell == 2 || cell == 13 || cell == 14;
    case QUEEN: return cell == 4 || cell == 7 || cell == 8 || cell == 11;
    case JACK: return cell == 0 || cell == 3 || cell == 12 || cell == 15;
    default: return false;
    }
}
bool crispyCentre(int cell) { return cell == 5 || cell == 6 || cell == 9 || cell == 10; }

// An empty cell takes a court card of its own edge place; numbers pair.
struct Crispy_RowStack : MonteCarlo_RowStack {
    using MonteCarlo_RowStack::MonteCarlo_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cs.size() == 1 && cards.empty() && courtCard(*cs.front()) && from_stack != this)
            return cs.front()->face_up && crispyHome(id, cs.front()->rank);
        return MonteCarlo_RowStack::acceptsCards(from_stack, cs);
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// Besides the pairs, a court card away from its own edge cells goes to an
// empty one of them.
struct Crispy_Hint : DefaultHint {
    using DefaultHint::DefaultHint;
    void computeHints() override {
        DefaultHint::computeHints();
        for (Stack* from : game.s.rows) {
            if (from->cards.empty() || crispyHome(from->id, from->cards.back()->rank)) continue;
            for (Stack* to : game.s.rows)
                if (to->cards.empty() && to->acceptsCards(from, {from->cards.back()})) addHint(50000, 1, *from, to);
        }
    }
};

// Pairs of numbers anywhere on a 4 by 4 grid; the court cards are laid
// round its edge.
struct Crispy : SimpleCarlo {
    explicit Crispy(const GameInfo& gi) : SimpleCarlo(gi) {
        Talon_Class = stackKind<Crispy_Talon>();
        RowStack_Class = stackKind<Crispy_RowStack>();
        Hint_Class = hintKind<Crispy_Hint>();
        fill_stacks_after_drop = false;
        knobs = {.rows = 4, .cols = 4, .fill_stacks_before_shift = true, .rules = {crispyPair, nullptr}};
    }
    // The gaps are only counted: every card keeps its cell.
    int shiftCards() override {
        return static_cast<int>(std::count_if(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.empty(); }));
    }
    bool isGameWon() const override {
        if (!s.talon->cards.empty()) return false;
        for (const Stack* r : s.rows) {
            if (r->cards.empty()) continue;
            if (crispyCentre(r->id) || !crispyHome(r->id, r->cards.front()->rank)) return false;
        }
        return true;
    }
};

// Two cards of one suit in a grid row or column; Aces never pair.
bool acesSquarePair(const AbstractCard& a, const AbstractCard& b) {
    return a.rank != ACE && b.rank != ACE && a.suit == b.suit;
}

// Pairs of one suit in a grid row or column; the four Aces stay.
struct AcesSquare : MonteCarlo {
    explicit AcesSquare(const GameInfo& gi) : MonteCarlo(gi) {
        Talon_Class = stackKind<AutoDealTalonStack>();
        // Cards that match are shown by the pair rule: equal ranks never pair here.
        knobs = {.rows = 4, .cols = 4, .rules = {acesSquarePair, nullptr}};
    }
    bool isNeighbour(const Stack& from, const Stack& to) const override {
        if (!isCell(from) || !isCell(to)) return false;
        return from.id / 4 == to.id / 4 || from.id % 4 == to.id % 4;
    }
    void fillStack(Stack& stack) override { refillCell(stack); }
    bool isGameWon() const override { return discarded() == 48; }
};

// Piles whose top cards pair wherever they lie; an emptied pile stays empty
// unless the game refills it.
struct OpenPairsKnobs {
    PairRules rules = {pairs::fourteen, nullptr};
    bool highlight = true;
    // Nestor's columns and the cards dealt to each; The Wish's piles.
    int cols = 8;
    int colcards = 6;
    int rows = 8;
};

class OpenPairs : public PairTable {
public:
    explicit OpenPairs(const GameInfo& gi) : PairTable(gi, stackKind<InitialDealTalonStack>()) {}
    void createGame() final {
        createTable();
        setPairRules(*this, knobs.rules);
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) const override {
        return knobs.highlight && knobs.rules.pair(c1, c2);
    }

protected:
    OpenPairsKnobs knobs;

    virtual void createTable() = 0;
    Stack& pile(double x, double y) {
        Stack& p = RowStack_Class(x, y, *this, {.base_rank = NO_RANK, .dir = 0, .max_move = 1, .max_accept = 1});
        s.rows.push_back(&p);
        return p;
    }
    StackList piles(size_t from, size_t to) const {
        return StackList(s.rows.begin() + static_cast<std::ptrdiff_t>(from),
                         s.rows.begin() + static_cast<std::ptrdiff_t>(to));
    }
    void dealTo(const StackList& rows, int frames = -1, int flip = 1) {
        s.talon->dealRow({.rows = rows, .flip = flip, .frames = frames});
    }
};

// Pips adding up to 14 on any two piles; two lines of piles.
class Fourteen : public OpenPairs {
public:
    using OpenPairs::OpenPairs;
    void startGame() override {
        _dealNumRows(3);
        startDealSample();
        s.talon->dealRow();
        dealTo(piles(0, 4));
    }

protected:
    int colsperrow = 6;

    void createTable() override {
        Layout l(*this);
        setSize(l.XM + (colsperrow + 1) * l.XS, l.YM + 5 * l.YS);
        for (const double y : {static_cast<double>(l.YM), l.YM + 2.5 * l.YS})
            for (int j = 0; j < colsperrow; ++j) pile(l.XM + j * l.XS, y);
        l.createText(createFoundation(l.XM + colsperrow * l.XS, l.YM), "s");
        s.talon = &talonAt(*this, Talon_Class, width - l.XS, height - l.YS);
        l.defaultStackGroups();
    }
};

struct DoubleFourteen : Fourteen {
    explicit DoubleFourteen(const GameInfo& gi) : Fourteen(gi) { colsperrow = 9; }
    void startGame() override {
        _dealNumRows(4);
        startDealSample();
        s.talon->dealRow();
        dealTo(piles(0, 14));
    }
};

// The last pile stays empty for the whole game.
struct Juvenile : DoubleFourteen {
    using DoubleFourteen::DoubleFourteen;
    void startGame() override {
        startDealSample();
        for (int i = 0; i < 2; ++i) dealTo(piles(0, 1), 0);
        for (int i = 0; i < 5; ++i) dealTo(piles(0, 17), 0);
        dealTo(piles(0, 17));
    }
};

// Equal ranks on any two piles.
struct Nestor_RowStack : MonteCarlo_RowStack {
    using MonteCarlo_RowStack::MonteCarlo_RowStack;
};

// Columns that start without two cards of one rank, and four single cards.
class Nestor : public OpenPairs {
public:
    explicit Nestor(const GameInfo& gi) : OpenPairs(gi) {
        RowStack_Class = stackKind<Nestor_RowStack>();
        knobs.rules = {pairs::sameRank, nullptr};
    }
    void startGame() override {
        for (size_t i = 0; i < static_cast<size_t>(knobs.cols); ++i)
            for (int k = 0; k < knobs.colcards; ++k) dealTo({s.rows[i]}, 0);
        startDealSample();
        dealTo(piles(static_cast<size_t>(knobs.cols), s.rows.size()));
    }
    // The first card of the first repeated rank of the cards, or -1.
    static int _checkRow(const CardList& cards) {
        for (size_t i = 1; i < cards.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (cards[i]->rank == cards[j]->rank) return static_cast<int>(j);
        return -1;
    }
    // A repeated rank in a column is swapped with a card dealt after the
    // column; a column that cannot be cleared in 1000 swaps stays as it is.
    CardList _shuffleHook(CardList cards) override {
        const size_t n = cards.size();
        for (int i = 0; i < knobs.cols; ++i) {
            const size_t first = static_cast<size_t>(i) * knobs.colcards;
            const size_t after = first + static_cast<size_t>(knobs.colcards);
            std::vector<size_t> later;
            for (size_t k = after; k < n; ++k) later.push_back(k);
            for (int tries = 0; tries < 1000 && !later.empty(); ++tries) {
                const int j = _checkRow(CardList(cards.begin() + static_cast<std::ptrdiff_t>(first),
                                                 cards.begin() + static_cast<std::ptrdiff_t>(after)));
                if (j < 0) break;
                std::swap(cards[first + static_cast<size_t>(j)], cards[random->choice(later)]);
            }
        }
        std::reverse(cards.begin(), cards.end());
        return cards;
    }

protected:
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + knobs.cols * l.XS, l.YM + 2 * l.YS + (knobs.colcards + 6) * l.YOFFSET);
        for (int i = 0; i < knobs.cols; ++i) pile(l.XM + i * l.XS, l.YM);
        for (int i = 0; i < 4; ++i) pile(l.XM + (knobs.cols / 2.0 - 2 + i) * l.XS, height - l.YS);
        l.createText(createFoundation(width - l.XS, height - l.YS), "n");
        s.talon = &talonAt(*this, Talon_Class, l.XM, height - l.YS);
        l.defaultStackGroups();
    }
};

struct DoubleNestor : Nestor {
    explicit DoubleNestor(const GameInfo& gi) : Nestor(gi) { knobs.cols = knobs.colcards = 10; }
};

// Nestor's deal laid out as seven columns over nine single cards.
struct Vertical : Nestor {
    using Nestor::Nestor;
    void startGame() override {
        dealTo(s.rows, 0);
        for (int i = 0; i < 4; ++i) dealTo(piles(0, 7), 0);
        startDealSample();
        dealTo(piles(0, 7));
        dealTo(piles(3, 4));
    }

protected:
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + 9 * l.XS, l.YM + 2 * l.YS + 12 * l.YOFFSET);
        for (int i = 0; i < 7; ++i) pile(l.XM + i * l.XS, l.YM);
        for (int i = 0; i < 9; ++i) pile(l.XM + i * l.XS, height - l.YS);
        l.createText(createFoundation(width - l.XS, l.YM), "s");
        s.talon = &talonAt(*this, Talon_Class, width - 2 * l.XS, l.YM);
        l.defaultStackGroups();
    }
};

// Piles of four, the lower cards face down: a pair uncovers the cards below.
class TheWish : public OpenPairs {
public:
    explicit TheWish(const GameInfo& gi) : OpenPairs(gi) {
        RowStack_Class = stackKind<Nestor_RowStack>();
        knobs.rules = {pairs::sameRank, nullptr};
    }
    void startGame() override {
        _dealNumRows(3, 0);
        startDealSample();
        s.talon->dealRow();
    }
    void fillStack(Stack& stack) override {
        if (contains(s.rows, &stack) && !stack.cards.empty() && !stack.cards.back()->face_up) flipMove(stack);
    }

protected:
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + (knobs.rows / 2.0 + 2) * l.XS, 2 * l.YM + 2 * l.YS + 6 * l.YOFFSET);
        const int per_line = (knobs.rows + 1) / 2;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < per_line && static_cast<int>(s.rows.size()) < knobs.rows; ++j)
                pile(l.XM + j * l.XS, l.YM + i * (l.YM + l.YS + 3 * l.YOFFSET));
        s.talon = &talonAt(*this, Talon_Class, width - l.XS, l.YM);
        l.createText(createFoundation(width - l.XS, height - l.YS), "n");
        l.defaultStackGroups();
    }
};

// Every card dealt face up.
struct TheWishOpen : TheWish {
    using TheWish::TheWish;
    void startGame() override {
        _dealNumRows(3);
        startDealSample();
        s.talon->dealRow();
    }
    void fillStack(Stack&) override {}
};

struct PatientPairs : TheWish {
    explicit PatientPairs(const GameInfo& gi) : TheWish(gi) { knobs.rows = 13; }
};

struct PatientPairsOpen : TheWishOpen {
    explicit PatientPairsOpen(const GameInfo& gi) : TheWishOpen(gi) { knobs.rows = 13; }
};

// Twelve piles of four over face-down cards; the four talon cards refill the
// first piles to empty.
class DoubletsII : public OpenPairs {
public:
    explicit DoubletsII(const GameInfo& gi) : OpenPairs(gi) {
        RowStack_Class = stackKind<Nestor_RowStack>();
        Talon_Class = stackKind<AutoDealTalonStack>();
        knobs = {.rules = {pairs::sameRank, nullptr}, .highlight = false};
    }
    AutoStacks getAutoStacks() const override { return Game::getAutoStacks(); }
    void startGame() override {
        _dealNumRows(3, 0);
        startDealSample();
        s.talon->dealRow();
    }
    void fillStack(Stack& stack) override {
        if (!contains(s.rows, &stack)) return;
        if (!stack.cards.empty()) {
            if (!stack.cards.back()->face_up) stack.flipMove(true);
        } else if (!s.talon->cards.empty()) {
            const StateScope fill(*this, S_FILL);
            flipMove(*s.talon);
            s.talon->moveMove(1, stack);
        }
    }

protected:
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + 12 * l.XS, l.YM + 3 * l.YS + 3 * l.YOFFSET);
        for (int i = 0; i < 12; ++i) pile(l.XM + i * l.XS, l.YM);
        s.talon = &talonAt(*this, Talon_Class, l.XM, height - l.YS);
        l.createText(*s.talon, "n");
        l.createText(createFoundation(width - l.XS, height - l.YS), "n");
        l.defaultStackGroups();
    }
};

// Gathers the two piles a card at a time, at a steady pace.
struct RightAndLeft_Talon : DealRowRedealTalonStack {
    using DealRowRedealTalonStack::DealRowRedealTalonStack;
    int _redeal(const std::optional<StackList>& rows, bool reverse, int) override {
        return DealRowRedealTalonStack::_redeal(rows, reverse, 3);
    }
};

// Two squared piles fed from a talon turned over without limit.
class RightAndLeft : public OpenPairs {
public:
    explicit RightAndLeft(const GameInfo& gi) : OpenPairs(gi) {
        RowStack_Class = stackKind<Nestor_RowStack>();
        Talon_Class = stackKind<RightAndLeft_Talon>();
        knobs = {.rules = {pairs::sameRank, nullptr}, .highlight = false};
    }
    AutoStacks getAutoStacks() const override { return Game::getAutoStacks(); }
    void startGame() override { _startAndDealRow(); }

protected:
    void createTable() override {
        Layout l(*this);
        setSize(l.XM + 5 * l.XS, l.YM + 3 * l.YS);
        s.talon = &talonAt(*this, Talon_Class, l.XM + l.XS, l.YM + 2 * l.YS, {.max_rounds = UNLIMITED_REDEALS});
        l.createText(*s.talon, "se");
        for (const double x : {l.XM + 0.5 * l.XS, l.XM + 1.5 * l.XS}) {
            Stack& p = pile(x, l.YM);
            p.CARD_YOFFSET = 0;
            l.createText(p, "s");
        }
        l.createText(createFoundation(l.XM + 4 * l.XS, l.YM), "s");
        l.defaultStackGroups();
    }
};

// Takes the next card of its suit; from the player, only a reserve's card.
struct DerLetzteMonarch_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    bool fits(const Stack* from_stack, const AbstractCard& card) const {
        return SS_FoundationStack::acceptsCards(from_stack, {const_cast<AbstractCard*>(&card)});
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return SS_FoundationStack::acceptsCards(from_stack, cs) && contains(game->s.reserves, from_stack);
    }
};

// A cell of the grid: a card moved onto a neighbouring card captures it.
struct DerLetzteMonarch_RowStack : ReserveStack {
    DerLetzteMonarch_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : ReserveStack(x, y, game, args.filled({.max_accept = 1, .max_cards = 2})) {}
    std::pair<Stack*, int> canDropCards(const StackList&) const override { return {nullptr, 0}; }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
    // Where this cell's card goes when captured: the foundation it fits, else
    // the first empty reserve.
    Stack* _getDropStack() const {
        if (cards.size() != 1) return nullptr;
        for (Stack* f : game->s.foundations)
            if (static_cast<DerLetzteMonarch_Foundation*>(f)->fits(this, *cards.front())) return f;
        for (Stack* r : game->s.reserves)
            if (r->cards.empty()) return r;
        return nullptr;
    }
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        auto* target = dynamic_cast<DerLetzteMonarch_RowStack*>(&to_stack);
        if (!target || to_stack.cards.size() != 1) {
            ReserveStack::moveMove(ncards, to_stack, frames, shadow);
            return;
        }
        {
            const StateScope fill(*game, S_FILL);
            Stack* to = target->_getDropStack();
            TAVRO_ASSERT_MSG(to, "a capture with nowhere to put the card");
            game->moveMove(1, to_stack, *to, -1, 0);
            game->moveMove(1, *this, to_stack, 0);
        }
        fillStack();
    }
    std::string getHelp() const override { return _("Tableau. Capture a neighbouring card."); }
};

// A captured card waits here; a click plays it to its foundation.
struct DerLetzteMonarch_ReserveStack : ReserveStack {
    using ReserveStack::ReserveStack;
    int clickHandler(const Event* event) override { return doubleclickHandler(event); }
};

// The whole deck on a grid of 4 by 13; a card captures the card above,
// below, left or right of it.
class DerLetzteMonarch : public Game {
public:
    explicit DerLetzteMonarch(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Hint_Class = hintKind<DefaultHint>();
    }
    void createGame() override { createTable(false); }
    void startGame() override {
        s.talon->dealRow({.rows = StackList(s.rows.begin(), s.rows.begin() + 39), .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = StackList(s.rows.begin() + 39, s.rows.end())});
    }
    // The last card cannot leave the grid.
    bool isGameWon() const override {
        size_t n = 0;
        for (const Stack* f : s.foundations) n += f->cards.size();
        return static_cast<int>(n) == gameinfo.ncards - 1;
    }
    AutoStacks getAutoStacks() const override { return {{}, s.reserves, {}}; }
    std::string getDemoInfoText() const override { return "Der letzte\nMonarch"; }
    bool isNeighbour(const Stack& from, const Stack& to) const {
        if (from.id < 0 || from.id >= 52 || to.id < 0 || to.id >= 52) return false;
        const int d = from.id - to.id;
        if (d == 13 || d == -13) return true;
        if (from.id / 13 != to.id / 13) return false;
        return d == 1 || d == -1;
    }

protected:
    // The cells first: the neighbour test goes by their ids.
    void createTable(bool texts) {
        Layout l(*this, {.card_x_space = 4});
        const int decks = gameinfo.decks;
        const int dx = decks == 1 ? 0 : l.XS;
        setSize(l.XM + (decks == 1 ? 13 : 15) * l.XS, l.YM + 5 * l.YS);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 13; ++j)
                s.rows.push_back(&addStack<DerLetzteMonarch_RowStack>(dx + l.XM + j * l.XS, l.YM + (i + 1) * l.YS));
        for (int i = 0; i < 4; ++i)
            s.reserves.push_back(&addStack<DerLetzteMonarch_ReserveStack>(l.XM + (i + 2) * l.XS, l.YM, {.max_accept = 0}));
        for (int i = 0; i < 4 * decks; ++i)
            s.foundations.push_back(
                &addStack<DerLetzteMonarch_Foundation>(l.XM + (i + 7) * l.XS, l.YM, {.suit = i % 4, .max_move = 0}));
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM);
        if (texts) l.createText(*s.talon, "ne");
        sg.talonstacks = {s.talon};
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.dropstacks = s.rows;
        sg.dropstacks.insert(sg.dropstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.reservestacks = s.reserves;
    }
};

bool DerLetzteMonarch_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (from_stack == this || cs.size() != 1 || !cs.front()->face_up || cards.size() != 1) return false;
    if (!cards.back()->face_up) return false;
    return static_cast<const DerLetzteMonarch&>(*game).isNeighbour(*from_stack, *this) && _getDropStack();
}

// Half the cards on the grid; the talon refills every emptied cell at once.
struct TheLastMonarchII : DerLetzteMonarch {
    explicit TheLastMonarchII(const GameInfo& gi) : DerLetzteMonarch(gi) { Talon_Class = stackKind<AutoDealTalonStack>(); }
    void createGame() override { createTable(true); }
    void fillStack(Stack& stack) override {
        if (!contains(s.rows, &stack) || !stack.cards.empty() || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        flipMove(*s.talon);
        s.talon->moveMove(1, stack);
    }
};

}  // namespace

void registerMonteCarloGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // The cells, one card each; the rest in the talon.
    const auto grid = [](int cells, int ncards = 52) {
        return DealtCounts{.talon = ncards - cells, .foundations = 0, .rows = same(cells, 1)};
    };
    registerTable(gm, {
        game<MonteCarlo>({.id = 89, .name = n_("Monte Carlo"), .game_type = GT_PAIRING_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Quilt")}, .dealt = grid(25)}),
        game<MonteCarlo2Decks>({.id = 216, .name = n_("Monte Carlo (2 Decks)"), .game_type = GT_PAIRING_TYPE,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .dealt = grid(25, 104)}),
        game<Weddings>({.id = 212, .name = n_("Weddings"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = grid(25)}),
        game<SimpleCarlo>({.id = 90, .name = n_("Simple Carlo"), .game_type = GT_PAIRING_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .dealt = grid(25)}),
        game<Quatorze>({.id = 810, .name = n_("Quatorze"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = grid(25)}),
        game<Neighbour>({.id = 92, .name = n_("Neighbour"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = grid(25)}),

        game<SimplePairs>({.id = 91, .name = n_("Simple Pairs"), .game_type = GT_PAIRING_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_LUCK,
            .altnames = {n_("Jamestown"), n_("Pirate Gold"), n_("Treasure Hunt"), n_("Hunter")}, .dealt = grid(9)}),
        game<BlockTen>({.id = 829, .name = n_("Block Ten"), .game_type = GT_PAIRING_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .dealt = grid(9)}),
        game<SimpleTens>({.id = 862, .name = n_("Simple Tens"), .game_type = GT_PAIRING_TYPE | GT_STRIPPED,
            .decks = 1, .redeals = 0, .skill_level = SL_LUCK, .altnames = {n_("Add Up Tens")},
            .ranks = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}, .dealt = grid(9, 36)}),
        game<Crispy>({.id = 923, .name = n_("Crispy"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = grid(16)}),
        game<AcesSquare>({.id = 898, .name = n_("Aces Square"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("Miner")}, .dealt = grid(16)}),

        game<Fourteen>({.id = 96, .name = n_("Fourteen"), .game_type = GT_PAIRING_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .altnames = {n_("Fourteen Out"), n_("Fourteen Puzzle"), n_("Take Fourteen")},
            .dealt = {.talon = 0, .foundations = 0, .rows = same(4, 5) + same(8, 4)}}),
        game<DoubleFourteen>({.id = 867, .name = n_("Double Fourteen"), .game_type = GT_PAIRING_TYPE | GT_OPEN,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 0, .foundations = 0, .rows = same(14, 6) + same(4, 5)}}),
        game<Juvenile>({.id = 935, .name = n_("Juvenile"), .game_type = GT_PAIRING_TYPE | GT_OPEN, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 0, .foundations = 0, .rows = same(1, 8) + same(16, 6) + same(1, 0)}}),
        game<Nestor>({.id = 235, .name = n_("Nestor"), .game_type = GT_PAIRING_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 0, .foundations = 0, .rows = same(8, 6) + same(4, 1)}}),
        game<DoubleNestor>({.id = 801, .name = n_("Double Nestor"), .game_type = GT_PAIRING_TYPE | GT_OPEN,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 0, .foundations = 0, .rows = same(10, 10) + same(4, 1)}}),
        game<Vertical>({.id = 368, .name = n_("Vertical"), .game_type = GT_PAIRING_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 0, .foundations = 0, .rows = same(3, 6) + same(1, 7) + same(3, 6) + same(9, 1)}}),

        game<TheWish>({.id = 328, .name = n_("The Wish"), .game_type = GT_PAIRING_TYPE | GT_STRIPPED, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.talon = 0, .foundations = 0, .rows = same(8, 4), .rows_face_up = same(8, 1)}}),
        game<TheWishOpen>({.id = 329, .name = n_("The Wish (Open)"),
            .game_type = GT_PAIRING_TYPE | GT_OPEN | GT_ORIGINAL | GT_STRIPPED, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .rules_filename = "thewish.html", .dealt = {.talon = 0, .foundations = 0, .rows = same(8, 4)}}),
        game<PatientPairs>({.id = 874, .name = n_("Patient Pairs"), .game_type = GT_PAIRING_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Isabel")},
            .dealt = {.talon = 0, .foundations = 0, .rows = same(13, 4), .rows_face_up = same(13, 1)}}),
        game<PatientPairsOpen>({.id = 875, .name = n_("Patient Pairs (Open)"),
            .game_type = GT_PAIRING_TYPE | GT_OPEN, .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .rules_filename = "patientpairs.html", .dealt = {.talon = 0, .foundations = 0, .rows = same(13, 4)}}),
        game<DoubletsII>({.id = 649, .name = n_("Doublets II"), .game_type = GT_PAIRING_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 4, .foundations = 0, .rows = same(12, 4), .rows_face_up = same(12, 1)}}),
        game<RightAndLeft>({.id = 727, .name = n_("Right and Left"), .game_type = GT_PAIRING_TYPE, .decks = 2,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_LUCK,
            .dealt = {.talon = 102, .foundations = 0, .rows = same(2, 1)}}),

        game<DerLetzteMonarch>({.id = 152, .name = n_("The Last Monarch"), .game_type = GT_1DECK_TYPE | GT_OPEN,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Der letzte Monarch")},
            .dealt = {.talon = 0, .foundations = same(4, 0), .rows = same(52, 1), .reserves = same(4, 0)}}),
        game<TheLastMonarchII>({.id = 663, .name = n_("The Last Monarch II"), .game_type = GT_2DECK_TYPE | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 52, .foundations = same(8, 0), .rows = same(52, 1), .reserves = same(4, 0)}}),
    });
}

}  // namespace tavro
