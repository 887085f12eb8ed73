// The Hex A Deck games: four suits of sixteen ranks (Ace to F, then "10" as
// the highest) and four trumps whose suit is the fourth plus one. The trumps
// have ranks 0 to 3 and no suit colour; on the rows of most games they are
// wild, or at least colour-free. The standard tables (Klondike, Gypsy, Harp
// and Yukon forms) come first, then the games with boards of their own:
// Bits n Bytes, Merlin's Meander on the Braid, Convolution and its twins,
// and Magic Montana.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/closest.h"
#include "engine/view/layout.h"
#include "games/braid.h"
#include "games/family.h"
#include "games/klondike.h"
#include "games/montana.h"

namespace tavro {

namespace {

constexpr int TRUMPS = 4;  // the trumps' suit: one past the four suits
constexpr int TOP_RANK = 15;
constexpr int SUIT_CARDS = 16;

bool isTrump(const AbstractCard& c) { return c.suit == TRUMPS; }
const AbstractCard* topOf(const Stack* s) { return s && !s->cards.empty() ? s->cards.back() : nullptr; }

// The rank names the games' texts use; the hexadecimal digits stay as they are.
std::vector<std::string> hexRanks() {
    return {_("Ace"), "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F", "10"};
}

// ---------------------------------------------------------------------------
// Foundations

// A foundation by suit whose top card stays put unless a game allows more.
class HexADeck_FoundationStack : public SS_FoundationStack {
public:
    HexADeck_FoundationStack(double x, double y, Game& game, const StackArgs& args = {})
        : SS_FoundationStack(x, y, game, args.filled({.max_move = 0, .max_cards = 12})) {}
};

// The trumps go home, in any order, once the first three suits are home.
class HexATrump_Foundation : public HexADeck_FoundationStack {
public:
    using HexADeck_FoundationStack::HexADeck_FoundationStack;
    // The fourth suit is not asked: it may still be building.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        const StackList& f = game->s.foundations;
        if (f.size() < 3) return false;
        return std::all_of(f.begin(), f.begin() + 3,
                           [](const Stack* s) { return static_cast<int>(s->cards.size()) == SUIT_CARDS; });
    }
    std::string getHelp() const override {
        return _("Foundation. Trumps in any order, once three suits are home.");
    }
};

// ---------------------------------------------------------------------------
// Rows with sequence tests in which trumps keep their rank but not their
// colour or suit

enum class HexSequence { Rank, AlternateColor, Suit };

bool hexPairFits(const AbstractCard& a, const AbstractCard& b, HexSequence kind) {
    switch (kind) {
        case HexSequence::Rank: return true;
        case HexSequence::AlternateColor: return isTrump(a) || isTrump(b) || a.color != b.color;
        case HexSequence::Suit: return isTrump(a) || isTrump(b) || a.suit == b.suit;
    }
    return false;
}

// Every card one rank on from the one before by `dir` (no wrap), each pair
// fitting the kind.
bool isHexSequence(const CardList& cs, int dir, HexSequence kind) {
    for (std::size_t i = 1; i < cs.size(); ++i) {
        if (cs[i - 1]->rank + dir != cs[i]->rank) return false;
        if (!hexPairFits(*cs[i - 1], *cs[i], kind)) return false;
    }
    return true;
}

// An open row of Convolution and its twins: an empty row takes a "10" or,
// with base rank ANY_RANK, anything; the games bind NO_RANK, so that an
// emptied row stays empty.
class HexADeck_OpenStack : public OpenStack {
public:
    HexADeck_OpenStack(double x, double y, Game& game, HexSequence kind, const StackArgs& args = {})
        : OpenStack(x, y, game, args.filled({.dir = -1, .max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS})),
          kind_(kind) {}
    bool isSequence(const CardList& cs, int dir = 0) const { return isHexSequence(cs, dir ? dir : cap.dir, kind_); }
    // Whether b may lie on a.
    bool pairFits(const AbstractCard& a, const AbstractCard& b) const {
        return a.rank + cap.dir == b.rank && hexPairFits(a, b, kind_);
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs) || !isSequence(cs)) return false;
        if (cards.empty()) return cs.front()->rank == TOP_RANK || cap.base_rank == ANY_RANK;
        return isSequence({cards.back(), cs.front()});
    }
    bool canMoveCards(const CardList& cs) const override { return basicCanMoveCards(cs) && isSequence(cs); }

private:
    HexSequence kind_;
};

struct HexADeck_RK_RowStack : HexADeck_OpenStack {
    HexADeck_RK_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : HexADeck_OpenStack(x, y, game, HexSequence::Rank, args) {}
    std::string getHelp() const override { return _("Tableau. Build down regardless of suit."); }
};

struct HexADeck_AC_RowStack : HexADeck_OpenStack {
    HexADeck_AC_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : HexADeck_OpenStack(x, y, game, HexSequence::AlternateColor, args) {}
    std::string getHelp() const override { return _("Tableau. Build down by alternate color; trumps fit any color."); }
};

