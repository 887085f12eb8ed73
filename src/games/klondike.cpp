// The Klondike family's classes and its registration table: Klondike, the
// games that only turn its knobs, the casino games, the games with a base
// rank of their own, the reserve games, the joker games and the games with
// their own fill and deal rules.
#include "games/klondike.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/basefix.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/text.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/host/host.h"
#include "engine/host/stats_iface.h"
#include "engine/io/objfile.h"
#include "engine/solver/solver.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/canfield.h"
#include "games/family.h"

namespace tavro {

// Sets the stack kinds that every Klondike table is built from. Subclass constructors run after
// this one and assign the same members again, so the last assignment wins. A subclass that writes
// `knobs = {...}` replaces the whole knob set, and any knob it does not name goes back to its
// default; writing `knobs.x = ...` keeps the rest.
Klondike::Klondike(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<WasteTalonStack>();
    Waste_Class = stackKind<WasteStack>();
    Foundation_Class = stackKind<SS_FoundationStack>();
    RowStack_Class = stackKind<KingAC_RowStack>();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    Hint_Class = hintKind<KlondikeType_Hint>();
}

// Builds the standard table through `Layout_Method` and returns the layout, so that `createGame`
// overrides such as Batsford, VegasKlondike and NineAcross can add stacks or texts to it. The
// values given to `filled` stand for what the game's `knobs.layout` leaves unset. The round text
// is only asked for when there is more than one round.
std::unique_ptr<Layout> Klondike::createTable() {
    auto l = std::make_unique<Layout>(*this);
    // Wraps `makeTalon` as the layout's talon factory. The position comes from the layout, but the
    // game and args that the layout passes are ignored, so `Talon_Class` always gets the knobs'
    // rounds and deal size.
    const StackFactory talon([this](double x, double y, Game&, const StackArgs&) -> Stack& { return makeTalon(x, y); });
    l->createGame(Layout_Method,
                  LayoutClasses{.talon_class = talon,
                                .waste_class = Waste_Class,
                                .foundation_class = {Foundation_Class},
                                .row_class = RowStack_Class},
                  knobs.layout.filled({.rows = knobs.rows, .waste = 1, .texts = true,
                                       .round_text = knobs.max_rounds > 1, .playcards = 16}));
    // Uses `knobs.round_text` for where the round counter sits and how it counts. AchtmalAcht, Usk
    // and Q_C_ change these.
    l->createRoundText(knobs.round_text);
    return l;
}

// Also used by the games that lay out their own table (Phoenix, Jane, Senate, SevenDevils), so
// their talons get the same rounds and deal size as one made through `createTable`.
TalonStack& Klondike::makeTalon(double x, double y) {
    // The talon kind's bound values win over the rounds and deal size of the knobs.
    return talonAt(*this, Talon_Class, x, y, {.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal});
}

// Adds a three-card stack one card height above the bottom-left corner and registers it as a
// reserve. It gives the stack a count text at its southeast and claims a screen region for it. The
// stack groups are rebuilt last, so the new reserve joins them.
Stack& Klondike::addCornerReserve(Layout& l, const StackFactory& kind) {
    // `y = height - l.YS` is one card height above the table's bottom edge. `height` is read here,
    // so the table must already be sized, which `createTable` has done.
    const int x = l.XM, y = height - l.YS;
    Stack& r = kind(x, y, *this, {.max_cards = 3});
    s.reserves.push_back(&r);
    l.createText(r, "se");
    // The region runs from far off the left edge to half a card past the reserve's right side, and
    // from just above it down past the bottom. This makes drops anywhere in that corner go to the
    // reserve, with priority 1.
    setRegion({&r}, Rect{-999, y - l.YM - l.CH / 2, x + l.XS - l.CW / 2, 999999}, 1);
    l.defaultStackGroups();
    return r;
}

// The staircase is dealt first. The first talon deal to the waste happens only when the layout
// made a waste. Games with `waste = 0`, such as Easthaven or KingAlbert, stop after the rows.
void Klondike::startGame() {
    dealRows();
    if (s.waste) s.talon->dealCards();
}

// Deals one face-down pass to rows i..end for each i from 1, then one face-up pass to every row.
// With 7 rows the passes give 6, 5, ..., 1 cards (21), then 7 face up, so row 0 holds 1 card and
// row 6 holds 7. That is 28 cards, and with `klondike(23, 1)` that leaves 1 for the waste and 23
// in the talon. With `knobs.flip = 1` (Whitehead, Saratoga, Scarp) the earlier passes are dealt
// face up too.
void Klondike::dealRows() {
    for (std::size_t i = 1; i < s.rows.size(); ++i)
        s.talon->dealRow({.rows = slice(s.rows, i), .flip = knobs.flip, .reverse = knobs.reverse, .frames = 0});
    // Only the last pass is animated with sound. The earlier passes use frames 0 and appear at
    // once.
    startDealSample();
    s.talon->dealRow({.reverse = knobs.reverse});
}

namespace {

// The Aces ordered by deck, then suit, which is the order of the foundations.
ShuffleSelector aces() { return cardsOfRank(ACE, RankOrder::BY_DECK_AND_SUIT); }

// Builds down by colour; only runs of one suit move.
struct Whitehead_RowStack : SS_RowStack {
    using SS_RowStack::SS_RowStack;
    // Replaces the sequence test with a same-colour test that follows the stack's own `cap.mod`
    // and `cap.dir`. Because of that, Smokey can reuse this kind unchanged, with only a King base
    // rank added.
    bool _isAcceptableSequence(const CardList& cards) const override {
        return isSameColorSequence(cards, cap.mod, cap.dir);
    }
    std::string getHelp() const override {
        return _("Tableau. Build down by color. Sequences of cards in the same suit can be moved as a unit.");
    }
};

// A row that takes any single card on an empty spot but no run; on a non-empty row the
// `RK_RowStack` rule decides.
struct EightByEight_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // When the row is empty, a move of two or more cards is refused before the base rule is
        // asked. A single card falls through to `RK_RowStack`, which still checks the rank.
        if (cards.empty() && cs.size() != 1) return false;
        return RK_RowStack::acceptsCards(from_stack, cs);
    }
};

struct Batsford_ReserveStack : ReserveStack {
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Because `&&` evaluates left to right, `cs.front()` is only read after the base reserve
        // has accepted. The base check includes the `max_cards = 3` that `addCornerReserve` gives
        // this stack.
        return ReserveStack::acceptsCards(from_stack, cs) && cs.front()->rank == KING;
    }
    std::string getHelp() const override { return _("Reserve. Only Kings are acceptable."); }
};

struct GoldMine_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    // Gold Mine's rows start empty (`same(7, 0)` in the registration), so this image is what the
    // player sees on each row at the start.
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// Takes cards from the waste only, never from another row.
struct EightSages_Row : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Compares the source with the game's waste pointer. Cards offered from another row, or
        // from anywhere else, are refused even when the alternate-colour rule would fit.
        return from_stack == game->s.waste && AC_RowStack::acceptsCards(from_stack, cs);
    }
};

struct HalfKlondike : Klondike {
    // Four rows and two suits (`suits {1, 2}` in the registration). `klondike(15, 1, 4, same(2,
    // 0))` puts 1+2+3+4 = 10 cards in rows, 1 on the waste and 15 in the talon: 26 cards.
    explicit HalfKlondike(const GameInfo& gi) : Klondike(gi) { knobs = {.rows = 4}; }
};

struct Trigon : Klondike {
    // Only the row kind differs from Klondike; the deal and knobs are Klondike's.
    explicit Trigon(const GameInfo& gi) : Klondike(gi) { RowStack_Class = stackKind<KingSS_RowStack>(); }
};

struct ThumbAndPouch : Klondike {
    // With one round there is no redeal, which matches `redeals = 0` in its entry.
    explicit ThumbAndPouch(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<BO_RowStack>();
        knobs = {.max_rounds = 1};
    }
};

struct Chinaman : ThumbAndPouch {
    // Overwrites both of ThumbAndPouch's choices. The rows gain a King base rank, and because the
    // knobs are reassigned whole they hold 2 rounds of three cards. This matches `redeals = 1` and
    // `klondike(21, 3)`.
    explicit Chinaman(const GameInfo& gi) : ThumbAndPouch(gi) {
        RowStack_Class = stackKind<BO_RowStack>({.base_rank = KING});
        knobs = {.max_rounds = 2, .num_deal = 3};
    }
};

