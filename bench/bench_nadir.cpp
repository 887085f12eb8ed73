// The nadir solver command on Black Hole and Golf deals 1 to 1000, one child
// process per deal: solved, unsolved and intractable counts, median and
// maximum time per deal. The deals are the program's own: each game is built
// on the headless front end and dealt by game number, and its table is
// written as the board text the solver window hands over.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/acard.h"
#include "engine/game.h"
#include "engine/gamedb.h"
#include "engine/talon.h"
#include "engine/tavrorandom.h"
#include "frontend/headless/headless_app.h"
#include "games/registry.h"

extern char** environ;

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

// A card as the board text writes it; both games keep ranks as they are.
std::string cardText(const AbstractCard& c) { return {"A23456789TJQK"[c.rank], "CSHD"[c.suit]}; }

// A row's card: a face-down one in angle brackets.
std::string rowCardText(const AbstractCard& c) { return c.face_up ? cardText(c) : "<" + cardText(c) + ">"; }

// The board text of the solver window: the talon from its top card down when
// it holds cards, every foundation's top card, then each row from the bottom.
// TODO(solver adapters): write it with the Nadir adapter's own board text.
std::string boardText(const Game& g) {
    std::string board;
    if (g.s.talon && !g.s.talon->cards.empty()) {
        board = "Talon:";
        for (auto it = g.s.talon->cards.rbegin(); it != g.s.talon->cards.rend(); ++it) board += " " + cardText(**it);
        board += "\n";
    }
    board += "Foundations:";
    for (const Stack* f : g.s.foundations) board += " " + (f->cards.empty() ? "-" : cardText(*f->cards.back()));
    board += "\n";
    for (const Stack* r : g.s.rows) {
        for (std::size_t i = 0; i < r->cards.size(); ++i) board += (i ? " " : "") + rowCardText(*r->cards[i]);
        board += "\n";
    }
    return board;
}

// The game's deals 1 to kDeals, as boards.
std::vector<std::string> dealBoards(int game_id) {
    HeadlessApp app;
    const GameInfo& gi = *games().get(game_id);
    const std::shared_ptr<Game> game = gi.gameclass.create(gi);
    game->create(app);
    std::vector<std::string> boards;
    for (int d = 1; d <= kDeals; ++d) {
        game->newGame(std::shared_ptr<RandomBase>(construct_random(std::to_string(d))), false, false);
        boards.push_back(boardText(*game));
    }
    game->destruct();
    return boards;
}

// Runs nadir on one board and returns its first output line. nadir reads the
// whole board before it writes, and a board fits a pipe's buffer, so writing
// first and reading after cannot block.
std::string solve(const std::vector<std::string>& args, const std::string& board) {
    const std::string path = std::string(TAVRO_BUILD_DIR) + "/nadir";
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return "pipe failed";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    std::string output;
    if (spawned == 0) {
        const ssize_t written = write(in[1], board.data(), board.size());
        (void)written;
        close(in[1]);
        char buf[4096];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) output.append(buf, static_cast<std::size_t>(n));
        waitpid(pid, nullptr, 0);
    } else {
        close(in[1]);
    }
    close(out[0]);
    return output.substr(0, output.find('\n'));
}

void runDeals(benchmark::State& state, int game_id, std::vector<std::string> extra) {
    const std::string preset = game_id == kGolf ? "golf" : "black_hole";
    std::vector<std::string> args{"--game", preset, "--rank-reach-prune", "--max-iters",
                                  std::to_string(state.range(0))};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::vector<std::string> boards = dealBoards(game_id);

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
    state.SetLabel("game numbers 1-1000 as the program deals them");
}

void BM_NadirBlackHole(benchmark::State& state) { runDeals(state, kBlackHole, {}); }
void BM_NadirGolf(benchmark::State& state) { runDeals(state, kGolf, {"--queens-on-kings"}); }

}  // namespace

// The iteration bounds: the solver window's default and its largest value.
BENCHMARK(BM_NadirBlackHole)->Arg(100'000)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_NadirGolf)->Arg(100'000)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kSecond);
