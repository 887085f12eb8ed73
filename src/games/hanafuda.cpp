// The Hanafuda games: 48 flower cards in twelve months of four ranks. A
// card's suit is its month and its rank 0 to 3; foundations build a month
// down from rank 3, rows build it up from rank 0. Ranks 2 and 3 are the two
// trash cards of a month and, under the loose rule, may stand either way
// round above rank 1 - except in Willow, whose rank-3 card is the odd one out.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"
#include "engine/hint/hint.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/io/objfile.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/basecard.h"
#include "games/family.h"
#include "games/tableauhint.h"

namespace tavro {

namespace {

// Months are the suits. Pine is the month a year-ordered foundation starts with, Willow is the
// month whose pairs stay strict and whose rank-3 card is Gaji's wild card, and MONTHS is the
// modulus that every wrap-round in this file uses.
constexpr int PINE = 0;
constexpr int WILLOW = 10;
constexpr int PAULOWNIA = 11;
constexpr int MONTHS = 12;

// The index is the month number. The names are only marked with n_ here; they are translated when
// monthName reads them.
const std::array<const char*, MONTHS> MONTH_NAMES = {
    n_("Pine"),        n_("Plum"),    n_("Cherry"),        n_("Wisteria"), n_("Iris"),   n_("Peony"),
    n_("Bush Clover"), n_("Eularia"), n_("Chrysanthemum"), n_("Maple"),    n_("Willow"), n_("Paulownia"),
};

// rankMod folds the month into 0 to 11 before the array is indexed, so month 12 names Pine. The
// Queue code compares rankMod results with 11, which means a negative difference also comes back
// inside that range.
std::string monthName(int month) { return _(MONTH_NAMES[static_cast<size_t>(rankMod(month, MONTHS))]); }

// The one wild card, used only by Gaji's rows and shuffle. Every other game handles Willow only
// through the strict rule in isHanafudaSequence.
bool isWillowWild(const AbstractCard* c) { return c->suit == WILLOW && c->rank == 3; }

// The loose pair: the trash cards 2 and 3 may come either way round above
// rank 1, so 3 may follow 1 and 2 may follow 3.
bool loosePair(int a, int b, int dir) {
    // a is the rank underneath and b the rank placed on it. Trace for dir 1: (3,2) is swapped to
    // (2,3), and 2+1 == 3 holds, so a 2 may lie on a 3. (1,3) becomes (1,2), and 1+1 == 2 holds,
    // so a 3 may lie on a 1. The plain steps 0→1, 1→2 and 2→3 pass unchanged. Anything else fails,
    // for example 0→2 or 2→2.
    if (a == 3 && b == 2) {
        a = 2;
        b = 3;
    } else if (a == 1 && b == 3) {
        b = 2;
    }
    return a + dir == b;
}

// One month from the lowest card up, each card one rank on in `dir`; Willow
// and the strict rule take the ranks as they are.
bool isHanafudaSequence(const CardList& cs, int strictness, int dir) {
    // An empty list is no sequence. A single card is one, because the loop then has no pair to
    // test.
    if (cs.empty()) return false;
    for (size_t i = 1; i < cs.size(); ++i) {
        const AbstractCard* lo = cs[i - 1];
        const AbstractCard* hi = cs[i];
        // Every pair must share a month. That is why the strict-or-loose choice can look at the
        // lower card's month alone: once this test passes, the upper card has the same month.
        if (lo->suit != hi->suit) return false;
        const bool strict = lo->suit == WILLOW || strictness == 1;
        if (strict ? lo->rank + dir != hi->rank : !loosePair(lo->rank, hi->rank, dir)) return false;
    }
    return true;
}

// The foundation form also wants every card face up.
bool isFoundationSequence(const CardList& cs, int strictness) {
    // Matsu Kiri's foundation calls this with strictness 0, so whole months arrive under the loose
    // rule even in the strict variant. Direction is always upward from the run's first card.
    return isHanafudaSequence(cs, strictness, 1) && cardsFaceUp(cs);
}

// ---------------------------------------------------------------------------
// The game base

class AbstractFlowerGame : public Game {
public:
    using Game::Game;
    // 0 plays the loose rule, 1 the strict one; only Oonsoo and Matsu Kiri read it.
    int Strictness = 0;

    // Two cards highlight as a match when they share a month and differ by one rank, either way
    // round. The stacks they lie on are ignored. Gaji, Great Wall and the Queue games replace this
    // rule.
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        return c1.suit == c2.suit && std::abs(c1.rank - c2.rank) == 1;
    }

protected:
    // A row fanned down by yoffset pixels.
    Stack& flowerRow(const StackFactory& kind, double x, double y, int yoffset, const StackArgs& args = {}) {
        // The stack is built through the factory, so each game gets its own row kind. It fans
        // straight down with no sideways offset and is added to s.rows, which the hints, fills and
        // win tests scan.
        Stack& r = kind(x, y, *this, args);
        r.CARD_XOFFSET = 0;
        r.CARD_YOFFSET = yoffset;
        s.rows.push_back(&r);
        return r;
    }
    // A layout's kind fanned down by yoffset pixels, with bound settings.
    static StackFactory fanned(const StackFactory& kind, int yoffset, const StackArgs& bound = {}) {
        // The lambda keeps copies of kind, yoffset and bound, so the factory outlives this call.
        // Bound is filled from the layout's arguments, and the new stack gets the same
        // straight-down fan as flowerRow. Unlike flowerRow, it is not added to s.rows here.
        return StackFactory([kind, yoffset, bound](double x, double y, Game& g, const StackArgs& a) -> Stack& {
            Stack& r = kind(x, y, g, bound.filled(a));
            r.CARD_XOFFSET = 0;
            r.CARD_YOFFSET = yoffset;
            return r;
        });
    }
    void fixedText(Layout& l, double x, double y, const std::string& text, Anchor anchor = ANCHOR_CENTER) {
        // Nothing is made when preview is above 1. A null text from the layout is dropped as well.
        // Otherwise the game's text list takes ownership, so the label lives as long as the game.
        if (preview > 1) return;
        auto t = l.createGameText({static_cast<int>(x), static_cast<int>(y), anchor});
        if (!t) return;
        t->config(text);
        texts.list.push_back(std::move(t));
    }
    std::unique_ptr<CanvasText> stackText(Layout& l, double x, double y) {
        // Unlike fixedText, the caller owns the result. Pagoda and Great Wall keep it as a
        // foundation's misc text and rewrite it in updateText.
        return l.createGameText({static_cast<int>(x), static_cast<int>(y), ANCHOR_CENTER});
    }
    // The waste never stands empty while the talon can deal.
    void refillWaste(Stack& stack) {
        // Only the waste is refilled, and only when it is empty and the talon can still deal.
        // Games call this from fillStack, so it runs after every move. Each talon's num_deal
        // decides how many cards arrive: four in Pagoda, one in Four Winds.
        if (&stack == s.waste && stack.cards.empty() && s.talon->canDealCards()) s.talon->dealCards();
    }
    void turnTopUp(Stack& stack) {
        // Turns up a row's top card when it lies face down, so a row uncovered by a move shows its
        // next card. Empty rows and any stack that is not a row are left alone.
        if (contains(s.rows, &stack) && !stack.cards.empty() && !stack.cards.back()->face_up) flipMove(stack);
    }
};

// Stacks see their game only as a Game, so the game's Strictness is read through a cast. A game
// not built on AbstractFlowerGame reads as 0, the loose rule.
int strictnessOf(const Game& g) {
    const auto* f = dynamic_cast<const AbstractFlowerGame*>(&g);
    return f ? f->Strictness : 0;
}

// ---------------------------------------------------------------------------
// Foundations

class Flower_FoundationStack : public AbstractFoundationStack {
public:
    // args.filled supplies only the settings the caller left unset. The defaults are any month and
    // any base month and rank, at most 12 cards, and max_move 0 so nothing is taken back off.
    // Subclasses and games set their own values over these, for example Pagoda's suit or Gaji's
    // max_move 1.
    Flower_FoundationStack(double x, double y, Game& game, const StackArgs& args)
        : AbstractFoundationStack(x, y, game,
                                  args.filled({.suit = ANY_SUIT, .base_suit = ANY_SUIT, .base_rank = ANY_RANK,
                                               .max_move = 0, .max_cards = 12})) {}
    // The games' texts that follow the foundations follow them here.
    void updateText() override {
        // The stack's own texts update first. Then the game's updateText rewrites labels that
        // depend on the foundations' contents, such as Pagoda's Rising and Setting or Great Wall's
        // deck count.
        AbstractFoundationStack::updateText();
        game->updateText();
    }
    // Both return an empty string, so these foundations show no base-card name and no help text.
    std::string getBaseCard() const override { return {}; }
    std::string getHelp() const override { return {}; }

protected:
    // Returns null on an empty stack. Every acceptsCards here tests cards.empty() before it reads
    // top().
    const AbstractCard* top() const { return cards.empty() ? nullptr : cards.back(); }
    // The picture of the foundation's month; the plain one without a month.
    ImageRef monthBottom() const {
        // Without an app or its images, no picture is found and null is returned. cap.suit stays
        // ANY_SUIT unless a game gives the foundation a month, as Pagoda, Japanese Garden and
        // Wisteria do.
        CardImages* im = game->app ? game->app->images : nullptr;
        return im ? im->getSuitBottom(cap.suit) : nullptr;
    }
};

// One month from rank 3 down to rank 0.
struct Hanafuda_SS_FoundationStack : Flower_FoundationStack {
    using Flower_FoundationStack::Flower_FoundationStack;
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        // basicAcceptsCards runs first, so the stack's general limits hold before the month and
        // rank tests. An empty stack starts only with a rank-3 card. After that, the card must
        // share the top's month and be one rank lower, such as rank 1 on rank 2, and the top must
        // lie face up.
        if (!basicAcceptsCards(from, cs)) return false;
        const AbstractCard* c = cs.front();
        if (cards.empty()) return c->rank == 3;
        return c->suit == top()->suit && c->rank + 1 == top()->rank && top()->face_up;
    }
    ImageRef getBottomImage() const override { return monthBottom(); }
};

// A month at any hour of the clock; only the win asks for the right hour.
struct FlowerClock_Foundation : Flower_FoundationStack {
    using Flower_FoundationStack::Flower_FoundationStack;
    // Unlike the Hanafuda foundation, the top's face is not tested, and any month may start at any
    // hour. Only FlowerClock::isGameWon asks that month i sit at hour i. Example: Cherry's rank 3
    // is accepted on hour 5 and its rank 2 follows, but the game cannot be won while Cherry stays
    // there.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        const AbstractCard* c = cs.front();
        if (cards.empty()) return c->rank == 3;
        return c->suit == top()->suit && top()->rank == c->rank + 1;
    }
    ImageRef getBottomImage() const override { return _getSuitBottomImage(); }
};

// One rank, month after month; the dealt base card never leaves.
struct Gaji_Foundation : Flower_FoundationStack {
    // min_cards 1 keeps the dealt base card on the stack. max_move and max_accept 1 move one card
    // at a time. base_suit is ANY_SUIT because the base card can be of any month.
    Gaji_Foundation(double x, double y, Game& game, const StackArgs& args)
        : Flower_FoundationStack(x, y, game,
                                 args.filled({.base_suit = ANY_SUIT, .max_move = 1, .max_accept = 1, .min_cards = 1})) {}
    // An empty stack takes nothing, so a foundation grows only from the card dealt to it. After
    // that, the card must have the top's rank and be of the next month. rankMod wraps, so after
    // Paulownia (11) comes Pine (0). The rank comes from the top card, not from cap.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (cards.empty() || !basicAcceptsCards(from, cs)) return false;
        const AbstractCard* c = cs.front();
        return c->suit == rankMod(top()->suit + 1, MONTHS) && c->rank == top()->rank;
    }
    ImageRef getBottomImage() const override { return _getLetterImage(); }
};

