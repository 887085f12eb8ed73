// Hit or Miss: the game calls out the ranks in turn while the talon turns
// its cards onto the waste; a card that matches its call is a hit and goes
// home. Hit or Miss gives up after two passes through the deck without a
// hit; the Unlimited variant never does.
#include <string>
#include <utility>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/value.h"
#include "engine/host/canvas.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

class HitOrMiss;
HitOrMiss& hitOrMiss(const Stack& s);

// Takes the waste's card when it has the declared rank.
struct HitOrMiss_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
    std::string getHelp() const override { return _("Foundation. Place cards here that match the declared rank."); }
};

// Each card dealt is called out with the next rank; turning the waste over
// counts a pass without a hit.
struct HitOrMiss_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    using WasteTalonStack::dealCards;
    bool canDealCards() const override;
    int dealCards(bool sound, bool shuffle) override;
    std::string getHelp() const override {
        return _("Talon. Unlimited redeals, until running through the deck twice with no hits.");
    }
};

// A hit clears the count of dead passes, and the next card comes at once.
struct HitOrMiss_Waste : WasteStack {
    using WasteStack::WasteStack;
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
};

class HitOrMiss : public Game {
public:
    explicit HitOrMiss(const GameInfo& gi) : Game(gi) {}

    int rank = -1;      // the declared rank; -1 before the first deal
    int deadDeals = 1;  // waste turnovers since the last hit; the first pass counts already

    void createGame() override {
        rank = -1;
        deadDeals = 1;
        Layout l(*this);
        setSize(l.XM + 4 * l.XS, l.YM + 2 * l.YS);
        Stack& f = addStack<HitOrMiss_Foundation>(
            l.XM + (3 * l.XS) / 2, l.YM,
            {.suit = ANY_SUIT, .dir = 0, .mod = 13, .max_move = 0, .max_cards = 52});
        l.createText(f, "ne");
        s.foundations.push_back(&f);
        s.talon = &addStack<HitOrMiss_Talon>(l.XM + l.XS, l.YM + l.YS, {.max_rounds = MaxRounds, .num_deal = 1});
        l.createText(*s.talon, "nw");
        s.waste = &addStack<HitOrMiss_Waste>(l.XM + 2 * l.XS, l.YM + l.YS);
        l.createText(*s.waste, "ne");
        if (preview <= 1)
            texts.info = l.createGameText({static_cast<int>(l.XM + 3.1 * l.XS), static_cast<int>(l.YM + 1.4 * l.YS),
                                           ANCHOR_NW},
                                          "canvas_large");
        l.defaultStackGroups();
    }
    void startGame() override {
        rank = -1;
        deadDeals = 1;
        startDealSample();
        s.talon->dealCards();
    }
    void updateText() override {
        if (preview > 1 || !texts.info) return;
        texts.info->config(RANKS().at(static_cast<std::size_t>(rank < 0 ? KING : rank)));
    }
    // Equal cards under different calls are different positions.
    std::string getSnapshotHash() const override { return Game::getSnapshotHash() + std::to_string(rank); }

    // Changes the calls as a recorded state, so that undo and redo restore them.
    template <class F>
    void changeState(F&& change) {
        const int old_state = enterState(S_FILL);
        saveStateMove(2 | 16);
        change();
        saveStateMove(1 | 16);
        leaveState(old_state);
        updateText();
    }
    Value getState() const override { return Value(Value::List{Value(rank), Value(deadDeals)}); }
    void setState(const Value& state) override {
        rank = state.asList().at(0).asInt32();
        deadDeals = state.asList().at(1).asInt32();
        updateText();
    }
    void _saveGameHook(ObjectWriter& writer) override {
        writer.dump(Value(Value::Map{{"Rank", Value(rank)}, {"DeadDeals", Value(deadDeals)}}));
    }
    void _loadGameHook(ObjectReader& reader) override {
        const Value v = reader.load();
        if (!v.isMap()) throw ReadError(damagedFileMessage());
        int got = 0;
        for (const auto& [key, value] : v.asMap()) {
            if (key != "Rank" && key != "DeadDeals") continue;
            if (!value.isInteger()) throw ReadError(damagedFileMessage());
            const long n = value.asInt();
            if (key == "Rank" ? (n < -1 || n > 12) : (n < 0 || n > 1000000)) throw ReadError(damagedFileMessage());
            loadinfo.extra[key] = value;
            ++got;
        }
        if (got != 2) throw ReadError(damagedFileMessage());
    }
    void _restoreGameHook(Game& loaded) override {
        const auto& extra = loaded.loadinfo.extra;
        if (const auto it = extra.find("Rank"); it != extra.end()) rank = it->second.asInt32();
        if (const auto it = extra.find("DeadDeals"); it != extra.end()) deadDeals = it->second.asInt32();
        updateText();
    }

protected:
    int MaxRounds = VARIABLE_REDEALS;
};

HitOrMiss& hitOrMiss(const Stack& s) { return static_cast<HitOrMiss&>(*s.game); }

bool HitOrMiss_Foundation::acceptsCards(const Stack*, const CardList& cs) const {
    return !cs.empty() && cs.front()->rank == hitOrMiss(*this).rank;
}

bool HitOrMiss_Talon::canDealCards() const {
    return !(hitOrMiss(*this).deadDeals == 2 && cards.empty() && max_rounds == VARIABLE_REDEALS);
}

int HitOrMiss_Talon::dealCards(bool sound, bool shuffle) {
    HitOrMiss& g = hitOrMiss(*this);
    g.changeState([&] {
        if (!cards.empty())
            ++g.rank;
        else
            ++g.deadDeals;
        if (g.rank > 12) g.rank = 0;
    });
    return WasteTalonStack::dealCards(sound, shuffle);
}

void HitOrMiss_Waste::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    HitOrMiss& g = hitOrMiss(*this);
    if (contains(g.s.foundations, &to_stack)) g.changeState([&] { g.deadDeals = 0; });
    WasteStack::moveMove(ncards, to_stack, frames, shadow);
    // The next call follows the hit at once; with every card home there is nothing to call.
    TalonStack& talon = *g.s.talon;
    if (!talon.cards.empty() || !cards.empty()) talon.dealCards();
}

struct HitOrMissUnlimited : HitOrMiss {
    explicit HitOrMissUnlimited(const GameInfo& gi) : HitOrMiss(gi) { MaxRounds = UNLIMITED_REDEALS; }
};

}  // namespace

void registerHitOrMissGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // A first card of the called rank, an Ace, goes home at once and the next is called.
    const DealtCounts deal{.talon = anyCounts(1), .waste = anyCounts(1), .foundations = anyCounts(1)};
    registerTable(gm, {
        game<HitOrMiss>({.id = 774, .name = n_("Hit or Miss"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = VARIABLE_REDEALS, .skill_level = SL_LUCK, .altnames = {n_("Roll Call")}, .dealt = deal}),
        game<HitOrMissUnlimited>({.id = 865, .name = n_("Hit or Miss Unlimited"), .game_type = GT_1DECK_TYPE,
            .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_LUCK, .dealt = deal}),
    });
}

}  // namespace tavro
