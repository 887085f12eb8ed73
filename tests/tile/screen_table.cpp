// The layout the end-to-end tests expect, with card scaling switched on for
// the time it is worked out.
#include "screen_table.h"

#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"

namespace tavro::screentest {

std::unique_ptr<gamestest::Played> layOut(int gameid, const HeadlessCardSet& sizes, const std::string& deal,
                                          int table_width, int table_height) {
    const bool saved = USE_IMAGE_LIBRARY;
    USE_IMAGE_LIBRARY = true;
    auto p = std::make_unique<gamestest::Played>(gameid, sizes);
    p->app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
    p->app.table.resizeWindow(table_width, table_height);
    p->deal(deal);
    USE_IMAGE_LIBRARY = saved;
    return p;
}

}  // namespace tavro::screentest
