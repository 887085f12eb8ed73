// The card model's base behaviour.
#include "engine/core/acard.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/errors.h"
#include "engine/core/options.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/tavro_cards/random_base.h"

namespace tavro {

AbstractCard::AbstractCard(int id, int deck, int suit, int rank, CardGame* game, int x, int y)
    : id(id), deck(deck), suit(suit), color(suit / 2), rank(rank), game(game), x(x), y(y) {}

AbstractCard::~AbstractCard() = default;

std::string AbstractCard::str() const {
    char buf[64];
    // Four ints of at most 11 characters each, plus the fixed text, fit in the 64-byte buffer.
    std::snprintf(buf, sizeof buf, "Card(%d, %d, %d, %d)", id, deck, suit, rank);
    return buf;
}

// The base hide() does not set hide_stack, so in the base this stays false unless other code sets
// the field.
bool AbstractCard::isHidden() const { return hide_stack != nullptr; }

void AbstractCard::moveTo(double x, double y) {
    int ox = 0;
    int oy = 0;
    const App* app = game != nullptr ? game->app : nullptr;
    // Without a game, application, options or generator the card lands exactly where asked.
    if (app != nullptr && app->opt != nullptr && app->opt->randomize_place && app->miscrandom != nullptr) {
        ox = app->miscrandom->randint(-3, 3);
        oy = app->miscrandom->randint(-3, 3);
    }
    // Turned into a relative move so the view item shifts by the same amount. For a card at (10,
    // 20), moveTo(15.7, 20) with no offset moves by 5.7, cut to 5, landing at (15, 20).
    moveBy(x - this->x + ox, y - this->y + oy);
}

void AbstractCard::moveBy(double dx, double dy) {
    const int ix = static_cast<int>(std::trunc(dx));
    const int iy = static_cast<int>(std::trunc(dy));
    // Cutting toward zero drops fractions: -0.9 becomes 0, and the lost part is not carried into
    // the next move.
    if (ix == 0 && iy == 0) return;
    x += ix;
    y += iy;
    // The model position changes even when no view item exists.
    if (item) item->move(ix, iy);
}

void AbstractCard::tkraise(bool unhide) {
    if (unhide) this->unhide();
    if (item) item->tkraise();
}

void AbstractCard::hide(Stack*) {}
int AbstractCard::unhide() { return 0; }
void AbstractCard::setSelected(bool, CanvasGroup*) {}
// These three throw, so a card that is shown must override them.
void AbstractCard::showFace(bool) { throw SubclassResponsibility(); }
void AbstractCard::showBack(bool) { throw SubclassResponsibility(); }
void AbstractCard::updateCardBackground(ImageRef) { throw SubclassResponsibility(); }
void AbstractCard::close() {}
void AbstractCard::unclose() {}
void AbstractCard::update(int, int, int, int, CardGame*) {}
// The base ignores the duration and moves at once.
void AbstractCard::animatedMove(int dx, int dy, double) { moveBy(dx, dy); }

}  // namespace tavro
