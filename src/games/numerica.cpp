// The Numerica family: cards turned from the talon are parked on tableau
// piles that take any card and played from the piles' tops to the
// foundations later. Numerica and its knobs; Anno Domini and Puss in the
// Corner; the reserve games Frog to Housefly; the games fed from reserves,
// Gloaming to Amphibian; the open-talon games Strategerie to Double Measure;
// Aglet and Ladybug; The Bogey and Ninety-One.
#include "games/numerica.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/cards.h"
#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/value.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

HintScore Numerica_Hint::_getMoveWasteScore(Stack& r, Stack& t, const CardList& pile, const CardList&) {
    TAVRO_ASSERT_MSG(&r == game.s.waste || &r == game.s.talon, r.str() + " is neither the waste nor the talon");
    TAVRO_ASSERT_MSG(pile.size() == 1, "a waste card moves alone");
    return {static_cast<double>(_computeScore(r, t)), {}};
}

int Numerica_Hint::_computeScore(const Stack& r, const Stack& t) {
    const int rank = r.cards.back()->rank;
    if (t.cards.empty()) return 30000 - (KING - rank) * 1000;
    const int top = t.cards.back()->rank;
    if (top < rank) return 10000 + top - static_cast<int>(t.cards.size());
    if (top == rank) return 20000;
    return 30000 - (top - rank) * 1000;
}

namespace {

// ---------------------------------------------------------------------------
// Numerica and its knobs
// ---------------------------------------------------------------------------

// An empty pile takes a card from anywhere, a pile with cards only the waste's.
struct LastChance_RowStack : Numerica_RowStack {
    using Numerica_RowStack::Numerica_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!BasicRowStack::acceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return cs.size() == 1;
        return Numerica_RowStack::acceptsCards(from_stack, cs);
    }
};

// The face-down card waits until the talon and the waste are both used up.
struct LastChance_Reserve : OpenStack {
    using OpenStack::OpenStack;
    bool canFlipCard() const override {
        const GameStacks& gs = game->s;
        return gs.talon->cards.empty() && gs.waste->cards.empty() && !cards.empty() && !cards.front()->face_up;
    }
};

// The waste's card goes anywhere; otherwise an empty pile takes a King, and a
// pile takes another pile's card one rank below its top, of any suit.
struct Shifting_RowStack : Numerica_RowStack {
    using Numerica_RowStack::Numerica_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!BasicRowStack::acceptsCards(from_stack, cs)) return false;
        if (from_stack == game->s.waste) return true;
        if (cards.empty()) return cs.front()->rank == KING;
        return contains(game->s.rows, from_stack) && cards.back()->rank - cs.front()->rank == 1;
    }
};

// Built down regardless of suit; only the waste opens an empty pile.
struct Assembly_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return RK_RowStack::acceptsCards(from_stack, cs) && (!cards.empty() || from_stack == game->s.waste);
    }
};

// Never parks a card where it came from could take it straight back.
struct Shifting_Hint : Numerica_Hint {
    using Numerica_Hint::Numerica_Hint;
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        return cautiousShallMovePile(from_stack, to_stack, pile, rpile);
    }
};

struct NumericaKnobs {
    int rows = 4;
    bool reserve = false;
    int max_rounds = 1;
    int waste_max_cards = 1;
};

class Numerica : public Game {
public:
    explicit Numerica(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Numerica_Hint>();
        Talon_Class = stackKind<WasteTalonStack>();
        Foundation_Class = stackKind<RK_FoundationStack>({.suit = ANY_SUIT});
        RowStack_Class = stackKind<Numerica_RowStack>({.max_accept = 1});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override { createTable(); }
    void startGame() override {
        startDealSample();
        s.talon->dealCards();
    }

protected:
    NumericaKnobs knobs;

    // The foundations over the piles, the talon and the waste to their left.
    std::unique_ptr<Layout> createTable() {
        auto l = std::make_unique<Layout>(*this);
        const int XM = l->XM, YM = l->YM, XS = l->XS, YS = l->YS;
        const int decks = gameinfo.decks, nfound = 4 * decks, rows = knobs.rows;
        const double h = std::max(2.5 * YS, 20.0 * l->YOFFSET);
        setSize(XM + (1.5 + std::max(rows, nfound)) * XS + XM, YM + YS + h);
        const int x0 = XM + (3 * XS) / 2;
        int x = decks == 1 ? x0 + ((rows - 4) * XS) / 2 : x0;
        for (int i = 0; i < nfound; ++i, x += XS)
            s.foundations.push_back(&Foundation_Class(x, YM, *this, {.suit = i % 4}));
        x = x0;
        for (int i = 0; i < rows; ++i, x += XS) s.rows.push_back(&RowStack_Class(x, YM + YS, *this));
        setRegion(s.rows, {x0 - XS / 2, YM + YS - l->CH / 2, 999999, 999999});
        const int ty = YM + YS + (knobs.reserve ? YS / 2 : 0);
        s.talon = &talonAt(*this, Talon_Class, XM, ty, {.max_rounds = knobs.max_rounds});
        l->createText(*s.talon, knobs.reserve || knobs.waste_max_cards > 1 ? "ne" : "n");
        s.waste = &addStack<WasteStack>(XM, ty + YS, {.max_cards = knobs.waste_max_cards});
        if (knobs.waste_max_cards > 1) l->createText(*s.waste, "ne");
        if (knobs.reserve) s.reserves.push_back(&ReserveStack_Class(XM, YM, *this));
        l->defaultStackGroups();
        return l;
    }
};

struct Numerica2Decks : Numerica {
    explicit Numerica2Decks(const GameInfo& gi) : Numerica(gi) { knobs.rows = 6; }
};

// Foundation i takes the suit i, from its Ace up.
struct LadyBetty : Numerica {
    explicit LadyBetty(const GameInfo& gi) : Numerica(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>();
        knobs.rows = 6;
    }
};

// Seven piles dealt a card each and a face-down reserve card, the last chance
// once the talon is out.
struct LastChance : LadyBetty {
    explicit LastChance(const GameInfo& gi) : LadyBetty(gi) {
        RowStack_Class = stackKind<LastChance_RowStack>({.max_accept = 1});
        ReserveStack_Class = stackKind<LastChance_Reserve>();
        knobs = {.rows = 7, .reserve = true};
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.reserves, .flip = 0});
        s.talon->dealCards();
    }
};

