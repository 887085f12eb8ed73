// The Tk card view's moves.
#include "ui/tktile/card.h"

#include <cmath>

#include "engine/host/canvas.h"

namespace tavro::tktile {

void Card::moveBy(double dx, double dy) {
    const int ix = static_cast<int>(std::trunc(dx));
    const int iy = static_cast<int>(std::trunc(dy));
    x += ix;
    y += iy;
    if (item) item->move(ix, iy);
}

}  // namespace tavro::tktile
