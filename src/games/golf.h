// The Golf family's shared classes: the waste that is Golf's only foundation,
// its columns, talon and hint engine, and the Black Hole foundation and fans
// that the open games of the family and other families build on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/foundation.h"
#include "engine/game.h"
#include "engine/hint.h"
#include "engine/rowstack.h"
#include "engine/stackkinds.h"
#include "engine/talon.h"

namespace tavro {

class GameManager;

// Every playable card is hinted; the one that leaves the most follow-up plays
// (a card that could then turn up or go onto the waste) scores highest, and
// between equals the source further right, so the stack order matters.
class Golf_Hint : public AbstractHint {
public:
    using AbstractHint::AbstractHint;
    void computeHints() override;
};

// Stops dealing once the game is won, so that cards left in it do not matter.
class Golf_Talon : public WasteTalonStack {
public:
    using WasteTalonStack::WasteTalonStack;
    bool canDealCards() const override;
};

// The waste and only foundation: one card at a time, one rank up or down
// (modulo the stack's mod), any suit; a joker on either side matches anything,
// and in a strict game nothing goes on a King. No card ever leaves it.
class Golf_Waste : public WasteStack {
public:
    // Fills in max_move 0, max_accept 1, base_rank ANY_RANK.
    Golf_Waste(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    std::string getHelp() const override;
};

// A column: no building; a click plays its top card onto the waste.
class Golf_RowStack : public BasicRowStack {
public:
    using BasicRowStack::BasicRowStack;
    int clickHandler(const Event* event) override { return doubleclickHandler(event); }
};

class Golf : public Game {
public:
    explicit Golf(const GameInfo& gameinfo);

    void createGame() override { createGame(7); }
    void createGame(int columns);
    void startGame() override { startGame(5); }
    void startGame(int num_rows);
    // Won when the columns are empty, whatever the talon still holds.
    bool isGameWon() const override;
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    // Automatic play only turns cards; a click also plays to the waste.
    AutoStacks getAutoStacks() const override;
    AutoStacks getAutoStacks(const Event* event) const override;

protected:
    int ROUNDS = 1;
};

// One rank up or down modulo the stack's mod, any suit. With the defaults
// (base rank ACE, max_cards 13) it starts only with an Ace.
class BlackHole_Foundation : public AbstractFoundationStack {
public:
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    std::string getHelp() const override;
};

// A face-up fan; a click plays its top card to a foundation.
class BlackHole_RowStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    int clickHandler(const Event* event) override { return doubleclickHandler(event); }
    std::string getHelp() const override;
};

class BlackHole : public Game {
public:
    explicit BlackHole(const GameInfo& gameinfo);

    void createGame() override { createGame(5); }
    void createGame(int playcards);
    void startGame() override;
    // The first deck's Ace of Spades is dealt last.
    CardList _shuffleHook(CardList cards) override;
    // Nothing moves by automatic play; a click or quick play drops.
    AutoStacks getAutoStacks() const override;
    AutoStacks getAutoStacks(const Event* event) const override;

protected:
    int FOUNDATIONS = 1;
    // The capabilities the games give their foundations.
    StackArgs foundationArgs() const;
};

void registerGolfGames(GameManager& gm);

}  // namespace tavro
