// The orbex search on every FreeCell deal from ms1 to ms32000, with the
// arguments the solver window passes by default: how many it solves, and
// the median, 99th percentile and largest time per deal, with the slowest
// deals named. What matters here is the worst case, which a player meets as
// the solver window that keeps them waiting.
//
// The deals are dealt by the program's own FreeCell game and written by
// its solver adapter, then shared out among worker threads, each timing its
// deals by the processor time of its own thread (which time spent waiting
// for the processor does not inflate) and by the wall clock. What the
// machine runs beside a deal still slows it (shared caches, a busy sibling
// core), so the slowest deals are timed again and keep their best time.
//
// Environment: ORBEX_BENCH_JOBS, the worker threads (default 3);
// ORBEX_BENCH_DEALS, "FIRST-LAST" or a list "N,N,..." to bench fewer deals; ORBEX_BENCH_ARGS,
// orbex options separated by blanks, added after the window's (a
// "--load-config NAME" there benches another configuration);
// ORBEX_BENCH_CSV, a file to write each deal's figures to.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "board.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/solver/solver.h"
#include "engine/core/tavrorandom.h"
#include "frontend/headless/headless_app.h"
#include "games/freecell.h"
#include "options.h"
#include "solver.h"

namespace {

constexpr int FREECELL = 8;
// The deal that no play can win.
constexpr unsigned IMPOSSIBLE_DEAL = 11982;
// How many more times each of the slowest deals is timed.
constexpr int RETIMES = 3;

const std::vector<std::string> ADAPTER_ARGS = {
    "-m", "-p", "-opt", "-sel", "-hoi", "--iter-output", "--iter-output-step", "100", "--load-config",
    "video-editing", "--max-iters", "100000", "--decks-num", "1", "--stacks-num", "8", "--freecells-num", "4"};

unsigned envNumber(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const unsigned long n = std::strtoul(v, &end, 10);
    return *end == '\0' && n > 0 ? unsigned(n) : fallback;
}

// The deals to bench: ms1-ms32000, or ORBEX_BENCH_DEALS as "FIRST-LAST" or
// as a list of deal numbers separated by commas (the slowest ones, say).
std::vector<unsigned> dealList() {
    std::vector<unsigned> deals;
    if (const char* v = std::getenv("ORBEX_BENCH_DEALS"); v && *v) {
        unsigned a = 0, b = 0;
        char tail = 0;
        if (std::sscanf(v, "%u-%u%c", &a, &b, &tail) == 2 && a >= 1 && a <= b) {
            for (unsigned n = a; n <= b; ++n) deals.push_back(n);
            return deals;
        }
        bool ok = true;
        for (const char* p = v; ok && *p;) {
            char* end = nullptr;
            const unsigned long n = std::strtoul(p, &end, 10);
            ok = end != p && n >= 1 && (*end == ',' || *end == '\0');
            if (ok) deals.push_back(unsigned(n));
            p = *end == ',' ? end + 1 : end;
        }
        if (ok && !deals.empty()) return deals;
        std::fprintf(stderr, "ORBEX_BENCH_DEALS: expected FIRST-LAST or a list N,N,..., got \"%s\"; benching ms1-ms32000\n", v);
        deals.clear();
    }
    for (unsigned n = 1; n <= 32000; ++n) deals.push_back(n);
    return deals;
}

std::vector<std::string> dealBoards(const std::vector<unsigned>& deals) {
    tavro::HeadlessApp app;
    tavro::GameManager gm;
    tavro::registerFreeCellGames(gm);
    const tavro::GameInfo& gi = *gm.get(FREECELL);
    const std::shared_ptr<tavro::Game> game = gi.gameclass.create(gi);
    game->create(app);
    std::vector<std::string> boards;
    for (const unsigned n : deals) {
        game->newGame(std::shared_ptr<tavro::RandomBase>(tavro::construct_random("ms" + std::to_string(n))));
        boards.push_back(game->getSolverClass()(*game, nullptr)->calcBoardString());
    }
    return boards;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct DealRun {
    unsigned deal = 0;
    double cpu_ms = 0;
    double wall_ms = 0;
    tavro::orbex::Verdict verdict = tavro::orbex::Verdict::Unsolved;
    std::uint64_t iterations = 0;
    std::size_t moves = 0;
};

// The value below which the given share of the sorted values lie.
double percentile(const std::vector<double>& sorted, double share) {
    const std::size_t i = std::min(sorted.size() - 1, std::size_t(share * double(sorted.size())));
    return sorted[i];
}

const char* verdictName(tavro::orbex::Verdict v) {
    switch (v) {
    case tavro::orbex::Verdict::Solved: return "solved";
    case tavro::orbex::Verdict::Unsolved: return "unsolved";
    case tavro::orbex::Verdict::Intractable: return "intractable";
    }
    return "?";
}

void BM_OrbexSearchAllMsDeals(benchmark::State& state) {
    using namespace tavro::orbex;
    const std::vector<unsigned> deals = dealList();
    const unsigned jobs = envNumber("ORBEX_BENCH_JOBS", 3);
    std::vector<std::string> args = ADAPTER_ARGS;
    if (const char* extra = std::getenv("ORBEX_BENCH_ARGS")) {
        std::string word;
        for (const char* p = extra;; ++p) {
            if (*p && *p != ' ') {
                word += *p;
                continue;
            }
            if (!word.empty()) args.push_back(word);
            word.clear();
            if (!*p) break;
        }
    }
    const Options o = parseCommandLine(args, PresetSource{});
    SolveOptions so;
    so.optimize = o.optimize;
    so.hint_on_intractable = o.hint_on_intractable;
    const std::vector<std::string> boards = dealBoards(deals);

    for (auto _ : state) {
        std::vector<DealRun> runs(boards.size());
        std::atomic<std::size_t> next{0};
        auto worker = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < boards.size();) {
                DealRun& run = runs[i];
                run.deal = deals[i];
                const auto t0 = std::chrono::steady_clock::now();
                const double c0 = threadCpuMs();
                const Board board = parseBoard(boards[i], o.rules);
                const SolveResult r = solve(board, o.rules, o.search, o.limits, Reporting{}, so);
                run.cpu_ms = threadCpuMs() - c0;
                run.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                run.verdict = r.verdict;
                run.iterations = r.iterations;
                run.moves = r.moves.size();
            }
        };
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (unsigned j = 0; j < jobs; ++j) threads.emplace_back(worker);
        for (auto& t : threads) t.join();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        // The impossible deal runs to the iteration bound by design; it is
        // reported on its own rather than counted as the slowest deal.
        std::vector<double> cpu, wall;
        std::vector<const DealRun*> not_solved;
        const DealRun* impossible = nullptr;
        for (const DealRun& r : runs) {
            if (r.deal == IMPOSSIBLE_DEAL) {
                impossible = &r;
                continue;
            }
            cpu.push_back(r.cpu_ms);
            wall.push_back(r.wall_ms);
            if (r.verdict != Verdict::Solved) not_solved.push_back(&r);
        }
        std::sort(cpu.begin(), cpu.end());
        std::sort(wall.begin(), wall.end());
        const double total_cpu = std::accumulate(cpu.begin(), cpu.end(), 0.0);

        std::fprintf(stderr, "orbex ms%u-ms%u (%zu deals), %u threads, %.1f s: %zu of %zu solved\n", deals.front(),
                     deals.back(), deals.size(), jobs, elapsed,
                     cpu.size() - not_solved.size(), cpu.size());
        if (args.size() > ADAPTER_ARGS.size()) {
            std::fprintf(stderr, "  with");
            for (std::size_t i = ADAPTER_ARGS.size(); i < args.size(); ++i) std::fprintf(stderr, " %s", args[i].c_str());
            std::fprintf(stderr, "\n");
        }
        std::fprintf(stderr, "  processor ms per deal: median %.3f, p99 %.2f, p99.9 %.2f, max %.2f, total %.1f s\n",
                     percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 0.999), cpu.back(),
                     total_cpu / 1000);
        std::fprintf(stderr, "  wall ms per deal:      median %.3f, p99 %.2f, p99.9 %.2f, max %.2f\n",
                     percentile(wall, 0.5), percentile(wall, 0.99), percentile(wall, 0.999), wall.back());
        for (const DealRun* r : not_solved)
            std::fprintf(stderr, "  not solved: ms%u %s after %llu positions\n", r->deal, verdictName(r->verdict),
                         static_cast<unsigned long long>(r->iterations));
        std::vector<const DealRun*> slowest;
        for (const DealRun& r : runs)
            if (r.deal != IMPOSSIBLE_DEAL) slowest.push_back(&r);
        const std::size_t shown = std::min<std::size_t>(10, slowest.size());
        std::partial_sort(slowest.begin(), slowest.begin() + shown, slowest.end(),
                          [](const DealRun* a, const DealRun* b) { return a->cpu_ms > b->cpu_ms; });
        std::fprintf(stderr, "  slowest:");
        for (std::size_t i = 0; i < shown; ++i)
            std::fprintf(stderr, " ms%u %.1f ms (%llu positions)%s", slowest[i]->deal, slowest[i]->cpu_ms,
                         static_cast<unsigned long long>(slowest[i]->iterations), i + 1 < shown ? "," : "\n");
        // One deal's time is at the mercy of what else the machine runs at
        // that moment (shared caches, a busy sibling core): the slowest
        // deals are timed again, alone, and keep their best time.
        double retimed_max = 0;
        std::fprintf(stderr, "  slowest, timed %d times more each, best:", RETIMES);
        for (std::size_t i = 0; i < shown; ++i) {
            const std::size_t k = std::size_t(slowest[i] - runs.data());
            double best = slowest[i]->cpu_ms;
            for (int t = 0; t < RETIMES; ++t) {
                const double c0 = threadCpuMs();
                const Board board = parseBoard(boards[k], o.rules);
                (void)solve(board, o.rules, o.search, o.limits, Reporting{}, so);
                best = std::min(best, threadCpuMs() - c0);
            }
            retimed_max = std::max(retimed_max, best);
            std::fprintf(stderr, " ms%u %.1f ms%s", slowest[i]->deal, best, i + 1 < shown ? "," : "\n");
        }
        std::fprintf(stderr, "  max after timing again: %.2f ms\n", retimed_max);
        if (impossible)
            std::fprintf(stderr, "  ms%u: %s after %llu positions, %.1f ms\n", impossible->deal,
                         verdictName(impossible->verdict), static_cast<unsigned long long>(impossible->iterations),
                         impossible->cpu_ms);

        if (const char* path = std::getenv("ORBEX_BENCH_CSV"); path && *path) {
            if (FILE* f = std::fopen(path, "w")) {
                std::fprintf(f, "deal,verdict,positions,moves,cpu_ms,wall_ms\n");
                for (const DealRun& r : runs)
                    std::fprintf(f, "%u,%s,%llu,%zu,%.3f,%.3f\n", r.deal, verdictName(r.verdict),
                                 static_cast<unsigned long long>(r.iterations), r.moves, r.cpu_ms, r.wall_ms);
                std::fclose(f);
            } else {
                std::fprintf(stderr, "ORBEX_BENCH_CSV: cannot write %s\n", path);
            }
        }

        state.counters["deals"] = double(cpu.size());
        state.counters["solved"] = double(cpu.size() - not_solved.size());
        state.counters["median_ms"] = percentile(cpu, 0.5);
        state.counters["p99_ms"] = percentile(cpu, 0.99);
        state.counters["max_ms"] = cpu.back();
        state.counters["max_retimed_ms"] = retimed_max;
        state.counters["total_cpu_s"] = total_cpu / 1000;
    }
}
BENCHMARK(BM_OrbexSearchAllMsDeals)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