struct Whitehead : Klondike {
    // `flip = 1` deals every row card face up, so its entry lists no `rows_face_up`. `knobs =
    // {...}` also leaves `rows` at its default.
    explicit Whitehead(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<Whitehead_RowStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        knobs = {.max_rounds = 1, .flip = 1};
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        // Scores quick-play targets with the same helper the game's name does not suggest,
        // `_getSpiderQuickPlayScore`, given the same three arguments.
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

struct Smokey : Klondike {
    // Same-colour rows as in Whitehead, with a King base rank and three rounds. The deal stays
    // Klondike's, with face-down cards, because `flip` is not set.
    explicit Smokey(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<Whitehead_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<CautiousDefaultHint>();
        knobs = {.max_rounds = 3};
    }
};

// Klondike mirrored: the tall rows stand at the left.
struct SmallHarp : Klondike {
    // Only the layout method changes; the row, foundation and talon kinds stay Klondike's.
    explicit SmallHarp(const GameInfo& gi) : Klondike(gi) { Layout_Method = &Layout::gypsyLayout; }
    // Each pass i deals one face-down card to rows 0..i-1, so the pass with i = 0 names no rows.
    // With 7 rows, row 0 gets 6 face-down cards and row 6 none. After the face-up row, row 0 holds
    // 7 and row 6 holds 1, which is the `staircase(7, 1)` of its entry.
    void startGame() override {
        for (std::size_t i = 0; i < s.rows.size(); ++i)
            s.talon->dealRow({.rows = slice(s.rows, 0, i), .flip = 0, .frames = 0});
        // Ends the deal with the face-up row and the first waste card, which the entry counts as
        // `waste = 1`.
        _startAndDealRowAndCards();
    }
};

struct EightTimesEight : Klondike {
    // Two decks over eight rows, built with the gypsy layout and plain alternate-colour rows.
    explicit EightTimesEight(const GameInfo& gi) : Klondike(gi) {
        Layout_Method = &Layout::gypsyLayout;
        RowStack_Class = stackKind<AC_RowStack>();
        knobs = {.rows = 8};
    }
    // Seven rows plus the final one give 8 cards a row. That is 64 of 104 cards, leaving 1 for the
    // waste and 39 in the talon, as registered.
    void startGame() override { _startDealNumRowsAndDealRowAndCards(7); }
};

struct AchtmalAcht : EightTimesEight {
    // Keeps EightTimesEight's other knobs and adds three rounds, with the round text anchored
    // southwest and `steps = -1`.
    explicit AchtmalAcht(const GameInfo& gi) : EightTimesEight(gi) {
        knobs.max_rounds = 3;
        knobs.round_text = {.anchor = "sw", .steps = -1};
    }
};

struct EightByEight : EightTimesEight {
    // Goes back to Klondike's layout, but keeps EightTimesEight's 8 rows and deal. Its entry
    // registers 3 cards on the waste after the deal, and so 37 in the talon.
    explicit EightByEight(const GameInfo& gi) : EightTimesEight(gi) {
        Layout_Method = &Layout::klondikeLayout;
        Talon_Class = stackKind<CanfieldRush_Talon>();
        RowStack_Class = stackKind<EightByEight_RowStack>();
        knobs.max_rounds = 3;
        knobs.layout.playcards = 20;
    }
};

// Ten rows and a reserve at the bottom left that keeps up to three Kings.
struct Batsford : Klondike {
    explicit Batsford(const GameInfo& gi) : Klondike(gi) {
        // Ten rows in two decks. `klondike(48, 1, 10, same(8, 0), 0)` puts 55 cards in rows and 1
        // on the waste and leaves 48 in the talon: 104. The corner reserve starts empty.
        knobs = {.max_rounds = 1, .rows = 10, .layout = {.playcards = 22}};
    }
    // The standard table is built first; the reserve is then placed relative to its finished
    // height.
    void createGame() override { addCornerReserve(*createTable(), stackKind<Batsford_ReserveStack>()); }
};

struct BatsfordAgain : Batsford {
    // Changes only `max_rounds`, so Batsford's rows and playcards stay.
    explicit BatsfordAgain(const GameInfo& gi) : Batsford(gi) { knobs.max_rounds = 2; }
};

struct Lanes : Klondike {
    // Cards never leave the foundations (`max_move = 0`). The rows take any rank on an empty spot
    // and move one card at a time.
    explicit Lanes(const GameInfo& gi) : Klondike(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = ANY_RANK, .max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        knobs = {.max_rounds = 2, .rows = 6};
    }
    // Moves the Aces to the top of the talon, ordered by deck and suit, so that the first
    // `dealRow` to the foundations gives each foundation its own Ace.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, aces()); }
    // The Aces must go out before the rows; otherwise the rows would take them. After that, 6 rows
    // of 3, the waste card and 29 talon cards make up the other 48.
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startDealNumRowsAndDealRowAndCards(2);
    }
};

struct AuntMary : Klondike {
    // Six rows, no redeal. The deal below makes every row 6 cards deep.
    explicit AuntMary(const GameInfo& gi) : Klondike(gi) { knobs = {.max_rounds = 1, .rows = 6}; }
    void startGame() override {
        // Pass i deals face up to rows 0..i and face down to the rest. Row 0 is face up in all
        // five passes, and row 5 in none. With the final face-up row this gives 6, 5, 4, 3, 2 and
        // 1 face-up cards, the `rows_face_up` of its entry.
        for (std::size_t i = 0; i < 5; ++i) {
            s.talon->dealRow({.rows = slice(s.rows, 0, i + 1), .frames = 0});
            s.talon->dealRow({.rows = slice(s.rows, i + 1), .flip = 0, .frames = 0});
        }
        _startAndDealRowAndCards();
    }
};

// Foundations from the black Aces and the red Twos, built up by two.
struct DoubleDot : Klondike {
    // No waste: the talon deals a row at a time. Rows go down by two and foundations up by two,
    // both wrapping with mod 13.
    explicit DoubleDot(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<RK_RowStack>({.dir = -2, .mod = 13});
        Foundation_Class = stackKind<SS_FoundationStack>({.dir = 2, .mod = 13});
        knobs = {.max_rounds = 1, .rows = 8, .layout = {.waste = 0}};
    }
    CardList _shuffleHook(CardList cards) override {
        // Chooses each foundation's base card: the Ace of suits 0 and 1 and the card one rank
        // above the Ace in the others. The second member keys the chosen cards by suit, so they
        // come off the talon in suit order.
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            const bool base = c.suit < 2 ? c.rank == ACE : c.rank == ACE + 1;
            return std::pair{base, ShuffleKey{c.suit}};
        });
    }
    void startGame() override {
        // The four base cards go to the foundations before the single row of 8, so the talon keeps
        // 40 cards.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startAndDealRow();
    }
};

struct BigForty : Klondike {
    // Ten rows built down in suit, keeping Klondike's waste and rounds.
    explicit BigForty(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<SS_RowStack>();
        knobs = {.rows = 10};
    }
    // Three face-down rows and one face-up row give 40 cards, then 1 goes to the waste and 11 stay
    // in the talon.
    void startGame() override { _startDealNumRowsAndDealRowAndCards(3); }
};

struct AliBaba : BigForty {
    using BigForty::BigForty;
    // Same Aces-to-top shuffle as Lanes, so the foundation deal below takes exactly the four Aces.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, aces()); }
    // The Aces go home first, then BigForty's 4 cards a row. That leaves 7 in the talon for 10
    // rows.
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        BigForty::startGame();
    }
};

struct Cassim : AliBaba {
    // Keeps AliBaba's rules; with 7 rows the deal uses 4 + 28 + 1 cards and leaves 19 in the
    // talon.
    explicit Cassim(const GameInfo& gi) : AliBaba(gi) { knobs.rows = 7; }
};

struct Saratoga : Klondike {
    // Rows dealt face up and three cards turned a time; its entry has 3 on the waste.
    explicit Saratoga(const GameInfo& gi) : Klondike(gi) { knobs = {.num_deal = 3, .flip = 1}; }
};

struct Boost : Klondike {
    // Four rows and three rounds: `klondike(41, 1, 4)` uses 10 + 1 cards and leaves 41.
    explicit Boost(const GameInfo& gi) : Klondike(gi) { knobs = {.max_rounds = 3, .rows = 4}; }
};

struct GoldRush : Klondike {
    // Three rounds with the CanfieldRush talon kind in place of the waste talon.
    explicit GoldRush(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<CanfieldRush_Talon>();
        knobs = {.max_rounds = 3};
    }
};

struct GoldMine : Klondike {
    // One round, three cards a turn. The rows start empty.
    explicit GoldMine(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<GoldMine_RowStack>();
        knobs = {.max_rounds = 1, .num_deal = 3};
    }
    // Deals nothing to the rows: the only start move is turning three cards to the waste, which
    // leaves 49 in the talon.
    void startGame() override {
        startDealSample();
        s.talon->dealCards();
    }
};

// Rows of 1, 3, 5, 7, 7, 5, 3 and 1 cards, face down and face up by turns.
struct Legion : Klondike {
    explicit Legion(const GameInfo& gi) : Klondike(gi) { knobs = {.max_rounds = 1, .rows = 8}; }
    // The first face-up row gives rows 0 and 7 their only card. Each pass i then covers rows
    // i..7-i, face down and then face up, so row 3 ends with 1 + 2×3 = 7 cards and 4 face up. That
    // is 8 + 2×(6+4+2) = 32 cards in the rows.
    void startGame() override {
        startDealSample();
        // Sample first, then this row: unlike the passes after it, this row is animated.
        s.talon->dealRow();
        for (std::size_t i = 1; i <= 3; ++i) {
            s.talon->dealRow({.rows = slice(s.rows, i, 8 - i), .flip = 0});
            s.talon->dealRow({.rows = slice(s.rows, i, 8 - i)});
        }
        // Turns the first waste card, which leaves 19 in the talon.
        s.talon->dealCards();
    }
};

struct Athena : Klondike {
    using Klondike::Klondike;
    void startGame() override {
        // Three unanimated passes (face down, up, down), then the face-up row and the waste card.
        // Each row holds 4 cards, 2 of them face up.
        for (const int flip : {0, 1, 0}) s.talon->dealRow({.flip = flip, .frames = 0});
        _startAndDealRowAndCards();
    }
};

// Foundations built down from the Kings, rows built up from the Aces.
struct Kingsley : Klondike {
    explicit Kingsley(const GameInfo& gi) : Klondike(gi) {
        // Foundations start from Kings and go down; empty rows take an Ace and build up.
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = KING, .dir = -1});
        RowStack_Class = stackKind<KingAC_RowStack>({.base_rank = ACE, .dir = 1});
        knobs = {.max_rounds = 1};
    }
};

struct EightSages : Klondike {
    explicit EightSages(const GameInfo& gi) : Klondike(gi) {
        // Eight rows that are fed from the waste only, in two decks, with two rounds.
        RowStack_Class = stackKind<EightSages_Row>();
        knobs = {.max_rounds = 2, .rows = 8, .layout = {.playcards = 12}};
    }
    // One face-up card a row and one on the waste, which leaves 95 of 104 in the talon.
    void startGame() override { _startAndDealRowAndCards(); }
};

}  // namespace

