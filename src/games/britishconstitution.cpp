// Two-deck games that build in a tableau before the cards go home, many of
// them with rules that depend on where a pile lies: British Constitution,
// where cards climb line by line from the waste to the foundations; Colonel,
// with three linked lines of piles; Twenty, Three Pirates, The Red and the
// Black and Shady Lanes; and three games with a mechanism of their own:
// Frames, Twilight Zone and Rosamund's Bower.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
#include "engine/core/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/unionsquare.h"

namespace tavro {
namespace {

// An emptied reserve takes the waste's top card, the talon dealing to the
// waste first when it is empty.
void refillFromTheWaste(Game& g, Stack& reserve) {
    // The fill state holds for this whole scope, so the talon's deal and the move to the reserve
    // both run inside it.
    const StateScope fill(g, S_FILL);
    // The talon deals only when the waste is empty. If both the waste and the talon are empty,
    // nothing moves and the reserve stays empty.
    if (g.s.waste->cards.empty() && !g.s.talon->cards.empty()) g.s.talon->dealCards();
    if (!g.s.waste->cards.empty()) g.s.waste->moveMove(1, reserve);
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
        // A bottom-line pile (indices 24 to 31) takes cards only from the waste, and never from
        // another pile.
        if (line == 3) return from_stack == this->game->s.waste;
        const int from = indexIn(rows, from_stack);
        return from >= 0 && from / 8 == line + 1;
    }
};

// This version builds in alternate colours. The rank and suit checks come from AC_RowStack, and
// the template adds the line rule on top.
struct BritishConstitution_RowStack : BritishConstitution_RowStackMethods<AC_RowStack> {
    using BritishConstitution_RowStackMethods<AC_RowStack>::BritishConstitution_RowStackMethods;
};

// This version builds down regardless of suit. RK_RowStack supplies the rank test, and the
// template supplies the same line rule.
struct NewBritishConstitution_RowStack : BritishConstitution_RowStackMethods<RK_RowStack> {
    using BritishConstitution_RowStackMethods<RK_RowStack>::BritishConstitution_RowStackMethods;
};

// Only the top line sends cards home.
struct BritishConstitution_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    // The index is taken among the rows, so only piles 0 to 7 (the top line) qualify. The waste,
    // the talon and the lower lines are all turned away.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        const int from = indexIn(game->s.rows, from_stack);
        return SS_FoundationStack::acceptsCards(from_stack, cs) && from >= 0 && from < 8;
    }
};

class BritishConstitution : public Game {
public:
    // The row kind is chosen here, before createGame runs. This lets a subclass constructor swap
    // it for its own kind, as NewBritishConstitution does.
    explicit BritishConstitution(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<BritishConstitution_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // There are nine columns: the talon and waste sit in column 0 and the eight piles in
        // columns 1 to 8. There are five lines: the foundations and the four lines of rows.
        setSize(XM + 9 * XS, YM + 5 * YS);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<BritishConstitution_Foundation>(XM + (1 + i) * XS, YM,
                                                                              {.suit = i / 2, .max_cards = 11}));
        for (int k = 1; k <= 4; ++k)
            for (int j = 0; j < 8; ++j) {
                // RowStack_Class builds and places the stack itself. Because of that, the same
                // loop lays out either game's row kind.
                Stack& row = RowStack_Class(XM + (1 + j) * XS, YM + k * YS, *this, {.max_move = 1});
                squared(row);
                s.rows.push_back(&row);
            }
        // With max_rounds = 1 the talon is gone through once, which matches the registered redeals
        // of 0.
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        // The waste sits one card height plus the talon's text height below the talon, so the text
        // does not overlap it.
        s.waste = &addStack<WasteStack>(XM, YM + YS + l.TEXT_HEIGHT);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    // The Aces are moved to the top of the talon, so the first dealRow below lands the eight Aces
    // on the eight foundations.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        // The Aces go out with no animation frames, and the dealing sound starts only afterwards.
        // The count works out as follows: two stripped decks hold 88 cards; 88 − 8 Aces − 32 rows
        // − 1 waste card leaves the 47 that the registration gives the talon.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = StackList{s.waste}});
    }
    // The bottom line is fed from the waste, and the waste from the talon;
    // a gap higher up waits for the player.
    void fillStack(Stack& stack) override {
        // A pile that still holds cards needs nothing.
        if (!stack.cards.empty()) return;
        const int i = indexIn(s.rows, &stack);
        // Gaps in the top three lines (indices 0 to 23) stay empty until the player fills them
        // from the line below.
        if (i >= 0 && i < 24) return;
        const StateScope fill(*this, S_FILL);
        // An emptied waste is refilled from the talon. Once the talon is empty as well, the waste
        // stays empty and bottom-line gaps stop being refilled.
        if (&stack == s.waste) {
            if (!s.talon->cards.empty()) s.talon->dealCards();
        } else if (i >= 24 && !s.waste->cards.empty()) {
            s.waste->moveMove(1, stack);
        }
    }
};

