// The front-end independent card: identity, place on the table, side shown
// and the stack hiding it. Front ends derive their drawable `Card` from it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/cards.h"
#include "engine/host/images.h"

namespace tavro {

class App;
class CanvasGroup;
class CanvasImage;
class Stack;

// The part of a game its cards see: the application it runs in and the
// pictures its cards show. `Game` derives from it.
class CardGame {
public:
    App* app = nullptr;

    virtual ~CardGame() = default;
    virtual ImageRef getCardFaceImage(int deck, int suit, int rank) = 0;
    virtual ImageRef getCardBackImage(int deck, int suit, int rank) = 0;
    virtual ImageRef getCardShadeImage() = 0;
};

class AbstractCard {
public:
    AbstractCard(int id, int deck, int suit, int rank, CardGame* game, int x = 0, int y = 0);
    AbstractCard(const AbstractCard&) = delete;
    AbstractCard& operator=(const AbstractCard&) = delete;
    virtual ~AbstractCard();

    int id;
    int deck;
    int suit;
    int color;  // suit // 2; trumps of a four-suit game get 2
    int rank;
    CardGame* game;
    int x;
    int y;
    std::unique_ptr<CanvasImage> item;  // made by the card view; null in the base
    int face_up = 0;
    Stack* hide_stack = nullptr;
    // The pictures a card view shows, read by the animations and the
    // point-and-click marking; null in the base.
    ImageRef _face_image;
    ImageRef _back_image;
    ImageRef _active_image;

    // "Card(%d, %d, %d, %d)" with id, deck, suit and rank.
    virtual std::string str() const;
    virtual bool isHidden() const;
    // With the option `randomize_place` on, the card lands up to 3 pixels
    // off in each direction, drawn from the application's miscrandom.
    virtual void moveTo(double x, double y);
    // Both amounts are first cut toward zero; a zero move touches nothing.
    virtual void moveBy(double dx, double dy);
    virtual void tkraise(bool unhide = true);
    virtual void hide(Stack* stack);
    // 1 when the card was hidden and is shown again, else 0.
    virtual int unhide();
    virtual void setSelected(bool s, CanvasGroup* group = nullptr);
    virtual void showFace(bool unhide = true);
    virtual void showBack(bool unhide = true);
    virtual void updateCardBackground(ImageRef image);
    virtual void close();
    virtual void unclose();
    // Card-view operations the engine calls: take the game's current images
    // again after a rescale; slide by an amount without waiting (a front end
    // that slides cards itself; elsewhere an immediate move).
    virtual void update(int id, int deck, int suit, int rank, CardGame* game);
    virtual void animatedMove(int dx, int dy, double duration = 0.2);
};

inline bool isJoker(const AbstractCard& c) { return c.suit == JOKER_SUIT; }

}  // namespace tavro
