// The clock-face games: Grandfather's Clock, Dial, Hemispheres and Big Ben,
// whose foundations stand round a dial; and the Clock games, whose piles are
// the dial itself.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/value.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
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
namespace {

// The hour positions of a dial, Ace (one o'clock) to Queen (twelve), in
// card steps.
constexpr std::pair<double, double> DIAL[12] = {{3.5, 0.15}, {4.5, 0.5}, {5, 1.5},    {4.5, 2.5},
                                                {3.5, 2.85}, {2.5, 3},   {1.5, 2.85}, {0.5, 2.5},
                                                {0, 1.5},    {0.5, 0.5}, {1.5, 0.15}, {2.5, 0}};

// A rank's initial in the middle of its pile; none in a small preview.
void rankLabel(Game& g, const Layout& l, Stack& st, int rank) {
    if (g.preview > 1) return;
    st.texts.misc = l.createGameText({st.x + l.CW / 2, st.y + l.CH / 2, ANCHOR_CENTER});
    if (st.texts.misc) st.texts.misc->config(rankInitial(rank));
}

bool animationsOn(const Game& g) { return g.app && g.app->opt && g.app->opt->animations != 0; }

// ---------------------------------------------------------------------------
// Grandfather's Clock
// ---------------------------------------------------------------------------

// Every drop home is worth the same.
using GrandfathersClock_Hint = EqualDrops_Hint<92000>;

// The suit of each hour's base card: spades, hearts, clubs, diamonds round the dial.
constexpr int CLOCK_SUITS[4] = {SPADE, HEART, CLUB, DIAMOND};

// Twelve foundations round a dial, each started from a fixed card, and eight
// rows built down regardless of suit.
class GrandfathersClock : public Game {
public:
    explicit GrandfathersClock(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<GrandfathersClock_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, CH = l.CH;
        const int dh = std::max((3 * YS) / 2 + CH, YS + 8 * l.YOFFSET);
        setSize(10 * XS + XM, YM + 2 * dh);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j)
                s.rows.push_back(&addStack<RK_RowStack>(XM + j * XS, YM + i * dh, {.max_move = 1, .max_accept = 1}));
        const int right = XM + 4 * XS - XM / 2, middle = YM + dh - CH / 2;
        setRegion(slice(s.rows, 0, 4), {-999, -999, right, middle});
        setRegion(slice(s.rows, 4), {-999, middle, right, 999999});
        const std::pair<double, double> half[6] = {{1, 2.85}, {0, 3}, {-1, 2.85}, {-2, 2.5}, {-2.5, 1.5}, {-2, 0.5}};
        for (int i = 0; i < 12; ++i) {
            const auto [dx, dy] = i < 6 ? half[i] : std::pair{-half[i - 6].first, 3 - half[i - 6].second};
            const double x = std::nearbyint(XM + (6.5 + dx) * XS), y = std::nearbyint(YM + dh - CH + (dy - 1.5) * YS);
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                x, y, {.suit = CLOCK_SUITS[i % 4], .base_rank = i + 1, .mod = 13, .max_move = 0}));
        }
        s.talon = &addStack<InitialDealTalonStack>(width - XS, height - YS);
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.talonstacks = {s.talon};
        sg.dropstacks = s.rows;
    }
    // The hours' base cards go to the bottom, to be dealt last, lowest first.
    CardList _shuffleHook(CardList cards) override {
        CardList base, rest;
        for (AbstractCard* c : cards)
            (c->rank >= 1 && c->suit == CLOCK_SUITS[(c->rank - 1) % 4] ? base : rest).push_back(c);
        std::sort(base.begin(), base.end(), [](const AbstractCard* a, const AbstractCard* b) { return a->rank > b->rank; });
        base.insert(base.end(), rest.begin(), rest.end());
        return base;
    }
    void startGame() override {
        startDealSample();
        playSample("grandfathersclock", 200, 1);
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.frames = 0});
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.foundations});
    }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    // Nothing is turned or sent home by itself or by a double click.
    AutoStacks getAutoStacks() const override { return {}; }
};

