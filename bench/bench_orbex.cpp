// The orbex solver on the FreeCell deals ms1 to ms1000: the search alone,
// and the command as the program runs it (a child process per deal, with
// the adapter's default arguments). Each reports how many deals it solved
// and the median, largest and total time per deal.
#include <benchmark/benchmark.h>

#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "board.h"
#include "engine/tavro_cards/cards.h"
#include "engine/tavro_cards/random.h"
#include "options.h"
#include "solver.h"

extern char** environ;

namespace {

constexpr unsigned FIRST_DEAL = 1;
constexpr unsigned LAST_DEAL = 1000;

// The deal as the program deals it: the talon gives its last card first,
// round-robin to the eight rows.
std::string msBoard(unsigned number) {
    std::vector<int> cards(52);
    std::iota(cards.begin(), cards.end(), 0);
    cards = tavro::ms_rearrange(cards);
    tavro::LCRandom31 generator{mpz_class(number)};
    generator.reset();
    generator.shuffle(cards);
    std::array<std::string, 8> rows;
    for (int k = 0; k < 52; ++k) {
        const int c = cards[51 - k];
        std::string& row = rows[k % 8];
        if (!row.empty()) row += ' ';
        row += "A23456789TJQK"[c % 13];
        row += "CSHD"[c / 13];
    }
    std::string text;
    for (const auto& r : rows) text += r + "\n";
    return text;
}

const std::vector<std::string>& boards() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (unsigned n = FIRST_DEAL; n <= LAST_DEAL; ++n) v.push_back(msBoard(n));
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

// Runs the command with the board on its input; the whole output, or an
// empty text when it could not be run. `cpu_ms` gets the child's processor time.
std::string runCommand(const std::vector<std::string>& args, const std::string& board, double& cpu_ms) {
    cpu_ms = 0;
    const std::string path = std::string(TAVRO_BUILD_DIR) + "/orbex";
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int in[2], out[2];
    if (pipe(in) || pipe(out)) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&fa, fd);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    std::string output;
    if (rc == 0) {
        // The board is far smaller than a pipe's buffer.
        if (!board.empty()) {
            const ssize_t w = write(in[1], board.data(), board.size());
            (void)w;
        }
        close(in[1]);
        char buf[65536];
        for (ssize_t r; (r = read(out[0], buf, sizeof buf)) > 0;) output.append(buf, std::size_t(r));
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        cpu_ms = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    } else {
        close(in[1]);
    }
    close(out[0]);
    return output;
}

void BM_OrbexCommandMs1To1000(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> ms, cpu;
        int solved = 0;
        for (const auto& text : boards()) {
            const auto t0 = std::chrono::steady_clock::now();
            double child_cpu = 0;
            const std::string out = runCommand(ADAPTER_ARGS, text, child_cpu);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            cpu.push_back(child_cpu);
            solved += out.find("\nSolution found:") != std::string::npos;
        }
        report(state, "command", ms, cpu, solved, 0);
    }
}
BENCHMARK(BM_OrbexCommandMs1To1000)->Iterations(1)->Unit(benchmark::kSecond);

// What starting a child process costs here, for reading the figures above:
// the version probe does no work of its own.
void BM_OrbexVersionProbe(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> ms, cpu;
        int answered = 0;
        for (int i = 0; i < 100; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            double child_cpu = 0;
            answered += runCommand({"--version"}, "", child_cpu).find("version ") != std::string::npos;
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            cpu.push_back(child_cpu);
        }
        report(state, "--version", ms, cpu, answered, 0);
    }
}
BENCHMARK(BM_OrbexVersionProbe)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