struct Shifting : Numerica {
    explicit Shifting(const GameInfo& gi) : Numerica(gi) {
        Hint_Class = hintKind<Shifting_Hint>();
        RowStack_Class = stackKind<Shifting_RowStack>({.max_accept = 1});
    }
};

// The waste grows without limit and the piles build down by rank.
struct Assembly : Numerica {
    explicit Assembly(const GameInfo& gi) : Numerica(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        RowStack_Class = stackKind<Assembly_RowStack>({.max_move = 1});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        knobs.waste_max_cards = UNLIMITED_CARDS;
    }
    void startGame() override { _startAndDealRowAndCards(); }
};


// ---------------------------------------------------------------------------
// Frog, Fly, Fanny, Gnat and Housefly: a reserve that goes only home
// ---------------------------------------------------------------------------

// Two decks, a fanned reserve of thirteen and five piles.
class Frog : public Game {
public:
    explicit Frog(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Numerica_Hint>();
        Foundation_Class = stackKind<RK_FoundationStack>({.suit = ANY_SUIT});
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 8 * XS, YM + 2 * YS + 16 * l.YOFFSET);
        for (int i = 0; i < 8; ++i) s.foundations.push_back(&Foundation_Class(XM + i * XS, YM, *this, {.max_move = 0}));
        int x = XM;
        const int y = YM + YS;
        Stack& reserve = addStack<OpenStack>(x, y, {.max_accept = 0});
        reserve.CARD_XOFFSET = 0;
        reserve.CARD_YOFFSET = l.YOFFSET;
        s.reserves.push_back(&reserve);
        x += XS;
        s.talon = &addStack<WasteTalonStack>(x, y, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        x += XS;
        s.waste = &addStack<WasteStack>(x, y, {.max_cards = 1});
        for (int i = 0; i < 5; ++i) {
            x += XS;
            s.rows.push_back(&addStack<Numerica_RowStack>(x, y, {.max_accept = UNLIMITED_ACCEPTS}));
        }
        l.defaultStackGroups();
    }
    // The Aces met on the way go home; the reserve gets the first thirteen others.
    void startGame() override {
        startDealSample();
        std::size_t f = 0;
        Stack& reserve = *s.reserves.front();
        while (reserve.cards.size() < 13) {
            Stack* to = s.talon->cards.back()->rank == ACE ? s.foundations.at(f++) : &reserve;
            s.talon->dealRow({.rows = StackList{to}});
        }
        s.talon->dealCards();
    }
};

// The eight Aces go home first.
struct Fly : Frog {
    using Frog::Frog;
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        for (int i = 0; i < 13; ++i) s.talon->dealRow({.rows = s.reserves});
        s.talon->dealCards();
    }
};

// Twelve reserve cards, only the top one face up.
struct Fanny : Frog {
    using Frog::Frog;
    void startGame() override {
        startDealSample();
        for (int i = 0; i < 11; ++i) s.talon->dealRow({.rows = s.reserves, .flip = 0});
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealCards();
    }
};

// One deck: the Aces start four foundations by suit, and six single-card
// reserves.
class Gnat : public Game {
public:
    explicit Gnat(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Numerica_Hint>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + (4 + rows) * XS, YM + 2 * YS + 16 * l.YOFFSET);
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(XM + XS, YM, {.max_cards = 1});
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&addStack<SS_FoundationStack>(XM + (2 + i) * XS, YM, {.suit = i}));
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&addStack<Numerica_RowStack>(XM + (2 + i) * XS, YM + YS, {.max_accept = UNLIMITED_ACCEPTS}));
        for (int col = 0; col < 2; ++col)
            for (int i = 0; i < 3; ++i)
                s.reserves.push_back(
                    &addStack<OpenStack>(XM + (2 + rows + col) * XS, YM + YS / 2 + i * YS, {.max_accept = 0}));
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealCards();
    }

protected:
    int rows = 4;
};

struct Housefly : Gnat {
    explicit Housefly(const GameInfo& gi) : Gnat(gi) { rows = 6; }
};

// ---------------------------------------------------------------------------
// Gloaming, Chamberlain, Toad and Amphibian: piles fed from reserves
// ---------------------------------------------------------------------------

// Any card, but only a reserve's.
struct Gloaming_RowStack : Numerica_RowStack {
    using Numerica_RowStack::Numerica_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return BasicRowStack::acceptsCards(from_stack, cs) && contains(game->s.reserves, from_stack);
    }
};

// Drops from the piles, then every reserve top onto every pile: an empty
// pile for the highest card first, else where the card is best parked.
struct Gloaming_Hint : Numerica_Hint {
    using Numerica_Hint::Numerica_Hint;
    void computeHints() override {
        step010(game.s.rows, game.s.rows);
        step060(game.sg.reservestacks, game.s.rows);
    }
    void step060(const StackList& reservestacks, const StackList& rows) {
        for (Stack* r : reservestacks) {
            if (r->cards.empty()) continue;
            for (Stack* t : rows) {
                const int score = t->cards.empty() ? 90000 + r->cards.back()->rank : _computeScore(*r, *t);
                addHint(score, 1, *r, t);
            }
        }
    }
};

