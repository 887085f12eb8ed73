// The Royal Cotillion family. First the games in which nothing is built in
// the tableau: cards go from reserves, piles and a waste straight to the
// foundations, and emptied places are refilled from the waste or not at all
// (Royal Cotillion, Odd and Even, Kingdom, Carpet, Royal Rendezvous, Four
// Winds, Boxing the Compass). Then the Alhambra games, whose waste piles also
// take reserve cards in sequence and are gathered back for two redeals.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/hint/hint.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/fortythieves.h"

namespace tavro {
namespace {

// ---------------------------------------------------------------------------
// Nothing built in the tableau
// ---------------------------------------------------------------------------

// Up by suit in steps of two; a foundation from the Two shows a 2 when empty.
class RoyalCotillion_Foundation : public SS_FoundationStack {
public:
    using SS_FoundationStack::SS_FoundationStack;
    ImageRef getBottomImage() const override {
        return cap.base_rank == 1 ? _getLetterImage() : SS_FoundationStack::getBottomImage();
    }
};

// Fills in the suit's emblem as the picture of the empty cell.
class FourWinds_ReserveStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    ImageRef getBottomImage() const override { return _getSuitBottomImage(); }
};

// Four piles, two foundations per suit from the Ace and from the Two, and
// sixteen reserves refilled from the waste. Automatic play never drops a
// card; the player drops them by hand.
class RoyalCotillion : public Game {
public:
    explicit RoyalCotillion(const GameInfo& gi) : Game(gi) {
        Foundation_Class = stackKind<RoyalCotillion_Foundation>();
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 4 * YS);
        for (int i = 0; i < 4; ++i) s.rows.push_back(&addStack<BasicRowStack>(XM + i * XS, YM, {.max_accept = 0}));
        for (int i = 0; i < 4; ++i) {
            s.foundations.push_back(&Foundation_Class(XM + 4 * XS, YM + i * YS, *this, {.suit = i, .dir = 2, .mod = 13}));
            s.foundations.push_back(
                &Foundation_Class(XM + 5 * XS, YM + i * YS, *this, {.suit = i, .base_rank = 1, .dir = 2, .mod = 13}));
        }
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                s.reserves.push_back(&addStack<ReserveStack>(XM + (j + 6) * XS, YM + i * YS, {.max_accept = 0}));
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM + XS, YM + 3 * YS, {.max_rounds = 1});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(XM + 2 * XS, YM + 3 * YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        for (int i = 0; i < 3; ++i) s.talon->dealRow();
        s.talon->dealCards();
    }
    // An emptied waste gets the next talon card; an emptied reserve the
    // waste's card, which in turn refills the waste.
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        if (&stack == s.waste) {
            if (!s.talon->cards.empty()) s.talon->dealCards();
        } else if (contains(s.reserves, &stack) && !s.waste->cards.empty()) {
            s.waste->moveMove(1, stack);
        }
    }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    AutoStacks getAutoStacks() const override { return {sg.dropstacks, {}, sg.dropstacks}; }
    AutoStacks getAutoStacks(const Event* event) const override {
        if (!event) return getAutoStacks();
        return {sg.dropstacks, sg.dropstacks, sg.dropstacks};
    }
};

// No piles: nine reserves under the eight foundations, and one redeal.
struct OddAndEven : RoyalCotillion {
    using RoyalCotillion::RoyalCotillion;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 8 * XS, YM + l.TEXT_HEIGHT + 4 * YS);
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(XM + i * XS, YM, *this, {.suit = i, .dir = 2, .mod = 13}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &Foundation_Class(XM + (4 + i) * XS, YM, *this, {.suit = i, .base_rank = 1, .dir = 2, .mod = 13}));
        for (int i = 0; i < 4; ++i)
            s.reserves.push_back(&addStack<ReserveStack>(XM + (4 + i) * XS, YM + YS, {.max_accept = 0}));
        for (int i = 0; i < 5; ++i)
            s.reserves.push_back(&addStack<ReserveStack>(XM + (3 + i) * XS, YM + 2 * YS, {.max_accept = 0}));
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM, YM + 3 * YS, {.max_rounds = 2});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(XM + XS, YM + 3 * YS);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealCards();
    }
};

