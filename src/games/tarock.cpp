// The Tarock games of the first module: Wheel of Fortune's ring of cells,
// the Klondike and Yukon games whose rows take a King or the top trump when
// empty, Pagat and Skiz with their free cells, Fifteen Plus and Excuse, the
// Grasshopper games with their refilling reserve, the four Cavalier games on
// the Baker's Dozen table, and Ponytail, the Braid played with two Tarock
// decks. Trumps and suit cards are compared by rank alone; a trump, of a
// colour of its own, never hinders an alternate-colour build.
#include "games/tarock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/braid.h"
#include "games/family.h"
#include "games/kingsbelow.h"

namespace tavro::tarock {

// Built once on the first call and shared by every later call: four suit names, then the trump
// name last.
const std::vector<std::string>& suitNames() {
    static const std::vector<std::string> names{_("Wand"), _("Sword"), _("Cup"), _("Coin"), _("Trump")};
    return names;
}

// Fourteen names, indexed by rank from 0 (Ace) to 13 (King); only the word ranks go through
// translation, the numbers 2 to 10 stand as they are.
const std::vector<std::string>& rankNames() {
    static const std::vector<std::string> names{_("Ace"), "2",        "3",      "4",        "5",
                                                "6",      "7",        "8",      "9",        "10",
                                                _("Page"), _("Valet"), _("Queen"), _("King")};
    return names;
}

// Every registration row passes through here. The flags are OR-ed in, so the bits a row already
// names are kept. The deck is fixed at 14 suit ranks and 22 trumps: 4 × 14 + 22 = 78 cards per
// deck, the total each game's dealt counts below add up to.
GameInfoArgs tarockRow(GameInfoArgs row) {
    row.game_type |= GI::GT_TAROCK | GI::GT_CONTRIB | GI::GT_ORIGINAL;
    row.ranks = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    std::vector<int> trumps(22);
    for (int t = 0; t < 22; ++t) trumps[static_cast<std::size_t>(t)] = t;
    row.trumps = std::move(trumps);
    return row;
}

namespace {

// Gives 0 when no application or card images are present, so a stack can be built without a loaded
// card set.
int cardYOffset(const Game& g) { return g.app && g.app->images ? g.app->images->CARD_YOFFSET : 0; }

// One rank below: ranks alone, so a trump continues a suit card and back.
bool oneBelow(const AbstractCard& top, const AbstractCard& c) { return c.rank + 1 == top.rank; }

// The same, and of another colour unless one of the two is a trump.
bool alternateBelow(const AbstractCard& top, const AbstractCard& c) {
    // With the ranks one apart, a red 7 fits on a black 8 and a red 7 on a red 8 does not, but a
    // trump 7 fits on a red 8 and a red 7 fits on the trump 8.
    return oneBelow(top, c) && (isTrump(top) || isTrump(c) || top.color != c.color);
}

// A foundation of a suit holds fourteen cards, the trumps' twenty-two.
StackFactory tarockFoundation(StackFactory kind) {
    // Wraps a factory: the copied args get a cap of 22 cards for the trump suit and 14 otherwise,
    // and a missing suit counts as suit 0.
    return StackFactory([kind](double x, double y, Game& g, const StackArgs& a) -> Stack& {
        const int suit = a.suit.value_or(0);
        return kind(x, y, g, StackArgs(a).filled({.max_cards = suit == TRUMP ? 22 : 14}));
    });
}

// The call order sets the order of s.foundations, which ImperialTrump_Foundation reads by index.
// Wheel of Fortune, for example, registers suits 0, 1, 3, 2 and then the trumps.
Stack& addFoundation(Game& g, const StackFactory& kind, double x, double y, int suit) {
    Stack& f = tarockFoundation(kind)(x, y, g, {.suit = suit});
    g.s.foundations.push_back(&f);
    return f;
}

// ---------------------------------------------------------------------------
// Stack kinds

// Takes and gives any face-up group; its cards step down by the card set's offset.
class Tarock_OpenStack : public OpenStack {
public:
    // Unless the args say otherwise, moves and accepts are unlimited. The fan offset comes from
    // the card set, and is 0 when no images are loaded.
    Tarock_OpenStack(double x, double y, Game& game, const StackArgs& args = {})
        : OpenStack(x, y, game, args.filled({.max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS})) {
        CARD_YOFFSET = cardYOffset(game);
    }

protected:
    // Requires a non-empty stack; every caller checks cards.empty() first.
    const AbstractCard& top() const { return *cards.back(); }
};

struct Tarock_AC_RowStack : Tarock_OpenStack {
    using Tarock_OpenStack::Tarock_OpenStack;
    // Any card may start an empty row; after that the rule is alternateBelow against the top card.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        return cards.empty() || alternateBelow(top(), *cs.front());
    }
};

// An empty row takes a King or the top trump; trumps are wild for colour.
struct TrumpWild_RowStack : Tarock_OpenStack {
    using Tarock_OpenStack::Tarock_OpenStack;
    // The empty case is decided by isTarockKing alone; on a non-empty row a trump may follow or
    // carry any colour.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        return cards.empty() ? isTarockKing(*cs.front()) : alternateBelow(top(), *cs.front());
    }
};

