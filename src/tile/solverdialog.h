// The shared solver, find-card and full-picture windows, under the themed front end's names.
#pragma once

#include "ui/tktile/solverdialog.h"

namespace tavro::tile {
using tktile::FindCardDialog;
using tktile::FullPictureDialog;
using tktile::SolverDialog;
using TileToolWindows = tktile::TkToolWindows;
}  // namespace tavro::tile
