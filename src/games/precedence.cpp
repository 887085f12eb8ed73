// The Precedence family: a row of foundations started strictly from left to
// right, each one rank below the one before it, building down regardless of
// suit and wrapping from the Ace to the King. Cards come from the talon
// through the waste; Display also parks the cards of its first pass on
// three reserves.
#include <string>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

struct Precedence_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!cards.empty()) return RK_FoundationStack::acceptsCards(from_stack, cs);
        if (cs.size() != 1) return false;
        if (id == 0) return cs.front()->rank == KING;
        const Stack& before = *game->s.foundations[static_cast<std::size_t>(id - 1)];
        if (before.cards.empty()) return false;
        return cs.front()->rank == (before.cards.front()->rank + 12) % 13;
    }
    std::string getHelp() const override { return _("Foundation. Build down regardless of suit."); }
};

// Takes the waste's cards during the first pass only, as many as come.
struct Display_ReserveStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return game->s.talon->round == 1 && from_stack == game->s.waste && basicAcceptsCards(from_stack, cs);
    }
};

// In the first pass each waste card must be placed before the next comes;
// then the reserves are gathered back for one more pass.
struct Display_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    using WasteTalonStack::dealCards;
    bool canDealCards() const override {
        if (cards.empty()) return round == 1 && round != max_rounds;
        return round > 1 || waste->cards.empty();
    }
    // The number of cards dealt, or gathered back by the redeal.
    int dealCards(bool sound, bool shuffle) override {
        if (!cards.empty()) return WasteTalonStack::dealCards(sound, shuffle);
        if (sound) game->startDealSample();
        const int n = _redeal();
        if (sound) game->stopSamples();
        return n;
    }
    int _redeal() {
        Game& g = *game;
        const StateScope state(g, S_DEAL);
        int n = 0;
        if (!waste->cards.empty()) g.moveMove(1, *waste, *g.s.reserves.front(), 2);
        for (auto r = g.s.reserves.rbegin(); r != g.s.reserves.rend(); ++r) {
            while (!(*r)->cards.empty()) {
                g.moveMove(1, **r, *this, 2);
                if (cards.back()->face_up) g.flipMove(*this);
                ++n;
            }
        }
        g.nextRoundMove(*this);
        return n;
    }
};

struct PrecedenceKnobs {
    int foundations = 8;
    int reserves = 0;
    int num_rounds = 3;
};

class Precedence : public Game {
public:
    explicit Precedence(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<WasteTalonStack>();
        Waste_Class = stackKind<WasteStack>();
        ReserveStack_Class = stackKind<ReserveStack>();
    }

    void createGame() override {
        Layout l(*this);
        const int F = knobs.foundations;
        setSize(l.XM + F * l.XS, l.YM + 2 * l.YS);
        // The foundations come first, so that a foundation's id is its index.
        const int c_max = gameinfo.decks * 52 / F;
        for (int i = 0; i < F; ++i)
            s.foundations.push_back(&addStack<Precedence_Foundation>(
                l.XM + i * l.XS, l.YM, {.suit = ANY_SUIT, .dir = -1, .mod = 13, .max_move = 0, .max_cards = c_max}));
        s.talon = &talonAt(*this, Talon_Class, l.XM + 3 * l.XS, l.YM + l.YS,
                           {.max_rounds = knobs.num_rounds, .num_deal = 1});
        l.createText(*s.talon, "nw");
        l.createRoundText(*s.talon, "se", l.XS);
        s.waste = &Waste_Class(l.XM + 4 * l.XS, l.YM + l.YS, *this);
        l.createText(*s.waste, "ne");
        for (int i = 0; i < knobs.reserves; ++i)
            s.reserves.push_back(&ReserveStack_Class(l.XM + (6 + i) * l.XS, l.YM + l.YS, *this, {.max_cards = 104}));
        l.defaultStackGroups();
    }
    // One King on top, for the first foundation.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(KING), 1); }
    void startGame() override {
        startDealSample();
        flipMove(*s.talon);
        moveMove(1, *s.talon, *s.foundations.front());
        s.talon->dealCards();
    }

protected:
    PrecedenceKnobs knobs;
};

// The player finds the King.
struct PrecedenceNoKing : Precedence {
    using Precedence::Precedence;
    CardList _shuffleHook(CardList cards) override { return cards; }
    void startGame() override {
        startDealSample();
        s.talon->dealCards();
    }
};

// Thirteen foundations of eight cards, started by whatever card lies on top.
struct Display : Precedence {
    explicit Display(const GameInfo& gi) : Precedence(gi) {
        knobs = {.foundations = 13, .reserves = 3, .num_rounds = 2};
        Talon_Class = stackKind<Display_Talon>();
        ReserveStack_Class = stackKind<Display_ReserveStack>();
    }
    CardList _shuffleHook(CardList cards) override { return cards; }
    // The redeal is the player's decision: never made automatically.
    int _autoDeal(bool sound) override { return s.talon->cards.empty() ? 0 : Precedence::_autoDeal(sound); }
};

}  // namespace

void registerPrecedenceGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // The waste's card may go home at once after the deal, and the next with it.
    const DealtCounts deal{.talon = anyCounts(1), .waste = anyCounts(1), .foundations = anyCounts(8)};
    registerTable(gm, {
        game<Precedence>({.id = 790, .name = n_("Precedence"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Order of Precedence"), n_("Succession")}, .dealt = deal}),
        game<PrecedenceNoKing>({.id = 791, .name = n_("Precedence (No King)"), .game_type = GT_2DECK_TYPE,
            .decks = 2, .redeals = 2, .skill_level = SL_MOSTLY_LUCK, .dealt = deal}),
        game<Display>({.id = 832, .name = n_("Display"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = anyCounts(1), .waste = anyCounts(1), .foundations = anyCounts(13),
                      .reserves = same(3, 0)}}),
    });
}

}  // namespace tavro