// Down regardless of suit; only a Jack fills a gap.
struct NewBritishConstitution : BritishConstitution {
    // Both assignments must happen in the constructor. createGame reads RowStack_Class when it
    // builds the 32 piles, and base_rank = JACK restricts an empty pile to a Jack.
    explicit NewBritishConstitution(const GameInfo& gi) : BritishConstitution(gi) {
        RowStack_Class = stackKind<NewBritishConstitution_RowStack>({.base_rank = JACK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
};

// ---------------------------------------------------------------------------
// Twenty: twenty piles of one card each, refilled from the talon at once.

struct Twenty_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    // Together with max_accept = 1, this lets a pile take a card only while it is empty, so no
    // pile grows past one card.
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
        // Ten columns wide. The height allows two lines of piles, each with room for a fanned
        // column of cards.
        setSize(XM + 10 * XS, YM + 3 * YS + 10 * l.YOFFSET);
        s.talon = &addStack<DealRowTalonStack>(XM, YM);
        l.createText(*s.talon, "se");
        int x = XM + 2 * XS;
        // x keeps advancing across both loops. The four ascending foundations (one per suit,
        // starting from Ace by default) come first, then four descending ones that start at King.
        for (int i = 0; i < 4; ++i, x += XS) s.foundations.push_back(&addStack<SS_FoundationStack>(x, YM, {.suit = i}));
        for (int i = 0; i < 4; ++i, x += XS)
            s.foundations.push_back(&addStack<SS_FoundationStack>(x, YM, {.suit = i, .base_rank = KING, .dir = -1}));
        // Two lines of ten make the twenty rows. The second line is pushed down five fan offsets
        // so that it clears the fanned cards above it.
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
        // Only second-deck Aces and Kings are picked, eight cards in all. They are ordered by rank
        // and then suit, so the foundation deal lays them out as the four Ace foundations followed
        // by the four King ones. The count: 104 − 8 − 20 = 76 cards stay in the talon.
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 1 && (c.rank == ACE || c.rank == KING), ShuffleKey{c.rank, c.suit}};
        });
    }
    void startGame() override {
        // The foundations get their base cards without animation; _startAndDealRow then deals one
        // card to each row.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startAndDealRow();
    }
    void fillStack(Stack& stack) override {
        // Only an emptied row is refilled, and only while the talon has cards. Once the talon is
        // exhausted, an empty row waits for a card from another row.
        if (!stack.cards.empty() || !contains(s.rows, &stack) || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        // The talon holds its cards face down, so the top card is turned up before it moves to the
        // row.
        s.talon->flipMove();
        s.talon->moveMove(1, stack);
    }
};

// ---------------------------------------------------------------------------
// Three Pirates: ten rows by suit and three waste piles fed by the talon.

