// The headless front end draws its cards with the common canvas card view.
#pragma once

#include "engine/view/canvascard.h"

namespace tavro {

using HeadlessCard = CanvasCard;
using HeadlessCardFactory = CanvasCardFactory;

}  // namespace tavro
