// What the tests of a family share: the real orbex command for a test's
// scope, a solution solved and replayed to its end, the rules page a game's
// name leads to, and the demonstration's win rate.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "../support/paths.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "engine/core/settings.h"
#include "engine/solver/solver.h"
#include "games_test_util.h"

namespace tavro::gamestest {

// The orbex built beside the tests, for the scope of a test.
struct BuiltOrbex {
    std::string saved = settings().ORBX_COMMAND;
    BuiltOrbex() { settings().ORBX_COMMAND = tavro::testing_support::buildDir() + "/orbex"; }
    ~BuiltOrbex() { settings().ORBX_COMMAND = saved; }
};

inline std::unique_ptr<Base_Solver_Hint> adapterOf(Game& game) { return game.getSolverClass()(game, nullptr); }

struct Replayed {
    std::string solver_state;
    bool won = false;
};

// Solves the deal with the game's solver settings and plays the solution as
// the demonstration does, one move per hint.
inline Replayed solveAndReplay(int id, const std::string& deal, long max_iters = 200000) {
    Played p(id);
    p.deal(deal);
    std::shared_ptr<Base_Solver_Hint> adapter = adapterOf(*p.game);
    adapter->config({.max_iters = max_iters});
    adapter->computeHints();
    p.game->solver = adapter;
    GameDemo demo{.level = 3, .sleep = 0};
    for (int steps = 0; steps < 5000 && !p.game->isGameWon(); ++steps) {
        const int done = p.game->playOneDemoMove(demo);
        p.game->finishMove();
        p.game->hints.list.reset();
        if (done) break;
    }
    return {adapter->solver_state, p.game->isGameWon()};
}

// Each (game, deal) solved with the real orbex and replayed to a won game.
inline void expectSolvedAndWon(std::initializer_list<std::pair<int, const char*>> cases, long max_iters = 500000) {
    BuiltOrbex built;
    for (const auto& [id, deal] : cases) {
        const Replayed r = solveAndReplay(id, deal, max_iters);
        EXPECT_EQ(r.solver_state, "solved") << id << " " << deal;
        EXPECT_TRUE(r.won) << id << " " << deal;
    }
}

inline bool hasRulesPage(const GameInfo& gi) {
    return std::filesystem::is_regular_file(tavro::testing_support::sourceDir() + "/data/html/rules/" +
                                            latin1_normalize(gi.en_name) + ".html");
}

// The demonstration's wins over 50 deals of each game, printed for a
// family's closing note; TAVRO_DEMO_IDS="8 960 ..." picks other games.
inline void printDemoWinRates(const char* default_ids) {
    const char* ids = std::getenv("TAVRO_DEMO_IDS");
    std::istringstream in(ids ? ids : default_ids);
    for (int id; in >> id;) {
        int won = 0;
        for (int n = 1; n <= 50; ++n) {
            Played p(id);
            p.app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
            p.deal(std::to_string(1000 + n));
            p.game->startDemo(0);
            p.app.loop.runPending();
            won += p.game->isGameWon();
        }
        std::printf("demo %s (%d): %d of 50 won\n", builtinGames().get(id)->name.c_str(), id, won);
    }
}

}  // namespace tavro::gamestest