// Eight foundations up from the Ace regardless of suit, one Ace dealt.
struct Kingdom : RoyalCotillion {
    explicit Kingdom(const GameInfo& gi) : RoyalCotillion(gi) { Foundation_Class = stackKind<RK_FoundationStack>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 8 * XS, YM + 4 * YS);
        for (int i = 0; i < 8; ++i) s.foundations.push_back(&Foundation_Class(XM + i * XS, YM, *this));
        for (int i = 0; i < 8; ++i)
            s.reserves.push_back(&addStack<ReserveStack>(XM + i * XS, YM + YS, {.max_accept = 0}));
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM + 3 * XS, YM + 3 * YS, {.max_rounds = 1});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(XM + 4 * XS, YM + 3 * YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    // Only the first Ace met goes on top.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) { return std::pair{c.rank == ACE, ShuffleKey{}}; }, 1);
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = StackList{s.foundations.front()}});
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealCards();
    }
};

// One deck: twenty cells between the foundations, never refilled by themselves.
class Carpet : public Game {
public:
    explicit Carpet(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9 * XS, YM + 4 * YS);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 5; ++j) s.rows.push_back(&addStack<ReserveStack>(XM + (j + 3) * XS, YM + i * YS));
        for (const auto& [x, y] : {std::pair{2, 1}, {8, 1}, {2, 2}, {8, 2}})
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                XM + x * XS, YM + y * YS, {.suit = static_cast<int>(s.foundations.size())}));
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "se");
        s.waste = &addStack<WasteStack>(XM, YM + YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

// Per suit a King on its own, a full pile from the Ace, and the even and odd
// ranks up to the Queen and the Jack; sixteen open places refilled from the waste.
class RoyalRendezvous : public Game {
public:
    explicit RoyalRendezvous(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9.5 * XS, YM + 4.5 * YS);
        const auto x = [&](int column) { return XM + (1.5 + column) * XS; };
        constexpr int OUTER[] = {0, 1, 6, 7}, INNER[] = {2, 3, 4, 5};
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(x(OUTER[i]), YM,
                                                                  {.suit = i, .base_rank = KING, .max_cards = 1}));
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&addStack<SS_FoundationStack>(x(INNER[i]), YM, {.suit = i}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                x(OUTER[i]), YM + YS, {.suit = i, .base_rank = 1, .dir = 2, .max_cards = 6}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(x(INNER[i]), YM + YS, {.suit = i, .dir = 2, .max_cards = 6}));
        for (const double line : {2.5, 3.5})
            for (int j = 0; j < 8; ++j) s.rows.push_back(&addStack<OpenStack>(x(j), YM + line * YS, {.max_accept = 0}));
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "ne");
        s.waste = &addStack<WasteStack>(XM, YM + YS);
        l.createText(*s.waste, "ne");
        l.defaultStackGroups();
    }
    // From the top: the first deck's Aces, the second deck's Aces, the first deck's Twos.
    CardList _shuffleHook(CardList cards) override {
        cards = _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 0 && c.rank == 1, ShuffleKey{c.suit}};
        });
        return _shuffleHookMoveToTop(cards, cardsOfRank(ACE, RankOrder::BY_DECK_AND_SUIT));
    }
    void startGame() override {
        const StackList& f = s.foundations;
        s.talon->dealRow({.rows = slice(f, 4, 8), .frames = 0});
        s.talon->dealRow({.rows = slice(f, 12, 16), .frames = 0});
        s.talon->dealRow({.rows = slice(f, 8, 12), .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        if (stack.cards.empty() && contains(s.rows, &stack)) refillRowFromWaste(*this, stack);
    }
};

// Four columns of cells, one suit each, round a compass of foundations;
// an empty cell takes only its suit. One redeal.
class FourWinds : public Game {
public:
    explicit FourWinds(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9 * XS, YM + 6 * YS);
        const auto cell = [&](int suit, double i, double j) {
            s.rows.push_back(&addStack<FourWinds_ReserveStack>(XM + i * XS, YM + j * YS, {.base_suit = suit}));
        };
        for (int k = 0; k < 4; ++k) cell(CLUB, 1, 1 + k);
        for (int k = 0; k < 4; ++k) cell(SPADE, 7, 1 + k);
        for (int k = 0; k < 4; ++k) cell(HEART, 2.5 + k, 1);
        for (int k = 0; k < 4; ++k) cell(DIAMOND, 2.5 + k, 4);
        const double d = gameinfo.decks;
        for (int k = 0; k < gameinfo.decks; ++k) {
            const std::pair<double, double> at[] = {
                {0, 3 - d / 2 + k}, {8, 3 - d / 2 + k}, {4.5 - d / 2 + k, 0}, {4.5 - d / 2 + k, 5}};
            for (int suit = 0; suit < 4; ++suit)
                s.foundations.push_back(&addStack<SS_FoundationStack>(
                    XM + at[suit].first * XS, YM + at[suit].second * YS, {.suit = suit, .max_move = 0}));
        }
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM + 3.5 * XS, YM + 2.5 * YS, {.max_rounds = 2});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "nn");
        s.waste = &addStack<WasteStack>(XM + 4.5 * XS, YM + 2.5 * YS);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, cardsOfRank(ACE, RankOrder::BY_DECK_AND_SUIT));
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

