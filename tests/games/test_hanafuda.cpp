// The Hanafuda games on the headless front end: registrations, the loose and
// strict month sequences, the foundation and row kinds, Gaji's base cards,
// Matsu Kiri's drop of whole months, the Flower Clock's hours and the
// foundation texts of Pagoda and Great Wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "../support/tempdir.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can hand the family's registration function to the gamestest helpers.
void registerHanafudaGames(GameManager& gm);

namespace {

using gamestest::Bare;
using testing_cards::C;

// Months are suit indices in the calendar order that the Queue test's name list also uses, so
// Willow is 10 and Paulownia 11; the other months appear in the tests as bare numbers.
constexpr int PINE = 0, PLUM = 1, CHERRY_MONTH = 2, WILLOW = 10, PAULOWNIA = 11;

TEST(HanafudaFamily, RegistersItsGames) {
    using namespace GI;
    // H is shorthand for the family's game type; the open games add GT_OPEN to it.
    const int H = GT_HANAFUDA;
    // Each entry gives the id, the name, the short name, the type flags, the number of decks, the
    // skill level and the alternate names, and some entries end with one more value; the ids match
    // the ones the later tests build games from, such as 12345 for Oonsoo and 12367 for Oonsoo
    // Strict.
    gamestest::expectRegistrations(
        registerHanafudaGames,
        {
            {12345, "Oonsoo", "Oonsoo", H, 1, SL_MOSTLY_SKILL, {}},
            {12346, "MatsuKiri", "MatsuKiri", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12372, "MatsuKiri Strict", "MatsuKiriStrict", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12347, "Gaji", "Gaji", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12348, "Flower Clock", "FlowerClock", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12349, "Pagoda", "Pagoda", H, 2, SL_BALANCED, {}},
            {12350, "Samuri", "Samuri", H, 1, SL_BALANCED, {}},
            {12351, "Great Wall", "GreatWall", H, 4, SL_MOSTLY_SKILL, {}},
            {12352, "Hanafuda Four Winds", "FourWinds", H, 1, SL_MOSTLY_SKILL, {}, 1},
            {12353, "Sumo", "Sumo", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12354, "Big Sumo", "BigSumo", H | GT_OPEN, 2, SL_MOSTLY_SKILL, {}},
            {12355, "Little Easy", "LittleEasy", H, 1, SL_BALANCED, {}, -1},
            {12356, "Big Easy", "BigEasy", H, 2, SL_BALANCED, {}, -1},
            {12357, "Easy Supreme", "EasySupreme", H, 4, SL_BALANCED, {}, -1},
            {12358, "Just For Fun", "JustForFun", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12359, "Firecracker", "Firecracker", H | GT_OPEN, 1, SL_BALANCED, {}},
            {12360, "Easy x One", "EasyX1", H, 1, SL_BALANCED, {}, 1},
            {12361, "Relax", "Relax", H, 1, SL_BALANCED, {}, 1},
            {12362, "Double Samuri", "DoubleSamuri", H, 2, SL_BALANCED, {}},
            {12363, "Super Samuri", "SuperSamuri", H, 4, SL_BALANCED, {}},
            {12364, "Double Your Fun", "DoubleYourFun", H | GT_OPEN, 2, SL_MOSTLY_SKILL, {}},
            {12365, "Cherry Bomb", "CherryBomb", H | GT_OPEN, 2, SL_BALANCED, {}},
            {12366, "Oonsoo Too", "OonsooToo", H, 1, SL_MOSTLY_SKILL, {}},
            {12367, "Oonsoo Strict", "OonsooStrict", H, 1, SL_MOSTLY_SKILL, {}},
            {12368, "Oonsoo Open", "OonsooOpen", H, 1, SL_MOSTLY_SKILL, {}},
            {12379, "Oonsoo Times Two", "OonsooTimesTwo", H, 2, SL_MOSTLY_SKILL, {}},
            {12369, "Paulownia", "Paulownia", H, 1, SL_BALANCED, {}, -1},
            {12370, "Lesser Queue", "LesserQueue", H, 2, SL_BALANCED, {}, 2},
            {12371, "Greater Queue", "GreaterQueue", H, 4, SL_BALANCED, {}, 2},
            {12373, "Japanese Garden", "JapaneseGarden", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12374, "Japanese Garden II", "JapaneseGardenII", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12375, "Six Sages", "SixSages", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12376, "Six Tengus", "SixTengus", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12377, "Japanese Garden III", "JapaneseGardenIII", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12378, "Hanafuda Four Seasons", "HanafudaFourSeasons", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12380, "Eularia", "Eularia", H, 1, SL_BALANCED, {}, -1},
            {12381, "Peony", "Peony", H, 1, SL_BALANCED, {}, -1},
            {12382, "Iris", "Iris", H, 1, SL_BALANCED, {}},
            {12383, "Pine", "Pine", H, 1, SL_BALANCED, {}},
            {12384, "Wisteria", "Wisteria", H | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
            {12385, "Flower Arrangement", "FlowerArrangement", H, 2, SL_BALANCED, {}},
        });
    // Checks that each game the family registers has a rules page.
    gamestest::expectRulesPages({registerHanafudaGames});
    // Great Wall's deck comes from the registry, beyond the registration table: 12 months × 4
    // ranks = 48 cards a deck, and 4 decks × 48 = 192.
    const GameInfo* gi = gamestest::builtinGames().get(12351);
    EXPECT_EQ(gi->ncards, 192);
    EXPECT_EQ(gi->category, GI::GC_HANAFUDA);
    EXPECT_EQ(gi->suits.size(), 12u);
    EXPECT_EQ(gi->ranks.size(), 4u);
    // Oonsoo alone among these is checked for the popular flag in its game flags.
    EXPECT_TRUE(gamestest::builtinGames().get(12345)->si.game_flags & GI::GT_POPULAR);
}

// A run of one month laid on an empty row: which orders each rule lets in.
TEST(HanafudaRows, LooseAndStrictSequences) {
    // One case is a run of a single month laid on row 0, which should go to the empty row 1 only
    // if the game's rule allows it.
    struct Case {
        int game;  // Oonsoo (loose) or Oonsoo Strict
        int month;
        std::vector<int> ranks;
        bool accepted;
    };
    // The loose rule lets 0, 1, 3, 2 through for Pine but not for Willow, and no game lets 0, 2,
    // 1, 3 through; Oonsoo Strict (12367) wants 0, 1, 2, 3 exactly.
    const Case cases[] = {
        {12345, PINE, {0, 1, 2, 3}, true},   {12345, PINE, {0, 1, 3, 2}, true},
        {12345, WILLOW, {0, 1, 3, 2}, false}, {12345, PINE, {0, 2, 1, 3}, false},
        {12367, PINE, {0, 1, 2, 3}, true},   {12367, PINE, {0, 1, 3, 2}, false},
        {12345, PINE, {1, 2, 3}, false},     // an empty row starts at rank 0
        {12368, PINE, {1, 3, 2}, true},      // ... except in Oonsoo Open
    };
    for (const Case& c : cases) {
        // A fresh board for each case, so no case sees another's cards.
        Bare b(c.game);
        std::vector<C> run;
        for (int r : c.ranks) run.push_back({c.month, r});
        b.place(b.row(0), run);
        // The pile is the whole run just placed, taken from the top of row 0.
        const CardList pile = b.top(b.row(0), run.size());
        // Both sides must agree: row 0 must let the run go, and the empty row 1 must take it from
        // row 0; because of the && the second check runs only when the first holds.
        EXPECT_EQ(b.row(0).canMoveCards(pile) && b.row(1).acceptsCards(&b.row(0), pile), c.accepted)
            << c.game << " month " << c.month << " run of " << run.size();
    }
    // On a card the next one of its month; a card of another month never.
    Bare b(12345);
    // With numbers, moves names rows by index and only asks whether the move is allowed; the board
    // stays as placed.
    b.place(b.row(0), {{PINE, 0}, {PINE, 1}});
    b.place(b.row(1), {{PINE, 3}});
    b.place(b.row(2), {{PLUM, 2}});
    // Pine 3 may go on Pine 1 because the loose order lets 3 come straight after 1.
    EXPECT_TRUE(b.moves(1, 0, 1));
    EXPECT_FALSE(b.moves(2, 0, 1));
}

TEST(HanafudaFoundations, BuildingRules) {
    {  // Pagoda: a month of two decks sets and rises again, then takes nothing.
        Bare b(12349);
        // The foundation index is the month here, so this is Pine's foundation.
        Stack& f = b.foundation(PINE);
        // One deck's Pine set down from rank 3 to rank 0; the reserves then hold the second deck's
        // first two Pine cards.
        b.place(f, {{PINE, 3}, {PINE, 2}, {PINE, 1}, {PINE, 0}});
        b.place(b.reserve(0), {{PINE, 0}});
        b.place(b.reserve(1), {{PINE, 1}});
        // The reserves are numbered stacks, so this form of moves takes the stacks themselves.
        EXPECT_FALSE(b.moves(b.reserve(1), f, 1)) << "the other deck's rank 0 first";
        b.play(b.reserve(0), f);
        EXPECT_TRUE(b.moves(b.reserve(1), f, 1)) << "then rising";
        b.place(b.reserve(2), {{PLUM, 3}});
        EXPECT_FALSE(b.moves(b.reserve(2), f, 1)) << "only its own month";
    }
    {  // Great Wall: Pine follows Paulownia again.
        Bare b(12351);
        // Great Wall's foundation 0 holds rank-0 cards, one month after another, as the foundation
        // texts test below shows.
        Stack& f = b.foundation(0);
        b.place(b.row(0), {{PLUM, 0}});
        EXPECT_FALSE(b.moves(b.row(0), f, 1)) << "an empty foundation starts with Pine";
        // Paulownia is the last month, so the next card after it is Pine again.
        b.place(f, {{PAULOWNIA, 0}});
        b.place(b.row(1), {{PINE, 0}});
        b.place(b.row(2), {{PINE, 1}});
        EXPECT_TRUE(b.moves(b.row(1), f, 1));
        EXPECT_FALSE(b.moves(b.row(2), f, 1)) << "only its rank";
    }
    {  // Four Winds: Pine to Paulownia once, no wrap.
        Bare b(12352);
        Stack& f = b.foundation(1);
        // Foundation 1 has reached Paulownia's rank-1 card; Pine may not follow it, because the
        // months do not wrap.
        b.place(f, {{PAULOWNIA, 1}});
        b.place(b.row(0), {{PINE, 1}});
        EXPECT_FALSE(b.moves(b.row(0), f, 1));
        // The row's top card is handed straight to the foundation to ask whether rank 1 fits on
        // the rank-0 foundation.
        EXPECT_FALSE(b.foundation(0).acceptsCards(&b.row(0), {b.row(0).cards.back()})) << "rank 0 only there";
    }
    {  // Flower Clock: any month at any hour, from its rank-3 card down.
        Bare b(12348);
        // Plum 3 lies on top of Plum 2, so only the top card can leave; foundation 0 is Pine's
        // hour, yet it still takes Plum 3.
        b.place(b.row(0), {{PLUM, 2}, {PLUM, 3}});
        EXPECT_FALSE(b.moves(b.row(0), b.foundation(0), 2));
        // The move itself is allowed at any hour; FlowerClock's win test below shows that a month
        // is counted only at its own hour.
        EXPECT_TRUE(b.moves(b.row(0), b.foundation(0), 1));
    }
}

TEST(HanafudaRows, KindsThatDifferFromTheSequence) {
    {  // Gaji: the Willow rank-3 card goes on anything and takes anything, but opens no row.
        Bare b(12347);
        b.place(b.row(0), {{PINE, 0}});
        b.place(b.row(1), {{WILLOW, 3}});
        b.place(b.row(2), {{PLUM, 2}});
        // Willow 3 goes onto Pine 0; since moves only asks, row 1 still holds Willow 3 for the
        // next check.
        EXPECT_TRUE(b.moves(1, 0, 1));
        EXPECT_TRUE(b.moves(2, 1, 1));
        // Plum 2 does not go on Pine 0 unless the wild Willow card lies between them.
        EXPECT_FALSE(b.moves(2, 0, 1));
        EXPECT_FALSE(b.moves(1, 3, 1)) << "an empty row takes rank 0";
    }
    {  // Great Wall: a rank up in any month, or the same rank of the month before.
        Bare b(12351);
        // Plum 0 is the target for every check below.
        b.place(b.row(0), {{PLUM, 0}});
        b.place(b.row(1), {{PAULOWNIA, 1}});
        b.place(b.row(2), {{PINE, 0}});
        b.place(b.row(3), {{PAULOWNIA, 0}});
        // Paulownia 1 is one rank above Plum 0, and for that the month does not matter.
        EXPECT_TRUE(b.moves(1, 0, 1));
        // Pine 0 has the same rank as Plum 0 and is the month before Plum, so it fits.
        EXPECT_TRUE(b.moves(2, 0, 1)) << "Pine before Plum";
        // Paulownia 0 has the same rank but is not the month before Plum, so it is refused.
        EXPECT_FALSE(b.moves(3, 0, 1));
    }
    {  // Four Winds: three cards of one rank at most, each of the month before, one at a time.
        Bare b(12352);
        // Three rank-2 cards of months 5, 4 and 3, each one the month before the card below it.
        b.place(b.row(0), {{5, 2}, {4, 2}, {3, 2}});
        b.place(b.row(1), {{2, 2}});
        b.place(b.row(2), {{8, 1}, {7, 1}});
        // Month 2 comes right before month 3, but the row already holds three cards of rank 2.
        EXPECT_FALSE(b.moves(1, 0, 1));
        // Row 3 is empty; the two cards of rank 1 may go there only one at a time.
        EXPECT_FALSE(b.moves(2, 3, 2));
        EXPECT_TRUE(b.moves(2, 3, 1));
    }
}

TEST(MatsuKiri, WholeMonthsDropInOrder) {
    Bare b(12346);
    Stack& f = b.foundation(0);
    // Plum lies in the loose order 0, 1, 3, 2, Pine in the full order, and month 2 has only ranks
    // 1 to 3.
    b.place(b.row(0), {{PLUM, 0}, {PLUM, 1}, {PLUM, 3}, {PLUM, 2}});
    b.place(b.row(1), {{PINE, 0}, {PINE, 1}, {PINE, 2}, {PINE, 3}});
    b.place(b.row(2), {{2, 1}, {2, 2}, {2, 3}});
    // canDropCards returns the target stack and a card count, with a null stack when nothing can
    // drop.
    EXPECT_EQ(b.row(0).canDropCards(b.g().s.foundations).first, nullptr) << "Plum waits for Pine";
    EXPECT_EQ(b.row(2).canDropCards(b.g().s.foundations).first, nullptr) << "three cards never drop";
    // The whole Pine month, four cards, drops onto foundation 0.
    EXPECT_EQ(b.row(1).canDropCards(b.g().s.foundations), (std::pair<Stack*, int>{&f, 4}));
    // Moving only three of the Pine cards is refused: a month goes home whole.
    EXPECT_FALSE(b.moves(b.row(1), f, 3));
    b.play(b.row(1), f, 4);
    // Once Pine is home, Plum drops in its loose order, 0, 1, 3, 2.
    EXPECT_EQ(b.row(0).canDropCards(b.g().s.foundations), (std::pair<Stack*, int>{&f, 4})) << "loose";

    Bare strict(12372);
    strict.place(strict.row(0), {{PINE, 0}, {PINE, 1}});
    strict.place(strict.row(1), {{PINE, 3}});
    // Matsu Kiri Strict's rows refuse Pine 3 on Pine 1, which loose Matsu Kiri accepts in the
    // check that follows.
    EXPECT_FALSE(strict.moves(1, 0, 1)) << "the strict rows want rank 2 on 1";
    Bare loose(12346);
    loose.place(loose.row(0), {{PINE, 0}, {PINE, 1}});
    loose.place(loose.row(1), {{PINE, 3}});
    EXPECT_TRUE(loose.moves(1, 0, 1));
}

TEST(Gaji, BaseCardsAreOnePerRankAndNeverTheWillowWildCard) {
    // Several deal seeds, so that the base cards are checked across different shuffles.
    for (const char* deal : {"1", "2", "3", "123456", "99"}) {
        gamestest::Dealt d(12347, deal);
        for (int r = 0; r < 4; ++r) {
            // Each of the four foundations holds exactly one card at the start, and its rank
            // matches the foundation's index.
            ASSERT_EQ(d.foundation(r).cards.size(), 1u);
            const AbstractCard* c = d.foundation(r).cards.front();
            EXPECT_EQ(c->rank, r) << deal;
            // The base card may be any month except the wild Willow rank-3 card.
            EXPECT_FALSE(c->suit == WILLOW && c->rank == 3) << deal;
        }
        // The base card on foundation 0 cannot be moved off.
        EXPECT_FALSE(d.foundation(0).canMoveCards({d.foundation(0).cards.back()})) << "the base card stays";
    }
}

TEST(FlowerClock, EveryMonthAtItsHourAndNoAutomaticDrops) {
    Bare b(12348);
    for (int m = 0; m < 12; ++m)
        b.place(b.foundation(m == 0 ? 1 : m == 1 ? 0 : m), {{m, 3}, {m, 2}, {m, 1}, {m, 0}});
    EXPECT_FALSE(b.g().isGameWon()) << "Pine at Plum's hour";
    Bare w(12348);
    for (int m = 0; m < 12; ++m) w.place(w.foundation(m), {{m, 3}, {m, 2}, {m, 1}, {m, 0}});
    EXPECT_TRUE(w.g().isGameWon());
    // Even a won board offers no automatic drops in Flower Clock.
    EXPECT_TRUE(w.g().getAutoStacks(nullptr).drop.empty());
}

TEST(Oonsoo, WonOnlyWithTheTalonOutAndEveryRowAMonth) {
    Bare b(12345);
    for (int m = 0; m < 12; ++m)
        b.place(b.row(m), m == WILLOW ? std::vector<C>{{m, 0}, {m, 1}, {m, 2}, {m, 3}}
                                      : std::vector<C>{{m, 0}, {m, 1}, {m, 3}, {m, 2}});
    EXPECT_TRUE(b.g().isGameWon()) << "the loose rule, Willow strict";
    Bare s(12367);
    for (int m = 0; m < 12; ++m) s.place(s.row(m), {{m, 0}, {m, 1}, {m, 3}, {m, 2}});
    EXPECT_FALSE(s.g().isGameWon()) << "the strict rule wants 0, 1, 2, 3";
    // The default deal leaves cards in the talon, so the game cannot be won straight after
    // dealing.
    gamestest::Dealt d(12345);
    EXPECT_FALSE(d.g().isGameWon());
    // After one deal from the talon, 12 cards are still in it.
    d.talon().dealCards();
    EXPECT_EQ(d.talon().cards.size(), 12u);
}

TEST(Hanafuda, FoundationTexts) {
    gamestest::Dealt p(12349);
    Stack& f = p.foundation(0);
    // After a deal, Pagoda's first foundation shows the name of its month.
    EXPECT_EQ(p.text(f.texts.misc), "Pine");
    // Clears the dealt game before the bare one is built.
    p.clear();
    gamestest::Bare b(12349);
    Stack& g = b.foundation(0);
    // n takes the first n cards of the Pine order below: n = 5 gives 3, 2, 1, 0, 0, so one deck's
    // Pine set down plus the other deck's rank-0 card.
    for (const auto& [n, want] : std::vector<std::pair<int, std::string>>{{1, "Rising"}, {4, "Rising"}, {5, "Setting"}, {8, "Pine"}}) {
        b.clear();
        std::vector<C> cs;
        const int ranks[] = {3, 2, 1, 0, 0, 1, 2, 3};
        for (int i = 0; i < n; ++i) cs.push_back({PINE, ranks[i]});
        b.place(g, cs);
        // The texts are only read after updateText has run, so it is called after each placement.
        b.g().updateText();
        EXPECT_EQ(b.text(g.texts.misc), want) << n;
    }
    gamestest::Bare w(12351);
    // n rank-0 cards in month order: 12 cards give one full year, 36 give three years, 48 give all
    // four decks, and 11 give no text.
    for (const auto& [n, want] : std::vector<std::pair<int, std::string>>{{11, ""}, {12, "1st Deck"}, {36, "3rd Deck"}, {48, "Filled"}}) {
        w.clear();
        std::vector<C> cs;
        // i % 12 cycles the months, so card 12 is Pine again.
        for (int i = 0; i < n; ++i) cs.push_back({i % 12, 0});
        w.place(w.foundation(0), cs);
        w.g().updateText();
        EXPECT_EQ(w.text(w.foundation(0).texts.misc), want) << n;
    }
}

// The Queue games: free cells for the waste only, cells refilled from the
// braid in the same move, and foundations that follow the year either way
// from the base card's month, which a saved game keeps.
TEST(Queue, CellsFreeCellsAndTheWayRoundTheYear) {
    gamestest::Dealt d(12370);
    Game& g = d.g();
    Stack* braid = nullptr;
    // The braid is found by its class name, since the tests have no direct handle on it.
    for (Stack* st : g.allstacks)
        if (st->className() == "Queue_BraidStack") braid = st;
    ASSERT_NE(braid, nullptr);
    // A freshly dealt Lesser Queue braid holds 20 cards.
    EXPECT_EQ(braid->cards.size(), 20u);
    const AbstractCard* base = nullptr;
    // Takes the first card of the last non-empty foundation as the base card.
    for (const Stack* f : g.s.foundations)
        if (!f->cards.empty()) base = f->cards.front();
    ASSERT_NE(base, nullptr);
    // The base card's foundation is 2 × its rank, so rank 1 goes on foundation 2.
    EXPECT_EQ(d.foundation(2 * base->rank).cards.size(), 1u);
    const std::vector<std::string> months = {"Pine", "Plum", "Cherry", "Wisteria", "Iris", "Peony", "Bush Clover",
                                             "Eularia", "Chrysanthemum", "Maple", "Willow", "Paulownia"};
    // The game's info text names the base card's month; the list is indexed by suit.
    EXPECT_EQ(d.text(g.texts.info), months[static_cast<size_t>(base->suit)]);

    Stack& cell = d.row(0);
    // The free cell is the last of the rows.
    Stack& free_cell = *g.s.rows.back();
    ASSERT_EQ(cell.className(), "Queue_RowStack");
    ASSERT_EQ(free_cell.className(), "Queue_ReserveStack");
    // Takes the top card off a stack face down onto the talon, so that stack ends up one card
    // shorter without a move being recorded.
    const auto toTalon = [&](Stack& st) {
        AbstractCard* c = st.removeCard();
        c->showBack();
        d.talon().addCard(c);
    };
    toTalon(free_cell);
    // The free cell takes a card from the waste only, never from the braid or from a cell.
    EXPECT_FALSE(free_cell.acceptsCards(braid, {braid->cards.back()}));
    EXPECT_FALSE(free_cell.acceptsCards(&cell, {cell.cards.back()}));
    EXPECT_TRUE(free_cell.acceptsCards(&d.waste(), {d.waste().cards.back()}));

    // Emptying a cell takes the braid's next card in the same move.
    Stack& other_cell = d.row(1);
    ASSERT_EQ(other_cell.className(), "Queue_RowStack");
    toTalon(other_cell);
    const AbstractCard* next = braid->cards.back();
    // Checks that moving the card and refilling from the braid count as a single move.
    const int index = g.moves.index;
    ASSERT_TRUE(other_cell.acceptsCards(&cell, {cell.cards.back()}));
    // Moving the cell's only card empties it, and the braid's top card takes its place.
    cell.playMoveMove(1, other_cell);
    EXPECT_EQ(cell.cards.back(), next);
    EXPECT_EQ(braid->cards.size(), 19u);
    EXPECT_EQ(g.moves.index, index + 1);
    // Undo returns the refilled card to the braid as well.
    g.undo();
    EXPECT_EQ(braid->cards.size(), 20u);
    EXPECT_EQ(braid->cards.back(), next);

    testing_support::TempDir tmp;
    const std::string file = tmp / "queue.tavro";
    ASSERT_TRUE(g.saveGame(file));
    // The saved game is loaded over a game dealt from another seed, so the base month must come
    // from the file.
    gamestest::Dealt loaded(12370, "7");
    loaded.game->loadGame(file);
    for (const Stack* f : loaded.game->s.foundations) EXPECT_EQ(f->cap.base_suit, base->suit);
    EXPECT_EQ(loaded.text(loaded.game->texts.info), months[static_cast<size_t>(base->suit)]);

    // No way fixed yet: Paulownia takes Pine or Willow; then Pine to Plum fixes it for all.
    Bare b(12370);
    // Every foundation is given Paulownia as its base month by hand, which a bare board does not
    // set.
    for (Stack* f : b.g().s.foundations) f->cap.base_suit = PAULOWNIA;
    b.place(b.foundation(0), {{PAULOWNIA, 0}});
    b.place(b.waste(), {{WILLOW, 0}});
    // With no direction fixed yet, Paulownia takes Willow (going back) or Pine (going round the
    // year).
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(0), 1));
    b.place(b.waste(), {{PINE, 0}});
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(0), 1));
    // Playing Pine onto Paulownia fixes the ascending direction for every foundation.
    b.play(b.waste(), b.foundation(0));
    b.place(b.foundation(2), {{PAULOWNIA, 1}});
    b.place(b.waste(), {{WILLOW, 1}});
    EXPECT_FALSE(b.moves(b.waste(), b.foundation(2), 1)) << "ascending now";
    b.place(b.waste(), {{PINE, 1}});
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(2), 1)) << "round the year";
    // Refreshes the texts now that a direction is fixed; nothing is asserted on them.
    b.g().updateText();
}

