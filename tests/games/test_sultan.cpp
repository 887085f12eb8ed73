// The Sultan family on the headless front end: registrations, the waste
// games' laid-out foundations and cells, the dealt-pile games' talons, the
// building games' refills, and the demonstration's win rates (a disabled
// test, run by hand).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can pass the family's registration function to the shared helpers.
void registerSultanGames(GameManager& gm);

namespace test_sultan {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(SultanFamily, RegistersItsGames) {
    using namespace GI;
    // Each row gives id, name, short name, type flags, deck count, skill level and alternate
    // names, plus a final integer; the list is checked against what registerSultanGames adds,
    // using kTableFlags.
    gamestest::expectRegistrations(
        registerSultanGames,
        {
            {330, "Sultan", "Sultan", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {"Sultan of Turkey", "Emperor of Germany"}, 2},
            {331, "Sultan +", "SultanPlus", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 2},
            {354, "Boudoir", "Boudoir", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 2},
            {410, "Captive Queens", "CaptiveQueens", GT_1DECK_TYPE, 1, SL_LUCK, {"Quadrille", "La Francaise", "Partners"}, 2},
            {418, "Contradance", "Contradance", GT_2DECK_TYPE, 2, SL_LUCK, {"Cotillion"}, 1},
            {419, "Idle Aces", "IdleAces", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 2},
            {438, "Sixes and Sevens", "SixesAndSevens", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 0},
            {730, "Phalanx", "Phalanx", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
            {745, "Desert Island", "DesertIsland", GT_2DECK_TYPE | GT_ORIGINAL, 2, SL_BALANCED, {}, 0},
            {761, "Catherine the Great", "CatherineTheGreat", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 0},
            {423, "Lady of the Manor", "LadyOfTheManor", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {"Vassal", "La Chatelaine"}, 0},
            {844, "Archway", "Archway", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, -1},
            {424, "Matrimony", "Matrimony", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 16},
            {660, "Toni", "Toni", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 2},
            {729, "Two Rings", "TwoRings", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 1},
            {565, "Royal Aids", "RoyalAids", GT_2DECK_TYPE, 2, SL_BALANCED, {}, -1},
            {691, "Khedive", "Khedive", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 0},
            {598, "Picture Patience", "PicturePatience", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 0},
            {429, "Patriarchs", "Patriarchs", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 1},
            {477, "Corner Suite", "CornerSuite", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, 0},
            {559, "Marshal", "Marshal", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 0},
            {635, "Circle Eight", "CircleEight", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, 1},
            {646, "Adela", "Adela", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}, 0},
            {742, "Grandee", "Grandee", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 0},
            {743, "Turncoats", "Turncoats", GT_1DECK_TYPE, 1, SL_BALANCED, {}, 0},
            {744, "Voracious", "Voracious", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 0},
        },
        gamestest::kTableFlags, true);
}

TEST(SultanFamily, EveryGameHasItsRulesPage) { gamestest::expectRulesPages({registerSultanGames}); }

// Puts the card on top of the waste and asks whether `to` accepts that one card from the waste.
// The card stays there, so later calls stack on it and each call offers only its own newest card.
bool takes(Bare& b, Stack& to, C c) {
    b.place(b.waste(), {c});
    return to.acceptsCards(&b.waste(), {b.waste().cards.back()});
}

// The foundations a deal lays out, by (suit, rank) of their cards.
TEST(SultanFamily, TheDealLaysOutTheFoundations) {
    // firsts[i] is the bottom card expected on foundation i after the deal; foundations past the
    // list are not checked.
    struct Case {
        int id;
        std::vector<C> firsts;
    };
    const std::vector<Case> cases{
        {330, {{CLUB, KING}, {CLUB, KING}, {SPADE, KING}, {SPADE, KING}, {HEART, KING}, {HEART, KING},
               {DIAMOND, KING}, {DIAMOND, KING}, {HEART, ACE}}},
        {418, {{CLUB, 4}, {CLUB, 4}, {SPADE, 4}, {SPADE, 4}, {HEART, 4}, {HEART, 4}, {DIAMOND, 4}, {DIAMOND, 4},
               {CLUB, 5}, {CLUB, 5}, {SPADE, 5}, {SPADE, 5}, {HEART, 5}, {HEART, 5}, {DIAMOND, 5}, {DIAMOND, 5}}},
        {761, {{CLUB, QUEEN}, {CLUB, QUEEN}, {SPADE, QUEEN}, {SPADE, QUEEN}, {HEART, QUEEN}, {DIAMOND, QUEEN},
               {DIAMOND, QUEEN}, {HEART, KING}}},
        {438, {{CLUB, 6}, {SPADE, 6}, {HEART, 6}, {DIAMOND, 6}, {CLUB, 6}, {SPADE, 6}, {HEART, 6}, {DIAMOND, 6},
               {CLUB, 5}, {SPADE, 5}, {HEART, 5}, {DIAMOND, 5}, {CLUB, 5}, {SPADE, 5}, {HEART, 5}, {DIAMOND, 5}}},
    };
    // Each game is dealt twice, with two deal numbers, so the laid-out foundations must not depend
    // on the shuffle.
    for (const Case& c : cases) {
        for (const char* number : {"1", "77"}) {
            Dealt d(c.id, number);
            for (std::size_t i = 0; i < c.firsts.size(); ++i) {
                // front() is the bottom card, the one the deal laid out.
                const AbstractCard* k = d.foundation(static_cast<int>(i)).cards.front();
                EXPECT_EQ(k->suit, c.firsts[i].suit) << c.id << " foundation " << i;
                EXPECT_EQ(k->rank, c.firsts[i].rank) << c.id << " foundation " << i;
            }
        }
    }
    // Idle Aces: Kings, then Twos, of the first deck.
    Dealt idle(419);
    // Ranks count from Ace as 0, so rank 1 is a Two: foundations 0 to 3 start with Kings, 4 to 7
    // with Twos, all from deck 0.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(idle.foundation(i).cards.front()->rank, i < 4 ? KING : 1);
        EXPECT_EQ(idle.foundation(i).cards.front()->deck, 0);
    }
}

