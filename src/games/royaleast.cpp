// Royal East: the first card of the deal fixes the base rank of all four
// foundations, which build by suit round the corner from King to Ace; five
// rows in a cross between them build down regardless of suit.
#include <cstddef>
#include <utility>

#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/basecard.h"
#include "games/family.h"

namespace tavro {
namespace {

class RoyalEast : public BaseCard_GameMethods<Game> {
public:
    explicit RoyalEast(const GameInfo& gi) : BaseCard_GameMethods<Game>(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 5.5 * XS, YM + 4 * YS);
        base_card = nullptr;
        // A place of the 3 by 3 square, in half steps.
        const auto at = [&](int dx, int dy) {
            return std::pair{XM + ((2 * dx + 5) * XS) / 2, YM + ((2 * dy + 1) * YS) / 2};
        };
        const int corners[4][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
        for (int suit = 0; suit < 4; ++suit) {
            const auto [x, y] = at(corners[suit][0], corners[suit][1]);
            Stack& f = addStack<SS_FoundationStack>(x, y, {.suit = suit, .mod = 13, .max_move = 0});
            f.CARD_YOFFSET = 0;
            s.foundations.push_back(&f);
        }
        for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}) {
            const auto [x, y] = at(dx, dy);
            Stack& row = addStack<RK_RowStack>(x, y, {.mod = 13, .max_move = 1});
            row.CARD_YOFFSET = 0;
            s.rows.push_back(&row);
        }
        s.talon = &addStack<WasteTalonStack>(XM, YM + (3 * YS) / 2, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(XM + XS, YM + (3 * YS) / 2);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    void startGame() override {
        dealBaseCard(0);
        _startAndDealRowAndCards();
    }
};

}  // namespace

void registerRoyalEastGames(GameManager& gm) {
    using namespace GI;
    registerTable(gm, {
        game<RoyalEast>({.id = 93, .name = n_("Royal East"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 45, .waste = 1, .foundations = dealt::spread(4, 1), .rows = dealt::same(5, 1)}}),
    });
}

}  // namespace tavro