// A month of two decks sets from rank 3 to 0 and rises again to 3.
struct Pagoda_Foundation : Flower_FoundationStack {
    using Flower_FoundationStack::Flower_FoundationStack;
    // The ranks a month of two decks follows. An empty stack takes a rank 3. With one to three
    // cards, the next card is one lower, giving 3,2,1,0. With four cards the top is a 0, and the
    // other deck's 0 follows. From five cards on, each is one higher: 1,2,3. A full stack is
    // 3,2,1,0,0,1,2,3, eight cards.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        const AbstractCard* c = cs.front();
        if (cards.empty()) return c->rank == 3;
        const size_t n = cards.size();
        if (n < 4) return c->rank == top()->rank - 1;
        if (n == 4) return c->rank == top()->rank;
        return c->rank == top()->rank + 1;
    }
    ImageRef getBottomImage() const override { return monthBottom(); }
};

// Whole months, four cards at once, Pine first and Paulownia last.
struct MatsuKiri_Foundation : AbstractFoundationStack {
    // Cards come exactly four at a time, since min_accept and max_accept are both 4. They never
    // leave (max_move 0). The stack holds up to 48 cards, twelve whole months. base_rank 0 matches
    // the lowest card of a run.
    MatsuKiri_Foundation(double x, double y, Game& game, const StackArgs& args)
        : AbstractFoundationStack(x, y, game,
                                  args.filled({.base_rank = 0, .max_move = 0, .max_accept = 4, .max_cards = 48,
                                               .min_accept = 4})) {}
    // The run must be loose, face up and of one month, and that month must be the next in year
    // order: Pine on an empty stack, otherwise one after the top's month. Example: with a Peony
    // (5) card on top, only a Bush Clover (6) run is taken. There is no wrap: after Paulownia the
    // wanted month is 12, which no card has.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs) || !isFoundationSequence(cs, 0)) return false;
        const int month = cards.empty() ? PINE : cards.back()->suit + 1;
        return cs.front()->suit == month;
    }
    // This stack always shows the plain picture, because one foundation takes every month in turn.
    ImageRef getBottomImage() const override {
        CardImages* im = game->app ? game->app->images : nullptr;
        return im ? im->getSuitBottom(ANY_SUIT) : nullptr;
    }
    // Empty strings: this foundation shows no base-card name and no help text.
    std::string getBaseCard() const override { return {}; }
    std::string getHelp() const override { return {}; }
};

// One rank of four decks, month after month round the year four times.
struct GreatWall_FoundationStack : Flower_FoundationStack {
    // One card at a time, up to 48 cards: one rank of four decks, twelve months per time round the
    // year.
    GreatWall_FoundationStack(double x, double y, Game& game, const StackArgs& args)
        : Flower_FoundationStack(x, y, game,
                                 args.filled({.max_move = 1, .max_accept = 1, .max_cards = 48, .min_accept = 1})) {}
    // An empty stack takes a Pine card. After that, the card must be of this foundation's
    // base_rank and of the month after the top's. The month wraps, so Pine follows Paulownia and
    // the year repeats four times.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        const AbstractCard* c = cs.front();
        if (cards.empty()) return c->suit == PINE;
        return c->rank == cap.base_rank && c->suit == rankMod(top()->suit + 1, MONTHS);
    }
    ImageRef getBottomImage() const override { return _getLetterImage(); }
};

// One rank from Pine to Paulownia, once.
struct FourWinds_Foundation : Flower_FoundationStack {
    using Flower_FoundationStack::Flower_FoundationStack;
    // Every card must be the foundation's base_rank. The first is Pine; each later card is of the
    // month after the top, with no wrap. So twelve cards end at Paulownia, and max_cards stops the
    // stack there.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        const AbstractCard* c = cs.front();
        if (c->rank != cap.base_rank) return false;
        return cards.empty() ? c->suit == PINE : c->suit == top()->suit + 1;
    }
    // Always the plain picture: a foundation here holds one rank of every month, not one month.
    ImageRef getBottomImage() const override {
        CardImages* im = game->app ? game->app->images : nullptr;
        return im ? im->getSuitBottom(ANY_SUIT) : nullptr;
    }
};

// The layouts plan a foundation per rank: each takes that rank of every month.
StackFactory rankFoundation() {
    // The layout's suit argument becomes the base rank, so foundation k takes rank k of every
    // month. Example: suit 2 gives a foundation for the rank-2 cards from Pine to Paulownia. With
    // no suit given, the rank is 0. The factory keeps the layout's position but none of its other
    // arguments.
    return StackFactory([](double x, double y, Game& g, const StackArgs& a) -> Stack& {
        return g.addStack<FourWinds_Foundation>(x, y, {.suit = ANY_SUIT, .base_rank = a.suit.value_or(0)});
    });
}

// ---------------------------------------------------------------------------
// Rows

class Flower_OpenStack : public OpenStack {
public:
    // Defaults for every row kind: base rank 0, building upward (dir 1), and limits of 99, so each
    // subclass's rules decide rather than counts. Any argument a caller sets takes precedence.
    Flower_OpenStack(double x, double y, Game& game, const StackArgs& args)
        : OpenStack(x, y, game,
                    args.filled({.base_rank = 0, .dir = 1, .max_move = 99, .max_accept = 99, .max_cards = 99})) {}

protected:
    // Returns null on an empty stack; callers test for that first.
    const AbstractCard* top() const { return cards.empty() ? nullptr : cards.back(); }
    // The direction comes from cap.dir. It is 1 unless a game changes it; Flower Arrangement's
    // tableaux use -1.
    bool sequence(const CardList& cs, int strictness) const { return isHanafudaSequence(cs, strictness, cap.dir); }
    // (top, c) as the next pair of a sequence.
    bool pair(const AbstractCard* c, int strictness) const {
        // Reads cards.back(), so the stack must not be empty. The two-card list holds non-const
        // pointers, hence the const_cast; the card is only read. Whether the pair counts as strict
        // depends on the strictness passed in and on whether the month is Willow.
        return isHanafudaSequence(CardList{cards.back(), const_cast<AbstractCard*>(c)}, strictness, cap.dir);
    }
};

// One month, rank 0 up; strictly (1) or loosely (0).
struct Hanafuda_SequenceStack : Flower_OpenStack {
    using Flower_OpenStack::Flower_OpenStack;
    // A run may leave only if it is a sequence under this stack's own strictness field, not the
    // game's Strictness.
    bool canMoveCards(const CardList& cs) const override {
        return basicCanMoveCards(cs) && sequence(cs, strictness);
    }
    // The run itself must be a sequence. On a non-empty stack, its first card must also follow the
    // top, so the joined pile stays one sequence. An empty stack takes any sequence that
    // basicAcceptsCards lets through.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs) || !sequence(cs, strictness)) return false;
        return cards.empty() || pair(cs.front(), strictness);
    }

protected:
    // 1 plays the strict rule. Oonsoo_SequenceStack sets it to 0 in its constructor, so Oonsoo and
    // Relax build loosely.
    int strictness = 1;
};
struct Oonsoo_SequenceStack : Hanafuda_SequenceStack {
    // Same stack with the loose rule: for example 0,1,3,2 may stand in one month.
    Oonsoo_SequenceStack(double x, double y, Game& game, const StackArgs& args)
        : Hanafuda_SequenceStack(x, y, game, args) {
        strictness = 0;
    }
};

// Up by one rank, whatever the month.
struct FlowerClock_RowStack : Flower_OpenStack {
    using Flower_OpenStack::Flower_OpenStack;
    // Only the rank counts: one higher than the top, in any month. For example a rank-2 Maple card
    // may go on a rank-1 Pine card. An empty row takes whatever basicAcceptsCards allows.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        return cards.empty() || cs.front()->rank == top()->rank + 1;
    }
};

// By month under the loose rule; the Willow rank-3 card goes on anything and
// takes anything.
struct Gaji_RowStack : Flower_OpenStack {
    using Flower_OpenStack::Flower_OpenStack;
    // An empty row takes anything. Willow's rank-3 card goes on any top, and any card may go on
    // it. Otherwise the card must share the top's month and be a loose next rank, such as 3 on 1
    // or 2 on 3. Willow pairs stay strict inside isHanafudaSequence.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        if (cards.empty()) return true;
        const AbstractCard* c = cs.front();
        if (isWillowWild(top()) || isWillowWild(c)) return true;
        return c->suit == top()->suit && pair(c, 0);
    }
};

// By month; a loose run of four on top goes to the foundation when its month
// is the next one there.
struct Matsukiri_RowStack : Flower_OpenStack {
    using Flower_OpenStack::Flower_OpenStack;
    // An empty row takes only a rank-0 card. Pairs are strict in Willow, or when the game plays
    // Strictness 1; otherwise they are loose.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        const AbstractCard* c = cs.front();
        if (cards.empty()) return c->rank == 0;
        const int strictness = top()->suit == WILLOW || strictnessOf(*game) == 1 ? 1 : 0;
        return c->suit == top()->suit && pair(c, strictness);
    }
    // With no foundation there is nothing to drop to. n counts face-up cards down from the top, up
    // to max_move. A drop needs at least four.
    std::pair<Stack*, int> canDropCards(const StackList&) const override {
        if (game->s.foundations.empty()) return {nullptr, 0};
        size_t n = 0;
        while (n < cards.size() && n < static_cast<size_t>(cap.max_move) && cards[cards.size() - 1 - n]->face_up) ++n;
        if (n <= 3) return {nullptr, 0};
        // The top four cards are the run. The top card's month must be the foundation's next one:
        // Pine when it is empty, otherwise one after its top. The four must form a loose upward
        // sequence, and the foundation must accept them. Example: with Maple (9) on the
        // foundation, a row ending in Willow 0,1,2,3 returns that foundation and 4.
        Stack* f = game->s.foundations.front();
        const int month = f->cards.empty() ? PINE : f->cards.back()->suit + 1;
        const CardList four(cards.end() - 4, cards.end());
        if (cards.back()->suit != month || !isHanafudaSequence(four, 0, 1)) return {nullptr, 0};
        if (!f->acceptsCards(this, four)) return {nullptr, 0};
        return {f, 4};
    }
};

// By month, strictly up from rank 0.
struct Samuri_RowStack : Flower_OpenStack {
    using Flower_OpenStack::Flower_OpenStack;
    // An empty row takes only rank 0. After that, strictly one rank higher in the top's month, so
    // a row can only be 0,1,2,3 of a single month.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        const AbstractCard* c = cs.front();
        if (cards.empty()) return c->rank == 0;
        return c->suit == top()->suit && c->rank == top()->rank + 1;
    }
};

// Loosely up in any month, or the same rank of the month before.
struct GreatWall_RowStack : Flower_OpenStack {
    using Flower_OpenStack::Flower_OpenStack;
    // An empty row takes rank 0. A card of the same rank must be of the month before the top's,
    // with a wrap: Paulownia (11) may go on Pine (0), since 11+1 wraps to 0. Any other card must
    // be the loose next rank up, in any month: 1 then 2 or 3, 3 then 2, 2 then 3.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        const AbstractCard* c = cs.front();
        if (cards.empty()) return c->rank == 0;
        if (c->rank == top()->rank) return top()->suit == rankMod(c->suit + 1, MONTHS);
        return loosePair(top()->rank, c->rank, 1);
    }
};

// Up to three cards of one rank, each of the month before, no wrap.
struct FourWinds_RowStack : Flower_OpenStack {
    using Flower_OpenStack::Flower_OpenStack;
    // Exactly one card at a time. An empty stack takes any card. A stack with fewer than three
    // cards takes the top's rank in the month before, with no wrap: on a Pine top the wanted month
    // is -1, so nothing fits. Example: Maple, Chrysanthemum, Eularia of one rank.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (cs.size() != 1 || !basicAcceptsCards(from, cs)) return false;
        if (cards.empty()) return true;
        const AbstractCard* c = cs.front();
        return cards.size() < 3 && c->rank == top()->rank && c->suit == top()->suit - 1;
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// Up by one rank in any month, taking cards only from the other rows.
struct JapaneseGarden_RowStack : Flower_OpenStack {
    using Flower_OpenStack::Flower_OpenStack;
    // A card from any stack that is not a row is refused before any other test. Between rows, the
    // rule is one rank higher in any month, or anything on an empty row.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!contains(game->s.rows, from) || !basicAcceptsCards(from, cs)) return false;
        return cards.empty() || cs.front()->rank == top()->rank + 1;
    }
};

