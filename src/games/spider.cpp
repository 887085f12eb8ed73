// The Spider family's classes and its registration table: Spider and the
// games that only change its suits, deal or rows.
#include "games/spider.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/stacks/foundation.h"
#include "engine/core/gamedb.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/stacks/stack.h"
#include "engine/solver/solver.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {

// A pile is accepted only if the plain Spider rule takes it and its count of same-suit runs is
// within superMoveMaxMove. That limit is called with this row's own card count, so an empty
// destination passes 0. canMoveCards passes a fixed 1 instead. For example, 9♠ 8♠ 7♥ is two runs.
bool SuperMoveSpider_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    return Spider_RowStack::acceptsCards(from_stack, cs) &&
           numSameSuitRuns(cs) <= superMoveMaxMove(*this, static_cast<int>(cards.size()));
}

// Any rank sequence in the stack's direction and modulus may be lifted, whatever its suits. The
// number of same-suit runs in it must stay within superMoveMaxMove, worked out as for a
// destination holding one card. So how far the pile may go is decided by acceptsCards above.
bool SuperMoveSpider_RowStack::canMoveCards(const CardList& cs) const {
    return basicCanMoveCards(cs) && isRankSequence(cs, cap.mod, cap.dir) && numSameSuitRuns(cs) <= superMoveMaxMove(*this, 1);
}

// Unlike the super-move row, there is no limit on the number of suit changes: any rank sequence
// that passes the basic checks may be lifted.
bool BlackWidow_RowStack::canMoveCards(const CardList& cs) const {
    return basicCanMoveCards(cs) && isRankSequence(cs, cap.mod, cap.dir);
}

std::string BlackWidow_RowStack::getHelp() const { return _("Tableau. Build down regardless of suit."); }

// Adds a hint for each row that ends in a droppable run of 13 its own canDropCards does not
// already offer. It returns whether any hint was added, so Spider_Hint and FairMaids_Hint can stop
// early. Rows that are not BasicRowStack are skipped.
bool hintCompletedRuns(AbstractHint& hint) {
    Game& g = hint.game;
    bool found = false;
    for (Stack* r : g.s.rows) {
        const auto* row = dynamic_cast<const BasicRowStack*>(r);
        // A row is skipped if the cast fails, if it holds fewer than 13 cards (a full run cannot
        // be there), or if its own drop rule already finds a foundation.
        if (!row || r->cards.size() < 13 || r->canDropCards(g.s.foundations).first) continue;
        const auto [to, n] = row->spiderCanDropCards(g.s.foundations);
        // The size test above guarantees the 13-card slice is in range; the run must also be
        // movable under the row's own rules before it is offered.
        if (!to || !r->canMoveCards(CardList(r->cards.end() - 13, r->cards.end()))) continue;
        // 93000 is the score these moves get. n comes from spiderCanDropCards, not a fixed 13.
        hint.addHint(93000, n, *r, to);
        found = true;
    }
    return found;
}

// The base filter runs first; a move it rejects is never listed. The tests below then keep only
// moves that change something.
bool Spider_Hint::shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) {
    if (!AbstractHint::shallMovePile(from_stack, to_stack, pile, rpile)) return false;
    // A move the source cannot take straight back uncovers a card or
    // leaves a card the pile does not fit on: always worth listing.
    if (!ClonedStack(from_stack, rpile).acceptsCards(&to_stack, pile)) return true;
    // Moving onto an empty row is always listed.
    if (to_stack.cards.empty()) return true;
    const AbstractCard& first = *pile.front();
    // The move joins a card of the destination's suit, and it does not break a same-suit link in
    // the source. If nothing stays behind, that counts too. Example: 7♠ lying on 8♥ moved onto 8♠
    // is listed; 7♠ lying on 8♠ is not.
    if (first.suit == to_stack.cards.back()->suit && (rpile.empty() || rpile.back()->suit != first.suit))
        return true;
    // Emptying a row that way gets the player somewhere; the demo would
    // only shuttle the pile to and fro.
    return level <= 1 && rpile.empty();
}

// hintCompletedRuns always runs first, so its hints are present at every level. Only at level 1
// and up do they replace the general hint search when at least one was found.
void Spider_Hint::computeHints() {
    if (hintCompletedRuns(*this) && level >= 1) return;
    SpiderType_Hint::computeHints();
}

// The defaults every derived game starts from. Subclass constructors overwrite these factories
// after this body has run.
RelaxedSpider::RelaxedSpider(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<DealRowTalonStack>();
    Foundation_Class = stackKind<Spider_SS_Foundation>();
    RowStack_Class = stackKind<Spider_RowStack>();
    Hint_Class = hintKind<Spider_Hint>();
    // Cards highlight as a match by rank alone.
    HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
}

// Fields a game leaves unset in knobs.layout take these defaults: ten rows, no waste, texts, 23
// playcards. The foundations get ANY_SUIT unless knobs.foundations_by_suit is set. A game with no
// waste class still gets WasteStack passed in.
std::unique_ptr<Layout> RelaxedSpider::createTable() {
    auto l = std::make_unique<Layout>(*this);
    l->createGame(Layout_Method,
                  LayoutClasses{.talon_class = Talon_Class,
                                .waste_class = Waste_Class ? Waste_Class : stackKind<WasteStack>(),
                                .foundation_class = {knobs.foundations_by_suit
                                                         ? Foundation_Class
                                                         : StackWrapper{Foundation_Class, {.suit = ANY_SUIT}}},
                                .row_class = RowStack_Class,
                                .reserve_class = ReserveStack_Class},
                  knobs.layout.filled({.rows = 10, .waste = 0, .texts = true, .playcards = 23}));
    return l;
}

// Four full rows, then one extra card on rows 0, 3, 6 and 9, then the dealt row on top. That gives
// 6,5,5,6,5,5,6,5,5,6 = 54 cards, leaving 50 of 104 in the talon. These are the counts registered
// for spider(). With knobs.flip set, flip is 1 and these rows are dealt face up too.
void RelaxedSpider::startGame() {
    const int flip = knobs.flip ? 1 : 0;
    for (int i = 0; i < 4; ++i) s.talon->dealRow({.flip = flip, .frames = 0});
    s.talon->dealRow({.rows = StackList{s.rows[0], s.rows[3], s.rows[6], s.rows[9]}, .flip = flip, .frames = 0});
    _startAndDealRow();
}

// Adds to RelaxedSpider's rule that no row may be empty when the talon deals.
bool Spider::canDealCards() {
    return RelaxedSpider::canDealCards() &&
           std::none_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.empty(); });
}

