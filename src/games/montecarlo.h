// The Monte Carlo cell: a pile whose top card leaves together with a card
// dropped on it when the game's pair rule and its neighbour test allow, the
// game then closing and refilling its grid. The Fourteen, Nestor and Cover
// games pair on the same kind of pile.
#pragma once

#include <string>

#include "engine/hint/pairing.h"
#include "engine/stacks/rowstack.h"

namespace tavro {

// What a Monte Carlo cell asks of its game; a game that is not one pairs any
// two piles and refills nothing.
class PairCellGame {
public:
    virtual ~PairCellGame() = default;
    // Whether the card of `from` may pair with the card of `to`.
    virtual bool isNeighbour(const Stack& from, const Stack& to) const { return true; }
    // Closes the gaps of the grid and refills it; the cards dealt plus the gaps.
    virtual int fillEmptyStacks() { return 0; }
    // Whether the grid closes and refills at once after every pair.
    bool fill_stacks_after_drop = false;
};

// Fills in dir 0, base_rank NO_RANK and max_accept 1: it takes a card only
// to pair it away.
class MonteCarlo_RowStack : public PairDrop_StackMethods<BasicRowStack> {
public:
    MonteCarlo_RowStack(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
    // A pair leaves with the grid's refill in one history entry; the talon's
    // count is redrawn on undo and redo.
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
    std::string getHelp() const override;

protected:
    const PairCellGame* cellGame() const { return dynamic_cast<const PairCellGame*>(game); }
    PairCellGame* cellGame() { return dynamic_cast<PairCellGame*>(game); }
};

namespace pairs {
bool sameRank(const AbstractCard& a, const AbstractCard& b);
}  // namespace pairs

}  // namespace tavro
