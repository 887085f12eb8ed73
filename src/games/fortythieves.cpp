// The Forty Thieves family: the parametrised base game and the games that
// only set its knobs, the games that change the start or what an empty row
// takes, the games with rows of their own rules, and the games that build
// tables of their own.
#include "games/fortythieves.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/stacks/foundation.h"
#include "engine/core/gamedb.h"
#include "engine/view/layout.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {

// Every Forty Thieves game starts from suit-wise foundations and rows, the FortyThieves hint and
// suit-wise highlighting; subclasses swap these fields in their own constructors, which run after
// this one.
FortyThieves::FortyThieves(const GameInfo& gi) : Game(gi) {
    Foundation_Class = stackKind<SS_FoundationStack>();
    RowStack_Class = stackKind<SS_RowStack>();
    Hint_Class = hintKind<FortyThieves_Hint>();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
}

void FortyThieves::createGame() {
    // The layout's horizontal fan offset comes from the xoffset knob, so games that set it to 0
    // get a squared waste.
    Layout l(*this, {.XOFFSET = knobs.xoffset});
    const int decks = gameinfo.decks;
    // The table is never narrower than the line of foundations: for example 7 rows with 2 decks
    // gives max(7, 8) = 8.
    int maxrows = std::max(knobs.rows, 4 * decks);
    // Tables of at most twelve columns get one spare column, so 10 rows with 2 decks become 11
    // columns; Express, with 14 rows, stays at 14.
    if (maxrows <= 12) ++maxrows;
    // w1 is the width of the whole table and w2 is the width of the talon and waste side by side.
    const int w1 = maxrows * l.XS + l.XM, w2 = 2 * l.XS;
    // The waste fan must fit the table.
    if (w2 + knobs.xcards * l.XOFFSET > w1) l.XOFFSET = (w1 - w2) / knobs.xcards;
    // The playing area is at least two card heights, or tall enough for a fan of playcards cards,
    // whichever is more.
    const int h = std::max(2 * l.YS, l.YS + (knobs.playcards - 1) * l.YOFFSET);
    // The height adds, top to bottom, the margin, the foundation line, the playing area, the talon
    // line and two text heights for the labels under the bottom stacks.
    const int W = w1, H = l.YM + l.YS + h + l.YS + 2 * l.TEXT_HEIGHT;
    setSize(W, H);

    // The foundations are centred: with 11 columns and 8 foundations the line starts 1.5 columns
    // in.
    int x = l.XM + (maxrows - 4 * decks) * l.XS / 2;
    // Foundation i gets suit i / decks, so with two decks foundations 0 and 1 share suit 0, 2 and
    // 3 share suit 1, and so on.
    for (int i = 0; i < 4 * decks; ++i, x += l.XS)
        s.foundations.push_back(
            &Foundation_Class(x, l.YM, *this, {.suit = i / decks, .max_move = knobs.foundation_max_move}));
    // The rows are centred in the same way: 10 rows in 11 columns start half a column in.
    x = l.XM + (maxrows - knobs.rows) * l.XS / 2;
    // Every row gets the same max_move knob, which is how the UNLIMITED games allow moving runs of
    // cards.
    for (int i = 0; i < knobs.rows; ++i, x += l.XS)
        s.rows.push_back(&RowStack_Class(x, l.YM + l.YS, *this, {.max_move = knobs.row_max_move}));
    // The talon sits in the bottom-right corner, its top one card plus one text line above the
    // bottom edge.
    x = W - l.XS;
    const int y = H - l.YS - l.TEXT_HEIGHT;
    s.talon = &addStack<WasteTalonStack>(x, y, {.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal});
    l.createText(*s.talon, "s");
    // A round counter is shown only when the talon allows more than one round.
    if (knobs.max_rounds > 1) l.createRoundText(*s.talon, "n");
    s.waste = &addStack<WasteStack>(x - l.XS, y);
    // The waste lies left of the talon, so its fan runs leftward into the table, not off the right
    // edge.
    s.waste->CARD_XOFFSET = -l.XOFFSET;
    l.createText(*s.waste, "s");
    l.defaultStackGroups();
}

// The registered counts in this file treat the first deal.first cards of each row as face down and
// the next deal.second as face up.
void FortyThieves::startGame() {
    _dealNumRows(knobs.deal.first, 0);
    // Every registered count in this file has a call with n leaving n + 1 cards on each row. So
    // with deal {0, 4} this call gets 3 and each row ends with 4 cards; a deal.second of 0 would
    // pass -1.
    _startDealNumRowsAndDealRowAndCards(knobs.deal.second - 1);
}

// Moves the waste's top card onto an empty row. It is shared by FortyThieves when fill_empty_rows
// is set and by Octagon.
void refillRowFromWaste(Game& game, Stack& row) {
    // The moves below are made in the S_FILL state for as long as this scope lives.
    StateScope state(game, S_FILL);
    // An empty waste is first refilled from the talon, so a row can still be filled after the
    // waste has run out.
    if (game.s.waste->cards.empty() && game.s.talon->canDealCards()) game.s.talon->dealCards();
    // If the waste and talon are both empty, the row stays empty.
    if (!game.s.waste->cards.empty()) game.s.waste->moveMove(1, row);
}

void FortyThieves::fillStack(Stack& stack) {
    // Only empty rows are refilled; empty foundations, the waste and the talon are left alone, and
    // nothing happens unless the knob is set.
    if (knobs.fill_empty_rows && stack.cards.empty() && contains(s.rows, &stack)) refillRowFromWaste(*this, stack);
}