struct HexADeck_SS_RowStack : HexADeck_OpenStack {
    HexADeck_SS_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : HexADeck_OpenStack(x, y, game, HexSequence::Suit, args) {}
    std::string getHelp() const override { return _("Tableau. Build down by suit; trumps fit any suit."); }
};

// ---------------------------------------------------------------------------
// Rows with trumps as wild cards

// A trump on top takes anything, and a pile led by a trump goes on any row;
// otherwise down by alternate colour. Only proper runs move, a trump keeping
// its rank inside one.
struct HexAKlon_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (!cards.empty() && (isTrump(*cards.back()) || isTrump(*cs.front()))) return true;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
    std::string getHelp() const override {
        return _("Tableau. Build down by alternate color. Trumps are wild.");
    }
};

// A trump frees the colour but not the rank.
struct HexADeck_ACRowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!cards.empty() && (isTrump(*cards.back()) || isTrump(*cs.front())))
            return basicAcceptsCards(from_stack, cs) && cards.back()->rank == cs.front()->rank + 1;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
    std::string getHelp() const override {
        return _("Tableau. Build down by alternate color; trumps fit any color.");
    }
};

// Yukon with wild trumps; a group holding a trump stays where it is.
struct HexYukon_RowStack : Yukon_AC_RowStack {
    using Yukon_AC_RowStack::Yukon_AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        if (isTrump(*cards.back()) || isTrump(*cs.front())) return true;
        return _isYukonSequence(*cards.back(), *cs.front());
    }
    bool canMoveCards(const CardList& cs) const override {
        if (cs.size() > 1 && std::any_of(cs.begin(), cs.end(), [](const AbstractCard* c) { return isTrump(*c); }))
            return false;
        return Yukon_AC_RowStack::canMoveCards(cs);
    }
};

// A Magic Montana cell: a trump goes right of any suit card and closes the
// grid row; nothing goes right of a trump.
struct MagicMontana_RowStack : Montana_RowStack {
    using Montana_RowStack::Montana_RowStack;
    bool fits(const AbstractCard& card) const override {
        const AbstractCard* left = topOf(leftNeighbour());
        if (!left || isTrump(*left)) return false;
        if (isTrump(card)) return true;
        return left->suit == card.suit && left->rank + 1 == card.rank;
    }
};

// A grid row's kept run is of one suit: a trump never continues it.
struct MagicMontana_Talon : Montana_Talon {
    using Montana_Talon::Montana_Talon;
    bool _inSequence(const AbstractCard& card, int suit, int rank) const override {
        return !isTrump(card) && Montana_Talon::_inSequence(card, suit, rank);
    }
};

// ---------------------------------------------------------------------------
// Bits n Bytes cells. They are the game's first stacks, so that a cell's
// stack id is its place: bit cells 0 to 15 (four to a board row, bit 0 the
// rightmost), byte cells 16 to 23 (two to a board row).

bool cellsFilled(const Game& g, int from, int to) {
    for (int k = from; k < to; ++k)
        if (g.s.rows.at(static_cast<std::size_t>(k))->cards.empty()) return false;
    return true;
}

// The value the board row's foundation card stands for: its rank plus one.
int boardValue(const Game& g, int row) {
    const AbstractCard* c = topOf(g.s.foundations.at(static_cast<std::size_t>(row)));
    return c ? c->rank + 1 : -1;
}

// A bit cell takes a card of its row's suit whose value is odd for a 1 bit
// and even for a 0 bit, the lower bits first.
struct Bits_RowStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs) || !cards.empty() || isTrump(*cs.front())) return false;
        const int row = id / 4, bit = id % 4;
        if (!cellsFilled(*game, 4 * row, id)) return false;
        const int v = boardValue(*game, row);
        return v >= 0 && ((v >> bit) & 1) == (cs.front()->rank + 1) % 2;
    }
    std::string getHelp() const override { return _("Bit. An odd card for a 1, an even card for a 0."); }
};

// A byte cell takes a card of any suit with its row's foundation rank.
struct Bytes_RowStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs) || !cards.empty() || isTrump(*cs.front())) return false;
        const int row = (id - 16) / 2;
        if (!cellsFilled(*game, 16 + 2 * row, id)) return false;
        const AbstractCard* f = topOf(game->s.foundations.at(static_cast<std::size_t>(row)));
        return f && f->rank == cs.front()->rank;
    }
    std::string getHelp() const override { return _("Byte. A card of the foundation card's rank."); }
};

// ---------------------------------------------------------------------------
// Merlin's Meander's own stacks; its cells, free cells and foundations are
// the Braid's.

// A small reserve that keeps up to three trumps.
struct Familiar_ReserveStack : ReserveStack {
    Familiar_ReserveStack(double x, double y, Game& game, const StackArgs& args = {})
        : ReserveStack(x, y, game, args.filled({.max_accept = 1, .max_cards = 1})) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return ReserveStack::acceptsCards(from_stack, cs) && isTrump(*cs.front());
    }
    ImageRef getBottomImage() const override {
        CardImages* im = game->app ? game->app->images : nullptr;
        return im ? im->getSuitBottom(TRUMPS) : nullptr;
    }
    std::string getHelp() const override { return _("Reserve. Trumps only."); }
};

