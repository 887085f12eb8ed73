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

// The family's registration function, passed to the gamestest helpers that check the games listed
// below.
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
                                       {610, "Sly Fox", "SlyFox", GT_NUMERICA, 2, SL_BALANCED, {}, 0},
                                       {614, "Open Sly Fox", "OpenSlyFox", GT_NUMERICA | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}, 0},
                                       {623, "Princess Patience", "PrincessPatience", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 0},
                                       {622, "Grandmamma's Patience", "GrandmammasPatience", GT_NUMERICA, 2, SL_MOSTLY_SKILL, {}, 0},
                                   });
}

TEST(CamelotFamily, EveryGameHasItsRulesPage) { gamestest::expectRulesPages({registerCamelotGames}); }

// The places 0 to 15, line by line.
struct Grid : Bare {
    // Game 280, Camelot; the helpers below give its stacks the names the rules use.
    Grid() : Bare(280) {}
    // The places are the game's rows, numbered 0 to 15 line by line, so 0, 3, 12 and 15 are the
    // corners.
    Stack& place(int i) { return row(i); }
    // Foundation 0 receives the cards thrown out.
    Stack& discard() { return foundation(0); }
    // Counts the recorded sounds with this name, so one discarded pair must give exactly one
    // sound.
    int sounds(const std::string& name) const {
        int n = 0;
        for (const auto& p : app.sound.played) n += p.name == name;
        return n;
    }
    // Returns the first entry of the game's state; in these tests it turns true once all sixteen
    // places hold cards and stays true once the talon is empty.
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
    // Kings go to the corners 0, 3, 12 and 15, Queens to 1, 2, 13 and 14, and Jacks to 4, 7, 8 and
    // 11, as the next test lays them out; a number card may take any empty place, a court's place
    // included.
    const std::vector<Case> cases{
        {{HEART, KING}, 0, true},   {{HEART, KING}, 15, true}, {{HEART, KING}, 1, false},
        {{HEART, KING}, 5, false},  {{HEART, QUEEN}, 2, true}, {{HEART, QUEEN}, 3, false},
        {{HEART, JACK}, 7, true},   {{HEART, JACK}, 13, false}, {{HEART, 6}, 0, true},
        {{HEART, 6}, 9, true},      {{HEART, 6}, 8, true},
    };
    for (const Case& c : cases) {
        // A fresh grid for every case, so no earlier card fills the place under test.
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
    // All sound samples are switched on, so the pair's sound is recorded and can be counted.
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
    // The discard's size before any pair, used to count the two cards a pair adds.
    const std::size_t out = b.discard().cards.size();
    b.app.sound.played.clear();

    EXPECT_FALSE(b.fill());
    EXPECT_FALSE(b.place(5).canMoveCards({b.place(5).cards.back()})) << "no pair while filling";
    b.play(b.talon(), b.place(15));
    EXPECT_TRUE(b.fill()) << "the grid is full";
    // Ranks 2 and 6 on places 5 and 6 are a 3 and a 7, which add up to ten.
    EXPECT_TRUE(b.place(6).acceptsCards(&b.place(5), {b.place(5).cards.back()})) << "3 and 7";
    EXPECT_FALSE(b.place(7).acceptsCards(&b.place(5), {b.place(5).cards.back()})) << "no pair with a Jack";
    const std::string full = gamestest::tableDump(b.g());
    // Places 9 and 10 each hold a 5 (rank 4); dropping one on the other throws out both in a
    // single move.
    b.play(b.place(10), b.place(9));  // 5 and 5
    EXPECT_TRUE(b.place(9).cards.empty());
    EXPECT_TRUE(b.place(10).cards.empty());
    EXPECT_EQ(b.discard().cards.size(), out + 2);
    EXPECT_EQ(b.sounds("droppair"), 1);
    b.g().undo();
    EXPECT_EQ(gamestest::tableDump(b.g()), full) << "one undo puts both back";
    b.g().redo();
    // The talon's 2 goes to the emptied place 9, which leaves place 10 empty while the 10 is still
    // in the talon.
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
    // A click on the lone 10, a card that can never pair, throws it out.
    EXPECT_GT(b.place(10).clickHandler(nullptr), 0);
    EXPECT_TRUE(b.place(10).cards.empty());
    EXPECT_TRUE(b.fill()) << "discarding for good";
}

TEST(Camelot, WonWhenTheTalonAndTheCentreAreEmpty) {
    Grid b;
    // The -1 entries leave the four centre places 5, 6, 9 and 10 empty.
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
    // With an empty grid and a 7 on the talon, the hint puts the 7 in centre place 5, not on a
    // court's place.
    b.next({HEART, 6});
    b.talon().cards.back()->showFace();
    auto hints = b.g().getHints(2);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().to_stack, &b.place(5));
    Grid k;
    // Every place is full, no two of the number cards 7, 6, 8, 9 and 6 add up to ten, and King
    // corner 0 holds the 7.
    const std::vector<std::pair<int, C>> grid{
        {0, {CLUB, 6}},     {1, {CLUB, QUEEN}},  {2, {SPADE, QUEEN}},    {3, {SPADE, KING}},
        {4, {CLUB, JACK}},  {5, {CLUB, 5}},      {6, {CLUB, 7}},         {7, {SPADE, JACK}},
        {8, {HEART, JACK}}, {9, {CLUB, 8}},      {10, {SPADE, 5}},       {11, {DIAMOND, JACK}},
        {12, {CLUB, KING}}, {13, {HEART, QUEEN}}, {14, {DIAMOND, QUEEN}}, {15, {DIAMOND, KING}},
    };
    for (const auto& [i, c] : grid) k.place(k.place(i), {c});
    k.next({HEART, KING});
    k.talon().cards.back()->showFace();
    // Sets the state entry that fill() reads, as if the grid had just been filled.
    k.g().setState(Value(Value::List{Value(true)}));
    hints = k.g().getHints(2);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().from_stack, &k.place(0));
    EXPECT_EQ(hints->front().to_stack, &k.discard());
}