namespace {

// A short alias used in the knob lists below.
constexpr int UNLIMITED = UNLIMITED_MOVES;

struct BusyAces : FortyThieves {
    // Assigning a whole designated list resets every knob not named to its default, so this game
    // gets the base values for everything but deal and rows.
    explicit BusyAces(const GameInfo& gi) : FortyThieves(gi) { knobs = {.deal = {0, 1}, .rows = 12}; }
};

struct Limited : BusyAces {
    // Changing one member keeps the other knobs set by BusyAces, here its 12 rows.
    explicit Limited(const GameInfo& gi) : BusyAces(gi) { knobs.deal = {0, 3}; }
};

struct Courtyard : BusyAces {
    explicit Courtyard(const GameInfo& gi) : BusyAces(gi) {
        // Runs of any length may move between rows, and each emptied row takes the waste's top
        // card.
        knobs.row_max_move = UNLIMITED;
        knobs.fill_empty_rows = true;
    }
};

struct BigCourtyard : Courtyard {
    explicit BigCourtyard(const GameInfo& gi) : Courtyard(gi) {
        // A taller playing area for 16 cards and a wider waste-fan allowance for the three-deck
        // game.
        knobs.playcards = 16;
        knobs.xcards = 96;
    }
};

struct Express : Limited {
    explicit Express(const GameInfo& gi) : Limited(gi) {
        // With 3 decks the 12 foundations fit within the 14 rows, so the table is 14 columns and
        // the foundation line starts one column in.
        knobs.rows = 14;
        knobs.playcards = 16;
        knobs.xcards = 96;
    }
};

struct Carnation : Limited {
    explicit Carnation(const GameInfo& gi) : Limited(gi) {
        // With 4 decks there are 16 foundations and 16 rows; at sixteen columns no spare column is
        // added.
        knobs.rows = 16;
        knobs.playcards = 20;
        knobs.xcards = 120;
    }
};

struct WaningMoon : FortyThieves {
    // The whole-list assignment leaves the deal at the base default; the registration records 13
    // rows of 4 cards.
    explicit WaningMoon(const GameInfo& gi) : FortyThieves(gi) { knobs = {.rows = 13}; }
};

struct Lucas : WaningMoon {
    // Only the move limit changes; WaningMoon's 13 rows are kept.
    explicit Lucas(const GameInfo& gi) : WaningMoon(gi) { knobs.row_max_move = UNLIMITED; }
};

struct ThirtyNineSteps : WaningMoon {
    // Three face-up cards a row instead of four; the 13 rows are kept.
    explicit ThirtyNineSteps(const GameInfo& gi) : WaningMoon(gi) { knobs.deal = {0, 3}; }
};

struct NapoleonsSquare : FortyThieves {
    explicit NapoleonsSquare(const GameInfo& gi) : FortyThieves(gi) {
        // Unlimited runs on 12 rows, each registered with 4 cards.
        knobs = {.row_max_move = UNLIMITED, .rows = 12};
    }
};

struct Josephine : FortyThieves {
    // The same table as Forty Thieves, but runs of any length move.
    explicit Josephine(const GameInfo& gi) : FortyThieves(gi) { knobs = {.row_max_move = UNLIMITED}; }
};

struct MarieRose : Josephine {
    explicit MarieRose(const GameInfo& gi) : Josephine(gi) {
        // The whole list replaces Josephine's knobs, so row_max_move has to be named again to keep
        // unlimited runs.
        knobs = {.row_max_move = UNLIMITED, .deal = {0, 5}, .rows = 12, .playcards = 16, .xcards = 96};
    }
};

struct Malmaison : MarieRose {
    explicit Malmaison(const GameInfo& gi) : MarieRose(gi) {
        // With 4 decks the 16 foundations set the width, so the 10 rows start (16 - 10) / 2 = 3
        // columns in.
        knobs = {.row_max_move = UNLIMITED, .deal = {0, 8}, .rows = 10, .playcards = 16, .xcards = 128};
    }
};

struct FamousFifty : FortyThieves {
    // Five face-up cards on each of the base game's rows.
    explicit FamousFifty(const GameInfo& gi) : FortyThieves(gi) { knobs = {.deal = {0, 5}}; }
};

struct SixtyThieves : FortyThieves {
    explicit SixtyThieves(const GameInfo& gi) : FortyThieves(gi) {
        // Three decks give 12 foundations; the 12 rows of 5 cards fit the same width.
        knobs = {.deal = {0, 5}, .rows = 12, .playcards = 16, .xcards = 96};
    }
};

struct EightyThieves : FortyThieves {
    explicit EightyThieves(const GameInfo& gi) : FortyThieves(gi) {
        // Four decks give 16 foundations over the base game's rows, each dealt 8 cards.
        knobs = {.deal = {0, 8}, .playcards = 16, .xcards = 128};
    }
};

// Cards on the foundations stay there; emptied rows fill from the waste.
struct Corona : FortyThieves {
    explicit Corona(const GameInfo& gi) : FortyThieves(gi) {
        // A foundation_max_move of 0 is the move limit given to every foundation in createGame.
        knobs = {.foundation_max_move = 0, .deal = {0, 3}, .fill_empty_rows = true, .rows = 12};
    }
};

struct FortyAndEight : FortyThieves {
    explicit FortyAndEight(const GameInfo& gi) : FortyThieves(gi) {
        // Two rounds: the round counter appears, and 8 rows with 2 decks make a 9-column table.
        knobs = {.max_rounds = 2, .rows = 8, .xcards = 72};
    }
};

// Runs down by rank go anywhere, but only runs of one suit move; three
// cards a turn onto a squared waste.
struct LittleForty : FortyThieves {
    explicit LittleForty(const GameInfo& gi) : FortyThieves(gi) {
        // Rows take cards by rank alone while moving only single-suit runs, so highlighting
        // matches by rank.
        RowStack_Class = stackKind<Spider_SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        // xoffset 0 squares the waste, and each turn of the talon puts 3 cards on it. The
        // registration passes 3 so that the waste counts 3 and the talon 3 fewer.
        knobs = {.row_max_move = UNLIMITED, .fill_empty_rows = true, .max_rounds = 4, .num_deal = 3, .xoffset = 0};
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        // Quick play is scored the way the spider-style row stacks expect.
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

struct Streets : FortyThieves {
    explicit Streets(const GameInfo& gi) : FortyThieves(gi) {
        // Rows build down in alternating colours; all knobs stay as in the base game.
        RowStack_Class = stackKind<AC_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
};

struct Maria : Streets {
    // Nine rows of four under a 10-column table (max(9, 8) = 9, plus the spare column).
    explicit Maria(const GameInfo& gi) : Streets(gi) { knobs = {.rows = 9}; }
};

struct Roosevelt : Streets {
    // Seven rows need less width than the 8 foundations, so the table is 9 columns with the rows 1
    // column in.
    explicit Roosevelt(const GameInfo& gi) : Streets(gi) { knobs = {.rows = 7}; }
};

struct NumberTen : Streets {
    // Each row gets two face-down cards under two face-up ones.
    explicit NumberTen(const GameInfo& gi) : Streets(gi) { knobs = {.row_max_move = UNLIMITED, .deal = {2, 2}}; }
};

struct NumberTwelve : NumberTen {
    // These member changes keep NumberTen's unlimited runs and {2, 2} deal.
    explicit NumberTwelve(const GameInfo& gi) : NumberTen(gi) {
        knobs.rows = 12;
        knobs.xcards = 96;
    }
};

struct RankAndFile : Streets {
    // Three face-down cards and one face-up card per row.
    explicit RankAndFile(const GameInfo& gi) : Streets(gi) { knobs = {.row_max_move = UNLIMITED, .deal = {3, 1}}; }
};

struct Emperor : Streets {
    // The same deal as RankAndFile, but moves keep the base game's row limit.
    explicit Emperor(const GameInfo& gi) : Streets(gi) { knobs = {.deal = {3, 1}}; }
};

struct TripleLine : Streets {
    explicit TripleLine(const GameInfo& gi) : Streets(gi) {
        // GAME_VERSION is set here and not read anywhere else in this file.
        GAME_VERSION = 2;
        // Corona's fixed foundations and refilling rows, plus unlimited runs and a second round.
        knobs = {.foundation_max_move = 0, .row_max_move = UNLIMITED, .deal = {0, 3}, .fill_empty_rows = true,
                 .max_rounds = 2, .rows = 12};
    }
};

struct BigStreets : Streets {
    // Three decks over 12 rows of 4.
    explicit BigStreets(const GameInfo& gi) : Streets(gi) { knobs = {.rows = 12, .xcards = 96}; }
};

// Up or down in alternate colours, one card at a time.
struct Foothold : FortyThieves {
    explicit Foothold(const GameInfo& gi) : FortyThieves(gi) {
        // Rows build both up and down in alternating colours.
        RowStack_Class = stackKind<UD_AC_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        // Eight rows of 5 cards each, with a playing area tall enough for 16 cards.
        knobs = {.deal = {0, 5}, .rows = 8, .playcards = 16};
    }
};

struct Indian : FortyThieves {
    explicit Indian(const GameInfo& gi) : FortyThieves(gi) {
        // Rows take any suit but their own, and highlighting follows the same rule.
        RowStack_Class = stackKind<BO_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_BO;
        // One face-down card under two face-up ones per row.
        knobs = {.deal = {1, 2}, .xcards = 74};
    }
};

struct Midshipman : Indian {
    // The whole-list assignment drops Indian's xcards of 74 back to the default along with
    // everything else not named.
    explicit Midshipman(const GameInfo& gi) : Indian(gi) { knobs = {.deal = {2, 2}, .rows = 9}; }
};

struct Mumbai : Indian {
    // Three decks, 13 rows of 3 cards, and its own waste-fan allowance.
    explicit Mumbai(const GameInfo& gi) : Indian(gi) { knobs = {.deal = {1, 2}, .rows = 13, .xcards = 84}; }
};

struct NapoleonsExile : FortyThieves {
    explicit NapoleonsExile(const GameInfo& gi) : FortyThieves(gi) {
        // Rows build by rank alone.
        RowStack_Class = stackKind<RK_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
};

struct DoubleRail : NapoleonsExile {
    explicit DoubleRail(const GameInfo& gi) : NapoleonsExile(gi) {
        // Five rows of one card: the 8 foundations set the width at 9 columns.
        knobs = {.row_max_move = UNLIMITED, .deal = {0, 1}, .rows = 5};
    }
};

struct SingleRail : DoubleRail {
    explicit SingleRail(const GameInfo& gi) : DoubleRail(gi) {
        // With one deck there are 4 foundations, so 4 rows give a 5-column table.
        knobs.rows = 4;
        knobs.xcards = 48;
    }
};

struct TripleRail : DoubleRail {
    explicit TripleRail(const GameInfo& gi) : DoubleRail(gi) {
        // Three decks give 12 foundations; 9 rows are centred 1.5 columns in on a 13-column table.
        knobs.rows = 9;
        knobs.xcards = 147;
    }
};

struct FinalBattle : DoubleRail {
    // Six rows, keeping DoubleRail's other knobs.
    explicit FinalBattle(const GameInfo& gi) : DoubleRail(gi) { knobs.rows = 6; }
};

// An empty row is filled only from the waste, but then with any card.
struct NapoleonsShoulder_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The rank rule is checked first, so a card from the waste still has to pass it.
        if (!RK_RowStack::acceptsCards(from_stack, cs)) return false;
        // An occupied row accepts from any source; an empty row accepts only from the waste.
        return !cards.empty() || from_stack == game->s.waste;
    }
};

// The rows start empty: their places show as reserves.
struct DoubleGoldMine_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    // The empty places are drawn with the reserve bottom image.
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// The Aces are dealt first, one to each foundation in the order of their suits.
CardList acesOnTop(const Game& g, const CardList& cards) { return g._shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }

struct NapoleonsShoulder : FortyThieves {
    explicit NapoleonsShoulder(const GameInfo& gi) : FortyThieves(gi) {
        // Only the row class changes, so highlighting stays suit-wise from the base constructor.
        RowStack_Class = stackKind<NapoleonsShoulder_RowStack>();
        knobs = {.rows = 12};
    }
};

// After each row dealt, whatever the foundations take goes there before the next.
struct CarreNapoleon : FortyThieves {
    explicit CarreNapoleon(const GameInfo& gi) : FortyThieves(gi) {
        // Suit-wise rows with KING as their base rank.
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = KING});
        knobs = {.rows = 12};
    }
    // Lifting the Aces lets startGame deal them onto the foundations first.
    CardList _shuffleHook(CardList cards) override { return acesOnTop(*this, cards); }
    void startGame() override {
        // The eight Aces go to the foundations before the deal sample starts.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        // Four rows are dealt in all. The registration uses anyCounts because how many cards stay
        // on the rows depends on the drops; the talon always keeps 104 - 8 - 48 - 1 = 47.
        for (int i = 0; i < 4; ++i) {
            s.talon->dealRow();
            // The loop runs until a full scan finds nothing to play, so cards that become playable
            // after an earlier drop are taken too.
            while (dropOneFromTheRows()) {
            }
        }
        // The talon is turned once to start the waste.
        s.talon->dealCards();
    }

private:
    // Plays at most one top card from a row to a foundation and reports whether it did. Returning
    // at once makes the caller scan again from the first row, because that move may have uncovered
    // a playable card or readied a foundation.
    bool dropOneFromTheRows() {
        for (Stack* r : s.rows) {
            if (r->cards.empty()) continue;
            // Only the single top card is tested, in a one-card list, as acceptsCards expects.
            const CardList top{r->cards.back()};
            for (Stack* f : s.foundations) {
                // Foundations are tried in order and the first one that accepts takes the card.
                if (f->acceptsCards(r, top)) {
                    r->moveMove(1, *f, 4, 0);
                    return true;
                }
            }
        }
        return false;
    }
};

struct SanJuanHill : FortyThieves {
    using FortyThieves::FortyThieves;
    // The Aces are lifted to the top so that startGame can deal them onto the foundations.
    CardList _shuffleHook(CardList cards) override { return acesOnTop(*this, cards); }
    void startGame() override {
        // The Aces are placed before the normal Forty Thieves deal; the registration's aces()
        // takes these 8 cards from the talon's count.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        FortyThieves::startGame();
    }
};

// Foundations from the Two up through the King to the Ace; rows wrap too.
struct Deuces : FortyThieves {
    explicit Deuces(const GameInfo& gi) : FortyThieves(gi) {
        // Foundations start at rank 1 and wrap modulo 13 past the King back to rank 0.
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = 1, .mod = 13});
        // Rows wrap the same way, so rank 0 can go on rank 1 when building down; the highlighting
        // has to wrap too.
        RowStack_Class = stackKind<SS_RowStack>({.mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
        knobs = {.deal = {0, 1}};
    }
    // The rank-1 cards are lifted instead of the Aces, one for each foundation.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(1)); }
    void startGame() override {
        // Unlike the other games that deal to the foundations at the start, here the sample starts
        // first, so the foundation cards are part of the sounded deal.
        startDealSample();
        // One card per foundation, then the normal deal of one face-up card per row.
        s.talon->dealRow({.rows = s.foundations});
        FortyThieves::startGame();
    }
};

// As Deuces, but the Twos are found in play.
struct Pluto : Deuces {
    // The member change keeps the Deuces deal {0, 1}; the registration records 12 rows of one card
    // and empty foundations.
    explicit Pluto(const GameInfo& gi) : Deuces(gi) { knobs.rows = 12; }
    // The cards stay in shuffled order, so no rank-1 cards are lifted for the foundations.
    CardList _shuffleHook(CardList cards) override { return cards; }
    void startGame() override {
        // This skips Deuces's foundation deal and starts straight with the rows.
        startDealSample();
        FortyThieves::startGame();
    }
};

// A card turned up after the deal sets the foundations' base rank.
struct Quadrangle : Corona {
    explicit Quadrangle(const GameInfo& gi) : Corona(gi) {
        // The foundations have no fixed base rank until the base card is dealt, and then they wrap
        // modulo 13.
        Foundation_Class = stackKind<SS_FoundationStack>({.base_rank = NO_RANK, .mod = 13});
        RowStack_Class = stackKind<SS_RowStack>({.mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    // Corona's knobs are kept: 12 rows of 3 cards, fixed foundations and rows that refill from the
    // waste.
    void startGame() override {
        FortyThieves::startGame();
        // The base card is dealt after the rows and waste. The registration counts it on one of
        // the 8 foundations, which leaves the talon 104 - 36 - 1 - 1 = 66.
        s.talon->dealSingleBaseCard();
    }
};

// Foundations build up from the Ace of their suit in alternate colours.
struct RedAndBlack : Streets {
    explicit RedAndBlack(const GameInfo& gi) : Streets(gi) {
        // Foundations build in alternating colours from their Aces.
        Foundation_Class = stackKind<AC_FoundationStack>();
        // Eight rows of one card each, and runs of any length move.
        knobs = {.row_max_move = UNLIMITED, .deal = {0, 1}, .rows = 8};
    }
    // Lifting the Aces lets startGame deal one onto each foundation; Zebra inherits this and the
    // deal.
    CardList _shuffleHook(CardList cards) override { return acesOnTop(*this, cards); }
    void startGame() override {
        // The foundation Aces are dealt after the sample starts, as part of the sounded deal.
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        FortyThieves::startGame();
    }
};

struct Zebra : RedAndBlack {
    explicit Zebra(const GameInfo& gi) : RedAndBlack(gi) {
        // The whole list replaces RedAndBlack's knobs, so the rows and deal are named again. The
        // game adds fixed foundations, rows that refill from the waste, two rounds and a squared
        // waste.
        knobs = {.foundation_max_move = 0, .deal = {0, 1}, .fill_empty_rows = true, .max_rounds = 2, .rows = 8,
                 .xoffset = 0};
    }
};

struct Waterloo : FortyThieves {
    explicit Waterloo(const GameInfo& gi) : FortyThieves(gi) {
        // Spider-style rows with rank highlighting and spider quick-play scoring, as in
        // LittleForty.
        RowStack_Class = stackKind<Spider_SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        // Six rows, with runs of any length.
        knobs = {.row_max_move = UNLIMITED, .rows = 6};
    }
    CardList _shuffleHook(CardList cards) override { return acesOnTop(*this, cards); }
    // The base deal is not used: Aces, one row of cards, then one turn. That gives 104 - 8 - 6 - 1
    // = 89 talon cards, as aces(deal(2, 6, {0, 1})) records.
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealRow();
        s.talon->dealCards();
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

// The rows start empty; three cards a turn.
struct DoubleGoldMine : Streets {
    explicit DoubleGoldMine(const GameInfo& gi) : Streets(gi) {
        RowStack_Class = stackKind<DoubleGoldMine_RowStack>();
        // Nine rows of the waste-fed, alternating-colour kind, with three cards a turn.
        knobs = {.row_max_move = UNLIMITED, .num_deal = 3, .rows = 9};
    }
    // Only the talon is turned, so the rows start empty and the waste holds 3. The registration's
    // deal(2, 9, {0, 0}, 3) leaves 101 in the talon.
    void startGame() override {
        startDealSample();
        s.talon->dealCards();
    }
};

// Runs go only onto an empty row; a row with cards takes one at a time.
struct FortyNine_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The AC rule applies first; after that an occupied row takes only single cards, and an
        // empty row takes runs.
        return AC_RowStack::acceptsCards(from_stack, cs) && (cards.empty() || cs.size() == 1);
    }
};

// While the talon lasts, a lone card neither takes a card nor leaves its row
// for another that holds cards.
struct IndianPatience_RowStack : BO_RowStack {
    using BO_RowStack::BO_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The build rule of BO_RowStack must pass in every case.
        if (!BO_RowStack::acceptsCards(from_stack, cs)) return false;
        // Once the talon is empty, and for any empty row, only the build rule counts.
        if (game->s.talon->cards.empty() || cards.empty()) return true;
        // A row holding one card takes nothing more while the talon lasts.
        if (cards.size() == 1) return false;
        // A lone card from another row is refused, though a lone card from the waste is still
        // taken. For example, a row of 3 accepts from the waste but not the single card of another
        // row.
        return !(contains(game->s.rows, from_stack) && from_stack->cards.size() == 1);
    }
};

// A face-down top card takes any card.
struct BlindPatience_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The AC_RowStack rule is not consulted at all when the top card is face down.
        if (!cards.empty() && !cards.back()->face_up) return true;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
};

// The demonstration turns cards only when nothing better is found, and
// uncovers a face-down card only onto a longer row.
class BlindPatience_Hint : public DefaultHint {
public:
    // SCORE_FLIP is set in the constructor and used by the DefaultHint machinery.
    BlindPatience_Hint(Game& game, int level) : DefaultHint(game, level) { SCORE_FLIP = 80000; }
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        // A pile the target refuses, or a move onto its own stack, is never suggested.
        if (&from_stack == &to_stack || !to_stack.acceptsCards(&from_stack, pile)) return false;
        // With rpile empty the pile is all of the source stack, so the move is always allowed.
        if (rpile.empty()) return true;
        // uncovers is true when the card left on top of the source stack is face down.
        const bool uncovers = !rpile.back()->face_up;
        if (level < 2) {
            // Below level 2 any move that uncovers a card or fills an empty row is taken.
            if (uncovers || to_stack.cards.empty()) return true;
        } else if (uncovers && rpile.size() < to_stack.cards.size()) {
            return true;
        }
        // Any other move is suggested only if the pile could not simply go back: a copy of the
        // source holding rpile is asked whether it would take the pile from the target.
        return !ClonedStack(from_stack, rpile).acceptsCards(&to_stack, pile);
    }
};

