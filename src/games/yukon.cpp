// The Yukon family: the whole deck dealt at the start, any group of face-up
// cards moving when its first card fits, and foundations up by suit that
// keep their cards; then the games that add a talon (Grandfather's redeals,
// a few cards dealt to the rows, Australian Patience's waste) or change the
// table; and the games whose foundations take whole runs (Russian Spider,
// Ten Across), Hawaiian's big reserve and Wave's talon.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"
#include "games/spider.h"

namespace tavro {
namespace {

// One rank up or down, in the row's suit.
struct Alaska_RowStack : Yukon_SS_RowStack {
    using Yukon_SS_RowStack::Yukon_SS_RowStack;
    // Calls joinsByRank in both orders, so two cards of the same suit one rank apart form a
    // sequence whichever of them is higher.
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override {
        return c1.suit == c2.suit && (joinsByRank(c1, c2) || joinsByRank(c2, c1));
    }
    std::string getHelp() const override {
        return _("Tableau. Build up or down by suit, can move any face-up cards regardless of sequence.");
    }
};

// One rank up or down, in the other colour.
struct Roslin_RowStack : Yukon_AC_RowStack {
    using Yukon_AC_RowStack::Yukon_AC_RowStack;
    // Same two-way joinsByRank test as Alaska, but it asks for different colours instead of the
    // same suit.
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override {
        return c1.color != c2.color && (joinsByRank(c1, c2) || joinsByRank(c2, c1));
    }
    std::string getHelp() const override {
        return _("Tableau. Build up or down by alternate color, can move any face-up cards regardless of sequence.");
    }
};

// Derives from the alternate-colour Yukon row but replaces its sequence test, so colour and suit
// never matter here.
struct Brisbane_RowStack : Yukon_AC_RowStack {
    using Yukon_AC_RowStack::Yukon_AC_RowStack;
    // Only one direction of joinsByRank is tried, unlike Alaska and Roslin, so a pair joins only
    // one way round.
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override { return joinsByRank(c1, c2); }
    std::string getHelp() const override {
        return _("Tableau. Build down regardless of suit, can move any face-up cards regardless of sequence.");
    }
};

// Read by Yukon::createTable and by the subclasses' startGame and createGame. Subclasses that
// assign the whole struct with designated initializers reset every field they leave out to the
// defaults below.
struct YukonKnobs {
    // Options of the layout method; unless given: rows 7, no talon count,
    // room for 25 cards in a row.
    LayoutArgs layout = {};
    // The triangle of the games with a few talon cards: face up, and each
    // pass dealt from the last row back to the first.
    bool flip = false;
    // Both flags are passed straight to dealTriangle; flip picks face-up triangle cards and
    // reverse sets the order of every triangle pass and the final row.
    bool reverse = false;
    // The waste talon of the Australian Patience games.
    int max_rounds = 1;
    // Both values are read only when AustralianPatience::createGame builds its WasteTalonStack, so
    // a subclass may change them in its constructor.
    int num_deal = 1;
    // Each foundation keeps the suit of its place in the layout.
    bool diff_suits = true;
    // Yukon Cells: the cells, and a count under each.
    int reserves = 2;
    // When set, each reserve gets a text placed with the "sw" anchor; YukonicPlague sets it for
    // its single reserve.
    bool reserve_text = false;
};

// Holds the stack factories and the knobs that createTable turns into a table. Subclasses change
// them in their own constructors, before createGame runs, to get a variant without a new layout.
class Yukon : public Game {
public:
    // Only picks the factories here; no stack exists until createGame, so a subclass constructor
    // can still replace any of them.
    explicit Yukon(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        // With base_rank KING, Yukon's empty rows are limited to a King; variants such as
        // Brisbane, Queensland and Kiev omit it, so their empty rows are not.
        RowStack_Class = stackKind<Yukon_AC_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<Yukon_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    // The returned layout is dropped; only Grandfather and Abacus keep it to add texts.
    void createGame() override { createTable(); }
    // Row k gets k covered cards, then every row but the first five open ones.
    void startGame() override {
        // Pass i deals face down to rows i and up, so row k gets k covered cards: 0+1+…+6 = 21
        // cards in all.
        for (std::size_t i = 1; i < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        // Four open passes over rows 1 to 6 (24 cards); with the final row this gives row 0 one
        // open card and the other rows five: 21 + 24 + 7 = 52.
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.rows = slice(s.rows, 1), .frames = 0});
        // The last open row goes to all seven rows and is the only card row 0 receives.
        _startAndDealRow();
    }
    // The piles move regardless of sequence: there is nothing to show.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }

protected:
    // Builds the table of the knobs and hands back its layout. The
    // foundations never give a card back.
    std::unique_ptr<Layout> createTable() {
        // Heap-allocated so the caller can keep using it after the table exists, for round texts
        // or help text.
        auto l = std::make_unique<Layout>(*this);
        // max_move 0 keeps every foundation card where it is. With diff_suits off the suit is set
        // to ANY_SUIT, so a foundation no longer has a fixed suit; the Russian Spider games use
        // this.
        const StackArgs bound =
            knobs.diff_suits ? StackArgs{.max_move = 0} : StackArgs{.suit = ANY_SUIT, .max_move = 0};
        // The layout method and every factory are read at this point, so changes made in a
        // subclass constructor take effect here.
        l->createGame(Layout_Method,
                      LayoutClasses{.talon_class = Talon_Class,
                                    .waste_class = stackKind<WasteStack>(),
                                    .foundation_class = {StackWrapper{Foundation_Class, bound}},
                                    .row_class = RowStack_Class},
                      knobs.layout.filled({.rows = 7, .texts = false, .playcards = 25}));
        return l;
    }