TEST(SlyFox, TheCountOfTalonCardsDealtOntoThePiles) {
    Bare b(610);
    // The game's count text, showing talon cards dealt onto piles out of 20.
    const auto count = [&] { return b.text(b.g().texts.misc); };
    const auto homeTakes = [&](Stack& r) { return b.foundation(0).acceptsCards(&r, {r.cards.back()}); };
    b.place(b.foundation(0), {{CLUB, ACE}});
    b.place(b.row(0), {{CLUB, 1}});
    b.place(b.row(1), {{HEART, 5}});
    b.place(b.talon(), {{SPADE, 9}});
    b.g().updateText();
    EXPECT_EQ(count(), "0/20");
    // Before the first talon card onto a pile: pile cards go home, and an
    // emptied pile is refilled from the talon, which counts nothing.
    b.play(b.row(0), b.foundation(0));
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_EQ(b.row(0).cards.back()->rank, 9);
    EXPECT_EQ(count(), "0/20");
    b.place(b.row(2), {{CLUB, 2}});
    EXPECT_TRUE(homeTakes(b.row(2)));
    // The first talon card onto a pile starts the count; from then on no pile card may go home.
    b.play(b.talon(), b.row(1));
    EXPECT_EQ(count(), "1/20");
    EXPECT_FALSE(homeTakes(b.row(2))) << "dealing has started";
    // Undo and redo take the count and the ban on going home along with them.
    b.g().undo();
    EXPECT_EQ(count(), "0/20");
    EXPECT_TRUE(homeTakes(b.row(2)));
    b.g().redo();
    EXPECT_FALSE(homeTakes(b.row(2)));
    for (int i = 0; i < 18; ++i) b.play(b.talon(), b.row(3));
    EXPECT_EQ(count(), "19/20");
    EXPECT_FALSE(homeTakes(b.row(2)));
    // The twentieth card ends the dealing: the count resets and pile cards may go home again.
    b.play(b.talon(), b.row(3));
    EXPECT_EQ(count(), "0/20");
    EXPECT_TRUE(homeTakes(b.row(2)));
}

