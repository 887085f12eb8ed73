// The talon, the face-down stock a game deals from, with its rounds and
// redeal marker; the deal mixins that move cards out of a stack and gather
// them back; and the talon kinds that differ in when and what they deal.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/stackwrapper.h"
#include "engine/host/geometry.h"
#include "engine/stacks/stack.h"

namespace tavro {

// Arguments of a row deal; unset rows stand for the game's rows.
struct DealRowArgs {
    std::optional<StackList> rows{};
    int flip = 1;
    int reverse = 0;
    int frames = -1;
    bool sound = false;
};

// Arguments of gathering the rows back into the talon for the next round.
struct RedealArgs {
    std::optional<StackList> rows{};
    bool sound = false;
    bool shuffle = false;
    bool reverse = false;
    int frames = 0;
};

// The work of the mixins, on the stack they are mixed into.
namespace deal_detail {
StackList rowsToDeal(const Stack& self, const std::optional<StackList>& rows, bool avail);
void startDealSound(Stack& self, bool sound, int frames);
void stopDealSound(Stack& self, bool sound);
int dealToStacks(Stack& self, const StackList& stacks, int flip, int reverse, int frames);
int dealToStacksOrFoundations(Stack& self, const StackList& stacks, int flip, int reverse, int frames, int rank);
void dealBaseCards(Stack& self, const CardList& base_cards, int ncards, int frames, int update_saveinfo);
AbstractCard* dealSingleBaseCard(Stack& self, const CardList& base_cards, int frames, int update_saveinfo);
int redeal(Stack& self, const std::optional<StackList>& rows, bool reverse, int frames);
int redealCards(Stack& self, const RedealArgs& args);
}  // namespace deal_detail

// Deals one card from this stack to each of a row of stacks.
template <class Base>
class DealRow_StackMethods : public Base {
public:
    using Base::Base;

    // The talon must hold a card for every stack.
    int dealRow(const DealRowArgs& args = {}) { return dealRowOf(args, false); }
    // With fewer cards than stacks only the first stacks receive one.
    int dealRowAvail(const DealRowArgs& args = {}) { return dealRowOf(args, true); }
    // The primitive the row deals call; a game's talon may deal by
    // dealToStacksOrFoundations instead.
    virtual int dealToStacks(const StackList& stacks, int flip = 1, int reverse = 0, int frames = -1) {
        return deal_detail::dealToStacks(*this, stacks, flip, reverse, frames);
    }
    // Face-up cards of the rank (negative: the first foundation's base rank)
    // go to the first foundation that takes them, and the stack gets the next card.
    int dealToStacksOrFoundations(const StackList& stacks, int flip = 1, int reverse = 0, int frames = -1,
                                  int rank = -1) {
        return deal_detail::dealToStacksOrFoundations(*this, stacks, flip, reverse, frames, rank);
    }

private:
    int dealRowOf(const DealRowArgs& args, bool avail) {
        deal_detail::startDealSound(*this, args.sound, args.frames);
        const int n = this->dealToStacks(deal_detail::rowsToDeal(*this, args.rows, avail), args.flip,
                                         args.reverse, args.frames);
        deal_detail::stopDealSound(*this, args.sound);
        return n;
    }
};

// The opening deal of base cards that fix the foundations' base rank.
template <class Base>
class DealBaseCard_StackMethods : public Base {
public:
    using Base::Base;

    CardList base_cards;  // must be empty when base cards are dealt

    // ncards cards one by one to empty foundations, each fixing its
    // foundation's base_rank (kept in the save info when asked).
    void dealBaseCards(int ncards = 1, int frames = -1, int update_saveinfo = 1) {
        deal_detail::dealBaseCards(*this, base_cards, ncards, frames, update_saveinfo);
    }
    // The top card to a foundation; its rank becomes every foundation's base_rank.
    AbstractCard* dealSingleBaseCard(int frames = -1, int update_saveinfo = 1) {
        return deal_detail::dealSingleBaseCard(*this, base_cards, frames, update_saveinfo);
    }
};

// Gathering the rows back into the empty stack for the next round.
template <class Base>
class RedealCards_StackMethods : public Base {
public:
    using Base::Base;