// Deals a card to each reserve, once all of them are empty.
struct Toad_TalonStack : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    bool canDealCards() const override {
        return !cards.empty() && std::all_of(game->s.reserves.begin(), game->s.reserves.end(),
                                             [](const Stack* r) { return r->cards.empty(); });
    }
    int dealCards(bool sound = false) override { return dealRowAvail({.rows = game->s.reserves, .sound = sound}); }
};

struct GloamingKnobs {
    int reserves = 3;
    int rows = 5;
};

// The whole deck in fanned reserves, played onto piles that take anything.
class Gloaming : public Game {
public:
    explicit Gloaming(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Gloaming_Hint>();
        Foundation_Class = stackKind<SS_FoundationStack>();
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int reserves = knobs.reserves, rows = knobs.rows, n = 52 / reserves + 1;
        const int w = XM + (reserves + rows + 1) * XS, h = YM + 2 * YS + n * l.YOFFSET;
        setSize(w, h);
        int x = XM + ((reserves + rows + 1 - 4) * XS) / 2;
        for (int i = 0; i < 4; ++i, x += XS)
            s.foundations.push_back(&Foundation_Class(x, YM, *this, {.suit = i, .max_move = 0}));
        x = XM;
        for (int i = 0; i < reserves; ++i, x += XS) {
            Stack& r = addStack<OpenStack>(x, YM + YS, {.max_accept = 0});
            fanDown(r, l);
            s.reserves.push_back(&r);
        }
        x += XS;
        for (int i = 0; i < rows; ++i, x += XS)
            s.rows.push_back(&addStack<Gloaming_RowStack>(x, YM + YS, {.max_accept = UNLIMITED_ACCEPTS}));
        s.talon = &addStack<InitialDealTalonStack>(w - XS, h - YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        const int n = 52 / knobs.reserves + 1;
        for (int i = 0; i < n - 3; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRowAvail({.rows = s.reserves});
    }

protected:
    GloamingKnobs knobs;
};

// Four reserves, three piles, foundations of any suit.
struct Chamberlain : Gloaming {
    explicit Chamberlain(const GameInfo& gi) : Gloaming(gi) {
        Foundation_Class = stackKind<RK_FoundationStack>({.suit = ANY_SUIT});
        knobs = {.reserves = 4, .rows = 3};
    }
};

// Two decks dealt thirteen at a time to thirteen small reserves.
class Toad : public Game {
public:
    explicit Toad(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Gloaming_Hint>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w = XM + 11 * XS, h = YM + 6 * YS;
        setSize(w, h);
        s.talon = &addStack<Toad_TalonStack>(w - XS, h - YS);
        l.createText(*s.talon, "n");
        for (int i = 0; i < 8; ++i) s.foundations.push_back(&addStack<SS_FoundationStack>(XM + i * XS, YM, {.suit = i / 2}));
        for (int i = 0; i < 5; ++i)
            s.rows.push_back(
                &addStack<Gloaming_RowStack>(XM + (3 * XS) / 2 + i * XS, YM + YS, {.max_accept = UNLIMITED_ACCEPTS}));
        int y = YM + YS / 2;
        for (const int n : {3, 3, 3, 3, 1}) {
            for (int i = 0; i < n; ++i) s.reserves.push_back(&addStack<OpenStack>(XM + (8 + i) * XS, y, {.max_accept = 0}));
            y += YS;
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
    }
};

// Four reserves dealt again as soon as the last of them is played.
class Amphibian : public Game {
public:
    explicit Amphibian(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Gloaming_Hint>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int rows = 5, reserves = 4, playcards = 15;
        setSize(XM + 8 * XS, YM + 3 * YS + playcards * l.YOFFSET);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<RK_FoundationStack>(XM + i * XS, YM, {.suit = ANY_SUIT}));
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(
                &addStack<Gloaming_RowStack>(XM + ((8 - rows) * XS) / 2 + i * XS, YM + YS, {.max_accept = 1}));
        int x = XM + ((8 - reserves - 1) * XS) / 2;
        for (int i = 0; i < reserves; ++i, x += XS)
            s.reserves.push_back(&addStack<OpenStack>(x, height - YS, {.max_accept = 0}));
        // The talon deals only by the refill, so it never claims a deal to
        // the stuck check or the demonstration.
        s.talon = &addStack<AutoDealTalonStack>(x, height - YS);
        l.createText(*s.talon, "n");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
    }
    void fillStack(Stack& stack) override {
        if (!contains(s.reserves, &stack) || s.talon->cards.empty()) return;
        if (!std::all_of(s.reserves.begin(), s.reserves.end(), [](const Stack* r) { return r->cards.empty(); })) return;
        const StateScope fill(*this, S_FILL);
        s.talon->dealRow({.rows = s.reserves, .sound = true});
    }
};

// ---------------------------------------------------------------------------
// Strategerie, Circle Nine, Measure and Double Measure: an open talon
// ---------------------------------------------------------------------------

// The talon's card or a reserve's, any rank and suit.
struct Strategerie_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return BasicRowStack::acceptsCards(from_stack, cs) &&
               (from_stack == game->s.talon || contains(game->s.reserves, from_stack));
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Tableau. Build regardless of rank and suit."); }
};

// A free cell for the talon's card only.
struct Strategerie_ReserveStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return ReserveStack::acceptsCards(from_stack, cs) && from_stack == game->s.talon;
    }
};

