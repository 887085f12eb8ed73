// Start-up cost of the build settings record; a placeholder until real benchmarks exist.
#include <benchmark/benchmark.h>

#include "engine/settings.h"

static void BM_Settings(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tavro::settings().VERSION.size());
}
BENCHMARK(BM_Settings);