// ---------------------------------------------------------------------------
// Dial
// ---------------------------------------------------------------------------

// Four cards of one rank, the colours alternating.
class Dial_Foundation : public AC_FoundationStack {
public:
    using AC_FoundationStack::AC_FoundationStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

class Dial : public Game {
public:
    explicit Dial(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 8 * l.XS, l.YM + 4 * l.YS);
        for (int r = 0; r <= KING; ++r) {
            const auto [xx, yy] = r < KING ? DIAL[r] : std::pair{2.5, 1.5};
            Stack& f = addStack<Dial_Foundation>(
                static_cast<int>(l.XM + 2 * l.XS + xx * l.XS), static_cast<int>(l.YM + yy * l.YS),
                {.suit = ANY_SUIT, .base_suit = ANY_SUIT, .base_rank = r, .dir = 0, .max_move = 0, .max_cards = 4});
            rankLabel(*this, l, f, r);
            s.foundations.push_back(&f);
        }
        s.talon = &addStack<WasteTalonStack>(l.XM, l.YM, {.max_rounds = 2});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(l.XM + l.XS, l.YM);
        l.createText(*s.waste, "s");
        l.createRoundText(*s.talon, "ne", l.XS);
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealCards();
    }
};

// ---------------------------------------------------------------------------
// Hemispheres
// ---------------------------------------------------------------------------

// Cards move between rows only off a row of one card: the rows do not build runs.
class Hemispheres_Hint : public DefaultHint {
public:
    using DefaultHint::DefaultHint;
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        if (!DefaultHint::shallMovePile(from_stack, to_stack, pile, rpile)) return false;
        if (contains(game.s.rows, &from_stack) && contains(game.s.rows, &to_stack)) return from_stack.cards.size() == 1;
        return true;
    }
};

// An arc stack: red cards down in the upper arc, black cards up in the lower
// one; a misplaced lone card trades places with one of the other arc.
class Hemispheres_RowStack : public SC_RowStack {
public:
    using SC_RowStack::SC_RowStack;

    // 0 upper arc, 1 lower arc, -1 neither.
    int arc(const Stack* st) const {
        const StackList& rows = game->s.rows;
        const auto it = std::find(rows.begin(), rows.end(), st);
        if (it == rows.end()) return -1;
        const auto i = it - rows.begin();
        return i >= 4 && i <= 9 ? 0 : i >= 10 && i <= 15 ? 1 : -1;
    }
    bool _canSwapPair(const Stack* other) const {
        const int mine = arc(this), theirs = arc(other);
        if (theirs < 0 || mine < 0 || mine == theirs) return false;
        if (cards.size() != 1 || other->cards.size() != 1) return false;
        const Stack* upper = mine == 0 ? this : other;
        const Stack* lower = mine == 0 ? other : this;
        return upper->cards.back()->color == BLACK && lower->cards.back()->color == RED;
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (_canSwapPair(from_stack)) return true;
        if (!SC_RowStack::acceptsCards(from_stack, cs)) return false;
        const int mine = arc(this);
        const bool from_waste = from_stack == game->s.waste;
        if (mine == 0) return cs.front()->color == RED && (from_waste || arc(from_stack) == 0);
        if (mine == 1) return cs.front()->color == BLACK && (from_waste || arc(from_stack) == 1);
        return false;
    }
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        if (_canSwapPair(&to_stack)) {
            _swapPairMove(ncards, to_stack, -1, 0);
            return;
        }
        SC_RowStack::moveMove(ncards, to_stack, frames, shadow);
    }
    // The two cards trade places in one action, through the game's internal stack.
    void _swapPairMove(int n, Stack& other_stack, int frames, int shadow) {
        Game& g = *game;
        const StateScope fill(g, S_FILL);
        Stack& between = *g.s.internals.at(0);
        g.moveMove(n, *this, between, 0);
        g.moveMove(n, other_stack, *this, frames, shadow);
        g.moveMove(n, between, other_stack, 0);
    }
};

