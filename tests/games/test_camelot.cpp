// The Camelot family on the headless front end: registrations, Camelot's
// places and phases, the Sly Fox count, Princess Patience's blocked places,
// Grandmamma's base ranks, and the demonstration's win rates (a disabled
// test, run by hand).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/hint/hint.h"
#include "games_test_util.h"

namespace tavro {

void registerCamelotGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(CamelotFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(registerCamelotGames,
                                   {
                                       {280, "Camelot", "Camelot", GT_1DECK_TYPE, 1, SL_BALANCED, {"Kings in the Corners"}, 0},
                                   });
}

TEST(CamelotFamily, EveryGameHasItsRulesPage) { gamestest::expectRulesPages({registerCamelotGames}); }

// The places 0 to 15, line by line.
struct Grid : Bare {
    Grid() : Bare(280) {}
    Stack& place(int i) { return row(i); }
    Stack& discard() { return foundation(0); }
    int sounds(const std::string& name) const {
        int n = 0;
        for (const auto& p : app.sound.played) n += p.name == name;
        return n;
    }
    bool fill() { return g().getState().asList().at(0).asBool(); }
    // The talon's top card, as the next one to play.
    void next(C c) { Bare::place(talon(), {c}); }
    using Bare::place;
};

TEST(Camelot, CourtCardsGoOnlyToTheirPlaces) {
    struct Case {
        C card;
        int place;
        bool takes;
    };
    const std::vector<Case> cases{
        {{HEART, KING}, 0, true},   {{HEART, KING}, 15, true}, {{HEART, KING}, 1, false},
        {{HEART, KING}, 5, false},  {{HEART, QUEEN}, 2, true}, {{HEART, QUEEN}, 3, false},
        {{HEART, JACK}, 7, true},   {{HEART, JACK}, 13, false}, {{HEART, 6}, 0, true},
        {{HEART, 6}, 9, true},      {{HEART, 6}, 8, true},
    };
    for (const Case& c : cases) {
        Grid b;
        b.next(c.card);
        EXPECT_EQ(b.place(c.place).acceptsCards(&b.talon(), {b.talon().cards.back()}), c.takes)
            << c.card.rank << " on " << c.place;
    }
    Grid b;
    b.place(b.place(4), {{CLUB, 2}});
    b.next({HEART, 5});
    EXPECT_FALSE(b.place(4).acceptsCards(&b.talon(), {b.talon().cards.back()})) << "a filled place";
    EXPECT_FALSE(b.discard().acceptsCards(&b.talon(), {b.talon().cards.back()})) << "no talon card is thrown out";
}

TEST(Camelot, ThePhasesFollowTheGridAndTheTalon) {
    Grid b;
    for (auto& [name, on] : b.app.options.sound_samples) on = true;
    const std::vector<std::pair<int, C>> grid{
        {0, {CLUB, KING}},  {1, {CLUB, QUEEN}}, {2, {SPADE, QUEEN}},  {3, {SPADE, KING}},  {4, {CLUB, JACK}},
        {5, {CLUB, 2}},     {6, {CLUB, 6}},     {7, {SPADE, JACK}},   {8, {HEART, JACK}},  {9, {CLUB, 4}},
        {10, {SPADE, 4}},   {11, {DIAMOND, JACK}}, {12, {HEART, KING}}, {13, {HEART, QUEEN}}, {14, {DIAMOND, QUEEN}},
    };
    for (const auto& [i, c] : grid) b.place(b.place(i), {c});
    // The talon: a King for the last corner, then a 2 and a 10.
    b.next({HEART, 9});
    b.next({DIAMOND, 1});
    b.next({DIAMOND, KING});
    while (b.talon().cards.size() > 3) b.discard().addCard(b.talon().removeCard(b.talon().cards.front()));
    b.talon().cards.back()->showFace();
    const std::size_t out = b.discard().cards.size();
    b.app.sound.played.clear();

    EXPECT_FALSE(b.fill());
    EXPECT_FALSE(b.place(5).canMoveCards({b.place(5).cards.back()})) << "no pair while filling";
    b.play(b.talon(), b.place(15));
    EXPECT_TRUE(b.fill()) << "the grid is full";
    EXPECT_TRUE(b.place(6).acceptsCards(&b.place(5), {b.place(5).cards.back()})) << "3 and 7";
    EXPECT_FALSE(b.place(7).acceptsCards(&b.place(5), {b.place(5).cards.back()})) << "no pair with a Jack";
    const std::string full = gamestest::tableDump(b.g());
    b.play(b.place(10), b.place(9));  // 5 and 5
    EXPECT_TRUE(b.place(9).cards.empty());
    EXPECT_TRUE(b.place(10).cards.empty());
    EXPECT_EQ(b.discard().cards.size(), out + 2);
    EXPECT_EQ(b.sounds("droppair"), 1);
    b.g().undo();
    EXPECT_EQ(gamestest::tableDump(b.g()), full) << "one undo puts both back";
    b.g().redo();
    b.play(b.talon(), b.place(9));
    EXPECT_FALSE(b.fill()) << "a place is empty while the talon holds cards";
    b.g().undo();
    EXPECT_TRUE(b.fill());
    b.g().redo();
    EXPECT_FALSE(b.fill());
    b.play(b.talon(), b.place(10));
    ASSERT_EQ(b.place(10).cards.back()->rank, 9);
    EXPECT_TRUE(b.fill()) << "the talon ran out";
    EXPECT_FALSE(b.place(6).acceptsCards(&b.place(10), {b.place(10).cards.back()})) << "a 10 never pairs";
    EXPECT_GT(b.place(10).clickHandler(nullptr), 0);
    EXPECT_TRUE(b.place(10).cards.empty());
    EXPECT_TRUE(b.fill()) << "discarding for good";
}

TEST(Camelot, WonWhenTheTalonAndTheCentreAreEmpty) {
    Grid b;
    const int courts[16] = {KING, QUEEN, QUEEN, KING, JACK, -1, -1, JACK, JACK, -1, -1, JACK, KING, QUEEN, QUEEN, KING};
    int seen[13] = {};
    for (int i = 0; i < 16; ++i)
        if (courts[i] >= 0) b.place(b.place(i), {{seen[courts[i]]++, courts[i]}});
    for (Stack* s : {&b.talon()})
        while (!s->cards.empty()) b.discard().addCard(s->removeCard());
    EXPECT_TRUE(b.g().isGameWon());
    b.discard().cards.back()->showFace();
    b.place(5).addCard(b.discard().removeCard());
    EXPECT_FALSE(b.g().isGameWon());
}

// The hint parks number cards in the centre first, and when nothing pairs
// it throws out the number card that holds the place the talon's court needs.
TEST(Camelot, TheHintKeepsCourtPlacesFree) {
    Grid b;
    b.next({HEART, 6});
    b.talon().cards.back()->showFace();
    auto hints = b.g().getHints(2);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().to_stack, &b.place(5));
    Grid k;
    const std::vector<std::pair<int, C>> grid{
        {0, {CLUB, 6}},     {1, {CLUB, QUEEN}},  {2, {SPADE, QUEEN}},    {3, {SPADE, KING}},
        {4, {CLUB, JACK}},  {5, {CLUB, 5}},      {6, {CLUB, 7}},         {7, {SPADE, JACK}},
        {8, {HEART, JACK}}, {9, {CLUB, 8}},      {10, {SPADE, 5}},       {11, {DIAMOND, JACK}},
        {12, {CLUB, KING}}, {13, {HEART, QUEEN}}, {14, {DIAMOND, QUEEN}}, {15, {DIAMOND, KING}},
    };
    for (const auto& [i, c] : grid) k.place(k.place(i), {c});
    k.next({HEART, KING});
    k.talon().cards.back()->showFace();
    k.g().setState(Value(Value::List{Value(true)}));
    hints = k.g().getHints(2);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().from_stack, &k.place(0));
    EXPECT_EQ(hints->front().to_stack, &k.discard());
}

TEST(CamelotDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(gamestest::demoIds("TAVRO_DEMO_IDS", gamestest::familyIds({registerCamelotGames})));
}

}  // namespace
}  // namespace tavro
