// The Tam O'Shanter family on the headless front end: registrations, the
// talons' deals and redeals, Amazons' foundations tied to their rows, and
// the Ants' foundations that build both ways.
#include <gtest/gtest.h>

#include <vector>

#include <string>

#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/core/value.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can pass the family's registration function to the helpers.
void registerAuldLangSyneGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// Checks every registration of the family and then its rules pages.
TEST(AuldLangSyneFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerAuldLangSyneGames,
        {
            {172, "Tam O'Shanter", "TamOShanter", GT_NUMERICA, 1, SL_LUCK, {}},
            {95, "Auld Lang Syne", "AuldLangSyne", GT_NUMERICA, 1, SL_LUCK, {"Patience"}},
            {406, "Amazons", "Amazons", GT_NUMERICA | GT_STRIPPED, 1, SL_LUCK, {}, -1},
            {490, "Acquaintance", "Acquaintance", GT_NUMERICA, 1, SL_BALANCED, {}, 2},
            {553, "Scuffle", "Scuffle", GT_NUMERICA, 1, SL_MOSTLY_LUCK, {}, 2},
            {560, "Double Acquaintance", "DoubleAcquaintance", GT_NUMERICA, 2, SL_BALANCED, {}, 2},
            {688, "Ants", "Formic", GT_GOLF, 1, SL_MOSTLY_SKILL, {"Formic"}},
            {866, "Old Fashioned", "OldFashioned", GT_NUMERICA, 1, SL_LUCK, {}},
            {173, "Strategy", "Strategy", GT_NUMERICA, 1, SL_SKILL, {}},
            {636, "Strategy +", "StrategyPlus", GT_NUMERICA, 1, SL_SKILL, {}},
            {123, "Interregnum", "Interregnum", GT_NUMERICA, 2, SL_BALANCED, {}},
            {569, "Primrose", "Primrose", GT_NUMERICA | GT_OPEN, 2, SL_BALANCED, {"Capuchin", "As You Like It"}, 8},
            {296, "Colorado", "Colorado", GT_NUMERICA, 2, SL_BALANCED, {}},
            {853, "Grandfather", "Grandfather", GT_NUMERICA, 2, SL_BALANCED, {}, 1},
            {702, "Double Line", "DoubleLine", GT_NUMERICA, 2, SL_BALANCED, {}},
        },
        gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerAuldLangSyneGames});
}

// Foundation i's Ace has suit i*4/n: with four foundations that is suit i, and with eight,
// foundations 0 and 1 hold the first suit, 2 and 3 the next, and so on.
TEST(AuldLangSyne, TheAcesGoHomeFirstInSuitOrder) {
    for (const int id : {95, 560}) {
        Dealt d(id);
        const int n = static_cast<int>(d.g().s.foundations.size());
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(d.foundation(i).cards.size(), 1u);
            EXPECT_EQ(d.foundation(i).cards.back()->rank, ACE);
            EXPECT_EQ(d.foundation(i).cards.back()->suit, i * 4 / n) << id << " both clubs first, and so on";
        }
    }
    Dealt scuffle(553);
    // Scuffle stacks each row's cards with no vertical offset.
    EXPECT_EQ(scuffle.row(0).CARD_YOFFSET[0], 0) << "Scuffle's rows are squared";
}

// Tam O'Shanter's talon, cut to two cards, deals them to rows 0 and 1 only and cannot redeal;
// Acquaintance deals until it can't, and each deal started from an empty talon gathers the rows
// and counts one round, twice in all, ending on round 3.
TEST(AuldLangSyne, TheLastDealServesTheFirstRowsAndTheRedealsStopAfterThree) {
    Bare b(172);
    while (b.talon().cards.size() > 2) b.foundation(0).addCard(b.talon().removeCard());
    EXPECT_EQ(b.g().dealCards(false), 2);
    EXPECT_EQ(b.row(1).cards.size(), 1u);
    EXPECT_TRUE(b.row(2).cards.empty());
    EXPECT_FALSE(b.g().canDealCards()) << "no redeal";

    Dealt d(490);
    std::vector<std::size_t> rounds;
    // The cap of 100 deals stops the loop if dealing never ends.
    while (d.g().canDealCards() && rounds.size() < 100) {
        const int round = d.talon().round;
        const std::size_t before = d.talon().cards.size();
        d.g().dealCards(false);
        if (before == 0) rounds.push_back(static_cast<std::size_t>(d.talon().round - round));
    }
    EXPECT_EQ(rounds, (std::vector<std::size_t>{1, 1})) << "an empty talon gathers the rows twice";
    EXPECT_EQ(d.talon().round, 3);
}

