// The Napoleon family: open games in which every card is dealt face up, the
// rows build up or down by suit round the corner, and the foundations start
// from the four cards of one rank that the deal chooses and go round the
// ranks in a direction that play fixes. Free cells stay locked until the
// reserve piles beside them are cleared. Busy Cards, with two decks, builds
// from Aces up and Kings down instead.
#include <algorithm>
#include <cstddef>
#include <string>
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
#include "games/braid.h"
#include "games/family.h"

namespace tavro {
namespace {

// The rows build one card at a time up or down by suit; any card fills a gap.
struct Napoleon_RowStack : UD_SS_RowStack {
    using UD_SS_RowStack::UD_SS_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// A reserve pile: its top card plays, nothing is built on it.
struct Napoleon_ReserveStack : BasicRowStack {
    Napoleon_ReserveStack(double x, double y, Game& game, const StackArgs& args = {})
        : BasicRowStack(x, y, game, args.filled({.max_move = 1, .max_accept = 0})) {}
};

// The reserve piles are rows 8 and 9.
bool pileHolds(const Game& g, std::size_t k) {
    const std::size_t i = 8 + k;
    return i < g.s.rows.size() && !g.s.rows[i]->cards.empty();
}

// One cell, locked until either reserve pile is cleared.
struct Napoleon_SingleFreeCell : ReserveStack {
    using ReserveStack::ReserveStack;
    bool canMoveCards(const CardList& cs) const override {
        if (pileHolds(*game, 0) && pileHolds(*game, 1)) return false;
        return ReserveStack::canMoveCards(cs);
    }
};

// Cell k, locked until reserve pile k beside it is cleared.
struct Napoleon_FreeCell : ReserveStack {
    using ReserveStack::ReserveStack;
    bool canMoveCards(const CardList& cs) const override {
        const StackList& cells = game->s.reserves;
        const auto k = static_cast<std::size_t>(std::find(cells.begin(), cells.end(), this) - cells.begin());
        if (pileHolds(*game, k)) return false;
        return ReserveStack::canMoveCards(cs);
    }
};

// A card from the reserve goes only into an empty row.
struct TheLittleCorporal_RowStack : UD_SS_RowStack {
    using UD_SS_RowStack::UD_SS_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!UD_SS_RowStack::acceptsCards(from_stack, cs)) return false;
        return cards.empty() || !contains(game->s.reserves, from_stack);
    }
};

// Cell k stays locked while either of the two rows below it holds cards.
struct BusyCards_FreeCell : ReserveStack {
    using ReserveStack::ReserveStack;
    bool canMoveCards(const CardList& cs) const override {
        if (!ReserveStack::canMoveCards(cs)) return false;
        const StackList& cells = game->s.reserves;
        const auto k = static_cast<std::size_t>(std::find(cells.begin(), cells.end(), this) - cells.begin());
        const StackList& rows = game->s.rows;
        for (const std::size_t r : {2 * k, 2 * k + 1})
            if (r < rows.size() && !rows[r]->cards.empty()) return false;
        return true;
    }
};

struct NapoleonKnobs {
    int cells = 1;
    int reserves = 2;
    // The info text with the base rank and the direction.
    bool texts = false;
    // The Little Corporal's rows.
    int rows = 10;
};

// Eight rows in two columns round the foundations, fanned sideways; the two
// reserve piles and the free cell along the bottom.
class DerKleineNapoleon : public Game {
public:
    explicit DerKleineNapoleon(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        Foundation_Class = stackKind<Braid_Foundation>();
        RowStack_Class = stackKind<Napoleon_RowStack>({.mod = 13});
        ReserveStack_Class = stackKind<Napoleon_ReserveStack>();
        FreeCell_Class = stackKind<Napoleon_SingleFreeCell>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 48 + 2 * XM + 11 * XS, YM + 5 * YS + 2 * XM);
        const int H = height;
        const int x0 = XM + 24 + 4 * XS, x1 = x0 + XS + XM, x2 = x1 + XS + XM;
        for (int i = 0; i < 4; ++i) {
            s.rows.push_back(&RowStack_Class(x0, YM + i * YS, *this));
            s.rows.push_back(&RowStack_Class(x2, YM + i * YS, *this));
        }
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&Foundation_Class(x1, YM + i * YS, *this, {.suit = i}));
        const int y = H - YS;
        if (knobs.cells == 1) {
            s.rows.push_back(&ReserveStack_Class(x0, y, *this));
            s.rows.push_back(&ReserveStack_Class(x2, y, *this));
            s.reserves.push_back(&FreeCell_Class(x1, y, *this));
            s.talon = &addStack<InitialDealTalonStack>(x1, H + YS);
        } else {
            s.rows.push_back(&ReserveStack_Class(x0 - XS, y, *this));
            s.rows.push_back(&ReserveStack_Class(x2 + XS, y, *this));
            s.reserves.push_back(&FreeCell_Class(x0, y, *this));
            s.reserves.push_back(&FreeCell_Class(x2, y, *this));
            s.talon = &addStack<InitialDealTalonStack>(x1, y);
        }
        // Five cards side by side, the rest overlapping all but two pixels;
        // the left column fans to the left.
        for (Stack* r : s.rows) {
            const double sign = r->id % 2 == 0 ? -1 : 1;
            std::vector<double> steps(4, sign * XS);
            steps.insert(steps.end(), 13, sign * 2);
            r->CARD_XOFFSET = CardOffset::sequence(steps);
            r->CARD_YOFFSET = 0;
        }
        l.defaultStackGroups();
    }
    // The four cards of the top card's rank are dealt last, to the foundations.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToBottom(cards, cardsOfRank(cards.back()->rank));
    }
    void startGame() override {
        const StackList rows = slice(s.rows, 0, 8);
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.rows = rows, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = rows});
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.rows = slice(s.rows, 8)});
        s.talon->dealBaseCards(4);
    }
    void updateText() override {
        if (preview > 1 || !texts.info) return;
        const Stack* f = s.foundations.empty() ? nullptr : s.foundations.front();
        texts.info->config(f && !f->cards.empty()
                               ? RANKS()[static_cast<std::size_t>(f->cards.front()->rank)] + directionText(*this)
                               : std::string());
    }

