// The St. Helena games: piles in a frame around a block of foundations. In
// St. Helena a pile's side of the frame limits the foundations it feeds in
// the first round, and the piles are gathered and dealt again twice; Box
// Kite wraps King and Ace; in Les Quatre Coins each side pile feeds only the
// foundation beside it while the talon lasts; Regal Family starts some
// foundations from unusual ranks; in King's Audience Jacks pair with Aces and
// Queens with Kings, and the pairs go home by themselves.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// A place (a·XM + b·XS, c·YM + d·YS).
struct Place {
    // Multipliers of the margins and card steps. For example {2, 1, 1, 0} puts a stack at x = 2·XM
    // + XS and y = YM, and {3, 5, 2, 2} puts it at x = 3·XM + 5·XS and y = 2·YM + 2·YS.
    int a, b, c, d;
};

// ---------------------------------------------------------------------------
// St. Helena and Box Kite.

// Empty during play: a click gathers the piles and deals them out again.
struct StHelena_Talon : TalonStack {
    using TalonStack::TalonStack;
    // A click is offered until round reaches max_rounds. With the 3 that StHelena sets, that
    // allows two gatherings after the first deal.
    bool canDealCards() const override { return round != max_rounds && !game->isGameWon(); }
    // Gathers every pile whole onto the talon, then deals the talon out again one card at a time
    // around the rows. Returns the number of cards gathered.
    int dealCards(bool sound = false) override {
        const StackList& rows = game->s.rows;
        // Counts the gathered cards. The count decides below whether a new round starts at all.
        int gathered = 0;
        {
            // The gathering has its own deal scope, which closes before the empty check. The
            // dealing out then runs under a second scope.
            const StateScope deal(*game, S_DEAL);
            // Each pile whole, from row 0, so that row 11's top card ends on
            // top and every pile keeps its order.
            for (Stack* r : rows)
                if (!r->cards.empty()) {
                    const int n = static_cast<int>(r->cards.size());
                    // One move per pile, so the cards of a pile stay together in their order on
                    // the talon.
                    game->moveMove(n, *r, *this, 0);
                    gathered += n;
                }
        }
        // Nothing gathered means no new round is started and no card is dealt. The caller gets 0.
        if (gathered == 0) return 0;
        const StateScope deal(*game, S_DEAL);
        // The round is advanced before the cards go back out.
        game->nextRoundMove(*this);
        if (sound) game->startDealSample();
        // Cycles from row 0 until the talon is empty. For example, 40 gathered cards on 12 rows
        // give rows 0 to 3 four cards each and the other eight rows three each.
        for (std::size_t i = 0; !cards.empty(); i = (i + 1) % rows.size()) game->moveMove(1, *this, *rows[i], 4);
        if (sound) game->stopSamples();
        return gathered;
    }
};

// In the first round the top side feeds no Ace foundation and the bottom
// side no King foundation.
struct StHelena_FoundationStack : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    // Asks the base rule first, so the side restriction only narrows what a suit foundation would
    // already take.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!SS_FoundationStack::acceptsCards(from_stack, cs)) return false;
        // From the second round on, every side feeds every foundation.
        if (game->s.talon->round != 1) return true;
        // Rows 0 to 3 form the top side and rows 6 to 9 the bottom side. Rows 4, 5, 10 and 11 sit
        // on the two ends and are never restricted.
        const int r = indexIn(game->s.rows, from_stack);
        if (cap.base_rank == KING && r >= 6 && r <= 9) return false;
        if (cap.base_rank == ACE && r >= 0 && r <= 3) return false;
        return true;
    }
};

