// The FreeCell family's classes and its registration table.
#include "games/freecell.h"

#include <algorithm>

#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/errors.h"
#include "engine/stacks/foundation.h"
#include "engine/io/gamestate.h"
#include "engine/hint/hint.h"
#include "engine/io/objfile.h"
#include "engine/stacks/rowstack.h"
#include "engine/solver/solver.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {

namespace base_card_detail {

// Returns the cards reordered by the engine's move-to-top hook, and the rank to gather is taken
// from whichever card ends the list after shuffling. The call passes a limit of 4, one for each
// card of a rank in a single deck.
CardList fourOfTheTopRankOnTop(const Game& game, const CardList& cards) {
    // The list must not be empty: back() is read before anything else.
    const int rank = cards.back()->rank;
    // One key for all: the cards keep their shuffled order, the top card on top.
    return game._shuffleHookMoveToTop(
        cards, [rank](const AbstractCard& c) { return std::pair<bool, ShuffleKey>{c.rank == rank, {}}; }, 4);
}

// A missing base card is written as a null value rather than as an id, so that load can tell "no
// base card" apart from card 0.
void save(ObjectWriter& writer, const AbstractCard* base_card) {
    writer.dump(base_card ? Value(base_card->id) : Value());
}

// Only two values pass: null, or an integer id within the deck. With 52 cards, 51 is accepted and
// 52 or -1 raises ReadError. The checked value is parked in loadinfo.extra for restored to read
// later, so load has to run before restored.
void load(Game& game, ObjectReader& reader) {
    Value v = reader.load();
    if (!v.isNull() && (!v.isInteger() || v.asInt() < 0 || v.asInt() >= game.gameinfo.ncards))
        throw ReadError(damagedFileMessage());
    game.loadinfo.extra["base_card_id"] = std::move(v);
}

// Reads the id from the loaded game's loadinfo but returns the card object of this game. A missing
// key and a null value both give nullptr. load has already bounded the id by ncards.
AbstractCard* restored(Game& game, const Game& loaded) {
    const auto it = loaded.loadinfo.extra.find("base_card_id");
    if (it == loaded.loadinfo.extra.end() || it->second.isNull()) return nullptr;
    return game.cards.at(static_cast<std::size_t>(it->second.asInt())).get();
}

}  // namespace base_card_detail

// Sets the stack, hint and solver kinds that createGame reads. Variants replace these members in
// their own constructors, which run after this one, so the last assignment wins.
FreeCell::FreeCell(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<InitialDealTalonStack>();
    Foundation_Class = stackKind<SS_FoundationStack>();
    RowStack_Class = stackKind<SuperMoveAC_RowStack>();
    ReserveStack_Class = stackKind<ReserveStack>();
    Hint_Class = hintKind<FreeCellType_Hint>();
    Solver_Class = OrbexWrapper{};
    HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
}

// The stack kinds and knobs are read at this point, so any change a variant makes to them has to
// be in place before createGame is called. Text labels are always switched off here, whatever the
// layout knobs say.
void FreeCell::createGame() {
    Layout l(*this);
    l.createGame(Layout_Method,
                 LayoutClasses{.talon_class = Talon_Class,
                               .foundation_class = {Foundation_Class},
                               .row_class = RowStack_Class,
                               .reserve_class = ReserveStack_Class},
                 knobs.layout.filled({.rows = knobs.rows, .reserves = knobs.reserves, .texts = false}));
}

// Deals whole rounds and sends the leftover cards to the reserves or to the rows. For ForeCell, 8
// rows of 6 take 48 cards and the 4 left over go one to each reserve. For Repair, 10 rows of 10
// take 100 of the 104 cards and the reserves take the other 4.
void FreeCell::startGame() { _dealRoundsAndRest(knobs.rest_to_reserves ? s.reserves : s.rows); }