// Takes the talon's card only; the games give it no base rank, so an empty
// pile takes nothing.
struct CircleNine_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return BasicRowStack::acceptsCards(from_stack, cs) && from_stack == game->s.talon;
    }
    std::string getHelp() const override { return _("Tableau. Build regardless of rank and suit."); }
};

// The whole stock in an open talon, four piles and four free cells.
class Strategerie : public Game {
public:
    explicit Strategerie(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Numerica_Hint>(); }
    void createGame() override {
        Layout l(*this);
        l.createGame(&Layout::freeCellLayout,
                     {.talon_class = stackKind<OpenClickTalonStack>(),
                      .foundation_class = {stackKind<RK_FoundationStack>({.suit = ANY_SUIT})},
                      .row_class = stackKind<Strategerie_RowStack>({.max_accept = UNLIMITED_ACCEPTS}),
                      .reserve_class = stackKind<Strategerie_ReserveStack>()},
                     {.rows = 4, .reserves = 4, .texts = true});
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        startDealSample();
        s.talon->fillStack();
    }
};

// Nine piles around one foundation that starts with any card and wraps from
// King to Ace; an emptied pile is refilled from the talon at once.
class CircleNine : public Game {
public:
    explicit CircleNine(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Numerica_Hint>();
        Foundation_Class = stackKind<RK_FoundationStack>();
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 7 * XS, YM + 3 * YS);
        const double places[9][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {3.5, 2}, {2.5, 2}, {1.5, 2}, {0, 1}};
        for (const auto& [i, j] : places) {
            Stack& r = addStack<CircleNine_RowStack>(XM + (1 + i) * XS, YM + j * YS, rowArgs());
            r.CARD_XOFFSET = 0;
            r.CARD_YOFFSET = 0;
            s.rows.push_back(&r);
        }
        addFoundation(l, XM + 3.5 * XS, YM + YS, "ne");
        s.talon = &addStack<OpenClickTalonStack>(XM, YM);
        l.createText(*s.talon, "ne");
        l.defaultStackGroups();
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealRow();
        s.talon->fillStack();
    }
    void fillStack(Stack& stack) override {
        if (!contains(s.rows, &stack) || !stack.cards.empty() || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        s.talon->moveMove(1, stack);
    }

protected:
    static StackArgs rowArgs() { return {.base_rank = NO_RANK, .max_move = 1, .max_accept = 1}; }
    void addFoundation(Layout& l, double x, double y, const char* text) {
        Stack& f = Foundation_Class(x, y, *this,
                                    {.suit = ANY_SUIT, .base_rank = ANY_RANK, .mod = 13, .max_move = 0, .max_cards = 52});
        s.foundations.push_back(&f);
        l.createText(f, text);
    }
};

// Eight fanned piles in a line; the foundation starts empty.
class Measure : public CircleNine {
public:
    explicit Measure(const GameInfo& gi) : CircleNine(gi) {
        Foundation_Class = stackKind<RK_FoundationStack>({.max_cards = 52});
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + rows * XS, YM + 2 * YS + 10 * l.YOFFSET);
        s.talon = &addStack<OpenClickTalonStack>(XM, YM);
        l.createText(*s.talon, "ne");
        addFoundation(l, width - XS, YM, "nw");
        for (int i = 0; i < rows; ++i) s.rows.push_back(&addStack<CircleNine_RowStack>(XM + i * XS, YM + YS, rowArgs()));
        l.defaultStackGroups();
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->fillStack();
    }

protected:
    int rows = 8;
};

// Two decks, ten piles; the foundation wraps eight times.
struct DoubleMeasure : Measure {
    explicit DoubleMeasure(const GameInfo& gi) : Measure(gi) {
        Foundation_Class = stackKind<RK_FoundationStack>({.max_cards = 104});
        rows = 10;
    }
};

// ---------------------------------------------------------------------------
// Aglet and Ladybug
// ---------------------------------------------------------------------------

struct AgletKnobs {
    int playcards = 20;
    int rows = 8;
    int reserves = 1;
};

// An open game: the rows take nothing, the reserve takes anything.
class Aglet : public Game {
public:
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int rows = knobs.rows, reserves = knobs.reserves, decks = gameinfo.decks;
        setSize(XM + (reserves + 0.5 + rows) * XS,
                YM + std::max(2 * YS + 7 * l.YOFFSET, YS + knobs.playcards * l.YOFFSET));
        s.talon = &addStack<InitialDealTalonStack>(XM, height - YS);
        for (int i = 0; i < reserves; ++i) {
            Stack& r = addStack<ReserveStack>(XM + i * XS, YM, {.max_cards = UNLIMITED_CARDS});
            fanDown(r, l);
            s.reserves.push_back(&r);
        }
        const double fx = XM + (reserves + 0.5 + (rows - 4 * decks) / 2.0) * XS;
        for (int i = 0; i < 4 * decks; ++i)
            s.foundations.push_back(&addStack<RK_FoundationStack>(fx + i * XS, YM, {.suit = ANY_SUIT}));
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&addStack<BasicRowStack>(XM + (reserves + 0.5 + i) * XS, YM + YS, {.base_rank = NO_RANK}));
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startDealNumRows(4);
        s.talon->dealRowAvail();
        s.talon->dealRowAvail();
    }

protected:
    AgletKnobs knobs;
};

class Ladybug;

// Four cards at most, adding up to exactly ten.
struct Ladybug_RowStack : Numerica_RowStack {
    using Numerica_RowStack::Numerica_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
};