namespace {

// Differs from Spider only in the suit list given at registration.
struct Spider1Suit : Spider {
    using Spider::Spider;
};

// Differs from Spider only in the suit list given at registration.
struct Spider2Suits : Spider {
    using Spider::Spider;
};

// knobs.flip makes RelaxedSpider::startGame deal its covered rows face up, matching spider(true)
// at registration.
struct OpenSpider : Spider {
    explicit OpenSpider(const GameInfo& gi) : Spider(gi) { knobs.flip = true; }
};

// Black Widow rows lift any descending rank sequence, whatever its suits.
struct BlackWidow : Spider {
    explicit BlackWidow(const GameInfo& gi) : Spider(gi) { RowStack_Class = stackKind<BlackWidow_RowStack>(); }
};

// Runs of one colour move; a completed run stays in its row until the
// player moves it, its rows offering only their top card to a foundation.
struct Tarantula : Spider {
    // Spider_SC_RowStack gives the same-colour runs this game moves.
    explicit Tarantula(const GameInfo& gi) : Spider(gi) { RowStack_Class = stackKind<Spider_SC_RowStack>(); }
    // The source's top card decides, not the first card of the pile.
    int getQuickPlayScore(int, const Stack& from_stack, const Stack& to_stack) const override {
        // Quick play scores 0 onto an empty row or from an empty one. Otherwise the top cards of
        // the two stacks are compared: 3 for the same suit, 2 for the same colour, 1 for anything
        // else. Example: a 5♥ onto a 6♦ scores 2.
        if (to_stack.cards.empty() || from_stack.cards.empty()) return 0;
        const AbstractCard& c = *from_stack.cards.back();
        const AbstractCard& t = *to_stack.cards.back();
        if (c.suit == t.suit) return 3;
        return c.color == t.color ? 2 : 1;
    }
};

// One deck on seven rows, dealt as Klondike with the covered cards face down.
struct Spiderette : Spider {
    // Replaces the whole layout knob, so fields not given here fall back to createTable's
    // defaults.
    explicit Spiderette(const GameInfo& gi) : Spider(gi) { knobs.layout = {.rows = 7, .playcards = 20}; }
    void startGame() override {
        // Pass k deals face down to rows k onward, so row k gets k covered cards and row 0 none.
        // The final face-up row makes 1 to 7 cards, 28 in all. That leaves 24 in the talon, the
        // klondike counts registered.
        for (std::size_t k = 1; k < s.rows.size(); ++k) s.talon->dealRow({.rows = slice(s.rows, k), .flip = 0, .frames = 0});
        _startAndDealRow();
    }
};

// Spiderette dealt and laid out the same, with Black Widow's suit-blind moves.
struct BabySpiderette : Spiderette {
    explicit BabySpiderette(const GameInfo& gi) : Spiderette(gi) { RowStack_Class = stackKind<BlackWidow_RowStack>(); }
};

struct WillOTheWisp : Spiderette {
    using Spiderette::Spiderette;
    // Two covered rows and a face-up one: three cards on each of seven rows, 21 dealt, 31 left in
    // the talon.
    void startGame() override { _startDealNumRowsAndDealSingleRow(2, 0); }
};

// The cautious scorer that also hands home the completed runs, which the
// alternate-colour rows never drop by themselves.
struct FairMaids_Hint : CautiousDefaultHint {
    using CautiousDefaultHint::CautiousDefaultHint;
    // The same early return as Spider_Hint::computeHints, in front of the cautious scorer.
    void computeHints() override {
        if (hintCompletedRuns(*this) && level >= 1) return;
        CautiousDefaultHint::computeHints();
    }
};

struct FairMaids : Spiderette {
    // Alternate-colour rows and foundations, plus the hint that hands completed runs home.
    explicit FairMaids(const GameInfo& gi) : Spiderette(gi) {
        RowStack_Class = stackKind<Spider_AC_RowStack>();
        Foundation_Class = stackKind<Spider_AC_Foundation>();
        Hint_Class = hintKind<FairMaids_Hint>();
    }
    // Four cards per row, only the top face up: 28 dealt, 24 left.
    void startGame() override { _startDealNumRowsAndDealSingleRow(3, 0); }
};

// Open, no talon; the empty rows let runs of several suits move.
struct SimpleSimon : Spider {
    // InitialDealTalonStack holds no cards after the deal, as the registration's talon of 0 shows.
    // The texts are turned off because there is no talon count to show.
    explicit SimpleSimon(const GameInfo& gi) : Spider(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<SuperMoveSpider_RowStack>();
        Solver_Class = OrbexWrapper{{.preset = "simple_simon", .base_rank = ACE}};
        knobs.layout = {.texts = false};
    }
    void startGame() override {
        // Pass n deals to the first n rows for n = 9 down to 3, so rows 0 to 2 get seven cards,
        // row 3 six, and so on to row 9 with none. The last row brings them to
        // 8,8,8,7,6,5,4,3,2,1, all 52 cards. The loop ends at n = 2, before the unsigned counter
        // could wrap.
        for (std::size_t n = 9; n >= 3; --n) s.talon->dealRow({.rows = slice(s.rows, 0, n), .frames = 0});
        _startAndDealRow();
    }
};

struct SimonJester : Spider {
    // Fourteen rows and nothing left in the talon after the deal.
    explicit SimonJester(const GameInfo& gi) : Spider(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        knobs.layout = {.rows = 14, .texts = false};
    }
    void startGame() override {
        // Pass n covers rows 0 to n-1, so row i gets 13 - i cards and row 13 none. The animated
        // last row skips row 0. That yields 13, 13, 12, ... 1, all 104 cards.
        for (std::size_t n = 1; n <= 13; ++n) s.talon->dealRow({.rows = slice(s.rows, 0, n), .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 1)});
    }
};

struct MrsMop : RelaxedSpider {
    // Thirteen open rows with no talon left over.
    explicit MrsMop(const GameInfo& gi) : RelaxedSpider(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        knobs.layout = {.rows = 13, .texts = false, .playcards = 24};
    }
    // Seven rows and one more: eight cards on each of 13 rows, all 104.
    void startGame() override { _startDealNumRowsAndDealSingleRow(7); }
};

// One pass through the talon onto a waste; no row deal.
struct Rachel : StartDealRowAndCards<RelaxedSpider> {
    // max_rounds = 1 lets the talon pass through the waste once. With the registered counts, one
    // card goes to each of six rows and one to the waste, leaving 45.
    explicit Rachel(const GameInfo& gi) : StartDealRowAndCards<RelaxedSpider>(gi) {
        Talon_Class = stackKind<WasteTalonStack>({.max_rounds = 1});
        RowStack_Class = stackKind<BlackWidow_RowStack>();
        knobs.layout = {.rows = 6, .waste = 1};
    }
};

struct BigSpider : Spider {
    // Thirteen rows; six cards on each, the top face up, so 78 dealt and 78 left of three decks.
    explicit BigSpider(const GameInfo& gi) : Spider(gi) { knobs.layout = {.rows = 13, .playcards = 28}; }
    void startGame() override { _startDealNumRowsAndDealSingleRow(5, 0); }
};

// Big Spider with the single-suit list given at registration.
struct BigSpider1Suit : BigSpider {
    using BigSpider::BigSpider;
};

// Big Spider with the two-suit list given at registration.
struct BigSpider2Suits : BigSpider {
    using BigSpider::BigSpider;
};

struct Spider3x3 : BigSpider {
    using BigSpider::BigSpider;
    // Five cards per row on 13 rows: 65 dealt. Three decks of three suits are 117 cards, leaving
    // the registered 52.
    void startGame() override { _startDealNumRowsAndDealSingleRow(4, 0); }
};

struct ChineseSpider : Spider {
    // Twelve rows of six: 72 dealt. Four decks of three suits are 156 cards, leaving 84.
    explicit ChineseSpider(const GameInfo& gi) : Spider(gi) { knobs.layout = {.rows = 12, .playcards = 28}; }
    void startGame() override { _startDealNumRowsAndDealSingleRow(5, 0); }
};

// Sixteen foundations in two columns right of one line of rows.
struct Spider4Decks : BigSpider {
    using BigSpider::BigSpider;
    // The rows fill the left, the foundations take the two columns after them, and the talon sits
    // between those columns at the bottom. Height is the larger of a fanned row and nine card
    // heights: eight foundations plus the talon line.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Thirteen rows unless a subclass set the knob; GroundsForADivorce4Decks sets 12.
        const int rows = knobs.layout.rows.value_or(13);
        const int w = XM + (rows + 2) * XS;
        const int h = YM + std::max(YS + 24 * l.YOFFSET, 9 * YS);
        setSize(w, h);
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM, *this));
        // The rows' drop region ends half a card short of the first foundation column. The -999
        // and 999999 values leave the other sides open.
        l.setRegion(s.rows, Rect{-999, -999, XM + rows * XS - l.CW / 2, 999999});
        for (int col = 0; col < 2; ++col)
            for (int j = 0; j < 8; ++j)
                s.foundations.push_back(&Foundation_Class(XM + (rows + col) * XS, YM + j * YS, *this, {.suit = ANY_SUIT}));
        // The talon's x is half a column left of the right edge, centring it under the two
        // foundation columns.
        s.talon = &talonAt(*this, Talon_Class, w - 1.5 * XS, h - YS);
        l.createText(*s.talon, "sw");
        l.defaultAll();
    }
};

// Runs wrap from Ace to King and may start at any rank; the talon deals only
// onto rows that hold cards, so empty rows never stop a deal.
void setWrappedRuns(StackFactory& talon, StackFactory& foundation, StackFactory& rows) {
    // All three factories are replaced, so a caller that wants a different talon must assign it
    // after this call, as York does. The foundations may start at any rank, and both they and the
    // rows wrap with mod 13.
    talon = stackKind<GroundsForADivorceTalonStack>();
    foundation = stackKind<Spider_SS_Foundation>({.base_rank = ANY_RANK, .mod = 13});
    rows = stackKind<Spider_RowStack>({.mod = 13});
}

struct GroundsForADivorce : RelaxedSpider {
    // Highlighting follows the wrapping rule, to match the rows' mod-13 runs.
    explicit GroundsForADivorce(const GameInfo& gi) : RelaxedSpider(gi) {
        setWrappedRuns(Talon_Class, Foundation_Class, RowStack_Class);
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
        Layout_Method = &Layout::harpLayout;
        knobs.layout = {.playcards = 22};
    }
    // Four rows and one more: five cards on each of ten rows, 50 dealt and 54 left.
    void startGame() override { _startDealNumRowsAndDealSingleRow(4); }
};

struct GrandmothersGame : RelaxedSpider {
    // The plain Relaxed Spider rules on a harp layout.
    explicit GrandmothersGame(const GameInfo& gi) : RelaxedSpider(gi) {
        Layout_Method = &Layout::harpLayout;
        knobs.layout = {.playcards = 22};
    }
    // Six cards on each of ten rows: 60 dealt, 44 left.
    void startGame() override { _startDealNumRowsAndDealSingleRow(5); }
};

