// The base mouse handlers of a stack: the end of a drag that goes nowhere,
// bringing dragged cards back, the move a drop plays, and the hit test.
#include <cstdlib>

#include "engine/acard.h"
#include "engine/canvas.h"
#include "engine/game.h"
#include "engine/host.h"
#include "engine/images.h"
#include "engine/options.h"
#include "engine/stack.h"

namespace tavro {

namespace {
bool pointAndClick(const Game& g) { return g.app && g.app->opt && g.app->opt->mouse_type == "point-n-click"; }
}  // namespace

void Stack::releaseHandler(const Event* event, const GameDrag& drag, bool sound) {
    if (drag.cards.empty()) return;
    if (sound) game->playSample("nomove");
    Stack* back = pointAndClick(*game) && drag.stack ? drag.stack : this;
    back->moveCardsBackHandler(event, drag);
}

void Stack::moveCardsBackHandler(const Event*, const GameDrag& drag) {
    if (drag.cards.empty()) return;
    const App* app = game->app;
    if (app && app->opt && app->opt->animations > 0 && app->images) {
        AbstractCard* c = drag.cards.front();
        const auto [x0, y0] = getPositionFor(c);
        const Size size = app->images->getSize();
        const int dx = std::abs(c->x - x0), dy = std::abs(c->y - y0);
        if (dx > 2 * size.width || dy > 2 * size.height)
            game->animatedMoveTo(*this, *this, drag.cards, x0, y0, -1);
        else if (dx > size.width || dy > size.height)
            game->animatedMoveTo(*this, *this, drag.cards, x0, y0, 4);
    }
    for (AbstractCard* c : drag.cards) _position(c);
    if (is_filled && items.shade_item) {
        items.shade_item->show();
        items.shade_item->tkraise();
    }
}

void Stack::dragMove(const GameDrag& drag, Stack& to_stack, bool sound) {
    // A dropped pile already lies where it lands: only undo and redo animate it.
    const int frames = pointAndClick(*game) ? -1 : -2;
    playMoveMove(static_cast<int>(drag.cards.size()), to_stack, frames, -1, sound);
}

int Stack::_findCard(const Event* event) const {
    if (!event || cards.empty() || !game->app || !game->app->canvas) return -1;
    return game->app->canvas->findCard(cards, *event);
}

}  // namespace tavro