TEST(JapaneseGarden, FreeCellsAndRowsOfTheGardens) {
    Bare jg(12373);
    jg.place(jg.reserve(0), {{PINE, 0}});
    // Playing the card out leaves free cell 0 empty.
    jg.play(jg.reserve(0), jg.row(0));
    jg.place(jg.row(1), {{PLUM, 2}});
    EXPECT_FALSE(jg.moves(jg.row(1), jg.reserve(0), 1)) << "an emptied free cell takes nothing";
    // Plum 2 is two ranks above Pine 0.
    EXPECT_FALSE(jg.moves(jg.row(1), jg.row(0), 1)) << "one rank up only";

    Bare sages(12375);
    sages.place(sages.row(0), {{PLUM, 2}});
    // Six Sages (12375) differs here from Japanese Garden, whose emptied cell takes nothing.
    EXPECT_TRUE(sages.moves(sages.row(0), sages.reserve(0), 1)) << "Six Sages' free cell takes any card";

    Bare ii(12374);
    ii.place(ii.reserve(0), {{PINE, 1}});
    ii.place(ii.reserve(1), {{PINE, 3}});
    ii.place(ii.row(0), {{PLUM, 0}});
    ii.place(ii.row(1), {{CHERRY_MONTH, 1}});
    // Pine 1 is one rank above Plum 0, yet it is refused because it comes from a free cell.
    EXPECT_FALSE(ii.moves(ii.reserve(0), ii.row(0), 1)) << "rows take cards from rows only";
    EXPECT_TRUE(ii.moves(ii.row(1), ii.row(0), 1));
    // Pine 3 from a free cell goes onto Pine's foundation.
    EXPECT_TRUE(ii.moves(ii.reserve(1), ii.foundation(PINE), 1)) << "a free cell's card goes home";

    Bare tengus(12376);
    tengus.place(tengus.row(0), {{PINE, 0}});
    // Plum 1 and Cherry 2 rise one rank each above Pine 0, so both cards move as a pair.
    tengus.place(tengus.row(1), {{PLUM, 1}, {CHERRY_MONTH, 2}});
    // Plum 2 then Pine 1 falls instead of rising, so the pair is refused.
    tengus.place(tengus.row(2), {{PLUM, 2}, {PINE, 1}});
    EXPECT_TRUE(tengus.moves(1, 0, 2)) << "two cards rising one rank";
    EXPECT_FALSE(tengus.moves(2, 0, 2));
}