// Shows the earlier balance from the app's stats plus this game's balance. Each part counts as 0
// when the app or stats are missing, or when `shallUpdateBalance` says no. Nothing happens in a
// deep preview or when the game has no score text.
void showBalance(Game& g) {
    if (g.preview > 1 || !g.texts.score) return;
    const int earlier = g.app && g.app->stats ? g.app->stats->gameid_balance : 0;
    const int now = g.shallUpdateBalance() ? g.getGameBalance() : 0;
    g.texts.score->config(fillNumber(_("Balance $%d"), earlier + now));
}

// Standard table plus a large score text anchored at the bottom-left, 8 pixels in from each edge;
// `showBalance` writes to it.
void VegasKlondike::createGame() {
    auto l = createTable();
    texts.score = l->createGameText({8, height - 8, ANCHOR_SW}, "canvas_large");
}

// Refreshes the score text through `showBalance` whenever the game updates its texts.
void VegasKlondike::updateText() { showBalance(*this); }

namespace {

// Three passes; the layout leaves no room for the round text.
struct CasinoKlondike : VegasKlondike {
    // Changes the two knobs in place, so the VegasKlondike table and score text stay. The explicit
    // `round_text = false` in the layout knobs takes the place of the round-text default that
    // `createTable` derives from `max_rounds > 1`.
    explicit CasinoKlondike(const GameInfo& gi) : VegasKlondike(gi) {
        knobs.max_rounds = 3;
        knobs.layout.round_text = false;
    }
};

// The first card on any foundation fixes the base rank, whether it came from
// a row or from the waste, so that all four foundations start alike.
struct NineAcross_RowStack : FixBaseRank_StackMethods<AC_RowStack> {
    // Forces `mod = 13` onto the args, so alternate-colour building wraps from the lowest rank to
    // the highest.
    NineAcross_RowStack(double x, double y, Game& g, const StackArgs& args = {})
        : FixBaseRank_StackMethods<AC_RowStack>(x, y, g, args.filled({.mod = 13})) {}
    // An empty row takes the rank below the base, and nothing while the base is open.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // An empty row refuses everything while the game's base rank is still open. Once the base
        // is set, an empty row wants only the rank one below it, wrapped by `rankMod` with 13.
        if (cards.empty()) {
            const PlayerBaseRankGame& pb = *playerBaseRankGame(*this);
            if (pb.baseRankOpen() || cs.front()->rank != rankMod(pb.base_rank - 1, 13)) return false;
        }
        // A non-empty row, or an empty one that passed the check above, falls to the plain
        // alternate-colour rule.
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
};

// Gives the waste the same base-rank-fixing methods as the rows, so a first foundation card from
// the waste also fixes the base.
struct NineAcross_Waste : FixBaseRank_StackMethods<WasteStack> {
    using FixBaseRank_StackMethods<WasteStack>::FixBaseRank_StackMethods;
};

struct NineAcross : PlayerBaseRank_GameMethods<Klondike> {
    // Foundations take any rank until a base is fixed and wrap with mod 13. Nine rows use
    // `klondike(6, 1, 9)`: 45 + 1 + 6 = 52.
    explicit NineAcross(const GameInfo& gi) : PlayerBaseRank_GameMethods<Klondike>(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = ANY_RANK, .mod = 13});
        RowStack_Class = stackKind<NineAcross_RowStack>();
        Waste_Class = stackKind<NineAcross_Waste>();
        // Saved games have always written an open rank as a number.
        OPEN_RANK_AS_NULL = false;
        knobs = {.rows = 9};
    }

    // Standard table plus an info text below the first foundation.
    void createGame() override {
        auto l = createTable();
        texts.info = l->createGameText(l->getTextAttr(s.foundations.front(), "s"));
    }
    void startGame() override {
        // The base rank must be open before the deal, so the first card to a foundation can fix
        // it; then Klondike's normal deal runs.
        openBaseRank();
        Klondike::startGame();
    }
    // The foundations' own base rank follows, so that they accept by it.
    void setBaseRank(int rank) override {
        // The game's own base rank is set first, then each foundation's `cap.base_rank` is set to
        // match.
        PlayerBaseRankGame::setBaseRank(rank);
        for (Stack* f : s.foundations) f->cap.base_rank = rank;
    }
};

struct Eastcliff : Klondike {
    explicit Eastcliff(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        knobs = {.max_rounds = 1};
    }
    // Three cards a row, the top one face up.
    void startGame() override {
        // Two face-down rows and one face-up row give 3 cards each, 21 in all for 7 rows.
        _startDealNumRowsAndDealSingleRow(2, 0);
        // Skipped for the Easthaven and Westhaven games, which have no waste.
        if (s.waste) s.talon->dealCards();
    }
};

struct Easthaven : Eastcliff {
    // The talon deals a row at a time and there is no waste, so Eastcliff's start turns no card.
    // That leaves 31 cards in the talon.
    explicit Easthaven(const GameInfo& gi) : Eastcliff(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        knobs.layout.waste = 0;
    }
};

struct DoubleEasthaven : Easthaven {
    // Two decks over 8 rows: 24 cards dealt and 80 left.
    explicit DoubleEasthaven(const GameInfo& gi) : Easthaven(gi) {
        knobs.rows = 8;
        knobs.layout.playcards = 20;
    }
};

struct TripleEasthaven : Easthaven {
    // Three decks over 12 rows: 36 cards dealt and 120 left.
    explicit TripleEasthaven(const GameInfo& gi) : Easthaven(gi) {
        knobs.rows = 12;
        knobs.layout.playcards = 26;
    }
};

struct Westcliff : Eastcliff {
    explicit Westcliff(const GameInfo& gi) : Eastcliff(gi) {
        // Foundation cards may not be moved back, and ten rows of 3 leave 21 in the talon after
        // the waste card.
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
        knobs.rows = 10;
    }
};

struct Westhaven : Westcliff {
    // Westcliff's rows with a row-dealing talon and no waste, which leaves 22 in the talon.
    explicit Westhaven(const GameInfo& gi) : Westcliff(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        knobs.layout.waste = 0;
    }
};

struct PasSeul : StartDealRowAndCards<Eastcliff> {
    // The mixin supplies the start. Its entry counts one card a row, one on the waste and 45 in
    // the talon.
    explicit PasSeul(const GameInfo& gi) : StartDealRowAndCards<Eastcliff>(gi) { knobs.rows = 6; }
};

struct BlindAlleys : Eastcliff {
    // `knobs` is replaced whole: two rounds and six rows.
    explicit BlindAlleys(const GameInfo& gi) : Eastcliff(gi) { knobs = {.max_rounds = 2, .rows = 6}; }
    // Aces to the top so they are the first four cards dealt.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, aces()); }
    void startGame() override {
        // The Aces go home before Eastcliff's deal, so the 6 rows of 3 and the waste card come
        // from the other 48 cards, leaving 29.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        Eastcliff::startGame();
    }
};

struct Scarp : Klondike {
    // Three decks in 13 rows dealt all face up, with no waste: `staircase(1, 13)` holds 91 cards
    // and the talon 65, together 156.
    explicit Scarp(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        knobs = {.max_rounds = 1, .rows = 13, .flip = 1, .layout = {.waste = 0, .playcards = 28}};
    }
};

// The whole deck face up on ten rows.
struct Somerset : Klondike {
    explicit Somerset(const GameInfo& gi) : Klondike(gi) {
        // The initial-deal talon and no waste or texts: the whole deck goes out at the start.
        // Somerset also names a solver.
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<SuperMoveAC_RowStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        Solver_Class = OrbexWrapper{};
        knobs = {.max_rounds = 1, .rows = 10, .layout = {.waste = 0, .texts = false}};
    }
    // Registered as rows of 1 to 8 plus two more rows of 8: 36 + 16 = 52 cards.
    void startGame() override { _dealStaircase(6, 2); }
};

// Somerset's highlighting stays, though the rows build by other suits.
struct Morehead : Somerset {
    explicit Morehead(const GameInfo& gi) : Somerset(gi) {
        // The rows build by other suit and move one card at a time, and the solver is cleared.
        RowStack_Class = stackKind<BO_RowStack>({.max_move = 1});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        Solver_Class = {};
    }
};

// One redeal: the rows are gathered and dealt out again as at the start.
struct Usk : Somerset {
    // The talon kind can gather the rows for one redeal (`max_rounds = 2`, registered as `redeals
    // = 1`). Rows take a King when empty, and the solver is cleared.
    explicit Usk(const GameInfo& gi) : Somerset(gi) {
        Talon_Class = stackKind<RedealTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = KING});
        Solver_Class = {};
        knobs.max_rounds = 2;
        knobs.round_text.steps = 0;
    }
    void redealCards() override {
        // Deals pass i to rows i..end as Klondike's staircase does, but with `dealRowAvail` and a
        // stop once the talon is empty. The last pass may therefore be short and the rightmost
        // rows hold fewer cards than at the start.
        for (std::size_t i = 0; i < s.rows.size() && !s.talon->cards.empty(); ++i)
            s.talon->dealRowAvail({.rows = slice(s.rows, i), .frames = 4});
    }
};

struct AmericanCanister : Klondike {
    // The whole deck goes to 8 rows at once; the solver gets an unlimited `sm` option.
    explicit AmericanCanister(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        Solver_Class = OrbexWrapper{{.sm = "unlimited"}};
        knobs = {.max_rounds = 1, .rows = 8, .layout = {.waste = 0, .texts = false}};
    }
    void startGame() override {
        // Six cards to every row, then one more to rows 2..5. That gives `{6, 6, 7, 7, 7, 7, 6,
        // 6}`: 48 + 4 = 52.
        _startDealNumRowsAndDealSingleRow(5);
        s.talon->dealRow({.rows = slice(s.rows, 2, 6)});
    }
};

struct Canister : AmericanCanister {
    explicit Canister(const GameInfo& gi) : AmericanCanister(gi) {
        // Rows build by rank only; the solver options name `rank` for `sbb` to match.
        RowStack_Class = stackKind<RK_RowStack>();
        Solver_Class = OrbexWrapper{{.sbb = "rank", .sm = "unlimited"}};
    }
};