// Following's cycle of suits: Spades, Hearts, Clubs, Diamonds, Spades.
bool inSuitSequence(const AbstractCard& card1, const AbstractCard& card2) {
    // The table is indexed by card1's suit and gives the suit that must follow it. Following the
    // labels, a Spade is followed by a Heart and a Heart by a Club.
    static constexpr int NEXT[4] = {/* CLUB */ DIAMOND, /* SPADE */ HEART, /* HEART */ CLUB, /* DIAMOND */ SPADE};
    // Suits outside 0 to 3 never count as a sequence, so the table is never read out of range.
    return card1.suit >= 0 && card1.suit < 4 && NEXT[card1.suit] == card2.suit;
}

struct Following_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The suit cycle is checked only on an occupied row; an empty row applies only the rank
        // rule.
        if (!cards.empty() && !inSuitSequence(*cards.back(), *cs.front())) return false;
        return RK_RowStack::acceptsCards(from_stack, cs);
    }
};

struct Following_Foundation : AC_FoundationStack {
    using AC_FoundationStack::AC_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The same cycle test comes before the alternate-colour foundation rule, so both must
        // pass.
        if (!cards.empty() && !inSuitSequence(*cards.back(), *cs.front())) return false;
        return AC_FoundationStack::acceptsCards(from_stack, cs);
    }
};