struct BoxingTheCompass : FourWinds {
    using FourWinds::FourWinds;
};


// ---------------------------------------------------------------------------
// Alhambra games
// ---------------------------------------------------------------------------

// The waste pile beside the talon: one card of its top card's suit, a rank
// above or below, King and Ace adjacent.
class Alhambra_RowStack : public UD_SS_RowStack {
public:
    using UD_SS_RowStack::UD_SS_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Waste. Build up or down by suit."); }
};

// The same for any suit.
class Reserves_RowStack : public UD_RK_RowStack {
public:
    using UD_RK_RowStack::UD_RK_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Waste. Build up or down regardless of suit."); }
};

// Deals a card onto each waste pile; once empty, gathers the piles back in
// pile order, face down, and deals again, twice in a game.
class Alhambra_Talon : public DealRowTalonStack {
public:
    using DealRowTalonStack::DealRowTalonStack;
    bool canDealCards() const override {
        if (!cards.empty()) return true;
        const StackList& rows = game->s.rows;
        return round != max_rounds && std::any_of(rows.begin(), rows.end(), [](const Stack* r) {
                   return !r->cards.empty();
               });
    }
    int dealCards(bool sound = false) override {
        Game& g = *game;
        const StateScope deal(g, S_DEAL);
        if (!cards.empty()) {
            if (sound && !g.demo) g.playSample("dealwaste");
            return dealToPiles();
        }
        if (!canDealCards()) return 0;
        if (sound) g.playSample("turnwaste", 20);
        for (Stack* r : g.s.rows)
            while (!r->cards.empty()) {
                g.moveMove(1, *r, *this, 0);
                g.flipMove(*this);
            }
        const int n = dealToPiles();
        g.nextRoundMove(*this);
        return n;
    }

private:
    int dealToPiles() {
        const StackList& rows = game->s.rows;
        if (rows.size() > 1) return dealRowAvail({.frames = 4});
        game->flipAndMoveMove(*this, *rows.front(), 4);
        return 1;
    }
};

// Every drop to a foundation comes first, whatever the card.
class Alhambra_Hint : public CautiousDefaultHint {
public:
    using CautiousDefaultHint::CautiousDefaultHint;
    HintScore _getDropCardScore(Stack& r, Stack& t, int ncards) override {
        return {93000, CautiousDefaultHint::_getDropCardScore(r, t, ncards).color};
    }
};

struct AlhambraKnobs {
    int rows = 1;
    int reserves = 8;
    int playcards = 3;
    // Rounds dealt to the reserves, all but the last without animation.
    int reserve_rounds = 4;
};

