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
// 200000 + N); otherwise the game's own file and id are rewritten and its
// registration replaced. Errors (PluginError, GameInfoException) reach the caller.
int write_game(Application& app, const WizardValues& values, const Game* game);

// Hides the game, removes its statistics and deletes its file; a file that
// cannot be deleted is reported by a PluginError after the rest was done.
void delete_game(Application& app, const Game& game);

// True when the game is a custom game (its id was registered from a custom-game file).
bool isCustomGame(const Game& game);

}  // namespace tavro