// Rows dealt face up and face down in turn, a face-up card on top.
struct Interchange : FortyThieves {
    // Suit-wise rows with KING as the base rank, unlimited runs and 7 rows. Unlimited, Breakwater
    // and Alternation keep this deal.
    explicit Interchange(const GameInfo& gi) : FortyThieves(gi) {
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = KING});
        knobs = {.row_max_move = UNLIMITED, .rows = 7};
    }
    void startGame() override {
        // Each pair is a face-up row then a face-down row, dealt without frames. With pairs 3 that
        // is 3 cards up and 3 down, and the final row makes 7 cards per row with 4 face up, as
        // interchange(7, 3) records.
        for (int i = 0; i < pairs; ++i) {
            s.talon->dealRow({.frames = 0});
            s.talon->dealRow({.flip = 0, .frames = 0});
        }
        // Only the last row and the turn of the talon are dealt with the sample.
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }

protected:
    // The number of up/down pairs startGame deals; TripleInterchange raises it to 4.
    int pairs = 3;
};

struct Unlimited : Interchange {
    explicit Unlimited(const GameInfo& gi) : Interchange(gi) {
        // The whole-list assignment must restate rows and unlimited runs. The talon redeals
        // without limit and the waste is squared.
        knobs = {.row_max_move = UNLIMITED, .max_rounds = UNLIMITED_REDEALS, .rows = 7, .xoffset = 0};
    }
};

