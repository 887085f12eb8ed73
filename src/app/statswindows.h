// The windows of the statistics loop as a front end draws them: the
// statistics window (current game, all games, top lists, progression), the
// log window and the game status box. The loop itself, and everything the
// windows show, is the shell's (app/statsloop.h, app/statsreport.h).
#pragma once

#include <optional>
#include <string>

#include "app/stats.h"

namespace tavro {

// What ended a window: status 0 a button (`button` is its code), 1 the close
// box or Escape; the game (and deal) chosen in the window, if any.
struct StatsWindowResult {
    int status = 1;
    int button = 0;
    std::optional<int> selected_game;
    std::optional<std::string> selected_game_num;
};

class StatsWindows {
public:
    virtual ~StatsWindows() = default;
    // The statistics of the player (none: the demonstration) with the game
    // being played; `mode` is the loop's (101 the game, 102 all games,
    // 105 the top lists, 107 the progression), `header` its heading.
    virtual StatsWindowResult statistics(int mode, const PlayerKey& player, int gameid,
                                         const std::string& header) = 0;
    // The session and full logs of the player (103 full, 104 session).
    virtual StatsWindowResult log(int mode, const PlayerKey& player, const std::string& header) = 0;
    // The game status box with its text; button 101 asks for the statistics.
    virtual StatsWindowResult statusBox(const std::string& text) = 0;
};

}  // namespace tavro
