// The Braid family: Braid and its variants, where a long braid feeds four
// cells and the foundations go round the ranks from a dealt base card.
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
#include "engine/stacks/stackwrapper.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/basecard.h"
#include "games/family.h"

namespace tavro {

// ---------------------------------------------------------------- Braid

Braid_Foundation::Braid_Foundation(double x, double y, Game& game, const StackArgs& args)
    : AbstractFoundationStack(x, y, game, args.filled({.base_rank = NO_RANK, .dir = 0, .mod = 13, .max_move = 0})) {}

bool Braid_Foundation::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!basicAcceptsCards(from_stack, cs)) return false;
    if (cards.empty()) return true;
    const int d = game->getFoundationDir();
    if (d == 0) {
        const int step = getRankDir(CardList{cards.back(), cs.front()});
        return step == 1 || step == -1;
    }
    return rankMod(cards.back()->rank + d, cap.mod) == cs.front()->rank;
}

Braid_BraidStack::Braid_BraidStack(double x, double y, Game& game, const StackArgs& args, int sine)
    : OpenStack(x, y, game, args.filled({.max_move = 1, .max_accept = 0})) {
    const CardImages* im = game.app ? game.app->images : nullptr;
    CARD_YOFFSET = im ? im->CARD_YOFFSET : 0;
    CARD_XOFFSET = CardOffset::sequence(xSteps(im ? im->CARDW : 0, sine));
}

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

void Braid_RowStack::fillStack() {
    const auto* g = dynamic_cast<const Braid*>(game);
    Stack* braid = g ? g->braid : nullptr;
    if (!cards.empty() || !braid || braid->cards.empty()) return;
    const StateScope fill(*game, S_FILL);
    game->moveMove(1, *braid, *this);
}

bool Braid_ReserveStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    const auto* g = dynamic_cast<const Braid*>(game);
    if ((g && from_stack == g->braid) || contains(game->s.rows, from_stack)) return false;
    return ReserveStack::acceptsCards(from_stack, cs);
}

Braid::Braid(const GameInfo& gi) : BaseCard_GameMethods<Game>(gi) {
    Foundation_Classes = {stackKind<Braid_Foundation>(), stackKind<Braid_Foundation>()};
    HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
}

Braid_BraidStack& Braid::addBraid(double x, double y, int sine) {
    auto p = std::make_unique<Braid_BraidStack>(x, y, *this, StackArgs{}, sine);
    Braid_BraidStack& ref = *p;
    adoptStack(std::move(p));
    braid = &ref;
    return ref;
}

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
    base_card = nullptr;
    const int h = std::max(4 * YS + 30, YS + (knobs.BRAID_CARDS - 1) * l.YOFFSET);
    setSize(XM + (8 + decks) * XS, YM + h);

    for (const auto& [x, y] : {std::pair{XM + 0.5 * XS, YM + 0.0}, {XM + 4.5 * XS, YM + 0.0},
                               {XM + 0.5 * XS, YM + 3.0 * YS}, {XM + 4.5 * XS, YM + 3.0 * YS}})
        s.rows.push_back(&addStack<Braid_RowStack>(x, y));
    for (const int bx : {XM, XM + 4 * XS})
        for (const auto& [dx, dy] : {std::pair{0, 1}, {1, 1}, {0, 2}, {1, 2}})
            s.rows.push_back(&addStack<Braid_ReserveStack>(bx + dx * XS, YM + dy * YS));
    addBraid(XM + 5 * XS / 2, YM);

    const int ty = YM + 3 * YS / 2;
    s.talon = &addStack<WasteTalonStack>(XM + 7 * XS, ty, {.max_rounds = 3});
    l.createText(*s.talon, "s");
    l.createRoundText(*s.talon, "nn");
    s.waste = &addStack<WasteStack>(XM + 6 * XS, ty);
    l.createText(*s.waste, "s");

    for (int suit = 0; suit < 4; ++suit) {
        int x = XM + 8 * XS;
        for (const StackFactory& kind : Foundation_Classes) {
            s.foundations.push_back(&kind(x, YM + suit * YS, *this, {.suit = suit}));
            x += XS;
        }
    }
    texts.info = l.createGameText({XM + 8 * XS + decks * XS / 2, YM + 4 * YS, ANCHOR_N});
    setBraidStackGroups();
}

CardList Braid::_shuffleHook(CardList cards) {
    const int p = static_cast<int>(cards.size()) - (knobs.BRAID_CARDS + static_cast<int>(s.rows.size()) + 1);
    if (p < 0) return cards;
    int i = p;
    while (i > 0 && cards[static_cast<std::size_t>(i)]->suit >= static_cast<int>(gameinfo.suits.size())) --i;
    std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(p)]);
    return cards;
}

void Braid::startGame() {
    base_card = nullptr;
    updateText();
    startDealSample();
    for (int i = 0; i < knobs.BRAID_CARDS; ++i) s.talon->dealRow({.rows = StackList{braid}, .frames = 4});
    s.talon->dealRow({.rows = s.rows, .frames = 4});
    AbstractCard* card = s.talon->cards.back();
    base_card = card;
    flipMove(*s.talon);
    moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(gameinfo.decks * card->suit)));
    setBaseCard(card);
    updateText();
    s.talon->dealCards();
}

void Braid::updateText() {
    if (preview > 1 || !texts.info) return;
    std::string t;
    if (base_card) {
        t = knobs.RANKS.at(static_cast<std::size_t>(base_card->rank));
        const int dir = getFoundationDir();
        if (dir == 1) t += _(" Ascending");
        if (dir == -1) t += _(" Descending");
    }
    texts.info->config(t);
}

namespace {

struct LongBraid : Braid {
    explicit LongBraid(const GameInfo& gi) : Braid(gi) { knobs.BRAID_CARDS = 24; }
};

// Three decks: three foundations of each suit.
struct BigBraid : Braid {
    explicit BigBraid(const GameInfo& gi) : Braid(gi) {
        Foundation_Classes = {stackKind<Braid_Foundation>(), stackKind<Braid_Foundation>(),
                              stackKind<Braid_Foundation>()};
    }
};

// Each suit builds up from its Ace and down from its King; no base card.
struct Fort : Braid {
    explicit Fort(const GameInfo& gi) : Braid(gi) {
        knobs.BRAID_CARDS = 21;
        Foundation_Classes = {stackKind<SS_FoundationStack>(),
                              stackKind<SS_FoundationStack>({.base_rank = KING, .dir = -1})};
    }
    // The first deck's Aces and Kings come off in foundation order.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 0 && (c.rank == ACE || c.rank == KING), ShuffleKey{c.suit, c.rank}};
        });
    }
    void startGame() override {
        base_card = nullptr;
        updateText();
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        for (int i = 0; i < knobs.BRAID_CARDS; ++i) s.talon->dealRow({.rows = StackList{braid}, .frames = 4});
        s.talon->dealRow({.rows = s.rows, .frames = 4});
        s.talon->dealCards();
    }
    void _saveGameHook(ObjectWriter&) override {}
    void _loadGameHook(ObjectReader&) override {}
    void _restoreGameHook(Game&) override {}
};

}  // namespace

void registerBraidGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const auto braidDeal = [](int braid_cards, int decks) {
        return DealtCounts{.talon = 52 * 2 - braid_cards - 12 - 1 - 1 + 52 * (decks - 2),
                           .waste = 1,
                           .foundations = spread(4 * decks, 1),
                           .rows = same(12, 1),
                           .undeclared = {}};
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
    });
}

}  // namespace tavro