class Hemispheres : public Game {
public:
    explicit Hemispheres(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Hemispheres_Hint>(); }
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 9.5 * l.XS, l.YM + 5 * l.YS);
        const auto at = [&](double xx, double yy) { return std::pair{l.XM + 1.5 * l.XS + xx * l.XS, l.YM + yy * l.YS}; };
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        for (const auto& [xx, yy] : {std::pair{0.0, 2.0}, {7.0, 2.0}, {3.5, 0.0}, {3.5, 4.0}}) {
            const auto [x, y] = at(xx, yy);
            s.rows.push_back(&addStack<BasicRowStack>(x, y, {.max_accept = 0}));
        }
        const auto arc = [&](std::initializer_list<std::pair<double, double>> places, const StackArgs& args) {
            for (const auto& [xx, yy] : places) {
                const auto [x, y] = at(xx, yy);
                Stack& r = addStack<Hemispheres_RowStack>(x, y, args);
                r.CARD_YOFFSET = 0;
                s.rows.push_back(&r);
            }
        };
        arc({{0.5, 1}, {1.5, 0.5}, {2.5, 0.3}, {4.5, 0.3}, {5.5, 0.5}, {6.5, 1}}, {.base_color = RED, .max_move = 1});
        arc({{6.5, 3}, {5.5, 3.5}, {4.5, 3.8}, {2.5, 3.8}, {1.5, 3.5}, {0.5, 3}},
            {.base_color = BLACK, .dir = 1, .max_move = 1});
        int i = 0;
        for (const int suit : {HEART, HEART, DIAMOND, DIAMOND}) {
            const auto [x, y] = at(2 + i++, 1.5);
            s.foundations.push_back(&addStack<SS_FoundationStack>(x, y, {.suit = suit, .max_move = 0}));
        }
        i = 0;
        for (const int suit : {CLUB, CLUB, SPADE, SPADE}) {
            const auto [x, y] = at(2 + i++, 2.5);
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(x, y, {.suit = suit, .base_rank = KING, .dir = -1, .max_move = 0}));
        }
        s.talon = &addStack<WasteTalonStack>(l.XM, l.YM, {.max_rounds = 1});
        l.createText(*s.talon, "ne");
        s.waste = &addStack<WasteStack>(l.XM, l.YM + l.YS);
        l.createText(*s.waste, "ne");
        l.defaultStackGroups();
    }
    // The foundations' first cards on top, the poles' cards under them.
    CardList _shuffleHook(CardList cards) override {
        CardList rest, poles, bases;
        for (AbstractCard* c : cards) {
            const bool red = c->color == RED;
            if ((c->rank == ACE && red) || (c->rank == KING && !red)) bases.push_back(c);
            else if (c->deck == 0 && ((c->rank == ACE && !red) || (c->rank == KING && red))) poles.push_back(c);
            else rest.push_back(c);
        }
        const auto key = [](const AbstractCard* c) { return std::pair{c->rank, c->suit}; };
        std::sort(poles.begin(), poles.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
        std::sort(bases.begin(), bases.end(), [&](auto* a, auto* b) { return key(a) > key(b); });
        rest.insert(rest.end(), poles.begin(), poles.end());
        rest.insert(rest.end(), bases.begin(), bases.end());
        return rest;
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    bool shallHighlightMatch(const Stack& s1, const AbstractCard& c1, const Stack& s2,
                             const AbstractCard& c2) const override {
        return _shallHighlightMatch_SC(s1, c1, s2, c2);
    }
    // An emptied arc stack takes the waste's card; the poles stay empty.
    void fillStack(Stack& stack) override {
        const auto it = std::find(s.rows.begin(), s.rows.end(), &stack);
        if (it == s.rows.end() || it - s.rows.begin() < 4 || !stack.cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        if (s.waste->cards.empty() && !s.talon->cards.empty()) s.talon->dealCards();
        if (!s.waste->cards.empty()) moveMove(1, *s.waste, stack);
    }
};

// ---------------------------------------------------------------------------
// Big Ben
// ---------------------------------------------------------------------------

// Tops every row up to three cards; only then turns a card to the waste.
class BigBen_Talon : public DealRowTalonStack {
public:
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        Game& g = *game;
        if (cards.empty()) return 0;
        const auto shortRows = [&] {
            StackList out;
            for (Stack* r : g.s.rows)
                if (r->cards.size() < 3) out.push_back(r);
            return out;
        };
        StackList rows = shortRows();
        if (rows.empty()) {
            if (sound && !g.demo) g.playSample("dealwaste");
            const StateScope state(g, S_DEAL);
            g.flipAndMoveMove(*this, *g.s.waste);
            return 1;
        }
        if (sound && animationsOn(g)) g.startDealSample();
        int n = 0;
        while (!rows.empty()) {
            const int dealt = dealRowAvail({.rows = rows});
            n += dealt;
            if (dealt == 0) break;
            rows = shortRows();
        }
        if (sound) g.stopSamples();
        return n;
    }
};

// Built down by suit, King on Ace, once it holds three cards again.
class BigBen_RowStack : public SS_RowStack {
public:
    using SS_RowStack::SS_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return cards.size() >= 3 && SS_RowStack::acceptsCards(from_stack, cs);
    }
};

