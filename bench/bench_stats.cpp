// What the statistics windows cost a player with a long history: a
// statistics file of 100,000 logged deals spread over every registered
// game, read back, then the all-games report (the table with its summary,
// in each order the table offers), the full log's rows, and the text
// report written to a file. The windows show these rows as they come.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/progression.h"
#include "app/stats.h"
#include "app/statsreport.h"
#include "engine/core/gamedb.h"
#include "games/registry.h"

namespace {

using namespace tavro;
namespace fs = std::filesystem;

constexpr int DEALS = 100000;
const std::string PLAYER = "Ann";

GameManager& games() {
    static GameManager gm;
    static const bool registered = (registerGames(gm), true);
    (void)registered;
    return gm;
}

// The statistics file, written once per run.
const std::string& statisticsFile() {
    static const std::string path = [] {
        const std::vector<int> ids = games().getGamesIdSortedById();
        Statistics s;
        for (int i = 0; i < DEALS; ++i) {
            DealResult d;
            d.gameid = ids[static_cast<std::size_t>(i * 7919) % ids.size()];
            d.game_number = std::to_string(100000000 + i * 37);
            d.start_time = 1.6e9 + i * 900.0;
            d.elapsed_time = 60 + i % 500;
            d.moves = 50 + i % 120;
            d.total_moves = d.moves + i % 9;
            s.updateStats(PLAYER, d, i % 3 == 0 ? 1 : 0);
        }
        const fs::path p = fs::temp_directory_path() / ("tavro_bench_stats_" + std::to_string(::getpid()) + ".dat");
        s.save(p.string());
        return p.string();
    }();
    // Removed when the run ends.
    static const struct Remove {
        ~Remove() {
            std::error_code ec;
            fs::remove(path, ec);
        }
    } remove;
    return path;
}

Statistics& loaded() {
    static Statistics s = [] {
        Statistics st;
        st.load(statisticsFile());
        return st;
    }();
    return s;
}

void BM_LoadStatisticsFile(benchmark::State& state) {
    for (auto _ : state) {
        Statistics s;
        s.load(statisticsFile());
        benchmark::DoNotOptimize(s.prev_games.size());
    }
}
BENCHMARK(BM_LoadStatisticsFile)->Unit(benchmark::kMillisecond);

// The All games page's table and summary, in the order of its column.
void BM_AllGamesReport(benchmark::State& state, const char* sort_by) {
    Statistics& s = loaded();
    for (auto _ : state) {
        TavroStatsFormatter f(games(), s, PLAYER);
        const auto rows = f.getStatResults(PLAYER, sort_by, 2);
        benchmark::DoNotOptimize(rows.size());
        benchmark::DoNotOptimize(f.getStatSummary().won);
    }
}
BENCHMARK_CAPTURE(BM_AllGamesReport, name, "name")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllGamesReport, percent, "percent")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllGamesReport, moves, "moves")->Unit(benchmark::kMillisecond);

// The Full log page's rows, ordered by name.
void BM_FullLogRows(benchmark::State& state) {
    Statistics& s = loaded();
    for (auto _ : state) {
        TavroStatsFormatter f(games(), s, PLAYER);
        auto rows = f.getLogResults(s.prev_games.at(PLAYER));
        sortLogRows(rows, "name");
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_FullLogRows)->Unit(benchmark::kMillisecond);

// "Save to file" of the statistics table and of the full log.
void BM_TextReports(benchmark::State& state) {
    Statistics& s = loaded();
    for (auto _ : state) {
        std::ostringstream out;
        FileStatsFormatter f(games(), s, out, 2);
        f.writeStats(PLAYER);
        f.writeFullLog(PLAYER);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_TextReports)->Unit(benchmark::kMillisecond);

// The progression page: the counts, then the all-time points.
void BM_Progression(benchmark::State& state) {
    Statistics& s = loaded();
    for (auto _ : state) {
        ProgressionFormatter p(s, PLAYER, 2);
        benchmark::DoNotOptimize(p.getResults("all").size());
    }
}
BENCHMARK(BM_Progression)->Unit(benchmark::kMillisecond);

}  // namespace
