// Mahjongg: the search for a deal that can be cleared, for each registered
// layout (each deal timed on its own: median and slowest of 200 deals), and
// the free-pair count and the hints on the 144 tiles of a full table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/tavrorandom.h"
#include "engine/tavro_cards/random.h"
#include "frontend/headless/headless_app.h"
#include "games/mahjongg.h"
#include "games/registry.h"

namespace tavro {
namespace {

// Registration runs once, on the first call, through the initializer of the function-local static.
GameManager& games() {
    static GameManager gm;
    static const bool registered = (registerGames(gm), true);
    (void)registered;
    return gm;
}

// A game built on the headless front end and dealt from one fixed seed, so every benchmark starts
// from the same table.
struct Table {
    HeadlessApp app;
    std::shared_ptr<Game> game;
    explicit Table(int id) {
        const GameInfo& gi = *games().get(id);
        game = gi.gameclass.create(gi);
        game->create(app);
        game->newGame(std::shared_ptr<RandomBase>(construct_random("31415926535")));
    }
    // The cast holds only for game ids whose class derives from AbstractMahjonggGame.
    AbstractMahjonggGame& g() { return static_cast<AbstractMahjonggGame&>(*game); }
};

std::vector<int> layoutIds() {
    std::vector<int> ids;
    for (const GameInfo* gi : games().getAllGames())
        if (gi->si.game_type == GI::GT_MAHJONGG) ids.push_back(gi->id);
    return ids;
}

// The two searches: 0 builds the table bottom up (the default deal and the
// Shuffle command), 1 simulates clearing it.
void BM_SolvableDeal(benchmark::State& state) {
    // Argument 0 is the game id and argument 1 picks the search, as in layoutArgs.
    const bool clearing = state.range(1) == 1;
    Table t(static_cast<int>(state.range(0)));
    auto& g = t.g();
    std::vector<mahjongg::Kind> kinds;
    // The tile kinds are read from the dealt cards, one suit and rank pair per tile.
    for (const auto& c : g.cards) kinds.push_back({c->suit, c->rank});
    // The bounded search is given every position in order, 0 to n-1.
    std::vector<int> rows(kinds.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    std::vector<double> ms;
    int unchecked = 0;
    for (auto _ : state) {
        ms.clear();
        unchecked = 0;
        // Each seed gets a fresh generator, so the 200 deals repeat from run to run; only the
        // search call itself is timed.
        for (int seed = 1; seed <= 200; ++seed) {
            MTRandom r(seed);
            const auto start = std::chrono::steady_clock::now();
            const auto res = clearing ? mahjongg::createSolvableClearing(g.blockmaps, kinds, r)
                                      : mahjongg::createSolvableBounded(g.blockmaps, rows, kinds, r);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // Any result whose check is not Solvable is counted, whatever else it reports.
            unchecked += res.check != mahjongg::DealCheck::Solvable;
        }
    }
    std::sort(ms.begin(), ms.end());
    // With 200 sorted times this reads index 100, the upper of the two middle values.
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["not_solvable"] = unchecked;
    state.SetLabel(g.gameinfo.name);
}

void BM_FreePairs(benchmark::State& state) {
    Table t(5076);
    // Kept outside the loop so the counter shows the last count.
    int f = 0;
    for (auto _ : state) {
        f = t.g().freePairs();
        benchmark::DoNotOptimize(f);
    }
    state.counters["pairs"] = f;
}

void BM_Hint(benchmark::State& state) {
    Table t(5076);
    const auto level = static_cast<int>(state.range(0));
    std::size_t found = 0;
    for (auto _ : state) {
        const auto list = t.game->getHints(level);
        found = list->size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["hints"] = static_cast<double>(found);
}

void layoutArgs(benchmark::internal::Benchmark* b) {
    // Every layout is registered once per search, all of search 0 first; the list of layouts is
    // gathered again for each search.
    for (const int search : {0, 1})
        for (const int id : layoutIds()) b->Args({id, search});
}

// One iteration is enough: each run already times 200 deals itself.
BENCHMARK(BM_SolvableDeal)->Apply(layoutArgs)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreePairs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavro
