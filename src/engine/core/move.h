// Atomic moves: the closed set of small table changes that play records and
// that undo and redo replay. They name stacks and cards by id only, so a
// history can be stored and replayed on a freshly built table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/value.h"
#include "engine/tavro_cards/random_base.h"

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

// The generator states of the next two kinds (the Mersenne Twister's is
// 2.5 KB) and a game's state are kept out of line, shared by every copy of
// the move, so that they do not size every atomic move of a history. Moves
// compare them by value.
using SharedRandomState = std::shared_ptr<const RandomState>;

struct ASaveSeedMove {
    explicit ASaveSeedMove(SharedRandomState state);
    explicit ASaveSeedMove(RandomState state);
    const RandomState& state() const { return *state_; }
    const SharedRandomState& sharedState() const { return state_; }
    bool operator==(const ASaveSeedMove& other) const;

private:
    SharedRandomState state_;
};

// Flag bits: 1 set the state on redo, 2 on undo. Recorded in pairs around a
// game-specific change: 18 before it, 17 after it.
struct ASaveStateMove {
    ASaveStateMove(Value state, int flags);
    const Value& state() const { return *state_; }
    int flags;
    bool operator==(const ASaveStateMove& other) const;

private:
    std::shared_ptr<const Value> state_;
};

struct AShuffleStackMove {
    AShuffleStackMove(int stack_id, std::vector<int> card_ids, SharedRandomState state);
    AShuffleStackMove(int stack_id, std::vector<int> card_ids, RandomState state);
    int stack_id;
    // Bottom to top, when recorded.
    const std::vector<int>& card_ids() const { return before_->card_ids; }
    // The generator before the shuffle.
    const RandomState& state() const { return *before_->state; }
    const SharedRandomState& sharedState() const { return before_->state; }
    bool operator==(const AShuffleStackMove& other) const;

private:
    struct Before {
        std::vector<int> card_ids;
        SharedRandomState state;
    };
    std::shared_ptr<const Before> before_;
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

// One player action: its atomic moves in recorded order.
using MoveEntry = std::vector<AtomicMove>;

// The entries of a game's history. All moves lie in one array with the end
// of each entry beside it, so an entry costs its moves and one index rather
// than an array of its own; a long game is mostly entries of one or two moves.
class MoveHistory {
public:
    using Entry = std::span<const AtomicMove>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;
        const_iterator() = default;
        const_iterator(const MoveHistory* h, std::size_t i) : h_(h), i_(i) {}
        Entry operator*() const { return (*h_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++i_;
            return old;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const MoveHistory* h_ = nullptr;
        std::size_t i_ = 0;
    };

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    Entry operator[](std::size_t i) const;
    Entry back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(Entry entry);
    // Puts `entry` in place of entry i.
    void replace(std::size_t i, Entry entry);
    // Drops the entries from n on; beyond the last entry adds empty ones.
    void resize(std::size_t n);
    void clear();

    bool operator==(const MoveHistory&) const = default;

private:
    bool holds(Entry entry) const;

    std::vector<AtomicMove> moves_;
    std::vector<std::uint32_t> ends_;  // one past the last move of each entry
};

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
