// The Fan family on the headless front end: its registrations, deals, what
// rows and foundations take, and its solver settings against the real orbex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "engine/stacks/talon.h"
#include "games_test_util.h"

namespace tavro {
// The game class list comes from this function alone: the registration test hands it to the shared
// helpers and also calls it on a fresh GameManager of its own.
void registerFanGames(GameManager& gm);

namespace test_fan {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// Copies every card pointer of the stack, bottom to top, into a CardList, so a test can offer a
// whole pile to acceptsCards or canMoveCards; a one-card stack gives a one-card list.
CardList all(const Stack& s) { return CardList(s.cards.begin(), s.cards.end()); }

// Each entry gives id, display name, class name, type flags, number of decks, skill level and
// alternate names; some entries add a trailing number. The id set here matches the demo list at
// the end of the file.
TEST(FanFamily, Registrations) {
    using namespace GI;
    // Only the entries that use GT_FAN_TYPE alone leave out GT_OPEN: Intelligence, Intelligence +,
    // Fascination Fan, Roaming Proils, Rainbow Fan and Forest Glade.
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
        {901, "La Belle Lucie", "LaBelleLucie", FAN, 1, S,
         {"Beautiful Lutecia", "Fair Lucy", "Lovely Lucy", "Midnight Oil"}, 2},
        {132, "Super Flower Garden", "SuperFlowerGarden", FAN, 1, S, {}, 2},
        {88, "Trefoil", "Trefoil", FAN, 1, S, {}, 2},
        {719, "School", "School", FAN, 1, S, {}, 2},
        {227, "Intelligence", "Intelligence", GT_FAN_TYPE, 2, SL_BALANCED, {}, 2},
        {340, "Intelligence +", "IntelligencePlus", GT_FAN_TYPE, 2, SL_BALANCED, {}, 2},
        {625, "Fascination Fan", "FascinationFan", GT_FAN_TYPE, 1, SL_BALANCED, {"Demon Fan"}, 6},
        {128, "Three Shuffles and a Draw", "ThreeShufflesAndADraw", FAN, 1, S, {}, 2},
        {894, "Cromwell", "Cromwell", FAN, 2, S, {}},
        {516, "Troika", "Troika", FAN, 1, S, {}},
        {517, "Quads", "Quads", FAN | GT_ORIGINAL, 1, S, {}},
        {767, "Quads +", "QuadsPlus", FAN | GT_ORIGINAL, 1, S, {}},
        {879, "Roaming Proils", "RoamingProils", GT_FAN_TYPE, 1, SL_BALANCED, {}},
        {908, "Open Proils", "OpenProils", FAN, 1, SL_BALANCED, {}},
        {819, "Bear River", "BearRiver", FAN, 1, S, {}},
        {647, "Crescent", "Crescent", FAN, 2, S, {"La Demi-Lune"}, 3},
        {834, "Rainbow Fan", "RainbowFan", GT_FAN_TYPE, 2, S, {}, 3},
        {320, "Clover Leaf", "CloverLeaf", FAN, 1, S, {}},
        {926, "Alexander the Great", "AlexanderTheGreat", FAN, 1, S, {}},
        {739, "Forest Glade", "ForestGlade", GT_FAN_TYPE, 2, S, {}, 2},
    });
    // The helper's own manager is not reachable here, so a second one is filled to walk every
    // GameInfo.
    GameManager gm;
    registerFanGames(gm);
    const std::vector<int> solved = {56, 347, 385};
    for (const GameInfo* gi : gm.getAllGames()) {
        EXPECT_TRUE(gamestest::hasRulesPage(*gi)) << "no rules page for " << gi->name;
        // std::count over the list yields 1 only for ids 56, 347 and 385, so has_solver must be
        // true for Fan, Free Fan and Box Fan and false for every other game of the family.
        EXPECT_EQ(gi->gameclass.has_solver, std::count(solved.begin(), solved.end(), gi->id) == 1) << gi->name;
    }
}

// Fan, Box Fan and House in the Wood deal the whole pack at once, so the talon is empty and a
// further dealCards call moves nothing and returns 0.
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
        // Three deal numbers guard against the Aces landing by chance: the pairing of foundation
        // index k with suit k must hold on each of them.
        Dealt box(385, number);
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(box.foundation(k).cards.size(), 1u);
            EXPECT_EQ(box.foundation(k).cards.front()->rank, ACE);
            EXPECT_EQ(box.foundation(k).cards.front()->suit, k);
        }
    }
}

TEST(FanFamily, ShamrocksIIPutsKingsUnderTheirRows) {
    // Counts over 60 deals how often row 17, whose first card is checked, starts with a King.
    int last_row_kings = 0;
    for (int n = 1; n <= 60; ++n) {
        Dealt d(714, std::to_string(n));
        for (int i = 0; i < 17; ++i) {
            // other turns true at the first non-King and stays true, so a King seen after it fails
            // the check. A row reading King, 5, King fails on its third card; King, King, 5
            // passes.
            bool other = false;
            for (const AbstractCard* c : d.row(i).cards) {
                other = other || c->rank != KING;
                EXPECT_FALSE(other && c->rank == KING) << "#" << n << " " << d.row(i).str();
            }
        }
        // Row 17 gets no bottom-of-row check; it only needs to show, in some deal, a King left at
        // its bottom.
        last_row_kings += d.row(17).cards.front()->rank == KING;
    }
    // A King dealt as the lone card of the last row stays there.
    EXPECT_GT(last_row_kings, 0);
}

