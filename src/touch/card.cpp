// The touch card view.
#include "touch/card.h"

#include "engine/core/game.h"
#include "touch/ltask.h"
#include "touch/tkcanvas.h"

namespace tavro::touch {

Card::Card(int id, int deck, int suit, int rank, CardGame& game, int x, int y)
    : CanvasCard(id, deck, suit, rank, game, x, y) {
    if (auto* im = dynamic_cast<LImageItem*>(item ? itemOf(*item) : nullptr)) {
        im->card = this;
        im->game = dynamic_cast<Game*>(&game);
        im->image_type = "card";
    }
}

const char* slideTransition(const CardGame* game) {
    const auto* g = dynamic_cast<const Game*>(game);
    return g != nullptr && g->demo ? "out_expo" : "in_out_quad";
}

void Card::animatedMove(int dx, int dy, double duration) {
    auto* im = dynamic_cast<LImageItem*>(item ? itemOf(*item) : nullptr);
    x += dx;
    y += dy;
    if (im == nullptr || im->prnt == nullptr) {
        if (item) item->move(dx, dy);
        return;
    }
    auto pending = im->slide.lock();
    // Where the picture is when this slide starts: where the last one ends.
    const touchkit::Box from = pending ? touchkit::Box{pending->args.x, pending->args.y, 0, 0} : im->box();
    im->corePos.x += dx;
    im->corePos.y += dy;
    const touchkit::Box to = im->prnt->coreToWidget(im->corePos, im->coreSize);
    if (pending && pending->done.get()) {
        // Not started yet: it goes straight to the new place.
        pending->updateDestPos({to.x, to.y});
        return;
    }
    LAnimationTask::Args a;
    a.x = to.x;
    a.y = to.y;
    a.duration = duration;
    a.transition = slideTransition(game);
    auto alive = im->alive;
    auto self = std::make_shared<std::weak_ptr<LAnimationTask>>();
    a.bindE = [alive, self] {
        // The last slide is over: the picture lies on its core place (the
        // table may have been rescaled meanwhile). A later slide places it itself.
        auto* li = dynamic_cast<LImageItem*>(*alive);
        if (li == nullptr || li->slide.lock() != self->lock()) return;
        li->slide.reset();
        li->updateCanvas();
    };
    auto task = std::make_shared<LAnimationTask>(touchkit::Vec{from.x, from.y}, im, static_cast<const void*>(this), a);
    *self = task;
    im->slide = task;
    LAnimationManager().taskInsert(task);
}

}  // namespace tavro::touch
