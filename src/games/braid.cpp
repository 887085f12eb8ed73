// The Braid family: Braid and its variants, where a long braid feeds four
// cells and the foundations go round the ranks from a dealt base card; and
// the module's other two-deck games: Backbone, whose two long piles stay
// locked under a tail card, Casket, whose lid is refilled from a pile of
// jewels, and Well, whose talon deals to one waste fewer each round.
#include "games/braid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/basecard.h"
#include "games/family.h"

namespace tavro {

// ---------------------------------------------------------------- Braid

Braid_Foundation::Braid_Foundation(double x, double y, Game& game, const StackArgs& args)
    : AbstractFoundationStack(x, y, game, args.filled({.base_rank = NO_RANK, .dir = 0, .mod = 13, .max_move = 0})) {}

// A card first passes the base checks, and any card they let through goes onto an empty
// foundation. On a filled one, the card must follow the top card by one rank. While the game's
// direction is 0, either way is allowed. Once it is fixed, only that way is allowed, wrapping mod
// 13. For example, with d = 1, a top rank of 12 takes only rank (12 + 1) mod 13 = 0.
bool Braid_Foundation::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!basicAcceptsCards(from_stack, cs)) return false;
    if (cards.empty()) return true;
    const int d = game->getFoundationDir();
    if (d == 0) {
        // With no direction fixed, the two cards' rank direction must be a single step up or down;
        // any other result, including 0, is refused.
        const int step = getRankDir(CardList{cards.back(), cs.front()});
        return step == 1 || step == -1;
    }
    return rankMod(cards.back()->rank + d, cap.mod) == cs.front()->rank;
}

// max_accept 0 means nothing is ever built on the braid; max_move 1 lets only its top card leave.
// Without an app or images, both offsets fall to 0, so the stack can still be built.
Braid_BraidStack::Braid_BraidStack(double x, double y, Game& game, const StackArgs& args, int sine)
    : OpenStack(x, y, game, args.filled({.max_move = 1, .max_accept = 0})) {
    const CardImages* im = game.app ? game.app->images : nullptr;
    CARD_YOFFSET = im ? im->CARD_YOFFSET : 0;
    CARD_XOFFSET = CardOffset::sequence(xSteps(im ? im->CARDW : 0, sine));
}

// Returns per-card x steps, not positions. In the zigzag, the four steps sum to zero, so the fifth
// card is back in the first card's column. For card width 100 the steps are -45, 35, 55, -45,
// putting cards at 0, -45, -10, 45, 0.
std::vector<double> Braid_BraidStack::xSteps(int card_width, int sine) {
    const double cw = card_width;
    if (sine == 0) return {-0.45 * cw, 0.35 * cw, 0.55 * cw, -0.45 * cw};
    // Nine points of a sine wave, as whole pixels, and the steps between them.
    const double a = 0.4 * cw * 2 * std::numbers::pi / 9;
    std::vector<double> steps;
    double previous = 0;
    for (int k = 1; k <= 9; ++k) {
        const double xk = std::nearbyint(a * std::sin(k));
        steps.push_back(xk - previous);
        previous = xk;
    }
    return steps;
}

// Only an empty cell is refilled, and only from a non-empty braid. In a game that is not a Braid,
// the cast gives null and nothing happens.
void Braid_RowStack::fillStack() {
    const auto* g = dynamic_cast<const Braid*>(game);
    Stack* braid = g ? g->braid : nullptr;
    if (!cards.empty() || !braid || braid->cards.empty()) return;
    // Marks the move as a fill for the duration of the scope.
    const StateScope fill(*game, S_FILL);
    game->moveMove(1, *braid, *this);
}

// Refuses the braid and every stack in s.rows. Since s.rows holds both the four cells and the
// eight free cells, the waste is the remaining source in a Braid table.
bool Braid_ReserveStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    const auto* g = dynamic_cast<const Braid*>(game);
    if ((g && from_stack == g->braid) || contains(game->s.rows, from_stack)) return false;
    return ReserveStack::acceptsCards(from_stack, cs);
}

Braid::Braid(const GameInfo& gi) : BaseCard_GameMethods<Game>(gi) {
    // One entry per deck, so each suit gets two foundations and gameinfo.decks must equal this
    // count for startGame's indexing.
    Foundation_Classes = {stackKind<Braid_Foundation>(), stackKind<Braid_Foundation>()};
    HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
}