// What a row takes: a card onto a card, or into an empty row.
TEST(FanFamily, RowRules) {
    // One row-acceptance case: the game, the cards already on the target row, the single card
    // offered from row 0, and the expected answer.
    struct Case {
        int id;
        std::vector<C> target;  // empty: an empty row
        C card;
        bool accepted;
    };
    // Shamrocks (57) takes up or down, whatever the suit, but refuses a fourth card on a row of
    // three. Scotch Patience (87) takes down in rank only, whatever the suit. House in the Wood
    // (268) takes up or down within the suit. None of these three fills an empty row.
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
        // Crescent: either way by suit round the corner; an empty row stays empty.
        {647, {{HEART, KING}}, {HEART, ACE}, true},
        {647, {{HEART, ACE}}, {HEART, KING}, true},
        {647, {{HEART, 7}}, {HEART, 8}, true},
        {647, {{HEART, 7}}, {CLUB, 6}, false},
        {647, {}, {HEART, KING}, false},
        // Clover Leaf: an empty row takes an Ace or a King of any suit.
        {320, {}, {HEART, ACE}, true},
        {320, {}, {CLUB, KING}, true},
        {320, {}, {CLUB, QUEEN}, false},
        {320, {{CLUB, 5}}, {CLUB, 6}, true},
        {320, {{CLUB, 5}}, {SPADE, 4}, false},
        // Forest Glade: down by suit, a King into an empty row.
        {739, {}, {CLUB, KING}, true},
        {739, {}, {CLUB, QUEEN}, false},
        {739, {{CLUB, 7}}, {CLUB, 6}, true},
        {739, {{CLUB, 7}}, {CLUB, 8}, false},
    };
    // Each case starts from a Bare table, so the empty-row cases only have to leave row 1
    // untouched.
    for (const auto& c : cases) {
        Bare d(c.id);
        d.place(d.row(0), {c.card});
        if (!c.target.empty()) d.place(d.row(1), c.target);
        // acceptsCards gets row 0 as the source and row 0's whole pile, which always holds just
        // c.card. The failure message prints suit and rank as raw numbers plus the target's size.
        EXPECT_EQ(d.row(1).acceptsCards(&d.row(0), all(d.row(0))), c.accepted)
            << d.g().gameinfo.name << ": " << c.card.suit << "/" << c.card.rank << " onto " << c.target.size();
    }
}

TEST(FanFamily, RowsMoveOneCardButFreeFanMovesRuns) {
    // Fan moves one card at a time: the two-card run 8, 7 of hearts may not leave row 0 as a unit,
    // and row 1's 9 refuses it. The top card alone may move.
    Bare fan(56);
    fan.place(fan.row(0), {{HEART, 8}, {HEART, 7}});
    fan.place(fan.row(1), {{HEART, 9}});
    EXPECT_FALSE(fan.row(0).canMoveCards(all(fan.row(0))));
    EXPECT_FALSE(fan.row(1).acceptsCards(&fan.row(0), all(fan.row(0))));
    EXPECT_TRUE(fan.row(0).canMoveCards(Dealt::top(fan.row(0), 1)));

    // With both free cells empty a run of three goes as one and four does not;
    // an empty row does not raise the limit.
    for (const int length : {3, 4}) {
        // Free Fan's run limit: spades 9, 8, 7 (length 3) or 9, 8, 7, 6 (length 4) are offered to
        // a lone spade 10. The move has to pass both the source check and the target check.
        Bare d(347);
        std::vector<C> run;
        for (int k = 0; k < length; ++k) run.push_back({SPADE, 9 - k});
        d.place(d.row(0), run);
        d.place(d.row(1), {{SPADE, 10}});
        const CardList pile = all(d.row(0));
        // Rows 2 and up stay empty in these tables, so this shows that an empty row does not raise
        // the limit past three.
        EXPECT_EQ(d.row(0).canMoveCards(pile) && d.row(1).acceptsCards(&d.row(0), pile), length == 3) << length;
    }
    // A King-headed run into an empty row.
    Bare k(347);
    // King, Queen of clubs offered to the empty row 2. A two-card run is within the limit of
    // three, and the King at its head lets the empty row take it.
    k.place(k.row(0), {{CLUB, KING}, {CLUB, QUEEN}});
    EXPECT_TRUE(k.row(2).acceptsCards(&k.row(0), all(k.row(0))));
}

