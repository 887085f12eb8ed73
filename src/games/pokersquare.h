// The grid of hands shared by Poker Square and the cribbage squares: cells
// that take one card from an open talon, hands of cells scored by a table,
// a hidden pile for the cards out of play and the swap of Poker Shuffle.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game.h"
#include "engine/stacks/stackkinds.h"

namespace tavro {

// A cell of the grid: one face-up card from anywhere while empty. A click
// (or right click) on an empty cell places the talon's top card there.
class PokerSquare_RowStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    int clickHandler(const Event* event) override;
    int rightclickHandler(const Event* event) override { return clickHandler(event); }
};

// A cell of an all-dealt grid: a card dragged onto another filled cell
// changes places with that cell's card, in one move.
class PokerShuffle_RowStack : public PokerSquare_RowStack {
public:
    using PokerSquare_RowStack::PokerSquare_RowStack;
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override;
    void _swapPairMove(int n, Stack& other_stack, int frames = -1, int shadow = -1);
};

// Exchanges the top n cards of two stacks through `buffer` as one player
// move; the three steps run in the fill state since the cells refuse the
// middle one on their own.
void swapPairMove(Game& g, Stack& from, Stack& to, Stack& buffer, int n, int frames, int shadow);

struct PokerSquareKnobs {
    int win_score = 100;
    int num_reserve = 0;
    bool unscored = false;
    std::string talon_format = {};  // the talon's count; empty: "%d"
};

using Hand = std::vector<Stack*>;

// Poker Square: the grid of 25 cells, the ten hands of its rows and columns.
class PokerSquare : public Game {
public:
    explicit PokerSquare(const GameInfo& gi);

    void createGame() override;
    void startGame() override;
    bool isBoardFull() const;
    bool isGameWon() const override;
    using Game::getAutoStacks;
    AutoStacks getAutoStacks() const override { return {}; }
    void updateText() override;
    std::optional<int> getGameScore() const override;
    // (type, points); type -1 is no hand.
    virtual std::pair<int, int> getHandScore(const Hand& hand) const;

    std::vector<Hand> poker_hands;
    const PokerSquareKnobs& settings() const { return knobs; }

protected:
    PokerSquareKnobs knobs;
    // The hand names and their points, in type order, for the side columns.
    virtual std::vector<std::pair<std::string, int>> handTable() const;
    // The score line: "WON" once a full grid has reached the threshold.
    std::string scoreLine(int total) const;
};

}  // namespace tavro
