// The Windmill games: a talon and a waste played onto small figures of
// single-card cells and foundations. Windmill and Dutch Solitaire have a
// centre foundation with four more between the arms of a cross of cells;
// Napoleon's Tomb builds its centre down in sixes; Corners and its variants
// put a foundation at each corner of a cross of five cells; Simplicity has
// twelve rows between four corner foundations.
#include <algorithm>
#include <array>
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
#include "games/basecard.h"
#include "games/family.h"
#include "games/golf.h"

namespace tavro {
namespace {

// Regardless of suit; a foundation from the Ace shows the Ace's letter.
struct Windmill_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    ImageRef getBottomImage() const override {
        if (cap.base_rank == ACE) return _getLetterImage();
        return RK_FoundationStack::getBottomImage();
    }
};

// A cell of one card, filled only from the waste.
struct Windmill_RowStack : WasteReserveStack {
    using WasteReserveStack::WasteReserveStack;
};

struct DutchSolitaire_RowStack : UD_RK_RowStack {
    using UD_RK_RowStack::UD_RK_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

struct GridPlace {
    double column, line;
};

struct WindmillKnobs {
    // The centre foundation's kind, then the four others'.
    std::array<StackFactory, 2> foundation_classes;
    std::vector<GridPlace> foundations_layout;
    std::vector<GridPlace> rows_layout;
    // Emptied cells and waste refill at once.
    bool fill_stack = true;
    int card_x_space = 20;
};

// Windmill: the centre builds up from the Ace four times round, the corners
// down from the King; cells are refilled from the waste at once, and every
// card goes home by the player's hand.
class Windmill : public Game {
public:
    explicit Windmill(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<Windmill_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        knobs = {.foundation_classes = {stackKind<Windmill_Foundation>({.mod = 13, .max_cards = 52, .min_cards = 1}),
                                        stackKind<Windmill_Foundation>({.base_rank = KING, .dir = -1})},
                 .foundations_layout = {{1, 0.6}, {3, 0.6}, {1, 3.4}, {3, 3.4}},
                 .rows_layout = {{2, 0}, {2, 1}, {0, 2}, {1, 2}, {3, 2}, {4, 2}, {2, 3}, {2, 4}}};
    }
    void createGame() override {
        Layout l(*this, {.card_x_space = knobs.card_x_space});
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        double max_x = 0, max_y = 0;
        for (const auto* places : {&knobs.foundations_layout, &knobs.rows_layout})
            for (const GridPlace& p : *places) {
                max_x = std::max(max_x, p.column);
                max_y = std::max(max_y, p.line);
            }
        setSize((3 + max_x) * XS + XM, (1 + max_y) * YS + 2 * YM);
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(XM + XS, YM);
        l.createText(*s.waste, "s");
        const double x0 = XM + 2 * XS, y0 = YM;
        for (const GridPlace& p : knobs.rows_layout) {
            Stack& row = RowStack_Class(x0 + p.column * XS, y0 + p.line * YS, *this);
            squared(row);
            s.rows.push_back(&row);
        }
        s.foundations.push_back(&knobs.foundation_classes[0](x0 + 2 * XS, y0 + 2 * YS, *this, {.suit = ANY_SUIT}));
        for (const GridPlace& p : knobs.foundations_layout)
            s.foundations.push_back(
                &knobs.foundation_classes[1](x0 + p.column * XS, y0 + p.line * YS, *this, {.suit = ANY_SUIT}));
        l.defaultStackGroups();
    }
    // The first deck's Ace of Clubs starts the centre.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) { return std::pair{c.id == 0, ShuffleKey{}}; });
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = StackList{s.foundations.front()}});
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        if (!knobs.fill_stack || !stack.cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        if (&stack == s.waste) {
            if (!s.talon->cards.empty()) s.talon->dealCards();
        } else if (contains(s.rows, &stack) && !s.waste->cards.empty()) {
            s.waste->moveMove(1, stack);
        }
    }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    AutoStacks getAutoStacks() const override { return {{}, {}, {}}; }

protected:
    WindmillKnobs knobs;
};