// Twelve single-card piles framing a block of eight foundations. The Kings build down in the upper
// line and the Aces build up in the lower line.
class StHelena : public Game {
public:
    explicit StHelena(const GameInfo& gi) : Game(gi) {
        // Three rounds make the two redeals that the registration gives.
        Talon_Class = stackKind<StHelena_Talon>({.max_rounds = 3});
        Foundation_Class = stackKind<StHelena_FoundationStack>();
        RowStack_Class = stackKind<UD_RK_RowStack>({.base_rank = NO_RANK});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Three margins and six card widths across; three margins and four card heights down.
        setSize(3 * XM + 6 * XS, 3 * YM + 4 * YS);
        // The ring runs clockwise from the top-left: rows 0 to 3 along the top, rows 4 and 5 down
        // the right, rows 6 to 9 along the bottom from right to left, and rows 10 and 11 up the
        // left.
        const Place places[12] = {{2, 1, 1, 0}, {2, 2, 1, 0}, {2, 3, 1, 0}, {2, 4, 1, 0}, {3, 5, 2, 1}, {3, 5, 2, 2},
                                  {2, 4, 3, 3}, {2, 3, 3, 3}, {2, 2, 3, 3}, {2, 1, 3, 3}, {1, 0, 2, 2}, {1, 0, 2, 1}};
        for (const Place& p : places) {
            // Each pile gives and takes only one card at a time.
            Stack& row = RowStack_Class(p.a * XM + p.b * XS, p.c * YM + p.d * YS, *this,
                                        {.max_move = 1, .max_accept = 1});
            squared(row);
            s.rows.push_back(&row);
        }
        // Foundations 0 to 3 are the King piles, building down by suit. Their index is their suit.
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&Foundation_Class(2 * XM + (1 + suit) * XS, 2 * YM + YS, *this,
                                                      {.suit = suit, .base_rank = KING, .dir = -1}));
        // Foundations 4 to 7 are the Ace piles, using the default base and direction, one line
        // below the King piles.
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&Foundation_Class(2 * XM + (1 + suit) * XS, 2 * YM + 2 * YS, *this, {.suit = suit}));
        // The top-left corner that the frame leaves free.
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.defaultAll();
    }
    // The first deck's Kings and Aces come off last: Kings, then Aces, by suit.
    CardList _shuffleHook(CardList cards) override {
        // The key sorts Kings before Aces and each group by suit. That order matches foundations 0
        // to 3 for the Kings and 4 to 7 for the Aces, which the final foundation row receives.
        return _shuffleHookMoveToBottom(
            cards,
            [](const AbstractCard& c) {
                return std::pair{c.deck == 0 && (c.rank == KING || c.rank == ACE), ShuffleKey{-c.rank, c.suit}};
            },
            8);
    }
    void startGame() override {
        // Seven rows and then one more give each of the twelve piles 8 cards, 96 in all, as the
        // registered FRAME_DEAL says.
        _startDealNumRowsAndDealSingleRow(7);
        // The last 8 talon cards, the Kings and Aces placed by the shuffle hook, go one to each
        // foundation.
        s.talon->dealRow({.rows = s.foundations});
    }
};

// Keeps St. Helena's layout and deal but has no redeal and no side restriction.
struct BoxKite : StHelena {
    explicit BoxKite(const GameInfo& gi) : StHelena(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        // mod 13 lets a pile continue from King to Ace and from Ace to King.
        RowStack_Class = stackKind<UD_RK_RowStack>({.base_rank = NO_RANK, .mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
};

// ---------------------------------------------------------------------------
// Les Quatre Coins: the piles build only while the talon is empty, and each
// side pile feeds only the foundation beside it until then.

struct LesQuatreCoins_RowStack : UD_RK_RowStack {
    using UD_RK_RowStack::UD_RK_RowStack;
    // While the talon holds cards, no pile accepts anything. Cards can then only go to the
    // foundations.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return game->s.talon->cards.empty() && UD_RK_RowStack::acceptsCards(from_stack, cs);
    }
};

struct LesQuatreCoins_Talon : RedealTalonStack {
    using RedealTalonStack::RedealTalonStack;
    // In the last round the talon deals only while it still has cards. In earlier rounds an empty
    // talon still answers a click, by gathering, unless the game is won.
    bool canDealCards() const override {
        if (round == max_rounds) return !cards.empty();
        return !game->isGameWon();
    }
    // An empty talon first gathers every pile card by card and starts a new round. Then each click
    // deals one card to each pile in the corner-and-side order below.
    int dealCards(bool sound = false) override {
        Game& g = *game;
        if (cards.empty()) {
            int gathered = 0;
            {
                const StateScope deal(g, S_DEAL);
                for (Stack* r : g.s.rows)
                    while (!r->cards.empty()) {
                        g.moveMove(1, *r, *this, 0);
                        g.flipMove(*this);
                        ++gathered;
                    }
                // The round advances only when something was gathered, and inside the same deal
                // scope.
                if (gathered) g.nextRoundMove(*this);
            }
        }
        // The demo plays without the deal sound.
        if (sound && !g.demo) g.startDealSample();
        StackList order;
        // Rows 0 to 3 are the corners, 4 to 7 the left column and 8 to 11 the right column. The
        // order therefore goes top-left corner, down the left column, bottom-left corner,
        // top-right corner, down the right column, bottom-right corner.
        for (const int i : {0, 4, 5, 6, 7, 2, 1, 8, 9, 10, 11, 3}) order.push_back(g.s.rows[static_cast<std::size_t>(i)]);
        // A deal can give fewer than twelve cards. From the 92-card talon, seven full deals leave
        // 8 cards, so the last deal of the round reaches only the first eight stacks of the order.
        const int n = dealRowAvail({.rows = order});
        if (sound && !g.demo) g.stopSamples();
        return n;
    }
};

struct LesQuatreCoins_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    // An empty foundation takes its base card from any pile, as does any foundation once the talon
    // is empty. Otherwise, a corner pile (index below 4) feeds any foundation, and side pile r
    // feeds only foundation r − 4. For example, row 9 feeds foundation 5, the King pile on the
    // same line.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!SS_FoundationStack::acceptsCards(from_stack, cs)) return false;
        if (cards.empty() || game->s.talon->cards.empty()) return true;
        const int r = indexIn(game->s.rows, from_stack);
        if (r < 4) return true;
        return indexIn(game->s.foundations, this) == r - 4;
    }
};