TEST(Sultan, TheCentreTakesNothingAndNothingGoesHomeByItself) {
    Bare b(330);
    // Foundation 4 holds a King yet refuses the next card: the centre takes nothing, while
    // foundation 8 builds up from its Ace.
    b.place(b.foundation(4), {{HEART, KING}});
    b.place(b.foundation(8), {{HEART, ACE}});
    b.place(b.foundation(0), {{CLUB, KING}});
    EXPECT_FALSE(takes(b, b.foundation(4), {HEART, ACE}));
    EXPECT_TRUE(takes(b, b.foundation(8), {HEART, 1}));
    // A King followed by an Ace shows that foundation 0 builds up with the wrap from King to Ace.
    EXPECT_TRUE(takes(b, b.foundation(0), {CLUB, ACE})) << "a King is followed by an Ace";
    // Ranks 1 to 11 are Two to Queen; with the Ace already there, that makes the 12 cards checked
    // below.
    for (int r = 1; r < KING; ++r) b.place(b.foundation(8), {{HEART, r}});
    EXPECT_EQ(b.foundation(8).cards.size(), 12u);
    EXPECT_FALSE(takes(b, b.foundation(8), {HEART, KING})) << "complete at the Queen";
    // No stack is listed for automatic drops, so every card must be played home by hand.
    EXPECT_TRUE(b.g().getAutoStacks().drop.empty());
    EXPECT_FALSE(b.foundation(0).canMoveCards({b.foundation(0).cards.back()}));
    // An emptied cell stays empty and takes any one card.
    b.place(b.row(0), {{SPADE, 7}});
    // After this play, row 0 is left empty, because no refill happens.
    b.play(b.row(0), b.row(1));
    EXPECT_TRUE(b.row(0).cards.empty());
    // Row 1 now holds the Seven, so a cell takes no second card; the empty row 0 then takes any
    // one card.
    EXPECT_FALSE(takes(b, b.row(1), {DIAMOND, 3}));
    EXPECT_TRUE(takes(b, b.row(0), {DIAMOND, 3}));
}