TEST(HanafudaFourSeasons, EveryMonthInItsOwnRow) {
    for (const int shift : {0, 1}) {
        Bare b(12378);
        // With shift 1, each month sits in the next row, and Paulownia wraps to row 0.
        for (int m = 0; m < 12; ++m) b.place(b.row((m + shift) % 12), {{m, 0}, {m, 1}, {m, 2}, {m, 3}});
        EXPECT_EQ(b.g().isGameWon(), shift == 0);
    }
}

TEST(Wisteria, EveryRankZeroStartsARowAndAnEmptiedRowStaysEmpty) {
    for (const char* deal : {"1", "2", "123456"}) {
        gamestest::Dealt d(12384, deal);
        for (std::size_t i = 0; i < d.g().s.rows.size(); ++i) {
            const CardList& cs = d.row(static_cast<int>(i)).cards;
            // Past the first card of any row, no card has rank 0.
            for (std::size_t k = 1; k < cs.size(); ++k) EXPECT_NE(cs[k]->rank, 0) << deal << " row " << i;
            // Every row but the first that holds cards starts with a rank-0 card.
            if (i > 0 && !cs.empty()) {
                EXPECT_EQ(cs.front()->rank, 0) << deal << " row " << i;
            }
        }
    }
    Bare b(12384);
    b.place(b.row(1), {{PINE, 0}});
    // Row 0 starts empty on a bare board and refuses Pine 0.
    EXPECT_FALSE(b.moves(1, 0, 1));
}