// The reference is taken before ownership moves into adoptStack, so braid still points at the live
// stack afterwards.
Braid_BraidStack& Braid::addBraid(double x, double y, int sine) {
    auto p = std::make_unique<Braid_BraidStack>(x, y, *this, StackArgs{}, sine);
    Braid_BraidStack& ref = *p;
    adoptStack(std::move(p));
    braid = &ref;
    return ref;
}

// The braid is a drop stack but not an open stack, matching its max_accept 0. The reserve group is
// left empty.
void Braid::setBraidStackGroups() {
    sg.talonstacks = {s.talon, s.waste};
    sg.openstacks = s.foundations;
    sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
    sg.dropstacks = {braid};
    sg.dropstacks.insert(sg.dropstacks.end(), s.rows.begin(), s.rows.end());
    sg.dropstacks.push_back(s.waste);
    sg.reservestacks.clear();
}

void Braid::createGame() {
    Layout l(*this);
    const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
    const int decks = gameinfo.decks;
    // Cleared before any text is built, so updateText shows nothing until a deal sets the base
    // card.
    base_card = nullptr;
    // Tall enough for either four card rows plus 30 pixels or the full fanned braid, whichever is
    // longer.
    const int h = std::max(4 * YS + 30, YS + (knobs.braid_cards - 1) * l.YOFFSET);
    setSize(XM + (8 + decks) * XS, YM + h);

    // The four cells go first into s.rows, at the corners around the braid. That keeps them at
    // indices 0 to 3, with the free cells at 4 to 11.
    for (const auto& [x, y] : {std::pair{XM + 0.5 * XS, YM + 0.0}, {XM + 4.5 * XS, YM + 0.0},
                               {XM + 0.5 * XS, YM + 3.0 * YS}, {XM + 4.5 * XS, YM + 3.0 * YS}})
        s.rows.push_back(&addStack<Braid_RowStack>(x, y));
    // Two 2×2 blocks of free cells, at columns 0 to 1 and 4 to 5, on card rows 1 and 2.
    for (const int bx : {XM, XM + 4 * XS})
        for (const auto& [dx, dy] : {std::pair{0, 1}, {1, 1}, {0, 2}, {1, 2}})
            s.rows.push_back(&addStack<Braid_ReserveStack>(bx + dx * XS, YM + dy * YS));
    // Column 2.5 centres the braid between the two free-cell blocks.
    addBraid(XM + 5 * XS / 2, YM);

    const int ty = YM + 3 * YS / 2;
    // Three rounds, matching redeals = 2 in the registration table.
    s.talon = &addStack<WasteTalonStack>(XM + 7 * XS, ty, {.max_rounds = 3});
    l.createText(*s.talon, "s");
    l.createRoundText(*s.talon, "nn");
    s.waste = &addStack<WasteStack>(XM + 6 * XS, ty);
    l.createText(*s.waste, "s");

    // The suit loop is outer, so s.foundations runs suit by suit. The first foundation of a suit
    // sits at index decks × suit; for example, suit 2 with two decks gives index 4.
    for (int suit = 0; suit < 4; ++suit) {
        int x = XM + 8 * XS;
        for (const StackFactory& kind : Foundation_Classes) {
            s.foundations.push_back(&kind(x, YM + suit * YS, *this, {.suit = suit}));
            x += XS;
        }
    }
    // Centred under the foundation columns and anchored north, below the four foundation rows.
    texts.info = l.createGameText({XM + 8 * XS + decks * XS / 2, YM + 4 * YS, ANCHOR_N});
    setBraidStackGroups();
}

CardList Braid::_shuffleHook(CardList cards) {
    // Counting from the last card, which startGame treats as the talon's top, p is the card left
    // on top after the braid and the cells are dealt. For 104 cards, 20 braid cards and 12 cells,
    // p = 104 − 33 = 71.
    const int p = static_cast<int>(cards.size()) - (knobs.braid_cards + static_cast<int>(s.rows.size()) + 1);
    // Too few cards for a base card: the order is kept.
    if (p < 0) return cards;
    int i = p;
    while (i > 0 && cards[static_cast<std::size_t>(i)]->suit >= static_cast<int>(gameinfo.suits.size())) --i;
    // The first suitable card found changes places with the card at p.
    std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(p)]);
    return cards;
}