// Five foundations up or down regardless of suit without end; the rows
// build up or down and take any card when empty; nothing is refilled.
struct DutchSolitaire : Windmill {
    explicit DutchSolitaire(const GameInfo& gi) : Windmill(gi) {
        RowStack_Class = stackKind<DutchSolitaire_RowStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        const StackFactory black_hole =
            stackKind<BlackHole_Foundation>({.suit = ANY_SUIT, .mod = 13, .max_cards = UNLIMITED_CARDS, .min_cards = 1});
        knobs = {.foundation_classes = {black_hole, black_hole},
                 .foundations_layout = {{1, 1}, {3, 1}, {1, 3}, {3, 3}},
                 .rows_layout = {{2, 0.5}, {-0.5, 2}, {0.5, 2}, {3.5, 2}, {4.5, 2}, {2, 3.5}},
                 .fill_stack = false,
                 .card_x_space = 10};
    }
    // Both Aces of Clubs and of Spades and the first deck's Ace of Diamonds, Clubs first.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            const bool ace = c.rank == ACE && (c.suit == CLUB || c.suit == SPADE || (c.suit == DIAMOND && c.deck == 0));
            return std::pair{ace, ShuffleKey{c.suit}};
        });
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startDealNumRows(8);
        s.talon->dealRow();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    AutoStacks getAutoStacks() const override { return Game::getAutoStacks(); }
};

// The centre builds down from a six to the Ace and again from a six, four
// times; the corners up from a seven to the King. The player fills the
// cells from the waste.
struct NapoleonsTomb_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        const int r = cards.back()->rank == ACE ? 6 : cards.back()->rank;
        return cs.front()->rank == ((r + cap.dir) % cap.mod + cap.mod) % cap.mod;
    }
};

class NapoleonsTomb : public Game {
public:
    using Game::Game;
    void createGame() override {
        Layout l(*this, {.card_x_space = 20, .card_y_space = 20});
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(static_cast<int>(5.1 * XS) + XM, static_cast<int>(3.05 * YS) + 2 * YM);
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(XM + XS, YM);
        l.createText(*s.waste, "s");
        const double x0 = XM + 2 * XS + 0.15 * XS, y0 = YM + 0.05 * YS;
        for (const auto& [c, ln] : {std::pair{0, 1}, {1, 0}, {1, 2}, {2, 1}}) {
            Stack& cell = addStack<Windmill_RowStack>(x0 + c * XS, y0 + ln * YS);
            squared(cell);
            s.rows.push_back(&cell);
        }
        s.foundations.push_back(&addStack<NapoleonsTomb_Foundation>(
            x0 + XS, y0 + YS, {.suit = ANY_SUIT, .base_rank = 5, .dir = -1, .mod = 13, .max_cards = 24}));
        for (const auto& [a, b] : {std::pair{0.05, 0.05}, {-2.05, 0.05}, {0.05, -2.05}, {-2.05, -2.05}})
            s.foundations.push_back(&addStack<Windmill_Foundation>(
                x0 - a * XS, y0 - b * YS, {.suit = ANY_SUIT, .base_rank = 6, .mod = 13, .max_cards = 7}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealCards();
    }
};

// A cross of five cells with a foundation at each corner, each building up
// by suit from the card it starts with, round the corner.
class Corners : public Game {
public:
    explicit Corners(const GameInfo& gi) : Game(gi) { RowStack_Class = stackKind<ReserveStack>(); }
    void createGame() override { createTable(3); }
    // The first card of each suit from the bottom of the talon comes off
    // first, Clubs to Diamonds.
    CardList _shuffleHook(CardList cards) override {
        std::array<AbstractCard*, 4> first{};
        int found = 0;
        for (AbstractCard* c : cards) {
            auto& slot = first[static_cast<std::size_t>(c->suit)];
            if (!slot) {
                slot = c;
                if (++found == 4) break;
            }
        }
        CardList out;
        for (AbstractCard* c : cards)
            if (std::find(first.begin(), first.end(), c) == first.end()) out.push_back(c);
        for (auto it = first.rbegin(); it != first.rend(); ++it) out.push_back(*it);
        return out;
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        if (&stack == s.waste) {
            if (!s.talon->cards.empty()) s.talon->dealCards();
        } else if (contains(s.rows, &stack) && !s.waste->cards.empty()) {
            s.waste->moveMove(1, stack);
        }
    }

protected:
    void createTable(int max_rounds) {
        Layout l(*this, {.card_x_space = 20, .card_y_space = 20});
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(5 * XS + XM, 4 * YS + 3 * YM);
        s.talon = &addStack<WasteTalonStack>(XM + 1.5 * XS, YM, {.max_rounds = max_rounds});
        l.createText(*s.talon, "sw");
        if (max_rounds > 1) l.createRoundText(*s.talon, "nw");
        s.waste = &addStack<WasteStack>(XM + 2.5 * XS, YM);
        l.createText(*s.waste, "se");
        const double x0 = XM, y0 = YM + YS;
        const std::pair<int, int> corners[4] = {{0, 0}, {4, 0}, {0, 2}, {4, 2}};
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                x0 + corners[suit].first * XS, y0 + corners[suit].second * YS, {.suit = suit, .mod = 13, .max_move = 0}));
        for (const auto& [c, ln] : {std::pair{2, 0}, {1, 1}, {2, 1}, {3, 1}, {2, 2}}) {
            Stack& cell = RowStack_Class(x0 + c * XS, y0 + ln * YS, *this);
            squared(cell);
            s.rows.push_back(&cell);
        }
        l.defaultStackGroups();
    }
};

