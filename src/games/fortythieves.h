// The Forty Thieves table: foundations across the top, a row of piles under
// them, and a talon in the bottom corner dealing to a waste fanned leftwards.
// The Diplomat games play with the same hint.
#pragma once

#include <optional>
#include <utility>

#include "engine/core/game.h"
#include "engine/hint/hint.h"

namespace tavro {

// The cautious hint unchanged, under the family's name.
class FortyThieves_Hint : public CautiousDefaultHint {
public:
    using CautiousDefaultHint::CautiousDefaultHint;
};

// Fills an emptied row with the waste's top card, dealing the talon onto an
// empty waste first; the row stays empty when both are spent.
void refillRowFromWaste(Game& game, Stack& row);

struct FortyThievesKnobs {
    int foundation_max_move = 1;      // 0 keeps every card on the foundations
    int row_max_move = 1;             // UNLIMITED_MOVES moves any run the rows allow
    std::pair<int, int> deal = {0, 4};  // (rows dealt face down, rows dealt face up)
    bool fill_empty_rows = false;     // an emptied row takes the waste's card at once
    int max_rounds = 1;
    int num_deal = 1;
    int rows = 10;
    int playcards = 12;               // cards a row must be able to show
    int xcards = 64;                  // cards the waste fan must be able to show
    std::optional<int> xoffset = {};  // 0 squares the waste
    int reserves = 0;                 // Squadron's reserves
};

class FortyThieves : public Game {
public:
    explicit FortyThieves(const GameInfo& gi);
    void createGame() override;
    void startGame() override;
    void fillStack(Stack& stack) override;

protected:
    FortyThievesKnobs knobs;
};

}  // namespace tavro