// Deals three at a time without limit on the passes, but a new deal waits
// until a dealt card was played to a row (or the waste is empty).
struct Ladybug_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    bool canDealCards() const override;
    int dealCards(bool sound, bool shuffle) override;
    using WasteTalonStack::dealCards;
};

// A card played to a row counts as used.
struct Ladybug_Waste : WasteStack {
    using WasteStack::WasteStack;
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
};

class Ladybug : public Game {
public:
    explicit Ladybug(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_SS; }
    bool used = false;  // a waste card went to a row since the last deal

    void createGame() override {
        used = false;
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int rows = 7;
        const int h = std::max(2 * YS, 4 * l.YOFFSET + l.TEXT_HEIGHT);
        setSize(XM + (1.5 + rows) * XS + XM, YM + h);
        const int x0 = XM + (3 * XS) / 2;
        for (int i = 0; i < rows; ++i) {
            Stack& r = addStack<Ladybug_RowStack>(x0 + i * XS, YM + l.TEXT_HEIGHT,
                                                  {.max_move = 0, .max_accept = 1, .max_cards = 4});
            r.texts.misc = l.createGameText(l.getTextAttr(&r, "n"));
            s.rows.push_back(&r);
        }
        setRegion(s.rows, {x0 - XS / 2, YM + l.TEXT_HEIGHT - l.CH / 2, 999999, 999999});
        s.talon = &addStack<Ladybug_Talon>(XM, YM, {.max_rounds = VARIABLE_REDEALS, .num_deal = 3});
        l.createText(*s.talon, "ne");
        s.waste = &addStack<Ladybug_Waste>(XM, YM + YS);
        l.createText(*s.waste, "ne");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
        updateText();
    }
    // A row's value: Ace to 9 count their pips, court cards nothing, and a
    // ten makes a total below ten up to ten.
    int getTotal(const Stack& row, int extraRank = -1) const {
        int total = 0;
        bool ten = false;
        const auto add = [&](int rank) {
            if (rank == 9) ten = true;
            else if (rank < 9) total += rank + 1;
        };
        for (const AbstractCard* c : row.cards) add(c->rank);
        if (extraRank >= 0) add(extraRank);
        return ten && total < 10 ? 10 : total;
    }
    // The fourth card must bring the row to exactly ten.
    bool isValidPlay(int row, int playRank) const {
        const Stack& r = *s.rows.at(static_cast<std::size_t>(row));
        const int total = getTotal(r, playRank);
        if (total > 10) return false;
        return total == 10 || r.cards.size() < 3;
    }
    void updateText() override {
        if (preview > 1) return;
        for (Stack* r : s.rows)
            if (r->texts.misc) r->texts.misc->config(std::to_string(getTotal(*r)));
    }
    bool isGameWon() const override {
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.size() == 4; });
    }
    Value getState() const override { return Value(Value::List{Value(used)}); }
    void setState(const Value& state) override { used = state.asList().at(0).asBool(); }
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value(used)); }
    void _loadGameHook(ObjectReader& reader) override {
        Value v = reader.load();
        if (!v.isBool()) throw ReadError(damagedFileMessage());
        loadinfo.extra["used"] = std::move(v);
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("used");
        if (it != loaded.loadinfo.extra.end()) used = it->second.asBool();
    }
    // Records the flag's change so that undo and redo restore it.
    void setUsed(bool value) {
        const StateScope fill(*this, S_FILL);
        saveStateMove(2 | 16);
        used = value;
        saveStateMove(1 | 16);
    }
};

bool Ladybug_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    return Numerica_RowStack::acceptsCards(from_stack, cs) &&
           static_cast<const Ladybug&>(*game).isValidPlay(id, cs.front()->rank);
}

bool Ladybug_Talon::canDealCards() const {
    if (!static_cast<const Ladybug&>(*game).used && !waste->cards.empty()) return false;
    return WasteTalonStack::canDealCards();
}

int Ladybug_Talon::dealCards(bool sound, bool shuffle) {
    static_cast<Ladybug&>(*game).setUsed(false);
    return WasteTalonStack::dealCards(sound, shuffle);
}

void Ladybug_Waste::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    if (contains(game->s.rows, &to_stack)) static_cast<Ladybug&>(*game).setUsed(true);
    WasteStack::moveMove(ncards, to_stack, frames, shadow);
    game->s.talon->updateText();
}

// ---------------------------------------------------------------------------
// Anno Domini and Puss in the Corner
// ---------------------------------------------------------------------------

// Taking a card back from a foundation is never worth it here.
struct AnnoDomini_Hint : DefaultHint {
    using DefaultHint::DefaultHint;
    void step030(const StackList&, const StackList&, const StackList&) override {}
};

// Built up in the suit of its first card, which has the rank that its digit
// of the year asks for; no two foundations start with the same suit.
struct AnnoDomini_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cs.size() != 1) return false;
        if (!cards.empty())
            return cs.front()->suit == cards.back()->suit && RK_FoundationStack::acceptsCards(from_stack, cs);
        for (const Stack* f : game->s.foundations)
            if (!f->cards.empty() && f->cards.front()->suit == cs.front()->suit) return false;
        return RK_FoundationStack::acceptsCards(from_stack, cs);
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// The current year as the calendar shows it here.
std::string currentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900);
}

// A year's four digits as foundations ask for them: digit d for the rank d
// counted from the Ace, so 1 asks for a 2 and 9 for a 10; a 0, which would
// be an Ace, asks for a Jack.
int yearDigitRank(char digit) { return digit == '0' ? JACK : digit - '0'; }

