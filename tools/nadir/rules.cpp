// Foundation rules of the four games.
#include "rules.h"

namespace tavro::nadir {

std::optional<GameKind> gameKindFromName(std::string_view name) {
    if (name == "golf") return GameKind::Golf;
    if (name == "black_hole") return GameKind::BlackHole;
    if (name == "all_in_a_row") return GameKind::AllInARow;
    if (name == "binary_star") return GameKind::BinaryStar;
    return std::nullopt;
}

bool Rules::accepts(int top, int rank) const {
    constexpr int King = 12;
    if (kind != GameKind::Golf) {
        // The Black Hole foundations build one up or down with King and Ace
        // as neighbours; an empty one starts with an Ace, except in All in a
        // Row, where the first card may be any.
        if (top == kEmpty) return kind == GameKind::AllInARow || rank == 0;
        return (top + 1) % 13 == rank || (rank + 1) % 13 == top;
    }
    // Golf's waste: a deal always puts a card there, so an empty one only
    // occurs on hand-made boards and takes anything. Wrapping ranks make the
    // ranks a plain cycle, so a King then takes both a Queen and an Ace (the
    // games that wrap never forbid play on a King). Without wrapping, a King
    // is a dead end unless queens may go on kings.
    if (top == kEmpty) return true;
    if (wrapRanks) return (top + 1) % 13 == rank || (rank + 1) % 13 == top;
    if (top == King) return queensOnKings && rank == King - 1;
    return rank == top + 1 || rank + 1 == top;
}

int Rules::maxCopies() const {
    // Golf also serves the two-deck Double Golf and its kin.
    return kind == GameKind::BinaryStar || kind == GameKind::Golf ? 2 : 1;
}

}  // namespace tavro::nadir
