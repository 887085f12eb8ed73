// Rules of the open stack.
#include "engine/openstack.h"

#include "engine/acard.h"
#include "engine/mygettext.h"

namespace tavro {

// Rules for a reserve-like pile: by default one card moves at a time and none are accepted. The
// top card flips when it is face down and the pile isn't blocked.
OpenStack::OpenStack(double x, double y, Game& game, const StackArgs& args)
    : Stack(x, y, game, args.filled({.max_move = 1, .max_accept = 0, .max_cards = UNLIMITED_CARDS})) {}

bool OpenStack::acceptsCards(const Stack* from_stack, const CardList& cards) const {
    return basicAcceptsCards(from_stack, cards);
}

bool OpenStack::canMoveCards(const CardList& cards) const { return basicCanMoveCards(cards); }

bool OpenStack::canFlipCard() const {
    return !basicIsBlocked() && !cards.empty() && !cards.back()->face_up;
}

std::pair<Stack*, int> OpenStack::canDropCards(const StackList& stacks) const {
    if (basicIsBlocked() || cards.empty()) return {nullptr, 0};
    // Only the top card is tried, against each other stack in list order; the first stack that
    // accepts it wins, with a count of 1.
    const CardList top{cards.back()};
    if (!canMoveCards(top)) return {nullptr, 0};
    for (Stack* s : stacks) {
        if (s != this && s->acceptsCards(this, top)) return {s, 1};
    }
    return {nullptr, 0};
}

std::string OpenStack::getHelp() const {
    return cap.max_accept == 0 ? _("Reserve. No building.") : _("Reserve.");
}

}  // namespace tavro