// The foundations start with the digits of the year in which the game is dealt.
class AnnoDomini : public Numerica {
public:
    explicit AnnoDomini(const GameInfo& gi) : Numerica(gi) {
        GAME_VERSION = 2;
        Hint_Class = hintKind<AnnoDomini_Hint>();
        Foundation_Class = stackKind<AnnoDomini_Foundation>({.suit = ANY_SUIT, .mod = 13});
        RowStack_Class = stackKind<AC_RowStack>({.mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
        knobs = {.max_rounds = 3, .waste_max_cards = UNLIMITED_CARDS};
    }
    std::string year;

    void createGame() override {
        auto l = createTable();
        for (Stack* f : s.foundations)
            f->texts.misc = l->createGameText({f->x + l->CW / 2, f->y + l->CH / 2, ANCHOR_CENTER});
        setYear(currentYear());
        l->createRoundText(*s.talon, "nn");
    }
    // A new deal takes this year's digits, also after a game of another year was loaded.
    void startGame() override {
        setYear(currentYear());
        _startAndDealRowAndCards();
    }
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value(year)); }
    void _loadGameHook(ObjectReader& reader) override {
        Value v = reader.load();
        if (!v.isText() || v.asText().size() < 4 ||
            !std::all_of(v.asText().begin(), v.asText().end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw ReadError(damagedFileMessage());
        loadinfo.extra["year"] = std::move(v);
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("year");
        if (it != loaded.loadinfo.extra.end()) setYear(it->second.asText());
    }

private:
    void setYear(const std::string& y) {
        year = y;
        for (std::size_t i = 0; i < s.foundations.size() && i < year.size(); ++i) {
            Stack& f = *s.foundations[i];
            f.cap.base_rank = yearDigitRank(year[i]);
            if (preview <= 1 && f.texts.misc) f.texts.misc->config(rankInitial(f.cap.base_rank));
        }
    }
};

// The corner piles take the talon's card only.
struct PussInTheCorner_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return BasicRowStack::acceptsCards(from_stack, cs) && cs.size() == 1 && from_stack == game->s.talon;
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Tableau. Build regardless of rank and suit."); }
};

// Up from the Ace in the colour of the Ace.
struct PussInTheCorner_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return SS_FoundationStack::acceptsCards(from_stack, cs) &&
               (cards.empty() || cs.front()->color == cards.back()->color);
    }
    std::string getHelp() const override { return _("Foundation. Build up by color."); }
};

// Its top card is played; once empty in the first pass, a click gathers the
// corner piles back, unshuffled, for the second.
struct PussInTheCorner_Talon : OpenClickTalonStack {
    using OpenClickTalonStack::OpenClickTalonStack;
    bool canDealCards() const override { return round != max_rounds; }
    int clickHandler(const Event* event) override {
        if (!cards.empty()) return openstack_rules::clickHandler(*this, event);
        return TalonStack::clickHandler(event);
    }
    int dealCards(bool sound = false) override {
        if (!cards.empty() || round == max_rounds) return 0;
        Game& g = *game;
        const StateScope deal(g, S_DEAL);
        g.nextRoundMove(*this);
        g.startDealSample();
        int n = 0;
        for (Stack* r : g.s.rows) {
            while (!r->cards.empty()) {
                g.moveMove(1, *r, *this, 4);
                g.flipMove(*this);
                ++n;
            }
        }
        fillStack();
        g.stopSamples();
        return n;
    }
};

// Four corner piles around four foundations built up by colour; the talon is
// also the waste, and one redeal.
class PussInTheCorner : public Numerica {
public:
    using Numerica::Numerica;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 5 * XS, YM + 4 * YS);
        const auto row = stackKind<PussInTheCorner_RowStack>({.max_move = 1, .max_accept = 1});
        for (const auto& [x, y] : {std::pair{XM, YM}, {XM + 4 * XS, YM}, {XM, YM + 3 * YS}, {XM + 4 * XS, YM + 3 * YS}}) {
            Stack& r = row(x, y, *this);
            r.CARD_XOFFSET = 0;
            r.CARD_YOFFSET = 0;
            s.rows.push_back(&r);
        }
        const auto foundation = stackKind<PussInTheCorner_Foundation>({.suit = ANY_SUIT, .max_move = 0});
        for (const double fx : {1.5, 2.5})
            for (int j = 1; j <= 2; ++j) s.foundations.push_back(&foundation(XM + fx * XS, YM + j * YS, *this));
        s.talon = &addStack<PussInTheCorner_Talon>(XM + 2 * XS, YM, {.max_rounds = 2});
        s.waste = s.talon;
        l.createText(*s.talon, "se");
        l.createRoundText(*s.talon, "ne");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->fillStack();
    }
    // Automatic play never starts the second pass.
    int _autoDeal(bool = true) override { return 0; }
};

// ---------------------------------------------------------------------------
// The Bogey and Ninety-One
// ---------------------------------------------------------------------------

// Down in its suit with gaps allowed; an empty one takes any card. Nothing
// leaves it.
struct TheBogey_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cards.empty()) return cs.size() == 1 && from_stack != this;
        return basicAcceptsCards(from_stack, cs) && cs.front()->suit == cards.back()->suit &&
               cs.front()->rank < cards.back()->rank;
    }
    bool canMoveCards(const CardList&) const override { return false; }
};

// The card just drawn: it must go to a foundation before anything else moves.
struct TheBogey_BogeyDraw : OpenStack {
    using OpenStack::OpenStack;
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
};

// A single card, frozen while a drawn card waits.
struct TheBogey_RowStack : OpenStack {
    using OpenStack::OpenStack;
    bool canMoveCards(const CardList& cs) const override {
        return game->s.reserves.front()->cards.empty() && OpenStack::canMoveCards(cs);
    }
};