class LesQuatreCoins : public Game {
public:
    explicit LesQuatreCoins(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // One margin and seven card widths across; one margin and five card heights down.
        setSize(XM + 7 * XS, YM + 5 * YS);
        const auto row = [&](double x, double y) {
            Stack& r = addStack<LesQuatreCoins_RowStack>(x, y, {.base_rank = NO_RANK, .max_move = 1});
            squared(r);
            s.rows.push_back(&r);
        };
        // Rows 0 to 3 are the corners: top-left, top-right, bottom-left, bottom-right.
        row(XM + XS, YM);
        row(XM + 6 * XS, YM);
        row(XM + XS, YM + 4 * YS);
        row(XM + 6 * XS, YM + 4 * YS);
        // Half a card step down, so the four side piles and the foundations sit centred between
        // the corner lines.
        const auto side_y = [&](int k) { return YM + YS / 2.0 + k * YS; };
        // Rows 4 to 7 sit in column 2 and rows 8 to 11 in column 5. Side row k shares its height
        // with foundations k and k + 4.
        for (int k = 0; k < 4; ++k) row(XM + 2 * XS, side_y(k));
        for (int k = 0; k < 4; ++k) row(XM + 5 * XS, side_y(k));
        // Foundations 0 to 3 build up from the default base in column 3. Foundations 4 to 7 build
        // down from the King in column 4.
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&addStack<LesQuatreCoins_Foundation>(XM + 3 * XS, side_y(suit), {.suit = suit}));
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&addStack<LesQuatreCoins_Foundation>(XM + 4 * XS, side_y(suit),
                                                                        {.suit = suit, .base_rank = KING, .dir = -1}));
        // Three rounds give the two redeals that the registration lists.
        s.talon = &addStack<LesQuatreCoins_Talon>(XM, YM + 2 * YS, {.max_rounds = 3});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "nn");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // The talon is full, so this call gathers nothing. It deals one card to each of the twelve
        // piles, leaving the 92 cards registered for the talon.
        s.talon->dealCards();
    }
};

// ---------------------------------------------------------------------------
// Regal Family: twenty piles that build only once the talon is empty.

struct RegalFamily_RowStack : UD_SS_RowStack {
    using UD_SS_RowStack::UD_SS_RowStack;
    // Same rule as Les Quatre Coins: the piles build only once the talon is empty.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return game->s.talon->cards.empty() && UD_SS_RowStack::acceptsCards(from_stack, cs);
    }
};

