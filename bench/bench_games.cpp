// What a player waits for when picking a game: building its table, dealing a
// numbered deal and laying the table out for the window, for every
// registered game on the headless front end; and the same for all of them
// one after another.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/tavrorandom.h"
#include "frontend/headless/headless_app.h"
#include "games/registry.h"

namespace {

using namespace tavro;

GameManager& games() {
    static GameManager gm;
    static const bool registered = (registerGames(gm), true);
    (void)registered;
    return gm;
}

void openGame(HeadlessApp& app, const GameInfo& gi) {
    std::shared_ptr<Game> game = gi.gameclass.create(gi);
    game->create(app);
    game->newGame(std::shared_ptr<RandomBase>(construct_random("123456")));
    game->resizeGame();
    benchmark::DoNotOptimize(game->allstacks.data());
    game->destruct();
    app.table.deleteAllItems();
}

void BM_OpenGame(benchmark::State& state, const GameInfo* gi) {
    HeadlessApp app;
    for (auto _ : state) openGame(app, *gi);
}

void BM_OpenEveryGame(benchmark::State& state) {
    HeadlessApp app;
    const std::vector<const GameInfo*> all = games().getAllGames();
    for (auto _ : state)
        for (const GameInfo* gi : all) openGame(app, *gi);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}

[[maybe_unused]] const int registered = [] {
    for (const GameInfo* gi : games().getAllGames())
        benchmark::RegisterBenchmark(("BM_OpenGame/" + gi->en_name + "/" + std::to_string(gi->id)).c_str(),
                                     BM_OpenGame, gi);
    benchmark::RegisterBenchmark("BM_OpenEveryGame", BM_OpenEveryGame);
    return 0;
}();

}  // namespace
