// The hint of the games whose tableaux each build a fixed pile from a base
// rank (the Ganjifa game Dashavatara, Flower Arrangement): the tableaux are
// the drop stacks that are not rows, and the rows are fed by the talon.
#pragma once

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/hint/hint.h"
#include "engine/stacks/stack.h"

namespace tavro {

// Moves single cards only, in three tiers: a card onto a tableau that takes
// it; failing that, a misplaced tableau card onto a row; failing that, a card
// from a row of several onto another row. Lower ranks score higher, and a
// card that already lies where its tableau wants it stays.
class Tableaux_Hint : public AbstractHint {
public:
    using AbstractHint::AbstractHint;

    void computeHints() override {
        StackList tableaux;
        for (Stack* r : game.sg.dropstacks)
            if (!contains(game.s.rows, r)) tableaux.push_back(r);
        for (Stack* r : game.sg.dropstacks) {
            AbstractCard* c = single(*r);
            if (!c) continue;
            const bool on_tableau = contains(tableaux, r);
            if (on_tableau && belongs(*r, c)) continue;
            firstTaker(*r, c, tableaux, 80000 + (on_tableau ? 5 : 0));
        }
        if (!hints.empty()) return;
        for (Stack* r : tableaux) {
            AbstractCard* c = single(*r);
            if (c && !belongs(*r, c)) firstTaker(*r, c, game.s.rows, 70000);
        }
        if (!hints.empty()) return;
        for (Stack* r : game.s.rows) {
            AbstractCard* c = single(*r);
            if (c && r->cards.size() >= 2) firstTaker(*r, c, game.s.rows, 60000);
        }
    }

private:
    static AbstractCard* single(Stack& r) {
        const CardList pile = r.getPile();
        return pile.size() == 1 ? pile.front() : nullptr;
    }
    // Whether the card already lies as its tableau's next card: the tableau
    // without it, asked as from nowhere, takes it back.
    bool belongs(Stack& r, AbstractCard* c) {
        CardList below(r.cards.begin(), r.cards.end() - 1);
        return ClonedStack(r, below).acceptsCards(nullptr, {c});
    }
    void firstTaker(Stack& r, AbstractCard* c, const StackList& targets, int base) {
        for (Stack* t : targets) {
            if (t == &r || !t->acceptsCards(&r, {c})) continue;
            addHint(base + 100 * (K - c->rank), 1, r, t);
            return;
        }
    }
};

}  // namespace tavro
