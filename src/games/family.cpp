// The walk that registers a family's table.
#include "games/family.h"

#include "engine/core/game.h"

namespace tavro {

void registerTable(GameManager& gm, std::initializer_list<GameInfoArgs> rows) {
    for (const GameInfoArgs& row : rows) {
        GameInfo gi(row);
        gi.gameclass.has_solver = static_cast<bool>(gi.gameclass.create(gi)->getSolverClass());
        gm.registerGame(std::move(gi));
    }
}

}  // namespace tavro
