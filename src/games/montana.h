// Montana: a grid of one-card cells, a gap filled with the card that
// continues its left neighbour by suit, and a redeal that keeps each grid
// row's leading run. Games for other decks build on the grid, its talon and
// its hint, so they live here rather than in the family file.
#pragma once

#include "engine/core/game.h"
#include "engine/hint/hint.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/talon.h"

namespace tavro {

// The grid's shape: `rlen` cells (4 x decks x `rstep`), `rstep` to a grid row,
// and `rbase` the rank that the first column takes (1: the twos, the Aces
// leaving the game at the deal; 0: the Aces).
struct MontanaKnobs {
    int rlen = 52;
    int rstep = 13;
    int rbase = 1;
    bool round_text = true;  // false: no visible talon (a game without redeal)
};

class Montana;
const MontanaKnobs& montanaKnobsOf(const Game& game);

// One cell. The cells are the game's first stacks, so that a cell's stack id
// is its place in the grid.
class Montana_RowStack : public BasicRowStack {
public:
    using BasicRowStack::BasicRowStack;
    int column() const { return id % montanaKnobsOf(*game).rstep; }
    // The cell to the left in the same grid row; null in the first column.
    const Stack* leftNeighbour() const;
    // The first column takes the base rank; the others what `fits` says.
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    // Whether the card fits this cell outside the first column: by default
    // it continues its left neighbour by suit.
    virtual bool fits(const AbstractCard& card) const;
    // A click on a gap fills it at once with the card that fits.
    int clickHandler(const Event* event) override;
};

// The talon holds no card during play: each deal from it is a redeal.
class Montana_Talon : public TalonStack {
public:
    using TalonStack::TalonStack;
    bool canDealCards() const override;
    // Whether the card continues a grid row's run at this rank.
    virtual bool _inSequence(const AbstractCard& card, int suit, int rank) const;
    // The gathered cells that stay empty: by default each grid row's first.
    virtual StackList getRedealSpaces(const StackList& stacks, const StackList& gaps);
    int dealCards(bool sound = false) override;
};

// A card is proposed for every gap it fits, better the lower the card
// it joins.
class Montana_Hint : public DefaultHint {
public:
    using DefaultHint::DefaultHint;
    void computeHints() override;
};

class Montana : public Game {
public:
    explicit Montana(const GameInfo& gi);
    const MontanaKnobs& montanaKnobs() const { return knobs; }

    void createGame() override;
    void startGame() override;
    bool isGameWon() const override;
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    AutoStacks getAutoStacks() const override { return {sg.dropstacks, {}, sg.dropstacks}; }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override;

protected:
    MontanaKnobs knobs;
    // The deal of the games whose first column takes the twos: the Aces
    // leave the game and leave their gaps behind.
    void dealWithoutAces();
    // The deal of the games whose first column takes the Aces: column 0 is
    // left empty, then (when asked) the Aces move into it in cell order.
    void dealAroundFirstColumn(bool move_aces);
    // The rank a card counts as in a grid row's run.
    virtual int runRank(const AbstractCard& card) const { return card.rank; }
};

}  // namespace tavro
