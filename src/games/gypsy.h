// The Gypsy family's shared pieces: the base game whose rows build down in
// alternate colours over a one-pass talon, the talon that sends Aces home
// while it deals, and the foundation of the deck stripped to Ace and Seven
// to King. Sanibel, Bad Seven and the Forty Thieves games build on them.
#pragma once

#include <memory>

#include "engine/foundation.h"
#include "engine/game.h"
#include "engine/layout.h"
#include "engine/talon.h"

namespace tavro {

class GameManager;

// Every base-rank card it turns up on the way goes to the first foundation
// that takes it, and the row gets the next card instead.
class DieKoenigsbergerin_Talon : public DealRowTalonStack {
public:
    using DealRowTalonStack::DealRowTalonStack;
    int dealToStacks(const StackList& stacks, int flip = 1, int reverse = 0, int frames = -1) override {
        return dealToStacksOrFoundations(stacks, flip, reverse, frames);
    }
};

// Ace, then Seven to King of one suit: the stripped deck has nothing between.
class DieRussische_Foundation : public AbstractFoundationStack {
public:
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    // `next` follows `top` one step in `dir`, an Ace counting as the Six.
    static bool follows(const AbstractCard& top, const AbstractCard& next, int dir, int mod);
};

// The base table's knobs; a variant sets those it changes in its constructor.
struct GypsyKnobs {
    // Options of the layout method; unless given: rows 8, no waste, count texts.
    LayoutArgs layout = {};
    // The covered cards of the opening deal lie face up.
    bool flip = false;
};

// Two face-down rows and a face-up one; the talon deals a card to every row.
class Gypsy : public Game {
public:
    explicit Gypsy(const GameInfo& gameinfo);

    void createGame() override { createTable(); }
    void startGame() override;

protected:
    // Builds the table of the knobs and hands back its layout.
    std::unique_ptr<Layout> createTable();

    LayoutMethod Layout_Method = &Layout::gypsyLayout;
    GypsyKnobs knobs;
};

void registerGypsyGames(GameManager& gm);
void registerSanibelGames(GameManager& gm);
void registerDieBoeseSiebenGames(GameManager& gm);

}  // namespace tavro