TEST(FanFamily, FoundationRules) {
    // Scotch Patience: the Ace of the suit, then alternate colours.
    Bare sp(87);
    // foundation() is indexed by the suit constant here, so this is the clubs foundation. The
    // spade Ace is refused because the foundation wants the Ace of its own suit.
    Stack& clubs = sp.foundation(CLUB);
    sp.place(sp.row(0), {{SPADE, ACE}});
    EXPECT_FALSE(clubs.acceptsCards(&sp.row(0), all(sp.row(0))));
    sp.place(clubs, {{CLUB, ACE}});
    sp.place(sp.row(1), {{SPADE, 1}});
    // Rank 1 (the Two) of spades is the same colour as the clubs Ace and is refused. The hearts
    // Two, of the other colour, is taken next.
    EXPECT_FALSE(clubs.acceptsCards(&sp.row(1), all(sp.row(1))));
    sp.place(sp.row(2), {{HEART, 1}});
    EXPECT_TRUE(clubs.acceptsCards(&sp.row(2), all(sp.row(2))));
    // Moves the hearts card onto the clubs foundation so that the next check runs against a red
    // top card.
    sp.g().moveMove(1, sp.row(2), clubs, 0);
    sp.place(sp.row(3), {{DIAMOND, 2}});
    // On the red top, the red diamond of rank 2 is refused and the black club of rank 2 is taken,
    // so colours must alternate whatever the suit.
    EXPECT_FALSE(clubs.acceptsCards(&sp.row(3), all(sp.row(3))));
    sp.place(sp.row(4), {{CLUB, 2}});
    EXPECT_TRUE(clubs.acceptsCards(&sp.row(4), all(sp.row(4))));

    // House on the Hill: the second deck's foundations go down from the King.
    Bare hill(317);
    hill.place(hill.row(0), {{HEART, KING}});
    EXPECT_FALSE(hill.foundation(HEART).acceptsCards(&hill.row(0), all(hill.row(0))));
    // Foundations 0 to 3 belong to the first deck and refuse a King; index 4 + HEART is the second
    // deck's hearts foundation and starts from the King.
    EXPECT_TRUE(hill.foundation(4 + HEART).acceptsCards(&hill.row(0), all(hill.row(0))));

    // A foundation's top card goes back onto a row that takes it.
    Bare fan(56);
    // The foundation holds the hearts Ace and the hearts Two. Its top card may leave it, and the
    // hearts 2 on row 0, one rank higher, takes it down by suit.
    fan.place(fan.foundation(HEART), {{HEART, ACE}, {HEART, 1}});
    fan.place(fan.row(0), {{HEART, 2}});
    const CardList top = Dealt::top(fan.foundation(HEART), 1);
    EXPECT_TRUE(fan.foundation(HEART).canMoveCards(top));
    EXPECT_TRUE(fan.row(0).acceptsCards(&fan.foundation(HEART), top));
}

TEST(FanFamily, NoPileIsHighlighted) {
    // A run of three spades on a row is set up as the kind of pile a highlight could find. None of
    // the three games reports highlight stacks, and highlightPiles(0) counts zero.
    for (const int id : {56, 347, 268}) {
        Bare d(id);
        d.place(d.row(0), {{SPADE, 9}, {SPADE, 8}, {SPADE, 7}});
        EXPECT_TRUE(d.g().getHighlightPilesStacks().empty()) << id;
        EXPECT_EQ(d.g().highlightPiles(0), 0) << id;
    }
}

// Per-row card counts in row order, for comparing a whole layout with an expected vector in one
// assertion.
std::vector<std::size_t> counts(const StackList& rows) {
    std::vector<std::size_t> out;
    for (const Stack* r : rows) out.push_back(r->cards.size());
    return out;
}

// Every card id, row by row and bottom to top: a fingerprint of the exact layout and order, used
// to check that undo and redo restore a shuffled redeal card for card.
std::vector<int> ids(const StackList& rows) {
    std::vector<int> out;
    for (const Stack* r : rows)
        for (const AbstractCard* c : r->cards) out.push_back(c->id);
    return out;
}

// Leaves `keep` cards on the rows, the others on the foundations.
void keepOnRows(Dealt& d, std::size_t keep) {
    // Starts from 52, the count for a one-deck game that deals its whole pack to the rows. Cards
    // go straight onto foundation 0 through addCard, without any acceptance check.
    std::size_t on_rows = 52;
    // Rows are emptied in order from the first, so the survivors sit at the end. In La Belle Lucie
    // (17 rows of 3 and one of 1), keep = 20 removes 32 cards: rows 0 to 9 whole and two cards of
    // row 10.
    for (Stack* r : d.g().s.rows)
        while (on_rows > keep && !r->cards.empty()) {
            d.foundation(0).addCard(r->removeCard());
            --on_rows;
        }
}

TEST(LaBelleLucie, RedealsGatherShuffleAndDealInThrees) {
    Dealt d(901);
    keepOnRows(d, 20);
    const std::vector<int> before = ids(d.g().s.rows);
    // The 20 cards left are gathered, shuffled and dealt three to a row. Six rows get 3 and the
    // seventh gets 2 (6 × 3 + 2 = 20); the other eleven of the 18 rows stay empty.
    EXPECT_EQ(d.g().dealCards(false), 20);
    std::vector<std::size_t> want(18, 0);
    for (int i = 0; i < 6; ++i) want[static_cast<std::size_t>(i)] = 3;
    want[6] = 2;
    EXPECT_EQ(counts(d.g().s.rows), want);
    EXPECT_EQ(d.talon().round, 2);
    EXPECT_EQ(d.text(d.talon().texts.rounds), "Round 2");
    for (const Stack* r : d.g().s.rows)
        for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up);
    const std::vector<int> after = ids(d.g().s.rows);
    // Undo has to restore the pre-redeal order exactly and take the round back to 1.
    d.g().undo();
    EXPECT_EQ(ids(d.g().s.rows), before);
    EXPECT_EQ(d.talon().round, 1);
    // Redo has to give the same shuffled order as the first redeal, not a fresh shuffle.
    d.g().redo();
    EXPECT_EQ(ids(d.g().s.rows), after);

    // A full deck fills the table as the opening deal does.
    Dealt full(901);
    // With no card played, a redeal gathers all 52 and rebuilds the opening shape of 17 rows of 3
    // and a single card.
    EXPECT_EQ(full.g().dealCards(false), 52);
    std::vector<std::size_t> opening(17, 3);
    opening.push_back(1);
    EXPECT_EQ(counts(full.g().s.rows), opening);
    // A second redeal brings the round to 3, and canDealCards then says no: from round 1 this game
    // allows two redeals in all. A fourth call deals 0.
    EXPECT_EQ(full.g().dealCards(false), 52);
    EXPECT_EQ(full.talon().round, 3);
    EXPECT_FALSE(full.talon().canDealCards());
    EXPECT_EQ(full.g().dealCards(false), 0);

    // Nothing to redeal once the game is won.
    Bare won(901);
    // Fills each foundation with the 13 ranks of its cap.suit, leaving rows and talon empty, and
    // checks that the talon refuses to deal.
    for (Stack* f : won.g().s.foundations)
        for (int rank = 0; rank < 13; ++rank) won.place(*f, {{f->cap.suit, rank}});
    EXPECT_FALSE(won.talon().canDealCards());
}

