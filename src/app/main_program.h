// Start-up: the road from the command line to the first game, and the
// program's main for a front end.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/app.h"

namespace tavro {

class GameManager;

// Exit statuses of start-up besides 0 and 1.
inline constexpr int EXIT_NO_CARDSETS = 3;
inline constexpr int EXIT_NO_SUCH_GAME = -1;

// Registers the built-in games; `french_only` leaves out the tile games and
// the games for special decks.
using GameRegistrar = std::function<void(GameManager&, bool french_only)>;
void registerBuiltinGames(GameManager& gm, bool french_only);

// Fills the fresh application: 0 ready to play, 1 for a command-line error,
// the usage text or no games, 3 without a usable card set, -1 when --game
// names no game. `out` receives the usage text.
int tavro_init(Application& app, const std::vector<std::string>& args, const GameRegistrar& registrar,
               std::ostream& out);

// Shows that no card set is usable and hides the main window.
void fatal_no_cardsets(Application& app);

// The desktop main: start-up on a fresh application, then the game loop.
int main_program(const std::vector<std::string>& args, const AppServices& services, const GameRegistrar& registrar,
                 std::ostream& out);

// The whole program after the initialiser: the front end the toolkit names.
// Until a window front end is built it parses the command line and says so.
int tavro_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tavro
