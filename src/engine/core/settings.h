// Build settings: one process-wide record, set up once by the initialiser
// (and, for TRANSLATE_GAME_NAMES, by the options loader) and constant afterwards.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/host/frontendcaps.h"

namespace tavro {

struct BuildSettings {
    std::string PACKAGE = "Tavrine";
    std::string TITLE = "Tavro";
    std::string PACKAGE_URL = "https://tavro.example.org/";
    int VERSION_TUPLE[3] = {3, 2, 0};
    std::string VERSION = "3.2.0";
    std::string WIN_SYSTEM = "x11";
    // The chosen front end's names, as the start program's table of
    // front ends sets them; for messages and the front end's own use: the
    // engine and the shell ask CAPS, never these.
    std::string TOOLKIT;
    std::optional<bool> USE_TILE;             // unset means "auto"
    FrontEndCaps CAPS;                        // what the front end of the run can do
    std::string SOUND_MOD = "auto";
    bool USE_ORBEX = true;
    std::string ORBX_COMMAND = "orbex";
    std::string NADIR_COMMAND = "nadir";
    std::vector<std::string> DATA_DIRS = defaultDataDirs();
    int TOP_SIZE = 10;
    const char* TOP_TITLE = "Top 10";         // marked for translation, translated where shown
    bool SELECT_GAME_MENU = true;
    bool TRANSLATE_GAME_NAMES = true;
    int DEBUG = 0;
    bool CHECK_GAMES = false;

    static std::vector<std::string> defaultDataDirs();
};

// The one record of the process.
BuildSettings& settings();
inline const FrontEndCaps& frontEndCaps() { return settings().CAPS; }

// Applies the environment switches TAVRO_DEBUG and TAVRO_CHECK_GAMES, as the
// initialiser does before any game module is loaded.
void applyDebugEnvironment(BuildSettings& s, const char* tavro_debug, const char* tavro_check_games);

}  // namespace tavro
