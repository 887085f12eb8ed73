// Two-deck games that build in a tableau before the cards go home, many of
// them with rules that depend on where a pile lies: British Constitution,
// where cards climb line by line from the waste to the foundations; Colonel,
// with three linked lines of piles; Twenty, Three Pirates, The Red and the
// Black and Shady Lanes.
#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// The stack's place in the list, or -1.
int indexIn(const StackList& stacks, const Stack* stack) {
    const auto it = std::find(stacks.begin(), stacks.end(), stack);
    return it == stacks.end() ? -1 : static_cast<int>(it - stacks.begin());
}

void squared(Stack& stack) {
    stack.CARD_XOFFSET = 0;
    stack.CARD_YOFFSET = 0;
}

// ---------------------------------------------------------------------------
// British Constitution: four lines of eight piles. A card climbs one line at
// a time, from the waste into line 4 and from line 1 to the foundations.

template <class Base>
struct BritishConstitution_RowStackMethods : Base {
    using Base::Base;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!Base::acceptsCards(from_stack, cs)) return false;
        const StackList& rows = this->game->s.rows;
        const int line = indexIn(rows, this) / 8;
        if (line == 3) return from_stack == this->game->s.waste;
        const int from = indexIn(rows, from_stack);
        return from >= 0 && from / 8 == line + 1;
    }
};

struct BritishConstitution_RowStack : BritishConstitution_RowStackMethods<AC_RowStack> {
    using BritishConstitution_RowStackMethods<AC_RowStack>::BritishConstitution_RowStackMethods;
};

struct NewBritishConstitution_RowStack : BritishConstitution_RowStackMethods<RK_RowStack> {
    using BritishConstitution_RowStackMethods<RK_RowStack>::BritishConstitution_RowStackMethods;
};

// Only the top line sends cards home.
struct BritishConstitution_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        const int from = indexIn(game->s.rows, from_stack);
        return SS_FoundationStack::acceptsCards(from_stack, cs) && from >= 0 && from < 8;
    }
};

class BritishConstitution : public Game {
public:
    explicit BritishConstitution(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<BritishConstitution_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9 * XS, YM + 5 * YS);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<BritishConstitution_Foundation>(XM + (1 + i) * XS, YM,
                                                                              {.suit = i / 2, .max_cards = 11}));
        for (int k = 1; k <= 4; ++k)
            for (int j = 0; j < 8; ++j) {
                Stack& row = RowStack_Class(XM + (1 + j) * XS, YM + k * YS, *this, {.max_move = 1});
                squared(row);
                s.rows.push_back(&row);
            }
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(XM, YM + YS + l.TEXT_HEIGHT);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = StackList{s.waste}});
    }
    // The bottom line is fed from the waste, and the waste from the talon;
    // a gap higher up waits for the player.
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty()) return;
        const int i = indexIn(s.rows, &stack);
        if (i >= 0 && i < 24) return;
        const StateScope fill(*this, S_FILL);
        if (&stack == s.waste) {
            if (!s.talon->cards.empty()) s.talon->dealCards();
        } else if (i >= 24 && !s.waste->cards.empty()) {
            s.waste->moveMove(1, stack);
        }
    }
};

// Down regardless of suit; only a Jack fills a gap.
struct NewBritishConstitution : BritishConstitution {
    explicit NewBritishConstitution(const GameInfo& gi) : BritishConstitution(gi) {
        RowStack_Class = stackKind<NewBritishConstitution_RowStack>({.base_rank = JACK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
};

// ---------------------------------------------------------------------------
// Twenty: twenty piles of one card each, refilled from the talon at once.

struct Twenty_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return BasicRowStack::acceptsCards(from_stack, cs) && cards.empty();
    }
    std::string getHelp() const override { return _("Tableau. Empty piles can be filled with any card."); }
};

class Twenty : public Game {
public:
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 3 * YS + 10 * l.YOFFSET);
        s.talon = &addStack<DealRowTalonStack>(XM, YM);
        l.createText(*s.talon, "se");
        int x = XM + 2 * XS;
        for (int i = 0; i < 4; ++i, x += XS) s.foundations.push_back(&addStack<SS_FoundationStack>(x, YM, {.suit = i}));
        for (int i = 0; i < 4; ++i, x += XS)
            s.foundations.push_back(&addStack<SS_FoundationStack>(x, YM, {.suit = i, .base_rank = KING, .dir = -1}));
        for (const int y : {YM + YS, YM + 2 * YS + 5 * l.YOFFSET})
            for (int i = 0; i < 10; ++i) {
                Stack& row = addStack<Twenty_RowStack>(XM + i * XS, y, {.base_rank = ANY_RANK, .max_accept = 1});
                fanDown(row, l);
                s.rows.push_back(&row);
            }
        l.defaultStackGroups();
    }
    // The second deck's Aces and Kings, in the foundations' order.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 1 && (c.rank == ACE || c.rank == KING), ShuffleKey{c.rank, c.suit}};
        });
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startAndDealRow();
    }
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(s.rows, &stack) || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        s.talon->flipMove();
        s.talon->moveMove(1, stack);
    }
};