struct GroundsForADivorce3Decks : BigSpider {
    // Big Spider's thirteen rows and deal with wrapped runs.
    explicit GroundsForADivorce3Decks(const GameInfo& gi) : BigSpider(gi) {
        setWrappedRuns(Talon_Class, Foundation_Class, RowStack_Class);
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    // This goes straight to Game, past Spider's rule against empty rows. The talon here deals only
    // to rows that hold cards, so an empty row never blocks a deal.
    bool canDealCards() override { return Game::canDealCards(); }
};

struct GroundsForADivorce4Decks : Spider4Decks {
    // Setting rows to 12 after the base constructor makes Spider4Decks::createGame build twelve
    // rows. Twelve rows of six deal 72 of 208 cards and leave 136.
    explicit GroundsForADivorce4Decks(const GameInfo& gi) : Spider4Decks(gi) {
        setWrappedRuns(Talon_Class, Foundation_Class, RowStack_Class);
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
        knobs.layout.rows = 12;
    }
    // As in the three-deck game, empty rows do not stop a deal.
    bool canDealCards() override { return Game::canDealCards(); }
};

// Every card dealt open at the start; runs wrap.
struct York : RelaxedSpider {
    // The talon assignment must follow setWrappedRuns, which would otherwise leave the wrapping
    // game's talon in place.
    explicit York(const GameInfo& gi) : RelaxedSpider(gi) {
        setWrappedRuns(Talon_Class, Foundation_Class, RowStack_Class);
        Talon_Class = stackKind<InitialDealTalonStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
        knobs.layout = {.rows = 12, .texts = false, .playcards = 26};
    }
    // Eight rows to all twelve make 96 cards. The last eight go to rows 2 to 9, so the rows hold
    // 8,8, eight 9s, then 8,8, all 104 cards face up.
    void startGame() override {
        _dealNumRows(8);
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 2, 10)});
    }
};

struct BigYork : York {
    // Only the row count changes; the wrap rules come from York.
    explicit BigYork(const GameInfo& gi) : York(gi) { knobs.layout.rows = 14; }
    // Ten rows across fourteen make 140, one more full row makes 154, and a card each on the first
    // and last rows completes 156. That gives 12, twelve 11s, then 12.
    void startGame() override {
        _dealNumRows(10);
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = StackList{s.rows.front(), s.rows.back()}});
    }
};

// Foundations built up by suit from the Ace, one card at a time; an empty
// row takes only a King.
struct Spidike : RelaxedSpider {
    // With foundations_by_suit set, createTable leaves Foundation_Class as given instead of
    // wrapping it with ANY_SUIT.
    explicit Spidike(const GameInfo& gi) : RelaxedSpider(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<Spider_SS_RowStack>({.base_rank = KING});
        knobs.layout = {.rows = 7, .playcards = 18};
        knobs.foundations_by_suit = true;
    }
    void startGame() override {
        // The Klondike staircase: pass k reaches rows k onward, then the face-up row. That gives 1
        // to 7 cards, 28 in all, and leaves 24.
        for (std::size_t k = 1; k < s.rows.size(); ++k) s.talon->dealRow({.rows = slice(s.rows, k), .frames = 0});
        _startAndDealRow();
    }
};

struct FredsSpider : Spidike {
    // Keeps Spidike's foundations but lets an empty row take any card. A whole new layout knob
    // gives ten rows.
    explicit FredsSpider(const GameInfo& gi) : Spidike(gi) {
        RowStack_Class = stackKind<Spider_SS_RowStack>();
        knobs.layout = {.rows = 10, .playcards = 23};
    }
    // Five cards on each of ten rows: 50 dealt and 54 left of two decks.
    void startGame() override { _startDealNumRowsAndDealSingleRow(4); }
};

struct FredsSpider3Decks : FredsSpider {
    // Keeps Fred's Spider's deal: five cards on each of 13 rows make 65, leaving 91 of 156.
    explicit FredsSpider3Decks(const GameInfo& gi) : FredsSpider(gi) { knobs.layout = {.rows = 13, .playcards = 26}; }
};

struct Incompatibility : Spidike {
    // Spidike's foundations with the wrapping game's talon and unrestricted empty rows.
    explicit Incompatibility(const GameInfo& gi) : Spidike(gi) {
        Talon_Class = stackKind<GroundsForADivorceTalonStack>();
        RowStack_Class = stackKind<Spider_SS_RowStack>();
        knobs.layout = {.rows = 10, .playcards = 18};
    }
    // Five cards on each of ten rows, 54 left.
    void startGame() override { _startDealNumRowsAndDealSingleRow(4); }
};

// A reserve of any number of cards, only its top card playable.
struct LongTail : RelaxedSpider {
    // UNLIMITED_CARDS lets the single reserve grow as the talon feeds it.
    explicit LongTail(const GameInfo& gi) : RelaxedSpider(gi) {
        ReserveStack_Class = stackKind<ReserveStack>({.max_cards = UNLIMITED_CARDS});
        knobs.layout = {.rows = 5, .playcards = 16};
    }
    // The width is the larger of the foundation row and the reserve plus rows. The foundations are
    // right-aligned and the rows start at column 2. Example: one deck with five rows gives m =
    // max(6, 7) = 7, so foundations sit at columns 3 to 6. Short Tail's two decks and eight rows
    // give m = 10, with foundations at 2 to 9.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int decks = gameinfo.decks, rows = knobs.layout.rows.value_or(5);
        const int m = std::max(2 + 4 * decks, 2 + rows);
        // playcards is dereferenced without a fallback, so each game here must set it; both
        // constructors do.
        setSize(XM + m * XS, YM + YS + *knobs.layout.playcards * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "ne");
        for (int i = 0; i < 4 * decks; ++i)
            s.foundations.push_back(&Foundation_Class(XM + (m - 4 * decks + i) * XS, YM, *this, {.suit = ANY_SUIT}));
        Stack& reserve = ReserveStack_Class(XM, YM + YS, *this);
        fanDown(reserve, l);
        l.createText(reserve, "ne");
        s.reserves.push_back(&reserve);
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(XM + (2 + i) * XS, YM + YS, *this));
        l.defaultStackGroups();
    }
    // One card to each row, then two to the reserve. Long Tail deals 7 and leaves 45; Short Tail
    // deals 10 of 104 and leaves 94.
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow({.rows = s.reserves});
    }
    // The reserve is the last resort of quick play.
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        // Moves onto the reserve score 0. Every other target is shifted up by one so it always
        // outranks the reserve.
        if (contains(s.reserves, &to_stack)) return 0;
        return 1 + _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

struct ShortTail : LongTail {
    explicit ShortTail(const GameInfo& gi) : LongTail(gi) { knobs.layout = {.rows = 8, .playcards = 24}; }
};

struct SpiderWeb : RelaxedSpider {
    // A single free cell beside the talon.
    explicit SpiderWeb(const GameInfo& gi) : RelaxedSpider(gi) { ReserveStack_Class = stackKind<ReserveStack>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // The talon, reserve and four foundations share the first line; seven rows below start at
        // column 1.
        setSize(XM + 8 * XS, YM + 2 * YS + 16 * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "s");
        s.reserves.push_back(&ReserveStack_Class(XM + 2 * XS, YM, *this));
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&Foundation_Class(XM + (4 + i) * XS, YM, *this, {.suit = ANY_SUIT}));
        for (int i = 0; i < 7; ++i) s.rows.push_back(&RowStack_Class(XM + (1 + i) * XS, YM + YS, *this));
        l.defaultStackGroups();
    }
    // Two rows to all seven make 14, another row makes 21, and a card each on the first three rows
    // makes 24. That is 4,4,4,3,3,3,3, leaving 28.
    void startGame() override {
        _startDealNumRows(2);
        s.talon->dealRow();
        s.talon->dealRow({.rows = slice(s.rows, 0, 3)});
    }
};

// Spider's rows and hint on a table with four free cells; otherwise the
// plain game's rules.
struct Astrocyte : Game {
    // Four free cells in front of Spider's rows, foundations and hint, without RelaxedSpider's
    // createTable.
    explicit Astrocyte(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        Foundation_Class = stackKind<Spider_SS_Foundation>();
        RowStack_Class = stackKind<Spider_RowStack>();
        ReserveStack_Class = stackKind<ReserveStack>();
        Hint_Class = hintKind<Spider_Hint>();
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Fourteen columns: free cells from 1.5 to 4.5, foundations at 6 to 13, rows at 3 to 10
        // below.
        setSize(XM + 14 * XS, YM + 2 * YS + 20 * l.YOFFSET);
        for (int i = 0; i < 4; ++i) s.reserves.push_back(&ReserveStack_Class(XM + 1.5 * XS + i * XS, YM, *this));
        for (int i = 0; i < 8; ++i) s.foundations.push_back(&Foundation_Class(XM + (6 + i) * XS, YM, *this));
        for (int i = 0; i < 8; ++i) s.rows.push_back(&RowStack_Class(XM + (3 + i) * XS, YM + YS, *this));
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "ne");
        l.defaultStackGroups();
    }
    // Seven covered rows and a face-up one: eight cards on each of eight rows, 64 dealt and 40
    // left.
    void startGame() override { _startDealNumRowsAndDealSingleRow(7, 0); }
};