// An ascending run of one suit, from `from` to `to` inclusive; for example, up(CLUB, 5, 9) gives
// five cards, the club Six to the club Ten.
std::vector<C> up(int suit, int from, int to) {
    std::vector<C> out;
    for (int r = from; r <= to; ++r) out.push_back({suit, r});
    return out;
}

TEST(SultanFamily, CourtCellsAndLimitedFoundations) {
    struct Case {
        // A value of 100 or more names row (stack - 100), so 101 is row 1 and 105 is row 5.
        int id, stack;  // a foundation, or row stack - 100
        std::vector<C> on;  // bottom first
        C card;
        bool accepted;
    };
    const std::vector<Case> cases{
        {410, 0, Bare::run(CLUB, 4, ACE), {CLUB, KING}, true},  // Five down wraps to the King
        {410, 8, up(CLUB, 5, 9), {CLUB, JACK}, true},            // Six up to the Jack
        {410, 8, up(CLUB, 5, JACK), {CLUB, QUEEN}, false},
        {410, 5, {}, {SPADE, QUEEN}, true},
        {410, 5, {}, {HEART, QUEEN}, false},
        {354, 4, {{CLUB, 9}}, {CLUB, 8}, true},  // Ten down
        {354, 101, {}, {SPADE, QUEEN}, true},    // the Queen and Jack cells of spades
        {354, 105, {}, {SPADE, JACK}, true},
        {354, 105, {}, {SPADE, QUEEN}, false},
        {419, 8, {}, {CLUB, ACE}, true},  // the Ace cells
        {419, 8, {}, {SPADE, ACE}, false},
        {419, 8, {{CLUB, ACE}}, {CLUB, ACE}, false},
        {419, 0, {{HEART, KING}}, {SPADE, QUEEN}, true},  // down and up regardless of suit
        {419, 4, {{HEART, 1}}, {SPADE, 2}, true},
        {745, 0, up(CLUB, ACE, 8), {CLUB, 9}, true},  // Aces to Tens only
        {745, 0, up(CLUB, ACE, 9), {CLUB, JACK}, false},
    };
    for (const Case& c : cases) {
        Bare b(c.id);
        Stack& to = c.stack >= 100 ? b.row(c.stack - 100) : b.foundation(c.stack);
        b.place(to, c.on);
        // Games that have a waste offer the card from it; the others offer it from row 8.
        Stack& from = b.g().s.waste ? b.waste() : b.row(8);
        b.place(from, {c.card});
        EXPECT_EQ(to.acceptsCards(&from, {from.cards.back()}), c.accepted) << c.id << " " << c.stack << " " << c.card.rank;
    }
}

TEST(SultanFamily, WonWhenTalonAndWasteAreEmpty) {
    for (const int id : {354, 410}) {
        Dealt d(id);
        EXPECT_FALSE(d.g().isGameWon());
        // The cast gives both list elements the type Stack*, so the braced list can deduce one
        // element type.
        for (Stack* st : {static_cast<Stack*>(&d.talon()), &d.waste()})
            while (!st->cards.empty()) d.foundation(0).addCard(st->removeCard());
        EXPECT_TRUE(d.g().isGameWon()) << id;
    }
}