struct ThreePirates_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    // An empty talon deals nothing and reports 0.
    int dealCards(bool sound = false) override {
        if (cards.empty()) return 0;
        const StateScope deal(*game, S_DEAL);
        // The deal sample plays only when sound is asked for and the game is not in demo mode.
        if (sound && !game->demo) game->playSample("dealwaste");
        // One card goes to each of the three waste piles, which are kept as the reserves. The
        // returned count is the number of cards actually dealt.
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
        // The height leaves room below the rows for long columns and for the bottom line that
        // holds the talon and the three waste piles.
        setSize(XM + 10 * XS, YM + 3 * YS + 16 * l.YOFFSET);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + (1 + i) * XS, YM, {.suit = i / 2}));
        // The ten rows build by suit, and only one card moves at a time.
        for (int i = 0; i < 10; ++i) s.rows.push_back(&addStack<SS_RowStack>(XM + i * XS, YM + YS, {.max_move = 1}));
        // This uses height as it stands after setSize, so the talon line sits one card height
        // above the bottom edge.
        const double y = height - YS;
        s.talon = &addStack<ThreePirates_Talon>(XM, y);
        l.createText(*s.talon, "n");
        // The three waste piles go into s.reserves. That is where ThreePirates_Talon::dealCards
        // sends each deal.
        for (int k = 0; k < 3; ++k) {
            Stack& pile = addStack<WasteStack>(XM + (1 + k) * XS, y);
            l.createText(pile, "n");
            s.reserves.push_back(&pile);
        }
        l.defaultStackGroups();
    }
    // The registration counts four cards per row and one per waste pile: 104 − 40 − 3 leaves 61 in
    // the talon.
    void startGame() override { _startDealNumRowsAndDealRowAndCards(3); }
};

// ---------------------------------------------------------------------------
// Colonel: three lines of twelve piles by suit. A column of three is played
// from the bottom up: a pile with a card below it gives nothing up and takes
// only that card.

struct Colonel_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    // The rows are stored line by line, twelve to a line. So k − 12 is the pile above this one in
    // the same column, and k + 12 is the pile below it.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!SS_RowStack::acceptsCards(from_stack, cs)) return false;
        const StackList& rows = game->s.rows;
        const int k = indexIn(rows, this), line = k / 12;
        // A pile in the middle or bottom line takes nothing while the pile above it is empty. This
        // keeps each column filled from the top.
        if (line > 0 && rows[static_cast<std::size_t>(k - 12)]->cards.empty()) return false;
        // The bottom line has no pile below it, so below is null there.
        const Stack* below = line < 2 ? rows[static_cast<std::size_t>(k + 12)] : nullptr;
        // The waste can play to a bottom-line pile, or to a higher pile with an empty pile under
        // it. The null case cannot be reached here, because below is set whenever line is below 2.
        if (from_stack == game->s.waste) return line == 2 || below->cards.empty();
        const int from = indexIn(rows, from_stack);
        // Sources outside the rows, other than the waste, pass once the suit and rank checks have.
        if (from < 0) return true;
        // A pile with a card below it takes cards only from that pile directly beneath it.
        if (below && !below->cards.empty()) return from_stack == below;
        return from / 12 > line;
    }
    bool canMoveCards(const CardList& cs) const override {
        const StackList& rows = game->s.rows;
        const int k = indexIn(rows, this);
        // A pile with a card below it gives nothing up. Bottom-line piles (k / 12 == 2) skip this
        // check.
        if (k / 12 < 2 && !rows[static_cast<std::size_t>(k + 12)]->cards.empty()) return false;
        return SS_RowStack::canMoveCards(cs);
    }
    // An empty pile shows the reserve's bottom image instead of the row's.
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// A move between rows is worth its bonus only when it empties the source.
struct Colonel_Hint : DefaultHint {
    using DefaultHint::DefaultHint;
    int _getMoveCardBonus(Stack& r, Stack& t, const CardList& pile, const CardList& rpile) override {
        // Here rpile is the part of the source pile left behind. A row-to-row move that leaves
        // cards in the source gets a bonus of 0, while every other move keeps the default bonus.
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
        // Twelve columns for the piles. The five lines hold the foundations, the three lines of
        // piles, and the talon line.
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
        // The talon and the waste sit side by side below the middle of the tableau. max_rounds = 1
        // gives no redeal.
        s.talon = &addStack<WasteTalonStack>(XM + 5 * XS, YM + 4 * YS, {.max_rounds = 1});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(XM + 6 * XS, YM + 4 * YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One card to each of the 36 piles and one to the waste leaves 104 − 37 = 67 in the talon,
        // the count the registration gives.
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
        // Only the waste and the rows can feed the foundations, so reserve cards have to go
        // through a row first.
        return AC_FoundationStack::acceptsCards(from_stack, cs) &&
               (from_stack == game->s.waste || contains(game->s.rows, from_stack));
    }
};

// Each reserve holds a dealt card. The player can add to it only what WasteReserveStack allows.
struct TheRedAndTheBlack_Reserve : WasteReserveStack {
    using WasteReserveStack::WasteReserveStack;
};

struct TheRedAndTheBlack_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    // An empty row shows the reserve's bottom image.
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
        // The height has half a card's room between the reserves and the talon line.
        setSize(XM + 8 * XS, YM + 4.5 * YS);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<TheRedAndTheBlack_Foundation>(XM + i * XS, YM, {.suit = i / 2}));
        for (int i = 0; i < 4; ++i) {
            // The four rows sit in columns 2 to 5, with the reserves directly under them in the
            // same columns.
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
    // The Aces are moved to the top so the first dealRow gives each of the eight foundations an
    // Ace.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        // The count: 104 − 8 Aces − 4 rows − 4 reserves − 1 waste card leaves 87 in the talon.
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
        // The base class runs the suit, colour and other checks first. After that, this override
        // adds its own rank rule.
        if (!AbstractFoundationStack::acceptsCards(from_stack, cs)) return false;
        // An empty foundation takes whatever the base allows. After that, each card must be
        // exactly one rank above the top card, for example a 4 onto a 3. There is no wrap from
        // King.
        return cards.empty() || cs.front()->rank == cards.back()->rank + 1;
    }
    std::string getHelp() const override { return _("Foundation. Build up by color."); }
};