namespace {

// The rows accept only what AC_RowStack accepts, and the solver is told it may move runs of any
// length.
struct RelaxedFreeCell : FreeCell {
    explicit RelaxedFreeCell(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        Solver_Class = OrbexWrapper{{.sm = "unlimited"}};
    }
};

// Assigning a braced knobs object resets every other knob to its default, not just the reserves.
// The deal stays 4×7 + 4×6 = 52 cards, with 2 empty cells.
struct PairFcFreeCell : FreeCell {
    explicit PairFcFreeCell(const GameInfo& gi) : FreeCell(gi) { knobs = {.reserves = 2}; }
};

// With no reserves, all 52 cards go to the rows as 4×7 + 4×6.
struct ZeroFcFreeCell : FreeCell {
    explicit ZeroFcFreeCell(const GameInfo& gi) : FreeCell(gi) { knobs = {.reserves = 0}; }
};

// Empty rows take only a King (or a pile headed by one).
struct ForeCell : FreeCell {
    // The solver's "kings" setting matches the King-only empty rows. Setting rest_to_reserves
    // makes startGame deal 8 rows of 6 and put the last 4 cards in the cells.
    explicit ForeCell(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<FreeCell_AC_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
        knobs = {.rest_to_reserves = true};
    }
};

// The Aces and Twos lie at the bottom of the rows: from row 0 on the Twos
// of clubs, spades, hearts and diamonds, then the Aces in that order.
struct ChallengeFreeCell : FreeCell {
    using FreeCell::FreeCell;
    // Each chosen card gets the key (negated rank, suit), which puts the two ranks in separate
    // groups and orders each group by suit. No count is passed, unlike in fourOfTheTopRankOnTop.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair<bool, ShuffleKey>{c.rank == ACE || c.rank == 1, {-c.rank, c.suit}};
        });
    }
};

// Keeps the Challenge shuffle and adds the King-only empty rows of ForeCell, with the solver set
// to match.
struct SuperChallengeFreeCell : ChallengeFreeCell {
    explicit SuperChallengeFreeCell(const GameInfo& gi) : ChallengeFreeCell(gi) {
        RowStack_Class = stackKind<FreeCell_AC_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
    }
};

// Only rows is set; the other knobs fall back to their defaults. Seven rows take 52 cards as 3×8 +
// 4×7.
struct SevenByFour : FreeCell {
    explicit SevenByFour(const GameInfo& gi) : FreeCell(gi) { knobs = {.rows = 7}; }
};

// Changes one member after the parent constructor has run, so the 7 rows set by SevenByFour are
// kept.
struct SevenByFive : SevenByFour {
    explicit SevenByFive(const GameInfo& gi) : SevenByFour(gi) { knobs.reserves = 5; }
};

// Ten rows and two cells, with empty rows open only to Kings. The staircase deal gives 1+2+…+8 =
// 36 cards and the two extra rows of 8 give 16, which makes 52.
struct Bath : FreeCell {
    explicit Bath(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<SuperMoveAC_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
        knobs = {.rows = 10, .reserves = 2};
    }
    // Row j holds j + 1 cards, the last three rows 8.
    void startGame() override { _dealStaircase(6, 2); }
};

// Rows build down by rank with no regard to suit, which is what the solver's "rank" build setting
// states, and empty rows take only Kings.
struct KingCell : FreeCell {
    explicit KingCell(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<SuperMoveRK_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.sbb = "rank", .esf = "kings"}};
    }
};

// A two-deck game with plain AC rows. The 26-card fan height leaves room for a full run of two
// suits' worth of cards. The 10 rows of 10 take 100 cards and the remaining 4 go to the cells.
struct Repair : FreeCell {
    explicit Repair(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        Solver_Class = OrbexWrapper{{.sm = "unlimited"}};
        knobs = {.rows = 10, .layout = {.playcards = 26}, .rest_to_reserves = true};
    }
};

// The jokers' foundation opens once every suit foundation is complete, so
// the two jokers are the last cards home.
struct Obstruction_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    // Any foundation other than the joker's, and any pile not headed by a joker, follows the plain
    // suit rule. A joker offered to a suit foundation therefore also falls through to
    // SS_FoundationStack.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cap.suit != JOKER_SUIT || !isJoker(*cs.front())) return SS_FoundationStack::acceptsCards(from_stack, cs);
        // A joker already on this foundation cannot be dropped back onto it, and jokers arrive one
        // at a time.
        if (from_stack == this || cs.size() != 1) return false;
        // All four suits, diamonds too.
        return std::all_of(game->s.foundations.begin(), game->s.foundations.end(), [&](const Stack* f) {
            // The joker foundation is left out of the check because it can never be full until
            // both jokers are on it. A suit foundation counts as complete once it holds its
            // max_cards.
            return f->cap.suit == JOKER_SUIT || static_cast<int>(f->cards.size()) == f->cap.max_cards;
        });
    }
};

