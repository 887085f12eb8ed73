// The Montana family on the headless front end: registrations, what a gap
// takes in each game, the redeal that keeps the leading runs, the click on a
// gap, and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Adds the seventeen Montana family games to the given manager.
void registerMontanaGames(GameManager& gm);

namespace {

using gamestest::Bare;
using testing_cards::C;

TEST(MontanaFamily, RegistersItsGames) {
    using namespace GI;
    const int t = GT_MONTANA | GT_OPEN;
    gamestest::expectRegistrations(
        registerMontanaGames,
        {
            {53, "Montana", "Montana", t, 1, SL_MOSTLY_SKILL, {"Gaps", "Vacancies"}, 2},
            {116, "Spaces", "Spaces", t, 1, SL_MOSTLY_SKILL, {"Addiction"}, 2},
            {63, "Blue Moon", "BlueMoon", t, 1, SL_MOSTLY_SKILL, {"Rangoon"}, 2},
            {117, "Red Moon", "RedMoon", t, 1, SL_MOSTLY_SKILL, {}, 2},
            {275, "Galary", "Galary", t | GT_ORIGINAL, 1, SL_MOSTLY_SKILL, {}, 2},
            {276, "Free Parking", "FreeParking", t, 1, SL_MOSTLY_SKILL, {"Moonlight", "Park and Ride"}, 2},
            {380, "Jungle", "Jungle", t, 1, SL_MOSTLY_SKILL, {}, 1},
            {381, "Spaces and Aces", "SpacesAndAces", t, 1, SL_MOSTLY_SKILL, {}, 0},
            {706, "Paganini", "Paganini", t | GT_STRIPPED, 1, SL_MOSTLY_SKILL, {"Long Trip"}, 1},
            {759, "Paganini II", "PaganiniII", t, 2, SL_MOSTLY_SKILL, {}, 0},
            {770, "Double Blue Moon", "DoubleBlueMoon", t, 2, SL_MOSTLY_SKILL, {}, 2},
            {771, "Double Red Moon", "DoubleRedMoon", t, 2, SL_MOSTLY_SKILL, {}, 2},
            {794, "House of Commons", "HouseOfCommons", t | GT_STRIPPED, 1, SL_MOSTLY_SKILL, {}, 1},
            {795, "Pretzel", "Pretzel", t | GT_STRIPPED, 1, SL_MOSTLY_SKILL, {}, 0},
            {858, "Station", "Station", t, 1, SL_MOSTLY_SKILL, {}, 2},
            {877, "Double Montana", "DoubleMontana", t, 2, SL_MOSTLY_SKILL, {}, 2},
            {736, "Spoilt", "Spoilt", GT_MONTANA | GT_STRIPPED, 1, SL_MOSTLY_LUCK, {}, 0},
        });
    gamestest::expectRulesPages({registerMontanaGames});
    // The cards in play: the Aces that leave at the deal do not count.
    for (const auto& [id, ncards] : std::vector<std::pair<int, int>>{{53, 48}, {794, 36}, {795, 16}, {877, 96}})
        EXPECT_EQ(gamestest::builtinGames().get(id)->si.ncards, ncards) << id;
}

TEST(Montana, AGapTakesWhatItsGameAllows) {
    struct Case {
        int id;
        // The cards placed on the grid before the check, keyed by cell.
        std::vector<std::pair<int, C>> grid;  // cell, card
        int gap;
        C card;
        bool takes;
    };
    // In Montana a gap takes the next rank of the suit in the cell to its left, and a gap in
    // column 0 takes only rank 1.
    const std::vector<Case> cases = {
        {53, {{4, {CLUB, 4}}}, 5, {CLUB, 5}, true},
        {53, {{4, {CLUB, 4}}}, 5, {SPADE, 5}, false},
        {53, {{4, {CLUB, 4}}}, 5, {CLUB, 6}, false},
        {53, {}, 0, {HEART, 1}, true},
        {53, {}, 0, {HEART, 2}, false},
        {53, {{6, {CLUB, 4}}}, 5, {CLUB, 3}, false},
        {63, {}, 0, {HEART, ACE}, true},
        // Galary: the card below the right neighbour, across the end of a grid row too.
        {275, {{4, {DIAMOND, 8}}}, 3, {DIAMOND, 7}, true},
        {276, {{13, {SPADE, 4}}}, 12, {SPADE, 3}, true},
        {276, {{13, {SPADE, 4}}}, 12, {HEART, 3}, false},
        {380, {{4, {HEART, 6}}}, 5, {SPADE, 7}, true},
        {380, {{4, {HEART, 6}}}, 5, {SPADE, 8}, false},
        {381, {{4, {HEART, 2}}}, 5, {HEART, 9}, true},
        {381, {{4, {HEART, 2}}}, 5, {SPADE, 9}, false},
        {381, {{4, {HEART, 9}}}, 5, {HEART, 2}, false},
        {706, {{4, {CLUB, ACE}}}, 5, {CLUB, 5}, true},
        {706, {{4, {CLUB, 5}}}, 5, {CLUB, 6}, true},
        {706, {{4, {CLUB, 5}}}, 5, {CLUB, 7}, false},
    };
    for (const Case& c : cases) {
        Bare b(c.id);
        for (const auto& [cell, card] : c.grid) b.place(b.row(cell), {card});
        // The card under test waits in cell 30, away from every cell the cases use, and b.moves
        // asks whether one card may go from there to the gap.
        b.place(b.row(30), {c.card});
        EXPECT_EQ(b.moves(30, c.gap, 1), c.takes) << c.id << " gap " << c.gap << " " << c.card.suit << "/"
                                                 << c.card.rank;
    }
}

// Row 0 complete to the King, row 1 a run of two before its gap, row 2
// without a Two in front, row 3 complete; every other card of the deck in play.
void redealFixture(Bare& b) {
    for (int r = 1; r <= KING; ++r) b.place(b.row(r - 1), {{CLUB, r}});
    b.place(b.row(13), {{SPADE, 1}});
    b.place(b.row(14), {{SPADE, 2}});
    for (int r = 3; r <= KING; ++r) b.place(b.row(13 + r), {{SPADE, r}});
    for (int r = 1; r <= KING; ++r) b.place(b.row(26 + r), {{HEART, r}});
    for (int r = 1; r <= KING; ++r) b.place(b.row(39 + r - 1), {{DIAMOND, r}});
    while (!b.talon().cards.empty()) b.g().s.internals.at(0)->addCard(b.talon().removeCard());
}

TEST(Montana, ARedealKeepsTheLeadingRunsAndLeavesOneGapPerGridRow) {
    const auto empties = [](Bare& b) {
        std::vector<int> out;
        for (int i = 0; i < 52; ++i)
            if (b.row(i).cards.empty()) out.push_back(i);
        return out;
    };
    // The gaps expected after the redeal, in cell order, for each game.
    for (const auto& [id, gaps] : std::vector<std::pair<int, std::vector<int>>>{
             {53, {12, 15, 26, 51}},  // after each run; column 0 of a row without one
             {858, {12, 25, 38, 51}},  // Station: always the grid rows' last cells
         }) {
        Bare b(id);
        redealFixture(b);
        std::vector<int> kept;
        // Cards at the start of each leading run, and inside the runs, whose identity must survive
        // the redeal.
        for (int i : {0, 11, 13, 14, 39, 50}) kept.push_back(b.row(i).cards.back()->id);
        ASSERT_TRUE(b.g().canDealCards());
        // Of the 48 cards, 26 stay in leading runs (12 + 2 + 0 + 12), so 22 are dealt again.
        EXPECT_EQ(b.g().dealCards(false), 22) << id;
        EXPECT_EQ(empties(b), gaps) << id;
        std::vector<int> after;
        for (int i : {0, 11, 13, 14, 39, 50}) after.push_back(b.row(i).cards.back()->id);
        EXPECT_EQ(after, kept) << id;
        EXPECT_TRUE(b.talon().cards.empty());
        // Each redeal advances the talon's round.
        EXPECT_EQ(b.talon().round, 2);
        b.g().undo();
        EXPECT_EQ(b.talon().round, 1);
        EXPECT_TRUE(b.row(15).cards.empty()) << "undo gives the old gaps back";
        // The card that was at cell 16 before the redeal is back.
        EXPECT_EQ(b.row(16).cards.back()->rank, 3);
    }
    // The third round is the last.
    Bare b(53);
    redealFixture(b);
    // Two redeals use up the game's two, which leaves it at round 3.
    b.g().dealCards(false);
    b.g().dealCards(false);
    EXPECT_EQ(b.talon().round, 3);
    EXPECT_FALSE(b.g().canDealCards());
}

// Cell 13 is the gap in column 0 of the second grid row.
TEST(Montana, AClickOnAGapInColumnZeroFetchesABaseCardNotInPlaceAlready) {
    Bare b(53);
    b.place(b.row(0), {{HEART, 1}});
    b.place(b.row(5), {{SPADE, 1}});
    b.place(b.row(8), {{CLUB, 1}});
    // Of the three rank-1 cards, the one at cell 0 already heads a grid row, so the spade at cell
    // 5 is fetched first in cell order.
    EXPECT_EQ(b.row(13).clickHandler(nullptr), 1);
    ASSERT_EQ(b.row(13).cards.size(), 1u);
    EXPECT_EQ(b.row(13).cards.back()->suit, SPADE) << "the first in cell order that is not in column 0";
    EXPECT_EQ(b.row(0).cards.size(), 1u);
    // Moving the club to cell 26 puts a rank-1 card at the head of grid rows 0 to 2, which leaves
    // none for cell 39.
    b.g().moveMove(1, b.row(8), b.row(26));
    EXPECT_EQ(b.row(39).clickHandler(nullptr), 0) << "every Two already heads a grid row";
    EXPECT_TRUE(b.row(39).cards.empty());
}

TEST(Montana, WithTwoDecksBothTwinsFitAGapAndTheFirstInCellOrderComes) {
    Bare b(877);
    b.place(b.row(4), {{CLUB, 4}});
    b.place(b.row(30), {{CLUB, 5}});
    // Twin cards from the two decks, both fit for the gap at cell 5.
    b.place(b.row(70), {{CLUB, 5}});
    const auto hints = b.g().getHints(1);
    int to_gap = 0;
    for (const Hint& h : *hints) to_gap += h.to_stack == &b.row(5);
    EXPECT_EQ(to_gap, 2) << "the hint proposes both";
    const AbstractCard* first = b.row(30).cards.back();
    EXPECT_EQ(b.row(5).clickHandler(nullptr), 1);
    EXPECT_EQ(b.row(5).cards.back(), first);
    EXPECT_EQ(b.row(70).cards.size(), 1u);
}

TEST(Montana, WonWhenEveryGridRowRunsFromTheBaseRankInOneSuit) {
    Bare b(53);
    // Each grid row s holds ranks 1 to KING of suit (s + 2) % 4; a won game offers no redeal.
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= KING; ++r) b.place(b.row(s * 13 + r - 1), {{(s + 2) % 4, r}});
    EXPECT_TRUE(b.g().isGameWon());
    EXPECT_FALSE(b.g().canDealCards());

