// Atomic moves: the closed set of small table changes that play records and
// that undo and redo replay. They name stacks and cards by id only, so a
// history can be stored and replayed on a freshly built table.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/tavro_cards/random_base.h"
#include "engine/value.h"

namespace tavro {

class Game;

// frames: 0 no animation, -1 the default length, n >= 2 that many frames;
// -2 (card moves only) no animation when first performed, the default on undo
// and redo. shadow: -1 follows the option, 0 none, 1 drawn.
struct AMoveMove {
    int ncards;
    int from_stack_id;
    int to_stack_id;
    int frames = -1;
    int shadow = -1;
    bool operator==(const AMoveMove&) const = default;
};

struct AFlipMove {
    int stack_id;
    bool operator==(const AFlipMove&) const = default;
};

// A flip shown with the turning animation.
struct ASingleFlipMove {
    int stack_id;
    bool operator==(const ASingleFlipMove&) const = default;
};

struct AFlipAndMoveMove {
    int from_stack_id;
    int to_stack_id;
    int frames = -1;
    bool operator==(const AFlipAndMoveMove&) const = default;
};

struct AFlipAllMove {
    int stack_id;
    bool operator==(const AFlipAllMove&) const = default;
};

// Turns a waste over onto its empty talon.
struct ATurnStackMove {
    int from_stack_id;
    int to_stack_id;
    bool operator==(const ATurnStackMove&) const = default;
};

// Flag bits: 1 act on redo, 2 act on undo, 16 update the text, 32 refresh the
// view, 64 call the stack's model hook instead of both.
struct AUpdateStackMove {
    int stack_id;
    int flags;
    bool operator==(const AUpdateStackMove&) const = default;
};

struct ANextRoundMove {
    int stack_id;
    bool operator==(const ANextRoundMove&) const = default;
};

struct ASaveSeedMove {
    RandomState state;
    bool operator==(const ASaveSeedMove&) const = default;
};

// Flag bits: 1 set the state on redo, 2 on undo. Recorded in pairs around a
// game-specific change: 18 before it, 17 after it.
struct ASaveStateMove {
    Value state;
    int flags;
    bool operator==(const ASaveStateMove&) const = default;
};

struct AShuffleStackMove {
    int stack_id;
    std::vector<int> card_ids;  // bottom to top, when recorded
    RandomState state;          // the generator before the shuffle
    bool operator==(const AShuffleStackMove&) const = default;
};

// One card taken from inside a pile.
struct ASingleCardMove {
    int from_stack_id;
    int to_stack_id;
    int from_pos;
    int frames = -1;
    int shadow = -1;
    bool operator==(const ASingleCardMove&) const = default;
};

using AtomicMove = std::variant<AMoveMove, AFlipMove, ASingleFlipMove, AFlipAndMoveMove, AFlipAllMove,
                                ATurnStackMove, AUpdateStackMove, ANextRoundMove, ASaveSeedMove,
                                ASaveStateMove, AShuffleStackMove, ASingleCardMove>;

// Performing a move the first time is the same as redoing it.
void redo(const AtomicMove& move, Game& game);
void undo(const AtomicMove& move, Game& game);

// 0 when `other` (compared only when of the same kind) makes the same change,
// respectively the exact reverse change; non-zero otherwise.
int cmpForRedo(const AtomicMove& move, const AtomicMove& other);
int cmpForUndo(const AtomicMove& move, const AtomicMove& other);

// The kind's name, as stored in saved games: "AMoveMove" ...
const char* kindName(const AtomicMove& move);
// Field names and values, for diagnostics.
std::string str(const AtomicMove& move);

}  // namespace tavro