struct BritishCanister : AmericanCanister {
    explicit BritishCanister(const GameInfo& gi) : AmericanCanister(gi) {
        // Rows take a King when empty and move one card at a time; the solver options name `kings`
        // for `esf`.
        RowStack_Class = stackKind<KingAC_RowStack>({.max_move = 1});
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
    }
};

// Klondike's table without a waste, and a block of reserves at its right
// that give cards and take none.
struct KingAlbert : Klondike {
    explicit KingAlbert(const GameInfo& gi) : Klondike(gi) {
        // `reserves` lists the reserve lines, one count a line; `{2, 2, 2, 1}` gives 7 reserves in
        // four lines. All cards are dealt face up with `flip = 1`.
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>({.max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        knobs = {.max_rounds = 1, .rows = 9, .flip = 1, .reverse = 0, .layout = {.waste = 0, .texts = false},
                 .reserves = {2, 2, 2, 1}};
    }
    // Widens the table by the widest reserve line plus margins, and makes it at least as tall as
    // the number of lines needs. `knobs.reserves` must hold at least one line for `max_element` to
    // find one.
    void createGame() override {
        auto l = createTable();
        const std::vector<int>& lines = knobs.reserves;
        const int rw = *std::max_element(lines.begin(), lines.end());
        const int rh = static_cast<int>(lines.size());
        const int w = width + 2 * l->XM + rw * l->XS;
        setSize(w, std::max(height, l->YM + rh * l->YS));
        // Each line starts at `w - rw * XS`, so the lines are left-aligned in a block whose right
        // edge is the new width. With `rw = 2`, the single last reserve stands under the first of
        // each pair above it.
        for (int i = 0; i < rh; ++i)
            for (int j = 0; j < lines[static_cast<std::size_t>(i)]; ++j)
                s.reserves.push_back(&addStack<OpenStack>(w + (j - rw) * l->XS, l->YM + i * l->YS));
        l->defaultStackGroups();
    }
    void startGame() override {
        // Klondike's staircase (9 rows, 45 cards) without a waste card, then one card to each
        // reserve: 45 + 7 = 52.
        Klondike::startGame();
        s.talon->dealRow({.rows = s.reserves});
    }
};

// The Aces are dealt to the foundations last.
struct Raglan : KingAlbert {
    // Three lines of two reserves, six in all.
    explicit Raglan(const GameInfo& gi) : KingAlbert(gi) { knobs.reserves = {2, 2, 2}; }
    // Moves the Aces to the bottom of the talon, so they are the last four cards and the final
    // foundation deal gets exactly them.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, aces()); }
    void startGame() override {
        // 42 row cards and 6 reserves come first; the foundations then take the four Aces left at
        // the bottom.
        _dealStaircase(6, 1);
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow({.rows = s.foundations});
    }
};

struct Brigade : Raglan {
    explicit Brigade(const GameInfo& gi) : Raglan(gi) {
        // Seven rows of five that build by rank and move one card at a time, with 13 reserves in
        // the lines `{4, 4, 4, 1}`.
        RowStack_Class = stackKind<RK_RowStack>({.max_move = 1});
        knobs.rows = 7;
        knobs.reserves = {4, 4, 4, 1};
    }
    void startGame() override {
        // 35 row cards and 13 reserves use the 48 cards that are not Aces; the four Aces left go
        // home.
        _startDealNumRowsAndDealSingleRow(4);
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow({.rows = s.foundations});
    }
};

struct RelaxedRaglan : Raglan {
    // Raglan with rows that move whole runs (no `max_move` limit is given).
    explicit RelaxedRaglan(const GameInfo& gi) : Raglan(gi) { RowStack_Class = stackKind<AC_RowStack>(); }
};

struct QueenVictoria : KingAlbert {
    // KingAlbert with rows that move whole runs.
    explicit QueenVictoria(const GameInfo& gi) : KingAlbert(gi) { RowStack_Class = stackKind<AC_RowStack>(); }
};

struct NorthwestTerritory : KingAlbert {
    // `flip = 0` deals the hidden part of the staircase face down. Eight rows hold 36 cards and
    // four lines of four reserves hold the other 16.
    explicit NorthwestTerritory(const GameInfo& gi) : KingAlbert(gi) {
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = KING});
        knobs.rows = 8;
        knobs.flip = 0;
        knobs.reserves = {4, 4, 4, 4};
    }
};

struct ArticGarden : NorthwestTerritory {
    // The same table dealt all face up.
    explicit ArticGarden(const GameInfo& gi) : NorthwestTerritory(gi) { knobs.flip = 1; }
};

struct KlondikeTerritory : NorthwestTerritory {
    // Seven rows (28 cards) and 24 reserves in four lines of six.
    explicit KlondikeTerritory(const GameInfo& gi) : NorthwestTerritory(gi) {
        knobs.rows = 7;
        knobs.reserves = {6, 6, 6, 6};
    }
};

// Six rows and a square of sixteen reserves.
struct Stonewall : Klondike {
    explicit Stonewall(const GameInfo& gi) : Klondike(gi) {
        // `deal` lists the passes in order: a number is the flip value of one row pass, and -1
        // marks where the dealing sample starts.
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        knobs = {.max_rounds = 1, .rows = 6, .layout = {.waste = 0, .texts = false}, .deal = {0, 1, 0, 1, -1, 0, 1}};
    }
    // Adds a square of four by four reserves at the right, widening the table by four cards and
    // making it at least four cards tall.
    void createGame() override {
        auto l = createTable();
        const int w = width + l->XM + 4 * l->XS;
        setSize(w, std::max(height, l->YM + 4 * l->YS));
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) s.reserves.push_back(&addStack<OpenStack>(w + (j - 4) * l->XS, l->YM + i * l->YS));
        l->defaultStackGroups();
    }
    void startGame() override {
        // Passes before the -1 marker are dealt with frames 0; the marker starts the sample and
        // makes each later pass use frames -1. Stonewall's list gives six passes and three face-up
        // cards a row, 36 cards, then the 16 reserves make 52.
        int frames = 0;
        for (const int step : knobs.deal) {
            if (step < 0) {
                startDealSample();
                frames = -1;
            } else {
                s.talon->dealRow({.flip = step, .frames = frames});
            }
        }
        s.talon->dealRow({.rows = s.reserves});
    }
};

struct FlowerGarden : Stonewall {
    // All passes face up; rows build by rank one card at a time.
    explicit FlowerGarden(const GameInfo& gi) : Stonewall(gi) {
        RowStack_Class = stackKind<RK_RowStack>({.max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        knobs.deal = {1, 1, 1, 1, -1, 1, 1};
    }
};

struct Wildflower : FlowerGarden {
    // Flower Garden with the spider-style suit rows.
    explicit Wildflower(const GameInfo& gi) : FlowerGarden(gi) { RowStack_Class = stackKind<Spider_SS_RowStack>(); }
};

struct Phoenix : Klondike {
    explicit Phoenix(const GameInfo& gi) : Klondike(gi) {
        // Whole deck dealt at once to 6 rows and 16 reserves, with no waste.
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        knobs = {.max_rounds = 1};
    }
    // Builds its own ten-column table: four reserves in each of columns 0, 1, 8 and 9, foundations
    // in columns 3 to 6 on top, and six rows in columns 2 to 7 below them. The talon sits centred
    // in the bottom line.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 4 * (YS + YM));
        for (int col : {0, 1, 8, 9})
            for (int j = 0; j < 4; ++j) s.reserves.push_back(&addStack<OpenStack>(XM + col * XS, YM + j * (YS + YM)));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(XM + (3 + i) * XS, YM, *this, {.suit = i}));
        for (int i = 0; i < 6; ++i) s.rows.push_back(&RowStack_Class(XM + (2 + i) * XS, YM + YS, *this));
        s.talon = &makeTalon(XM + static_cast<int>(4.5 * XS), YM + 3 * (YS + YM));
        l.defaultStackGroups();
    }
    void startGame() override {
        // Six passes of 6 rows, then the 16 reserves: 36 + 16 = 52.
        _startDealNumRows(6);
        s.talon->dealRow({.rows = s.reserves});
    }
};

struct Arizona : Phoenix {
    // Phoenix with rows built by rank only.
    explicit Arizona(const GameInfo& gi) : Phoenix(gi) { RowStack_Class = stackKind<RK_RowStack>(); }
};

// Two decks; the suits end at the Queen and the eight Kings have a
// foundation of their own.
struct BigBertha : Game {
    // Built on `Game`, not `Klondike`, so it creates all its stacks itself.
    explicit BigBertha(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_AC; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 15 * XS, YM + 3 * YS + 15 * l.YOFFSET);
        s.talon = &addStack<InitialDealTalonStack>(XM, YM);
        // Eight suit foundations, two per suit, each capped at 12 cards.
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + (3.5 + i) * XS, YM, {.suit = i % 4, .max_cards = 12}));
        for (int i = 0; i < 15; ++i) s.rows.push_back(&addStack<AC_RowStack>(XM + i * XS, YM + YS));
        const int bottom = height - YS;
        for (int i = 0; i < 14; ++i) s.reserves.push_back(&addStack<OpenStack>(XM + i * XS, bottom));
        // A ninth foundation at the end of the bottom line for Kings of any suit, `dir = 0` and up
        // to 8 cards.
        s.foundations.push_back(&addStack<RK_FoundationStack>(
            XM + 14 * XS, bottom, {.suit = ANY_SUIT, .base_rank = KING, .dir = 0, .max_cards = 8}));
        l.defaultStackGroups();
    }
    void startGame() override {
        // 15 rows of 6 (90 cards) and 14 reserves use both decks: 104.
        _startDealNumRowsAndDealSingleRow(5);
        s.talon->dealRow({.rows = s.reserves});
    }
};

