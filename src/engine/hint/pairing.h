// The pairing games' kinds: piles whose top cards leave together when one is
// dropped on the other, cards that leave alone by a click, the foundation that
// collects them all, and the hint that finds the pairs.
#pragma once

#include <string>
#include <utility>

#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/hint/hint.h"

namespace tavro {

class AbstractCard;

// Whether the offered card pairs with the top card of a pile.
using PairTest = bool (*)(const AbstractCard& top, const AbstractCard& offered);
// Whether a card leaves on its own.
using CardTest = bool (*)(const AbstractCard& card);

// The rules of one game: what pairs, and what leaves alone (none: nothing).
struct PairRules {
    PairTest pair = nullptr;
    CardTest alone = nullptr;
};

// The usual tests, by rank index (Ace 0 to King 12).
namespace pairs {
// Pip values adding up to 13: the ranks add up to 11. A King pairs with nothing.
bool thirteen(const AbstractCard& a, const AbstractCard& b);
bool king(const AbstractCard& c);
// Pip values adding up to 14: the ranks add up to 12.
bool fourteen(const AbstractCard& a, const AbstractCard& b);
}  // namespace pairs

// Held by every pile that plays by its game's pair rules.
struct PairRulesHolder {
    PairRules rules;
    virtual ~PairRulesHolder() = default;
};

// Hands the game's rules to every pile of its table that plays by them; a
// game calls it once its stacks are built.
void setPairRules(Game& game, const PairRules& rules);

// The removal of the top cards of source and target, both to the first
// foundation, as part of the move in progress: one undo brings both back.
// The foundation is not asked (the pair is its own permission), the refill
// rules of both stacks run afterwards. Nothing moves, and nothing sounds,
// unless target holds a card that the source's top card pairs with.
bool removePair(Stack& source, Stack& target, int frames = -1, int shadow = -1);

// The alone card's click: a free face-up top card that leaves alone goes to
// the first foundation; 1 when it went.
int dropAloneClick(Stack& stack, const PairRules& rules);

// A pile whose top card pairs with a card dropped on it, and whose moves are
// pair removals, except the move of a card that leaves alone to a foundation
// and a move onto an empty pile, which are plain moves.
template <class Base>
class PairDrop_StackMethods : public Base, public PairRulesHolder {
public:
    using Base::Base;

    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (this->basicIsBlocked() || from_stack == this || this->cards.empty() || cs.size() != 1) return false;
        const AbstractCard* top = this->cards.back();
        return top->face_up && cs.front()->face_up && rules.pair && rules.pair(*top, *cs.front());
    }
    // Whether a move onto to_stack removes a pair rather than laying a card there.
    virtual bool pairsWith(const Stack& to_stack) const {
        return !contains(this->game->s.foundations, &to_stack) && !to_stack.cards.empty();
    }
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        if (!pairsWith(to_stack)) {
            this->game->moveMove(ncards, *this, to_stack, frames, shadow);
            this->fillStack();
            return;
        }
        // A pair flies home with the default animation, whatever the drag asked.
        removePair(*this, to_stack, -1, shadow);
    }
    int clickHandler(const Event* event) override {
        if (dropAloneClick(*this, rules)) return 1;
        return Base::clickHandler(event);
    }
};

// The one foundation of a pairing game: pairs reach it in the fill state;
// directly it takes only a single card that leaves alone, also where the
// table gives it no room for a dragged card (max_accept 0).
class Pairing_Foundation : public AbstractFoundationStack, public PairRulesHolder {
public:
    // Fills in suit ANY_SUIT, base_rank ANY_RANK, dir 0, max_move 0.
    Pairing_Foundation(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override;
    std::string getHelp() const override;
};

// The default hint whose first pass also drops cards on the pairing piles
// that are not rows: the reserves and the talon, so that no pair of two
// reserve cards is missed.
class Pair_Hint : public DefaultHint {
public:
    using DefaultHint::DefaultHint;
    void step010(const StackList& dropstacks, const StackList& rows) override;
    virtual StackList pairTargets(const StackList& rows) const;
};

}  // namespace tavro
