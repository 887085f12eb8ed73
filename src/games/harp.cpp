// The Harp family: Klondike played with several decks on the harp table,
// the variants that change its rows, passes and deal, and Churchill with its
// devil's reserve.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/hint/hint.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"
#include "games/spider.h"

namespace tavro {
namespace {

// How the opening deal lays out the rows.
enum class HarpDeal {
    STAIRCASE,   // row k gets k - 1 covered cards
    REVERSED,    // row k gets rows - k covered cards
    SIDE_BY_SIDE  // `open_passes` open passes over the rows
};

// Read by DoubleKlondike's createGame and startGame. Subclass constructors assign the whole struct
// with designated initializers, so any field they leave out goes back to the defaults shown here.
// For example, Arabella's assignment resets LadyJane's num_deal of 3 to 1.
struct DoubleKlondikeKnobs {
    int max_rounds = UNLIMITED_REDEALS;
    int num_deal = 1;
    // Options of the layout method; unless given: rows 9, one waste, count
    // texts, room for 19 cards in a row.
    LayoutArgs layout = {};
    // Passed as the flip argument only in the STAIRCASE deal; the other deals ignore it.
    int flip = 0;  // the covered cards of the staircase face up
    HarpDeal deal = HarpDeal::STAIRCASE;
    // Read only by the SIDE_BY_SIDE deal.
    int open_passes = 0;
};

class DoubleKlondike : public Game {
public:
    // Subclass constructors run after this one and overwrite whichever of these classes and rules
    // they change.
    explicit DoubleKlondike(const GameInfo& gi) : Game(gi) {
        Waste_Class = stackKind<WasteStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<KingAC_RowStack>();
        Hint_Class = hintKind<KlondikeType_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        // The talon factory reads knobs only when createGame calls it, so the values set in
        // subclass constructors take effect.
        const StackFactory talon([this](double x, double y, Game&, const StackArgs&) -> Stack& {
            return addStack<WasteTalonStack>(x, y, {.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal});
        });
        // Layout_Method is a member so that ThievesOfEgypt and Brush can switch to the Klondike
        // table. Fields left unset in knobs.layout are filled with the defaults given.
        l.createGame(Layout_Method,
                     LayoutClasses{.talon_class = talon, .waste_class = Waste_Class,
                                   .foundation_class = {Foundation_Class}, .row_class = RowStack_Class},
                     knobs.layout.filled({.rows = 9, .waste = 1, .texts = true, .playcards = 19}));
        if (knobs.max_rounds > 1) l.createRoundText(*s.talon, "n");
    }
    void startGame() override {
        const std::size_t n = s.rows.size();
        switch (knobs.deal) {
        case HarpDeal::STAIRCASE:
            // Pass k deals to the rows from index k onward, so row i gets i cards. With 9 rows,
            // row 0 gets none and row 8 gets 8. The final face-up row makes the registered
            // staircase 1 to 9.
            for (std::size_t k = 1; k < n; ++k) s.talon->dealRow({.rows = slice(s.rows, k), .flip = knobs.flip, .frames = 0});
            break;
        case HarpDeal::REVERSED:
            // Pass k deals to the rows before index k, so row i gets n - 1 - i cards. With 10
            // rows, row 0 gets 9 and row 9 none; the last row then gives 10 down to 1, tallest at
            // the left.
            for (std::size_t k = 1; k < n; ++k) s.talon->dealRow({.rows = slice(s.rows, 0, k), .flip = 0, .frames = 0});
            break;
        case HarpDeal::SIDE_BY_SIDE:
            // The registered counts are one more than open_passes per row: Delivery's 2 passes
            // give same(12, 3), and Brush's 3 give same(10, 4).
            _dealNumRows(knobs.open_passes);
            break;
        }
        // Runs after every deal style, adding the last row and the first waste card.
        _startAndDealRowAndCards();
    }

protected:
    LayoutMethod Layout_Method = &Layout::harpLayout;
    DoubleKlondikeKnobs knobs;
};

struct DoubleKlondikeByThrees : DoubleKlondike {
    // The talon for this game is 104 - 45 - 3 = 56, because three cards go to the waste at the
    // start.
    explicit DoubleKlondikeByThrees(const GameInfo& gi) : DoubleKlondike(gi) { knobs = {.num_deal = 3}; }
};

struct DoubleTrigon : DoubleKlondike {
    explicit DoubleTrigon(const GameInfo& gi) : DoubleKlondike(gi) {
        // Same table and deal as Double Klondike, but the rows build by suit, and highlighting
        // follows suit to match.
        RowStack_Class = stackKind<KingSS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

struct Gargantua : DoubleKlondike {
    // max_rounds 2 gives the one redeal it is registered with.
    explicit Gargantua(const GameInfo& gi) : DoubleKlondike(gi) { knobs = {.max_rounds = 2}; }
};

struct OpenGargantua : Gargantua {
    // Sets only flip, so the two rounds inherited from Gargantua stay. The game is registered with
    // open = true, so it gives no separate face-up counts.
    explicit OpenGargantua(const GameInfo& gi) : Gargantua(gi) { knobs.flip = 1; }
};

struct Pantagruel : DoubleKlondike {
    explicit Pantagruel(const GameInfo& gi) : DoubleKlondike(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        // A single pass through the talon, to match redeals 0.
        knobs = {.max_rounds = 1};
    }
};

// The tall rows stand at the left.
struct BigHarp : DoubleKlondike {
    explicit BigHarp(const GameInfo& gi) : DoubleKlondike(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        // Ten rows dealt with REVERSED; registered as staircase(10, 1) with 48 left in the talon
        // (104 - 55 - 1).
        knobs = {.max_rounds = 1, .layout = {.rows = 10}, .deal = HarpDeal::REVERSED};
    }
};

struct Steps : DoubleKlondike {
    explicit Steps(const GameInfo& gi) : DoubleKlondike(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        // Seven rows leave 104 - 28 - 1 = 75 cards in the talon.
        knobs = {.max_rounds = 2, .layout = {.rows = 7}};
    }
};

struct TripleKlondike : DoubleKlondike {
    // Three decks over 13 rows: 156 - 91 - 1 = 64 cards stay in the talon.
    explicit TripleKlondike(const GameInfo& gi) : DoubleKlondike(gi) { knobs = {.layout = {.rows = 13}}; }
};

struct TripleKlondikeByThrees : DoubleKlondike {
    explicit TripleKlondikeByThrees(const GameInfo& gi) : DoubleKlondike(gi) {
        knobs = {.num_deal = 3, .layout = {.rows = 13}};
    }
};

struct ChineseKlondike : DoubleKlondike {
    explicit ChineseKlondike(const GameInfo& gi) : DoubleKlondike(gi) {
        // The rows build regardless of suit, with KING as base_rank. Three suits in three decks
        // give 117 cards; 12 staircase rows take 78 and the waste 1, leaving 38.
        RowStack_Class = stackKind<BO_RowStack>({.base_rank = KING});
        knobs = {.layout = {.rows = 12}};
    }
};

struct QuadrupleKlondike : DoubleKlondike {
    // Four decks over 16 rows: 208 - 136 - 1 = 71 cards stay in the talon.
    explicit QuadrupleKlondike(const GameInfo& gi) : DoubleKlondike(gi) { knobs = {.layout = {.rows = 16}}; }
};

struct QuadrupleKlondikeByThrees : DoubleKlondike {
    explicit QuadrupleKlondikeByThrees(const GameInfo& gi) : DoubleKlondike(gi) {
        // Same rows as Quadruple Klondike, with three cards turned per deal: 208 - 136 - 3 = 69 in
        // the talon.
        knobs = {.num_deal = 3, .layout = {.rows = 16}};
    }
};

// Rows that build down regardless of suit and move runs of one suit, played
// with the Spider hint and quick play.
struct LadyJane : DoubleKlondike {
    explicit LadyJane(const GameInfo& gi) : DoubleKlondike(gi) {
        RowStack_Class = stackKind<Spider_SS_RowStack>();
        Hint_Class = hintKind<Spider_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        // With flip 1 the covered cards start face up; the talon holds 104 - 55 - 3 = 46.
        knobs = {.max_rounds = 2, .num_deal = 3, .layout = {.rows = 10}, .flip = 1};
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        // Quick play scores moves the way the Spider games do, to suit the Spider rows.
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

struct Inquisitor : DoubleKlondike {
    explicit Inquisitor(const GameInfo& gi) : DoubleKlondike(gi) {
        RowStack_Class = stackKind<SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        // Three rounds match the two registered redeals.
        knobs = {.max_rounds = 3, .num_deal = 3, .layout = {.rows = 10}, .flip = 1};
    }
};

struct Arabella : LadyJane {
    explicit Arabella(const GameInfo& gi) : LadyJane(gi) {
        // Replaces LadyJane's row class with KING as base rank. Because knobs is reassigned whole,
        // num_deal drops back to 1 and only one round is played.
        RowStack_Class = stackKind<Spider_SS_RowStack>({.base_rank = KING});
        knobs = {.max_rounds = 1, .layout = {.rows = 13, .playcards = 24}, .flip = 1};
    }
};

// Sixteen foundations in two columns right of the rows; talon and waste at
// the bottom left.
struct BigDeal : DoubleKlondike {
    // Four decks over 12 rows: 208 - 78 - 1 = 129 cards stay in the talon.
    explicit BigDeal(const GameInfo& gi) : DoubleKlondike(gi) { knobs = {.max_rounds = 2, .layout = {.rows = 12}}; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Falls back to 12 if the knobs name no row count.
        const int rows = knobs.layout.rows.value_or(12);
        // Two extra columns hold the foundations, and eight card heights fit one column of eight
        // of them.
        const int w = XM + (rows + 2) * XS, h = YM + 8 * YS;
        setSize(w, h);
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM, *this));
        // Suit j % 4 gives each column two foundations of every suit, 16 in all for four decks.
        for (int col = 0; col < 2; ++col)
            for (int j = 0; j < 8; ++j)
                s.foundations.push_back(&Foundation_Class(XM + (rows + col) * XS, YM + j * YS, *this, {.suit = j % 4}));
        // The talon and waste sit on the bottom row, raised by a text height so their count texts
        // fit below them.
        const int y = h - YS - l.TEXT_HEIGHT;
        s.talon = &addStack<WasteTalonStack>(XM, y, {.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal});
        l.createText(*s.talon, "s");
        s.waste = &Waste_Class(XM + XS, y, *this);
        // A hook: 0 here, so the waste does not fan; Delivery overrides it.
        s.waste->CARD_XOFFSET = waste_xoffset(l);
        l.createText(*s.waste, "s");
        if (knobs.max_rounds > 1) l.createRoundText(*s.talon, "n");
        // The rows' region runs from far off the top left to half a card width short of the first
        // foundation column, at x = XM + rows * XS.
        setRegion(s.rows, Rect{-999, -999, XM + rows * XS - l.CW / 2, 999999}, 1);
        l.defaultStackGroups();
    }

protected:
    virtual int waste_xoffset(const Layout&) const { return 0; }
};

// One card moves at a time; the waste fans sideways.
struct Delivery : BigDeal {
    explicit Delivery(const GameInfo& gi) : BigDeal(gi) {
        // One card moves at a time, built by suit. The talon holds 208 - 36 - 1 = 171.
        RowStack_Class = stackKind<SS_RowStack>({.max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        knobs = {.max_rounds = 1, .layout = {.rows = 12}, .deal = HarpDeal::SIDE_BY_SIDE, .open_passes = 2};
    }

protected:
    // Fans the waste sideways by a tenth of a card width.
    int waste_xoffset(const Layout& l) const override { return l.CW / 10; }
};

// Rows build up from the Ace, foundations down from the King.
struct DoubleKingsley : DoubleKlondike {
    explicit DoubleKingsley(const GameInfo& gi) : DoubleKlondike(gi) {
        // The foundations start at KING and go down; the rows build up from ACE.
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = KING, .dir = -1});
        RowStack_Class = stackKind<KingAC_RowStack>({.base_rank = ACE, .dir = 1});
        knobs = {.max_rounds = 1};
    }
};

// An open pyramid of rows on Klondike's table.
struct ThievesOfEgypt : DoubleKlondike {
    explicit ThievesOfEgypt(const GameInfo& gi) : DoubleKlondike(gi) {
        // Ten rows on the Klondike table; the talon holds 104 - 55 - 1 = 48.
        Layout_Method = &Layout::klondikeLayout;
        knobs = {.max_rounds = 2, .layout = {.rows = 10}};
    }
    void startGame() override {
        // One height for each of the ten rows. The final face-up row adds one to each, giving the
        // registered 1, 3, 5, 7, 9, 10, 8, 6, 4, 2.
        const int heights[] = {0, 2, 4, 6, 8, 9, 7, 5, 3, 1};
        // Deals one card at a time to a single row, repeated heights[i] times for row i.
        for (std::size_t i = 0; i < s.rows.size(); ++i)
            for (int k = 0; k < heights[i]; ++k) s.talon->dealRow({.rows = StackList{s.rows[i]}, .frames = 0});
        _startAndDealRowAndCards();
    }
};

// Spider with a waste: runs of one suit go home to the foundation of their suit.
struct Brush : DoubleKlondike {
    explicit Brush(const GameInfo& gi) : DoubleKlondike(gi) {
        Layout_Method = &Layout::klondikeLayout;
        // Runs of one suit go home to their suit's foundation. The talon holds 104 - 40 - 1 = 63.
        Foundation_Class = stackKind<Spider_SS_Foundation>();
        RowStack_Class = stackKind<Spider_RowStack>();
        Hint_Class = hintKind<Spider_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        knobs = {.max_rounds = 1, .layout = {.rows = 10}, .deal = HarpDeal::SIDE_BY_SIDE, .open_passes = 3};
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        // Moves are scored with the Spider helper, as in LadyJane.
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

// The devil's cards may go only to the foundations.
struct Churchill_DevilStack : OpenStack {
    using OpenStack::OpenStack;
    std::string getHelp() const override { return _("Devil's Six. Must be played directly to Foundations."); }
};

struct Churchill_RowStack : KingAC_RowStack {
    using KingAC_RowStack::KingAC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Any card coming from the devil's reserve is refused before the King and colour rules are
        // even checked. This is what keeps the devil's cards going only to the foundations.
        return !dynamic_cast<const Churchill_DevilStack*>(from_stack) && KingAC_RowStack::acceptsCards(from_stack, cs);
    }
};

// Spares the rows that are one face-up alternate-colour run from a King at the bottom.
struct Churchill_TalonStack : DealRowTalonStack {
    using DealRowTalonStack::DealRowTalonStack;
    // A row is spared only when it is non-empty, has a King at the bottom, is all face up, and
    // runs in alternating colours from there.
    static bool kingRow(const Stack& r) {
        return !r.cards.empty() && r.cards.front()->rank == KING && cardsFaceUp(r.cards) &&
               isAlternateColorSequence(r.cards);
    }
    // Deals one card to each row that is not yet such a King row.
    int dealCards(bool sound = false) override {
        StackList rows;
        for (Stack* r : game->s.rows)
            if (!kingRow(*r)) rows.push_back(r);
        return dealRowAvail({.rows = rows, .sound = sound});
    }
};

class Churchill : public Game {
public:
    explicit Churchill(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<Churchill_TalonStack>();
        // max_move 0 means no card can be taken back off a foundation.
        Foundation_Class = stackKind<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<Churchill_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int xoffset = l.XOFFSET;
        // The devil's reserve fans its cards sideways by the layout's XOFFSET and not downward.
        // The factory captures xoffset by value because it runs later, inside createGame.
        const StackFactory devil([xoffset](double x, double y, Game& g, const StackArgs&) -> Stack& {
            Stack& d = g.addStack<Churchill_DevilStack>(x, y);
            d.CARD_XOFFSET = xoffset;
            d.CARD_YOFFSET = 0;
            return d;
        });
        // Ten rows, no waste and one reserve: the devil's pile.
        l.createGame(&Layout::harpLayout,
                     LayoutClasses{.talon_class = Talon_Class, .foundation_class = {Foundation_Class},
                                   .row_class = RowStack_Class, .reserve_class = devil},
                     {.rows = 10, .waste = 0, .reserves = 1, .texts = true, .playcards = 30});
    }
    void startGame() override {
        // Pass k deals covered cards to the rows from k up to, but not including, 10 - k. The rows
        // end with 0, 1, 2, 3, 4, 4, 3, 2, 1, 0 covered cards; one face-up card each then gives
        // the registered 1 to 5 and back to 1.
        for (std::size_t k = 1; k <= 4; ++k) s.talon->dealRow({.rows = slice(s.rows, k, 10 - k), .flip = 0, .frames = 0});
        startDealSample();
        // There is one reserve, so each pass adds one card to the devil's pile. With 6 cards the
        // talon keeps 104 - 30 - 6 = 68.
        for (int i = 0; i < DevilCards; ++i) s.talon->dealRow({.rows = s.reserves});
        _startAndDealRow();
    }

protected:
    int DevilCards = 6;
};

struct PittTheYounger : Churchill {
    // Eleven devil cards leave 104 - 30 - 11 = 63 in the talon.
    explicit PittTheYounger(const GameInfo& gi) : Churchill(gi) { DevilCards = 11; }
};

}  // namespace

void registerHarpGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int U = UNLIMITED_REDEALS;
    // The staircase of rows, their top cards face up (all with `open`), and
    // the waste's first turn.
    const auto stairs = [](int rows, int decks, int waste, int talon, bool open = false, int suits = 4) {
        return DealtCounts{.talon = talon, .waste = waste, .foundations = same(suits * decks, 0),
                           .rows = staircase(1, rows), .rows_face_up = open ? DealtStacks{} : same(rows, 1)};
    };
    // For deals that have no staircase: the rows are given as they are, and one card goes to the
    // waste.
    const auto openRows = [](DealtStacks rows, int foundations, int talon) {
        return DealtCounts{.talon = talon, .waste = 1, .foundations = same(foundations, 0), .rows = std::move(rows)};
    };
    // Every Churchill deal has 8 foundations and the same ten rows; only the devil count and the
    // talon differ.
    const auto churchill = [](int devil, int talon) {
        return DealtCounts{.talon = talon, .foundations = same(8, 0), .rows = DealtStacks{1, 2, 3, 4, 5, 5, 4, 3, 2, 1},
                           .rows_face_up = same(10, 1), .reserves = DealtStacks{devil}};
    };
    registerTable(gm, {
        game<DoubleKlondike>({.id = 21, .name = n_("Double Klondike"), .game_type = GT_KLONDIKE, .decks = 2,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = stairs(9, 2, 1, 58)}),
        game<DoubleKlondikeByThrees>({.id = 28, .name = n_("Double Klondike (Draw 3)"), .game_type = GT_KLONDIKE,
            .decks = 2, .redeals = U, .skill_level = SL_MOSTLY_LUCK, .dealt = stairs(9, 2, 3, 56)}),
        game<DoubleTrigon>({.id = 822, .name = n_("Double Trigon"), .game_type = GT_KLONDIKE, .decks = 2,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = stairs(9, 2, 1, 58)}),
        game<Gargantua>({.id = 25, .name = n_("Gargantua"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED, .altnames = {n_("Jumbo")}, .dealt = stairs(9, 2, 1, 58)}),
        game<OpenGargantua>({.id = 333, .name = n_("Open Gargantua"), .game_type = GT_KLONDIKE, .decks = 2,
            .redeals = 1, .skill_level = SL_BALANCED, .altnames = {n_("Open Jumbo")}, .dealt = stairs(9, 2, 1, 58, true)}),
        game<Pantagruel>({.id = 591, .name = n_("Pantagruel"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = stairs(9, 2, 1, 58)}),
        game<BigHarp>({.id = 15, .name = n_("Big Harp"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Die grosse Harfe"), n_("Die Pyramide"), n_("Harp")},
            .dealt = {.talon = 48, .waste = 1, .foundations = same(8, 0), .rows = staircase(10, 1),
                      .rows_face_up = same(10, 1)}}),
        game<Steps>({.id = 51, .name = n_("Steps"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = stairs(7, 2, 1, 75)}),
        game<TripleKlondike>({.id = 273, .name = n_("Triple Klondike"), .game_type = GT_KLONDIKE, .decks = 3,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = stairs(13, 3, 1, 64)}),
        game<TripleKlondikeByThrees>({.id = 274, .name = n_("Triple Klondike (Draw 3)"), .game_type = GT_KLONDIKE,
            .decks = 3, .redeals = U, .skill_level = SL_MOSTLY_LUCK, .dealt = stairs(13, 3, 3, 62)}),
        game<ChineseKlondike>({.id = 590, .name = n_("Chinese Klondike"), .game_type = GT_KLONDIKE | GT_STRIPPED,
            .decks = 3, .redeals = U, .skill_level = SL_BALANCED, .suits = std::vector<int>{0, 1, 2},
            .dealt = stairs(12, 3, 1, 38, false, 3)}),
        game<QuadrupleKlondike>({.id = 920, .name = n_("Quadruple Klondike"), .game_type = GT_KLONDIKE, .decks = 4,
            .redeals = U, .skill_level = SL_BALANCED, .dealt = stairs(16, 4, 1, 71)}),
        game<QuadrupleKlondikeByThrees>({.id = 921, .name = n_("Quadruple Klondike (Draw 3)"),
            .game_type = GT_KLONDIKE, .decks = 4, .redeals = U, .skill_level = SL_BALANCED,
            .dealt = stairs(16, 4, 3, 69)}),
        game<LadyJane>({.id = 495, .name = n_("Lady Jane"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = stairs(10, 2, 3, 46, true)}),
        game<Inquisitor>({.id = 496, .name = n_("Inquisitor"), .game_type = GT_KLONDIKE, .decks = 2, .redeals = 2,
            .skill_level = SL_BALANCED, .dealt = stairs(10, 2, 3, 46, true)}),
        game<Arabella>({.id = 497, .name = n_("Arabella"), .game_type = GT_KLONDIKE, .decks = 3, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = stairs(13, 3, 1, 64, true)}),
        game<BigDeal>({.id = 545, .name = n_("Big Deal"), .game_type = GT_KLONDIKE | GT_ORIGINAL, .decks = 4,
            .redeals = 1, .skill_level = SL_BALANCED, .dealt = stairs(12, 4, 1, 129)}),
        game<Delivery>({.id = 562, .name = n_("Delivery"), .game_type = GT_FORTY_THIEVES | GT_ORIGINAL, .decks = 4,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = openRows(same(12, 3), 16, 171)}),
        game<DoubleKingsley>({.id = 668, .name = n_("Double Kingsley"), .game_type = GT_KLONDIKE, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = stairs(9, 2, 1, 58)}),
        game<ThievesOfEgypt>({.id = 678, .name = n_("Thieves of Egypt"), .game_type = GT_KLONDIKE, .decks = 2,
            .redeals = 1, .skill_level = SL_BALANCED,
            .dealt = openRows(DealtStacks{1, 3, 5, 7, 9, 10, 8, 6, 4, 2}, 8, 48)}),
        game<Brush>({.id = 689, .name = n_("Brush"), .game_type = GT_SPIDER | GT_ORIGINAL, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = openRows(same(10, 4), 8, 63)}),
        game<Churchill>({.id = 828, .name = n_("Churchill"), .game_type = GT_GYPSY, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Prime Minister")}, .dealt = churchill(6, 68)}),
        game<PittTheYounger>({.id = 885, .name = n_("Pitt the Younger"), .game_type = GT_GYPSY, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = churchill(11, 63)}),
    });
}

}  // namespace tavro