class RegalFamily : public Game {
public:
    explicit RegalFamily(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // One margin and eight card widths across, to leave room for the talon to the left of the
        // ring.
        setSize(XM + 8 * XS, YM + 5 * YS);
        // Builds a 7 by 5 ring clockwise from the top-left: 7 cells along the top, 4 down the
        // right, 6 back along the bottom and 3 up the left, 20 in all.
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i <= 6; ++i) cells.emplace_back(i, 0);
        for (int j = 1; j <= 4; ++j) cells.emplace_back(6, j);
        for (int i = 5; i >= 0; --i) cells.emplace_back(i, 4);
        for (int j = 3; j >= 1; --j) cells.emplace_back(0, j);
        for (const auto& [i, j] : cells) {
            // The 1 + i shifts the whole ring one card step right of the talon.
            Stack& r = addStack<RegalFamily_RowStack>(XM + (1 + i) * XS, YM + j * YS, {.base_rank = NO_RANK, .max_move = 1});
            squared(r);
            s.rows.push_back(&r);
        }
        // Suits 0 to 2 get two foundations each, building down from the given base with wrapping.
        // The upper and lower ones alternate in the foundation list (0 upper, 1 lower, 2 upper and
        // so on).
        for (int suit = 0; suit < 3; ++suit)
            for (const int y : {YM + YS, YM + 3 * YS})
                s.foundations.push_back(&addStack<SS_FoundationStack>(
                    XM + (3 + suit) * XS, y, {.suit = suit, .base_rank = 9, .dir = -1, .mod = 13}));
        s.foundations.push_back(&addStack<SS_FoundationStack>(XM + 3 * XS, YM + 2 * YS, {.suit = 3, .mod = 13}));
        s.foundations.push_back(&addStack<SS_FoundationStack>(
            XM + 5 * XS, YM + 2 * YS, {.suit = 3, .base_rank = JACK, .dir = -1, .mod = 13}));
        // A single-pass talon that deals a card to every pile per click.
        s.talon = &addStack<DealRowTalonStack>(XM, YM + 2 * YS);
        l.createText(*s.talon, "s");
        l.defaultStackGroups();
    }
    // One card on each of the 20 piles leaves the 84 registered for the talon.
    void startGame() override { _startAndDealRow(); }
};

// ---------------------------------------------------------------------------
// King's Audience: Jacks pair with Aces and Queens with Kings of their suit;
// a pair goes home as soon as it forms, and the two to the ten follow the
// Jack down.

struct KingsAudience_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Only one face-up card at a time. An empty pile is filled only from the waste.
        if (cs.size() != 1 || !cs.front()->face_up) return false;
        if (cards.empty()) return from_stack == game->s.waste;
        const AbstractCard& t = *cards.back();
        const AbstractCard& c = *cs.front();
        if (c.suit != t.suit) return false;
        // Symmetric, so either card of a pair may lie underneath.
        const auto pairs = [&](int a, int b) { return (t.rank == a && c.rank == b) || (t.rank == b && c.rank == a); };
        return pairs(JACK, ACE) || pairs(QUEEN, KING);
    }
};

// Its first cards arrive with the pair, never from the player.
struct KingsAudience_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // An empty foundation refuses every card. Once it holds its pair, the base suit rule
        // decides.
        return !cards.empty() && SS_FoundationStack::acceptsCards(from_stack, cs);
    }
};