    // Subclasses swap in klondikeLayout or freeCellLayout; YukonKings, YukonCells and the
    // Australian games place their stacks without it.
    LayoutMethod Layout_Method = &Layout::yukonLayout;
    YukonKnobs knobs;
};

// Same table and deal as Yukon; only the building rule and the highlight rule change to same suit.
struct RussianSolitaire : Yukon {
    explicit RussianSolitaire(const GameInfo& gi) : Yukon(gi) {
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

// Other suits, a rank apart.
bool moosehideMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    // Example: a 7 and a 6 of different suits match; a 7 and a 6 of one suit do not, and neither
    // do two 7s.
    return c1.suit != c2.suit && std::abs(c1.rank - c2.rank) == 1;
}

// Builds down regardless of suit, but highlights only pairs of different suits.
struct Moosehide : Yukon {
    explicit Moosehide(const GameInfo& gi) : Yukon(gi) {
        RowStack_Class = stackKind<Yukon_BO_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &moosehideMatch;
    }
};

// Three covered cards on every row; more open cards in the middle.
struct Odessa : RussianSolitaire {
    using RussianSolitaire::RussianSolitaire;
    // Three covered passes over all seven rows (21), then two open passes (14).
    void startGame() override {
        _dealNumRows(3, 0);
        _dealNumRows(2);
        // Two more open passes to rows 1 to 5 (10), then the final row (7): 52 cards. Rows 0 and 6
        // end with 3 open cards, the middle rows with 5.
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = slice(s.rows, 1, 6), .frames = 0});
        _startAndDealRow();
    }
};

// Rows built both ways could take nearly every pile straight back, so the
// cautious hint would list no move at all. A pile may move from lying a rank
// above the card under it to lying a rank below its new one, never the
// other way round, so that the demo cannot shuttle it to and fro.
struct UpOrDown_Hint : Yukon_Hint {
    using Yukon_Hint::Yukon_Hint;
    // The pile leaves from_stack with rpile still under it and lands on to_stack.
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        // The general hint filter runs first and can reject the move outright.
        if (!AbstractHint::shallMovePile(from_stack, to_stack, pile, rpile)) return false;
        // A clone of the source holding only rpile is asked whether it would take the pile back;
        // if not, the move cannot be undone and is allowed.
        if (!ClonedStack(from_stack, rpile).acceptsCards(&to_stack, pile)) return true;
        // A reversible move onto an empty row or off a bare source has no ranks to compare, so it
        // is refused.
        if (to_stack.cards.empty() || rpile.empty()) return false;
        // Example: a pile headed by a 6 leaves a 5 and goes onto a 7, and is allowed. The return
        // move (6 off the 7 onto the 5) fails this test, so the demo cannot loop.
        return pile.front()->rank == rpile.back()->rank + 1 && pile.front()->rank + 1 == to_stack.cards.back()->rank;
    }
};

// Same-suit rows in both directions, which is why the cautious UpOrDown hint replaces Yukon's.
struct Alaska : RussianSolitaire {
    explicit Alaska(const GameInfo& gi) : RussianSolitaire(gi) {
        RowStack_Class = stackKind<Alaska_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<UpOrDown_Hint>();
    }
};

// Builds both ways in alternate colours, so it also needs the UpOrDown hint.
struct Roslin : Yukon {
    explicit Roslin(const GameInfo& gi) : Yukon(gi) {
        RowStack_Class = stackKind<Roslin_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<UpOrDown_Hint>();
    }
};

