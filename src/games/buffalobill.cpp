// Buffalo Bill and Little Billie: the whole pack dealt face up into short
// fanned piles that do not build; the cards go from the piles' tops to eight
// foundations, one up from the Ace and one down from the King per suit,
// with the help of eight free cells.
#include <algorithm>
#include <vector>

#include "engine/core/cards.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

struct BuffaloBillKnobs {
    // The number of piles in each line, top line first.
    std::vector<int> rows = {7, 7, 7, 5};
};

class BuffaloBill : public Game {
public:
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int m = *std::max_element(knobs.rows.begin(), knobs.rows.end());
        const int w = XM + std::max(m * (XS + 3 * l.XOFFSET), 9 * XS);
        const int h = YM + (static_cast<int>(knobs.rows.size()) + 2) * YS;
        setSize(w, h);
        const int x0 = XM + (w - XM - 8 * XS) / 2;
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&addStack<SS_FoundationStack>(x0 + suit * XS, YM, {.suit = suit}));
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&addStack<SS_FoundationStack>(x0 + (4 + suit) * XS, YM,
                                                                 {.suit = suit, .base_rank = KING, .dir = -1}));
        for (std::size_t k = 0; k < knobs.rows.size(); ++k)
            for (int j = 0; j < knobs.rows[k]; ++j) {
                Stack& row = addStack<BasicRowStack>(XM + j * (XS + 3 * l.XOFFSET), YM + (1 + static_cast<int>(k)) * YS,
                                                     {.max_move = 1, .max_accept = 0});
                fanRight(row, l);
                s.rows.push_back(&row);
            }
        for (int i = 0; i < 8; ++i) s.reserves.push_back(&addStack<ReserveStack>(x0 + i * XS, h - YS));
        s.talon = &addStack<InitialDealTalonStack>(w - XS, h - YS);
        l.defaultAll();
    }
    void startGame() override { _startDealNumRowsAndDealSingleRow(3); }

protected:
    BuffaloBillKnobs knobs;
};

// Four lines of six piles, and the free cells filled at the start.
struct LittleBillie : BuffaloBill {
    explicit LittleBillie(const GameInfo& gi) : BuffaloBill(gi) { knobs.rows = {6, 6, 6, 6}; }
    void startGame() override {
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        BuffaloBill::startGame();
    }
};

}  // namespace

void registerBuffaloBillGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<BuffaloBill>({.id = 338, .name = n_("Buffalo Bill"), .game_type = GT_2DECK_TYPE | GT_OPEN, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = same(8, 0), .rows = same(26, 4), .reserves = same(8, 0)}}),
        game<LittleBillie>({.id = 421, .name = n_("Little Billie"), .game_type = GT_2DECK_TYPE | GT_OPEN,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 0, .foundations = same(8, 0), .rows = same(24, 4), .reserves = same(8, 1)}}),
    });
}

}  // namespace tavro
