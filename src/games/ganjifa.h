// The Ganjifa games: round cards in ten suits (the Dashavatara deck) or eight
// (the Mughal deck) of twelve ranks each, Ace to 10, the Pradhan and the Raja.
// The first half of a deck's suits are the strong ones. Both decks play the
// same families of games, so the stack kinds and the family bases here serve
// both and read the deck's size from the game; the Mughal games only turn
// their knobs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/core/stackwrapper.h"
#include "engine/view/layout.h"
#include "games/basecard.h"
#include "games/braid.h"
#include "games/klondike.h"

namespace tavro {

class GameManager;

namespace ganjifa {

inline constexpr int PRADHAN = 10;
inline constexpr int RAJA = 11;
inline constexpr int RANKS_PER_SUIT = 12;

// The rank names as the games' texts write them: "Ace", "2" ... "10",
// "Pradhan", "Raja".
const std::vector<std::string>& RANKS();

// The suits of the game's deck; the first half of them are strong.
int suitCount(const Game& game);
// 0 for a card of a strong suit, 1 for a weak one.
int force(const Game& game, const AbstractCard& card);

// The highlight rules of the Ganjifa games beside the engine's: ranks one
// apart with the parity of the colour value differing, with the forces
// differing, of one suit round the Raja to the Ace, and of one suit three
// ranks apart.
bool highlightColorParity(const Stack& s1, const AbstractCard& c1, const Stack& s2, const AbstractCard& c2);
bool highlightForce(const Stack& s1, const AbstractCard& c1, const Stack& s2, const AbstractCard& c2);
bool highlightSuitWrap(const Stack& s1, const AbstractCard& c1, const Stack& s2, const AbstractCard& c2);
bool highlightSuitByThree(const Stack& s1, const AbstractCard& c1, const Stack& s2, const AbstractCard& c2);

// What a stack's description says of its base card, by the Ganjifa ranks'
// names ("Base card - Raja."); the engine's words outside them.
std::string baseCardText(const Stack& stack);

}  // namespace ganjifa

// An engine kind whose description names its base card by the Ganjifa ranks.
template <class Base>
class GanjifaBaseCard_StackMethods : public Base {
public:
    using Base::Base;
    std::string getBaseCard() const override { return ganjifa::baseCardText(*this); }
};

// ---------------------------------------------------------------------------
// Stack kinds

// A Ganjifa pile: any face-up run may be picked up, and the four row kinds
// below decide what it takes. Fills in max_move, max_accept and max_cards
// unlimited, base_rank 0 (an Ace, which no row kind lets start a row) and
// dir -1; its cards fan down by the card set's vertical offset.
class Dashavatara_OpenStack : public OpenStack {
public:
    Dashavatara_OpenStack(double x, double y, Game& game, const StackArgs& args = {});

    // Each card's rank steps by dir (the stack's own for 0) from the one
    // below, with no wrap; a single card always passes.
    bool isRankSequence(const CardList& cards, int dir = 0) const;
    // ... and the suits' parities differ (Fish and Tortoise alternate).
    bool isAlternateColorSequence(const CardList& cards, int dir = 0) const;
    // ... and the forces differ.
    bool isAlternateForceSequence(const CardList& cards, int dir = 0) const;
    bool isSuitSequence(const CardList& cards, int dir = 0) const;
    int _getForce(const AbstractCard& card) const;

