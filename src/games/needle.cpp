// Needle, Haystack and Pitchfork: nine rows dealt in a V, and one long
// reserve dealt eight cards, which differs from game to game in what it
// takes back.
#include <algorithm>

#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/hint/hint.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {
namespace {

// The reserve always takes back the card it gave while it has room, which
// the cautious rule reads as a move worth nothing: from the reserve any move
// the rules allow is proposed.
struct Needle_Hint : CautiousDefaultHint {
    using CautiousDefaultHint::CautiousDefaultHint;
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        if (contains(game.s.reserves, &from_stack)) return AbstractHint::shallMovePile(from_stack, to_stack, pile, rpile);
        return CautiousDefaultHint::shallMovePile(from_stack, to_stack, pile, rpile);
    }
};

class Needle : public Game {
public:
    explicit Needle(const GameInfo& gi) : Game(gi) {
        ReserveStack_Class = stackKind<ReserveStack>({.max_cards = 18});
        Hint_Class = hintKind<Needle_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w = XM + std::max(9 * XS, 5 * XS + 18 * l.XOFFSET);
        setSize(w, YM + 2 * YS + 12 * l.YOFFSET);
        Stack& reserve = ReserveStack_Class(XM, YM, *this);
        fanRight(reserve, l);
        s.reserves.push_back(&reserve);
        setRegion(s.reserves, Rect{-999, -999, w - 4 * XS - l.CW / 2, YM + YS - l.CH / 2});
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(w - 4 * XS + i * XS, YM, {.suit = i}));
        const int x = XM + (w - (XM + 9 * XS)) / 2;
        for (int i = 0; i < 9; ++i) s.rows.push_back(&addStack<AC_RowStack>(x + i * XS, YM + YS, {.max_move = 1}));
        s.talon = &addStack<InitialDealTalonStack>(w - XS, height - YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        for (int i = 0; i < 8; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        for (const std::size_t k : {4, 4, 3, 3}) {
            s.talon->dealRow({.rows = slice(s.rows, 0, k), .frames = 0});
            s.talon->dealRow({.rows = slice(s.rows, 9 - k), .frames = 0});
        }
        startDealSample();
        for (int i = 0; i < 4; ++i) {
            s.talon->dealRow({.rows = slice(s.rows, 0, 2)});
            s.talon->dealRow({.rows = slice(s.rows, 7)});
        }
    }
    // Building on a card first, then an empty row, the reserve last.
    int getQuickPlayScore(int, const Stack&, const Stack& to_stack) const override {
        if (contains(s.reserves, &to_stack)) return 0;
        return to_stack.cards.empty() ? 1 : 2;
    }
};

struct Haystack : Needle {
    explicit Haystack(const GameInfo& gi) : Needle(gi) {
        ReserveStack_Class = stackKind<ReserveStack>({.max_cards = 8});
    }
};

struct Pitchfork : Needle {
    explicit Pitchfork(const GameInfo& gi) : Needle(gi) { ReserveStack_Class = stackKind<OpenStack>({.max_accept = 0}); }
};

}  // namespace

void registerNeedleGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const DealtCounts DEAL{.foundations = same(4, 0), .rows = {8, 8, 4, 2, 0, 2, 4, 8, 8}, .reserves = same(1, 8)};
    registerTable(gm, {
        game<Needle>({.id = 318, .name = n_("Needle"), .game_type = GT_FREECELL | GT_OPEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = DEAL}),
        game<Haystack>({.id = 319, .name = n_("Haystack"), .game_type = GT_FREECELL | GT_OPEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = DEAL}),
        game<Pitchfork>({.id = 367, .name = n_("Pitchfork"), .game_type = GT_FREECELL | GT_OPEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = DEAL}),
    });
}

}  // namespace tavro