struct ShadyLanes_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // An empty row takes cards only from a reserve. The waste and the other rows cannot fill
        // it.
        if (cards.empty() && !contains(game->s.reserves, from_stack)) return false;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
};

// With nothing better to do, the lowest reserve card fills an empty row.
struct ShadyLanes_Hint : CautiousDefaultHint {
    using CautiousDefaultHint::CautiousDefaultHint;
    void computeHints() override {
        // The extra hints are added only when the cautious default hint finds no move at all.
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
        // Eight columns: the talon and waste in column 0, the rows in columns 2 to 5, and the
        // reserves in the last column.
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
        // The count: 104 − 4 reserves − 4 rows − 1 waste card leaves 95 in the talon.
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow();
        s.talon->dealRow({.rows = StackList{s.waste}});
    }
    void fillStack(Stack& stack) override {
        // Only an empty reserve is refilled. Empty rows wait for the player to move a reserve card
        // in.
        if (stack.cards.empty() && contains(s.reserves, &stack)) refillFromTheWaste(*this, stack);
    }
};

// ---------------------------------------------------------------------------
// Frames: a picture of twelve cards is played out onto a frame of fourteen
// piles, each picture card only to the frame piles of its column or line.

// A picture pile knows its column and line; it takes nothing from the player.
struct Frames_PicturePile : OpenStack {
    // max_accept = 0 means no card can be dropped on a picture pile. It is filled only by the
    // game's own fillStack.
    Frames_PicturePile(double x, double y, Game& game, int column_, int row_)
        : OpenStack(x, y, game, {.max_accept = 0}), column(column_), row(row_) {}
    // column runs from 1 to 4 and row from 1 to 3, matching the grid positions the pile is placed
    // at.
    int column, row;
};

struct Frames_Foundation : UnionSquare_Foundation {
    using UnionSquare_Foundation::UnionSquare_Foundation;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Cards reach a foundation only from the frame piles. The picture piles and the waste
        // cannot play there directly.
        return contains(game->s.rows, from_stack) && UnionSquare_Foundation::acceptsCards(from_stack, cs);
    }
};

// A frame pile keeps the direction its first two cards set; an edge pile
// takes picture cards of its column (top and bottom) or its line (sides).
struct Frames_RowStack : UD_SS_RowStack {
    // Top and bottom edge piles get a column and no row. Side piles get a row and no column.
    Frames_RowStack(double x, double y, Game& game, std::optional<int> column_, std::optional<int> row_)
        : UD_SS_RowStack(x, y, game, {}), column(column_), row(row_) {}
    std::optional<int> column, row;

    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!UD_SS_RowStack::acceptsCards(from_stack, cs)) return false;
        // The cast picks out picture piles. Any other source must be a frame pile, so the waste
        // and the foundations are turned away.
        const auto* picture = dynamic_cast<const Frames_PicturePile*>(from_stack);
        if (!picture && !contains(game->s.rows, from_stack)) return false;
        if (cards.size() >= 2) {
            // The first two cards fix the pile's direction for good. For example, a 5 then a 6
            // gives dir = +1, so only a 7 comes next. With one card or none, either direction is
            // still open.
            const int dir = cards[1]->rank - cards[0]->rank;
            if (cs.front()->rank - cards.back()->rank != dir) return false;
        }
        if (picture) {
            // A top or bottom pile takes picture cards only from its own column, and a side pile
            // only from its own line. Cards from other frame piles skip this check.
            if (column && *column != picture->column) return false;
            if (row && *row != picture->row) return false;
        }
        return true;
    }
};