// Adds no rules of its own; the Yukon games choose it as their row kind, while the Klondike-style
// games use TrumpWild_RowStack.
struct TrumpWildYukon_RowStack : TrumpWild_RowStack {
    using TrumpWild_RowStack::TrumpWild_RowStack;
};

// Down by suit, any run that descends by rank moving whole.
struct Pagat_RowStack : RK_RowStack {
    // Unlimited moves and accepts are the defaults, filled in only where the args leave them open.
    Pagat_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : RK_RowStack(x, y, game, args.filled({.max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS})) {}
    // A non-empty row needs the same suit and one rank lower, so trumps build only on trumps. What
    // an empty row takes is left to emptyTakes.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        if (cards.empty()) return emptyTakes(*cs.front());
        const AbstractCard& t = *cards.back();
        return cs.front()->suit == t.suit && oneBelow(t, *cs.front());
    }

protected:
    // Pagat lets any card start an empty row.
    virtual bool emptyTakes(const AbstractCard&) const { return true; }
};

struct Skiz_RowStack : Pagat_RowStack {
    using Pagat_RowStack::Pagat_RowStack;

protected:
    // Skiz narrows the empty row to the cards isTarockKing accepts.
    bool emptyTakes(const AbstractCard& c) const override { return isTarockKing(c); }
};

// Down by rank alone, whatever the suit; an empty row stays empty.
struct Excuse_RowStack : Tarock_OpenStack {
    using Tarock_OpenStack::Tarock_OpenStack;
    // Returns false on an empty row before any rank is looked at, so a row that has been cleared
    // can never be refilled.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs) || cards.empty()) return false;
        return oneBelow(top(), *cs.front());
    }
};

// A cell of the wheel: any card when empty, then the card below it in its suit.
struct WheelOfFortune_RowStack : Tarock_OpenStack {
    using Tarock_OpenStack::Tarock_OpenStack;
    // On a non-empty cell the card must be of the top's suit and one rank lower, for example the
    // Cup 5 on the Cup 6. With the cap of two cards set in createGame, a cell holds its dealt card
    // and one more.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        return cards.empty() || (cs.front()->suit == top().suit && oneBelow(top(), *cs.front()));
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// A suit climbs only as far as the trumps already home: its card of rank r
// waits for the trumps 0 to r, so the Ace needs the Fool.
struct ImperialTrump_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    // f[4] is read as the trump foundation, so this depends on the trumps being the fifth
    // foundation registered. A suit card of rank r needs more than r trumps home: with three
    // trumps in place, a suit card of rank 2 (the 3) may go up, but one of rank 3 (the 4) may not.
    // If fewer than five foundations exist, nothing is accepted.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!SS_FoundationStack::acceptsCards(from, cs)) return false;
        const StackList& f = game->s.foundations;
        return f.size() > 4 && cs.front()->rank < static_cast<int>(f[4]->cards.size());
    }
};

// Trumps only, each one rank below the last.
struct TrumpOnly_RowStack : Tarock_OpenStack {
    using Tarock_OpenStack::Tarock_OpenStack;
    // An empty row takes any trump; after that, only the trump one rank lower.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs) || !isTrump(*cs.front())) return false;
        return cards.empty() || oneBelow(top(), *cs.front());
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// A single card on an empty row; only a built run, all face up, moves.
struct Cavalier_RowStack : Tarock_AC_RowStack {
    using Tarock_AC_RowStack::Tarock_AC_RowStack;
    // An empty row takes a single card only; every other case falls to the alternate-colour rule.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (cards.empty() && cs.size() != 1) return false;
        return Tarock_AC_RowStack::acceptsCards(from, cs);
    }
    // Each adjacent pair in the group is checked: both cards face up, the upper card one rank
    // below the one beneath it, and colours differing unless the card beneath is a trump. A group
    // of one card passes as soon as the basic check does.
    bool canMoveCards(const CardList& cs) const override {
        if (!basicCanMoveCards(cs)) return false;
        for (std::size_t i = 1; i < cs.size(); ++i) {
            const AbstractCard& under = *cs[i - 1];
            const AbstractCard& c = *cs[i];
            if (!c.face_up || !under.face_up || !oneBelow(under, c)) return false;
            if (!isTrump(under) && under.color == c.color) return false;
        }
        return true;
    }
};

// Down by suit; an empty row takes a King or the top trump.
struct Nasty_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    // The same in-suit rule as Pagat_RowStack, but an empty row is filled only through
    // isTarockKing.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        if (cards.empty()) return isTarockKing(*cs.front());
        const AbstractCard& t = *cards.back();
        return cs.front()->suit == t.suit && oneBelow(t, *cs.front());
    }
};

// Adds nothing to Cruel_Talon; Wicked uses it with unlimited redeals.
struct Wicked_Talon : Cruel_Talon {
    using Cruel_Talon::Cruel_Talon;
};

// ---------------------------------------------------------------------------
// Wheel of Fortune

