// The shell's access to saved-game files and the held game: a seam the
// saved-game stream implements (the format is that stream's own).
#pragma once

#include <memory>
#include <string>

namespace tavro {

class App;
class Game;

class SavedGameIO {
public:
    virtual ~SavedGameIO() = default;
    // A new game object holding the file's position, its loaded counter
    // raised by one. Any failure throws; the caller reports it.
    virtual std::shared_ptr<Game> loadGame(const std::string& filename, App& app) = 0;
    // Writes the game to the file (through a temporary file); throws on failure.
    virtual void saveGame(Game& game, const std::string& filename) = 0;
};

}  // namespace tavro
