// The Picture Gallery family on the headless front end: its registrations,
// what tableaux, rows and the Ace pile take, the refills, the hint's first
// choices, and Mount Olympus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games_test_util.h"

namespace tavro {
void registerPictureGalleryGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(PictureGalleryFamily, Registrations) {
    using namespace GI;
    constexpr int PG = GT_PICTURE_GALLERY;
    constexpr int B = SL_BALANCED;
    gamestest::expectRegistrations(registerPictureGalleryGames, {
        {7, "Picture Gallery", "PictureGallery", PG, 2, B, {"Die Bildgallerie", "Mod-3"}},
        {397, "Great Wheel", "GreatWheel", PG | GT_STRIPPED, 2, B, {}},
        {398, "Mount Olympus", "MountOlympus", PG, 2, B, {}},
        {399, "Zeus", "Zeus", PG, 2, B, {}},
        {782, "Greater Wheel", "GreaterWheel", PG | GT_STRIPPED, 4, B, {}},
        {927, "Big Picture Gallery", "BigPictureGallery", PG, 3, B, {}},
        {928, "Huge Picture Gallery", "HugePictureGallery", PG, 4, B, {}},
        {962, "Carousel", "Carousel", PG | GT_STRIPPED, 2, B, {}},
    }, gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerPictureGalleryGames});
    EXPECT_EQ(gamestest::builtinGames().get(397)->ncards, 96);
}

// The tableaux of a gallery, row by row: the first n of them are the top row.
StackList gallery(Game& g) {
    StackList out;
    for (Stack* s : g.sg.dropstacks)
        if (!contains(g.s.rows, s) && s != g.s.waste) out.push_back(s);
    return out;
}

TEST(PictureGalleryFamily, TableauxAndRows) {
    Bare d(7);
    StackList t = gallery(d.g());
    Stack& top = *t[0];  // base rank 4: 4, 7, 10, King
    d.place(d.row(0), {{HEART, 3}});
    d.place(d.row(1), {{HEART, 6}});
    EXPECT_TRUE(top.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));
    EXPECT_FALSE(top.acceptsCards(&d.row(1), Dealt::top(d.row(1), 1)));
    d.place(top, {{HEART, 3}});
    EXPECT_TRUE(top.acceptsCards(&d.row(1), Dealt::top(d.row(1), 1)));
    // A tableau dealt a wrong card takes nothing until it is gone.
    Stack& wrong = *t[1];
    d.place(wrong, {{HEART, 8}});
    d.place(d.row(2), {{HEART, 11}});
    EXPECT_FALSE(wrong.acceptsCards(&d.row(2), Dealt::top(d.row(2), 1)));
    // Rows take a card only once the talon is empty, and only when empty.
    d.place(d.row(3), {{CLUB, 4}});
    EXPECT_FALSE(d.row(4).acceptsCards(&d.row(3), Dealt::top(d.row(3), 1)));
    while (!d.talon().cards.empty()) {
        AbstractCard* c = d.talon().removeCard();
        c->showFace();
        d.row(7).addCard(c);
    }
    EXPECT_TRUE(d.row(4).acceptsCards(&d.row(3), Dealt::top(d.row(3), 1)));
    EXPECT_FALSE(d.row(0).acceptsCards(&d.row(3), Dealt::top(d.row(3), 1)));
}

TEST(PictureGalleryFamily, TheAcePileTurnsOverOnceComplete) {
    Bare d(7);
    Stack& aces = d.foundation(0);
    for (int i = 0; i < 7; ++i) d.place(aces, {{i % 4, ACE}});
    d.place(d.row(0), {{DIAMOND, ACE}});
    d.place(d.row(1), {{DIAMOND, 4}});
    EXPECT_FALSE(aces.acceptsCards(&d.row(1), Dealt::top(d.row(1), 1)));
    d.row(0).playMoveMove(1, aces);
    ASSERT_EQ(aces.cards.size(), 8u);
    for (const AbstractCard* c : aces.cards) EXPECT_FALSE(c->face_up);
    d.g().undo();
    EXPECT_EQ(aces.cards.size(), 7u);
    for (const AbstractCard* c : aces.cards) EXPECT_TRUE(c->face_up);
    d.g().redo();
    for (const AbstractCard* c : aces.cards) EXPECT_FALSE(c->face_up);
}