// Takes a place's card while no drawn card waits; its cards come back only
// through the talon.
struct TheBogey_Discard : OpenStack {
    using OpenStack::OpenStack;
    bool acceptsCards(const Stack*, const CardList&) const override {
        return game->s.reserves.front()->cards.empty();
    }
    bool canMoveCards(const CardList&) const override { return false; }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// Draws one card at a time; an empty talon first takes the discard pile
// back, shuffled, without limit.
struct TheBogey_Talon : TalonStack {
    using TalonStack::TalonStack;
    Stack& draw() const { return *game->s.reserves.at(0); }
    Stack& discard() const { return *game->s.reserves.at(1); }
    bool canDealCards() const override { return draw().cards.empty() && (!cards.empty() || !discard().cards.empty()); }
    int dealCards(bool sound = false) override {
        if (cards.empty()) redeal(sound);
        if (cards.empty()) return 0;
        if (sound) game->playSample("dealwaste");
        game->flipMove(*this);
        game->moveMove(1, *this, draw());
        return 1;
    }
    void redeal(bool sound = false) {
        if (discard().cards.empty()) return;
        if (sound) game->playSample("turnwaste", 20);
        game->turnStackMove(discard(), *this);
        game->shuffleStackMove(*this);
        game->nextRoundMove(*this);
    }
};

// Twelve foundations that build down in suit, five places refilled from the
// talon after every drawn card played.
class TheBogey : public Game {
public:
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 12 * XS, YM + 2 * YS + 13 * l.YOFFSET);
        for (int i = 0; i < 12; ++i) {
            Stack& f = addStack<TheBogey_Foundation>(XM + i * XS, YM, {.suit = ANY_SUIT, .dir = -1});
            fanDown(f, l);
            s.foundations.push_back(&f);
        }
        const int y = height - YS;
        s.talon = &addStack<TheBogey_Talon>(XM, y, {.max_rounds = UNLIMITED_REDEALS});
        l.createText(*s.talon, "n");
        s.reserves.push_back(&addStack<TheBogey_BogeyDraw>(XM + XS, y));
        for (int i = 0; i < 5; ++i)
            s.rows.push_back(&addStack<TheBogey_RowStack>(XM + (4 + i) * XS, y, {.max_accept = 0, .max_cards = 1}));
        Stack& discard = addStack<TheBogey_Discard>(XM + 11 * XS, y);
        l.createText(discard, "n");
        s.reserves.push_back(&discard);
        setRegion(s.reserves, {-999, y - l.CH / 2, 999999, 999999});
        l.defaultStackGroups();
    }
    void startGame() override { _startAndDealRow(); }
    // After the drawn card was played: the empty places from the talon,
    // taking the discard pile back when the talon runs out.
    void refillRows() {
        auto& talon = static_cast<TheBogey_Talon&>(*s.talon);
        const auto empty = [&] {
            StackList out;
            for (Stack* r : s.rows)
                if (r->cards.empty()) out.push_back(r);
            return out;
        };
        const StateScope fill(*this, S_FILL);
        startDealSample();
        talon.dealRowAvail({.rows = empty()});
        if (!empty().empty()) {
            talon.redeal();
            talon.dealRowAvail({.rows = empty()});
        }
        stopSamples();
    }
};

void TheBogey_BogeyDraw::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    OpenStack::moveMove(ncards, to_stack, frames, shadow);
    static_cast<TheBogey&>(*game).refillRows();
}

// Any single card onto any pile; a move onto a pile may make the tops add up.
struct NinetyOne_RowStack : OpenStack {
    using OpenStack::OpenStack;
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
};

// Thirteen piles of four; the thirteen tops go whenever they add up to 91.
class NinetyOne : public Game {
public:
    explicit NinetyOne(const GameInfo& gi) : Game(gi) { Hint_Class = HintFactory(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 7 * XS, YM + 2 * YS);
        const StackArgs row{.max_move = 1, .max_accept = 1};
        for (int i = 0; i < 7; ++i) s.rows.push_back(&addStack<NinetyOne_RowStack>(XM + i * XS, YM, row));
        for (int i = 0; i < 6; ++i) s.rows.push_back(&addStack<NinetyOne_RowStack>(XM + i * XS, YM + YS, row));
        for (Stack* r : s.rows) r->CARD_YOFFSET = 0;
        texts.score = l.createGameText({XM + 6 * XS, YM + YS + YS / 2, ANCHOR_SW}, "canvas_large");
        const auto [ix, iy] = getInvisibleCoords();
        s.talon = &addStack<InitialDealTalonStack>(ix, iy);
        s.foundations.push_back(&addStack<AbstractFoundationStack>(
            ix, iy, {.suit = ANY_SUIT, .max_move = 0, .max_accept = 0, .max_cards = 52}));
        l.defaultStackGroups();
    }
    void startGame() override { _startDealNumRowsAndDealSingleRow(3); }
    AutoStacks getAutoStacks() const override { return {}; }
    int getTotal() const {
        int total = 0;
        for (const Stack* r : s.rows)
            if (!r->cards.empty()) total += r->cards.back()->rank + 1;
        return total;
    }
    void updateText() override {
        if (preview > 1 || !texts.score) return;
        texts.score->config(std::to_string(getTotal()));
    }
    // 1 + 2 + ... + 13 on a full set of piles takes the tops away, as often
    // as the new tops add up again.
    void checkTotal() {
        updateText();
        if (getTotal() != 91) return;
        if (std::any_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.empty(); })) return;
        startDealSample();
        {
            const StateScope fill(*this, S_FILL);
            for (Stack* r : s.rows) moveMove(1, *r, *s.foundations.front());
        }
        stopSamples();
        checkTotal();
    }
};

