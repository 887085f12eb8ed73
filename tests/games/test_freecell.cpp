// The FreeCell family on the headless front end: its registrations, deals,
// pile-move limits, and its solver: board text, command line, solutions
// replayed to a won game, and boards exported and imported.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/solver/solver.h"
#include "games/freecell.h"
#include "games_test_util.h"
#include "../support/paths.h"

namespace tavro {
namespace test_freecell {
namespace {

using gamestest::Played;
using testing_cards::C;

std::vector<std::size_t> sizes(const StackList& stacks) {
    std::vector<std::size_t> out;
    for (const Stack* s : stacks) out.push_back(s->cards.size());
    return out;
}

// Compares every registered game against this table by position, so the rows must follow the order
// in which registerFreeCellGames adds the games; a new game needs a row at its own place.
TEST(FreeCellFamily, Registrations) {
    GameManager gm;
    registerFreeCellGames(gm);
    struct Row {
        int id;
        const char* name;
        int type;
        int flags;
        int decks;
        int skill;
        bool solver;
    };
    using namespace GI;
    // A short alias keeps the table rows on one line; the two games that are not FreeCell type
    // name their own type.
    constexpr int FC = GT_FREECELL;
    const Row rows[] = {
        {8, "FreeCell", FC, 0, 1, SL_SKILL, true},
        {5, "Relaxed FreeCell", FC, GT_RELAXED, 1, SL_SKILL, true},
        {1900, "FreeCell (2 Reserves)", FC, 0, 1, SL_SKILL, true},
        {1901, "FreeCell (No Reserve)", FC, 0, 1, SL_SKILL, true},
        {46, "ForeCell", FC, 0, 1, SL_MOSTLY_SKILL, true},
        {336, "Challenge FreeCell", FC, 0, 1, SL_SKILL, true},
        {337, "Super Challenge FreeCell", FC, 0, 1, SL_SKILL, true},
        {364, "Seven by Four", FC, 0, 1, SL_SKILL, true},
        {365, "Seven by Five", FC, 0, 1, SL_SKILL, true},
        {383, "Bath", FC, 0, 1, SL_SKILL, true},
        {542, "KingCell", FC, 0, 1, SL_MOSTLY_SKILL, true},
        {448, "Repair", FC, 0, 2, SL_MOSTLY_SKILL, true},
        {960, "Obstruction", FC, GT_ORIGINAL, 1, SL_MOSTLY_SKILL, false},
        {953, "Petal", FC, 0, 1, SL_MOSTLY_SKILL, true},
        {77, "Stalactites", FC, 0, 1, SL_MOSTLY_SKILL, false},
        {363, "Spidercells", GT_SPIDER, 0, 1, SL_MOSTLY_SKILL, false},
        {394, "Clink", FC, GT_ORIGINAL, 1, SL_MOSTLY_SKILL, false},
        {464, "Four Colours", FC, 0, 1, SL_MOSTLY_SKILL, false},
        {520, "German FreeCell", FC, 0, 1, SL_SKILL, false},
        {698, "Can Can", GT_RAGLAN, 0, 1, SL_MOSTLY_SKILL, false},
        {264, "Double FreeCell", FC, 0, 2, SL_MOSTLY_SKILL, false},
        {265, "Triple FreeCell", FC, 0, 3, SL_MOSTLY_SKILL, false},
        {813, "Double FreeCell (Traditional)", FC, 0, 2, SL_MOSTLY_SKILL, false},
        {451, "Cell 11", FC, 0, 3, SL_MOSTLY_SKILL, false},
        {509, "Big Cell", FC, GT_ORIGINAL, 3, SL_MOSTLY_SKILL, false},
        {513, "Double Seahaven Towers", FC, 0, 2, SL_MOSTLY_SKILL, true},
        {648, "Headquarters", FC, GT_ORIGINAL, 2, SL_MOSTLY_SKILL, false},
        {746, "Limpopo", FC, GT_ORIGINAL, 2, SL_MOSTLY_SKILL, false},
    };
    // Asserting the count first keeps the indexed loop below inside both arrays; a missing or
    // extra registration fails here and not as a run of shifted mismatches.
    ASSERT_EQ(gm.getAllGames().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const GameInfo* gi = gm.getAllGames()[i];
        EXPECT_EQ(gi->id, r.id);
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->si.game_type, r.type) << r.name;
        // Only these three flag bits are compared, so other flags may vary freely; each game must
        // carry GT_OPEN, plus GT_RELAXED or GT_ORIGINAL when its row asks for it.
        EXPECT_EQ(gi->si.game_flags & (GT_OPEN | GT_RELAXED | GT_ORIGINAL), GT_OPEN | r.flags) << r.name;
        EXPECT_EQ(gi->decks, r.decks) << r.name;
        EXPECT_EQ(gi->redeals, 0) << r.name;
        EXPECT_EQ(gi->skill_level, r.skill) << r.name;
        // The database's solver list and the class agree.
        Played p(*gi);
        // The database flag and the game object's solver class are both checked, so a game cannot
        // claim a solver it does not build, or the reverse.
        EXPECT_EQ(gi->gameclass.has_solver, r.solver) << r.name;
        EXPECT_EQ(static_cast<bool>(p.game->getSolverClass()), r.solver) << r.name;
        EXPECT_TRUE(gamestest::hasRulesPage(*gi)) << "no rules page for " << r.name;
    }
    // Alternative names and Obstruction's extras are checked on their own, by id, since most rows
    // have none.
    EXPECT_EQ(gm.get(8)->altnames, std::vector<std::string>{"Four Free"});
    EXPECT_EQ(gm.get(77)->altnames, (std::vector<std::string>{"Grampus", "Old Mole"}));
    EXPECT_EQ(gm.get(960)->trumps, (std::vector<int>{0, 1}));
    EXPECT_EQ(gm.get(960)->subcategory, GS_JOKER_DECK);
    // Obstruction's card count goes with the two trump entries and the joker-deck subcategory
    // checked above.
    EXPECT_EQ(gm.get(960)->ncards, 54);
    EXPECT_EQ(gm.get(513)->altnames, std::vector<std::string>{"Ocean Towers"});
}

// The dealt counts are declared in the conformance sweep.
TEST(FreeCellFamily, RepairHasTwoFoundationsPerSuitSideBySide) {
    // Foundations are read in stack order, so the expected list also fixes that the pair for each
    // suit sits side by side.
    Played repair(448);
    std::vector<int> suits;
    for (const Stack* f : repair.game->s.foundations) suits.push_back(f->cap.suit);
    EXPECT_EQ(suits, (std::vector<int>{CLUB, CLUB, SPADE, SPADE, HEART, HEART, DIAMOND, DIAMOND}));
}

// Ranks count from zero here, so rank 1 is the Two: the first card dealt to each of the first four
// rows is a Two and to the last four an Ace, suits in club, spade, heart, diamond order.
TEST(FreeCellFamily, ChallengeDealsTwosAndAcesFirst) {
    for (const int id : {336, 337}) {
        Played p(id);
        p.deal("2024");
        std::vector<std::pair<int, int>> bottoms;
        // cards.front() is the bottom card of each row.
        for (const Stack* r : p.game->s.rows) bottoms.emplace_back(r->cards.front()->rank, r->cards.front()->suit);
        EXPECT_EQ(bottoms, (std::vector<std::pair<int, int>>{{1, CLUB}, {1, SPADE}, {1, HEART}, {1, DIAMOND},
                                                             {ACE, CLUB}, {ACE, SPADE}, {ACE, HEART}, {ACE, DIAMOND}}));
    }
}

// A table of the game with every card in the talon but the ones placed.
struct Bare : Played {
    // Deals once so every stack exists, then moves every card off every stack but the talon, which
    // leaves an empty table for each case to lay out by hand.
    explicit Bare(int id) : Played(id) {
        deal("1");
        for (Stack* s : game->allstacks)
            while (s != game->s.talon && !s->cards.empty()) game->s.talon->addCard(s->removeCard());
    }
    // at() makes a row index past the table's last row throw instead of reading past the list.
    Stack& row(int i) { return *game->s.rows.at(static_cast<std::size_t>(i)); }
    // Rows 0 (the source) and 1 (the target) are left alone; of the others
    // the last `empty_rows` stay empty; all but `free_cells` reserves are taken.
    void fill(int empty_rows, int free_cells) {
        // Example with eight rows, fill(1, 1): rows 2 to 6 get hearts of ranks 0 to 4, row 7 stays
        // empty, and reserves 1 to 3 get hearts of ranks 9 to 11, leaving reserve 0 free.
        const int n = static_cast<int>(game->s.rows.size());
        // Each filled row gets a different heart, so no card is asked for twice, and hearts never
        // clash with the diamonds, spades and club King used by the pile test.
        for (int i = 2; i < n - empty_rows; ++i) place(row(i), {{HEART, i - 2}});
        for (int i = free_cells; i < static_cast<int>(game->s.reserves.size()); ++i)
            place(*game->s.reserves[static_cast<std::size_t>(i)], {{HEART, 8 + i}});
    }
};

// The limits fit (free cells + 1) times 2 to the power of the empty rows not counting the target,
// for the games that count empty rows at all.
TEST(FreeCellFamily, PileMovesFollowTheFreeCellsAndEmptyRows) {
    struct Case {
        int id;
        int empty_rows;  // empty rows on the table, the target included when it is empty
        int free_cells;
        int onto_card;   // the largest pile that goes onto a fitting card
        int onto_empty;  // the largest pile that goes into an empty row; 0: not tried
    };
    // FreeCell's row: one cell and one empty row give (1+1)*2 = 4 onto a card; when that empty row
    // is the target it no longer counts, giving (1+1)*1 = 2. 99 stands for no limit within the ten
    // cards tried.
    const Case cases[] = {
        {8, 1, 1, 4, 2},
        {1901, 0, 0, 1, 0},
        {1901, 2, 0, 4, 2},
        {46, 2, 1, 2, 2},   // ForeCell: the free cells alone count
        {337, 2, 1, 2, 2},  // Super Challenge FreeCell
        {383, 2, 1, 2, 2},  // Bath
        {542, 2, 1, 2, 2},  // KingCell
        {5, 0, 0, 99, 0},   // Relaxed FreeCell: any sequence
        {448, 0, 0, 99, 0}, // Repair
    };
    for (const auto& c : cases) {
        for (const bool empty_target : {false, true}) {
            // A zero onto_empty means the case has no empty row to move into, so only the card
            // target is tried.
            if (empty_target && c.onto_empty == 0) continue;
            const int limit = empty_target ? c.onto_empty : c.onto_card;
            // Ten cards run from the Queen down to rank QUEEN-9, the most a Queen-headed run can
            // hold above the Ace and Two.
            for (int n = 1; n <= 10; ++n) {
                // A fresh table for each count keeps one attempt from changing the next.
                Bare b(c.id);
                // An empty target is itself one of the case's empty rows, so one fewer other row
                // is left empty; otherwise row 1 gets the King and all empty_rows stay empty
                // elsewhere.
                b.fill(empty_target ? c.empty_rows - 1 : c.empty_rows, c.free_cells);
                // n cards from a red Queen down, onto a black King or into the empty row.
                std::vector<C> moving;
                // Diamond on even k and spade on odd k give a descending run of alternating colour
                // that fits a black King.
                for (int k = 0; k < n; ++k) moving.push_back({k % 2 ? SPADE : DIAMOND, QUEEN - k});
                b.place(b.row(0), moving);
                if (!empty_target) b.place(b.row(1), {{CLUB, KING}});
                // The pile is the whole of row 0, the cards just placed.
                const CardList cards(b.row(0).cards.begin(), b.row(0).cards.end());
                // A move needs both checks: the source must let the pile go, and the target must
                // take it from that source.
                const bool moves = b.row(0).canMoveCards(cards) && b.row(1).acceptsCards(&b.row(0), cards);
                const std::string what = b.game->gameinfo.name + ": " + std::to_string(n) +
                                         (empty_target ? " cards into an empty row" : " cards onto a card");
                // An empty row that takes only Kings refuses the Queen's pile.
                if (empty_target && b.row(1).cap.base_rank == KING) EXPECT_FALSE(moves) << what;
                else EXPECT_EQ(moves, n <= limit) << what;
            }
        }
    }
    // An empty King-only row takes a King with its pile, within the limit.
    Bare b(383);
    // Bath with one free cell and rows 1 and 7 empty: a two-card King pile fits inside the limit
    // of two for an empty target.
    b.fill(1, 1);
    b.place(b.row(0), {{SPADE, KING}, {DIAMOND, QUEEN}});
    EXPECT_TRUE(b.row(1).acceptsCards(&b.row(0), CardList(b.row(0).cards.begin(), b.row(0).cards.end())));
}

// ------------------------------------------- variants with stacks of their own

using gamestest::Dealt;
// The suit number of Obstruction's jokers; the first check below asserts the fifth foundation uses
// it.
constexpr int JOKER = 4;

// Copies a stack's whole card list, the form acceptsCards and canMoveCards take.
CardList all(const Stack& s) { return CardList(s.cards.begin(), s.cards.end()); }
// Both ends are included: suitFrom(HEART, 8, KING) gives five cards.
std::vector<C> suitFrom(int suit, int first, int last) {
    std::vector<C> out;
    for (int r = first; r <= last; ++r) out.push_back({suit, r});
    return out;
}

TEST(FreeCellVariants, ObstructionJokersGoHomeLastAndNeverToARow) {
    Dealt d(960);
    d.clear();
    // The fifth foundation is the jokers' home; the other four are reached by suit.
    Stack& jokers = d.foundation(4);
    ASSERT_EQ(jokers.cap.suit, JOKER);
    d.place(d.reserve(0), {{JOKER, 0}});
    const CardList joker = all(d.reserve(0));
    // Every suit must be home, diamonds too (the jokers' foundation once
    // looked at clubs, spades and hearts only).
    for (int suit : {CLUB, SPADE, HEART}) d.place(d.foundation(suit), suitFrom(suit, ACE, KING));
    // Diamonds stop at the Queen, so the jokers must still be refused.
    d.place(d.foundation(DIAMOND), suitFrom(DIAMOND, ACE, QUEEN));
    EXPECT_FALSE(jokers.acceptsCards(&d.reserve(0), joker));
    d.place(d.foundation(DIAMOND), {{DIAMOND, KING}});
    EXPECT_TRUE(jokers.acceptsCards(&d.reserve(0), joker));
    // Per the message, placing the spades' King on a row takes it off its foundation, which must
    // close the jokers' foundation again.
    d.place(d.row(0), {{SPADE, KING}});
    EXPECT_FALSE(jokers.acceptsCards(&d.reserve(0), joker)) << "spades lack their King";

    // A second fresh table keeps the row and free cell checks apart from the full foundations
    // above.
    Dealt r(960);
    r.clear();
    r.place(r.row(0), {{CLUB, 5}});
    r.place(r.reserve(0), {{JOKER, 1}});
    EXPECT_FALSE(r.row(0).acceptsCards(&r.reserve(0), all(r.reserve(0)))) << "a joker onto a row";
    EXPECT_FALSE(r.row(7).acceptsCards(&r.reserve(0), all(r.reserve(0)))) << "a joker into an empty row";
    EXPECT_TRUE(r.reserve(1).acceptsCards(&r.reserve(0), all(r.reserve(0)))) << "a joker into a free cell";
    r.place(r.row(1), {{JOKER, 0}});
    r.place(r.reserve(2), {{HEART, 3}});
    EXPECT_FALSE(r.row(1).acceptsCards(&r.reserve(2), all(r.reserve(2)))) << "a card onto a joker";
}

// Rows 2 to 6 and reserves 1 to 3 are taken, so reserve 0 and row 7 are the only free spaces; row
// 1 holds a Club Ace only to keep it from being empty.
TEST(FreeCellVariants, ObstructionPileMayFillTheOnlyEmptyRow) {
    // One free cell and one empty row: the pick-up limit of four holds, and
    // the empty target does not halve it.
    Dealt d(960);
    d.clear();
    for (int i = 2; i < 7; ++i) d.place(d.row(i), {{HEART, i}});
    for (int i = 1; i < 4; ++i) d.place(d.reserve(i), {{CLUB, 8 + i}});
    d.place(d.row(1), {{CLUB, ACE}});
    // Ranks count from zero, so this is a four-card alternating run from the Ten of diamonds down.
    d.place(d.row(0), {{DIAMOND, 9}, {SPADE, 8}, {DIAMOND, 7}, {SPADE, 6}});
    ASSERT_TRUE(d.row(0).canMoveCards(all(d.row(0))));
    EXPECT_TRUE(d.row(7).acceptsCards(&d.row(0), all(d.row(0))));
    d.place(d.row(0), {{HEART, ACE}});
    d.place(d.row(0), {{CLUB, 5}});
    // The top five cards are the spade down to the club and are neither a run nor within the limit
    // of four, so the pick-up is refused.
    EXPECT_FALSE(d.row(0).canMoveCards(Dealt::top(d.row(0), 5)));
}

TEST(FreeCellVariants, PetalStartsFromTheRankOnTopAndGoesRoundTheCorner) {
    // Several deal numbers, so the check does not rest on one layout: the base rank comes from
    // whatever lands on the first foundation.
    for (const char* number : {"1", "2", "31999", "123456"}) {
        Dealt d(953, number);
        const int base = d.foundation(0).cards.front()->rank;
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(d.foundation(i).cards.size(), 1u);
            EXPECT_EQ(d.foundation(i).cards.front()->rank, base) << number;
            EXPECT_EQ(d.foundation(i).cap.base_rank, base) << number;
        }
        EXPECT_EQ(sizes(d.g().s.reserves), (std::vector<std::size_t>{1, 1, 1, 1}));
    }
    Dealt d(953);
    d.clear();
    // The base rank is forced so the foundation builds 8, 9, ..., KING, and then round the corner
    // to the Ace.
    for (Stack* f : d.g().s.foundations) f->cap.base_rank = 8;
    Stack& hearts = d.foundation(HEART);
    d.place(hearts, suitFrom(HEART, 8, KING));
    d.place(d.reserve(0), {{HEART, ACE}});
    EXPECT_TRUE(hearts.acceptsCards(&d.reserve(0), all(d.reserve(0)))) << "an Ace on the King";
    // After the Ace and the Two, a card of rank 3 skips rank 2 and must be refused.
    d.place(hearts, {{HEART, ACE}, {HEART, 1}});
    d.place(d.reserve(0), {{HEART, 3}});
    EXPECT_FALSE(hearts.acceptsCards(&d.reserve(0), all(d.reserve(0))));
    // The rows do not go round the corner.
    d.place(d.row(0), {{SPADE, ACE}});
    d.place(d.reserve(1), {{DIAMOND, KING}});
    EXPECT_FALSE(d.row(0).acceptsCards(&d.reserve(1), all(d.reserve(1))));
}

TEST(FreeCellVariants, StalactitesBuildsByRankFromItsDealtCards) {
    Dealt d(77);
    // Each foundation's base rank must equal the card dealt to it, as deals differ.
    for (Stack* f : d.g().s.foundations) EXPECT_EQ(f->cap.base_rank, f->cards.front()->rank);
    d.clear();
    d.place(d.foundation(0), {{SPADE, QUEEN}});
    // Setting the base rank by hand replaces the dealt base card the clear removed.
    d.foundation(0).cap.base_rank = QUEEN;
    d.place(d.row(0), {{HEART, 5}, {DIAMOND, KING}});
    d.place(d.row(1), {{CLUB, 4}});
    // A King of a different suit goes on the Queen, so the build is by rank only.
    EXPECT_TRUE(d.foundation(0).acceptsCards(&d.row(0), Dealt::top(d.row(0), 1))) << "any King next";
    EXPECT_FALSE(d.row(1).acceptsCards(&d.row(0), Dealt::top(d.row(0), 1))) << "rows take nothing";
    EXPECT_FALSE(d.row(7).acceptsCards(&d.row(0), Dealt::top(d.row(0), 1))) << "not even when empty";
    d.place(d.foundation(0), {{DIAMOND, KING}});
    d.place(d.row(0), {{CLUB, ACE}});
    // After the King comes any Ace, so Stalactites also goes round the corner.
    EXPECT_TRUE(d.foundation(0).acceptsCards(&d.row(0), Dealt::top(d.row(0), 1))) << "then any Ace";
    d.place(d.foundation(1), {{CLUB, 9}});
    // A foundation's single card is its base, and it may not leave.
    EXPECT_FALSE(d.foundation(1).canMoveCards(all(d.foundation(1)))) << "the base card stays";
}

TEST(FreeCellVariants, SpidercellsSendsAWholeRunHomeWithoutFreeCells) {
    Dealt d(363);
    d.clear();
    // Every free cell and rows 1 to 7 are taken, so there is no free space anywhere.
    for (int i = 0; i < 4; ++i) d.place(d.reserve(i), {{HEART, i}});
    for (int i = 1; i < 8; ++i) d.place(d.row(i), {{SPADE, i}});
    std::vector<C> run;
    // Odd ranks are clubs and even ranks diamonds, giving a King-to-Ace run of alternating colour.
    for (int r = KING; r >= ACE; --r) run.push_back({r % 2 ? CLUB : DIAMOND, r});
    d.place(d.row(0), run);
    const CardList pile = all(d.row(0));
    EXPECT_TRUE(d.row(0).canMoveCards(pile));
    EXPECT_FALSE(d.row(0).canMoveCards(Dealt::top(d.row(0), 12))) << "twelve cards follow the free cells";
    // canDropCards reports the target and how many cards go; all thirteen must go home in one
    // move.
    const auto [to, n] = d.row(0).canDropCards(d.g().s.foundations);
    EXPECT_EQ(to, &d.foundation(0));
    EXPECT_EQ(n, 13);
}

TEST(FreeCellVariants, DealsThatPlaceCardsByRule) {
    // Clink: the Aces of clubs and hearts start the two foundations.
    Dealt clink(394);
    // The comparison is by card pointer, so it checks the very card of that suit and rank.
    EXPECT_EQ(clink.foundation(0).cards.front(), clink.card(CLUB, ACE));
    EXPECT_EQ(clink.foundation(1).cards.front(), clink.card(HEART, ACE));
    // Four Colours: each suit to its own row.
    Dealt four(464);
    for (int suit = 0; suit < 4; ++suit)
        for (const AbstractCard* c : four.row(suit).cards) EXPECT_EQ(c->suit, suit);
    four.place(four.row(4), {{HEART, 3}});
    // A free cell takes only its own suit: the heart goes to the hearts' cell and not the spades'.
    EXPECT_FALSE(four.reserve(SPADE).acceptsCards(&four.row(4), all(four.row(4))));
    EXPECT_TRUE(four.reserve(HEART).acceptsCards(&four.row(4), all(four.row(4))));
    // German FreeCell: each free cell its own suit.
    Dealt german(520);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(german.reserve(i).cap.base_suit, i);
    // Can Can: a free cell gives its card and never takes one.
    Dealt cancan(698);
    Stack& cell = cancan.reserve(0);
    EXPECT_TRUE(cell.canMoveCards(all(cell)));
    // The row is given a card of the same suit and rank as the one the cell held, and the cell
    // must refuse it.
    cancan.place(cancan.row(0), {{cell.cards.back()->suit, cell.cards.back()->rank}});
    EXPECT_FALSE(cell.acceptsCards(&cancan.row(0), Dealt::top(cancan.row(0), 1)));
}

// ------------------------------------------------------- two and three decks

TEST(FreeCellManyDecks, DoubleFreeCellFoundationsTakeTheirSuitTwice) {
    Dealt d(264);
    for (int suit = 0; suit < 4; ++suit) {
        const Stack& f = d.foundation(suit);
        ASSERT_EQ(f.cards.size(), 1u);
        EXPECT_EQ(f.cards.front()->suit, suit);
        EXPECT_EQ(f.cards.front()->rank, ACE);
        // The Ace dealt to each foundation must be the first deck's copy.
        EXPECT_EQ(f.cards.front()->deck, 0);
    }
    d.clear();
    Stack& hearts = d.foundation(HEART);
    d.place(hearts, suitFrom(HEART, ACE, QUEEN));
    // The second deck's Ace of hearts, after the first deck's Queen and King.
    AbstractCard* second_ace = nullptr;
    // The second deck's Ace is found by its deck number, which a placement by suit and rank alone
    // cannot choose.
    for (const auto& c : d.g().cards)
        if (c->suit == HEART && c->rank == ACE && c->deck == 1) second_ace = c.get();
    d.talon().removeCard(second_ace);
    // The card is turned face up by hand before it is put on the row.
    second_ace->showFace();
    d.row(0).addCard(second_ace);
    // With the first deck's hearts up to the Queen, the second Ace must wait until the King is
    // home.
    EXPECT_FALSE(hearts.acceptsCards(&d.row(0), all(d.row(0))));
    d.place(hearts, {{HEART, KING}});
    EXPECT_TRUE(hearts.acceptsCards(&d.row(0), all(d.row(0))));
}

TEST(FreeCellManyDecks, DoubleSeahavenTowersMovesByTheFreeCellsAlone) {
    // The same limit with no empty rows and with three shows that empty rows do not raise it here.
    for (const int empty_rows : {0, 3}) {
        Dealt d(513);
        d.clear();
        // Rows 2 up to the ones left empty get clubs; i % 13 keeps row 13's rank in range.
        for (int i = 2; i < 14 - empty_rows; ++i) d.place(d.row(i), {{CLUB, i % 13}});
        // Reserves 2 to 7 are taken, leaving two free cells, so the limit is three.
        for (int i = 2; i < 8; ++i) d.place(d.reserve(i), {{DIAMOND, i}});
        d.place(d.row(1), {{HEART, 4}});
        // Ranks count from zero: a same-suit run from the Queen down, four cards long.
        d.place(d.row(0), {{SPADE, QUEEN}, {SPADE, JACK}, {SPADE, 9}, {SPADE, 8}});
        EXPECT_TRUE(d.row(0).canMoveCards(Dealt::top(d.row(0), 3))) << empty_rows;
        EXPECT_FALSE(d.row(0).canMoveCards(Dealt::top(d.row(0), 4))) << empty_rows;
    }
    Dealt d(513);
    d.clear();
    d.place(d.reserve(0), {{HEART, QUEEN}});
    // On a cleared table row 0 is empty, and the Queen must still be refused.
    EXPECT_FALSE(d.row(0).acceptsCards(&d.reserve(0), all(d.reserve(0)))) << "a Queen into an empty row";
}

TEST(FreeCellManyDecks, HeadquartersAndLimpopoReserves) {
    Dealt hq(648);
    hq.clear();
    hq.place(hq.row(0), {{CLUB, 9}, {HEART, 8}, {SPADE, 7}});
    // A whole three-card pile from a row goes into an empty reserve.
    EXPECT_TRUE(hq.reserve(0).acceptsCards(&hq.row(0), all(hq.row(0)))) << "a whole pile into an empty reserve";
    hq.place(hq.reserve(1), {{DIAMOND, 3}});
    hq.place(hq.row(1), {{CLUB, 2}});
    EXPECT_FALSE(hq.reserve(1).acceptsCards(&hq.row(1), all(hq.row(1)))) << "onto a reserve's card";
    EXPECT_FALSE(hq.row(2).acceptsCards(&hq.row(1), all(hq.row(1)))) << "into an empty row";
    // A pile taken from a reserve, in any order, goes to a row only as a run.
    hq.place(hq.reserve(2), {{SPADE, 5}, {CLUB, 4}});
    hq.place(hq.row(3), {{HEART, 6}});
    EXPECT_TRUE(hq.reserve(2).canMoveCards(all(hq.reserve(2))));
    EXPECT_FALSE(hq.row(3).acceptsCards(&hq.reserve(2), all(hq.reserve(2))));

    Dealt lp(746);
    lp.clear();
    // Three clubs in the reserve, so one more card is still taken.
    lp.place(lp.reserve(0), {{CLUB, 2}, {CLUB, 3}, {CLUB, 4}});
    lp.place(lp.row(0), {{HEART, 9}});
    EXPECT_TRUE(lp.reserve(0).acceptsCards(&lp.row(0), all(lp.row(0))));
    // The fourth card is placed here; with four in the reserve the fifth is refused.
    lp.place(lp.reserve(0), {{CLUB, 5}});
    EXPECT_FALSE(lp.reserve(0).acceptsCards(&lp.row(0), all(lp.row(0)))) << "a fifth card";
    // Both updates run before the reserve's card count text is read.
    lp.g().updateText();
    lp.reserve(0).updateText();
    EXPECT_EQ(lp.text(lp.reserve(0).texts.ncards), "4");
}

// ------------------------------------------------------------------ solver

using gamestest::adapterOf;
using gamestest::BuiltOrbex;

TEST(FreeCellWithOrbex, BoardTextIsTheDealAndCommandLineTheGame) {
    Played p(8);
    p.deal("ms1");
    const std::string board = adapterOf(*p.game)->calcBoardString();
    // Only the free cell line and the first row line are compared: the end is the second newline.
    EXPECT_EQ(board.substr(0, board.find('\n', board.find('\n') + 1) + 1), "FC: - - - -\nJD KD 2S 4C 3S 6D 6S\n");

    struct Case {
        int id;
        std::vector<std::string> tail;  // after "--max-iters", the limit
    };
    const Case cases[] = {
        {8, {"--decks-num", "1", "--stacks-num", "8", "--freecells-num", "4"}},
        {1901, {"--decks-num", "1", "--stacks-num", "8", "--freecells-num", "0"}},
        {448, {"--decks-num", "2", "--stacks-num", "10", "--freecells-num", "4", "--sequence-move", "unlimited"}},
        {542, {"--decks-num", "1", "--stacks-num", "8", "--freecells-num", "4", "--sequences-are-built-by", "rank",
               "--empty-stacks-filled-by", "kings"}},
        {46, {"--decks-num", "1", "--stacks-num", "8", "--freecells-num", "4", "--empty-stacks-filled-by", "kings"}},
    };
    for (const auto& c : cases) {
        Played g(c.id);
        const auto adapter = adapterOf(*g.game);
        // Only the Orbex adapter builds these arguments, so the cast must succeed before they are
        // read.
        const auto* orbex = dynamic_cast<const Orbex_Hint*>(adapter.get());
        ASSERT_NE(orbex, nullptr);
        const auto args = orbex->solverArguments({4, 19, 0});
        // The tail compared starts two past the flag, after the flag and its limit value.
        const auto at = std::find(args.begin(), args.end(), "--max-iters");
        ASSERT_NE(at, args.end());
        EXPECT_EQ(std::vector<std::string>(at + 2, args.end()), c.tail) << g.game->gameinfo.name;
    }
}

TEST(FreeCellWithOrbex, SolutionsReplayToAWonGame) {
    gamestest::expectSolvedAndWon({{8, "ms1"}, {8, "ms617"}, {8, "ms11981"}, {5, "ms3"}, {1900, "ms2"}, {364, "ms4"},
                                   {953, "3"}, {953, "4"}, {953, "5"}, {513, "1"}, {513, "2"}}, 200000);
}

// Petal's board counts ranks from its base card, so the solver lets a row go
// round the corner where the table's rows do not: the first move the table
// refuses ends the replay, and nothing else is played.
TEST(FreeCellWithOrbex, PetalReplayStopsAtAMoveTheTableRefuses) {
    BuiltOrbex built;
    Played p(953);
    p.deal("6");
    std::shared_ptr<Base_Solver_Hint> adapter = adapterOf(*p.game);
    // The search limit for this deal.
    adapter->config({.max_iters = 200000});
    adapter->computeHints();
    ASSERT_EQ(adapter->solver_state, "solved");
    // Installing the adapter as the game's solver is what the demo below plays from.
    p.game->solver = adapter;
    GameDemo demo{.level = 3, .sleep = 0};
    int played = 0;
    // At most 2000 moves; a move that reports done ends the loop, and every other move must change
    // the cards.
    for (; played < 2000; ++played) {
        const std::string before = testing_cards::cardsDump(*p.game);
        const int done = p.game->playOneDemoMove(demo);
        p.game->finishMove();
        // Hints are cleared after each move so no earlier list carries into the next move.
        p.game->hints.list.reset();
        if (done) break;
        ASSERT_NE(testing_cards::cardsDump(*p.game), before);
    }
    // The replay must stop short of a win, and before the cap, at the first refused move.
    EXPECT_FALSE(p.game->isGameWon());
    EXPECT_LT(played, 2000);
}

TEST(FreeCellWithOrbex, UnsolvableDealIsReportedSo) {
    BuiltOrbex built;
    Played p(8);
    p.deal("ms11982");
    auto adapter = adapterOf(*p.game);
    adapter->config({.max_iters = 1000000});
    adapter->computeHints();
    EXPECT_EQ(adapter->solver_state, "unsolved");
    // An unsolved search leaves no hints to play.
    EXPECT_EQ(adapter->getHints(), nullptr);
}

TEST(FreeCellWithOrbex, AnExportedBoardImportsToTheSamePosition) {
    for (const int id : {8, 1900, 448}) {
        Played p(id);
        p.deal("5678");
        Game& g = *p.game;
        // Some cards home and in the free cells, taken from the rows' tops.
        Stack* diamonds = *std::find_if(g.s.foundations.begin(), g.s.foundations.end(),
                                        [](const Stack* f) { return f->cap.suit == DIAMOND; });
        p.place(*diamonds, {{DIAMOND, ACE}, {DIAMOND, 1}});
        // Every other reserve, from index 1, gets the top card's suit and rank of the row with the
        // same index, so the export has cells both full and empty.
        for (std::size_t i = 1; i < g.s.reserves.size(); i += 2) {
            if (!g.s.reserves[i]->cards.empty()) continue;
            Stack& from = *g.s.rows[i];
            const AbstractCard* c = from.cards.back();
            p.place(*g.s.reserves[i], {{c->suit, c->rank}});
        }
        const auto adapter = adapterOf(g);
        const std::string board = adapter->exportBoardString();
        const std::string before = testing_cards::cardsDump(g);
        std::istringstream in(board);
        // Importing into the same game must restore exactly the dump taken after the export.
        adapter->importFile(in, g);
        EXPECT_EQ(testing_cards::cardsDump(g), before) << g.gameinfo.name << "\n" << board;
    }
}

TEST(FreeCellWithOrbex, FreeCellLineFillsTheNamedCells) {
    Played p(8);
    p.deal("1");
    Game& g = *p.game;
    // Three entries in the cell line, the middle one filled, while the game has four reserves.
    std::string board = "FC: - 5H -\n";
    for (int suit : {CLUB, SPADE, HEART, DIAMOND}) {
        for (int rank = ACE; rank <= KING; ++rank) {
            // The Five of hearts is in the cell line, so its row lists it nowhere.
            if (suit == HEART && rank == 4) continue;
            // Each suit's line runs Ace to King, with a newline after the King and spaces between.
            board += std::string{"A23456789TJQK"[rank], "CSHD"[suit]} + (rank == KING ? "\n" : " ");
        }
    }
    std::istringstream in(board);
    adapterOf(g)->importFile(in, g);
    // Only the second cell is filled; the fourth, not named in the line, stays empty.
    EXPECT_EQ(sizes(g.s.reserves), (std::vector<std::size_t>{0, 1, 0, 0}));
    EXPECT_EQ(g.s.reserves[1]->cards.back()->suit, HEART);
    // One row per suit line, hearts one card short, and the last four rows empty.
    EXPECT_EQ(sizes(g.s.rows), (std::vector<std::size_t>{13, 13, 12, 13, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace test_freecell
}  // namespace tavro

namespace tavro {
namespace test_freecell {
namespace {

// The demonstration's win rate, for the family's closing note: run with
// --gtest_also_run_disabled_tests.
TEST(FreeCellKinDemo, DISABLED_WinRates) {
    // The ids are the registration table's rows from Obstruction on, in the same order.
    gamestest::printDemoWinRates("960 953 77 363 394 464 520 698 264 265 813 451 509 513 648 746");
}

}  // namespace
}  // namespace test_freecell
}  // namespace tavro
