// The two-deck building games whose rules depend on where a pile lies, on
// the headless front end: their registrations, which line feeds which, the
// refills, and the hints that fill empty rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games_test_util.h"

namespace tavro {
void registerBritishConstitutionGames(GameManager& gm);

namespace test_britishconstitution {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using gamestest::takeTopCard;
using testing_cards::C;

CardList top(const Stack& s) { return {s.cards.back()}; }

TEST(BritishConstitutionFamily, Registrations) {
    using namespace GI;
    gamestest::expectRegistrations(registerBritishConstitutionGames, {
        {391, "British Constitution", "BritishConstitution", GT_2DECK_TYPE | GT_STRIPPED, 2, SL_BALANCED,
         {"Constitution"}},
        {392, "New British Constitution", "NewBritishConstitution", GT_2DECK_TYPE | GT_STRIPPED | GT_ORIGINAL, 2,
         SL_BALANCED, {}},
        {443, "Twenty", "Twenty", GT_NUMERICA, 2, SL_BALANCED, {}},
        {579, "Three Pirates", "ThreePirates", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL, {}},
        {693, "Colonel", "Colonel", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL, {"Uncle Walter's"}},
        {695, "The Red and the Black", "TheRedAndTheBlack", GT_2DECK_TYPE, 2, SL_BALANCED, {}},
        {639, "Shady Lanes", "ShadyLanes", GT_2DECK_TYPE, 2, SL_BALANCED, {}},
        {608, "Frames", "Frames", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL, {}},
        {748, "Twilight Zone", "TwilightZone", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 1},
        {943, "Rosamund's Bower", "RosamundsBower", GT_1DECK_TYPE, 1, SL_BALANCED, {"Rosamund"}, 3},
    });
    gamestest::expectRulesPages({registerBritishConstitutionGames});
    EXPECT_EQ(gamestest::builtinGames().get(391)->ncards, 88);
}

// What a British Constitution pile or foundation takes, by where the card comes from.
TEST(BritishConstitutionFamily, BritishConstitutionCardsClimbOneLineAtATime) {
    struct Case {
        const char* what;
        int id;
        int from;  // a row, or -1 for the waste
        int to;    // a row, or -1 for the first foundation (clubs)
        std::vector<C> onto;
        C card;
        bool accepted;
    };
    const Case cases[] = {
        {"line 2 to line 1", 391, 8, 0, {{HEART, 6}}, {SPADE, 5}, true},
        {"line 3 to line 1", 391, 16, 0, {{HEART, 6}}, {SPADE, 5}, false},
        {"line 4 to line 1", 391, 24, 0, {{HEART, 6}}, {SPADE, 5}, false},
        {"waste to line 1", 391, -1, 0, {{HEART, 6}}, {SPADE, 5}, false},
        {"waste to line 4", 391, -1, 24, {{HEART, 6}}, {SPADE, 5}, true},
        {"line 4 to line 3", 391, 24, 16, {{HEART, 6}}, {SPADE, 5}, true},
        {"line 2 to line 3", 391, 8, 16, {{HEART, 6}}, {SPADE, 5}, false},
        {"same colour", 391, 8, 0, {{HEART, 6}}, {DIAMOND, 5}, false},
        {"any card into an empty line-1 pile", 391, 8, 0, {}, {SPADE, 5}, true},
        {"line 1 home", 391, 0, -1, {{CLUB, ACE}}, {CLUB, 1}, true},
        {"line 2 home", 391, 8, -1, {{CLUB, ACE}}, {CLUB, 1}, false},
        {"regardless of suit", 392, 8, 0, {{HEART, 6}}, {HEART, 5}, true},
        {"a Jack into an empty line-1 pile", 392, 8, 0, {}, {SPADE, JACK}, true},
        {"a Ten into an empty line-1 pile", 392, 8, 0, {}, {SPADE, 9}, false},
    };
    for (const auto& c : cases) {
        Bare d(c.id);
        Stack& from = c.from < 0 ? d.waste() : d.row(c.from);
        Stack& to = c.to < 0 ? d.foundation(0) : d.row(c.to);
        d.place(to, c.onto);
        d.place(from, {c.card});
        EXPECT_EQ(to.acceptsCards(&from, top(from)), c.accepted) << c.id << ": " << c.what;
    }
}

TEST(BritishConstitutionFamily, BritishConstitutionRefillsOnlyTheBottomLine) {
    Dealt d(391);
    ASSERT_EQ(d.waste().cards.size(), 1u);
    const AbstractCard* waste_card = d.waste().cards.back();
    const std::size_t talon = d.talon().cards.size();
    // A bottom-line card taken away: the waste's card takes its place, the talon refills the waste.
    takeTopCard(d.g(), d.row(24), d.row(31));
    EXPECT_EQ(d.row(24).cards.back(), waste_card);
    EXPECT_EQ(d.waste().cards.size(), 1u);
    EXPECT_EQ(d.talon().cards.size(), talon - 1);
    // Higher lines wait for the player.
    for (const int i : {0, 8, 16}) {
        takeTopCard(d.g(), d.row(i), d.row(25));
        EXPECT_TRUE(d.row(i).cards.empty()) << i;
    }
}

TEST(BritishConstitutionFamily, TwentyRefillsFromTheTalonWhileItLasts) {
    Dealt d(443);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d.foundation(k).cards.front()->rank, ACE);
    for (int k = 4; k < 8; ++k) EXPECT_EQ(d.foundation(k).cards.front()->rank, KING);
    takeTopCard(d.g(), d.row(0), d.row(1));
    EXPECT_EQ(d.row(0).cards.size(), 1u);
    EXPECT_TRUE(d.row(0).cards.back()->face_up);
    // With the talon empty a gap stays, and takes a foundation's top card.
    Bare b(443);
    b.place(b.foundation(0), {{CLUB, ACE}});
    EXPECT_TRUE(b.row(0).acceptsCards(&b.foundation(0), top(b.foundation(0))));
    b.place(b.row(1), {{HEART, 4}});
    EXPECT_FALSE(b.row(1).acceptsCards(&b.foundation(0), top(b.foundation(0))));
}

TEST(BritishConstitutionFamily, ThreePiratesTalonFeedsTheThreePiles) {
    Bare d(579);
    d.place(d.row(0), {{SPADE, 3}});
    // A talon of two cards.
    while (d.talon().cards.size() > 2) d.talon().removeCard(d.talon().cards.front());
    EXPECT_EQ(d.g().dealCards(false), 2);
    EXPECT_EQ(d.reserve(0).cards.size(), 1u);
    EXPECT_EQ(d.reserve(1).cards.size(), 1u);
    EXPECT_TRUE(d.reserve(2).cards.empty());
    // The piles take nothing from the player.
    EXPECT_FALSE(d.reserve(2).acceptsCards(&d.row(0), top(d.row(0))));
}

TEST(BritishConstitutionFamily, ColonelColumnsPlayFromTheBottomUp) {
    struct Case {
        const char* what;
        std::vector<int> occupied;  // rows holding a filler card
        int from;                   // a row, or -1 for the waste
        int to;
        bool accepted;
        bool above_filled = true;  // the piles above `to` hold a card
    };
    // The moving card is the 5 of hearts onto the 6 of hearts in `to`.
    const Case cases[] = {
        {"line 0 from the pile directly below", {12}, 12, 0, true},
        {"line 0 from another pile while the one below is full", {12, 25}, 25, 0, false},
        {"line 0 from line 2 when the pile below is empty", {}, 25, 0, true},
        {"line 0 from the waste while the pile below is full", {12}, -1, 0, false},
        {"line 0 from the waste when the pile below is empty", {12}, -1, 1, true},
        {"line 1 with the pile above empty", {}, -1, 13, false, false},
        {"line 2 from the waste", {14}, -1, 26, true},
        {"line 2 from another row", {15}, 15, 26, false},
    };
    for (const auto& c : cases) {
        Bare d(693);
        // Every pile above `to` holds a card so that `to` is open.
        for (int k = c.to - 12; c.above_filled && k >= 0; k -= 12) d.place(d.row(k), {{CLUB, 10}});
        for (const int r : c.occupied)
            if (r != c.from) d.place(d.row(r), {{DIAMOND, 2}});
        d.place(d.row(c.to), {{HEART, 6}});
        Stack& from = c.from < 0 ? d.waste() : d.row(c.from);
        d.place(from, {{HEART, 5}});
        EXPECT_EQ(from.canMoveCards(top(from)) && d.row(c.to).acceptsCards(&from, top(from)), c.accepted) << c.what;
    }
    // A line-0 pile cannot give up its card while the pile below holds one.
    Bare d(693);
    d.place(d.row(0), {{HEART, 6}});
    d.place(d.row(12), {{HEART, 2}});
    EXPECT_FALSE(d.row(0).canMoveCards(top(d.row(0))));
    d.row(12).removeCard();
    EXPECT_TRUE(d.row(0).canMoveCards(top(d.row(0))));
}

TEST(BritishConstitutionFamily, TheRedAndTheBlackReservesFeedOnlyRows) {
    Bare d(695);
    d.place(d.foundation(0), {{CLUB, ACE}});
    d.place(d.reserve(0), {{HEART, 1}});
    EXPECT_FALSE(d.foundation(0).acceptsCards(&d.reserve(0), top(d.reserve(0))));
    d.place(d.row(0), {{SPADE, 2}});
    EXPECT_TRUE(d.row(0).acceptsCards(&d.reserve(0), top(d.reserve(0))));
    d.place(d.waste(), {{DIAMOND, 1}});
    EXPECT_TRUE(d.foundation(0).acceptsCards(&d.waste(), top(d.waste())));
    EXPECT_TRUE(d.reserve(1).acceptsCards(&d.waste(), top(d.waste())));
    EXPECT_FALSE(d.reserve(1).acceptsCards(&d.row(0), top(d.row(0))));
}

TEST(BritishConstitutionFamily, ShadyLanesFoundationsByColourAndRowsFilledFromReserves) {
    Bare d(639);
    d.place(d.foundation(0), {{CLUB, ACE}});
    for (const auto& [card, ok] : std::vector<std::pair<C, bool>>{
             {{SPADE, 1}, true}, {{CLUB, 1}, true}, {{HEART, 1}, false}, {{SPADE, 2}, false}}) {
        Bare e(639);
        e.place(e.foundation(0), {{CLUB, ACE}});
        e.place(e.row(0), {card});
        EXPECT_EQ(e.foundation(0).acceptsCards(&e.row(0), top(e.row(0))), ok) << card.suit << "/" << card.rank;
    }
    // An empty foundation takes only the Ace of its base suit.
    d.place(d.row(0), {{SPADE, ACE}});
    EXPECT_FALSE(d.foundation(1).acceptsCards(&d.row(0), top(d.row(0))));
    EXPECT_TRUE(d.foundation(2).acceptsCards(&d.row(0), top(d.row(0))));
    // An empty row: from a reserve only.
    d.place(d.reserve(0), {{HEART, 9}});
    d.place(d.waste(), {{HEART, 8}});
    EXPECT_TRUE(d.row(1).acceptsCards(&d.reserve(0), top(d.reserve(0))));
    EXPECT_FALSE(d.row(1).acceptsCards(&d.waste(), top(d.waste())));
    EXPECT_FALSE(d.row(1).acceptsCards(&d.row(0), top(d.row(0))));
}

TEST(BritishConstitutionFamily, ShadyLanesHintsTheLowestReserveCardIntoAnEmptyRow) {
    Bare d(639);
    d.place(d.reserve(0), {{HEART, 9}});
    d.place(d.reserve(1), {{CLUB, 3}});
    d.place(d.reserve(2), {{DIAMOND, JACK}});
    d.place(d.row(1), {{CLUB, KING}});
    d.place(d.row(2), {{CLUB, KING}});
    d.place(d.row(3), {{SPADE, KING}});
    const auto hints = d.g().getHints(1);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().from_stack, &d.reserve(1));
    EXPECT_EQ(hints->front().to_stack, &d.row(0));
}

