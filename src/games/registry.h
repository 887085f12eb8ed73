// The built-in game family modules and their registration, in the one order
// that gives the game lists their order.
#pragma once

#include <span>
#include <string_view>

namespace tavro {

class GameManager;

struct GameModule {
    std::string_view name{};
    void (*registerGames)(GameManager&){};
    // Modules whose classes this one builds on, separated by blanks: they are
    // registered first, as loading them first would.
    std::string_view builds_on = {};
};

// The names of the family modules of the games package, in alphabetical order.
std::span<const std::string_view> gameModuleNames();

// Registers the modules alphabetically, each after the modules it builds on and
// each once. A module outside gameModuleNames(), an unknown prerequisite or a
// cycle is a programming error (std::logic_error).
void registerModules(GameManager& gm, std::span<const GameModule> modules);

// Registers every built-in family.
void registerGames(GameManager& gm);

}  // namespace tavro
