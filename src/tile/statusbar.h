// The shared status bars, under the themed front end's names.
#pragma once

#include "ui/tktile/statusbar.h"

namespace tavro::tile {
using tktile::QelStatusbar;
using tktile::TavroStatusbar;
using tktile::HtmlStatusbar;
}  // namespace tavro::tile
