/*
 * Lays out the find-card grid without a window: one row of emblems per distinct suit, with a cell
 * per rank, then the trumps in rows as wide as a suit row (up to 10 when there are no ranks). Each
 * emblem gets its picture file name from emblemFile, and the canvas size follows from the rows
 * used. fullPictureGrid wraps puzzle pieces into rows the same way.
 */
#include "app/findcard.h"

#include <algorithm>
#include <cstdio>

namespace tavro {

std::string emblemFile(int suit, int rank, std::string_view letters) {
    char buf[16];
    // A suit with no letter, negative or past the end, takes 'z': with letters "cdhs", suit 2
    // gives 'h' and suit 4 gives 'z'.
    const char letter = suit >= 0 && static_cast<std::size_t>(suit) < letters.size() ? letters[suit] : 'z';
    // Rank 0 prints "01" and rank 12 prints "13"; the modulo keeps two digits, so rank 99 prints
    // "00".
    std::snprintf(buf, sizeof buf, "%02d%c.png", (rank + 1) % 100, letter);
    return buf;
}

FindCardGrid findCardGrid(const std::vector<int>& suits, const std::vector<int>& ranks,
                          const std::vector<int>& trumps, std::string_view letters) {
    FindCardGrid g;
    const int dx = FIND_CARD_CELL_W, dy = FIND_CARD_CELL_H;
    double i = 0;
    int j = 0;
    std::vector<int> seen;
    for (const int suit : suits) {
        if (std::find(seen.begin(), seen.end(), suit) != seen.end()) continue;
        seen.push_back(suit);
        j = 0;
        for (const int rank : ranks) {
            g.emblems.push_back({suit, rank, dx * j + 2, dy * i + 2, emblemFile(suit, rank, letters)});
            ++j;
        }
        i += 1;
    }
    // Trump rows are as wide as a suit row. With no ranks, 22 trumps wrap at 10 into rows of 10,
    // 10 and 2, which adds 3 rows.
    j = static_cast<int>(ranks.size());
    if (!trumps.empty()) {
        if (ranks.empty()) j = std::min<int>(10, static_cast<int>(trumps.size()));
        else i += 0.5;
        // The trumps' suit index counts duplicate suits, so it can be larger than the number of
        // suit rows drawn.
        const int trump_suit = static_cast<int>(suits.size());
        int k = 0;
        for (const int trump : trumps) {
            g.emblems.push_back({trump_suit, trump, dx * k + 2, dy * i + 2, emblemFile(trump_suit, trump, letters)});
            if (++k == j) {
                k = 0;
                i += 1;
            }
        }
        if (k > 0) i += 1;
    }
    g.width = dx * j + 2;
    g.height = dy * i + 2;
    return g;
}

FullPictureGrid fullPictureGrid(const std::vector<int>& pieces, int per_row, int cell_w, int cell_h) {
    FullPictureGrid g;
    // An empty piece list still gives a row width of one cell, so the width is cell_w + 2.
    const int n = per_row > 0 ? per_row : std::max(1, static_cast<int>(pieces.size()));
    int k = 0;
    int i = 0;
    for (const int rank : pieces) {
        g.pieces.push_back({rank, cell_w * k + 2, cell_h * i + 2});
        if (++k == n) {
            k = 0;
            ++i;
        }
    }
    if (k > 0) ++i;
    g.width = cell_w * n + 2;
    g.height = cell_h * i + 2;
    return g;
}

}  // namespace tavro