TEST(DesertIsland, TheTalonHeapsTheCellsAndTheTensWin) {
    Dealt d(745);
    const std::size_t before = d.row(0).cards.size();
    // One deal adds exactly one card to row 0, piling onto the cell rather than replacing its
    // card.
    d.g().dealCards();
    EXPECT_EQ(d.row(0).cards.size(), before + 1);
    EXPECT_FALSE(d.row(0).acceptsCards(&d.row(1), {d.row(1).cards.back()}));
    Bare b(745);
    // Suit i / 2 gives two foundations per suit, each built Ace to Ten (rank 9). That is 80 of the
    // 104 cards, which is enough to win.
    for (int i = 0; i < 8; ++i) b.place(b.foundation(i), up(i / 2, ACE, 9));
    EXPECT_TRUE(b.g().isGameWon()) << "24 court cards elsewhere";
}

TEST(CatherineTheGreat, AnEmptiedRowTakesTheWasteCardOrStaysEmpty) {
    Bare b(761);
    b.place(b.foundation(7), {{HEART, KING}});
    b.place(b.row(0), {{HEART, ACE}});
    // The third field false puts the Three face down, so it must be turned before it can reach the
    // waste.
    b.place(b.talon(), {{CLUB, 3, false}});
    b.play(b.row(0), b.foundation(7));
    ASSERT_EQ(b.row(0).cards.size(), 1u) << "the talon turned a card to the empty waste";
    EXPECT_EQ(b.row(0).cards.back()->rank, 3);

    Bare e(761);
    e.place(e.foundation(7), {{HEART, KING}});
    e.place(e.row(0), {{HEART, ACE}});
    e.place(e.row(2), {{CLUB, 5}});
    while (!e.talon().cards.empty()) e.row(1).addCard(e.talon().removeCard());
    e.play(e.row(0), e.foundation(7));
    EXPECT_TRUE(e.row(0).cards.empty());
    EXPECT_FALSE(e.row(0).acceptsCards(&e.row(2), {e.row(2).cards.back()}));
}

TEST(LadyOfTheManor, TheReservesHoldTheirRanksAndAClickSendsACardHome) {
    Dealt d(423);
    // Reserve k holds only rank k + 1: Twos in reserve 0, up to Kings (rank 12) in reserve 11.
    for (int k = 0; k < 12; ++k)
        for (const AbstractCard* c : d.reserve(k).cards) EXPECT_EQ(c->rank, k + 1) << "reserve " << k;
    EXPECT_FALSE(d.g().canDealCards());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(d.row(i).cards.front()->face_up);
    Bare b(423);
    b.place(b.foundation(0), {{CLUB, ACE}});
    b.place(b.reserve(0), {{HEART, 1}});
    // A click on the reserve returns a positive count and puts the heart Two on the club Ace, so
    // suit is ignored.
    EXPECT_GT(b.reserve(0).clickHandler(nullptr), 0);
    EXPECT_EQ(b.foundation(0).cards.size(), 2u) << "up regardless of suit";
    // The row's card is placed face down; a click on it turns it over.
    b.place(b.row(0), {{SPADE, 2, false}});
    b.row(0).clickHandler(nullptr);
    EXPECT_TRUE(b.row(0).cards.back()->face_up);
}

TEST(Archway, TheTalonTurnsThePilesOver) {
    Bare b(844);
    b.place(b.reserve(3), {{CLUB, 3}, {SPADE, 3}});
    b.place(b.reserve(5), {{CLUB, 5}});
    while (!b.talon().cards.empty()) b.row(0).addCard(b.talon().removeCard());
    b.g().dealCards();
    EXPECT_EQ(b.reserve(3).cards.back()->suit, CLUB) << "two cards swap";
    EXPECT_EQ(b.talon().round, 2);

    Bare e(844);
    e.place(e.reserve(0), {{CLUB, ACE}});
    while (!e.talon().cards.empty()) e.foundation(0).addCard(e.talon().removeCard());
    // The dump is taken with only single-card piles on the table; the redeal below must leave it
    // unchanged.
    const std::string single = testing_cards::cardsDump(e.g());
    e.g().dealCards();
    EXPECT_EQ(testing_cards::cardsDump(e.g()), single) << "no pile of two: no card changes";
    EXPECT_EQ(e.talon().round, 2) << "the round still counts";
    EXPECT_TRUE(e.g().canDealCards());
}

