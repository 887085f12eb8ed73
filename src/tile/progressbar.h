// The shared progress window, under the themed front end's names.
#pragma once

#include "ui/tktile/progressbar.h"

namespace tavro::tile {
using tktile::TavroProgressBar;
}  // namespace tavro::tile
