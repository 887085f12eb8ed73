// The Braid: a long zigzag pile feeds four one-card cells, eight free cells
// take waste cards, and the foundations start from a rank that the deal
// chooses and go round the ranks once, up or down by suit as play decides.
// Games for other decks derive from these classes and replace createGame
// alone, so the hooks below keep their behaviour for any number of ranks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "games/basecard.h"

namespace tavro {

// Starts from the base rank the game sets at the deal (nothing before), then
// takes a card of its suit one rank above or below its top card, round the
// corner, until some foundation holds two cards: that foundation's direction
// then holds for all of them. Nothing about the direction is stored, so undo
// and loading derive it from the cards again.
class Braid_Foundation : public AbstractFoundationStack {
public:
    // Fills in mod 13, dir 0, base_rank NO_RANK and max_move 0.
    Braid_Foundation(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
};

// The braid: only its top card moves, to a foundation or into an empty cell.
class Braid_BraidStack : public OpenStack {
public:
    // sine 0 zigzags the cards round a column; any other value lays them on a
    // sine wave that drifts sideways.
    Braid_BraidStack(double x, double y, Game& game, const StackArgs& args = {}, int sine = 0);
    // The horizontal steps from one card to the next for a card width.
    static std::vector<double> xSteps(int card_width, int sine);
};

// A cell beside the braid: refilled from the braid as soon as it empties.
class Braid_RowStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    void fillStack() override;
    ImageRef getBottomImage() const override { return _getBraidBottomImage(); }
};

// A free cell for waste cards: never for braid cards nor cards of the cells
// and other free cells.
class Braid_ReserveStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    ImageRef getBottomImage() const override { return _getTalonBottomImage(); }
};

// What the info text adds to the base rank once play has fixed the
// foundations' direction: " Ascending" or " Descending"; nothing before.
std::string directionText(const Game& game);

struct BraidKnobs {
    int braid_cards = 20;
    // The names the info text gives the ranks; a deck of other ranks names its own.
    std::vector<std::string> ranks = tavro::RANKS();
};

class Braid : public BaseCard_GameMethods<Game> {
public:
    explicit Braid(const GameInfo& gi);

    // The braid; the cells come first in s.rows, then the free cells.
    Stack* braid = nullptr;

    void createGame() override;
    void startGame() override;
    // Keeps trumps out of the base card.
    CardList _shuffleHook(CardList cards) override;
    void updateText() override;
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

protected:
    BraidKnobs knobs;
    // One foundation per entry for each suit, suit by suit.
    std::vector<StackFactory> Foundation_Classes;

    // Makes the braid stack and lists it on the game.
    Braid_BraidStack& addBraid(double x, double y, int sine = 0);
    // The stack groups every Braid table has.
    void setBraidStackGroups();
};

}  // namespace tavro
