// The Interlock games: rows laid like bricks, each covered by the rows of
// the next line that overlap it until those are empty.
#include <algorithm>
#include <tuple>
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

// For each row that can be covered, the offsets from its index to the rows
// covering it; rows past the table are never covered. The rows of the top
// line are those below the first offset of row 0.
struct InterlockShape {
    std::vector<std::vector<int>> step;
    int topRows() const { return step.front().front(); }
};

// Rows first..last (inclusive) are covered by the rows at the offsets.
InterlockShape& span(InterlockShape& shape, int first, int last, std::vector<int> offsets) {
    if (static_cast<int>(shape.step.size()) <= last) shape.step.resize(static_cast<size_t>(last) + 1);
    for (int i = first; i <= last; ++i) shape.step[static_cast<size_t>(i)] = offsets;
    return shape;
}

InterlockShape makeShape(std::initializer_list<std::tuple<int, int, std::vector<int>>> spans) {
    InterlockShape shape;
    for (const auto& [first, last, offsets] : spans) span(shape, first, last, offsets);
    return shape;
}

const InterlockShape& interlockShape() {
    static const InterlockShape s = makeShape({{0, 8, {9, 10}}, {9, 18, {10, 11}}});
    return s;
}
const InterlockShape& guardianShape() {
    static const InterlockShape s = makeShape({{0, 2, {3, 4}}, {3, 6, {4, 5}}});
    return s;
}
const InterlockShape& sarlaccShape() {
    static const InterlockShape s = makeShape({{0, 9, {10, 11}},
                                               {10, 10, {11}},
                                               {11, 19, {10, 11}},
                                               {20, 20, {10}},
                                               {21, 30, {10, 11}},
                                               {31, 31, {11}},
                                               {32, 40, {10, 11}},
                                               {41, 41, {10}}});
    return s;
}

// The covered-pile rules over a row kind; row index and stack id coincide.
template <class Base>
struct Interlock_StackMethods : Base {
    using Base::Base;

    virtual const InterlockShape& STEP() const = 0;
    // Whether the cards (this row holding cards) may drop onto it as a whole pile.
    virtual bool dropdownAcceptsCards(const CardList& cards) const = 0;

    StackList coveringRows() const {
        const auto& step = STEP().step;
        StackList out;
        if (this->id < 0 || this->id >= static_cast<int>(step.size())) return out;
        for (const int d : step[static_cast<size_t>(this->id)])
            out.push_back(this->game->allstacks.at(static_cast<size_t>(this->id + d)));
        return out;
    }
    bool basicIsBlocked() const override {
        const StackList cover = coveringRows();
        return std::any_of(cover.begin(), cover.end(), [](const Stack* r) { return !r->cards.empty(); });
    }
    bool isDropdownMove(const Stack* other) const {
        if (!other || !contains(this->game->s.rows, other) || this->cards.empty() || !this->cards.front()->face_up)
            return false;
        const StackList cover = coveringRows();
        return std::all_of(cover.begin(), cover.end(),
                           [&](const Stack* r) { return r->cards.empty() || r == other; });
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        if (this->cards.empty() && this->id >= STEP().topRows()) return false;
        // Dropping the covering row's whole pile uncovers this row, so the
        // blocking and capacity checks do not apply.
        if (isDropdownMove(from_stack) && cards.size() == from_stack->cards.size())
            return dropdownAcceptsCards(cards);
        return Base::acceptsCards(from_stack, cards);
    }
};

// The dropdown test of the sequence kinds: the pile is a run that continues the top card.
template <class Row>
bool sequenceDropdown(const Row& row, const CardList& cards) {
    if (!row._isAcceptableSequence(cards)) return false;
    if (row.cards.empty()) return true;
    CardList run{row.cards.back()};
    run.insert(run.end(), cards.begin(), cards.end());
    return row._isAcceptableSequence(run);
}