protected:
    NapoleonKnobs knobs;
    StackFactory FreeCell_Class;
};

// Two cells, each unlocked by the reserve pile on its side.
struct Napoleon : DerKleineNapoleon {
    explicit Napoleon(const GameInfo& gi) : DerKleineNapoleon(gi) {
        FreeCell_Class = stackKind<Napoleon_FreeCell>();
        knobs.cells = 2;
    }
};

// The rows in one line, fanned downwards, with the reserve piles to the right.
class DerFreieNapoleon : public DerKleineNapoleon {
public:
    explicit DerFreieNapoleon(const GameInfo& gi) : DerKleineNapoleon(gi) { knobs = {.cells = 1, .texts = true}; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int wide = std::max(knobs.cells, knobs.reserves);
        int h = 2 * l.CH / 3 + 14 * l.YOFFSET;
        h = YS + std::max(h, 3 * YS);
        setSize(XM + 2 * XM + (8 + wide) * XS, YM + h);
        for (int j = 0; j < 8; ++j) s.rows.push_back(&RowStack_Class(XM + j * XS, YM + YS, *this));
        const int x1 = XM + 8 * XS + 2 * XM;
        for (int j = 0; j < knobs.reserves; ++j) s.rows.push_back(&ReserveStack_Class(x1 + j * XS, YM + YS, *this));
        setRegion(s.rows, Rect{-999, YM + YS - l.CH / 2, 999999, 999999});
        for (int j = 0; j < knobs.cells; ++j)
            s.reserves.push_back(&FreeCell_Class(x1 + (wide - knobs.cells) * XS / 2 + j * XS, YM, *this));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(XM + 2 * XS + i * XS, YM, *this, {.suit = i}));
        if (knobs.texts) texts.info = l.createGameText(l.getTextAttr(s.foundations.back(), "se"));
        s.talon = &addStack<InitialDealTalonStack>(XM, height - YS);
        l.defaultStackGroups();
    }
};

struct FreeNapoleon : DerFreieNapoleon {
    explicit FreeNapoleon(const GameInfo& gi) : DerFreieNapoleon(gi) {
        FreeCell_Class = stackKind<Napoleon_FreeCell>();
        knobs.cells = 2;
    }
};

// Up from the Aces, which are the base cards; both cells open together.
struct Master : DerFreieNapoleon {
    explicit Master(const GameInfo& gi) : DerFreieNapoleon(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>();
        knobs = {.cells = 2, .texts = false};
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, cardsOfRank(ACE)); }
};