// A joker lies inside a pile as a card of a third colour, but it never
// heads a pile that moves to a row and nothing goes onto it. The pile's
// size is checked when it is picked up, not again on arrival.
struct Obstruction_RowStack : SuperMoveAC_RowStack {
    using SuperMoveAC_RowStack::SuperMoveAC_RowStack;
    // A pile whose bottom card is a joker is refused, and nothing is placed on a row whose top
    // card is a joker. Every other case goes to AC_RowStack's rule, skipping the override in
    // between.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs) || isJoker(*cs.front())) return false;
        if (!cards.empty() && isJoker(*cards.back())) return false;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
};

// No solver is attached. The registered deal 6×7 + 2×6 places all 54 cards: the 52 cards plus the
// two jokers.
struct Obstruction : FreeCell {
    explicit Obstruction(const GameInfo& gi) : FreeCell(gi) {
        Foundation_Class = stackKind<Obstruction_Foundation>();
        RowStack_Class = stackKind<Obstruction_RowStack>();
        Solver_Class = {};
    }
};

// The four cards of the rank on top of the shuffle start the foundations,
// which go round the corner from King to Ace; the rows do not.
struct Petal : FirstRankBaseCard<FreeCell> {
    // The foundations wrap around with mod 13, so a foundation started at any rank can pass from
    // King to Ace.
    explicit Petal(const GameInfo& gi) : FirstRankBaseCard<FreeCell>(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>({.mod = 13});
    }
    // The registered deal has 4 foundation cards, rows of 4×6 + 4×5 and 4 cells of one card each,
    // which comes to 52. Here that means five cards in every row before the slice gives rows 0 to
    // 3 their sixth, and then one card goes to each reserve.
    void startGame() override {
        dealBaseCards(4);
        _startDealNumRowsAndDealSingleRow(4);
        s.talon->dealRow({.rows = slice(s.rows, 0, 4)});
        s.talon->dealRow({.rows = s.reserves});
    }
};

// Each foundation builds from the card the deal put on it, any suit, round
// the corner; the rows only give their top cards.
struct Stalactites : FreeCell {
    // With min_cards set to 1, the dealt card can never leave its foundation. max_accept 0 means
    // the rows never take a card, and max_move 1 means they give up only their top card.
    explicit Stalactites(const GameInfo& gi) : FreeCell(gi) {
        Foundation_Class = stackKind<RK_FoundationStack>({.suit = ANY_SUIT, .mod = 13, .min_cards = 1});
        RowStack_Class = stackKind<BasicRowStack>({.max_move = 1, .max_accept = 0});
        Solver_Class = {};
        knobs = {.reserves = 2};
    }
    // 8 rows of 6 take 48 cards and the foundations take the other 4. Base ranks can only be set
    // once the foundation cards have been dealt.
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(5);
        s.talon->dealRow({.rows = s.foundations});
        setBaseRanks();
    }
    // The bottom cards never leave, so they tell the base ranks again.
    void _restoreGameHook(Game&) override { setBaseRanks(); }

private:
    // Each foundation's base rank becomes the rank of its bottom card. An empty foundation keeps
    // whatever base rank it already had.
    void setBaseRanks() {
        for (Stack* f : s.foundations)
            if (!f->cards.empty()) f->cap.base_rank = f->cards.front()->rank;
    }
};

// A whole alternate-colour run of thirteen moves home at once, whatever the
// free cells.
struct Spidercells_RowStack : SuperMoveAC_RowStack {
    using SuperMoveAC_RowStack::SuperMoveAC_RowStack;
    // A 13-card run that passes AC_RowStack's move check may move whatever the number of free
    // cells. Every shorter pile is still limited by the super-move rule.
    bool canMoveCards(const CardList& cs) const override {
        if (cs.size() == 13 && AC_RowStack::canMoveCards(cs)) return true;
        return SuperMoveAC_RowStack::canMoveCards(cs);
    }
    // Autodrop uses the Spider rule, so a complete run can drop to a foundation.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        return spiderCanDropCards(stacks);
    }
};