TEST(LaBelleLucie, AcesHomeAndSameRankRows) {
    for (const int id : {88, 719}) {
        Dealt d(id);
        // Trefoil and School put 48 cards on 16 rows of 3, and the four Aces go home: foundation k
        // starts with suit k.
        EXPECT_EQ(counts(d.g().s.rows), std::vector<std::size_t>(16, 3)) << id;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(d.foundation(k).cards.front()->suit, k) << id;
    }
    Dealt trefoil(88);
    // In Trefoil the foundation's cards may not be moved back out. The game reports version 2.
    EXPECT_FALSE(trefoil.foundation(0).canMoveCards(all(trefoil.foundation(0))));
    EXPECT_EQ(trefoil.g().gameVersion(), 2);

    Bare school(719);
    school.place(school.row(0), {{HEART, 6}});
    school.place(school.row(1), {{SPADE, 6}});
    school.place(school.row(2), {{SPADE, 5}});
    // School builds by rank alone: a 6 of hearts goes onto a 6 of spades, not onto a 5, and not
    // into the empty row 3.
    EXPECT_TRUE(school.row(1).acceptsCards(&school.row(0), all(school.row(0))));
    EXPECT_FALSE(school.row(2).acceptsCards(&school.row(0), all(school.row(0))));
    EXPECT_FALSE(school.row(3).acceptsCards(&school.row(0), all(school.row(0))));
}

TEST(Intelligence, AcesGoHomeAndEmptiedRowsRefillFromTheReserve) {
    for (const char* number : {"1", "2", "3"}) {
        Dealt d(227, number);
        // Two decks: 18 rows of 3 hold 54 cards, so the foundations and the face-down reserve
        // share the other 50.
        EXPECT_EQ(counts(d.g().s.rows), std::vector<std::size_t>(18, 3)) << number;
        std::size_t home = 0;
        for (const Stack* f : d.g().s.foundations) home += f->cards.size();
        Stack& reserve = d.reserve();
        EXPECT_EQ(home + reserve.cards.size(), 104u - 54u) << number;
        for (const AbstractCard* c : reserve.cards) EXPECT_FALSE(c->face_up);
        for (const Stack* r : d.g().s.rows)
            for (const AbstractCard* c : r->cards) EXPECT_NE(c->rank, ACE) << number;
        // The reserve is neither flipped, played from nor built on.
        EXPECT_FALSE(reserve.canFlipCard());
        EXPECT_FALSE(reserve.canMoveCards(Dealt::top(reserve, 1)));
        EXPECT_FALSE(reserve.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));

        // Emptying a row brings three cards from the reserve.
        const std::size_t stock = reserve.cards.size();
        Stack& row = d.row(0);
        while (!row.cards.empty()) d.foundation(7).addCard(row.removeCard());
        row.fillStack();
        EXPECT_EQ(row.cards.size(), 3u) << number;
        // The reserve ends strictly below stock − 2, so at least three cards left it. The refilled
        // row must hold three face-up non-Aces.
        EXPECT_LT(reserve.cards.size(), stock - 2) << number;
        for (const AbstractCard* c : row.cards) EXPECT_TRUE(c->face_up && c->rank != ACE);

        // A redeal takes the reserve back too.
        std::size_t in_play = reserve.cards.size();
        for (const Stack* r : d.g().s.rows) in_play += r->cards.size();
        EXPECT_EQ(d.g().dealCards(false), static_cast<int>(in_play)) << number;
        EXPECT_EQ(counts(d.g().s.rows), std::vector<std::size_t>(18, 3)) << number;
    }
}

TEST(FascinationFan, RedealsTwoDownAndOneUp) {
    Dealt d(625);
    // keep = 19 leaves 6 × 3 + 1 cards, so the redeal fills six rows and puts one card on the
    // seventh.
    keepOnRows(d, 19);
    EXPECT_EQ(d.g().dealCards(false), 19);
    for (std::size_t i = 0; i < 18; ++i) {
        const Stack& r = *d.g().s.rows[i];
        if (i < 6) {
            ASSERT_EQ(r.cards.size(), 3u) << i;
            EXPECT_FALSE(r.cards[0]->face_up || r.cards[1]->face_up);
            EXPECT_TRUE(r.cards[2]->face_up);
        } else if (i == 6) {
            // Dealt face down, then turned up by automatic play.
            ASSERT_EQ(r.cards.size(), 1u);
            EXPECT_TRUE(r.cards[0]->face_up);
        } else {
            EXPECT_TRUE(r.cards.empty()) << i;
        }
    }
    EXPECT_EQ(d.talon().round, 2);
}

