#include "tile/menubar.h"

#include "engine/core/mygettext.h"
#include "tile/tkwidget.h"

namespace tavro::tile {

std::pair<int, std::string> TileMenubarView::askGameNumber(const std::string& current) {
    DialogKw kw;
    kw.strings = {ButtonSpec::text(_("&OK")), ButtonSpec::text(_("&Next number")), ButtonSpec::text(_("&Cancel"))};
    kw.default_ = 0;
    kw.e_width = 25;
    std::string number = current;
    if (!number.empty() && number[0] == '#') number.erase(0, 1);
    QelSimpleEntry d(tk_, top_, _("Select new game number"), _("\n\nEnter new game number"), number, kw);
    if (d.status != 0 || d.button == 2) return {-1, {}};
    return {d.button, d.value};
}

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
