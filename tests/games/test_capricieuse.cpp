// Capricieuse, Strata and Choice on the headless front end: registrations,
// rows that go both ways, the gathering redeal, the stripped foundations and
// Choice's order of suits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stacks/talon.h"
#include "games_test_util.h"

namespace tavro {
void registerCapricieuseGames(GameManager& gm);

namespace test_capricieuse {
namespace {

using gamestest::Dealt;

// Copies every card of a stack, bottom to top, so a test can offer a whole stack as the moving
// pile.
CardList all(const Stack& s) { return CardList(s.cards.begin(), s.cards.end()); }

// Declared here so each test can register the family into a GameManager of its own.
TEST(CapricieuseFamily, Registrations) {
    GameManager gm;
    registerCapricieuseGames(gm);
    using namespace GI;
    struct Row {
        int id;
        const char* name;
        int type;
        int flags;
        int decks;
        int redeals;
        int ncards;
    };
    const Row rows[] = {
        {292, "Capricieuse", GT_BAKERS_DOZEN, GT_OPEN, 2, 2, 104},
        {293, "Nationale", GT_BAKERS_DOZEN, GT_OPEN, 2, 0, 104},
        {606, "Strata", GT_BAKERS_DOZEN, GT_OPEN | GT_STRIPPED, 2, 2, 64},
        {673, "Fifteen", GT_BAKERS_DOZEN, GT_OPEN, 2, 0, 104},
        {755, "Choice", GT_3DECK_TYPE, GT_OPEN | GT_ORIGINAL | GT_STRIPPED, 3, 0, 96},
    };
    // The counts must match before the loop reads getAllGames by position, which also ties
    // registration order to the table's order.
    ASSERT_EQ(gm.getAllGames().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const GameInfo* gi = gm.getAllGames()[i];
        EXPECT_EQ(gi->id, r.id);
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->si.game_type, r.type) << r.name;
        // Only the three masked flags are compared, so Strata must show GT_OPEN and GT_STRIPPED
        // without GT_ORIGINAL, while other flag bits go unchecked.
        EXPECT_EQ(gi->si.game_flags & (GT_OPEN | GT_ORIGINAL | GT_STRIPPED), r.flags) << r.name;
        EXPECT_EQ(gi->decks, r.decks) << r.name;
        EXPECT_EQ(gi->redeals, r.redeals) << r.name;
        // Two full decks give 104; the stripped games keep 32 cards a deck, 64 for Strata's two
        // decks and 96 for Choice's three.
        EXPECT_EQ(gi->ncards, r.ncards) << r.name;
        EXPECT_EQ(gi->skill_level, SL_MOSTLY_SKILL) << r.name;
        EXPECT_FALSE(gi->gameclass.has_solver) << r.name;
        EXPECT_TRUE(gamestest::hasRulesPage(*gi)) << "no rules page for " << r.name;
    }
    EXPECT_EQ(gm.get(606)->altnames, (std::vector<std::string>{"Bezique", "Persian Patience"}));
}

TEST(CapricieuseFamily, RowsGoUpOrDownBySuit) {
    struct Case {
        int id;
        int below;  // the row's top card, hearts
        int card;   // the card offered, hearts
        bool accepted;
    };
    // Ranks count from the Ace as 0. In 292 a rank 8 goes on a rank 9 or a 7 of its suit but an
    // Ace not on a King; in 293 King and Ace follow each other both ways.
    const Case cases[] = {
        {292, 9, 8, true}, {292, 7, 8, true}, {292, KING, ACE, false}, {293, KING, ACE, true}, {293, ACE, KING, true},
    };
    for (const auto& c : cases) {
        Dealt d(c.id);
        d.clear();
        d.place(d.row(0), {{HEART, c.below}});
        d.place(d.row(1), {{HEART, c.card}});
        EXPECT_EQ(d.row(0).acceptsCards(&d.row(1), all(d.row(1))), c.accepted) << c.id << " " << c.card;
    }
}

TEST(CapricieuseFamily, TwoRedealsGatherAndDealTheRowsAgain) {
    Dealt d(292);
    for (int round = 2; round <= 3; ++round) {
        ASSERT_TRUE(d.talon().canDealCards());
        // Each redeal deals 96 cards, eight to each of twelve rows, leaving the talon empty.
        EXPECT_EQ(d.g().dealCards(false), 96);
        EXPECT_EQ(d.talon().round, round);
        EXPECT_TRUE(d.talon().cards.empty());
        for (const Stack* r : d.g().s.rows) {
            EXPECT_EQ(r->cards.size(), 8u);
            for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up);
        }
    }
    // Two redeals take the talon from round 1 to round 3, after which it deals no more, matching
    // the redeals of 2 in the registration row.
    EXPECT_FALSE(d.talon().canDealCards());
    EXPECT_EQ(d.text(d.talon().texts.rounds), "Round 3");
}

TEST(CapricieuseFamily, StrataFollowsTheAceWithTheSeven) {
    Dealt d(606);
    d.clear();
    // With the Ace at 0, rank 6 is the Seven: the Strata foundation takes it straight on the Ace
    // and refuses rank 7.
    d.place(d.foundation(SPADE), {{SPADE, ACE}});
    d.place(d.row(1), {{SPADE, 6}});
    d.place(d.row(2), {{SPADE, 7}});
    EXPECT_TRUE(d.foundation(SPADE).acceptsCards(&d.row(1), all(d.row(1))));
    EXPECT_FALSE(d.foundation(SPADE).acceptsCards(&d.row(2), all(d.row(2))));
}

TEST(CapricieuseFamily, ChoiceFoundationsRepeatTheFirstOrderOfSuits) {
    Dealt d(755);
    d.clear();
    Stack& sixes = d.foundation(0);
    Stack& sevens = d.foundation(1);
    d.place(d.row(0), {{SPADE, 6}});
    EXPECT_TRUE(sevens.acceptsCards(&d.row(0), all(d.row(0)))) << "any suit while no foundation holds a card";
    // Once the first foundation holds Club then Heart, the second must follow that order: the
    // Spade is refused and the Club taken.
    d.place(sixes, {{CLUB, 5}, {HEART, 5}});
    EXPECT_FALSE(sevens.acceptsCards(&d.row(0), all(d.row(0))));
    d.place(d.row(1), {{CLUB, 6}});
    EXPECT_TRUE(sevens.acceptsCards(&d.row(1), all(d.row(1))));
    // With the Club in place, only the Heart, next in the first foundation's order, is taken.
    d.place(sevens, {{CLUB, 6}});
    d.place(d.row(2), {{HEART, 6}});
    EXPECT_FALSE(sevens.acceptsCards(&d.row(0), all(d.row(0))));
    EXPECT_TRUE(sevens.acceptsCards(&d.row(2), all(d.row(2))));
}

// Disabled; prints the demo's win rates for the five games when run with
// --gtest_also_run_disabled_tests.
TEST(CapricieuseDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("292 293 606 673 755"); }

}  // namespace
}  // namespace test_capricieuse
}  // namespace tavro
