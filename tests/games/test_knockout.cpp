// The Knockout family on the headless front end: registrations, the rounds
// of deals with the gathering shuffle, the one-suit foundation, the refill,
// and the deal count through undo, redo and saved games.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

void registerKnockoutGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using gamestest::tableDump;

// Reads the first entry of the game's saved state as the deal count of the current round. It is 1
// right after the opening deal and climbs by one per click. It goes back to 1 when a new round
// starts.
int dealt(Game& g) { return g.getState().asList().at(0).asInt32(); }

TEST(KnockoutFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerKnockoutGames,
        {
            {850, "Knockout", "Knockout", GT_1DECK_TYPE | GT_STRIPPED, 1, SL_LUCK, {"Hope Deferred", "Hope"}, 2},
            {851, "Herz zu Herz", "HerzZuHerz", GT_1DECK_TYPE | GT_STRIPPED, 1, SL_LUCK, {}, 2},
            {872, "Knockout +", "KnockoutPlus", GT_1DECK_TYPE, 1, SL_LUCK, {"Abandon Hope"}, 2},
        },
        gamestest::kTableFlags, true);
    // Games 850 and 851 are registered as stripped decks, and the counts below bear this out: 32
    // cards for Knockout against a full 52 for Knockout +.
    gamestest::expectRulesPages({registerKnockoutGames});
    EXPECT_EQ(gamestest::builtinGames().get(850)->ncards, 32);
    EXPECT_EQ(gamestest::builtinGames().get(872)->ncards, 52);
}

TEST(Knockout, AfterFiveDealsTheNextClickGathersShufflesAndStartsTheNextRound) {
    // Pairs each game with its deals per round: 5 for Knockout, 8 for Knockout +. The opening deal
    // already counts as one, so the loop below clicks only deals - 1 more times to finish the
    // round.
    for (const auto& [id, deals] : {std::pair{850, 5}, std::pair{872, 8}}) {
        Dealt d(id, "7");
        EXPECT_EQ(dealt(d.g()), 1);
        for (int i = 1; i < deals; ++i) d.g().dealCards();
        EXPECT_EQ(dealt(d.g()), deals);
        EXPECT_EQ(d.talon().round, 1);
        // The dump taken before the gathering click is what a single undo has to restore exactly.
        const std::string before = tableDump(d.g());
        d.g().dealCards();
        EXPECT_EQ(d.talon().round, 2) << id;
        EXPECT_EQ(dealt(d.g()), 1);
        for (int i = 0; i < 3; ++i) EXPECT_GE(d.row(i).cards.size(), 1u);
        // After gathering and shuffling, every card still in the talon must lie face down.
        for (const AbstractCard* c : d.talon().cards) EXPECT_FALSE(c->face_up) << "gathered cards lie face down";
        const std::string after = tableDump(d.g());
        d.g().undo();
        EXPECT_EQ(tableDump(d.g()), before) << "undo puts back the piles, the order, the round and the count";
        d.g().redo();
        // Redo has to reproduce the very shuffle that was dumped right after the click, not a
        // fresh one.
        EXPECT_EQ(tableDump(d.g()), after) << "redo repeats the same shuffle";
    }
}

TEST(Knockout, TheThirdRoundEndsTheDealing) {
    Dealt d(850, "11");
    // Fourteen clicks after the opening deal make fifteen deals. At five per round that is deals
    // 1-5, 6-10 and 11-15, so this lands on round 3 with a count of 5.
    for (int i = 1; i < 15; ++i) d.g().dealCards();
    EXPECT_EQ(d.talon().round, 3);
    EXPECT_EQ(dealt(d.g()), 5);
    EXPECT_FALSE(d.talon().canDealCards());
    const std::string before = tableDump(d.g());
    // Once dealing has ended, dealCards returns 0 and leaves the table as it was.
    EXPECT_EQ(d.g().dealCards(), 0);
    EXPECT_EQ(tableDump(d.g()), before);
}

TEST(Knockout, TheFoundationTakesAnyCardOfItsSuitAndAPlayedPileIsRefilledButNotInHerzZuHerz) {
    // Each case gives the game, the suit of foundation 0 (hearts in Herz zu Herz, clubs otherwise)
    // and whether a played pile is refilled.
    for (const auto& [id, suit, refills] : {std::tuple{850, CLUB, true}, std::tuple{872, CLUB, true},
                                            std::tuple{851, HEART, false}}) {
        Bare b(id);
        b.place(b.row(0), {{suit, KING}});
        b.place(b.row(1), {{suit, ACE}});
        // The top card of row 2 is an 8 of a suit other than the foundation's, so the foundation
        // refuses it.
        b.place(b.row(2), {{DIAMOND, 9}, {suit == CLUB ? SPADE : CLUB, 8}});
        EXPECT_FALSE(b.moves(b.row(2), b.foundation(0), 1)) << id << " another suit";
        EXPECT_FALSE(b.moves(b.row(0), b.row(1), 1)) << id << " nothing goes on a pile";
        b.play(b.row(0), b.foundation(0));
        EXPECT_TRUE(b.moves(b.row(1), b.foundation(0), 1)) << id << " in any order";
        // A refill takes exactly one card off the talon and turns it face up on the emptied pile.
        const std::size_t talon = b.talon().cards.size();
        b.play(b.row(1), b.foundation(0));
        EXPECT_EQ(b.row(1).cards.size(), refills ? 1u : 0u) << id;
        EXPECT_EQ(b.talon().cards.size(), refills ? talon - 1 : talon);
        if (refills) {
            EXPECT_TRUE(b.row(1).cards.back()->face_up);
        }
    }
}

TEST(Knockout, APileGrowsPastFiveInKnockoutPlus) {
    Dealt d(872, "3");
    // Seven clicks complete the eight deals of the first round, spread over only three piles.
    for (int i = 1; i < 8; ++i) d.g().dealCards();
    std::size_t most = 0;
    for (int i = 0; i < 3; ++i) most = std::max(most, d.row(i).cards.size());
    EXPECT_GT(most, 5u);
}

TEST(Knockout, ASavedGameContinuesWithTheNextDealOfItsRound) {
    Dealt d(850, "5");
    d.g().dealCards();
    d.g().dealCards();
    // The opening deal and two clicks make three deals in round 1.
    ASSERT_EQ(dealt(d.g()), 3);
    const std::string file = testing::TempDir() + "/knockout.tvo";
    d.g()._saveGame(file);
    Dealt other(850, "9");
    // The game restored into other was opened with a different seed. Its deal count therefore
    // comes only from the saved file.
    other.g().restoreGame(*d.g()._loadGame(file));
    EXPECT_EQ(dealt(other.g()), 3);
    other.g().dealCards();
    other.g().dealCards();
    EXPECT_EQ(other.talon().round, 1);
    other.g().dealCards();
    EXPECT_EQ(other.talon().round, 2) << "the sixth click starts the next round";
    // Writing 9 in place of the last saved value must make loading fail with ReadError.
    gamestest::replaceLastSavedValue(file, Value(9));
    EXPECT_THROW(d.g()._loadGame(file), ReadError);
}

// The DISABLED_ prefix keeps gtest from running this unless disabled tests are asked for. It
// prints the demonstration's win rate for each game of the family.
TEST(KnockoutDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerKnockoutGames})); }

}  // namespace
}  // namespace tavro