// One reserve that takes any number of cards in place of cells and piles.
class TheLittleCorporal : public DerFreieNapoleon {
public:
    explicit TheLittleCorporal(const GameInfo& gi) : DerFreieNapoleon(gi) {
        RowStack_Class = stackKind<TheLittleCorporal_RowStack>({.mod = 13});
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int rows = knobs.rows;
        int h = 2 * l.CH / 3 + 14 * l.YOFFSET;
        h = YS + std::max(h, 3 * YS);
        setSize(XM + rows * XS, YM + h);
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(XM + (rows - 8) * XS + i * XS, YM, *this, {.suit = i}));
        texts.info = l.createGameText(l.getTextAttr(s.foundations.back(), "se"));
        Stack& reserve = addStack<ReserveStack>(XM + (rows - 2) * XS, YM, {.max_cards = UNLIMITED_CARDS});
        l.createText(reserve, "se");
        s.reserves.push_back(&reserve);
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        s.talon = &addStack<InitialDealTalonStack>(XM, height - YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 1, s.rows.size() - 1)});
        s.talon->dealBaseCards(4);
    }
    // Build on a card first, then fill an empty row; the reserve comes last.
    int getQuickPlayScore(int, const Stack&, const Stack& to_stack) const override {
        if (contains(s.reserves, &to_stack)) return 0;
        return 1 + (to_stack.cards.empty() ? 0 : 1);
    }
};

struct Bonaparte : TheLittleCorporal {
    explicit Bonaparte(const GameInfo& gi) : TheLittleCorporal(gi) { knobs.rows = 8; }
    void startGame() override {
        for (int i = 0; i < 5; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealBaseCards(4);
    }
};

// Two decks: up from the Aces and down from the Kings of the first deck;
// six cells, each above two rows.
class BusyCards : public Game {
public:
    explicit BusyCards(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 12 * XS, YM + 3 * YS + 16 * l.YOFFSET);
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + 2 * XS + i * XS, YM, {.suit = i}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + 6 * XS + i * XS, YM,
                                                                  {.suit = i, .base_rank = KING, .dir = -1}));
        for (int k = 0; k < 6; ++k)
            s.reserves.push_back(&addStack<BusyCards_FreeCell>(XM + XS / 2 + 2 * k * XS, YM + YS));
        for (int i = 0; i < 12; ++i) s.rows.push_back(&addStack<UD_SS_RowStack>(XM + i * XS, YM + 2 * YS));
        s.talon = &addStack<InitialDealTalonStack>(XM, height - YS);
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 0 && (c.rank == ACE || c.rank == KING), ShuffleKey{c.rank, c.suit}};
        });
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        for (int i = 0; i < 7; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
};

}  // namespace

void registerNapoleonGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int OPEN_NAPOLEON = GT_NAPOLEON | GT_OPEN;
    const auto napoleonDeal = [](int cells) {
        return DealtCounts{.talon = 0, .foundations = same(4, 1), .rows = same(8, 5) + same(2, 4),
                           .reserves = same(cells, 0)};
    };
    registerTable(gm, {
        game<DerKleineNapoleon>({.id = 167, .name = n_("Der kleine Napoleon"), .game_type = OPEN_NAPOLEON,
            .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = napoleonDeal(1)}),
        game<DerFreieNapoleon>({.id = 168, .name = n_("Der freie Napoleon"), .game_type = OPEN_NAPOLEON,
            .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = napoleonDeal(1)}),
        game<Napoleon>({.id = 169, .name = n_("Napoleon"), .game_type = OPEN_NAPOLEON, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = napoleonDeal(2)}),
        game<FreeNapoleon>({.id = 170, .name = n_("Free Napoleon"), .game_type = OPEN_NAPOLEON, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = napoleonDeal(2)}),
        game<Master>({.id = 536, .name = n_("Master"), .game_type = OPEN_NAPOLEON, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = napoleonDeal(2)}),
        game<TheLittleCorporal>({.id = 537, .name = n_("The Little Corporal"), .game_type = OPEN_NAPOLEON,
            .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = same(4, 1), .rows = DealtStacks{4} + same(8, 5) + DealtStacks{4},
                      .reserves = same(1, 0)}}),
        game<Bonaparte>({.id = 538, .name = n_("Bonaparte"), .game_type = OPEN_NAPOLEON | GT_ORIGINAL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = same(4, 1), .rows = same(8, 6), .reserves = same(1, 0)}}),
        game<BusyCards>({.id = 705, .name = n_("Busy Cards"), .game_type = OPEN_NAPOLEON | GT_ORIGINAL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = same(8, 1), .rows = same(12, 8), .reserves = same(6, 0)}}),
    });
}

}  // namespace tavro
