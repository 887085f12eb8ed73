// Bad Seven: two decks stripped to Ace and Seven to King, dealt alternately
// face up and face down; the rows are gathered, shuffled and dealt once more.
#include <algorithm>

#include "engine/errors.h"
#include "engine/gamedb.h"
#include "engine/hint.h"
#include "engine/mygettext.h"
#include "engine/rowstack.h"
#include "engine/stackkinds.h"
#include "games/family.h"
#include "games/gypsy.h"

namespace tavro {
namespace {

// Deals rows sending face-up Aces home; once empty in the first round, it
// gathers the rows, shuffles and deals them again, the last row face up.
class DieBoeseSieben_Talon : public RedealCards_StackMethods<DieKoenigsbergerin_Talon> {
public:
    using RedealCards_StackMethods<DieKoenigsbergerin_Talon>::RedealCards_StackMethods;
    bool canDealCards() const override { return !cards.empty() || round < max_rounds; }
    int dealCards(bool sound = false) override {
        if (!cards.empty()) return dealRowAvail({.sound = sound});
        const int n = redealCards({.shuffle = true});
        if (n == 0) return 0;
        TAVRO_ASSERT_MSG(static_cast<int>(cards.size()) == n, "the talon holds other cards than it gathered");
        const std::size_t rows = game->s.rows.size();
        deal_detail::startDealSound(*this, sound, -1);
        // Alternate faces so that the last row, the one the talon can
        // no longer fill, lies face up.
        bool up = (static_cast<std::size_t>(n) / rows) % 2 == 1;
        while (!cards.empty()) {
            if (cards.size() <= rows) up = true;
            dealRowAvail({.flip = up ? 1 : 0});
            up = !up;
        }
        deal_detail::stopDealSound(*this, sound);
        return n;
    }
};

class DieBoeseSieben : public Game {
public:
    explicit DieBoeseSieben(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<DefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int h = YM + 5 * YS;
        setSize(XM + std::max(8, rows) * XS, h);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<DieRussische_Foundation>(XM + i * XS, YM, {.suit = i / 2, .max_move = 0, .max_cards = 8}));
        for (int i = 0; i < rows; ++i) s.rows.push_back(&addStack<AC_RowStack>(XM + ((2 * i + 8 - rows) * XS) / 2, YM + YS));
        s.talon = &addStack<DieBoeseSieben_Talon>(XM, h - YS, {.max_rounds = 2});
        l.createText(*s.talon, "ne");
        l.createRoundText(*s.talon, "se");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        for (int i = 0; i < 7; ++i) s.talon->dealRow({.flip = i % 2 == 0 ? 1 : 0});
    }

protected:
    int rows = 7;
};

}  // namespace

void registerDieBoeseSiebenGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    registerTable(gm, {
        game<DieBoeseSieben>({.id = 120, .name = n_("Bad Seven"), .game_type = GT_2DECK_TYPE | GT_STRIPPED,
            .decks = 2, .redeals = 1, .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Die boese Sieben")},
            .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.talon = anyCounts(1), .foundations = anyCounts(8), .rows = same(7, 7),
                      .rows_face_up = same(7, 4)}}),
    });
}

}  // namespace tavro
