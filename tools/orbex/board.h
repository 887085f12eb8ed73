// The board text orbex reads on its standard input, and the moves it prints.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cards.h"

namespace tavro::orbex {

// A position as the board text gives it.
struct Board {
    // Cards on each foundation pile; pile i builds suit i / decks.
    std::vector<int> foundations;
    // One entry per free cell, 0 when it is empty.
    std::vector<Card> freecells;
    // The rows, each from its bottom card to its top card.
    std::vector<std::vector<Card>> columns;
};

class BoardError : public std::runtime_error {
public:
    // line from 1; 0 when the error concerns the whole board.
    BoardError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// Reads the board text: an optional "Founds:" (or "Foundations:") line of
// suit-rank tokens, an optional "FC:" (or "Freecells:") line of cards and
// "-", and one line per row, face-down cards in angle brackets. Every card
// of the decks must be there exactly as often as there are decks.
Board parseBoard(std::string_view text, const Rules& rules);

// The board text of a position, readable by parseBoard.
std::string formatBoard(const Board& board, const Rules& rules);

enum class MoveKind : std::uint8_t {
    StackToFoundation,
    FreecellToFoundation,
    StackToFreecell,
    FreecellToStack,
    FreecellToFreecell,
    StackToStack,
    // A complete run of thirteen cards from the top of a row.
    SequenceToFoundation,
};

struct Move {
    MoveKind kind;
    std::uint8_t from;
    std::uint8_t to;      // unused for moves to the foundations
    std::uint8_t count;   // cards moved; 1 except row to row and whole runs

    bool operator==(const Move&) const = default;
};

// The move line the program's adapter parses, without a line end.
std::string moveText(const Move& move);

// Plays one move on the board if the rules allow it as a single move
// (no hidden super-moves); false, with the board unchanged, otherwise.
// A face-down card left on top of a row by the move is turned face up.
bool applyMove(Board& board, const Rules& rules, const Move& move);

bool isSolved(const Board& board, const Rules& rules);

}  // namespace tavro::orbex
