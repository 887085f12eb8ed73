// Row stacks, the fanned piles of the tableau: kinds by building rule, by
// what the player may take off them, and by what an empty row accepts.
// Mixins are templates over the kind they extend.
#pragma once

#include <string>
#include <utility>

#include "engine/core/errors.h"
#include "engine/stacks/openstack.h"

namespace tavro {

// Fills in dir -1 and base_rank ANY_RANK; the cards fan downwards by the
// card set's vertical offset. Gives up its top card and takes none.
class BasicRowStack : public OpenStack {
public:
    BasicRowStack(double x, double y, Game& game, const StackArgs& args = {});
    std::string getHelp() const override;
    // The first stack, other than this one, that takes the top 13 cards
    // (regardless of this row's move rule); games whose foundations take
    // whole runs use it as the rows' drop rule.
    std::pair<Stack*, int> spiderCanDropCards(const StackList& stacks) const;
    ImageRef getReserveBottomImage() const;
};

// Acceptance and moving by a sequence test: the offered run must be a
// sequence and continue the top card; only sequences move.
template <class Base>
class SequenceStack_StackMethods : public Base {
public:
    using Base::Base;

    virtual bool _isSequence(const CardList& cards) const { throw SubclassResponsibility(); }
    virtual bool _isAcceptableSequence(const CardList& cards) const { return _isSequence(cards); }
    virtual bool _isMoveableSequence(const CardList& cards) const { return _isSequence(cards); }

    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        if (!this->basicAcceptsCards(from_stack, cards) || !_isAcceptableSequence(cards)) return false;
        if (this->cards.empty()) return true;
        CardList run{this->cards.back()};
        run.insert(run.end(), cards.begin(), cards.end());
        return _isAcceptableSequence(run);
    }
    bool canMoveCards(const CardList& cards) const override {
        return this->basicCanMoveCards(cards) && _isMoveableSequence(cards);
    }
};

// Fills in max_move and max_accept unlimited.
class SequenceRowStack : public SequenceStack_StackMethods<BasicRowStack> {
public:
    SequenceRowStack(double x, double y, Game& game, const StackArgs& args = {});
    std::string getBaseCard() const override { return _getBaseCard(); }
};