// Runs rising one rank at a time, any months.
struct HanafudaRK_RowStack : Flower_OpenStack {
    using Flower_OpenStack::Flower_OpenStack;
    // Each card of the run must be one rank above the card before it, in any months. The first
    // card must be one above the top. Example: ranks 1,2 onto a 0.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        for (size_t i = 1; i < cs.size(); ++i)
            if (cs[i]->rank != cs[i - 1]->rank + 1) return false;
        return cards.empty() || cs.front()->rank == top()->rank + 1;
    }
};

// ---------------------------------------------------------------------------
// The Queue stacks

// What the Queue stacks read of their game.
struct QueueTable {
    // The virtual destructor makes the type polymorphic, so braidOf can cross-cast a Game to it.
    virtual ~QueueTable() = default;
    // LesserQueue's createGame sets this. It stays null in any other game.
    Stack* braid = nullptr;
};

// The cross-cast succeeds only for games that also derive from QueueTable; any other game gives
// null. The Queue stacks treat null as having no braid.
Stack* braidOf(const Game& g) {
    const auto* q = dynamic_cast<const QueueTable*>(&g);
    return q ? q->braid : nullptr;
}

// One rank, month after month from the base card's month, either way round
// the year; the first foundation to hold two cards sets the way for all.
struct Queue_Foundation : AbstractFoundationStack {
    // Defaults: any month and any base month, rank 0, direction 0, months counted modulo 12, and
    // max_move 0 so nothing leaves.
    Queue_Foundation(double x, double y, Game& game, const StackArgs& args)
        : AbstractFoundationStack(x, y, game,
                                  args.filled({.suit = ANY_SUIT, .base_suit = ANY_SUIT, .base_rank = 0, .dir = 0,
                                               .mod = 12, .max_move = 0})) {}
    // An empty foundation takes what basicAcceptsCards allows. While getFoundationDir returns 0,
    // either neighbouring month fits, because (c - t) mod 12 is 1 or 11. Once a direction is
    // fixed, only t + d mod 12 fits. Example: on a Paulownia (11) top, direction 1 wants Pine (0)
    // and direction 11 wants Willow (10).
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        if (cards.empty()) return true;
        const int t = cards.back()->suit, c = cs.front()->suit;
        const int d = game->getFoundationDir();
        if (d == 0) return rankMod(c - t, MONTHS) == 1 || rankMod(c - t, MONTHS) == 11;
        return c == rankMod(t + d, MONTHS);
    }
    ImageRef getBottomImage() const override { return _getLetterImage(); }
};

// The braid snakes from side to side down the table and gives its top card.
struct Queue_BraidStack : OpenStack {
    using OpenStack::OpenStack;
    // Twenty sideways offsets along a sine, one per card position: card i sits at sin(1 + 0.9i) ×
    // CW/1.7, truncated toward zero. For i = 0, sin 1 ≈ 0.84, about half a card width to the
    // right; for i = 3, sin 3.7 ≈ -0.53, to the left. The downward step is YOFFSET times factor;
    // Greater Queue's 0.5 halves it so forty cards fit.
    void setOffsets(const Layout& l, double factor) {
        std::vector<double> xs;
        for (int i = 0; i < 20; ++i) xs.push_back(std::trunc(std::sin(1 + 0.9 * i) * (l.CW / 1.7)));
        CARD_XOFFSET = CardOffset::sequence(xs);
        CARD_YOFFSET = std::trunc(l.YOFFSET * factor);
    }
};

// A cell that takes the braid's next card whenever it is left empty.
struct Queue_RowStack : ReserveStack {
    using ReserveStack::ReserveStack;
    // Runs only when this cell is empty and the game has a non-empty braid. The move happens under
    // the S_FILL state for as long as the scope lives, and takes the braid's top card.
    void fillStack() override {
        Stack* braid = braidOf(*game);
        if (!cards.empty() || !braid || braid->cards.empty()) return;
        const StateScope fill(*game, S_FILL);
        game->moveMove(1, *braid, *this);
    }
    ImageRef getBottomImage() const override { return _getBraidBottomImage(); }
};

// A free cell for the waste's cards only.
struct Queue_ReserveStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        // Cards from the braid, or from any stack in s.rows, are refused. LesserQueue puts these
        // cells into s.rows too, so one cell cannot feed another. The usual ReserveStack rules
        // then apply.
        if (from == braidOf(*game) || contains(game->s.rows, from)) return false;
        return ReserveStack::acceptsCards(from, cs);
    }
};

using Queue_Hint = DefaultHint;

// ---------------------------------------------------------------------------
// Flower Clock

// Any run may move off a row, so every tail of it is tried; a month goes
// only to its own hour, since one built elsewhere never wins.
class FlowerClock_Hint : public YukonType_Hint {
public:
    using YukonType_Hint::YukonType_Hint;
    // A foundation's hour is its index in s.foundations. An empty foundation scores -1 for any
    // card whose month is not that hour, so the hints never start a month at the wrong hour.
    HintScore _getDropCardScore(Stack& r, Stack& t, int ncards) override {
        const int hour = static_cast<int>(std::find(game.s.foundations.begin(), game.s.foundations.end(), &t) -
                                          game.s.foundations.begin());
        if (t.cards.empty() && r.cards.back()->suit != hour) return {-1, {}};
        return YukonType_Hint::_getDropCardScore(r, t, ncards);
    }
    // First, every top rank-3 card whose own month's foundation is empty and accepts it gets a
    // one-card hint scored 92000. The month is used as an index into the foundations, so the
    // twelve must be created in hour order. The Yukon hints follow.
    void computeHints() override {
        for (Stack* r : game.sg.dropstacks) {
            if (r->cards.empty() || r->cards.back()->rank != 3) continue;
            Stack& f = *game.s.foundations.at(static_cast<size_t>(r->cards.back()->suit));
            if (f.cards.empty() && f.acceptsCards(r, {r->cards.back()})) addHint(92000, 1, *r, &f);
        }
        YukonType_Hint::computeHints();
    }
};

class FlowerClock : public AbstractFlowerGame {
public:
    // The rows let any run move, so the Flower Clock hint tries every tail of a row.
    explicit FlowerClock(const GameInfo& gi) : AbstractFlowerGame(gi) { Hint_Class = hintKind<FlowerClock_Hint>(); }

    void createGame() override {
        Layout l(*this);
        // The table is 10.5 card spacings wide and 5.5 high. The clock sits to the right of the
        // rows.
        setSize(l.XM + 10.5 * l.XS, l.YM + 5.5 * l.YS);
        // Offsets in card spacings from a centre column 7 spacings in. dx swings out to the right
        // and back to the left, dy runs down and back up, so hour i lands on a ring. Example: hour
        // 5 has dx 0 and dy 3.75, the bottom of the ring; hour 11 has 0 and 0, the top.
        static constexpr std::array<double, 12> dx = {1, 2, 2.5, 2, 1, 0, -1, -2, -2.5, -2, -1, 0};
        static constexpr std::array<double, 12> dy = {0.25, 0.75, 1.9, 3, 3.5, 3.75, 3.5, 3, 1.9, 0.75, 0.25, 0};
        for (int i = 0; i < MONTHS; ++i) {
            const double x = l.XM + 7 * l.XS + dx[static_cast<size_t>(i)] * l.XS;
            const double y = l.CH / 3 + dy[static_cast<size_t>(i)] * l.YS;
            s.foundations.push_back(&addStack<FlowerClock_Foundation>(x, y, {.suit = ANY_SUIT, .base_rank = 3}));
            // Each month's name sits under its hour, half a card width across.
            fixedText(l, x + l.CW / 2, y + l.YS, monthName(i));
        }
        // Two lines of four rows at the left, 2.7 spacings apart. Each row fans a quarter of a
        // card height and holds up to 8 cards.
        for (int line = 0; line < 2; ++line)
            for (int k = 0; k < 4; ++k)
                flowerRow(stackKind<FlowerClock_RowStack>(), l.XM + k * l.XS, l.YM + line * 2.7 * l.YS, l.CH / 4,
                          {.max_accept = 8, .max_cards = 8});
        // The rows' drop region covers the left four columns at full height.
        setRegion(s.rows, {0, 0, 4 * l.XS, 999999});
        s.talon = &addStack<InitialDealTalonStack>(width - l.XS, height - l.YS);
        l.defaultStackGroups();
    }
    // Deals all 48 cards to the eight rows, six each, as the dealt counts say.
    void startGame() override { _startDealNumRowsAndDealSingleRow(5); }
    // Month i belongs at hour i.
    bool isGameWon() const override {
        // Each hour must hold four cards with month i at the bottom. A foundation builds only one
        // month, so the bottom card fixes its month.
        for (size_t i = 0; i < s.foundations.size(); ++i) {
            const Stack& f = *s.foundations[i];
            if (f.cards.size() != 4 || f.cards.front()->suit != static_cast<int>(i)) return false;
        }
        return true;
    }
    // The player chooses the hour of every month: automatic play never does.
    AutoStacks getAutoStacks() const override { return {sg.dropstacks, {}, sg.dropstacks}; }
    // A null event falls back to the event-free lists. With an event, as when the player acts, all
    // three lists are the drop stacks.
    AutoStacks getAutoStacks(const Event* event) const override {
        if (!event) return getAutoStacks();
        return {sg.dropstacks, sg.dropstacks, sg.dropstacks};
    }
};

// ---------------------------------------------------------------------------
// Gaji

// The rows let any run move: the hint tries every tail of it.
class Gaji : public AbstractFlowerGame {
public:
    // The rows let any run move, so the Yukon hint tries every tail of a row.
    explicit Gaji(const GameInfo& gi) : AbstractFlowerGame(gi) { Hint_Class = hintKind<YukonType_Hint>(); }

    void createGame() override {
        Layout l(*this);
        // Thirteen columns: two foundations on each side and eight rows between them.
        setSize(l.XM + 13 * l.XS, 2 * l.YM + 6 * l.YS);
        // The two left columns and the two right columns hold the foundations; foundation r is
        // created with rank r.
        const double xs[] = {1.0 * l.XM, 1.0 * l.XM + l.XS, width - 2.0 * l.XS, width - 1.0 * l.XS};
        for (int r = 0; r < 4; ++r) {
            Stack& f = addStack<Gaji_Foundation>(xs[r], l.YM, {.suit = ANY_SUIT, .base_rank = r});
            // Foundations fan downward so their year of cards stays readable.
            f.CARD_YOFFSET = l.YOFFSET;
            s.foundations.push_back(&f);
        }
        for (int k = 0; k < 8; ++k)
            flowerRow(stackKind<Gaji_RowStack>(), l.XM + 2.5 * l.XS + k * l.XS, l.YM, l.CH / 2,
                      {.max_accept = 12, .max_cards = 12});
        // The rows' drop region covers columns 2 to 10 at full height.
        setRegion(s.rows, {static_cast<int>(l.XM + 2 * l.XS), -999, static_cast<int>(l.XM + 10 * l.XS), 999999});
        s.talon = &addStack<InitialDealTalonStack>(width - l.XS, height - l.YS);
        l.defaultStackGroups();
    }
    // The first card of each rank from the bottom, never the Willow wild
    // card, goes under the rest: the foundations' base cards.
    CardList _shuffleHook(CardList cards) override {
        // Scans the shuffled cards in order. The first card of each rank, Willow's wild card
        // skipped, becomes that rank's base; all other cards keep their order. A rank with no card
        // found leaves a null slot, which the next loop skips.
        std::array<AbstractCard*, 4> base{};
        CardList rest;
        for (AbstractCard* c : cards) {
            if (!isWillowWild(c) && c->rank >= 0 && c->rank < 4 && !base[static_cast<size_t>(c->rank)])
                base[static_cast<size_t>(c->rank)] = c;
            else
                rest.push_back(c);
        }
        // The bases lead the list in rank order 0 to 3, ahead of the rest. If the talon deals from
        // the list's back, they come out last, rank 3 first, and startGame's last row sends them
        // to foundations 3, 2, 1, 0, so each foundation gets its own rank.
        CardList out;
        for (AbstractCard* c : base)
            if (c) out.push_back(c);
        out.insert(out.end(), rest.begin(), rest.end());
        return out;
    }
    void startGame() override {
        // Four cards to each of the eight rows, 32 in all, without animation.
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        const auto rows = [this](std::initializer_list<int> ids) {
            StackList out;
            for (int i : ids) out.push_back(s.rows[static_cast<size_t>(i)]);
            return out;
        };
        // Then a pyramid of 6, 4 and 2 more cards toward the outer rows. Rows 0 and 7 end with 7
        // cards, rows 1 and 6 with 6, rows 2 and 5 with 5, and rows 3 and 4 with 4: 44 cards. The
        // last four go to the foundations in reverse order.
        s.talon->dealRow({.rows = rows({0, 1, 2, 5, 6, 7})});
        s.talon->dealRow({.rows = rows({0, 1, 6, 7})});
        s.talon->dealRow({.rows = rows({0, 7})});
        s.talon->dealRow({.rows = StackList{s.foundations[3], s.foundations[2], s.foundations[1], s.foundations[0]}});
    }
    // Turns up a row's new top card after a move.
    void fillStack(Stack& stack) override { turnTopUp(stack); }
    bool shallHighlightMatch(const Stack& s1, const AbstractCard& c1, const Stack& s2,
                             const AbstractCard& c2) const override {
        // On a foundation, the same rank in a neighbouring month either way round the year: (c1 -
        // c2) mod 12 is 1 or 11, and |1 - 6| = |11 - 6| = 5. Example: Paulownia (11) and Pine (0)
        // give 11, a match.
        if (contains(s.foundations, &s1))
            return c1.rank == c2.rank && std::abs(rankMod(c1.suit - c2.suit, MONTHS) - 6) == 5;
        return AbstractFlowerGame::shallHighlightMatch(s1, c1, s2, c2);
    }
};

