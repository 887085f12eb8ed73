// What a family module needs to list its games: the game class of a
// registration, made from the C++ class, and the table walk.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/gamedb.h"

namespace tavro {

// The registration's class record for game class G.
template <class G>
GameClass gameClass(std::string name) {
    return GameClass{.name = std::move(name),
                     .create = [](const GameInfo& gi) -> std::unique_ptr<Game> { return std::make_unique<G>(gi); }};
}

// The class record of a game class that names a solver adapter
// (`Solver_Class`), so that the game database lists it for the solver window.
template <class G>
GameClass solverGameClass(std::string name) {
    GameClass c = gameClass<G>(std::move(name));
    c.has_solver = true;
    return c;
}

// Registers a family's records in table order, which is the order the game lists keep.
inline void registerTable(GameManager& gm, std::initializer_list<GameInfoArgs> games) {
    for (const GameInfoArgs& args : games) gm.registerGame(GameInfo(args));
}

}  // namespace tavro
