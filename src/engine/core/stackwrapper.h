// Stack factories: a stack kind, or a kind with bound settings, held as a value
// wherever a game names the class of a stack (Talon_Class, RowStack_Class ...).
#pragma once

#include <functional>
#include <utility>

#include "engine/core/stackargs.h"

namespace tavro {

class Game;
class Stack;

// Makes a stack of some kind at (x, y) in the game, which owns it.
class StackFactory {
public:
    using Fn = std::function<Stack&(double x, double y, Game& game, const StackArgs& args)>;

    StackFactory() = default;
    explicit StackFactory(Fn fn) : fn_(std::move(fn)) {}

    Stack& operator()(double x, double y, Game& game, const StackArgs& args = {}) const;
    explicit operator bool() const { return static_cast<bool>(fn_); }

private:
    Fn fn_;
};

// The factory of a kind: `stackKind<ReserveStack>()`. Every kind takes
// (x, y, game, args).
template <class T>
StackFactory stackKind() {
    // Generic so that Game need only be complete where a kind is named.
    return StackFactory([](double x, double y, auto& game, const StackArgs& args) -> Stack& {
        return game.template addStack<T>(x, y, args);
    });
}

// A kind with bound settings: the wrapper's values win over the caller's, and
// both win over the kind's defaults.
struct StackWrapper {
    StackFactory kind;
    StackArgs values;

    Stack& operator()(double x, double y, Game& game, const StackArgs& args = {}) const;
    operator StackFactory() const;  // NOLINT: a wrapper stands wherever a kind is expected
};

// The kind wrapped with bound settings: `stackKind<AC_RowStack>({.base_rank = KING})`.
template <class T>
StackFactory stackKind(const StackArgs& values) {
    return StackWrapper{stackKind<T>(), values};
}

// A wrapper that ignores the caller's values: the kind gets the wrapper's alone.
struct FullStackWrapper {
    StackFactory kind;
    StackArgs values;

    Stack& operator()(double x, double y, Game& game, const StackArgs& args = {}) const;
    operator StackFactory() const;  // NOLINT
};

}  // namespace tavro
