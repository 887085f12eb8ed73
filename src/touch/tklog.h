// The touch front end's diagnostics. What it does as it goes (panes opened,
// root-window calls, life-cycle steps) is written to standard error only
// while debugging (TAVRO_DEBUG); what goes wrong is always written there.
#pragma once

#include <string>

namespace tavro::touch {

void debugLog(const std::string& line);
void warnLog(const std::string& line);

}  // namespace tavro::touch