    // The pair test of the row kind: whether c2 may lie on c1.
    virtual bool _isSequence(const CardList& cards) const { return isRankSequence(cards); }
    // A run that is a sequence of the kind, continuing the top card; an empty
    // row takes a run headed by a Raja, or any run with base rank ANY_RANK.
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    // Any face-up run may be picked up, but only a sequence of the kind can
    // land anywhere: the pile the hints and quick play weigh is the longest
    // such run from the top.
    CardList getPile() override;
    std::string getBaseCard() const override { return ganjifa::baseCardText(*this); }

private:
    template <class Pair>
    bool stepsBy(const CardList& cards, int dir, Pair pair) const;
};

struct Dashavatara_AC_RowStack : Dashavatara_OpenStack {
    using Dashavatara_OpenStack::Dashavatara_OpenStack;
    bool _isSequence(const CardList& cards) const override { return isAlternateColorSequence(cards); }
    std::string getHelp() const override;
};
struct Dashavatara_AF_RowStack : Dashavatara_OpenStack {
    using Dashavatara_OpenStack::Dashavatara_OpenStack;
    bool _isSequence(const CardList& cards) const override { return isAlternateForceSequence(cards); }
    std::string getHelp() const override;
};
struct Dashavatara_RK_RowStack : Dashavatara_OpenStack {
    using Dashavatara_OpenStack::Dashavatara_OpenStack;
    std::string getHelp() const override;
};
struct Dashavatara_SS_RowStack : Dashavatara_OpenStack {
    using Dashavatara_OpenStack::Dashavatara_OpenStack;
    bool _isSequence(const CardList& cards) const override { return isSuitSequence(cards); }
    std::string getHelp() const override;
};

// A row of a circle: down in suit one card at a time, its cards nearly
// squared (a pixel apart). Fills in max_accept 1 and max_move 1.
class Circles_RowStack : public SS_RowStack {
public:
    Circles_RowStack(double x, double y, Game& game, const StackArgs& args = {});
};

// The braid games' foundations: the Braid's, round twelve ranks.
class Journey_Foundation : public Braid_Foundation {
public:
    Journey_Foundation(double x, double y, Game& game, const StackArgs& args = {});
    std::string getBaseCard() const override { return ganjifa::baseCardText(*this); }
};

// A braid that swings left and right as it runs down: x steps of
// xoffset × sin(1 + 0.9 i) (cos for the Mughal braids), y steps of the card
// set's vertical offset times yfactor.
class Journey_BraidStack : public OpenStack {
public:
    Journey_BraidStack(double x, double y, Game& game, int xoffset, double yfactor, bool cosine = false);
    static std::vector<double> xSteps(int xoffset, bool cosine);
};

// What the braid cells read of their game: the two braids.
struct JourneyBraids {
    virtual ~JourneyBraids() = default;
    Stack* braidstrong = nullptr;
    Stack* braidweak = nullptr;
};

// A cell beside the braids: refilled from its own braid as soon as a move
// empties it, from the other one when its own is out.
class Journey_BraidCell : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    void fillStack() override;
    ImageRef getBottomImage() const override { return _getBraidBottomImage(); }

protected:
    virtual bool strong() const = 0;
};
struct Journey_StrongStack : Journey_BraidCell {
    using Journey_BraidCell::Journey_BraidCell;
    bool strong() const override { return true; }
};
struct Journey_WeakStack : Journey_BraidCell {
    using Journey_BraidCell::Journey_BraidCell;
    bool strong() const override { return false; }
};

// A free cell for the waste's cards only.
class Journey_ReserveStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    ImageRef getBottomImage() const override { return _getTalonBottomImage(); }
};

