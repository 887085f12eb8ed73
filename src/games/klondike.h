// The Klondike family: Klondike, the program's default game, and the games
// that build on its table and its deal.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/game.h"
#include "engine/view/layout.h"

namespace tavro {

class GameManager;

// Klondike's knobs; a variant sets those it changes in its constructor.
struct KlondikeKnobs {
    int max_rounds = UNLIMITED_REDEALS;
    int num_deal = 1;
    int rows = 7;
    // Klondike's deal: row k gets k cards, the covered ones face up with
    // `flip`; with `reverse` every pass runs from the last row to the first.
    int flip = 0;
    int reverse = 1;
    // Further options of the layout method. Unless given: one waste, count
    // texts, room for 16 cards in a row, and room for the round text of a
    // talon of a few rounds.
    LayoutArgs layout = {};
    // Where a talon of a few rounds (more than one, not unlimited) shows them.
    RoundTextAt round_text = {};
    // The tables of their own: the reserves line by line, and Stonewall's
    // deal program (-1 starts the sound and the shown passes; 0 and 1 are
    // passes over the rows with that flip).
    std::vector<int> reserves = {};
    std::vector<int> deal = {};
};

class Klondike : public Game {
public:
    explicit Klondike(const GameInfo& gameinfo);

    void createGame() override { createTable(); }
    // Klondike's deal, then the waste's first card.
    void startGame() override;

protected:
    // Builds the table of the knobs and hands back its layout, so that a game
    // can add texts or stacks afterwards.
    std::unique_ptr<Layout> createTable();
    // The rows of Klondike's deal alone.
    void dealRows();
    // A talon of Talon_Class with the knobs' rounds and deal, for a table of its own.
    TalonStack& makeTalon(double x, double y);
    // A reserve of `kind` for up to three cards in the table's bottom left
    // corner, with its count and a drop region of its own; call after the table.
    Stack& addCornerReserve(Layout& l, const StackFactory& kind);

    LayoutMethod Layout_Method = &Layout::klondikeLayout;
    KlondikeKnobs knobs;
};

struct KlondikeByThrees : Klondike {
    explicit KlondikeByThrees(const GameInfo& gi) : Klondike(gi) { knobs = {.num_deal = 3}; }
};

// Klondike played for money: a deal costs a unit a card, a card on a
// foundation earns five, and the table shows the running balance.
struct VegasKlondike : Klondike {
    explicit VegasKlondike(const GameInfo& gi) : Klondike(gi) { knobs = {.max_rounds = 1}; }
    void createGame() override;
    std::optional<int> getGameScore() const override { return getGameScoreCasino(); }
    int getGameBalance() const override { return getGameScoreCasino(); }
    void updateText() override;
};

// What the casino games' balance text shows: the balance of the earlier
// deals of this game plus this deal's, when this deal counts.
void showBalance(Game& game);

void registerKlondikeGames(GameManager& gm);

}  // namespace tavro