// The order matters: braid first, one card per pass, then one card to each of the twelve rows. The
// talon's top card is then the base card the shuffle hook placed.
void Braid::startGame() {
    base_card = nullptr;
    updateText();
    startDealSample();
    for (int i = 0; i < knobs.braid_cards; ++i) s.talon->dealRow({.rows = StackList{braid}, .frames = 4});
    s.talon->dealRow({.rows = s.rows, .frames = 4});
    AbstractCard* card = s.talon->cards.back();
    // Recorded before the move so that the following updateText shows its rank.
    base_card = card;
    flipMove(*s.talon);
    // The first foundation of the base card's suit; .at throws if the foundations are fewer than
    // decks × 4.
    moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(gameinfo.decks * card->suit)));
    setBaseCard(card);
    updateText();
    // Turns the first waste card.
    s.talon->dealCards();
}

// A direction of 0 means no foundation has yet fixed one, so nothing is appended.
std::string directionText(const Game& game) {
    const int dir = game.getFoundationDir();
    if (dir == 1) return _(" Ascending");
    if (dir == -1) return _(" Descending");
    return {};
}

void Braid::updateText() {
    // Skipped for deep previews and for tables built without an info text.
    if (preview > 1 || !texts.info) return;
    // The rank indexes knobs.ranks with .at, so a deck whose ranks outrun that list throws here.
    texts.info->config(base_card ? knobs.ranks.at(static_cast<std::size_t>(base_card->rank)) + directionText(*this)
                                 : std::string());
}

namespace {

struct LongBraid : Braid {
    // Only the braid length changes; createGame's height formula grows the table to fit it.
    explicit LongBraid(const GameInfo& gi) : Braid(gi) { knobs.braid_cards = 24; }
};

// Three decks: three foundations of each suit.
struct BigBraid : Braid {
    // Three entries per suit widen the table by one column and make startGame use index 3 × suit.
    explicit BigBraid(const GameInfo& gi) : Braid(gi) {
        Foundation_Classes = {stackKind<Braid_Foundation>(), stackKind<Braid_Foundation>(),
                              stackKind<Braid_Foundation>()};
    }
};

// Each suit builds up from its Ace and down from its King; no base card.
struct Fort : Braid {
    explicit Fort(const GameInfo& gi) : Braid(gi) {
        // Fort never sets a base card, so its info text stays empty.
        knobs.braid_cards = 21;
        Foundation_Classes = {stackKind<SS_FoundationStack>(),
                              stackKind<SS_FoundationStack>({.base_rank = KING, .dir = -1})};
    }
    // The first deck's Aces and Kings come off in foundation order.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 0 && (c.rank == ACE || c.rank == KING), ShuffleKey{c.suit, c.rank}};
        });
    }
    // The foundations are filled first, with no animation frames, before the deal sound starts. No
    // base card is turned, unlike Braid::startGame.
    void startGame() override {
        base_card = nullptr;
        updateText();
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        for (int i = 0; i < knobs.braid_cards; ++i) s.talon->dealRow({.rows = StackList{braid}, .frames = 4});
        s.talon->dealRow({.rows = s.rows, .frames = 4});
        s.talon->dealCards();
    }
    // Fort's base_card stays null, so these hooks write, read and restore nothing.
    void _saveGameHook(ObjectWriter&) override {}
    void _loadGameHook(ObjectReader&) override {}
    void _restoreGameHook(Game&) override {}
};

// ---------------------------------------------------------------- Backbone

// A backbone pile: locked, in every way, while the tail card lies between
// the two piles.
struct Backbone_BraidStack : OpenStack {
    // max_accept 0: cards only leave a pile, never join it.
    Backbone_BraidStack(double x, double y, Game& game, const StackArgs& args = {})
        : OpenStack(x, y, game, args.filled({.max_accept = 0})) {
        const CardImages* im = game.app ? game.app->images : nullptr;
        CARD_YOFFSET = im ? im->CARD_YOFFSET : 0;
    }
    // Reserve 2 is the tail card. The size check covers calls made before all three reserves
    // exist.
    bool basicIsBlocked() const override {
        const StackList& r = game->s.reserves;
        return r.size() > 2 && !r[2]->cards.empty();
    }
    // Blocking also stops a face-down card being turned while the tail remains.
    bool canFlipCard() const override { return !basicIsBlocked() && OpenStack::canFlipCard(); }
    std::string getHelp() const override { return _("Reserve. No building."); }
};

