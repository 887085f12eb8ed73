// The front ends of this build. A row without a factory is a front end still
// to come: choosing it gives a clear message and the command-line error status.
#include "program/frontends.h"

#include "engine/core/settings.h"
#include "tavrogtk/frontend.h"
#include "tile/frontend.h"
#include "tk/frontend.h"
#include "touch/frontend.h"

namespace tavro {

const std::vector<FrontEndChoice>& frontEndTable() {
    static const std::vector<FrontEndChoice> table{
        {"--gtk", "GTK", [](BuildSettings& s) { s.TOOLKIT = "gtk"; }, gtk::createGtkFrontEnd},
        {"--tk", "classic Tk",
         [](BuildSettings& s) {
             s.TOOLKIT = "tk";
             s.USE_TILE = false;
         },
         classic::createClassicFrontEnd},
        {"--tile", "themed Tk",
         [](BuildSettings& s) {
             s.TOOLKIT = "tk";
             s.USE_TILE = true;
         },
         tile::createTileFrontEnd},
        {"--touch", "touch",
         [](BuildSettings& s) {
             s.TOOLKIT = "touch";
             s.USE_TILE = false;
             s.SELECT_GAME_MENU = false;
         },
         touch::createTouchFrontEnd},
        // Without a switch: the themed front end, its widget set left to the toolkit.
        {"", "themed Tk", [](BuildSettings& s) { s.TOOLKIT = "tk"; }, tile::createTileFrontEnd, true},
    };
    return table;
}

}  // namespace tavro
