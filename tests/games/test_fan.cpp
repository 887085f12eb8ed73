// The Fan family on the headless front end: its registrations, deals, what
// rows and foundations take, and its solver settings against the real orbex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stacks/talon.h"
#include "family_test_util.h"
#include "games_test_util.h"

namespace tavro {
void registerFanGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

CardList all(const Stack& s) { return CardList(s.cards.begin(), s.cards.end()); }

TEST(FanFamily, Registrations) {
    using namespace GI;
    constexpr int FAN = GT_FAN_TYPE | GT_OPEN;
    constexpr int S = SL_MOSTLY_SKILL;
    gamestest::expectRegistrations(registerFanGames, {
        {56, "Fan", "FanGame", FAN, 1, S, {}},
        {871, "Ceiling Fan", "CeilingFan", FAN, 1, S, {}},
        {87, "Scotch Patience", "ScotchPatience", FAN, 1, S, {}},
        {57, "Shamrocks", "Shamrocks", FAN, 1, S, {"Three Card Fan"}},
        {714, "Shamrocks II", "ShamrocksII", FAN, 1, S, {}},
        {347, "Free Fan", "FreeFan", FAN, 1, S, {}},
        {385, "Box Fan", "BoxFan", FAN, 1, S, {}},
        {268, "House in the Wood", "HouseInTheWood", FAN, 2, S, {"Double Fan"}},
        {317, "House on the Hill", "HouseOnTheHill", FAN, 2, S, {}},
    });
    GameManager gm;
    registerFanGames(gm);
    const std::vector<int> solved = {56, 347, 385};
    for (const GameInfo* gi : gm.getAllGames()) {
        EXPECT_TRUE(gamestest::hasRulesPage(*gi)) << "no rules page for " << gi->name;
        EXPECT_EQ(gi->gameclass.has_solver, std::count(solved.begin(), solved.end(), gi->id) == 1) << gi->name;
    }
}

TEST(FanFamily, DealLeavesTheTalonEmptyAndDead) {
    for (const int id : {56, 385, 268}) {
        Dealt d(id);
        EXPECT_TRUE(d.talon().cards.empty()) << id;
        EXPECT_EQ(d.g().dealCards(true), 0) << id;
        for (const Stack* r : d.g().s.rows)
            for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up) << id;
    }
    // Box Fan: foundation k holds the Ace of suit k.
    for (const char* number : {"1", "2", "77"}) {
        Dealt box(385, number);
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(box.foundation(k).cards.size(), 1u);
            EXPECT_EQ(box.foundation(k).cards.front()->rank, ACE);
            EXPECT_EQ(box.foundation(k).cards.front()->suit, k);
        }
    }
}

TEST(FanFamily, ShamrocksIIPutsKingsUnderTheirRows) {
    int last_row_kings = 0;
    for (int n = 1; n <= 60; ++n) {
        Dealt d(714, std::to_string(n));
        for (int i = 0; i < 17; ++i) {
            bool other = false;
            for (const AbstractCard* c : d.row(i).cards) {
                other = other || c->rank != KING;
                EXPECT_FALSE(other && c->rank == KING) << "#" << n << " " << d.row(i).str();
            }
        }
        last_row_kings += d.row(17).cards.front()->rank == KING;
    }
    // A King dealt as the lone card of the last row stays there.
    EXPECT_GT(last_row_kings, 0);
}

// What a row takes: a card onto a card, or into an empty row.
TEST(FanFamily, RowRules) {
    struct Case {
        int id;
        std::vector<C> target;  // empty: an empty row
        C card;
        bool accepted;
    };
    const Case cases[] = {
        {56, {}, {SPADE, KING}, true},
        {56, {}, {SPADE, QUEEN}, false},
        {56, {{HEART, 7}}, {HEART, 6}, true},
        {56, {{HEART, 7}}, {CLUB, 6}, false},
        {871, {{HEART, 7}}, {CLUB, 6}, true},
        {871, {{HEART, 7}}, {DIAMOND, 6}, false},
        {871, {}, {HEART, KING}, true},
        {385, {}, {HEART, KING}, true},
        {385, {}, {HEART, 4}, false},
        {87, {{HEART, 7}}, {HEART, 6}, true},
        {87, {{HEART, 7}}, {HEART, 8}, false},
        {87, {}, {SPADE, KING}, false},
        {57, {{HEART, 7}}, {CLUB, 8}, true},
        {57, {{HEART, 7}}, {CLUB, 6}, true},
        {57, {{HEART, 7}, {CLUB, 6}}, {DIAMOND, 5}, true},
        {57, {{HEART, 7}, {CLUB, 6}, {DIAMOND, 5}}, {DIAMOND, 4}, false},
        {57, {}, {SPADE, KING}, false},
        {714, {}, {SPADE, KING}, false},
        {268, {{HEART, 7}}, {HEART, 8}, true},
        {268, {{HEART, 7}}, {HEART, 6}, true},
        {268, {{HEART, 7}}, {CLUB, 6}, false},
        {268, {}, {HEART, KING}, false},
        {317, {}, {HEART, KING}, false},
        {347, {}, {HEART, KING}, true},
        {347, {}, {HEART, QUEEN}, false},
    };
    for (const auto& c : cases) {
        Bare d(c.id);
        d.place(d.row(0), {c.card});
        if (!c.target.empty()) d.place(d.row(1), c.target);
        EXPECT_EQ(d.row(1).acceptsCards(&d.row(0), all(d.row(0))), c.accepted)
            << d.g().gameinfo.name << ": " << c.card.suit << "/" << c.card.rank << " onto " << c.target.size();
    }
}