// Eight rows, and eleven cards in each long pile.
struct BackboneKnobs {
    int rows = 8;
    int reserve_cards = 11;
};

class Backbone : public Game {
public:
    explicit Backbone(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    // Width is rows + 2 columns: with 8 rows, the left row block is columns 0 to 3 and the right
    // one 6 to 9. With 10 rows, they are 0 to 4 and 7 to 11.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, YO = l.YOFFSET;
        const int rows = knobs.rows;
        const int W = XM + (rows + 2) * XS;
        const int H = std::max(YM + 3 * XS + 10 * YO, YM + 2 * YS + knobs.reserve_cards * YO + l.TEXT_HEIGHT);
        setSize(W, H);
        for (int i = 0; i < 4; ++i) {
            // s.foundations alternates a left and a right foundation per suit. The left group is
            // shifted (rows − 8) / 2 columns: 0 for 8 rows, 1 for 10.
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + (rows - 8) * XS / 2 + i * XS, YM, {.suit = i}));
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + (rows / 2 + 2) * XS + i * XS, YM, {.suit = i}));
        }
        // For 8 rows the two piles sit in columns 4 and 5, in the gap between the row blocks. The
        // tail goes half a column right of the first pile, below the last pile card.
        const int bx = XM + rows * XS / 2;
        s.reserves.push_back(&addStack<Backbone_BraidStack>(bx, YM));
        s.reserves.push_back(&addStack<Backbone_BraidStack>(bx + XS, YM));
        // Pushed third, so it is reserves[2], the stack basicIsBlocked tests.
        s.reserves.push_back(
            &addStack<BasicRowStack>(XM + (rows + 1) * XS / 2, YM + knobs.reserve_cards * YO, {.max_accept = 0}));
        for (int i = 0; i < rows / 2; ++i)
            s.rows.push_back(&addStack<SS_RowStack>(XM + i * XS, YM + YS, {.max_move = 1}));
        for (int i = 0; i < rows / 2; ++i)
            s.rows.push_back(&addStack<SS_RowStack>(XM + (rows / 2 + 2) * XS + i * XS, YM + YS, {.max_move = 1}));
        s.talon = &addStack<WasteTalonStack>(bx, H - YS, {.max_rounds = 1});
        l.createText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(bx + XS, H - YS);
        l.createText(*s.waste, "n");
        l.defaultStackGroups();
    }
    void startGame() override {
        const StackList piles = slice(s.reserves, 0, 2);
        // reserve_cards − 1 passes to the two piles, then one pass to all three. Each pile ends
        // with reserve_cards cards and the tail with one, matching backboneDeal.
        for (int i = 0; i < knobs.reserve_cards - 1; ++i) s.talon->dealRow({.rows = piles, .frames = 0});
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        _startAndDealRow();
        s.talon->dealCards();
    }

protected:
    // Protected so that subclass constructors can change rows and reserve_cards before createGame
    // reads them.
    BackboneKnobs knobs;
};

struct BackbonePlus : Backbone {
    explicit BackbonePlus(const GameInfo& gi) : Backbone(gi) { knobs.rows = 10; }
};

struct SmallBackbone : Backbone {
    explicit SmallBackbone(const GameInfo& gi) : Backbone(gi) { knobs.reserve_cards = 9; }
};

// ---------------------------------------------------------------- Casket

// The jewels lie face down; only the game's refill takes them.
struct JewelsStack : OpenStack {
    using OpenStack::OpenStack;
    // The player can never turn a jewel; Casket::fillStack turns it itself.
    bool canFlipCard() const override { return false; }
    std::string getHelp() const override { return _("Reserve. No building."); }
};

class Casket;

// An empty row takes no card straight from the lid.
struct Casket_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    // Defined after Casket, because it needs the lid list.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// Waste cards only, one at a time, as many as come.
struct Casket_Reserve : ReserveStack {
    using ReserveStack::ReserveStack;
    // The base rules apply first, so max_accept still limits the count.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return ReserveStack::acceptsCards(from_stack, cs) && from_stack == game->s.waste;
    }
};