TEST(FlowerArrangement, TableauxRowsAndTheRefill) {
    Bare b(12385);
    // The tableaux are the first stacks created, so allstacks indexes them directly.
    const auto tableau = [&](int i) -> Stack& { return *b.g().allstacks.at(static_cast<size_t>(i)); };
    b.place(tableau(0), {{PLUM, 3}});
    // Month 6's rank-3 card takes tableau 1.
    b.place(tableau(1), {{6, 3}});
    b.place(b.row(0), {{PLUM, 2}});
    b.place(b.row(1), {{PINE, 2}});
    b.place(b.row(2), {{3, 3}});
    b.place(b.row(3), {{4, 3}});
    // Plum 2 fits on Plum 3, which is its own month.
    EXPECT_TRUE(b.moves(b.row(0), tableau(0), 1));
    EXPECT_FALSE(b.moves(b.row(1), tableau(0), 1)) << "its own month only";
    EXPECT_FALSE(b.moves(b.row(2), tableau(1), 1)) << "a card of another line blocks the tableau";
    // Month 3 goes on the empty tableau 2 but not on tableau 1, which holds month 6.
    EXPECT_TRUE(b.moves(b.row(2), tableau(2), 1));
    EXPECT_FALSE(b.moves(b.row(3), tableau(2), 1)) << "Iris belongs to the second line";
    // Month 4 is refused on tableau 2 and taken by tableau 8.
    EXPECT_TRUE(b.moves(b.row(3), tableau(8), 1));
    // A bare board still holds cards in its talon, so the empty row 4 refuses Plum 2.
    EXPECT_FALSE(b.moves(b.row(0), b.row(4), 1)) << "no row takes a card while the talon holds cards";

    // An emptied row gets the talon's next card in the same move.
    const AbstractCard* next = b.talon().cards.back();
    const int index = b.g().moves.index;
    // Row 2's only card leaves, and the talon's top card replaces it face up.
    b.play(b.row(2), tableau(2));
    EXPECT_EQ(b.row(2).cards.size(), 1u);
    EXPECT_EQ(b.row(2).cards.back(), next);
    EXPECT_TRUE(next->face_up);
    EXPECT_EQ(b.g().moves.index, index + 1);
    b.g().undo();
    EXPECT_EQ(b.talon().cards.back(), next);
    // Undo puts back row 2's month-3 card and the talon card.
    EXPECT_EQ(b.row(2).cards.back()->suit, 3);

    while (!b.talon().cards.empty()) tableau(23).addCard(b.talon().removeCard());
    EXPECT_TRUE(b.moves(b.row(0), b.row(4), 1)) << "with the talon out an empty row takes a card";
}