// The hour of each foundation's first card: the 2 of clubs at nine o'clock
// round to the King of diamonds at eight.
constexpr int BIGBEN_SUITS[4] = {DIAMOND, CLUB, HEART, SPADE};

class BigBen : public Game {
public:
    explicit BigBen(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 12 * l.XS, l.YM + 5.5 * l.YS);
        for (const double y : {0.0, 2.75})
            for (int j = 0; j < 6; ++j)
                s.rows.push_back(&addStack<BigBen_RowStack>(l.XM + j * l.XS, l.YM + y * l.YS, {.mod = 13, .max_move = 1}));
        const std::pair<double, double> hours[12] = {{0, 1.5},    {0.5, 0.5}, {1.5, 0.15}, {2.5, 0},
                                                     {3.5, 0.15}, {4.5, 0.5}, {5, 1.5},    {4.5, 2.5},
                                                     {3.5, 2.85}, {2.5, 3},   {1.5, 2.85}, {0.5, 2.5}};
        for (int r = 1; r <= KING; ++r) {
            const auto [xx, yy] = hours[r - 1];
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                static_cast<int>(l.XM + 6 * l.XS + xx * l.XS), static_cast<int>(l.YM + yy * l.YS),
                {.suit = BIGBEN_SUITS[r % 4], .base_rank = r, .mod = 13, .max_move = 0, .max_cards = r <= 4 ? 8 : 9}));
        }
        s.talon = &addStack<BigBen_Talon>(width - l.XS, height - l.YS);
        l.createText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(width - 2 * l.XS, height - l.YS);
        l.createText(*s.waste, "n");
        l.defaultStackGroups();
    }
    // The first card of each hour found in the shuffled order goes on top, the 2 uppermost.
    CardList _shuffleHook(CardList cards) override {
        CardList hours;
        std::vector<bool> found(13, false);
        for (auto it = cards.begin(); it != cards.end() && hours.size() < 12;) {
            AbstractCard* c = *it;
            if (c->rank >= 1 && !found[static_cast<std::size_t>(c->rank)] && c->suit == BIGBEN_SUITS[c->rank % 4]) {
                found[static_cast<std::size_t>(c->rank)] = true;
                hours.push_back(c);
                it = cards.erase(it);
            } else {
                ++it;
            }
        }
        std::sort(hours.begin(), hours.end(), [](const AbstractCard* a, const AbstractCard* b) { return a->rank > b->rank; });
        cards.insert(cards.end(), hours.begin(), hours.end());
        return cards;
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations, .frames = 4});
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.frames = 4});
    }
    // The talon deals only when clicked.
    int _autoDeal(bool) override { return 0; }
};