// When nothing else moves, the waste card goes to the reserve its rank
// suggests: low, middle or high cards.
class Casket_Hint : public CautiousDefaultHint {
public:
    using CautiousDefaultHint::CautiousDefaultHint;
    // Adds a hint only when the base search found nothing, the waste has a card and three reserves
    // exist. Ranks 0 to 3 go to reserve 0, 4 to 7 to reserve 1, and 8 and up to reserve 2; rank 9
    // goes to reserve 2.
    void computeHints() override {
        CautiousDefaultHint::computeHints();
        Stack* waste = game.s.waste;
        if (!hints.empty() || !waste || waste->cards.empty() || game.s.reserves.size() < 3) return;
        const int r = waste->cards.back()->rank;
        addHint(5000, 1, *waste, game.s.reserves.at(r < 4 ? 0 : r < 8 ? 1 : 2));
    }
};

class Casket : public Game {
public:
    explicit Casket(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Casket_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    // Set in createGame; fillStack dereferences it without a null check.
    Stack* jewels = nullptr;
    StackList lid;

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 4.5 * YS);
        // Five lid stacks in an arch over columns 2.5 to 6.5, higher at the centre. max_accept 0
        // keeps them play-from only.
        for (const auto& [dx, dy] : {std::pair{0.0, 0.5}, {1.0, 0.25}, {2.0, 0.0}, {3.0, 0.25}, {4.0, 0.5}})
            lid.push_back(&addStack<BasicRowStack>(XM + 2.5 * XS + dx * XS, YM + dy * YS, {.max_accept = 0}));
        // Eight rows around the jewels: columns 3 and 6 on the first two rows of the box, then
        // columns 3 to 6 along its bottom.
        for (const auto& [dx, dy] : {std::pair{0, 0}, {3, 0}, {0, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}}) {
            Stack& row = addStack<Casket_RowStack>(XM + 3 * XS + dx * XS, YM + 1.5 * YS + dy * YS, {.max_move = 1});
            row.CARD_YOFFSET = 0;
            s.rows.push_back(&row);
        }
        for (int i = 0; i < 3; ++i) {
            // Three unlimited reserves down column 0, one per rank band of Casket_Hint.
            Stack& r = addStack<Casket_Reserve>(XM, YM + 1.5 * YS + i * YS, {.max_cards = UNLIMITED_CARDS});
            l.createText(r, "ne");
            s.reserves.push_back(&r);
        }
        // Two foundations per suit, in columns 8 and 9 on the suit's row.
        for (int j = 0; j < 4; ++j)
            for (int c = 0; c < 2; ++c)
                s.foundations.push_back(&addStack<SS_FoundationStack>(XM + (8 + c) * XS, YM + j * YS, {.suit = j}));
        jewels = &addStack<JewelsStack>(XM + 4.5 * XS, YM + 2 * YS);
        l.createText(*jewels, "s");
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        // max_cards 1: only the latest talon card can be played.
        s.waste = &addStack<WasteStack>(XM + XS, YM, {.max_cards = 1});
        sg.talonstacks = {s.talon, s.waste};
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.openstacks.insert(sg.openstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.dropstacks = lid;
        sg.dropstacks.insert(sg.dropstacks.end(), s.rows.begin(), s.rows.end());
        sg.dropstacks.push_back(s.waste);
        sg.dropstacks.insert(sg.dropstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.reservestacks = s.reserves;
    }
    void startGame() override {
        // Thirteen face-down jewels, dealt before the sound starts.
        for (int i = 0; i < 13; ++i) s.talon->dealRow({.rows = StackList{jewels}, .flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealToStacksOrFoundations(lid);
        s.talon->dealToStacksOrFoundations(s.rows);
        s.talon->dealCards();
    }
    // Only an empty lid stack is refilled, while jewels remain. The top jewel is flipped before
    // moving, since the player can never flip it.
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(lid, &stack) || jewels->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        flipMove(*jewels);
        moveMove(1, *jewels, stack);
    }
};

bool Casket_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!SS_RowStack::acceptsCards(from_stack, cs)) return false;
    const auto* g = dynamic_cast<const Casket*>(game);
    // A non-empty row, or a game that is not a Casket, adds no restriction.
    return !cards.empty() || !g || !contains(g->lid, from_stack);
}

// ---------------------------------------------------------------- Well

class Well;

// Gathers the wastes back when empty, then deals to one waste fewer each round.
struct Well_TalonStack : DealRowRedealTalonStack {
    using DealRowRedealTalonStack::DealRowRedealTalonStack;
    bool canDealCards() const override;
    int dealCards(bool sound = false) override;
};