TEST(BritishConstitutionFamily, ShadyLanesRefillsAnEmptiedReserveFromTheWaste) {
    Dealt d(639);
    const AbstractCard* waste_card = d.waste().cards.back();
    takeTopCard(d.g(), d.reserve(0), d.row(0));
    EXPECT_EQ(d.reserve(0).cards.back(), waste_card);
    EXPECT_EQ(d.waste().cards.size(), 0u);
    // With the waste empty the talon deals first.
    takeTopCard(d.g(), d.reserve(1), d.row(1));
    EXPECT_EQ(d.reserve(1).cards.size(), 1u);
}

// Frames: the picture pile at column 2, line 3 is reserve 9 (lines 1 to 3
// of four piles). Frame piles: 0..7 the top and bottom edges by column
// (column 1 top, column 1 bottom, ...), 8..10 the left edge, 11..13 the right.
TEST(BritishConstitutionFamily, FramesPictureCardsGoToTheirColumnOrLine) {
    Bare d(608);
    d.place(d.reserve(9), {{HEART, 4}});
    std::vector<int> takers;
    for (int r = 0; r < 14; ++r)
        if (d.row(r).acceptsCards(&d.reserve(9), top(d.reserve(9)))) takers.push_back(r);
    // (2, 0), (2, 4), (0, 3) and (5, 3).
    EXPECT_EQ(takers, (std::vector<int>{2, 3, 10, 13}));
    // A frame pile keeps the direction of its first two cards.
    struct Case {
        std::vector<C> pile;
        C card;
        bool accepted;
    };
    const Case cases[] = {
        {{{HEART, 4}}, {HEART, 3}, true},         {{{HEART, 4}}, {HEART, 5}, true},
        {{{HEART, 4}, {HEART, 5}}, {HEART, 6}, true}, {{{HEART, 4}, {HEART, 5}}, {HEART, 3}, false},
        {{{HEART, 4}}, {SPADE, 3}, false},
    };
    for (const auto& c : cases) {
        Bare e(608);
        e.place(e.row(0), c.pile);
        e.place(e.row(5), {c.card});
        EXPECT_EQ(e.row(0).acceptsCards(&e.row(5), top(e.row(5))), c.accepted) << c.pile.size() << " " << c.card.rank;
    }
    // Foundations: from the frame only; up to the King, then down from a second King.
    Bare f(608);
    f.place(f.reserve(0), {{CLUB, ACE}});
    f.place(f.waste(), {{CLUB, ACE}});
    EXPECT_FALSE(f.foundation(0).acceptsCards(&f.reserve(0), top(f.reserve(0))));
    EXPECT_FALSE(f.foundation(0).acceptsCards(&f.waste(), top(f.waste())));
    Bare g(608);
    g.place(g.foundation(0), Bare::run(CLUB, KING, ACE));
    std::reverse(g.foundation(0).cards.begin(), g.foundation(0).cards.end());
    g.place(g.row(0), {{CLUB, KING}});
    EXPECT_TRUE(g.foundation(0).acceptsCards(&g.row(0), top(g.row(0))));
    g.place(g.row(1), {{CLUB, QUEEN}});
    EXPECT_FALSE(g.foundation(0).acceptsCards(&g.row(1), top(g.row(1))));
}