// Deals a row to the reserves while it can; its last two cards go one to the
// waste and one face up on the talon, where it is played like an open stack.
struct Jane_Talon : OpenTalonStack {
    using OpenTalonStack::OpenTalonStack;
    // The talon never turns a card by itself; its last card is turned in `dealCards`.
    bool canFlipCard() const override { return false; }
    // With fewer than two cards nothing can be dealt, so one last card stays on the talon for
    // play.
    bool canDealCards() const override { return cards.size() >= 2; }
    int dealCards(bool sound = false) override {
        int n = 0;
        // While more than two cards remain, one card goes to each reserve as far as the cards
        // last. Jane's 16-card talon gives 7, then 7 again, which leaves 2. The step below then
        // runs in that same call, for 8 moves.
        if (cards.size() > 2) n = dealRowAvail({.rows = game->s.reserves, .sound = sound});
        // Checked after the reserve deal, so a talon brought down to exactly two goes on at once.
        // The first flip turns the top card so it moves to the waste face up, and the second turns
        // the last card up where it stays to be played.
        if (cards.size() == 2) {
            game->flipMove(*this);
            game->moveMove(1, *this, *game->s.waste, 4, 0);
            game->flipMove(*this);
            ++n;
        }
        return n;
    }
    // As on an open stack: what a double click does, else quick play.
    int rightclickHandler(const Event* event) override {
        // A handled double click counts as one move and skips quick play.
        if (doubleclickHandler(event) != 0) return 1;
        // When the app's options turn quick play off, the click does nothing.
        if (game->app && game->app->opt && !game->app->opt->quickplay) return 0;
        const int n = quickPlayHandler(event);
        // Quick-play moves from the talon are counted in the game's stats, like those from other
        // stacks.
        game->stats.quickplay_moves += n;
        return n;
    }
};

struct AgnesBernauer_Talon : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        // Only the reserve deal, without Jane's last-two step, so every card of the talon ends on
        // the reserves.
        return dealRowAvail({.rows = game->s.reserves, .sound = sound});
    }
};

// Foundations from a base card turned up at the deal, with ranks wrapping
// from King to Ace; only the rank below the base card fills an empty row.
// The reserves stand in two columns at the right.
struct Jane : Klondike {
    explicit Jane(const GameInfo& gi) : Klondike(gi) {
        // Foundations and rows start with `NO_RANK` as their base. `startGame` fixes the rows'
        // base from the base card, and the foundations keep at least one card (`min_cards = 1`).
        Talon_Class = stackKind<Jane_Talon>();
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = NO_RANK, .mod = 13, .min_cards = 1});
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = NO_RANK, .mod = 13});
        knobs = {.max_rounds = 1, .layout = {.reserves = 7, .playcards = 16}};
    }
    // Lays out its own table. The width is the wider of the rows or seven columns, plus two
    // reserve columns. The height is the larger of the tableau and the reserve column, where 7
    // reserves half a card apart need (7+1)/2 = 4 card heights.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int decks = gameinfo.decks, rows = knobs.rows, reserves = *knobs.layout.reserves;
        const int w = XM + std::max(rows, 7) * XS + XM + 2 * XS;
        const double h = std::max<double>(YM + 2 * YS + *knobs.layout.playcards * l.YOFFSET + l.TEXT_HEIGHT,
                                          YM + (reserves + 1) / 2.0 * YS);
        setSize(w, h);
        s.talon = &makeTalon(XM, YM);
        l.createText(*s.talon, "s");
        s.waste = &Waste_Class(XM + XS, YM, *this);
        // Aligns the foundations with the right end of the rows: with 7 rows and 1 deck the first
        // sits in column 3 and the four fill columns 3 to 6. Foundations are made suit by suit,
        // each suit's decks side by side.
        int x = XM + XS + (rows - 1 - 4 * decks) * XS;
        for (int suit = 0; suit < 4; ++suit)
            for (int d = 0; d < decks; ++d, x += XS)
                s.foundations.push_back(&Foundation_Class(x, YM, *this, {.suit = suit}));
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS + l.TEXT_HEIGHT, *this));
        const int x0 = w - 2 * XS;
        // Even-numbered reserves go to the right column and odd ones to the left, each half a card
        // lower than the one before, so the two columns overlap in a zigzag.
        for (int i = 0; i < reserves; ++i) {
            Stack& r = addStack<OpenStack>(i % 2 == 0 ? x0 + XS : x0, YM + i * (YS / 2));
            r.CARD_YOFFSET = YM / 3;
            s.reserves.push_back(&r);
        }
        l.defaultStackGroups();
        // After grouping, the talon is added to the drop stacks, so its last face-up card can be
        // dragged like an open stack's.
        sg.dropstacks.push_back(s.talon);
    }
    void startGame() override {
        // Staircase, one card to each reserve, then the base card that the foundations start from.
        dealRows();
        s.talon->dealRow({.rows = s.reserves});
        const AbstractCard* base = s.talon->dealSingleBaseCard();
        // The rows' base is one rank below the base card, wrapped by `rankMod` with 13, to match
        // the wrap of the rows.
        const int row_base = rankMod(base->rank - 1, 13);
        for (Stack* r : s.rows) {
            r->cap.base_rank = row_base;
            // Each row's changed base rank is recorded in the save info with its stack id, so a
            // saved game can restore it.
            saveinfo.stack_caps.push_back({r->id, CapsUpdate{.base_rank = row_base}});
        }
    }
    // Returns 0 without dealing, so no automatic deal happens in Jane or the games built on it.
    int _autoDeal(bool) override { return 0; }
};

struct AgnesBernauer : Jane {
    // The talon only deals to the reserves, foundation cards never move back, and the rows are
    // dealt all face up.
    explicit AgnesBernauer(const GameInfo& gi) : Jane(gi) {
        Talon_Class = stackKind<AgnesBernauer_Talon>();
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = NO_RANK, .mod = 13, .max_move = 0});
        knobs.flip = 1;
    }
};

struct AgnesTwo : AgnesBernauer {
    // Two decks and ten reserves. 55 row cards, 10 reserves and the base card leave 38 in the
    // talon.
    explicit AgnesTwo(const GameInfo& gi) : AgnesBernauer(gi) {
        knobs.rows = 10;
        knobs.layout = {.reserves = 10, .playcards = 20};
    }
};

// Two decks from the Aces; the talon feeds two lines of reserves.
struct Senate : Jane {
    // Knobs replaced whole: one round, four rows. The layout below does not use Jane's reserve
    // knob.
    explicit Senate(const GameInfo& gi) : Jane(gi) {
        Talon_Class = stackKind<AgnesBernauer_Talon>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<SS_RowStack>();
        knobs = {.max_rounds = 1, .rows = 4};
    }
    // Rows stand along the top left. To their right are two lines of four fanned reserves and two
    // columns of foundations, one suit per line, with the talon above the second column.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, YOFFSET = l.YOFFSET, rows = knobs.rows;
        setSize(XM + (rows + 7) * XS, std::max(YM + 2 * (YS + 10 * YOFFSET), 5 * YS));
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM, *this));
        for (const int y : {YM, YM + YS + 10 * YOFFSET}) {
            for (int i = 0; i < 4; ++i) {
                Stack& r = addStack<OpenStack>(XM + (rows + 0.5 + i) * XS, y);
                r.CARD_YOFFSET = YOFFSET;
                s.reserves.push_back(&r);
            }
        }
        for (int col = 0; col < 2; ++col)
            for (int suit = 0; suit < 4; ++suit)
                s.foundations.push_back(
                    &Foundation_Class(XM + (rows + 5 + col) * XS, YM + (1 + suit) * YS, *this, {.suit = suit}));
        s.talon = &makeTalon(XM + (rows + 6) * XS, YM);
        l.createText(*s.talon, "nw");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, aces()); }
    // Eight Aces to the foundations first, then 8 reserves and one card a row, which leaves 84
    // cards for 4 rows.
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = s.reserves});
        s.talon->dealRow();
    }
};

struct SenatePlus : Senate {
    // Five rows take one more card, which leaves 83.
    explicit SenatePlus(const GameInfo& gi) : Senate(gi) { knobs.rows = 5; }
};

struct AgnesSorel : Klondike {
    // No waste and rows dealt face up. The rows build by the same colour and keep `NO_RANK` as
    // their base, since nothing here sets it.
    explicit AgnesSorel(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = NO_RANK, .mod = 13, .max_move = 0});
        RowStack_Class = stackKind<SC_RowStack>({.base_rank = NO_RANK, .mod = 13});
        knobs = {.max_rounds = 1, .flip = 1, .layout = {.waste = 0}};
    }
    void startGame() override {
        // Klondike's staircase first, then one base card to the foundations, which leaves 23 in
        // the talon.
        Klondike::startGame();
        s.talon->dealSingleBaseCard();
    }
};

// The suit foundations as SS_FoundationStack; the jokers' foundation opens
// once every suit foundation is complete.
struct Wildcards_Foundation : SS_FoundationStack {
    // The joker-suit foundation is capped at two cards; any other suit keeps the args it was
    // given.
    Wildcards_Foundation(double x, double y, Game& g, const StackArgs& args)
        : SS_FoundationStack(x, y, g, args.suit == JOKER_SUIT ? args.filled({.max_cards = 2}) : args) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Suit foundations, and non-joker cards offered to the joker foundation, follow the suit
        // rule unchanged.
        if (cap.suit != JOKER_SUIT || !isJoker(*cs.front())) return SS_FoundationStack::acceptsCards(from_stack, cs);
        // The joker foundation takes one joker at a time, never from itself, and only while it has
        // room.
        if (from_stack == this || cs.size() != 1 || static_cast<int>(cards.size()) >= cap.max_cards) return false;
        // All four suits, diamonds too: the jokers are the last cards home.
        return std::all_of(game->s.foundations.begin(), game->s.foundations.end(), [&](const Stack* f) {
            // Every other foundation must hold its full `max_cards`; the joker foundation itself
            // is skipped.
            return f == this || static_cast<int>(f->cards.size()) == f->cap.max_cards;
        });
    }
};

