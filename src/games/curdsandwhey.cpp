// Building games of one module: the Curds and Whey group (rows that take a
// card of the same rank as well as the next lower one; complete suits are the
// goal), the Dumfries group with its open talon, and the small games of
// German Patience, Trusty Twelve, Glacier, Eight Packs and Fire and Ice.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/hint/hint.h"
#include "engine/host/host.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {
namespace {

// A run of one suit, or a group of one rank, moves as a unit.
bool suitRunOrRankGroup(const CardList& cs) { return isSameSuitSequence(cs) || isRankSequence(cs, 8192, 0); }

struct CurdsAndWhey_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    // Checks run in order: the base checks first, then an empty row takes whatever passed them,
    // and only then is the moving pile's first card compared with the row's top card.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        const AbstractCard &top = *cards.back(), &first = *cs.front();
        // With the seven of hearts on top, this takes any seven, or the six of hearts, since the
        // row's top must be exactly one rank above the first card laid on it.
        return top.rank == first.rank || (top.suit == first.suit && top.rank == first.rank + 1);
    }
    // A pile leaves the row only as one unit, such as 9-8-7 of spades or three fives of mixed
    // suits, so a mixed run of suits and ranks never moves together.
    bool canMoveCards(const CardList& cs) const override { return suitRunOrRankGroup(cs); }
    std::string getHelp() const override { return _("Tableau. Build down by suit or of the same rank."); }
};

// Down in any suit, or of the same rank.
struct Arachnida_RowStack : CurdsAndWhey_RowStack {
    using CurdsAndWhey_RowStack::CurdsAndWhey_RowStack;
    // Suit is ignored here, so the seven of hearts takes any seven or any six. Moves still follow
    // the inherited rule: a one-suit run or a group of one rank.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        const int top = cards.back()->rank, first = cs.front()->rank;
        return top == first || top == first + 1;
    }
};

// An open talon whose top card is clicked, double-clicked and right-clicked
// as that of an open stack.
struct Open_TalonStack : OpenClickTalonStack {
    using OpenClickTalonStack::OpenClickTalonStack;
};

// Adds nothing to Open_TalonStack; it gives Dumfries a talon kind of its own.
struct Dumfries_TalonStack : Open_TalonStack {
    using Open_TalonStack::Open_TalonStack;
};

// Adds nothing to Open_TalonStack; it gives Up and Up a talon kind of its own.
struct UpAndUp_TalonStack : Open_TalonStack {
    using Open_TalonStack::Open_TalonStack;
};

// Down in alternate colours or of the same rank; a single card or the whole row moves.
struct Dumfries_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        const AbstractCard &top = *cards.back(), &first = *cs.front();
        // The colour test covers both cases, so even a card of the same rank must be of the other
        // colour: a red seven takes a black seven or a black six, never a red one.
        return top.color != first.color && (top.rank == first.rank || top.rank == first.rank + 1);
    }
    // The check looks only at the count: a pile of two or more cards moves only when it is the
    // whole row.
    bool canMoveCards(const CardList& cs) const override { return cs.size() == 1 || cs.size() == cards.size(); }
};

// Only a whole row moves.
struct FourPacks_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    // The base move checks still hold, and on top of them the pile must be every card of the row.
    bool canMoveCards(const CardList& cs) const override {
        return basicCanMoveCards(cs) && cs.size() == cards.size();
    }
};

// A row's last card onto another row, better onto a longer one.
class TrustyTwelve_Hint : public AbstractHint {
public:
    using AbstractHint::AbstractHint;
    // Only rows holding a single card are sources, so each hint empties a row. A target that
    // already holds more than one card scores 6000 instead of 5000, and the card's rank is added,
    // so a five (rank 4) onto a row of three cards scores 6004.
    void computeHints() override {
        for (Stack* r : game.s.rows) {
            if (r->cards.size() != 1) continue;
            const CardList pile{r->cards.back()};
            for (Stack* t : game.s.rows) {
                if (t == r || !t->acceptsCards(r, pile)) continue;
                const int score = (t->cards.size() > 1 ? 6000 : 5000) + pile.front()->rank;
                addHint(score, 1, *r, t);
            }
        }
    }
};