// What the draw reserve takes: a row's top card whose under card fits somewhere.
TEST(ThreeShufflesAndADraw, TheDrawReserveTakesOnlyADrawableCard) {
    // One draw case: a label for the failure message, the cards of row 0 bottom to top, and
    // whether the draw reserve takes row 0's top card.
    struct Case {
        const char* what;
        std::vector<C> row;
        bool accepted;
    };
    // Row 5 always holds the club 7. A club 6 under the top card therefore has a row to go to, and
    // an Ace has an empty foundation. The lone card has no under card, and the spade 4 fits
    // neither place.
    const Case cases[] = {
        {"a lone card", {{SPADE, 4}}, false},
        {"an under card that fits nowhere", {{SPADE, 4}, {HEART, 9}}, false},
        {"an Ace under the top card", {{SPADE, ACE}, {HEART, 9}}, true},
        {"an under card for a row", {{CLUB, 6}, {HEART, 9}}, true},
    };
    for (const auto& c : cases) {
        Bare d(128);
        d.place(d.row(0), c.row);
        d.place(d.row(5), {{CLUB, 7}});
        EXPECT_EQ(d.reserve().acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)), c.accepted) << c.what;
    }
    // The card offered comes from a foundation, not a row, and is refused even though the hearts 1
    // under row 0's top would fit on the Ace.
    Bare f(128);
    f.place(f.foundation(HEART), {{HEART, ACE}});
    f.place(f.row(0), {{HEART, 1}, {CLUB, 9}});
    EXPECT_FALSE(f.reserve().acceptsCards(&f.foundation(HEART), Dealt::top(f.foundation(HEART), 1)));
}

TEST(ThreeShufflesAndADraw, TheDrawPlaysTheUnderCardOnceAGame) {
    Bare d(128);
    Stack& reserve = d.reserve();
    EXPECT_EQ(d.text(reserve.texts.misc), "Draw");
    // The Two of hearts fits the foundation and a row: the foundation wins.
    d.place(d.foundation(HEART), {{HEART, ACE}});
    d.place(d.row(1), {{HEART, 3}});
    d.place(d.row(0), {{CLUB, 5}, {HEART, 1}, {CLUB, 9}});
    d.place(d.row(2), {{CLUB, 3}, {DIAMOND, 4}});
    ASSERT_TRUE(reserve.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));
    // Moving row 0's top onto the reserve and finishing the move plays the under card as well. The
    // club 9 comes back onto row 0 over the club 5, the hearts 1 ends on the foundation, and the
    // reserve is left empty.
    d.row(0).moveMove(1, reserve);
    d.g().finishMove();
    ASSERT_EQ(d.row(0).cards.size(), 2u);
    EXPECT_EQ(d.row(0).cards.back()->rank, 9);
    EXPECT_EQ(d.row(0).cards.front()->rank, 5);
    EXPECT_EQ(d.foundation(HEART).cards.size(), 2u);
    EXPECT_TRUE(reserve.cards.empty());
    // The reserve's label changes from "Draw" to "X" once the draw is used, and it reads "X"
    // whenever the draw is spent.
    EXPECT_EQ(d.text(reserve.texts.misc), "X");
    EXPECT_FALSE(reserve.acceptsCards(&d.row(2), Dealt::top(d.row(2), 1))) << "the draw is spent";

    // Saved after the draw, it stays spent.
    testing_support::TempDir tmp;
    // Saved after the draw; the second file, saved after the undo, holds the same deal with the
    // draw unspent.
    const std::string spent = tmp / "spent.tavro";
    ASSERT_TRUE(d.g().saveGame(spent));

    d.g().undo();
    EXPECT_EQ(d.row(0).cards.size(), 3u);
    EXPECT_EQ(d.foundation(HEART).cards.size(), 1u);
    EXPECT_EQ(d.text(reserve.texts.misc), "Draw");
    EXPECT_TRUE(reserve.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));
    const std::string fresh = tmp / "fresh.tavro";
    ASSERT_TRUE(d.g().saveGame(fresh));
    d.g().redo();
    EXPECT_EQ(d.text(reserve.texts.misc), "X");
    EXPECT_EQ(d.row(0).cards.size(), 2u);

    // Each file is loaded over an unrelated deal, numbered 7, so the label it shows can only come
    // from the file.
    for (const auto& [file, label] : {std::pair{spent, "X"}, std::pair{fresh, "Draw"}}) {
        Dealt loaded(128, "7");
        loaded.game->loadGame(file);
        EXPECT_EQ(loaded.text(loaded.game->s.reserves.front()->texts.misc), label) << file;
    }
    // A redeal does not give the draw back.
    while (!d.talon().cards.empty()) d.foundation(CLUB).addCard(d.talon().removeCard());
    ASSERT_GT(d.g().dealCards(false), 0);
    EXPECT_EQ(d.text(reserve.texts.misc), "X");
    // No row's top card is taken after the redeal: the draw stays spent for the rest of the game.
    for (Stack* r : d.g().s.rows)
        if (!r->cards.empty()) {
            EXPECT_FALSE(reserve.acceptsCards(r, Dealt::top(*r, 1)));
        }
}

TEST(ThreeShufflesAndADraw, CromwellMovesRunsAndDrawsOneCard) {
    Dealt deal(894);
    // Two decks dealt as 26 rows of 4: all 104 cards, nothing left in the talon.
    EXPECT_EQ(counts(deal.g().s.rows), std::vector<std::size_t>(26, 4));
    Bare d(894);
    d.place(d.row(0), {{SPADE, 9}, {SPADE, 8}, {SPADE, 7}, {SPADE, 6}, {SPADE, 5}});
    d.place(d.row(1), {{SPADE, 10}});
    EXPECT_TRUE(d.row(0).canMoveCards(all(d.row(0))));
    EXPECT_TRUE(d.row(1).acceptsCards(&d.row(0), all(d.row(0))));
    // A run of five spades moves as a unit onto the spade 10, but the draw reserve refuses a
    // two-card pile: it takes one card only.
    EXPECT_FALSE(d.reserve().acceptsCards(&d.row(0), Dealt::top(d.row(0), 2)));
}

