// The search for a solution: depth first over the positions of a board, with
// a table of lost positions, within a bound on the positions checked.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "board.h"
#include "rules.h"

namespace tavro::nadir {

struct Move {
    int row = -1;  // the row whose top card goes to the foundations; -1 deals the talon
    bool isDeal() const { return row < 0; }
};

enum class Verdict { Solved, Unsolved, Intractable };

struct SearchOptions {
    std::uint64_t maxIters = 100'000;  // the program's own default limit
    bool rankReachPrune = false;
    // Set from another thread to stop the search; it ends as intractable.
    const std::atomic<bool>* cancel = nullptr;
};

struct SearchResult {
    Verdict verdict = Verdict::Unsolved;
    // Solved: the solution. Intractable: the line that cleared the most row
    // cards before the bound was hit, which is still legal play.
    std::vector<Move> moves;
    std::uint64_t iterations = 0;  // positions checked
    std::uint64_t states = 0;      // lost positions stored in the table
};

// The board must have passed checkBoard for the same rules.
SearchResult solve(const Board& board, const Rules& rules, const SearchOptions& options);

}  // namespace tavro::nadir