struct Interlock_RowStack : Interlock_StackMethods<AC_RowStack> {
    using Interlock_StackMethods<AC_RowStack>::Interlock_StackMethods;
    const InterlockShape& STEP() const override { return interlockShape(); }
    bool dropdownAcceptsCards(const CardList& cards) const override { return sequenceDropdown(*this, cards); }
};

struct Guardian_RowStack : Interlock_RowStack {
    using Interlock_RowStack::Interlock_RowStack;
    const InterlockShape& STEP() const override { return guardianShape(); }
};

struct LoveADuck_RowStack : Interlock_StackMethods<Yukon_AC_RowStack> {
    using Interlock_StackMethods<Yukon_AC_RowStack>::Interlock_StackMethods;
    const InterlockShape& STEP() const override { return interlockShape(); }
    bool dropdownAcceptsCards(const CardList& cards) const override {
        return this->cards.empty() || _isYukonSequence(*this->cards.back(), *cards.front());
    }
};

struct Sarlacc_RowStack : Interlock_StackMethods<SuperMoveAC_RowStack> {
    using Interlock_StackMethods<SuperMoveAC_RowStack>::Interlock_StackMethods;
    const InterlockShape& STEP() const override { return sarlaccShape(); }
    bool dropdownAcceptsCards(const CardList& cards) const override { return sequenceDropdown(*this, cards); }
    // Only the free cells and the empty rows of the top line help a pile along.
    int _getMaxMove(int to_stack_ncards) const override {
        const int m = getNumberOfFreeStacks(game->s.reserves) + 1;
        if (cap.base_rank != ANY_RANK) return m;
        const StackList top(game->s.rows.begin(), game->s.rows.begin() + STEP().topRows());
        int n = getNumberOfFreeStacks(top);
        if (to_stack_ncards == 0) --n;
        return m << std::clamp(n, 0, 20);
    }
};

// Interlock's knobs; a variant sets those it changes in its constructor.
struct InterlockKnobs {
    int max_rows = 11;  // the rows of the longest line
    int playcards = 13;
    bool count_texts = true;
    // The deal: one card to each row of the covered lines, face up with
    // `flip`, then `last_line_cards` cards to each row of the last line.
    int flip = 1;
    int last_line_cards = 1;
};

class Interlock : public Game {
public:
    explicit Interlock(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<WasteTalonStack>({.max_rounds = UNLIMITED_REDEALS, .num_deal = 1});
        Waste_Class = stackKind<WasteStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<Interlock_RowStack>({.base_rank = KING});
    }

    int min_rows = 0;

    void createGame() override {
        Layout l(*this);
        min_rows = knobs.max_rows - 2;
        const int cols = std::max(knobs.max_rows, 7);
        setSize(cols * l.XS + l.XM, 2.5 * l.YS + knobs.playcards * l.YOFFSET + l.YM);
        const int gap = cols - min_rows;
        for (int i = 0; i < 3; ++i) {
            const int x0 = l.XM + ((gap - i) * l.XS) / 2;
            const int y = l.YM + l.TEXT_HEIGHT + l.YS + (i * l.YS) / 4;
            last_line = s.rows.size();
            for (int j = 0; j < i + min_rows; ++j) s.rows.push_back(&RowStack_Class(x0 + j * l.XS, y, *this));
        }
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM);
        if (knobs.count_texts) l.createText(*s.talon, "s");
        if (Waste_Class) {
            s.waste = &Waste_Class(l.XM + l.XS, l.YM, *this);
            if (knobs.count_texts) l.createText(*s.waste, "s");
            for (int i = 0; i < 4; ++i)
                s.foundations.push_back(&foundationAt(l.XM + (cols - 4 + i) * l.XS, l.YM, i));
        } else {
            const double x0 = l.XM + (std::max(1.0, (knobs.max_rows - 6) / 2.0) + 1) * l.XS;
            for (int i = 0; i < 4; ++i) s.foundations.push_back(&foundationAt(x0 + i * l.XS, l.YM, i));
        }
        l.defaultStackGroups();
    }

    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 0, last_line), .flip = knobs.flip, .frames = 0});
        for (int i = 1; i < knobs.last_line_cards; ++i) s.talon->dealRow({.rows = slice(s.rows, last_line), .frames = 0});
        s.talon->dealRow({.rows = slice(s.rows, last_line)});
        if (s.waste) s.talon->dealCards();
    }

    // An empty row below the top line takes nothing, so a drag never lands on one.
    Stack* _getClosestStack(int cx, int cy, const StackList& stacks, const Stack* dragstack) override {
        StackList open;
        for (Stack* st : stacks) {
            const auto it = std::find(s.rows.begin(), s.rows.end(), st);
            if (it != s.rows.end() && st->cards.empty() && it - s.rows.begin() >= min_rows) continue;
            open.push_back(st);
        }
        return Game::_getClosestStack(cx, cy, open, dragstack);
    }