struct Breakwater : Interchange {
    explicit Breakwater(const GameInfo& gi) : Interchange(gi) {
        // Interchange's layout and deal, with rows that build by rank alone.
        RowStack_Class = stackKind<RK_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
};

struct FortyNine : Interchange {
    explicit FortyNine(const GameInfo& gi) : Interchange(gi) {
        RowStack_Class = stackKind<FortyNine_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    // All 7 cards of each row are dealt face up, using the n + 1 rule: deal(2, 7, {0, 7}) in the
    // registration.
    void startGame() override { _startDealNumRowsAndDealRowAndCards(6); }
};

struct Alternation : Interchange {
    explicit Alternation(const GameInfo& gi) : Interchange(gi) {
        // Interchange's up/down deal under alternating-colour rows.
        RowStack_Class = stackKind<AC_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
};

struct TripleInterchange : Interchange {
    explicit TripleInterchange(const GameInfo& gi) : Interchange(gi) {
        RowStack_Class = stackKind<SS_RowStack>();
        // Nine rows with four pairs give 9 cards per row; with 3 decks the talon keeps 156 - 81 -
        // 1 = 74.
        knobs = {.row_max_move = UNLIMITED, .max_rounds = UNLIMITED_REDEALS, .rows = 9, .xoffset = 0};
        pairs = 4;
    }
};

// An emptied row is dealt afresh from the talon, as at the start.
struct IndianPatience : Indian {
    explicit IndianPatience(const GameInfo& gi) : Indian(gi) { RowStack_Class = stackKind<IndianPatience_RowStack>(); }
    void fillStack(Stack& stack) override {
        // Only an emptied row is dealt afresh; every other stack is ignored.
        if (!stack.cards.empty() || !contains(s.rows, &stack)) return;
        StateScope state(*this, S_FILL);
        // Up to three cards go onto the row, fewer if the talon runs out.
        for (int i = 0; i < 3 && !s.talon->cards.empty(); ++i) {
            // The first card moves without a flip, like the face-down card of the opening {1, 2}
            // deal, unless it is the talon's only card; the second and third are turned up first.
            if (i > 0 || s.talon->cards.size() == 1) flipMove(*s.talon);
            s.talon->moveMove(1, stack);
        }
    }
};

// Every row card is dealt face down; the player turns them one by one.
struct BlindPatience : FortyThieves {
    explicit BlindPatience(const GameInfo& gi) : FortyThieves(gi) {
        RowStack_Class = stackKind<BlindPatience_RowStack>();
        Hint_Class = hintKind<BlindPatience_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void startGame() override {
        // Three rows through _dealNumRows(3, 0), then one more row with flip 0, so each row holds
        // four cards and none face up, as deal(2, 10, {4, 0}) records.
        _dealNumRows(3, 0);
        startDealSample();
        s.talon->dealRow({.flip = 0});
        s.talon->dealCards();
    }
    // Automatic play never turns a row card; the player's click does.
    AutoStacks getAutoStacks() const override { return {{}, sg.dropstacks, sg.dropstacks}; }
    // With an event all three lists are the drop stacks; without one the call falls back to the
    // version above.
    AutoStacks getAutoStacks(const Event* event) const override {
        return event ? AutoStacks{sg.dropstacks, sg.dropstacks, sg.dropstacks} : getAutoStacks();
    }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        // On the rows, a face-up top card scores 1001, a face-down one 1000 and an empty row 999,
        // so empty rows come last.
        if (contains(s.rows, &to_stack)) {
            if (to_stack.cards.empty()) return 999;
            return to_stack.cards.back()->face_up ? 1001 : 1000;
        }
        // Every other target scores 1001, or 1002 when it holds cards, the highest score of all.
        return 1001 + (to_stack.cards.empty() ? 0 : 1);
    }
};

// Rows build down and foundations up, each card of the suit after the one
// below it in the cycle.
struct Following : FortyThieves {
    explicit Following(const GameInfo& gi) : FortyThieves(gi) {
        Foundation_Class = stackKind<Following_Foundation>();
        RowStack_Class = stackKind<Following_RowStack>();
        // xcards 1 keeps the waste fan allowance to a single offset; one deck and 6 rows give a
        // 7-column table.
        knobs = {.row_max_move = UNLIMITED, .deal = {0, 1}, .max_rounds = 2, .rows = 6, .xcards = 1};
    }
    // Cards one rank apart whose suits are neighbours in the cycle, either way
    // round: one of them can go on the other on a row or a foundation.
    bool shallHighlightMatch(const Stack&, const AbstractCard& card1, const Stack&,
                             const AbstractCard& card2) const override {
        // Ranks must differ by exactly one; there is no wrap, so King and Ace never match.
        return std::abs(card1.rank - card2.rank) == 1 &&
               (inSuitSequence(card1, card2) || inSuitSequence(card2, card1));
    }
};

// The first turn-over of the waste is what opens the second and last round.
class Octave_Talon : public WasteTalonStack {
public:
    using WasteTalonStack::WasteTalonStack;
    using WasteTalonStack::dealCards;
    // The last round deals nothing: the open piles refill themselves. Turning
    // the waste over starts it by laying out eight cards on the waste and
    // the reserves.
    int dealCards(bool sound, bool shuffle) override {
        // In the last round the talon deals nothing, because fillStack refills the open piles.
        if (round == max_rounds) return 0;
        // While the talon holds cards it deals as usual.
        if (!cards.empty()) return WasteTalonStack::dealCards(sound, shuffle);
        // With the talon empty, the base call runs first and its result is ignored; the layout
        // below follows only if cards are back in the talon.
        WasteTalonStack::dealCards(sound, shuffle);
        StateScope state(*game, S_DEAL);
        if (cards.empty()) return 0;
        // Sound is used only outside demo play.
        const bool with_sound = sound && !game->demo;
        if (with_sound) game->startDealSample();
        // The waste comes first, then the seven reserves, so up to eight cards are laid out in
        // that order.
        StackList piles{game->s.waste};
        piles.insert(piles.end(), game->s.reserves.begin(), game->s.reserves.end());
        int n = 0;
        for (Stack* p : piles) {
            if (cards.empty()) break;
            // A face-down top card is turned up before it moves, so every pile gets a face-up
            // card.
            if (!cards.back()->face_up) game->flipMove(*this);
            game->moveMove(1, *this, *p, 4, 0);
            ++n;
        }
        if (with_sound) game->stopSamples();
        // The count is of the cards laid out here, not of the base call's result.
        return n;
    }
};

// In the last round the waste is one of eight open piles and shows no count.
struct Octave_Waste : WasteStack {
    using WasteStack::WasteStack;
    void updateText() override {
        // Nothing is changed during a preview above level 1 or when the waste has no count label.
        if (game->preview > 1 || !texts.ncards) return;
        const TalonStack* t = game->s.talon;
        // In the talon's last round the count is blanked; in earlier rounds the usual text is
        // shown.
        if (t && t->round == t->max_rounds)
            texts.ncards->config(std::string());
        else
            WasteStack::updateText();
    }
};

// Foundations from the Ace to the Ten; the waste and seven reserves become
// open piles in the second and last round.
class Octave : public Game {
public:
    explicit Octave(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        // The height fits the foundation line, the rows fanned twelve offsets deep, and the bottom
        // line of talon, waste and reserves.
        const int h = l.YM + 3 * l.YS + 12 * l.YOFFSET;
        setSize(l.XM + 9 * l.XS, h);
        int x = l.XM + l.XS / 2;
        for (int i = 0; i < 8; ++i, x += l.XS)
            s.foundations.push_back(&addStack<SS_FoundationStack>(x, l.YM, {.suit = i / 2, .max_cards = 10}));
        x = l.XM + l.XS / 2;
        for (int i = 0; i < 8; ++i, x += l.XS)
            s.rows.push_back(&addStack<AC_RowStack>(x, l.YM + l.YS, {.base_rank = ANY_RANK, .max_move = 1}));
        const int y = h - l.YS;
        // Two rounds, with Octave_Talon opening the piles on the second.
        s.talon = &addStack<Octave_Talon>(l.XM, y, {.max_rounds = 2});
        l.createText(*s.talon, "n");
        s.waste = &addStack<Octave_Waste>(l.XM + l.XS, y);
        l.createText(*s.waste, "n");
        // The seven reserves continue the bottom line to the right of the waste, in columns 2 to
        // 8.
        for (int i = 0; i < 7; ++i) s.reserves.push_back(&addStack<WasteStack>(l.XM + (2 + i) * l.XS, y));
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return acesOnTop(*this, cards); }
    void startGame() override {
        // The Aces go to the foundations, then 3 cards per row. The talon keeps 104 - 8 - 24 - 1 =
        // 71.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startDealNumRowsAndDealRowAndCards(2);
    }
    // A win needs all 80 cards from Ace to Ten on the foundations and every open pile empty; the
    // higher cards may remain elsewhere.
    bool isGameWon() const override {
        for (const Stack* f : s.foundations)
            if (f->cards.size() != 10) return false;
        for (const Stack* r : s.reserves)
            if (!r->cards.empty()) return false;
        return s.waste->cards.empty();
    }
    int _autoDeal(bool sound = true) override {
        // The automatic deal waits until the waste and all seven reserves are empty.
        if (!s.waste->cards.empty()) return 0;
        for (const Stack* r : s.reserves)
            if (!r->cards.empty()) return 0;
        return dealCards(sound);
    }
    void fillStack(Stack& stack) override {
        // Refilling happens only in the last round, only into an empty stack, and only while the
        // talon has cards.
        if (s.talon->round != s.talon->max_rounds || !stack.cards.empty() || s.talon->cards.empty()) return;
        // Only the waste and the reserves refill; emptied rows stay empty.
        if (&stack != s.waste && !contains(s.reserves, &stack)) return;
        StateScope state(*this, S_FILL);
        // The talon's top card is turned up if needed, then moved onto the emptied pile.
        if (!s.talon->cards.back()->face_up) flipMove(*s.talon);
        moveMove(1, *s.talon, stack, 4, 0);
    }
};

// Deals num_deal rounds of one card to each reserve.
class TheSpark_Talon : public TalonStack {
public:
    using TalonStack::TalonStack;
    int dealCards(bool sound = false) override {
        // The moves are made in the S_DEAL state; an empty talon returns 0 before any sound.
        StateScope state(*game, S_DEAL);
        if (cards.empty()) return 0;
        if (sound && !game->demo) game->playSample("dealwaste");
        int n = 0;
        // The deal goes one card to each reserve per pass, num_deal passes. With 2 reserves and
        // num_deal 3 a turn moves 6 cards, 3 on each.
        for (int i = 0; i < num_deal; ++i) {
            for (Stack* r : game->s.reserves) {
                // A talon that runs out stops the pass; later passes then move nothing.
                if (cards.empty()) break;
                if (!cards.back()->face_up) game->flipMove(*this);
                game->moveMove(1, *this, *r, 4, 0);
                ++n;
            }
        }
        // The return value is the number of cards moved.
        return n;
    }
};

// Kilowatt's layout and direction knobs: per_row is the number of rows in each of the two lines.
struct KilowattKnobs {
    int per_row = 6;
    int foundation_dir = 1;
    int row_dir = -1;
};

// Foundations from the King on, squared rows, and a talon that deals
// three cards onto each of two reserves.
class Kilowatt : public Game {
public:
    explicit Kilowatt(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int decks = gameinfo.decks;
        // The width is per_row plus two columns for the talon and reserves; the height is four
        // card heights.
        setSize(l.XM + (knobs.per_row + 2) * l.XS, l.YM + 4 * l.YS);
        for (int i = 0; i < 4 * decks; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                l.XM + i * l.XS, l.YM, {.suit = i / decks, .base_rank = KING, .dir = knobs.foundation_dir, .mod = 13}));
        // One round only; num_deal 3 is the number of passes TheSpark_Talon makes over the
        // reserves.
        s.talon = &addStack<TheSpark_Talon>(l.XM, l.YM + l.YS, {.max_rounds = 1, .num_deal = 3});
        l.createText(*s.talon, "se");
        for (int i = 0; i < 2; ++i) {
            // The two reserves sit under the talon in column 0, each with its own count.
            s.reserves.push_back(&addStack<WasteStack>(l.XM, l.YM + (2 + i) * l.YS));
            l.createText(*s.reserves.back(), "se");
        }
        for (int line = 0; line < 2; ++line) {
            for (int i = 0; i < knobs.per_row; ++i) {
                // Two lines of rows, placed from column 2 and offset half a card height down from
                // the talon.
                Stack& r = addStack<SS_RowStack>(l.XM + (2 + i) * l.XS, l.YM + l.YS * 3 / 2 + line * l.YS,
                                                 {.dir = knobs.row_dir, .max_move = 1});
                // Offsets of 0 square each row, so only its top card shows.
                r.CARD_XOFFSET = 0;
                r.CARD_YOFFSET = 0;
                s.rows.push_back(&r);
            }
        }
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(KING)); }
    void startGame() override {
        // The Kings go to the foundations, one card to each row, then one turn of the talon. That
        // gives 104 - 8 - 12 - 6 = 78 talon cards.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }

protected:
    // Changed by subclasses in their constructors, before createGame reads it.
    KilowattKnobs knobs;
};

// Foundations down from the Kings, which are found in play; rows build up.
struct TheSpark : Kilowatt {
    // Foundations step downward and rows upward; per_row stays at 6 because the whole-list
    // assignment restores its default.
    explicit TheSpark(const GameInfo& gi) : Kilowatt(gi) { knobs = {.foundation_dir = -1, .row_dir = 1}; }
    // No Kings are lifted, so the foundations start empty and the talon keeps 104 - 12 - 6 = 86.
    CardList _shuffleHook(CardList cards) override { return cards; }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

struct SingleSpark : TheSpark {
    // Four rows per line: with one deck that gives 8 rows, 4 foundations and 52 - 8 - 6 = 38 talon
    // cards.
    explicit SingleSpark(const GameInfo& gi) : TheSpark(gi) { knobs.per_row = 4; }
};

// Zero offsets stack a pile's cards exactly on top of each other.
void squareUp(Stack& stack) {
    stack.CARD_XOFFSET = 0;
    stack.CARD_YOFFSET = 0;
}

// The rows-by-cols grid of rows that FortunesFavor lays out.
struct FortunesFavorKnobs {
    int rows = 2;
    int cols = 6;
};

// Squared rows that refill from the waste, which refills from the talon.
class FortunesFavor : public Game {
public:
    explicit FortunesFavor(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_SS; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + (2 + knobs.cols) * XS, 2 * YM + (1 + knobs.rows) * YS);
        // The four foundations are centred over the grid, which starts at column 2; with 6 columns
        // they start at column 3, and with 4 at column 2. The division is in floating point so
        // half columns are possible.
        const double x0 = XM + (2 + (knobs.cols - 4) / 2.0) * XS;
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(x0 + i * XS, YM, {.suit = i}));
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "se");
        s.waste = &addStack<WasteStack>(XM, YM + YS);
        l.createText(*s.waste, "se");
        // Rows are added line by line, so s.rows lists the grid row-major.
        for (int k = 0; k < knobs.rows; ++k)
            for (int i = 0; i < knobs.cols; ++i) {
                Stack& r = addStack<SS_RowStack>(XM + (2 + i) * XS, 2 * YM + YS + k * YS, {.max_move = 1});
                squareUp(r);
                s.rows.push_back(&r);
            }
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return acesOnTop(*this, cards); }
    void startGame() override {
        // The Aces go to the foundations, then one card per row and one turn: 52 - 4 - 12 - 1 = 35
        // talon cards.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        _startAndDealRowAndCards();
    }
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty()) return;
        StateScope state(*this, S_FILL);
        // An emptied waste takes a turn of the talon, as long as the talon has cards.
        if (&stack == s.waste && !s.talon->cards.empty()) {
            s.talon->dealCards();
        } else if (contains(s.rows, &stack) && !s.waste->cards.empty()) {
            s.waste->moveMove(1, stack);
        }
    }

