// Lara's Game: the rows are dealt with rank-dependent cards put aside for the
// talon; every talon card selects the active row, whose cards are spread on a
// ring of twenty small reserves so that they can be played home, and return
// to their row at the next talon card. Games for other decks derive from
// these classes and change only the knobs, the hooks, the talon's
// getActiveRow and the extra reserve's kind.
#pragma once

#include <optional>
#include <utility>

#include "engine/core/game.h"
#include "engine/hint/hint.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/talon.h"

namespace tavro {

// Deals the rows with cards put aside, and spreads the active row.
class LarasGame_Talon : public TalonStack {
public:
    using TalonStack::TalonStack;
    // One pass: a card to each of the first `max_row` of the rows (the game's
    // rows by default), then up to `deal_to_talon` cards face down onto the
    // talon row. The cards dealt plus the cards put aside.
    int dealRow(const DealRowArgs& args = {});
    // A card to each stack in turn; a card whose rank is its place in the
    // list puts one more card aside, an Ace two more and a court card one.
    // 0 when the talon ran out on the way, else the number of stacks.
    int dealToStacks(const StackList& stacks, int flip = 1, int reverse = 0, int frames = -1) override;
    bool canDealCards() const override;
    // Not 0 whenever the table changed, so that the demonstration goes on
    // after the last card or a redeal.
    int dealCards(bool sound = false) override;
    // The row that the next talon card activates: its rank.
    virtual int getActiveRow() const;
};

// A row: cards one pixel apart (the talon row squares them).
class LarasGame_RowStack : public OpenStack {
public:
    using OpenStack::OpenStack;
    std::string getHelp() const override;
};

// One of the twenty small reserves: filled only by the talon.
class LarasGame_ReserveStack : public OpenStack {
public:
    using OpenStack::OpenStack;
};

// The extra reserve of the relaxed games: takes a card from the rows only.
class LarasGame_Reserve : public OpenStack {
public:
    using OpenStack::OpenStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override;
};

class LarasGame_Hint : public CautiousDefaultHint {
public:
    using CautiousDefaultHint::CautiousDefaultHint;
};

struct LarasGameKnobs {
    int reserve_cards = 0;  // max_cards of the extra reserve
    int deal_to_talon = 2;  // cards put aside after each pass
    int max_rounds = 1;
    int row_length = 4;  // foundations per half; shapes the layout
    int max_row = 13;    // rows without the talon row
    std::pair<int, int> dir = {-1, 1};
};

class LarasGame : public Game {
public:
    explicit LarasGame(const GameInfo& gi);

    // The row whose cards lie on the small reserves; none after a deal or redeal.
    std::optional<int> active_row;

    // i: place of a foundation in its half; j: the half.
    virtual int Max_Cards(int i) const { return 13; }
    virtual int Mod(int i) const { return 13; }
    virtual int Base_Rank(int i, int j) const { return j == 0 ? 12 : 0; }
    // The rows (from the first) that deal pass i serves.
    virtual int Deal_Rows(int i) const { return 13; }
    virtual int Base_Suit(int i, int j) const { return i; }

    const LarasGameKnobs& getKnobs() const { return knobs; }
    // The opening deal, repeated by a redeal.
    void dealToRows();
    // Records the change, so that undo and redo restore the active row.
    void setActiveRow(std::optional<int> row);

    void createGame() override;
    void startGame() override;
    bool shallHighlightMatch(const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                             const AbstractCard& card2) const override;
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    Value getState() const override;
    void setState(const Value& state) override;
    void _saveGameHook(ObjectWriter& writer) override;
    void _loadGameHook(ObjectReader& reader) override;
    void _restoreGameHook(Game& loaded) override;

protected:
    LarasGameKnobs knobs;
};

}  // namespace tavro