TEST(BritishConstitutionFamily, FramesRefillsThePictureFromTheWaste) {
    Dealt d(608);
    const AbstractCard* waste_card = d.waste().cards.back();
    const std::size_t talon = d.talon().cards.size();
    takeTopCard(d.g(), d.reserve(4), d.row(0));
    EXPECT_EQ(d.reserve(4).cards.back(), waste_card);
    EXPECT_TRUE(d.waste().cards.empty());
    takeTopCard(d.g(), d.reserve(5), d.row(1));
    EXPECT_EQ(d.reserve(5).cards.size(), 1u);
    EXPECT_EQ(d.talon().cards.size(), talon - 1);
}

TEST(BritishConstitutionFamily, TwilightZoneTalonPlaysAndRefillsChain) {
    Dealt d(748);
    EXPECT_TRUE(d.talon().cards.back()->face_up);
    EXPECT_TRUE(d.talon().canMoveCards(top(d.talon())));
    EXPECT_TRUE(d.waste().acceptsCards(&d.talon(), top(d.talon())));
    EXPECT_EQ(d.g()._autoDeal(false), 0);
    // A row emptied: the reserve below moves up, the talon fills the reserve.
    const AbstractCard* reserve_card = d.reserve(2).cards.back();
    takeTopCard(d.g(), d.row(2), d.reserve(3));
    EXPECT_EQ(d.row(2).cards.back(), reserve_card);
    EXPECT_EQ(d.reserve(2).cards.size(), 1u);
    Bare b(748);
    b.place(b.foundation(0), {{CLUB, ACE}});
    b.place(b.waste(), {{HEART, 1}});
    b.place(b.reserve(0), {{DIAMOND, 1}});
    b.place(b.row(0), {{SPADE, 2}});
    EXPECT_FALSE(b.foundation(0).acceptsCards(&b.waste(), top(b.waste())));
    EXPECT_FALSE(b.foundation(0).acceptsCards(&b.reserve(0), top(b.reserve(0))));
    EXPECT_FALSE(b.row(0).acceptsCards(&b.waste(), top(b.waste())));
    EXPECT_TRUE(b.row(0).acceptsCards(&b.reserve(0), top(b.reserve(0))));
}

