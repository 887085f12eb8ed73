// Test helpers that set up positions by hand: find a card by suit and rank and
// put cards on a stack without recording moves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/stacks/stack.h"

namespace tavro::testing_cards {

struct C {
    int suit;
    int rank;
    bool up = true;
};

inline AbstractCard* findCard(const Game& game, C c) {
    for (const auto& p : game.cards)
        if (p->suit == c.suit && p->rank == c.rank) return p.get();
    ADD_FAILURE() << "no card " << c.suit << "/" << c.rank;
    return nullptr;
}

// Puts the cards on top of the stack in order, taking each from wherever it
// lies, without recording anything.
inline void placeCards(Game& game, Stack& to, const std::vector<C>& cs) {
    for (const C& c : cs) {
        AbstractCard* k = findCard(game, c);
        for (Stack* st : game.allstacks) {
            if (std::find(st->cards.begin(), st->cards.end(), k) != st->cards.end()) {
                st->removeCard(k);
                break;
            }
        }
        if (c.up)
            k->showFace();
        else
            k->showBack();
        to.addCard(k);
    }
}

// The cards of every stack by suit and rank, face-down ones marked "v": the
// position as a board file can tell it (two decks' twins look alike).
inline std::string cardsDump(const Game& g) {
    std::string text;
    for (const Stack* s : g.allstacks) {
        text += std::to_string(s->id) + ":";
        for (const AbstractCard* c : s->cards)
            text += " " + std::to_string(c->suit) + "/" + std::to_string(c->rank) + (c->face_up ? "" : "v");
        text += "\n";
    }
    return text;
}

}  // namespace tavro::testing_cards
