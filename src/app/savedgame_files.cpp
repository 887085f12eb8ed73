/*
 * Implements the saved-game seam by handing each call straight to the engine's saved-game
 * functions.
 */
#include "app/savedgame_files.h"

#include "engine/core/game.h"
#include "engine/io/gamestate.h"

namespace tavro {

std::shared_ptr<Game> SavedGameFiles::loadGame(const std::string& filename, App& app) {
    return loadSavedGameFile(filename, app);
}

void SavedGameFiles::saveGame(Game& game, const std::string& filename) { game._saveGame(filename); }

}  // namespace tavro