// Built by suit as in Yukon: any face-up cards move, whatever their order.
struct Scorpion_RowStack : Yukon_SS_RowStack {
    using Yukon_SS_RowStack::Yukon_SS_RowStack;
    // Drops go through spiderCanDropCards, not the inherited Yukon rule.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override { return spiderCanDropCards(stacks); }
};

struct ScorpionTail_RowStack : Yukon_AC_RowStack {
    using Yukon_AC_RowStack::Yukon_AC_RowStack;
    // Drops go through spiderCanDropCards, as for Scorpion_RowStack.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override { return spiderCanDropCards(stacks); }
};

struct Scorpion : RelaxedSpider {
    explicit Scorpion(const GameInfo& gi) : RelaxedSpider(gi) {
        // With base_rank KING, an empty row takes only a King.
        RowStack_Class = stackKind<Scorpion_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<YukonType_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        knobs.layout = {.rows = 7, .playcards = 20};
    }
    // Three covered passes on the first four rows, then three open passes and a face-up row: seven
    // cards on each row, 49 dealt, 3 left. The first four rows hold three face-down cards.
    void startGame() override { dealCovered(3, 4, 3); }
    // Piles of any order move, so no pile is worth framing.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

protected:
    // `times` passes in which the first `covered` rows get a face-down card
    // and the others a face-up one, `open` passes face up, all without
    // animation, then a face-up row.
    void dealCovered(int times, std::size_t covered, int open) {
        // In each pass, the covered rows get their face-down card before the rest get a face-up
        // one.
        for (int i = 0; i < times; ++i) {
            s.talon->dealRow({.rows = slice(s.rows, 0, covered), .flip = 0, .frames = 0});
            s.talon->dealRow({.rows = slice(s.rows, covered), .frames = 0});
        }
        // With open = 3, this adds four face-up cards per row: three passes and the final dealt
        // row.
        _startDealNumRowsAndDealSingleRow(open);
    }
};

struct ScorpionII : Scorpion {
    using Scorpion::Scorpion;
    // Only the first three rows get covered cards.
    void startGame() override { dealCovered(3, 3, 3); }
};

struct Wasp : Scorpion {
    // Wasp rows drop the King requirement, so an empty row takes any card.
    explicit Wasp(const GameInfo& gi) : Scorpion(gi) { RowStack_Class = stackKind<Scorpion_RowStack>(); }
    // Same deal as Scorpion II: three covered rows.
    void startGame() override { dealCovered(3, 3, 3); }
};

struct ScorpionTail : Scorpion {
    // Alternate-colour rows and foundations, with a King needed on an empty row.
    explicit ScorpionTail(const GameInfo& gi) : Scorpion(gi) {
        Foundation_Class = stackKind<Spider_AC_Foundation>();
        RowStack_Class = stackKind<ScorpionTail_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
};

struct DoubleScorpion : Scorpion {
    // Ten rows and no talon after the deal.
    explicit DoubleScorpion(const GameInfo& gi) : Scorpion(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        knobs.layout = {.rows = 10, .texts = false, .playcards = 26};
    }
    void startGame() override {
        // Four covered passes on the first five rows, then six open passes, put 100 of 104 cards
        // down. dealRowAvail places the last four on rows 0 to 3, giving 11,11,11,11, then six
        // 10s.
        dealCovered(4, 5, 5);
        s.talon->dealRowAvail();
    }
};

struct TripleScorpion : Scorpion {
    // Thirteen rows and no talon left.
    explicit TripleScorpion(const GameInfo& gi) : Scorpion(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        knobs.layout = {.rows = 13, .texts = false, .playcards = 30};
    }
    // Five covered passes on the first five rows, then seven open passes: twelve cards on each of
    // 13 rows, all 156.
    void startGame() override { dealCovered(5, 5, 6); }
};

// Two reserves that only give their card.
struct ThreeBlindMice : Scorpion {
    // OpenStack reserves only give their card, as the comment above says; the talon is empty after
    // the deal.
    explicit ThreeBlindMice(const GameInfo& gi) : Scorpion(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        ReserveStack_Class = stackKind<OpenStack>();
    }
    // Ten columns: reserves at 0 and 1, foundations at 6 to 9, rows below, talon at the bottom
    // right.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w = XM + 10 * XS, h = YM + 2 * YS + 15 * l.YOFFSET;
        setSize(w, h);
        s.talon = &talonAt(*this, Talon_Class, w - XS, h - YS);
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&Foundation_Class(XM + (6 + i) * XS, YM, *this, {.suit = ANY_SUIT}));
        for (int i = 0; i < 10; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        for (int i = 0; i < 2; ++i) s.reserves.push_back(&ReserveStack_Class(XM + i * XS, YM, *this));
        l.defaultAll();
    }
    // The face-down cards go to the last three rows, not the first, so dealCovered does not fit.
    // Three passes, two face-up rows, then one card per reserve: five cards on every row and 52 in
    // all.
    void startGame() override {
        for (int i = 0; i < 3; ++i) {
            s.talon->dealRow({.rows = slice(s.rows, 0, 7), .frames = 0});
            s.talon->dealRow({.rows = slice(s.rows, 7), .flip = 0, .frames = 0});
        }
        _startDealNumRowsAndDealSingleRow(1);
        s.talon->dealRow({.rows = s.reserves});
    }
};

struct FarmersWife : ThreeBlindMice {
    // Three Blind Mice with alternate-colour rows and foundations, and Kings on empty rows.
    explicit FarmersWife(const GameInfo& gi) : ThreeBlindMice(gi) {
        Foundation_Class = stackKind<Spider_AC_Foundation>();
        RowStack_Class = stackKind<ScorpionTail_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
};

struct HowTheyRun : ThreeBlindMice {
    // Three Blind Mice with ReserveStack cells in place of OpenStack.
    explicit HowTheyRun(const GameInfo& gi) : ThreeBlindMice(gi) { ReserveStack_Class = stackKind<ReserveStack>(); }
};

struct ScorpionHead : Scorpion {
    explicit ScorpionHead(const GameInfo& gi) : Scorpion(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        ReserveStack_Class = stackKind<ReserveStack>();
    }
    // The free-cell layout supplies seven rows and four empty cells.
    void createGame() override {
        Layout l(*this);
        l.createGame(&Layout::freeCellLayout,
                     LayoutClasses{.talon_class = Talon_Class,
                                   .foundation_class = {StackWrapper{Foundation_Class, {.suit = ANY_SUIT}}},
                                   .row_class = RowStack_Class,
                                   .reserve_class = ReserveStack_Class},
                     {.rows = 7, .reserves = 4});
    }
    // In the first four passes, rows 0 to 2 get face-up cards and rows 3 to 6 face-down ones.
    // Three face-up passes and a final card on rows 0 to 2 follow. Rows 0 to 2 end with eight open
    // cards, the others with four down and three up: 52 in all.
    void startGame() override {
        for (int i = 0; i < 4; ++i) {
            s.talon->dealRow({.rows = slice(s.rows, 0, 3), .frames = 0});
            s.talon->dealRow({.rows = slice(s.rows, 3), .flip = 0, .frames = 0});
        }
        _startDealNumRowsAndDealSingleRow(2);
        s.talon->dealRow({.rows = slice(s.rows, 0, 3)});
    }
};

// Won when every row that holds cards holds one face-up run of 13, as the
// rows' own sequence test has it.
bool rowsHoldRunsOf13(const Game& g, bool (*isRun)(const CardList&, int, int)) {
    // An empty row always passes, so a table with every row empty counts as won. Otherwise a row
    // needs exactly 13 cards, all face up, forming a descending sequence (-1) under isRun.
    return std::all_of(g.s.rows.begin(), g.s.rows.end(), [&](const Stack* r) {
        if (r->cards.empty()) return true;
        return r->cards.size() == 13 && cardsFaceUp(r->cards) && isRun(r->cards, 8192, -1);
    });
}

// No foundations: the runs are sorted inside the rows.
struct Trillium : Game {
    // There are no foundations; the game ends through isGameWon below.
    explicit Trillium(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        Hint_Class = hintKind<Spider_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // createGame reads rows, and isGameWon reads sequence, so subclasses set them in their
        // constructors.
        const int w = XM + rows * XS, h = YM + YS + 24 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM, *this));
        // The talon sits at the bottom, centred under the rows by integer division. Thirteen rows
        // put it six columns in; nine rows put it four.
        s.talon = &talonAt(*this, Talon_Class, XM + (rows - 1) * XS / 2, h - YS);
        l.createText(*s.talon, "se");
        l.defaultStackGroups();
    }
    // Down, up, down, up from the bottom.
    void startGame() override {
        s.talon->dealRow({.flip = 0, .frames = 0});
        s.talon->dealRow({.frames = 0});
        s.talon->dealRow({.flip = 0, .frames = 0});
        _startAndDealRow();
    }
    // Uses whichever sequence test the game set.
    bool isGameWon() const override { return rowsHoldRunsOf13(*this, sequence); }

