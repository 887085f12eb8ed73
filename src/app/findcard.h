// The find-card window's grid, worked out without a window: where each
// card kind's emblem goes, the picture file it shows, and the canvas size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavro {

inline constexpr int FIND_CARD_CELL_W = 38;
inline constexpr int FIND_CARD_CELL_H = 34;

struct FindCardEmblem {
    int suit = 0;
    int rank = 0;
    int x = 0;
    double y = 0;  // a half row is left free before the trumps of a suited deck
    std::string file;  // "01h.png": rank + 1 in two digits, the suit letter ("z" beyond them)
};

struct FindCardGrid {
    std::vector<FindCardEmblem> emblems;
    int width = 0;
    double height = 0;
};

// `suits` may name a suit twice: its row shows once, but the trumps' suit
// index is the list's full length.
FindCardGrid findCardGrid(const std::vector<int>& suits, const std::vector<int>& ranks,
                          const std::vector<int>& trumps, std::string_view suit_letters);

std::string emblemFile(int suit, int rank, std::string_view suit_letters);

// The full-picture window's layout: a puzzle's pieces in rows of `per_row`
// cells of the reduced card size, with a 2-pixel margin.
struct FullPicturePiece {
    int rank = 0;
    int x = 0;
    int y = 0;
};

struct FullPictureGrid {
    std::vector<FullPicturePiece> pieces;
    int width = 0;
    int height = 0;
};

// A row length below 1 puts every piece in one row rather than none.
FullPictureGrid fullPictureGrid(const std::vector<int>& pieces, int per_row, int cell_w, int cell_h);

}  // namespace tavro