TEST(Archway, AnEmptiedKingFoundationTakesOnlyItsAce) {
    Bare b(844);
    Stack& kings = b.foundation(4);
    // The cards pile up on reserve 2, but each check offers only the newest one; of the three,
    // only the club Ace is accepted.
    for (const auto& [card, accepted] : {std::pair{C{CLUB, ACE}, true}, {C{CLUB, KING}, false}, {C{SPADE, ACE}, false}}) {
        b.place(b.reserve(2), {card});
        EXPECT_EQ(kings.acceptsCards(&b.reserve(2), {b.reserve(2).cards.back()}), accepted) << card.suit << card.rank;
    }
    b.place(kings, {{CLUB, ACE}});
    // Rank 1 is a Two; once its Ace is in, the emptied King foundation takes nothing further.
    b.place(b.reserve(2), {{CLUB, 1}});
    EXPECT_FALSE(kings.acceptsCards(&b.reserve(2), {b.reserve(2).cards.back()}));
}

TEST(Matrimony, TheRedealsWorkBackFromTheLastRow) {
    Bare b(424);
    b.place(b.row(0), {{CLUB, 3}, {CLUB, 4}});
    b.place(b.row(15), {{SPADE, 3}});
    while (!b.talon().cards.empty()) b.foundation(0).addCard(b.talon().removeCard());
    b.g().dealCards();
    EXPECT_EQ(b.talon().round, 2);
    EXPECT_EQ(b.row(15).cards.size(), 1u) << "the last row gathered and dealt again";
    // Jumping to round 16 makes the next redeal the one that starts from row 0. Its two cards are
    // dealt one to each of rows 0 and 1, and no further deal is allowed.
    b.talon().round = 16;
    b.g().dealCards();
    EXPECT_EQ(b.talon().round, 17);
    EXPECT_TRUE(b.talon().cards.empty());
    EXPECT_EQ(b.row(0).cards.size(), 1u) << "the first row spread over all sixteen";
    EXPECT_EQ(b.row(1).cards.size(), 1u);
    EXPECT_FALSE(b.g().canDealCards());
}

// A redeal of an empty row moves no card but turns the round: the
// demonstration goes on to the next redeal, which wins.
TEST(Matrimony, TheDemoGoesOnAfterARedealOfAnEmptyRow) {
    Bare b(424);
    for (int i = 0; i < 4; ++i) {
        std::vector<C> down;
        // Foundations 0 to 3 each get 13 cards, Jack down through Ace and round to the Queen.
        for (const int r : {JACK, 9, 8, 7, 6, 5, 4, 3, 2, 1, ACE, KING, QUEEN}) down.push_back({i, r});
        b.place(b.foundation(i), down);
        std::vector<C> upq;
        for (const int r : {QUEEN, KING, ACE, 1, 2, 3, 4, 5, 6, 7, 8, 9, JACK}) upq.push_back({i, r});
        // The clubs up-foundation keeps Queen through Nine (eleven cards), so it still needs the
        // Ten and Jack, which row 14 holds with the Jack on top.
        if (i == 0) upq.resize(11);
        b.place(b.foundation(4 + i), upq);
    }
    b.place(b.row(14), {{CLUB, 9}, {CLUB, JACK}});
    ASSERT_TRUE(b.talon().cards.empty());
    b.g().startDemo(0);
    // The demo runs through the pending loop work; reaching round 3 means two redeals were used,
    // the first of them over an empty row.
    b.app.loop.runPending();
    EXPECT_TRUE(b.g().isGameWon());
    EXPECT_EQ(b.talon().round, 3);
}