protected:
    int rows = 13;
    bool (*sequence)(const CardList&, int, int) = &isAlternateColorSequence;
};

struct Lily : Trillium {
    // Trillium with Kings alone allowed into empty rows.
    explicit Lily(const GameInfo& gi) : Trillium(gi) { RowStack_Class = stackKind<AC_RowStack>({.base_rank = KING}); }
};

struct WakeRobin : Trillium {
    // Rows built by rank alone, and a win that checks rank order without suits or colours.
    explicit WakeRobin(const GameInfo& gi) : Trillium(gi) {
        RowStack_Class = stackKind<RK_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        sequence = &isRankSequence;
        rows = 9;
    }
};

struct TripleWakeRobin : WakeRobin {
    // Wake-Robin's rules on 13 rows.
    explicit TripleWakeRobin(const GameInfo& gi) : WakeRobin(gi) { rows = 13; }
};

// An emptied row takes up to three cards from the talon, within the move
// that emptied it.
struct Chelicera_RowStack : Yukon_SS_RowStack {
    using Yukon_SS_RowStack::Yukon_SS_RowStack;
    // An empty row draws up to three cards before the base refill runs. The loop stops early when
    // the talon runs out: with two cards left, only two arrive. The talon's 15 cards cover five
    // refills. Sound plays only when the app, its options and the sound option are all present.
    void fillStack() override {
        TalonStack* talon = game->s.talon;
        if (cards.empty() && talon && !talon->cards.empty()) {
            const bool sound = game->app && game->app->opt && game->app->opt->sound;
            deal_detail::startDealSound(*talon, sound, 4);
            for (int i = 0; i < 3 && !talon->cards.empty(); ++i) talon->dealToStacks({this}, 1, 0, 4);
            deal_detail::stopDealSound(*talon, sound);
        }
        Yukon_SS_RowStack::fillStack();
    }
};

// Any same-suit sequence in the given direction. rowsHoldRunsOf13 uses it where the rows' own
// mod-13 test would accept a wrapped run.
bool isKingToAceRun(const CardList& cs, int mod, int dir) { return isSameSuitSequence(cs, mod, dir); }

struct Chelicera : Game {
    // A plain TalonStack: cards leave it only through Chelicera_RowStack::fillStack.
    explicit Chelicera(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<TalonStack>();
        RowStack_Class = stackKind<Chelicera_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<YukonType_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    // The talon fills column 0 and the seven rows follow.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 8 * XS, YM + YS + 16 * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "s");
        for (int i = 0; i < 7; ++i) s.rows.push_back(&RowStack_Class(XM + (1 + i) * XS, YM, *this));
        l.defaultStackGroups();
    }
    // Four cards to all seven rows, then three more to rows 4 to 6: 4,4,4,4,7,7,7 = 37, leaving
    // 15.
    void startGame() override {
        _startDealNumRows(4);
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.rows = slice(s.rows, 4)});
    }
    // The talon only refills emptied rows; a click on it deals nothing, so
    // neither the hint nor the demo may offer it as a move.
    bool canDealCards() override { return false; }
    // One suit descending, using the non-wrapping test.
    bool isGameWon() const override { return rowsHoldRunsOf13(*this, isKingToAceRun); }
    // No pile is framed.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
};

struct Applegate : Game {
    // Wrapping Yukon rows with Kings on empty rows, three reserves that only give cards, and no
    // talon after the deal.
    explicit Applegate(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING, .mod = 13});
        ReserveStack_Class = stackKind<OpenStack>();
        Hint_Class = hintKind<YukonType_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // The height covers a fanned row or the four stacks in column 0 (talon and three
        // reserves), whichever is taller.
        setSize(XM + 8 * XS, YM + std::max(YS + 16 * l.YOFFSET, 4 * YS));
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        for (int i = 0; i < 7; ++i) s.rows.push_back(&RowStack_Class(XM + (1 + i) * XS, YM, *this));
        for (int i = 0; i < 3; ++i) s.reserves.push_back(&ReserveStack_Class(XM, YM + (1 + i) * YS, *this));
        l.defaultAll();
    }
    // Two passes with row 0 face up and the others face down, then three and then two face-up
    // rows. That gives row 0 seven open cards and the others two down and five up. One card per
    // reserve brings the total to 52.
    void startGame() override {
        for (int i = 0; i < 2; ++i) {
            s.talon->dealRow({.rows = slice(s.rows, 0, 1), .frames = 0});
            s.talon->dealRow({.rows = slice(s.rows, 1), .flip = 0, .frames = 0});
        }
        _dealNumRows(3);
        _startDealNumRowsAndDealSingleRow(1);
        s.talon->dealRow({.rows = s.reserves});
    }
    // A King on an Ace is a move, not a finished run.
    bool isGameWon() const override { return rowsHoldRunsOf13(*this, isKingToAceRun); }
    // No pile is framed.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
};

// Onto a card of its suit and any higher rank; only runs of one suit
// descending by one move.
struct AutumnLeaves_RowStack : Spider_RowStack {
    using Spider_RowStack::Spider_RowStack;
    // Empty rows take any pile that passes the basic checks. Otherwise the pile's first card must
    // share the top card's suit and rank anywhere below it: a 3♣ may go on a J♣. Which piles may
    // be lifted is left to Spider_RowStack.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        return cs.front()->suit == cards.back()->suit && cs.front()->rank < cards.back()->rank;
    }
};

struct AutumnLeaves : Game {
    // Spider's hint on a Klondike table with no foundations; the game ends in the rows.
    explicit AutumnLeaves(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<AutumnLeaves_RowStack>();
        Hint_Class = hintKind<Spider_Hint>();
    }
    void createGame() override {
        Layout l(*this);
        l.createGame(&Layout::klondikeLayout, LayoutClasses{.talon_class = Talon_Class, .row_class = RowStack_Class},
                     {.rows = 6, .waste = 0, .texts = true, .playcards = 22});
    }
    // Two covered rows to all six, another covered card on rows 0, 1, 4 and 5, then a face-up row.
    // That gives 4,4,3,3,4,4 = 22 and leaves 30.
    void startGame() override {
        _dealNumRows(2, 0);
        s.talon->dealRow({.rows = StackList{s.rows[0], s.rows[1], s.rows[4], s.rows[5]}, .flip = 0, .frames = 0});
        _startAndDealRow();
    }
    // Each row must hold one suit from King down to Ace.
    bool isGameWon() const override { return rowsHoldRunsOf13(*this, isKingToAceRun); }
};

// An empty row takes any pile once four rows stand on a King.
struct ScorpionTowers_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    // The suit rule comes first. A non-empty row, or a pile led by a King, then passes. An empty
    // row takes any other pile only once at least four rows have a King at the bottom; this row,
    // being empty, never counts.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!SS_RowStack::acceptsCards(from_stack, cs)) return false;
        if (!cards.empty() || cs.front()->rank == KING) return true;
        const StackList& rows = game->s.rows;
        return std::count_if(rows.begin(), rows.end(), [](const Stack* r) {
                   return !r->cards.empty() && r->cards.front()->rank == KING;
               }) >= 4;
    }
};

struct ScorpionTowers : Game {
    // No foundations: the game is won in the rows.
    explicit ScorpionTowers(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<ScorpionTowers_RowStack>();
        ReserveStack_Class = stackKind<ReserveStack>();
        Hint_Class = hintKind<Spider_Hint>();
    }
    // The stack groups are set by hand, with no foundations in them: rows and reserves are both
    // open and drop stacks.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // The height leaves room for a fanned row or for the talon at the bottom left.
        const int h = YM + YS + std::max(3 * YS, 20 * l.YOFFSET);
        setSize(XM + 10 * XS, h);
        for (int i = 0; i < 4; ++i) s.reserves.push_back(&ReserveStack_Class(XM + (3 + i) * XS, YM, *this));
        for (int i = 0; i < 10; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        s.talon = &talonAt(*this, Talon_Class, XM, h - YS);
        StackList open = s.rows;
        open.insert(open.end(), s.reserves.begin(), s.reserves.end());
        sg.openstacks = open;
        sg.dropstacks = open;
        sg.talonstacks = {s.talon};
        sg.reservestacks = s.reserves;
    }
    // Five cards on each of ten rows, then one each on reserves 1 and 2: all 52. Reserves 0 and 3
    // start empty.
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(4);
        s.talon->dealRow({.rows = slice(s.reserves, 1, 3)});
    }
    bool isGameWon() const override { return rowsHoldRunsOf13(*this, isKingToAceRun); }
};