struct Wildcards_RowStack : SuperMoveAC_RowStack {
    using SuperMoveAC_RowStack::SuperMoveAC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The basic checks run first. Then a card placed on a joker, or a joker placed on any
        // card, is taken whatever its rank and colour.
        if (!basicAcceptsCards(from_stack, cs)) return false;
        // An empty row offered a joker is not caught by this branch and goes to the
        // alternate-colour rule.
        if (!cards.empty() && (isJoker(*cards.back()) || isJoker(*cs.front()))) return true;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
};

struct JokeKlon_RowStack : KingAC_RowStack {
    using KingAC_RowStack::KingAC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // A joker goes anywhere, but never onto a card still face down.
        if (from_stack == this || (!cards.empty() && !cards.back()->face_up)) return false;
        // Unlike Wildcards' rows, a joker may go on an empty row here too. Anything else falls to
        // the King-base alternate-colour rule.
        if ((!cards.empty() && isJoker(*cards.back())) || isJoker(*cs.front())) return true;
        return KingAC_RowStack::acceptsCards(from_stack, cs);
    }
};

struct Wildcards : Somerset {
    // Somerset's open deal with the joker row and foundation kinds. Its entry lists five
    // foundations.
    explicit Wildcards(const GameInfo& gi) : Somerset(gi) {
        RowStack_Class = stackKind<Wildcards_RowStack>();
        Foundation_Class = stackKind<Wildcards_Foundation>();
    }
    // Registered as rows of 1 to 9 plus one more row of 9: 45 + 9 = 54, the deck with its two
    // jokers.
    void startGame() override { _dealStaircase(7, 2); }
};

template <class Base>
struct WithJokers : Base {
    // Runs after `Base`'s constructor, so these two kinds replace whatever `Base` chose. `this->`
    // is needed because the members come from a dependent base.
    explicit WithJokers(const GameInfo& gi) : Base(gi) {
        this->RowStack_Class = stackKind<JokeKlon_RowStack>();
        this->Foundation_Class = stackKind<Wildcards_Foundation>();
    }
};

// Klondike dealt from 54 cards: 28 to rows, 1 to the waste and 25 in the talon.
struct JokeKlon : WithJokers<Klondike> {
    using WithJokers<Klondike>::WithJokers;
};

// The three-card Klondike with jokers: 28 + 3 + 23 = 54.
struct JokeKlonByThrees : WithJokers<KlondikeByThrees> {
    using WithJokers<KlondikeByThrees>::WithJokers;
};

// All face up; every Ace that comes to the top of a row during the deal goes home.
class ThirtySix : public Klondike {
public:
    explicit ThirtySix(const GameInfo& gi) : Klondike(gi) {
        // Foundation cards never move back; rows build by rank; six rows with one round.
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<RK_RowStack>();
        knobs = {.max_rounds = 1, .rows = 6};
    }
    // After each of the six rows, `aceHome` runs until it finds nothing. It moves one Ace a call,
    // and a move can uncover another Ace beneath. The number of cards left on the foundations and
    // rows therefore varies, which is why `acesHome` registers `anyCounts`.
    void startGame() override {
        startDealSample();
        for (int i = 0; i < 6; ++i) {
            s.talon->dealRow();
            while (aceHome()) {
            }
        }
        // Skipped by SixBySix, which has no waste; otherwise one card is turned, which leaves 15
        // of 52 in the talon.
        if (s.waste) s.talon->dealCards();
    }

private:
    // Finds the first row whose top card is an Ace and gives it to the first foundation that
    // accepts it. It returns at once after one move, so the caller loops, and false means no row
    // top can go home.
    bool aceHome() {
        for (Stack* r : s.rows) {
            if (r->cards.empty() || r->cards.back()->rank != ACE) continue;
            const CardList ace{r->cards.back()};
            for (Stack* f : s.foundations) {
                if (f->acceptsCards(r, ace)) {
                    moveMove(1, *r, *f, 4, 0);
                    return true;
                }
            }
        }
        return false;
    }
};

// The same game in two decks: 36 dealt, 1 on the waste, 67 in the talon.
struct TakingSilk : ThirtySix {
    using ThirtySix::ThirtySix;
};

struct SixBySix : ThirtySix {
    // No waste. The talon kind, with `max_move = 0`, and spider-style suit rows replace
    // ThirtySix's. All 16 cards left after the deal stay in the talon.
    explicit SixBySix(const GameInfo& gi) : ThirtySix(gi) {
        Talon_Class = stackKind<DealFirstRowTalonStack>({.max_move = 0});
        RowStack_Class = stackKind<Spider_SS_RowStack>();
        knobs.layout.waste = 0;
    }
};

// The waste sends what fits to the foundations and refills emptied rows.
class Q_C_ : public Klondike {
public:
    // Foundation cards never move back. Rows take any rank on an empty spot and move one card at a
    // time, in two decks with one redeal.
    explicit Q_C_(const GameInfo& gi) : Klondike(gi) {
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = ANY_RANK, .max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        // The round text stands over the talon, with no room made for it.
        knobs = {.max_rounds = 2, .rows = 6, .layout = {.round_text = false}, .round_text = {.anchor = "n", .steps = 0}};
    }
    void startGame() override {
        // Four cards a row, then talon cards are turned until one stays on the waste.
        _startDealNumRowsAndDealSingleRow(3);
        turnUntilOneStays();
    }
    // First sends top waste cards to the foundations while any fits. Then, only for an empty row,
    // it turns cards until one stays and puts the waste's top card on the row. An empty waste with
    // an empty talon leaves the row empty.
    void fillStack(Stack& stack) override {
        while (fillWaste()) {
        }
        if (!contains(s.rows, &stack) || !stack.cards.empty()) return;
        turnUntilOneStays();
        if (!s.waste->cards.empty()) s.waste->moveMove(1, stack);
    }

private:
    // Moves the waste's top card to the first foundation that accepts it and returns true. It
    // returns false on an empty waste or when no foundation fits, which ends the caller's loop.
    bool fillWaste() {
        Stack& w = *s.waste;
        if (w.cards.empty()) return false;
        const CardList top{w.cards.back()};
        for (Stack* f : s.foundations) {
            if (f->acceptsCards(&w, top)) {
                w.moveMove(1, *f);
                return true;
            }
        }
        return false;
    }
    // Each turned card that fits a foundation goes there through the talon's refill.
    void turnUntilOneStays() {
        while (s.waste->cards.empty() && !s.talon->cards.empty()) s.talon->dealCards();
    }
};

// An emptied row takes the movable pile of the row to its right, and so on.
struct MovingLeft : Klondike {
    // Ten rows in two decks with one round; `klondike(48, 1, 10, same(8, 0))` leaves 48 in the
    // talon.
    explicit MovingLeft(const GameInfo& gi) : Klondike(gi) {
        knobs = {.max_rounds = 1, .rows = 10, .layout = {.playcards = 24}};
    }
    // Acts only on an empty row that has a row to its right. The last row is never filled this
    // way, and nothing moves when the right row has no movable pile.
    void fillStack(Stack& stack) override {
        const auto it = std::find(s.rows.begin(), s.rows.end(), &stack);
        if (it == s.rows.end() || it + 1 == s.rows.end() || !stack.cards.empty()) return;
        Stack& right = **(it + 1);
        const CardList pile = right.getPile();
        if (pile.empty()) return;
        // The fill state holds for the length of the move and ends when `state` leaves scope.
        StateScope state(*this, S_FILL);
        right.moveMove(static_cast<int>(pile.size()), stack);
    }
};

struct Souter : MovingLeft {
    // The same game with one redeal.
    explicit Souter(const GameInfo& gi) : MovingLeft(gi) { knobs.max_rounds = 2; }
};

// An emptied row takes the top card of the waste, whatever its rank.
struct Whitehorse : Klondike {
    // Three cards a turn, with one face-up card a row and three on the waste, which leaves 42 in
    // the talon.
    explicit Whitehorse(const GameInfo& gi) : Klondike(gi) { knobs = {.num_deal = 3}; }
    void startGame() override { _startAndDealRowAndCards(); }
    // Only empty rows are filled. An empty waste is refilled from the talon first. If both are
    // empty, the row stays empty.
    void fillStack(Stack& stack) override {
        if (!contains(s.rows, &stack) || !stack.cards.empty()) return;
        StateScope state(*this, S_FILL);
        if (s.waste->cards.empty()) s.talon->dealCards();
        if (!s.waste->cards.empty()) s.waste->moveMove(1, stack);
    }
};

// Reserve cards may go only to the foundations.
struct SevenDevils_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    // A card offered from any reserve is refused, whatever its fit, so reserve cards can only go
    // to the foundations.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return !contains(game->s.reserves, from_stack) && AC_RowStack::acceptsCards(from_stack, cs);
    }
};

