// The open stack: the base of every pile whose cards the player handles
// directly, with the capability-driven acceptance, move, flip and drop rules.
#pragma once

#include <string>
#include <utility>

#include "engine/stack.h"

namespace tavro {

class OpenStack : public Stack {
public:
    // Fills in max_move 1, max_accept 0, max_cards UNLIMITED_CARDS.
    OpenStack(double x, double y, Game& game, const StackArgs& args = {});

    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    bool canMoveCards(const CardList& cards) const override;
    bool canFlipCard() const override;
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override;
    std::string getHelp() const override;
};

}  // namespace tavro
