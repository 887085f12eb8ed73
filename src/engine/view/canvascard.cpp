// The card view on the table canvas.
#include "engine/view/canvascard.h"

#include <stdexcept>

#include "engine/host/canvas.h"

namespace tavro {

CanvasCard::CanvasCard(int id, int deck, int suit, int rank, CardGame& game, int x, int y)
    : AbstractCard(id, deck, suit, rank, &game, x, y) {
    // Checked before any picture is fetched, so no item is made without a canvas.
    if (game.app == nullptr || game.app->canvas == nullptr)
        throw std::logic_error("a card view needs its game's canvas");
    _face_image = game.getCardFaceImage(deck, suit, rank);
    _back_image = game.getCardBackImage(deck, suit, rank);
    _active_image = _back_image;
    item = game.app->canvas->createImage(x, y, _active_image, ANCHOR_NW);
}

void CanvasCard::setImage(const ImageRef& image) {
    // Compares picture references, so showing the same side again sends nothing to the canvas.
    if (image == _active_image) return;
    _active_image = image;
    if (item) item->config(image);
}

void CanvasCard::showFace(bool unhide) {
    // Already face up means no change and no raise; face_up is set only after the picture is
    // shown.
    if (face_up) return;
    setImage(_face_image);
    tkraise(unhide);
    face_up = 1;
}

void CanvasCard::showBack(bool unhide) {
    if (!face_up) return;
    setImage(_back_image);
    tkraise(unhide);
    face_up = 0;
}

void CanvasCard::updateCardBackground(ImageRef image) {
    _back_image = std::move(image);
    // A face-up card keeps its face; the new back appears at its next showBack.
    if (!face_up) setImage(_back_image);
}

void CanvasCard::hide(Stack* stack) {
    // A null stack or the stack it already hides in changes nothing; unhide returns 1 only when a
    // hide was undone.
    if (stack == nullptr || stack == hide_stack) return;
    if (item) item->hide();
    hide_stack = stack;
}

int CanvasCard::unhide() {
    if (hide_stack == nullptr) return 0;
    if (item) item->show();
    hide_stack = nullptr;
    return 1;
}

void CanvasCard::update(int, int deck, int suit, int rank, CardGame* g) {
    // Without a game the card's own is used; the id is ignored, and the shown side still follows
    // face_up.
    CardGame* owner = g != nullptr ? g : game;
    _face_image = owner->getCardFaceImage(deck, suit, rank);
    _back_image = owner->getCardBackImage(deck, suit, rank);
    _active_image = face_up ? _face_image : _back_image;
    if (item) item->config(_active_image);
}

}  // namespace tavro
