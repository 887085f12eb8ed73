// The clock-face games on the headless front end: registrations, the dials
// of Grandfather's Clock, Dial and Big Ben, the Hemispheres swap and refill,
// the Clock play step and draw, German Clock's layers, and the
// demonstration's win rates (a disabled test, run by hand).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games_test_util.h"

namespace tavro {

// Passed as a function to the registration, rules-page and demo helpers below.
void registerGrandfathersClockGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// Seven ids are checked against their names, game type flags, deck counts, skill levels, alternate
// names and final count. Rules pages are checked in the next test.
TEST(GrandfathersClockFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerGrandfathersClockGames,
        {
            {261, "Grandfather's Clock", "GrandfathersClock", GT_1DECK_TYPE | GT_OPEN, 1, SL_BALANCED, {}, 0},
            {682, "Dial", "Dial", GT_1DECK_TYPE, 1, SL_LUCK, {}, 1},
            {690, "Hemispheres", "Hemispheres", GT_2DECK_TYPE, 2, SL_BALANCED, {"The Four Continents"}, 0},
            {697, "Big Ben", "BigBen", GT_2DECK_TYPE, 2, SL_BALANCED, {"Father Time"}, 0},
            {737, "Clock", "Clock", GT_1DECK_TYPE, 1, SL_LUCK, {"Travellers", "Sundial"}, 0},
            {827, "German Clock", "GermanClock", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {"Die Uhr"}, 1},
            {915, "Relaxed Clock", "RelaxedClock", GT_1DECK_TYPE | GI::GT_RELAXED, 1, SL_LUCK, {"Watch"}, 0},
        },
        gamestest::kTableFlags, true);
}

TEST(GrandfathersClockFamily, EveryGameHasItsRulesPage) { gamestest::expectRulesPages({registerGrandfathersClockGames}); }

// Adds c on top of `from`, then asks whether `to` would take that top card. The card stays on
// `from`, so repeated calls stack up on that pile.
bool takes(Bare& b, Stack& to, Stack& from, C c) {
    b.place(from, {c});
    return to.acceptsCards(&from, {from.cards.back()});
}

// Two deal numbers show the layout does not depend on the shuffle. Twelve foundations hold ranks 1
// to 12 with the suits cycling spade, heart, club, diamond, and eight rows hold five face-up cards
// each. That is 12 + 40 = 52 cards, so the talon is empty.
TEST(GrandfathersClock, TheDealShowsTheHoursAndNothingGoesHomeByItself) {
    const int suits[4] = {SPADE, HEART, CLUB, DIAMOND};
    for (const char* number : {"1", "99"}) {
        Dealt d(261, number);
        for (int i = 0; i < 12; ++i) {
            ASSERT_EQ(d.foundation(i).cards.size(), 1u);
            EXPECT_EQ(d.foundation(i).cards.back()->rank, i + 1);
            EXPECT_EQ(d.foundation(i).cards.back()->suit, suits[i % 4]);
        }
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(d.row(r).cards.size(), 5u);
            for (const AbstractCard* c : d.row(r).cards) EXPECT_TRUE(c->face_up);
        }
        EXPECT_TRUE(d.talon().cards.empty());
    }
    Bare b(261);
    b.place(b.foundation(11), {{DIAMOND, KING}});
    EXPECT_TRUE(takes(b, b.foundation(11), b.row(0), {DIAMOND, ACE})) << "the King of diamonds wraps to the Ace";
    // No stack is listed for automatic drops, so cards reach the foundations only by a player's
    // move.
    EXPECT_TRUE(b.g().getAutoStacks().drop.empty());
    // A drop far from the foundation's base scores as high as any.
    Bare h(261);
    // Foundation 0 holds three spades, and row 1 has the 4 of spades on top of the 9 of hearts.
    h.place(h.foundation(0), {{SPADE, 1}, {SPADE, 2}, {SPADE, 3}});
    h.place(h.row(1), {{HEART, 9}, {SPADE, 4}});
    const auto hints = h.g().getHints(1);
    ASSERT_TRUE(hints && !hints->empty());
    EXPECT_EQ(hints->front().to_stack, &h.foundation(0));
    // Even three cards above the base, the drop to the foundation is the first hint, with this
    // fixed score.
    EXPECT_EQ(hints->front().score, 92000);
}