// The foundations take complete alternate-colour runs of any suit. No solver is attached.
struct Spidercells : FreeCell {
    explicit Spidercells(const GameInfo& gi) : FreeCell(gi) {
        Foundation_Class = stackKind<Spider_AC_Foundation>({.suit = ANY_SUIT});
        RowStack_Class = stackKind<Spidercells_RowStack>();
        Solver_Class = {};
    }
};

// Two foundations, started by the Aces of clubs and hearts, that build up in
// alternate colours round the corner until each holds half the deck.
struct Clink : FreeCell {
    // max_move 0 keeps every card on the foundations. With max_cards 26, each of the two
    // foundations stops after two full circuits of 13.
    explicit Clink(const GameInfo& gi) : FreeCell(gi) {
        Foundation_Class = stackKind<AC_FoundationStack>({.suit = ANY_SUIT, .mod = 13, .max_move = 0, .max_cards = 26});
        RowStack_Class = stackKind<AC_RowStack>();
        Solver_Class = {};
    }
    // The table is eight card widths wide. The two cells sit in columns 1 and 2, the foundations
    // in columns 5 and 6, and the eight rows span the line below. defaultAll runs last because it
    // needs every stack to exist already.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 8 * XS, YM + 2 * YS + 12 * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, XM, height - YS);
        for (int i = 0; i < 2; ++i) s.reserves.push_back(&ReserveStack_Class(XM + (1 + i) * XS, YM, *this));
        for (int i = 0; i < 2; ++i) s.foundations.push_back(&Foundation_Class(XM + (5 + i) * XS, YM, *this));
        for (int i = 0; i < 8; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        l.defaultAll();
    }
    // The two Aces are keyed by suit so their order is fixed. They are kept back for the final
    // dealRow, the one that goes to the foundations.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToBottom(cards, [](const AbstractCard& c) {
            return std::pair<bool, ShuffleKey>{c.rank == ACE && (c.suit == CLUB || c.suit == HEART), {c.suit}};
        });
    }
    // The two dealRow calls that follow the first four rows bring each of the 8 rows to 6 cards,
    // 48 in all. The remaining 4 cards go as 2 to the cells and 2 Aces to the foundations.
    void startGame() override {
        _startDealNumRows(4);
        s.talon->dealRow();
        s.talon->dealRow();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow({.rows = s.foundations});
    }
};

// An empty row shows the free cell's image: the suits are dealt to the
// first four rows and the other three start empty.
struct FourColours_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    ImageRef getBottomImage() const override { return getReserveBottomImage(); }
};

