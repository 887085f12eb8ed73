// The touch card view: the common canvas card whose slides become animation
// tasks on the touch clock, so that the engine's moves return at once.
#pragma once

#include <memory>

#include "engine/view/canvascard.h"
#include "touch/touchkit/touchkit.h"

namespace tavro::touch {

class CardFace;

// One picture item holds both sides, the face over the back: turning the
// card fades the face in or out at the player's animation speed.
class Card : public CanvasCard {
public:
    Card(int id, int deck, int suit, int rank, CardGame& game, int x, int y);
    void showFace(bool unhide = true) override;
    void showBack(bool unhide = true) override;
    void updateCardBackground(ImageRef image) override;
    void update(int id, int deck, int suit, int rank, CardGame* game) override;
    // Nothing is hidden on the touch table.
    void hide(Stack*) override {}
    int unhide() override { return 0; }
    // Seconds a turn takes at the animation level (0 to 5).
    static double fadeSeconds(int level);
    // The face layer, whose opacity shows the turn (null for a card off the table).
    touchkit::Widget* face() const;
    // Moves the card to its new place at once (for the engine) and its
    // picture there over `duration` seconds; a picture that still waits for
    // an earlier slide has that slide's destination changed instead.
    void animatedMove(int dx, int dy, double duration = 0.2) override;

private:
    void fade(bool to_face);
    CardFace* face_ = nullptr;
};

class CardFactory : public CardViewFactory {
public:
    std::unique_ptr<AbstractCard> createCard(int id, int deck, int suit, int rank, CardGame& game, int x,
                                             int y) override {
        return std::make_unique<Card>(id, deck, suit, rank, game, x, y);
    }
};

// The easing of card slides: "out_expo" during a demo, else "in_out_quad".
const char* slideTransition(const CardGame* game);

}  // namespace tavro::touch
