// Aces Up: four rows dealt from the talon; a row's top card is discarded
// while another row shows a higher card of its suit, until only the Aces
// remain. The base of the games that discard on that table.
#pragma once

#include "engine/foundation.h"
#include "engine/game.h"
#include "engine/rowstack.h"

namespace tavro {

// The discard pile: takes a card when another row shows a higher card of its
// suit or an Ace of it; never an Ace.
class AcesUp_Foundation : public AbstractFoundationStack {
public:
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
};

// Takes a card only when empty; a click discards the top card.
class AcesUp_RowStack : public BasicRowStack {
public:
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
    int clickHandler(const Event* event) override { return doubleclickHandler(event); }
};

struct AcesUpKnobs {
    int rows = 4;
    bool reserve = false;  // a free cell below the talon
};

class AcesUp : public Game {
public:
    explicit AcesUp(const GameInfo& gi);
    void createGame() override { createTable(); }
    void startGame() override { _startAndDealRow(); }
    // The Aces alone are left, one on each row.
    bool isGameWon() const override;
    // Discards are the player's: never automatic, but by any click.
    AutoStacks getAutoStacks() const override { return {sg.dropstacks, {}, sg.dropstacks}; }
    AutoStacks getAutoStacks(const Event* event) const override;

protected:
    AcesUpKnobs knobs;

    virtual void createTable();
    size_t discarded() const { return s.foundations.front()->cards.size(); }
};

}  // namespace tavro