struct Czarina_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// All four foundations start from the rank of the first card; the cells
// build down regardless of suit.
class Czarina : public BaseCard_GameMethods<Corners> {
public:
    explicit Czarina(const GameInfo& gi) : BaseCard_GameMethods<Corners>(gi) {
        RowStack_Class = stackKind<Czarina_RowStack>({.mod = 13, .max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    void createGame() override {
        base_card = nullptr;
        createTable(max_rounds);
    }
    CardList _shuffleHook(CardList cards) override { return cards; }
    void startGame() override {
        startDealSample();
        dealBaseCard();
        s.talon->dealRow();
        s.talon->dealCards();
    }

protected:
    int max_rounds = 1;
};

// The player fills the empty cells.
struct FourSeasons : Czarina {
    using Czarina::Czarina;
    void fillStack(Stack&) override {}
};

struct FlorentinePatience : FourSeasons {
    explicit FlorentinePatience(const GameInfo& gi) : FourSeasons(gi) { max_rounds = 2; }
};

// Twelve rows down in alternate colours between four corner foundations
// that start from the rank of the first card.
class Simplicity : public BaseCard_GameMethods<Game> {
public:
    explicit Simplicity(const GameInfo& gi) : BaseCard_GameMethods<Game>(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 8 * XS, YM + 4 * YS);
        base_card = nullptr;
        const std::pair<int, int> corners[4] = {{XM, YM}, {XM + 7 * XS, YM}, {XM, YM + 3 * YS}, {XM + 7 * XS, YM + 3 * YS}};
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(corners[suit].first, corners[suit].second, {.suit = suit, .mod = 13}));
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 6; ++j) {
                Stack& row = addStack<AC_RowStack>(XM + (1 + j) * XS, YM + (1 + k) * YS, {.mod = 13, .max_move = 1});
                squared(row);
                s.rows.push_back(&row);
            }
        s.talon = &addStack<WasteTalonStack>(XM + 3 * XS, YM, {.max_rounds = 1});
        l.createText(*s.talon, "sw");
        s.waste = &addStack<WasteStack>(XM + 4 * XS, YM);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        dealBaseCard();
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

}  // namespace

void registerWindmillGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const DealtCounts CZARINA_DEAL{.talon = 45, .waste = 1, .foundations = spread(4, 1), .rows = same(5, 1)};
    registerTable(gm, {
        game<Windmill>({.id = 30, .name = n_("Windmill"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Propeller")},
            .dealt = {.talon = 94, .waste = 1, .foundations = {1, 0, 0, 0, 0}, .rows = same(8, 1)}}),
        game<NapoleonsTomb>({.id = 277, .name = n_("Napoleon's Tomb"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 51, .waste = 1, .foundations = same(5, 0), .rows = same(4, 0)}}),
        game<Corners>({.id = 417, .name = n_("Corners"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 42, .waste = 1, .foundations = same(4, 1), .rows = same(5, 1)}}),
        game<Simplicity>({.id = 437, .name = n_("Simplicity"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 38, .waste = 1, .foundations = spread(4, 1), .rows = same(12, 1)}}),
        game<Czarina>({.id = 483, .name = n_("Czarina"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = CZARINA_DEAL}),
        game<FourSeasons>({.id = 484, .name = n_("Four Seasons"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK,
            .altnames = {n_("Corner Card"), n_("Vanishing Cross"), n_("Cross Currents")}, .dealt = CZARINA_DEAL}),
        game<DutchSolitaire>({.id = 561, .name = n_("Dutch Solitaire"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 38, .waste = 1, .foundations = same(5, 1), .rows = same(6, 10)}}),
        game<FlorentinePatience>({.id = 696, .name = n_("Florentine Patience"), .game_type = GT_1DECK_TYPE,
            .decks = 1, .redeals = 1, .skill_level = SL_MOSTLY_LUCK, .dealt = CZARINA_DEAL}),
    });
}

}  // namespace tavro
