// The Tk front ends' drawable card: the common canvas card view, moved with one
// toolkit call per card and frame.
#pragma once

#include <memory>

#include "engine/view/canvascard.h"

namespace tavro::tktile {

class Card : public CanvasCard {
public:
    using CanvasCard::CanvasCard;

    // Cut toward zero; one move command even for a zero move, so that drags
    // and animations cost one toolkit call per card and frame.
    void moveBy(double dx, double dy) override;
};

class CardFactory : public CardViewFactory {
public:
    std::unique_ptr<AbstractCard> createCard(int id, int deck, int suit, int rank, CardGame& game, int x,
                                             int y) override {
        return std::make_unique<Card>(id, deck, suit, rank, game, x, y);
    }
};

}  // namespace tavro::tktile
