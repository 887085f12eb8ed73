// The themed front end's menu bar: the shared Tk menus with the widget
// themes of the style engine.
#pragma once

#include "ui/tktile/tkmenubar.h"

namespace tavro::tile {

class TileMenubarView : public tktile::TkMenubarView {
public:
    using TkMenubarView::TkMenubarView;
    std::vector<std::string> themeNames() const override;
};

}  // namespace tavro::tile
