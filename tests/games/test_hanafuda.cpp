// The Hanafuda games on the headless front end: registrations, the loose and
// strict month sequences, the foundation and row kinds, Gaji's base cards,
// Matsu Kiri's drop of whole months, the Flower Clock's hours and the
// foundation texts of Pagoda and Great Wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

void registerHanafudaGames(GameManager& gm);

namespace {

using gamestest::Bare;
using testing_cards::C;

constexpr int PINE = 0, PLUM = 1, WILLOW = 10, PAULOWNIA = 11;

TEST(HanafudaFamily, RegistersItsGames) {
    using namespace GI;
    const int H = GT_HANAFUDA;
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
        });
    gamestest::expectRulesPages({registerHanafudaGames});
    const GameInfo* gi = gamestest::builtinGames().get(12351);
    EXPECT_EQ(gi->ncards, 192);
    EXPECT_EQ(gi->category, GI::GC_HANAFUDA);
    EXPECT_EQ(gi->suits.size(), 12u);
    EXPECT_EQ(gi->ranks.size(), 4u);
    EXPECT_TRUE(gamestest::builtinGames().get(12345)->si.game_flags & GI::GT_POPULAR);
}

// A run of one month laid on an empty row: which orders each rule lets in.
TEST(HanafudaRows, LooseAndStrictSequences) {
    struct Case {
        int game;  // Oonsoo (loose) or Oonsoo Strict
        int month;
        std::vector<int> ranks;
        bool accepted;
    };
    const Case cases[] = {
        {12345, PINE, {0, 1, 2, 3}, true},   {12345, PINE, {0, 1, 3, 2}, true},
        {12345, WILLOW, {0, 1, 3, 2}, false}, {12345, PINE, {0, 2, 1, 3}, false},
        {12367, PINE, {0, 1, 2, 3}, true},   {12367, PINE, {0, 1, 3, 2}, false},
        {12345, PINE, {1, 2, 3}, false},     // an empty row starts at rank 0
        {12368, PINE, {1, 3, 2}, true},      // ... except in Oonsoo Open
    };
    for (const Case& c : cases) {
        Bare b(c.game);
        std::vector<C> run;
        for (int r : c.ranks) run.push_back({c.month, r});
        b.place(b.row(0), run);
        const CardList pile = b.top(b.row(0), run.size());
        EXPECT_EQ(b.row(0).canMoveCards(pile) && b.row(1).acceptsCards(&b.row(0), pile), c.accepted)
            << c.game << " month " << c.month << " run of " << run.size();
    }
    // On a card the next one of its month; a card of another month never.
    Bare b(12345);
    b.place(b.row(0), {{PINE, 0}, {PINE, 1}});
    b.place(b.row(1), {{PINE, 3}});
    b.place(b.row(2), {{PLUM, 2}});
    EXPECT_TRUE(b.moves(1, 0, 1));
    EXPECT_FALSE(b.moves(2, 0, 1));
}

TEST(HanafudaFoundations, BuildingRules) {
    {  // Pagoda: a month of two decks sets and rises again, then takes nothing.
        Bare b(12349);
        Stack& f = b.foundation(PINE);
        b.place(f, {{PINE, 3}, {PINE, 2}, {PINE, 1}, {PINE, 0}});
        b.place(b.reserve(0), {{PINE, 0}});
        b.place(b.reserve(1), {{PINE, 1}});
        EXPECT_FALSE(b.moves(b.reserve(1), f, 1)) << "the other deck's rank 0 first";
        b.play(b.reserve(0), f);
        EXPECT_TRUE(b.moves(b.reserve(1), f, 1)) << "then rising";
        b.place(b.reserve(2), {{PLUM, 3}});
        EXPECT_FALSE(b.moves(b.reserve(2), f, 1)) << "only its own month";
    }
    {  // Great Wall: Pine follows Paulownia again.
        Bare b(12351);
        Stack& f = b.foundation(0);
        b.place(b.row(0), {{PLUM, 0}});
        EXPECT_FALSE(b.moves(b.row(0), f, 1)) << "an empty foundation starts with Pine";
        b.place(f, {{PAULOWNIA, 0}});
        b.place(b.row(1), {{PINE, 0}});
        b.place(b.row(2), {{PINE, 1}});
        EXPECT_TRUE(b.moves(b.row(1), f, 1));
        EXPECT_FALSE(b.moves(b.row(2), f, 1)) << "only its rank";
    }
    {  // Four Winds: Pine to Paulownia once, no wrap.
        Bare b(12352);
        Stack& f = b.foundation(1);
        b.place(f, {{PAULOWNIA, 1}});
        b.place(b.row(0), {{PINE, 1}});
        EXPECT_FALSE(b.moves(b.row(0), f, 1));
        EXPECT_FALSE(b.foundation(0).acceptsCards(&b.row(0), {b.row(0).cards.back()})) << "rank 0 only there";
    }
    {  // Flower Clock: any month at any hour, from its rank-3 card down.
        Bare b(12348);
        b.place(b.row(0), {{PLUM, 2}, {PLUM, 3}});
        EXPECT_FALSE(b.moves(b.row(0), b.foundation(0), 2));
        EXPECT_TRUE(b.moves(b.row(0), b.foundation(0), 1));
    }
}