// Any group fills an empty row; the three cards left go to the first rows.
struct Brisbane : Yukon {
    // No base_rank, so an empty row does not require a King.
    explicit Brisbane(const GameInfo& gi) : Yukon(gi) {
        RowStack_Class = stackKind<Brisbane_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void startGame() override {
        // Rows 1 to 6 get 1 to 6 covered cards (21).
        for (std::size_t i = 1; i < 7; ++i) s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        // Three open passes (21), then the final row (7), leave 3 cards in the talon.
        _dealNumRows(3);
        _startAndDealRow();
        // dealRowAvail stops when the talon runs out, so the three spare cards land on rows 0, 1
        // and 2. Those rows end with 5 open cards, the others with 4.
        s.talon->dealRowAvail();
    }
};

// Covered cards as Yukon's up to `covered`, then open passes over every row.
// Ten rows: covered cards as Yukon's up to eight, then six open passes.
void dealDoubleYukon(Game& g) {
    // The loop stops one short of the last row, so with 10 rows row k gets min(k, 8) covered
    // cards: 0+1+…+8 + 8 = 44.
    for (std::size_t i = 1; i < g.s.rows.size() - 1; ++i)
        g.s.talon->dealRow({.rows = slice(g.s.rows, i), .flip = 0, .frames = 0});
    // Five open passes over all ten rows (50); with the final row below, 44 + 50 + 10 = 104 cards,
    // two decks.
    for (int i = 0; i < 5; ++i) g.s.talon->dealRow({.frames = 0});
    // Only the last open row is dealt after startDealSample; every earlier pass has frames 0.
    g.startDealSample();
    g.s.talon->dealRow();
}

struct DoubleYukon : Yukon {
    // The whole knobs struct is replaced; only rows is given, and createTable fills in playcards
    // 25.
    explicit DoubleYukon(const GameInfo& gi) : Yukon(gi) { knobs = {.layout = {.rows = 10}}; }
    void startGame() override { dealDoubleYukon(*this); }
};

struct DoubleRussianSolitaire : DoubleYukon {
    explicit DoubleRussianSolitaire(const GameInfo& gi) : DoubleYukon(gi) {
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

struct TripleYukon : Yukon {
    // Thirteen rows need more room for cards: playcards 34 instead of 25.
    explicit TripleYukon(const GameInfo& gi) : Yukon(gi) { knobs = {.layout = {.rows = 13, .playcards = 34}}; }
    void startGame() override {
        // Row k gets k covered cards, 0+1+…+12 = 78. Then five open passes (65) and the final row
        // (13) give 156 cards, three decks.
        for (std::size_t i = 1; i < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        _dealNumRows(5);
        _startAndDealRow();
    }
};

struct TripleRussianSolitaire : TripleYukon {
    explicit TripleRussianSolitaire(const GameInfo& gi) : TripleYukon(gi) {
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

struct QuadrupleYukon : Yukon {
    // Sixteen rows, four decks.
    explicit QuadrupleYukon(const GameInfo& gi) : Yukon(gi) { knobs = {.layout = {.rows = 16, .playcards = 34}}; }
    void startGame() override {
        // Row k gets k covered cards: 0+…+15 = 120.
        for (std::size_t i = 1; i < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        // An extra open card to rows 1 to 12 only, so rows 13 to 15 end with one open card fewer.
        s.talon->dealRow({.rows = slice(s.rows, 1, 13), .frames = 0});
        // Four passes to rows 1 to 15 (60) and the final row (16): 120 + 12 + 60 + 16 = 208. Open
        // counts come to 1, then 6 for rows 1 to 12, then 5.
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.rows = slice(s.rows, 1), .frames = 0});
        _startAndDealRow();
    }
};

// No foundations: won with every non-empty row a King-to-Ace run in
// alternate colours.
struct YukonKings : Yukon {
    using Yukon::Yukon;
    // A layout is built by hand with seven rows and a talon but no foundation, so every card stays
    // on the rows.
    void createGame() override {
        Layout l(*this);
        const int playcards = 25;
        // The height leaves room for a 25-card fan below the top margin.
        const int w = l.XM + 7 * l.XS, h = l.YM + l.YS + playcards * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 7; ++i) s.rows.push_back(&RowStack_Class(l.XM + i * l.XS, l.YM, *this));
        // The talon sits at the bottom-left corner, one card height above the window's lower edge.
        s.talon = &talonAt(*this, Talon_Class, l.XM, h - l.YS);
        l.defaultStackGroups();
    }
    // A row counts only as 13 face-up cards that start with a King and alternate in colour. Empty
    // rows are skipped; with 52 cards this means four full rows.
    bool isGameWon() const override {
        bool any = false;
        for (const Stack* r : s.rows) {
            if (r->cards.empty()) continue;
            any = true;
            if (r->cards.size() != 13 || !cardsFaceUp(r->cards) || r->cards.front()->rank != KING ||
                !isAlternateColorSequence(r->cards))
                return false;
        }
        // An all-empty table would pass the loop, so at least one row must hold cards for a win.
        return any;
    }
};

// Free cells above the rows.
class YukonCells : public Yukon {
public:
    // The cell factory is a member so that YukonicPlague can swap in an OpenStack before
    // createGame.
    explicit YukonCells(const GameInfo& gi) : Yukon(gi) { Reserve_Stack = stackKind<ReserveStack>(); }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // The table is as tall as the larger of a fanned row and five stack heights; the division
        // is integer.
        const int h = YM + std::max(((2 * l.CH) / 27) * l.YOFFSET, 5 * YS);
        const int w1 = 7 * (XS + XM), w2 = 2 * XS;
        // If the reserves (two cell widths plus 13 sideways offsets) would be wider than the seven
        // rows, the offset shrinks until they fit.
        if (w2 + 13 * l.XOFFSET > w1) l.XOFFSET = (w1 - w2) / 13;
        for (int i = 0; i < knobs.reserves; ++i) {
            Stack& r = Reserve_Stack(3 * XM + i * XS, YM, *this);
            // Each reserve fans its cards sideways using the offset chosen above.
            r.CARD_XOFFSET = l.XOFFSET;
            if (knobs.reserve_text) l.createText(r, "sw");
            s.reserves.push_back(&r);
        }
        for (int i = 0; i < 7; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS, *this));
        StackList region = s.rows;
        region.insert(region.end(), s.reserves.begin(), s.reserves.end());
        // Rows and reserves share one region that ends half a card short of the foundation column;
        // the -999 and 999999 bounds leave it open on the other sides.
        setRegion(region, Rect{-999, -999, XM + 7 * XS - l.CW / 2, 999999});
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(&Foundation_Class(XM + 7 * XS, YM + suit * YS, *this, {.suit = suit, .max_move = 0}));
        s.talon = &talonAt(*this, Talon_Class, XM, h - YS);
        // Eight columns wide: seven rows and the foundation column.
        setSize(XM + 8 * XS, h);
        l.defaultAll();
    }

protected:
    StackFactory Reserve_Stack;
};

// The Yukon Cells table with same-suit rows.
struct RussianCell : YukonCells {
    explicit RussianCell(const GameInfo& gi) : YukonCells(gi) {
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

// Thirteen open cards on one reserve, played from the top.
struct YukonicPlague : YukonCells {
    // One OpenStack reserve with a count under it, in place of the two cells.
    explicit YukonicPlague(const GameInfo& gi) : YukonCells(gi) {
        Reserve_Stack = stackKind<OpenStack>();
        knobs.reserves = 1;
        knobs.reserve_text = true;
    }
    void startGame() override {
        // Thirteen face-up passes over the single reserve stack build it up to 13 cards.
        for (int i = 0; i < 13; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        // Two covered passes over rows 1 to 6 (12).
        for (int i = 0; i < 2; ++i) s.talon->dealRow({.rows = slice(s.rows, 1), .flip = 0, .frames = 0});
        // Open passes starting at rows 1, 2, 3, 4 and 5 (20 cards); with the final row, the open
        // counts run 1, 2, 3, 4, 5, 6, 6 and the total is 13 + 12 + 20 + 7 = 52.
        for (std::size_t i = 0; i < 5; ++i) s.talon->dealRow({.rows = slice(s.rows, i + 1), .frames = 0});
        _startAndDealRow();
    }
};

// Gathers the rows, shuffles and lets the game deal them again.
struct Grandfather_Talon : RedealTalonStack {
    using RedealTalonStack::RedealTalonStack;
    // Returns what redealCards returns; the gathered cards are dealt again through the game's
    // redealCards.
    int dealCards(bool sound = false) override { return redealCards({.sound = sound, .shuffle = true}); }
};

// The rows are dealt again in the same pattern, twice.
struct Grandfather : RussianSolitaire {
    explicit Grandfather(const GameInfo& gi) : RussianSolitaire(gi) {
        // Three rounds, which matches the two redeals registered for this game.
        Talon_Class = stackKind<Grandfather_Talon>({.max_rounds = 3});
    }
    // The layout kept from createTable places the round count beside the talon.
    void createGame() override { createTable()->createRoundText(*s.talon, "nn"); }
    // With fewer cards (a redeal) the passes deal as far as they go; the
    // passes the talon can no longer fill are shown.
    void startGame() override {
        // Pairs are half-open [i, j) row ranges. On a full deal they give rows 0 to 6 covered
        // counts of 0, 2, 4, 6, 5, 3 and 1 (21 cards).
        const std::pair<std::size_t, std::size_t> passes[] = {{1, 7}, {1, 6}, {2, 6}, {2, 5}, {3, 5}, {3, 4}};
        bool shown = false;
        for (const auto& [i, j] : passes) {
            // Triggered when the talon holds no more than this pass needs. Example: on a 10-card
            // redeal the first pass uses 6 and leaves 4, and the second pass (5 rows) sets shown
            // and deals 4.
            if (s.talon->cards.size() <= j - i) {
                shown = true;
                startDealSample();
            }
            // dealRowAvail deals only as far as the talon lasts, so passes after it runs out deal
            // nothing.
            s.talon->dealRowAvail({.rows = slice(s.rows, i, j), .flip = 0, .frames = shown ? -1 : 0});
        }
        // On a full deal no pass triggered the sample, so it starts before the open cards.
        if (!shown) startDealSample();
        s.talon->dealRowAvail();
        // One open row to all seven rows and four to rows 1 to 6: 7 + 24 + 21 covered = 52.
        for (int k = 0; k < 4; ++k) s.talon->dealRowAvail({.rows = slice(s.rows, 1)});
    }
    // Grandfather_Talon collects and shuffles the cards; this deals them again in the same
    // pattern.
    void redealCards() override { startGame(); }
};

// Klondike's table with its talon count; the talon deals a card to every row.
struct ChineseDiscipline : Yukon {
    // The whole knobs struct is replaced: no waste, but a talon count shown.
    explicit ChineseDiscipline(const GameInfo& gi) : Yukon(gi) {
        Layout_Method = &Layout::klondikeLayout;
        Talon_Class = stackKind<DealRowTalonStack>();
        knobs = {.layout = {.waste = 0, .texts = true}};
    }
    void startGame() override {
        // Each pass deals 7 cards: face up to rows 0 to i-1 and face down to the rest. Six passes
        // (42) and the final row (7) leave 3 in the talon. Rows 3 to 6 end with 3 to 6 covered
        // cards.
        for (const std::size_t i : {3, 3, 3, 4, 5, 6}) {
            s.talon->dealRow({.rows = slice(s.rows, 0, i), .frames = 0});
            s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        }
        _startAndDealRow();
    }
};

// The row class is reset without base_rank KING.
struct ChineseSolitaire : ChineseDiscipline {
    explicit ChineseSolitaire(const GameInfo& gi) : ChineseDiscipline(gi) {
        RowStack_Class = stackKind<Yukon_AC_RowStack>();
    }
};

// A triangle over the rows, then an open row; the talon deals the rest.
void dealTriangle(Game& g, bool flip, bool reverse) {
    // Pass i deals to rows i and up, face up or down as flip says, in reverse order if asked: 21
    // cards in all.
    for (std::size_t i = 1; i < g.s.rows.size(); ++i)
        g.s.talon->dealRow({.rows = slice(g.s.rows, i), .flip = flip ? 1 : 0, .reverse = reverse ? 1 : 0, .frames = 0});
    g.startDealSample();
    // The final open row gives every row one more card; 28 cards are dealt and the talon keeps 24.
    g.s.talon->dealRow({.reverse = reverse ? 1 : 0});
}

struct Queenie : Yukon {
    explicit Queenie(const GameInfo& gi) : Yukon(gi) {
        Layout_Method = &Layout::klondikeLayout;
        Talon_Class = stackKind<DealRowTalonStack>();
        // Face-up triangle: every dealt card is open.
        knobs = {.layout = {.waste = 0, .texts = true}, .flip = true, .reverse = true};
    }
    void startGame() override { dealTriangle(*this, knobs.flip, knobs.reverse); }
};

struct Rushdike : RussianSolitaire {
    explicit Rushdike(const GameInfo& gi) : RussianSolitaire(gi) {
        Layout_Method = &Layout::klondikeLayout;
        Talon_Class = stackKind<DealRowTalonStack>();
        // Covered triangle with an open card on each row.
        knobs = {.layout = {.waste = 0, .texts = true}, .flip = false, .reverse = true};
    }
    void startGame() override { dealTriangle(*this, knobs.flip, knobs.reverse); }
};

struct RussianPoint : Rushdike {
    using Rushdike::Rushdike;
    void startGame() override {
        // Half-open ranges [i, 7-i): rows 1 to 5 twice, rows 2 to 4 twice and row 3 twice. That
        // gives covered counts of 0, 2, 4, 6, 4, 2, 0 (18), and 25 cards leave the talon 27.
        for (const std::size_t i : {1, 1, 2, 2, 3, 3})
            s.talon->dealRow({.rows = slice(s.rows, i, 7 - i), .flip = 0, .frames = 0});
        _startAndDealRow();
    }
};

// Suit s starts with rank s and builds in steps of s + 1, round the corner.
struct Abacus_Foundation : SS_FoundationStack {
    // Needs args.suit set, since it is dereferenced. Example: suit 1 starts at rank 1 and steps 2
    // modulo 13: 1, 3, 5, …, 11, 0, 2, …, 12.
    Abacus_Foundation(double x, double y, Game& game, const StackArgs& args)
        : SS_FoundationStack(x, y, game,
                             args.filled({.base_rank = *args.suit, .dir = *args.suit + 1, .mod = 13, .max_move = 0})) {}
};

// c2 lies on c1 a step of c1's suit lower, in that suit.
bool abacusStep(const AbstractCard& c1, const AbstractCard& c2) {
    // The double % keeps the result in 0..12, since C++ % can give a negative result. Example:
    // suit 1 (step 2) with c1 rank 1 gives (-1 % 13 + 13) % 13 = 12, so rank 12 may lie on rank 1.
    return c1.suit == c2.suit && c2.rank == ((c1.rank - (c1.suit + 1)) % 13 + 13) % 13;
}

struct Abacus_RowStack : Yukon_SS_RowStack {
    using Yukon_SS_RowStack::Yukon_SS_RowStack;
    // Rows build down by the same suit-dependent step that the foundation builds up by.
    bool _isYukonSequence(const AbstractCard& c1, const AbstractCard& c2) const override { return abacusStep(c1, c2); }
};

bool abacusMatch(const Stack&, const AbstractCard& c1, const Stack&, const AbstractCard& c2) {
    if (c1.suit != c2.suit) return false;
    const int step = c1.suit + 1;
    // Checks the step in both orders, so either card may be the upper one.
    return c1.rank == ((c2.rank - step) % 13 + 13) % 13 || c2.rank == ((c1.rank - step) % 13 + 13) % 13;
}

struct Abacus : Rushdike {
    // Keeps Rushdike's Klondike table, deal-row talon and triangle, with its own foundations and
    // rows.
    explicit Abacus(const GameInfo& gi) : Rushdike(gi) {
        Foundation_Class = stackKind<Abacus_Foundation>();
        RowStack_Class = stackKind<Abacus_RowStack>();
        HighlightMatch_Rule = &abacusMatch;
        // Set after Rushdike's constructor, so the triangle is dealt face up.
        knobs.flip = true;
    }
    void createGame() override {
        std::unique_ptr<Layout> l = createTable();
        // The rank order of each suit is shown at the bottom-left; the text is configured only if
        // one was created.
        texts.help = l->createGameText({.x = l->XM, .y = height - l->YM, .anchor = ANCHOR_SW}, "canvas_fixed");
        if (texts.help)
            texts.help->config(std::string(_("Club:    A 2 3 4 5 6 7 8 9 T J Q K")) + "\n" +
                               _("Spade:   2 4 6 8 T Q A 3 5 7 9 J K") + "\n" + _("Heart:   3 6 9 Q 2 5 8 J A 4 7 T K") +
                               "\n" + _("Diamond: 4 8 Q 3 7 J 2 6 T A 5 9 K"));
    }
    // The four base cards come off the talon in suit order.
    CardList _shuffleHook(CardList cards) override {
        // The cards the predicate picks are moved to the top of the talon, ordered by suit, so the
        // foundation deal below takes them.
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.id == 0 || c.id == 14 || c.id == 28 || c.id == 42, ShuffleKey{c.suit}};
        });
    }
    void startGame() override {
        // Four cards to the foundations, then the triangle (28), leave 20 in the talon.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        Rushdike::startGame();
    }
};

struct Geoffrey : Yukon {
    explicit Geoffrey(const GameInfo& gi) : Yukon(gi) {
        Layout_Method = &Layout::klondikeLayout;
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        // Eight rows and no waste; the talon is the Yukon default that deals only at the start.
        knobs = {.layout = {.rows = 8, .waste = 0}};
    }
    void startGame() override {
        // Each pass deals 8 cards, open to rows 0 to i-1 and covered to the rest. Rows 4 to 7 get
        // 4 covered cards.
        for (const std::size_t i : {4, 4, 4, 4, 8}) {
            s.talon->dealRow({.rows = slice(s.rows, 0, i), .frames = 0});
            // At i = 8 there are no rows left for a covered card, so that step is skipped.
            if (i < s.rows.size()) s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        }
        _startAndDealRow();
        // 48 cards are on the table by this point; the last 4 go to rows 0 to 3, which end with 7
        // open cards against 2 on rows 4 to 7.
        s.talon->dealRow({.rows = slice(s.rows, 0, 4)});
    }
};

struct Queensland : Yukon {
    explicit Queensland(const GameInfo& gi) : Yukon(gi) {
        Layout_Method = &Layout::klondikeLayout;
        // Same-suit rows without base_rank KING.
        RowStack_Class = stackKind<Yukon_SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        knobs = {.layout = {.waste = 0}};
    }
    void startGame() override {
        // The same deal as Brisbane: 21 covered, 28 open, and the 3 left over go to rows 0 to 2.
        for (std::size_t i = 1; i < 7; ++i) s.talon->dealRow({.rows = slice(s.rows, i), .flip = 0, .frames = 0});
        _dealNumRows(3);
        _startAndDealRow();
        s.talon->dealRowAvail();
    }
};

// A talon and waste; foundation cards may come back.
struct AustralianPatience : RussianSolitaire {
    explicit AustralianPatience(const GameInfo& gi) : RussianSolitaire(gi) {
        // Knobs replaced; max_rounds and num_deal are read when the talon is created.
        knobs = {.layout = {.rows = 7}, .max_rounds = 1, .num_deal = 1};
    }
    void createGame() override {
        Layout l(*this);
        // The factory reads the knobs when the talon is created, after subclass constructors have
        // changed them; Talon_Class is not used here.
        const StackFactory talon([this](double x, double y, Game&, const StackArgs&) -> Stack& {
            return addStack<WasteTalonStack>(x, y, {.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal});
        });
        l.createGame(&Layout::klondikeLayout,
                     LayoutClasses{.talon_class = talon, .waste_class = stackKind<WasteStack>(),
                                   .foundation_class = {stackKind<SS_FoundationStack>()}, .row_class = RowStack_Class},
                     {.rows = knobs.layout.rows.value_or(7), .waste = 1});
    }
    void startGame() override {
        // open_passes open passes, then one row and a deal to the waste. With 7 rows and 3 passes,
        // 28 cards go to the rows; in Tasmanian Patience 3 cards go to the waste.
        _dealNumRows(open_passes);
        _startAndDealRowAndCards();
    }

protected:
    // Open passes before the final row; BimBom raises it to 4 for its 8 rows.
    int open_passes = 3;
};

struct TasmanianPatience : AustralianPatience {
    explicit TasmanianPatience(const GameInfo& gi) : AustralianPatience(gi) {
        // Unlimited rounds, three cards at a time.
        knobs.max_rounds = UNLIMITED_REDEALS;
        knobs.num_deal = 3;
    }
};

struct Canberra : AustralianPatience {
    // Two rounds through the talon, registered as one redeal.
    explicit Canberra(const GameInfo& gi) : AustralianPatience(gi) { knobs.max_rounds = 2; }
};

struct RawPrawn : AustralianPatience {
    // Same-suit rows without base_rank KING.
    explicit RawPrawn(const GameInfo& gi) : AustralianPatience(gi) { RowStack_Class = stackKind<Yukon_SS_RowStack>(); }
};

struct BimBom : AustralianPatience {
    explicit BimBom(const GameInfo& gi) : AustralianPatience(gi) {
        RowStack_Class = stackKind<Yukon_SS_RowStack>();
        // Eight rows of 5 (40) plus a waste card leave 63 of the two decks in the talon.
        knobs.layout.rows = 8;
        open_passes = 4;
    }
};

// A completed King-to-Ace run of one suit on top drops as one block.
struct RussianSpider_RowStack : Yukon_SS_RowStack {
    using Yukon_SS_RowStack::Yukon_SS_RowStack;
    // Whether a run drops is decided by the spider helper instead of the Yukon row.
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override { return spiderCanDropCards(stacks); }
};

// Russian Solitaire whose foundations each take one whole run of any suit.
struct RussianSpider : RussianSolitaire {
    explicit RussianSpider(const GameInfo& gi) : RussianSolitaire(gi) {
        RowStack_Class = stackKind<RussianSpider_RowStack>({.base_rank = KING});
        Foundation_Class = stackKind<Spider_SS_Foundation>();
        // With diff_suits off, createTable gives the foundations ANY_SUIT along with max_move 0.
        knobs.diff_suits = false;
    }
};

struct DoubleRussianSpider : RussianSpider {
    explicit DoubleRussianSpider(const GameInfo& gi) : RussianSpider(gi) {
        // Assigning the whole struct would reset diff_suits to true, so it is given again.
        knobs = {.layout = {.rows = 10}, .diff_suits = false};
    }
    void startGame() override { dealDoubleYukon(*this); }
};

// Klondike's table with a talon that deals a card to every row.
struct Kiev : RussianSpider {
    explicit Kiev(const GameInfo& gi) : RussianSpider(gi) {
        // Runs on the foundations as in RussianSpider, but without base_rank KING.
        RowStack_Class = stackKind<RussianSpider_RowStack>();
        Layout_Method = &Layout::klondikeLayout;
        Talon_Class = stackKind<DealRowTalonStack>();
        // diff_suits is repeated because the whole knobs struct is replaced.
        knobs = {.layout = {.waste = 0, .texts = true}, .diff_suits = false};
    }
    void startGame() override {
        // Three covered passes (21) and an open row (7) leave 24 cards in the talon.
        _dealNumRows(3, 0);
        _startAndDealRow();
    }
};

// A King may go onto an Ace of its suit.
struct Dnieper : Kiev {
    // mod 13 lets ranks wrap between King and Ace.
    explicit Dnieper(const GameInfo& gi) : Kiev(gi) { RowStack_Class = stackKind<RussianSpider_RowStack>({.mod = 13}); }
};

struct Sevastopol : Kiev {
    using Kiev::Kiev;
    void startGame() override {
        // Two covered passes (14), one more covered card to rows 1, 3 and 5, then an open row: 24
        // dealt, 28 left in the talon.
        _dealNumRows(2, 0);
        s.talon->dealRow({.rows = StackList{s.rows[1], s.rows[3], s.rows[5]}, .flip = 0, .frames = 0});
        _startAndDealRow();
    }
};

// Yukon's hint, which also moves a completed run that the rows do not drop
// by themselves to the foundation that takes it.
struct TenAcross_Hint : Yukon_Hint {
    using Yukon_Hint::Yukon_Hint;
    void computeHints() override {
        // Returns early only when completed runs were hinted and level is at least 1; otherwise
        // the ordinary Yukon hints are computed as well.
        if (hintCompletedRuns(*this) && level >= 1) return;
        Yukon_Hint::computeHints();
    }
};

// The FreeCell table; the rows are dealt with open edges and a covered middle.
struct TenAcross : Yukon {
    // diff_suits is not read here, since createGame below does not call createTable.
    explicit TenAcross(const GameInfo& gi) : Yukon(gi) {
        Foundation_Class = stackKind<Spider_SS_Foundation>();
        RowStack_Class = stackKind<Yukon_SS_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<TenAcross_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        Layout_Method = &Layout::freeCellLayout;
        // FreeCell layout with 10 rows and 2 free cells.
        knobs = {.layout = {.rows = 10, .reserves = 2}};
    }
    // Builds the table directly; no waste, no foundation bound, and free cells from ReserveStack.
    void createGame() override {
        Layout l(*this);
        l.createGame(Layout_Method,
                     LayoutClasses{.talon_class = Talon_Class, .foundation_class = {Foundation_Class},
                                   .row_class = RowStack_Class, .reserve_class = stackKind<ReserveStack>()},
                     knobs.layout.filled({.texts = false}));
    }
    // Four edge passes and no extra open pass: 40 + 10 row cards + 2 cells = 52.
    void startGame() override { dealEdges(4, 0); }

protected:
    // `passes` passes: open cards on the n outer rows of each side, covered
    // ones between; then `open` passes more and a row, and the free cells.
    void dealEdges(std::size_t passes, int open) {
        // Each pass deals one card to every row. Its three slices split the rows only while n is
        // at most half of n_rows; 4 of 10 and 3 of 8 keep to this.
        const std::size_t n_rows = s.rows.size();
        // Example with 10 rows: row 1 is open in passes 2 to 4 and covered in pass 1, so it ends
        // with 1 covered and 4 open cards.
        for (std::size_t n = 1; n <= passes; ++n) {
            s.talon->dealRow({.rows = slice(s.rows, 0, n), .frames = 0});
            s.talon->dealRow({.rows = slice(s.rows, n, n_rows - n), .flip = 0, .frames = 0});
            s.talon->dealRow({.rows = slice(s.rows, n_rows - n), .frames = 0});
        }
        _dealNumRows(open);
        _startAndDealRow();
        // The free cells get one card each, after the rows are complete.
        s.talon->dealRow({.rows = s.reserves});
    }
};

// Foundations up by suit one card at a time, and four free cells.
struct Panopticon : TenAcross {
    explicit Panopticon(const GameInfo& gi) : TenAcross(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>();
        // Eight rows and four cells; the foundations go back to SS_FoundationStack.
        knobs = {.layout = {.rows = 8, .reserves = 4}};
    }
    void startGame() override {
        // One covered card on every row first, under the edge passes.
        _dealNumRows(1, 0);
        // 8 + 24 + 8 + 8 row cards and 4 cells make 52; row 0 ends with 1 covered and 5 open.
        dealEdges(3, 1);
    }
};

// A reserve of 54 open cards, played from the top.
class Hawaiian : public Game {
public:
    explicit Hawaiian(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Yukon_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int rows = 10, playcards = 20;
        // The width fits at least eight columns so the eight foundations fit.
        const int w = XM + std::max(rows, 8) * XS, h = YM + 2 * YS + playcards * l.YOFFSET;
        setSize(w, h);
        // max_move 1 lets only the top card leave; max_accept 0 means nothing can be placed on it.
        Stack& reserve = addStack<OpenStack>(XM, YM, {.max_move = 1, .max_accept = 0});
        l.createText(reserve, "ne");
        s.reserves.push_back(&reserve);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(w - 8 * XS + i * XS, YM, {.suit = i / 2}));
        // Rows are aligned to the right edge, below the foundations.
        for (int i = 0; i < rows; ++i) s.rows.push_back(&addStack<Yukon_AC_RowStack>(w - rows * XS + i * XS, YM + YS));
        s.talon = &addStack<InitialDealTalonStack>(XM, h - YS);
        l.defaultStackGroups();
    }
    void startGame() override {
        // 54 to the reserve, four open passes (40) and the final row (10): 104 cards.
        for (int i = 0; i < 54; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        _dealNumRows(4);
        _startAndDealRow();
    }
    // As in Yukon, pile highlighting is switched off.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
};

// Each deal gives every row a covered card and an open one on it.
struct WaveTalon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    // dealRowAvail deals only what the talon holds, so a short talon fills the covered pass first.
    // The sum of both passes is returned.
    int dealCards(bool sound = false) override {
        deal_detail::startDealSound(*this, sound, -1);
        int n = dealRowAvail({.flip = 0});
        n += dealRowAvail();
        deal_detail::stopDealSound(*this, sound);
        return n;
    }
};

class Wave : public Game {
public:
    explicit Wave(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Yukon_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        l.createGame(&Layout::klondikeLayout,
                     LayoutClasses{.talon_class = stackKind<WaveTalon>(),
                                   .foundation_class = {stackKind<SS_FoundationStack>()},
                                   .row_class = stackKind<Yukon_AC_RowStack>()},
                     {.rows = 8, .waste = 0, .playcards = 25});
    }
    void startGame() override {
        // An open card, a covered one, then the final open row: 24 cards, leaving 80 in the talon.
        _dealNumRows(1);
        _dealNumRows(1, 0);
        _startAndDealRow();
    }
};

}  // namespace

