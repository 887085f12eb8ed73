// The board text nadir reads: an optional talon line, the foundations line
// and one line per row, and its checks against a game's rules.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "rules.h"

namespace tavro::nadir {

// The board text is a few hundred bytes; anything far larger is not a board.
inline constexpr std::size_t kMaxBoardBytes = 64 * 1024;
inline constexpr std::size_t kMaxRows = 128;

struct Card {
    int rank = 0;  // 0 (Ace) to 12 (King)
    int suit = 0;  // index into "CSHD"
    bool faceDown = false;
};

struct Board {
    std::vector<Card> talon;       // top card first
    std::vector<std::optional<Card>> foundations;  // top cards, none for "-"
    std::vector<std::vector<Card>> rows;  // bottom card first
};

struct BoardError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws BoardError with a message naming the line at fault.
Board parseBoard(std::string_view text);

// Throws BoardError when the board cannot be a position of the game.
void checkBoard(const Board& board, const Rules& rules);

}  // namespace tavro::nadir