// Four rounds onto the rows at each click.
struct Cicely_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    // One click runs four rounds and returns the total dealt, so 64 cards over eight rows last two
    // clicks. Sound is wrapped around all four rounds rather than each one.
    int dealCards(bool sound = false) override {
        if (sound) game->startDealSample();
        int n = 0;
        for (int i = 0; i < 4; ++i) n += dealRow();
        if (sound) game->stopSamples();
        return n;
    }
};

// Foundations up from the Ace on the left, down from the King on the right.
struct Cicely : Game {
    // Rows build up or down in suit; the foundation pairs are created in createGame.
    explicit Cicely(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<Cicely_Talon>();
        RowStack_Class = stackKind<UD_SS_RowStack>();
        ReserveStack_Class = stackKind<ReserveStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    // Column 0 holds four Ace foundations, one per suit i. Column 10 holds four King foundations
    // going down. Eight reserves and eight rows start at 1.5 columns.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w = XM + 11 * XS;
        setSize(w, YM + std::max(5 * YS, 2 * YS + 16 * l.YOFFSET));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM, YM + (1 + i) * YS, {.suit = i}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + 10 * XS, YM + (1 + i) * YS, {.suit = i, .base_rank = KING, .dir = -1}));
        for (int i = 0; i < 8; ++i) s.reserves.push_back(&ReserveStack_Class(XM + 1.5 * XS + i * XS, YM, *this));
        for (int i = 0; i < 8; ++i) s.rows.push_back(&RowStack_Class(XM + 1.5 * XS + i * XS, YM + YS, *this));
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "ne");
        // The rows' region runs from half a card left of the first row to half a card short of the
        // right foundations, and down without bound.
        l.setRegion(s.rows, Rect{XM + static_cast<int>(1.5 * XS) - l.CW / 2, YM + YS - l.CH / 2,
                                 w - static_cast<int>(1.5 * XS) - l.CW / 2, 999999});
        l.defaultAll();
    }
    // One card to each reserve, then four per row: 40 dealt, 64 left.
    void startGame() override {
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        _startDealNumRowsAndDealSingleRow(3);
    }
};

// Builds down by alternate colour; a completed run on top drops as a block.
struct FechtersGame_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    // Alternate-colour building, but drops go through spiderCanDropCards.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override { return spiderCanDropCards(stacks); }
};

// Spares a row whose top cards form an alternate-colour run headed by a King.
struct FechtersGame_Talon : TalonStack {
    using TalonStack::TalonStack;
    // Grows the top slice one card at a time. It returns false as soon as the slice is not all
    // face up or not alternating, and true once the slice's bottom card is a King. Example: a row
    // ending K♥ Q♣ J♦ is spared at n = 3. An empty row never enters the loop and is not spared.
    static bool spared(const Stack& row) {
        const CardList& cs = row.cards;
        for (std::size_t n = 1; n <= cs.size(); ++n) {
            const CardList top(cs.end() - static_cast<std::ptrdiff_t>(n), cs.end());
            if (!cardsFaceUp(top) || !isAlternateColorSequence(top)) return false;
            if (top.front()->rank == KING) return true;
        }
        return false;
    }
    // Returns 0 when the talon is empty or every row is spared. Otherwise only the unspared rows
    // get a card.
    int dealCards(bool sound = false) override {
        if (cards.empty()) return 0;
        StackList rows;
        for (Stack* r : game->s.rows)
            if (!spared(*r)) rows.push_back(r);
        if (rows.empty()) return 0;
        return dealRowAvail({.rows = rows, .sound = sound});
    }
};

struct FechtersGame : RelaxedSpider {
    // Foundations start at the King and wrap; empty rows take only a King.
    explicit FechtersGame(const GameInfo& gi) : RelaxedSpider(gi) {
        Talon_Class = stackKind<FechtersGame_Talon>();
        Foundation_Class = stackKind<Spider_AC_Foundation>({.base_rank = KING, .mod = 13});
        RowStack_Class = stackKind<FechtersGame_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        knobs.layout = {.rows = 12};
    }
    // Down, up, down, then the face-up row: four cards on each of twelve rows with two face up.
    // That is 48 dealt, 56 left.
    void startGame() override {
        s.talon->dealRow({.flip = 0, .frames = 0});
        s.talon->dealRow({.frames = 0});
        s.talon->dealRow({.flip = 0, .frames = 0});
        _startAndDealRow();
    }
};

// Every card must be face up, an Ace, and the same colour as the first.
bool sameColourAces(const CardList& cs) {
    return cardsFaceUp(cs) && std::all_of(cs.begin(), cs.end(), [&](const AbstractCard* c) {
               return c->rank == ACE && c->color == cs.front()->color;
           });
}

// Four Aces of one colour at once.
struct TheJollyRoger_Foundation : AbstractFoundationStack {
    // Exactly four cards arrive at once and nothing leaves. These are defaults that args may
    // override through filled.
    TheJollyRoger_Foundation(double x, double y, Game& game, const StackArgs& args = {})
        : AbstractFoundationStack(x, y, game,
                                  args.filled({.suit = ANY_SUIT, .dir = 0, .max_move = 0, .max_accept = 4,
                                               .max_cards = 4, .min_accept = 4})) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return basicAcceptsCards(from_stack, cs) && sameColourAces(cs);
    }
    // Shows the Ace letter as the empty base, or no image when the app or its images are absent.
    ImageRef getBottomImage() const override {
        return game->app && game->app->images ? game->app->images->getLetter(ACE) : nullptr;
    }
};

// Builds down by two whatever the suits; Aces gather on Aces.
struct TheJollyRoger_RowStack : BasicRowStack {
    // dir = 2 and unlimited move and accept counts set the base; the real tests are the overrides
    // below.
    TheJollyRoger_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : BasicRowStack(x, y, game, args.filled({.dir = 2, .max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS})) {}
    // An empty row takes any pile the basic checks allow. An Ace goes only onto an Ace. Any other
    // card must be two ranks below the top card, whatever the suits: a 7 on a 9.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (cards.empty()) return true;
        const int top = cards.back()->rank, first = cs.front()->rank;
        if (first == ACE) return top == ACE;
        return top - first == 2;
    }
    // An Ace-led pile must be Aces of one colour. A pile that ends on an Ace but starts elsewhere
    // never moves. Any other pile must descend by two in one suit.
    bool canMoveCards(const CardList& cs) const override {
        if (!basicCanMoveCards(cs)) return false;
        if (cs.front()->rank == ACE) return sameColourAces(cs);
        if (cs.back()->rank == ACE) return false;
        return isSameSuitSequence(cs, 8192, -2);
    }
    // An Ace on top asks for four same-colour Aces; anything else asks for six cards descending by
    // two in one suit. Thirteen ranks split into two such runs and a spare Ace per suit, for
    // example K J 9 7 5 3 and Q 10 8 6 4 2. Two decks thus fill sixteen six-card foundations and
    // two of Aces.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        if (cards.empty()) return {nullptr, 0};
        const std::size_t n = cards.back()->rank == ACE ? 4 : 6;
        if (cards.size() < n) return {nullptr, 0};
        const CardList top(cards.end() - static_cast<std::ptrdiff_t>(n), cards.end());
        const bool run = n == 4 ? sameColourAces(top) : cardsFaceUp(top) && isSameSuitSequence(top, 8192, -2);
        if (!run) return {nullptr, 0};
        for (Stack* s : stacks)
            if (s != this && s->acceptsCards(this, top)) return {s, static_cast<int>(n)};
        return {nullptr, 0};
    }
};

struct TheJollyRoger : Game {
    explicit TheJollyRoger(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<TheJollyRoger_RowStack>();
        Hint_Class = hintKind<Spider_Hint>();
    }
    // Each of the first two lines holds eight six-card foundations (columns 2 to 9) and one Ace
    // foundation at column 10. The 13 rows fill the third line.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 13 * XS, YM + 3 * YS + 12 * l.YOFFSET);
        for (int line = 0; line < 2; ++line) {
            const int y = YM + line * YS;
            for (int i = 0; i < 8; ++i)
                s.foundations.push_back(&addStack<Spider_SS_Foundation>(
                    XM + (2 + i) * XS, y,
                    {.base_rank = ANY_RANK, .dir = -2, .max_move = 0, .max_cards = 6, .min_accept = 6}));
            s.foundations.push_back(&addStack<TheJollyRoger_Foundation>(XM + 10 * XS, y));
        }
        for (int i = 0; i < 13; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + 2 * YS, *this));
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "s");
        l.defaultStackGroups();
    }
    // Three cards on each of 13 rows: 39 dealt and 65 left.
    void startGame() override { _startDealNumRowsAndDealSingleRow(2); }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
    // Aces match only Aces; other cards match when their ranks are two apart, either way.
    bool shallHighlightMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) const override {
        if (c1.rank == ACE || c2.rank == ACE) return c1.rank == ACE && c2.rank == ACE;
        return std::abs(c1.rank - c2.rank) == 2;
    }
};