TEST(RoyalAids, TheWasteTurnsOverWithoutEnd) {
    Dealt d(565);
    // The count of 400 caps the loop in case the round stops advancing; six rounds show the
    // redeals do not run out.
    for (int i = 0; i < 400 && d.talon().round < 6; ++i) d.g().dealCards();
    EXPECT_EQ(d.talon().round, 6);
    EXPECT_TRUE(d.g().canDealCards());
}

TEST(Khedive, AnEmptiedRowTakesTheWasteCardUntilBothAreOut) {
    Bare b(691);
    b.place(b.row(0), {{CLUB, ACE}});
    b.place(b.waste(), {{HEART, 5}});
    b.play(b.row(0), b.foundation(0));
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_EQ(b.row(0).cards.back()->rank, 5);
    Bare e(691);
    e.place(e.row(0), {{CLUB, ACE}});
    while (!e.talon().cards.empty()) e.row(1).addCard(e.talon().removeCard());
    e.play(e.row(0), e.foundation(0));
    EXPECT_TRUE(e.row(0).cards.empty());
}

// Who may fill an empty row, and what the rows build.
TEST(SultanFamily, BuildingRowsAcceptByTheirRule) {
    struct Case {
        int id, to;
        std::vector<C> on;
        // -1 picks the waste as the source; any other value is a row index.
        int from;  // a row, or -1 for the waste
        C card;
        bool accepted;
    };
    const std::vector<Case> cases{
        {477, 0, {}, -1, {CLUB, 5}, true},  // Corner Suite: an empty row from the waste only
        {477, 0, {}, 1, {CLUB, 5}, false},
        {477, 0, {{HEART, 6}}, 1, {CLUB, 5}, true},
        {559, 0, {}, 1, {CLUB, 5}, false},  // Marshal: no empty row for the player
        {559, 0, {{CLUB, 6}}, 1, {CLUB, 5}, true},
        {559, 0, {{CLUB, 4}}, 1, {CLUB, 5}, true},
        {559, 0, {{SPADE, 6}}, 1, {CLUB, 5}, false},
        {635, 0, {{CLUB, KING}}, -1, {HEART, ACE}, true},  // Circle Eight: up with the wrap
        {635, 0, {}, -1, {HEART, 7}, true},
        {646, 0, {{CLUB, 4}}, 1, {CLUB, 5}, true},  // Adela: up by suit
        {743, 0, {}, 1, {CLUB, 5}, false},           // Turncoats and Voracious: no empty row
        {743, 0, {{HEART, 4}}, 1, {CLUB, 5}, true},
        {744, 0, {}, -1, {CLUB, 5}, false},
        {742, 0, {}, 1, {CLUB, 5}, true},  // Grandee: any card
    };
    for (const Case& c : cases) {
        Bare b(c.id);
        b.place(b.row(c.to), c.on);
        Stack& from = c.from < 0 ? b.waste() : b.row(c.from);
        b.place(from, {c.card});
        EXPECT_EQ(b.row(c.to).acceptsCards(&from, {from.cards.back()}), c.accepted)
            << c.id << " from " << c.from << " card " << c.card.suit << "/" << c.card.rank;
    }
    Bare adela(646);
    adela.place(adela.row(0), {{CLUB, QUEEN}});
    // Foundation 8 takes the club Queen only after foundation 0 holds the club Jack; foundation 12
    // refuses it.
    EXPECT_FALSE(adela.foundation(8).acceptsCards(&adela.row(0), {adela.row(0).cards.back()})) << "no Jack yet";
    adela.place(adela.foundation(0), {{CLUB, JACK}});
    EXPECT_TRUE(adela.foundation(8).acceptsCards(&adela.row(0), {adela.row(0).cards.back()}));
    EXPECT_FALSE(adela.foundation(12).acceptsCards(&adela.row(0), {adela.row(0).cards.back()})) << "another suit";
}

