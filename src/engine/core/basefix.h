// A foundation base rank that no deal fixes: the first card that a fixing
// stack moves to a foundation fixes it for every foundation. The rank is game
// state, so undo, redo, saved games and bookmarks carry it.
#pragma once

#include "engine/core/cards.h"
#include "engine/core/game.h"

namespace tavro {

// What the stacks of such a game ask of it; they find it on their game.
class PlayerBaseRankGame {
public:
    virtual ~PlayerBaseRankGame() = default;

    int base_rank = ANY_RANK;  // ANY_RANK while open
    bool baseRankOpen() const { return base_rank == ANY_RANK; }
    // Sets the rank; a game whose foundation capabilities follow it sets them too.
    virtual void setBaseRank(int rank) { base_rank = rank; }

    // How a saved game and getState write an open rank: null, or ANY_RANK.
    bool OPEN_RANK_AS_NULL = true;
};

// The game of the stack, when its base rank is player-fixed; null otherwise.
PlayerBaseRankGame* playerBaseRankGame(const Stack& stack);

namespace basefix_detail {
Value rankValue(const PlayerBaseRankGame& pb);
// Null or any value outside the ranks reads as open, so a damaged history
// can never leave a rank that no card has.
int rankFrom(const Value& value);
int rankFromState(const Value& state);
// Reads the saved rank into the load record; a number that is no rank (nor
// ANY_RANK or NO_RANK, which read as open) is damage.
void loadRank(Game& game, ObjectReader& reader);
void saveRank(const PlayerBaseRankGame& pb, ObjectWriter& writer);
int loadedRank(const Game& loaded);
// The info text: blank while open, else the rank's name.
void showRank(Game& game, const PlayerBaseRankGame& pb);
// Called after cards went from `from_stack` to `to_stack`: while the rank is
// open and the target is a foundation, fixes it from the foundation's bottom
// card (a card played there earlier without fixing counts) between two
// save-state moves, so that undo reopens it and redo fixes it again.
void fixAfterMove(Stack& from_stack, Stack& to_stack);
}  // namespace basefix_detail

// The game side, over a game class: `PlayerBaseRank_GameMethods<Game>`.
template <class Base>
class PlayerBaseRank_GameMethods : public Base, public PlayerBaseRankGame {
public:
    using Base::Base;

    Value getState() const override { return Value::list({basefix_detail::rankValue(*this)}); }
    void setState(const Value& state) override { setBaseRank(basefix_detail::rankFromState(state)); }
    void _saveGameHook(ObjectWriter& writer) override { basefix_detail::saveRank(*this, writer); }
    void _loadGameHook(ObjectReader& reader) override { basefix_detail::loadRank(*this, reader); }
    void _restoreGameHook(Game& loaded) override { setBaseRank(basefix_detail::loadedRank(loaded)); }
    void updateText() override { basefix_detail::showRank(*this, *this); }

protected:
    // For startGame: every deal begins with the rank open.
    void openBaseRank() {
        setBaseRank(ANY_RANK);
        updateText();
    }
};

// The stack side: moving cards from a stack of this kind fixes the rank.
template <class Base>
class FixBaseRank_StackMethods : public Base {
public:
    using Base::Base;

    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        Base::moveMove(ncards, to_stack, frames, shadow);
        basefix_detail::fixAfterMove(*this, to_stack);
    }
};

}  // namespace tavro