// ---------------------------------------------------------------------------
// Clock games
// ---------------------------------------------------------------------------

int faceDown(const Stack& st) {
    return static_cast<int>(std::count_if(st.cards.begin(), st.cards.end(), [](const AbstractCard* c) { return !c->face_up; }));
}

// One pile of the clock: the pile for rank r has id r, the Kings' pile in the
// centre. A card played onto its rank's pile goes under the face-down cards,
// and the next one comes up to the centre.
class Clock_RowStack : public RK_RowStack {
public:
    using RK_RowStack::RK_RowStack;
    int _numFaceDown() const { return faceDown(*this); }
    bool acceptsCards(const Stack*, const CardList& cs) const override {
        if (cs.front()->rank == id) return true;
        return !cards.empty() && cards.back()->face_up && cards.back()->rank == KING;
    }
    bool canFlipCard() const override { return false; }
    // A face-down card moved to the centre is the draw; any other move the play step.
    void moveMove(int ncards, Stack& to_stack, int = -1, int = -1) override;
    void _swapPairMove(int n, Stack& other_stack, int frames = -1, int shadow = 0);
    void _moveKingToBottom();
    void _fillStack() {
        if (_numFaceDown() == 0) return;
        if (!cards.empty() && cards.back()->face_up && cards.back()->rank == KING) _moveKingToBottom();
    }
    int clickHandler(const Event* event) override;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Tableau. Build by same rank."); }
};

// The pile of one rank in German Clock: every layer of the dial is of one suit.
class GermanClock_RowStack : public AC_FoundationStack {
public:
    using AC_FoundationStack::AC_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        const std::size_t n = cards.size();
        for (const Stack* r : game->s.rows)
            if (r->cards.size() > n && r->cards[n]->suit != cs.front()->suit) return false;
        return AC_FoundationStack::acceptsCards(from_stack, cs);
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// Where the dial's piles stand, Ace (one o'clock) to Queen (twelve), in pile steps.
constexpr std::pair<double, double> CLOCK_DIAL[12] = {{3.25, 0.15}, {4.25, 0.5}, {4.5, 1.5},   {4.25, 2.5},
                                                      {3.25, 2.85}, {2.25, 3},   {1.25, 2.85}, {0.25, 2.5},
                                                      {0, 1.5},     {0.25, 0.5}, {1.25, 0.15}, {2.25, 0}};

struct ClockKnobs {
    bool has_waste = false;
    int draws = 0;  // the cards the player may draw from a pile
};

// All 52 cards face down on the dial; each card turned up is played under the
// pile of its rank, and the fourth King ends the game.
class Clock : public Game {
public:
    explicit Clock(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<Clock_RowStack>();
        Talon_Class = stackKind<InitialDealTalonStack>();
    }

    int DrawsLeft = 0;
    int draws() const { return knobs.draws; }
    Stack& centre() const { return *s.rows.at(KING); }