// ---------------------------------------------------------------------------
// Three Pirates: ten rows by suit and three waste piles fed by the talon.

struct ThreePirates_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        if (cards.empty()) return 0;
        const StateScope deal(*game, S_DEAL);
        if (sound && !game->demo) game->playSample("dealwaste");
        return dealRowAvail({.rows = game->s.reserves, .frames = 4});
    }
};

class ThreePirates : public Game {
public:
    explicit ThreePirates(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 3 * YS + 16 * l.YOFFSET);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + (1 + i) * XS, YM, {.suit = i / 2}));
        for (int i = 0; i < 10; ++i) s.rows.push_back(&addStack<SS_RowStack>(XM + i * XS, YM + YS, {.max_move = 1}));
        const double y = height - YS;
        s.talon = &addStack<ThreePirates_Talon>(XM, y);
        l.createText(*s.talon, "n");
        for (int k = 0; k < 3; ++k) {
            Stack& pile = addStack<WasteStack>(XM + (1 + k) * XS, y);
            l.createText(pile, "n");
            s.reserves.push_back(&pile);
        }
        l.defaultStackGroups();
    }
    void startGame() override { _startDealNumRowsAndDealRowAndCards(3); }
};

// ---------------------------------------------------------------------------
// Colonel: three lines of twelve piles by suit. A column of three is played
// from the bottom up: a pile with a card below it gives nothing up and takes
// only that card.

struct Colonel_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!SS_RowStack::acceptsCards(from_stack, cs)) return false;
        const StackList& rows = game->s.rows;
        const int k = indexIn(rows, this), line = k / 12;
        if (line > 0 && rows[static_cast<std::size_t>(k - 12)]->cards.empty()) return false;
        const Stack* below = line < 2 ? rows[static_cast<std::size_t>(k + 12)] : nullptr;
        if (from_stack == game->s.waste) return line == 2 || below->cards.empty();
        const int from = indexIn(rows, from_stack);
        if (from < 0) return true;
        if (below && !below->cards.empty()) return from_stack == below;
        return from / 12 > line;
    }
    bool canMoveCards(const CardList& cs) const override {
        const StackList& rows = game->s.rows;
        const int k = indexIn(rows, this);
        if (k / 12 < 2 && !rows[static_cast<std::size_t>(k + 12)]->cards.empty()) return false;
        return SS_RowStack::canMoveCards(cs);
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// A move between rows is worth its bonus only when it empties the source.
struct Colonel_Hint : DefaultHint {
    using DefaultHint::DefaultHint;
    int _getMoveCardBonus(Stack& r, Stack& t, const CardList& pile, const CardList& rpile) override {
        if (contains(game.s.rows, &r) && contains(game.s.rows, &t) && !rpile.empty()) return 0;
        return DefaultHint::_getMoveCardBonus(r, t, pile, rpile);
    }
};

class Colonel : public Game {
public:
    explicit Colonel(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Colonel_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 12 * XS, YM + 5 * YS);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + (2 + i) * XS, YM, {.suit = i / 2, .max_move = 0}));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 12; ++j) {
                Stack& row = addStack<Colonel_RowStack>(XM + j * XS, YM + (1 + i) * YS, {.max_move = 1});
                squared(row);
                s.rows.push_back(&row);
            }
        s.talon = &addStack<WasteTalonStack>(XM + 5 * XS, YM + 4 * YS, {.max_rounds = 1});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(XM + 6 * XS, YM + 4 * YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.frames = 4});
        s.talon->dealRow({.rows = StackList{s.waste}});
    }
};

// ---------------------------------------------------------------------------
// The Red and the Black: foundations in alternate colours, fed by the waste
// and the rows; the reserves only hold a waste card for a row.

struct TheRedAndTheBlack_Foundation : AC_FoundationStack {
    using AC_FoundationStack::AC_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return AC_FoundationStack::acceptsCards(from_stack, cs) &&
               (from_stack == game->s.waste || contains(game->s.rows, from_stack));
    }
};

struct TheRedAndTheBlack_Reserve : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return from_stack == game->s.waste && ReserveStack::acceptsCards(from_stack, cs);
    }
};

struct TheRedAndTheBlack_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

class TheRedAndTheBlack : public Game {
public:
    explicit TheRedAndTheBlack(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 8 * XS, YM + 4.5 * YS);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<TheRedAndTheBlack_Foundation>(XM + i * XS, YM, {.suit = i / 2}));
        for (int i = 0; i < 4; ++i) {
            Stack& row = addStack<TheRedAndTheBlack_RowStack>(XM + (2 + i) * XS, YM + YS, {.max_move = 1});
            squared(row);
            s.rows.push_back(&row);
        }
        for (int i = 0; i < 4; ++i)
            s.reserves.push_back(&addStack<TheRedAndTheBlack_Reserve>(XM + (2 + i) * XS, YM + 2 * YS));
        s.talon = &addStack<WasteTalonStack>(XM + 3 * XS, YM + 3.5 * YS, {.max_rounds = 1});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(XM + 4 * XS, YM + 3.5 * YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow({.rows = StackList{s.waste}});
    }
};

