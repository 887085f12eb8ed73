// Lights Out: the presses that make a deal, kept apart from the game so that
// the rule "a deal never starts solved" can be shown with chosen draws.
#pragma once

#include <functional>
#include <vector>

namespace tavro::lightsout {

// The lights a set of presses leaves on a board of width n, cell by cell.
std::vector<bool> lightsAfter(int n, const std::vector<bool>& presses);

// The cells a deal of width n presses: one draw of 0 or 1 per cell, from the
// last cell to the first. Presses that would leave every light out (no press
// at all, or a set that cancels itself) are drawn again, since a deal that
// starts solved is no puzzle.
std::vector<bool> dealPresses(int n, const std::function<int()>& draw);

}  // namespace tavro::lightsout