TEST(BritishConstitutionFamily, RosamundsBowerTalonDealsOntoAnEmptyWasteAndGathersThreeTimes) {
    Dealt d(943);
    EXPECT_EQ(d.foundation(0).cards.front()->id, 23);
    EXPECT_EQ(d.reserve(0).cards.front()->id, 25);
    EXPECT_EQ(d.reserve(1).cards.front()->id, 37);
    EXPECT_FALSE(d.reserve(2).cards.back()->face_up);
    // The King and Queen stay put until the foundation holds 50 cards.
    EXPECT_FALSE(d.reserve(0).canMoveCards(top(d.reserve(0))));
    // A waste card blocks the deal while the talon holds cards.
    EXPECT_FALSE(d.g().canDealCards());
    int rounds = 0;
    while (true) {
        // Discard the waste, then deal, until the talon is empty.
        while (!d.talon().cards.empty()) {
            if (!d.waste().cards.empty()) {
                const StateScope fill(d.g(), S_FILL);
                d.g().moveMove(1, d.waste(), d.reserve(3 + rounds % 3));
            }
            ASSERT_TRUE(d.g().canDealCards());
            d.g().dealCards(false);
        }
        if (!d.g().canDealCards()) break;
        // The gather takes the waste card first, then every discard pile.
        const std::size_t n = d.waste().cards.size() + d.reserve(3).cards.size() + d.reserve(4).cards.size() +
                              d.reserve(5).cards.size();
        d.g().dealCards(false);
        // Automatic play then deals onto the emptied waste.
        EXPECT_EQ(d.talon().cards.size() + d.waste().cards.size(), n);
        EXPECT_TRUE(d.reserve(3).cards.empty());
        ++rounds;
    }
    EXPECT_EQ(rounds, 3);
    // An emptied pile takes the guards' top card, face up.
    Dealt e(943);
    const AbstractCard* guard = e.reserve(2).cards.back();
    takeTopCard(e.g(), e.row(0), e.reserve(3));
    EXPECT_EQ(e.row(0).cards.back(), guard);
    EXPECT_TRUE(guard->face_up);
}

TEST(BritishConstitutionDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(gamestest::familyIds({registerBritishConstitutionGames}));
}

}  // namespace
}  // namespace test_britishconstitution
}  // namespace tavro