// A row offers its top card, then its top run of 13, to each foundation in turn.
struct RougeEtNoir_RowStack : KingAC_RowStack {
    using KingAC_RowStack::KingAC_RowStack;
    // Each other stack is asked first for the top card alone, then for the top 13 cards, or the
    // whole row if it is shorter. Stacks are tried in list order, so the single-card foundations
    // come first.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        if (cards.empty()) return {nullptr, 0};
        const CardList one{cards.back()};
        const CardList run(cards.end() - static_cast<std::ptrdiff_t>(std::min<std::size_t>(13, cards.size())), cards.end());
        for (Stack* s : stacks) {
            if (s == this) continue;
            if (s->acceptsCards(this, one)) return {s, 1};
            if (s->acceptsCards(this, run)) return {s, static_cast<int>(run.size())};
        }
        return {nullptr, 0};
    }
};

struct RougeEtNoir : Game {
    explicit RougeEtNoir(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<RougeEtNoir_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    // klondikeLayout supplies only positions and size. The stacks are built here: the first four
    // foundations take one suit each and give nothing back, and the last four take whole runs.
    void createGame() override {
        Layout l(*this);
        l.klondikeLayout({.rows = 10, .waste = 0, .texts = true, .playcards = 23});
        setSize(l.size->first, l.size->second);
        s.talon = &talonAt(*this, Talon_Class, l.s.talon->x, l.s.talon->y);
        for (std::size_t i = 0; i < 8; ++i) {
            const LayoutStack& p = *l.s.foundations.at(i);
            if (i < 4)
                s.foundations.push_back(&addStack<AC_FoundationStack>(p.x, p.y, {.suit = static_cast<int>(i), .max_move = 0}));
            else
                s.foundations.push_back(&addStack<Spider_AC_Foundation>(p.x, p.y));
        }
        for (const LayoutStack* p : l.s.rows) s.rows.push_back(&RowStack_Class(p->x, p->y, *this));
        l.defaultAll();
    }
    // Pass r deals face down to the first r rows, r from 7 to 1. Row i gets 7 - i covered cards
    // and rows 7 to 9 none. A face-up card on rows 0 to 8 gives 8,7,...,2,1,1,0: 37 dealt, 67
    // left.
    void startGame() override {
        for (std::size_t r = 7; r >= 1; --r) s.talon->dealRow({.rows = slice(s.rows, 0, r), .flip = 0, .reverse = 1, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 0, 9), .reverse = 1});
    }
};

// A row left with only its seven face-down cards shares them out face up,
// one to each other row, and is dealt afresh from the talon.
struct Bebop : Game {
    explicit Bebop(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<AutoDealTalonStack>();
        RowStack_Class = stackKind<RK_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    // Foundation i takes suit i / 2, so each suit has two foundations side by side.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 2 * YS + 18 * l.YOFFSET);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + (2 + i) * XS, YM, {.suit = i / 2}));
        for (int i = 0; i < 8; ++i) s.rows.push_back(&RowStack_Class(XM + (1 + i) * XS, YM + YS, *this));
        s.talon = &talonAt(*this, Talon_Class, XM, YM);
        l.createText(*s.talon, "ne");
        l.defaultStackGroups();
    }
    // Seven covered cards and a top card on each of eight rows: 64 dealt, 40 left.
    void startGame() override { _startDealNumRowsAndDealSingleRow(7, 0); }
    // This fires only for a row holding exactly one fewer card than there are rows (seven here),
    // all face down. Each card is turned up and moved to another row, emptying it. The row is then
    // refilled from the talon like the opening deal, stopping when the talon runs out. The talon's
    // 40 cards cover five refills.
    void fillStack(Stack& stack) override {
        const std::size_t covered = s.rows.size() - 1;
        if (!contains(s.rows, &stack) || stack.cards.size() != covered) return;
        if (std::any_of(stack.cards.begin(), stack.cards.end(), [](const AbstractCard* c) { return c->face_up; })) return;
        StateScope state(*this, S_FILL);
        for (Stack* r : s.rows) {
            if (r == &stack) continue;
            flipMove(stack);
            moveMove(1, stack, *r, 4);
        }
        for (std::size_t i = 0; i < covered && !s.talon->cards.empty(); ++i) s.talon->dealToStacks({&stack}, 0, 0, 4);
        if (!s.talon->cards.empty()) s.talon->dealToStacks({&stack}, 1, 0, 4);
    }
};

}  // namespace