// Nonempty rows must hold exactly n cards; an empty list, or one of only empty rows, gives true.
bool everyRowEmptyOrOfSize(const StackList& rows, std::size_t n) {
    for (const Stack* r : rows)
        if (!r->cards.empty() && r->cards.size() != n) return false;
    return true;
}

// A shorter name for the move limit used in the row options below.
constexpr int UNLIMITED = UNLIMITED_MOVES;

class CurdsAndWhey : public Game {
public:
    explicit CurdsAndWhey(const GameInfo& gi) : Game(gi) {
        // base_rank KING limits what an empty row takes; Nordic swaps in ANY_RANK with the same
        // move and accept limits.
        RowStack_Class = stackKind<CurdsAndWhey_RowStack>(
            {.base_rank = KING, .max_move = UNLIMITED, .max_accept = UNLIMITED_ACCEPTS});
        Hint_Class = hintKind<CautiousDefaultHint>();
    }
    void createGame() override {
        Layout l(*this);
        // The height leaves room for one card plus sixteen fanned offsets below it; the width is
        // one column per row.
        const int W = l.XM + rows * l.XS, H = l.YM + l.YS + 16 * l.YOFFSET;
        setSize(W, H);
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(l.XM + i * l.XS, l.YM, *this));
        // Placed in the bottom right corner, inside the space the rows use.
        s.talon = &addStack<InitialDealTalonStack>(W - l.XS, H - l.YS);
        l.defaultStackGroups();
    }
    // Three rows dealt, then a single last row, give the four cards per row that the
    // registration's same(13, 4) records.
    void startGame() override { _startDealNumRowsAndDealSingleRow(3); }
    // Every row empty or a whole suit from King to Ace.
    bool isGameWon() const override {
        // A row of 13 cards that is not one suit in sequence blocks the win, as does a row of any
        // other length.
        for (const Stack* r : s.rows)
            if (!r->cards.empty() && (r->cards.size() != 13 || !isSameSuitSequence(r->cards))) return false;
        return true;
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        // Matches the row's building rule: same rank in any suit, or a neighbouring rank in the
        // same suit.
        return c1.rank == c2.rank || (c1.suit == c2.suit && std::abs(c1.rank - c2.rank) == 1);
    }

protected:
    // Read by createGame, so subclasses must set it in their constructor.
    int rows = 13;
};

