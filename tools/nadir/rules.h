// The games nadir plays and the one rule they differ in: which rank may go
// onto which foundation top.
#pragma once

#include <optional>
#include <string_view>

namespace tavro::nadir {

enum class GameKind { Golf, BlackHole, AllInARow, BinaryStar };

// A foundation with no card on it; ranks are 0 (Ace) to 12 (King).
inline constexpr int kEmpty = 13;

std::optional<GameKind> gameKindFromName(std::string_view name);

struct Rules {
    GameKind kind = GameKind::BlackHole;
    bool queensOnKings = false;
    bool wrapRanks = false;

    // May a card of rank `rank` go onto a foundation whose top is `top`
    // (kEmpty for an empty one)?
    bool accepts(int top, int rank) const;
    int foundationCount() const { return kind == GameKind::BinaryStar ? 2 : 1; }
    bool hasTalon() const { return kind == GameKind::Golf; }
    // The most copies of one card a board may hold: the game's deck count.
    int maxCopies() const;
};

}  // namespace tavro::nadir
