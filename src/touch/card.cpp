// The touch card view.
#include "touch/card.h"

#include <algorithm>

#include "engine/core/options.h"

#include "engine/core/game.h"
#include "touch/ltask.h"
#include "touch/tkcanvas.h"

namespace tavro::touch {

// The face layer of a card's picture item: it covers the item (the back)
// and fades in and out.
class CardFace : public touchkit::Widget {
public:
    // The owner is a plain pointer back to the picture item; the item receives this layer through
    // add as a unique_ptr.
    CardFace(LImageItem* owner, ImageRef image) : image(std::move(image)), owner_(owner) {}
    ImageRef image;

protected:
    // Draws the parent canvas's texture for the image into its own box. With no image, no owner,
    // or an owner not on a canvas, it paints nothing.
    void paint(touchkit::Renderer& r) override {
        if (!image || owner_ == nullptr || owner_->prnt == nullptr) return;
        if (auto t = owner_->prnt->textureOf(image)) r.drawTexture(*t, box());
    }

private:
    LImageItem* owner_;
};

// Only an item that is an LImageItem gets the face layer. For any other item face_ stays null, and
// every override below hands over to CanvasCard. The layer starts fully transparent, so a new card
// shows its back, and it takes the item's box.
Card::Card(int id, int deck, int suit, int rank, CardGame& game, int x, int y)
    : CanvasCard(id, deck, suit, rank, game, x, y) {
    if (auto* im = dynamic_cast<LImageItem*>(item ? itemOf(*item) : nullptr)) {
        im->card = this;
        im->game = dynamic_cast<Game*>(&game);
        im->image_type = "card";
        face_ = im->add(std::make_unique<CardFace>(im, _face_image));
        face_->setOpacity(0.0);
        face_->setBox(im->box());
    }
}

touchkit::Widget* Card::face() const { return face_; }

double Card::fadeSeconds(int level) {
    // Levels outside 0 to 5 are clamped first, so 9 acts as 5. The time is the level squared over
    // 30 plus a fixed 0.2 s: level 0 gives 0 (instant), 1 gives about 0.23 s, 3 gives 0.5 s and 5
    // about 1.03 s.
    level = std::clamp(level, 0, 5);
    return level * level / 30.0 + (level > 0 ? 0.2 : 0.0);
}

void Card::fade(bool to_face) {
    if (face_ == nullptr) return;
    touchkit::Loop* loop = touchkit::Loop::current();
    // The level falls back to 0, an instant turn, when the game, its app or its options are
    // missing.
    const int level = game && game->app && game->app->opt ? game->app->opt->animations : 0;
    const double d = fadeSeconds(level);
    // Any fade still running is cancelled first, so a quick face-back-face turn starts from the
    // current opacity rather than leaving an older fade going alongside.
    if (loop) loop->cancelAnimations(*face_);
    const double target = to_face ? 1.0 : 0.0;
    // Without a loop, or with a zero duration, the opacity jumps straight to its end value.
    if (loop == nullptr || d <= 0) {
        face_->setOpacity(target);
        return;
    }
    loop->animate(*face_, touchkit::Animation({std::nullopt, std::nullopt, target}, d, to_face ? "in_quad" : "out_quad"));
}

void Card::showFace(bool unhide) {
    if (face_ == nullptr) return CanvasCard::showFace(unhide);
    // A card already face up is neither faded nor raised again; face_up changes only after the
    // fade has started.
    if (face_up) return;
    fade(true);
    tkraise(unhide);
    face_up = 1;
}

void Card::showBack(bool unhide) {
    if (face_ == nullptr) return CanvasCard::showBack(unhide);
    if (!face_up) return;
    fade(false);
    tkraise(unhide);
    face_up = 0;
}

void Card::updateCardBackground(ImageRef image) {
    if (face_ == nullptr) return CanvasCard::updateCardBackground(std::move(image));
    // The new back goes on the item itself, under the face layer. A face-down card re-runs
    // fade(false) so its face stays hidden.
    _back_image = std::move(image);
    if (item) item->config(_back_image);
    if (!face_up) fade(false);
}

void Card::update(int id, int deck, int suit, int rank, CardGame* g) {
    if (face_ == nullptr) return CanvasCard::update(id, deck, suit, rank, g);
    // A null game means the card's own game. The face opacity is then snapped to the current side,
    // with no animation.
    CardGame* owner = g != nullptr ? g : game;
    _face_image = owner->getCardFaceImage(deck, suit, rank);
    _back_image = owner->getCardBackImage(deck, suit, rank);
    face_->image = _face_image;
    if (item) item->config(_back_image);
    face_->setOpacity(face_up ? 1.0 : 0.0);
}

const char* slideTransition(const CardGame* game) {
    const auto* g = dynamic_cast<const Game*>(game);
    // Anything that is not a Game, or a Game not in demo, gets in_out_quad.
    return g != nullptr && g->demo ? "out_expo" : "in_out_quad";
}

void Card::animatedMove(int dx, int dy, double duration) {
    auto* im = dynamic_cast<LImageItem*>(item ? itemOf(*item) : nullptr);
    // x and y change first, so the engine sees the new place at once. An item that is not an
    // LImageItem simply jumps by dx, dy with no slide.
    x += dx;
    y += dy;
    if (im == nullptr) {
        if (item) item->move(dx, dy);
        return;
    }
    im->animatedMove(dx, dy, duration, slideTransition(game));
}

}  // namespace tavro::touch
