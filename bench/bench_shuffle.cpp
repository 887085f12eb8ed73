// Shuffles per second of one and of two French decks for each deal generator,
// alone and as a whole deal (back to the game number, then the shuffle).
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "engine/tavro_cards/random.h"

namespace {

std::vector<int> decks(benchmark::State& state) {
    std::vector<int> cards(52 * static_cast<std::size_t>(state.range(0)));
    std::iota(cards.begin(), cards.end(), 0);
    return cards;
}

template <class Generator>
void BM_Shuffle(benchmark::State& state) {
    auto cards = decks(state);
    Generator r(12345);
    for (auto _ : state) {
        r.shuffle(cards);
        benchmark::DoNotOptimize(cards.data());
    }
    state.SetItemsProcessed(state.iterations());
}

template <class Generator>
void BM_Deal(benchmark::State& state) {
    auto cards = decks(state);
    Generator r(12345);
    for (auto _ : state) {
        r.reset();
        r.shuffle(cards);
        benchmark::DoNotOptimize(cards.data());
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Shuffle, tavro::MTRandom)->Arg(1)->Arg(2);
BENCHMARK_TEMPLATE(BM_Shuffle, tavro::LCRandom31)->Arg(1)->Arg(2);
BENCHMARK_TEMPLATE(BM_Shuffle, tavro::LCRandom64)->Arg(1)->Arg(2);
BENCHMARK_TEMPLATE(BM_Deal, tavro::MTRandom)->Arg(1)->Arg(2);
BENCHMARK_TEMPLATE(BM_Deal, tavro::LCRandom31)->Arg(1)->Arg(2);
BENCHMARK_TEMPLATE(BM_Deal, tavro::LCRandom64)->Arg(1)->Arg(2);
