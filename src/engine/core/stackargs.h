// The capability record of a stack and the named settings that stack kinds,
// wrappers and callers merge into it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/cards.h"

namespace tavro {

class AbstractCard;
class Stack;

// The lists of cards and of stacks that the game, its stacks and its hints
// pass around (the game owns both).
using CardList = std::vector<AbstractCard*>;
using StackList = std::vector<Stack*>;

// The fourteen limits the generic rules test. A name outside them is a
// compile error, which is the whole point of a plain struct.
struct Caps {
    int suit = ANY_SUIT;
    int color = ANY_COLOR;
    int rank = ANY_RANK;
    int base_suit = ANY_SUIT;
    int base_color = ANY_COLOR;
    int base_rank = ANY_RANK;
    int dir = 0;
    int mod = 8192;
    int max_move = 0;
    int max_accept = 0;
    int max_cards = UNLIMITED_CARDS;
    int min_move = 1;
    int min_accept = 1;
    int min_cards = 0;

    bool operator==(const Caps&) const = default;
};

// A partial capability record: the fields a deal changed (kept in the game's
// save info) or the capability part of a stack's named settings.
struct CapsUpdate {
    std::optional<int> suit{}, color{}, rank{}, base_suit{}, base_color{}, base_rank{}, dir{}, mod{};
    std::optional<int> max_move{}, max_accept{}, max_cards{}, min_move{}, min_accept{}, min_cards{};

    // Writes the set fields over `caps`.
    void applyTo(Caps& caps) const;
    bool empty() const;
    bool operator==(const CapsUpdate&) const = default;
};

// Calls f(name, member of Caps, member of CapsUpdate) for each capability, in
// the order of the table; serialisation and diagnostics use it.
template <class F>
void forEachCap(F&& f) {
    f("suit", &Caps::suit, &CapsUpdate::suit);
    f("color", &Caps::color, &CapsUpdate::color);
    f("rank", &Caps::rank, &CapsUpdate::rank);
    f("base_suit", &Caps::base_suit, &CapsUpdate::base_suit);
    f("base_color", &Caps::base_color, &CapsUpdate::base_color);
    f("base_rank", &Caps::base_rank, &CapsUpdate::base_rank);
    f("dir", &Caps::dir, &CapsUpdate::dir);
    f("mod", &Caps::mod, &CapsUpdate::mod);
    f("max_move", &Caps::max_move, &CapsUpdate::max_move);
    f("max_accept", &Caps::max_accept, &CapsUpdate::max_accept);
    f("max_cards", &Caps::max_cards, &CapsUpdate::max_cards);
    f("min_move", &Caps::min_move, &CapsUpdate::min_move);
    f("min_accept", &Caps::min_accept, &CapsUpdate::min_accept);
    f("min_cards", &Caps::min_cards, &CapsUpdate::min_cards);
}

// Named settings of a stack kind: the fourteen capabilities plus the
// constructor arguments that kinds take. Used with designated initializers,
// `StackArgs{.base_rank = KING, .max_move = 1}`. A kind fills in its own
// defaults with `fill` before handing the settings to its base, so the
// caller's value wins and a subclass's default wins over its base's.
struct StackArgs {
    std::optional<int> suit{}, color{}, rank{}, base_suit{}, base_color{}, base_rank{}, dir{}, mod{};
    std::optional<int> max_move{}, max_accept{}, max_cards{}, min_move{}, min_accept{}, min_cards{};
    // Talons: rounds (redeals + 1; -1 unlimited, -2 variable) and cards per deal.
    std::optional<int> max_rounds{}, num_deal{};
    // Waste talons: the stack they deal to.
    std::optional<Stack*> waste{};

    // Sets only the fields that are unset here; returns *this.
    StackArgs& fill(const StackArgs& defaults);
    // A copy with fill applied.
    StackArgs filled(const StackArgs& defaults) const;
    CapsUpdate caps() const;
    // Name of the first set argument that is not a capability, or empty. The
    // base constructor refuses such leftovers: each kind takes its own
    // arguments out before passing the rest on.
    std::string firstExtra() const;

    bool operator==(const StackArgs&) const = default;
};

}  // namespace tavro