TEST(SultanFamily, AnEmptiedRowIsRefilledAtOnce) {
    struct Case {
        int id;
        bool from_waste;
    };
    for (const Case& c : {Case{598, true}, Case{559, false}, Case{646, false}, Case{743, false}, Case{744, true}}) {
        Bare b(c.id);
        const int f = 0;
        // Adela's foundation 0 is given the club Jack so that the club Ten can go home; every
        // other game sends a club Ace onto the empty foundation.
        b.place(b.foundation(f), c.id == 646 ? std::vector<C>{{CLUB, JACK}} : std::vector<C>{});
        const C card = c.id == 646 ? C{CLUB, 9} : C{CLUB, ACE};
        b.place(b.row(0), {card});
        // The Eight (rank 7) waits on the waste or face down on the talon; either way it must end
        // up face up in row 0.
        if (c.from_waste) b.place(b.waste(), {{DIAMOND, 7}});
        else b.place(b.talon(), {{DIAMOND, 7, false}});
        b.play(b.row(0), b.foundation(f));
        ASSERT_EQ(b.row(0).cards.size(), 1u) << c.id;
        EXPECT_EQ(b.row(0).cards.back()->rank, 7) << c.id;
        EXPECT_TRUE(b.row(0).cards.back()->face_up) << c.id;
        // The emptied waste gets its next card in an action of its own.
        if (c.from_waste) b.g().undo();
        b.g().undo();
        EXPECT_EQ(b.row(0).cards.back()->rank, card.rank) << c.id << ": the refill is undone with its move";
    }
    // With talon and waste used up, a Picture Patience row stays empty and takes any card.
    Bare b(598);
    b.place(b.row(0), {{CLUB, ACE}});
    b.place(b.row(1), {{HEART, 9}});
    while (!b.talon().cards.empty()) b.foundation(5).addCard(b.talon().removeCard());
    b.play(b.row(0), b.foundation(0));
    EXPECT_TRUE(b.row(0).cards.empty());
    EXPECT_TRUE(b.row(0).acceptsCards(&b.row(1), {b.row(1).cards.back()}));
}

TEST(Marshal, TheHintSendsTheFirstDropStacksCardHome) {
    Bare b(559);
    b.place(b.row(5), {{HEART, ACE}});
    // The spade Five on row 2 continues foundation 5's run from King down to Six.
    b.place(b.foundation(5), Bare::run(SPADE, KING, 5));
    b.place(b.row(2), {{SPADE, 4}});  // far from its base: the default would prefer the Ace
    b.place(b.row(9), {{CLUB, ACE}});
    // With the hint level set to 1, the first hint must come from row 2, even though rows 5 and 9
    // hold Aces.
    const auto hints = b.g().getHints(1);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().from_stack, &b.row(2));
}

TEST(SultanFamily, TalonlessClicksAndRingWins) {
    Dealt turncoats(743);
    const std::size_t n = turncoats.talon().cards.size();
    // The card count is unchanged after the click, so in Turncoats a click on the talon deals
    // nothing.
    turncoats.talon().clickHandler(nullptr);
    EXPECT_EQ(turncoats.talon().cards.size(), n) << "Turncoats: the talon only refills";
    Dealt ring(635);
    EXPECT_FALSE(ring.g().isGameWon());
    // Circle Eight counts as won as soon as talon and waste are empty, even with their cards
    // dumped on row 0.
    for (Stack* st : {static_cast<Stack*>(&ring.talon()), &ring.waste()})
        while (!st->cards.empty()) ring.row(0).addCard(st->removeCard());
    EXPECT_TRUE(ring.g().isGameWon());
}

TEST(SultanDemo, DISABLED_WinRates) {
    // The ids pass through demoIds under the name TAVRO_DEMO_IDS, with the family's ids as the
    // other argument. The test is disabled, so it runs only when gtest is asked to run disabled
    // tests.
    gamestest::printDemoWinRates(gamestest::demoIds("TAVRO_DEMO_IDS", gamestest::familyIds({registerSultanGames})));
}

}  // namespace
}  // namespace test_sultan
}  // namespace tavro
