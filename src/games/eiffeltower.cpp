// Eiffel Tower: twenty piles in the shape of a tower; each card the talon
// turns up is laid on a pile whose top card it completes to fourteen.
#include <array>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {
namespace {

// Takes a card whose value completes its top card to 14; nothing leaves it.
struct EiffelTower_RowStack : OpenStack {
    EiffelTower_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : OpenStack(x, y, game, args.filled({.max_move = 0, .max_accept = 1})) {
        CARD_YOFFSET = 1;
    }
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return basicAcceptsCards(from_stack, cs) && !cards.empty() && cards.back()->rank + cs.front()->rank == 12;
    }
    std::string getHelp() const override { return _("Tableau. Place a card that adds up to 14 with the top card."); }
};

bool fourteen(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    return c1.rank + c2.rank == 12;
}

class EiffelTower : public StartDealRowAndCards<Game> {
public:
    explicit EiffelTower(const GameInfo& gi) : StartDealRowAndCards<Game>(gi) {
        Talon_Class = stackKind<WasteTalonStack>();
        Waste_Class = stackKind<WasteStack>();
        HighlightMatch_Rule = fourteen;
    }
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + (17 * l.XS) / 2, l.YM + 6 * l.YS);
        // Lines of 1 to 5 piles, each starting half a step further left, and a
        // second line of 5: (piles, offset in half steps).
        constexpr std::array<std::pair<int, int>, 6> LINES{{{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}, {5, 1}}};
        for (size_t k = 0; k < LINES.size(); ++k) {
            const auto [n, half_steps] = LINES[k];
            for (int i = 0; i < n; ++i)
                s.rows.push_back(&addStack<EiffelTower_RowStack>(l.XM + (half_steps * l.XS) / 2 + i * l.XS,
                                                                 l.YM + static_cast<int>(k) * l.YS));
        }
        const int y = l.YM + (5 * l.YS) / 2;
        s.waste = &Waste_Class(l.XM + 6 * l.XS, y, *this);
        l.createText(*s.waste, "s");
        s.talon = &talonAt(*this, Talon_Class, l.XM + 7 * l.XS, y, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "s");
        l.defaultStackGroups();
    }
    // Won once every card is laid on the tower.
    bool isGameWon() const override { return s.talon->cards.empty() && s.waste->cards.empty(); }
    AutoStacks getAutoStacks() const override { return {}; }
};

}  // namespace

void registerEiffelTowerGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<EiffelTower>({.id = 16, .name = n_("Eiffel Tower"), .game_type = GT_PAIRING_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .dealt = {.talon = 83, .waste = 1, .rows = same(20, 1)}}),
    });
}

}  // namespace tavro