class AC_RowStack : public SequenceRowStack {
public:
    using SequenceRowStack::SequenceRowStack;
    bool _isSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class SC_RowStack : public SequenceRowStack {
public:
    using SequenceRowStack::SequenceRowStack;
    bool _isSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class SS_RowStack : public SequenceRowStack {
public:
    using SequenceRowStack::SequenceRowStack;
    bool _isSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class RK_RowStack : public SequenceRowStack {
public:
    using SequenceRowStack::SequenceRowStack;
    bool _isSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class BO_RowStack : public SequenceRowStack {
public:
    using SequenceRowStack::SequenceRowStack;
    bool _isSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

// At most one card more than there are empty reserves moves at once.
bool freeCellCanMoveCount(const Stack& self, const CardList& cards);

class FreeCell_AC_RowStack : public AC_RowStack {
public:
    using AC_RowStack::AC_RowStack;
    bool canMoveCards(const CardList& cards) const override;
};

class FreeCell_SS_RowStack : public SS_RowStack {
public:
    using SS_RowStack::SS_RowStack;
    bool canMoveCards(const CardList& cards) const override;
};

class FreeCell_RK_RowStack : public RK_RowStack {
public:
    using RK_RowStack::RK_RowStack;
    bool canMoveCards(const CardList& cards) const override;
};

// Build by rank whatever the suits; only runs of the kind's letters move.
class Spider_AC_RowStack : public AC_RowStack {
public:
    using AC_RowStack::AC_RowStack;
    bool _isAcceptableSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class Spider_SS_RowStack : public SS_RowStack {
public:
    using SS_RowStack::SS_RowStack;
    bool _isAcceptableSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class Spider_SC_RowStack : public SC_RowStack {
public:
    using SC_RowStack::SC_RowStack;
    bool _isAcceptableSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class Spider_BO_RowStack : public BO_RowStack {
public:
    using BO_RowStack::BO_RowStack;
    bool _isAcceptableSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

// Any face-up cards move; only the first moved card must join the top card.
// Fills in max_move and max_accept unlimited.
class Yukon_AC_RowStack : public BasicRowStack {
public:
    Yukon_AC_RowStack(double x, double y, Game& game, const StackArgs& args = {});
    // Whether c2 may lie on c1.
    virtual bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    bool canMoveCards(const CardList& cards) const override { return basicCanMoveCards(cards); }
    std::string getBaseCard() const override { return _getBaseCard(); }
    std::string getHelp() const override;

protected:
    // The help for the kind's letters (AC: "by alternate color").
    std::string yukonHelp(const char* up, const char* down) const;
    bool joinsByRank(const AbstractCard& c1, const AbstractCard& c2) const;
};

class Yukon_SS_RowStack : public Yukon_AC_RowStack {
public:
    using Yukon_AC_RowStack::Yukon_AC_RowStack;
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override;
    std::string getHelp() const override;
};

class Yukon_SC_RowStack : public Yukon_AC_RowStack {
public:
    using Yukon_AC_RowStack::Yukon_AC_RowStack;
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override;
    std::string getHelp() const override;
};

class Yukon_RK_RowStack : public Yukon_AC_RowStack {
public:
    using Yukon_AC_RowStack::Yukon_AC_RowStack;
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override;
    std::string getHelp() const override;
};

class Yukon_BO_RowStack : public Yukon_AC_RowStack {
public:
    using Yukon_AC_RowStack::Yukon_AC_RowStack;
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override;
    std::string getHelp() const override;
};

// An empty row takes only a run that starts with a King.
class KingAC_RowStack : public AC_RowStack {
public:
    KingAC_RowStack(double x, double y, Game& game, const StackArgs& args = {});
};

class KingSS_RowStack : public SS_RowStack {
public:
    KingSS_RowStack(double x, double y, Game& game, const StackArgs& args = {});
};

class KingRK_RowStack : public RK_RowStack {
public:
    KingRK_RowStack(double x, double y, Game& game, const StackArgs& args = {});
};

// One card at a time, up or down whatever dir says. Fills in max_move 1 and
// max_accept 1.
class UD_RowStackBase : public SequenceRowStack {
public:
    UD_RowStackBase(double x, double y, Game& game, const StackArgs& args = {});
};

class UD_SC_RowStack : public UD_RowStackBase {
public:
    using UD_RowStackBase::UD_RowStackBase;
    bool _isSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class UD_AC_RowStack : public UD_RowStackBase {
public:
    using UD_RowStackBase::UD_RowStackBase;
    bool _isSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class UD_SS_RowStack : public UD_RowStackBase {
public:
    using UD_RowStackBase::UD_RowStackBase;
    bool _isSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class UD_RK_RowStack : public UD_RowStackBase {
public:
    using UD_RowStackBase::UD_RowStackBase;
    bool _isSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

class UD_BO_RowStack : public UD_RowStackBase {
public:
    using UD_RowStackBase::UD_RowStackBase;
    bool _isSequence(const CardList& cards) const override;
    std::string getHelp() const override;
};

// The pile that may move at once through the free cells and free rows:
// (empty reserves + 1), doubled for every empty row other than the target,
// unless an empty row takes only some cards.
int superMoveMaxMove(const Stack& self, int to_stack_ncards);
// The number of same-suit runs in cards; 0 for none.
int numSameSuitRuns(const CardList& cards);

template <class Base>
class SuperMoveStack_StackMethods : public Base {
public:
    using Base::Base;

    virtual int _getMaxMove(int to_stack_ncards) const { return superMoveMaxMove(*this, to_stack_ncards); }
    int _getNumSSSeq(const CardList& cards) const { return numSameSuitRuns(cards); }

    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        return Base::acceptsCards(from_stack, cards) &&
               static_cast<int>(cards.size()) <= _getMaxMove(static_cast<int>(this->cards.size()));
    }
    bool canMoveCards(const CardList& cards) const override {
        return Base::canMoveCards(cards) && static_cast<int>(cards.size()) <= _getMaxMove(1);
    }
};

class SuperMoveSS_RowStack : public SuperMoveStack_StackMethods<SS_RowStack> {
public:
    using SuperMoveStack_StackMethods<SS_RowStack>::SuperMoveStack_StackMethods;
};

class SuperMoveAC_RowStack : public SuperMoveStack_StackMethods<AC_RowStack> {
public:
    using SuperMoveStack_StackMethods<AC_RowStack>::SuperMoveStack_StackMethods;
};

class SuperMoveRK_RowStack : public SuperMoveStack_StackMethods<RK_RowStack> {
public:
    using SuperMoveStack_StackMethods<RK_RowStack>::SuperMoveStack_StackMethods;
};

class SuperMoveSC_RowStack : public SuperMoveStack_StackMethods<SC_RowStack> {
public:
    using SuperMoveStack_StackMethods<SC_RowStack>::SuperMoveStack_StackMethods;
};

class SuperMoveBO_RowStack : public SuperMoveStack_StackMethods<BO_RowStack> {
public:
    using SuperMoveStack_StackMethods<BO_RowStack>::SuperMoveStack_StackMethods;
};

}  // namespace tavro