TEST(SameRankFans, DealsSendAcesHome) {
    // Troika and Quads send exactly the four Aces home while dealing and leave no card in the
    // talon or Ace on a row.
    for (const int id : {516, 517})
        for (const char* number : {"1", "2", "3"}) {
            Dealt d(id, number);
            std::size_t home = 0;
            for (const Stack* f : d.g().s.foundations)
                for (const AbstractCard* c : f->cards) home += c->rank == ACE;
            EXPECT_EQ(home, 4u) << id;
            EXPECT_TRUE(d.talon().cards.empty()) << id;
            for (const Stack* r : d.g().s.rows)
                for (const AbstractCard* c : r->cards) EXPECT_NE(c->rank, ACE);
        }
    Dealt plus(767);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(plus.foundation(k).cards.front()->suit, k);
    // Quads + deals 48 cards as 12 rows of 4 and leaves a thirteenth row empty.
    std::vector<std::size_t> want(12, 4);
    want.push_back(0);
    EXPECT_EQ(counts(plus.g().s.rows), want);
    Dealt open(908);
    for (const Stack* r : open.g().s.rows)
        for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up);
}

TEST(SameRankFans, RowRules) {
    struct Case {
        int id;
        std::vector<C> target;  // empty: an empty row
        std::vector<C> pile;
        bool accepted;
    };
    // Troika (516) caps a rank group at three cards and Roaming Proils (879) does the same; Quads
    // (517) lets a pair join a pair and go into an empty row. A pile ending in a 7 under two 8s
    // fails because it is not all of one rank.
    const Case cases[] = {
        {516, {{CLUB, 6}, {HEART, 6}, {SPADE, 6}}, {{DIAMOND, 6}}, false},
        {516, {}, {{DIAMOND, 6}}, false},
        {516, {{CLUB, 7}}, {{DIAMOND, 6}}, false},
        {516, {{CLUB, 6}}, {{DIAMOND, 6}}, true},
        {517, {{CLUB, 8}}, {{DIAMOND, 8}, {HEART, 8}}, true},
        {517, {{CLUB, 8}, {SPADE, 8}}, {{DIAMOND, 8}, {HEART, 8}}, true},
        {517, {{CLUB, 8}, {SPADE, 8}}, {{DIAMOND, 8}, {HEART, 8}, {CLUB, 7}}, false},
        {517, {}, {{DIAMOND, 8}, {HEART, 8}}, true},
        {879, {{CLUB, 4}, {HEART, 4}, {SPADE, 4}}, {{DIAMOND, 4}}, false},
        {879, {{CLUB, 4}, {HEART, 4}}, {{DIAMOND, 4}}, true},
        {879, {}, {{DIAMOND, 4}}, false},
    };
    for (const auto& c : cases) {
        Bare d(c.id);
        d.place(d.row(0), c.pile);
        if (!c.target.empty()) d.place(d.row(1), c.target);
        const CardList pile = all(d.row(0));
        // Both checks are required: canMoveCards rejects a mixed-rank pile before the target is
        // even asked.
        EXPECT_EQ(d.row(0).canMoveCards(pile) && d.row(1).acceptsCards(&d.row(0), pile), c.accepted)
            << d.g().gameinfo.name << ": " << pile.size() << " onto " << c.target.size();
    }
    // Roaming Proils: a face-down card breaks the run of Fives.
    Bare r(879);
    r.place(r.row(1), {{CLUB, 4}, {HEART, 4}, {SPADE, 4}});
    // The bottom 4 of the three is turned face down. The row then takes a fourth 4, so the
    // face-down card does not count toward the cap of three.
    r.row(1).cards.front()->showBack();
    r.place(r.row(0), {{DIAMOND, 4}});
    EXPECT_TRUE(r.row(1).acceptsCards(&r.row(0), all(r.row(0))));
    r.place(r.row(2), {{CLUB, KING}});
    r.place(r.row(3), {{CLUB, QUEEN}});
    // Roaming Proils' reserve takes a King but not a Queen.
    EXPECT_TRUE(r.reserve().acceptsCards(&r.row(2), all(r.row(2))));
    EXPECT_FALSE(r.reserve().acceptsCards(&r.row(3), all(r.row(3))));
}

TEST(BearRiver, TheBaseCardSetsEveryFoundation) {
    Dealt d(819);
    std::size_t home = 0;
    const AbstractCard* base = nullptr;
    // Exactly one foundation starts with a card, the base. Every foundation's cap.base_rank is set
    // to that card's rank.
    for (const Stack* f : d.g().s.foundations)
        if (!f->cards.empty()) base = f->cards.front(), ++home;
    ASSERT_EQ(home, 1u);
    for (const Stack* f : d.g().s.foundations) EXPECT_EQ(f->cap.base_rank, base->rank);
    // 18 rows, where every sixth row (indices 5, 11, 17) gets 2 cards and the others 3: 15 × 3 + 3
    // × 2 = 51, plus the base, makes 52.
    for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(d.g().s.rows[i]->cards.size(), i % 6 == 5 ? 2u : 3u) << i;
    // The info text names the base rank: the RANKS() entry indexed by its rank value.
    EXPECT_EQ(d.text(d.g().texts.info), RANKS()[static_cast<std::size_t>(base->rank)]);

    // A Jack base: the Queen, the King, then the Ace and the Two.
    Bare b(819);
    Stack& spades = b.foundation(SPADE);
    // base_rank is set by hand on every foundation so the wrap from King to Ace can be tested from
    // a known Jack base.
    for (Stack* f : b.g().s.foundations) f->cap.base_rank = JACK;
    b.place(spades, {{SPADE, JACK}});
    // Each card is checked and then moved, so the foundation's top advances: Jack, Queen, King,
    // then Ace and the 1 (the Two) after the wrap.
    for (const int rank : {QUEEN, KING, ACE, 1}) {
        b.place(b.row(0), {{SPADE, rank}});
        EXPECT_TRUE(spades.acceptsCards(&b.row(0), Dealt::top(b.row(0), 1))) << rank;
        b.g().moveMove(1, b.row(0), spades, 0);
    }
    // Only the sixth row of a line takes a card when empty.
    b.place(b.row(0), {{HEART, 6}});
    // The hearts 6 is refused by the empty row 1 and taken by the empty row 5. Indices 5, 11 and
    // 17 match the short rows of the deal.
    EXPECT_FALSE(b.row(1).acceptsCards(&b.row(0), all(b.row(0))));
    EXPECT_TRUE(b.row(5).acceptsCards(&b.row(0), all(b.row(0))));

    testing_support::TempDir tmp;
    const std::string file = tmp / "bear.tavro";
    // The dealt game d is saved, not the hand-built b, so the reloaded base rank and info text
    // must match the dealt base.
    ASSERT_TRUE(d.g().saveGame(file));
    Dealt loaded(819, "7");
    loaded.game->loadGame(file);
    for (const Stack* f : loaded.game->s.foundations) EXPECT_EQ(f->cap.base_rank, base->rank);
    EXPECT_EQ(loaded.text(loaded.game->texts.info), RANKS()[static_cast<std::size_t>(base->rank)]);
}

