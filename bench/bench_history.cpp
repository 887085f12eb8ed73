// What a long game costs in memory: the heap that the move history holds per
// entry and per atomic move, for the kinds of entries that play records; and
// the resident size of a program that has opened a long saved game.
//
// The history is recorded on FreeCell by the game's own recorders: a card
// goes back and forth between two free cells, one entry per move, as a
// player (or a script) does who plays a game for hours. The saved game is
// opened in a child process of its own (this program run again with
// --open-saved-game), so that what the writer used is not counted.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/tavrorandom.h"
#include "engine/stacks/talon.h"
#include "frontend/headless/headless_app.h"
#include "games/registry.h"

namespace {

using namespace tavro;
namespace fs = std::filesystem;

constexpr int FREECELL = 8;

GameManager& games() {
    static GameManager gm;
    static const bool registered = (registerGames(gm), true);
    (void)registered;
    return gm;
}

std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Kilobytes of the process's resident set ("VmRSS") or its peak ("VmHWM").
long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size() + 1);
    return -1;
}

struct FreeCellTable {
    HeadlessApp app;
    std::shared_ptr<Game> game;
    FreeCellTable() {
        app.options.confirm = false;
        app.game_factory = [](int id) -> std::shared_ptr<Game> {
            const GameInfo* gi = games().get(id);
            return gi ? gi->gameclass.create(*gi) : nullptr;
        };
        game = app.constructGame(FREECELL);
        game->create(app);
        game->newGame(std::shared_ptr<RandomBase>(construct_random("123456")));
    }
    ~FreeCellTable() { game->destruct(); }
};

// What goes into each history entry besides the move of a card.
enum Extra { CARD_MOVE, WITH_FLIP, WITH_SEED, WITH_SHUFFLE };
const char* const EXTRA_NAMES[] = {"move", "move+flip", "move+seed", "move+shuffle"};
const int MOVES_PER_ENTRY[] = {1, 2, 2, 2};

// Records `entries` actions on the table: the top card of the first free cell
// to the second and back, with the extra atomic move of `extra`.
void record(Game& g, int entries, Extra extra) {
    Stack& a = *g.s.reserves.at(0);
    Stack& b = *g.s.reserves.at(1);
    if (a.cards.empty() && b.cards.empty()) {
        // A card of the first row goes to a free cell first, as a player starts.
        g.moveMove(1, *g.s.rows.at(0), a);
        g.finishMove();
    }
    for (int i = 0; i < entries; ++i) {
        Stack& from = a.cards.empty() ? b : a;
        Stack& to = a.cards.empty() ? a : b;
        switch (extra) {
            case WITH_SEED: g.saveSeedMove(); break;
            case WITH_SHUFFLE: g.shuffleStackMove(*g.s.talon); break;
            default: break;
        }
        // Flipped, the card lies face down after one action and is turned up
        // at the start of the next: two atomic moves every time.
        if (extra == WITH_FLIP && !from.cards.back()->face_up) g.flipMove(from);
        g.moveMove(1, from, to, 0);
        if (extra == WITH_FLIP && i % 2 == 0) g.flipMove(to);
        g.finishMove();
    }
}

void BM_HistoryHeap(benchmark::State& state) {
    const auto extra = static_cast<Extra>(state.range(0));
    const int entries = static_cast<int>(state.range(1));
    double per_entry = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FreeCellTable t;
        const std::size_t before = heapInUse();
        state.ResumeTiming();
        record(*t.game, entries, extra);
        state.PauseTiming();
        per_entry = static_cast<double>(heapInUse() - before) / entries;
        state.ResumeTiming();
    }
    state.SetLabel(EXTRA_NAMES[extra]);
    state.counters["bytes_per_entry"] = per_entry;
    state.counters["bytes_per_atomic_move"] = per_entry / MOVES_PER_ENTRY[extra];
}

std::string self;  // this program, to run again as the child that opens a game

// The child: opens the saved game on a FreeCell table and prints its
// resident size before and after, and the peak, in kilobytes.
int openSavedGame(const std::string& path) {
    FreeCellTable t;
    const long before = statusKb("VmRSS:");
    try {
        std::shared_ptr<Game> loaded = t.game->_loadGame(path, &t.app);
        t.game->restoreGame(*loaded);
        loaded->destruct();
    } catch (const std::exception& e) {
        std::printf("failed %s\n", e.what());
        return 1;
    }
    std::printf("%ld %ld %ld %zu\n", before, statusKb("VmRSS:"), statusKb("VmHWM:"), t.game->moves.history.size());
    return 0;
}

void BM_OpenLongSavedGame(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const fs::path file = fs::temp_directory_path() / ("tavro-bench-history-" + std::to_string(getpid()) + ".tvo");
    {
        FreeCellTable t;
        record(*t.game, entries, CARD_MOVE);
        try {
            t.game->_saveGame(file.string());
        } catch (const std::exception& e) {
            state.SkipWithError((std::string("not saved: ") + e.what()).c_str());
            return;
        }
    }
    long before = 0, after = 0, peak = 0;
    std::size_t loaded = 0;
    for (auto _ : state) {
        FILE* child = popen(("'" + self + "' --open-saved-game '" + file.string() + "'").c_str(), "r");
        char line[512] = {};
        const bool read = child && std::fgets(line, sizeof line, child);
        if (child) pclose(child);
        if (!read || std::sscanf(line, "%ld %ld %ld %zu", &before, &after, &peak, &loaded) != 4) {
            state.SkipWithError((std::string("not opened: ") + line).c_str());
            break;
        }
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
    state.counters["table_RSS_MB"] = before / 1024.0;
    state.counters["loaded_RSS_MB"] = after / 1024.0;
    state.counters["peak_RSS_MB"] = peak / 1024.0;
    state.counters["entries_loaded"] = static_cast<double>(loaded);
    fs::remove(file);
}

}  // namespace

BENCHMARK(BM_HistoryHeap)
    ->ArgsProduct({{CARD_MOVE, WITH_FLIP, WITH_SEED, WITH_SHUFFLE}, {100000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLongSavedGame)->Arg(100000)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--open-saved-game") return openSavedGame(argv[2]);
    self = fs::read_symlink("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