// Builds the counts each game records for its opening deal, then registers every game in one
// table.
void registerSpiderGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Spider's deal: six cards on every third row, five on the others, the
    // top one face up (all of them with `open`).
    const auto spider = [](bool open = false) {
        // The counts each lambda returns describe the deal the game's startGame performs; they
        // must agree with it.
        return DealtCounts{.talon = 50, .foundations = same(8, 0), .rows = DealtStacks{6, 5, 5, 6, 5, 5, 6, 5, 5, 6},
                           .rows_face_up = open ? DealtStacks{} : same(10, 1)};
    };
    // Rows dealt with their top card alone face up.
    const auto rows = [](int talon, int foundations, DealtStacks rows) {
        // One face-up card per listed row, however many rows there are.
        const int n = static_cast<int>(rows.each.size());
        return DealtCounts{.talon = talon, .foundations = same(foundations, 0), .rows = std::move(rows),
                           .rows_face_up = same(n, 1)};
    };
    // No face-up counts are given.
    const auto open = [](int foundations, DealtStacks rows, int talon = 0) {
        return DealtCounts{.talon = talon, .foundations = same(foundations, 0), .rows = std::move(rows)};
    };
    // Seven rows of one to seven cards, 24 in the talon.
    const DealtCounts klondike = rows(24, 4, staircase(1, 7));
    // Seven rows of seven, the first `covered` with three cards face down.
    const auto scorpion = [](int covered) {
        // The first `covered` rows have four of their seven cards face up, the rest all seven.
        return DealtCounts{.talon = 3, .foundations = same(4, 0), .rows = same(7, 7),
                           .rows_face_up = same(covered, 4) + same(7 - covered, 7)};
    };
    // No foundations; the rows' face-up cards as given.
    const auto inRows = [](int talon, DealtStacks rows, DealtStacks face_up) {
        // There are no foundations to list.
        return DealtCounts{.talon = talon, .rows = std::move(rows), .rows_face_up = std::move(face_up)};
    };
    // Five cards per row, the last three rows with only two face up, and one card in each reserve.
    const DealtCounts blindMice{.foundations = same(4, 0), .rows = same(10, 5),
                                .rows_face_up = same(7, 5) + same(3, 2), .reserves = same(2, 1)};
    registerTable(gm, {
        game<RelaxedSpider>({.id = 10, .name = n_("Relaxed Spider"), .game_type = GT_SPIDER | GT_RELAXED, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = spider()}),
        game<Spider>({.id = 11, .name = n_("Spider"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = spider()}),
        game<Spider1Suit>({.id = 269, .name = n_("Spider (1 Suit)"), .game_type = GT_SPIDER, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .suits = std::vector<int>{0, 0, 0, 0},
            .rules_filename = "spider.html", .dealt = spider()}),
        game<Spider2Suits>({.id = 270, .name = n_("Spider (2 Suits)"), .game_type = GT_SPIDER, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .suits = std::vector<int>{0, 0, 2, 2},
            .rules_filename = "spider.html", .dealt = spider()}),
        game<OpenSpider>({.id = 461, .name = n_("Open Spider"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Beetle")}, .dealt = spider(true)}),
        game<BlackWidow>({.id = 49, .name = n_("Black Widow"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Scarab")}, .dealt = spider()}),
        game<Tarantula>({.id = 680, .name = n_("Tarantula"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = spider()}),
        // Spiderette and the open games
        game<Spiderette>({.id = 24, .name = n_("Spiderette"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = klondike}),
        game<BabySpiderette>({.id = 47, .name = n_("Baby Spiderette"), .game_type = GT_SPIDER, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = klondike}),
        game<WillOTheWisp>({.id = 48, .name = n_("Will o' the Wisp"), .game_type = GT_SPIDER, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = rows(31, 4, same(7, 3))}),
        game<FairMaids>({.id = 870, .name = n_("Fair Maids"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows(24, 4, same(7, 4))}),
        game<SimpleSimon>({.id = 50, .name = n_("Simple Simon"), .game_type = GT_SPIDER | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = open(4, same(3, 8) + staircase(7, 1))}),
        game<SimonJester>({.id = 366, .name = n_("Simon Jester"), .game_type = GT_SPIDER | GT_OPEN, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = open(8, DealtStacks{13} + staircase(13, 1))}),
        game<MrsMop>({.id = 309, .name = n_("Mrs. Mop"), .game_type = GT_SPIDER | GT_OPEN, .decks = 2, .redeals = 0,
            .skill_level = SL_SKILL, .dealt = open(8, same(13, 8))}),
        game<Rachel>({.id = 194, .name = n_("Rachel"), .game_type = GT_SPIDER | GT_XORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 45, .waste = 1, .foundations = same(4, 0), .rows = same(6, 1)}}),
        // Big Spider and the wrapping games
        game<BigSpider>({.id = 384, .name = n_("Big Spider"), .game_type = GT_SPIDER, .decks = 3, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = rows(78, 12, same(13, 6))}),
        game<BigSpider1Suit>({.id = 445, .name = n_("Big Spider (1 Suit)"), .game_type = GT_SPIDER, .decks = 3,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .suits = std::vector<int>{0, 0, 0, 0},
            .rules_filename = "bigspider.html", .dealt = rows(78, 12, same(13, 6))}),
        game<BigSpider2Suits>({.id = 446, .name = n_("Big Spider (2 Suits)"), .game_type = GT_SPIDER, .decks = 3,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .suits = std::vector<int>{0, 0, 2, 2},
            .rules_filename = "bigspider.html", .dealt = rows(78, 12, same(13, 6))}),
        game<Spider3x3>({.id = 449, .name = n_("Spider 3x3"), .game_type = GT_SPIDER | GT_ORIGINAL | GT_STRIPPED,
            .decks = 3, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .suits = std::vector<int>{0, 1, 2},
            .dealt = rows(52, 9, same(13, 5))}),
        game<ChineseSpider>({.id = 670, .name = n_("Chinese Spider"), .game_type = GT_SPIDER | GT_STRIPPED,
            .decks = 4, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .suits = std::vector<int>{0, 1, 2},
            .dealt = rows(84, 12, same(12, 6))}),
        game<Spider4Decks>({.id = 454, .name = n_("Spider (4 Decks)"), .game_type = GT_SPIDER, .decks = 4,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = rows(130, 16, same(13, 6))}),
        game<GroundsForADivorce>({.id = 14, .name = n_("Grounds for a Divorce"), .game_type = GT_SPIDER, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Scheidungsgrund")},
            .dealt = open(8, same(10, 5), 54)}),
        game<GrandmothersGame>({.id = 114, .name = n_("Grandmother's Game"), .game_type = GT_SPIDER, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = open(8, same(10, 6), 44)}),
        game<GroundsForADivorce3Decks>({.id = 401, .name = n_("Big Divorce"), .game_type = GT_SPIDER, .decks = 3,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = rows(78, 12, same(13, 6))}),
        game<GroundsForADivorce4Decks>({.id = 455, .name = n_("Very Big Divorce"), .game_type = GT_SPIDER,
            .decks = 4, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = rows(136, 16, same(12, 6))}),
        game<York>({.id = 441, .name = n_("York"), .game_type = GT_SPIDER | GT_OPEN | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_SKILL, .dealt = open(8, same(2, 8) + same(8, 9) + same(2, 8))}),
        game<BigYork>({.id = 444, .name = n_("Big York"), .game_type = GT_SPIDER | GT_OPEN | GT_ORIGINAL, .decks = 3,
            .redeals = 0, .skill_level = SL_SKILL, .dealt = open(12, DealtStacks{12} + same(12, 11) + DealtStacks{12})}),
        // Spidike, Long Tail and the reserve games
        game<Spidike>({.id = 458, .name = n_("Spidike"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = open(4, staircase(1, 7), 24)}),
        game<FredsSpider>({.id = 459, .name = n_("Fred's Spider"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = open(8, same(10, 5), 54)}),
        game<FredsSpider3Decks>({.id = 460, .name = n_("Fred's Spider (3 Decks)"), .game_type = GT_SPIDER,
            .decks = 3, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = open(12, same(13, 5), 91)}),
        game<Incompatibility>({.id = 671, .name = n_("Incompatibility"), .game_type = GT_SPIDER, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = open(8, same(10, 5), 54)}),
        game<LongTail>({.id = 570, .name = n_("Long Tail"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 45, .foundations = same(4, 0), .rows = same(5, 1), .reserves = DealtStacks{2}}}),
        game<ShortTail>({.id = 571, .name = n_("Short Tail"), .game_type = GT_SPIDER | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 94, .foundations = same(8, 0), .rows = same(8, 1), .reserves = DealtStacks{2}}}),
        game<SpiderWeb>({.id = 359, .name = n_("Spider Web"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Sea Spider")},
            .dealt = {.talon = 28, .foundations = same(4, 0), .rows = same(3, 4) + same(4, 3),
                      .reserves = DealtStacks{0}}}),
        game<Astrocyte>({.id = 917, .name = n_("Astrocyte"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 40, .foundations = same(8, 0), .rows = same(8, 8), .rows_face_up = same(8, 1),
                      .reserves = same(4, 0)}}),
        // Scorpion games
        game<Scorpion>({.id = 29, .name = n_("Scorpion"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = scorpion(4)}),
        game<ScorpionII>({.id = 672, .name = n_("Scorpion II"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = scorpion(3)}),
        game<Wasp>({.id = 185, .name = n_("Wasp"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = scorpion(3)}),
        game<ScorpionTail>({.id = 346, .name = n_("Scorpion Tail"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = scorpion(4)}),
        game<DoubleScorpion>({.id = 511, .name = n_("Double Scorpion"), .game_type = GT_SPIDER, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(4, 11) + same(6, 10),
                      .rows_face_up = same(4, 7) + DealtStacks{6} + same(5, 10)}}),
        game<TripleScorpion>({.id = 512, .name = n_("Triple Scorpion"), .game_type = GT_SPIDER, .decks = 3,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(12, 0), .rows = same(13, 12), .rows_face_up = same(5, 7) + same(8, 12)}}),
        game<ThreeBlindMice>({.id = 305, .name = n_("Three Blind Mice"), .game_type = GT_SPIDER, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = blindMice}),
        game<FarmersWife>({.id = 543, .name = n_("Farmer's Wife"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = blindMice}),
        game<HowTheyRun>({.id = 544, .name = n_("How They Run"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = blindMice}),
        game<ScorpionHead>({.id = 345, .name = n_("Scorpion Head"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(3, 8) + same(4, 7),
                      .rows_face_up = same(3, 8) + same(4, 3), .reserves = same(4, 0)}}),
        // Spider games won in the rows
        game<Trillium>({.id = 342, .name = n_("Trillium"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = inRows(52, same(13, 4), same(13, 2))}),
        game<Lily>({.id = 343, .name = n_("Lily"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = inRows(52, same(13, 4), same(13, 2))}),
        game<WakeRobin>({.id = 501, .name = n_("Wake-Robin"), .game_type = GT_SPIDER | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = inRows(68, same(9, 4), same(9, 2))}),
        game<TripleWakeRobin>({.id = 502, .name = n_("Wake-Robin (3 Decks)"), .game_type = GT_SPIDER | GT_ORIGINAL,
            .decks = 3, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = inRows(104, same(13, 4), same(13, 2))}),
        game<Chelicera>({.id = 344, .name = n_("Chelicera"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = inRows(15, same(4, 4) + same(3, 7), {})}),
        game<Applegate>({.id = 382, .name = n_("Applegate"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.rows = same(7, 7), .rows_face_up = DealtStacks{7} + same(6, 5), .reserves = same(3, 1)}}),
        game<AutumnLeaves>({.id = 788, .name = n_("Autumn Leaves"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = inRows(30, DealtStacks{4, 4, 3, 3, 4, 4}, same(6, 1))}),
        game<ScorpionTowers>({.id = 825, .name = n_("Scorpion Towers"), .game_type = GT_SPIDER | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_SKILL,
            .dealt = {.rows = same(10, 5), .reserves = DealtStacks{0, 1, 1, 0}}}),
        // Cicely, Fechter's Game, The Jolly Roger, Rouge et Noir and Bebop
        game<Cicely>({.id = 341, .name = n_("Cicely"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 64, .foundations = same(8, 0), .rows = same(8, 4), .reserves = same(8, 1)}}),
        game<FechtersGame>({.id = 685, .name = n_("Fechter's Game"), .game_type = GT_SPIDER, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 56, .foundations = same(8, 0), .rows = same(12, 4), .rows_face_up = same(12, 2)}}),
        game<TheJollyRoger>({.id = 711, .name = n_("The Jolly Roger"), .game_type = GT_SPIDER | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 65, .foundations = same(18, 0), .rows = same(13, 3)}}),
        game<RougeEtNoir>({.id = 220, .name = n_("Rouge et Noir"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 67, .foundations = same(8, 0), .rows = staircase(8, 2) + DealtStacks{1, 1, 0},
                      .rows_face_up = same(9, 1) + DealtStacks{0}}}),
        game<Bebop>({.id = 710, .name = n_("Bebop"), .game_type = GT_2DECK_TYPE | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 40, .foundations = same(8, 0), .rows = same(8, 8), .rows_face_up = same(8, 1)}}),
    });
}

}  // namespace tavro