TEST(Crescent, TheShiftTakesEachRowsBottomCardToTheTop) {
    Bare d(647);
    d.place(d.row(0), {{HEART, KING}, {HEART, QUEEN}, {HEART, JACK}});
    d.place(d.row(1), {{SPADE, 4}});
    const std::string one_card = d.row(1).str();
    EXPECT_EQ(d.text(d.talon().texts.ncards), "<none>");
    ASSERT_TRUE(d.talon().canDealCards());
    d.g().dealCards(false);
    const auto ranks = [](const Stack& s) {
        std::vector<int> out;
        for (const AbstractCard* c : s.cards) out.push_back(c->rank);
        return out;
    };
    // Row 0 was King, Queen, Jack bottom to top; the shift lifts the bottom King to the top. The
    // one-card row is unchanged.
    EXPECT_EQ(ranks(d.row(0)), (std::vector<int>{QUEEN, JACK, KING}));
    EXPECT_EQ(ranks(d.row(1)), std::vector<int>{4});
    EXPECT_EQ(d.talon().round, 2);
    // One move, undone whole.
    d.g().undo();
    EXPECT_EQ(ranks(d.row(0)), (std::vector<int>{KING, QUEEN, JACK}));
    EXPECT_EQ(d.talon().round, 1);
    d.g().redo();
    EXPECT_EQ(ranks(d.row(0)), (std::vector<int>{QUEEN, JACK, KING}));
    // Two more shifts bring the round to 4, which is the last round: no further deal is allowed.
    // Three shifts turn K Q J into Q J K, then J K Q, then K Q J again.
    d.g().dealCards(false);
    d.g().dealCards(false);
    EXPECT_EQ(d.talon().round, 4);
    EXPECT_FALSE(d.g().canDealCards());
    EXPECT_EQ(d.g().dealCards(false), 0);
    EXPECT_EQ(ranks(d.row(0)), (std::vector<int>{KING, QUEEN, JACK}));
}

TEST(Crescent, RainbowFanRefillsEmptiedRowsFromTheTalon) {
    Dealt deal(834);
    // Two decks: 36 cards stay in the talon after the opening deal.
    EXPECT_EQ(deal.text(deal.talon().texts.ncards), "36");

    Bare d(834);
    d.place(d.foundation(HEART), {{HEART, ACE}});
    d.place(d.row(0), {{HEART, 1}});
    d.place(d.row(1), {{HEART, 2}});
    // Playing the hearts 1 empties row 0, and three face-up talon cards refill it in the same
    // play.
    d.play(d.row(0), d.foundation(HEART));
    ASSERT_EQ(d.row(0).cards.size(), 3u);
    for (const AbstractCard* c : d.row(0).cards) EXPECT_TRUE(c->face_up);
    // With the talon used up an emptied row stays empty.
    while (!d.talon().cards.empty()) d.foundation(CLUB + 4).addCard(d.talon().removeCard());
    d.play(d.row(1), d.foundation(HEART));
    EXPECT_TRUE(d.row(1).cards.empty());
}

TEST(CloverLeaf, BaseCardsAndFoundations) {
    for (const int id : {320, 926}) {
        Dealt d(id);
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(d.foundation(k).cards.size(), 1u) << id;
            EXPECT_EQ(d.foundation(k).cards.front()->suit, k) << id;
            // Clover Leaf and Alexander the Great both start foundation k with a card of suit k:
            // an Ace for k below 2, a King for the others.
            EXPECT_EQ(d.foundation(k).cards.front()->rank, k < 2 ? ACE : KING) << id;
        }
    }
    Bare b(320);
    // An empty row's base card text names both ranks, matching the row cases where an empty row
    // takes an Ace or a King.
    EXPECT_EQ(b.row(0).getBaseCard(), "Base card - Ace or King.");
    struct Case {
        int suit;
        int rank;
        bool accepted;
    };
    // Clubs and spades up from the Ace, hearts and diamonds down from the King.
    const Case cases[] = {{CLUB, ACE, true},     {CLUB, KING, false}, {SPADE, ACE, true},
                          {HEART, KING, true},   {HEART, ACE, false}, {DIAMOND, KING, true}};
    // Each case uses a fresh table, so the foundation indexed by the card's suit is always empty:
    // the case only shows which end that foundation starts from.
    for (const auto& c : cases) {
        Bare d(320);
        d.place(d.row(0), {{c.suit, c.rank}});
        EXPECT_EQ(d.foundation(c.suit).acceptsCards(&d.row(0), all(d.row(0))), c.accepted) << c.suit << "/" << c.rank;
    }
}

