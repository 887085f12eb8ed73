// The Wave Motion family: open one-deck games without foundations. The
// whole deck lies face up on eight reserve columns, and the player rebuilds
// it into complete thirteen-card runs on the empty piles above them.
#include <algorithm>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

struct WaveMotion_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

struct Flourish_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// A reserve column that takes part in building: down in suit, but an empty
// one takes a single card only.
struct Flow_ReserveStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cards.empty() && cs.size() > 1) return false;
        return SS_RowStack::acceptsCards(from_stack, cs);
    }
    std::string getHelp() const override { return _("Tableau. Build down by suit."); }
};

struct WaveMotionKnobs {
    int rows = 8;
    int reserves = 8;
    int playcards = 7;
};

class WaveMotion : public Game {
public:
    explicit WaveMotion(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<WaveMotion_RowStack>({.base_rank = ANY_RANK});
        ReserveStack_Class = stackKind<OpenStack>({.max_accept = 0});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }

    void createGame() override {
        Layout l(*this);
        const int R = knobs.rows, V = knobs.reserves, M = std::max(R, V);
        setSize(l.XM + M * l.XS, l.YM + 2 * l.YS + (14 + knobs.playcards) * l.YOFFSET);
        for (int i = 0; i < R; ++i) {
            Stack& r = RowStack_Class(l.XM + ((M - R) * l.XS) / 2 + i * l.XS, l.YM, *this);
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        for (int i = 0; i < V; ++i) {
            Stack& r = ReserveStack_Class(l.XM + ((M - V) * l.XS) / 2 + i * l.XS, l.YM + l.YS + 14 * l.YOFFSET, *this);
            fanDown(r, l);
            s.reserves.push_back(&r);
        }
        s.talon = &addStack<InitialDealTalonStack>(l.XM, l.YM);
        l.defaultAll();
    }
    void startGame() override {
        for (int i = 0; i < 5; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow({.rows = slice(s.reserves, 0, 4)});
    }
    // Every pile that holds cards holds a whole run, King to Ace; the
    // reserves are not looked at, but an untouched table is no win.
    bool isGameWon() const override {
        bool any = false;
        for (const Stack* r : s.rows) {
            if (r->cards.empty()) continue;
            if (r->cards.size() != 13 || !isRun(r->cards)) return false;
            any = true;
        }
        return any;
    }

protected:
    WaveMotionKnobs knobs;
    virtual bool isRun(const CardList& cards) const { return isSameSuitSequence(cards); }
};

// Seven piles built down in alternate colours.
struct Flourish : WaveMotion {
    explicit Flourish(const GameInfo& gi) : WaveMotion(gi) {
        RowStack_Class = stackKind<Flourish_RowStack>({.base_rank = ANY_RANK});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        knobs = {.rows = 7, .reserves = 8, .playcards = 7};
    }

protected:
    bool isRun(const CardList& cards) const override { return isAlternateColorSequence(cards); }
};

// The reserves build down in suit too.
struct Flow : WaveMotion {
    explicit Flow(const GameInfo& gi) : WaveMotion(gi) {
        ReserveStack_Class = stackKind<Flow_ReserveStack>({.base_rank = ANY_RANK});
        knobs = {.rows = 8, .reserves = 8, .playcards = 14};
    }
};

// As Flow, but a reserve gives up one card at a time.
struct WadingPool : Flow {
    explicit WadingPool(const GameInfo& gi) : Flow(gi) {
        ReserveStack_Class = stackKind<Flow_ReserveStack>({.base_rank = ANY_RANK, .max_move = 1});
    }
};

}  // namespace

void registerWaveMotionGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const auto deal = [](int rows) {
        return DealtCounts{.talon = 0, .rows = same(rows, 0), .reserves = same(4, 7) + same(4, 6)};
    };
    registerTable(gm, {
        game<WaveMotion>({.id = 314, .name = n_("Wave Motion"), .game_type = GT_1DECK_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = deal(8)}),
        game<Flourish>({.id = 753, .name = n_("Flourish"), .game_type = GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = deal(7)}),
        game<Flow>({.id = 841, .name = n_("Flow"), .game_type = GT_1DECK_TYPE | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(8)}),
        game<WadingPool>({.id = 878, .name = n_("Wading Pool"), .game_type = GT_1DECK_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = deal(8)}),
    });
}

}  // namespace tavro