protected:
    FortunesFavorKnobs knobs;
};

struct Preference : FortunesFavor {
    // Four columns give 8 rows; the foundations start at column 2, and the talon keeps 39.
    explicit Preference(const GameInfo& gi) : FortunesFavor(gi) { knobs.cols = 4; }
};

// Four rows fanned sideways around eight foundations; four rounds.
class Octagon : public Game {
public:
    explicit Octagon(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // w1 is the larger of a fan twelve offsets long and two and a half columns plus a margin;
        // the centre block fits between two such widths.
        const int w1 = std::max(XS + 12 * l.XOFFSET, XM + 2 * XS + XS / 2);
        setSize(XM + 2 * XS + 2 * w1, YM + 4 * YS);
        // The right-hand rows start after the left-hand width, the two-column centre and one
        // margin.
        const int right = XM + w1 + 2 * XS + XM;
        // The four rows sit in the corners, top and bottom, left and right.
        for (const auto& [x, y] : {std::pair{XM, YM}, {right, YM}, {XM, YM + 3 * YS}, {right, YM + 3 * YS}}) {
            Stack& r = addStack<SS_RowStack>(x, y, {.max_move = 1});
            fanRight(r, l);
            s.rows.push_back(&r);
        }
        const double mid = YM + 1.5 * YS;
        // The foundations go in pairs: two above the talon, two to its left, two to its right and
        // two below.
        const std::pair<double, double> places[] = {
            {XM + w1, YM}, {XM + w1 + XS, YM},
            {XM + w1 - 2 * XS - XS / 2 - XM, mid}, {XM + w1 - XS - XS / 2 - XM, mid},
            {XM + w1 + 2 * XS + XS / 2 + XM, mid}, {XM + w1 + 3 * XS + XS / 2 + XM, mid},
            {XM + w1, YM + 3 * YS}, {XM + w1 + XS, YM + 3 * YS},
        };
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(places[i].first, places[i].second, {.suit = i % 4}));
        // The talon and waste sit in the middle, between the middle pairs of foundations, with
        // four rounds.
        s.talon = &addStack<WasteTalonStack>(XM + w1, mid, {.max_rounds = 4});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "nn");
        s.waste = &addStack<WasteStack>(XM + w1 + XS, mid);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        // The Aces are lifted in deck-and-suit order to match the suit order of the foundations.
        return _shuffleHookMoveToTop(cards, cardsOfRank(ACE, RankOrder::BY_DECK_AND_SUIT));
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        // Five rows of one card each, so the four rows hold 5 cards and the talon keeps 104 - 8 -
        // 20 - 1 = 75.
        for (int i = 0; i < 5; ++i) s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        // Emptied rows always refill from the waste, with no knob to turn this off.
        if (stack.cards.empty() && contains(s.rows, &stack)) refillRowFromWaste(*this, stack);
    }
};

// Free cells at the left of the rows.
class Squadron : public FortyThieves {
public:
    // Changing one member keeps the base game's other knobs, including its 10 rows.
    explicit Squadron(const GameInfo& gi) : FortyThieves(gi) { knobs.reserves = 3; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int decks = gameinfo.decks;
        // The width is the rows plus two columns for the talon and reserves. The height is the
        // larger of 4.5 card heights and the space for the rows' fans.
        setSize(XM + (2 + knobs.rows) * XS, YM + std::max(4.5 * YS, 2.0 * YS + 12 * l.YOFFSET));
        createTalonAndWaste(l);
        for (int i = 0; i < 4 * decks; ++i)
            s.foundations.push_back(&Foundation_Class(XM + (3 + i) * XS, YM, *this, {.suit = i / decks}));
        for (int i = 0; i < knobs.reserves; ++i)
            s.reserves.push_back(&addStack<ReserveStack>(XM, YM + YS * 3 / 2 + i * YS));
        for (int i = 0; i < knobs.rows; ++i)
            s.rows.push_back(&RowStack_Class(XM + (2 + i) * XS, YM + YS, *this, {.max_move = 1}));
        l.defaultStackGroups();
    }
    void startGame() override {
        // One card to each free cell, then 4 cards per row: 104 - 3 - 40 - 1 = 60 talon cards.
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        _startDealNumRowsAndDealRowAndCards(3);
    }

protected:
    // Puts the talon and waste side by side at the top left; shared by Squadron's layouts.
    void createTalonAndWaste(Layout& l) {
        s.talon = &addStack<WasteTalonStack>(l.XM, l.YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(l.XM + l.XS, l.YM);
        l.createText(*s.waste, "s");
    }
};

// Foundations that start from the Ace of their suit and alternate colours.
struct Cascade : Squadron {
    explicit Cascade(const GameInfo& gi) : Squadron(gi) {
        Foundation_Class = stackKind<AC_FoundationStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        knobs.rows = 7;
        // Seven rows and two free cells, with one deck.
        knobs.reserves = 2;
    }
    // The free cells are not dealt to, so they start empty; each row gets 5 cards, leaving 52 - 35
    // - 1 = 16.
    void startGame() override { _startDealNumRowsAndDealRowAndCards(4); }
};

// Foundations from the Jacks round to the Tens.
struct JacksInTheBox : Squadron {
    explicit JacksInTheBox(const GameInfo& gi) : Squadron(gi) {}
    // Builds its own table of 11 columns without the knobs, and places its rows with their own
    // classes, not the class fields.
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 11 * XS, YM + std::max(5.5 * YS, 2.0 * YS + 12 * l.YOFFSET));
        createTalonAndWaste(l);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + (3 + i) * XS, YM, {.suit = i / 2, .base_rank = JACK, .mod = 13}));
        for (int i = 0; i < 4; ++i) s.reserves.push_back(&addStack<ReserveStack>(XM, YM + YS * 3 / 2 + i * YS));
        for (int i = 0; i < 6; ++i)
            s.rows.push_back(&addStack<SS_RowStack>(XM + (4 + i) * XS, YM + YS, {.mod = 13, .max_move = 1}));
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(JACK)); }
    void startGame() override {
        startDealSample();
        // The Jacks are dealt to the foundations as part of the sounded deal, then one row and one
        // turn: 104 - 8 - 6 - 1 = 89.
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

// Sixteen foundations in two lines of eight.
class Junction : public Game {
public:
    explicit Junction(const GameInfo& gi) : Game(gi) {
        // Each foundation holds at most 8 cards, one for each of the 8 ranks the registration
        // keeps.
        Foundation_Class = stackKind<DieRussische_Foundation>({.max_cards = 8});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 3 * YS + 12 * l.YOFFSET);
        for (int line = 0; line < 2; ++line)
            for (int j = 0; j < 8; ++j)
                s.foundations.push_back(&Foundation_Class(XM + (2 + j) * XS, YM + line * YS, *this, {.suit = j % 4}));
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&addStack<AC_RowStack>(XM + (10 - rows) * XS / 2 + i * XS, YM + 2 * YS));
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "ne");
        s.waste = &addStack<WasteStack>(XM, YM + YS);
        l.createText(*s.waste, "ne");
        l.defaultStackGroups();
    }
    // One card per row and one turn. With 4 decks of 32 cards the talon keeps 128 - 7 - 1 = 120.
    void startGame() override { _startAndDealRowAndCards(); }

