// The foundation that takes both decks' cards of a suit, up from the Ace to
// the King and back down to the Ace: Union Square's, and the base of others.
#pragma once

#include <string>

#include "engine/core/acard.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"

namespace tavro {

// Ace up to King, then the other deck's King back down to its Ace.
class UnionSquare_Foundation : public AbstractFoundationStack {
public:
    // Both decks' cards of the suit on one pile, in no one direction.
    UnionSquare_Foundation(double x, double y, Game& game, const StackArgs& args = {})
        : AbstractFoundationStack(x, y, game, args.filled({.dir = 0, .max_cards = 26})) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        const int n = static_cast<int>(cards.size());
        return cs.front()->rank == (n <= 12 ? n : 25 - n);
    }
    std::string getHelp() const override {
        return _("Foundation. Build up from Ace to King, then down from King to Ace by suit.");
    }
};

}  // namespace tavro