class WheelOfFortune : public AbstractTarockGame {
public:
    // The cells take only a single card each, so the cautious hint is used instead of the default.
    explicit WheelOfFortune(const GameInfo& gi) : AbstractTarockGame(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
    }
    void createGame() override {
        Layout l(*this);
        // The ring spans columns 0 to 8 round a centre at column 4; the foundations, talon and
        // waste use the right-hand part.
        setSize(l.XM + 11.5 * l.XS, l.YM + 5.5 * l.YS);
        // A ring of sixteen cells round a slanting line of five.
        static const double place[21][2] = {
            {1, 0.2},   {2, 0.5},   {3, 1.1},  {3.9, 2.2}, {3, 3.3},  {2, 3.9},  {1, 4.2},
            {0, 4.4},   {-1, 4.2},  {-2, 3.9}, {-3, 3.3},  {-3.9, 2.2}, {-3, 1.1}, {-2, 0.5},
            {-1, 0.2},  {0, 0},     {-2, 1.8}, {-1, 2.1},  {0, 2.2},  {1, 2.4},  {2, 2.6},
        };
        // Offsets are in card widths and heights from the ring's centre column. Entries 0 to 15
        // form the ring and entries 16 to 20 form the line, and that index order is what startGame
        // slices by.
        for (const auto& [dx, dy] : place) {
            Stack& r = addStack<WheelOfFortune_RowStack>(l.XM + 4 * l.XS + dx * l.XS, l.YM + dy * l.YS,
                                                         {.max_move = 1, .max_accept = 1, .max_cards = 2});
            // A quarter of a card's height, so the second card in a cell leaves the first one
            // visible.
            r.CARD_YOFFSET = l.CH / 4;
            s.rows.push_back(&r);
        }
        // The cells are given the area up to nine card widths from the left, the part of the table
        // the ring occupies.
        setRegion(s.rows, {-999, -999, 9 * l.XS, 999999});
        // width is already set by setSize, so the foundations are placed against the right edge.
        const double x0 = width - 2 * l.XS;
        const StackFactory ss = stackKind<SS_FoundationStack>();
        // Foundations lie in a two-by-two square with the trumps centred below it, registered in
        // the order 0, 1, 3, 2, trump.
        addFoundation(*this, ss, x0, l.YM, 0);
        addFoundation(*this, ss, x0 + l.XS, l.YM, 1);
        addFoundation(*this, ss, x0 + l.XS, l.YM + l.YS, 3);
        addFoundation(*this, ss, x0, l.YM + l.YS, 2);
        addFoundation(*this, ss, x0 + 0.5 * l.XS, l.YM + 2 * l.YS, TRUMP);
        const double tx = width - l.XS, ty = height - 1.5 * l.YS;
        // Two cards per deal and a single pass through the talon, matching the registry's 0
        // redeals.
        s.talon = &addStack<WasteTalonStack>(tx, ty, {.max_rounds = 1, .num_deal = 2});
        l.createText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(tx - l.XS, ty);
        l.createText(*s.waste, "n");
        l.defaultStackGroups();
    }
    // One card goes to each of the 21 cells: the line of five first, then ring cells 4 to 15, then
    // 0 to 3. dealCards then turns two onto the waste, leaving 78 − 21 − 2 = 55 in the talon.
    void startGame() override {
        assertWholeDeck();
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 16, 21)});
        s.talon->dealRow({.rows = slice(s.rows, 4, 16)});
        s.talon->dealRow({.rows = slice(s.rows, 0, 4)});
        s.talon->dealCards();
    }
};

// ---------------------------------------------------------------------------
// Imperial Trumps and the Nouveau games

struct ImperialTrumpsKnobs {
    // The number of rows; the foundations are right-aligned above the last five of them.
    int rows = 8;
    bool talon = true;    // a talon and waste; else all is dealt
    bool reverse = true;  // the face-up row is dealt from the last row
};

class ImperialTrumps : public AbstractTarockGame {
public:
    explicit ImperialTrumps(const GameInfo& gi) : AbstractTarockGame(gi) {
        RowStack_Class = stackKind<TrumpWild_RowStack>();
        Foundation_Class = stackKind<ImperialTrump_Foundation>();
    }
    void createGame() override {
        Layout l(*this);
        // For 8 rows the foundations start at column 3 and end at column 7.
        const int rows = knobs.rows;
        setSize(l.XM + rows * l.XS, l.YM + 5 * l.YS);
        double x = l.XM + (rows - 5) * l.XS;
        // Suits 0 to 3 become foundations 0 to 3, so the trump foundation added next is index 4,
        // the one ImperialTrump_Foundation counts.
        for (int suit = 0; suit < 4; ++suit, x += l.XS) addFoundation(*this, Foundation_Class, x, l.YM, suit);
        // The trumps climb freely: they are what the suits wait for.
        addFoundation(*this, stackKind<SS_FoundationStack>(), x, l.YM, TRUMP);
        // With a talon, cards are turned one at a time with unlimited redeals; without one, every
        // card is dealt out at the start.
        if (knobs.talon) {
            s.talon = &addStack<WasteTalonStack>(l.XM, l.YM, {.max_rounds = UNLIMITED_REDEALS, .num_deal = 1});
            l.createText(*s.talon, "s");
            s.waste = &addStack<WasteStack>(l.XM + l.XS, l.YM);
            l.createText(*s.waste, "s");
        } else {
            s.talon = &addStack<InitialDealTalonStack>(l.XM, l.YM);
        }
        // The rows sit below the talon's text, and the region given to them starts at that height.
        const double y = l.YM + l.YS + l.TEXT_HEIGHT;
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(l.XM + i * l.XS, y, *this));
        setRegion(s.rows, {-999, static_cast<int>(y), 999999, 999999});
        l.defaultStackGroups();
    }
    // A face-down triangle, then one face-up card per row, dealt from the last row when
    // knobs.reverse is set. Where there is a talon, one card is turned to the waste. For
    // klondike(8, 41): 28 down, 8 up and 1 on the waste, plus 41 left in the talon, make 78.
    void startGame() override {
        assertWholeDeck();
        dealTriangle();
        startDealSample();
        s.talon->dealRow({.reverse = knobs.reverse ? 1 : 0});
        if (knobs.talon) s.talon->dealCards();
    }

