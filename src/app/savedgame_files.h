// The program's saved-game files and held game, read and written with the
// engine's saved-game stream.
#pragma once

#include "app/savedgame_io.h"

namespace tavro {

class SavedGameFiles : public SavedGameIO {
public:
    std::shared_ptr<Game> loadGame(const std::string& filename, App& app) override;
    void saveGame(Game& game, const std::string& filename) override;
};

}  // namespace tavro
