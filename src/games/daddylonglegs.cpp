// Daddy Longlegs: four rows built up by suit from the Ace, won in the rows
// once the talon is spent.
#include <algorithm>

#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {
namespace {

struct DaddyLonglegs : Game {
    explicit DaddyLonglegs(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = ACE, .dir = 1});
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 6 * XS, YM + 7 * YS);
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "ss");
        for (int i = 0; i < 4; ++i) s.rows.push_back(&RowStack_Class(XM + 3 * XS / 2 + i * XS, YM, *this));
        l.defaultStackGroups();
    }
    void startGame() override { _startAndDealRow(); }
    // Every row one ascending run of its suit, and nothing left to deal.
    bool isGameWon() const override {
        if (!s.talon->cards.empty()) return false;
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) {
            return !r->cards.empty() && cardsFaceUp(r->cards) && isSameSuitSequence(r->cards, 8192, 1);
        });
    }
};

}  // namespace

void registerDaddyLonglegsGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<DaddyLonglegs>({.id = 555001, .name = n_("Daddy Longlegs"), .game_type = GT_SPIDER, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = {.talon = 48, .rows = same(4, 1)}}),
    });
}

}  // namespace tavro