TEST(PictureGalleryFamily, RefillsAndTheHint) {
    // An emptied row takes the talon's next card at once.
    Dealt d(7, "3");
    const std::size_t talon = d.talon().cards.size();
    d.foundation(0).addCard(d.row(0).removeCard());
    d.row(0).fillStack();
    EXPECT_EQ(d.row(0).cards.size(), 1u);
    EXPECT_EQ(d.talon().cards.size(), talon - 1);

    // Great Wheel: an emptied row gets four cards from the waste, which the talon keeps feeding.
    Dealt w(397, "5");
    Stack& row = w.row(2);
    while (!row.cards.empty()) {
        AbstractCard* c = row.removeCard();
        c->showBack();
        w.talon().addCard(c);
    }
    const std::size_t before = w.talon().cards.size();
    row.fillStack();
    EXPECT_EQ(row.cards.size(), 4u);
    EXPECT_EQ(w.waste().cards.size(), 1u);
    EXPECT_EQ(w.talon().cards.size(), before - 4);

    // The hint sends an Ace home first, then cards into the gallery.
    Bare h(7);
    StackList t = gallery(h.g());
    h.place(h.row(0), {{SPADE, 3}});
    h.place(h.row(1), {{CLUB, ACE}});
    auto hints = h.g().getHints(1);
    ASSERT_FALSE(hints->empty());
    EXPECT_EQ(hints->front().from_stack, &h.row(1));
    h.row(1).moveMove(1, h.foundation(0));
    hints = h.g().getHints(1);
    ASSERT_FALSE(hints->empty());
    EXPECT_EQ(hints->front().from_stack, &h.row(0));
    EXPECT_EQ(hints->front().to_stack, t[0]);
}

TEST(PictureGalleryFamily, WheelsAndMountOlympus) {
    // Great Wheel: the Aces alternate in colour.
    Bare w(397);
    w.place(w.foundation(0), {{HEART, ACE}});
    w.place(w.row(0), {{DIAMOND, ACE}});
    w.place(w.row(1), {{SPADE, ACE}});
    EXPECT_FALSE(w.foundation(0).acceptsCards(&w.row(0), Dealt::top(w.row(0), 1)));
    EXPECT_TRUE(w.foundation(0).acceptsCards(&w.row(1), Dealt::top(w.row(1), 1)));
    // Carousel: any card on an empty row, talon or not; a tableau run onto its next higher card.
    Bare c(962);
    StackList t = gallery(c.g());
    c.place(*t[0], {{HEART, 2}, {HEART, 4}});
    c.place(c.row(1), {{HEART, 3}});
    c.place(c.row(2), {{CLUB, 9}});
    EXPECT_TRUE(c.row(0).acceptsCards(&c.row(2), Dealt::top(c.row(2), 1)));
    EXPECT_TRUE(t[0]->canMoveCards(Dealt::top(*t[0], 2)));
    EXPECT_TRUE(c.row(1).acceptsCards(t[0], Dealt::top(*t[0], 2)));
    // Mount Olympus: Aces then Twos on the foundations, in order.
    for (const int id : {398, 399}) {
        Dealt m(id, "8");
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(m.foundation(i).cards.at(0)->rank, i < 8 ? ACE : 1) << id;
            EXPECT_EQ(m.foundation(i).cards.at(0)->suit, (i % 8) / 2) << id;
        }
    }
    // Zeus: an empty row takes a King but not a Jack.
    Bare z(399);
    z.place(z.row(1), {{HEART, JACK}});
    z.place(z.row(2), {{HEART, KING}});
    EXPECT_FALSE(z.row(0).acceptsCards(&z.row(1), Dealt::top(z.row(1), 1)));
    EXPECT_TRUE(z.row(0).acceptsCards(&z.row(2), Dealt::top(z.row(2), 1)));
}

TEST(PictureGalleryDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates("7 397 398 399 782 927 928 962");
}

}  // namespace
}  // namespace tavro
