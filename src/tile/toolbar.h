// The shared toolbar, under the themed front end's names.
#pragma once

#include "ui/tktile/toolbar.h"

namespace tavro::tile {
using tktile::TavroToolbarTk;
}  // namespace tavro::tile