TEST(SlyFox, AnEmptiedPileWaitsOnceDealingStartedAndOpenSlyFoxFansItsPiles) {
    Dealt d(610);
    ASSERT_EQ(d.foundation(0).cards.front()->rank, ACE);
    ASSERT_EQ(d.foundation(1).cards.front()->rank, KING);
    // One talon card onto a pile starts dealing.
    d.talon().playMoveMove(1, d.row(0));
    Stack& r = d.row(1);
    // The row's card goes home directly, without checks, and then fillStack is asked to refill the
    // emptied row.
    d.foundation(0).addCard(r.removeCard());
    d.g().fillStack(r);
    EXPECT_TRUE(r.cards.empty()) << "no refill while dealing";
    Dealt o(614);
    for (int i = 0; i < 3; ++i) o.talon().playMoveMove(1, o.row(0));
    ASSERT_EQ(o.row(0).cards.size(), 4u);
    // The fourth card sits at a greater y than the row itself, so the pile fans out instead of
    // squaring up.
    EXPECT_GT(o.row(0).getPositionFor(o.row(0).cards.back()).second, o.row(0).y);
}

TEST(PrincessPatience, APlaceGivesItsCardOnlyWithNothingBetweenItAndTheCentre) {
    Bare b(623);
    // Line 0 of the left block (0 outermost, 3 innermost) and of the right block (16 innermost).
    for (int i = 0; i < 4; ++i) b.place(b.row(i), {{CLUB, i}});
    for (int i = 16; i < 20; ++i) b.place(b.row(i), {{HEART, i - 16}});
    const auto movable = [&](int i) { return b.row(i).canMoveCards({b.row(i).cards.back()}); };
    EXPECT_TRUE(movable(3));
    EXPECT_FALSE(movable(2));
    EXPECT_FALSE(movable(0));
    EXPECT_TRUE(movable(16));
    EXPECT_FALSE(movable(19));
    // Emptying places 1 to 3 clears the way from place 0 to the centre.
    for (int i = 1; i < 4; ++i) b.foundation(0).addCard(b.row(i).removeCard());
    EXPECT_TRUE(movable(0));
    // Emptying places 16 to 18 does the same for place 19.
    for (int i = 16; i < 19; ++i) b.foundation(0).addCard(b.row(i).removeCard());
    EXPECT_TRUE(movable(19));
    // An empty place takes the waste's card only; a place builds down by suit.
    b.place(b.waste(), {{DIAMOND, 4}});
    EXPECT_TRUE(b.row(1).acceptsCards(&b.waste(), {b.waste().cards.back()}));
    // An empty place refuses a card from another place.
    EXPECT_FALSE(b.row(1).acceptsCards(&b.row(0), {b.row(0).cards.back()}));
    b.place(b.row(5), {{DIAMOND, 5}});
    // Place 5's 6 of Diamonds takes the 5 of Diamonds, one rank down in the same suit.
    EXPECT_TRUE(b.row(5).acceptsCards(&b.waste(), {b.waste().cards.back()}));
}

TEST(GrandmammasPatience, TheFirstCardFixesTheFoundations) {
    Dealt d(622, "3");
    // The base of the descending foundations, fixed by the first card dealt.
    const int base = d.g().s.foundations[0]->cap.base_rank;
    int on = 0;
    for (int f = 0; f < 4; ++f) on += static_cast<int>(d.foundation(f).cards.size());
    EXPECT_EQ(on, 1) << "the first card on its descending foundation";
    // The ascending foundations start one rank higher and wrap, so a King base would give them an
    // Ace.
    for (int f = 4; f < 8; ++f) EXPECT_EQ(d.foundation(f).cap.base_rank, (base + 1) % 13);
    // A game saved with a 7 first comes back with it.
    const std::string file = testing::TempDir() + "/grandmamma.tvo";
    d.g()._saveGame(file);
    // The last value saved is the first card's rank; setting it to 6 makes that card a 7, so the
    // descending bases become 7 and the ascending ones 8.
    gamestest::replaceLastSavedValue(file, Value(6));
    Dealt other(622, "5");
    other.g().restoreGame(*d.g()._loadGame(file));
    for (int f = 0; f < 8; ++f) EXPECT_EQ(other.foundation(f).cap.base_rank, f < 4 ? 6 : 7);
    EXPECT_EQ(other.text(other.foundation(0).texts.misc), "7 Descending");
    EXPECT_EQ(other.text(other.foundation(4).texts.misc), "8 Ascending");
    gamestest::replaceLastSavedValue(file, Value(13));
    // Rank 13 lies past the King, the top of the range 0 to 12, so the file is refused.
    EXPECT_THROW(d.g()._loadGame(file), ReadError);
}