    void createGame() override {
        Layout l(*this);
        const double dx = l.XS + 3 * l.XOFFSET;
        double w = std::max(5.25 * dx + l.XS, 5.5 * dx);
        if (knobs.has_waste) w += 1.5 * l.XS;
        setSize(l.XM + w, l.YM + 4 * l.YS);
        const double x0 = l.XM + (knobs.has_waste ? 2 * l.XS : 0);
        for (int r = 0; r <= KING; ++r) {
            const auto [xx, yy] = r < KING ? CLOCK_DIAL[r] : std::pair{2.25, 1.5};
            Stack& pile = RowStack_Class(x0 + xx * dx, l.YM + yy * l.YS, *this,
                                         {.base_rank = r, .max_move = r < KING ? 0 : 1});
            pile.CARD_XOFFSET = l.XOFFSET;
            pile.CARD_YOFFSET = 0;
            rankLabel(*this, l, pile, r);
            s.rows.push_back(&pile);
        }
        if (knobs.has_waste) {
            s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM);
            l.createText(*s.talon, "s");
            s.waste = &addStack<WasteStack>(l.XM + l.XS, l.YM);
            l.createText(*s.waste, "s");
            l.createRoundText(*s.talon, "ne", l.XS);
        } else {
            s.talon = &talonAt(*this, Talon_Class, width - l.XS, height - l.YS);
        }
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        l.defaultStackGroups();
    }
    void startGame() override {
        DrawsLeft = knobs.draws;
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow({.flip = 0});
        flipMove(centre());
        static_cast<Clock_RowStack&>(centre())._fillStack();
    }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    AutoStacks getAutoStacks() const override { return {}; }
    bool isGameWon() const override {
        return std::all_of(s.rows.begin(), s.rows.end(),
                           [](const Stack* r) { return r->cards.size() == 4 && r->cards.back()->face_up; });
    }
    bool getStuck() override { return DrawsLeft > 0 || Game::getStuck(); }
    // Whether a draw from the pile may be made now.
    bool canDraw(const Stack& pile) const {
        const Stack& c = centre();
        return !c.cards.empty() && c.cards.back()->rank == KING && DrawsLeft > 0 && !pile.cards.empty() &&
               !pile.cards.back()->face_up;
    }
    // The pile's face-down top card comes face up to the centre.
    void draw(Stack& pile) {
        const StateScope fill(*this, S_FILL);
        flipMove(pile);
        saveStateMove(2 | 16);
        playSample("move", 10);
        moveMove(1, pile, centre());
        --DrawsLeft;
        saveStateMove(1 | 16);
    }
    Value getState() const override { return Value(Value::List{Value(DrawsLeft)}); }
    void setState(const Value& state) override { DrawsLeft = state.asList().at(0).asInt32(); }
    void _saveGameHook(ObjectWriter& writer) override {
        if (knobs.draws > 0) writer.dump(Value(DrawsLeft));
    }
    void _loadGameHook(ObjectReader& reader) override {
        if (knobs.draws <= 0) return;
        Value v = reader.load();
        if (!v.isInteger() || v.asInt() < 0 || v.asInt() > knobs.draws) throw ReadError(damagedFileMessage());
        loadinfo.extra["DrawsLeft"] = std::move(v);
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("DrawsLeft");
        if (it != loaded.loadinfo.extra.end()) DrawsLeft = it->second.asInt32();
    }

protected:
    ClockKnobs knobs;
};

// Proposes the draw once nothing else is left, from the first pile that has a card to give.
class RelaxedClock_Hint : public DefaultHint {
public:
    using DefaultHint::DefaultHint;
    void computeHints() override;
};

// One card may be drawn from a pile once the fourth King has come.
struct RelaxedClock : Clock {
    explicit RelaxedClock(const GameInfo& gi) : Clock(gi) {
        Hint_Class = hintKind<RelaxedClock_Hint>();
        knobs.draws = 1;
    }
};

// The dial is filled from a talon, rank by rank, one suit to each layer.
struct GermanClock : Clock {
    explicit GermanClock(const GameInfo& gi) : Clock(gi) {
        RowStack_Class = stackKind<GermanClock_RowStack>({.suit = ANY_SUIT, .dir = 0, .max_move = 0});
        Talon_Class = stackKind<WasteTalonStack>({.max_rounds = 2});
        knobs.has_waste = true;
    }
    // The first card is turned as automatic dealing would turn it, but as
    // part of the deal, so that undoing every move goes back to the deal.
    void startGame() override { s.talon->dealCards(); }
    bool isGameWon() const override {
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.size() >= 4; });
    }
    AutoStacks getAutoStacks() const override { return Game::getAutoStacks(); }
};