protected:
    Stack& foundationAt(double x, double y, int suit) {
        return Foundation_Class(x, y, *this, {.suit = suit, .mod = 13, .max_move = 0});
    }

    InterlockKnobs knobs;
    std::size_t last_line = 0;  // the first row of the last line
};

struct Guardian : Interlock {
    explicit Guardian(const GameInfo& gi) : Interlock(gi) {
        Talon_Class = stackKind<WasteTalonStack>({.max_rounds = UNLIMITED_REDEALS, .num_deal = 3});
        RowStack_Class = stackKind<Guardian_RowStack>();
        knobs = {.max_rows = 5, .flip = 0};
    }
};

struct LoveADuck : Interlock {
    explicit LoveADuck(const GameInfo& gi) : Interlock(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Waste_Class = {};
        RowStack_Class = stackKind<LoveADuck_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<Yukon_Hint>();
        knobs = {.playcards = 25, .count_texts = false, .last_line_cards = 3};
    }
};

// Five lines of 10 and 11 rows, the last one dealt to last, and six free cells.
struct Sarlacc : Interlock {
    explicit Sarlacc(const GameInfo& gi) : Interlock(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Waste_Class = {};
        RowStack_Class = stackKind<Sarlacc_RowStack>();
        ReserveStack_Class = stackKind<ReserveStack>();
    }
    void createGame() override {
        Layout l(*this);
        min_rows = 10;
        const int h = 3 * l.YS + 13 * l.YOFFSET + l.YM;
        setSize(11 * l.XS + l.XM, h);
        for (int i = 0; i < 5; ++i) {
            const bool even = i % 2 == 0;
            const int x0 = even ? l.XM + l.XS / 2 : l.XM;
            const int y = l.YM + l.YS + (i * l.YS) / 4;
            last_line = s.rows.size();
            for (int j = 0; j < (even ? 10 : 11); ++j) s.rows.push_back(&RowStack_Class(x0 + j * l.XS, y, *this));
        }
        s.talon = &talonAt(*this, Talon_Class, l.XM, h - l.YS);
        for (int i = 0; i < 6; ++i) s.reserves.push_back(&ReserveStack_Class(l.XM + i * l.XS, l.YM, *this));
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&foundationAt(l.XM + (7 + i) * l.XS, l.YM, i));
        l.defaultStackGroups();
    }
};

}  // namespace

void registerInterlockGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<Guardian>({.id = 852, .name = n_("Guardian"), .game_type = GT_KLONDIKE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
            .dealt = {.talon = 37, .waste = 3, .foundations = same(4, 0), .rows = same(12, 1),
                .rows_face_up = same(7, 0) + same(5, 1)}}),
        game<Interlock>({.id = 938, .name = n_("Interlock"), .game_type = GT_KLONDIKE | GT_ORIGINAL, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
            .dealt = {.talon = 21, .waste = 1, .foundations = same(4, 0), .rows = same(30, 1)}}),
        game<LoveADuck>({.id = 939, .name = n_("Love a Duck"), .game_type = GT_YUKON | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(19, 1) + same(11, 3)}}),
        game<Sarlacc>({.id = 946, .name = n_("Sarlacc"), .game_type = GT_FREECELL | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(52, 1), .reserves = same(6, 0)}}),
    });
}

}  // namespace tavro
