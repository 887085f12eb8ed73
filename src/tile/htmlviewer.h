// The shared help window, under the themed front end's names.
#pragma once

#include "ui/tktile/htmlviewer.h"

namespace tavro::tile {
using tktile::HTMLViewer;
}  // namespace tavro::tile
