// The Osmosis family on the headless front end: registrations, the rules
// that tie the foundations together (the longest leads, the chain), the
// deals, and the demonstration's win rates (a disabled test, run by hand).
#include <gtest/gtest.h>

#include <vector>

#include "games_test_util.h"

namespace tavro {

// Declared here and defined in the game sources; the test passes it to the registration check, the
// rules-page check and familyIds, which call it on a GameManager.
void registerOsmosisGames(GameManager& gm);

namespace test_osmosis {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(OsmosisFamily, RegistersItsGames) {
    using namespace GI;
    // The flags shared by the five entries rated SL_MOSTLY_SKILL; the other five use GT_1DECK_TYPE
    // alone.
    constexpr int OPEN = GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL;
    gamestest::expectRegistrations(registerOsmosisGames, {
        {59, "Osmium", "Osmium", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, -1},
        {60, "Osmium II", "OsmiumII", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, -1},
        {298, "Open Osmium", "OpenOsmium", OPEN, 1, SL_MOSTLY_SKILL, {}},
        {370, "Genesis", "Genesis", OPEN, 1, SL_MOSTLY_SKILL, {}},
        {371, "Genesis +", "GenesisPlus", OPEN, 1, SL_MOSTLY_SKILL, {}},
        {409, "Bridesmaids", "Bridesmaids", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, -1},
        {715, "Osmosis", "Osmosis", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {"Treasure Trove"}, -1},
        {716, "Peek", "Peek", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}, -1},
        {856, "Open Peek", "OpenPeek", OPEN, 1, SL_MOSTLY_SKILL, {}},
        {864, "Dimensions", "Dimensions", GT_1DECK_TYPE, 1, SL_BALANCED, {}},
    });
    gamestest::expectRulesPages({registerOsmosisGames});
}

// Whether the foundation takes the card from a row (the waste in a game without rows).
bool takes(Bare& b, Stack& f, C card) {
    // Row 0 is the source whenever the game has rows, so a foundation is tested against a card
    // coming from a row, not from the waste.
    Stack& from = b.g().s.rows.empty() ? b.waste() : b.row(0);
    b.place(from, {card});
    // The result is read while the card is still on top of the source, because the check needs it
    // there.
    const bool ok = b.moves(from, f, 1);
    // The card goes back onto the talon face down, so each call leaves the source as it found it
    // and calls can be chained.
    AbstractCard* c = from.removeCard();
    c->showBack();
    b.talon().addCard(c);
    return ok;
}

TEST(Osmium, ShorterFoundationsFollowTheLongest) {
    Bare b(59);
    Stack &clubs = b.foundation(CLUB), &hearts = b.foundation(HEART);
    b.place(hearts, {{HEART, 8}});
    // Hearts, holding only the 8, is the longest foundation, so empty clubs may take only a club
    // of that first rank.
    EXPECT_TRUE(takes(b, clubs, {CLUB, 8})) << "the base card's rank";
    EXPECT_FALSE(takes(b, clubs, {CLUB, 3}));
    EXPECT_FALSE(takes(b, clubs, {DIAMOND, 8})) << "another suit";
    // Hearts now reads 8, 3, J (three cards) and clubs holds the 8 (one card), so the next club
    // must match hearts' second card. That is the 3, which is taken, while the J, hearts' third
    // card, is refused.
    b.place(hearts, {{HEART, 3}, {HEART, JACK}});
    b.place(clubs, {{CLUB, 8}});
    EXPECT_TRUE(takes(b, clubs, {CLUB, 3}));
    EXPECT_FALSE(takes(b, clubs, {CLUB, JACK}));
    // Equal lengths: both lead, each takes any card of its suit.
    Bare e(59);
    e.place(e.foundation(HEART), {{HEART, 8}, {HEART, 3}});
    e.place(e.foundation(CLUB), {{CLUB, 8}, {CLUB, 3}});
    EXPECT_TRUE(takes(e, e.foundation(CLUB), {CLUB, KING}));
    EXPECT_TRUE(takes(e, e.foundation(HEART), {HEART, 5}));
    EXPECT_FALSE(takes(e, e.foundation(SPADE), {SPADE, 3})) << "a third foundation starts with the 9";
}

TEST(Osmosis, TheChainRule) {
    // The same steps run for three games that share the chain rule: a later foundation takes only
    // ranks already on the one before it.
    for (const int id : {715, 856, 409}) {
        Bare b(id);
        Stack &first = b.foundation(0), &second = b.foundation(1);
        EXPECT_FALSE(takes(b, second, {SPADE, 4})) << id << ": the first foundation is empty";
        // An empty first foundation takes any suit, and its first card then fixes the suit.
        EXPECT_TRUE(takes(b, first, {HEART, 4})) << id;
        b.place(first, {{HEART, 4}});
        EXPECT_FALSE(takes(b, first, {CLUB, 5})) << id << ": the first card fixed the suit";
        EXPECT_TRUE(takes(b, first, {HEART, KING})) << id;
        EXPECT_FALSE(takes(b, second, {SPADE, 5})) << id;
        EXPECT_TRUE(takes(b, second, {SPADE, 4})) << id;
        b.place(second, {{SPADE, 4}});
        EXPECT_FALSE(takes(b, second, {SPADE, 7})) << id << ": no 7 on the first foundation";
        b.place(first, {{HEART, 7}});
        EXPECT_TRUE(takes(b, second, {SPADE, 7})) << id;
        EXPECT_FALSE(takes(b, second, {CLUB, 7})) << id << ": its own suit only";
    }
    // Genesis: clubs first, then spades from the rank that started the clubs.
    Bare g(370);
    // In Genesis, foundation 0 takes only clubs.
    EXPECT_FALSE(takes(g, g.foundation(0), {HEART, 2}));
    EXPECT_TRUE(takes(g, g.foundation(0), {CLUB, 2}));
    // The club 9 is put in place directly, not moved, so foundation 1 can only start with a spade
    // of rank 9.
    g.place(g.foundation(0), {{CLUB, 9}});
    EXPECT_FALSE(takes(g, g.foundation(1), {SPADE, 2}));
    EXPECT_TRUE(takes(g, g.foundation(1), {SPADE, 9}));
    EXPECT_FALSE(takes(g, g.foundation(1), {HEART, 9})) << "spades only";
}

TEST(OsmosisFamily, Deals) {
    Dealt o(59, "3");
    // Osmium: each of the four rows holds four cards, face down below and face up on top.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(o.row(i).cards.size(), 4u);
        EXPECT_FALSE(o.row(i).cards.front()->face_up);
        EXPECT_TRUE(o.row(i).cards.back()->face_up);
    }
    // Counts the foundations that already hold a card; the deal starts exactly one, and its base
    // card must match that foundation's suit.
    int started = 0;
    for (const Stack* f : o.g().s.foundations)
        if (!f->cards.empty()) {
            ++started;
            EXPECT_EQ(f->cards.front()->suit, f->cap.suit) << "the base card lies on its suit's foundation";
        }
    EXPECT_EQ(started, 1);
    // Peek deals every row card face up, puts three cards on the waste, starts the first
    // foundation and lets the talon be redealt without limit.
    Dealt p(716, "3");
    for (int i = 0; i < 4; ++i)
        for (const AbstractCard* c : p.row(i).cards) EXPECT_TRUE(c->face_up);
    EXPECT_EQ(p.waste().cards.size(), 3u);
    EXPECT_EQ(p.foundation(0).cards.size(), 1u);
    EXPECT_EQ(p.talon().max_rounds, UNLIMITED_REDEALS);
    Dealt g(370, "3");
    // Genesis has rows 0 to 12 with one card each and rows 13 to 25 with three cards each.
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(g.row(i).cards.size(), 1u);
        EXPECT_EQ(g.row(13 + i).cards.size(), 3u);
    }
}