void Clock_RowStack::_swapPairMove(int n, Stack& other_stack, int frames, int shadow) {
    Game& g = *game;
    const StateScope fill(g, S_FILL);
    Stack& hidden = *g.s.internals.at(0);
    const bool is_king = !other_stack.cards.empty() && other_stack.cards.back()->rank == KING;
    const int k = faceDown(other_stack);
    for (int i = 0; i < k; ++i) g.moveMove(1, other_stack, hidden, 0);
    g.moveMove(n, *this, other_stack, 0, shadow);
    if (k > 0) {
        for (int i = 0; i < k; ++i) g.moveMove(1, hidden, other_stack, 0);
        g.flipMove(other_stack);
        g.moveMove(1, other_stack, *this, frames, shadow);
        if (is_king) _moveKingToBottom();
    }
}

void Clock_RowStack::_moveKingToBottom() {
    Game& g = *game;
    Stack& hidden = *g.s.internals.at(0);
    Stack& king = *g.s.internals.at(1);
    g.moveMove(1, *this, king, 0);
    const int k = _numFaceDown();
    for (int i = 0; i < k; ++i) g.moveMove(1, *this, hidden, 0);
    g.moveMove(1, king, *this, 0);
    for (int i = 0; i < k; ++i) g.moveMove(1, hidden, *this, 0);
    if (!cards.back()->face_up) g.flipMove(*this);
    _fillStack();
}

int Clock_RowStack::clickHandler(const Event* event) {
    auto& g = static_cast<Clock&>(*game);
    if (!g.canDraw(*this)) return RK_RowStack::clickHandler(event);
    g.draw(*this);
    g.finishMove();
    return 1;
}

void Clock_RowStack::moveMove(int ncards, Stack& to_stack, int, int) {
    auto& g = static_cast<Clock&>(*game);
    if (&to_stack == &g.centre() && g.canDraw(*this)) {
        g.draw(*this);
        return;
    }
    _swapPairMove(ncards, to_stack, -1, 0);
}

void RelaxedClock_Hint::computeHints() {
    DefaultHint::computeHints();
    if (!hints.empty()) return;
    auto& g = static_cast<Clock&>(game);
    for (Stack* pile : g.s.rows)
        if (g.canDraw(*pile)) {
            addHint(50000, 1, *pile, &g.centre());
            return;
        }
}

// The engine has a Clock of its own: the row names this one from inside.
GameInfoArgs clockRow(GameInfoArgs row) { return game<Clock>(std::move(row)); }

}  // namespace

void registerGrandfathersClockGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<GrandfathersClock>({.id = 261, .name = n_("Grandfather's Clock"), .game_type = GT_1DECK_TYPE | GT_OPEN,
            .decks = 1, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.foundations = same(12, 1), .rows = same(8, 5)}}),
        game<Dial>({.id = 682, .name = n_("Dial"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 1,
            .skill_level = SL_LUCK, .dealt = {.talon = 51, .waste = 1, .foundations = same(13, 0)}}),
        game<Hemispheres>({.id = 690, .name = n_("Hemispheres"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("The Four Continents")},
            .dealt = {.talon = 79, .waste = 1, .foundations = same(8, 1), .rows = same(16, 1)}}),
        game<BigBen>({.id = 697, .name = n_("Big Ben"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Father Time")},
            .dealt = {.talon = 56, .waste = 0, .foundations = same(12, 1), .rows = same(12, 3)}}),
        clockRow({.id = 737, .name = n_("Clock"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .altnames = {n_("Travellers"), n_("Sundial")},
            .dealt = {.rows = same(13, 4), .rows_face_up = anyCounts(13)}}),
        game<GermanClock>({.id = 827, .name = n_("German Clock"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 1, .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Die Uhr")},
            .dealt = {.talon = 51, .waste = 1, .rows = same(13, 0)}}),
        game<RelaxedClock>({.id = 915, .name = n_("Relaxed Clock"), .game_type = GT_1DECK_TYPE | GT_RELAXED,
            .decks = 1, .redeals = 0, .skill_level = SL_LUCK, .altnames = {n_("Watch")},
            .dealt = {.rows = same(13, 4), .rows_face_up = anyCounts(13)}}),
    });
}

}  // namespace tavro