// The braid snakes left and right down its column.
std::vector<double> merlinsSteps() {
    std::vector<double> steps;
    for (int n = 0; n < 20; ++n) steps.push_back(std::trunc(20 * std::sin(1 + 0.9 * n)));
    return steps;
}

// ---------------------------------------------------------------------------
// Hints

// Whether `card` lies on `below` by the rows' plain rule, down by one in
// another colour, without a trump's wildness.
bool fitsPlainly(const AbstractCard& below, const AbstractCard& card) {
    return below.face_up && below.rank == card.rank + 1 && below.color != card.color;
}

// The cautious hint with wild trumps: a row whose top card is a trump could
// take any pile straight back, so the cautious test alone would never move
// a trump nor a card off one. A move is proposed when the source could not
// take the pile back by the plain rule, and a move that needs a trump's
// wildness only when it gains something: it turns up a card, frees one for
// a foundation, or takes a trump off trumps that cover a face-down card
// (onto a card, never onto another trump, so that no trump goes round). A
// whole row moves only where it fits plainly, never to an empty row or onto
// a trump, so that no pile goes back and forth.
template <class Base>
class WildTrump_Hint : public Base {
public:
    using Base::Base;
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        if (!AbstractHint::shallMovePile(from_stack, to_stack, pile, rpile)) return false;
        const bool plain = !to_stack.cards.empty() && fitsPlainly(*to_stack.cards.back(), *pile.front());
        // A whole row goes only where it fits plainly, so that it empties its row.
        if (rpile.empty()) return plain;
        const AbstractCard& under = *rpile.back();
        if (fitsPlainly(under, *pile.front())) return false;
        if (plain || to_stack.cards.empty()) return true;
        if (!under.face_up) return true;
        // Trumps alone left face up: they follow to turn the card under them.
        const auto trump_or_down = [](const AbstractCard* c) { return !c->face_up || isTrump(*c); };
        if (!isTrump(*to_stack.cards.back()) && !rpile.front()->face_up &&
            std::all_of(rpile.begin(), rpile.end(), trump_or_down))
            return true;
        const Stack& rest = this->ClonedStack(from_stack, rpile);
        const CardList freed{rpile.back()};
        return std::any_of(this->game.s.foundations.begin(), this->game.s.foundations.end(),
                           [&](const Stack* f) { return f->acceptsCards(&rest, freed); });
    }
};

using HexADeck_Hint = WildTrump_Hint<CautiousDefaultHint>;
using HexYukon_Hint = WildTrump_Hint<YukonType_Hint>;

// The Braid's hint with the familiars: a trump goes to a familiar with room,
// first from the braid and its cells, whose refills it blocks, then from the
// free cells and the waste; nothing comes back out of a familiar, for a
// trump never goes home.
struct Merlins_Hint : DefaultHint {
    using DefaultHint::DefaultHint;
    void computeHints() override {
        const auto* g = dynamic_cast<const Braid*>(&game);
        for (Stack* from : game.sg.dropstacks) {
            if (from->cards.empty() || !isTrump(*from->cards.back()) || contains(game.s.reserves, from)) continue;
            const CardList pile{from->cards.back()};
            for (Stack* familiar : game.s.reserves) {
                if (!familiar->acceptsCards(from, pile)) continue;
                const bool blocks_braid = (g && from == g->braid) || contains(slice(game.s.rows, 0, 4), from);
                addHint(blocks_braid ? 60000 : from == game.s.waste ? 20000 : 40000, 1, *from, familiar);
                break;
            }
        }
        DefaultHint::computeHints();
    }
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        return !contains(game.s.reserves, &from_stack) && DefaultHint::shallMovePile(from_stack, to_stack, pile, rpile);
    }
};

// Montana's hint, with the trumps: never into the first column, and far
// better right of a "10", which ends a suit, than anywhere else.
struct MagicMontana_Hint : DefaultHint {
    using DefaultHint::DefaultHint;
    void computeHints() override {
        const MontanaKnobs& k = montanaKnobsOf(game);
        const StackList& rows = game.s.rows;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Stack& r = *rows[i];
            if (r.cards.empty()) continue;
            const AbstractCard& c = *r.cards.back();
            const CardList pile{r.cards.back()};
            const bool first_column = static_cast<int>(i) % k.RSTEP == 0;
            if (first_column && c.rank == k.RBASE) continue;
            const AbstractCard* left = first_column ? nullptr : topOf(rows[i - 1]);
            for (std::size_t j = 0; j < rows.size(); ++j) {
                Stack& t = *rows[j];
                if (!t.cards.empty() || !t.acceptsCards(&r, pile)) continue;
                int score = left ? 40000 + (K - left->rank) : 50000;
                if (isTrump(c)) {
                    if (static_cast<int>(j) % k.RSTEP == 0) continue;
                    const AbstractCard* beside = topOf(rows[j - 1]);
                    if (beside && beside->rank < TOP_RANK) score -= 30000;
                }
                addHint(score, 1, r, &t);
            }
        }
    }
};