protected:
    ImperialTrumpsKnobs knobs;

    // Row i gets i face-down cards.
    void dealTriangle() {
        // Pass i covers rows i to the end, so row j gets one card from each of passes 1 to j. With
        // 8 rows there are 7 passes and 28 face-down cards; with 9 rows there are 36.
        for (std::size_t i = 1; i < s.rows.size(); ++i) s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
    }
    // Each round deals one face-up card to every row from index from onward.
    void dealUp(int rounds, std::size_t from) {
        for (int k = 0; k < rounds; ++k) s.talon->dealRow({.rows = slice(s.rows, from), .frames = 0});
    }
};

// Keeps the waiting suit foundations of Imperial Trumps, but has no talon, so the Yukon deal puts
// all 78 cards out.
struct ImperialTrumpYukon : ImperialTrumps {
    explicit ImperialTrumpYukon(const GameInfo& gi) : ImperialTrumps(gi) {
        RowStack_Class = stackKind<TrumpWildYukon_RowStack>();
        Hint_Class = hintKind<Yukon_Hint>();
        knobs.talon = false;
    }
    // 28 down, six face-up rounds to rows 1 to 7 (42), then one card to every row (8). Row 0 ends
    // with 1 card and row k with k + 7, all 78 dealt.
    void startGame() override {
        dealTriangle();
        dealUp(6, 1);
        startDealSample();
        s.talon->dealRow();
    }
};

// Plain suit foundations, so the suits no longer wait for the trumps. With nine rows, the triangle
// of 36 plus 9 up, 1 waste and 32 in the talon make 78.
struct KlondikeNouveau : ImperialTrumps {
    explicit KlondikeNouveau(const GameInfo& gi) : ImperialTrumps(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>();
        knobs.rows = 9;
    }
};

// Nine rows and no talon, with the plain foundations inherited from Klondike Nouveau.
struct YukonNouveau : KlondikeNouveau {
    explicit YukonNouveau(const GameInfo& gi) : KlondikeNouveau(gi) {
        RowStack_Class = stackKind<TrumpWildYukon_RowStack>();
        Hint_Class = hintKind<Yukon_Hint>();
        knobs.talon = false;
    }
    // 36 down, 9 up, 24 up to rows 1 to 8, and 9 more: 78 cards. Row 0 gets 2 and row k gets k +
    // 5, so rows run 2, 6, 7 … 13, with 5 face up on every row but the first.
    void startGame() override {
        dealTriangle();
        dealUp(1, 0);
        dealUp(3, 1);
        startDealSample();
        s.talon->dealRow();
    }
};

// ---------------------------------------------------------------------------
// Pagat and Skiz

class Pagat : public AbstractTarockGame {
public:
    // Hints highlight cards of the same suit, which suits rows that build in suit.
    explicit Pagat(const GameInfo& gi) : AbstractTarockGame(gi) {
        RowStack_Class = stackKind<Pagat_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        // The row area is at least three card heights, or twenty fan steps if that is more.
        const double h = std::max(3 * l.YS, 20 * l.YOFFSET);
        setSize(l.XM + 12 * l.XS, l.YM + l.YS + h);
        double x = l.XM + 3.5 * l.XS;
        // The trump foundation sits in the middle of the five.
        for (const int suit : {0, 1, TRUMP, 2, 3}) {
            addFoundation(*this, stackKind<SS_FoundationStack>(), x, l.YM, suit);
            x += l.XS;
        }
        // Six free cells on columns 0 to 2 and 9 to 11, flanking the foundations placed from
        // column 3.5.
        for (const int i : {0, 1, 2, 9, 10, 11}) s.reserves.push_back(&addStack<ReserveStack>(l.XM + i * l.XS, l.YM));
        const double y = l.YM + 1.1 * l.YS;
        for (int i = 0; i < 12; ++i) s.rows.push_back(&RowStack_Class(l.XM + i * l.XS, y, *this));
        setRegion(s.rows, {-999, static_cast<int>(y), 999999, 999999});
        s.talon = &addStack<InitialDealTalonStack>(l.XM, height - l.YS);
        l.defaultStackGroups();
    }
    // Six rounds to all 12 rows make 72, and one more to rows 3 to 8 makes 78: the outer rows hold
    // 6 cards and the middle rows 7.
    void startGame() override {
        assertWholeDeck();
        for (int i = 0; i < 6; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 3, 9)});
    }
};

