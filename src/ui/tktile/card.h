// The Tk front ends' drawable card: one image item on the table canvas that
// shows the face or the back.
#pragma once

#include <memory>

#include "engine/acard.h"
#include "engine/host.h"

namespace tavro::tktile {

class Card : public AbstractCard {
public:
    // Takes the game's face and back pictures and makes its item at (x, y), showing the back.
    Card(int id, int deck, int suit, int rank, CardGame& game, int x = 0, int y = 0);

    void showFace(bool unhide = true) override;
    void showBack(bool unhide = true) override;
    void updateCardBackground(ImageRef image) override;
    // Cut toward zero; one move command even for a zero move, so that drags
    // and animations cost one toolkit call per card and frame.
    void moveBy(double dx, double dy) override;
    void hide(Stack* stack) override;
    int unhide() override;
    void update(int id, int deck, int suit, int rank, CardGame* game) override;

private:
    void setImage(const ImageRef& image);
};

class CardFactory : public CardViewFactory {
public:
    std::unique_ptr<AbstractCard> createCard(int id, int deck, int suit, int rank, CardGame& game, int x,
                                             int y) override {
        return std::make_unique<Card>(id, deck, suit, rank, game, x, y);
    }
};

}  // namespace tavro::tktile
