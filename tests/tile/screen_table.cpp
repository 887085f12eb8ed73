// The layout the end-to-end tests expect, with card scaling switched on for
// the time it is worked out.
#include "screen_table.h"

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "engine/stacks/stack.h"

namespace tavro::screentest {

// Sets USE_IMAGE_LIBRARY to true while the game is built, resized and dealt, then puts back the
// caller's value, so the card positions match what the scaling program would show.
std::unique_ptr<gamestest::Played> layOut(int gameid, const HeadlessCardSet& sizes, const std::string& deal,
                                          int table_width, int table_height) {
    const bool saved = USE_IMAGE_LIBRARY;
    USE_IMAGE_LIBRARY = true;
    auto p = std::make_unique<gamestest::Played>(gameid, sizes);
    p->app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
    // Resized before the deal, so cards are placed for this table size.
    p->app.table.resizeWindow(table_width, table_height);
    p->deal(deal);
    USE_IMAGE_LIBRARY = saved;
    return p;
}

// Tries deals "1" to "98" in turn and returns the first face-up top card of a row or the waste
// that a different, non-empty row accepts; nullopt if none does.
std::optional<TableMove> firstLegalMove(const HeadlessCardSet& sizes) {
    for (int n = 1; n < 100; ++n) {
        gamestest::Played p(KLONDIKE, sizes);
        p.app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
        const std::string deal = std::to_string(n);
        p.deal(deal);
        p.app.advance(60);
        const GameStacks& s = p.game->s;
        StackList sources = s.rows;
        sources.push_back(s.waste);
        for (Stack* from : sources) {
            if (from->cards.empty() || !from->cards.back()->face_up) continue;
            const CardList one{from->cards.back()};
            if (!from->canMoveCards(one)) continue;
            for (Stack* to : s.rows) {
                // Empty rows are skipped so the move always lands on a card, whose back() the
                // end-to-end test reads.
                if (to == from || to->cards.empty() || !to->acceptsCards(from, one)) continue;
                return TableMove{deal, p.game->getGameNumber(false), from->id, to->id};
            }
        }
    }
    return std::nullopt;
}

}  // namespace tavro::screentest
