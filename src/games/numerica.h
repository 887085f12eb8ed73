// The hint of the games that park talon cards on piles taking any card: it
// ranks where a card from the waste (or an open talon) is best parked.
#pragma once

#include "engine/hint/hint.h"

namespace tavro {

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
