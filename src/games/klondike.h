// The Klondike family: Klondike, the program's default game, and the games
// that build on its table and its deal.
#pragma once

#include <memory>
#include <optional>

#include "engine/game.h"
#include "engine/layout.h"

namespace tavro {

class GameManager;

// What Klondike's createGame takes; layout options left unset get the
// family's defaults (one waste, count texts, room for 16 cards in a row).
struct KlondikeArgs {
    int max_rounds = UNLIMITED_REDEALS;
    int num_deal = 1;
    int rows = 7;
    LayoutArgs layout = {};
};

class Klondike : public Game {
public:
    explicit Klondike(const GameInfo& gameinfo);

    void createGame() override { createGame(KlondikeArgs{}); }
    // Builds the table and hands back the layout, so that a game can add
    // texts or stacks afterwards.
    std::unique_ptr<Layout> createGame(const KlondikeArgs& args);
    void startGame() override { startGame(0, 1); }
    // Row k gets k cards dealt with `flip` under one face-up card; with
    // `reverse` every pass runs from the last row to the first.
    void startGame(int flip, int reverse);

protected:
    // The rows of that deal alone, without the waste's first card.
    void dealRows(int flip, int reverse);
    LayoutMethod Layout_Method = &Layout::klondikeLayout;
};

class KlondikeByThrees : public Klondike {
public:
    using Klondike::Klondike;
    void createGame() override { Klondike::createGame({.num_deal = 3}); }
};

// Klondike played for money: a deal costs a unit a card, a card on a
// foundation earns five, and the table shows the running balance.
class VegasKlondike : public Klondike {
public:
    using Klondike::Klondike;
    void createGame() override { createGame(1); }
    std::unique_ptr<Layout> createGame(int max_rounds);
    std::optional<int> getGameScore() const override { return getGameScoreCasino(); }
    int getGameBalance() const override { return getGameScoreCasino(); }
    void updateText() override;
};

// What the casino games' balance text shows: the balance of the earlier
// deals of this game plus this deal's, when this deal counts.
void showBalance(Game& game);

void registerKlondikeGames(GameManager& gm);

}  // namespace tavro