// Two decks: four foundations up from the Ace and four down from the King,
// eight reserves of four fanned cards, and one waste pile that also takes
// reserve cards in sequence; an empty waste pile takes any card.
class Alhambra : public Game {
public:
    explicit Alhambra(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Alhambra_Hint>();
        RowStack_Class = stackKind<Alhambra_RowStack>({.base_rank = ANY_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS;
        tableSize(l, XM + 8 * XS);
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&addStack<SS_FoundationStack>(XM + i * XS, YM, {.suit = i, .max_move = 0}));
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&downFromTheKing(XM + (4 + i) * XS, YM, i));
        addReserves(l, XM + ((8 - knobs.reserves) * XS) / 2, knobs.reserves);
        addTalonAndPiles(l, XM + ((7 - knobs.rows) * XS) / 2);
    }
    // The first deck's Aces, then its Kings, each in suit order: the order of the foundations.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 0 && (c.rank == ACE || c.rank == KING), ShuffleKey{c.rank, c.suit}};
        });
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        for (int i = 1; i < knobs.reserve_rounds; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealCards();
    }

protected:
    AlhambraKnobs knobs;

    void tableSize(const Layout& l, double w) {
        setSize(w, l.YM + 3.5 * l.YS + knobs.playcards * l.YOFFSET + l.TEXT_HEIGHT);
    }
    Stack& downFromTheKing(double x, double y, int suit) {
        return addStack<SS_FoundationStack>(x, y, {.suit = suit, .base_rank = KING, .dir = -1, .max_move = 0});
    }
    // Fanned downward; only the top card moves, and nothing is put on them.
    void addReserves(const Layout& l, int x, int n) {
        for (int i = 0; i < n; ++i) {
            Stack& r = addStack<OpenStack>(x + i * l.XS, l.YM + l.YS, {.max_accept = 0});
            fanDown(r, l);
            s.reserves.push_back(&r);
        }
    }
    // The talon on the bottom line with the waste piles to its right.
    void addTalonAndPiles(Layout& l, int x) {
        const int y = height - l.YS;
        const bool one = knobs.rows == 1;
        s.talon = &addStack<Alhambra_Talon>(x, y, {.max_rounds = 3});
        l.createText(*s.talon, one ? "sw" : "n");
        l.createRoundText(*s.talon, one ? "nn" : "sw");
        for (int i = 0; i < knobs.rows; ++i) {
            Stack& pile = RowStack_Class(x + (i + 1) * l.XS, y, *this, {.mod = 13, .max_accept = 1});
            pile.CARD_XOFFSET = 0;
            pile.CARD_YOFFSET = 0;
            l.createText(pile, one ? "se" : "n");
            s.rows.push_back(&pile);
        }
        l.defaultStackGroups();
    }
};

// Four waste piles; a pile's top card may also go onto another pile.
struct Granada : Alhambra {
    explicit Granada(const GameInfo& gi) : Alhambra(gi) { knobs.rows = 4; }
};

