// The Tarock deck as its games see it: four suits of fourteen ranks (Ace to
// King, with a Page and a Valet below the Queen) and twenty-two trumps of a
// fifth suit and a colour of their own. What the two Tarock modules share:
// the names, the registration row and Grasshopper, on which the second
// module builds its Cockroach games.
#pragma once

#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/stacks/talon.h"

namespace tavro::tarock {

// Trumps are the fifth suit; their colour (suit / 2) matches neither pair of suits.
inline constexpr int TRUMP = 4;
inline constexpr int TRUMP_COLOR = 2;
inline constexpr int KING_RANK = 13;  // the highest suit rank
inline constexpr int TOP_TRUMP = 21;  // the highest trump
inline constexpr int DECK_CARDS = 78;

inline bool isTrump(const AbstractCard& c) { return c.suit == TRUMP; }
// The card a row of the Tarock games opens with: a King or the top trump.
inline bool isTarockKing(const AbstractCard& c) { return c.rank == (isTrump(c) ? TOP_TRUMP : KING_RANK); }

// "Wand", "Sword", "Cup", "Coin", "Trump", translated.
const std::vector<std::string>& suitNames();
// "Ace", "2" to "10", "Page", "Valet", "Queen", "King", translated.
const std::vector<std::string>& rankNames();

// A registration row made a Tarock one: the type flags every Tarock game
// carries and the deck's ranks and trumps (the suits stay the four defaults).
GameInfoArgs tarockRow(GameInfoArgs row);

// The base of the Tarock games.
class AbstractTarockGame : public Game {
public:
    using Game::Game;

protected:
    // A deal starts from every card of every deck in the talon.
    void assertWholeDeck() const {
        TAVRO_ASSERT(s.talon && static_cast<int>(s.talon->cards.size()) == DECK_CARDS * gameinfo.decks);
    }
};

struct GrasshopperKnobs {
    int max_rounds = 2;  // the talon's rounds
};

// Grasshopper: a face-down reserve of fourteen cards a deck refills the rows
// that empty, and the first rows of the table take trumps only.
class Grasshopper : public AbstractTarockGame {
public:
    explicit Grasshopper(const GameInfo& gi);
    void createGame() override;
    void startGame() override;
    void fillStack(Stack& stack) override;
    bool shallHighlightMatch(const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                             const AbstractCard& card2) const override;

protected:
    GrasshopperKnobs knobs;
    Stack* reserve = nullptr;
};

}  // namespace tavro::tarock
