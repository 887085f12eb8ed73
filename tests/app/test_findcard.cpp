// The find-card grid: rows per suit, trumps after a half row (or in rows of
// ten without ranks), picture names, and the canvas size.
#include <gtest/gtest.h>

#include <numeric>

#include "app/findcard.h"

namespace tavro {
namespace {

std::vector<int> upTo(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(FindCardGrid, SizesFollowTheDeck) {
    struct Case {
        const char* name;
        std::vector<int> suits, ranks, trumps;
        int emblems, width;
        double height;
    };
    const Case cases[] = {
        {"French", upTo(4), upTo(13), {}, 52, 496, 138},
        {"Tarock", upTo(4), upTo(14), upTo(22), 78, 534, 223},
        {"trumps only", {}, {}, upTo(22), 22, 382, 104},
        // Two decks list each suit twice: one row per suit.
        {"two decks", {0, 1, 2, 3, 0, 1, 2, 3}, upTo(13), {}, 52, 496, 138},
    };
    for (const Case& c : cases) {
        const FindCardGrid g = findCardGrid(c.suits, c.ranks, c.trumps, "cshd");
        EXPECT_EQ(static_cast<int>(g.emblems.size()), c.emblems) << c.name;
        EXPECT_EQ(g.width, c.width) << c.name;
        EXPECT_DOUBLE_EQ(g.height, c.height) << c.name;
    }
}

TEST(FindCardGrid, TrumpRowsAndPictureNames) {
    const FindCardGrid tarock = findCardGrid(upTo(4), upTo(14), upTo(22), "cshd");
    // Trumps after half a row, 14 to a row.
    EXPECT_DOUBLE_EQ(tarock.emblems[56].y, 34 * 4.5 + 2);
    EXPECT_DOUBLE_EQ(tarock.emblems[56 + 14].y, 34 * 5.5 + 2);
    EXPECT_EQ(tarock.emblems[56 + 21].file, "22z.png");
    EXPECT_EQ(tarock.emblems[56].suit, 4);
    // A suit listed twice still counts twice for the trumps' suit index.
    const FindCardGrid twice = findCardGrid({0, 0}, upTo(2), {0}, "cshd");
    EXPECT_EQ(twice.emblems.size(), 3u);
    EXPECT_EQ(twice.emblems.back().suit, 2);
    EXPECT_EQ(emblemFile(2, 0, "cshd"), "01h.png");
    EXPECT_EQ(emblemFile(0, 12, "cshd"), "13c.png");
}

// The full picture: pieces in rows of the game's length, a short last row
// still counted, and no row length at all kept to one row.
TEST(FullPictureGrid, RowsOfPieces) {
    const FullPictureGrid nine = fullPictureGrid(upTo(9), 3, 20, 30);
    ASSERT_EQ(nine.pieces.size(), 9u);
    EXPECT_EQ(nine.pieces[4].x, 22);
    EXPECT_EQ(nine.pieces[4].y, 32);
    EXPECT_EQ(nine.pieces[8].rank, 8);
    EXPECT_EQ(nine.width, 62);
    EXPECT_EQ(nine.height, 92);
    const FullPictureGrid ragged = fullPictureGrid(upTo(7), 3, 20, 30);
    EXPECT_EQ(ragged.pieces[6].y, 62);
    EXPECT_EQ(ragged.height, 92);
    const FullPictureGrid flat = fullPictureGrid(upTo(4), 0, 20, 30);
    EXPECT_EQ(flat.pieces[3].x, 62);
    EXPECT_EQ(flat.width, 82);
    EXPECT_EQ(flat.height, 32);
}

}  // namespace
}  // namespace tavro
