// The orbex solver on the FreeCell deals ms1 to ms1000, dealt by the
// program's own FreeCell game and written by its solver adapter: the search
// alone, and the adapter's whole run (a child process per deal, the output
// read back), and the adapter with orbex linked in. Each reports how many deals it solved and the median, largest
// and total time per deal.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "board.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/settings.h"
#include "engine/core/tavrorandom.h"
#include "engine/solver/solver.h"
#include "frontend/headless/headless_app.h"
#include "games/freecell.h"
#include "games/registry.h"
#include "options.h"
#include "orbex_api.h"
#include "solver.h"

namespace {

constexpr unsigned FIRST_DEAL = 1;
constexpr unsigned LAST_DEAL = 1000;
constexpr int FREECELL = 8;

// One FreeCell table on the headless front end, dealt deal after deal.
struct FreeCellTable {
    tavro::HeadlessApp app;
    tavro::GameManager gm;
    std::shared_ptr<tavro::Game> game;

    FreeCellTable() {
        tavro::registerFreeCellGames(gm);
        const tavro::GameInfo& gi = *gm.get(FREECELL);
        game = gi.gameclass.create(gi);
        game->create(app);
    }
    void deal(unsigned number) {
        game->newGame(std::shared_ptr<tavro::RandomBase>(tavro::construct_random("ms" + std::to_string(number))));
    }
    std::unique_ptr<tavro::Base_Solver_Hint> adapter() { return game->getSolverClass()(*game, nullptr); }
};

const std::vector<std::string>& boards() {
    static const std::vector<std::string> all = [] {
        FreeCellTable table;
        std::vector<std::string> v;
        for (unsigned n = FIRST_DEAL; n <= LAST_DEAL; ++n) {
            table.deal(n);
            v.push_back(table.adapter()->calcBoardString());
        }
        return v;
    }();
    return all;
}

const std::vector<std::string> ADAPTER_ARGS = {
    "-m", "-p", "-opt", "-sel", "-hoi", "--iter-output", "--iter-output-step", "100", "--load-config",
    "video-editing", "--max-iters", "100000", "--decks-num", "1", "--stacks-num", "8", "--freecells-num", "4"};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall-clock times per deal in ms, and the processor time spent on each
// (which a busy machine does not inflate).
void report(benchmark::State& state, const char* what, const std::vector<double>& ms,
            const std::vector<double>& cpu_ms, int solved, double mean_iterations) {
    const double total = std::accumulate(ms.begin(), ms.end(), 0.0);
    const double slowest = *std::max_element(ms.begin(), ms.end());
    state.counters["solved"] = solved;
    state.counters["deals"] = double(ms.size());
    state.counters["median_ms"] = median(ms);
    state.counters["max_ms"] = slowest;
    state.counters["total_s"] = total / 1000;
    state.counters["median_cpu_ms"] = median(cpu_ms);
    if (mean_iterations > 0) state.counters["mean_iters"] = mean_iterations;
    std::fprintf(stderr,
                 "orbex %s: %d of %zu solved; per deal median %.3f ms (processor %.3f ms), max %.1f ms; "
                 "total %.2f s\n",
                 what, solved, ms.size(), median(ms), median(cpu_ms), slowest, total / 1000);
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_OrbexSearchMs1To1000(benchmark::State& state) {
    using namespace tavro::orbex;
    const Options o = parseCommandLine(ADAPTER_ARGS, PresetSource{});
    SolveOptions so;
    so.optimize = o.optimize;
    so.hint_on_intractable = o.hint_on_intractable;
    for (auto _ : state) {
        std::vector<double> ms, cpu;
        int solved = 0;
        double iterations = 0;
        for (const auto& text : boards()) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = threadCpuMs();
            const Board board = parseBoard(text, o.rules);
            const SolveResult r = solve(board, o.rules, o.search, o.limits, Reporting{}, so);
            cpu.push_back(threadCpuMs() - c0);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            solved += r.verdict == Verdict::Solved;
            iterations += double(r.iterations);
        }
        report(state, "search", ms, cpu, solved, iterations / double(ms.size()));
    }
}
BENCHMARK(BM_OrbexSearchMs1To1000)->Iterations(1)->Unit(benchmark::kSecond);

double childrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The adapter as the solver window runs it, with the window's default
// options: deal, board text, child process, transcript read back.
void BM_OrbexAdapterMs1To1000(benchmark::State& state) {
    tavro::settings().ORBX_COMMAND = std::string(TAVRO_BUILD_DIR) + "/orbex";
    FreeCellTable table;
    for (auto _ : state) {
        std::vector<double> ms, cpu;
        int solved = 0;
        for (unsigned n = FIRST_DEAL; n <= LAST_DEAL; ++n) {
            table.deal(n);
            const auto adapter = table.adapter();
            adapter->config({.preset = "video-editing", .max_iters = 100000, .progress = true});
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = childrenCpuMs();
            adapter->computeHints();
            cpu.push_back(childrenCpuMs() - c0);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            solved += adapter->solver_state == "solved";
        }
        report(state, "adapter", ms, cpu, solved, 0);
    }
}
BENCHMARK(BM_OrbexAdapterMs1To1000)->Iterations(1)->Unit(benchmark::kSecond);

// The same adapter run with orbex linked in, as the program runs it: no
// child process, the transcript collected in memory.
void BM_OrbexInProcessMs1To1000(benchmark::State& state) {
    tavro::setInProcessSolver("orbex", &tavro::orbex::runCommand);
    tavro::resetOrbexVersion();
    FreeCellTable table;
    for (auto _ : state) {
        std::vector<double> ms, cpu;
        int solved = 0;
        for (unsigned n = FIRST_DEAL; n <= LAST_DEAL; ++n) {
            table.deal(n);
            const auto adapter = table.adapter();
            adapter->config({.preset = "video-editing", .max_iters = 100000, .progress = true});
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = threadCpuMs();
            adapter->computeHints();
            cpu.push_back(threadCpuMs() - c0);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            solved += adapter->solver_state == "solved";
        }
        report(state, "in-process", ms, cpu, solved, 0);
    }
    tavro::setInProcessSolver("orbex", nullptr);
    tavro::resetOrbexVersion();
}
BENCHMARK(BM_OrbexInProcessMs1To1000)->Iterations(1)->Unit(benchmark::kSecond);

// The other games that hand their positions to orbex, each with its own
// settings: deals 1 to 200 through the adapter as the solver window runs it.
// One line per game: how many it solved, and the median time per deal.
void BM_OrbexAdapterFamilies(benchmark::State& state) {
    tavro::settings().ORBX_COMMAND = std::string(TAVRO_BUILD_DIR) + "/orbex";
    const int ids[] = {953, 513, 45, 26, 258, 9, 6, 64, 427, 629, 83, 31, 860, 308, 664, 86, 876,
                       141, 142, 279, 286, 442, 766};
    tavro::GameManager gm;
    tavro::registerGames(gm);
    for (auto _ : state) {
        int all_solved = 0;
        for (const int id : ids) {
            const tavro::GameInfo& gi = *gm.get(id);
            tavro::HeadlessApp app;
            std::shared_ptr<tavro::Game> game = gi.gameclass.create(gi);
            game->create(app);
            std::vector<double> ms, cpu;
            int solved = 0;
            for (unsigned n = 1; n <= 200; ++n) {
                game->newGame(std::shared_ptr<tavro::RandomBase>(tavro::construct_random(std::to_string(n))));
                const auto adapter = game->getSolverClass()(*game, nullptr);
                adapter->config({.max_iters = 100000});
                const auto t0 = std::chrono::steady_clock::now();
                const double c0 = childrenCpuMs();
                adapter->computeHints();
                cpu.push_back(childrenCpuMs() - c0);
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                solved += adapter->solver_state == "solved";
            }
            all_solved += solved;
            report(state, gi.name.c_str(), ms, cpu, solved, 0);
        }
        state.counters["solved"] = all_solved;
    }
}
BENCHMARK(BM_OrbexAdapterFamilies)->Iterations(1)->Unit(benchmark::kSecond);

// What starting a child process costs here, for reading the figures above:
// the version probe does no work of its own.
void BM_OrbexVersionProbe(benchmark::State& state) {
    const std::string orbex = std::string(TAVRO_BUILD_DIR) + "/orbex";
    for (auto _ : state) {
        std::vector<double> ms, cpu;
        int answered = 0;
        for (int i = 0; i < 100; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = childrenCpuMs();
            answered += tavro::run_solver(orbex, {"--version"}, "").out.find("version ") != std::string::npos;
            cpu.push_back(childrenCpuMs() - c0);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        report(state, "--version", ms, cpu, answered, 0);
    }
}
BENCHMARK(BM_OrbexVersionProbe)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