TEST(GrandmammasPatience, FoundationsWrapAndRowsHoldTwoCards) {
    Bare b(622);
    // Sets the bases as a first 7 would: the descending foundations (dir < 0) from the 7 and the
    // ascending ones from the 8.
    for (Stack* f : b.g().s.foundations) f->cap.base_rank = f->cap.dir < 0 ? 6 : 7;
    b.place(b.foundation(4), {{CLUB, QUEEN}, {CLUB, KING}});
    b.place(b.foundation(1), {{SPADE, 1}, {SPADE, ACE}});
    b.place(b.talon(), {{CLUB, ACE}});
    EXPECT_TRUE(b.foundation(4).acceptsCards(&b.talon(), {b.talon().cards.back()})) << "an Ace after the King";
    b.place(b.reserve(0), {{SPADE, KING}});
    EXPECT_TRUE(b.foundation(1).acceptsCards(&b.reserve(0), {b.reserve(0).cards.back()})) << "a King after the Ace";
    b.place(b.row(0), {{HEART, 3}, {HEART, 4}});
    b.place(b.row(1), {{HEART, 9}});
    EXPECT_FALSE(b.row(0).acceptsCards(&b.talon(), {b.talon().cards.back()})) << "two cards at most";
    EXPECT_TRUE(b.row(1).acceptsCards(&b.talon(), {b.talon().cards.back()}));
    EXPECT_TRUE(b.row(1).acceptsCards(&b.reserve(0), {b.reserve(0).cards.back()}));
    EXPECT_FALSE(b.row(2).acceptsCards(&b.row(1), {b.row(1).cards.back()})) << "never from another row";
}

// The rows take cards back from the free cells, so the hint parks a row's
// card only where that lets the card under it go home.
TEST(GrandmammasPatience, TheHintParksACardThatFreesAFoundationCard) {
    Bare b(622);
    for (Stack* f : b.g().s.foundations) f->cap.base_rank = f->cap.dir < 0 ? 6 : 7;
    b.place(b.foundation(0), {{CLUB, 6}});
    // Row 0's top card covers a 6, which the descending foundation's 7 takes next.
    b.place(b.row(0), {{CLUB, 5}, {HEART, 9}});
    // Row 1's top card covers a 3, which no foundation wants yet.
    b.place(b.row(1), {{SPADE, 2}, {HEART, 10}});
    // The stuck check's level looks for parking whatever else there is.
    const auto hints = b.g().getHints(0);
    ASSERT_TRUE(hints);
    bool parked = false;
    for (const Hint& h : *hints) {
        // parked is set when some hint moves row 0's top card to the first free cell.
        parked |= h.from_stack == &b.row(0) && h.to_stack == &b.reserve(0);
        EXPECT_FALSE(h.from_stack == &b.row(1) && contains(b.g().s.reserves, h.to_stack)) << "the 10 frees nothing";
    }
    EXPECT_TRUE(parked);
}

TEST(CamelotDemo, DISABLED_WinRates) {
    // demoIds gets the name of an environment variable along with the family's ids; the test
    // prints win rates for the ids it returns.
    gamestest::printDemoWinRates(gamestest::demoIds("TAVRO_DEMO_IDS", gamestest::familyIds({registerCamelotGames})));
}

}  // namespace
}  // namespace tavro