// What the hints propose where the default engine would go wrong: a card
// already where it belongs stays there, a month goes to its own hour, and a
// run moves from inside a row.
TEST(HanafudaHints, CardsThatBelongStayAndMonthsGoToTheirHour) {
    // Reduces each hint to a pair of stack ids, using -1 when the hint has no target stack.
    const auto hinted = [](Game& g) {
        std::vector<std::pair<int, int>> out;
        // Held here: a range over *getHints() would outlive the list.
        const auto hints = g.getHints(2);
        for (const Hint& h : *hints) out.emplace_back(h.from_stack->id, h.to_stack ? h.to_stack->id : -1);
        return out;
    };
    Bare fa(12385);
    // The first two tableaux; Pine 3 is placed on the first.
    Stack& t0 = *fa.g().allstacks.at(0);
    Stack& t1 = *fa.g().allstacks.at(1);
    fa.place(t0, {{PINE, 3}});
    // No hint moves Pine 3 from tableau 0 to tableau 1.
    for (const auto& [from, to] : hinted(fa.g())) EXPECT_FALSE(from == t0.id && to == t1.id) << "Pine stays put";

    Bare fc(12348);
    fc.place(fc.row(0), {{PLUM, 3}});
    const auto hints = hinted(fc.g());
    ASSERT_FALSE(hints.empty());
    // The first hint moves Plum 3 to Plum's own foundation.
    EXPECT_EQ(hints.front(), (std::pair<int, int>{fc.row(0).id, fc.foundation(PLUM).id}));
    // No hint aims at foundation 0, which is Pine's hour, even though a move there is allowed.
    for (const auto& [from, to] : hints) EXPECT_NE(to, fc.foundation(0).id) << "not at Pine's hour";

    Bare fs(12378);
    fs.place(fs.row(0), {{PINE, 0}});
    // Plum 2 is at the bottom, with Pine 1 and Cherry 3 above it.
    fs.place(fs.row(1), {{PLUM, 2}, {PINE, 1}, {CHERRY_MONTH, 3}});
    bool inside = false;
    // Looks for a hint that moves cards out of the middle of row 1 onto row 0.
    for (const auto& [from, to] : hinted(fs.g())) inside |= from == fs.row(1).id && to == fs.row(0).id;
    EXPECT_TRUE(inside) << "the run from Pine 1 up goes onto Pine 0";
}

