// What a game's opening deal leaves on the table, declared in its registration
// row so that the conformance sweep checks every deal without a list of its own.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tavro {

// The cards on the stacks of one role after the deal, stack by stack in
// creation order. Where the cards decide which stack of the role gets them (a
// base card goes to the foundation of its suit, Aces go home during the
// deal), only the number of stacks is fixed, and perhaps their total.
struct DealtStacks {
    DealtStacks() = default;
    DealtStacks(int cards) : each{cards} {}  // NOLINT: one stack, as a talon or a waste
    DealtStacks(std::initializer_list<int> each) : each(each) {}

    std::vector<int> each;  // without `exact`, only their number counts
    bool exact = true;
    std::optional<int> total = {};

    bool matches(const std::vector<int>& actual) const;
    std::string str() const;
    // These stacks, then those of `more`.
    DealtStacks operator+(const DealtStacks& more) const;
};

// Helpers for the registration rows: `using namespace dealt;`.
namespace dealt {

// n stacks of `cards` cards each.
DealtStacks same(int n, int cards);
// Stacks of first, first + 1, ... last cards (or counting down to last).
DealtStacks staircase(int first, int last);
// n stacks that hold `total` cards between them, as the cards fall.
DealtStacks spread(int n, int total);
// n stacks, whatever they hold.
DealtStacks anyCounts(int n);

}  // namespace dealt

// The opening deal of a game, role by role, automatic play after the deal
// included. A role left empty has no stacks: no `waste` means no waste.
struct DealtCounts {
    DealtStacks talon = 0;
    DealtStacks waste = {};
    DealtStacks foundations = {};
    DealtStacks rows = {};
    // The face-up cards of each row; none given: every card on the rows is face up.
    DealtStacks rows_face_up = {};
    DealtStacks reserves = {};
    // Why the deal cannot be declared, for a game whose row gives no counts.
    std::string undeclared = {};
};

}  // namespace tavro
