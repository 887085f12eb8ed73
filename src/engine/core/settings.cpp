/*
 * Holds the single process-wide BuildSettings record and its platform-dependent default data
 * folders, and applies the debug environment switches to a given record.
 */
#include "engine/core/settings.h"

#include <cstdlib>
#include <string>

namespace tavro {

std::vector<std::string> BuildSettings::defaultDataDirs() {
#ifdef _WIN32
    // Windows builds get no default data folders.
    return {};
#else
    return {"/app/share/Tavrine", "/usr/share/Tavrine", "/usr/local/share/Tavrine",
            "/usr/share/games/Tavrine", "/usr/local/share/games/Tavrine"};
#endif
}

BuildSettings& settings() {
    // Created on the first call and shared by every caller afterwards.
    static BuildSettings s;
    return s;
}

void applyDebugEnvironment(BuildSettings& s, const char* tavro_debug, const char* tavro_check_games) {
    // Either variable being set, even to an empty string, turns game checking on.
    if (tavro_debug || tavro_check_games) s.CHECK_GAMES = true;
    if (tavro_debug) {
        // The integer value, or 1 when the text is not an integer.
        const std::string t = tavro_debug;
        char* end = nullptr;
        long v = std::strtol(t.c_str(), &end, 10);
        // The whole text must be an integer: "2" gives 2, while "", "abc" and "3x" give 1.
        bool ok = !t.empty() && end && *end == '\0';
        s.DEBUG = ok ? static_cast<int>(v) : 1;
    }
}

}  // namespace tavro