// Each registration pairs a game class with its id, deck count, redeals and a DealtCounts record
// of how many cards each stack holds after the deal.
void registerYukonGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Row k holds down[k] covered cards under up[k] open ones.
    const auto rows = [](std::vector<int> down, std::vector<int> up, int foundations) {
        // down and up must be the same length, since up is indexed by down's indices.
        DealtStacks all, open;
        for (std::size_t i = 0; i < down.size(); ++i) {
            all.each.push_back(down[i] + up[i]);
            open.each.push_back(up[i]);
        }
        // same(foundations, 0) gives that many foundations with no cards.
        return DealtCounts{.talon = 0, .foundations = same(foundations, 0), .rows = all, .rows_face_up = open};
    };
    const auto yukon = [&](int foundations = 4) {
        // Matches Yukon::startGame: row k holds k covered cards, with 1 open on row 0 and 5 on
        // each other row.
        return rows({0, 1, 2, 3, 4, 5, 6}, {1, 5, 5, 5, 5, 5, 5}, foundations);
    };
    const auto stairs = [](int n, int cap) {
        std::vector<int> out;
        // Example: stairs(10, 8) gives 0, 1, …, 8, 8, the covered counts of dealDoubleYukon.
        for (int k = 0; k < n; ++k) out.push_back(std::min(k, cap));
        return out;
    };
    DealtCounts kings = yukon(0);
    // YukonKings builds no foundations, so the list is emptied.
    kings.foundations = {};
    DealtCounts cells = yukon();
    // Two free cells, empty after the deal.
    cells.reserves = same(2, 0);
    DealtCounts plague = rows({0, 2, 2, 2, 2, 2, 2}, {1, 2, 3, 4, 5, 6, 6}, 4);
    // The single reserve holds the 13 open cards of YukonicPlague.
    plague.reserves = DealtStacks{13};
    // Row k holds down[k] covered cards under one open card; a talon of `talon` cards.
    const auto talonRows = [](std::vector<int> down, int talon) {
        DealtStacks all, open;
        // Each row gets one open card on its covered ones; `talon` is what remains undealt.
        for (const int d : down) {
            all.each.push_back(d + 1);
            open.each.push_back(1);
        }
        return DealtCounts{.talon = talon, .foundations = same(4, 0), .rows = all, .rows_face_up = open};
    };
    DealtCounts chinese = rows({0, 0, 0, 3, 4, 5, 6}, {7, 7, 7, 4, 3, 2, 1}, 4);
    // The three cards left after ChineseDiscipline's passes.
    chinese.talon = 3;
    const auto australian = [](int nrows, int waste, int talon) {
        // Every row holds 4 cards: three open passes and the final row.
        return DealtCounts{.talon = talon, .waste = waste, .foundations = same(4, 0), .rows = same(nrows, 4)};
    };
    DealtCounts tenAcross = rows({0, 1, 2, 3, 4, 4, 3, 2, 1, 0}, {5, 4, 3, 2, 1, 1, 2, 3, 4, 5}, 4);
    // The two free cells get one card each.
    tenAcross.reserves = same(2, 1);
    DealtCounts panopticon = rows({1, 2, 3, 4, 4, 3, 2, 1}, {5, 4, 3, 2, 2, 3, 4, 5}, 4);
    // Four cells with one card each.
    panopticon.reserves = same(4, 1);
    // Games with a shared deal reuse one record, such as yukon(), cells or chinese.
    registerTable(gm, {
        game<Yukon>({.id = 19, .name = n_("Yukon"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = yukon()}),
        game<RussianSolitaire>({.id = 20, .name = n_("Russian Solitaire"), .game_type = GT_YUKON, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = yukon()}),
        game<Odessa>({.id = 27, .name = n_("Odessa"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows({3, 3, 3, 3, 3, 3, 3}, {3, 5, 5, 5, 5, 5, 3}, 4)}),
        game<Alaska>({.id = 186, .name = n_("Alaska"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = yukon()}),
        game<DoubleYukon>({.id = 271, .name = n_("Double Yukon"), .game_type = GT_YUKON, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows(stairs(10, 8), std::vector<int>(10, 6), 8)}),
        game<TripleYukon>({.id = 272, .name = n_("Triple Yukon"), .game_type = GT_YUKON, .decks = 3, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows(stairs(13, 12), std::vector<int>(13, 6), 12)}),
        game<Moosehide>({.id = 339, .name = n_("Moosehide"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = yukon()}),
        game<Roslin>({.id = 387, .name = n_("Roslin"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Roslyn")}, .dealt = yukon()}),
        game<DoubleRussianSolitaire>({.id = 466, .name = n_("Double Russian Solitaire"), .game_type = GT_YUKON,
            .decks = 2, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = rows(stairs(10, 8), std::vector<int>(10, 6), 8)}),
        game<TripleRussianSolitaire>({.id = 488, .name = n_("Triple Russian Solitaire"), .game_type = GT_YUKON,
            .decks = 3, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = rows(stairs(13, 12), std::vector<int>(13, 6), 12)}),
        game<Brisbane>({.id = 603, .name = n_("Brisbane"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows({0, 1, 2, 3, 4, 5, 6}, {5, 5, 5, 4, 4, 4, 4}, 4)}),
        game<YukonicPlague>({.id = 826, .name = n_("Yukonic Plague"), .game_type = GT_YUKON, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = plague}),
        game<YukonCells>({.id = 925, .name = n_("Yukon Cells"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = cells}),
        game<YukonKings>({.id = 936, .name = n_("Yukon Kings"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = kings}),
        game<QuadrupleYukon>({.id = 942, .name = n_("Quadruple Yukon"), .game_type = GT_YUKON, .decks = 4,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = rows(stairs(16, 15), {1, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 5, 5}, 16)}),
        game<RussianCell>({.id = 964, .name = n_("Russian Cell"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = cells}),
        game<Grandfather>({.id = 278, .name = n_("Tvete's Grandfather"), .game_type = GT_YUKON, .decks = 1,
            .redeals = 2, .skill_level = SL_BALANCED,
            .dealt = rows({0, 2, 4, 6, 5, 3, 1}, {1, 5, 5, 5, 5, 5, 5}, 4)}),
        game<ChineseDiscipline>({.id = 187, .name = n_("Chinese Discipline"), .game_type = GT_YUKON | GT_XORIGINAL,
            .decks = 1, .redeals = 0, .skill_level = SL_BALANCED, .dealt = chinese}),
        game<ChineseSolitaire>({.id = 188, .name = n_("Chinese Solitaire"), .game_type = GT_YUKON | GT_XORIGINAL,
            .decks = 1, .redeals = 0, .skill_level = SL_BALANCED, .dealt = chinese}),
        game<Queenie>({.id = 189, .name = n_("Queenie"), .game_type = GT_YUKON | GT_XORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 24, .foundations = same(4, 0), .rows = staircase(1, 7)}}),
        game<Rushdike>({.id = 190, .name = n_("Rushdike"), .game_type = GT_YUKON | GT_XORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = talonRows({0, 1, 2, 3, 4, 5, 6}, 24)}),
        game<RussianPoint>({.id = 191, .name = n_("Russian Point"), .game_type = GT_YUKON | GT_XORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = talonRows({0, 2, 4, 6, 4, 2, 0}, 27)}),
        game<Abacus>({.id = 192, .name = n_("Abacus"), .game_type = GT_YUKON | GT_XORIGINAL, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 20, .foundations = same(4, 1), .rows = staircase(1, 7)}}),
        game<AustralianPatience>({.id = 447, .name = n_("Australian Patience"), .game_type = GT_YUKON, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("Outback Patience")}, .dealt = australian(7, 1, 23)}),
        game<RawPrawn>({.id = 450, .name = n_("Raw Prawn"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = australian(7, 1, 23)}),
        game<BimBom>({.id = 456, .name = n_("Bim Bom"), .game_type = GT_YUKON | GT_ORIGINAL, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 63, .waste = 1, .foundations = same(8, 0), .rows = same(8, 5)}}),
        game<Geoffrey>({.id = 492, .name = n_("Geoffrey"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = rows({0, 0, 0, 0, 4, 4, 4, 4}, {7, 7, 7, 7, 2, 2, 2, 2}, 4)}),
        game<Queensland>({.id = 525, .name = n_("Queensland"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = rows({0, 1, 2, 3, 4, 5, 6}, {5, 5, 5, 4, 4, 4, 4}, 4)}),
        game<TasmanianPatience>({.id = 857, .name = n_("Tasmanian Patience"), .game_type = GT_YUKON, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED, .dealt = australian(7, 3, 21)}),
        game<Canberra>({.id = 914, .name = n_("Canberra"), .game_type = GT_YUKON, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = australian(7, 1, 23)}),
        game<TenAcross>({.id = 284, .name = n_("Ten Across"), .game_type = GT_YUKON, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = tenAcross}),
        game<Panopticon>({.id = 285, .name = n_("Panopticon"), .game_type = GT_YUKON | GT_ORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = panopticon}),
        game<RussianSpider>({.id = 530, .name = n_("Russian Spider"), .game_type = GT_SPIDER, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("Ukrainian Solitaire")}, .dealt = yukon()}),
        game<DoubleRussianSpider>({.id = 531, .name = n_("Double Russian Spider"), .game_type = GT_SPIDER | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = rows(stairs(10, 8), std::vector<int>(10, 6), 8)}),
        game<Hawaiian>({.id = 707, .name = n_("Hawaiian"), .game_type = GT_YUKON | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 0, .foundations = same(8, 0), .rows = same(10, 5), .reserves = DealtStacks{54}}}),
        game<Wave>({.id = 732, .name = n_("Wave"), .game_type = GT_YUKON | GT_ORIGINAL, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 80, .foundations = same(8, 0), .rows = same(8, 3), .rows_face_up = same(8, 2)}}),
        game<Kiev>({.id = 897, .name = n_("Kiev"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Kyiv")}, .dealt = talonRows({3, 3, 3, 3, 3, 3, 3}, 24)}),
        game<Dnieper>({.id = 919, .name = n_("Dnieper"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Dnipro")}, .dealt = talonRows({3, 3, 3, 3, 3, 3, 3}, 24)}),
        game<Sevastopol>({.id = 963, .name = n_("Sevastopol"), .game_type = GT_SPIDER, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = talonRows({2, 3, 2, 3, 2, 3, 2}, 28)}),
    });
}

}  // namespace tavro
