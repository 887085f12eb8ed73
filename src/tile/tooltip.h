// The shared tooltip, under the themed front end's names.
#pragma once

#include "ui/tktile/tooltip.h"

namespace tavro::tile {
using tktile::QelTooltip;
}  // namespace tavro::tile