class Well : public Game {
public:
    explicit Well(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    // The five wastes, left to right; dealCards serves a leading slice of this list.
    StackList wastes;

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, TH = l.TEXT_HEIGHT;
        setSize(3 * XM + 6 * XS, YM + 6 * YS + 3 * TH);
        // Five rounds, matching redeals = 4.
        s.talon = &addStack<Well_TalonStack>(XM, YM, {.max_rounds = 5});
        l.createText(*s.talon, "s");
        for (int i = 0; i < 5; ++i) {
            Stack& w = addStack<WasteStack>(XM + XS + i * XS, YM);
            l.createText(w, "s", 0, 0, "%D");
            wastes.push_back(&w);
        }
        // Suits 0 to 3 sit at the right-top, left-bottom, right-bottom and left-top corners. Each
        // builds down from King, 26 cards for a suit's two decks.
        const double fx = XM + 1.5 * XS, fy = YM + 1.5 * YS + 2 * TH;
        int suit = 0;
        for (const auto& [dx, dy] : {std::pair{3, 0}, {0, 3}, {3, 3}, {0, 0}})
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                fx + dx * XS, fy + dy * YS,
                {.suit = suit++, .base_rank = KING, .dir = -1, .mod = 13, .max_move = 0, .max_cards = 26}));
        const int rx = XM + XS, ry = YM + YS + 2 * TH;
        const char* row_anchors[] = {"w", "n", "e", "s"};
        int k = 0;
        // Cross rows west, north, east and south of the centre, each labelled on its outer side.
        // Row i is s.rows[i], which fillStack pairs with reserve i.
        for (const auto& [dx, dy] : {std::pair{0, 2}, {2, 0}, {4, 2}, {2, 4}}) {
            Stack& row = addStack<SS_RowStack>(rx + dx * XS, ry + dy * YS, {.dir = 1, .mod = 13, .max_move = 1});
            row.CARD_YOFFSET = 0;
            l.createText(row, row_anchors[k++]);
            s.rows.push_back(&row);
        }
        // The well is s.rows[4], built up from Ace. fillStack never refills it.
        Stack& well = addStack<SS_RowStack>(XM, ry, {.base_rank = ACE, .dir = 1, .mod = 13, .max_move = 1});
        well.CARD_YOFFSET = 0;
        s.rows.push_back(&well);
        const int qx = XM + 2 * XS, qy = YM + 2 * YS + 2 * TH;
        const char* reserve_anchors[] = {"e", "s", "w", "n"};
        k = 0;
        // Reserve i lies one step inward from row i. Reserve 0 sits at column 2, beside row 0 at
        // column 1, on the same line.
        for (const auto& [dx, dy] : {std::pair{0, 1}, {1, 0}, {2, 1}, {1, 2}}) {
            Stack& r = addStack<OpenStack>(qx + dx * XS, qy + dy * YS);
            l.createText(r, reserve_anchors[k++]);
            s.reserves.push_back(&r);
        }
        sg.talonstacks = {s.talon};
        sg.talonstacks.insert(sg.talonstacks.end(), wastes.begin(), wastes.end());
        sg.openstacks = s.foundations;
        sg.openstacks.insert(sg.openstacks.end(), s.rows.begin(), s.rows.end());
        sg.dropstacks = s.rows;
        sg.dropstacks.insert(sg.dropstacks.end(), wastes.begin(), wastes.end());
        sg.dropstacks.insert(sg.dropstacks.end(), s.reserves.begin(), s.reserves.end());
        sg.reservestacks = s.reserves;
    }
    void startGame() override {
        // Forty face-up cards, ten per reserve, and one card each to the four cross rows.
        // dealCards then serves five wastes, leaving 104 − 40 − 4 − 5 = 55, as registered.
        for (int i = 0; i < 10; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 0, 4)});
        s.talon->dealCards();
    }
    // A cross row emptied takes the top card of the reserve inside it.
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty()) return;
        // Only indices 0 to 3 are checked, so only the cross rows are refilled. The match is by
        // identity with s.rows[i].
        for (std::size_t i = 0; i < 4 && i < s.reserves.size(); ++i) {
            if (s.rows[i] != &stack || s.reserves[i]->cards.empty()) continue;
            const StateScope fill(*this, S_FILL);
            moveMove(1, *s.reserves[i], stack);
        }
    }
};