// Each call to offered adds the card to the waste and tests only that top card against foundation
// 0.
TEST(Dial, APileTakesOneRankInAlternateColours) {
    Bare b(682);
    Stack& aces = b.foundation(0);
    const auto offered = [&](C c) {
        testing_cards::placeCards(b.g(), b.waste(), {c});
        return aces.acceptsCards(&b.waste(), {b.waste().cards.back()});
    };
    EXPECT_TRUE(offered({HEART, ACE}));
    EXPECT_FALSE(offered({HEART, 1}));
    testing_cards::placeCards(b.g(), aces, {{HEART, ACE}});
    // Once the heart Ace lies there, another red Ace is refused and a black one is taken.
    EXPECT_FALSE(offered({DIAMOND, ACE}));
    EXPECT_TRUE(offered({CLUB, ACE}));
    testing_cards::placeCards(b.g(), aces, {{CLUB, ACE}, {DIAMOND, ACE}, {SPADE, ACE}});
    EXPECT_FALSE(offered({HEART, 1})) << "four at most";
    Dealt d(682);
    // Foundation labels show their rank numbers: pile 9 reads "10" and pile 5 reads "6". Pile 0
    // carries a one-character label.
    EXPECT_EQ(d.text(d.foundation(9).texts.misc), "10");
    EXPECT_EQ(d.text(d.foundation(5).texts.misc), "6");
    EXPECT_EQ(d.text(d.foundation(0).texts.misc).size(), 1u);
    // One pass back through the talon.
    for (int i = 0; i < 200 && d.g().canDealCards(); ++i) d.g().dealCards();
    EXPECT_EQ(d.talon().round, 2);
    EXPECT_TRUE(d.talon().cards.empty());
}

// Gives names to the row indices. Rows 0 to 3 are poles, rows 4 and up form the upper arc, and
// rows 10 and up form the lower arc.
struct Hemi : Bare {
    Hemi() : Bare(690) {}
    Stack& upper(int i) { return row(4 + i); }
    Stack& lower(int i) { return row(10 + i); }
    Stack& pole(int i) { return row(i); }
};

// A lone card in one arc may swap with a lone card in the other. The swap moves both cards in a
// single undoable step.
TEST(Hemispheres, MisplacedLoneCardsTradePlaces) {
    Hemi b;
    b.place(b.waste(), {{DIAMOND, 2}});
    b.place(b.upper(0), {{SPADE, 5}});
    b.place(b.lower(2), {{HEART, 9}});
    EXPECT_TRUE(b.lower(2).acceptsCards(&b.upper(0), {b.upper(0).cards.back()}));
    b.play(b.upper(0), b.lower(2));
    EXPECT_EQ(b.upper(0).cards.back()->suit, HEART);
    EXPECT_EQ(b.lower(2).cards.back()->suit, SPADE);
    b.g().undo();
    EXPECT_EQ(b.upper(0).cards.back()->suit, SPADE) << "one undo";
    b.place(b.upper(0), {{CLUB, 7}});
    EXPECT_FALSE(b.lower(2).acceptsCards(&b.upper(0), {b.upper(0).cards.back()})) << "two cards: no trade";
}

TEST(Hemispheres, EachArcTakesItsColourFromItsOwnArc) {
    struct Case {
        int to, from;  // rows
        std::vector<C> on;
        C card;
        bool accepted;
    };
    const std::vector<Case> cases{
        {4, 5, {{HEART, 9}}, {DIAMOND, 8}, true},   // red down in the upper arc
        {4, 5, {{HEART, 9}}, {DIAMOND, 10}, false},
        {10, 5, {{CLUB, 9}}, {SPADE, 10}, false},   // never into the other arc
        {10, 11, {{CLUB, 9}}, {SPADE, 10}, true},   // black up in the lower arc
        {4, 0, {{HEART, KING}}, {HEART, QUEEN}, false},  // nothing from a pole
        {10, 2, {{CLUB, ACE}}, {SPADE, 1}, false},
    };
    for (const Case& c : cases) {
        Hemi b;
        b.place(b.row(c.to), c.on);
        // A rank-3 filler goes under the tested card, with hearts turned into diamonds. The source
        // then holds two cards, so the lone-card swap cannot apply and only the building rule is
        // tested.
        b.place(b.row(c.from), {{c.card.suit == HEART ? DIAMOND : c.card.suit, 3}, c.card});
        EXPECT_EQ(b.row(c.to).acceptsCards(&b.row(c.from), {b.row(c.from).cards.back()}), c.accepted)
            << c.to << " from " << c.from;
    }
}

// The talon holds one face-down club 6 and the waste is empty. When the upper pile is emptied, the
// 6 is turned to the waste and then fills the gap.
TEST(Hemispheres, AnEmptiedArcStackTakesTheWasteCard) {
    Hemi b;
    b.place(b.foundation(0), {{HEART, ACE}});
    b.place(b.upper(1), {{HEART, 1}});
    b.place(b.talon(), {{CLUB, 6, false}});
    b.play(b.upper(1), b.foundation(0));
    ASSERT_EQ(b.upper(1).cards.size(), 1u) << "the talon filled the empty waste first";
    EXPECT_EQ(b.upper(1).cards.back()->rank, 6);
    // With the talon emptied first, nothing refills the gap. The empty arc pile then takes a card
    // from its own arc.
    Hemi e;
    e.place(e.foundation(0), {{HEART, ACE}});
    e.place(e.upper(1), {{HEART, 1}});
    e.place(e.upper(2), {{DIAMOND, 9}, {DIAMOND, 8}});
    while (!e.talon().cards.empty()) e.foundation(7).addCard(e.talon().removeCard());
    e.play(e.upper(1), e.foundation(0));
    EXPECT_TRUE(e.upper(1).cards.empty());
    EXPECT_TRUE(e.upper(1).acceptsCards(&e.upper(2), {e.upper(2).cards.back()}));
}