protected:
    // How many rows createGame lays out.
    int rows = 7;
};

struct Crossroads : Junction {
    explicit Crossroads(const GameInfo& gi) : Junction(gi) {
        // A full suit of 13 on each of the 16 foundations, so this game uses every rank of the 4
        // decks.
        Foundation_Class = stackKind<SS_FoundationStack>({.max_cards = 13});
    }
    void startGame() override {
        // Three pairs of face-up and face-down rows, then the helper's row and turn: 7 cards per
        // row, 4 up. The talon keeps 208 - 49 - 1 = 158.
        for (int i = 0; i < 3; ++i) {
            s.talon->dealRow({.frames = 0});
            s.talon->dealRow({.flip = 0, .frames = 0});
        }
        _startAndDealRowAndCards();
    }
};

// Every King goes to one foundation of its own, the others stop at the Queen.
class Floradora : public Game {
public:
    explicit Floradora(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, TH = l.TEXT_HEIGHT;
        setSize(XM + 10 * XS, YM + 2 * YS + 12 * l.YOFFSET + TH);
        s.talon = &addStack<WasteTalonStack>(XM, YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        s.waste = &addStack<WasteStack>(XM + XS, YM);
        l.createText(*s.waste, "s");
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + (2 + i) * XS, YM, {.suit = i % 4, .max_cards = 12}));
        // The ninth foundation takes Kings of any suit, up to all eight, with direction 0 so its
        // rank never changes.
        s.foundations.push_back(&addStack<RK_FoundationStack>(
            XM, YM + YS + TH, {.suit = ANY_SUIT, .base_rank = KING, .dir = 0, .max_cards = 8}));
        for (int i = 0; i < 6; ++i)
            s.rows.push_back(&addStack<RK_RowStack>(XM + (3 + i) * XS, YM + YS + TH, {.max_move = 1}));
        l.defaultStackGroups();
    }
    // Six cards per row, leaving 104 - 36 - 1 = 67 in the talon.
    void startGame() override { _startDealNumRowsAndDealRowAndCards(5); }
};

}  // namespace