// ---------------------------------------------------------------------------
// Shady Lanes: foundations by colour, rows by alternate colour; an empty row
// is filled only from the reserves, which the waste refills.

struct ShadyLanes_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!AbstractFoundationStack::acceptsCards(from_stack, cs)) return false;
        return cards.empty() || cs.front()->rank == cards.back()->rank + 1;
    }
    std::string getHelp() const override { return _("Foundation. Build up by color."); }
};

struct ShadyLanes_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cards.empty() && !contains(game->s.reserves, from_stack)) return false;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
};

// With nothing better to do, the lowest reserve card fills an empty row.
struct ShadyLanes_Hint : CautiousDefaultHint {
    using CautiousDefaultHint::CautiousDefaultHint;
    void computeHints() override {
        CautiousDefaultHint::computeHints();
        if (!hints.empty()) return;
        for (Stack* r : game.s.rows) {
            if (!r->cards.empty()) continue;
            for (Stack* reserve : game.s.reserves)
                if (!reserve->cards.empty()) addHint(5000 - reserve->cards.front()->rank, 1, *reserve, r);
        }
    }
};

class ShadyLanes : public Game {
public:
    explicit ShadyLanes(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<ShadyLanes_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 8 * XS, YM + 5 * YS);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<ShadyLanes_Foundation>(
                XM + i * XS, YM, {.suit = ANY_SUIT, .color = (i / 2) / 2, .base_suit = i / 2}));
        s.talon = &addStack<WasteTalonStack>(XM, YM + YS, {.max_rounds = 1});
        l.createText(*s.talon, "ne");
        s.waste = &addStack<WasteStack>(XM, YM + 2 * YS);
        l.createText(*s.waste, "ne");
        for (int i = 0; i < 4; ++i) {
            Stack& row = addStack<ShadyLanes_RowStack>(XM + (2 + i) * XS, YM + YS, {.max_move = 1});
            fanDown(row, l);
            s.rows.push_back(&row);
        }
        for (int i = 0; i < 4; ++i)
            s.reserves.push_back(&addStack<OpenStack>(width - XS, YM + (1 + i) * YS, {.max_accept = 0}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow();
        s.talon->dealRow({.rows = StackList{s.waste}});
    }
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(s.reserves, &stack)) return;
        const StateScope fill(*this, S_FILL);
        if (s.waste->cards.empty() && !s.talon->cards.empty()) s.talon->dealCards();
        if (!s.waste->cards.empty()) s.waste->moveMove(1, stack);
    }
};

}  // namespace

void registerRoyalCotillionGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const std::vector<int> ACE_TO_JACK{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const DealtCounts CONSTITUTION_DEAL{
        .talon = 47, .waste = 1, .foundations = same(8, 1), .rows = same(32, 1)};
    registerTable(gm, {
        game<BritishConstitution>({.id = 391, .name = n_("British Constitution"),
            .game_type = GT_2DECK_TYPE | GT_STRIPPED, .decks = 2, .redeals = 0, .skill_level = SL_BALANCED,
            .altnames = {n_("Constitution")}, .ranks = ACE_TO_JACK, .dealt = CONSTITUTION_DEAL}),
        game<NewBritishConstitution>({.id = 392, .name = n_("New British Constitution"),
            .game_type = GT_2DECK_TYPE | GT_STRIPPED | GT_ORIGINAL, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .ranks = ACE_TO_JACK, .dealt = CONSTITUTION_DEAL}),
        game<Twenty>({.id = 443, .name = n_("Twenty"), .game_type = GT_NUMERICA, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 76, .foundations = same(8, 1), .rows = same(20, 1)}}),
        game<ThreePirates>({.id = 579, .name = n_("Three Pirates"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 61, .foundations = same(8, 0), .rows = same(10, 4), .reserves = same(3, 1)}}),
        game<Colonel>({.id = 693, .name = n_("Colonel"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Uncle Walter's")},
            .dealt = {.talon = 67, .waste = 1, .foundations = same(8, 0), .rows = same(36, 1)}}),
        game<TheRedAndTheBlack>({.id = 695, .name = n_("The Red and the Black"), .game_type = GT_2DECK_TYPE,
            .decks = 2, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 87, .waste = 1, .foundations = same(8, 1), .rows = same(4, 1),
                      .reserves = same(4, 1)}}),
        game<ShadyLanes>({.id = 639, .name = n_("Shady Lanes"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 95, .waste = 1, .foundations = same(8, 0), .rows = same(4, 1),
                      .reserves = same(4, 1)}}),
    });
}

}  // namespace tavro