TEST(BigBen, ShortRowsWaitForTheTalon) {
    Bare b(697);
    // Every row gets three cards with suits (r + k) % 4 and rank r, except row 3, which gets one
    // card.
    for (int r = 0; r < 12; ++r)
        for (int k = 0; k < (r == 3 ? 1 : 3); ++k) b.place(b.row(r), {{(r + k) % 4, r}});
    b.place(b.row(4), {{CLUB, 7}});
    EXPECT_FALSE(b.row(3).acceptsCards(&b.row(4), {b.row(4).cards.back()})) << "one card: refuses all";
    // The first deal brings row 3 back up to three cards and sends nothing to the waste. Only the
    // next deal turns a card to the waste.
    b.g().dealCards();
    EXPECT_EQ(b.row(3).cards.size(), 3u);
    EXPECT_TRUE(b.waste().cards.empty()) << "topping up first";
    b.g().dealCards();
    EXPECT_EQ(b.waste().cards.size(), 1u);

    Bare f(697);
    f.place(f.foundation(0), {{CLUB, 1}, {CLUB, 2}, {CLUB, 3}, {CLUB, 4}, {CLUB, 5}, {CLUB, 6}, {CLUB, 7}, {CLUB, 8}});
    EXPECT_FALSE(takes(f, f.foundation(0), f.row(0), {CLUB, 9})) << "the 2 of clubs stops at the 9";
    // This foundation runs past the King, so it takes the Ace next.
    f.place(f.foundation(4), {{CLUB, 5}, {CLUB, 6}, {CLUB, 7}, {CLUB, 8}, {CLUB, 9}, {CLUB, JACK}, {CLUB, QUEEN}, {CLUB, KING}});
    EXPECT_TRUE(takes(f, f.foundation(4), f.row(1), {CLUB, ACE})) << "the 6 of clubs runs on to the Ace";
}

// The pile of each rank; the Kings' pile in the centre.
struct ClockTable : Bare {
    explicit ClockTable(int id = 737) : Bare(id) {}
    Stack& pile(int rank) { return row(rank); }
    Stack& centre() { return row(KING); }
    static C down(int suit, int rank) { return {suit, rank, false}; }
    std::string faces(Stack& st) {
        std::string out;
        for (const AbstractCard* c : st.cards)
            out += std::to_string(c->suit) + "/" + std::to_string(c->rank) + (c->face_up ? " " : "v ");
        return out;
    }
    // Reads the remaining draws from the first entry of the saved game state.
    int drawsLeft() { return static_cast<int>(g().getState().asList().at(0).asInt()); }
};

TEST(Clock, APlayedCardGoesUnderAndTheKingsCollectInTheCentre) {
    ClockTable b;
    // The centre holds face-down D2 and DK with a face-up C5 on top. Pile 5 holds a face-down C1
    // under a face-down King of spades.
    b.place(b.centre(), {ClockTable::down(DIAMOND, 2), ClockTable::down(DIAMOND, KING), {CLUB, 5}});
    b.place(b.pile(5), {ClockTable::down(CLUB, 1), ClockTable::down(SPADE, KING)});
    EXPECT_FALSE(b.pile(4).acceptsCards(&b.centre(), {b.centre().cards.back()})) << "another rank";
    EXPECT_FALSE(b.pile(5).canMoveCards({b.pile(5).cards.back()})) << "a dial pile never gives a card";
    const std::string before = gamestest::tableDump(b.g());
    // In the expected strings the played card goes under pile 5, the Kings collect at the bottom
    // of the centre, and the next card turns face up.
    b.play(b.centre(), b.pile(5));
    EXPECT_EQ(b.faces(b.pile(5)), "0/5 0/1v ") << "the played card under the face-down one";
    EXPECT_EQ(b.faces(b.centre()), "1/12 3/12 3/2 ") << "both Kings went under, the 3 came up";
    b.g().undo();
    EXPECT_EQ(gamestest::tableDump(b.g()), before);
    b.pile(3).clickHandler(nullptr);
    EXPECT_EQ(b.g().moves.index, 0) << "a click on a pile does nothing";
}

