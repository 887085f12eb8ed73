// The Canfield family: a reserve dealt mostly face down, wrapping rows, and
// foundations that start from a base card turned up at the deal. Others use
// its hint and its shrinking-deal talon.
#pragma once

#include "engine/core/game.h"
#include "engine/hint/hint.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"

namespace tavro {

class GameManager;

// Moves from the waste to a row come before everything else.
struct Canfield_Hint : CautiousDefaultHint {
    using CautiousDefaultHint::CautiousDefaultHint;
    HintScore _getMoveWasteScore(Stack& r, Stack& t, const CardList& pile, const CardList& rpile) override;
};

// Deals 3 cards in round 1, 2 in round 2, 1 in round 3.
struct CanfieldRush_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    using WasteTalonStack::dealCards;
    int dealCards(bool sound, bool shuffle) override;
};

// Between rows only one card or a whole pile moves.
bool canfieldRowPileRule(const Stack& self, const Stack* from_stack, const CardList& cards);

struct Canfield_AC_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool basicAcceptsCards(const Stack* from_stack, const CardList& cards) const override {
        return canfieldRowPileRule(*this, from_stack, cards) && AC_RowStack::basicAcceptsCards(from_stack, cards);
    }
};

struct Canfield_SS_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    bool basicAcceptsCards(const Stack* from_stack, const CardList& cards) const override {
        return canfieldRowPileRule(*this, from_stack, cards) && SS_RowStack::basicAcceptsCards(from_stack, cards);
    }
};

struct Canfield_RK_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    bool basicAcceptsCards(const Stack* from_stack, const CardList& cards) const override {
        return canfieldRowPileRule(*this, from_stack, cards) && RK_RowStack::basicAcceptsCards(from_stack, cards);
    }
};

// Canfield's knobs; a variant sets those it changes in its constructor. A
// talon of a few rounds (more than one, not unlimited) gets its round text
// above it, and the table moves down to make room.
struct CanfieldKnobs {
    int rows = 4;
    int max_rounds = UNLIMITED_REDEALS;
    int num_deal = 3;
    bool text = true;  // the base-rank text
    int dir = -1;      // of every row
    int initial_reserve_cards = 13;
    bool initial_reserve_faceup = false;
    bool fill_empty_rows = true;
    bool separate_foundations = true;
    bool align_foundations = true;
    // False where the deal turns up no base card: nothing is saved for it.
    bool base_card = true;
    // False where the text exists but stays empty.
    bool show_base_rank = true;
};

class Canfield : public Game {
public:
    explicit Canfield(const GameInfo& gameinfo);

    void createGame() override { createTable(); }
    void startGame() override;
    void fillStack(Stack& stack) override;
    void updateText() override;
    void _saveGameHook(ObjectWriter& writer) override;
    void _loadGameHook(ObjectReader& reader) override;
    void _restoreGameHook(Game& loaded) override;

    AbstractCard* base_card = nullptr;

protected:
    // Builds the table of the knobs and hands back its layout.
    std::unique_ptr<Layout> createTable();
    // The base card to its foundation; every foundation starts from its rank.
    void dealBaseCard(int frames = -1);
    // The foundation the base card goes to: the first of its suit, or the
    // first of all, and the next one when that is taken.
    virtual size_t baseCardFoundation(const AbstractCard& card) const;
    // Sets the base card and whatever follows its rank.
    virtual void setBaseCard(AbstractCard* card);
    // The reserve, its top card turned, a card to every row and the first deal.
    void dealReserveRowsAndWaste();

    CanfieldKnobs knobs;
};

void registerCanfieldGames(GameManager& gm);

}  // namespace tavro
