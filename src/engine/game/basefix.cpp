// The player-fixed base rank: recording the fixing move, the saved value and
// the text that shows the rank.
#include "engine/core/basefix.h"

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/host/canvas.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/stack.h"

namespace tavro {

PlayerBaseRankGame* playerBaseRankGame(const Stack& stack) { return dynamic_cast<PlayerBaseRankGame*>(stack.game); }

namespace basefix_detail {

Value rankValue(const PlayerBaseRankGame& pb) {
    if (pb.baseRankOpen() && pb.OPEN_RANK_AS_NULL) return Value();
    return Value(pb.base_rank);
}

void saveRank(const PlayerBaseRankGame& pb, ObjectWriter& writer) { writer.dump(rankValue(pb)); }

int rankFrom(const Value& value) {
    if (!value.isInteger()) return ANY_RANK;
    const std::int64_t r = value.asInt();
    return r >= ACE && r <= KING ? static_cast<int>(r) : ANY_RANK;
}

int rankFromState(const Value& state) {
    if (!state.isList() || state.asList().empty()) return ANY_RANK;
    return rankFrom(state.asList().front());
}

void loadRank(Game& game, ObjectReader& reader) {
    Value v = reader.load();
    if (!v.isNull()) {
        // A wrong kind of value is the stream's type error; a number outside the
        // ranks is damage. Some games write an open rank as NO_RANK.
        const std::int64_t r = v.asInt();
        if (r != ANY_RANK && r != NO_RANK && (r < ACE || r > KING)) throw ReadError(damagedFileMessage());
    }
    game.loadinfo.extra["base_rank"] = std::move(v);
}

int loadedRank(const Game& loaded) {
    const auto it = loaded.loadinfo.extra.find("base_rank");
    return it == loaded.loadinfo.extra.end() ? ANY_RANK : rankFrom(it->second);
}

void showRank(Game& game, const PlayerBaseRankGame& pb) {
    if (game.preview > 1 || !game.texts.info) return;
    game.texts.info->config(pb.baseRankOpen() ? std::string() : RANKS()[static_cast<size_t>(pb.base_rank)]);
}

void fixAfterMove(Stack& from_stack, Stack& to_stack) {
    PlayerBaseRankGame* pb = playerBaseRankGame(from_stack);
    TAVRO_ASSERT_MSG(pb != nullptr, from_stack.str() + " fixes a base rank in a game without one");
    Game& g = *from_stack.game;
    if (!pb->baseRankOpen() || !contains(g.s.foundations, &to_stack) || to_stack.cards.empty()) return;
    StateScope state(g, S_FILL);
    g.saveStateMove(18);
    pb->setBaseRank(to_stack.cards.front()->rank);
    g.saveStateMove(17);
}

}  // namespace basefix_detail

}  // namespace tavro
