// The Aces and Kings family on the headless front end: registrations,
// foundations by rank alone and their ends, the refilled tableau, the
// reserve fan and the foundations Acey and Kingsley starts with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can pass the family's registration function to the shared helpers.
void registerAcesAndKingsGames(GameManager& gm);

namespace test_acesandkings {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(AcesAndKingsFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerAcesAndKingsGames,
        {
            {800, "Aces and Kings", "AcesAndKings", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 0},
            {814, "Acey and Kingsley", "AceyAndKingsley", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 0},
            {820, "Racing Aces", "RacingAces", GT_3DECK_TYPE, 3, SL_BALANCED, {}, 0},
            {911, "Deuces and Queens", "DeucesAndQueens", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 0},
        });
    gamestest::expectRulesPages({registerAcesAndKingsGames});
}

// Lays the card on the waste, asks whether one card may go from there to the target, then sends it
// to the talon so the waste is empty for the next probe.
bool takes(Bare& b, Stack& to, C card) {
    b.place(b.waste(), {card});
    const bool ok = b.moves(b.waste(), to, 1);
    b.talon().addCard(b.waste().removeCard());
    return ok;
}

TEST(AcesAndKings, FoundationsBuildByRankAloneAndEndOrWrapByGame) {
    struct Case {
        int id;
        int foundation;
        std::vector<C> pile;
        C card;
        bool takes;
    };
    // Each pile changes suit at every card, so a foundation that takes it builds by rank alone;
    // twoToKing lacks the Ace and queenToAce the King, the one card each run still needs.
    std::vector<C> upToKing, downToAce, twoToKing, queenToAce;
    for (int r = ACE; r <= KING; ++r) upToKing.push_back({r % 4, r});
    for (int r = KING; r >= ACE; --r) downToAce.push_back({r % 4, r});
    for (int r = 1; r <= KING; ++r) twoToKing.push_back({r % 4, r});
    for (int r = QUEEN; r >= ACE; --r) queenToAce.push_back({r % 4, r});
    // Aces and Kings starts foundations 0 and 2 with an Ace and 5 with a King and ends both runs;
    // Racing Aces starts 8 and 12 at other ranks; Deuces and Queens wraps, so Two-up takes the Ace
    // and Queen-down the King.
    const std::vector<Case> cases = {
        {800, 2, {}, {HEART, ACE}, true},
        {800, 0, {}, {DIAMOND, ACE}, true},
        {800, 5, {}, {CLUB, KING}, true},
        {800, 0, {}, {CLUB, 1}, false},
        {800, 0, {{CLUB, ACE}}, {DIAMOND, 1}, true},
        {800, 0, upToKing, {CLUB, ACE}, false},
        {800, 4, downToAce, {CLUB, KING}, false},
        {820, 8, {}, {CLUB, 6}, true},
        {820, 12, {}, {CLUB, 5}, true},
        {820, 8, {}, {CLUB, ACE}, false},
        {911, 0, twoToKing, {CLUB, ACE}, true},
        {911, 4, queenToAce, {CLUB, KING}, true},
    };
    for (const Case& c : cases) {
        Bare b(c.id);
        b.place(b.foundation(c.foundation), c.pile);
        EXPECT_EQ(takes(b, b.foundation(c.foundation), c.card), c.takes)
            << c.id << " foundation " << c.foundation << " with " << c.pile.size() << " cards";
    }
}

// The Ace goes home and the emptied row is refilled at once from the talon, so it holds one card
// again and the talon shrinks.
TEST(AcesAndKings, AnEmptiedTableauPlaceTakesTheTalonsCardAndWithoutOneAnyCard) {
    Bare b(800);
    b.place(b.row(0), {{HEART, ACE}});
    const std::size_t talon = b.talon().cards.size();
    b.play(b.row(0), b.foundation(0));
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_LT(b.talon().cards.size(), talon);
    EXPECT_TRUE(b.row(0).cards.back()->face_up) << "the refill is turned up";
    b.clear();
    b.place(b.row(1), {{HEART, ACE}});
    b.place(b.waste(), {{CLUB, 9}});
    while (!b.talon().cards.empty()) b.reserve(0).addCard(b.talon().removeCard());
    // With the talon moved into reserve 0 nothing can refill row 1, so it stays empty and the
    // waste's rank 9 club may go there.
    b.play(b.row(1), b.foundation(0));
    EXPECT_TRUE(b.row(1).cards.empty());
    EXPECT_TRUE(b.moves(b.waste(), b.row(1), 1)) << "the base game's empty place takes any card";
}

// On a King, the Ace (wrapping) and the Queen are taken but a rank 4 card is not, and the empty
// row 1 refuses even that.
TEST(AcesAndKings, DeucesAndQueensBuildsTheTableauUpOrDownAndTakesNothingOnAnEmptyPlace) {
    Bare b(911);
    b.place(b.row(0), {{CLUB, KING}});
    EXPECT_TRUE(takes(b, b.row(0), {HEART, ACE}));
    EXPECT_TRUE(takes(b, b.row(0), {HEART, QUEEN}));
    EXPECT_FALSE(takes(b, b.row(0), {HEART, 4}));
    EXPECT_FALSE(takes(b, b.row(1), {HEART, 4}));
}

// Foundations 0 to 3 begin with an Ace and 4 to 7 with a King, suit by index modulo 4, all from
// the first deck.
TEST(AcesAndKings, AceyAndKingsleyStartsWithTheFirstDecksAcesAndKings) {
    Dealt d(814, "6");
    for (int i = 0; i < 8; ++i) {
        ASSERT_GE(d.foundation(i).cards.size(), 1u);
        const AbstractCard& c = *d.foundation(i).cards.front();
        EXPECT_EQ(c.rank, i < 4 ? ACE : KING);
        EXPECT_EQ(c.suit, i % 4);
        EXPECT_EQ(c.deck, 0);
    }
}

TEST(AcesAndKings, ThreeReservesNarrowTheFan) {
    Dealt two(800), three(820);
    // A fan's step is the gap in x between a reserve's first two cards.
    const auto step = [](Stack& r) { return r.cards[1]->x - r.cards[0]->x; };
    EXPECT_LT(step(three.reserve(0)), step(two.reserve(0)));
    EXPECT_LT(three.reserve(0).cards.back()->x, three.reserve(1).x) << "a reserve's 13 cards stay clear of the next";
}

TEST(AcesAndKingsDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerAcesAndKingsGames})); }

}  // namespace
}  // namespace test_acesandkings
}  // namespace tavro