struct SevenDevils : Klondike {
    // Rows move one card at a time, and there is one round.
    explicit SevenDevils(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<SevenDevils_RowStack>({.max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        knobs = {.max_rounds = 1};
    }
    // Eight foundations where `i / 2` gives each suit two neighbours. Seven rows are shifted half
    // a card right, seven reserves zigzag in two columns at the right, and talon and waste sit on
    // the bottom line with counts above.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w = XM + 10 * XS, h = YM + 3 * YS + 12 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&Foundation_Class(XM + i * XS, YM, *this, {.suit = i / 2}));
        for (int i = 0; i < 7; ++i) s.rows.push_back(&RowStack_Class(XM + XS / 2 + i * XS, YM + YS, *this));
        const int x0 = w - 2 * XS;
        for (int i = 0; i < 7; ++i)
            s.reserves.push_back(&addStack<OpenStack>(i % 2 == 0 ? x0 + XS : x0, YM + i * (YS / 2)));
        s.talon = &makeTalon(XM, h - YS);
        l.createText(*s.talon, "n");
        s.waste = &Waste_Class(XM + XS, h - YS, *this);
        l.createText(*s.waste, "n");
        l.defaultStackGroups();
    }
    void startGame() override {
        // The staircase and waste card come first, then one card to each reserve: 28 + 1 + 7
        // leaves 68 of 104.
        Klondike::startGame();
        s.talon->dealRow({.rows = s.reserves});
    }
};

// Lucky Thirteen's knob: how many cards wide a pile is fanned to the right.
struct LuckyThirteenKnobs {
    // 0 stacks a pile's cards exactly on top of each other.
    int playcards = 0;
};

// Thirteen piles of four cards, all face up.
class LuckyThirteen : public Game {
public:
    // Built on `Game`; rows build by rank and move one card at a time (set in `createGame`).
    explicit LuckyThirteen(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<RK_RowStack>({.base_rank = NO_RANK});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_Rows;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // `w0` is one pile's width: a card plus `playcards` fan steps. Five piles across fix the
        // table width.
        const int w0 = XS + knobs.playcards * l.XOFFSET;
        setSize(XM + 5 * w0, YM + 4 * YS);
        // The talon shares its place with the first pile of the bottom line,
        // which is made after it and so answers for the place.
        s.talon = &addStack<InitialDealTalonStack>(XM, YM + 3 * YS);
        // Makes `n` piles `w0` apart. Cards fan to the right only when `playcards` is nonzero, and
        // never downward.
        const auto line = [&](int n, int x, int y) {
            for (int i = 0; i < n; ++i) {
                Stack& r = RowStack_Class(x + i * w0, y, *this, {.max_move = 1});
                r.CARD_XOFFSET = knobs.playcards ? l.XOFFSET : 0;
                r.CARD_YOFFSET = 0;
                s.rows.push_back(&r);
            }
        };
        // Lines of 5, 3 and 5 make the 13 piles; the middle line starts one pile in.
        line(5, XM, YM + YS);
        line(3, XM + w0, YM + 2 * YS);
        line(5, XM, YM + 3 * YS);
        // Uses the width `setSize` has set, so the four foundations are centred over the piles.
        const int fx = (width - 4 * XS) / 2;
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(fx + i * XS, YM, {.suit = i}));
        l.defaultStackGroups();
    }
    // Three rows plus one more give each of the 13 piles 4 cards: all 52.
    void startGame() override { _startDealNumRowsAndDealSingleRow(3); }

protected:
    // Knobs of this class alone. LuckyPiles sets them in its constructor, before `createGame`
    // reads them.
    LuckyThirteenKnobs knobs;
};

struct LuckyPiles : LuckyThirteen {
    // Piles move up or down in suit with a King base, and are fanned 7 steps wide so their cards
    // can be seen.
    explicit LuckyPiles(const GameInfo& gi) : LuckyThirteen(gi) {
        RowStack_Class = stackKind<UD_SS_RowStack>({.base_rank = KING});
        knobs = {.playcards = 7};
    }
};

}  // namespace

