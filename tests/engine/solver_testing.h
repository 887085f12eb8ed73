// Test helpers for the solver adapters: the solver commands of the build
// tree, and the replay of a solution as the level-3 demonstration plays it.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/game.h"
#include "engine/core/settings.h"
#include "engine/solver/solver.h"
#include "../support/paths.h"

namespace tavro::solvertest {

// The solver commands of the build tree, for the length of a test.
struct BuiltSolvers {
    BuildSettings saved = settings();
    BuiltSolvers() {
        settings().ORBX_COMMAND = testing_support::buildDir() + "/orbex";
        settings().NADIR_COMMAND = testing_support::buildDir() + "/nadir";
        resetOrbexVersion();
    }
    ~BuiltSolvers() {
        settings().ORBX_COMMAND = saved.ORBX_COMMAND;
        settings().NADIR_COMMAND = saved.NADIR_COMMAND;
        resetOrbexVersion();
    }
};

// Plays a solution as the level-3 demonstration does, one hint per step;
// the number of steps taken.
inline int replay(Game& game, std::shared_ptr<Base_Solver_Hint> adapter) {
    game.solver = std::move(adapter);
    GameDemo demo{.level = 3, .sleep = 0};
    int steps = 0;
    while (steps < 1000 && !game.isGameWon()) {
        const int done = game.playOneDemoMove(demo);
        game.finishMove();
        game.hints.list.reset();
        if (done) break;
        ++steps;
    }
    return steps;
}

}  // namespace tavro::solvertest
