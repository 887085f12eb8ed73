// The nadir solver command on Black Hole and Golf deals 1 to 1000, one child
// process per deal: solved, unsolved and intractable counts, median and
// maximum time per deal. The deals come from a fixed-seed shuffle made here
// (mt19937 seeded with the deal number), not from the program's own deals.
#include <benchmark/benchmark.h>


#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/solver.h"

namespace {

constexpr int kDeals = 1000;

std::vector<std::string> shuffledDeck(unsigned seed) {
    std::vector<std::string> cards;
    for (const char s : std::string_view("CSHD"))
        for (const char r : std::string_view("A23456789TJQK")) cards.push_back(std::string{r, s});
    std::mt19937 rng(seed);
    for (std::size_t i = cards.size() - 1; i > 0; --i) std::swap(cards[i], cards[rng() % (i + 1)]);
    return cards;
}

// 17 fans of three and the Ace of Spades on the foundation.
std::string blackHoleDeal(unsigned seed) {
    auto cards = shuffledDeck(seed);
    std::erase(cards, "AS");
    std::string board = "Foundations: AS\n";
    for (int r = 0; r < 17; ++r) board += cards[3 * r] + " " + cards[3 * r + 1] + " " + cards[3 * r + 2] + "\n";
    return board;
}

// Seven columns of five, one card on the waste, sixteen in the talon.
std::string golfDeal(unsigned seed) {
    const auto cards = shuffledDeck(seed);
    std::string board = "Talon:";
    for (std::size_t i = 36; i < 52; ++i) board += " " + cards[i];
    board += "\nFoundations: " + cards[35] + "\n";
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) board += (c ? " " : "") + cards[5 * r + c];
        board += "\n";
    }
    return board;
}

// Runs nadir on one board and returns its first output line.
std::string solve(const std::vector<std::string>& args, const std::string& board) {
    const std::string output = tavro::run_child(std::string(TAVRO_BUILD_DIR) + "/nadir", args, board).out;
    return output.substr(0, output.find('\n'));
}

void runDeals(benchmark::State& state, const char* game, std::string (*deal)(unsigned),
              std::vector<std::string> extra) {
    std::vector<std::string> args{"--game", game, "--rank-reach-prune", "--max-iters", std::to_string(state.range(0))};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string> boards;
    for (unsigned d = 1; d <= kDeals; ++d) boards.push_back(deal(d));

    for (auto _ : state) {
        int solved = 0, unsolved = 0, intractable = 0;
        std::vector<double> ms;
        for (const auto& board : boards) {
            const auto start = std::chrono::steady_clock::now();
            const std::string verdict = solve(args, board);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (verdict == "Solved!")
                ++solved;
            else if (verdict == "Unsolved!")
                ++unsolved;
            else if (verdict == "Intractable!")
                ++intractable;
            else
                state.SkipWithError(("nadir gave no verdict: " + verdict).c_str());
        }
        std::sort(ms.begin(), ms.end());
        state.counters["solved"] = solved;
        state.counters["unsolved"] = unsolved;
        state.counters["intractable"] = intractable;
        state.counters["median_ms"] = (ms[kDeals / 2 - 1] + ms[kDeals / 2]) / 2;
        state.counters["max_ms"] = ms.back();
    }
    state.SetLabel("deals 1-1000 from the bench's own fixed-seed shuffle");
}

void BM_NadirBlackHole(benchmark::State& state) { runDeals(state, "black_hole", blackHoleDeal, {}); }
void BM_NadirGolf(benchmark::State& state) { runDeals(state, "golf", golfDeal, {"--queens-on-kings"}); }

}  // namespace

// The iteration bounds: the solver window's default and its largest value.
BENCHMARK(BM_NadirBlackHole)->Arg(100'000)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_NadirGolf)->Arg(100'000)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kSecond);
