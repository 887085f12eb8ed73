// The waste, the free cell, the hidden pile off the table, and the pile from
// which any single card may be taken.
#pragma once

#include <string>

#include "engine/stacks/openstack.h"

namespace tavro {

// The open pile a talon deals onto; the player takes its top card.
class WasteStack : public OpenStack {
public:
    using OpenStack::OpenStack;
    std::string getHelp() const override;
};

// One card: fills in max_accept 1 and max_cards 1.
class ReserveStack : public OpenStack {
public:
    ReserveStack(double x, double y, Game& game, const StackArgs& args = {});
    std::string getHelp() const override;
    // An empty free cell must still be seen on the table.
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// A free cell that takes its card only from the game's waste.
class WasteReserveStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
};

// Cards out of play, placed at the game's invisible coordinates whatever
// place is asked for; games move cards to and from it with recorded moves.
class InvisibleStack : public Stack {
public:
    InvisibleStack(double x, double y, Game& game, const StackArgs& args = {});
    explicit InvisibleStack(Game& game, const StackArgs& args = {});
    void assertStack() override;
    void initBindings() override {}
};

// Any single card may be taken from anywhere in the pile.
class ArbitraryStack : public OpenStack {
public:
    // Fills in max_accept 0; its cards step by the card set's vertical offset.
    ArbitraryStack(double x, double y, Game& game, const StackArgs& args = {});

    bool canMoveCards(const CardList& cards) const override { return true; }
    // The one card at index (a plain stack drags that card and all above it).
    CardList getDragCards(int index) const;
    // Records taking the card at index to to_stack, then lets this stack refill.
    void singleCardMove(int index, Stack& to_stack, int frames = -1, int shadow = -1);
    // The player's move of one card: sound, move, win check or automatic play,
    // and the end of the action.
    void playSingleCardMove(int index, Stack& to_stack, int frames = -1, int shadow = -1,
                            bool sound = true);
    // Double click on the card at index: flips a face-down top card (-1), else
    // sends the card to the first foundation that takes it (1); 0 otherwise.
    int doubleclickCard(int index);
    // Quick play of the card at index; 1 when a move was played.
    int quickPlayCard(int index, const StackList* to_stacks = nullptr);
};

}  // namespace tavro
