// The Parallels family on the headless front end: registrations, the deal,
// the talon that deals the grid line by line and fills its gaps first, the
// blocked inner places, British Blockade's refill, and the demonstration's
// win rates (a disabled test).
#include <gtest/gtest.h>

#include <vector>

#include "games_test_util.h"

namespace tavro {

void registerParallelsGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(ParallelsFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(registerParallelsGames, {
        {428, "Parallels", "Parallels", GT_2DECK_TYPE, 2, SL_BALANCED, {}},
        {615, "British Blockade", "BritishBlockade", GT_2DECK_TYPE, 2, SL_BALANCED, {}},
    });
    gamestest::expectRulesPages({registerParallelsGames});
}

Stack& place(Dealt& d, int line, int column) { return d.row(line * 10 + column); }

// The lines of each column that hold cards, as 0/1 digits per line.
std::vector<int> filled(Dealt& d, int column) {
    std::vector<int> out;
    for (int line = 0; line < 7; ++line) out.push_back(!place(d, line, column).cards.empty());
    return out;
}

// Every card of the place back to the talon, face down, unrecorded.
void takeAway(Dealt& d, Stack& s) {
    while (!s.cards.empty()) {
        AbstractCard* c = s.removeCard();
        c->showBack();
        d.talon().addCard(c);
    }
}

TEST(Parallels, TheTalonDealsLineByLine) {
    Dealt d(428);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.foundation(i).cards.front()->rank, ACE);
        EXPECT_EQ(d.foundation(4 + i).cards.front()->rank, KING);
        EXPECT_EQ(d.foundation(4 + i).cards.front()->suit, i);
    }
    for (int line = 1; line <= 2; ++line) {
        for (int col = 0; col < 10; ++col) EXPECT_EQ(filled(d, col)[line], 0) << line;
        EXPECT_EQ(d.g().dealCards(false), 10);
        for (int col = 0; col < 10; ++col) EXPECT_EQ(filled(d, col)[line], 1) << line;
    }
}

TEST(Parallels, GapsAreFilledBeforeANewLine) {
    Dealt d(428);
    d.g().dealCards(false);
    d.g().dealCards(false);
    // A gap in the first line: the next click refills it and deals nothing else.
    takeAway(d, place(d, 0, 4));
    const std::size_t talon = d.talon().cards.size();
    EXPECT_EQ(d.g().dealCards(false), 1);
    EXPECT_EQ(filled(d, 4), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(d.talon().cards.size(), talon - 1);
    // One short column: its missing place is filled, nothing else.
    takeAway(d, place(d, 2, 7));
    EXPECT_EQ(d.g().dealCards(false), 1);
    EXPECT_EQ(filled(d, 7), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
    // Down to line 3 everywhere; a column cleared down to its line-3 card
    // grows back upward: line 2, then 1, then 0.
    d.g().dealCards(false);
    for (int line = 0; line < 3; ++line) takeAway(d, place(d, line, 2));
    EXPECT_EQ(d.g().dealCards(false), 3);
    EXPECT_EQ(filled(d, 2), (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));
}

TEST(Parallels, InnerPlacesAreBlockedBetweenCards) {
    Bare b(428);
    Stack &above = place(b, 2, 3), &middle = place(b, 3, 3), &below = place(b, 4, 3);
    b.place(above, {{CLUB, 9}});
    b.place(middle, {{HEART, 1}});
    b.place(below, {{SPADE, 9}});
    b.place(b.foundation(HEART), {{HEART, ACE}});
    EXPECT_FALSE(b.moves(middle, b.foundation(HEART), 1));
    takeAway(b, above);
    EXPECT_TRUE(b.moves(middle, b.foundation(HEART), 1));
    b.place(above, {{CLUB, 9}});
    takeAway(b, below);
    EXPECT_TRUE(b.moves(middle, b.foundation(HEART), 1));
    // The first and last lines are never blocked.
    for (const int line : {0, 6}) {
        Stack& p = place(b, line, 5);
        b.place(place(b, line == 0 ? 1 : 5, 5), {{DIAMOND, 7}});
        b.place(p, {{HEART, 1}});
        EXPECT_TRUE(b.moves(p, b.foundation(HEART), 1)) << line;
        takeAway(b, p);
    }
}

TEST(Parallels, ACardPassesBetweenTheFoundationsOfItsSuit) {
    Bare b(428);
    b.place(b.foundation(CLUB), {{CLUB, ACE}});
    for (int r = 1; r <= 6; ++r) b.place(b.foundation(CLUB), {{CLUB, r}});
    b.place(b.foundation(4 + CLUB), Bare::run(CLUB, KING, 7));
    EXPECT_TRUE(b.moves(b.foundation(CLUB), b.foundation(4 + CLUB), 1)) << "the 7 onto the 8";
}

TEST(BritishBlockade, APlayedPlaceIsRefilledAtOnce) {
    Bare b(615);
    b.place(b.foundation(HEART), {{HEART, ACE}});
    b.place(place(b, 0, 0), {{HEART, 1}});
    const AbstractCard* next = b.talon().cards.back();
    b.play(place(b, 0, 0), b.foundation(HEART));
    ASSERT_EQ(place(b, 0, 0).cards.size(), 1u);
    EXPECT_EQ(place(b, 0, 0).cards.back(), next);
    EXPECT_TRUE(next->face_up);
    // With the talon empty the place stays empty.
    Bare e(615);
    e.place(e.foundation(HEART), {{HEART, ACE}});
    e.place(place(e, 0, 0), {{HEART, 1}});
    while (!e.talon().cards.empty()) e.row(69).addCard(e.talon().removeCard());
    e.play(place(e, 0, 0), e.foundation(HEART));
    EXPECT_TRUE(place(e, 0, 0).cards.empty());
}

TEST(ParallelsDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("428 615"); }

}  // namespace
}  // namespace tavro
