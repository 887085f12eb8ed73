// The card view every front end with a table canvas uses: one image item
// showing the face or the back, drawn only through the engine's canvas interface.
#pragma once

#include <memory>

#include "engine/core/acard.h"
#include "engine/host/host.h"

namespace tavro {

class CanvasCard : public AbstractCard {
public:
    // Takes the game's face and back pictures and makes its item at (x, y), showing the back.
    CanvasCard(int id, int deck, int suit, int rank, CardGame& game, int x = 0, int y = 0);

    void showFace(bool unhide = true) override;
    void showBack(bool unhide = true) override;
    void updateCardBackground(ImageRef image) override;
    void hide(Stack* stack) override;
    int unhide() override;
    void update(int id, int deck, int suit, int rank, CardGame* game) override;

private:
    // Touches the item only when the picture changes.
    void setImage(const ImageRef& image);
};

class CanvasCardFactory : public CardViewFactory {
public:
    std::unique_ptr<AbstractCard> createCard(int id, int deck, int suit, int rank, CardGame& game, int x,
                                             int y) override {
        return std::make_unique<CanvasCard>(id, deck, suit, rank, game, x, y);
    }
};

}  // namespace tavro
