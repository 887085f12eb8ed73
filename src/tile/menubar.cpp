#include "tile/menubar.h"

#include "ui/tktile/tkinterp.h"

namespace tavro::tile {

std::vector<std::string> TileMenubarView::themeNames() const {
    std::vector<std::string> names;
    try {
        for (const auto& n : tk_.tk.call({"ttk::style", "theme", "names"}).elements()) names.push_back(n.str());
    } catch (const tktile::TclError&) {
        // No style engine: no theme menu.
    }
    return names;
}

}  // namespace tavro::tile