TEST(GenesisPlus, FreeCellsHoldOneCardForTheFoundations) {
    Bare b(371);
    b.place(b.row(0), {{CLUB, 4}});
    // With the club 4 in reserve 0, a second card is refused because the cell holds only one. The
    // card can still go to foundation 0, which takes any club while it is empty.
    b.play(b.row(0), b.reserve(0));
    b.place(b.row(1), {{CLUB, 5}});
    EXPECT_FALSE(b.moves(b.row(1), b.reserve(0), 1));
    EXPECT_TRUE(b.moves(b.reserve(0), b.foundation(0), 1));
}

TEST(Dimensions, RankOrSuit) {
    Bare b(864);
    b.place(b.waste(), {{SPADE, 5}});
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(0), 1)) << "any card starts a foundation";
    b.clear();
    b.place(b.foundation(0), {{HEART, 4}});
    // Onto the heart 4, the king is taken for its suit and the club 4 for its rank, while the
    // spade 5 matches neither and is refused.
    for (const auto& [card, ok] : std::vector<std::pair<C, bool>>{
             {{HEART, KING}, true}, {{CLUB, 4}, true}, {{SPADE, 5}, false}}) {
        b.place(b.waste(), {card});
        EXPECT_EQ(b.moves(b.waste(), b.foundation(0), 1), ok) << card.suit << "/" << card.rank;
        // The card goes back to the talon so each case starts with an empty waste.
        AbstractCard* c = b.waste().removeCard();
        b.talon().addCard(c);
    }
    // Dimensions gives the talon a single pass.
    EXPECT_EQ(b.talon().max_rounds, 1);
}

// Disabled, so it runs only when disabled tests are requested, for example with googletest's
// --gtest_also_run_disabled_tests flag.
TEST(OsmosisDemo, DISABLED_WinRates) { gamestest::printDemoWinRates(gamestest::familyIds({registerOsmosisGames})); }

}  // namespace
}  // namespace test_osmosis
}  // namespace tavro
