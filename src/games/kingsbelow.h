// The shuffle that puts every King under the other cards of its row, shared
// by the open games whose rows would otherwise bury cards under a King.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/stacks/stack.h"

namespace tavro {

// `cards` as the talon holds them (the last dealt first), dealt one to each of
// `rows` rows in turn. Every card `isKing` names among the first `movable`
// cards dealt is exchanged with the first card of its row, from the bottom,
// that is not one; a King dealt later stays where it falls.
template <class IsKing>
CardList kingsToTheBottomOfTheirRows(const CardList& cards, std::size_t rows, std::size_t movable, IsKing isKing) {
    CardList order(cards.rbegin(), cards.rend());  // in dealing order
    std::vector<std::size_t> kings;
    for (std::size_t p = 0; p < order.size() && p < movable; ++p)
        if (isKing(*order[p])) kings.push_back(p);
    for (const std::size_t p : kings) {
        for (std::size_t q = p % rows; q < p; q += rows) {
            if (!isKing(*order[q])) {
                std::swap(order[p], order[q]);
                break;
            }
        }
    }
    return CardList(order.rbegin(), order.rend());
}

// The same for the Kings of a French deck.
inline CardList kingsToTheBottomOfTheirRows(const CardList& cards, std::size_t rows,
                                            std::size_t movable = static_cast<std::size_t>(-1)) {
    return kingsToTheBottomOfTheirRows(cards, rows, movable,
                                       [](const AbstractCard& c) { return c.rank == KING; });
}

}  // namespace tavro
