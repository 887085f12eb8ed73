// The Napoleon family on the headless front end: its registrations, the
// base cards of one rank, the locked free cells, the foundations' direction
// and what The Little Corporal's rows take from the reserve.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "games_test_util.h"

namespace tavro {
// Declared here so the tests can hand it to the registration and rules-page helpers, which
// register the family's games through it.
void registerNapoleonGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(NapoleonFamily, Registrations) {
    using namespace GI;
    // N is the flag set shared by all eight games; Bonaparte and Busy Cards add GT_ORIGINAL to it.
    constexpr int N = GT_NAPOLEON | GT_OPEN;
    constexpr int M = SL_MOSTLY_SKILL;
    // The fifth value is 2 only for Busy Cards, which is also the only game the next test deals
    // with eight foundations.
    gamestest::expectRegistrations(registerNapoleonGames, {
        {167, "Der kleine Napoleon", "DerKleineNapoleon", N, 1, M, {}},
        {168, "Der freie Napoleon", "DerFreieNapoleon", N, 1, M, {}},
        {169, "Napoleon", "Napoleon", N, 1, M, {}},
        {170, "Free Napoleon", "FreeNapoleon", N, 1, M, {}},
        {536, "Master", "Master", N, 1, M, {}},
        {537, "The Little Corporal", "TheLittleCorporal", N, 1, M, {}},
        {538, "Bonaparte", "Bonaparte", N | GT_ORIGINAL, 1, M, {}},
        {705, "Busy Cards", "BusyCards", N | GT_ORIGINAL, 2, M, {}},
    });
    gamestest::expectRulesPages({registerNapoleonGames});
}

TEST(NapoleonFamily, TheBaseCardsAreTheFourOfOneRank) {
    // Master (536) and Busy Cards (705) are left out because their base cards are fixed and are
    // checked after the loop. Each game is dealt three times so that one deal cannot pass by
    // chance.
    for (const int id : {167, 168, 169, 170, 537, 538})
        for (const char* number : {"1", "2", "3"}) {
            Dealt d(id, number);
            // The first foundation's rank is the reference. Every foundation must show that rank,
            // and its cap.base_rank must match so that building continues from the dealt base.
            const int rank = d.foundation(0).cards.at(0)->rank;
            for (int i = 0; i < 4; ++i) {
                ASSERT_EQ(d.foundation(i).cards.size(), 1u) << id;
                EXPECT_EQ(d.foundation(i).cards[0]->rank, rank) << id;
                // Foundation i holds suit i, so the four base cards are one of each suit in suit
                // order.
                EXPECT_EQ(d.foundation(i).cards[0]->suit, i) << id;
                EXPECT_EQ(d.foundation(i).cap.base_rank, rank) << id;
            }
        }
    Dealt master(536, "4");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(master.foundation(i).cards.at(0)->rank, ACE);
    Dealt busy(705, "4");
    for (int i = 0; i < 8; ++i) {
        // In Busy Cards, foundations 0 to 3 start with Aces and 4 to 7 with Kings, and the suits
        // repeat with i % 4; foundation 5, for example, holds the King of suit 1.
        EXPECT_EQ(busy.foundation(i).cards.at(0)->rank, i < 4 ? ACE : KING) << i;
        EXPECT_EQ(busy.foundation(i).cards.at(0)->suit, i % 4) << i;
    }
}

// Which free cell gives up its card once which reserve pile (row 8, row 9)
// is empty; Busy Cards' cell k waits for rows 2k and 2k + 1.
TEST(NapoleonFamily, FreeCellsUnlock) {
    struct Case {
        const char* what;
        int id;
        int cell;
        std::vector<int> emptied;  // rows cleared
        bool opens;
    };
    // Game 169's cell 0 answers only to row 8, and 170's cell 1 only to row 9. In Master (536),
    // either cell opens once either pile is cleared.
    const Case cases[] = {
        {"the single cell, both piles in place", 167, 0, {}, false},
        {"the single cell, left pile cleared", 167, 0, {8}, true},
        {"the single cell, right pile cleared", 167, 0, {9}, true},
        {"the left cell, right pile cleared", 169, 0, {9}, false},
        {"the left cell, left pile cleared", 169, 0, {8}, true},
        {"the right cell, right pile cleared", 170, 1, {9}, true},
        {"Master's right cell, left pile cleared", 536, 1, {8}, true},
        {"Master's left cell, right pile cleared", 536, 0, {9}, true},
        {"Master's cell, both piles in place", 536, 0, {}, false},
        {"Busy Cards' cell 1, row 3 holding", 705, 1, {2}, false},
        {"Busy Cards' cell 1, rows 2 and 3 empty", 705, 1, {2, 3}, true},
    };
    for (const Case& c : cases) {
        // Bare starts from an undealt table, so every pile the case needs is filled by hand below.
        Bare d(c.id);
        // Each row that is not listed as emptied gets one card, of suit r % 4 and rank r / 4 + 2,
        // so no two rows hold the same card; row 9, for example, gets suit 1, rank 4.
        for (std::size_t r = 0; r < d.g().s.rows.size(); ++r)
            if (std::find(c.emptied.begin(), c.emptied.end(), static_cast<int>(r)) == c.emptied.end())
                d.place(d.row(static_cast<int>(r)), {{static_cast<int>(r % 4), static_cast<int>(r / 4 + 2)}});
        d.place(d.reserve(c.cell), {{HEART, KING}});
        // Whether the cell's top card may be moved is what the case calls opening; taking cards is
        // a separate check.
        EXPECT_EQ(d.reserve(c.cell).canMoveCards(Dealt::top(d.reserve(c.cell), 1)), c.opens) << c.what;
    }
    // A locked cell still takes a card.
    Bare d(167);
    // With both reserve piles (rows 8 and 9) occupied, cell 0 is locked. The next check shows it
    // still accepts row 0's card.
    d.place(d.row(8), {{CLUB, 2}});
    d.place(d.row(9), {{CLUB, 3}});
    d.place(d.row(0), {{CLUB, 4}});
    EXPECT_TRUE(d.reserve(0).acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));
}