// Foundation 1 takes an Ace from any row, then only cards from its own row 1 in order, while a
// Queen is taken from any row.
TEST(Amazons, AFoundationTakesItsOwnRowsCardsButAQueenFromAny) {
    struct Case {
        std::vector<C> home;
        int row;
        C card;
        bool takes;
    };
    const std::vector<Case> cases = {
        {{}, 2, {HEART, ACE}, true},
        {{}, 1, {HEART, 6}, false},
        {{{CLUB, ACE}}, 1, {HEART, 6}, true},  // the Seven follows the Ace
        {{{CLUB, ACE}}, 2, {HEART, 6}, false},
        {{{CLUB, ACE}}, 1, {HEART, 7}, false},
        {{{CLUB, ACE}, {CLUB, 6}, {CLUB, 7}, {CLUB, 8}, {CLUB, 9}, {CLUB, 10}}, 3, {HEART, QUEEN}, true},
        {{{CLUB, ACE}, {CLUB, 6}, {CLUB, 7}, {CLUB, 8}, {CLUB, 9}}, 3, {HEART, 10}, false},
    };
    for (const Case& c : cases) {
        Bare b(406);
        b.place(b.foundation(1), c.home);
        b.place(b.row(c.row), {c.card});
        EXPECT_EQ(b.moves(b.row(c.row), b.foundation(1), 1), c.takes) << c.row << " " << c.card.rank;
    }
    // A complete foundation's row gets no more cards.
    Bare b(406);
    // Foundation 1 is complete through the Queen, so a deal skips row 1 and gives only three
    // cards.
    b.place(b.foundation(1), {{CLUB, ACE}, {CLUB, 6}, {CLUB, 7}, {CLUB, 8}, {CLUB, 9}, {CLUB, 10}, {CLUB, QUEEN}});
    EXPECT_EQ(b.g().dealCards(false), 3);
    EXPECT_TRUE(b.row(1).cards.empty());
    EXPECT_EQ(b.row(3).cards.size(), 1u);
}

// A King takes a Queen and, round the corner, an Ace; rank 5 takes 6 or 4 but not another 5.
TEST(Ants, AFoundationBuildsUpOrDownRoundTheCorner) {
    struct Case {
        int top, card;
        bool takes;
    };
    for (const Case& c : std::vector<Case>{{KING, QUEEN, true}, {KING, ACE, true}, {KING, 2, false}, {5, 6, true},
                                           {5, 4, true}, {5, 5, false}}) {
        Bare b(688);
        b.place(b.foundation(0), {{CLUB, c.top}});
        b.place(b.row(0), {{HEART, c.card}});
        EXPECT_EQ(b.moves(b.row(0), b.foundation(0), 1), c.takes) << c.top << " " << c.card;
    }
    Dealt d(688);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.foundation(i).cards.back()->suit, i) << "one card of each suit, in order";
}

// A click on row 5 takes the talon's face-up top card and turns up the next; a double click lays
// that one too, onto any card; until the talon is empty the row may not move its cards and the
// foundations take nothing from the talon or the row.
TEST(Strategy, AClickPlacesTheTalonsCardAndNothingGoesHomeBeforeTheTalonIsEmpty) {
    Dealt d(173);
    AbstractCard* top = d.talon().cards.back();
    ASSERT_TRUE(top->face_up);
    EXPECT_EQ(d.row(5).clickHandler(nullptr), 1);
    EXPECT_EQ(d.row(5).cards.back(), top);
    AbstractCard* next = d.talon().cards.back();
    EXPECT_TRUE(next->face_up) << "the next talon card turns up";
    EXPECT_EQ(d.row(5).doubleclickHandler(nullptr), 1);
    EXPECT_EQ(d.row(5).cards.back(), next) << "onto any card";
    EXPECT_FALSE(d.row(5).canMoveCards({next})) << "the rows wait for the talon";
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(d.foundation(i).acceptsCards(&d.talon(), {d.talon().cards.back()}));
        EXPECT_FALSE(d.foundation(i).acceptsCards(&d.row(5), {next}));
    }
    EXPECT_EQ(d.row(5).getHelp(), "Tableau. Build regardless of rank and suit.");

    // A rank 1 heart may not go onto the heart Ace while the talon holds cards; once they are all
    // moved into row 7 it may, and a row still refuses another row's card.
    Bare b(173);
    b.place(b.foundation(HEART), {{HEART, ACE}});
    b.place(b.row(0), {{HEART, 1}});
    EXPECT_FALSE(b.moves(b.row(0), b.foundation(HEART), 1));
    while (!b.talon().cards.empty()) b.row(7).addCard(b.talon().removeCard());
    EXPECT_TRUE(b.moves(b.row(0), b.foundation(HEART), 1)) << "the talon is empty";
    EXPECT_FALSE(b.moves(b.row(0), b.row(1), 1)) << "a row takes only the talon's card";
}

// Three Aces laid face down on the talon top are sent home in one refill, and the card that lay
// under them becomes the face-up talon top.
TEST(Strategy, StrategyPlusSendsEveryAceThatTurnsUpHomeInOneRefill) {
    Bare b(636);
    TalonStack& talon = b.talon();
    for (int suit : {CLUB, SPADE, HEART}) {
        AbstractCard* ace = b.card(suit, ACE);
        talon.removeCard(ace);
        ace->showBack();
        talon.addCard(ace);
    }
    // size - 4 is the card just under the three Aces.
    AbstractCard* below = talon.cards[talon.cards.size() - 4];
    talon.fillStack();
    for (int suit : {CLUB, SPADE, HEART}) EXPECT_EQ(b.foundation(suit).cards.size(), 1u) << suit;
    EXPECT_EQ(talon.cards.back(), below);
    EXPECT_TRUE(below->face_up);
}