// ---------------------------------------------------------------------------
// The standard tables: Klondike's table and deal with the Hex A Deck's
// foundations

// The foundations of a standard table: a suit foundation of `suit_kind` on
// every place, up from rank 0 to "10", the top card free to come back; with
// `trump_foundation`, the trump place holds the trump foundation instead.
StackFactory hexFoundations(StackFactory suit_kind, bool trump_foundation) {
    return StackFactory([suit_kind, trump_foundation](double x, double y, Game& g, const StackArgs& a) -> Stack& {
        if (trump_foundation && a.suit == TRUMPS)
            return g.addStack<HexATrump_Foundation>(
                x, y, {.suit = TRUMPS, .base_rank = ANY_RANK, .mod = 4, .max_move = 0, .max_cards = 4});
        return suit_kind(x, y, g, a.filled({.mod = SUIT_CARDS, .max_move = 1, .max_cards = SUIT_CARDS}));
    });
}

// Hex A Klon: Klondike with eight rows, wild trumps and a trump foundation.
class HexAKlon : public Klondike {
public:
    explicit HexAKlon(const GameInfo& gi) : Klondike(gi) {
        Hint_Class = hintKind<HexADeck_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        Foundation_Class = hexFoundations(stackKind<SS_FoundationStack>(), true);
        RowStack_Class = stackKind<HexAKlon_RowStack>({.base_rank = ANY_RANK});
        knobs = {.rows = 8, .reverse = 0, .layout = {.playcards = 20}};
    }
    void startGame() override {
        TAVRO_ASSERT_MSG(s.talon->cards.size() == 68 * static_cast<std::size_t>(gameinfo.decks),
                         "the talon must hold every card before the deal");
        Klondike::startGame();
    }

protected:
    // The rows' cards in passes from the first row: `down` passes face down,
    // the deal sound, one pass face up.
    void dealPasses(int down) {
        for (int i = 0; i < down; ++i) s.talon->dealRow({.flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
    // The four suit foundations, which every game keeps first in its list.
    StackList suitFoundations() const { return slice(s.foundations, 0, 4); }
};

struct HexAKlonByThrees : HexAKlon {
    explicit HexAKlonByThrees(const GameInfo& gi) : HexAKlon(gi) { knobs.num_deal = 3; }
};

// An empty row takes a "10"; a trump lies face down in the second row.
struct KingOnlyHexAKlon : HexAKlon {
    explicit KingOnlyHexAKlon(const GameInfo& gi) : HexAKlon(gi) {
        RowStack_Class = stackKind<HexAKlon_RowStack>({.base_rank = TOP_RANK});
    }
    CardList _shuffleHook(CardList cards) override {
        const auto at = std::find_if(cards.begin(), cards.end(), [](const AbstractCard* c) { return isTrump(*c); });
        if (at != cards.end()) std::rotate(cards.begin(), at, at + 1);
        std::reverse(cards.begin(), cards.end());
        return cards;
    }
};

// Every place a suit foundation: the trumps go home in rank order.
struct KlondikePlus16 : HexAKlon {
    explicit KlondikePlus16(const GameInfo& gi) : HexAKlon(gi) {
        Foundation_Class = hexFoundations(stackKind<SS_FoundationStack>(), false);
        RowStack_Class = stackKind<HexAKlon_RowStack>({.base_rank = TOP_RANK});
        knobs.max_rounds = 2;
    }
};

// Plain alternate-colour rows, on which a trump is a card of its rank that
// fits either suit colour but not another trump; a small reserve, the
// familiar, keeps up to three trumps.
struct TheFamiliar : KlondikePlus16 {
    explicit TheFamiliar(const GameInfo& gi) : KlondikePlus16(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = TOP_RANK});
    }
    void createGame() override { addCornerReserve(*createTable(), stackKind<Familiar_ReserveStack>()); }
};

struct TwoFamiliars : TheFamiliar {
    explicit TwoFamiliars(const GameInfo& gi) : TheFamiliar(gi) { knobs.rows = 12; }
};

// Eight open passes into ten rows.
struct TenByEight : KlondikePlus16 {
    explicit TenByEight(const GameInfo& gi) : KlondikePlus16(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        Layout_Method = &Layout::gypsyLayout;
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = ANY_RANK});
        knobs = {.rows = 10, .reverse = 0, .layout = {.playcards = 30}};
    }
    void startGame() override {
        for (int i = 0; i < 5; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        for (int i = 0; i < 3; ++i) s.talon->dealRow();
        s.talon->dealCards();
    }
};

// Klondike's staircase with the tall rows at the right.
struct Drawbridge : KlondikePlus16 {
    explicit Drawbridge(const GameInfo& gi) : KlondikePlus16(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        Layout_Method = &Layout::harpLayout;
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = ANY_RANK});
        knobs.rows = 7;
    }
};

