// The Picture Gallery family on the headless front end: its registrations,
// what tableaux, rows and the Ace pile take, the refills, the hint's first
// choices, Mount Olympus, and the swaps of the Royal Parade games.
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
    constexpr int B = SL_BALANCED, M = SL_MOSTLY_SKILL;
    gamestest::expectRegistrations(registerPictureGalleryGames, {
        {7, "Picture Gallery", "PictureGallery", PG, 2, B, {"Die Bildgallerie", "Mod-3"}},
        {397, "Great Wheel", "GreatWheel", PG | GT_STRIPPED, 2, B, {}},
        {398, "Mount Olympus", "MountOlympus", PG, 2, B, {}},
        {399, "Zeus", "Zeus", PG, 2, B, {}},
        {782, "Greater Wheel", "GreaterWheel", PG | GT_STRIPPED, 4, B, {}},
        {927, "Big Picture Gallery", "BigPictureGallery", PG, 3, B, {}},
        {928, "Huge Picture Gallery", "HugePictureGallery", PG, 4, B, {}},
        {962, "Carousel", "Carousel", PG | GT_STRIPPED, 2, B, {}},
        {546, "Royal Parade", "RoyalParade", PG, 2, M, {"Hussars", "Financier", "Cavalcade"}},
        {547, "Virginia Reel", "VirginiaReel", PG, 2, M, {}},
        {803, "Big Parade", "BigParade", PG, 3, M, {}},
        {804, "Three Up", "ThreeUp", PG, 3, M, {}},
        {932, "Devil's Grip", "DevilsGrip", PG | GT_STRIPPED, 2, SL_MOSTLY_LUCK, {}, -1},
        {944, "Blue Jacket", "BlueJacket", PG, 2, M, {}},
    }, gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerPictureGalleryGames});
    EXPECT_EQ(gamestest::builtinGames().get(397)->ncards, 96);
    EXPECT_EQ(gamestest::builtinGames().get(932)->ncards, 96);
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

TEST(RoyalParade, LoneCardsOfEachOthersRowSwap) {
    Bare d(546);
    StackList t = gallery(d.g());
    Stack& twos = *t[0];    // base rank 2
    Stack& threes = *t[8];  // base rank 3
    d.place(twos, {{HEART, 2}});    // a Three
    d.place(threes, {{CLUB, 1}});   // a Two
    ASSERT_TRUE(threes.acceptsCards(&twos, Dealt::top(twos, 1)));
    twos.playMoveMove(1, threes);
    EXPECT_EQ(twos.cards.at(0)->rank, 1);
    EXPECT_EQ(threes.cards.at(0)->rank, 2);
    d.g().undo();
    EXPECT_EQ(twos.cards.at(0)->rank, 2);
    EXPECT_EQ(threes.cards.at(0)->rank, 1);
    // Not each other's: no swap; a tableau of two cards never swaps.
    Stack& fours = *t[16];
    d.place(fours, {{SPADE, 5}});
    EXPECT_FALSE(fours.acceptsCards(&twos, Dealt::top(twos, 1)));
    d.place(threes, {{CLUB, 4}});
    EXPECT_FALSE(threes.acceptsCards(&twos, Dealt::top(twos, 1)));
}

TEST(RoyalParade, Variants) {
    // Virginia Reel: each gallery row starts with its base card; an empty tableau stops the talon.
    for (const char* number : {"1", "2", "3"}) {
        Dealt v(547, number);
        StackList t = gallery(v.g());
        EXPECT_EQ(t[0]->cards.at(0)->rank, 1);
        EXPECT_EQ(t[8]->cards.at(0)->rank, 2);
        EXPECT_EQ(t[16]->cards.at(0)->rank, 3);
        EXPECT_TRUE(v.g().canDealCards());
        AbstractCard* c = t[3]->removeCard();
        v.talon().addCard(c);
        EXPECT_FALSE(v.g().canDealCards());
    }
    // Blue Jacket: an empty row takes one card, whatever the talon holds.
    Bare b(944);
    StackList t = gallery(b.g());
    b.place(*t[0], {{HEART, 5}, {HEART, 8}});
    EXPECT_TRUE(b.row(0).acceptsCards(t[0], Dealt::top(*t[0], 1)));
    EXPECT_FALSE(b.row(0).acceptsCards(t[0], Dealt::top(*t[0], 2)));
    // Devil's Grip: whole tableaux of different rows swap; a tableau of the same row never.
    Bare g(932);
    StackList dt = gallery(g.g());
    g.place(*dt[0], {{HEART, 4}, {HEART, 7}});  // row of 2, bottom a Five
    g.place(*dt[8], {{CLUB, 1}});               // row of 3, bottom a Two
    g.place(*dt[1], {{SPADE, 2}});
    EXPECT_TRUE(dt[8]->acceptsCards(dt[0], Dealt::top(*dt[0], 2)));
    dt[0]->moveMove(2, *dt[8]);
    EXPECT_EQ(dt[0]->cards.size(), 1u);
    EXPECT_EQ(dt[8]->cards.size(), 2u);
    EXPECT_FALSE(dt[1]->acceptsCards(dt[0], Dealt::top(*dt[0], 1)));
    // A tableau emptied while the talon holds cards gets a face-down card.
    Dealt e(932, "4");
    StackList et = gallery(e.g());
    e.waste().addCard(et[2]->removeCard());
    et[2]->fillStack();
    ASSERT_EQ(et[2]->cards.size(), 1u);
    EXPECT_FALSE(et[2]->cards.back()->face_up);
}

TEST(PictureGalleryDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates("7 397 398 399 782 927 928 962 546 547 803 804 932 944");
}

}  // namespace
}  // namespace tavro