TEST(ForestGlade, OddAndEvenFoundations) {
    // Foundations 0 and 1: the first odd and the first even one of clubs.
    struct Case {
        int foundation;
        std::vector<C> on;
        int rank;
        bool accepted;
    };
    // Foundation 0 starts at the Ace and foundation 1 at rank 1, and each climbs by two: rank 0,
    // then 2; rank 1, then 3.
    const Case cases[] = {
        {0, {}, ACE, true},
        {0, {}, 1, false},
        {0, {{CLUB, ACE}}, 2, true},
        {0, {{CLUB, ACE}}, 1, false},
        {1, {}, 1, true},
        {1, {}, ACE, false},
        {1, {{CLUB, 1}}, 3, true},
    };
    for (const auto& c : cases) {
        Bare d(739);
        d.place(d.foundation(c.foundation), c.on);
        d.place(d.row(0), {{CLUB, c.rank}});
        EXPECT_EQ(d.foundation(c.foundation).acceptsCards(&d.row(0), all(d.row(0))), c.accepted)
            << c.foundation << ": " << c.rank << " on " << c.on.size();
    }
    // Spades from the Ace to the King: each card fits exactly one of the
    // suit's first pair, the odd one (2) or the even one (3).
    Bare full(739);
    // Each spade is offered to foundations 2 and 3 and moved to the one that takes it. Ranks 0, 2,
    // …, 12 go to foundation 2 (seven cards) and ranks 1, 3, …, 11 to foundation 3 (six cards).
    for (int rank = ACE; rank <= KING; ++rank) {
        full.place(full.row(0), {{SPADE, rank}});
        const CardList card = all(full.row(0));
        const bool odd = full.foundation(2).acceptsCards(&full.row(0), card);
        EXPECT_NE(odd, full.foundation(3).acceptsCards(&full.row(0), card)) << rank;
        EXPECT_EQ(odd, rank % 2 == 0) << rank;
        full.g().moveMove(1, full.row(0), full.foundation(odd ? 2 : 3), 0);
    }
    EXPECT_EQ(full.foundation(2).cards.size(), 7u);
    EXPECT_EQ(full.foundation(3).cards.size(), 6u);
}

TEST(ForestGlade, TheTalonRefillsEmptyRowsOrRedeals) {
    Dealt d(739);
    // Moves a row's cards straight onto foundation 15 (the last of the two decks' 16) with no move
    // rules.
    auto emptyRow = [&](int i) {
        while (!d.row(i).cards.empty()) d.foundation(15).addCard(d.row(i).removeCard());
    };
    // An empty row and cards in the talon: three cards, the same round.
    emptyRow(4);
    ASSERT_TRUE(d.g().canDealCards());
    // With a row empty and cards in the talon, dealCards only refills that row with three cards
    // and stays in round 1. The talon keeps 53 cards: 104 − 48 on the rows − 3 on foundation 15.
    EXPECT_EQ(d.g().dealCards(false), 3);
    EXPECT_EQ(d.row(4).cards.size(), 3u);
    EXPECT_EQ(d.talon().cards.size(), 53u);
    EXPECT_EQ(d.talon().round, 1);

    // No empty row: everything gathered, shuffled and dealt three to a row.
    const std::vector<int> before = ids(d.g().s.rows);
    // With no empty row, the deal is a redeal: the 48 row cards are gathered and 48 dealt back.
    // The returned count covers both halves, 96, and the talon's 53 are not touched.
    EXPECT_EQ(d.g().dealCards(false), 48 + 48) << "gathered and dealt";
    EXPECT_EQ(counts(d.g().s.rows), std::vector<std::size_t>(16, 3));
    EXPECT_EQ(d.talon().cards.size(), 53u);
    EXPECT_EQ(d.talon().round, 2);
    for (const Stack* r : d.g().s.rows)
        for (const AbstractCard* c : r->cards) EXPECT_TRUE(c->face_up);
    d.g().undo();
    EXPECT_EQ(ids(d.g().s.rows), before);
    EXPECT_EQ(d.talon().round, 1);
    d.g().redo();

    // The last round: only refills.
    d.g().dealCards(false);
    ASSERT_EQ(d.talon().round, 3);
    EXPECT_FALSE(d.g().canDealCards());
    EXPECT_EQ(d.g().dealCards(false), 0);
    emptyRow(0);
    EXPECT_TRUE(d.g().canDealCards());
    EXPECT_EQ(d.g().dealCards(false), 3);
    EXPECT_EQ(d.talon().round, 3);
}

// Each pair is a game id and a deal number. The helper must find a solution for that deal and
// replay it to a won game.
TEST(FanWithOrbex, SolutionsReplayToAWonGame) {
    // Fan deals 1 and 5 have no solution.
    gamestest::expectSolvedAndWon({{56, "2"}, {56, "3"}, {347, "1"}, {347, "2"}, {385, "1"}, {385, "2"}});
}

// gtest skips DISABLED_ tests unless they are asked for. This one prints demonstration win rates
// for every game registered above.
TEST(FanDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(
        "56 871 87 57 714 347 385 268 317 901 132 88 719 227 340 625 128 894 516 517 767 879 908 819 647 834 320 926 739");
}

}  // namespace
}  // namespace test_fan
}  // namespace tavro
