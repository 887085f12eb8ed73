// The Knockout family: the talon deals three cards at a time into three
// piles and only the cards of one suit are played off, in any order, to a
// single foundation. After a fixed number of deals the piles are gathered,
// shuffled and dealt again, three rounds in all.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/value.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

class Knockout;

// Deals a row, and after the round's last deal gathers the piles back,
// shuffles and counts a round.
class Knockout_Talon : public DealRowTalonStack {
public:
    using DealRowTalonStack::DealRowTalonStack;
    bool canDealCards() const override;
    bool canFlipCard() const override { return false; }
    int dealCards(bool sound = false) override;
    void redealCards();
};

// Any card of the foundation's suit, in any order.
struct Knockout_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack*, const CardList& cs) const override {
        return !cs.empty() && cs.front()->suit == cap.suit;
    }
};

struct KnockoutKnobs {
    int foundation_suit = CLUB;
    int deals_before_shuffle = 5;
    bool refill = true;  // an emptied pile's card is replaced from the talon
};

class Knockout : public Game {
public:
    explicit Knockout(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_SS; }

    int cards_dealt = 0;
    const KnockoutKnobs& rules() const { return knobs; }

    void createGame() override {
        Layout l(*this);
        const int rows = 3;
        const int h = std::max(2 * l.YS + l.TEXT_HEIGHT, 4 * l.YOFFSET);
        setSize(l.XM + (1.5 + rows) * l.XS + l.XM, l.YM + h);
        const int x0 = l.XM + static_cast<int>(1.5 * l.XS);
        for (int i = 0; i < rows; ++i) {
            Stack& r = addStack<BasicRowStack>(x0 + i * l.XS, l.YM, {.max_move = 1, .max_accept = 0, .max_cards = 5});
            fanDown(r, l);
            s.rows.push_back(&r);
        }
        setRegion(s.rows, Rect{x0 - l.XS / 2, l.YM - l.CH / 2, 999999, 999999});
        s.talon = &addStack<Knockout_Talon>(l.XM, l.YM, {.max_rounds = 3});
        l.createText(*s.talon, "ne");
        l.createRoundText(*s.talon, "s");
        Stack& f = addStack<Knockout_Foundation>(l.XM, l.YM + l.YS + l.TEXT_HEIGHT,
                                                 {.suit = knobs.foundation_suit, .base_rank = ANY_RANK, .max_move = 0});
        l.createText(f, "se");
        s.foundations.push_back(&f);
        l.defaultStackGroups();
    }
    void startGame() override {
        cards_dealt = 0;
        startDealSample();
        s.talon->dealCards();
    }
    // The whole foundation suit is home.
    bool isGameWon() const override { return s.foundations[0]->cards.size() == cards.size() / 4; }
    void fillStack(Stack& stack) override {
        if (!knobs.refill || !contains(s.rows, &stack) || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        if (!s.talon->cards.back()->face_up) s.talon->flipMove();
        s.talon->moveMove(1, stack, 4);
    }
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

    // Changes the deal count as a recorded state, so that undo and redo restore it.
    void setCardsDealt(int n) {
        const int old_state = enterState(S_FILL);
        saveStateMove(2 | 16);
        cards_dealt = n;
        saveStateMove(1 | 16);
        leaveState(old_state);
    }
    Value getState() const override { return Value(Value::List{Value(cards_dealt)}); }
    void setState(const Value& state) override { cards_dealt = state.asList().at(0).asInt32(); }
    void _saveGameHook(ObjectWriter& writer) override { writer.dump(Value(cards_dealt)); }
    void _loadGameHook(ObjectReader& reader) override {
        Value v = reader.load();
        if (!v.isInteger() || v.asInt() < 0 || v.asInt() > knobs.deals_before_shuffle)
            throw ReadError(damagedFileMessage());
        loadinfo.extra["cards_dealt"] = std::move(v);
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("cards_dealt");
        if (it != loaded.loadinfo.extra.end()) cards_dealt = it->second.asInt32();
    }

protected:
    KnockoutKnobs knobs;
};

bool Knockout_Talon::canDealCards() const {
    const auto& g = static_cast<const Knockout&>(*game);
    return g.cards_dealt < g.rules().deals_before_shuffle || round < max_rounds;
}

int Knockout_Talon::dealCards(bool sound) {
    auto& g = static_cast<Knockout&>(*game);
    if (g.cards_dealt == g.rules().deals_before_shuffle) {
        if (!canDealCards()) return 0;
        g.setCardsDealt(0);
        redealCards();
    }
    g.setCardsDealt(g.cards_dealt + 1);
    return dealRowAvail({.sound = sound});
}

void Knockout_Talon::redealCards() {
    Game& g = *game;
    g.startDealSample();
    for (Stack* r : g.s.rows) {
        while (!r->cards.empty()) {
            g.moveMove(1, *r, *this, 4);
            if (cards.back()->face_up) g.flipMove(*this);
        }
    }
    g.stopSamples();
    g.shuffleStackMove(*this);
    g.nextRoundMove(*this);
}

struct KnockoutPlus : Knockout {
    explicit KnockoutPlus(const GameInfo& gi) : Knockout(gi) { knobs.deals_before_shuffle = 8; }
};

// Hearts, and a pile played from is not refilled.
struct HerzZuHerz : Knockout {
    explicit HerzZuHerz(const GameInfo& gi) : Knockout(gi) { knobs = {.foundation_suit = HEART, .refill = false}; }
};

}  // namespace

void registerKnockoutGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    const std::vector<int> stripped{0, 6, 7, 8, 9, 10, 11, 12};
    // A card of the suit may go home at once after the deal; the pile it left is refilled.
    const DealtCounts refilled{.talon = anyCounts(1), .foundations = anyCounts(1), .rows = same(3, 1)};
    registerTable(gm, {
        game<Knockout>({.id = 850, .name = n_("Knockout"), .game_type = GT_1DECK_TYPE | GT_STRIPPED, .decks = 1,
            .redeals = 2, .skill_level = SL_LUCK, .altnames = {n_("Hope Deferred"), n_("Hope")}, .ranks = stripped,
            .dealt = refilled}),
        game<HerzZuHerz>({.id = 851, .name = n_("Herz zu Herz"), .game_type = GT_1DECK_TYPE | GT_STRIPPED,
            .decks = 1, .redeals = 2, .skill_level = SL_LUCK, .ranks = stripped,
            .dealt = {.talon = anyCounts(1), .foundations = anyCounts(1), .rows = anyCounts(3)}}),
        game<KnockoutPlus>({.id = 872, .name = n_("Knockout +"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 2, .skill_level = SL_LUCK, .altnames = {n_("Abandon Hope")}, .rules_filename = "knockoutplus.html",
            .dealt = refilled}),
    });
}

}  // namespace tavro