// Picture cards go to the frame only when nothing better is left, while
// the talon can still fill the picture.
struct Frames_Hint : CautiousDefaultHint {
    using CautiousDefaultHint::CautiousDefaultHint;
    void computeHints() override {
        CautiousDefaultHint::computeHints();
        // The extra hints are added only when the default hint found nothing and the talon still
        // has cards to refill the picture with.
        if (!hints.empty() || game.s.talon->cards.empty()) return;
        for (Stack* r : game.s.reserves) {
            if (r->cards.empty()) continue;
            for (Stack* t : game.s.rows)
                if (t->acceptsCards(r, {r->cards.back()})) addHint(5000, 1, *r, t);
        }
    }
};

class Frames : public Game {
public:
    explicit Frames(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Frames_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Eight columns: the talon and waste in column 0, and the frame in columns 2 to 7.
        setSize(XM + 8 * XS, YM + 5 * YS);
        // x and y convert frame grid positions into coordinates. Grid column 0 is two card widths
        // in from the left margin.
        const auto x = [&](int i) { return XM + 2 * XS + i * XS; };
        const auto y = [&](int j) { return YM + j * YS; };
        // The four corners of the frame grid hold the foundations, in suit order.
        const int corners[4][2] = {{0, 0}, {5, 0}, {0, 4}, {5, 4}};
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(
                &addStack<Frames_Foundation>(x(corners[suit][0]), y(corners[suit][1]), {.suit = suit}));
        // Frame piles take constructor arguments that addStack does not pass. So they are built
        // here and handed to the game with adoptStack.
        const auto frame = [&](int i, int j, std::optional<int> column, std::optional<int> row) {
            auto p = std::make_unique<Frames_RowStack>(x(i), y(j), *this, column, row);
            squared(*p);
            // The raw pointer is stored before std::move, because afterwards p no longer holds the
            // stack.
            s.rows.push_back(p.get());
            adoptStack(std::move(p));
        };
        for (int i = 1; i <= 4; ++i) {
            frame(i, 0, i, std::nullopt);
            frame(i, 4, i, std::nullopt);
        }
        for (const int i : {0, 5})
            for (int j = 1; j <= 3; ++j) frame(i, j, std::nullopt, j);
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 4; ++i) {
                // Three lines of four make the twelve picture piles. Each one records the same
                // column and line that its grid position uses.
                auto p = std::make_unique<Frames_PicturePile>(x(i), y(j), *this, i, j);
                s.reserves.push_back(p.get());
                adoptStack(std::move(p));
            }
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "ne");
        s.waste = &addStack<WasteStack>(XM, YM + YS);
        l.createText(*s.waste, "ne");
        l.defaultStackGroups();
    }
    void startGame() override {
        // The count: 104 − 14 frame piles − 12 picture piles − 1 waste card leaves 77 in the
        // talon. Only the frame deal runs without animation.
        s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow({.rows = StackList{s.waste}});
    }
    // The waste card is never played: it fills the picture.
    void fillStack(Stack& stack) override {
        // An emptied picture pile takes the waste's top card. The talon deals to the waste first
        // if the waste is empty.
        if (stack.cards.empty() && contains(s.reserves, &stack)) refillFromTheWaste(*this, stack);
    }
};

// ---------------------------------------------------------------------------
// Twilight Zone: an open talon whose top card is played, a waste that takes
// it, and a chain of refills from the waste to the reserves to the rows.

struct TwilightZone_Foundation : AC_FoundationStack {
    using AC_FoundationStack::AC_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The waste and the reserves cannot play to the foundations. The talon's top card and the
        // rows' cards can.
        return from_stack != game->s.waste && !contains(game->s.reserves, from_stack) &&
               AC_FoundationStack::acceptsCards(from_stack, cs);
    }
};

