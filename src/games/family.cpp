// The walk that registers a family's table.
#include "games/family.h"

#include "engine/core/game.h"

namespace tavro {

// Fills in the row's class name and maker, replacing any class the row already held, then hands
// the row back by move.
GameInfoArgs withClass(GameInfoArgs&& row, std::string_view name, std::unique_ptr<Game> (*make)(const GameInfo&)) {
    row.gameclass = GameClass{.name = std::string(name), .create = make};
    return std::move(row);
}

void registerTable(GameManager& gm, std::initializer_list<GameInfoArgs> rows) {
    for (const GameInfoArgs& row : rows) {
        GameInfo gi(row);
        // A throwaway game is built only to ask whether its class names a solver; it is destroyed
        // at the end of this statement, and only the flag is kept.
        gi.gameclass.has_solver = static_cast<bool>(gi.gameclass.create(gi)->getSolverClass());
        gm.registerGame(std::move(gi));
    }
}

}  // namespace tavro
