// The touch front end's diagnostics.
#include "touch/tklog.h"

#include <iostream>

#include "engine/core/settings.h"

namespace tavro::touch {

void debugLog(const std::string& line) {
    if (settings().DEBUG > 0) std::clog << line << std::endl;
}

void warnLog(const std::string& line) { std::clog << line << std::endl; }

}  // namespace tavro::touch
