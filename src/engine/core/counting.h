// Counts and sums kept in the player's files stop at the largest (or
// smallest) value an int holds instead of wrapping round: a count that
// turned negative would be refused when the file is read back.
#pragma once

#include <limits>

namespace tavro {

inline int saturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline void countOne(int& n) { n = saturatingAdd(n, 1); }

}  // namespace tavro
