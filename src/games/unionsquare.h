// The Union Square foundation, which other families build on: one suit of
// two decks on one pile, up from the Ace to the King and then down again
// from a second King to the Ace.
#pragma once

#include <string>

#include "engine/core/cards.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/foundation.h"

namespace tavro {

struct UnionSquare_Foundation : AbstractFoundationStack {
    // Fills in max_cards 26 and dir 0.
    UnionSquare_Foundation(double x, double y, Game& game, const StackArgs& args = {})
        : AbstractFoundationStack(x, y, game, args.filled({.dir = 0, .max_cards = 26})) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!AbstractFoundationStack::acceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        const int top = cards.back()->rank, next = cs.front()->rank;
        if (cards.size() < 13) return next == top + 1;
        if (cards.size() == 13) return next == KING;
        return next == top - 1;
    }
    std::string getHelp() const override {
        return _("Foundation. Build up from Ace to King, then down from King to Ace by suit.");
    }
};

}  // namespace tavro
