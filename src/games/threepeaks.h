// Three Peaks: golf on 28 overlapping cells in three peaks over a common base,
// with the scored games' hand and game scores. Other families build on the
// unscored game and change only its waste and its highlighting.
#pragma once

#include <array>

#include "engine/core/game.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/talon.h"

namespace tavro {

class GameManager;
class ObjectReader;
class ObjectWriter;

// Every deal from it ends the current run of cells played.
struct ThreePeaks_TalonStack : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    using WasteTalonStack::dealCards;
    int dealCards(bool sound, bool shuffle) override;
};

// One cell, covered by two cells of the next row. The cells are the game's
// first stacks, so that a cell's stack id is its number.
struct ThreePeaks_RowStack : OpenStack {
    // Fills in max_move 1, max_accept 0, max_cards 1, base_rank ANY_RANK.
    ThreePeaks_RowStack(double x, double y, Game& game, const StackArgs& args = {});
    bool basicIsBlocked() const override;
    // Turns or plays the card as a double click does; a card played this way
    // extends the run and is scored.
    int clickHandler(const Event* event) override;
};

// Three Peaks' knobs; a variant sets those it changes in its constructor.
struct ThreePeaksKnobs {
    bool scoring = true;     // the score text is shown
    bool undo = false;       // undo and redo are offered
    bool face_up = false;    // the upper three rows are dealt face up too
};

// The scored game, base of the family.
class ThreePeaks : public Game {
public:
    explicit ThreePeaks(const GameInfo& gameinfo);

    // Earlier deals' hands on this table; the current deal's hand.
    int game_score = 0;
    int hand_score = 0;
    // Cells played by clicks since the last talon deal.
    int sequence = 0;
    // The final card was scored when the game was won; the next click on a
    // cell clears the flag instead of scoring.
    bool score_counted = false;
    // The peaks whose bonus was given, one per peak top.
    std::array<bool, 3> peaks{};

    void createGame() override;
    void startGame() override;
    // A plain question, asked by hints and the stuck check as often as they
    // like: the cells are empty. The final card is scored by checkForWin.
    bool isGameWon() const override;
    int checkForWin() override;
    bool canUndo() const override { return knobs.undo; }
    void updateText() override;
    bool shallHighlightMatch(const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                             const AbstractCard& card2) const override;
    // Adds the peak bonuses not yet given and the bonus of the run so far.
    void computeHandScore();

    void _saveGameHook(ObjectWriter& writer) override;
    void _loadGameHook(ObjectReader& reader) override;
    void _restoreGameHook(Game& loaded) override;

protected:
    ThreePeaksKnobs knobs;

private:
    // The last card's bonuses, once per won deal whoever asks.
    void scoreWin();
};

// Three Peaks without a score on the table, undo allowed.
struct ThreePeaksNoScore : ThreePeaks {
    explicit ThreePeaksNoScore(const GameInfo& gi) : ThreePeaks(gi) { knobs = {.scoring = false, .undo = true}; }
};

void registerThreePeaksGames(GameManager& gm);

}  // namespace tavro