struct MissMuffet : CurdsAndWhey {
    // Ten rows; startGame below deals them to the 6,5,...,5,6 shape of MUFFET.
    explicit MissMuffet(const GameInfo& gi) : CurdsAndWhey(gi) { rows = 10; }
    // Four full rows (40 cards), one extra card each to the first and last rows without animation
    // (2), then a final row (10) make the 52 cards of one deck.
    void startGame() override {
        _dealNumRows(4);
        s.talon->dealRow({.rows = StackList{s.rows.front(), s.rows.back()}, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
};

struct Nordic : MissMuffet {
    // Same deal as Miss Muffet; only the empty rows' base rank differs.
    explicit Nordic(const GameInfo& gi) : MissMuffet(gi) {
        RowStack_Class = stackKind<CurdsAndWhey_RowStack>(
            {.base_rank = ANY_RANK, .max_move = UNLIMITED, .max_accept = UNLIMITED_ACCEPTS});
    }
};

// A talon dealing to every row, and a foundation that takes each complete
// suit off the rows by itself.
class Arachnida : public CurdsAndWhey {
public:
    // The row options given here are not the ones used: createGame passes its own to each row it
    // builds.
    explicit Arachnida(const GameInfo& gi) : CurdsAndWhey(gi) { RowStack_Class = stackKind<Arachnida_RowStack>(); }
    void createGame() override {
        Layout l(*this);
        // Twelve columns: the talon, ten rows, and the foundation.
        setSize(l.XM + 12 * l.XS, l.YM + l.YS + 16 * l.YOFFSET);
        s.talon = &addStack<DealRowTalonStack>(l.XM, l.YM);
        l.createText(*s.talon, "s");
        for (int i = 0; i < 10; ++i)
            s.rows.push_back(&RowStack_Class(l.XM + (1 + i) * l.XS, l.YM, *this,
                                             {.base_rank = ANY_RANK, .max_move = UNLIMITED,
                                              .max_accept = UNLIMITED_ACCEPTS}));
        // The player can neither put cards here nor take them off.
        Stack& f = addStack<AbstractFoundationStack>(
            l.XM + 11 * l.XS, l.YM, {.suit = ANY_SUIT, .max_move = 0, .max_accept = 0, .max_cards = 104});
        l.createText(f, "s");
        s.foundations.push_back(&f);
        l.defaultStackGroups();
    }
    void startGame() override {
        // Four rows to every stack, an extra card to the first four rows, then one row with its
        // cards face up: 4×10 + 4 + 10 = 54 cards dealt, leaving the 50 in the talon that
        // ARACHNIDA records, with one face-up card per row.
        _dealNumRows(4, 0);
        s.talon->dealRow({.rows = slice(s.rows, 0, 4), .flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
    // No deal while any row is empty; otherwise the talon decides.
    bool canDealCards() override {
        for (const Stack* r : s.rows)
            if (r->cards.empty()) return false;
        return s.talon->canDealCards();
    }
    // The stack passed in is ignored: every row is scanned each time, and any row whose top 13
    // cards form one suit in sequence loses them to the single foundation.
    void fillStack(Stack&) override {
        for (Stack* r : s.rows) {
            if (r->cards.size() < 13) continue;
            const CardList top(r->cards.end() - 13, r->cards.end());
            if (!isSameSuitSequence(top)) continue;
            // The scope marks the move as a fill move while it runs.
            StateScope state(*this, S_FILL);
            playSample("drop", 200);
            moveMove(13, *r, *s.foundations.front());
        }
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        // Any suit, same or neighbouring rank, as Arachnida_RowStack builds.
        return std::abs(c1.rank - c2.rank) <= 1;
    }
};

struct Harvestman : Arachnida {
    // CurdsAndWhey_RowStack asks for suit on the lower-rank build; Arachnida::createGame still
    // supplies the row options.
    explicit Harvestman(const GameInfo& gi) : Arachnida(gi) { RowStack_Class = stackKind<CurdsAndWhey_RowStack>(); }
};

class Dumfries : public Game {
public:
    explicit Dumfries(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        // layout, which Galloway and Robin set to change the row count, is combined here with the
        // Dumfries values: eight rows, no waste, texts and room for 20 fanned cards.
        l.createGame(&Layout::klondikeLayout,
                     LayoutClasses{.talon_class = stackKind<Dumfries_TalonStack>(),
                                   .foundation_class = {stackKind<SS_FoundationStack>()},
                                   .row_class = stackKind<Dumfries_RowStack>(
                                       {.max_move = UNLIMITED, .max_accept = UNLIMITED_ACCEPTS})},
                     layout.filled({.rows = 8, .waste = 0, .texts = true, .playcards = 20}));
        // The open talon's card plays like a row's.
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        startDealSample();
        // One card to each row; the talon's fillStack then readies its top card for play.
        s.talon->dealRow();
        s.talon->fillStack();
    }
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&,
                             const AbstractCard& c2) const override {
        // Mirrors Dumfries_RowStack: other colour, and same or neighbouring rank.
        return c1.color != c2.color && std::abs(c1.rank - c2.rank) <= 1;
    }

protected:
    LayoutArgs layout;
};

struct Galloway : Dumfries {
    explicit Galloway(const GameInfo& gi) : Dumfries(gi) { layout = {.rows = 7}; }
};

struct Robin : Dumfries {
    explicit Robin(const GameInfo& gi) : Dumfries(gi) { layout = {.rows = 12}; }
};

// Rows built up by rank, round the corner, to thirteen cards; no foundations.
class GermanPatience : public Game {
public:
    explicit GermanPatience(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    void createGame() override {
        Layout l(*this);
        // Rows start at the top; the talon and waste sit one card height from the bottom.
        const int H = l.YM + 2 * l.YS + 14 * l.YOFFSET;
        setSize(l.XM + rows * l.XS, H);
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&addStack<RK_RowStack>(l.XM + i * l.XS, l.YM,
                                                    {.dir = 1, .mod = 13, .max_move = 1, .max_cards = 13}));
        // max_rounds 1 gives a single pass through the talon, as redeals = 0 in the registration.
        s.talon = &addStack<WasteTalonStack>(l.XM, H - l.YS, {.max_rounds = 1});
        l.createText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(l.XM + l.XS, H - l.YS);
        l.createText(*s.waste, "n");
        l.defaultStackGroups();
    }
    void startGame() override { _startAndDealRowAndCards(); }
    bool isGameWon() const override {
        // With 13 the cap on every row, this is met only when every row is empty or full.
        return s.talon->cards.empty() && s.waste->cards.empty() && everyRowEmptyOrOfSize(s.rows, 13);
    }

protected:
    // Read by createGame; Bavarian Patience raises it to ten.
    int rows = 8;
};

struct BavarianPatience : GermanPatience {
    explicit BavarianPatience(const GameInfo& gi) : GermanPatience(gi) { rows = 10; }
};

struct TrustyTwelveKnobs {
    // Row count read by createGame; Knotty Nines and Up and Up change it.
    int rows = 12;
};

// Emptied rows take the talon's next card; the talon is never dealt by hand,
// and the game is won when it is used up.
class TrustyTwelve : public Game {
public:
    explicit TrustyTwelve(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<TrustyTwelve_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        // An auto-dealing talon and rank rows by default; Up and Up replaces both before
        // createGame runs.
        Talon_Class = stackKind<AutoDealTalonStack>();
        RowStack_Class = stackKind<RK_RowStack>();
    }
    void createGame() override {
        Layout l(*this);
        // Two margins, the talon column and one column per row.
        setSize(2 * l.XM + (knobs.rows + 1) * l.XS, l.YM + l.YS + 12 * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM);
        l.createText(*s.talon, "s");
        for (int i = 0; i < knobs.rows; ++i)
            s.rows.push_back(&RowStack_Class(l.XM + l.XS + l.XM + i * l.XS, l.YM, *this, {.max_move = 1}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
    }
    void fillStack(Stack& stack) override {
        // Acts only on a row left empty, and only while the talon has cards; any other stack, or
        // an empty talon, does nothing.
        if (!stack.cards.empty() || !contains(s.rows, &stack) || s.talon->cards.empty()) return;
        StateScope state(*this, S_FILL);
        // A face-down top card is turned first, so the card reaches the row face up.
        if (!s.talon->cards.back()->face_up) flipMove(*s.talon);
        s.talon->moveMove(1, stack);
    }
    // Only the talon counts: cards left on the rows do not block the win.
    bool isGameWon() const override { return s.talon->cards.empty(); }

protected:
    TrustyTwelveKnobs knobs;
};

struct KnottyNines : TrustyTwelve {
    // Nine rows; the deal of one card per row leaves 43 in the talon.
    explicit KnottyNines(const GameInfo& gi) : TrustyTwelve(gi) { knobs.rows = 9; }
};

// Two lines of eight rows in alternate colours.
struct SweetSixteen : TrustyTwelve {
    explicit SweetSixteen(const GameInfo& gi) : TrustyTwelve(gi) {
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 9 * l.XS, l.YM + 2 * l.YS + 20 * l.YOFFSET);
        // A plain TalonStack here, not Talon_Class; refilling emptied rows still comes from the
        // inherited fillStack.
        s.talon = &addStack<TalonStack>(l.XM, l.YM);
        l.createText(*s.talon, "s");
        for (int line = 0; line < 2; ++line)
            for (int i = 0; i < 8; ++i)
                s.rows.push_back(&addStack<AC_RowStack>(l.XM + (1 + i) * l.XS, l.YM + line * (l.YS + 10 * l.YOFFSET),
                                                        {.max_move = 1}));
        l.defaultStackGroups();
    }
};

// The talon's open card plays onto rows built up round the corner.
struct UpAndUp : TrustyTwelve {
    explicit UpAndUp(const GameInfo& gi) : TrustyTwelve(gi) {
        // Set before createGame, which builds the talon and rows from these kinds.
        Talon_Class = stackKind<UpAndUp_TalonStack>();
        RowStack_Class = stackKind<RK_RowStack>({.dir = 1, .mod = 13});
        knobs.rows = 10;
    }
    void createGame() override {
        TrustyTwelve::createGame();
        // The open talon's card is played like a row's card.
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        TrustyTwelve::startGame();
        // Readies the talon's top card once the rows are dealt.
        s.talon->fillStack();
    }
};

// Two cards a deal onto a waste of two places; each foundation takes both
// decks of its suit.
class Glacier : public StartDealRowAndCards<Game> {
public:
    explicit Glacier(const GameInfo& gi) : StartDealRowAndCards<Game>(gi) {
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    void createGame() override {
        Layout l(*this);
        const int rows = 12;
        setSize(l.XM + rows * l.XS, l.YM + 2 * l.YS + l.TEXT_HEIGHT + 20 * l.YOFFSET);
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(l.XM + ((rows - 4) / 2 + i) * l.XS, l.YM,
                                                                  {.suit = i, .mod = 13, .max_cards = 26}));
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&addStack<RK_RowStack>(l.XM + i * l.XS, l.YM + l.YS + l.TEXT_HEIGHT, {.mod = 13}));
        // Two cards a deal onto a waste that holds at most two, fanned to the right; one pass
        // only.
        s.talon = &addStack<WasteTalonStack>(l.XM, l.YM, {.max_rounds = 1, .num_deal = 2});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(l.XM + l.XS, l.YM, {.max_cards = 2});
        fanRight(*s.waste, l);
        l.defaultStackGroups();
    }
};

struct EightPacksKnobs {
    // 3 rounds match redeals = 2 in the registration; Four Packs uses 2 rounds with redeals = 1.
    int max_rounds = 3;
    // Only the window width depends on this: createGame builds ten rows for any value.
    int width = 10;
    int playcards = 14;
};

// Rows built up by suit into whole packs; no foundations.
class EightPacks : public Game {
public:
    explicit EightPacks(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int W = l.XM + knobs.width * l.XS;
        const int H = l.YM + 2 * l.YS + 2 * l.TEXT_HEIGHT + knobs.playcards * l.YOFFSET;
        setSize(W, H);
        // Rows built upward; RowStack_Class picks the kind, SS_RowStack or Four Packs' own.
        for (int i = 0; i < 10; ++i) s.rows.push_back(&RowStack_Class(l.XM + i * l.XS, l.YM, *this, {.dir = 1}));
        s.talon = &addStack<WasteTalonStack>(W - l.XS, H - l.YS - l.TEXT_HEIGHT, {.max_rounds = knobs.max_rounds});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(W - 2 * l.XS, H - l.YS - l.TEXT_HEIGHT);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    void startGame() override { _startAndDealRowAndCards(); }
    bool isGameWon() const override {
        return s.talon->cards.empty() && s.waste->cards.empty() && everyRowEmptyOrOfSize(s.rows, 13);
    }

protected:
    EightPacksKnobs knobs;
};

// Each row must hold both packs of a suit from its Ace, round the corner.
struct FourPacks : EightPacks {
    explicit FourPacks(const GameInfo& gi) : EightPacks(gi) {
        RowStack_Class = stackKind<FourPacks_RowStack>({.mod = 13});
        knobs = {.max_rounds = 2, .width = 12, .playcards = 18};
    }
    bool isGameWon() const override {
        if (!s.talon->cards.empty() || !s.waste->cards.empty()) return false;
        for (const Stack* r : s.rows)
            if (!r->cards.empty() && (r->cards.size() != 26 || r->cards.front()->rank != ACE)) return false;
        return true;
    }
};

// Red cards to the left half of the rows, black ones to the right.
class FireAndIce : public Game {
public:
    explicit FireAndIce(const GameInfo& gi) : Game(gi) { RowStack_Class = stackKind<RK_RowStack>(); }
    void createGame() override {
        Layout l(*this);
        // Ten card widths plus half a width for the gap that splits the rows into two groups of
        // five.
        const int W = static_cast<int>(l.XM + 10.5 * l.XS), H = l.YM + l.YS + playcards * l.YOFFSET;
        setSize(W, H);
        for (int i = 0; i < 10; ++i) {
            // Rows 5 to 9 are shifted right by half a card width.
            const double x = l.XM + i * l.XS + (i >= 5 ? l.XS / 2.0 : 0);
            s.rows.push_back(&RowStack_Class(x, l.YM, *this));
        }
        s.talon = &addStack<InitialDealTalonStack>(W - l.XS, H - l.YS);
        l.defaultStackGroups();
    }
    // The same deal as Miss Muffet: 52 cards in rows of 6,5,...,5,6.
    void startGame() override {
        _dealNumRows(4);
        s.talon->dealRow({.rows = StackList{s.rows.front(), s.rows.back()}, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
    bool isGameWon() const override {
        // The colour each row needs is set by its index, so row order is part of the rule: any
        // black card in rows 0 to 4 or red card in rows 5 to 9 blocks the win, while empty rows
        // pass.
        for (std::size_t i = 0; i < s.rows.size(); ++i)
            for (const AbstractCard* c : s.rows[i]->cards)
                if (c->color != (i < 5 ? RED : BLACK)) return false;
        return true;
    }

private:
    // Fanned cards the window height leaves room for.
    int playcards = 18;
};

}  // namespace

void registerCurdsAndWheyGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // 6 + 8×5 + 6 = 52, one full deck with nothing left in the talon.
    const DealtCounts MUFFET{.rows = DealtStacks{6, 5, 5, 5, 5, 5, 5, 5, 5, 6}};
    // 4×6 + 6×5 = 54 on the rows plus 50 in the talon make both decks; only the top card of each
    // row lies face up.
    const DealtCounts ARACHNIDA{.talon = 50, .foundations = same(1, 0), .rows = same(4, 6) + same(6, 5),
                                .rows_face_up = same(10, 1)};
    // One card on each row, and perhaps a waste.
    const auto rowOfOne = [](int cards, int rows, int foundations, int waste = -1) {
        // A waste of -1 means none and subtracts nothing; Glacier's 104 − 12 − 2 leaves 90 in the
        // talon, and German Patience's 104 − 8 − 1 leaves 95.
        DealtCounts c{.talon = cards - rows - std::max(waste, 0), .foundations = same(foundations, 0),
                      .rows = same(rows, 1)};
        if (waste >= 0) c.waste = waste;
        return c;
    };
    registerTable(gm, {
        game<CurdsAndWhey>({.id = 294, .name = n_("Curds and Whey"), .game_type = GT_SPIDER | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = {.rows = same(13, 4)}}),
        game<MissMuffet>({.id = 349, .name = n_("Miss Muffet"), .game_type = GT_SPIDER | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = MUFFET}),
        game<Nordic>({.id = 352, .name = n_("Nordic"), .game_type = GT_SPIDER | GT_OPEN | GT_ORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = MUFFET}),
        game<Arachnida>({.id = 348, .name = n_("Arachnida"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = ARACHNIDA}),
        game<Harvestman>({.id = 534, .name = n_("Harvestman"), .game_type = GT_SPIDER | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = ARACHNIDA}),
        game<Dumfries>({.id = 311, .name = n_("Dumfries"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = rowOfOne(52, 8, 4)}),
        game<Galloway>({.id = 312, .name = n_("Galloway"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = rowOfOne(52, 7, 4)}),
        game<Robin>({.id = 313, .name = n_("Robin"), .game_type = GT_2DECK_TYPE | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = rowOfOne(104, 12, 8)}),
        game<GermanPatience>({.id = 414, .name = n_("German Patience"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = rowOfOne(104, 8, 0, 1)}),
        game<BavarianPatience>({.id = 415, .name = n_("Bavarian Patience"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = rowOfOne(104, 10, 0, 1)}),
        game<TrustyTwelve>({.id = 480, .name = n_("Trusty Twelve"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = rowOfOne(52, 12, 0)}),
        game<KnottyNines>({.id = 481, .name = n_("Knotty Nines"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = rowOfOne(52, 9, 0)}),
        game<SweetSixteen>({.id = 482, .name = n_("Sweet Sixteen"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = rowOfOne(52, 16, 0)}),
        game<UpAndUp>({.id = 833, .name = n_("Up and Up"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rowOfOne(52, 10, 0)}),
        game<Glacier>({.id = 687, .name = n_("Glacier"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rowOfOne(104, 12, 4, 2)}),
        game<EightPacks>({.id = 724, .name = n_("Eight Packs"), .game_type = GT_2DECK_TYPE | GT_ORIGINAL, .decks = 2,
            .redeals = 2, .skill_level = SL_MOSTLY_SKILL, .dealt = rowOfOne(104, 10, 0, 1)}),
        game<FourPacks>({.id = 762, .name = n_("Four Packs"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 1,
            .skill_level = SL_MOSTLY_SKILL, .dealt = rowOfOne(104, 10, 0, 1)}),
        game<FireAndIce>({.id = 830, .name = n_("Fire and Ice"), .game_type = GT_1DECK_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_SKILL, .dealt = MUFFET}),
    });
}

}  // namespace tavro