// Registers each game's class with its metadata and the card counts expected after the deal, built
// by the helpers below or given by hand.
void registerFortyThievesGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int FT = GT_FORTY_THIEVES;
    // The base deal: rows of (face down, face up) cards and one turn of the talon.
    const auto deal = [](int decks, int rows, std::pair<int, int> d, int num_deal = 1) {
        // on_rows is the number of cards per row, face down plus face up: {0, 4} gives 4 and {2,
        // 2} also gives 4.
        const int on_rows = d.first + d.second;
        // The talon holds the rest of the decks. For Forty Thieves that is 104 - 10 * 4 - 1 = 63,
        // with all 8 foundations empty.
        DealtCounts c{.talon = 52 * decks - rows * on_rows - num_deal, .waste = num_deal,
                      .foundations = same(4 * decks, 0), .rows = same(rows, on_rows)};
        // A face-up count is recorded only when some row cards are face down.
        if (d.first > 0) c.rows_face_up = same(rows, d.second);
        return c;
    };
    // Rows of face-up and face-down cards in turn, a face-up card on top.
    const auto interchange = [&deal](int rows, int pairs, int decks = 2) {
        // pairs face-down cards and pairs + 1 face-up cards per row: interchange(7, 3) gives 7
        // cards per row.
        DealtCounts c = deal(decks, rows, {pairs, pairs + 1});
        // This sets the face-up count explicitly, since it is the same pairs + 1 given to deal.
        c.rows_face_up = same(rows, pairs + 1);
        return c;
    };
    // The same with a card on each foundation, taken from the talon.
    const auto aces = [](DealtCounts c) {
        // One card per foundation, taken from the talon's single count: for 8 foundations the
        // talon drops by 8, so 63 becomes 55 for San Juan Hill.
        const int n = static_cast<int>(c.foundations.each.size());
        c.talon.each[0] -= n;
        c.foundations = same(n, 1);
        return c;
    };
    // Every entry's dealt counts must add up to the full pack, given the decks and ranks.
    registerTable(gm, {
        game<FortyThieves>({.id = 13, .name = n_("Forty Thieves"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .altnames = {n_("Napoleon at St. Helena"), n_("Le Cadran"), n_("Roosevelt at San Juan")},
            .dealt = deal(2, 10, {0, 4})}),
        game<BusyAces>({.id = 80, .name = n_("Busy Aces"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(2, 12, {0, 1})}),
        game<Limited>({.id = 228, .name = n_("Limited"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 12, {0, 3})}),
        game<Courtyard>({.id = 110, .name = n_("Courtyard"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(2, 12, {0, 1})}),
        game<BigCourtyard>({.id = 505, .name = n_("Big Courtyard"), .game_type = FT | GT_ORIGINAL, .decks = 3,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = deal(3, 12, {0, 1})}),
        game<Express>({.id = 506, .name = n_("Express"), .game_type = FT | GT_ORIGINAL, .decks = 3, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(3, 14, {0, 3})}),
        game<Carnation>({.id = 514, .name = n_("Carnation"), .game_type = FT | GT_ORIGINAL, .decks = 4,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = deal(4, 16, {0, 3})}),
        game<WaningMoon>({.id = 79, .name = n_("Waning Moon"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 13, {0, 4})}),
        game<Lucas>({.id = 125, .name = n_("Lucas"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 13, {0, 4})}),
        game<ThirtyNineSteps>({.id = 940, .name = n_("Thirty-Nine Steps"), .game_type = FT, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 13, {0, 3})}),
        game<NapoleonsSquare>({.id = 295, .name = n_("Napoleon's Square"), .game_type = FT, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = deal(2, 12, {0, 4})}),
        game<Josephine>({.id = 462, .name = n_("Josephine"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Forty Bandits")}, .dealt = deal(2, 10, {0, 4})}),
        game<MarieRose>({.id = 493, .name = n_("Marie Rose"), .game_type = FT, .decks = 3, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(3, 12, {0, 5})}),
        game<Malmaison>({.id = 848, .name = n_("Malmaison"), .game_type = FT, .decks = 4, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(4, 10, {0, 8})}),
        game<FamousFifty>({.id = 683, .name = n_("Famous Fifty"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 10, {0, 5})}),
        game<SixtyThieves>({.id = 775, .name = n_("Sixty Thieves"), .game_type = FT, .decks = 3, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(3, 12, {0, 5})}),
        game<EightyThieves>({.id = 776, .name = n_("Eighty Thieves"), .game_type = FT, .decks = 4, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(4, 10, {0, 8})}),
        game<Corona>({.id = 196, .name = n_("Corona"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Round Dozen")}, .dealt = deal(2, 12, {0, 3})}),
        game<FortyAndEight>({.id = 23, .name = n_("Forty and Eight"), .game_type = FT, .decks = 2, .redeals = 1,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 8, {0, 4})}),
        game<LittleForty>({.id = 115, .name = n_("Little Forty"), .game_type = FT, .decks = 2, .redeals = 3,
            .skill_level = SL_BALANCED, .dealt = deal(2, 10, {0, 4}, 3)}),
        game<Streets>({.id = 76, .name = n_("Streets"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 10, {0, 4})}),
        game<Maria>({.id = 73, .name = n_("Maria"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Maria Luisa"), n_("Thirty-Six Card Tableau")},
            .dealt = deal(2, 9, {0, 4})}),
        game<Roosevelt>({.id = 588, .name = n_("Roosevelt"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 7, {0, 4})}),
        game<NumberTen>({.id = 70, .name = n_("Number Ten"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(2, 10, {2, 2})}),
        game<NumberTwelve>({.id = 504, .name = n_("Number Twelve"), .game_type = FT | GT_ORIGINAL, .decks = 3,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = deal(3, 12, {2, 2})}),
        game<RankAndFile>({.id = 71, .name = n_("Rank and File"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Dress Parade")}, .dealt = deal(2, 10, {3, 1})}),
        game<Emperor>({.id = 310, .name = n_("Emperor"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Deauville")}, .dealt = deal(2, 10, {3, 1})}),
        game<TripleLine>({.id = 197, .name = n_("Triple Line"), .game_type = FT | GT_XORIGINAL, .decks = 2,
            .redeals = 1, .skill_level = SL_BALANCED, .dealt = deal(2, 12, {0, 3})}),
        game<BigStreets>({.id = 503, .name = n_("Big Streets"), .game_type = FT | GT_ORIGINAL, .decks = 3,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = deal(3, 12, {0, 4})}),
        game<Foothold>({.id = 765, .name = n_("Foothold"), .game_type = FT | GT_ORIGINAL, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 8, {0, 5})}),
        game<Indian>({.id = 69, .name = n_("Indian"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(2, 10, {1, 2})}),
        game<Midshipman>({.id = 74, .name = n_("Midshipman"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(2, 9, {2, 2})}),
        game<Mumbai>({.id = 332, .name = n_("Mumbai"), .game_type = FT, .decks = 3, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(3, 13, {1, 2})}),
        game<NapoleonsExile>({.id = 198, .name = n_("Napoleon's Exile"), .game_type = FT | GT_XORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_BALANCED, .dealt = deal(2, 10, {0, 4})}),
        game<DoubleRail>({.id = 131, .name = n_("Double Rail"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(2, 5, {0, 1})}),
        game<SingleRail>({.id = 199, .name = n_("Single Rail"), .game_type = FT, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Auxiliary Sequences")}, .dealt = deal(1, 4, {0, 1})}),
        game<TripleRail>({.id = 818, .name = n_("Triple Rail"), .game_type = FT, .decks = 3, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(3, 9, {0, 1})}),
        game<FinalBattle>({.id = 528, .name = n_("Final Battle"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = deal(2, 6, {0, 1})}),
        game<NapoleonsShoulder>({.id = 910, .name = n_("Napoleon's Shoulder"), .game_type = FT, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = deal(2, 12, {0, 4})}),
        game<CarreNapoleon>({.id = 411, .name = n_("Carre Napoleon"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 47, .waste = 1, .foundations = anyCounts(8), .rows = anyCounts(12)}}),
        game<SanJuanHill>({.id = 529, .name = n_("San Juan Hill"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Kettle Hill")}, .dealt = aces(deal(2, 10, {0, 4}))}),
        game<Deuces>({.id = 109, .name = n_("Deuces"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Twos"), n_("Les Deux")},
            .dealt = aces(deal(2, 10, {0, 1}))}),
        game<Pluto>({.id = 847, .name = n_("Pluto"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Square")}, .dealt = deal(2, 12, {0, 1})}),
        game<Quadrangle>({.id = 195, .name = n_("Quadrangle"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 66, .waste = 1, .foundations = spread(8, 1), .rows = same(12, 3)}}),
        game<RedAndBlack>({.id = 126, .name = n_("Red and Black"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = aces(deal(2, 8, {0, 1}))}),
        game<Zebra>({.id = 113, .name = n_("Zebra"), .game_type = FT, .decks = 2, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = aces(deal(2, 8, {0, 1}))}),
        game<Waterloo>({.id = 540, .name = n_("Waterloo"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = aces(deal(2, 6, {0, 1}))}),
        game<DoubleGoldMine>({.id = 573, .name = n_("Double Gold Mine"), .game_type = GT_NUMERICA | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 9, {0, 0}, 3)}),
        game<Interchange>({.id = 574, .name = n_("Interchange"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = interchange(7, 3)}),
        game<Unlimited>({.id = 575, .name = n_("Unlimited"), .game_type = FT, .decks = 2,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_SKILL, .dealt = interchange(7, 3)}),
        game<Breakwater>({.id = 576, .name = n_("Breakwater"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = interchange(7, 3)}),
        game<FortyNine>({.id = 577, .name = n_("Forty-Nine"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 7, {0, 7})}),
        game<Alternation>({.id = 631, .name = n_("Alternation"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = interchange(7, 3)}),
        game<TripleInterchange>({.id = 679, .name = n_("Triple Interchange"), .game_type = FT, .decks = 3,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_SKILL, .dealt = interchange(9, 4, 3)}),
        game<IndianPatience>({.id = 578, .name = n_("Indian Patience"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 10, {1, 2})}),
        game<BlindPatience>({.id = 751, .name = n_("Blind Patience"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = deal(2, 10, {4, 0})}),
        game<Following>({.id = 815, .name = n_("Following"), .game_type = FT, .decks = 1, .redeals = 1,
            .skill_level = SL_BALANCED, .dealt = deal(1, 6, {0, 1})}),
        game<Octave>({.id = 323, .name = n_("Octave"), .game_type = FT, .decks = 2, .redeals = 1,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 71, .waste = 1, .foundations = same(8, 1), .rows = same(8, 3), .reserves = same(7, 0)}}),
        game<Kilowatt>({.id = 564, .name = n_("Kilowatt"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 78, .foundations = same(8, 1), .rows = same(12, 1), .reserves = same(2, 3)}}),
        game<TheSpark>({.id = 838, .name = n_("The Spark"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 86, .foundations = same(8, 0), .rows = same(12, 1), .reserves = same(2, 3)}}),
        game<SingleSpark>({.id = 837, .name = n_("Single Spark"), .game_type = FT, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Simple Spark")},
            .dealt = {.talon = 38, .foundations = same(4, 0), .rows = same(8, 1), .reserves = same(2, 3)}}),
        game<FortunesFavor>({.id = 416, .name = n_("Fortune's Favor"), .game_type = FT, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK,
            .dealt = {.talon = 35, .waste = 1, .foundations = same(4, 1), .rows = same(12, 1)}}),
        game<Preference>({.id = 895, .name = n_("Preference"), .game_type = FT, .decks = 1, .redeals = 0,
            .skill_level = SL_LUCK, .dealt = {.talon = 39, .waste = 1, .foundations = same(4, 1), .rows = same(8, 1)}}),
        game<Octagon>({.id = 426, .name = n_("Octagon"), .game_type = FT, .decks = 2, .redeals = 3,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 75, .waste = 1, .foundations = same(8, 1), .rows = same(4, 5)}}),
        game<Squadron>({.id = 440, .name = n_("Squadron"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 60, .waste = 1, .foundations = same(8, 0), .rows = same(10, 4),
                      .reserves = same(3, 1)}}),
        game<Cascade>({.id = 933, .name = n_("Cascade"), .game_type = FT, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 16, .waste = 1, .foundations = same(4, 0), .rows = same(7, 5), .reserves = same(2, 0)}}),
        game<JacksInTheBox>({.id = 884, .name = n_("Jacks in the Box"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.talon = 89, .waste = 1, .foundations = same(8, 1), .rows = same(6, 1), .reserves = same(4, 0)}}),
        game<Junction>({.id = 556, .name = n_("Junction"), .game_type = FT | GT_STRIPPED, .decks = 4, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.talon = 120, .waste = 1, .foundations = same(16, 0), .rows = same(7, 1)}}),
        game<Crossroads>({.id = 628, .name = n_("Crossroads"), .game_type = FT, .decks = 4, .redeals = 0,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 158, .waste = 1, .foundations = same(16, 0), .rows = same(7, 7),
                      .rows_face_up = same(7, 4)}}),
        game<Floradora>({.id = 632, .name = n_("Floradora"), .game_type = FT, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 67, .waste = 1, .foundations = same(9, 0), .rows = same(6, 6)}}),
    });
}

}  // namespace tavro