// Deals to the waste as a waste talon does, and its top card plays as an
// open stack's.
struct TwilightZone_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Acceptance uses the plain stack test, not the waste talon's own rule.
        return basicAcceptsCards(from_stack, cs);
    }
    bool canMoveCards(const CardList& cs) const override { return basicCanMoveCards(cs); }
    // The top card can be flipped only while it is face down.
    bool canFlipCard() const override { return !cards.empty() && !cards.back()->face_up; }
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        return openstack_rules::canDropCards(*this, stacks);
    }
    void fillStack() override {
        // Turning the top card up is what lets it be played like an open stack's card. The game's
        // fillStack then runs on the talon.
        if (canFlipCard()) game->singleFlipMove(*this);
        game->fillStack(*this);
    }
    int clickHandler(const Event* event) override {
        // A click deals while dealing is possible. Otherwise it acts as a click on an open stack,
        // so the visible top card can be played.
        if (canDealCards()) return WasteTalonStack::clickHandler(event);
        return openstack_rules::clickHandler(*this, event);
    }
    int doubleclickHandler(const Event* event) override { return openstack_rules::doubleclickHandler(*this, event); }
    // A right click is routed to the same double-click handler as a double click.
    int rightclickHandler(const Event* event) override { return openstack_rules::doubleclickHandler(*this, event); }
    void releaseHandler(const Event* event, const GameDrag& drag, bool sound = true) override {
        openstack_rules::releaseHandler(*this, event, drag, sound);
    }
};

struct TwilightZone_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The rows refuse waste cards. Cards leave the waste only by refilling a reserve.
        return from_stack != game->s.waste && AC_RowStack::acceptsCards(from_stack, cs);
    }
};

struct TwilightZone_Waste : WasteStack {
    using WasteStack::WasteStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The waste takes cards only from the talon, one at a time because of max_accept = 1.
        return from_stack == game->s.talon && WasteStack::acceptsCards(from_stack, cs);
    }
};

class TwilightZone : public Game {
public:
    explicit TwilightZone(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Seven columns: the talon and waste in columns 0 and 1, and everything else in columns 3
        // to 6.
        setSize(XM + 7 * XS, YM + 5 * YS);
        // Two lines of four foundations give two per suit. Suit j sits in column j of both lines.
        for (const int y : {YM, YM + YS})
            for (int j = 0; j < 4; ++j)
                s.foundations.push_back(&addStack<TwilightZone_Foundation>(XM + (3 + j) * XS, y, {.suit = j}));
        for (int i = 0; i < 4; ++i) {
            // Row i sits in the same column as reserve i, which is the one that refills it.
            Stack& row = addStack<TwilightZone_RowStack>(XM + (3 + i) * XS, YM + 2 * YS, {.max_move = 1});
            squared(row);
            s.rows.push_back(&row);
        }
        for (int i = 0; i < 4; ++i)
            s.reserves.push_back(&addStack<OpenStack>(XM + (3 + i) * XS, YM + 4 * YS, {.max_accept = 0}));
        // max_move = 1 lets only the talon's top card be played. max_rounds = 2 allows the one
        // registered redeal.
        s.talon = &addStack<TwilightZone_Talon>(XM, YM + YS / 2, {.max_move = 1, .max_rounds = 2});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "nn");
        s.waste = &addStack<TwilightZone_Waste>(XM + XS, YM + YS / 2, {.max_accept = 1});
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
        // These additions come after defaultStackGroups. They add the talon to the stacks cards
        // can be dragged from and the waste to the open stacks.
        sg.dropstacks.push_back(s.talon);
        sg.openstacks.push_back(s.waste);
    }
    void startGame() override {
        startDealSample();
        // The count: 104 − 4 rows − 4 reserves leaves 96 in the talon and nothing in the waste.
        // The last call turns the talon's top card up.
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->fillStack();
    }
    // The game never deals on its own; every deal comes from the player's click.
    int _autoDeal(bool) override { return 0; }
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        const int i = indexIn(s.rows, &stack);
        if (i >= 0) {
            // Row i is refilled only from reserve i. If that reserve is empty, the row stays
            // empty.
            Stack& reserve = *s.reserves[static_cast<std::size_t>(i)];
            if (!reserve.cards.empty()) reserve.moveMove(1, stack);
        } else if (contains(s.reserves, &stack)) {
            if (!s.waste->cards.empty()) {
                // An emptied reserve takes the waste's top card. Only when the waste is empty does
                // it take the talon's top card instead.
                s.waste->moveMove(1, stack);
            } else if (!s.talon->cards.empty()) {
                // The talon's top card may still be face down, so it is turned up before it moves.
                if (!s.talon->cards.back()->face_up) flipMove(*s.talon);
                s.talon->moveMove(1, stack);
            }
        }
    }
};