// Four reserves of twelve, and a waste pile built regardless of suit that
// only the talon fills when empty.
struct Reserves : Alhambra {
    explicit Reserves(const GameInfo& gi) : Alhambra(gi) {
        RowStack_Class = stackKind<Reserves_RowStack>({.base_rank = NO_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
        knobs = {.reserves = 4, .playcards = 11, .reserve_rounds = 12};
    }
};

// An emptied reserve is reinforced at once with the talon's top card.
struct GrantsReinforcement : Reserves {
    explicit GrantsReinforcement(const GameInfo& gi) : Reserves(gi) {
        RowStack_Class = stackKind<Alhambra_RowStack>({.base_rank = NO_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    void fillStack(Stack&) override {
        for (Stack* r : s.reserves) {
            if (!r->cards.empty() || s.talon->cards.empty()) continue;
            const StateScope fill(*this, S_FILL);
            flipMove(*s.talon);
            moveMove(1, *s.talon, *r);
        }
    }
};

// Three decks: twelve foundations, ten reserves.
struct BigAlhambra : Alhambra {
    explicit BigAlhambra(const GameInfo& gi) : Alhambra(gi) { knobs.reserves = 10; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS;
        tableSize(l, XM + 12 * XS);
        int x = XM;
        for (const int suit : {0, 1, 2, 3, 0, 1}) {
            s.foundations.push_back(&addStack<SS_FoundationStack>(x, YM, {.suit = suit, .max_move = 0}));
            x += XS;
        }
        for (const int suit : {2, 3, 0, 1, 2, 3}) {
            s.foundations.push_back(&downFromTheKing(x, YM, suit));
            x += XS;
        }
        addReserves(l, XM + XS, 10);
        addTalonAndPiles(l, XM + 5 * XS);
    }
    // In id order: the first deck's Aces, the second deck's Aces of clubs and
    // spades, its Kings of hearts and diamonds, the third deck's Kings.
    CardList _shuffleHook(CardList cards) override {
        static constexpr int IDS[] = {0, 13, 26, 39, 52, 65, 90, 103, 116, 129, 142, 155};
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{std::find(std::begin(IDS), std::end(IDS), c.id) != std::end(IDS), ShuffleKey{c.id}};
        });
    }
};

}  // namespace

void registerRoyalCotillionGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<RoyalCotillion>({.id = 54, .name = n_("Royal Cotillion"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_LUCK, .altnames = {n_("Lords and Ladies")},
            .dealt = {.talon = 75, .waste = 1, .foundations = same(8, 0), .rows = same(4, 3),
                      .reserves = same(16, 1)}}),
        game<OddAndEven>({.id = 55, .name = n_("Odd and Even"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 1,
            .skill_level = SL_LUCK,
            .dealt = {.talon = 94, .waste = 1, .foundations = same(8, 0), .reserves = same(9, 1)}}),
        game<Kingdom>({.id = 143, .name = n_("Kingdom"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 94, .waste = 1, .foundations = DealtStacks{1} + same(7, 0),
                      .reserves = same(8, 1)}}),
        game<Carpet>({.id = 97, .name = n_("Carpet"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 27, .waste = 1, .foundations = same(4, 1), .rows = same(20, 1)}}),
        game<RoyalRendezvous>({.id = 638, .name = n_("Royal Rendezvous"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .altnames = {n_("Royal Appointment")},
            .dealt = {.talon = 75, .waste = 1, .foundations = same(4, 0) + same(12, 1), .rows = same(16, 1)}}),
        game<FourWinds>({.id = 675, .name = n_("Four Winds"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 31, .waste = 1, .foundations = same(4, 1), .rows = same(16, 1)}}),
        game<BoxingTheCompass>({.id = 676, .name = n_("Boxing the Compass"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 1, .skill_level = SL_BALANCED,
            .dealt = {.talon = 79, .waste = 1, .foundations = same(8, 1), .rows = same(16, 1)}}),
        // The Alhambra games.
        game<Alhambra>({.id = 234, .name = n_("Alhambra"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 63, .foundations = same(8, 1), .rows = same(1, 1), .reserves = same(8, 4)}}),
        game<Granada>({.id = 465, .name = n_("Granada"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 60, .foundations = same(8, 1), .rows = same(4, 1), .reserves = same(8, 4)}}),
        game<Reserves>({.id = 752, .name = n_("Reserves"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 47, .foundations = same(8, 1), .rows = same(1, 1), .reserves = same(4, 12)}}),
        game<GrantsReinforcement>({.id = 609, .name = n_("Grant's Reinforcement"), .game_type = GT_2DECK_TYPE,
            .decks = 2, .redeals = 2, .skill_level = SL_BALANCED, .altnames = {n_("Reinforcements")},
            .dealt = {.talon = 47, .foundations = same(8, 1), .rows = same(1, 1), .reserves = same(4, 12)}}),
        game<BigAlhambra>({.id = 952, .name = n_("Big Alhambra"), .game_type = GT_3DECK_TYPE, .decks = 3,
            .redeals = 2, .skill_level = SL_BALANCED,
            .dealt = {.talon = 103, .foundations = same(12, 1), .rows = same(1, 1), .reserves = same(10, 4)}}),
    });
}

// The module's other half, British Constitution to Rosamund's Bower, lives
// in its own file.
void registerBritishConstitutionGames(GameManager& gm);

void registerRoyalCotillionModule(GameManager& gm) {
    registerRoyalCotillionGames(gm);
    registerBritishConstitutionGames(gm);
}

}  // namespace tavro
