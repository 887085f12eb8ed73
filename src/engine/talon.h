// The talon: the face-down stock a game deals from, with its rounds. Every
// game has one; dealing kinds derive from it.
#pragma once

#include <string>

#include "engine/stack.h"

namespace tavro {

class TalonStack : public Stack {
public:
    // Takes max_rounds (default 1) and num_deal (default 1) out of the settings;
    // the capabilities go to Stack unchanged, so the player can neither take
    // cards from a talon nor put cards on it.
    TalonStack(double x, double y, Game& game, const StackArgs& args = {});

    int round = 1;
    int max_rounds = 1;  // redeals + 1; UNLIMITED_REDEALS or VARIABLE_REDEALS
    int num_deal = 1;
    CardList base_cards;

    void resetGame() override;
    void assertStack() override;
    virtual bool canDealCards() const { return !cards.empty(); }
    // One deal; the base kind deals nothing. Returns the number of cards dealt.
    virtual int dealCards(bool sound = false) { return 0; }
    // Takes every card off every stack of the game.
    void removeAllCards();
    std::string getHelp() const override;

protected:
    static StackArgs withoutTalonArgs(StackArgs args);
};

}  // namespace tavro