struct FourColours : FreeCell {
    explicit FourColours(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<FourColours_RowStack>();
        Solver_Class = {};
    }
    // The board is nine columns wide. Cells 0 to 3 and foundations 5 to 8 are each tied to suit i,
    // the seven rows go below, and the talon sits in the bottom-right corner.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 9 * XS, YM + 2 * YS + 12 * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, width - XS, height - YS);
        for (int i = 0; i < 4; ++i)
            s.reserves.push_back(&ReserveStack_Class(XM + i * XS, YM, *this, {.base_suit = i}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(XM + (5 + i) * XS, YM, *this, {.suit = i}));
        for (int i = 0; i < 7; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        l.defaultAll();
    }
    // The first 40 cards are dealt with 0 frames. After startDealSample, the remaining 12 are
    // dealt with -1. Because each card goes to the row of its suit, rows 0 to 3 end with 13 cards
    // each and rows 4 to 6 stay empty.
    void startGame() override {
        for (int i = 0; i < 40; ++i) dealOne(0);
        startDealSample();
        while (!s.talon->cards.empty()) dealOne(-1);
    }

private:
    // The talon's top card to the row of its suit.
    void dealOne(int frames) {
        // The suit is used directly as an index into the rows, so only rows 0 to 3 ever receive a
        // card. The talon must not be empty when this is called, since its top card is read.
        Stack& row = *s.rows.at(static_cast<std::size_t>(s.talon->cards.back()->suit));
        s.talon->dealRow({.rows = StackList{&row}, .frames = frames});
    }
};

// Each free cell takes only the cards of its own suit.
struct GermanFreeCell_Reserve : ReserveStack {
    using ReserveStack::ReserveStack;
    ImageRef getBottomImage() const override { return _getSuitBottomImage(); }
};

// Seven rows as in SevenByFour, but the rows are plain AC, with no super-move. No solver is
// attached.
struct GermanFreeCell : SevenByFour {
    explicit GermanFreeCell(const GameInfo& gi) : SevenByFour(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        ReserveStack_Class = stackKind<GermanFreeCell_Reserve>();
        Solver_Class = {};
    }
    // The reserves exist only after the parent has built the table, so the suits are assigned
    // afterwards. The four cells get suits 0 to 3 in order.
    void createGame() override {
        SevenByFour::createGame();
        for (std::size_t i = 0; i < s.reserves.size(); ++i) s.reserves[i]->cap.base_suit = static_cast<int>(i);
    }
};

// The free cells are dealt a card each and never take one back; an empty
// row takes only a King.
struct CanCan : FreeCell {
    // With max_accept 0 the cells can only give cards away. The plain DefaultHint replaces the
    // FreeCell hint.
    explicit CanCan(const GameInfo& gi) : FreeCell(gi) {
        RowStack_Class = stackKind<KingAC_RowStack>();
        ReserveStack_Class = stackKind<OpenStack>({.max_accept = 0});
        Hint_Class = hintKind<DefaultHint>();
        Solver_Class = {};
        knobs = {.rows = 13, .reserves = 3};
    }
    // Three rounds over the 13 rows take 39 cards and the 3 cells take one each, 42 in all.
    // dealRowAvail then gives the last 10 cards to rows 0 to 9, which makes 10×4 + 3×3.
    void startGame() override {
        _startDealNumRows(3);
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRowAvail();
    }
};

// One foundation per suit takes both decks of its suit, Ace to King twice;
// the first deck's Aces start them.
struct DoubleFreecell : FreeCell {
    // With mod 13 and max_cards 26, a foundation can go round twice, Ace to King each time.
    explicit DoubleFreecell(const GameInfo& gi) : FreeCell(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>({.mod = 13, .max_cards = 26});
        Solver_Class = {};
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(3 * XM + 10 * XS, 2 * YM + 2 * YS + 16 * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, XM, height - YS);
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(3 * XM + (6 + i) * XS, YM, *this, {.suit = i}));
        for (int i = 0; i < 10; ++i) s.rows.push_back(&RowStack_Class(2 * XM + i * XS, 2 * YM + YS, *this));
        for (int i = 0; i < 6; ++i) s.reserves.push_back(&ReserveStack_Class(XM + i * XS, YM, *this));
        l.defaultAll();
    }
    // Only deck 0's Aces are held back, keyed by suit, so the final dealRow puts one Ace on each
    // foundation in suit order.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToBottom(cards, [](const AbstractCard& c) {
            return std::pair<bool, ShuffleKey>{c.rank == ACE && c.deck == 0, {c.suit}};
        });
    }
    // 10 rows of 10 take 100 cards and the 4 foundations take the last 4, which makes 104.
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(9);
        s.talon->dealRow({.rows = s.foundations});
    }
};