// With cards left it can always deal. When empty, a redeal needs a round to spare and at least one
// waste card to gather.
bool Well_TalonStack::canDealCards() const {
    if (!cards.empty()) return true;
    const auto* g = dynamic_cast<const Well*>(game);
    if (!g || round == max_rounds) return false;
    return std::any_of(g->wastes.begin(), g->wastes.end(), [](const Stack* w) { return !w->cards.empty(); });
}

int Well_TalonStack::dealCards(bool sound) {
    auto* g = dynamic_cast<Well*>(game);
    if (!g) return 0;
    // Animation sound plays only when requested and enabled in the app's options.
    const bool animated = sound && game->app && game->app->opt && game->app->opt->animations;
    if (animated) game->startDealSample();
    int n = 0;
    if (cards.empty()) {
        // An empty talon first gathers the wastes back and advances the round, so this deal uses
        // the new round number.
        n += _redeal(g->wastes, false, 3);
        game->nextRoundMove(*this);
    }
    // 6 − round wastes, never fewer than zero. At round 2, the first four wastes get a card each
    // and the fifth gets none.
    const std::size_t serve = static_cast<std::size_t>(std::max(0, 6 - round));
    // Deals only while cards last. n totals the gathered and dealt cards.
    n += dealRowAvail({.rows = slice(g->wastes, 0, serve), .frames = 4});
    if (animated) game->stopSamples();
    return n;
}

}  // namespace

void registerBraidGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Two decks hold 104 cards, minus the braid, the 12 cells, the base card and one waste card,
    // plus 52 per extra deck. Braid gives 70 and Big Braid 122.
    const auto braidDeal = [](int braid_cards, int decks) {
        return DealtCounts{.talon = 52 * 2 - braid_cards - 12 - 1 - 1 + 52 * (decks - 2),
                           .waste = 1,
                           .foundations = spread(4 * decks, 1),
                           .rows = same(12, 1),
                           .undeclared = {}};
    };
    // For 8 rows and 11 cards: 104 − 22 − 1 − 8 − 1 = 72.
    const auto backboneDeal = [](int rows, int reserve_cards) {
        return DealtCounts{.talon = 104 - 2 * reserve_cards - 1 - rows - 1, .waste = 1,
                           .foundations = same(8, 0), .rows = same(rows, 1),
                           .reserves = {reserve_cards, reserve_cards, 1}};
    };
    registerTable(gm, {
        game<Braid>({.id = 12, .name = n_("Braid"), .game_type = GT_NAPOLEON, .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED, .altnames = {n_("Der Zopf"), n_("Plait"), n_("Pigtail")},
            .dealt = braidDeal(20, 2)}),
        game<LongBraid>({.id = 175, .name = n_("Long Braid"), .game_type = GT_NAPOLEON, .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED, .altnames = {n_("Der lange Zopf")}, .dealt = braidDeal(24, 2)}),
        game<Fort>({.id = 358, .name = n_("Fort"), .game_type = GT_NAPOLEON, .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 104 - 8 - 21 - 12 - 1, .waste = 1, .foundations = same(8, 1), .rows = same(12, 1)}}),
        game<BigBraid>({.id = 510, .name = n_("Big Braid"), .game_type = GT_NAPOLEON | GT_ORIGINAL, .decks = 3,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = braidDeal(20, 3)}),
        game<Backbone>({.id = 376, .name = n_("Backbone"), .game_type = GT_NAPOLEON, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = backboneDeal(8, 11)}),
        game<BackbonePlus>({.id = 377, .name = n_("Backbone +"), .game_type = GT_NAPOLEON, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = backboneDeal(10, 11)}),
        game<SmallBackbone>({.id = 824, .name = n_("Small Backbone"), .game_type = GT_NAPOLEON, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = backboneDeal(8, 9)}),
        game<Casket>({.id = 694, .name = n_("Casket"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.talon = anyCounts(1), .waste = 1, .foundations = anyCounts(8), .rows = same(8, 1),
                      .reserves = same(3, 0)}}),
        game<Well>({.id = 717, .name = n_("Well"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 4,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 55, .foundations = same(4, 0), .rows = same(4, 1) + same(1, 0),
                      .reserves = same(4, 10)}}),
    });
}

}  // namespace tavro