struct DoubleDrawbridge : Drawbridge {
    explicit DoubleDrawbridge(const GameInfo& gi) : Drawbridge(gi) { knobs.rows = 10; }
};

// The suits' Aces start on their foundations; three cards to a row.
struct HiddenPassages : HexAKlon {
    explicit HiddenPassages(const GameInfo& gi) : HexAKlon(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = ANY_RANK});
        knobs.rows = 7;
        knobs.max_rounds = 2;
    }
    CardList _shuffleHook(CardList cards) override {
        CardList aces;
        for (int suit = 0; suit < 4; ++suit) {
            const auto at = std::find_if(cards.begin(), cards.end(), [suit](const AbstractCard* c) {
                return c->suit == suit && c->rank == ACE;
            });
            if (at == cards.end()) continue;
            aces.push_back(*at);
            cards.erase(at);
        }
        cards.insert(cards.begin(), aces.begin(), aces.end());
        std::reverse(cards.begin(), cards.end());
        return cards;
    }
    void startGame() override {
        s.talon->dealRow({.rows = suitFoundations(), .frames = 0});
        dealPasses(2);
        s.talon->dealCards();
    }
};

// One pass through the talon; a trump frees the colour on the rows but not the rank.
struct CluitjarsLair : HexAKlon {
    explicit CluitjarsLair(const GameInfo& gi) : HexAKlon(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        RowStack_Class = stackKind<HexADeck_ACRowStack>({.base_rank = ANY_RANK});
        knobs.rows = 7;
        knobs.max_rounds = 1;
    }
    void startGame() override {
        dealPasses(2);
        s.talon->dealCards();
    }
};

// Every card dealt open into twelve rows.
struct MagesGame : KlondikePlus16 {
    explicit MagesGame(const GameInfo& gi) : KlondikePlus16(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        Layout_Method = &Layout::gypsyLayout;
        Talon_Class = stackKind<InitialDealTalonStack>();
        Waste_Class = {};
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = ANY_RANK});
        knobs = {.max_rounds = 1, .rows = 12, .reverse = 0, .layout = {.waste = 0, .texts = false, .playcards = 20}};
    }
    void startGame() override {
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = slice(s.rows, 2, 10)});
    }
};

// Yukon with wild trumps and a "10" for an empty row.
struct HexYukon : KlondikePlus16 {
    explicit HexYukon(const GameInfo& gi) : KlondikePlus16(gi) {
        Hint_Class = hintKind<HexYukon_Hint>();
        Layout_Method = &Layout::yukonLayout;
        Talon_Class = stackKind<InitialDealTalonStack>();
        Waste_Class = {};
        Foundation_Class = hexFoundations(stackKind<HexADeck_FoundationStack>(), false);
        RowStack_Class = stackKind<HexYukon_RowStack>({.base_rank = TOP_RANK});
        knobs = {.max_rounds = 1, .rows = 8, .reverse = 0, .layout = {.waste = 0, .texts = false, .playcards = 25}};
    }
    void startGame() override {
        for (std::size_t i = 1; i < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
};

// ---------------------------------------------------------------------------
// Bits n Bytes

// Four foundation cards of four different ranks, each written out in base
// two on its board row: odd cards make the 1 bits, even cards the 0 bits,
// and two more cards of the foundation card's rank fill the row's bytes.
class BitsNBytes : public Game {
public:
    explicit BitsNBytes(const GameInfo& gi) : Game(gi) {}

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(4 * XM + 8 * XS, YM + 4 * YS);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                Stack& cell = addStack<Bits_RowStack>(4 * XM + (7 - i) * XS, YM + j * YS,
                                                      {.base_suit = j, .max_move = 0, .max_accept = 1, .max_cards = 1});
                s.rows.push_back(&cell);
                texts.list.push_back(l.createGameText({static_cast<int>(cell.x) + l.CW / 2,
                                                       static_cast<int>(cell.y) + l.CH / 2, ANCHOR_CENTER}));
            }
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 2; ++i)
                s.rows.push_back(&addStack<Bytes_RowStack>(
                    3 * XM + (3 - i) * XS, YM + j * YS,
                    {.base_suit = ANY_SUIT, .max_move = 0, .max_accept = 1, .max_cards = 1}));
        for (int j = 0; j < 4; ++j)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                2 * XM + XS, YM + j * YS, {.suit = j, .mod = 1, .max_move = 0, .max_cards = 1}));
        setRegion(s.rows, Rect{0, 0, 999999, 999999});
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 2, .num_deal = 2});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(XM, YM + YS + l.TEXT_HEIGHT);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }

    // Four cards, one of each suit, no two of one rank, go on top, suit 0 first.
    CardList _shuffleHook(CardList cards) override {
        CardList chosen(4, nullptr), rest;
        std::vector<int> ranks;
        for (AbstractCard* c : cards) {
            if (!isTrump(*c) && !chosen[static_cast<std::size_t>(c->suit)] &&
                std::find(ranks.begin(), ranks.end(), c->rank) == ranks.end()) {
                chosen[static_cast<std::size_t>(c->suit)] = c;
                ranks.push_back(c->rank);
            } else {
                rest.push_back(c);
            }
        }
        std::erase(chosen, nullptr);
        chosen.insert(chosen.end(), rest.begin(), rest.end());
        std::reverse(chosen.begin(), chosen.end());
        return chosen;
    }

    void startGame() override {
        TAVRO_ASSERT_MSG(s.talon->cards.size() == 68, "the talon must hold every card before the deal");
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealCards();
    }

    void updateText() override {
        if (preview > 1) return;
        for (std::size_t j = 0; j < 4; ++j) {
            int v = boardValue(*this, static_cast<int>(j));
            if (v < 0) break;
            for (std::size_t i = 0; i < 4; ++i, v /= 2) {
                const std::size_t k = 4 * j + i;
                if (k < texts.list.size() && texts.list[k]) texts.list[k]->config(std::to_string(v % 2));
            }
        }
    }

    bool isGameWon() const override {
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return !r->cards.empty(); });
    }
};