// ---------------------------------------------------------------------------
// Oonsoo

struct OonsooKnobs {
    // Rows on the table; the layout counts them per deck.
    int rows = 12;
    // Free cells wanted; 0 gives none.
    int reserves = 0;
    // Base rank of the rows: 0, or ANY_RANK in Oonsoo Open.
    int base_rank = 0;
};

class Oonsoo : public AbstractFlowerGame {
public:
    explicit Oonsoo(const GameInfo& gi) : AbstractFlowerGame(gi) {
        // The talon deals one card to each row at a time. Variants may swap the row kind before
        // createGame reads RowStack_Class.
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<Oonsoo_SequenceStack>();
    }
    void createGame() override {
        Layout l(*this);
        // The rows are the game's row kind, fanned by YOFFSET, with any month and the knobs' base
        // rank bound over whatever the layout passes.
        l.createGame(&Layout::oonsooLayout,
                     {.talon_class = Talon_Class,
                      .row_class = fanned(RowStack_Class, l.YOFFSET, {.suit = ANY_SUIT, .base_rank = knobs.base_rank}),
                      .reserve_class = stackKind<ReserveStack>()},
                     {.rows = knobs.rows, .reserves = knobs.reserves, .texts = true, .playcards = 20});
        // The layout shares the free cells out per deck; two decks asking
        // for one would get none.
        while (static_cast<int>(s.reserves.size()) < knobs.reserves)
            s.reserves.push_back(&addStack<ReserveStack>(l.XM, l.YM + l.YS + l.TEXT_HEIGHT +
                                                                   static_cast<double>(s.reserves.size()) * l.YS));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One face-down card to each row, then dealCards turns up a second. Twelve rows of two
        // leave 24 cards in the talon.
        s.talon->dealRow({.flip = 0});
        s.talon->dealCards();
    }
    // Every row one whole month, face up, with the talon dealt out.
    bool isGameWon() const override {
        // Won only once the talon is dealt out and every row holds four face-up cards that form a
        // sequence under the game's Strictness: loose for most variants, strict for Oonsoo Strict.
        // Twelve rows of four hold all 48 cards.
        if (!s.talon->cards.empty()) return false;
        for (const Stack* r : s.rows) {
            if (r->cards.size() != 4 || !cardsFaceUp(r->cards)) return false;
            if (!isHanafudaSequence(r->cards, Strictness, 1)) return false;
        }
        return true;
    }

protected:
    // Set in the constructors of the variants, before createGame reads it.
    OonsooKnobs knobs;
};

struct OonsooToo : Oonsoo {
    // One free cell.
    explicit OonsooToo(const GameInfo& gi) : Oonsoo(gi) { knobs.reserves = 1; }
};
struct OonsooStrict : Oonsoo {
    // Strict rows, a strict win test and two free cells.
    explicit OonsooStrict(const GameInfo& gi) : Oonsoo(gi) {
        RowStack_Class = stackKind<Hanafuda_SequenceStack>();
        knobs.reserves = 2;
        Strictness = 1;
    }
};
struct OonsooOpen : Oonsoo {
    // Empty rows may start with any rank.
    explicit OonsooOpen(const GameInfo& gi) : Oonsoo(gi) { knobs.base_rank = ANY_RANK; }
};
// Two decks, with the one free cell of Oonsoo Too.
struct OonsooTimesTwo : Oonsoo {
    // Assigning the whole struct resets the fields it does not name to their defaults, so
    // base_rank is 0 here.
    explicit OonsooTimesTwo(const GameInfo& gi) : Oonsoo(gi) { knobs = {.rows = 24, .reserves = 1}; }
};

// ---------------------------------------------------------------------------
// Pagoda

class Pagoda : public AbstractFlowerGame {
public:
    using AbstractFlowerGame::AbstractFlowerGame;