    // Jungle builds in any suit, but wins only in one.
    Bare j(380);
    // Jungle rows are 14 cells wide, and (s + r) % 4 changes the suit at every cell, so each row
    // is a run of ranks but not of one suit.
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r <= KING; ++r) j.place(j.row(s * 14 + r), {{(s + r) % 4, r}});
    EXPECT_FALSE(j.g().isGameWon());

    // Paganini's Six follows the Ace.
    Bare p(706);
    // Paganini rows are 10 cells wide: the Ace, then ranks 5 to 12.
    const std::vector<int> ranks = {0, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int s = 0; s < 4; ++s)
        for (std::size_t i = 0; i < ranks.size(); ++i) p.place(p.row(s * 10 + static_cast<int>(i)), {{s, ranks[i]}});
    EXPECT_TRUE(p.g().isGameWon());
}

TEST(Montana, TheRedMoonDealPutsTheAcesInFrontAndTheGapsInColumnOne) {
    for (const int id : {117, 771}) {
        gamestest::Dealt d(id);
        // Both games use grid rows of 14 cells.
        const int rows = static_cast<int>(d.g().s.rows.size()) / 14;
        std::vector<int> suits;
        for (int i = 0; i < rows; ++i) {
            ASSERT_EQ(d.row(i * 14).cards.size(), 1u);
            EXPECT_EQ(d.row(i * 14).cards.back()->rank, ACE);
            suits.push_back(d.row(i * 14).cards.back()->suit);
            EXPECT_TRUE(d.row(i * 14 + 1).cards.empty());
        }
        // Each game places its Aces in column 0, sorted by suit down the grid rows.
        EXPECT_TRUE(std::is_sorted(suits.begin(), suits.end())) << id;
    }
}

