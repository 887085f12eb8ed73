// Writes a game's position in the order the reader expects: edition and
// versions, the game and its deal, the cards of every stack, the records,
// the game's own values and the end mark.
#include "engine/io/dump.h"

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/settings.h"
#include "engine/core/tavrorandom.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/stacks/talon.h"

namespace tavro {

// Writes the fields in one fixed order that a reader has to follow value by value. The time is
// brought up to date first, so the statistics written below include the play up to this call.
void tavroDumpGame(Game& game, ObjectWriter& w, int bookmark) {
    game.updateTime();
    TAVRO_ASSERT_MSG(bookmark >= STREAM_SAVED_GAME && bookmark <= STREAM_BOOKMARK, "no such stream kind");
    TAVRO_ASSERT_MSG(game.random != nullptr, "a position without a deal");
    TAVRO_ASSERT_MSG(game.s.talon != nullptr, "a position without a table");
    const auto& st = settings();
    // Only a bookmark stream leaves out the save records and the statistics. Every other kind
    // allowed by the check above carries them.
    const bool records = bookmark != STREAM_BOOKMARK;
    w.dump(st.PACKAGE);
    w.dump(st.VERSION);
    w.dump(Value::List(std::begin(st.VERSION_TUPLE), std::end(st.VERSION_TUPLE)));
    w.dump(bookmark);
    w.dump(game.gameVersion());
    w.dump(game.id);
    // The seed goes in as a number made from its string form, and the generator's current state
    // follows it. A reader can then rebuild both the deal and the point the generator has reached.
    w.dump(random__str2int(game.random->getSeedStr()));
    w.dump(toValue(game.random->getstate()));
    // The stack count comes first. Each stack then gives its card count, and each of its cards an
    // id and a 0 or 1 face flag, so a stack of 3 cards writes 7 values.
    w.dump(static_cast<int>(game.allstacks.size()));
    for (const Stack* s : game.allstacks) {
        w.dump(static_cast<int>(s->cards.size()));
        for (const AbstractCard* c : s->cards) {
            w.dump(c->id);
            w.dump(c->face_up ? 1 : 0);
        }
    }
    w.dump(game.s.talon->round);
    w.dump(game.finished);
    if (records) {
        w.dump(toValue(game.saveinfo));
        w.dump(toValue(game.gsaveinfo));
    }
    dumpMoves(w, game.moves);
    w.dump(Value::List(game.snapshots.begin(), game.snapshots.end()));
    if (records) {
        // The count is raised before the statistics are written, so a saved file already counts
        // its own save. _saveGame puts the old count back if writing fails.
        if (bookmark == STREAM_SAVED_GAME) ++game.gstats.saved;
        w.dump(toValue(game.gstats));
        w.dump(toValue(game.stats));
    }
    // The game's own values follow all the shared ones and come before the end mark.
    game._saveGameHook(w);
    w.dump("EOF");
}

}  // namespace tavro