// Three lines: the foundations, the free cells, the rows, each centred.
struct TripleFreecell : FreeCell {
    // 13 rows of 12 hold all 156 cards of three decks. playcards is set here because createGame
    // dereferences it.
    explicit TripleFreecell(const GameInfo& gi) : FreeCell(gi) {
        Solver_Class = {};
        knobs = {.rows = 13, .reserves = 10, .layout = {.playcards = 20}};
    }
    // The widest of the three lines sets the width m. Each line is then shifted right by half the
    // columns it is short of m. With 3 decks, m = max(12, 13, 10) = 13, so the foundations start
    // at XM + XS/2, the cells at XM + 3·XS/2 and the rows at XM. A suit's foundations are built
    // next to each other.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int decks = gameinfo.decks, rows = knobs.rows, reserves = knobs.reserves;
        const int m = std::max({4 * decks, rows, reserves});
        setSize(XM + m * XS, YM + 3 * YS + *knobs.layout.playcards * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, XM, height - YS);
        int x = XM + (m - 4 * decks) * XS / 2;
        for (int suit = 0; suit < 4; ++suit)
            for (int d = 0; d < decks; ++d, x += XS)
                s.foundations.push_back(&Foundation_Class(x, YM, *this, {.suit = suit}));
        x = XM + (m - reserves) * XS / 2;
        for (int i = 0; i < reserves; ++i) s.reserves.push_back(&ReserveStack_Class(x + i * XS, YM + YS, *this));
        x = XM + (m - rows) * XS / 2;
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(x + i * XS, YM + 2 * YS, *this));
        l.defaultAll();
    }
};

// Changes single members, so the 20-card playcards set by TripleFreecell is kept. m = max(8, 10,
// 8) = 10, and the deal is 4×11 + 6×10 = 104.
struct DoubleFreecellTd : TripleFreecell {
    explicit DoubleFreecellTd(const GameInfo& gi) : TripleFreecell(gi) { knobs.rows = 10, knobs.reserves = 8; }
};

// The two end rows are a card short; the first and last cells get it.
struct Cell11 : TripleFreecell {
    explicit Cell11(const GameInfo& gi) : TripleFreecell(gi) { knobs.rows = 12, knobs.reserves = 11; }
    // 12 rounds place 144 cards. The slice gives rows 1 to 10 a thirteenth card, 154 in all, and
    // the first and last cells take the last 2, which makes 156.
    void startGame() override {
        _startDealNumRows(12);
        s.talon->dealRow({.rows = slice(s.rows, 1, 11)});
        s.talon->dealRow({.rows = StackList{s.reserves.front(), s.reserves.back()}});
    }
};

// Plain AC rows with only four cells. The width is still set by the 13 rows.
struct BigCell : TripleFreecell {
    explicit BigCell(const GameInfo& gi) : TripleFreecell(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        knobs.reserves = 4;
    }
};

// Seahaven Towers with two decks: rows by suit, Kings into empty rows.
struct OceanTowers : TripleFreecell {
    // Rows build down in suit, and an empty row takes only a King. The solver is given the "suit"
    // and "kings" settings to match.
    explicit OceanTowers(const GameInfo& gi) : TripleFreecell(gi) {
        RowStack_Class = stackKind<FreeCell_SS_RowStack>({.base_rank = KING});
        Solver_Class = OrbexWrapper{{.sbb = "suit", .esf = "kings"}};
        knobs.rows = 14, knobs.reserves = 8;
    }
    // 14 rows of 7 hold 98 cards. The slice gives the 6 middle cells one card each, leaving the
    // two end cells empty, for 104 in all.
    void startGame() override {
        _startDealNumRowsAndDealSingleRow(6);
        s.talon->dealRow({.rows = slice(s.reserves, 1, 7)});
    }
};

// A reserve that takes a whole pile, as it lies, but only when empty.
struct Headquarters_Reserve : ReserveStack {
    // Starts from unlimited move, accept and card counts instead of the single card a normal free
    // cell holds.
    Headquarters_Reserve(double x, double y, Game& game, const StackArgs& args = {})
        : ReserveStack(x, y, game,
                       args.filled({.max_move = UNLIMITED_MOVES, .max_accept = UNLIMITED_ACCEPTS,
                                    .max_cards = UNLIMITED_CARDS})) {}
    // The whole pile is taken only when the reserve is empty, so two piles are never stacked on
    // one another.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return cards.empty() && basicAcceptsCards(from_stack, cs);
    }
    // Only the basic move check is applied, not ReserveStack's own.
    bool canMoveCards(const CardList& cs) const override { return basicCanMoveCards(cs); }
};

