// The FreeCell family: open games dealt face up to the rows, with free cells,
// foundations built up by suit and rows built down in alternate colours.
#pragma once

#include <memory>

#include "engine/game.h"
#include "engine/layout.h"

namespace tavro {

class GameManager;

class FreeCell : public Game {
public:
    explicit FreeCell(const GameInfo& gameinfo);

    void createGame() override { createGame(LayoutArgs{}); }
    // Builds the table with the layout arguments (8 rows, 4 free cells and
    // no count texts unless given) and hands back the layout.
    std::unique_ptr<Layout> createGame(const LayoutArgs& args);
    // Five hidden rounds, one shown round, then one card to each of rows 0 to 3.
    void startGame() override;

protected:
    LayoutMethod Layout_Method = &Layout::freeCellLayout;
};

void registerFreeCellGames(GameManager& gm);

}  // namespace tavro
