// The piles that take any card from the waste, and the hint of the games
// that park talon cards on them: it ranks where a card from the waste (or an
// open talon) is best parked.
#pragma once

#include <string>

#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/stacks/rowstack.h"

namespace tavro {

// Any card, one at a time, and only from the waste.
class Numerica_RowStack : public BasicRowStack {
public:
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return BasicRowStack::acceptsCards(from_stack, cs) && from_stack == game->s.waste && cs.size() == 1;
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Tableau. Build regardless of rank and suit."); }
};

// A high card on an empty pile and a card just below the pile's top rank
// best; onto a lower top, a short pile before a long one.
class Numerica_Hint : public DefaultHint {
public:
    using DefaultHint::DefaultHint;
    HintScore _getMoveWasteScore(Stack& r, Stack& t, const CardList& pile, const CardList& rpile) override;
    // The score of r's top card parked on t.
    static int _computeScore(const Stack& r, const Stack& t);
};

}  // namespace tavro