    // Every card of rows into this empty stack, face down; the number
    // gathered. A talon may gather at a pace of its own.
    virtual int _redeal(const std::optional<StackList>& rows = {}, bool reverse = false, int frames = 0) {
        return deal_detail::redeal(*this, rows, reverse, frames);
    }
    // Gathers, then an optional shuffle, the next round and the game's
    // redeal hook; 0 when there was nothing to gather.
    int redealCards(const RedealArgs& args = {}) { return deal_detail::redealCards(*this, args); }
};

class TalonStack : public DealBaseCard_StackMethods<DealRow_StackMethods<Stack>> {
public:
    // Takes max_rounds (default 1) and num_deal (default 1) out of the settings;
    // the capabilities go to Stack unchanged, so the player can neither take
    // cards from a talon nor put cards on it.
    TalonStack(double x, double y, Game& game, const StackArgs& args = {});

    int round = 1;
    int max_rounds = 1;  // redeals + 1; UNLIMITED_REDEALS or VARIABLE_REDEALS
    int num_deal = 1;
    // Where the redeal marker goes: above top_bottom, the image at the card
    // place's centre, the text just above its lower edge.
    struct InitRedeal {
        CanvasItem* top_bottom = nullptr;
        Point img_coord;
        Point txt_coord;
    } init_redeal;

    void resetGame() override;
    void assertStack() override;
    // Both deal through the game, with sound; the number of cards dealt.
    int clickHandler(const Event* event) override;
    int rightclickHandler(const Event* event) override;
    virtual bool canDealCards() const { return !cards.empty(); }
    // One deal; the base kind deals nothing. Returns the number of cards dealt.
    virtual int dealCards(bool sound = false) { return 0; }
    // Takes every card off every stack of the game.
    void removeAllCards();
    void updateText() override { updateText(true, true); }
    // The card count, then the round text and the redeal marker.
    void updateText(bool update_rounds, bool update_redeal);
    // Shows the marker image that matches canDealCards.
    void updateRedealImage();
    void prepareView() override;
    void resize(double xf, double yf, double widthpad = 0, double heightpad = 0) override;
    ImageRef getBottomImage() const override;
    // (no further deal, can deal); null where the application has none.
    std::array<ImageRef, 2> getRedealImages() const;
    std::string getHelp() const override;

protected:
    static StackArgs withoutTalonArgs(StackArgs args);
    // Makes the marker image and text afresh for the current card size.
    void buildRedealMarker();
};

// Never deals by click or automatic play; the game deals from it by its own rule.
class AutoDealTalonStack : public TalonStack {
public:
    using TalonStack::TalonStack;
    bool canDealCards() const override { return false; }
};

// A card to each row per deal.
class DealRowTalonStack : public TalonStack {
public:
    using TalonStack::TalonStack;
    int dealCards(bool sound = false) override;
};

// A card to the first row per deal.
class DealFirstRowTalonStack : public TalonStack {
public:
    using TalonStack::TalonStack;
    int dealCards(bool sound = false) override;
};

// Used only for the opening deal: no bindings, no bottom image.
class InitialDealTalonStack : public TalonStack {
public:
    using TalonStack::TalonStack;
    void initBindings() override {}
    ImageRef getBottomImage() const override { return nullptr; }
};

// Each deal gathers the rows back for the next round, while rounds remain
// and the game is not won.
class RedealTalonStack : public RedealCards_StackMethods<TalonStack> {
public:
    using RedealCards_StackMethods<TalonStack>::RedealCards_StackMethods;
    bool canDealCards() const override;
    int dealCards(bool sound = false) override;
};

// Each deal gathers the rows into the game's first internal stack (which
// must be empty) and deals them out again four to a row from the first row
// on, any cards over four per row going one more to the first rows. Holds
// no cards between deals; counts a round only when it gathered cards.
class Cruel_Talon : public TalonStack {
public:
    using TalonStack::TalonStack;
    bool canDealCards() const override;
    // The number of cards dealt out again; the sound flag is not used.
    int dealCards(bool sound = false) override;
};

// Deals a row; an empty talon first gathers the rows for the next round.
class DealRowRedealTalonStack : public RedealCards_StackMethods<TalonStack> {
public:
    using RedealCards_StackMethods<TalonStack>::RedealCards_StackMethods;
    // The stacks the kind deals to and gathers from: the game's rows.
    virtual StackList dealingRows() const;
    bool canDealCards() const override { return canDealCards(dealingRows()); }
    bool canDealCards(const StackList& rows) const;
    int dealCards(bool sound = false) override { return dealCards(sound, dealingRows(), false); }
    int dealCards(bool sound, const StackList& rows, bool shuffle);
    int shuffleAndDealCards(bool sound = false) { return dealCards(sound, dealingRows(), true); }
    int shuffleAndDealCards(bool sound, const StackList& rows) { return dealCards(sound, rows, true); }
};

class DealFirstRowRedealTalonStack : public DealRowRedealTalonStack {
public:
    using DealRowRedealTalonStack::DealRowRedealTalonStack;
    StackList dealingRows() const override;
};

class DealReserveRedealTalonStack : public DealRowRedealTalonStack {
public:
    using DealRowRedealTalonStack::DealRowRedealTalonStack;
    StackList dealingRows() const override;
};

// Refuses to deal while any row is empty.
class SpiderTalonStack : public DealRowRedealTalonStack {
public:
    using DealRowRedealTalonStack::DealRowRedealTalonStack;
    bool canDealCards() const override;
    using DealRowRedealTalonStack::canDealCards;
};

// Deals only to the rows that hold cards (to the first row when none
// does), and never gathers.
class GroundsForADivorceTalonStack : public DealRowRedealTalonStack {
public:
    using DealRowRedealTalonStack::DealRowRedealTalonStack;
    using DealRowRedealTalonStack::dealCards;
    int dealCards(bool sound = true) override;
};

// Deals num_deal cards onto its waste; when empty, turns the waste over for
// the next round.
class WasteTalonStack : public TalonStack {
public:
    // max_rounds must be given; waste defaults to the game's waste, bound
    // when the stack is prepared.
    WasteTalonStack(double x, double y, Game& game, const StackArgs& args);

