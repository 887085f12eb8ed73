// The shared scrolled table canvas, under the themed front end's names.
#pragma once

#include "ui/tktile/scrolledcanvas.h"

namespace tavro::tile {
using tktile::QelScrolledCanvas;
}  // namespace tavro::tile