// ---------------------------------------------------------------------------
// Rosamund's Bower: one foundation down regardless of suit from the Jack of
// spades, a pile of face-down guards that refills the rows, three discard
// piles that the talon gathers back three times, and a King and Queen that
// go up last.

struct RosamundsBower_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    // Deals only onto an empty waste.
    bool canDealCards() const override {
        // Dealing needs talon cards or a round still to go. While the talon has cards, it also
        // needs an empty waste. An empty talon may gather whatever the waste holds.
        return (!cards.empty() || round != max_rounds) && (cards.empty() || waste->cards.empty());
    }
    int dealCards(bool sound = false) override {
        // With cards left, the talon deals as a normal waste talon does. Only an empty talon
        // gathers.
        if (!cards.empty()) return WasteTalonStack::dealCards(sound);
        if (sound) game->startDealSample();
        const int n = gather();
        if (sound) game->stopSamples();
        return n;
    }

private:
    // The waste card onto the first discard pile, then the discard piles,
    // third to first, back face down.
    int gather() {
        // The deal state holds for the whole gather, covering every move and flip below.
        const StateScope deal(*game, S_DEAL);
        const StackList piles = discardPiles();
        // The waste's card goes onto the first discard pile first, so the gather below takes it in
        // with the rest.
        if (!waste->cards.empty()) game->moveMove(1, *waste, *piles.front(), 2);
        int n = 0;
        // The piles are walked from the third to the first, moving one card at a time. Each card
        // is turned face down as it lands, and n counts the cards gathered.
        for (auto it = piles.rbegin(); it != piles.rend(); ++it)
            while (!(*it)->cards.empty()) {
                game->moveMove(1, **it, *this, 2);
                game->flipMove(*this);
                ++n;
            }
        // The round advances once per gather. After max_rounds of 4, canDealCards refuses any
        // further gather.
        game->nextRoundMove(*this);
        return n;
    }
    // The discard piles are the last three reserves. This relies on createGame pushing them after
    // the two King and Queen piles and the guards.
    StackList discardPiles() const { return StackList(game->s.reserves.end() - 3, game->s.reserves.end()); }
};

struct RosamundsBower_Guards : OpenStack {
    using OpenStack::OpenStack;
    // The guards stay face down. Only fillStack turns a card up, as it moves it to a row.
    bool canFlipCard() const override { return false; }
};

// A discard pile.
struct RosamundsBower_WasteReserve : WasteReserveStack {
    using WasteReserveStack::WasteReserveStack;
};

// The King of spades and the Queen of hearts go up as the last two cards.
struct RosamundsBower_KingQueen : OpenStack {
    using OpenStack::OpenStack;
    // Nothing can be dropped here; the pile only holds its dealt card.
    bool acceptsCards(const Stack*, const CardList&) const override { return false; }
    bool canMoveCards(const CardList& cs) const override {
        // The card can move only once the single foundation holds 50 or more of its 52 cards. That
        // leaves these two cards as the last to go up.
        return game->s.foundations.front()->cards.size() > 49 && OpenStack::canMoveCards(cs);
    }
};