void NinetyOne_RowStack::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    OpenStack::moveMove(ncards, to_stack, frames, shadow);
    if (contains(game->s.rows, &to_stack)) static_cast<NinetyOne&>(*game).checkTotal();
}

}  // namespace

void registerNumericaGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // One waste card; nothing else dealt but what `rows` and `more` say.
    const auto waste = [](int decks, int rows, int on_rows = 0) {
        return DealtCounts{.talon = 52 * decks - 1 - rows * on_rows, .waste = 1,
                           .foundations = same(4 * decks, 0), .rows = same(rows, on_rows)};
    };
    DealtCounts last_chance = waste(1, 7, 1);
    last_chance.talon = 43;
    last_chance.reserves = same(1, 1);
    registerTable(gm, {
        game<Numerica>({.id = 257, .name = n_("Numerica"), .game_type = GT_NUMERICA | GT_CONTRIB, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED,
            .altnames = {n_("Sir Tommy"), n_("Old Patience"), n_("Try Again")}, .dealt = waste(1, 4)}),
        game<LadyBetty>({.id = 171, .name = n_("Lady Betty"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = waste(1, 6)}),
        game<Frog>({.id = 355, .name = n_("Frog"), .game_type = GT_NUMERICA, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = anyCounts(1), .waste = 1, .foundations = anyCounts(8), .rows = same(5, 0),
                      .reserves = same(1, 13)}}),
        game<Fly>({.id = 356, .name = n_("Fly"), .game_type = GT_NUMERICA, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 82, .waste = 1, .foundations = same(8, 1), .rows = same(5, 0), .reserves = same(1, 13)}}),
        game<Gnat>({.id = 357, .name = n_("Gnat"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 41, .waste = 1, .foundations = same(4, 1), .rows = same(4, 0), .reserves = same(6, 1)}}),
        game<Gloaming>({.id = 378, .name = n_("Gloaming"), .game_type = GT_NUMERICA | GT_OPEN | GT_ORIGINAL,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(5, 0), .reserves = {18, 17, 17}}}),
        game<Chamberlain>({.id = 379, .name = n_("Chamberlain"), .game_type = GT_NUMERICA | GT_OPEN | GT_ORIGINAL,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(3, 0), .reserves = same(4, 13)}}),
        game<Toad>({.id = 402, .name = n_("Toad"), .game_type = GT_NUMERICA, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Toad in the Hole")},
            .dealt = {.talon = 91, .foundations = same(8, 0), .rows = same(5, 0), .reserves = same(13, 1)}}),
        game<PussInTheCorner>({.id = 430, .name = n_("Puss in the Corner"), .game_type = GT_NUMERICA, .decks = 1,
            .redeals = 1, .skill_level = SL_BALANCED,
            .dealt = {.talon = 48, .waste = 48, .foundations = same(4, 1), .rows = same(4, 0)}}),
        game<Shifting>({.id = 435, .name = n_("Shifting"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = waste(1, 4)}),
        game<Strategerie>({.id = 472, .name = n_("Strategerie"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 52, .foundations = same(4, 0), .rows = same(4, 0), .reserves = same(4, 0)}}),
        game<Numerica2Decks>({.id = 558, .name = n_("Numerica (2 Decks)"), .game_type = GT_NUMERICA, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = waste(2, 6)}),
        game<LastChance>({.id = 589, .name = n_("Last Chance"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = last_chance}),
        game<Assembly>({.id = 599, .name = n_("Assembly"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = waste(1, 4, 1)}),
        game<AnnoDomini>({.id = 600, .name = n_("Anno Domini"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED, .dealt = waste(1, 4, 1)}),
        game<Fanny>({.id = 613, .name = n_("Fanny"), .game_type = GT_NUMERICA, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 91, .waste = 1, .foundations = same(8, 0), .rows = same(5, 0), .reserves = same(1, 12)}}),
        game<CircleNine>({.id = 641, .name = n_("Circle Nine"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 42, .foundations = same(1, 1), .rows = same(9, 1)}}),
        game<Measure>({.id = 643, .name = n_("Measure"), .game_type = GT_NUMERICA | GT_ORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 44, .foundations = same(1, 0), .rows = same(8, 1)}}),
        game<DoubleMeasure>({.id = 644, .name = n_("Double Measure"), .game_type = GT_NUMERICA | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 94, .foundations = same(1, 0), .rows = same(10, 1)}}),
        game<Amphibian>({.id = 754, .name = n_("Amphibian"), .game_type = GT_NUMERICA | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 100, .foundations = same(8, 0), .rows = same(5, 0), .reserves = same(4, 1)}}),
        game<Aglet>({.id = 760, .name = n_("Aglet"), .game_type = GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = same(8, 6), .reserves = same(1, 0)}}),
        game<Ladybug>({.id = 836, .name = n_("Ladybug"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = VARIABLE_REDEALS, .skill_level = SL_BALANCED,
            .dealt = {.talon = 42, .waste = 3, .rows = same(7, 1)}}),
        game<Housefly>({.id = 899, .name = n_("Housefly"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 41, .waste = 1, .foundations = same(4, 1), .rows = same(6, 0), .reserves = same(6, 1)}}),
        game<TheBogey>({.id = 931, .name = n_("The Bogey"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
            .dealt = {.talon = 47, .foundations = same(12, 0), .rows = same(5, 1), .reserves = same(2, 0)}}),
        game<NinetyOne>({.id = 958, .name = n_("Ninety-One"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(1, 0), .rows = same(13, 4)}}),
    });
}

}  // namespace tavro
