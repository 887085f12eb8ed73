// The search of the orbex solver: heuristic best-first or depth-first over
// positions, with a transposition table and safe automatic foundation moves.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "board.h"

namespace tavro::orbex {

enum class Method { BestFirst, DepthFirst };

// The terms of the position score (lower is better), each with its weight:
// cards not on the foundations, cards lying above a lower card of their row,
// cards not lying in sequence on the card below them, occupied free cells,
// empty rows (a bonus), how deep the next card of each foundation is
// buried; then, optional on the command line, cards lying above a lower card
// of their own suit, the burial once more while no free cell or empty row is
// left to dig with, cards not lying in one sequence from the bottom of
// their row, cards lying below the sequence on top of their row, and a
// penalty while every free cell is taken.
struct Weights {
    int out = 0;
    int blocked = 0;
    int breaks = 0;
    int freecells = 0;
    int empty = 0;
    int buried = 0;
    int suit_blocked = 0;
    int stuck = 0;
    int unsorted = 0;
    int under = 0;
    int full = 0;
};

// One scan: how it picks the next position to expand.
struct Scan {
    Method method = Method::BestFirst;
    Weights weights;
    // Weight of the number of moves made so far, added to the score.
    int depth_weight = 0;
};

// The scans take turns, one expanded position each, sharing every position
// seen: what one scan finds hard another often finds at once.
struct SearchConfig {
    std::vector<Scan> scans{Scan{}};
};

struct Limits {
    // Positions expanded at most; 0 means no bound.
    std::uint64_t max_iters = 0;
    // Positions kept in the transposition table at most.
    std::uint64_t max_stored = 4'000'000;
    // Set from another thread to stop the search; it ends as intractable.
    const std::atomic<bool>* cancel = nullptr;
};

struct Reporting {
    FILE* out = nullptr;
    bool iterations = false;      // "Iteration:", "Depth:", "Stored-States:" lines
    std::uint64_t step = 1;       // every step-th expanded position
    bool positions = false;       // the board of every reported position
};

enum class Verdict { Solved, Unsolved, Intractable };

struct SolveResult {
    Verdict verdict = Verdict::Unsolved;
    // The moves that solve the game; when the search was stopped and a hint
    // was asked for, the moves to the most promising position reached.
    std::vector<Move> moves;
    std::uint64_t iterations = 0;
    std::uint64_t stored = 0;
    // Which bound stopped the search (for an intractable verdict).
    bool iteration_limit = false;
    bool storage_limit = false;
    bool cancelled = false;
};

struct SolveOptions {
    bool optimize = false;
    bool hint_on_intractable = false;
};

SolveResult solve(const Board& start, const Rules& rules, const SearchConfig& config, const Limits& limits,
                  const Reporting& reporting, const SolveOptions& options);

// Removes moves that undo or shortcut one another while every move stays
// legal and the moves still reach the same end.
std::vector<Move> shortenSolution(const Board& start, const Rules& rules, std::vector<Move> moves);

}  // namespace tavro::orbex