TEST(Clock, WonWithFourFaceUpCardsOnEveryPile) {
    ClockTable b;
    // Thirteen piles, ranks 0 to KING, each with four face-up cards of their rank, count as a win.
    for (int r = 0; r <= KING; ++r) b.place(b.pile(r), {{CLUB, r}, {SPADE, r}, {HEART, r}, {DIAMOND, r}});
    EXPECT_TRUE(b.g().isGameWon());
    b.pile(3).cards.back()->showBack();
    EXPECT_FALSE(b.g().isGameWon());
}

TEST(RelaxedClock, OneDrawAfterTheFourthKing) {
    ClockTable b(915);
    // Pile 3 and pile 4 each hold one face-down card, and the centre shows the face-up C7.
    b.place(b.pile(3), {ClockTable::down(CLUB, 3)});
    b.place(b.pile(4), {ClockTable::down(CLUB, 4)});
    b.place(b.centre(), {{CLUB, 7}});
    b.pile(3).clickHandler(nullptr);
    EXPECT_EQ(b.g().moves.index, 0) << "the centre shows no King";
    // Four Kings on the centre's top turn on the single draw.
    b.place(b.centre(), {{CLUB, KING}, {SPADE, KING}, {HEART, KING}, {DIAMOND, KING}});
    EXPECT_TRUE(b.g().getStuck()) << "the draw is still there";
    const auto hints = b.g().getHints(2);
    ASSERT_TRUE(hints && !hints->empty()) << "the demonstration sees the draw";
    EXPECT_EQ(hints->front().from_stack, &b.pile(3));
    EXPECT_EQ(hints->front().to_stack, &b.centre());
    b.pile(3).clickHandler(nullptr);
    // The last four characters show that the draw put the club 3 face up on the centre.
    EXPECT_EQ(b.faces(b.centre()).substr(b.faces(b.centre()).size() - 4), "0/3 ");
    EXPECT_EQ(b.drawsLeft(), 0);
    b.pile(4).clickHandler(nullptr);
    EXPECT_EQ(b.g().moves.index, 1) << "one draw only";
    // Saving, then restoring into a fresh game dealt with another number, shows the used draw is
    // part of the saved state.
    const std::string file = testing::TempDir() + "/relaxedclock.tvo";
    b.g()._saveGame(file);
    Dealt other(915, "3");
    other.g().restoreGame(*b.g()._loadGame(file));
    EXPECT_EQ(other.g().getState().asList().at(0).asInt(), 0) << "the draw stays used";
    b.g().undo();
    EXPECT_EQ(b.drawsLeft(), 1);
    EXPECT_FALSE(b.pile(3).cards.back()->face_up);
    // Writing 5 as the last saved value makes the load fail with ReadError.
    gamestest::replaceLastSavedValue(file, Value(5));
    EXPECT_THROW(b.g()._loadGame(file), ReadError);
}

TEST(GermanClock, EachLayerIsOneSuit) {
    ClockTable b(827);
    const auto offered = [&](int rank, C c) {
        testing_cards::placeCards(b.g(), b.waste(), {c});
        return b.pile(rank).acceptsCards(&b.waste(), {b.waste().cards.back()});
    };
    // Pile 4 now holds H4. Being the first card placed in the first layer, it sets that layer to
    // hearts.
    testing_cards::placeCards(b.g(), b.pile(4), {{HEART, 4}});
    EXPECT_TRUE(offered(6, {HEART, 6}));
    EXPECT_FALSE(offered(6, {SPADE, 6})) << "the first layer is hearts";
    EXPECT_FALSE(offered(6, {HEART, 7})) << "another rank";
    testing_cards::placeCards(b.g(), b.pile(6), {{HEART, 6}});
    // Pile 4 already has one card, so it is building the second layer. No second-layer suit is set
    // yet, so S4 is taken.
    EXPECT_TRUE(offered(4, {SPADE, 4}));
    // C6 becomes the first second-layer card, which sets that layer to clubs for every pile.
    testing_cards::placeCards(b.g(), b.pile(6), {{CLUB, 6}});
    EXPECT_FALSE(offered(4, {SPADE, 4})) << "the second layer is clubs";
    EXPECT_TRUE(offered(4, {CLUB, 4}));
    EXPECT_FALSE(offered(4, {DIAMOND, 4}));
    Dealt d(827);
    // Same capped loop as Dial: one redeal, and the talon ends empty in round 2.
    for (int i = 0; i < 200 && d.g().canDealCards(); ++i) d.g().dealCards();
    EXPECT_EQ(d.talon().round, 2);
    EXPECT_TRUE(d.talon().cards.empty());
}

TEST(GrandfathersClockDemo, DISABLED_WinRates) {
    // The environment variable name and the family's ids are both handed to demoIds.
    gamestest::printDemoWinRates(
        gamestest::demoIds("TAVRO_DEMO_IDS", gamestest::familyIds({registerGrandfathersClockGames})));
}

}  // namespace
}  // namespace tavro
