// The window-system set-up every front end shares.
#include "app/winsystem.h"

#include "engine/core/settings.h"

namespace tavro {

std::string mainWindowTitle() { return settings().TITLE + " " + settings().VERSION; }

Size minimumWindowSize(Size screen) {
    if (screen.width < 640 || screen.height < 480) return {400, 300};
    return {520, 360};
}

}  // namespace tavro
