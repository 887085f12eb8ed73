// Waste, reserve, invisible and arbitrary stacks.
#include "engine/stacks/stackkinds.h"

#include <algorithm>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/host/host.h"
#include "engine/host/images.h"

namespace tavro {

std::string WasteStack::getHelp() const { return _("Waste."); }

// Reserve caps: max_accept and max_cards of 1 are passed through args.filled.
ReserveStack::ReserveStack(double x, double y, Game& game, const StackArgs& args)
    : OpenStack(x, y, game, args.filled({.max_accept = 1, .max_cards = 1})) {}

std::string ReserveStack::getHelp() const {
    // A max_accept of 0 marks a reserve that takes no cards. Any other value reads as a free cell.
    return cap.max_accept == 0 ? _("Reserve. No building.") : _("Free cell.");
}

bool WasteReserveStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    // Only cards from the game's waste are accepted, and only when the reserve rules also allow
    // them.
    return from_stack == game->s.waste && ReserveStack::acceptsCards(from_stack, cs);
}

// The coordinates are ignored: every invisible stack sits at the game's invisible coordinates.
InvisibleStack::InvisibleStack(double, double, Game& game, const StackArgs& args) : InvisibleStack(game, args) {}

InvisibleStack::InvisibleStack(Game& game, const StackArgs& args)
    : Stack(game.getInvisibleCoords().first, game.getInvisibleCoords().second, game,
            args.filled({.max_move = 0, .max_accept = 0})) {}

void InvisibleStack::assertStack() {
    Stack::assertStack();
    TAVRO_ASSERT_MSG(!is_visible, str() + " lies on the visible table");
}

ArbitraryStack::ArbitraryStack(double x, double y, Game& game, const StackArgs& args)
    : OpenStack(x, y, game, args.filled({.max_accept = 0})) {
    // The vertical card step comes from the card images when they exist.
    if (game.app && game.app->images) CARD_YOFFSET = game.app->images->CARD_YOFFSET;
}

// Only the pressed card is dragged, never the cards above it.
CardList ArbitraryStack::getDragCards(int index) const {
    if (index < 0 || index >= static_cast<int>(cards.size())) return {};
    return {cards[static_cast<size_t>(index)]};
}

void ArbitraryStack::singleCardMove(int index, Stack& to_stack, int frames, int shadow) {
    game->singleCardMove(*this, to_stack, index, frames, shadow);
    // The stack is refilled after each single card leaves.
    fillStack();
}

void ArbitraryStack::playSingleCardMove(int index, Stack& to_stack, int frames, int shadow, bool sound) {
    const auto& f = game->s.foundations;
    const bool to_foundation = std::find(f.begin(), f.end(), &to_stack) != f.end();
    const bool from_foundation = std::find(f.begin(), f.end(), this) != f.end();
    // A move to a foundation plays "drop" at 30, any other move plays "move" at 10.
    if (sound) game->playSample(to_foundation ? "drop" : "move", to_foundation ? 30 : 10);
    singleCardMove(index, to_stack, frames, shadow);
    // Auto play is skipped once the game is won and for cards taken from a foundation. finishMove
    // runs in every case.
    if (!game->checkForWin() && !from_foundation) game->autoPlay();
    game->finishMove();
}

// A flip takes precedence over a drop. The result is -1 after a flip, 1 after a drop to the first
// foundation that accepts the card, and 0 otherwise.
int ArbitraryStack::doubleclickCard(int index) {
    const Game::AutoStacks autos = game->getAutoStacks();
    const auto in = [](const StackList& l, const Stack* s) { return std::find(l.begin(), l.end(), s) != l.end(); };
    if (in(autos.flip, this) && canFlipCard()) {
        playFlipMove(true, true);
        return -1;
    }
    if (!in(autos.drop, this) || index < 0 || index >= static_cast<int>(cards.size())) return 0;
    const CardList card{cards[static_cast<size_t>(index)]};
    for (Stack* f : game->s.foundations) {
        if (f == this || !f->acceptsCards(this, card)) continue;
        game->playSample("autodrop", 30);
        playSingleCardMove(index, *f, -1, -1, false);
        return 1;
    }
    return 0;
}

int ArbitraryStack::quickPlayCard(int index, const StackList* to_stacks) {
    if (cards.empty() || index < 0 || index >= static_cast<int>(cards.size())) return 0;
    StackList targets;
    if (to_stacks) {
        targets = *to_stacks;
    } else {
        // The default targets are the foundations first, then the drop stacks.
        targets = game->s.foundations;
        targets.insert(targets.end(), game->sg.dropstacks.begin(), game->sg.dropstacks.end());
    }
    const CardList card{cards[static_cast<size_t>(index)]};
    Stack* best = nullptr;
    int best_score = 0;
    for (Stack* t : targets) {
        if (t == this || !t->acceptsCards(this, card)) continue;
        const int score = game->getQuickPlayScore(1, *this, *t);
        // The highest score wins, and ties keep the earlier target. For example, scores 5, 5 and 8
        // pick the third. A best score below 0 moves nothing.
        if (!best || score > best_score) {
            best = t;
            best_score = score;
        }
    }
    if (!best || best_score < 0) return 0;
    playSingleCardMove(index, *best);
    return 1;
}

}  // namespace tavro
