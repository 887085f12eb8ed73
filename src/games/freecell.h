// The FreeCell family: open games dealt face up to the rows, with free cells,
// foundations built up by suit and rows built down in alternate colours.
#pragma once

#include "engine/core/game.h"
#include "engine/view/layout.h"

namespace tavro {

class GameManager;

// FreeCell's knobs; a variant sets those it changes in its constructor.
struct FreeCellKnobs {
    int rows = 8;
    int reserves = 4;
    // Further options of the layout method; no count texts unless given.
    LayoutArgs layout = {};
    // The cards left after the full rounds go to the reserves, not to the first rows.
    bool rest_to_reserves = false;
};

class FreeCell : public Game {
public:
    explicit FreeCell(const GameInfo& gameinfo);

    void createGame() override;
    // As many full rounds as the talon holds, the last one shown; the cards
    // left over to the first rows.
    void startGame() override;

protected:
    LayoutMethod Layout_Method = &Layout::freeCellLayout;
    FreeCellKnobs knobs;
};

void registerFreeCellGames(GameManager& gm);

}  // namespace tavro