TEST(Spoilt, ACardGoesToTheColumnOfItsRankAndTheRowOfItsSuit) {
    struct Case {
        // The cards placed face up before the check, keyed by cell.
        std::vector<std::pair<int, C>> shown;  // cells showing their card
        int cell;
        C card;
        bool takes;
    };
    const std::vector<Case> cases = {
        {{}, 7, {HEART, ACE}, true},
        {{}, 6, {HEART, ACE}, false},
        {{}, 0, {HEART, 6}, true},  // the Seven heads the row
        {{}, 16, {DIAMOND, 6}, true},
        {{}, 1, {HEART, 6}, false},
        {{}, 6, {HEART, KING}, true},
        {{{10, {SPADE, 8}}}, 11, {SPADE, 9}, true},
        {{{10, {SPADE, 8}}}, 11, {HEART, 9}, false},   // the first card shown gave the row its suit
        {{{10, {SPADE, 8}}}, 3, {SPADE, 9}, false},    // spades own another row already
        {{{10, {SPADE, 8}}}, 3, {CLUB, 9}, true},
    };
    for (const Case& c : cases) {
        Bare b(736);
        // Sits in the third row, which is why a face-down card there leaves that row's suit open
        // for cell 16.
        b.place(b.row(20), {{DIAMOND, 7, false}});  // a face-down card gives no suit
        for (const auto& [cell, card] : c.shown) b.place(b.row(cell), {card});
        b.place(b.waste(), {c.card});
        EXPECT_EQ(b.row(c.cell).acceptsCards(&b.waste(), {b.waste().cards.back()}), c.takes)
            << c.cell << " " << c.card.suit << "/" << c.card.rank;
    }
}

