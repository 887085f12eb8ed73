// Start-up: the road from the command line to the first game, one path for
// every front end, and the start program's choice of front end.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/init.h"

namespace tavro {

class GameManager;

// Exit statuses of start-up besides 0: a command-line error (a bad option,
// the usage text, a --game that names no game), and no usable card set.
inline constexpr int EXIT_COMMAND_LINE = 1;
inline constexpr int EXIT_NO_CARDSETS = 3;

// Names a folder of the player's cache for Xlib's parsed compose table
// (XCOMPOSECACHE) unless the player has one; returns the folder to make,
// before any thread reads the environment.
std::optional<std::filesystem::path> useComposeCache();

// Registers the built-in games; `french_only` leaves out the games for
// special decks, the tile games and the puzzles.
using GameRegistrar = std::function<void(GameManager&, bool french_only)>;
void registerBuiltinGames(GameManager& gm, bool french_only);

// Fills the fresh application: 0 ready to play, 1 for a command-line error
// (a --game that names no game included), the usage text or no games, 3
// without a usable card set. `out` receives the usage text.
int tavro_init(Application& app, const std::vector<std::string>& args, const GameRegistrar& registrar,
               std::ostream& out);

// Shows that no card set is usable and hides the main window.
void fatal_no_cardsets(Application& app);

// The program on a front end: the application over the front end's windows
// and resources, start-up, then the game loop; the exit status.
int runProgram(FrontEnd& frontend, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const GameRegistrar& registrar = registerBuiltinGames);

// The whole program: the initialiser takes the front end's switch out of
// the arguments, the command line is checked before any window opens, and
// the chosen front end runs the program. A front end that is not built, or
// that cannot open its window system, is reported and gives status 1.
int startProgram(std::vector<std::string> args, std::span<const FrontEndChoice> frontends, std::ostream& out,
                 std::ostream& err);

}  // namespace tavro
