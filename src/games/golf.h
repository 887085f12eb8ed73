// The Golf family's shared classes: the waste that is Golf's only foundation,
// its columns, talon and hint engine, and the Black Hole foundation and fans
// that the open games of the family and other families build on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"

namespace tavro {

class GameManager;

// Every playable card is hinted; the one that leaves the most follow-up plays
// (a card that could then turn up or go onto the waste) scores highest, and
// between equals the source further right, so the stack order matters.
struct Golf_Hint : AbstractHint {
    using AbstractHint::AbstractHint;
    void computeHints() override;
};

// Stops dealing once the game is won, so that cards left in it do not matter.
struct Golf_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    bool canDealCards() const override;
};

// The waste and only foundation: one card at a time, one rank up or down
// (modulo the stack's mod), any suit; a joker on either side matches anything,
// and in a strict game nothing goes on a King. No card ever leaves it.
struct Golf_Waste : WasteStack {
    // Fills in max_move 0, max_accept 1, base_rank ANY_RANK.
    Golf_Waste(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    std::string getHelp() const override;
};

// A column: no building; a click plays its top card onto the waste.
struct Golf_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    int clickHandler(const Event* event) override { return doubleclickHandler(event); }
};

// Golf's knobs; a variant sets those it changes in its constructor.
struct GolfKnobs {
    int columns = 7;
    int num_rows = 5;  // the cards dealt to each column
    int rounds = 1;    // the talon's rounds
};

class Golf : public Game {
public:
    explicit Golf(const GameInfo& gameinfo);

    void createGame() override;
    void startGame() override;
    // Won when the columns are empty, whatever the talon still holds.
    bool isGameWon() const override;
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    // Automatic play only turns cards; a click also plays to the waste.
    AutoStacks getAutoStacks() const override;
    AutoStacks getAutoStacks(const Event* event) const override;

protected:
    GolfKnobs knobs;
};

// One rank up or down modulo the stack's mod, any suit. With the defaults
// (base rank ACE, max_cards 13) it starts only with an Ace.
struct BlackHole_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    std::string getHelp() const override;
};

// A face-up fan; a click plays its top card to a foundation.
struct BlackHole_RowStack : ReserveStack {
    using ReserveStack::ReserveStack;
    int clickHandler(const Event* event) override { return doubleclickHandler(event); }
    std::string getHelp() const override;
};

// Black Hole's knobs; a variant sets those it changes in its constructor.
struct BlackHoleKnobs {
    int foundations = 1;
    int playcards = 5;  // the cards a fan is wide
};

class BlackHole : public Game {
public:
    explicit BlackHole(const GameInfo& gameinfo);

    void createGame() override;
    // Full rounds to the fans while the talon lasts, the rest to the foundations.
    void startGame() override;
    // The first deck's Ace of Spades is dealt last.
    CardList _shuffleHook(CardList cards) override;
    // Nothing moves by automatic play; a click or quick play drops.
    AutoStacks getAutoStacks() const override;
    AutoStacks getAutoStacks(const Event* event) const override;

protected:
    BlackHoleKnobs knobs;
    // The capabilities the games give their foundations.
    StackArgs foundationArgs() const;
};

// The default hint, but a move onto an empty column comes last, a move from
// a shorter source first, and every drop home is worth the same.
struct FourByFour_Hint : DefaultHint {
    using DefaultHint::DefaultHint;
    HintScore _getMovePileScore(double score, const std::string& color, Stack& r, Stack& t, const CardList& pile,
                                const CardList& rpile) override;
    HintScore _getDropCardScore(Stack& r, Stack& t, int ncards) override;
};

// Climbs one rank at a time modulo the stack's mod, any suit, so that with
// mod 13 a King is followed by an Ace.
struct FourLeafClovers_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    std::string getHelp() const override;
};

void registerGolfGames(GameManager& gm);

}  // namespace tavro