struct Skiz : Pagat {
    // Only the empty-row rule changes, through Skiz_RowStack.
    explicit Skiz(const GameInfo& gi) : Pagat(gi) { RowStack_Class = stackKind<Skiz_RowStack>(); }
};

// ---------------------------------------------------------------------------
// Fifteen Plus and Excuse

class FifteenPlus : public AbstractTarockGame {
public:
    // Rows take and give one card at a time.
    explicit FifteenPlus(const GameInfo& gi) : AbstractTarockGame(gi) {
        RowStack_Class = stackKind<Tarock_AC_RowStack>({.max_move = 1, .max_accept = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        // The row area is at least five card heights, or twenty fan steps if that is more.
        const double h = std::max(5 * l.YS, 20 * l.YOFFSET);
        setSize(l.XM + 9 * l.XS, l.YM + l.YS + h);
        const double fx = width - l.XS;
        // One column at the right edge, with the trumps on top and the suits 0 to 3 below them.
        addFoundation(*this, stackKind<SS_FoundationStack>(), fx, l.YM, TRUMP);
        for (int suit = 0; suit < 4; ++suit)
            addFoundation(*this, stackKind<SS_FoundationStack>(), fx, l.YM + (suit + 1) * l.YS, suit);
        // Two lines of eight rows, the second three card heights lower: sixteen rows.
        for (const double y : {1.0 * l.YM, l.YM + 3.0 * l.YS})
            for (int i = 0; i < 8; ++i) s.rows.push_back(&RowStack_Class(l.XM + i * l.XS, y, *this));
        // The rows are given everything left of the foundation column.
        setRegion(s.rows, {-999, -999, l.XM + 8 * l.XS, 999999});
        s.talon = &addStack<InitialDealTalonStack>(l.XM, height - l.YS);
        l.defaultStackGroups();
    }
    // 32 face-down cards to all 16 rows, 30 more face down to rows 0 to 14, then 16 face up. Rows
    // 0 to 14 end with 5 cards and row 15 with 3, for 78 in all.
    void startGame() override {
        assertWholeDeck();
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.flip = 0, .frames = 0});
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = slice(s.rows, 0, 15), .flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
};

// Rows build down by rank in any suit and are never refilled once empty; all cards are dealt face
// up.
struct Excuse : FifteenPlus {
    explicit Excuse(const GameInfo& gi) : FifteenPlus(gi) {
        GAME_VERSION = 2;
        RowStack_Class = stackKind<Excuse_RowStack>({.base_rank = NO_RANK, .max_move = 1, .max_accept = 1});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    // Each King and top trump sinks as deep into its row as a card that is
    // neither allows, so that it buries nothing.
    CardList _shuffleHook(CardList cards) override {
        return kingsToTheBottomOfTheirRows(cards, 16, static_cast<std::size_t>(-1),
                                           [](const AbstractCard& c) { return isTarockKing(c); });
    }
    // 48 cards to all 16 rows, then two rounds of 15 to rows 0 to 14: 78. Rows 0 to 14 end with 5
    // cards and row 15 with 3, all face up.
    void startGame() override {
        assertWholeDeck();
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.frames = 0});
        s.talon->dealRow({.rows = slice(s.rows, 0, 15), .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 0, 15)});
    }
};

// ---------------------------------------------------------------------------
// Cavalier, Five Aces, Wicked and Nasty

struct CavalierKnobs {
    // Each entry is used as the flip value of one deal round, so the list's length sets how many
    // quiet rounds there are.
    std::vector<int> flip = {0, 1, 0};  // the three quiet rounds: face up (1) or down (0)
    bool foundations = false;           // the rank-0 cards are dealt to the foundations
    bool holding_stack = false;         // a hidden stack the talon gathers the rows in
};

