// The shared selector tree, under the themed front end's names.
#pragma once

#include "ui/tktile/selecttree.h"

namespace tavro::tile {
using tktile::SelectTreeCanvas;
}  // namespace tavro::tile
