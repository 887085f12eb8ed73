// The foundations, the open stacks on which a game is won: their common base
// and the kinds by building rule, with the Spider foundations that take a
// whole run at once.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/stacks/openstack.h"

namespace tavro {

// The `suit` of the named settings is the foundation's suit argument: the
// kinds derive their capabilities from it.
class AbstractFoundationStack : public OpenStack {
public:
    // Fills in suit and base_suit = the suit, base_rank ACE, dir 1,
    // max_accept 1, max_cards 13. A suit must be given.
    AbstractFoundationStack(double x, double y, Game& game, const StackArgs& args = {});

    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override { return {nullptr, 0}; }
    int clickHandler(const Event* event) override { return 0; }
    // Quick play alone, when the option allows it.
    int rightclickHandler(const Event* event) override;
    // Between the drop stacks and the foundations, both ways.
    int quickPlayHandler(const Event* event, const StackList* from_stacks = nullptr,
                         const StackList* to_stacks = nullptr) override;
    std::string getBaseCard() const override { return _getBaseCard(); }
    // Flags and shades the stack once it holds max_cards cards.
    void closeStack() override;
    ImageRef getBottomImage() const override;
    std::string getHelp() const override;

protected:
    // The constructor of the kinds: suit is the suit argument, caps the
    // settings without it.
    AbstractFoundationStack(double x, double y, Game& game, int suit, const StackArgs& caps);
    // The suit argument out of named settings, and the settings without it.
    static int suitArg(const StackArgs& args, bool required);
    static StackArgs withoutSuit(StackArgs args);
    // Help by direction, from the texts for up, down and same rank.
    std::string helpByDir(const char* up, const char* down) const;
};

// Builds up in the foundation's suit.
class SS_FoundationStack : public AbstractFoundationStack {
public:
    SS_FoundationStack(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    std::string getHelp() const override;

protected:
    SS_FoundationStack(double x, double y, Game& game, int suit, const StackArgs& caps);
    // The first offered card continues the top card by rank (dir, mod).
    bool continuesRank(const CardList& cards) const;
};

// Up by suit in a deck stripped to the Ace and Seven to King: the Ace is
// followed by the Seven. Games pass max_cards 8.
class DieRussische_Foundation : public SS_FoundationStack {
public:
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    // `next` follows `top` one step in `dir`, an Ace counting as the Six.
    static bool follows(const AbstractCard& top, const AbstractCard& next, int dir, int mod);
};

// Rank only; the suit argument is ignored.
class RK_FoundationStack : public SS_FoundationStack {
public:
    RK_FoundationStack(double x, double y, Game& game, const StackArgs& args = {});
    std::string getHelp() const override;
};

// Starts with the foundation's suit, then alternate colours.
class AC_FoundationStack : public SS_FoundationStack {
public:
    AC_FoundationStack(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    std::string getHelp() const override;
};

// Starts with the foundation's suit, then the same colour.
class SC_FoundationStack : public SS_FoundationStack {
public:
    SC_FoundationStack(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    std::string getHelp() const override;
};

// Starts with the foundation's suit, then any suit but the top card's.
class BO_FoundationStack : public SS_FoundationStack {
public:
    BO_FoundationStack(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    std::string getHelp() const override;
};

// Takes one whole run of 13 cards, King down to Ace, and never gives it back.
class Spider_SS_Foundation : public AbstractFoundationStack {
public:
    // Fills in dir -1, base_rank KING, min_accept and max_accept 13,
    // max_move 0; the suit defaults to ANY_SUIT.
    Spider_SS_Foundation(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;

protected:
    virtual bool _isRun(const CardList& cards) const;
};

class Spider_AC_Foundation : public Spider_SS_Foundation {
public:
    using Spider_SS_Foundation::Spider_SS_Foundation;

protected:
    bool _isRun(const CardList& cards) const override;
};

class Spider_SC_Foundation : public Spider_SS_Foundation {
public:
    using Spider_SS_Foundation::Spider_SS_Foundation;

protected:
    bool _isRun(const CardList& cards) const override;
};

class Spider_RK_Foundation : public Spider_SS_Foundation {
public:
    using Spider_SS_Foundation::Spider_SS_Foundation;

protected:
    bool _isRun(const CardList& cards) const override;
};

class Spider_BO_Foundation : public Spider_SS_Foundation {
public:
    using Spider_SS_Foundation::Spider_SS_Foundation;

protected:
    bool _isRun(const CardList& cards) const override;
};

// The foundations may start with any rank the kind accepts, but all with the
// same one: `VaryFoundation_StackMethods<SS_FoundationStack>`.
bool varyAcceptsFirstCard(const Stack& self, const CardList& cards);
std::string varyBaseCardText(const Stack& self);

template <class Base>
class VaryFoundation_StackMethods : public Base {
    static_assert(std::is_base_of_v<AbstractFoundationStack, Base> &&
                      !std::is_same_v<Base, AbstractFoundationStack>,
                  "the rule needs the acceptance of a foundation kind");

public:
    using Base::Base;

    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        return varyAcceptsCards(from_stack, cards);
    }
    std::string getBaseCard() const override { return varyGetBaseCard(); }

    // The kind's own acceptance; on an empty foundation the first card must
    // also have the rank of the bottom card of the first foundation that
    // holds cards.
    bool varyAcceptsCards(const Stack* from_stack, const CardList& cards) const {
        if (!Base::acceptsCards(from_stack, cards)) return false;
        return !this->cards.empty() || varyAcceptsFirstCard(*this, cards);
    }
    std::string varyGetBaseCard() const { return varyBaseCardText(*this); }
};

}  // namespace tavro