TEST(NapoleonFamily, EitherDirectionUntilAFoundationHoldsTwoCards) {
    Dealt d(168, "11");
    const int rank = d.foundation(0).cards[0]->rank;
    // The info text names the base rank with no direction while every foundation holds only its
    // base card.
    const std::string name = RANKS()[static_cast<std::size_t>(rank)];
    EXPECT_EQ(d.text(d.g().texts.info), name);
    // The next lower heart goes on; then only lower cards follow, everywhere.
    d.place(d.row(0), {{HEART, (rank + 12) % 13}});
    ASSERT_TRUE(d.foundation(HEART).acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));
    // Once the Hearts foundation holds two cards, the direction is fixed for every foundation and
    // the info text appends it.
    d.row(0).playMoveMove(1, d.foundation(HEART));
    EXPECT_EQ(d.text(d.g().texts.info), name + " Descending");
    // (rank + 1) % 13 is one rank higher, so it is refused now that the foundations go down.
    d.place(d.row(1), {{CLUB, (rank + 1) % 13}});
    EXPECT_FALSE(d.foundation(CLUB).acceptsCards(&d.row(1), Dealt::top(d.row(1), 1)));
    // Undo puts the foundation back to one card, so the direction is open again and the higher
    // Club is accepted.
    d.g().undo();
    EXPECT_EQ(d.text(d.g().texts.info), name);
    EXPECT_TRUE(d.foundation(CLUB).acceptsCards(&d.row(1), Dealt::top(d.row(1), 1)));

    // The base rank comes back with a saved game.
    testing_support::TempDir tmp;
    const std::string file = tmp / "napoleon.tavro";
    ASSERT_TRUE(d.g().saveGame(file));
    // A different deal number is used so that a base rank matching the save file comes from the
    // file rather than from the deal.
    Dealt loaded(168, "5");
    loaded.g().loadGame(file);
    // The restored base rank must reach every foundation's cap, not just the info text.
    for (const Stack* f : loaded.g().s.foundations) EXPECT_EQ(f->cap.base_rank, rank);
    EXPECT_EQ(loaded.text(loaded.g().texts.info), name);
}

TEST(NapoleonFamily, TheLittleCorporalsReserveFillsOnlyEmptyRows) {
    Bare d(537);
    d.place(d.reserve(0), {{SPADE, 5}});
    d.place(d.row(0), {{SPADE, 6}});
    d.place(d.row(2), {{SPADE, 7}});
    // The reserve card is refused by row 0, which holds a card, and taken by the empty row 1. A
    // card from another row is still taken by row 0.
    EXPECT_FALSE(d.row(0).acceptsCards(&d.reserve(0), Dealt::top(d.reserve(0), 1)));
    EXPECT_TRUE(d.row(1).acceptsCards(&d.reserve(0), Dealt::top(d.reserve(0), 1)));
    EXPECT_TRUE(d.row(0).acceptsCards(&d.row(2), Dealt::top(d.row(2), 1)));
    // Quick play builds on a card before it fills a row or uses the reserve.
    EXPECT_GT(d.g().getQuickPlayScore(1, d.row(2), d.row(0)), d.g().getQuickPlayScore(1, d.row(2), d.row(1)));
    EXPECT_GT(d.g().getQuickPlayScore(1, d.row(2), d.row(1)), d.g().getQuickPlayScore(1, d.row(2), d.reserve(0)));
}

// Disabled so that it runs only by hand; it prints win rates for all eight games of the family.
TEST(NapoleonDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("167 168 169 170 536 537 538 705"); }

}  // namespace
}  // namespace tavro
