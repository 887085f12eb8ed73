// The Union Square family: two decks turned one card at a time onto a waste,
// a square of piles built by suit, and four foundations that each take both
// decks' cards of a suit, up from the Ace to the King and back down to the
// Ace. Solid Square builds its piles either way round the corner; Boomerang
// plays a deck stripped to the Ace and Seven to King.
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
#include "games/fortythieves.h"
#include "games/unionsquare.h"

namespace tavro {
namespace {

// The same in a deck of the Ace and Seven to King: Seven up to King, the
// Ace, then King down to Seven and the second Ace.
class Boomerang_Foundation : public AbstractFoundationStack {
public:
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        const int n = static_cast<int>(cards.size());
        const int want = n < 7 ? n + 6 : n == 7 || n == 15 ? ACE : 20 - n;
        return cs.front()->rank == want;
    }
    std::string getHelp() const override { return _("Foundation."); }
};

// By suit, one rank up or down from the pile's first card; the second card
// fixes the direction for the rest of the pile, and nothing wraps.
class UnionSquare_RowStack : public OpenStack {
public:
    UnionSquare_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : OpenStack(x, y, game,
                    args.filled({.base_rank = ANY_RANK, .dir = 0, .mod = 8192, .max_move = 1, .max_accept = 1})) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        const AbstractCard& c = *cs.front();
        if (c.suit != cards.front()->suit) return false;
        if (cards.size() == 1) return std::abs(c.rank - cards.front()->rank) == 1;
        const int d = rankMod(cards[1]->rank - cards[0]->rank, cap.mod);
        return rankMod(cards.back()->rank + d, cap.mod) == c.rank;
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

struct UnionSquareKnobs {
    int rows = 16;
};

// Sixteen piles in a square of four lines; an empty pile takes any card and
// is never refilled by itself.
class UnionSquare : public StartDealRowAndCards<Game> {
public:
    explicit UnionSquare(const GameInfo& gi) : StartDealRowAndCards(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        Foundation_Class = stackKind<UnionSquare_Foundation>({.max_cards = 26});
        RowStack_Class = stackKind<UnionSquare_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this, {.card_y_space = 20});
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int n = knobs.rows / 4;
        setSize(XM + (5 + n) * XS, YM + 4 * YS);
        s.talon = &talonAt(*this, stackKind<WasteTalonStack>(), XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(XM + XS, YM);
        l.createText(*s.waste, "s");
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < n; ++j) {
                Stack& r = RowStack_Class(3 * XS + j * XS, YM + i * YS, *this);
                r.CARD_XOFFSET = 0;
                r.CARD_YOFFSET = 1;
                s.rows.push_back(&r);
            }
        for (int i = 0; i < 4; ++i) {
            Stack& f = Foundation_Class(width - XS, YM + i * YS, *this, {.suit = i, .dir = 0, .max_move = 0});
            l.createText(f, "sw");
            s.foundations.push_back(&f);
        }
        l.defaultStackGroups();
    }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

protected:
    UnionSquareKnobs knobs;

    // An emptied pile takes the waste's card at once, the talon turning one
    // first when the waste is empty; the player cannot fill it.
    void fillRowFromWaste(Stack& stack) {
        if (stack.cards.empty() && contains(s.rows, &stack)) refillRowFromWaste(*this, stack);
    }
};

// Twenty piles built either way by suit, King and Ace adjacent; the first
// deck's Aces start the foundations.
struct SolidSquare : UnionSquare {
    explicit SolidSquare(const GameInfo& gi) : UnionSquare(gi) {
        RowStack_Class =
            stackKind<UD_SS_RowStack>({.base_rank = NO_RANK, .mod = 13, .max_move = 1, .max_accept = 1});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
        knobs.rows = 20;
    }
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.deck == 0 && c.rank == ACE, ShuffleKey{c.suit}};
        });
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        UnionSquare::startGame();
    }
    void fillStack(Stack& stack) override { fillRowFromWaste(stack); }
};

struct Boomerang : UnionSquare {
    explicit Boomerang(const GameInfo& gi) : UnionSquare(gi) {
        Foundation_Class = stackKind<Boomerang_Foundation>({.base_rank = 6, .max_cards = 16});
        RowStack_Class = stackKind<UnionSquare_RowStack>({.base_rank = NO_RANK});
        knobs.rows = 12;
    }
    void fillStack(Stack& stack) override { fillRowFromWaste(stack); }
};

}  // namespace

void registerUnionSquareGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<UnionSquare>({.id = 35, .name = n_("Union Square"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("British Square")},
            .dealt = {.talon = 87, .waste = 1, .foundations = same(4, 0), .rows = same(16, 1)}}),
        game<SolidSquare>({.id = 439, .name = n_("Solid Square"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .dealt = {.talon = 79, .waste = 1, .foundations = same(4, 1), .rows = same(20, 1)}}),
        game<Boomerang>({.id = 738, .name = n_("Boomerang"), .game_type = GT_2DECK_TYPE | GT_STRIPPED, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.talon = 51, .waste = 1, .foundations = same(4, 0), .rows = same(12, 1)}}),
    });
}

}  // namespace tavro