    void createGame() override {
        Layout l(*this);
        // Eleven card spacings wide, six high.
        setSize(l.XM + 11 * l.XS, 6 * l.YS);
        for (int i = 0; i < MONTHS; ++i) {
            // Three columns by four lines at the right. Foundation i sits at column i % 3 and line
            // i / 3; lines are 1.5 spacings apart to leave room for the label above each.
            const double x = l.XM + 8 * l.XS + (i % 3) * l.XS;
            const double y = 3 * l.YM + 1.5 * (i / 3) * l.YS;
            Stack& f = addStack<Pagoda_Foundation>(x, y, {.suit = i});
            // Each foundation's label sits 12 pixels above it and is made only when preview is 1
            // or below.
            if (preview <= 1) f.texts.misc = stackText(l, x + l.CW / 2, y - 12);
            s.foundations.push_back(&f);
        }
        // Twenty cells shaped like a pagoda: five on top, three below, seven eaves and five at the
        // base. The offsets lift the middle cells of each line higher.
        const auto cell = [&](double x, double y) { s.reserves.push_back(&addStack<ReserveStack>(x, y)); };
        const double top[] = {0.4, 0.25, 0, 0.25, 0.4};
        for (int k = 0; k < 5; ++k) cell(l.XM + l.XS + k * l.XS, l.YM + top[k] * l.YS);
        const double roof[] = {0.25, 0, 0.25};
        for (int k = 0; k < 3; ++k) cell(l.XM + 2 * l.XS + k * l.XS, l.YM + 1.1 * l.YS + roof[k] * l.YS);
        const double eaves[] = {0.5, 0.4, 0.25, 0, 0.25, 0.4, 0.5};
        for (int k = 0; k < 7; ++k) cell(l.XM + k * l.XS, l.YM + 2.2 * l.YS + eaves[k] * l.YS);
        for (int k = 0; k < 5; ++k) cell(l.XM + l.XS + k * l.XS, l.YM + 3.7 * l.YS);
        // One pass through the talon, four cards at a time.
        s.talon = &addStack<WasteTalonStack>(l.XM + 2.5 * l.XS, l.YM + 4.9 * l.YS, {.max_rounds = 1, .num_deal = 4});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(l.XM + 3.5 * l.XS, l.YM + 4.9 * l.YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    void updateText() override {
        // The label follows the foundation's count. Empty or full (8 cards) shows the month name,
        // 1 to 4 cards show "Rising", and 5 to 7 show "Setting". Example: after 3, 2, 1, three
        // cards give Rising.
        if (preview > 1) return;
        for (size_t i = 0; i < s.foundations.size(); ++i) {
            const Stack& f = *s.foundations[i];
            if (!f.texts.misc) continue;
            const size_t n = f.cards.size();
            std::string t;
            if (n == 0 || n == 8) t = monthName(static_cast<int>(i));
            else if (n <= 4) t = _("Rising");
            else t = _("Setting");
            f.texts.misc->config(t);
        }
    }
    void startGame() override {
        // Labels come first, so every foundation shows its month before a card moves. Then one
        // card goes to each of the 20 cells, dealt in reverse, and four to the waste, which leaves
        // 72 in the talon.
        updateText();
        startDealSample();
        s.talon->dealRow({.rows = s.reserves, .reverse = 1});
        s.talon->dealCards();
    }
    // Keeps the waste stocked after every move.
    void fillStack(Stack& stack) override { refillWaste(stack); }
};

// ---------------------------------------------------------------------------
// Matsu Kiri

class MatsuKiri : public AbstractFlowerGame {
public:
    explicit MatsuKiri(const GameInfo& gi) : AbstractFlowerGame(gi) { Hint_Class = hintKind<YukonType_Hint>(); }

    void createGame() override {
        Layout l(*this);
        // Room for eight rows and the single foundation to their right.
        setSize(3 * l.XM + 9 * l.XS, l.YM + 6 * l.YS);
        // Eight rows fanned half a card height, up to 12 cards each.
        for (int k = 0; k < 8; ++k)
            flowerRow(stackKind<Matsukiri_RowStack>(), l.XM + k * l.XS, l.YM, l.CH / 2,
                      {.max_accept = 12, .max_cards = 12});
        // The rows' region stops just past the eighth column, so drops to the right go to the
        // foundation.
        setRegion(s.rows, {-999, -999, static_cast<int>(l.XM + 8 * l.XS + 10), 999999});
        // A single foundation right of the rows, fanned a tenth of a card height so each month
        // shows.
        Stack& f = addStack<MatsuKiri_Foundation>(l.XM + 8 * l.XS + 2 * l.XM, l.YM, {.suit = ANY_SUIT});
        f.CARD_YOFFSET = l.CH / 10;
        s.foundations.push_back(&f);
        s.talon = &addStack<InitialDealTalonStack>(width - l.XS, height - l.YS);
        l.defaultStackGroups();
    }
    // Six cards to each of the eight rows, all 48.
    void startGame() override { _startDealNumRowsAndDealSingleRow(5); }
    // Turns up a row's new top card after a move.
    void fillStack(Stack& stack) override { turnTopUp(stack); }
};

// Only the rows' building turns strict; the foundation stays loose.
struct MatsuKiriStrict : MatsuKiri {
    // Strictness 1 reaches the rows through strictnessOf. The foundation and canDropCards still
    // test loosely.
    explicit MatsuKiriStrict(const GameInfo& gi) : MatsuKiri(gi) { Strictness = 1; }
};

// ---------------------------------------------------------------------------
// Great Wall

class GreatWall : public AbstractFlowerGame {
public:
    explicit GreatWall(const GameInfo& gi) : AbstractFlowerGame(gi) { Hint_Class = hintKind<YukonType_Hint>(); }

    void createGame() override {
        Layout l(*this);
        // Fifteen card spacings wide: twelve rows plus the foundation columns at each edge.
        const double w = l.XM + 15 * l.XS, h = l.YM + 6.2 * l.YS;
        setSize(w, h);
        // Four foundations at the corners: left and right edges, at the top and at mid height.
        // Foundation i takes rank i.
        const double places[4][2] = {{1.0 * l.XM, 2.0 * l.YM},
                                     {1.0 * l.XM, std::floor(h / 2) + l.YM},
                                     {w - l.XS, 2.0 * l.YM},
                                     {w - l.XS, std::floor(h / 2) + l.YM}};
        for (int i = 0; i < 4; ++i) {
            const double x = places[i][0], y = places[i][1];
            Stack& f = addStack<GreatWall_FoundationStack>(x, y, {.suit = ANY_SUIT, .base_rank = i});
            // Fanned by a twentieth of a card height, so up to 48 cards fit.
            f.CARD_YOFFSET = l.CH / 20;
            // Each foundation's label sits above it and is made only when preview is 1 or below.
            if (preview <= 1) f.texts.misc = stackText(l, x + l.CW / 2, y - l.YM);
            s.foundations.push_back(&f);
        }
        // Twelve rows between the foundations, up to 26 cards each.
        for (int k = 0; k < 12; ++k)
            flowerRow(stackKind<GreatWall_RowStack>(), l.XM + 1.5 * l.XS + k * l.XS, l.YM, l.CH / 4,
                      {.max_accept = 26, .max_cards = 26});
        setRegion(s.rows, {static_cast<int>(l.XM + 1.25 * l.XS), -999, static_cast<int>(width - 1.25 * l.XS), 999999});
        s.talon = &addStack<InitialDealTalonStack>(width / 2 - l.CW / 2, height - 1.2 * l.YS);
        l.defaultStackGroups();
    }
    // How many whole decks each foundation has done.
    void updateText() override {
        // n counts whole decks, twelve cards a round. Example: 25 cards give n = 2, so the label
        // reads "2nd Deck"; 48 cards read "Filled"; under 12 the label is empty.
        if (preview > 1) return;
        for (const Stack* f : s.foundations) {
            if (!f->texts.misc) continue;
            const size_t n = f->cards.size() / 12;
            std::string t;
            if (n == 4) t = _("Filled");
            else if (n > 0) t = std::to_string(n) + _(n == 1 ? "st" : n == 2 ? "nd" : "rd") + _(" Deck");
            f->texts.misc->config(t);
        }
    }
    void startGame() override {
        updateText();
        // Fifteen face-down rounds without animation, then one face-up round: 16 × 12 = 192, all
        // four decks.
        for (int i = 0; i < 15; ++i) s.talon->dealRow({.flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
    void fillStack(Stack& stack) override { turnTopUp(stack); }
    bool shallHighlightMatch(const Stack& s1, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        // On a foundation, the same rank in a neighbouring month. Elsewhere, any two cards one
        // rank apart match, whatever their months, as GreatWall_RowStack builds across months.
        if (contains(s.foundations, &s1))
            return c1.rank == c2.rank && std::abs(rankMod(c1.suit - c2.suit, MONTHS) - 6) == 5;
        return std::abs(c1.rank - c2.rank) == 1;
    }
};

// ---------------------------------------------------------------------------
// Hanafuda Four Winds

class FourWinds : public AbstractFlowerGame {
public:
    using AbstractFlowerGame::AbstractFlowerGame;

    void createGame() override {
        Layout l(*this);
        // Seven card spacings wide, with the compass drawn inside a margin of 3 XM.
        setSize(7 * l.XS, 5 * l.YS + 3 * l.YM);
        const double ox = 3 * l.XM, oy = l.YM;
        // Compass points: North at the top centre, East at the right, South at the bottom, West at
        // the left. Foundation i takes rank i.
        const double fdx[] = {2.5, 5, 2.5, 0}, fdy[] = {0, 2, 4, 2};
        const char* winds[] = {n_("North"), n_("East"), n_("South"), n_("West")};
        for (int i = 0; i < 4; ++i) {
            const double x = ox + fdx[i] * l.XS, y = oy + fdy[i] * l.YS;
            s.foundations.push_back(&addStack<FourWinds_Foundation>(
                x, y, {.suit = ANY_SUIT, .base_rank = i, .max_accept = 1, .max_cards = 12}));
            // The wind names are translated here, as each label is made.
            fixedText(l, x + l.CW / 2, y + l.YS + 5, _(winds[i]));
        }
        // Rows at the four corners between the winds, fanned 10 pixels, at most three cards, any
        // start rank.
        const double rdx[] = {1.25, 3.75, 3.75, 1.25}, rdy[] = {0.75, 0.75, 3, 3};
        const char* corners[] = {n_("NW"), n_("NE"), n_("SE"), n_("SW")};
        for (int i = 0; i < 4; ++i) {
            const double x = ox + rdx[i] * l.XS, y = oy + rdy[i] * l.YS;
            flowerRow(stackKind<FourWinds_RowStack>(), x, y, 10,
                      {.base_rank = ANY_RANK, .max_accept = 1, .max_cards = 3});
            fixedText(l, x + l.CW / 2, y + l.YS + 5, _(corners[i]));
        }
        // The rows' region is the inner square between the foundations.
        setRegion(s.rows, {static_cast<int>(ox + l.XS), static_cast<int>(oy + 0.65 * l.YS),
                           static_cast<int>(ox + 4 * l.XS + 5), static_cast<int>(oy + 3 * l.YS + 5)});
        // Two passes through the talon, one card at a time.
        s.talon = &addStack<WasteTalonStack>(ox + 2 * l.XS, oy + 2 * l.YS, {.max_rounds = 2, .num_deal = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(ox + 3 * l.XS, oy + 2 * l.YS);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // Only the waste gets a card; foundations and rows start empty, leaving 47 in the talon.
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override { refillWaste(stack); }
};

// ---------------------------------------------------------------------------
// Sumo

struct SumoKnobs {
    // Rows on the table.
    int rows = 8;
    // Free cells.
    int reserves = 2;
    // Cards a row is laid out to show.
    int playcards = 16;
};

class Sumo : public AbstractFlowerGame {
public:
    // The free cells make this a FreeCell-type hint.
    explicit Sumo(const GameInfo& gi) : AbstractFlowerGame(gi) { Hint_Class = hintKind<FreeCellType_Hint>(); }

    void createGame() override {
        Layout l(*this);
        l.createGame(&Layout::sumoLayout,
                     {.talon_class = stackKind<InitialDealTalonStack>(),
                      .foundation_class = {stackKind<Hanafuda_SS_FoundationStack>({.base_rank = 3})},
                      .row_class = fanned(stackKind<Hanafuda_SequenceStack>(), l.YOFFSET),
                      .reserve_class = stackKind<ReserveStack>()},
                     {.rows = knobs.rows, .reserves = knobs.reserves, .texts = false, .playcards = knobs.playcards});
    }
    void startGame() override {
        // Six cards to each of the eight rows, all 48 cards.
        _startDealNumRowsAndDealSingleRow(5);
        s.talon->dealCards();
    }

protected:
    SumoKnobs knobs;
};

class BigSumo : public Sumo {
public:
    explicit BigSumo(const GameInfo& gi) : Sumo(gi) {
        // Big Sumo returns to the default hint. Its knobs give ten rows, four free cells and room
        // for 20 cards per row.
        Hint_Class = defaultHintClass();
        knobs = {.rows = 10, .reserves = 4, .playcards = 20};
    }
    void startGame() override {
        // Nine cards to each of the ten rows, then a tenth to rows 2 to 7: two rows of 9, six of
        // 10, two of 9, 96 cards in all.
        _startDealNumRows(9);
        s.talon->dealRow({.rows = slice(s.rows, 2, 8)});
        s.talon->dealCards();
    }
};

// ---------------------------------------------------------------------------
// Samuri

struct SamuriKnobs {
    int rows = 7;
};

class Samuri : public AbstractFlowerGame {
public:
    using AbstractFlowerGame::AbstractFlowerGame;

    void createGame() override {
        Layout l(*this);
        // Foundations build each month from rank 3 down. Rows build strictly up from rank 0.
        l.createGame(&Layout::samuriLayout,
                     {.talon_class = stackKind<WasteTalonStack>({.max_rounds = 1, .num_deal = 1}),
                      .waste_class = stackKind<WasteStack>(),
                      .foundation_class = {stackKind<Hanafuda_SS_FoundationStack>({.base_rank = 3})},
                      .row_class = fanned(stackKind<Hanafuda_SequenceStack>(), l.YOFFSET)},
                     {.rows = knobs.rows, .waste = 1, .texts = true, .playcards = 21});
    }
    void startGame() override {
        const int n = static_cast<int>(s.rows.size());
        // One face-down round, two with more than one deck.
        for (int i = 0; i < (gameinfo.decks > 1 ? 2 : 1); ++i) s.talon->dealRow({.flip = 0, .frames = 0});
        // Then a face-down pyramid: while i <= n-1-i, rows i to n-1-i get one more card. For 7
        // rows the slices are 0–6, 1–5, 2–4 and 3, so row k gains min(k, 6-k) + 1. After the
        // face-up round and one card to the waste, rows hold 3,4,5,6,5,4,3 = 30 cards, leaving 48
        // - 30 - 1 = 17.
        for (int i = 0; i <= n - 1 - i; ++i)
            s.talon->dealRow({.rows = slice(s.rows, static_cast<size_t>(i), static_cast<size_t>(n - i)), .flip = 0,
                              .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    // Keeps the waste stocked after every move.
    void fillStack(Stack& stack) override { refillWaste(stack); }

protected:
    SamuriKnobs knobs;
};

struct DoubleSamuri : Samuri {
    // Eleven rows. Super Samuri inherits these and takes its deck count from gameinfo.
    explicit DoubleSamuri(const GameInfo& gi) : Samuri(gi) { knobs.rows = 11; }
};
struct SuperSamuri : DoubleSamuri {
    using DoubleSamuri::DoubleSamuri;
};

// ---------------------------------------------------------------------------
// Little Easy

struct LittleEasyKnobs {
    // Rows on the table.
    int rows = 7;
    // Cards a row is laid out to show.
    int playcards = 10;
    // Talon passes, -1 as the talon's max_rounds.
    int max_rounds = -1;
    // Cards each deal turns to the waste.
    int num_deal = 3;
};

class LittleEasy : public AbstractFlowerGame {
public:
    explicit LittleEasy(const GameInfo& gi) : AbstractFlowerGame(gi) {
        // Strict rows; Relax swaps in the loose kind before createGame reads RowStack_Class.
        RowStack_Class = stackKind<Hanafuda_SequenceStack>();
    }
    void createGame() override {
        Layout l(*this);
        // The foundations come from rankFoundation: one per rank, each taking that rank Pine to
        // Paulownia.
        l.createGame(&Layout::easyLayout,
                     {.talon_class = stackKind<WasteTalonStack>({.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal}),
                      .waste_class = stackKind<WasteStack>(), .foundation_class = {rankFoundation()},
                      .row_class = fanned(RowStack_Class, l.YOFFSET)},
                     {.rows = knobs.rows, .waste = 1, .texts = true, .playcards = knobs.playcards});
        l.createRoundText(RoundTextAt{});
    }
    void startGame() override {
        // One face-down and one face-up card per row, then one deal to the waste. Little Easy
        // keeps 48 - 14 - 3 = 31 cards in the talon.
        s.talon->dealRow({.flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override { refillWaste(stack); }

protected:
    LittleEasyKnobs knobs;
};

struct BigEasy : LittleEasy {
    // Eleven rows; the other knobs keep their defaults.
    explicit BigEasy(const GameInfo& gi) : LittleEasy(gi) { knobs.rows = 11; }
};
struct EasySupreme : LittleEasy {
    // Assigning the whole struct keeps max_rounds -1 and num_deal 3 at their defaults.
    explicit EasySupreme(const GameInfo& gi) : LittleEasy(gi) { knobs = {.rows = 11, .playcards = 14}; }
};
// One card at a time, with one pass more through the talon.
struct EasyX1 : LittleEasy {
    // One card per deal and two passes. Rows and playcards fall back to 7 and 10.
    explicit EasyX1(const GameInfo& gi) : LittleEasy(gi) { knobs = {.max_rounds = 2, .num_deal = 1}; }
};
struct Relax : EasyX1 {
    // Loose rows on top of Easy x One's talon.
    explicit Relax(const GameInfo& gi) : EasyX1(gi) { RowStack_Class = stackKind<Oonsoo_SequenceStack>(); }
};

// ---------------------------------------------------------------------------
// Just For Fun

struct JustForFunKnobs {
    // Rows on the table.
    int rows = 12;
    // Free cells.
    int reserves = 2;
    // Base rank of the rows.
    int base_rank = 0;
};

class JustForFun : public AbstractFlowerGame {
public:
    explicit JustForFun(const GameInfo& gi) : AbstractFlowerGame(gi) {
        // Strict rows; Firecracker swaps in the loose kind.
        RowStack_Class = stackKind<Hanafuda_SequenceStack>();
    }
    void createGame() override {
        Layout l(*this);
        // The rows bind the knobs' base rank; the foundations are one per rank.
        l.createGame(&Layout::funLayout,
                     {.talon_class = stackKind<InitialDealTalonStack>(), .foundation_class = {rankFoundation()},
                      .row_class = fanned(RowStack_Class, l.YOFFSET, {.base_rank = knobs.base_rank}),
                      .reserve_class = stackKind<ReserveStack>()},
                     {.rows = knobs.rows, .reserves = knobs.reserves, .texts = false, .playcards = 22});
    }
    void startGame() override {
        // 2 × decks + 1 rounds, then dealRowAvail with what is left. One deck on 12 rows: three
        // rounds and one more give 4 each, all 48. Two decks on 18 rows: five rounds use 90 cards,
        // and the six left go out one each, so six rows hold 6 and twelve hold 5, as fun() counts.
        _dealNumRows(2 * gameinfo.decks + 1);
        startDealSample();
        s.talon->dealRowAvail();
        s.talon->dealCards();
    }

protected:
    JustForFunKnobs knobs;
};

struct DoubleYourFun : JustForFun {
    // Eighteen rows and four cells; base_rank falls back to 0.
    explicit DoubleYourFun(const GameInfo& gi) : JustForFun(gi) { knobs = {.rows = 18, .reserves = 4}; }
};
// Loose runs that may start anywhere, and no free cells.
struct Firecracker : JustForFun {
    explicit Firecracker(const GameInfo& gi) : JustForFun(gi) {
        RowStack_Class = stackKind<Oonsoo_SequenceStack>();
        // Twelve rows, no cells, and empty rows open to any rank.
        knobs = {.rows = 12, .reserves = 0, .base_rank = ANY_RANK};
    }
};
struct CherryBomb : Firecracker {
    // Eighteen rows; the loose rows, no cells and any base rank stay.
    explicit CherryBomb(const GameInfo& gi) : Firecracker(gi) { knobs.rows = 18; }
};

// ---------------------------------------------------------------------------
// Paulownia

struct PaulowniaKnobs {
    // Talon passes, -1 as the talon's max_rounds.
    int max_rounds = -1;
    // Base rank of the rows.
    int base_rank = 0;
    // Cards each deal turns to the waste.
    int num_deal = 1;
};

class Paulownia : public AbstractFlowerGame {
public:
    using AbstractFlowerGame::AbstractFlowerGame;

    void createGame() override {
        Layout l(*this);
        // Eight rows under the Klondike layout. Foundations build a month from rank 3 down; rows
        // build strictly up from the knobs' base rank.
        l.createGame(&Layout::klondikeLayout,
                     {.talon_class = stackKind<WasteTalonStack>({.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal}),
                      .waste_class = stackKind<WasteStack>(),
                      .foundation_class = {stackKind<Hanafuda_SS_FoundationStack>({.base_rank = 3})},
                      .row_class = fanned(stackKind<Hanafuda_SequenceStack>(), l.YOFFSET, {.base_rank = knobs.base_rank})},
                     {.rows = 8, .waste = 1});
    }
    void startGame() override {
        // For i from 1 to 7, one face-down card to rows i onward, so row k gets k face-down cards.
        // A face-up round gives row k k + 1 cards, 36 in all. dealCards turns num_deal cards to
        // the waste: Paulownia keeps 11 in the talon, Peony 9.
        for (size_t i = 1; i < s.rows.size(); ++i) s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }

protected:
    PaulowniaKnobs knobs;
};

struct Pine : Paulownia {
    // One pass, three cards at a time; base_rank falls back to 0.
    explicit Pine(const GameInfo& gi) : Paulownia(gi) { knobs = {.max_rounds = 1, .num_deal = 3}; }
};
struct Eularia : Paulownia {
    // Empty rows may start with any rank.
    explicit Eularia(const GameInfo& gi) : Paulownia(gi) { knobs.base_rank = ANY_RANK; }
};
struct Peony : Eularia {
    // Three cards per deal.
    explicit Peony(const GameInfo& gi) : Eularia(gi) { knobs.num_deal = 3; }
};
struct Iris : Peony {
    // A single pass through the talon.
    explicit Iris(const GameInfo& gi) : Peony(gi) { knobs.max_rounds = 1; }
};

// ---------------------------------------------------------------------------
// Lesser Queue and Greater Queue

struct QueueKnobs {
    // Cards dealt to the braid.
    int braid_cards = 20;
    // Factor on YOFFSET for the braid's downward step.
    double braid_offset = 1;
};

class LesserQueue : public AbstractFlowerGame, public QueueTable {
public:
    // The hint class is set here, before the game starts.
    explicit LesserQueue(const GameInfo& gi) : AbstractFlowerGame(gi) { Hint_Class = hintKind<Queue_Hint>(); }

    void createGame() override {
        Layout l(*this);
        const int decks = gameinfo.decks;
        // Vertical step between braid cards.
        const double o = l.YOFFSET * knobs.braid_offset;
        // Tall enough for the braid: one card spacing plus braid_cards steps and text margins, but
        // never under 5.5 spacings.
        const double h = l.YM + std::max(5.5 * l.YS, l.YS + knobs.braid_cards * o + 2 * l.TEXT_MARGIN);
        setSize(l.XM + 10.5 * l.XS, h);
        // There is no base card until startGame deals one.
        base_card = nullptr;
        // The cells refill from the braid; both kinds stand among the rows.
        const double x = l.XM + 2 * l.XS, x0 = decks == 2 ? 0.5 : 0;
        double y = l.YM;
        // Two passes, top and bottom. Each pass sets decks/2 pairs of braid-fed cells, one side
        // each: 4 cells with two decks, 8 with four. The second pass lies 3 or 4 spacings lower.
        for (int twice = 0; twice < 2; ++twice) {
            for (int j = 0; j < decks / 2; ++j) {
                s.rows.push_back(&addStack<Queue_RowStack>(x + (x0 + j) * l.XS, y));
                s.rows.push_back(&addStack<Queue_RowStack>(x + (4.5 + x0 + j) * l.XS, y));
            }
            y += (decks == 2 ? 3 : 4) * l.YS;
        }
        // Free cells on both sides of the braid: 2 or 3 lines of two per side, 8 with two decks
        // and 12 with four. With the braid-fed cells, s.rows holds 12 or 20 stacks, as the dealt
        // counts say.
        for (const double bx : {x, x + 4.5 * l.XS})
            for (int i = 0; i < (decks == 2 ? 2 : 3); ++i)
                for (int k = 0; k < 2; ++k) s.rows.push_back(&addStack<Queue_ReserveStack>(bx + k * l.XS, l.YM + (1 + i) * l.YS));
        // The braid stands between the two sides. setOffsets needs the layout's metrics and the
        // knob's factor.
        Stack& b = addStack<Queue_BraidStack>(l.XM + 4.25 * l.XS, l.YM);
        static_cast<Queue_BraidStack&>(b).setOffsets(l, knobs.braid_offset);
        // braidOf finds the braid through this field.
        braid = &b;
        // Three passes through the talon, one card at a time.
        s.talon = &addStack<WasteTalonStack>(l.XM, h - l.YS, {.max_rounds = 3, .num_deal = 1});
        l.createText(*s.talon, "n");
        // The rounds label sits above the info label.
        s.talon->texts.rounds = l.createGameText({static_cast<int>(width / 2),
                                                  static_cast<int>(h - 2.5 * l.TEXT_HEIGHT - l.TEXT_MARGIN), ANCHOR_CENTER});
        s.waste = &addStack<WasteStack>(l.XM + l.XS, h - l.YS);
        l.createText(*s.waste, "n");
        // For each column j and rank i, two foundations: one in column j at the left and a
        // mirrored one at the right. They are pushed in pairs, so index 2i is column 0's left
        // foundation for rank i. Two decks give 8 foundations, four decks 16.
        for (int j = 0; j < decks / 2; ++j)
            for (int i = 0; i < 4; ++i) {
                // Each foundation holds rank i, up to 12 cards: one rank through a whole year.
                const StackArgs a{.suit = ANY_SUIT, .rank = i, .base_suit = ANY_SUIT, .base_rank = i, .mod = 12,
                                  .max_cards = 12};
                s.foundations.push_back(&addStack<Queue_Foundation>(l.XM + j * l.XS, l.YM + i * l.YS, a));
                s.foundations.push_back(&addStack<Queue_Foundation>(l.XM + j * l.XS + (9.5 - 2 * j) * l.XS, l.YM + i * l.YS, a));
            }
        if (preview <= 1) texts.info = l.createGameText({static_cast<int>(width / 2),
                                                         static_cast<int>(h - l.TEXT_MARGIN - l.TEXT_HEIGHT), ANCHOR_CENTER});
        // Stack groups are set by hand. The braid appears among the drop stacks but not the open
        // ones; foundations and rows are both.
        sg.talonstacks = {s.talon, s.waste};
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.dropstacks = {braid};
        sg.dropstacks.insert(sg.dropstacks.end(), s.rows.begin(), s.rows.end());
        sg.dropstacks.push_back(s.waste);
    }
    void startGame() override {
        startDealSample();
        // The base card and label are reset before dealing, so a new game never shows the last
        // base month.
        base_card = nullptr;
        updateText();
        // The braid cards come one deal at a time.
        for (int i = 0; i < knobs.braid_cards; ++i) s.talon->dealRow({.rows = StackList{braid}});
        // One card to each stack in s.rows: the braid-fed cells and the free cells.
        s.talon->dealRow();
        // The talon's top card becomes the base card. It is flipped and moved to the left
        // foundation of its rank, index 2 × rank. Example: a rank-2 card goes to foundation 4.
        base_card = s.talon->cards.back();
        flipMove(*s.talon);
        moveMove(1, *s.talon, *s.foundations[static_cast<size_t>(2 * base_card->rank)]);
        // Every foundation takes the base card's month as its base month.
        setBaseSuit();
        // The label now names the base month.
        updateText();
        // One card to the waste. Two decks leave 96 - 20 - 12 - 1 - 1 = 62 cards in the talon.
        s.talon->dealCards();
    }
    // The first foundation to hold two cards fixes the direction for all:
    // 1 ascending, 11 descending, 0 while none does.
    int getFoundationDir() const override {
        // The difference of the last two months, taken mod 12. Example: Pine then Plum gives (1 -
        // 0) mod 12 = 1; Pine then Paulownia gives (11 - 0) mod 12 = 11.
        for (const Stack* f : s.foundations)
            if (f->cards.size() >= 2)
                return rankMod(f->cards.back()->suit - f->cards[f->cards.size() - 2]->suit, MONTHS);
        return 0;
    }
    void updateText() override {
        // No label in preview or when none was made.
        if (preview > 1 || !texts.info) return;
        std::string t;
        if (base_card) {
            t = monthName(base_card->suit);
            const int dir = getFoundationDir();
            if (dir == 1) t += _(" Ascending");
            else if (dir == 11) t += _(" Descending");
        }
        texts.info->config(t);
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        // Any two cards of the same rank in neighbouring months match, whichever stacks they are
        // on: (c1 - c2) mod 12 is 1 or 11.
        return c1.rank == c2.rank && std::abs(rankMod(c1.suit - c2.suit, MONTHS) - 6) == 5;
    }
    // No piles are highlighted.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    // The base card is written with the saved game and read back when loading.
    void _saveGameHook(ObjectWriter& writer) override { basecard::save(writer, base_card); }
    void _loadGameHook(ObjectReader& reader) override { basecard::load(*this, reader); }
    // After a restore, the foundations' base months are set again from the restored base card.
    void _restoreGameHook(Game& loaded) override {
        base_card = basecard::restored(*this, loaded);
        setBaseSuit();
    }

protected:
    QueueKnobs knobs;
    AbstractCard* base_card = nullptr;

    void setBaseSuit() {
        // With no base card, every month is allowed again.
        for (Stack* f : s.foundations) f->cap.base_suit = base_card ? base_card->suit : ANY_SUIT;
    }
};

struct GreaterQueue : LesserQueue {
    // Forty braid cards, each step half as tall.
    explicit GreaterQueue(const GameInfo& gi) : LesserQueue(gi) { knobs = {.braid_cards = 40, .braid_offset = 0.5}; }
};

// ---------------------------------------------------------------------------
// Japanese Garden

struct JapaneseGardenKnobs {
    // Table width in card spacings.
    int width = 10;
    // Table height in card spacings, below the foundations' extra margins.
    int height = 6;
    // Rows per line.
    int xrows = 3;
    // Lines of rows.
    int yrows = 2;
    // Cards a row may hold.
    int max_cards = 6;
    // Cards a row moves and accepts at once.
    int max_move = 1;
    // Cells per line.
    int xreserves = 6;
    // Lines of cells.
    int yreserves = 2;
    // Each cell's max_accept.
    int max_reserve = 0;
    // Rounds dealt to the rows.
    int initial_deal = 6;
    // Whether the cells get a card at the start.
    bool deal_reserves = true;
};

class JapaneseGarden : public AbstractFlowerGame {
public:
    explicit JapaneseGarden(const GameInfo& gi) : AbstractFlowerGame(gi) {
        // Cautious hints. Rows build up by rank in any month, as Flower Clock's do.
        Hint_Class = hintKind<CautiousDefaultHint>();
        RowStack_Class = stackKind<FlowerClock_RowStack>();
    }
    void createGame() override {
        Layout l(*this);
        const JapaneseGardenKnobs& k = knobs;
        setSize(l.XM + k.width * l.XS, 3 * l.YM + k.height * l.YS);
        // Foundations are centred in six columns on two lines: month m at column m % 6, line m /
        // 6. Each holds four cards, from rank 3 down.
        const double fx = width / 2 + l.XM / 2 - 3 * l.XS;
        for (int m = 0; m < MONTHS; ++m)
            s.foundations.push_back(&addStack<Hanafuda_SS_FoundationStack>(
                fx + (m % 6) * l.XS, l.YM + (m / 6) * l.YS, {.suit = m, .base_rank = 3, .max_accept = 1, .max_cards = 4}));
        double y = 2 * l.YM + 2 * l.YS;
        for (int line = 0; line < k.yrows; ++line, y += l.YS)
            for (int i = 0; i < k.xrows; ++i) {
                // Rows come from RowStack_Class, spaced width/xrows apart. They fan sideways by
                // half a card width, not downward.
                Stack& r = RowStack_Class(l.XM + i * (width / k.xrows), y, *this,
                                          {.base_rank = 0, .max_move = k.max_move, .max_accept = k.max_move,
                                           .max_cards = k.max_cards});
                r.CARD_XOFFSET = l.CW / 2;
                r.CARD_YOFFSET = 0;
                s.rows.push_back(&r);
            }
        // The rows' region runs from the second card spacing down to the end of the last row line.
        setRegion(s.rows, {l.XM, 2 * l.YS, 999999, static_cast<int>(y)});
        // The cells are centred under the rows.
        const double rx = width / 2 + l.XM / 2 - (l.XS * k.xreserves) / 2;
        for (int line = 0; line < k.yreserves; ++line, y += l.YS)
            for (int i = 0; i < k.xreserves; ++i)
                s.reserves.push_back(&addStack<ReserveStack>(rx + i * l.XS, y, {.max_accept = k.max_reserve}));
        // Only tables with cells get their region.
        if (!s.reserves.empty()) setRegion(s.reserves, {l.XM, (2 + k.yrows) * l.YS, 999999, 999999});
        s.talon = &addStack<InitialDealTalonStack>(l.XM, l.YM);
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // JapaneseGarden: 6 rows × 6 = 36 cards plus 12 cells = 48. The variants' counts also add
        // to 48.
        for (int i = 0; i < knobs.initial_deal; ++i) s.talon->dealRow();
        if (knobs.deal_reserves) s.talon->dealRow({.rows = s.reserves});
        s.talon->dealCards();
    }

protected:
    JapaneseGardenKnobs knobs;
};

// The rows take cards only from one another.
struct JapaneseGardenII : JapaneseGarden {
    explicit JapaneseGardenII(const GameInfo& gi) : JapaneseGarden(gi) {
        // The rows build by rank but accept only from other rows.
        RowStack_Class = stackKind<JapaneseGarden_RowStack>();
    }
};
struct JapaneseGardenIII : JapaneseGardenII {
    explicit JapaneseGardenIII(const GameInfo& gi) : JapaneseGardenII(gi) {
        // Assigning the whole struct resets width, height, max_move, max_reserve and initial_deal
        // to their defaults: eight rows of six and no cells.
        knobs = {.xrows = 2, .yrows = 4, .max_cards = 7, .xreserves = 0, .yreserves = 0, .deal_reserves = false};
    }
};
struct SixSages : JapaneseGarden {
    explicit SixSages(const GameInfo& gi) : JapaneseGarden(gi) {
        // Six rows of eight, 48 cards, and one cell that starts empty and takes one card.
        knobs = {.xrows = 2, .yrows = 3, .max_cards = 9, .xreserves = 1, .yreserves = 1, .max_reserve = 1,
                 .initial_deal = 8, .deal_reserves = false};
    }
};
struct SixTengus : SixSages {
    explicit SixTengus(const GameInfo& gi) : SixSages(gi) {
        // Rows take runs rising by rank, two cards move at once, the table is one spacing shorter
        // and there are no cells.
        RowStack_Class = stackKind<HanafudaRK_RowStack>();
        knobs.height = 5;
        knobs.max_move = 2;
        knobs.xreserves = 0;
        knobs.yreserves = 0;
    }
};

// ---------------------------------------------------------------------------
// Hanafuda Four Seasons

class HanafudaFourSeasons : public AbstractFlowerGame {
public:
    explicit HanafudaFourSeasons(const GameInfo& gi) : AbstractFlowerGame(gi) { Hint_Class = hintKind<YukonType_Hint>(); }

    void createGame() override {
        Layout l(*this);
        // Seven spacings wide, five high.
        setSize(l.XM + 7 * l.XS, l.YM + 5 * l.YS);
        // Two lines of six rows; the wider gap after the third row splits each line in two.
        for (const double y : {1.0 * l.YM, l.YM + 2.5 * l.YS}) {
            double x = l.XM;
            for (int i = 0; i < 6; ++i) {
                flowerRow(stackKind<Samuri_RowStack>(), x, y, l.YOFFSET, {.base_rank = 0, .max_accept = 8, .max_cards = 8});
                x += l.XS + l.XM + (i == 2 ? l.XM : 0);
            }
        }
        setRegion(s.rows, {0, 0, 999999, 999999});
        // The talon lies outside the table, since it is empty after the deal.
        s.talon = &addStack<InitialDealTalonStack>(-l.XS, -l.YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // Four rounds to twelve rows: 48 cards.
        for (int i = 0; i < 4; ++i) s.talon->dealRow();
    }
    // Row k holds month k, ranks 0 to 3 in order.
    bool isGameWon() const override {
        // Won when row i holds exactly four cards of month i in strict order 0 to 3.
        for (size_t i = 0; i < s.rows.size(); ++i) {
            const CardList& cs = s.rows[i]->cards;
            if (cs.size() != 4 || cs.front()->suit != static_cast<int>(i) || !isHanafudaSequence(cs, 1, 1)) return false;
        }
        return true;
    }
};

// ---------------------------------------------------------------------------
// Wisteria

class Wisteria : public AbstractFlowerGame {
public:
    using AbstractFlowerGame::AbstractFlowerGame;

    void createGame() override {
        Layout l(*this);
        // Thirteen rows, one more than there are months.
        const int rows = 13;
        setSize(l.XM + rows * l.XS, l.YM + 6 * l.YS);
        // Foundations centred in six columns on two lines, month m at column m % 6.
        const double fx = width / 2 - 3 * l.XS;
        for (int m = 0; m < MONTHS; ++m)
            s.foundations.push_back(
                &addStack<Hanafuda_SS_FoundationStack>(fx + (m % 6) * l.XS, l.YM + (m / 6) * l.YS, {.suit = m}));
        // The foundations' region covers the top two card spacings.
        setRegion(s.foundations, {-999, -999, 999999, l.YM + 2 * l.YS}, 1);
        // An emptied row stays empty.
        for (int k = 0; k < rows; ++k)
            flowerRow(stackKind<Hanafuda_SequenceStack>({.base_rank = NO_RANK}), l.XM + k * l.XS, l.YM + 2 * l.YS,
                      l.YOFFSET);
        s.talon = &addStack<InitialDealTalonStack>(l.XS, l.YS / 2);
        l.defaultStackGroups();
    }
    // Every rank-0 card after the first card starts a new row.
    void startGame() override {
        // Cards are dealt one by one from the talon's top, four animation frames each.
        startDealSample();
        size_t current = 0;
        while (!s.talon->cards.empty()) {
            // A rank-0 card moves on to the next row only when the current row already has cards
            // and a next row exists. So the first card never skips row 0, and the thirteenth row
            // takes everything after the last switch. Example: Pine 2 and Plum 1 go to row 0, then
            // Iris 0 opens row 1.
            if (s.talon->cards.back()->rank == 0 && !s.rows[current]->cards.empty() && current + 1 < s.rows.size())
                ++current;
            s.talon->dealRow({.rows = StackList{s.rows[current]}, .frames = 4});
        }
    }
};

// ---------------------------------------------------------------------------
// Flower Arrangement

// One month of its line, from rank 3 down; `mod` carries the line's first month.
struct FlowerArrangement_TableauStack : Flower_OpenStack {
    // Builds down from rank 3, one card at a time, four cards at most.
    FlowerArrangement_TableauStack(double x, double y, Game& game, const StackArgs& args)
        : Flower_OpenStack(x, y, game,
                           args.filled({.base_rank = 3, .dir = -1, .max_move = 1, .max_accept = 1, .max_cards = 4})) {}
    // mod is 0, 4 or 8, so the lines hold months 0–3, 4–7 and 8–11.
    bool ofLine(int month) const { return month >= cap.mod && month < cap.mod + 4; }
    // A stack whose bottom is a rank 3 of its line builds that month down, so 2, 1 and 0 follow.
    // An empty stack takes only a rank-3 card of its line. Any other stack, such as one whose
    // dealt card is not a rank 3 of the line, takes nothing.
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        if (!basicAcceptsCards(from, cs)) return false;
        const AbstractCard* c = cs.front();
        if (!cards.empty() && cards.front()->rank == 3 && ofLine(top()->suit))
            return c->suit == top()->suit && c->rank == top()->rank - 1;
        return cards.empty() && c->rank == 3 && ofLine(c->suit);
    }
    ImageRef getBottomImage() const override {
        CardImages* im = game->app ? game->app->images : nullptr;
        return im ? im->getSuitBottom(ANY_SUIT) : nullptr;
    }
};

// Takes a card only once the talon is out.
struct FlowerArrangement_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from, const CardList& cs) const override {
        // Only an empty row takes a card, and only once the talon is empty. Until then, fillStack
        // refills emptied rows from the talon.
        return basicAcceptsCards(from, cs) && cards.empty() && game->s.talon->cards.empty();
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

class FlowerArrangement : public Game {
public:
    explicit FlowerArrangement(const GameInfo& gi) : Game(gi) { Hint_Class = hintKind<Tableaux_Hint>(); }

    StackList tableaux;

    void createGame() override {
        Layout l(*this);
        // The tableau fan step is a third of YOFFSET, held between 3 and 9. Example: YOFFSET 15
        // gives 5; YOFFSET 30 gives 10, held at 9.
        const int t = std::clamp(l.YOFFSET / 3, 3, 9);
        // Height of one tableau line: a card spacing plus three fan steps.
        const int th = l.YS + 3 * t;
        // Room below the tableaux for the rows.
        const int h = 9 * l.YOFFSET + l.CH * 2 / 3;
        setSize(10 * l.XS + l.XM, l.YM + 3 * th + l.YM + h);
        tableaux.clear();
        // Three lines of eight tableaux, 24 in all, one per month of two decks. Line i gets mod
        // 4i.
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 8; ++k) {
                Stack& st = addStack<FlowerArrangement_TableauStack>(l.XM + k * l.XS, l.YM + i * th, {.mod = 4 * i});
                st.CARD_XOFFSET = 0;
                st.CARD_YOFFSET = t;
                tableaux.push_back(&st);
            }
        for (int k = 0; k < 8; ++k)
            s.rows.push_back(&addStack<FlowerArrangement_RowStack>(l.XM + k * l.XS, l.YM + 3 * th + l.YM,
                                                                   {.max_move = 1, .max_accept = 1}));
        // The talon sits at the bottom right, with its count beside it.
        s.talon = &addStack<DealRowTalonStack>(l.XM + 8 * l.XS + l.XS / 2, height - l.YS);
        l.createText(*s.talon, "se");
        // Stack groups are set by hand. Tableaux and rows are both open and drop stacks; the talon
        // is the only talon stack.
        sg.openstacks = tableaux;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.talonstacks = {s.talon};
        sg.dropstacks = sg.openstacks;
    }
    void startGame() override {
        // One card to each tableau without animation, then one to each row: 24 + 8 cards, leaving
        // 64 in the talon.
        s.talon->dealRow({.rows = tableaux, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
    // An emptied row gets the talon's next card at once.
    void fillStack(Stack& stack) override {
        // Only an emptied row is refilled, and only while the talon has cards. The card is turned
        // up before it moves, under the S_FILL state.
        if (!contains(s.rows, &stack) || !stack.cards.empty() || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        flipMove(*s.talon);
        moveMove(1, *s.talon, stack);
    }
    bool isGameWon() const override {
        // Won when each of the 24 tableaux holds four cards: 24 × 4 = 96, both decks.
        return std::all_of(tableaux.begin(), tableaux.end(), [](const Stack* t) { return t->cards.size() == 4; });
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        // Same month and three ranks apart: a month's 3 and 0.
        return c1.suit == c2.suit && std::abs(c1.rank - c2.rank) == 3;
    }
    // No piles are highlighted.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
};

}  // namespace

void registerHanafudaGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Each entry gets the Hanafuda game type, twelve month suits, ranks 0 to 3 and no trumps,
    // whatever its own arguments said.
    const auto r = [](GameInfoArgs a) {
        a.game_type |= GT_HANAFUDA;
        a.suits = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        a.ranks = std::vector<int>{0, 1, 2, 3};
        a.trumps = std::vector<int>{};
        return a;
    };
    // Two cards per row with the top one face up, the rest in the talon. Cells start empty.
    const auto oonsoo = [](int rows, int talon, int cells) {
        DealtCounts d{.talon = talon, .rows = same(rows, 2), .rows_face_up = same(rows, 1)};
        if (cells) d.reserves = same(cells, 0);
        return d;
    };
    // Row k gets one or two face-down cards by deck count, plus min(k, n-1-k) + 1 from the
    // pyramid, plus one face-up card. Example: 1 deck and 7 rows give 3,4,5,6,5,4,3, total 30; the
    // talon keeps 48 - 30 - 1 = 17, with 1 in the waste.
    const auto samuri = [](int decks, int rows) {
        const int n = rows;
        DealtStacks each;
        int total = 0;
        for (int k = 0; k < n; ++k) {
            const int c = (decks > 1 ? 2 : 1) + std::min(k, n - 1 - k) + 1 + 1;
            each.each.push_back(c);
            total += c;
        }
        return DealtCounts{.talon = 48 * decks - total - 1, .waste = 1, .foundations = same(12 * decks, 0),
                           .rows = each, .rows_face_up = same(n, 1)};
    };
    // Two cards per row and waste cards off the talon. Example: easy(1, 7, 3) leaves 48 - 14 - 3 =
    // 31.
    const auto easy = [](int decks, int rows, int waste) {
        return DealtCounts{.talon = 48 * decks - 2 * rows - waste, .waste = waste, .foundations = same(4 * decks, 0),
                           .rows = same(rows, 2), .rows_face_up = same(rows, 1)};
    };
    // All cards go to the rows: per is the even share and extra the remainder. Example: 96 cards
    // on 18 rows give per 5 and extra 6, so six rows of 6 and twelve of 5. With extra 0, every row
    // gets per.
    const auto fun = [](int decks, int rows, int cells) {
        const int per = (48 * decks) / rows, extra = (48 * decks) % rows;
        DealtCounts d{.foundations = same(4 * decks, 0), .rows = same(extra, per + 1) + same(rows - extra, per)};
        if (extra == 0) d.rows = same(rows, per);
        if (cells) d.reserves = same(cells, 0);
        return d;
    };
    // Row k holds k + 1 cards, 36 in all. The talon keeps 12 minus the waste's cards.
    const auto paulownia = [](int waste) {
        return DealtCounts{.talon = 12 - waste, .waste = waste, .foundations = same(12, 0), .rows = staircase(1, 8),
                           .rows_face_up = same(8, 1)};
    };
    // Rows of each cards; cells dealt dealt_cells apiece when there are any.
    const auto garden = [](int rows, int each, int cells, int dealt_cells) {
        DealtCounts d{.foundations = same(12, 0), .rows = same(rows, each)};
        if (cells) d.reserves = same(cells, dealt_cells);
        return d;
    };
    // Game ids and names are registered with each game's deck count, redeals, skill level and
    // dealt counts, which should match what its startGame deals.
    registerTable(gm, {
        game<Oonsoo>(r({.id = 12345, .name = n_("Oonsoo"), .game_type = GT_POPULAR, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = oonsoo(12, 24, 0)})),
        game<MatsuKiri>(r({.id = 12346, .name = n_("MatsuKiri"), .game_type = GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(1, 0), .rows = same(8, 6)}})),
        game<MatsuKiriStrict>(r({.id = 12372, .name = n_("MatsuKiri Strict"), .game_type = GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(1, 0), .rows = same(8, 6)}})),
        game<Gaji>(r({.id = 12347, .name = n_("Gaji"), .game_type = GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = {7, 6, 5, 4, 4, 5, 6, 7}}})),
        game<FlowerClock>(r({.id = 12348, .name = n_("Flower Clock"), .game_type = GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(12, 0), .rows = same(8, 6)}})),
        game<Pagoda>(r({.id = 12349, .name = n_("Pagoda"), .decks = 2, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 72, .waste = 4, .foundations = same(12, 0), .reserves = same(20, 1)}})),
        game<Samuri>(r({.id = 12350, .name = n_("Samuri"), .decks = 1, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = samuri(1, 7)})),
        game<GreatWall>(r({.id = 12351, .name = n_("Great Wall"), .decks = 4, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(12, 16), .rows_face_up = same(12, 1)}})),
        game<FourWinds>(r({.id = 12352, .name = n_("Hanafuda Four Winds"), .decks = 1, .redeals = 1,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 47, .waste = 1, .foundations = same(4, 0), .rows = same(4, 0)}})),
        game<Sumo>(r({.id = 12353, .name = n_("Sumo"), .game_type = GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(12, 0), .rows = same(8, 6), .reserves = same(2, 0)}})),
        game<BigSumo>(r({.id = 12354, .name = n_("Big Sumo"), .game_type = GT_OPEN, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(24, 0), .rows = same(2, 9) + same(6, 10) + same(2, 9),
                      .reserves = same(4, 0)}})),
        game<LittleEasy>(r({.id = 12355, .name = n_("Little Easy"), .decks = 1, .redeals = -1,
            .skill_level = SL_BALANCED, .dealt = easy(1, 7, 3)})),
        game<BigEasy>(r({.id = 12356, .name = n_("Big Easy"), .decks = 2, .redeals = -1, .skill_level = SL_BALANCED,
            .dealt = easy(2, 11, 3)})),
        game<EasySupreme>(r({.id = 12357, .name = n_("Easy Supreme"), .decks = 4, .redeals = -1,
            .skill_level = SL_BALANCED, .dealt = easy(4, 11, 3)})),
        game<JustForFun>(r({.id = 12358, .name = n_("Just For Fun"), .game_type = GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = fun(1, 12, 2)})),
        game<Firecracker>(r({.id = 12359, .name = n_("Firecracker"), .game_type = GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = fun(1, 12, 0)})),
        game<EasyX1>(r({.id = 12360, .name = n_("Easy x One"), .decks = 1, .redeals = 1, .skill_level = SL_BALANCED,
            .dealt = easy(1, 7, 1)})),
        game<Relax>(r({.id = 12361, .name = n_("Relax"), .decks = 1, .redeals = 1, .skill_level = SL_BALANCED,
            .dealt = easy(1, 7, 1)})),
        game<DoubleSamuri>(r({.id = 12362, .name = n_("Double Samuri"), .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = samuri(2, 11)})),
        game<SuperSamuri>(r({.id = 12363, .name = n_("Super Samuri"), .decks = 4, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = samuri(4, 11)})),
        game<DoubleYourFun>(r({.id = 12364, .name = n_("Double Your Fun"), .game_type = GT_OPEN, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = fun(2, 18, 4)})),
        game<CherryBomb>(r({.id = 12365, .name = n_("Cherry Bomb"), .game_type = GT_OPEN, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = fun(2, 18, 0)})),
        game<OonsooToo>(r({.id = 12366, .name = n_("Oonsoo Too"), .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = oonsoo(12, 24, 1)})),
        game<OonsooStrict>(r({.id = 12367, .name = n_("Oonsoo Strict"), .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = oonsoo(12, 24, 2)})),
        game<OonsooOpen>(r({.id = 12368, .name = n_("Oonsoo Open"), .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = oonsoo(12, 24, 0)})),
        game<OonsooTimesTwo>(r({.id = 12379, .name = n_("Oonsoo Times Two"), .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = oonsoo(24, 48, 1)})),

        game<Paulownia>(r({.id = 12369, .name = n_("Paulownia"), .decks = 1, .redeals = -1,
            .skill_level = SL_BALANCED, .dealt = paulownia(1)})),
        game<LesserQueue>(r({.id = 12370, .name = n_("Lesser Queue"), .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 62, .waste = 1, .foundations = spread(8, 1), .rows = same(12, 1)}})),
        game<GreaterQueue>(r({.id = 12371, .name = n_("Greater Queue"), .decks = 4, .redeals = 2,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 130, .waste = 1, .foundations = spread(16, 1), .rows = same(20, 1)}})),
        game<JapaneseGarden>(r({.id = 12373, .name = n_("Japanese Garden"), .game_type = GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = garden(6, 6, 12, 1)})),
        game<JapaneseGardenII>(r({.id = 12374, .name = n_("Japanese Garden II"), .game_type = GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = garden(6, 6, 12, 1)})),
        game<SixSages>(r({.id = 12375, .name = n_("Six Sages"), .game_type = GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = garden(6, 8, 1, 0)})),
        game<SixTengus>(r({.id = 12376, .name = n_("Six Tengus"), .game_type = GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = garden(6, 8, 0, 0)})),
        game<JapaneseGardenIII>(r({.id = 12377, .name = n_("Japanese Garden III"), .game_type = GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = garden(8, 6, 0, 0)})),
        game<HanafudaFourSeasons>(r({.id = 12378, .name = n_("Hanafuda Four Seasons"), .game_type = GT_OPEN,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = {.rows = same(12, 4)}})),
        game<Eularia>(r({.id = 12380, .name = n_("Eularia"), .decks = 1, .redeals = -1, .skill_level = SL_BALANCED,
            .dealt = paulownia(1)})),
        game<Peony>(r({.id = 12381, .name = n_("Peony"), .decks = 1, .redeals = -1, .skill_level = SL_BALANCED,
            .dealt = paulownia(3)})),
        game<Iris>(r({.id = 12382, .name = n_("Iris"), .decks = 1, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = paulownia(3)})),
        game<Pine>(r({.id = 12383, .name = n_("Pine"), .decks = 1, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = paulownia(3)})),
        game<Wisteria>(r({.id = 12384, .name = n_("Wisteria"), .game_type = GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(12, 0), .rows = spread(13, 48)}})),
        game<FlowerArrangement>(r({.id = 12385, .name = n_("Flower Arrangement"), .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 64, .rows = same(8, 1)}})),
    });
}

}  // namespace tavro
