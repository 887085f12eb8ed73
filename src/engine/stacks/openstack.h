// The open stack: the base of every pile whose cards the player handles
// directly, with the capability-driven acceptance, move, flip and drop rules,
// the release of a drag and quick play.
#pragma once

#include <string>
#include <utility>

#include "engine/stacks/stack.h"

namespace tavro {

class OpenStack : public Stack {
public:
    // Fills in max_move 1, max_accept 0, max_cards UNLIMITED_CARDS.
    OpenStack(double x, double y, Game& game, const StackArgs& args = {});

    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    bool canMoveCards(const CardList& cards) const override;
    bool canFlipCard() const override;
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override;

    // Flips a face-down top card when the stack is among the flip stacks (1).
    int clickHandler(const Event* event) override;
    // Flips as a click does (-1), else drops the top card to a foundation (1).
    int doubleclickHandler(const Event* event) override;
    // What a double click does; when that did nothing, quick play.
    int rightclickHandler(const Event* event) override;
    // With the option `highlight_cards` on, frames the cards that match.
    int controlclickHandler(const Event* event) override;
    void releaseHandler(const Event* event, const GameDrag& drag, bool sound = true) override;
    // Plays the best-scoring move from or to this stack; 1 when one was played.
    // Null lists stand for the game's defaults.
    virtual int quickPlayHandler(const Event* event, const StackList* from_stacks = nullptr,
                                 const StackList* to_stacks = nullptr);
    std::string getHelp() const override;
};

// The open stack's operations on any stack, for kinds that take them without
// deriving from OpenStack (the open talon).
namespace openstack_rules {
bool canFlipCard(const Stack& self);
std::pair<Stack*, int> canDropCards(const Stack& self, const StackList& stacks);
int clickHandler(Stack& self, const Event* event);
int doubleclickHandler(Stack& self, const Event* event);
void releaseHandler(Stack& self, const Event* event, const GameDrag& drag, bool sound);
int quickPlayHandler(Stack& self, const Event* event, const StackList* from_stacks, const StackList* to_stacks);
}  // namespace openstack_rules

}  // namespace tavro
