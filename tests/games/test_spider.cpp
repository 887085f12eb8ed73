// The Spider family on the headless front end: its registrations, the rows'
// moves and 13-card drops, the deal rules, and the Spider hint's choices.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../support/paths.h"
#include "engine/stacks/foundation.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "engine/core/settings.h"
#include "engine/solver/solver.h"
#include "games/spider.h"

namespace tavro {
// Declared here so the tests can pass these two families' registration functions to the gamestest
// helpers.
void registerDaddyLonglegsGames(GameManager& gm);
void registerHarpGames(GameManager& gm);
}
#include "games_test_util.h"

namespace tavro {
namespace test_spider {
namespace {

using gamestest::Dealt;
using testing_cards::C;

using gamestest::expectRegistrations;

TEST(SpiderFamily, RegistersItsGames) {
    using namespace GI;
    // The Spider registration also brings Rouge et Noir (GT_GYPSY) and Bebop (GT_2DECK_TYPE), so
    // they are listed here and tested with the family below.
    expectRegistrations(registerSpiderGames, {
        {10, "Relaxed Spider", "RelaxedSpider", GT_SPIDER | GT_RELAXED, 2, SL_MOSTLY_SKILL, {}},
        {11, "Spider", "Spider", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {269, "Spider (1 Suit)", "Spider1Suit", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {270, "Spider (2 Suits)", "Spider2Suits", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {461, "Open Spider", "OpenSpider", GT_SPIDER, 2, SL_MOSTLY_SKILL, {"Beetle"}},
        {49, "Black Widow", "BlackWidow", GT_SPIDER, 2, SL_MOSTLY_SKILL, {"Scarab"}},
        {680, "Tarantula", "Tarantula", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {24, "Spiderette", "Spiderette", GT_SPIDER, 1, SL_BALANCED, {}},
        {47, "Baby Spiderette", "BabySpiderette", GT_SPIDER, 1, SL_BALANCED, {}},
        {48, "Will o' the Wisp", "WillOTheWisp", GT_SPIDER, 1, SL_BALANCED, {}},
        {870, "Fair Maids", "FairMaids", GT_SPIDER, 1, SL_BALANCED, {}},
        {50, "Simple Simon", "SimpleSimon", GT_SPIDER | GT_OPEN, 1, SL_MOSTLY_SKILL, {}},
        {366, "Simon Jester", "SimonJester", GT_SPIDER | GT_OPEN, 2, SL_MOSTLY_SKILL, {}},
        {309, "Mrs. Mop", "MrsMop", GT_SPIDER | GT_OPEN, 2, SL_SKILL, {}},
        {194, "Rachel", "Rachel", GT_SPIDER | GT_XORIGINAL, 1, SL_MOSTLY_SKILL, {}},
        {384, "Big Spider", "BigSpider", GT_SPIDER, 3, SL_MOSTLY_SKILL, {}},
        {445, "Big Spider (1 Suit)", "BigSpider1Suit", GT_SPIDER, 3, SL_MOSTLY_SKILL, {}},
        {446, "Big Spider (2 Suits)", "BigSpider2Suits", GT_SPIDER, 3, SL_MOSTLY_SKILL, {}},
        {449, "Spider 3x3", "Spider3x3", GT_SPIDER | GT_ORIGINAL | GT_STRIPPED, 3, SL_MOSTLY_SKILL, {}},
        {670, "Chinese Spider", "ChineseSpider", GT_SPIDER | GT_STRIPPED, 4, SL_MOSTLY_SKILL, {}},
        {454, "Spider (4 Decks)", "Spider4Decks", GT_SPIDER, 4, SL_MOSTLY_SKILL, {}},
        {14, "Grounds for a Divorce", "GroundsForADivorce", GT_SPIDER, 2, SL_MOSTLY_SKILL, {"Scheidungsgrund"}},
        {114, "Grandmother's Game", "GrandmothersGame", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {401, "Big Divorce", "GroundsForADivorce3Decks", GT_SPIDER, 3, SL_MOSTLY_SKILL, {}},
        {455, "Very Big Divorce", "GroundsForADivorce4Decks", GT_SPIDER, 4, SL_MOSTLY_SKILL, {}},
        {441, "York", "York", GT_SPIDER | GT_OPEN | GT_ORIGINAL, 2, SL_SKILL, {}},
        {444, "Big York", "BigYork", GT_SPIDER | GT_OPEN | GT_ORIGINAL, 3, SL_SKILL, {}},
        {458, "Spidike", "Spidike", GT_SPIDER, 1, SL_BALANCED, {}},
        {459, "Fred's Spider", "FredsSpider", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {460, "Fred's Spider (3 Decks)", "FredsSpider3Decks", GT_SPIDER, 3, SL_MOSTLY_SKILL, {}},
        {671, "Incompatibility", "Incompatibility", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {570, "Long Tail", "LongTail", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {571, "Short Tail", "ShortTail", GT_SPIDER | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {359, "Spider Web", "SpiderWeb", GT_SPIDER, 1, SL_BALANCED, {"Sea Spider"}},
        {917, "Astrocyte", "Astrocyte", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {29, "Scorpion", "Scorpion", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {672, "Scorpion II", "ScorpionII", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {185, "Wasp", "Wasp", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {346, "Scorpion Tail", "ScorpionTail", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {511, "Double Scorpion", "DoubleScorpion", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {512, "Triple Scorpion", "TripleScorpion", GT_SPIDER, 3, SL_MOSTLY_SKILL, {}},
        {305, "Three Blind Mice", "ThreeBlindMice", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {543, "Farmer's Wife", "FarmersWife", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {544, "How They Run", "HowTheyRun", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {345, "Scorpion Head", "ScorpionHead", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {342, "Trillium", "Trillium", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {343, "Lily", "Lily", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {501, "Wake-Robin", "WakeRobin", GT_SPIDER | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {502, "Wake-Robin (3 Decks)", "TripleWakeRobin", GT_SPIDER | GT_ORIGINAL, 3, SL_MOSTLY_SKILL, {}},
        {344, "Chelicera", "Chelicera", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {382, "Applegate", "Applegate", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {788, "Autumn Leaves", "AutumnLeaves", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}},
        {825, "Scorpion Towers", "ScorpionTowers", GT_SPIDER | GT_OPEN, 1, SL_SKILL, {}},
        {341, "Cicely", "Cicely", GT_SPIDER, 2, SL_BALANCED, {}},
        {685, "Fechter's Game", "FechtersGame", GT_SPIDER, 2, SL_MOSTLY_SKILL, {}},
        {711, "The Jolly Roger", "TheJollyRoger", GT_SPIDER | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {220, "Rouge et Noir", "RougeEtNoir", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {710, "Bebop", "Bebop", GT_2DECK_TYPE | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
    });
    expectRegistrations(registerDaddyLonglegsGames,
                        {{555001, "Daddy Longlegs", "DaddyLonglegs", GT_SPIDER, 1, SL_MOSTLY_SKILL, {}}});
    // A fresh GameManager gives the registered GameInfo fields that the table above does not
    // compare.
    GameManager gm;
    registerSpiderGames(gm);
    // The one-suit game lists suit 0 four times and the two-suit game 0, 0, 2, 2; the dealt cards
    // repeat those suits.
    EXPECT_EQ(gm.get(269)->suits, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(gm.get(270)->suits, (std::vector<int>{0, 0, 2, 2}));
    // 104 is two 52-card decks; the stripped games 449 and 670 hold 117 and 156, three and four
    // decks of 39.
    EXPECT_EQ(gm.get(270)->ncards, 104);
    EXPECT_EQ(gm.get(449)->ncards, 117);
    EXPECT_EQ(gm.get(670)->ncards, 156);
    // The one-suit Big Spider points at Big Spider's rules page.
    EXPECT_EQ(gm.get(445)->rules_filename, "bigspider.html");
}

TEST(SpiderFamily, EveryGameHasItsRulesPage) {
    // Every game of the three registration functions must have its rules page.
    gamestest::expectRulesPages({registerSpiderGames, registerHarpGames, registerDaddyLonglegsGames});
}

using gamestest::Bare;

TEST(SpiderRules, SpiderDealsOnlyWhenNoRowIsEmpty) {
    // 11 is Spider and 10 Relaxed Spider; only Spider refuses to deal while a row is empty.
    for (const int id : {11, 10}) {
        Bare b(id);
        // Leaves row 0 empty and fills the rest, as the row-0 counts below bear out.
        b.fillRows(1);
        std::size_t before = b.talon().cards.size();
        b.talon().clickHandler(nullptr);
        if (id == 11) {
            EXPECT_EQ(b.talon().cards.size(), before) << "Spider deals with an empty row";
            b.place(b.row(0), {{CLUB, 4}});
            before = b.talon().cards.size();
            b.talon().clickHandler(nullptr);
        }
        // A deal takes ten cards from the talon, one for each row.
        EXPECT_EQ(b.talon().cards.size(), before - 10) << b.g().gameinfo.name;
        // Spider's row 0 holds the club 4 laid by hand plus the dealt card; Relaxed Spider's holds
        // only the dealt card.
        EXPECT_EQ(b.row(0).cards.size(), id == 11 ? 2u : 1u);
    }
}

TEST(SpiderRules, WhatTheRowsMove) {
    struct Case {
        int id;
        std::vector<C> pile;
        bool moves;
    };
    const Case cases[] = {
        {11, {{SPADE, 8}, {SPADE, 7}, {SPADE, 6}}, true},
        {11, {{SPADE, 8}, {HEART, 7}}, false},   // mixed suits never move at once
        {49, {{SPADE, 8}, {HEART, 7}}, true},    // Black Widow: any descending pile
        {49, {{SPADE, 8}, {HEART, 6}}, false},
        {680, {{SPADE, 8}, {CLUB, 7}}, true},    // Tarantula: one colour
        {680, {{SPADE, 8}, {HEART, 7}}, false},
    };
    for (const auto& c : cases) {
        Bare b(c.id);
        b.place(b.row(0), c.pile);
        // The 9 on row 1 fits each pile's 8 by rank, so only the pile's own order decides; row 2
        // stays empty.
        b.place(b.row(1), {{DIAMOND, 9}});
        EXPECT_EQ(b.moves(0, 1, c.pile.size()), c.moves) << b.g().gameinfo.name << " pile of " << c.pile.size();
        // Any pile the row moves may go to an empty row too.
        EXPECT_EQ(b.moves(0, 2, c.pile.size()), c.moves) << b.g().gameinfo.name;
    }
}

TEST(SpiderRules, ACompletedRunDropsAsOneBlockLeavingTheRest) {
    Bare b(11);
    b.place(b.row(0), {{HEART, 3}});
    // The heart 3 lies face down under the run, so the test can see it turned once the run leaves.
    b.row(0).cards.front()->showBack();
    b.place(b.row(0), Bare::run(CLUB, KING, ACE));
    b.place(b.row(1), Bare::run(SPADE, KING, ACE));
    // The heart 5 covers row 1's run, so that run is not at the top of its row.
    b.place(b.row(1), {{HEART, 5}});  // a run under another card stays
    // Fills the rows still empty; rows 0 and 1 keep their cards as laid, as the sizes below show.
    b.fillRows();
    EXPECT_EQ(b.row(1).canDropCards(b.g().s.foundations).first, nullptr);
    // autoDrop takes row 0's run home and turns the card it uncovers.
    b.g().autoDrop();
    EXPECT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_TRUE(b.row(0).cards.front()->face_up) << "the card under the run is turned";
    EXPECT_EQ(b.foundation(0).cards.size(), 13u);
    // Row 1 keeps its whole run and the heart 5: 13 + 1.
    EXPECT_EQ(b.row(1).cards.size(), 14u);
    // A foundation takes only a whole run of one suit.
    CardList twelve = Bare::top(b.row(1), 13);
    // The top 13 cards of row 1 are the heart 5 and twelve spades, so they are not one suit.
    EXPECT_FALSE(b.foundation(1).acceptsCards(&b.row(1), twelve));
}

TEST(SpiderRules, OneSuitDeckHoldsOnlyClubs) {
    Dealt d(269);
    int clubs = 0;
    // Each club adds 1; all 104 cards of the two decks must be clubs.
    for (const auto& c : d.g().cards) clubs += c->suit == CLUB;
    EXPECT_EQ(clubs, 104);
}

TEST(SpiderRules, OpenSpiderDealsEverythingFaceUp) {
    Dealt d(461);
    // Every card of every row is checked, the bottom ones included.
    for (const Stack* r : d.g().s.rows)
        for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up);
}

// Rows of a hand-made position: the hint's list of pile moves at a level.
struct HintTable : Bare {
    HintTable() : Bare(11) {}
    // Lists each hint as a pair of row indexes, leaving out hints that move no cards, such as a
    // deal, and hints from a row to itself.
    std::vector<std::pair<int, int>> moves(int level) {
        std::vector<std::pair<int, int>> out;
        const auto hints = g().getHints(level);
        // A null hint list gives an empty result.
        if (!hints) return out;
        for (const Hint& h : *hints) {
            if (h.ncards == 0 || h.from_stack == h.to_stack) continue;
            const auto& rows = g().s.rows;
            const auto at = [&](const Stack* s) {
                // A stack outside the rows, such as a foundation, gives rows.size(), one past the
                // last row index.
                return static_cast<int>(std::find(rows.begin(), rows.end(), s) - rows.begin());
            };
            out.emplace_back(at(h.from_stack), at(h.to_stack));
        }
        return out;
    }
    bool lists(int level, int from, int to) {
        const auto m = moves(level);
        // True when the hints at this level include a move from row from to row to.
        return std::find(m.begin(), m.end(), std::pair{from, to}) != m.end();
    }
};

TEST(SpiderHint, ListsOnlyMovesThatGetSomewhere) {
    struct Case {
        std::vector<C> source;
        bool bottom_face_down;
        C target;
        bool listed;
    };
    // Row 0's movable part in the first three cases is the spade 6 alone; onto a heart or club 7
    // it only trades one off-suit 7 for another, so it is not listed, while onto the spade 7 it
    // joins its suit. The spade 7 and 6 onto the spade 8 extend a suit run; onto the diamond 8
    // they gain nothing unless the move uncovers the face-down heart 8.
    const Case cases[] = {
        {{{DIAMOND, 8}, {HEART, 7}, {SPADE, 6}}, false, {HEART, 7}, false},
        {{{DIAMOND, 8}, {HEART, 7}, {SPADE, 6}}, false, {CLUB, 7}, false},
        {{{DIAMOND, 8}, {HEART, 7}, {SPADE, 6}}, false, {SPADE, 7}, true},
        {{{HEART, 8}, {SPADE, 7}, {SPADE, 6}}, false, {SPADE, 8}, true},
        {{{HEART, 8}, {SPADE, 7}, {SPADE, 6}}, false, {DIAMOND, 8}, false},
        {{{HEART, 8}, {SPADE, 7}, {SPADE, 6}}, true, {DIAMOND, 8}, true},
    };
    for (const auto& c : cases) {
        HintTable t;
        t.place(t.row(0), c.source);
        // Turns row 0's bottom card face down.
        if (c.bottom_face_down) t.row(0).cards.front()->showBack();
        t.place(t.row(1), {c.target});
        // Rows 2 to 9 each get a club, so no row is empty.
        for (int i = 2; i < 10; ++i) t.place(t.row(i), {{CLUB, i}});
        EXPECT_EQ(t.lists(2, 0, 1), c.listed) << "onto " << c.target.rank << " of suit " << c.target.suit;
    }
}

TEST(SpiderHint, EmptyingARowOntoAnotherSuitIsForTheHintNotTheDemo) {
    HintTable t;
    t.place(t.row(0), {{HEART, 5}});
    t.place(t.row(1), {{CLUB, 6}});
    // Every other row holds a King, so the only move on offer is row 0's heart 5 onto row 1's club
    // 6.
    for (int i = 2; i < 10; ++i) t.place(t.row(i), {{i % 4, KING}});
    // Level 0 offers the move that empties row 0 onto a club; level 2, the level the demo is given
    // in these tests, does not.
    EXPECT_TRUE(t.lists(0, 0, 1));
    EXPECT_FALSE(t.lists(2, 0, 1));
}

TEST(SpiderHint, ACompletedRunIsTheBestMove) {
    HintTable t;
    // A completed heart run on row 3, beside the heart 5 and club 6 moves.
    t.place(t.row(3), Bare::run(HEART, KING, ACE));
    t.place(t.row(0), {{HEART, 5}});
    t.place(t.row(1), {{CLUB, 6}});
    t.fillRows();
    const auto hints = t.g().getHints(1);
    ASSERT_TRUE(hints && !hints->empty());
    // The completed run leads the level-1 hints, all 13 cards at once, scored 93000.
    EXPECT_EQ(hints->front().from_stack, &t.row(3));
    EXPECT_EQ(hints->front().ncards, 13);
    EXPECT_EQ(hints->front().score, 93000);
}

// Tarantula's rows give up only their top card, so automatic play leaves a
// completed run where it is; the hint and the demo still move it home.
TEST(SpiderHint, TarantulaRunsReachTheFoundationsByHintAndDemo) {
    Bare b(680);
    b.place(b.row(0), Bare::run(SPADE, KING, ACE));
    b.fillRows();
    // Checked first, so the drop that follows is known to come from the demo and not from
    // autoDrop.
    b.g().autoDrop();
    EXPECT_EQ(b.row(0).cards.size(), 13u);
    const auto hints = b.g().getHints(2);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().from_stack, &b.row(0));
    EXPECT_EQ(hints->front().ncards, 13);
    // Level 2 as in the hint check above, with no sleep between demo moves.
    GameDemo demo{.level = 2, .sleep = 0};
    b.g().playOneDemoMove(demo);
    // Called after the demo's move as the other tests call it after moves played by hand.
    b.g().finishMove();
    EXPECT_EQ(b.foundation(0).cards.size(), 13u);
}

TEST(SpiderRules, TarantulaQuickPlayScoresTheSourceTopCard) {
    Bare b(680);
    // The spade 6 is the card to play; each case lays a new 7 on top of row 1, so the target's top
    // card is always that case's own.
    b.place(b.row(0), {{SPADE, 6}});
    struct Case {
        C target;
        int score;
    };
    // A 7 of the same suit scores 3, a black 7 of another suit 2 and a red 7 1.
    for (const auto& c : {Case{{SPADE, 7}, 3}, Case{{CLUB, 7}, 2}, Case{{HEART, 7}, 1}}) {
        b.place(b.row(1), {c.target});
        EXPECT_EQ(b.g().getQuickPlayScore(1, b.row(0), b.row(1)), c.score);
    }
    // Row 2 is empty and scores 0.
    EXPECT_EQ(b.g().getQuickPlayScore(1, b.row(0), b.row(2)), 0);
}

// ------------------------------------------------- Spiderette and open games

TEST(SpideretteRules, TheLastShortDealIsStillRefusedWithAnEmptyRow) {
    // 24 Spiderette, 47 Baby Spiderette, 48 Will o' the Wisp and 870 Fair Maids.
    for (const int id : {24, 47, 48, 870}) {
        Bare b(id);
        // Three cards left: the last deal gives rows 1 to 3 a card each.
        while (b.talon().cards.size() > 3) {
            AbstractCard* c = b.talon().removeCard();
            // Each card drained off the talon lies face up on row 6, so it can be handed to other
            // rows later.
            c->showFace();
            b.row(6).addCard(c);
        }
        // Every row but the first a card from the heap on the last row.
        for (int i = 1; i < 6; ++i) b.row(i).addCard(b.row(6).removeCard());
        // Row 0 is empty while rows 1 to 5 hold a card, so the deal is refused and the talon keeps
        // its three.
        b.talon().clickHandler(nullptr);
        EXPECT_EQ(b.talon().cards.size(), 3u) << b.g().gameinfo.name;
        b.row(0).addCard(b.row(6).removeCard());
        b.talon().clickHandler(nullptr);
        // With row 0 filled, the last three cards are dealt.
        EXPECT_TRUE(b.talon().cards.empty()) << b.g().gameinfo.name;
        // Row 3 still holds only the card moved there by hand.
        EXPECT_EQ(b.row(3).cards.size(), 1u) << b.g().gameinfo.name;
    }
}

// Simple Simon's rows: how many suit segments move at once by the empty rows.
TEST(SimpleSimonRules, EmptyRowsLetSeveralSuitSegmentsMove) {
    struct Case {
        int empty_rows;  // empty rows besides the source and the target
        bool into_empty;
        int segments;
        bool moves;
    };
    // With no other empty row one segment moves and two do not; with two, four move and five do
    // not; into an empty target with one other empty row, two move and three do not. The limits
    // fit 2 raised to the number of empty rows besides the target: 1, 4 and 2.
    const Case cases[] = {
        {0, false, 1, true}, {0, false, 2, false}, {2, false, 4, true}, {2, false, 5, false},
        {1, true, 2, true},  {1, true, 3, false},
    };
    for (const auto& c : cases) {
        Bare b(50);
        // Row 0 the source, row 1 the target; the rows after them hold a card
        // but for the last `empty_rows`.
        for (int i = 2; i < 10 - c.empty_rows; ++i) b.place(b.row(i), {{DIAMOND, i}});
        // The loop before fills rows 2 up to 9 - empty_rows with a diamond; with two empty rows,
        // rows 2 to 7 are filled and rows 8 and 9 stay empty.
        std::vector<C> pile;
        // Heart and spade alternate from the Queen down, so each card is a segment of its own:
        // three segments are the Queen of hearts, Jack of spades and 10 of hearts.
        for (int k = 0; k < c.segments; ++k) pile.push_back({k % 2 ? SPADE : HEART, QUEEN - k});
        b.place(b.row(0), pile);
        // Without the club King the target row stays empty; the King takes the heart Queen that
        // heads the pile.
        if (!c.into_empty) b.place(b.row(1), {{CLUB, KING}});
        EXPECT_EQ(b.moves(0, 1, pile.size()), c.moves)
            << c.segments << " segments, " << c.empty_rows << " more empty rows, into an empty row " << c.into_empty;
    }
}

TEST(SpideretteRules, FairMaidsRunsGoHomeByHintAndDemoOnly) {
    Bare b(870);
    std::vector<C> run;
    // The suits alternate from King to Ace, so the run is not of one suit.
    for (int r = KING; r >= ACE; --r) run.push_back({r % 2 ? SPADE : HEART, r});
    b.place(b.row(0), run);
    b.fillRows();
    b.g().autoDrop();
    EXPECT_EQ(b.row(0).cards.size(), 13u) << "the rows drop only their top card";
    GameDemo demo{.level = 2, .sleep = 0};
    b.g().playOneDemoMove(demo);
    b.g().finishMove();
    EXPECT_EQ(b.foundation(0).cards.size(), 13u);
}

TEST(SpideretteRules, RachelDealsOnePassOntoItsWaste) {
    Dealt d(194);
    while (!d.talon().cards.empty()) d.talon().clickHandler(nullptr);
    const std::size_t waste = d.waste().cards.size();
    // One pass leaves 46 cards on the waste.
    EXPECT_EQ(waste, 46u);
    d.talon().clickHandler(nullptr);
    // A further click neither redeals nor moves anything.
    EXPECT_EQ(d.waste().cards.size(), waste) << "no redeal";
    EXPECT_FALSE(d.g().canDealCards());
}

TEST(SpideretteRules, GamesWithoutATalonAreNeverOfferedADeal) {
    for (const int id : {50, 366, 309}) {
        Dealt d(id);
        // These three deal everything at the start and keep nothing in the talon.
        EXPECT_TRUE(d.talon().cards.empty());
        EXPECT_FALSE(d.g().canDealCards()) << d.g().gameinfo.name;
    }
}

// ------------------------------------------------- Grounds for a Divorce

TEST(DivorceRules, TheTalonDealsOnlyOntoRowsWithCards) {
    struct Case {
        std::vector<int> holding;  // rows that hold a card before the deal
        int talon;                 // cards left in the talon
        std::vector<int> dealt_to;
    };
    // With every row empty the deal goes to row 0 alone; with two talon cards and four rows
    // holding cards, only the first two of those, rows 1 and 3, get one.
    const Case cases[] = {
        {{0, 2, 5}, 10, {0, 2, 5}},
        {{}, 10, {0}},               // every row empty: the first row
        {{1, 3, 4, 7}, 2, {1, 3}},  // fewer cards than rows: the first in order
    };
    for (const int id : {14, 401, 455}) {
        for (const auto& c : cases) {
            Bare b(id);
            // Each holding row gets a club of rank r % 13, keeping the rank in range for any row
            // index.
            for (const int r : c.holding) b.place(b.row(r), {{CLUB, r % 13}});
            while (static_cast<int>(b.talon().cards.size()) > c.talon) b.g().s.foundations.back()->addCard(b.talon().removeCard());
            // By now the loop before has cut the talon to c.talon cards, moving the rest onto the
            // last foundation; the row sizes are taken just before the click.
            std::vector<std::size_t> before;
            for (const Stack* r : b.g().s.rows) before.push_back(r->cards.size());
            b.talon().clickHandler(nullptr);
            std::vector<int> got;
            // A row counts as dealt to when its card count grew.
            for (std::size_t i = 0; i < before.size(); ++i)
                if (b.g().s.rows[i]->cards.size() > before[i]) got.push_back(static_cast<int>(i));
            EXPECT_EQ(got, c.dealt_to) << b.g().gameinfo.name << " with " << c.holding.size() << " rows holding cards";
        }
    }
}

TEST(DivorceRules, RunsWrapFromAceToKing) {
    Bare b(14);
    // The clubs 3 2 A K Q run through the wrap from ACE to KING; the heart target of rank 3 takes
    // them whatever its suit.
    b.place(b.row(0), {{CLUB, 2}, {CLUB, 1}, {CLUB, ACE}, {CLUB, KING}, {CLUB, QUEEN}});
    b.place(b.row(1), {{HEART, 3}});
    EXPECT_TRUE(b.moves(0, 1, 5)) << "3 2 A K Q of clubs moves as one onto a 4";
    b.place(b.row(2), {{SPADE, ACE}});
    b.place(b.row(3), {{DIAMOND, KING}});
    EXPECT_TRUE(b.moves(3, 2, 1)) << "a King goes on an Ace";
    // A 13-card run from a 5 down through the Ace to the 6 drops; one that skips a rank does not.
    Bare c(14);
    std::vector<C> run;
    // Rank (4 - k + 13) % 13 runs 4, 3, 2, 1, 0, then 12 down to 5 at k = 12: thirteen ranks, each
    // once.
    for (int k = 0; k < 13; ++k) run.push_back({HEART, (4 - k + 13) % 13});
    c.place(c.row(0), run);
    EXPECT_NE(c.row(0).canDropCards(c.g().s.foundations).first, nullptr);
    std::vector<C> gap;
    // Taking 1 more from k = 6 on skips rank 11 (k = 5 gives 12, k = 6 gives 10) and repeats rank
    // 4 at k = 12.
    for (int k = 0; k < 13; ++k) gap.push_back({SPADE, (4 - k - (k >= 6) + 26) % 13});
    c.place(c.row(1), gap);
    EXPECT_EQ(c.row(1).canDropCards(c.g().s.foundations).first, nullptr);
}

TEST(DivorceRules, GrandmothersGameDealsOntoEmptyRowsAndYorkNeverDeals) {
    Bare b(114);
    // A Bare game starts with empty rows, so one click gives each row one card.
    b.talon().clickHandler(nullptr);
    for (const Stack* r : b.g().s.rows) EXPECT_EQ(r->cards.size(), 1u);
    Dealt york(441);
    // York can never deal; Big York starts with 12 cards in rows 0 and 13.
    EXPECT_FALSE(york.g().canDealCards());
    Dealt big(444);
    EXPECT_EQ(big.row(0).cards.size(), 12u);
    EXPECT_EQ(big.row(13).cards.size(), 12u);
}

// ------------------------------------------- Spidike and the reserve games

TEST(SpidikeRules, EmptyRowsAndSuitFoundations) {
    struct Case {
        int id;
        C first;
        bool accepted;
    };
    // In Spidike (458) an empty row takes only a King; in Fred's Spider (459) it takes a Queen
    // too.
    const Case cases[] = {{458, {HEART, KING}, true}, {458, {HEART, QUEEN}, false}, {459, {HEART, QUEEN}, true}};
    for (const auto& c : cases) {
        Bare b(c.id);
        b.place(b.row(0), {c.first});
        // Row 1 is empty.
        EXPECT_EQ(b.moves(0, 1, 1), c.accepted) << b.g().gameinfo.name;
    }
    // A complete run leaves card by card, from the Ace up to the foundation of its suit.
    Bare b(458);
    b.place(b.row(0), Bare::run(HEART, KING, ACE));
    // From a complete run the drop offered is one card, the Ace, to the heart foundation.
    const auto [to, n] = b.row(0).canDropCards(b.g().s.foundations);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(to->cap.suit, HEART);
}

TEST(SpidikeRules, LongTailsReserveHoldsManyAndQuickPlayAvoidsIt) {
    Bare b(570);
    Stack& reserve = b.reserve();
    // The reserve already holds two cards and still takes a third.
    b.place(reserve, {{CLUB, 3}, {SPADE, 9}});
    b.place(b.row(1), {{HEART, 4}});
    EXPECT_TRUE(reserve.acceptsCards(&b.row(1), Bare::top(b.row(1), 1)));
    // Its top two cards cannot leave together.
    EXPECT_FALSE(reserve.canMoveCards(Bare::top(reserve, 2)));
    b.place(b.row(0), {{DIAMOND, 5}});
    // Quick play scores the reserve 0, the empty row 1002 and row 0's diamond 5, which takes the
    // heart 4, 1003, so the built-on row comes first and the reserve last.
    EXPECT_EQ(b.g().getQuickPlayScore(1, b.row(1), reserve), 0);
    EXPECT_EQ(b.g().getQuickPlayScore(1, b.row(1), b.row(2)), 1002);
    EXPECT_EQ(b.g().getQuickPlayScore(1, b.row(1), b.row(0)), 1003);
}

TEST(SpidikeRules, AstrocyteDealsOntoEmptyRows) {
    Bare b(917);
    // As in Grandmother's Game, one click gives each empty row one card.
    b.talon().clickHandler(nullptr);
    for (const Stack* r : b.g().s.rows) EXPECT_EQ(r->cards.size(), 1u);
}

// ---------------------------------------------------------------- Scorpion

TEST(ScorpionRules, WhatTheRowsAccept) {
    struct Case {
        int id;
        std::vector<C> pile;  // from its first card up
        std::vector<C> target;
        bool accepted;
    };
    const Case cases[] = {
        {29, {{HEART, 6}, {CLUB, 2}, {SPADE, 10}}, {{HEART, 7}}, true},   // the cards above need no order
        {29, {{DIAMOND, 6}, {HEART, 5}}, {{HEART, 7}}, false},          // the first card must follow in suit
        {29, {{HEART, QUEEN}, {CLUB, 2}}, {}, false},                   // an empty row takes a King only
        {29, {{HEART, KING}, {CLUB, 2}}, {}, true},
        {185, {{HEART, QUEEN}, {CLUB, 2}}, {}, true},                   // Wasp: any pile
        {346, {{CLUB, 6}, {HEART, 2}}, {{HEART, 7}}, true},             // Scorpion Tail: alternate colours
        {346, {{DIAMOND, 6}}, {{HEART, 7}}, false},
    };
    for (const auto& c : cases) {
        Bare b(c.id);
        // The spade 1 under each pile keeps row 0 from emptying when the pile moves.
        b.place(b.row(0), {{SPADE, 1}});
        b.place(b.row(0), c.pile);
        // An empty target list leaves row 1 empty.
        b.place(b.row(1), c.target);
        EXPECT_EQ(b.moves(0, 1, c.pile.size()), c.accepted) << b.g().gameinfo.name << " pile from " << c.pile[0].rank;
    }
}

TEST(ScorpionRules, RunsDropOnlyFromTheTopAndTheTalonIgnoresEmptyRows) {
    Bare b(29);
    b.place(b.row(0), Bare::run(CLUB, KING, ACE));
    b.place(b.row(1), Bare::run(HEART, KING, ACE));
    b.place(b.row(1), {{SPADE, 4}});
    // Row 0's run is on top and can drop; row 1's is covered by the spade 4.
    EXPECT_NE(b.row(0).canDropCards(b.g().s.foundations).first, nullptr);
    EXPECT_EQ(b.row(1).canDropCards(b.g().s.foundations).first, nullptr);
    // Three talon cards go to rows 1 to 3, empty or not.
    while (b.talon().cards.size() > 3) b.row(6).addCard(b.talon().removeCard());
    b.talon().clickHandler(nullptr);
    EXPECT_TRUE(b.talon().cards.empty());
    // Row 2 was empty and still gets its card.
    EXPECT_EQ(b.row(2).cards.size(), 1u);
}

TEST(ScorpionRules, ReservesOfTheBlindMiceGames) {
    for (const int id : {305, 544}) {
        Bare b(id);
        b.place(b.row(0), {{HEART, 4}});
        b.place(b.reserve(0), {{CLUB, 5}});
        // Only How They Run (544) lets reserve 1 take a row card; in both games a reserve card may
        // be played.
        EXPECT_EQ(b.reserve(1).acceptsCards(&b.row(0), Bare::top(b.row(0), 1)), id == 544) << b.g().gameinfo.name;
        EXPECT_TRUE(b.reserve(0).canMoveCards(Bare::top(b.reserve(0), 1)));
    }
}

// --------------------------------------------------- games won in the rows

TEST(WonInTheRows, WinTests) {
    struct Case {
        int id;
        std::vector<C> run;  // the one row that holds cards
        bool talon_empty;
        bool won;
    };
    // Each list runs from King to Ace: alternating colours, mixed (clubs, but hearts on ranks
    // divisible by 3), one suit, and a spade run that wraps.
    std::vector<C> alternate, mixed, suited, wrapped, up;
    for (int r = KING; r >= ACE; --r) {
        alternate.push_back({r % 2 ? SPADE : HEART, r});
        mixed.push_back({r % 3 ? CLUB : HEART, r});
        suited.push_back({SPADE, r});
        // (r + 2) % 13 shifts every rank by two, so the run crosses from the lowest ranks back to
        // the highest.
        wrapped.push_back({SPADE, (r + 2) % 13});  // 2 A K Q ...
    }
    for (int r = ACE; r <= KING; ++r) up.push_back({CLUB, r});
    // Trillium (342) wins with alternating colours even with the talon full but not with the mixed
    // list; Chelicera (344) needs one suit; Scorpion Towers takes the suited run.
    const Case cases[] = {
        {342, alternate, false, true},  // the talon is not looked at
        {342, mixed, true, false},
        {501, mixed, true, true},       // Wake-Robin: any suits
        {344, suited, true, true},
        {344, alternate, true, false},
        {382, wrapped, true, false},    // Applegate: no wrap in a finished run
        {825, suited, true, true},
    };
    for (const auto& c : cases) {
        Bare b(c.id);
        // The one row holding cards; all other cards stay in the talon.
        b.place(b.row(0), c.run);
        // The other cards wait in the talon; they leave the table where it must be empty.
        if (c.talon_empty) b.talon().cards.clear();
        EXPECT_EQ(b.g().isGameWon(), c.won) << b.g().gameinfo.name;
    }
}

TEST(WonInTheRows, DaddyLonglegsIsWonOnlyWithTheTalonSpent) {
    Bare b(555001);
    // Four rows each hold one suit from Ace up to King, using every card, as the empty talon check
    // confirms.
    for (int i = 0; i < 4; ++i) {
        std::vector<C> run;
        for (int r = ACE; r <= KING; ++r) run.push_back({i, r});
        b.place(b.row(i), run);
    }
    EXPECT_TRUE(b.talon().cards.empty());
    EXPECT_TRUE(b.g().isGameWon());
    // One card back in the talon is enough to lose the win.
    b.talon().addCard(b.row(3).removeCard());
    EXPECT_FALSE(b.g().isGameWon());
}

TEST(WonInTheRows, ChelicerasTalonRefillsEmptiedRowsAndIsNeverADeal) {
    Bare b(344);
    b.place(b.row(0), {{HEART, 5}});
    b.place(b.row(1), {{HEART, 6}});
    while (b.talon().cards.size() > 2) b.row(6).addCard(b.talon().removeCard());
    // The loop before leaves two cards in the talon; the heart 5 goes onto the heart 6 and empties
    // row 0, which the talon refills.
    b.row(0).playMoveMove(1, b.row(1));
    b.g().finishMove();
    EXPECT_EQ(b.row(0).cards.size(), 2u) << "refilled by the two talon cards";
    EXPECT_TRUE(b.talon().cards.empty());
    b.g().undo();
    EXPECT_EQ(b.row(0).cards.size(), 1u) << "the refill belongs to the move";
    EXPECT_EQ(b.talon().cards.size(), 2u);
    // A click on the talon changes nothing, so the demo is not offered it.
    EXPECT_FALSE(b.g().canDealCards());
    // No hint may be a deal, since the talon only refills rows.
    const auto hints = b.g().getHints(2);
    if (hints) {
        for (const Hint& h : *hints) EXPECT_NE(h.ncards, 0) << "a deal offered";
    }
}

TEST(WonInTheRows, RowRules) {
    struct Case {
        int id;
        std::vector<C> target;
        std::vector<C> pile;
        bool accepted;
    };
    // Autumn Leaves builds down in suit by any amount, Scorpion Towers starts an empty row with a
    // King, and Daddy Longlegs builds up in suit carrying any face-up cards along.
    const Case cases[] = {
        {788, {{HEART, QUEEN}}, {{HEART, 8}}, true},   // Autumn Leaves: lower in suit, by any amount
        {788, {{HEART, QUEEN}}, {{CLUB, 8}}, false},
        {825, {}, {{HEART, QUEEN}}, false},            // Scorpion Towers: a King first
        {825, {}, {{HEART, KING}}, true},
        {555001, {{CLUB, 4}}, {{CLUB, 5}, {HEART, 2}}, true},  // Daddy Longlegs: up by suit, any face-up cards
    };
    for (const auto& c : cases) {
        Bare b(c.id);
        // The same spade 1 base as in the Scorpion cases.
        b.place(b.row(0), {{SPADE, 1}});
        b.place(b.row(0), c.pile);
        b.place(b.row(1), c.target);
        EXPECT_EQ(b.moves(0, 1, c.pile.size()), c.accepted) << b.g().gameinfo.name;
    }
    // Autumn Leaves: Q and 9 of hearts joined do not move as one.
    Bare leaves(788);
    leaves.place(leaves.row(0), {{HEART, QUEEN}, {HEART, 8}});
    leaves.place(leaves.row(1), {{CLUB, KING}});
    EXPECT_FALSE(leaves.row(0).canMoveCards(Bare::top(leaves.row(0), 2)));
    // Scorpion Towers: four rows on a King open the empty rows to anything.
    Bare towers(825);
    // With four rows on a King, row 4's heart Queen may go into the empty row 5.
    for (int i = 0; i < 4; ++i) towers.place(towers.row(i), {{i, KING}});
    towers.place(towers.row(4), {{HEART, 5}, {HEART, QUEEN}});
    EXPECT_TRUE(towers.moves(4, 5, 1));
}

// ------------------------------- Cicely, Fechter's Game, The Jolly Roger ...

TEST(OwnRuleGames, CicelyDealsFourRoundsAClick) {
    Dealt d(341);
    // One click deals four rounds: the talon falls to 32 and row 0 holds 8 cards.
    d.talon().clickHandler(nullptr);
    EXPECT_EQ(d.talon().cards.size(), 32u);
    EXPECT_EQ(d.row(0).cards.size(), 8u);
    // A second click deals the rest.
    d.talon().clickHandler(nullptr);
    EXPECT_TRUE(d.talon().cards.empty());
}

TEST(OwnRuleGames, FechtersTalonSparesKingHeadedRuns) {
    struct Case {
        std::vector<C> row;
        bool dealt_to;
    };
    // A row whose top cards form a King-headed run of alternating colours is spared; a run that
    // breaks the colours, or a top card that is no King, gets a card.
    const Case cases[] = {
        {{{SPADE, KING}, {HEART, QUEEN}, {CLUB, JACK}}, false},
        {{{SPADE, KING}, {HEART, QUEEN}, {HEART, JACK}}, true},  // the top two do not alternate
        {{{HEART, 4}, {SPADE, KING}}, false},
        {{{HEART, 4}, {SPADE, 9}}, true},
    };
    for (const auto& c : cases) {
        Bare b(685);
        b.place(b.row(0), c.row);
        const std::size_t before = b.row(0).cards.size();
        b.talon().clickHandler(nullptr);
        EXPECT_EQ(b.row(0).cards.size() > before, c.dealt_to) << "row of " << c.row.size();
        // Row 1 starts empty and gets a card in every case.
        EXPECT_EQ(b.row(1).cards.size(), 1u) << "an empty row gets a card";
    }
}

TEST(OwnRuleGames, TheJollyRogerBuildsByTwosAndDropsSixOrFourAces) {
    Bare b(711);
    // Above the heart 4 the spades run KING, JACK, 8, 6, 4, 2, each two ranks below the last: six
    // cards that drop together.
    b.place(b.row(0), {{HEART, 4}, {SPADE, KING}, {SPADE, JACK}, {SPADE, 8}, {SPADE, 6}, {SPADE, 4}, {SPADE, 2}});
    auto [to, n] = b.row(0).canDropCards(b.g().s.foundations);
    EXPECT_NE(to, nullptr);
    EXPECT_EQ(n, 6);
    b.place(b.row(1), {{CLUB, 9}});
    b.place(b.row(2), {{DIAMOND, 7}});
    EXPECT_TRUE(b.moves(2, 1, 1)) << "8 on 10 whatever the suits";
    b.place(b.row(3), {{CLUB, ACE}, {SPADE, ACE}, {CLUB, ACE}});
    EXPECT_EQ(b.row(3).canDropCards(b.g().s.foundations).first, nullptr) << "three Aces";
    // A fourth Ace makes the four droppable.
    b.place(b.row(3), {{SPADE, ACE}});
    std::tie(to, n) = b.row(3).canDropCards(b.g().s.foundations);
    EXPECT_NE(to, nullptr);
    EXPECT_EQ(n, 4);
    // A pile ending in an Ace cannot move.
    b.place(b.row(4), {{HEART, 5}, {HEART, ACE}});
    EXPECT_FALSE(b.row(4).canMoveCards(Bare::top(b.row(4), 2))) << "a pile ending in an Ace";
}

TEST(OwnRuleGames, RougeEtNoirTriesTheTopCardBeforeTheRun) {
    Bare b(220);
    b.place(b.foundation(0), {{CLUB, ACE}});
    std::vector<C> run;
    // Hearts on odd ranks and clubs on even ones from King to Ace, so the top card is the club
    // Ace.
    for (int r = KING; r >= ACE; --r) run.push_back({r % 2 ? HEART : CLUB, r});
    b.place(b.row(0), run);
    auto [to, n] = b.row(0).canDropCards(b.g().s.foundations);
    // The whole 13-card run goes to foundation 4, not the top card to foundation 0.
    EXPECT_EQ(to, &b.foundation(4));
    EXPECT_EQ(n, 13);
    b.place(b.row(1), {{DIAMOND, 1}});
    std::tie(to, n) = b.row(1).canDropCards(b.g().s.foundations);
    EXPECT_EQ(to, &b.foundation(0)) << "a red 2 on the black Ace";
    EXPECT_EQ(n, 1);
}

TEST(OwnRuleGames, BebopSharesOutARowLeftFaceDown) {
    Dealt d(710);
    const std::size_t talon = d.talon().cards.size();
    // Clear the way for the first row's face-up card: onto the second row.
    Stack& r0 = d.row(0);
    Stack& r1 = d.row(1);
    // Row 1 gets a card of the suit of row 0's top card and one rank higher, wrapping at 13, so
    // row 0's face-up card fits on it.
    d.place(r1, {{r0.cards.back()->suit, (r0.cards.back()->rank + 1) % 13}});
    std::vector<std::size_t> before;
    for (const Stack* r : d.g().s.rows) before.push_back(r->cards.size());
    // Moving row 0's only face-up card leaves only face-down cards there, which the game shares
    // out.
    r0.playMoveMove(1, r1);
    d.g().finishMove();
    // Each of rows 1 to 7 gets at least one card.
    for (std::size_t i = 1; i < 8; ++i) EXPECT_GE(d.g().s.rows[i]->cards.size(), before[i] + 1);
    EXPECT_EQ(r0.cards.size(), 8u);
    EXPECT_TRUE(r0.cards.back()->face_up);
    EXPECT_FALSE(r0.cards.front()->face_up);
    // 8 cards left the talon.
    EXPECT_EQ(d.talon().cards.size() + 8, talon);
    EXPECT_FALSE(d.g().canDealCards());
}

// -------------------------------------------------------------------- Harp

TEST(HarpFamily, RegistersItsGames) {
    using namespace GI;
    // U marks unlimited redeals in the last column of the table.
    constexpr int U = UNLIMITED_REDEALS;
    constexpr int K = GT_KLONDIKE;
    expectRegistrations(registerHarpGames, {
        {21, "Double Klondike", "DoubleKlondike", K, 2, SL_BALANCED, {}, U},
        {28, "Double Klondike (Draw 3)", "DoubleKlondikeByThrees", K, 2, SL_MOSTLY_LUCK, {}, U},
        {822, "Double Trigon", "DoubleTrigon", K, 2, SL_BALANCED, {}, U},
        {25, "Gargantua", "Gargantua", K, 2, SL_BALANCED, {"Jumbo"}, 1},
        {333, "Open Gargantua", "OpenGargantua", K, 2, SL_BALANCED, {"Open Jumbo"}, 1},
        {591, "Pantagruel", "Pantagruel", K, 2, SL_BALANCED, {}, 0},
        {15, "Big Harp", "BigHarp", K, 2, SL_BALANCED, {"Die Pyramide", "Die grosse Harfe", "Harp"}, 0},
        {51, "Steps", "Steps", K, 2, SL_BALANCED, {}, 1},
        {273, "Triple Klondike", "TripleKlondike", K, 3, SL_BALANCED, {}, U},
        {274, "Triple Klondike (Draw 3)", "TripleKlondikeByThrees", K, 3, SL_MOSTLY_LUCK, {}, U},
        {590, "Chinese Klondike", "ChineseKlondike", K | GT_STRIPPED, 3, SL_BALANCED, {}, U},
        {920, "Quadruple Klondike", "QuadrupleKlondike", K, 4, SL_BALANCED, {}, U},
        {921, "Quadruple Klondike (Draw 3)", "QuadrupleKlondikeByThrees", K, 4, SL_BALANCED, {}, U},
        {495, "Lady Jane", "LadyJane", K, 2, SL_BALANCED, {}, 1},
        {496, "Inquisitor", "Inquisitor", K, 2, SL_BALANCED, {}, 2},
        {497, "Arabella", "Arabella", K, 3, SL_BALANCED, {}, 0},
        {545, "Big Deal", "BigDeal", K | GT_ORIGINAL, 4, SL_BALANCED, {}, 1},
        {562, "Delivery", "Delivery", GT_FORTY_THIEVES | GT_ORIGINAL, 4, SL_BALANCED, {}, 0},
        {668, "Double Kingsley", "DoubleKingsley", K, 2, SL_BALANCED, {}, 0},
        {678, "Thieves of Egypt", "ThievesOfEgypt", K, 2, SL_BALANCED, {}, 1},
        {689, "Brush", "Brush", GT_SPIDER | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}, 0},
        {828, "Churchill", "Churchill", GT_GYPSY, 2, SL_BALANCED, {"Prime Minister"}, 0},
        {885, "Pitt the Younger", "PittTheYounger", GT_GYPSY, 2, SL_BALANCED, {}, 0},
    });
}

TEST(HarpRules, PassesAndTheRoundText) {
    struct Case {
        int id;
        int passes;  // -1 unlimited
        bool round_text;
    };
    // max_rounds is the registered redeals plus one: Gargantua's 1 gives 2 passes, Inquisitor's 2
    // gives 3, Pantagruel's 0 gives 1, and unlimited gives -1.
    for (const auto& c : {Case{21, -1, false}, Case{25, 2, true}, Case{496, 3, true}, Case{591, 1, false}}) {
        Dealt d(c.id);
        EXPECT_EQ(d.talon().max_rounds, c.passes) << d.g().gameinfo.name;
        // Of these four, only the games with a limited number of passes above one show a rounds
        // text.
        EXPECT_EQ(static_cast<bool>(d.talon().texts.rounds), c.round_text) << d.g().gameinfo.name;
    }
    // Drawing three with two cards left turns those two.
    Dealt d(28);
    while (d.talon().cards.size() > 2) d.waste().addCard(d.talon().removeCard());
    // Draw 3 with only two cards left in the talon.
    const std::size_t waste = d.waste().cards.size();
    d.talon().clickHandler(nullptr);
    EXPECT_EQ(d.waste().cards.size(), waste + 2);
}

TEST(HarpRules, RowsAndFoundations) {
    struct Case {
        int id;
        std::vector<C> target;
        std::vector<C> pile;
        bool accepted;
    };
    // Lady Jane builds down regardless of suit but moves only one-suit runs; Double Kingsley
    // builds up in alternating colours; Delivery moves one card at a time.
    const Case cases[] = {
        {495, {{CLUB, 9}}, {{HEART, 8}, {HEART, 7}}, true},    // Lady Jane: down regardless, one-suit runs
        {495, {{CLUB, 9}}, {{HEART, 8}, {SPADE, 7}}, false},
        {668, {{CLUB, 4}}, {{HEART, 5}}, true},                // Double Kingsley: up by alternate colour
        {668, {{CLUB, 4}}, {{HEART, 3}}, false},
        {562, {{HEART, 9}}, {{HEART, 8}, {HEART, 7}}, false},  // Delivery: one card at a time
        {562, {{HEART, 9}}, {{HEART, 8}}, true},
    };
    for (const auto& c : cases) {
        Bare b(c.id);
        // A spade King base under each pile keeps row 0 from emptying.
        b.place(b.row(0), {{SPADE, KING}});
        b.place(b.row(0), c.pile);
        b.place(b.row(1), c.target);
        EXPECT_EQ(b.moves(0, 1, c.pile.size()), c.accepted) << b.g().gameinfo.name;
    }
    // Brush: a run goes only to the foundation of its suit.
    Bare brush(689);
    brush.place(brush.row(0), Bare::run(HEART, KING, ACE));
    const auto [to, n] = brush.row(0).canDropCards(brush.g().s.foundations);
    ASSERT_NE(to, nullptr);
    // The heart run goes to a heart foundation, all 13 cards together.
    EXPECT_EQ(to->cap.suit, HEART);
    EXPECT_EQ(n, 13);
    // Double Kingsley's foundations start with the King.
    Bare kingsley(668);
    kingsley.place(kingsley.row(0), {{CLUB, KING}});
    // A lone club King drops straight to foundation 0.
    EXPECT_EQ(kingsley.row(0).canDropCards(kingsley.g().s.foundations).first, &kingsley.foundation(0));
}

TEST(HarpRules, ChurchillsDevilAndTalon) {
    Bare b(828);
    Stack& devil = b.reserve();
    b.place(devil, {{CLUB, ACE}});
    b.place(b.row(0), {{HEART, 1}});
    // The club Ace on the devil can go home.
    EXPECT_EQ(devil.canDropCards(b.g().s.foundations).first, &b.foundation(0));
    b.place(devil, {{SPADE, ACE}});
    // A row refuses the devil's spade Ace.
    EXPECT_FALSE(b.row(0).acceptsCards(&devil, Bare::top(devil, 1))) << "the devil's cards go home only";
    // A King row is spared by the deal, a King run over a face-down card is not.
    b.place(b.row(1), {{SPADE, KING}, {HEART, QUEEN}, {CLUB, JACK}});
    // The third field false lays the diamond 4 face down under the King and Queen.
    b.place(b.row(2), {{DIAMOND, 4, false}, {SPADE, KING}, {DIAMOND, QUEEN}});
    std::vector<std::size_t> before;
    for (const Stack* r : b.g().s.rows) before.push_back(r->cards.size());
    b.talon().clickHandler(nullptr);
    EXPECT_EQ(b.row(1).cards.size(), before[1]);
    EXPECT_EQ(b.row(2).cards.size(), before[2] + 1);
    // Row 5 starts empty.
    EXPECT_EQ(b.row(5).cards.size(), before[5] + 1) << "an empty row gets a card";
}

// Not a check: run with --gtest_also_run_disabled_tests to see how often the
// demo wins 50 deals of each game (SPIDER_DEMO_IDS="11 24" limits the games).
TEST(SpiderFamily, DISABLED_DemoWinRates) {
    // The games of all three registration functions.
    const auto ids = gamestest::familyIds({registerSpiderGames, registerHarpGames, registerDaddyLonglegsGames});
    // SPIDER_DEMO_IDS, when set, narrows the ids; the callback runs after each deal.
    gamestest::printDemoWinRates(gamestest::demoIds("SPIDER_DEMO_IDS", ids), 1, [](gamestest::Played& p, int deal) {
        // Prints nothing unless SPIDER_DEMO_VERBOSE is set.
        if (!std::getenv("SPIDER_DEMO_VERBOSE")) return;
        const auto h0 = p.game->getHints(0);
        const auto h2 = p.game->getHints(2);
        std::printf("  deal %d: %d moves, hints %zu/%zu, stuck %d\n", deal, p.game->moves.index, h0 ? h0->size() : 0,
                    h2 ? h2->size() : 0, p.game->getStuck());
        // The table of deal 1 is dumped as well.
        if (deal == 1) std::printf("%s", gamestest::tableDump(*p.game).c_str());
    });
}

TEST(SimpleSimonWithOrbex, SolutionsReplayToAWonGame) {
    gamestest::BuiltOrbex built;
    for (const char* number : {"1", "2", "3"}) {
        // Simple Simon is dealt by the numbers "1", "2" and "3", so each run plays the same deals.
        Dealt d(50, number);
        // The game's solver factory builds an adapter bound to this game.
        std::shared_ptr<Base_Solver_Hint> adapter = d.g().getSolverClass()(d.g(), nullptr);
        // Caps the search at 200000 iterations, so a hard deal ends as a failure instead of
        // running on.
        adapter->config({.max_iters = 200000});
        adapter->computeHints();
        // Any state but "solved" fails this deal and goes on to the next.
        if (adapter->solver_state != "solved") {
            ADD_FAILURE() << "deal " << number << ": " << adapter->solver_state;
            continue;
        }
        // Setting g().solver lets playSolution replay the adapter's moves.
        d.g().solver = adapter;
        gamestest::playSolution(d.g(), 2000);
        EXPECT_TRUE(d.g().isGameWon()) << "deal " << number;
    }
}

}  // namespace
}  // namespace test_spider
}  // namespace tavro
