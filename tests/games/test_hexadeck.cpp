// The Hex A Deck games on the headless front end: the registrations, the
// deck, the rows on which trumps are wild or colour-free, the trump
// foundation, the familiar, the deals of their own, Bits n Bytes, Merlin's
// Meander, Convolution and Magic Montana; and the demonstration's win rates
// (a disabled test, run by hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/tempdir.h"
#include "games/braid.h"
#include "games_test_util.h"

namespace tavro {

void registerHexADeckGames(GameManager& gm);

namespace test_hexadeck {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

constexpr int T = 4;  // the trumps' suit

enum Id {
    BITS = 165, KLON = 166, PLUS16 = 16666, BY_THREES = 16667, KING_ONLY = 16668, FAMILIAR = 16669,
    TWO_FAMILIARS = 16670, TEN_BY_EIGHT = 16671, DRAWBRIDGE = 16672, DOUBLE_DRAWBRIDGE = 16673,
    HIDDEN = 16674, CLUITJAR = 16675, MERLIN = 16676, MAGES = 16677, CONVOLUTION = 16678, LABYRINTH = 16679,
    SNAKESTONE = 16680, YUKON = 16681, MAGIC = 16682,
};

TEST(HexADeckFamily, RegistersItsGames) {
    using namespace GI;
    constexpr int H = GT_HEXADECK, B = SL_BALANCED, S = SL_MOSTLY_SKILL, U = UNLIMITED_REDEALS;
    gamestest::expectRegistrations(registerHexADeckGames, {
        {BITS, "Bits n Bytes", "BitsNBytes", H, 1, B, {}, 1},
        {KLON, "Hex A Klon", "HexAKlon", H, 1, B, {}, U},
        {PLUS16, "Klondike Plus 16", "KlondikePlus16", H, 1, B, {}, 1},
        {BY_THREES, "Hex A Klon (Draw 3)", "HexAKlonByThrees", H, 1, B, {}, U},
        {KING_ONLY, "King Only Hex A Klon", "KingOnlyHexAKlon", H, 1, B, {}, U},
        {FAMILIAR, "The Familiar", "TheFamiliar", H, 1, B, {}, 1},
        {TWO_FAMILIARS, "Two Familiars", "TwoFamiliars", H, 2, B, {}, 1},
        {TEN_BY_EIGHT, "10 x 8", "TenByEight", H, 2, B, {}, U},
        {DRAWBRIDGE, "Drawbridge", "Drawbridge", H, 1, B, {}, 1},
        {DOUBLE_DRAWBRIDGE, "Double Drawbridge", "DoubleDrawbridge", H, 2, B, {}, 1},
        {HIDDEN, "Hidden Passages", "HiddenPassages", H, 1, SL_MOSTLY_LUCK, {}, 1},
        {CLUITJAR, "Cluitjar's Lair", "CluitjarsLair", H, 1, B, {}, 0},
        {MERLIN, "Merlin's Meander", "MerlinsMeander", H, 2, B, {}, 2},
        {MAGES, "Mage's Game", "MagesGame", H | GT_OPEN, 1, B, {}, 0},
        {CONVOLUTION, "Convolution", "Convolution", H | GT_OPEN, 2, S, {}, 0},
        {LABYRINTH, "Hex Labyrinth", "Labyrinth", H | GT_OPEN, 2, S, {}, 0},
        {SNAKESTONE, "Snakestone", "Snakestone", H | GT_OPEN, 2, S, {}, 0},
        {YUKON, "Hex Yukon", "HexYukon", H, 1, B, {}, 0},
        {MAGIC, "Magic Montana", "MagicMontana", H | GT_OPEN, 1, S, {}, 2},
    });
    gamestest::expectRulesPages({registerHexADeckGames});
}

// Four suits of sixteen, then the four trumps, deck after deck; a trump's
// colour is neither suit colour.
TEST(HexADeckFamily, TheDeck) {
    Dealt d(TEN_BY_EIGHT);
    const GameInfo& gi = d.g().gameinfo;
    EXPECT_EQ(gi.ncards, 136);
    EXPECT_EQ(gi.category, GI::GC_HEXADECK);
    for (const auto& c : d.g().cards) {
        const int in_deck = c->suit == T ? 64 + c->rank : 16 * c->suit + c->rank;
        EXPECT_EQ(c->id, 68 * c->deck + in_deck);
        EXPECT_EQ(c->color, c->suit / 2);
    }
    EXPECT_EQ(d.card(T, 3)->color, 2);
}

// ---------------------------------------------------------------- rows

struct RowCase {
    int id;
    std::vector<C> on_row;   // the row's cards; empty: an empty row
    std::vector<C> offered;  // a pile from another row
    bool accepted;
    const char* what;
};

TEST(HexADeckRows, WhatARowTakes) {
    const std::vector<RowCase> cases{
        // Hex A Klon: trumps are wild.
        {KLON, {{CLUB, 9}, {T, 1}}, {{HEART, 12}}, true, "a trump on top takes any card"},
        {KLON, {{CLUB, 9}, {T, 1}}, {{SPADE, 7}, {HEART, 6}}, true, "... or pile"},
        {KLON, {{CLUB, 9}}, {{T, 3}, {HEART, 2}}, true, "a pile led by a trump goes on any row"},
        {KLON, {{CLUB, 9}}, {{HEART, 8}, {DIAMOND, 7}}, false, "not a pile of one colour"},
        {KLON, {{CLUB, 9}}, {{HEART, 8}}, true, "alternate colours, down"},
        {KLON, {{CLUB, 9}}, {{SPADE, 8}}, false, "the same colour"},
        {KLON, {}, {{T, 0}}, true, "an empty row takes anything"},
        {KING_ONLY, {}, {{T, 3}}, false, "an empty row takes only a 10"},
        {KING_ONLY, {}, {{HEART, 15}, {CLUB, 14}}, true, "... or a pile led by one"},
        // Cluitjar's Lair: a trump frees the colour, not the rank.
        {CLUITJAR, {{CLUB, 3}}, {{T, 2}}, true, "a trump on either colour one rank above"},
        {CLUITJAR, {{HEART, 3}}, {{T, 2}}, true, "... red too"},
        {CLUITJAR, {{T, 3}}, {{T, 2}}, true, "a trump on a trump"},
        {CLUITJAR, {{T, 2}}, {{SPADE, 1}}, true, "any card one rank below on a trump"},
        {CLUITJAR, {{T, 2}}, {{DIAMOND, 1}}, true, "... red too"},
        {CLUITJAR, {{CLUB, 5}}, {{T, 2}}, false, "not on a card two ranks above"},
        // Plain alternate-colour rows: a trump is an odd colour of its own.
        {FAMILIAR, {{CLUB, 3}}, {{T, 2}}, true, "a trump on a black card"},
        {TEN_BY_EIGHT, {{DIAMOND, 3}}, {{T, 2}}, true, "a trump on a red card"},
        {DRAWBRIDGE, {{T, 3}}, {{T, 2}}, false, "not a trump on a trump"},
        {FAMILIAR, {}, {{CLUB, 14}}, false, "an empty row takes only a 10"},
        // Hex Yukon: wild trumps, any group, a 10 for an empty row.
        {YUKON, {{CLUB, 9}}, {{T, 1}}, true, "a trump goes on any card"},
        {YUKON, {{T, 1}}, {{HEART, 12}}, true, "... and takes any card"},
        {YUKON, {{CLUB, 9}}, {{HEART, 8}, {HEART, 2}}, true, "any group led by the right card"},
        {YUKON, {}, {{T, 3}}, false, "an empty row takes only a 10"},
        {YUKON, {}, {{SPADE, 15}, {SPADE, 2}}, true, "... or a group led by one"},
        // Convolution and its twins: emptied rows stay empty; no wrap.
        {CONVOLUTION, {}, {{SPADE, 15}}, false, "an empty row takes nothing, not even a 10"},
        {CONVOLUTION, {{SPADE, 0}}, {{SPADE, 15}}, false, "no wrap from Ace to 10"},
        {CONVOLUTION, {{SPADE, 7}}, {{SPADE, 6}, {HEART, 5}}, true, "by rank alone"},
        {LABYRINTH, {{HEART, 3}}, {{T, 2}, {DIAMOND, 1}}, true, "a trump between two red cards"},
        {LABYRINTH, {{HEART, 3}}, {{DIAMOND, 2}}, false, "otherwise alternate colours"},
        {SNAKESTONE, {{HEART, 3}}, {{T, 2}, {CLUB, 1}}, true, "a trump between two suits"},
        {SNAKESTONE, {{HEART, 3}}, {{DIAMOND, 2}}, false, "otherwise by suit"},
    };
    for (const RowCase& c : cases) {
        Bare b(c.id);
        b.place(b.row(0), c.on_row);
        b.place(b.row(1), c.offered);
        EXPECT_EQ(b.moves(1, 0, c.offered.size()), c.accepted) << c.id << ": " << c.what;
    }
}

TEST(HexADeckRows, WhichPilesMove) {
    struct Case {
        int id;
        std::vector<C> pile;
        bool moves;
    };
    const std::vector<Case> cases{
        {KLON, {{CLUB, 3}, {T, 2}, {HEART, 1}}, true},   // the trump keeps its rank inside a run
        {KLON, {{CLUB, 3}, {T, 0}, {HEART, 1}}, false},
        {YUKON, {{CLUB, 3}, {T, 2}, {HEART, 1}}, false},  // a group holding a trump stays
        {YUKON, {{T, 2}}, true},
        {YUKON, {{CLUB, 3}, {CLUB, 9}}, true},
        {LABYRINTH, {{HEART, 3}, {T, 2}, {DIAMOND, 1}}, true},
    };
    for (const Case& c : cases) {
        Bare b(c.id);
        b.place(b.row(0), c.pile);
        EXPECT_EQ(b.row(0).canMoveCards(b.topOf(0, c.pile.size())), c.moves) << c.id << " " << c.pile.size();
    }
}

// ---------------------------------------------------------------- foundations

// The trump foundation opens once the foundations of suits 0, 1 and 2 are
// full, whatever the fourth holds, then takes trumps in any order and keeps
// them. Every game with the trump foundation follows the same rule.
TEST(HexADeckFoundations, TheTrumpFoundationWaitsForTheFirstThreeSuits) {
    for (const int id : {KLON, BY_THREES, KING_ONLY, HIDDEN, CLUITJAR}) {
        SCOPED_TRACE(id);
        Bare b(id);
        Stack& trumps = b.foundation(4);
        const auto home = [&](int suit, int n) {
            std::vector<C> run;
            for (int r = 0; r < n; ++r) run.push_back({suit, r});
            b.place(b.foundation(suit), run);
        };
        b.place(b.row(0), {{T, 2}});
        home(CLUB, 16);
        home(SPADE, 16);
        home(HEART, 15);
        EXPECT_FALSE(trumps.acceptsCards(&b.row(0), b.topOf(0, 1))) << "the hearts are one short";
        b.clear();
        home(CLUB, 16);
        home(SPADE, 16);
        home(HEART, 16);
        // (Each trump waits on a row of its own: a play turns the talon's next card up.)
        for (const int rank : {2, 0, 3, 1}) b.place(b.row(rank), {{T, rank}});
        EXPECT_TRUE(b.foundation(DIAMOND).cards.empty());
        for (const int rank : {2, 0, 3, 1}) b.play(b.row(rank), trumps);
        EXPECT_EQ(trumps.cards.size(), 4u);
        EXPECT_FALSE(trumps.canMoveCards(Dealt::top(trumps, 1)));
    }
}

// Where every place is a suit foundation, the trumps go home in rank order.
TEST(HexADeckFoundations, ASuitFoundationTakesTheTrumpsInOrder) {
    Bare b(TWO_FAMILIARS);
    Stack& first = b.foundation(8);
    Stack& second = b.foundation(9);
    EXPECT_EQ(first.cap.suit, T);
    b.place(b.row(0), {{T, 1}});
    EXPECT_FALSE(first.acceptsCards(&b.row(0), b.topOf(0, 1)));
    b.clear();
    for (int r = 0; r < 4; ++r) {
        b.place(b.row(0), {{T, r}});
        b.play(b.row(0), first);
    }
    b.place(b.row(0), {{T, 0}});
    EXPECT_FALSE(first.acceptsCards(&b.row(0), b.topOf(0, 1))) << "nothing after the fourth trump";
    EXPECT_TRUE(second.acceptsCards(&b.row(0), b.topOf(0, 1))) << "the second deck's trumps";
    // The player may take a suit foundation's top card back.
    EXPECT_TRUE(first.canMoveCards(Dealt::top(first, 1)));
}

// The familiar keeps up to three trumps, from anywhere, and gives them back.
TEST(HexADeckFoundations, TheFamiliarKeepsThreeTrumps) {
    Bare b(FAMILIAR);
    Stack& familiar = b.reserve(0);
    b.place(b.waste(), {{T, 0}});
    b.place(b.row(2), {{HEART, 9}, {T, 3}});
    b.place(b.foundation(4), {{T, 1}});
    b.place(b.row(3), {{CLUB, 4}});
    EXPECT_FALSE(familiar.acceptsCards(&b.row(3), b.topOf(3, 1))) << "no suit card";
    EXPECT_FALSE(familiar.acceptsCards(&b.row(2), b.topOf(2, 2))) << "one card at a time";
    b.play(b.waste(), familiar);
    b.play(b.row(2), familiar);
    b.play(b.foundation(4), familiar);
    b.place(b.row(3), {{T, 2}});
    EXPECT_FALSE(familiar.acceptsCards(&b.row(3), b.topOf(3, 1))) << "a fourth trump";
    b.place(b.row(4), {{CLUB, 2}});
    EXPECT_TRUE(b.row(4).acceptsCards(&familiar, Dealt::top(familiar, 1)));
}

// ---------------------------------------------------------------- hints

Braid& merlin(Dealt& d) { return dynamic_cast<Braid&>(d.g()); }

// Whether the game's hints hold a move of n cards between the two stacks.
bool hinted(Bare& b, Stack& from, Stack& to, int n = 1) {
    b.g().hints.list.reset();
    const auto hints = b.g().getHints(1);
    if (!hints) return false;
    for (const Hint& h : *hints)
        if (h.from_stack == &from && h.to_stack == &to && h.ncards == n) return true;
    return false;
}

// A trump could take anything back, which must not stop the cautious hint:
// a card comes off a trump where it fits plainly, and the trumps over a
// face-down card follow onto cards; a row never goes back onto a trump.
TEST(HexADeckHints, WildTrumpsDoNotStopTheHint) {
    Bare b(KLON);
    b.place(b.row(0), {{HEART, 5, false}, {T, 2}, {T, 1}, {CLUB, 13}});
    b.place(b.row(1), {{HEART, 14}});
    b.place(b.row(2), {{DIAMOND, 9}});
    EXPECT_TRUE(hinted(b, b.row(0), b.row(1))) << "the card off the trump";
    b.g().moveMove(1, b.row(0), b.row(1));
    EXPECT_TRUE(hinted(b, b.row(0), b.row(2))) << "a trump off the trump over a face-down card";
    b.g().moveMove(1, b.row(0), b.row(2));
    EXPECT_FALSE(hinted(b, b.row(2), b.row(0))) << "nor back onto the other trump";

    Bare c(KLON);
    c.place(c.row(0), {{T, 0}});
    c.place(c.row(1), {{SPADE, 14}, {HEART, 13}});
    EXPECT_FALSE(hinted(c, c.row(1), c.row(0), 2)) << "a whole row onto a trump";
    EXPECT_FALSE(hinted(c, c.row(1), c.row(2), 2)) << "a whole row to an empty row";
}

// Merlin's hint parks a trump from the braid on a familiar, and never takes
// one out again.
TEST(HexADeckHints, MerlinsTrumpsGoToTheFamiliars) {
    Bare b(MERLIN);
    Stack& braid = *merlin(b).braid;
    b.place(braid, {{HEART, 9}, {T, 1}});
    b.place(b.reserve(1), {{T, 2}});
    EXPECT_TRUE(hinted(b, braid, b.reserve(0)));
    for (Stack* r : b.g().s.rows) EXPECT_FALSE(hinted(b, b.reserve(1), *r));
}

// ---------------------------------------------------------------- deals

TEST(HexADeckDeals, TheDealsOfTheirOwn) {
    for (const std::string number : {"1", "2", "3", "4", "5"}) {
        // King Only: the one face-down card of the second row is a trump.
        Dealt k(KING_ONLY, number);
        ASSERT_EQ(k.row(1).cards.size(), 2u);
        EXPECT_EQ(k.row(1).cards[0]->suit, T) << number;
        EXPECT_FALSE(k.row(1).cards[0]->face_up);
        // Hidden Passages: the Aces start their foundations.
        Dealt h(HIDDEN, number);
        for (int suit = 0; suit < 4; ++suit) {
            ASSERT_EQ(h.foundation(suit).cards.size(), 1u);
            EXPECT_EQ(h.foundation(suit).cards[0]->suit, suit);
            EXPECT_EQ(h.foundation(suit).cards[0]->rank, 0);
        }
        EXPECT_EQ(h.row(6).cards.size(), 3u);
    }
    // Cluitjar's Lair has no redeal; Drawbridge has one.
    for (const auto& [id, redeals] : {std::pair{CLUITJAR, 0}, {DRAWBRIDGE, 1}}) {
        Dealt d(id);
        while (!d.talon().cards.empty()) d.g().dealCards();
        ASSERT_FALSE(d.waste().cards.empty());
        EXPECT_EQ(d.talon().canDealCards(), redeals > 0) << id;
    }
}

// ---------------------------------------------------------------- Bits n Bytes

TEST(BitsNBytes, FourFoundationCardsOfFourRanks) {
    for (int n = 1; n <= 20; ++n) {
        Dealt d(BITS, std::to_string(n));
        std::vector<int> ranks;
        for (int suit = 0; suit < 4; ++suit) {
            ASSERT_EQ(d.foundation(suit).cards.size(), 1u);
            const AbstractCard* c = d.foundation(suit).cards[0];
            EXPECT_EQ(c->suit, suit);
            EXPECT_EQ(std::count(ranks.begin(), ranks.end(), c->rank), 0) << n;
            ranks.push_back(c->rank);
        }
    }
}

// A foundation card's value written out in base two, bit 0 at the right:
// odd cards fill the 1 bits, even cards the 0 bits, from the right.
TEST(BitsNBytes, TheBitsOfARow) {
    Bare b(BITS);
    b.place(b.foundation(0), {{CLUB, 4}});      // value 5: 0101
    b.place(b.foundation(1), {{SPADE, 15}});    // value 16: 0000 in four bits
    b.g().updateText();
    const std::vector<std::string> row0 = {"1", "0", "1", "0"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.text(b.g().texts.list[static_cast<std::size_t>(i)]), row0[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(b.text(b.g().texts.list[static_cast<std::size_t>(4 + i)]), "0") << i;
    }
    const auto takes = [&](int cell, C c) {
        b.place(b.waste(), {c});
        const bool ok = b.row(cell).acceptsCards(&b.waste(), Dealt::top(b.waste(), 1));
        b.talon().addCard(b.waste().removeCard());
        return ok;
    };
    EXPECT_FALSE(takes(1, {CLUB, 1})) << "bit 0 is still empty";
    EXPECT_FALSE(takes(0, {CLUB, 1})) << "an even value for a 1 bit";
    EXPECT_FALSE(takes(0, {SPADE, 0})) << "another suit";
    EXPECT_FALSE(takes(0, {T, 0})) << "a trump";
    EXPECT_TRUE(takes(0, {CLUB, 14}));
    b.place(b.row(0), {{CLUB, 2}});
    EXPECT_TRUE(takes(1, {CLUB, 5}));
    EXPECT_FALSE(takes(1, {CLUB, 6}));
    EXPECT_TRUE(takes(4, {SPADE, 1})) << "value 2 for a 0 bit";
    // Bytes: the foundation card's rank, any suit, the right-hand cell first.
    EXPECT_TRUE(takes(16, {HEART, 4}));
    EXPECT_FALSE(takes(16, {HEART, 5}));
    EXPECT_FALSE(takes(17, {HEART, 4}));
    b.place(b.row(16), {{HEART, 4}});
    EXPECT_TRUE(takes(17, {DIAMOND, 4}));
}

TEST(BitsNBytes, WonWhenEveryCellIsFilledWithCardsLeftInTheTalon) {
    Dealt d(BITS);
    EXPECT_FALSE(d.g().isGameWon());
    int n = 0;
    for (Stack* r : d.g().s.rows) {
        AbstractCard* c = d.talon().cards[static_cast<std::size_t>(n++)];
        d.talon().removeCard(c);
        r->addCard(c);
    }
    EXPECT_FALSE(d.talon().cards.empty());
    EXPECT_TRUE(d.g().isGameWon());
}

// ---------------------------------------------------------------- Merlin's Meander

TEST(MerlinsMeander, TheBaseCardIsASuitCardOnItsFirstFoundation) {
    for (int n = 1; n <= 30; ++n) {
        Dealt d(MERLIN, std::to_string(n));
        int holding = 0;
        for (int i = 0; i < 8; ++i) {
            if (d.foundation(i).cards.empty()) continue;
            ++holding;
            const AbstractCard* c = d.foundation(i).cards[0];
            EXPECT_NE(c->suit, T) << n;
            EXPECT_EQ(i, 2 * c->suit) << n;
            for (const Stack* f : d.g().s.foundations) EXPECT_EQ(f->cap.base_rank, c->rank);
        }
        EXPECT_EQ(holding, 1);
        EXPECT_EQ(merlin(d).braid->cards.size(), 20u);
    }
}

// Either way from the base rank, round the corner, until a foundation holds
// two cards; then every foundation goes that way.
TEST(MerlinsMeander, TheFirstSecondCardFixesTheDirection) {
    Bare b(MERLIN);
    for (Stack* f : b.g().s.foundations) f->cap.base_rank = 0;
    const auto takes = [&](Stack& f, C c) {
        b.place(b.waste(), {c});
        const bool ok = f.acceptsCards(&b.waste(), Dealt::top(b.waste(), 1));
        b.talon().addCard(b.waste().removeCard());
        return ok;
    };
    b.place(b.foundation(0), {{CLUB, 0}});
    b.place(b.foundation(2), {{SPADE, 0}});
    EXPECT_TRUE(takes(b.foundation(0), {CLUB, 15}));
    EXPECT_TRUE(takes(b.foundation(0), {CLUB, 1}));
    EXPECT_FALSE(takes(b.foundation(0), {CLUB, 2}));
    EXPECT_FALSE(takes(b.foundation(4), {HEART, 5})) << "an empty foundation takes the base rank";
    b.place(b.foundation(0), {{CLUB, 15}});
    EXPECT_EQ(b.g().getFoundationDir(), -1);
    EXPECT_TRUE(takes(b.foundation(2), {SPADE, 15}));
    EXPECT_FALSE(takes(b.foundation(2), {SPADE, 1}));
    EXPECT_TRUE(takes(b.foundation(0), {CLUB, 14}));
}

TEST(MerlinsMeander, TheInfoTextAndASavedGame) {
    Dealt d(MERLIN, "9");
    const AbstractCard* base = nullptr;
    for (const Stack* f : d.g().s.foundations)
        if (!f->cards.empty()) base = f->cards[0];
    ASSERT_NE(base, nullptr);
    const std::vector<std::string> names = {"Ace", "2", "3", "4", "5", "6", "7", "8",
                                            "9", "A", "B", "C", "D", "E", "F", "10"};
    const std::string name = names[static_cast<std::size_t>(base->rank)];
    EXPECT_EQ(d.text(d.g().texts.info), name);
    Stack& f = d.foundation(2 * base->suit);
    d.place(d.row(4), {{base->suit, (base->rank + 15) % 16}});
    d.row(4).playMoveMove(1, f);
    EXPECT_EQ(d.text(d.g().texts.info), name + " Descending");

    testing_support::TempDir tmp;
    const std::string file = tmp / "merlin.tavro";
    ASSERT_TRUE(d.g().saveGame(file));
    Dealt loaded(MERLIN, "3");
    loaded.g().loadGame(file);
    for (const Stack* g : loaded.g().s.foundations) EXPECT_EQ(g->cap.base_rank, base->rank);
    EXPECT_EQ(loaded.text(loaded.g().texts.info), name + " Descending");
}

TEST(MerlinsMeander, CellsReservesAndTheBraid) {
    Bare b(MERLIN);
    Stack& braid = *merlin(b).braid;
    Stack& cell = b.row(0);
    Stack& free_cell = b.row(4);
    Stack& familiar = b.reserve(0);
    b.place(braid, {{HEART, 9}, {T, 1}});
    b.place(cell, {{CLUB, 3}});
    b.place(b.row(5), {{CLUB, 4}});
    b.place(b.waste(), {{SPADE, 6}});
    b.place(b.reserve(1), {{T, 2}});
    EXPECT_FALSE(free_cell.acceptsCards(&braid, Dealt::top(braid, 1))) << "the braid's trump";
    EXPECT_TRUE(familiar.acceptsCards(&braid, Dealt::top(braid, 1)));
    EXPECT_FALSE(free_cell.acceptsCards(&cell, Dealt::top(cell, 1)));
    EXPECT_FALSE(free_cell.acceptsCards(&b.row(5), Dealt::top(b.row(5), 1)));
    EXPECT_TRUE(free_cell.acceptsCards(&b.waste(), Dealt::top(b.waste(), 1)));
    EXPECT_TRUE(free_cell.acceptsCards(&b.reserve(1), Dealt::top(b.reserve(1), 1)));
    // A cell emptied by a move takes the braid's top card at once; a free cell waits.
    gamestest::takeTopCard(b.g(), cell, b.foundation(0));
    ASSERT_EQ(cell.cards.size(), 1u);
    EXPECT_EQ(cell.cards.back()->suit, T);
    gamestest::takeTopCard(b.g(), b.row(5), b.foundation(0));
    EXPECT_TRUE(b.row(5).cards.empty());
}

// Won with every suit card home: a last trump may stay on the waste, and
// trumps may sit in the cells, but no suit card in the braid.
TEST(MerlinsMeander, TheWin) {
    Bare b(MERLIN);
    // Every suit card home, in any order: the test looks at what is left.
    const auto home = [&]() {
        for (auto& c : b.g().cards) {
            const CardList& talon = b.talon().cards;
            if (c->suit == T || std::find(talon.begin(), talon.end(), c.get()) == talon.end()) continue;
            b.talon().removeCard(c.get());
            c->showFace();
            b.foundation(2 * c->suit + c->deck).addCard(c.get());
        }
    };
    b.place(b.waste(), {{T, 0}});
    b.place(b.row(4), {{T, 1}});
    home();
    while (!b.talon().cards.empty()) b.reserve(0).addCard(b.talon().removeCard());
    EXPECT_TRUE(b.g().isGameWon());
    b.waste().addCard(b.reserve(0).removeCard());
    EXPECT_FALSE(b.g().isGameWon()) << "two trumps on the waste";

    Bare s(MERLIN);
    s.place(s.waste(), {{HEART, 3}});
    home();
    while (!s.talon().cards.empty()) s.reserve(0).addCard(s.talon().removeCard());
    EXPECT_FALSE(s.g().isGameWon()) << "a suit card on the waste";

    // Four trumps in the braid's cells stop its refills: its suit cards are
    // not played.
    Bare w(MERLIN);
    for (int i = 0; i < 4; ++i) w.place(w.row(i), {{T, i}});
    w.place(*merlin(w).braid, {{CLUB, 7}, {HEART, 2}});
    home();
    while (!w.talon().cards.empty()) w.reserve(1).addCard(w.talon().removeCard());
    EXPECT_FALSE(w.g().isGameWon());
}

// ---------------------------------------------------------------- Convolution

TEST(Convolution, EveryTenAfterTheFirstOpensTheNextRow) {
    for (int n = 1; n <= 20; ++n) {
        Dealt d(CONVOLUTION, std::to_string(n));
        const bool first_is_ten = d.row(0).cards.front()->rank == 15;
        for (int i = 0; i < 9; ++i) {
            const CardList& cs = d.row(i).cards;
            if (i == 8 && first_is_ten) {
                EXPECT_TRUE(cs.empty()) << n;
                continue;
            }
            ASSERT_FALSE(cs.empty()) << n << " row " << i;
            if (i > 0) {
                EXPECT_EQ(cs.front()->rank, 15) << n << " row " << i;
            }
            for (std::size_t k = 1; k < cs.size(); ++k) EXPECT_NE(cs[k]->rank, 15) << n << " row " << i;
        }
    }
}

// A long row steps down, then to the right; a card dropped near its right
// end lands on it, not on the row whose base is nearer.
TEST(Convolution, ARowRunsDownThenRightAndTakesCardsAtItsEnd) {
    Bare b(CONVOLUTION);
    std::vector<C> run;
    for (int suit = 0; suit < 4; ++suit)
        for (int r = 15; r >= 0; --r) run.push_back({suit, r});
    b.place(b.row(0), run);
    const auto [x1, y1] = b.row(0).getPositionFor(b.row(0).cards[1]);
    const auto [xl, yl] = b.row(0).getPositionFor(b.row(0).cards.back());
    EXPECT_EQ(x1, b.row(0).x);
    EXPECT_GT(y1, b.row(0).y);
    EXPECT_GT(xl, x1 + 3 * (b.row(1).x - b.row(0).x) / 2) << "the row reaches past its neighbour";
    EXPECT_EQ(b.g()._getClosestStack(xl + 2, yl + 2, b.g().s.rows, nullptr), &b.row(0));
}

TEST(Convolution, MatchingCardsFollowTheRows) {
    Dealt d(LABYRINTH);
    const auto match = [&](C a, C c) {
        return d.g().shallHighlightMatch(d.row(0), *d.card(a.suit, a.rank), d.row(1), *d.card(c.suit, c.rank));
    };
    EXPECT_TRUE(match({T, 2}, {HEART, 3}));
    EXPECT_TRUE(match({CLUB, 4}, {HEART, 3}));
    EXPECT_FALSE(match({DIAMOND, 4}, {HEART, 3}));
    EXPECT_FALSE(match({CLUB, 0}, {HEART, 15}));
}

// ---------------------------------------------------------------- Magic Montana

TEST(MagicMontana, TheGridAndItsTrumps) {
    Dealt d(MAGIC);
    for (int g = 0; g < 4; ++g) EXPECT_TRUE(d.row(18 * g).cards.empty());
    Bare b(MAGIC);
    const auto takes = [&](int cell, C c) {
        b.place(b.row(70), {c});
        const bool ok = b.row(cell).acceptsCards(&b.row(70), b.topOf(70, 1));
        b.talon().addCard(b.row(70).removeCard());
        return ok;
    };
    EXPECT_TRUE(takes(18, {HEART, 0}));
    EXPECT_TRUE(takes(18, {T, 0}));
    EXPECT_FALSE(takes(18, {HEART, 1}));
    b.place(b.row(36), {{SPADE, 7}});
    EXPECT_TRUE(takes(37, {SPADE, 8}));
    EXPECT_TRUE(takes(37, {T, 2}));
    EXPECT_FALSE(takes(37, {HEART, 8}));
    EXPECT_FALSE(takes(38, {SPADE, 9})) << "an empty left neighbour";
    b.place(b.row(37), {{T, 2}});
    EXPECT_FALSE(takes(38, {SPADE, 8})) << "nothing right of a trump";
    EXPECT_FALSE(takes(38, {T, 3}));
}

TEST(MagicMontana, WonWhenATrumpClosesEveryRunOfSixteen) {
    Bare b(MAGIC);
    for (int g = 0; g < 4; ++g) {
        for (int r = 0; r < 16; ++r) b.place(b.row(18 * g + r), {{(g + 1) % 4, r}});
        b.place(b.row(18 * g + 16), {{T, g}});
    }
    EXPECT_TRUE(b.g().isGameWon());
    b.g().s.rows[17]->addCard(b.g().s.rows[16]->removeCard());
    EXPECT_FALSE(b.g().isGameWon()) << "a trump out of its place";
}

TEST(MagicMontana, TheHintKeepsTrumpsForTheEndOfARun) {
    Bare b(MAGIC);
    b.place(b.row(0), {{CLUB, 0}});
    b.place(b.row(1), {{CLUB, 1}});       // gap at 2, left of it rank 1
    b.place(b.row(20), {{HEART, 15}});    // gap at 21, left of it rank 15
    b.place(b.row(40), {{T, 0}});
    const auto hints = b.g().getHints(1);
    int at2 = 0, at21 = 0, first_column = 0;
    for (const Hint& h : *hints) {
        if (h.from_stack != &b.row(40)) continue;
        if (h.to_stack == &b.row(2)) at2 = h.score;
        if (h.to_stack == &b.row(21)) at21 = h.score;
        if (h.to_stack->id % 18 == 0) ++first_column;
    }
    EXPECT_EQ(first_column, 0);
    ASSERT_GT(at2, 0);
    EXPECT_EQ(at21 - at2, 30000);
}

TEST(HexADeckDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates(gamestest::demoIds("TAVRO_DEMO_IDS", gamestest::familyIds({registerHexADeckGames})));
}

}  // namespace
}  // namespace test_hexadeck
}  // namespace tavro
