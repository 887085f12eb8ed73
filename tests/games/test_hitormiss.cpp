// Hit or Miss on the headless front end: registrations, the calls with
// their wrap and turnovers, the hit that deals on at once, the end after two
// dead passes, and the calls through undo and saved games.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

void registerHitOrMissGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using gamestest::tableDump;

int declared(Game& g) { return g.getState().asList().at(0).asInt32(); }
int dead(Game& g) { return g.getState().asList().at(1).asInt32(); }

TEST(HitOrMissFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerHitOrMissGames,
        {
            {774, "Hit or Miss", "HitOrMiss", GT_1DECK_TYPE, 1, SL_LUCK, {"Roll Call"}, VARIABLE_REDEALS},
            {865, "Hit or Miss Unlimited", "HitOrMissUnlimited", GT_1DECK_TYPE, 1, SL_LUCK, {}, UNLIMITED_REDEALS},
        });
    gamestest::expectRulesPages({registerHitOrMissGames});
}

// A deal whose first card is not an Ace, so that nothing goes home by itself.
std::unique_ptr<Dealt> missingDeal(int id) {
    for (int n = 1;; ++n) {
        auto d = std::make_unique<Dealt>(id, std::to_string(n));
        if (d->foundation(0).cards.empty()) return d;
    }
}

TEST(HitOrMiss, CallsRunAceToKingAndATurnoverKeepsTheCall) {
    Dealt d(774, "3");
    EXPECT_EQ(d.text(d.g().texts.info), RANKS()[declared(d.g())]);
    Bare b(774);
    b.g().setState(Value(Value::List{Value(-1), Value(1)}));
    for (int i = 0; i < 14; ++i) b.talon().dealCards();
    EXPECT_EQ(declared(b.g()), ACE) << "the fourteenth card is an Ace again";
    EXPECT_EQ(b.text(b.g().texts.info), "Ace");
    // Deal the rest, turn the waste over: the call stays, the next card gets the next one.
    while (!b.talon().cards.empty()) b.talon().dealCards();
    const int last = declared(b.g());
    const int passes = dead(b.g());
    b.talon().dealCards();
    EXPECT_EQ(declared(b.g()), last);
    EXPECT_EQ(dead(b.g()), passes + 1);
    b.talon().dealCards();
    EXPECT_EQ(declared(b.g()), (last + 1) % 13);
}

TEST(HitOrMiss, AHitGoesHomeAndTheNextCardComesAtOnceAndUndoTakesBothBack) {
    Bare b(774);
    b.place(b.talon(), {{CLUB, 5}, {HEART, 9}, {SPADE, 4}});
    b.talon().dealCards();  // the five of spades
    b.g().setState(Value(Value::List{Value(4), Value(1)}));
    b.g().finishMove();
    const std::string before = tableDump(b.g());
    EXPECT_FALSE(b.foundation(0).acceptsCards(&b.waste(), {b.card(HEART, 9)}));
    b.play(b.waste(), b.foundation(0));
    EXPECT_EQ(b.waste().cards.back()->rank, 9) << "the next card is dealt at once";
    EXPECT_EQ(declared(b.g()), 5);
    EXPECT_EQ(dead(b.g()), 0);
    b.g().undo();
    EXPECT_EQ(tableDump(b.g()), before);
}

TEST(HitOrMiss, TwoDeadPassesEndTheGameButNotTheUnlimitedOne) {
    for (const auto& [id, stops] : {std::pair{774, true}, std::pair{865, false}}) {
        Bare b(id);
        // Only two cards in play, and neither is played.
        while (b.talon().cards.size() > 2) b.foundation(0).addCard(b.talon().removeCard(b.talon().cards.front()));
        b.g().setState(Value(Value::List{Value(-1), Value(1)}));
        b.talon().dealCards();
        b.talon().dealCards();
        int turnovers = 0;
        for (int i = 0; i < 20 && b.talon().canDealCards(); ++i) {
            if (b.talon().cards.empty()) ++turnovers;
            b.talon().dealCards();
        }
        if (stops) {
            EXPECT_FALSE(b.talon().canDealCards()) << id;
            EXPECT_EQ(turnovers, 1) << "the first pass counts already: two passes in all";
        } else {
            EXPECT_TRUE(b.talon().canDealCards()) << id;
        }
    }
}

TEST(HitOrMiss, ASavedGameKeepsTheCallAndTheDeadPasses) {
    auto d = missingDeal(774);
    d->g().dealCards();
    d->g().dealCards();
    const int call = declared(d->g()), passes = dead(d->g());
    const std::string file = testing::TempDir() + "/hitormiss.tvo";
    d->g()._saveGame(file);
    Dealt other(774, "9");
    other.g().restoreGame(*d->g()._loadGame(file));
    EXPECT_EQ(declared(other.g()), call);
    EXPECT_EQ(dead(other.g()), passes);
    EXPECT_EQ(other.text(other.g().texts.info), RANKS()[call]);
    gamestest::replaceLastSavedValue(file, Value(Value::Map{{"Rank", Value(13)}, {"DeadDeals", Value(0)}}));
    EXPECT_THROW(d->g()._loadGame(file), ReadError);
}

TEST(HitOrMissDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerHitOrMissGames})); }

}  // namespace
}  // namespace tavro