// ---------------------------------------------------------------------------
// Merlin's Meander

// The Braid for two Hex A Decks: the foundations go round sixteen ranks from
// the base card, and two familiars keep the trumps, which never go home.
class MerlinsMeander : public Braid {
public:
    explicit MerlinsMeander(const GameInfo& gi) : Braid(gi) {
        Hint_Class = hintKind<Merlins_Hint>();
        knobs.RANKS = hexRanks();
    }

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        base_card = nullptr;
        const int h = std::max(4 * YS + 30, YS + (knobs.BRAID_CARDS - 1) * l.YOFFSET);
        setSize(10 * XS + XM, YM + h);

        for (const auto& [x, y] : {std::pair{0.5, 0.0}, {4.5, 0.0}, {0.5, 3.0}, {4.5, 3.0}})
            s.rows.push_back(&addStack<Braid_RowStack>(XM + x * XS, YM + y * YS));
        for (const auto& [x, y] : {std::pair{0, 1}, {1, 1}, {0, 2}, {1, 2}, {4, 1}, {5, 1}, {4, 2}, {5, 2}})
            s.rows.push_back(&addStack<Braid_ReserveStack>(XM + x * XS, YM + y * YS));
        for (const double y : {0.0, 3.0})
            s.reserves.push_back(&addStack<Familiar_ReserveStack>(XM + 6.5 * XS, YM + y * YS, {.max_cards = 3}));
        Braid_BraidStack& b = addBraid(XM + 2.2 * XS, YM);
        b.CARD_XOFFSET = CardOffset::sequence(merlinsSteps());

        const double ty = YM + 1.5 * YS;
        s.talon = &addStack<WasteTalonStack>(XM + 7 * XS, ty, {.max_rounds = 3});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "nn");
        s.waste = &addStack<WasteStack>(XM + 6 * XS, ty);
        l.createText(*s.waste, "s");
        for (int suit = 0; suit < 4; ++suit)
            for (const int col : {8, 9})
                s.foundations.push_back(&addStack<Braid_Foundation>(
                    XM + col * XS, YM + suit * YS,
                    {.suit = suit, .base_rank = ANY_RANK, .mod = SUIT_CARDS, .max_cards = SUIT_CARDS}));
        texts.info = l.createGameText({XM + 8 * XS + l.CW + XM / 2, YM + 4 * YS, ANCHOR_N});

        setBraidStackGroups();
        sg.openstacks.insert(sg.openstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.dropstacks.insert(sg.dropstacks.end(), s.reserves.begin(), s.reserves.end());
    }

    // A trump that would become the base card goes to the talon's bottom,
    // until a suit card comes up.
    CardList _shuffleHook(CardList cards) override {
        const std::size_t dealt = static_cast<std::size_t>(knobs.BRAID_CARDS) + 12;
        if (cards.size() <= dealt) return cards;
        const std::size_t p = cards.size() - dealt - 1;
        const auto at = cards.begin() + static_cast<std::ptrdiff_t>(p);
        for (std::size_t n = 0; n <= p && isTrump(**at); ++n) std::rotate(cards.begin(), at, at + 1);
        return cards;
    }

    void startGame() override {
        TAVRO_ASSERT_MSG(s.talon->cards.size() == 136, "the talon must hold every card before the deal");
        Braid::startGame();
    }

    // The player is done when no suit card is left off the foundations but
    // possibly a last trump on the waste. The cells and the braid are looked
    // at both: four trumps in the braid's cells stop its refills, and the
    // suit cards still in the braid would otherwise count as played.
    bool isGameWon() const override {
        for (const Stack* r : s.rows)
            if (!r->cards.empty() && !isTrump(*r->cards.front())) return false;
        if (std::any_of(braid->cards.begin(), braid->cards.end(), [](const AbstractCard* c) { return !isTrump(*c); }))
            return false;
        if (s.talon->cards.empty() && s.waste->cards.size() == 1) return isTrump(*s.waste->cards.back());
        return s.talon->cards.empty() && s.waste->cards.empty();
    }

    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        const int d = rankMod(c1.rank - c2.rank, SUIT_CARDS);
        return c1.suit == c2.suit && (d == 1 || d == SUIT_CARDS - 1);
    }
};

