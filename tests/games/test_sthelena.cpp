// The St. Helena games on the headless front end: their registrations,
// which side of the frame feeds which foundation, the redeals and their
// undo, the piles that build only with the talon empty, and King's
// Audience's pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games_test_util.h"

namespace tavro {
void registerStHelenaGames(GameManager& gm);

namespace test_sthelena {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

CardList top(const Stack& s) { return {s.cards.back()}; }

// The stack's top card back into the talon, for the next case.
void putBack(Bare& d, Stack& s) {
    AbstractCard* c = s.removeCard();
    c->showBack();
    d.talon().addCard(c);
}

TEST(StHelenaFamily, Registrations) {
    using namespace GI;
    gamestest::expectRegistrations(registerStHelenaGames, {
        {302, "St. Helena", "StHelena", GT_2DECK_TYPE, 2, SL_BALANCED,
         {"Napoleon's Favorite", "Washington's Favorite"}, 2},
        {408, "Box Kite", "BoxKite", GT_2DECK_TYPE, 2, SL_BALANCED, {}},
        {620, "Les Quatre Coins", "LesQuatreCoins", GT_2DECK_TYPE, 2, SL_MOSTLY_SKILL,
         {"Four Corners", "Cornerstones", "Corner Patience"}, 2},
        {621, "Regal Family", "RegalFamily", GT_2DECK_TYPE, 2, SL_BALANCED, {}},
        {859, "King's Audience", "KingsAudience", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {"Queen's Audience"}},
    }, gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerStHelenaGames});
}

TEST(StHelenaFamily, TheDealPutsTheFirstDecksKingsAndAcesHome) {
    Dealt d(302);
    for (int k = 0; k < 8; ++k) {
        const AbstractCard* c = d.foundation(k).cards.front();
        EXPECT_EQ(c->suit, k % 4);
        EXPECT_EQ(c->rank, k < 4 ? KING : ACE);
        EXPECT_EQ(c->deck, 0);
    }
}

// First round: the top side feeds no Ace foundation, the bottom side no King foundation.
TEST(StHelenaFamily, TheFirstRoundLimitsWhichSideFeedsWhichFoundation) {
    for (const int round : {1, 2}) {
        Bare d(302);
        d.talon().round = round;
        d.place(d.foundation(HEART), {{HEART, KING}});
        d.place(d.foundation(4 + HEART), {{HEART, ACE}});
        for (int r = 0; r < 12; ++r) {
            d.place(d.row(r), {{HEART, QUEEN}});
            const bool to_king = d.foundation(HEART).acceptsCards(&d.row(r), top(d.row(r)));
            EXPECT_EQ(to_king, round == 2 || r < 6 || r > 9) << "round " << round << " row " << r;
            putBack(d, d.row(r));
            d.place(d.row(r), {{HEART, 1}});
            const bool to_ace = d.foundation(4 + HEART).acceptsCards(&d.row(r), top(d.row(r)));
            EXPECT_EQ(to_ace, round == 2 || r > 3) << "round " << round << " row " << r;
            putBack(d, d.row(r));
        }
    }
}

TEST(StHelenaFamily, ARedealDealsThePilesInOrderAndUndoesExactly) {
    Dealt d(302);
    d.g().startMoves();
    // Leave three cards in the piles: rows 5, 7 and 9 one each.
    std::vector<const AbstractCard*> kept;
    {
        const StateScope fill(d.g(), S_FILL);
        for (int r = 0; r < 12; ++r) {
            const std::size_t keep = (r == 5 || r == 7 || r == 9) ? 1 : 0;
            while (d.row(r).cards.size() > keep) d.g().moveMove(1, d.row(r), d.foundation(0), 0);
            if (keep) kept.push_back(d.row(r).cards.front());
        }
    }
    d.g().finishMove();
    const std::string before = gamestest::tableDump(d.g());
    ASSERT_TRUE(d.g().canDealCards());
    EXPECT_EQ(d.talon().dealCards(false), 3);
    d.g().finishMove();
    EXPECT_EQ(d.talon().round, 2);
    // Row 9's card was on top of the talon: it goes to row 0.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(d.row(r).cards.front(), kept[static_cast<std::size_t>(2 - r)]) << r;
    for (int r = 3; r < 12; ++r) EXPECT_TRUE(d.row(r).cards.empty()) << r;
    const std::string after = gamestest::tableDump(d.g());
    d.g().undo();
    EXPECT_EQ(gamestest::tableDump(d.g()), before);
    d.g().redo();
    EXPECT_EQ(gamestest::tableDump(d.g()), after);
    // The third round deals no more; Box Kite's talon never deals.
    d.talon().dealCards(false);
    EXPECT_EQ(d.talon().round, 3);
    EXPECT_FALSE(d.g().canDealCards());
    Dealt b(408);
    EXPECT_FALSE(b.g().canDealCards());
}

TEST(StHelenaFamily, BoxKiteWrapsKingAndAce) {
    Bare d(408);
    d.place(d.row(0), {{HEART, KING}});
    d.place(d.row(1), {{SPADE, ACE}});
    EXPECT_TRUE(d.row(0).acceptsCards(&d.row(1), top(d.row(1))));
    EXPECT_TRUE(d.row(1).acceptsCards(&d.row(0), top(d.row(0))));
}

TEST(StHelenaFamily, LesQuatreCoinsSidePilesFeedTheirNeighbourWhileTheTalonLasts) {
    Bare d(620);
    d.place(d.foundation(2), {{HEART, ACE}});
    d.place(d.foundation(3), {{DIAMOND, ACE}});
    d.place(d.row(6), {{HEART, 1}});
    d.place(d.row(7), {{DIAMOND, 1}});
    d.place(d.row(0), {{HEART, 1}});
    d.place(d.row(1), {{CLUB, 4}});
    ASSERT_FALSE(d.talon().cards.empty());
    EXPECT_TRUE(d.foundation(2).acceptsCards(&d.row(6), top(d.row(6))));
    EXPECT_FALSE(d.foundation(3).acceptsCards(&d.row(6), top(d.row(6))) );
    EXPECT_FALSE(d.foundation(2).acceptsCards(&d.row(7), top(d.row(7))));
    EXPECT_TRUE(d.foundation(2).acceptsCards(&d.row(0), top(d.row(0))));
    EXPECT_FALSE(d.row(6).acceptsCards(&d.row(1), {d.row(1).cards.back()}));
    // With the talon empty every pile feeds every foundation and piles build.
    d.place(d.row(8), {{DIAMOND, 1}});
    d.place(d.row(9), {{CLUB, 2}});
    EXPECT_FALSE(d.foundation(3).acceptsCards(&d.row(8), top(d.row(8))));
    while (!d.talon().cards.empty()) d.talon().removeCard(d.talon().cards.front());
    EXPECT_TRUE(d.foundation(3).acceptsCards(&d.row(8), top(d.row(8))));
    EXPECT_TRUE(d.row(6).acceptsCards(&d.row(9), top(d.row(9))));
}

TEST(StHelenaFamily, LesQuatreCoinsTalonDealsAndGathers) {
    Dealt d(620);
    // The deal order: corner, left side down, corner, corner, right side down, corner.
    EXPECT_EQ(d.g().dealCards(false), 12);
    while (!d.talon().cards.empty()) d.g().dealCards(false);
    const AbstractCard* row11_bottom = d.row(11).cards.front();
    EXPECT_TRUE(d.g().canDealCards());
    d.g().dealCards(false);
    EXPECT_EQ(d.talon().round, 2);
    EXPECT_EQ(d.row(0).cards.size(), 1u);
    EXPECT_EQ(d.row(0).cards.front(), row11_bottom);
    // The last round deals while cards last, then stops.
    while (!d.talon().cards.empty()) d.g().dealCards(false);
    d.g().dealCards(false);
    EXPECT_EQ(d.talon().round, 3);
    while (!d.talon().cards.empty()) d.g().dealCards(false);
    EXPECT_FALSE(d.g().canDealCards());
}

TEST(StHelenaFamily, RegalFamilyFoundationsStartFromUnusualRanks) {
    Bare d(621);
    struct Case {
        int foundation;
        std::vector<C> onto;
        C card;
        bool accepted;
    };
    const Case cases[] = {
        {0, {}, {CLUB, 9}, true},
        {0, {}, {CLUB, ACE}, false},
        {0, {{CLUB, 9}, {CLUB, 8}, {CLUB, 7}, {CLUB, 6}, {CLUB, 5}, {CLUB, 4}, {CLUB, 3}, {CLUB, 2}, {CLUB, 1},
             {CLUB, ACE}}, {CLUB, KING}, true},
        {6, {}, {DIAMOND, ACE}, true},
        {7, {}, {DIAMOND, JACK}, true},
        {7, {{DIAMOND, JACK}}, {DIAMOND, 9}, true},
    };
    for (const auto& c : cases) {
        Bare e(621);
        e.place(e.foundation(c.foundation), c.onto);
        e.talon().removeCard(e.talon().cards.front());
        e.place(e.row(0), {c.card});
        EXPECT_EQ(e.foundation(c.foundation).acceptsCards(&e.row(0), top(e.row(0))), c.accepted)
            << c.foundation << " " << c.card.rank;
    }
    // The piles build only once the talon is empty.
    d.place(d.row(0), {{HEART, 5}});
    d.place(d.row(1), {{HEART, 6}});
    EXPECT_FALSE(d.row(1).acceptsCards(&d.row(0), top(d.row(0))));
    while (!d.talon().cards.empty()) d.talon().removeCard(d.talon().cards.front());
    EXPECT_TRUE(d.row(1).acceptsCards(&d.row(0), top(d.row(0))));
}

TEST(StHelenaFamily, KingsAudiencePairsGoHomeAtOnce) {
    Bare d(859);
    d.place(d.row(0), {{HEART, ACE}});
    d.place(d.row(1), {{HEART, JACK}});
    d.place(d.row(2), {{HEART, 4}});
    d.place(d.waste(), {{SPADE, 5}});
    EXPECT_FALSE(d.foundation(HEART + 4).acceptsCards(&d.row(0), top(d.row(0))));
    EXPECT_FALSE(d.row(3).acceptsCards(&d.row(2), top(d.row(2))));
    EXPECT_TRUE(d.row(3).acceptsCards(&d.waste(), top(d.waste())));
    ASSERT_TRUE(d.row(0).acceptsCards(&d.row(1), top(d.row(1))));
    d.g().startMoves();
    d.row(1).playMoveMove(1, d.row(0));
    Stack& home = d.foundation(HEART + 4);
    ASSERT_EQ(home.cards.size(), 2u);
    EXPECT_EQ(home.cards[0]->rank, ACE);
    EXPECT_EQ(home.cards[1]->rank, JACK);
    // Both emptied piles: the waste's card went into one of them.
    EXPECT_EQ(d.row(0).cards.size() + d.row(1).cards.size(), 1u + (d.talon().cards.empty() ? 0u : 1u));
    // The Jack from the pile onto the Ace the other way round gives the same order.
    Bare e(859);
    e.place(e.row(0), {{CLUB, JACK}});
    e.place(e.row(1), {{CLUB, ACE}});
    e.g().startMoves();
    e.row(1).playMoveMove(1, e.row(0));
    ASSERT_EQ(e.foundation(CLUB + 4).cards.size(), 2u);
    EXPECT_EQ(e.foundation(CLUB + 4).cards[0]->rank, ACE);
    // With talon and waste empty an emptied pile stays empty.
    Bare f(859);
    f.place(f.row(0), {{DIAMOND, KING}});
    f.place(f.row(1), {{DIAMOND, QUEEN}});
    while (!f.talon().cards.empty()) f.talon().removeCard(f.talon().cards.front());
    f.g().startMoves();
    f.row(1).playMoveMove(1, f.row(0));
    EXPECT_EQ(f.foundation(DIAMOND).cards.size(), 2u);
    EXPECT_TRUE(f.row(0).cards.empty());
    EXPECT_TRUE(f.row(1).cards.empty());
}

TEST(StHelenaDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerStHelenaGames})); }

}  // namespace
}  // namespace test_sthelena
}  // namespace tavro