// Registers each game class with its id, names, type, decks, redeals, skill level and the card
// counts after its deal.
void registerKlondikeGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Passed as `redeals` for games with endless rounds. Where a class sets `max_rounds`, its
    // entry gives one fewer redeal, as in AchtmalAcht's 3 rounds and `redeals = 2`.
    constexpr int U = UNLIMITED_REDEALS;
    // Klondike's deal: rows of 1 to n cards, the top one face up.
    const auto klondike = [](int talon, DealtStacks waste, int rows = 7, DealtStacks foundations = same(4, 0),
                             DealtStacks reserves = {}) {
        // For `klondike(23, 1)`: `staircase(1, 7)` holds 28 cards, one face up a row, plus 1 waste
        // card and 23 in the talon, which is 52. With 10 rows it is 55 cards, so `klondike(48, 1,
        // 10, ...)` counts 104 for two decks.
        return DealtCounts{.talon = talon, .waste = std::move(waste), .foundations = std::move(foundations),
                           .rows = staircase(1, rows), .rows_face_up = same(rows, 1), .reserves = std::move(reserves)};
    };
    // Six rows of six, face up, but the Aces that come up during the deal go home.
    const auto acesHome = [](int talon, DealtStacks waste, int foundations) {
        // The foundations and rows are `anyCounts` because how many Aces go home during the deal,
        // and from which rows, differs from deal to deal.
        return DealtCounts{.talon = talon, .waste = std::move(waste), .foundations = anyCounts(foundations),
                           .rows = anyCounts(6)};
    };
    // In each entry the counts add up to the cards of its decks. For example, Big Bertha's 15 rows
    // of 6 and 14 reserves make 104, and Wildcards' 45 + 9 make 54 with the jokers.
    registerTable(gm, {
        game<Klondike>({.id = 2, .name = n_("Klondike"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .altnames = {n_("Classic Solitaire"), n_("American Patience")},
            .dealt = klondike(23, 1)}),
        game<CasinoKlondike>({.id = 61, .name = n_("Casino Klondike"), .game_type = GT_KLONDIKE | GT_SCORE,
            .decks = 1, .redeals = 2, .skill_level = SL_BALANCED, .dealt = klondike(23, 1)}),
        game<VegasKlondike>({.id = 129, .name = n_("Vegas Klondike"), .game_type = GT_KLONDIKE | GT_SCORE, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("Las Vegas")}, .dealt = klondike(23, 1)}),
        game<KlondikeByThrees>({.id = 18, .name = n_("Klondike (Draw 3)"), .game_type = GT_KLONDIKE, .decks = 1,
            .redeals = U, .skill_level = SL_MOSTLY_LUCK, .dealt = klondike(21, 3)}),
        game<ThumbAndPouch>({.id = 58, .name = n_("Thumb and Pouch"), .game_type = GT_KLONDIKE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .dealt = klondike(23, 1)}),
        game<Whitehead>({.id = 67, .name = n_("Whitehead"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 23, .waste = 1, .foundations = same(4, 0), .rows = staircase(1, 7)}}),
        game<SmallHarp>({.id = 39, .name = n_("Small Harp"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .altnames = {n_("Die kleine Harfe")},
            .dealt = {.talon = 23, .waste = 1, .foundations = same(4, 0), .rows = staircase(7, 1),
                .rows_face_up = same(7, 1)}}),
        game<Eastcliff>({.id = 66, .name = n_("Eastcliff"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 30, .waste = 1, .foundations = same(4, 0), .rows = same(7, 3),
                .rows_face_up = same(7, 1)}}),
        game<Easthaven>({.id = 224, .name = n_("Easthaven"), .game_type = GT_GYPSY, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 31, .foundations = same(4, 0), .rows = same(7, 3), .rows_face_up = same(7, 1)}}),
        game<Westcliff>({.id = 33, .name = n_("Westcliff"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 21, .waste = 1, .foundations = same(4, 0), .rows = same(10, 3),
                .rows_face_up = same(10, 1)}}),
        game<Westhaven>({.id = 225, .name = n_("Westhaven"), .game_type = GT_GYPSY, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 22, .foundations = same(4, 0), .rows = same(10, 3), .rows_face_up = same(10, 1)}}),
        game<PasSeul>({.id = 107, .name = n_("Pas Seul"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 45, .waste = 1, .foundations = same(4, 0), .rows = same(6, 1)}}),
        game<BlindAlleys>({.id = 81, .name = n_("Blind Alleys"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 1,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 29, .waste = 1, .foundations = same(4, 1), .rows = same(6, 3),
                .rows_face_up = same(6, 1)}}),
        game<Somerset>({.id = 215, .name = n_("Somerset"), .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = staircase(1, 8) + same(2, 8)}}),
        game<Canister>({.id = 231, .name = n_("Canister"), .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = {6, 6, 7, 7, 7, 7, 6, 6}}}),
        game<AgnesSorel>({.id = 229, .name = n_("Agnes Sorel"), .game_type = GT_GYPSY, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 23, .foundations = spread(4, 1), .rows = staircase(1, 7)}}),
        game<EightTimesEight>({.id = 4, .name = n_("8 x 8"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = U,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 39, .waste = 1, .foundations = same(8, 0), .rows = same(8, 8)}}),
        game<AchtmalAcht>({.id = 127, .name = n_("Eight Times Eight"), .game_type = GT_KLONDIKE, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED, .altnames = {n_("Achtmal Acht")},
            .dealt = {.talon = 39, .waste = 1, .foundations = same(8, 0), .rows = same(8, 8)}}),
        game<Batsford>({.id = 133, .name = n_("Batsford"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = klondike(48, 1, 10, same(8, 0), 0)}),
        game<Stonewall>({.id = 221, .name = n_("Stonewall"), .game_type = GT_RAGLAN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.foundations = same(4, 0), .rows = same(6, 6), .rows_face_up = same(6, 3),
                .reserves = same(16, 1)}}),
        game<FlowerGarden>({.id = 222, .name = n_("Flower Garden"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .altnames = {n_("The Bouquet"), n_("The Garden"), n_("Le Parterre")},
            .dealt = {.foundations = same(4, 0), .rows = same(6, 6), .reserves = same(16, 1)}}),
        game<KingAlbert>({.id = 233, .name = n_("King Albert"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Idiot's Delight")},
            .dealt = {.foundations = same(4, 0), .rows = staircase(1, 9), .reserves = same(7, 1)}}),
        game<Raglan>({.id = 232, .name = n_("Raglan"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = staircase(1, 7) + same(2, 7), .reserves = same(6, 1)}}),
        game<Brigade>({.id = 223, .name = n_("Brigade"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = same(7, 5), .reserves = same(13, 1)}}),
        game<Jane>({.id = 230, .name = n_("Jane"), .game_type = GT_RAGLAN, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = klondike(16, 0, 7, spread(4, 1), same(7, 1))}),
        game<AgnesBernauer>({.id = 236, .name = n_("Agnes Bernauer"), .game_type = GT_RAGLAN, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 16, .waste = 0, .foundations = spread(4, 1), .rows = staircase(1, 7),
                .reserves = same(7, 1)}}),
        game<Phoenix>({.id = 263, .name = n_("Phoenix"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(6, 6), .reserves = same(16, 1)}}),
        game<Lanes>({.id = 326, .name = n_("Lanes"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 29, .waste = 1, .foundations = same(4, 1), .rows = same(6, 3)}}),
        game<ThirtySix>({.id = 327, .name = n_("Thirty-Six"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = acesHome(15, 1, 4)}),
        game<Q_C_>({.id = 350, .name = n_("Q.C."), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED, .altnames = {n_("K.C.")},
            .dealt = {.talon = anyCounts(1), .waste = 1, .foundations = anyCounts(8), .rows = same(6, 4)}}),
        game<NorthwestTerritory>({.id = 361, .name = n_("Northwest Territory"), .game_type = GT_RAGLAN, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = klondike(0, {}, 8, same(4, 0), same(16, 1))}),
        game<Morehead>({.id = 362, .name = n_("Morehead"), .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = staircase(1, 8) + same(2, 8)}}),
        game<Senate>({.id = 388, .name = n_("Senate"), .game_type = GT_RAGLAN, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 84, .foundations = same(8, 1), .rows = same(4, 1), .reserves = same(8, 1)}}),
        game<SenatePlus>({.id = 389, .name = n_("Senate +"), .game_type = GT_RAGLAN, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 83, .foundations = same(8, 1), .rows = same(5, 1), .reserves = same(8, 1)}}),
        game<Arizona>({.id = 390, .name = n_("Arizona"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(6, 6), .reserves = same(16, 1)}}),
        game<AuntMary>({.id = 407, .name = n_("Aunt Mary"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 15, .waste = 1, .foundations = same(4, 0), .rows = same(6, 6),
                .rows_face_up = {6, 5, 4, 3, 2, 1}}}),
        game<DoubleDot>({.id = 420, .name = n_("Double Dot"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 40, .foundations = same(4, 1), .rows = same(8, 1)}}),
        game<SevenDevils>({.id = 434, .name = n_("Seven Devils"), .game_type = GT_RAGLAN, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = klondike(68, 1, 7, same(8, 0), same(7, 1))}),
        game<DoubleEasthaven>({.id = 452, .name = n_("Double Easthaven"), .game_type = GT_GYPSY, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 80, .foundations = same(8, 0), .rows = same(8, 3), .rows_face_up = same(8, 1)}}),
        game<TripleEasthaven>({.id = 453, .name = n_("Triple Easthaven"), .game_type = GT_GYPSY, .decks = 3,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 120, .foundations = same(12, 0), .rows = same(12, 3), .rows_face_up = same(12, 1)}}),
        game<MovingLeft>({.id = 470, .name = n_("Moving Left"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = klondike(48, 1, 10, same(8, 0))}),
        game<Souter>({.id = 471, .name = n_("Souter"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = klondike(48, 1, 10, same(8, 0))}),
        game<BigForty>({.id = 473, .name = n_("Big Forty"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 11, .waste = 1, .foundations = same(4, 0), .rows = same(10, 4)}}),
        game<AliBaba>({.id = 474, .name = n_("Ali Baba"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 7, .waste = 1, .foundations = same(4, 1), .rows = same(10, 4)}}),
        game<Cassim>({.id = 475, .name = n_("Cassim"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 19, .waste = 1, .foundations = same(4, 1), .rows = same(7, 4)}}),
        game<Saratoga>({.id = 479, .name = n_("Saratoga"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .altnames = {n_("Thoughtful")},
            .dealt = {.talon = 21, .waste = 3, .foundations = same(4, 0), .rows = staircase(1, 7)}}),
        game<Whitehorse>({.id = 491, .name = n_("Whitehorse"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 42, .waste = 3, .foundations = same(4, 0), .rows = same(7, 1)}}),
        game<Boost>({.id = 518, .name = n_("Boost"), .game_type = GT_KLONDIKE | GT_ORIGINAL, .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED, .altnames = {n_("Klondike Mini")}, .dealt = klondike(41, 1, 4)}),
        game<ArticGarden>({.id = 522, .name = n_("Artic Garden"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = staircase(1, 8), .reserves = same(16, 1)}}),
        game<GoldRush>({.id = 532, .name = n_("Gold Rush"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED, .dealt = klondike(21, 3)}),
        game<Usk>({.id = 539, .name = n_("Usk"), .game_type = GT_KLONDIKE | GT_OPEN, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = {.foundations = same(4, 0), .rows = staircase(1, 8) + same(2, 8)}}),
        game<BatsfordAgain>({.id = 541, .name = n_("Batsford Again"), .game_type = GT_KLONDIKE, .decks = 2,
            .redeals = 1, .skill_level = SL_BALANCED, .dealt = klondike(48, 1, 10, same(8, 0), 0)}),
        game<GoldMine>({.id = 572, .name = n_("Gold Mine"), .game_type = GT_NUMERICA, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 49, .waste = 3, .foundations = same(4, 0), .rows = same(7, 0)}}),
        game<LuckyThirteen>({.id = 585, .name = n_("Lucky Thirteen"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .dealt = {.foundations = same(4, 0), .rows = same(13, 4)}}),
        game<LuckyPiles>({.id = 586, .name = n_("Lucky Piles"), .game_type = GT_FAN_TYPE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = {.foundations = same(4, 0), .rows = same(13, 4)}}),
        game<AmericanCanister>({.id = 601, .name = n_("American Canister"),
            .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN, .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = {6, 6, 7, 7, 7, 7, 6, 6}}}),
        game<BritishCanister>({.id = 602, .name = n_("British Canister"),
            .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN, .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = {6, 6, 7, 7, 7, 7, 6, 6}}}),
        game<Legion>({.id = 607, .name = n_("Legion"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 19, .waste = 1, .foundations = same(4, 0), .rows = {1, 3, 5, 7, 7, 5, 3, 1},
                .rows_face_up = {1, 2, 3, 4, 4, 3, 2, 1}}}),
        game<QueenVictoria>({.id = 627, .name = n_("Queen Victoria"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = staircase(1, 9), .reserves = same(7, 1)}}),
        game<BigBertha>({.id = 630, .name = n_("Big Bertha"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(9, 0), .rows = same(15, 6), .reserves = same(14, 1)}}),
        game<Athena>({.id = 633, .name = n_("Athena"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 23, .waste = 1, .foundations = same(4, 0), .rows = same(7, 4),
                .rows_face_up = same(7, 2)}}),
        game<Chinaman>({.id = 634, .name = n_("Chinaman"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = klondike(21, 3)}),
        game<EightByEight>({.id = 651, .name = n_("Eight by Eight"), .game_type = GT_KLONDIKE, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED,
            .dealt = {.talon = 37, .waste = 3, .foundations = same(8, 0), .rows = same(8, 8)}}),
        game<Kingsley>({.id = 667, .name = n_("Kingsley"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = klondike(23, 1)}),
        game<Scarp>({.id = 669, .name = n_("Scarp"), .game_type = GT_GYPSY | GT_ORIGINAL, .decks = 3, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 65, .foundations = same(12, 0), .rows = staircase(1, 13)}}),
        game<EightSages>({.id = 726, .name = n_("Eight Sages"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 1,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 95, .waste = 1, .foundations = same(8, 0), .rows = same(8, 1)}}),
        game<Trigon>({.id = 821, .name = n_("Trigon"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .dealt = klondike(23, 1)}),
        game<RelaxedRaglan>({.id = 849, .name = n_("Relaxed Raglan"), .game_type = GT_RAGLAN | GT_RELAXED | GT_OPEN,
            .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 1), .rows = staircase(1, 7) + same(2, 7), .reserves = same(6, 1)}}),
        game<HalfKlondike>({.id = 855, .name = n_("Half Klondike"), .game_type = GT_KLONDIKE | GT_STRIPPED,
            .decks = 1, .redeals = U, .skill_level = SL_BALANCED, .suits = std::vector<int>{1, 2},
            .dealt = klondike(15, 1, 4, same(2, 0))}),
        game<Wildflower>({.id = 861, .name = n_("Wildflower"), .game_type = GT_RAGLAN | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(4, 0), .rows = same(6, 6), .reserves = same(16, 1)}}),
        game<Smokey>({.id = 869, .name = n_("Smokey"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = 2,
            .skill_level = SL_BALANCED, .dealt = klondike(23, 1)}),
        game<AgnesTwo>({.id = 873, .name = n_("Agnes Two"), .game_type = GT_RAGLAN, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 38, .waste = 0, .foundations = spread(8, 1), .rows = staircase(1, 10),
                .reserves = same(10, 1)}}),
        game<SixBySix>({.id = 888, .name = n_("Six by Six"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = acesHome(16, {}, 4)}),
        game<TakingSilk>({.id = 893, .name = n_("Taking Silk"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = acesHome(67, 1, 8)}),
        game<NineAcross>({.id = 913, .name = n_("Nine Across"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .dealt = klondike(6, 1, 9)}),
        game<KlondikeTerritory>({.id = 930, .name = n_("Klondike Territory"), .game_type = GT_RAGLAN, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = klondike(0, {}, 7, same(4, 0), same(24, 1))}),
        game<Wildcards>({.id = 954, .name = n_("Wildcards"), .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .subcategory = GS_JOKER_DECK,
            .trumps = std::vector<int>{0, 1},
            .dealt = {.foundations = same(5, 0), .rows = staircase(1, 9) + same(1, 9)}}),
        game<JokeKlon>({.id = 956, .name = n_("Joke Klon"), .game_type = GT_KLONDIKE, .decks = 1, .redeals = U,
            .skill_level = SL_BALANCED, .subcategory = GS_JOKER_DECK, .trumps = std::vector<int>{0, 1},
            .dealt = klondike(25, 1, 7, same(5, 0))}),
        game<JokeKlonByThrees>({.id = 957, .name = n_("Joke Klon (Draw 3)"), .game_type = GT_KLONDIKE, .decks = 1,
            .redeals = U, .skill_level = SL_MOSTLY_LUCK, .subcategory = GS_JOKER_DECK,
            .trumps = std::vector<int>{0, 1}, .dealt = klondike(23, 3, 7, same(5, 0))}),
    });
}

}  // namespace tavro