    Stack* waste = nullptr;

    void prepareStack() override;
    bool canDealCards() const override;
    int dealCards(bool sound = false) override { return dealCards(sound, false); }
    virtual int dealCards(bool sound, bool shuffle);
    int shuffleAndDealCards(bool sound = false) { return dealCards(sound, true); }

private:
    static StackArgs withoutWaste(StackArgs args);
};

// Its top card always lies face up: it can be seen but not taken.
class FaceUpWasteTalonStack : public WasteTalonStack {
public:
    using WasteTalonStack::WasteTalonStack;
    using WasteTalonStack::dealCards;
    bool canFlipCard() const override;
    // Turns the new top card up, then the game's refill rule.
    void fillStack() override;
    int dealCards(bool sound, bool shuffle) override;
};

// Never deals: its face-up top card is played like that of an open stack.
// The talon gives the click, texts, help and marker; the open stack the
// acceptance, moving, dropping and the release of a drag.
class OpenTalonStack : public TalonStack {
public:
    // Fills in max_move 1.
    OpenTalonStack(double x, double y, Game& game, const StackArgs& args = {});

    bool canDealCards() const override { return false; }
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    bool canMoveCards(const CardList& cards) const override;
    bool canFlipCard() const override;
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override;
    void fillStack() override;
    int clickHandler(const Event* event) override;
    int doubleclickHandler(const Event* event) override;
    void releaseHandler(const Event* event, const GameDrag& drag, bool sound = true) override;
    int quickPlayHandler(const Event* event, const StackList* from_stacks = nullptr,
                         const StackList* to_stacks = nullptr);
};

// An open talon whose right click is also that of an open stack: what a
// double click does, else quick play.
class OpenClickTalonStack : public OpenTalonStack {
public:
    using OpenTalonStack::OpenTalonStack;
    int rightclickHandler(const Event* event) override;
};

// The talon that `kind` makes at (x, y); a kind that makes no talon is a
// programming error.
TalonStack& talonAt(Game& game, const StackFactory& kind, double x, double y, const StackArgs& args = {});

}  // namespace tavro