// A tableau of the game Dashavatara: its base rank, then +3, +6 and +9 of the
// same suit. A tableau dealt a card of another rank takes nothing until that
// card has gone. Fills in dir 3, max_move 99, max_accept 1, max_cards 4.
class Dashavatara_TableauStack : public Dashavatara_OpenStack {
public:
    Dashavatara_TableauStack(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    std::string getHelp() const override;
    ImageRef getBottomImage() const override { return _getLetterImage(); }
};

// One card, and only while the talon still deals.
class Dashavatara_ReserveStack : public ReserveStack {
public:
    Dashavatara_ReserveStack(double x, double y, Game& game, const StackArgs& args = {});
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
};

// The rows the talon deals to: they take a card only once the talon is out,
// and only when empty.
class Dashavatara_RowStack : public BasicRowStack {
public:
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override;
    bool canMoveCards(const CardList&) const override { return true; }
    ImageRef getBottomImage() const override { return _getTalonBottomImage(); }
};

// ---------------------------------------------------------------------------
// The family bases

// The Dashavatara deck's game: cards of one suit one rank apart match.
class AbstractDashavataraGame : public Game {
public:
    explicit AbstractDashavataraGame(const GameInfo& gi) : Game(gi) {
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

// The Klondike table of a Ganjifa deck: a row per suit, the foundations in
// two lines, built up by suit from the Ace and never given back unless a
// variant says so. Variants set the Klondike knobs and the row kind.
class Matsya : public Klondike {
public:
    explicit Matsya(const GameInfo& gi);

protected:
    // Foundations that give back up to max_move cards.
    static StackFactory foundations(int max_move);
};

// All the cards dealt to two lines of rows between the foundations, with
// free cells in the bottom corners.
struct BalaramaKnobs {
    int rows = 16;
    int reserves = 4;
    int base_rank = ANY_RANK;
    // The rows are the deck's 12 ranks long at most.
    int max_cards = 12;
    // The frames of the dealt cards' animation; -1 the engine's.
    int frames = 3;
};

class Balarama : public AbstractDashavataraGame {
public:
    explicit Balarama(const GameInfo& gi);
    void createGame() override;
    void startGame() override;

protected:
    BalaramaKnobs knobs;
};

// No foundations: each row is to hold one suit from the Raja down.
struct TenAvatarsKnobs {
    int cells_right = 6;   // free cells down the right edge
    int cells_bottom = 6;  // then along the bottom line leftwards
    double width = 11;     // in card steps, beside 3 margins
};

class TenAvatars : public AbstractDashavataraGame {
public:
    explicit TenAvatars(const GameInfo& gi);
    void createGame() override;
    void startGame() override;
    bool isGameWon() const override;

protected:
    TenAvatarsKnobs knobs;
};

// Rows in rings round the centre, foundations down both edges.
struct CircleRow {
    double a, b;
};
struct CirclesKnobs {
    std::vector<CircleRow> rings;
    // The rows' horizontal unit beyond a card step, in margins, and whether
    // the rows are kept between the foundation columns.
    int x_margins = 0;
    bool clamp = false;
    // The frames of the last round's animation; -1 the engine's.
    int frames = 3;
};

class DashavataraCircles : public AbstractDashavataraGame {
public:
    explicit DashavataraCircles(const GameInfo& gi);
    void createGame() override;
    void startGame() override;

protected:
    CirclesKnobs knobs;
};

// Two braids feed a cell beside each suit's line; the foundations build from
// the base card's rank up or down round the suit.
struct JourneyKnobs {
    int braid_cards = 15;
    double braid_offset = 1;
    // The strong braid's x beyond the foundations, and the weak one's beyond it, in card steps.
    double braid_x = 2.15;
    double braid_gap = 1.7;
    // The Mughal braids swing by the cosine.
    bool cosine = false;
};

class Journey : public BaseCard_GameMethods<AbstractDashavataraGame>, public JourneyBraids {
public:
    explicit Journey(const GameInfo& gi);
    void createGame() override;
    void startGame() override;
    void updateText() override;
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

protected:
    JourneyKnobs knobs;
    // The height of the table below the top margin: room for the suit lines
    // and the braids.
    virtual double tableHeight(const Layout& l) const;
};

// Every Raja after the first card opens the next row; rows reach down and
// then run sideways, and an emptied row stays empty.
struct HiranyakshaKnobs {
    int rows = 11;
    int reserves = 10;
};

class Hiranyaksha : public AbstractDashavataraGame {
public:
    explicit Hiranyaksha(const GameInfo& gi);
    void createGame() override;
    void startGame() override;
    // The dragged card goes to the stack whose top card is nearest, since a
    // long row's cards run far from its place.
    Stack* _getClosestStack(int cx, int cy, const StackList& stacks, const Stack* dragstack) override;
    bool shallHighlightMatch(const Stack& s1, const AbstractCard& c1, const Stack& s2,
                             const AbstractCard& c2) const override;

protected:
    HiranyakshaKnobs knobs;
};

// Three lines of tableaux per suit, each building its base rank by threes,
// fed from a row the talon deals to.
class Dashavatara : public Game {
public:
    explicit Dashavatara(const GameInfo& gi);
    StackList tableaux;
    void createGame() override;
    void startGame() override;
    void fillStack(Stack& stack) override;
    bool isGameWon() const override;
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
};

void registerDashavataraGames(GameManager& gm);

}  // namespace tavro