// Built directly on Game, so none of the FreeCell kinds or knobs apply here. With suit i % 4, the
// foundations run through the four suits twice.
struct Headquarters : Game {
    explicit Headquarters(const GameInfo& gi) : Game(gi) {
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // The board is fifteen columns wide. The six reserves take columns 0 to 5 and the rows
        // columns 7 to 14, and the foundations start three and a half columns in.
        setSize(XM + 15 * XS, YM + 3 * YS + 16 * l.YOFFSET);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + 7 * XS / 2 + i * XS, YM, {.suit = i % 4}));
        for (int i = 0; i < 6; ++i) {
            Stack& r = addStack<Headquarters_Reserve>(XM + i * XS, YM + YS);
            fanDown(r, l);
            s.reserves.push_back(&r);
        }
        for (int i = 0; i < 8; ++i)
            s.rows.push_back(&addStack<AC_RowStack>(XM + (7 + i) * XS, YM + YS, {.base_rank = NO_RANK}));
        s.talon = &addStack<InitialDealTalonStack>(width - XS, height - YS);
        l.defaultStackGroups();
    }
    // Eight rows of 13 take all 104 cards.
    void startGame() override { _startDealNumRowsAndDealSingleRow(12); }
};

// Two reserves of up to four cards each, their counts shown.
struct Limpopo : Game {
    explicit Limpopo(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_AC; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // With suit i / 2, each suit's two foundations sit side by side. The cells show their card
        // count through the "n" text.
        setSize(XM + 10.5 * XS, YM + 2 * YS + 20 * l.YOFFSET);
        for (int i = 0; i < 2; ++i) {
            Stack& r = addStack<ReserveStack>(XM + i * XS, YM + YS / 2, {.max_cards = 4});
            fanDown(r, l);
            l.createText(r, "n");
            s.reserves.push_back(&r);
        }
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(XM + 2.5 * XS + i * XS, YM, {.suit = i / 2}));
        for (int i = 0; i < 8; ++i) s.rows.push_back(&addStack<AC_RowStack>(XM + 2.5 * XS + i * XS, YM + YS));
        s.talon = &addStack<InitialDealTalonStack>(XM, height - YS);
        l.defaultStackGroups();
    }
    // Eight rows of 13 take all 104 cards, and both cells start empty.
    void startGame() override { _startDealNumRowsAndDealSingleRow(12); }
};

}  // namespace

