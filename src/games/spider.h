// The Spider family's shared pieces: the rows that give up a completed run
// of 13 cards as one block, the hint that knows such runs, and the base games
// RelaxedSpider and Spider. The Harp, Gypsy and Diplomat families build on them.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/game.h"
#include "engine/hint/hint.h"
#include "engine/view/layout.h"
#include "engine/stacks/rowstack.h"

namespace tavro {

class GameManager;

// Builds down regardless of suit; only runs of one suit move; a completed
// King-to-Ace run on top drops to the first stack that takes 13 cards.
class Spider_RowStack : public Spider_SS_RowStack {
public:
    using Spider_SS_RowStack::Spider_SS_RowStack;
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override { return spiderCanDropCards(stacks); }
};

// A pile of several suit segments moves at once when free cells and empty
// rows give room for it, a segment counting as one card would in FreeCell.
class SuperMoveSpider_RowStack : public Spider_RowStack {
public:
    using Spider_RowStack::Spider_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    bool canMoveCards(const CardList& cards) const override;
};

// Any descending pile moves, whatever its suits.
class BlackWidow_RowStack : public Spider_RowStack {
public:
    using Spider_RowStack::Spider_RowStack;
    bool canMoveCards(const CardList& cards) const override;
    std::string getHelp() const override;
};

// The rows' completed runs that their own drop rule does not give up (rows
// that drop only their top card, as Tarantula's): a hint moves the 13 cards to
// the first stack that takes them, so that the demo can finish such games.
// True when one was listed.
bool hintCompletedRuns(AbstractHint& hint);

// The default scorer that values joining runs of one suit, and lists no move
// the source could take straight back unless it helps.
class Spider_Hint : public SpiderType_Hint {
public:
    Spider_Hint(Game& game, int level) : SpiderType_Hint(game, level) { BONUS_SAME_SUIT_MOVE = 400; }
    bool _preferHighRankMoves() const override { return true; }
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override;
    void computeHints() override;
};

// The base table's knobs; a variant sets those it changes in its constructor.
struct SpiderKnobs {
    // Options of the layout method; unless given: rows 10, no waste, count
    // texts and room for 23 cards in a row.
    LayoutArgs layout = {};
    // Deal the covered cards face up.
    bool flip = false;
    // The foundations keep the suit of their place in the layout, where they
    // build by suit one card at a time instead of taking whole runs.
    bool foundations_by_suit = false;
};

// Spider that deals onto empty rows too.
class RelaxedSpider : public Game {
public:
    explicit RelaxedSpider(const GameInfo& gameinfo);

    void createGame() override { createTable(); }
    // Four rows, one more card on every third row, then a face-up row.
    void startGame() override;
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }

protected:
    // Builds the table of the knobs and hands back its layout. Every
    // foundation takes a run of any suit, whatever the layout's place says.
    std::unique_ptr<Layout> createTable();

    LayoutMethod Layout_Method = &Layout::klondikeLayout;
    SpiderKnobs knobs;
};

// No deal while a row is empty.
class Spider : public RelaxedSpider {
public:
    using RelaxedSpider::RelaxedSpider;
    bool canDealCards() override;
};

void registerSpiderGames(GameManager& gm);

}  // namespace tavro
