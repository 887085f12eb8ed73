// The commands of the option dialogs and of the small Game-menu dialogs:
// each opens its window through the front end's OptionWindows and, on OK,
// stores the results in the options and writes the options file. Cancel
// leaves the options and the file as they were.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavro {

class Application;
class Game;
class TavroMenubar;

void mOptFonts(TavroMenubar& menubar);
void mOptPlayerOptions(TavroMenubar& menubar);
void mOptTimeouts(TavroMenubar& menubar);
void mOptSoundDialog(TavroMenubar& menubar);
void mOptColors(TavroMenubar& menubar);
void mEditGameComment(TavroMenubar& menubar);
// The statistics loop's game-information window.
void showGameInfo(Application& app, Game& game);

// The game-information rows of a game: (label, value), only those whose
// value is not empty; values of several lines are joined by line ends.
std::vector<std::pair<std::string, std::string>> gameInfoRows(Application& app, Game& game);

// The colour option keys in row order, with their labels.
const std::vector<std::pair<std::string, std::string>>& colorRows();

}  // namespace tavro