TEST(FanFamily, RowsMoveOneCardButFreeFanMovesRuns) {
    Bare fan(56);
    fan.place(fan.row(0), {{HEART, 8}, {HEART, 7}});
    fan.place(fan.row(1), {{HEART, 9}});
    EXPECT_FALSE(fan.row(0).canMoveCards(all(fan.row(0))));
    EXPECT_FALSE(fan.row(1).acceptsCards(&fan.row(0), all(fan.row(0))));
    EXPECT_TRUE(fan.row(0).canMoveCards(Dealt::top(fan.row(0), 1)));

    // With both free cells empty a run of three goes as one and four does not;
    // an empty row does not raise the limit.
    for (const int length : {3, 4}) {
        Bare d(347);
        std::vector<C> run;
        for (int k = 0; k < length; ++k) run.push_back({SPADE, 9 - k});
        d.place(d.row(0), run);
        d.place(d.row(1), {{SPADE, 10}});
        const CardList pile = all(d.row(0));
        EXPECT_EQ(d.row(0).canMoveCards(pile) && d.row(1).acceptsCards(&d.row(0), pile), length == 3) << length;
    }
    // A King-headed run into an empty row.
    Bare k(347);
    k.place(k.row(0), {{CLUB, KING}, {CLUB, QUEEN}});
    EXPECT_TRUE(k.row(2).acceptsCards(&k.row(0), all(k.row(0))));
}

TEST(FanFamily, FoundationRules) {
    // Scotch Patience: the Ace of the suit, then alternate colours.
    Bare sp(87);
    Stack& clubs = sp.foundation(CLUB);
    sp.place(sp.row(0), {{SPADE, ACE}});
    EXPECT_FALSE(clubs.acceptsCards(&sp.row(0), all(sp.row(0))));
    sp.place(clubs, {{CLUB, ACE}});
    sp.place(sp.row(1), {{SPADE, 1}});
    EXPECT_FALSE(clubs.acceptsCards(&sp.row(1), all(sp.row(1))));
    sp.place(sp.row(2), {{HEART, 1}});
    EXPECT_TRUE(clubs.acceptsCards(&sp.row(2), all(sp.row(2))));
    sp.g().moveMove(1, sp.row(2), clubs, 0);
    sp.place(sp.row(3), {{DIAMOND, 2}});
    EXPECT_FALSE(clubs.acceptsCards(&sp.row(3), all(sp.row(3))));
    sp.place(sp.row(4), {{CLUB, 2}});
    EXPECT_TRUE(clubs.acceptsCards(&sp.row(4), all(sp.row(4))));

    // House on the Hill: the second deck's foundations go down from the King.
    Bare hill(317);
    hill.place(hill.row(0), {{HEART, KING}});
    EXPECT_FALSE(hill.foundation(HEART).acceptsCards(&hill.row(0), all(hill.row(0))));
    EXPECT_TRUE(hill.foundation(4 + HEART).acceptsCards(&hill.row(0), all(hill.row(0))));

    // A foundation's top card goes back onto a row that takes it.
    Bare fan(56);
    fan.place(fan.foundation(HEART), {{HEART, ACE}, {HEART, 1}});
    fan.place(fan.row(0), {{HEART, 2}});
    const CardList top = Dealt::top(fan.foundation(HEART), 1);
    EXPECT_TRUE(fan.foundation(HEART).canMoveCards(top));
    EXPECT_TRUE(fan.row(0).acceptsCards(&fan.foundation(HEART), top));
}

TEST(FanFamily, NoPileIsHighlighted) {
    for (const int id : {56, 347, 268}) {
        Bare d(id);
        d.place(d.row(0), {{SPADE, 9}, {SPADE, 8}, {SPADE, 7}});
        EXPECT_TRUE(d.g().getHighlightPilesStacks().empty()) << id;
        EXPECT_EQ(d.g().highlightPiles(0), 0) << id;
    }
}

TEST(FanWithOrbex, SolutionsReplayToAWonGame) {
    // Fan deals 1 and 5 have no solution.
    gamestest::expectSolvedAndWon({{56, "2"}, {56, "3"}, {347, "1"}, {347, "2"}, {385, "1"}, {385, "2"}});
}

TEST(FanDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("56 871 87 57 714 347 385 268 317"); }

}  // namespace
}  // namespace tavro