class KingsAudience : public Game {
public:
    explicit KingsAudience(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Three margins and six card widths across; three margins and six card heights down.
        setSize(3 * XM + 6 * XS, 3 * YM + 6 * YS);
        std::vector<Place> places;
        // Sixteen piles clockwise: four along the top, four down the right, four back along the
        // bottom, four up the left.
        for (int b = 1; b <= 4; ++b) places.push_back({2, b, 1, 0});
        for (int d = 1; d <= 4; ++d) places.push_back({3, 5, 2, d});
        for (int b = 4; b >= 1; --b) places.push_back({2, b, 3, 5});
        for (int d = 1; d <= 4; ++d) places.push_back({1, 0, 2, d});
        for (const Place& p : places) {
            Stack& r = addStack<KingsAudience_RowStack>(p.a * XM + p.b * XS, p.c * YM + p.d * YS,
                                                        {.max_move = 1, .max_accept = 1});
            squared(r);
            s.rows.push_back(&r);
        }
        // Foundations 0 to 3, one per suit, take the Queen and King pair and nothing more, hence
        // max_cards 2.
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&addStack<KingsAudience_Foundation>(2 * XM + (1 + suit) * XS, 2 * YM + YS,
                                                                        {.suit = suit, .max_cards = 2}));
        // Foundations 4 to 7 take the Ace and Jack pair and then build down to the two: Ace, Jack
        // and the nine cards from ten to two make 11.
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&addStack<KingsAudience_Foundation>(
                2 * XM + (1 + suit) * XS, 2 * YM + 4 * YS, {.suit = suit, .dir = -1, .max_cards = 11}));
        // A single pass through the talon.
        s.talon = &addStack<WasteTalonStack>(2 * (XM + XS), 2 * (YM + YS), {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(2 * (XM + XS) + XS, 2 * (YM + YS));
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    // One card on each of the 16 piles and one on the waste leave 35 in the talon.
    void startGame() override { _startAndDealRowAndCards(); }
    // First sends home every pair that has formed anywhere and refills the emptied piles. Then it
    // fills the given stack if it is still empty: the waste from the talon, or a pile from the
    // waste.
    void fillStack(Stack& stack) override {
        for (Stack* r : s.rows) {
            // A pile holds a second card only when that card pairs with the first, so two or more
            // cards here means a pair.
            if (r->cards.size() <= 1) continue;
            if (!demo) playSample("droppair", 200);
            const StateScope fill(*this, S_FILL);
            // The bottom card decides the pair's foundation. A King or Queen underneath sends both
            // cards to the upper line, and an Ace or Jack underneath to the lower line.
            const AbstractCard& lower = *r->cards.front();
            // Each suit is the index of its upper foundation, and suit + 4 the index of its lower
            // one.
            const std::size_t suit = static_cast<std::size_t>(lower.suit);
            if (lower.rank == KING || lower.rank == QUEEN) {
                r->moveMove(2, *s.foundations[suit]);
            } else if (lower.rank == ACE) {
                r->moveMove(2, *s.foundations[suit + 4]);
            } else {
                // The Ace always lies under the Jack.
                r->moveMove(1, *s.foundations[suit + 4]);
                r->moveMove(1, *s.foundations[suit + 4]);
            }
            if (r->cards.empty()) {
                // The waste is refilled from the talon first, when it has run empty, so the
                // emptied pile can still get a card.
                if (s.waste->cards.empty() && !s.talon->cards.empty()) s.talon->dealCards();
                if (!s.waste->cards.empty()) s.waste->moveMove(1, *r);
            }
        }
        // The loop may already have refilled the stack the caller named.
        if (!stack.cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        if (&stack == s.waste && !s.talon->cards.empty()) {
            s.talon->dealCards();
        } else if (contains(s.rows, &stack) && !s.waste->cards.empty()) {
            s.waste->moveMove(1, stack);
        }
    }
};

}  // namespace

void registerStHelenaGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Each foundation gets one card and each of the twelve piles eight, 8 + 96 = 104, with nothing
    // left in the talon. Box Kite deals the same.
    const DealtCounts FRAME_DEAL{.talon = 0, .foundations = same(8, 1), .rows = same(12, 8)};
    registerTable(gm, {
        game<StHelena>({.id = 302, .name = n_("St. Helena"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED, .altnames = {n_("Napoleon's Favorite"), n_("Washington's Favorite")},
            .dealt = FRAME_DEAL}),
        game<BoxKite>({.id = 408, .name = n_("Box Kite"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = FRAME_DEAL}),
        game<LesQuatreCoins>({.id = 620, .name = n_("Les Quatre Coins"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 2, .skill_level = SL_MOSTLY_SKILL,
            .altnames = {n_("Four Corners"), n_("Cornerstones"), n_("Corner Patience")},
            .dealt = {.talon = 92, .foundations = same(8, 0), .rows = same(12, 1)}}),
        game<RegalFamily>({.id = 621, .name = n_("Regal Family"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 84, .foundations = same(8, 0), .rows = same(20, 1)}}),
        game<KingsAudience>({.id = 859, .name = n_("King's Audience"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Queen's Audience")},
            .dealt = {.talon = 35, .waste = 1, .foundations = same(8, 0), .rows = same(16, 1)}}),
    });
}

}  // namespace tavro
