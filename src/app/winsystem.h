// Window-system set-up, the part every front end shares: the main window's
// title and icon name, and its minimum size for the screen. The toolkit's
// own part (icons, themes, option database, fonts) lives with each front end.
#pragma once

#include <string>

#include "engine/host/geometry.h"

namespace tavro {

// The program title, a blank and the version.
std::string mainWindowTitle();
// 400 x 300 on a screen narrower than 640 or lower than 480 pixels, else 520 x 360.
Size minimumWindowSize(Size screen);

}  // namespace tavro
