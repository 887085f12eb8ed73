// The statistics command: a loop of the statistics, log and status windows,
// where a window's button leads to the next window, a reset, a report file
// or another game; and the texts the loop fills the windows with.
#pragma once

#include <optional>
#include <string>

namespace tavro {

class Application;
class Game;
class TavroMenubar;

// Runs the loop from `mode` (100 status, 101 this game, 102 all games,
// 103 full log, 104 session log, 105 top lists, 107 progression; 1000 more
// for the demonstration's statistics). Pauses the running game meanwhile.
void mPlayerStats(TavroMenubar& menubar, int mode);

// The heading of a mode's window, for front ends that show one; empty for
// the modes without.
std::string statsHeader(int mode, bool demo, const std::string& player, const std::string& game);

// The game status box's text: the deal, its clock and counters, and the
// talon, waste and foundations where the game has them.
std::string gameStatusText(Game& game);

// The report file of a kind ("stats" or "log") in the user folder.
std::string statsReportPath(const std::string& folder, const std::string& base, bool demo);

}  // namespace tavro