TEST(Spoilt, ASwapTurnsTheCellsCardIntoTheNextCardInHandAndUndoesWhole) {
    gamestest::Dealt d(736);
    Stack& waste = d.waste();
    AbstractCard* hand = waste.cards.back();
    // The column comes from the rank, as in the cases above; the first grid row is tried, then the
    // same column one row down.
    int cell = hand->rank == ACE ? 7 : hand->rank - 6;
    if (d.row(cell).acceptsCards(&waste, {waste.cards.back()}) == false) cell += 8;
    ASSERT_TRUE(d.row(cell).acceptsCards(&waste, {waste.cards.back()}));
    const bool was_empty = d.row(cell).cards.empty();
    const AbstractCard* under = was_empty ? nullptr : d.row(cell).cards.back();
    // If the cell held a card, the swap hands it to the waste face up as the next card in hand.
    waste.playMoveMove(1, d.row(cell));
    ASSERT_EQ(d.row(cell).cards.size(), 1u);
    EXPECT_EQ(d.row(cell).cards.back(), hand);
    EXPECT_FALSE(d.row(cell).canMoveCards(CardList{d.row(cell).cards.back()})) << "a placed card stays";
    if (!was_empty) {
        ASSERT_EQ(waste.cards.size(), 1u);
        EXPECT_EQ(waste.cards.back(), under);
        EXPECT_TRUE(under->face_up);
    }
    d.g().undo();
    EXPECT_EQ(waste.cards.back(), hand);
    if (under) {
        EXPECT_EQ(d.row(cell).cards.back(), under);
        // Undo turns the card under it face down again.
        EXPECT_FALSE(under->face_up);
    }
}

// Disabled, so it runs only when disabled tests are asked for explicitly.
TEST(MontanaDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerMontanaGames})); }

}  // namespace
}  // namespace tavro