TEST(HanafudaRows, KindsThatDifferFromTheSequence) {
    {  // Gaji: the Willow rank-3 card goes on anything and takes anything, but opens no row.
        Bare b(12347);
        b.place(b.row(0), {{PINE, 0}});
        b.place(b.row(1), {{WILLOW, 3}});
        b.place(b.row(2), {{PLUM, 2}});
        EXPECT_TRUE(b.moves(1, 0, 1));
        EXPECT_TRUE(b.moves(2, 1, 1));
        EXPECT_FALSE(b.moves(2, 0, 1));
        EXPECT_FALSE(b.moves(1, 3, 1)) << "an empty row takes rank 0";
    }
    {  // Great Wall: a rank up in any month, or the same rank of the month before.
        Bare b(12351);
        b.place(b.row(0), {{PLUM, 0}});
        b.place(b.row(1), {{PAULOWNIA, 1}});
        b.place(b.row(2), {{PINE, 0}});
        b.place(b.row(3), {{PAULOWNIA, 0}});
        EXPECT_TRUE(b.moves(1, 0, 1));
        EXPECT_TRUE(b.moves(2, 0, 1)) << "Pine before Plum";
        EXPECT_FALSE(b.moves(3, 0, 1));
    }
    {  // Four Winds: three cards of one rank at most, each of the month before, one at a time.
        Bare b(12352);
        b.place(b.row(0), {{5, 2}, {4, 2}, {3, 2}});
        b.place(b.row(1), {{2, 2}});
        b.place(b.row(2), {{8, 1}, {7, 1}});
        EXPECT_FALSE(b.moves(1, 0, 1));
        EXPECT_FALSE(b.moves(2, 3, 2));
        EXPECT_TRUE(b.moves(2, 3, 1));
    }
}

TEST(MatsuKiri, WholeMonthsDropInOrder) {
    Bare b(12346);
    Stack& f = b.foundation(0);
    b.place(b.row(0), {{PLUM, 0}, {PLUM, 1}, {PLUM, 3}, {PLUM, 2}});
    b.place(b.row(1), {{PINE, 0}, {PINE, 1}, {PINE, 2}, {PINE, 3}});
    b.place(b.row(2), {{2, 1}, {2, 2}, {2, 3}});
    EXPECT_EQ(b.row(0).canDropCards(b.g().s.foundations).first, nullptr) << "Plum waits for Pine";
    EXPECT_EQ(b.row(2).canDropCards(b.g().s.foundations).first, nullptr) << "three cards never drop";
    EXPECT_EQ(b.row(1).canDropCards(b.g().s.foundations), (std::pair<Stack*, int>{&f, 4}));
    EXPECT_FALSE(b.moves(b.row(1), f, 3));
    b.play(b.row(1), f, 4);
    EXPECT_EQ(b.row(0).canDropCards(b.g().s.foundations), (std::pair<Stack*, int>{&f, 4})) << "loose";

    Bare strict(12372);
    strict.place(strict.row(0), {{PINE, 0}, {PINE, 1}});
    strict.place(strict.row(1), {{PINE, 3}});
    EXPECT_FALSE(strict.moves(1, 0, 1)) << "the strict rows want rank 2 on 1";
    Bare loose(12346);
    loose.place(loose.row(0), {{PINE, 0}, {PINE, 1}});
    loose.place(loose.row(1), {{PINE, 3}});
    EXPECT_TRUE(loose.moves(1, 0, 1));
}

TEST(Gaji, BaseCardsAreOnePerRankAndNeverTheWillowWildCard) {
    for (const char* deal : {"1", "2", "3", "123456", "99"}) {
        gamestest::Dealt d(12347, deal);
        for (int r = 0; r < 4; ++r) {
            ASSERT_EQ(d.foundation(r).cards.size(), 1u);
            const AbstractCard* c = d.foundation(r).cards.front();
            EXPECT_EQ(c->rank, r) << deal;
            EXPECT_FALSE(c->suit == WILLOW && c->rank == 3) << deal;
        }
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
    gamestest::Dealt d(12345);
    EXPECT_FALSE(d.g().isGameWon());
    d.talon().dealCards();
    EXPECT_EQ(d.talon().cards.size(), 12u);
}

TEST(Hanafuda, FoundationTexts) {
    gamestest::Dealt p(12349);
    Stack& f = p.foundation(0);
    EXPECT_EQ(p.text(f.texts.misc), "Pine");
    p.clear();
    gamestest::Bare b(12349);
    Stack& g = b.foundation(0);
    for (const auto& [n, want] : std::vector<std::pair<int, std::string>>{{1, "Rising"}, {4, "Rising"}, {5, "Setting"}, {8, "Pine"}}) {
        b.clear();
        std::vector<C> cs;
        const int ranks[] = {3, 2, 1, 0, 0, 1, 2, 3};
        for (int i = 0; i < n; ++i) cs.push_back({PINE, ranks[i]});
        b.place(g, cs);
        b.g().updateText();
        EXPECT_EQ(b.text(g.texts.misc), want) << n;
    }
    gamestest::Bare w(12351);
    for (const auto& [n, want] : std::vector<std::pair<int, std::string>>{{11, ""}, {12, "1st Deck"}, {36, "3rd Deck"}, {48, "Filled"}}) {
        w.clear();
        std::vector<C> cs;
        for (int i = 0; i < n; ++i) cs.push_back({i % 12, 0});
        w.place(w.foundation(0), cs);
        w.g().updateText();
        EXPECT_EQ(w.text(w.foundation(0).texts.misc), want) << n;
    }
}

TEST(HanafudaDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(
        "12345 12346 12372 12347 12348 12349 12350 12351 12352 12353 12354 12355 12356 12357 12358 12359 12360 "
        "12361 12362 12363 12364 12365 12366 12367 12368 12379");
}

}  // namespace
}  // namespace tavro
