// The hint engines: they ask the game's stacks which moves their rules allow
// and rank each with a fixed ladder of score bands and bonuses. Game families
// derive their own engines and override single steps or scores.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/hintbase.h"
#include "engine/stacks/stack.h"

namespace tavro {

// The engine's frame: the hint list, the stack clones, the level handling.
// Levels: 0 the plain hint and the stuck check, 1 the hint with its score,
// 2 the demonstration, which also flips and deals.
class AbstractHint : public HintInterface {
public:
    static constexpr int K = 13;  // the King's rank + 1
    static constexpr const char* BLACK = "black";
    static constexpr const char* RED = "red";
    static constexpr const char* BLUE = "blue";

    AbstractHint(Game& game, int level);
    ~AbstractHint() override;
    AbstractHint(const AbstractHint&) = delete;
    AbstractHint& operator=(const AbstractHint&) = delete;

    std::shared_ptr<HintList> getHints(const Hint* taken_hint = nullptr) override;

    // Empties the hint list and frees the clones.
    virtual void reset();
    // A model-only stand-in for `stack` holding `cards`: it answers the
    // rule questions of the stack's own class as that stack would with
    // those cards. It lives until the next reset.
    virtual Stack& ClonedStack(Stack& stack, CardList cards);
    // A negative score is dropped; an empty colour becomes BLACK.
    virtual void addHint(double score, int ncards, Stack& from_stack, Stack* to_stack,
                         const std::string& text_color = {}, std::shared_ptr<const Hint> forced_move = nullptr);
    virtual void computeHints() {}
    // Whether moving `pile` (the top of from_stack, leaving rpile) onto
    // to_stack is worth proposing.
    virtual bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile);
    // Whether all these cards could go to the foundations.
    virtual bool _canDropAllCards(const Stack& from_stack, const StackList& foundations, const CardList& cards);

    Game& game;
    const int level;
    int SCORE_FLIP = 100000;
    int SCORE_DEAL = 0;
    int score_flatten_value;  // level 0 lists whole bands only
    std::string bonus_color;  // chosen by the last pile score; empty for none
    HintList hints;           // the list being filled

protected:
    // The filter that refuses a move the source could simply take back.
    bool cautiousShallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile);

private:
    std::shared_ptr<HintList> finish();
    std::vector<std::unique_ptr<Stack>> clones_;
};

// A score with the colour it is shown in (empty: the default).
struct HintScore {
    double score;
    std::string color;
};

class DefaultHint : public AbstractHint {
public:
    DefaultHint(Game& game, int level) : AbstractHint(game, level) {}

    int BONUS_DROP_CARD = 300;
    int BONUS_SAME_SUIT_MOVE = 200;
    int BONUS_NORMAL_MOVE = 100;
    int BONUS_FLIP_CARD = 1500;
    int BONUS_CREATE_EMPTY_ROW = 9000;
    int BONUS_CAN_DROP_ALL_CARDS = 4000;
    int BONUS_CAN_CREATE_EMPTY_ROW = 2000;

    // r is the source, t the target, pile the moving cards, rpile what stays.
    virtual bool _preferHighRankMoves() const { return false; }
    virtual int _getMoveCardBonus(Stack& r, Stack& t, const CardList& pile, const CardList& rpile);
    virtual int _getFlipSpecialBonus(Stack& r, Stack& t, const CardList& pile, const CardList& rpile);
    virtual int _getMoveSpecialBonus(Stack& r, Stack& t, const CardList& pile, const CardList& rpile);
    virtual HintScore _getMovePileScore(double score, const std::string& color, Stack& r, Stack& t,
                                        const CardList& pile, const CardList& rpile);
    virtual HintScore _getMoveWasteScore(Stack& r, Stack& t, const CardList& pile, const CardList& rpile);
    virtual HintScore _getDropCardScore(Stack& r, Stack& t, int ncards);

    void computeHints() override;
    // Drops to the foundations and pile moves between the rows.
    virtual void step010(const StackList& dropstacks, const StackList& rows);
    virtual std::vector<CardList> step010b_getPiles(Stack& stack);
    virtual void step010_movePile(Stack& r, const CardList& pile, const StackList& rows);
    virtual std::vector<CardList> step020_getPiles(Stack& stack);
    // A card inside a pile that could drop once the cards above it move.
    virtual void step020(const StackList& rows, const StackList& foundations);
    // A card back from a foundation so that a pile can follow it.
    virtual void step030(const StackList& foundations, const StackList& rows, const StackList& dropstacks);
    // A row's top card parked in a reserve.
    virtual void step040(const StackList& rows, const StackList& reservestacks);
    virtual void step050(const StackList& reservestacks, const StackList& rows) {}
};

// Proposes no move that the source could take straight back, and prefers
// moving high cards.
class CautiousDefaultHint : public DefaultHint {
public:
    using DefaultHint::DefaultHint;
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        return cautiousShallMovePile(from_stack, to_stack, pile, rpile);
    }
    bool _preferHighRankMoves() const override { return true; }
};

// Every drop to a foundation scores SCORE, whatever the card: the first drop
// stack that has one gives the hint (a score of 90000 or more ends the search).
template <int SCORE>
class EqualDrops_Hint : public CautiousDefaultHint {
public:
    using CautiousDefaultHint::CautiousDefaultHint;
    HintScore _getDropCardScore(Stack& r, Stack& t, int ncards) override {
        HintScore s = CautiousDefaultHint::_getDropCardScore(r, t, ncards);
        s.score = SCORE;
        return s;
    }
};

// Any face-up card may move with the cards above it: every tail of the
// movable pile is tried, largest first.
class YukonType_Hint : public CautiousDefaultHint {
public:
    using CautiousDefaultHint::CautiousDefaultHint;
    std::vector<CardList> step010b_getPiles(Stack& stack) override;
};

class Yukon_Hint : public YukonType_Hint {
public:
    Yukon_Hint(Game& game, int level);
    // A move whose cards could take cards of the target's pile back in
    // turn earns less.
    HintScore _getMovePileScore(double score, const std::string& color, Stack& r, Stack& t, const CardList& pile,
                                const CardList& rpile) override;
};

// Names by which families state their kind; the parent's behaviour unchanged.
class FreeCellType_Hint : public CautiousDefaultHint {
public:
    using CautiousDefaultHint::CautiousDefaultHint;
};

class KlondikeType_Hint : public DefaultHint {
public:
    using DefaultHint::DefaultHint;
};

class GolfType_Hint : public DefaultHint {
public:
    using DefaultHint::DefaultHint;
};

class SpiderType_Hint : public DefaultHint {
public:
    using DefaultHint::DefaultHint;
};

}  // namespace tavro
