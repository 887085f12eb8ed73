// The Solitaire Wizard's model: the values the dialog edits, loading them for
// a new or the current custom game, and saving or deleting a custom game's
// file in the user's plug-in folder. Toolkit-free; the dialog only edits a
// `WizardValues`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gamedb.h"

namespace tavro {

class Application;
class Game;
struct WizPreset;

// One value per wizard setting, in table order, in the stored form:
// untranslated menu labels, the preset name, the name, whole numbers.
struct WizardValues {
    std::vector<CustomGameEntry> values;

    const CustomGameEntry& get(std::string_view key) const;
    void setText(std::string_view key, const std::string& text);
    void setNumber(std::string_view key, int number);
    // Every setting the preset names takes its value, every other its default.
    void applyPreset(const WizPreset& preset);
};

// The values for the next opening: the game's stored settings where it has
// them, else the defaults (all defaults for null or a game that is not custom).
WizardValues reset_wizard(const Game* game);

// Writes the custom game's file and loads it; returns its id. A null `game`
// makes a new custom game (file customgameN with the first free N, id
// 200000 + N); so does a game installed with the program, which keeps its
// file, id and statistics. A game of the player's own has its file and id
// rewritten and its registration replaced. Errors (PluginError,
// GameInfoException) reach the caller.
int write_game(Application& app, const WizardValues& values, const Game* game);

// Hides the game, removes its statistics and deletes its file; a file that
// cannot be deleted is reported by a PluginError after the rest was done.
// What deleteRefusal() refuses is a PluginError before anything is done.
void delete_game(Application& app, const Game& game);

// True when the game is a custom game (its id was registered from a custom-game file).
bool isCustomGame(const Game& game);

// True when the custom game's file lies in the player's own plug-in folder
// (the folders compared as the system resolves them; a link there counts
// wherever it leads). Only such a file is rewritten or deleted: a game
// installed with the program is shared by everyone who plays it.
bool isPlayersCustomGame(const Application& app, const Game& game);

// Why Delete leaves the game and its file as they are, for the player; empty
// when it may go: a game installed with the program, or a file that has
// become a folder, a FIFO or a device.
std::string deleteRefusal(const Application& app, const Game& game);

}  // namespace tavro