// Each foundation starts one rank above its reserve's top card, wrapping after 13 ranks, so a King
// in reserve gives an Ace base.
TEST(Interregnum, AFoundationEndsWithItsOwnReserveCardAndStartsAboveIt) {
    Dealt d(123);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(d.foundation(i).cap.base_rank, (d.reserve(i).cards.back()->rank + 1) % 13) << i;
    Bare b(123);
    Stack& f = b.foundation(2);
    f.cap.base_rank = ACE;  // above a King in reserve 2
    b.place(b.reserve(2), {{SPADE, KING}});
    b.place(b.row(0), {{HEART, ACE}});
    EXPECT_TRUE(b.moves(b.row(0), f, 1));
    EXPECT_FALSE(b.moves(b.reserve(2), b.foundation(3), 1)) << "the reserve card goes nowhere else";
    EXPECT_FALSE(b.moves(b.reserve(2), b.row(1), 1));
    // Eleven cards from the Ace up and then the Queen fill it to twelve, leaving only the King,
    // which must come from reserve 2 itself.
    for (int r = ACE; r < QUEEN; ++r) b.place(f, {{r % 2 ? CLUB : DIAMOND, r}});
    b.place(f, {{CLUB, QUEEN}});
    ASSERT_EQ(f.cards.size(), 12u);
    b.place(b.row(1), {{HEART, KING}});
    EXPECT_FALSE(b.moves(b.row(1), f, 1)) << "the right rank from a row is refused";
    EXPECT_TRUE(b.moves(b.reserve(2), f, 1));
    b.place(b.reserve(3), {{CLUB, KING}});
    EXPECT_FALSE(b.moves(b.reserve(3), f, 1)) << "another foundation's reserve card is refused";

    // The base cards travel in a saved game; a card the game lacks is damage.
    gamestest::Played p(123);
    p.deal("77");
    const std::string file = testing::TempDir() + "/interregnum.tvo";
    p.game->_saveGame(file);
    EXPECT_NO_THROW(p.game->_loadGame(file));
    gamestest::replaceLastSavedValue(file, Value(999));
    EXPECT_THROW(p.game->_loadGame(file), ReadError);
}

// Primrose starts with an empty talon; each deal gathers one row and deals from that row on, so
// row 0, gathered first, gets its first card back and a second only if it held more than eight;
// rounds run up to nine.
TEST(Interregnum, PrimroseGathersOneRowPerRoundAndDealsItFromThatRowOn) {
    Dealt d(569);
    EXPECT_TRUE(d.talon().cards.empty());
    ASSERT_TRUE(d.g().canDealCards());
    const std::size_t row0 = d.row(0).cards.size();
    d.g().dealCards(false);
    EXPECT_EQ(d.talon().round, 2);
    EXPECT_EQ(d.row(0).cards.size(), 1u + (row0 > 8 ? 1u : 0u)) << "row 0 gathered, then served first";
    for (int round = 3; round <= 9; ++round) {
        ASSERT_TRUE(d.g().canDealCards()) << round;
        d.g().dealCards(false);
        EXPECT_EQ(d.talon().round, round);
    }
    EXPECT_FALSE(d.g().canDealCards()) << "the ninth round is the last";
}

// In both games a row emptied by a play to the foundation takes the waste's rank 9 card at once,
// leaving the waste without it.
TEST(Colorado, AnEmptiedRowTakesTheWasteCardAtOnce) {
    for (const int id : {296, 853}) {
        Bare b(id);
        b.place(b.foundation(0), {{CLUB, ACE}});
        b.place(b.row(3), {{CLUB, 1}});
        b.place(b.waste(), {{HEART, 9}});
        b.play(b.row(3), b.foundation(0));
        ASSERT_EQ(b.row(3).cards.size(), 1u) << id;
        EXPECT_EQ(b.row(3).cards.back()->rank, 9);
        EXPECT_TRUE(b.waste().cards.empty() || b.waste().cards.back()->rank != 9);
    }
    // Grandfather's full two-card row refuses the waste card while an empty row takes it; Double
    // Line allows one round and shows no round count.
    Bare g(853);
    g.place(g.row(0), {{CLUB, 3}, {CLUB, 4}});
    g.place(g.waste(), {{HEART, 9}});
    EXPECT_FALSE(g.moves(g.waste(), g.row(0), 1)) << "Grandfather's rows hold two cards";
    EXPECT_TRUE(g.moves(g.waste(), g.row(1), 1));
    Dealt line(702);
    EXPECT_EQ(line.talon().max_rounds, 1);
    EXPECT_EQ(line.text(line.talon().texts.rounds), "<none>");
}

TEST(AuldLangSyneDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(gamestest::familyIds({registerAuldLangSyneGames}));
}

}  // namespace
}  // namespace tavro
