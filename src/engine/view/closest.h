// The drop target for games whose long piles fan far from their base: each
// pile is measured where its top card lies, not where the pile starts.
#pragma once

#include "engine/stacks/stack.h"

namespace tavro {

// The stack nearest to (cx, cy), a stack holding cards (other than the one
// dragged from) measured at its top card, any other at its own place; the
// first one on ties.
Stack* closestByTopCard(int cx, int cy, const StackList& stacks, const Stack* dragstack);

}  // namespace tavro