class RosamundsBower : public Game {
public:
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 7.5 * XS, YM + l.TEXT_HEIGHT + 5.5 * YS);
        const double places[8][2] = {{2, 1}, {2, 2}, {5, 1}, {5, 2}, {3, 0}, {4, 0}, {3, 3}, {4, 3}};
        // The eight rows are placed by the grid positions in places. max_accept = 0 means only the
        // guards refill them.
        for (const auto& [i, j] : places) s.rows.push_back(&addStack<BasicRowStack>(XM + i * XS, YM + j * YS, {.max_accept = 0}));
        // The reserves are pushed in a fixed order: the two King and Queen piles at 0 and 1, then
        // the guards at 2, then the three discard piles. guards() and discardPiles() depend on
        // that order.
        s.reserves.push_back(&addStack<RosamundsBower_KingQueen>(XM + 6.5 * XS, YM));
        s.reserves.push_back(&addStack<RosamundsBower_KingQueen>(XM + 3.5 * XS, YM + 1.5 * YS));
        Stack& guards = addStack<RosamundsBower_Guards>(XM + 6.5 * XS, YM + YS, {.max_accept = 0});
        l.createText(guards, "s");
        s.reserves.push_back(&guards);
        s.foundations.push_back(&addStack<RK_FoundationStack>(
            XM, YM + 3 * YS, {.suit = ANY_SUIT, .base_rank = JACK, .dir = -1, .mod = 13, .max_cards = 52}));
        // max_rounds = 4 gives the three gathers registered as redeals = 3.
        s.talon = &addStack<RosamundsBower_Talon>(XM, YM + 4.5 * YS, {.max_rounds = 4});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(XM + XS, YM + 4.5 * YS);
        l.createText(*s.waste, "s");
        for (int k = 0; k < 3; ++k)
            s.reserves.push_back(
                &addStack<RosamundsBower_WasteReserve>(XM + (2.5 + k) * XS, YM + 4.5 * YS, {.max_cards = 52}));
        l.defaultStackGroups();
    }
    // The Jack of spades on top, then the King of spades and the Queen of hearts.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.id == 23 || c.id == 25 || c.id == 37, ShuffleKey{c.id}};
        });
    }
    void startGame() override {
        // The foundation and the two King and Queen piles are dealt first, in that order, because
        // _shuffleHook put their three cards on top.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        s.talon->dealRow({.rows = slice(s.reserves, 0, 2), .frames = 0});
        // Seven passes of one card each build the guards pile face down (flip = 0) without
        // animation.
        for (int i = 0; i < 7; ++i) s.talon->dealRow({.rows = StackList{guards()}, .flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        // The count: 52 − 1 − 2 − 7 − 8 rows − 1 waste card leaves the 33 cards that the
        // registration gives the talon.
        s.talon->dealRow({.rows = StackList{s.waste}});
    }
    void fillStack(Stack& stack) override {
        // Only an emptied row is refilled, and only while a guard remains. Once the guards are
        // gone, empty rows stay empty.
        if (!stack.cards.empty() || !contains(s.rows, &stack) || guards()->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        // The guard is turned up first, because the guards pile refuses to flip its own cards.
        flipMove(*guards());
        guards()->moveMove(1, stack);
    }
    // A gather is the player's choice, never automatic.
    int _autoDeal(bool sound = true) override { return s.talon->cards.empty() ? 0 : Game::_autoDeal(sound); }

private:
    // Index 2 is where createGame pushed the guards pile.
    Stack* guards() const { return s.reserves[2]; }
};

}  // namespace

void registerBritishConstitutionGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Eleven rank values, 0 to 10, make the stripped deck that both British Constitution games
    // use.
    const std::vector<int> ACE_TO_JACK{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Both British Constitution games share this deal: 47 + 1 + 8 + 32 = 88, which is two decks of
    // eleven ranks in four suits.
    const DealtCounts CONSTITUTION_DEAL{
        .talon = 47, .waste = 1, .foundations = same(8, 1), .rows = same(32, 1)};
    // Each game's dealt counts add up to its full pack. For example, Twenty has 76 + 8 + 20 = 104,
    // and Rosamund's Bower has 33 + 1 + 1 + 8 + 9 = 52. The reserves list for Rosamund's Bower
    // follows the order createGame pushes them in.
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
        game<Frames>({.id = 608, .name = n_("Frames"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 77, .waste = 1, .foundations = same(4, 0), .rows = same(14, 1),
                      .reserves = same(12, 1)}}),
        game<TwilightZone>({.id = 748, .name = n_("Twilight Zone"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 1, .skill_level = SL_BALANCED,
            .dealt = {.talon = 96, .waste = 0, .foundations = same(8, 0), .rows = same(4, 1),
                      .reserves = same(4, 1)}}),
        game<RosamundsBower>({.id = 943, .name = n_("Rosamund's Bower"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 3, .skill_level = SL_BALANCED, .altnames = {n_("Rosamund")},
            .dealt = {.talon = 33, .waste = 1, .foundations = {1}, .rows = same(8, 1),
                      .reserves = {1, 1, 7, 0, 0, 0}}}),
    });
}

}  // namespace tavro