// The deal helper always declares four empty foundations, so it is used only for single-deck
// games. Every other game spells out its own DealtCounts. FREECELL_DEAL is 4×7 + 4×6 = 52 cards,
// with four empty cells.
void registerFreeCellGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int FREECELL = GT_FREECELL | GT_OPEN;
    // Everything face up; empty foundations and the reserves as given.
    const auto deal = [](DealtStacks rows, int reserves, int reserve_cards = 0) {
        return DealtCounts{.foundations = same(4, 0), .rows = std::move(rows), .reserves = same(reserves, reserve_cards)};
    };
    const DealtCounts FREECELL_DEAL = deal(same(4, 7) + same(4, 6), 4);
    registerTable(gm, {
        game<FreeCell>({.id = 8, .name = n_("FreeCell"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_SKILL, .altnames = {n_("Four Free")}, .dealt = FREECELL_DEAL}),
        game<RelaxedFreeCell>({.id = 5, .name = n_("Relaxed FreeCell"), .game_type = FREECELL | GT_RELAXED,
            .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = FREECELL_DEAL}),
        game<PairFcFreeCell>({.id = 1900, .name = n_("FreeCell (2 Reserves)"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = deal(same(4, 7) + same(4, 6), 2)}),
        game<ZeroFcFreeCell>({.id = 1901, .name = n_("FreeCell (No Reserve)"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = deal(same(4, 7) + same(4, 6), 0)}),
        game<ForeCell>({.id = 46, .name = n_("ForeCell"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(same(8, 6), 4, 1)}),
        game<ChallengeFreeCell>({.id = 336, .name = n_("Challenge FreeCell"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = FREECELL_DEAL}),
        game<SuperChallengeFreeCell>({.id = 337, .name = n_("Super Challenge FreeCell"), .game_type = FREECELL,
            .decks = 1, .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = FREECELL_DEAL}),
        game<SevenByFour>({.id = 364, .name = n_("Seven by Four"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = deal(same(3, 8) + same(4, 7), 4)}),
        game<SevenByFive>({.id = 365, .name = n_("Seven by Five"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = deal(same(3, 8) + same(4, 7), 5)}),
        game<Bath>({.id = 383, .name = n_("Bath"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_SKILL, .dealt = deal(staircase(1, 8) + same(2, 8), 2)}),
        game<KingCell>({.id = 542, .name = n_("KingCell"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .dealt = FREECELL_DEAL}),
        game<Repair>({.id = 448, .name = n_("Repair"), .game_type = FREECELL, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(10, 10), .reserves = same(4, 1)}}),
        // Stacks or deals of their own.
        game<Obstruction>({.id = 960, .name = n_("Obstruction"), .game_type = FREECELL | GT_ORIGINAL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .subcategory = GS_JOKER_DECK,
            .trumps = std::vector<int>{0, 1},
            .dealt = {.foundations = same(5, 0), .rows = same(6, 7) + same(2, 6), .reserves = same(4, 0)}}),
        game<Petal>({.id = 953, .name = n_("Petal"), .game_type = FREECELL, .decks = 1, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = same(4, 6) + same(4, 5), .reserves = same(4, 1)}}),
        game<Stalactites>({.id = 77, .name = n_("Stalactites"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Grampus"), n_("Old Mole")},
            .dealt = {.foundations = same(4, 1), .rows = same(8, 6), .reserves = same(2, 0)}}),
        game<Spidercells>({.id = 363, .name = n_("Spidercells"), .game_type = GT_SPIDER | GT_OPEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = FREECELL_DEAL}),
        game<Clink>({.id = 394, .name = n_("Clink"), .game_type = FREECELL | GT_ORIGINAL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(2, 1), .rows = same(8, 6), .reserves = same(2, 1)}}),
        game<FourColours>({.id = 464, .name = n_("Four Colours"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(4, 13) + same(3, 0), .reserves = same(4, 0)}}),
        game<GermanFreeCell>({.id = 520, .name = n_("German FreeCell"), .game_type = FREECELL, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_SKILL, .dealt = deal(same(3, 8) + same(4, 7), 4)}),
        game<CanCan>({.id = 698, .name = n_("Can Can"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 1,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(10, 4) + same(3, 3), .reserves = same(3, 1)}}),
        // Two and three decks.
        game<DoubleFreecell>({.id = 264, .name = n_("Double FreeCell"), .game_type = FREECELL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = same(10, 10), .reserves = same(6, 0)}}),
        game<TripleFreecell>({.id = 265, .name = n_("Triple FreeCell"), .game_type = FREECELL, .decks = 3,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(12, 0), .rows = same(13, 12), .reserves = same(10, 0)}}),
        game<DoubleFreecellTd>({.id = 813, .name = n_("Double FreeCell (Traditional)"), .game_type = FREECELL,
            .decks = 2, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(4, 11) + same(6, 10), .reserves = same(8, 0)}}),
        game<Cell11>({.id = 451, .name = n_("Cell 11"), .game_type = FREECELL, .decks = 3, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(12, 0), .rows = same(1, 12) + same(10, 13) + same(1, 12),
                      .reserves = same(1, 1) + same(9, 0) + same(1, 1)}}),
        game<BigCell>({.id = 509, .name = n_("Big Cell"), .game_type = FREECELL | GT_ORIGINAL, .decks = 3,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(12, 0), .rows = same(13, 12), .reserves = same(4, 0)}}),
        game<OceanTowers>({.id = 513, .name = n_("Double Seahaven Towers"), .game_type = FREECELL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Ocean Towers")},
            .dealt = {.foundations = same(8, 0), .rows = same(14, 7),
                      .reserves = same(1, 0) + same(6, 1) + same(1, 0)}}),
        game<Headquarters>({.id = 648, .name = n_("Headquarters"), .game_type = FREECELL | GT_ORIGINAL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(8, 13), .reserves = same(6, 0)}}),
        game<Limpopo>({.id = 746, .name = n_("Limpopo"), .game_type = FREECELL | GT_ORIGINAL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(8, 13), .reserves = same(2, 0)}}),
    });
}

}  // namespace tavro
