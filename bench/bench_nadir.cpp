// The nadir solver command on Black Hole and Golf deals 1 to 1000: solved,
// unsolved and intractable counts, median and maximum time per deal. Each
// game is built on the headless front end and dealt by game number as the
// program deals it; its own solver adapter writes the board, runs nadir as a
// child process and reads the solution, as the solver window does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/settings.h"
#include "engine/core/tavrorandom.h"
#include "engine/solver/solver.h"
#include "frontend/headless/headless_app.h"
#include "games/registry.h"

namespace {

using namespace tavro;

constexpr int kDeals = 1000;
constexpr int kBlackHole = 98;
constexpr int kGolf = 36;

GameManager& games() {
    static GameManager gm;
    static const bool registered = (registerGames(gm), true);
    (void)registered;
    return gm;
}

void runDeals(benchmark::State& state, int game_id) {
    settings().NADIR_COMMAND = std::string(TAVRO_BUILD_DIR) + "/nadir";
    HeadlessApp app;
    const GameInfo& gi = *games().get(game_id);
    const std::shared_ptr<Game> game = gi.gameclass.create(gi);
    game->create(app);

    for (auto _ : state) {
        int solved = 0, unsolved = 0, intractable = 0;
        std::vector<double> ms;
        for (int d = 1; d <= kDeals; ++d) {
            game->newGame(std::shared_ptr<RandomBase>(construct_random(std::to_string(d))), false, false);
            const auto adapter = game->getSolverClass()(*game, nullptr);
            adapter->config({.max_iters = static_cast<int>(state.range(0))});
            adapter->options.limits.timeout_seconds = 3600;
            const auto start = std::chrono::steady_clock::now();
            try {
                adapter->computeHints();
            } catch (const SolverError& e) {
                state.SkipWithError((std::string(e.what()) + ": " + e.details).c_str());
                return;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (adapter->solver_state == "solved")
                ++solved;
            else if (adapter->solver_state == "unsolved")
                ++unsolved;
            else if (adapter->solver_state == "intractable")
                ++intractable;
            else
                state.SkipWithError(("nadir gave no verdict on deal " + std::to_string(d)).c_str());
        }
        std::sort(ms.begin(), ms.end());
        state.counters["solved"] = solved;
        state.counters["unsolved"] = unsolved;
        state.counters["intractable"] = intractable;
        state.counters["median_ms"] = (ms[kDeals / 2 - 1] + ms[kDeals / 2]) / 2;
        state.counters["max_ms"] = ms.back();
    }
    game->destruct();
    state.SetLabel("game numbers 1-1000 as the program deals them");
}

void BM_NadirBlackHole(benchmark::State& state) { runDeals(state, kBlackHole); }
void BM_NadirGolf(benchmark::State& state) { runDeals(state, kGolf); }

}  // namespace

// The iteration bounds: the solver window's default and its largest value.
BENCHMARK(BM_NadirBlackHole)->Arg(100'000)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_NadirGolf)->Arg(100'000)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kSecond);
