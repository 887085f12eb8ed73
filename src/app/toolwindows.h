// The tool windows that stay open beside the game (the solver window), as
// the command layer and the application reach them through the front end.
#pragma once

namespace tavro {

class Game;

class ToolWindows {
public:
    virtual ~ToolWindows() = default;
    // Opens the solver window, or brings the open one forward.
    virtual void openSolver() = 0;
    // Opens the find-card window for the game's deck, or brings the open one forward.
    virtual void openFindCard() = 0;
    // Opens the full-picture window for the puzzle game, or brings the open one forward.
    virtual void openFullPicture() = 0;
    // A new game: the open windows follow it.
    virtual void connectGame(Game* game) = 0;
    // The position changed (a move, undo, redo or new deal): no solution to play.
    virtual void resetSolver() = 0;
    // The game loop ends.
    virtual void destroyAll() = 0;
};

}  // namespace tavro