// ---------------------------------------------------------------------------
// Convolution, Hex Labyrinth, Snakestone

// Both decks dealt open into rows, each "10" after the first opening the
// next row; the rows run down and then to the right.
class Convolution : public Game {
public:
    explicit Convolution(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<HexADeck_RK_RowStack>({.base_rank = NO_RANK});
    }

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int rows = 9, reserves = 8, m = std::max(rows, reserves);
        const int W = XM + (m + 2) * XS, H = YM + 6 * YS;
        setSize(W, H);
        for (int i = 0; i < reserves; ++i)
            s.reserves.push_back(&addStack<ReserveStack>(XM + ((m - reserves) * XS) / 2 + i * XS, YM));
        setRegion(s.reserves, Rect{-999, -999, 999999, YM + YS - YM / 2});

        // Down for the first p + 1 cards, then to the right.
        const std::size_t p = l.YOFFSET > 0 ? static_cast<std::size_t>((4 * YS) / l.YOFFSET) : 0;
        const std::size_t n = 68 * static_cast<std::size_t>(gameinfo.decks);
        std::vector<double> xs(n, l.XOFFSET), ys(n, 0);
        for (std::size_t i = 0; i < std::min(p, n); ++i) xs[i] = 0, ys[i] = l.YOFFSET;
        for (int i = 0; i < rows; ++i) {
            Stack& r = RowStack_Class(XM + ((m - rows) * XS) / 2 + i * XS, YM + YS, *this, {});
            r.CARD_XOFFSET = CardOffset::sequence(xs);
            r.CARD_YOFFSET = CardOffset::sequence(ys);
            s.rows.push_back(&r);
        }
        for (int col = 0; col < 2; ++col)
            for (int suit = 0; suit <= TRUMPS; ++suit)
                s.foundations.push_back(&addStack<SS_FoundationStack>(XM + (m + col) * XS, YM + suit * YS,
                                                                      {.suit = suit, .max_cards = SUIT_CARDS}));
        setRegion(s.foundations, Rect{XM + m * XS, -999, 999999, H - (YS + YM)}, 1);
        s.talon = &addStack<InitialDealTalonStack>(W - (3 * XS) / 2, H - YS);
        l.defaultStackGroups();
    }

    void startGame() override {
        startDealSample();
        std::size_t i = 0;
        while (!s.talon->cards.empty()) {
            if (s.talon->cards.back()->rank == TOP_RANK && !s.rows[i]->cards.empty() && i + 1 < s.rows.size()) ++i;
            s.talon->dealRow({.rows = StackList{s.rows[i]}, .frames = 4});
        }
    }

    Stack* _getClosestStack(int cx, int cy, const StackList& stacks, const Stack* dragstack) override {
        return closestByTopCard(cx, cy, stacks, dragstack);
    }

    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        const auto* row = dynamic_cast<const HexADeck_OpenStack*>(s.rows.front());
        return row && (row->pairFits(c1, c2) || row->pairFits(c2, c1));
    }
};

struct Labyrinth : Convolution {
    explicit Labyrinth(const GameInfo& gi) : Convolution(gi) {
        RowStack_Class = stackKind<HexADeck_AC_RowStack>({.base_rank = NO_RANK});
    }
};

struct Snakestone : Convolution {
    explicit Snakestone(const GameInfo& gi) : Convolution(gi) {
        RowStack_Class = stackKind<HexADeck_SS_RowStack>({.base_rank = NO_RANK});
    }
};

// ---------------------------------------------------------------------------
// Magic Montana

// Montana on eighteen columns: a suit's sixteen cards from its Ace, then a
// trump to close the grid row; the first column starts empty.
struct MagicMontana : Montana {
    explicit MagicMontana(const GameInfo& gi) : Montana(gi) {
        RowStack_Class = stackKind<MagicMontana_RowStack>();
        Talon_Class = stackKind<MagicMontana_Talon>({.max_rounds = 3});
        Hint_Class = hintKind<MagicMontana_Hint>();
        knobs = {.RLEN = 72, .RSTEP = 18, .RBASE = 0};
    }
    void startGame() override { dealAroundFirstColumn(false); }
    bool isGameWon() const override {
        for (int first = 0; first < knobs.RLEN; first += knobs.RSTEP) {
            const AbstractCard* lead = topOf(s.rows[static_cast<std::size_t>(first)]);
            if (!lead) return false;
            for (int col = 0; col < SUIT_CARDS; ++col) {
                const AbstractCard* c = topOf(s.rows[static_cast<std::size_t>(first + col)]);
                if (!c || c->suit != lead->suit || c->rank != knobs.RBASE + col) return false;
            }
            const AbstractCard* closing = topOf(s.rows[static_cast<std::size_t>(first + SUIT_CARDS)]);
            if (!closing || !isTrump(*closing)) return false;
        }
        return true;
    }
};

}  // namespace

void registerHexADeckGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int U = UNLIMITED_REDEALS;
    // Every game of the deck: its type, its four suits of sixteen and four trumps.
    const auto r = [](GameInfoArgs a) {
        a.game_type |= GT_HEXADECK;
        a.suits = std::vector<int>{0, 1, 2, 3};
        a.ranks = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        a.trumps = std::vector<int>{0, 1, 2, 3};
        return a;
    };
    // Klondike's staircase: row k holds k cards face down under one face up.
    const auto klondike = [](int talon, int waste, int rows, int foundations) {
        return DealtCounts{.talon = talon, .waste = waste, .foundations = same(foundations, 0),
                           .rows = staircase(1, rows), .rows_face_up = same(rows, 1)};
    };
    DealtStacks magic_rows;
    for (int i = 0; i < 72; ++i) magic_rows.each.push_back(i % 18 == 0 ? 0 : 1);
    registerTable(gm, {
        r(game<BitsNBytes>({.id = 165, .name = n_("Bits n Bytes"), .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 62, .waste = 2, .foundations = same(4, 1), .rows = same(24, 0)}})),
        r(game<HexAKlon>({.id = 166, .name = n_("Hex A Klon"), .decks = 1, .redeals = U, .skill_level = SL_BALANCED,
            .dealt = klondike(31, 1, 8, 5)})),
        r(game<KlondikePlus16>({.id = 16666, .name = n_("Klondike Plus 16"), .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = klondike(31, 1, 8, 5)})),
        r(game<HexAKlonByThrees>({.id = 16667, .name = n_("Hex A Klon (Draw 3)"), .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .dealt = klondike(29, 3, 8, 5)})),
        r(game<KingOnlyHexAKlon>({.id = 16668, .name = n_("King Only Hex A Klon"), .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .dealt = klondike(31, 1, 8, 5)})),
        r(game<TheFamiliar>({.id = 16669, .name = n_("The Familiar"), .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 31, .waste = 1, .foundations = same(5, 0), .rows = staircase(1, 8),
                .rows_face_up = same(8, 1), .reserves = same(1, 0)}})),
        r(game<TwoFamiliars>({.id = 16670, .name = n_("Two Familiars"), .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 57, .waste = 1, .foundations = same(10, 0), .rows = staircase(1, 12),
                .rows_face_up = same(12, 1), .reserves = same(1, 0)}})),
        r(game<TenByEight>({.id = 16671, .name = n_("10 x 8"), .decks = 2, .redeals = U, .skill_level = SL_BALANCED,
            .dealt = {.talon = 55, .waste = 1, .foundations = same(10, 0), .rows = same(10, 8)}})),
        r(game<Drawbridge>({.id = 16672, .name = n_("Drawbridge"), .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = klondike(39, 1, 7, 5)})),
        r(game<DoubleDrawbridge>({.id = 16673, .name = n_("Double Drawbridge"), .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = klondike(80, 1, 10, 10)})),
        r(game<HiddenPassages>({.id = 16674, .name = n_("Hidden Passages"), .decks = 1, .redeals = 1,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 42, .waste = 1, .foundations = same(4, 1) + same(1, 0), .rows = same(7, 3),
                .rows_face_up = same(7, 1)}})),
        r(game<CluitjarsLair>({.id = 16675, .name = n_("Cluitjar's Lair"), .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 46, .waste = 1, .foundations = same(5, 0), .rows = same(7, 3),
                .rows_face_up = same(7, 1)}})),
        r(game<MerlinsMeander>({.id = 16676, .name = n_("Merlin's Meander"), .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 102, .waste = 1, .foundations = anyCounts(8), .rows = same(12, 1),
                .reserves = same(2, 0)}})),
        r(game<MagesGame>({.id = 16677, .name = n_("Mage's Game"), .game_type = GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 0, .foundations = same(5, 0), .rows = same(2, 5) + same(8, 6) + same(2, 5)}})),
        r(game<Convolution>({.id = 16678, .name = n_("Convolution"), .game_type = GT_OPEN, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = same(10, 0), .rows = anyCounts(9), .reserves = same(8, 0)}})),
        r(game<Labyrinth>({.id = 16679, .name = n_("Hex Labyrinth"), .game_type = GT_OPEN, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = same(10, 0), .rows = anyCounts(9), .reserves = same(8, 0)}})),
        r(game<Snakestone>({.id = 16680, .name = n_("Snakestone"), .game_type = GT_OPEN, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = same(10, 0), .rows = anyCounts(9), .reserves = same(8, 0)}})),
        r(game<HexYukon>({.id = 16681, .name = n_("Hex Yukon"), .decks = 1, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 0, .foundations = same(5, 0), .rows = staircase(5, 12), .rows_face_up = same(8, 5)}})),
        r(game<MagicMontana>({.id = 16682, .name = n_("Magic Montana"), .game_type = GT_OPEN, .decks = 1,
            .redeals = 2, .skill_level = SL_MOSTLY_SKILL, .dealt = {.talon = 0, .rows = magic_rows}})),
    });
}

}  // namespace tavro