// The empty places show the month, the rank's letter, the braid or the plain
// free-cell picture, as the flower card set draws them.
TEST(HanafudaStacks, EmptyPlacesShowTheirPictures) {
    // A headless card set that has suit bottoms and letters, so the flower pictures can be looked
    // up.
    const HeadlessCardSet flowers{.bottoms = 15, .letters = 4};
    using Picture = ImageRef (*)(CardImages&);
    struct Case {
        int game;
        const char* kind;
        // The field's comment covers how the index counts; it is used only among the stacks of the
        // named class.
        int index;  // among the stacks of that kind, in creation order
        Picture image;
    };
    const Case cases[] = {
        {12349, "Pagoda_Foundation", 1, [](CardImages& i) { return i.getSuitBottom(PLUM); }},
        {12353, "Hanafuda_SS_FoundationStack", 11, [](CardImages& i) { return i.getSuitBottom(PAULOWNIA); }},
        {12348, "FlowerClock_Foundation", 3, [](CardImages& i) { return i.getSuitBottom(-1); }},
        {12352, "FourWinds_Foundation", 0, [](CardImages& i) { return i.getSuitBottom(-1); }},
        {12347, "Gaji_Foundation", 2, [](CardImages& i) { return i.getLetter(2); }},
        {12351, "GreatWall_FoundationStack", 3, [](CardImages& i) { return i.getLetter(3); }},
        {12370, "Queue_Foundation", 3, [](CardImages& i) { return i.getLetter(1); }},
        {12370, "Queue_RowStack", 0, [](CardImages& i) { return i.getBraidBottom(); }},
        {12352, "FourWinds_RowStack", 0, [](CardImages& i) { return i.getReserveBottom(); }},
    };
    for (const Case& c : cases) {
        // Each case gets a game played with the flower card set, so the pictures come from its
        // card images.
        gamestest::Played p(c.game, flowers);
        StackList of_kind;
        for (Stack* s : p.game->allstacks)
            if (s->className() == c.kind) of_kind.push_back(s);
        // The game must have more stacks of that class than the case's index.
        ASSERT_GT(of_kind.size(), static_cast<size_t>(c.index)) << c.kind;
        const ImageRef want = c.image(p.app.card_images);
        // A null picture is ruled out first, so that two null pointers cannot pass as equal.
        ASSERT_NE(want, nullptr) << c.kind;
        EXPECT_EQ(of_kind[static_cast<size_t>(c.index)]->getBottomImage(), want) << c.game << " " << c.kind;
    }
}

// The DISABLED_ prefix keeps gtest from running this unless disabled tests are asked for; it lists
// every id registered above.
TEST(HanafudaDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(
        "12345 12346 12372 12347 12348 12349 12350 12351 12352 12353 12354 12355 12356 12357 12358 12359 12360 "
        "12361 12362 12363 12364 12365 12366 12367 12368 12379 12369 12370 12371 12373 12374 12375 12376 12377 "
        "12378 12380 12381 12382 12383 12384 12385");
}

}  // namespace
}  // namespace tavro
