// The declared opening deals.
#include "engine/core/dealt.h"

#include <numeric>

namespace tavro {

// The number of stacks must always agree. An exact declaration also needs each count equal, and a
// declared total must equal the sum: spread(3, 10) matches {2, 5, 3} but not {2, 5, 4}.
bool DealtStacks::matches(const std::vector<int>& actual) const {
    if (actual.size() != each.size()) return false;
    if (exact && actual != each) return false;
    return !total || std::accumulate(actual.begin(), actual.end(), 0) == *total;
}

// For example, staircase(1, 3) prints {1, 2, 3}, and spread(4, 20) prints {any of 4 stacks, 20 in
// all}.
std::string DealtStacks::str() const {
    std::string out = exact ? "{" : "{any of ";
    if (exact) {
        for (std::size_t i = 0; i < each.size(); ++i) out += (i ? ", " : "") + std::to_string(each[i]);
    } else {
        out += std::to_string(each.size()) + " stacks";
    }
    if (total) out += ", " + std::to_string(*total) + " in all";
    return out + "}";
}

namespace {

// The cards the stacks hold between them, where that is declared.
std::optional<int> knownTotal(const DealtStacks& d) {
    if (d.exact) return std::accumulate(d.each.begin(), d.each.end(), 0);
    return d.total;
}

}  // namespace

DealtStacks DealtStacks::operator+(const DealtStacks& more) const {
    DealtStacks out = *this;
    out.each.insert(out.each.end(), more.each.begin(), more.each.end());
    // The join is exact only when both halves are. Its total is kept only for an inexact join
    // whose halves both have a known sum: same(2, 3) + spread(2, 5) gives a total of 6 + 5 = 11.
    out.exact = exact && more.exact;
    out.total.reset();
    const std::optional<int> a = knownTotal(*this), b = knownTotal(more);
    if (!out.exact && a && b) out.total = *a + *b;
    return out;
}

namespace dealt {

DealtStacks same(int n, int cards) {
    DealtStacks out;
    out.each.assign(static_cast<std::size_t>(n), cards);
    return out;
}

DealtStacks staircase(int first, int last) {
    DealtStacks out;
    const int step = first <= last ? 1 : -1;
    // Counts in either direction: staircase(5, 3) gives 5, 4, 3, and equal ends give one stack.
    for (int n = first; n != last + step; n += step) out.each.push_back(n);
    return out;
}

DealtStacks spread(int n, int total) {
    DealtStacks out = anyCounts(n);
    out.total = total;
    return out;
}

DealtStacks anyCounts(int n) {
    DealtStacks out = same(n, 0);
    // With exact off, the zero counts are never compared; only their number is.
    out.exact = false;
    return out;
}

}  // namespace dealt

}  // namespace tavro