class Cavalier : public AbstractTarockGame {
public:
    // A talon that only deals at the start, with rows that move built alternate-colour runs.
    explicit Cavalier(const GameInfo& gi) : AbstractTarockGame(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<Cavalier_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        // A suit wraps at fourteen cards, the trumps at twenty-two.
        const StackFactory kind = Foundation_Class;
        const StackFactory foundation([kind](double x, double y, Game& g, const StackArgs& a) -> Stack& {
            const int n = a.suit.value_or(0) == TRUMP ? 22 : 14;
            return kind(x, y, g, StackArgs(a).filled({.mod = n, .max_cards = n}));
        });
        // Eighteen rows on the Baker's Dozen layout, with space for up to nineteen cards in a
        // column.
        l.createGame(&Layout::bakersDozenLayout,
                     {.talon_class = Talon_Class, .foundation_class = {foundation}, .row_class = RowStack_Class},
                     {.rows = 18, .playcards = 19});
        // Added only when the holding_stack knob is set; it sits in internals rather than in any
        // play group.
        if (knobs.holding_stack) s.internals.push_back(&addStack<InvisibleStack>(0, 0));
    }
    // Three quiet rounds to 18 rows (54) and one face-up round (18) make 72. Cavalier then deals 6
    // more to rows 0 to 5: those rows hold 5 cards with 3 face up, the others 4 with 2 face up.
    // With foundations set instead, one card goes to row 0 and five to the foundations: 72 + 1 + 5
    // = 78.
    void startGame() override {
        assertWholeDeck();
        for (const int up : knobs.flip) s.talon->dealRow({.flip = up, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        if (!knobs.foundations) {
            s.talon->dealRow({.rows = slice(s.rows, 0, 6)});
            return;
        }
        s.talon->dealRow({.rows = StackList{s.rows.front()}});
        s.talon->dealRow({.rows = s.foundations});
    }

protected:
    CavalierKnobs knobs;
};

// The four Aces and the Fool start the foundations.
struct FiveAces : Cavalier {
    // Each foundation is dealt its first card in startGame.
    explicit FiveAces(const GameInfo& gi) : Cavalier(gi) { knobs.foundations = true; }
    // Lowest the Fool, then the Aces, so that each foundation is dealt its own.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, cardsOfRank(0)); }
};

// Single cards down by suit, every card face up, an empty row staying empty;
// the talon gathers the rows and deals them out again as often as asked.
struct Wicked : FiveAces {
    // Unlimited redeals through Wicked_Talon, single-card moves, every quiet round face up, and
    // the hidden holding stack added.
    explicit Wicked(const GameInfo& gi) : FiveAces(gi) {
        Talon_Class = stackKind<Wicked_Talon>({.max_rounds = UNLIMITED_REDEALS});
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = NO_RANK, .max_move = 1, .max_accept = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        knobs.flip = {1, 1, 1};
        knobs.holding_stack = true;
    }
};

// An empty row is filled only through isTarockKing; any rank may build when the rule allows.
struct Nasty : Wicked {
    explicit Nasty(const GameInfo& gi) : Wicked(gi) {
        RowStack_Class = stackKind<Nasty_RowStack>({.base_rank = ANY_RANK, .max_move = 1, .max_accept = 1});
    }
};

// ---------------------------------------------------------------------------
// Ponytail

struct Ponytail_Foundation : Braid_Foundation {
    using Braid_Foundation::Braid_Foundation;
};
// Adds nothing to Braid_RowStack.
struct Ponytail_RowStack : Braid_RowStack {
    using Braid_RowStack::Braid_RowStack;
};
// Adds nothing to Braid_ReserveStack; Ponytail pushes these into s.rows too.
struct Ponytail_ReserveStack : Braid_ReserveStack {
    using Braid_ReserveStack::Braid_ReserveStack;
};

// The Braid layout, widened to ten foundations for the two Tarock decks.
class Ponytail : public Braid {
public:
    explicit Ponytail(const GameInfo& gi) : Braid(gi) { knobs.ranks = rankNames(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        base_card = nullptr;
        // Tall enough for five card rows plus a text line, or for the whole braid fanned out,
        // whichever is more.
        const int h = std::max(5 * YS + l.TEXT_HEIGHT, YS + (knobs.braid_cards - 1) * l.YOFFSET);
        setSize(10 * XS + XM, YM + h);
        // Eight rows in two lines of four, at columns 0.5, 4.5, 5.5 and 6.5.
        for (const int y : {YM, YM + 4 * YS})
            for (const double x : {0.5, 4.5, 5.5, 6.5}) s.rows.push_back(&addStack<Ponytail_RowStack>(XM + x * XS, y));
        // Twelve more stacks in two blocks of two columns by three lines. Together with the eight
        // rows they make the twenty entries of s.rows that the registry deals one card each.
        for (const int bx : {XM, XM + 4 * XS})
            for (int line = 1; line <= 3; ++line)
                for (int dx = 0; dx < 2; ++dx)
                    s.rows.push_back(&addStack<Ponytail_ReserveStack>(bx + dx * XS, YM + line * YS));
        addBraid(XM + (5 * XS) / 2, YM, 1);
        const int ty = YM + 2 * YS;
        // Three rounds through the talon, which is the registry's 2 redeals.
        s.talon = &addStack<WasteTalonStack>(XM + 7 * XS, ty, {.max_rounds = 3});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "nn");
        s.waste = &addStack<WasteStack>(XM + 6 * XS, ty);
        l.createText(*s.waste, "s");
        // Two foundations per suit on one line per suit, trumps last. Each wraps and caps at its
        // suit's size, 14 or 22.
        for (int suit = 0; suit <= TRUMP; ++suit) {
            const int n = suit == TRUMP ? 22 : 14;
            const int y = YM + suit * YS;
            for (int k = 0; k < 2; ++k)
                s.foundations.push_back(
                    &addStack<Ponytail_Foundation>(XM + (8 + k) * XS, y, {.suit = suit, .mod = n, .max_cards = n}));
        }
        // Placed under the foundation columns.
        texts.info = l.createGameText({XM + 8 * XS + l.CW + XM / 2, YM + 5 * YS, ANCHOR_N});
        setBraidStackGroups();
    }
    // Cards of the same suit, one rank apart either way, wrapping at the suit's size, so the King
    // (13) and Ace (0) of a suit match, as do trumps 21 and 0.
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        if (c1.suit != c2.suit) return false;
        const int mod = isTrump(c1) ? 22 : 14;
        return rankMod(c1.rank + 1, mod) == c2.rank || rankMod(c2.rank + 1, mod) == c1.rank;
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Grasshopper

namespace {
// Adds nothing to Tarock_AC_RowStack.
struct Grasshopper_RowStack : Tarock_AC_RowStack {
    using Tarock_AC_RowStack::Tarock_AC_RowStack;
};
}  // namespace

// Hints highlight alternate-colour matches.
Grasshopper::Grasshopper(const GameInfo& gi) : AbstractTarockGame(gi) {
    GAME_VERSION = 2;
    HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
}

void Grasshopper::createGame() {
    Layout l(*this);
    const int d = gameinfo.decks;
    // Two columns for talon and waste, then five foundation columns per deck.
    setSize(2 * l.XM + (2 + 5 * d) * l.XS, 3 * l.YM + 5 * l.YS);
    // Half the card offset, but no less than 10 and never more than the full offset. An offset of
    // 25 gives 12; an offset of 8 gives 8.
    const int step = std::min(l.YOFFSET, std::max(10, l.YOFFSET / 2));
    s.talon = &addStack<WasteTalonStack>(l.XM, l.YM, {.max_rounds = knobs.max_rounds, .num_deal = 1});
    l.createText(*s.talon, "s");
    s.waste = &addStack<WasteStack>(l.XM + l.XS, l.YM);
    l.createText(*s.waste, "s");
    double x = 2 * l.XM + 2 * l.XS;
    // d foundations per suit, side by side, with the trumps last.
    for (int suit = 0; suit <= TRUMP; ++suit)
        for (int k = 0; k < d; ++k, x += l.XS) addFoundation(*this, stackKind<SS_FoundationStack>(), x, l.YM, suit);
    const double y = l.YM + l.YS + l.TEXT_HEIGHT;
    reserve = &addStack<OpenStack>(l.XM, y);
    // One deck's 14 reserve cards use the full offset; with two decks, 28 cards use the smaller
    // step.
    reserve->CARD_YOFFSET = d == 1 ? l.YOFFSET : step;
    s.reserves.push_back(reserve);
    x = 2 * l.XM + l.XS;
    // The first d rows take only trumps; the 4d + 1 alternate-colour rows follow them, which is
    // why startGame slices from index d.
    for (int k = 0; k < d; ++k, x += l.XS) {
        Stack& r = addStack<TrumpOnly_RowStack>(x, y);
        r.CARD_YOFFSET = step;
        s.rows.push_back(&r);
    }
    for (int k = 0; k < 4 * d + 1; ++k, x += l.XS) s.rows.push_back(&addStack<Grasshopper_RowStack>(x, y));
    // The rows' region starts halfway up to the foundations: from a whole
    // card step above, a card let go a little low on a foundation would go
    // to the rows instead.
    setRegion(s.rows, {-999, static_cast<int>(y - l.YS / 2), 999999, 999999});
    l.defaultStackGroups();
}

void Grasshopper::startGame() {
    assertWholeDeck();
    startDealSample();
    // 14 cards per deck go face down to the reserve, and then its top is turned. One face-up card
    // goes to each non-trump row (4d + 1) and one to the waste. With 60d − 2 left in the talon,
    // that makes 78d.
    for (int i = 0; i < 14 * gameinfo.decks; ++i) s.talon->dealRow({.rows = StackList{reserve}, .flip = 0});
    flipMove(*reserve);
    s.talon->dealRow({.rows = slice(s.rows, static_cast<std::size_t>(gameinfo.decks))});
    s.talon->dealCards();
}

// Does nothing while the reserve is empty. Otherwise it fills an emptied row with the reserve's
// face-up top, if that row takes it: a trump-only row takes only a trump. Then it turns the
// reserve's top if it lies face down, whatever stack was passed.
void Grasshopper::fillStack(Stack& stack) {
    if (!reserve || reserve->cards.empty()) return;
    const StateScope fill(*this, S_FILL);
    if (contains(s.rows, &stack) && stack.cards.empty() && reserve->cards.back()->face_up &&
        stack.acceptsCards(reserve, CardList{reserve->cards.back()}))
        moveMove(1, *reserve, stack);
    if (!reserve->cards.empty() && !reserve->cards.back()->face_up) flipMove(*reserve);
}

// The same alternate-colour rule the constructor installs as HighlightMatch_Rule.
bool Grasshopper::shallHighlightMatch(const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                                      const AbstractCard& card2) const {
    return Game::_shallHighlightMatch_AC(stack1, card1, stack2, card2);
}

namespace {
// No changes of its own: gameinfo.decks = 2 doubles the foundations, rows and reserve depth.
struct DoubleGrasshopper : Grasshopper {
    using Grasshopper::Grasshopper;
};
}  // namespace

void registerTarockGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int U = UNLIMITED_REDEALS;
    // Every row below passes through tarockRow, which adds the Tarock flags, ranks and trumps.
    const auto r = [](GameInfoArgs a) { return tarockRow(std::move(a)); };
    const DealtStacks five = same(5, 0);
    // A waste card and rows of 1 to rows cards, each with one card face up; talon is what remains
    // of the 78.
    const auto klondike = [&](int rows, int talon) {
        return DealtCounts{.talon = talon, .waste = 1, .foundations = five, .rows = staircase(1, rows),
                           .rows_face_up = same(rows, 1)};
    };
    // Counts per deck count d, matching Grasshopper::startGame and summing to 78d.
    const auto grasshopper = [](int d) {
        return DealtCounts{.talon = 60 * d - 2, .waste = 1, .foundations = same(5 * d, 0),
                           .rows = same(d, 0) + same(4 * d + 1, 1), .reserves = {14 * d}};
    };
    // Six rows of 5 and twelve of 4 make 78, matching Cavalier's deal.
    const DealtCounts cavalier{.foundations = five, .rows = same(6, 5) + same(12, 4),
                               .rows_face_up = same(6, 3) + same(12, 2)};
    // One card on each foundation and five on row 0: 5 + 5 + 68 = 78.
    const DealtCounts five_aces{.foundations = same(5, 1), .rows = DealtStacks{5} + same(17, 4),
                                .rows_face_up = DealtStacks{3} + same(17, 2)};
    // The same counts as Five Aces, with every card face up.
    const DealtCounts wicked{.foundations = same(5, 1), .rows = DealtStacks{5} + same(17, 4)};
    registerTable(gm, {
        game<WheelOfFortune>(r({.id = 157, .name = n_("Wheel of Fortune"), .game_type = GT_TAROCK, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 55, .waste = 2, .foundations = five, .rows = same(21, 1)}})),
        game<ImperialTrumps>(r({.id = 158, .name = n_("Imperial Trumps"), .game_type = GT_TAROCK, .decks = 1,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = klondike(8, 41)})),
        game<Pagat>(r({.id = 159, .name = n_("Pagat"), .game_type = GT_TAROCK | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = five, .rows = same(3, 6) + same(6, 7) + same(3, 6), .reserves = same(6, 0)}})),
        game<Skiz>(r({.id = 160, .name = n_("Skiz"), .game_type = GT_TAROCK | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = five, .rows = same(3, 6) + same(6, 7) + same(3, 6), .reserves = same(6, 0)}})),
        game<FifteenPlus>(r({.id = 161, .name = n_("Fifteen Plus"), .game_type = GT_TAROCK, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.foundations = five, .rows = same(15, 5) + DealtStacks{3}, .rows_face_up = same(16, 1)}})),
        game<Excuse>(r({.id = 162, .name = n_("Excuse"), .game_type = GT_TAROCK | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.foundations = five, .rows = same(15, 5) + DealtStacks{3}}})),
        game<Grasshopper>(r({.id = 163, .name = n_("Grasshopper"), .game_type = GT_TAROCK, .decks = 1,
            .redeals = 1, .skill_level = SL_MOSTLY_SKILL, .dealt = grasshopper(1)})),
        game<DoubleGrasshopper>(r({.id = 164, .name = n_("Double Grasshopper"), .game_type = GT_TAROCK,
            .decks = 2, .redeals = 1, .skill_level = SL_MOSTLY_SKILL, .dealt = grasshopper(2)})),
        game<Ponytail>(r({.id = 179, .name = n_("Ponytail"), .game_type = GT_TAROCK, .decks = 2, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 114, .waste = 1, .foundations = spread(10, 1), .rows = same(20, 1)}})),
        game<Cavalier>(r({.id = 202, .name = n_("Cavalier"), .game_type = GT_TAROCK, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = cavalier})),
        game<FiveAces>(r({.id = 203, .name = n_("Five Aces"), .game_type = GT_TAROCK, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = five_aces})),
        game<Wicked>(r({.id = 204, .name = n_("Wicked"), .game_type = GT_TAROCK | GT_OPEN, .decks = 1,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = wicked})),
        game<Nasty>(r({.id = 205, .name = n_("Nasty"), .game_type = GT_TAROCK | GT_OPEN, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .dealt = wicked})),
        game<ImperialTrumpYukon>(r({.id = 13160, .name = n_("Imperial Trump Yukon"), .game_type = GT_TAROCK,
            .decks = 1, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.foundations = five, .rows = {1, 8, 9, 10, 11, 12, 13, 14},
                      .rows_face_up = {1, 7, 7, 7, 7, 7, 7, 7}}})),
        game<KlondikeNouveau>(r({.id = 13161, .name = n_("Klondike Nouveau"), .game_type = GT_TAROCK, .decks = 1,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = klondike(9, 32)})),
        game<YukonNouveau>(r({.id = 13162, .name = n_("Yukon Nouveau"), .game_type = GT_TAROCK, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.foundations = five, .rows = {2, 6, 7, 8, 9, 10, 11, 12, 13},
                      .rows_face_up = {2, 5, 5, 5, 5, 5, 5, 5, 5}}})),
    });
}

}  // namespace tavro::tarock

namespace tavro {
// Forwards to the version in the tarock namespace.
void registerTarockGames(GameManager& gm) { tarock::registerTarockGames(gm); }
}  // namespace tavro
