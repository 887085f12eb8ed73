// The Royal Cotillion family on the headless front end: registrations, the
// foundations in steps of two, automatic play that drops nothing, the refills
// from the waste, the cells of Carpet and Four Winds, the Alhambra games'
// waste piles, talon and hint, and the demonstration's win rates (a disabled
// test).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/host/canvas.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the tests can pass it as a registration function.
void registerRoyalCotillionGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

TEST(RoyalCotillionFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(registerRoyalCotillionGames, {
        {54, "Royal Cotillion", "RoyalCotillion", GT_2DECK_TYPE, 2, SL_LUCK, {"Lords and Ladies"}},
        {55, "Odd and Even", "OddAndEven", GT_2DECK_TYPE, 2, SL_LUCK, {}, 1},
        {143, "Kingdom", "Kingdom", GT_2DECK_TYPE, 2, SL_MOSTLY_LUCK, {}},
        {97, "Carpet", "Carpet", GT_1DECK_TYPE, 1, SL_MOSTLY_LUCK, {}},
        {638, "Royal Rendezvous", "RoyalRendezvous", GT_2DECK_TYPE, 2, SL_BALANCED, {"Royal Appointment"}},
        {675, "Four Winds", "FourWinds", GT_1DECK_TYPE, 1, SL_BALANCED, {}, 1},
        {676, "Boxing the Compass", "BoxingTheCompass", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 1},
        {234, "Alhambra", "Alhambra", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 2},
        {465, "Granada", "Granada", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 2},
        {752, "Reserves", "Reserves", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 2},
        {609, "Grant's Reinforcement", "GrantsReinforcement", GT_2DECK_TYPE, 2, SL_BALANCED, {"Reinforcements"}, 2},
        {952, "Big Alhambra", "BigAlhambra", GT_3DECK_TYPE, 3, SL_BALANCED, {}, 2},
    });
    gamestest::expectRulesPages({registerRoyalCotillionGames});
}

// The ranks of the suit that the foundation takes next.
std::vector<int> accepted(Bare& b, Stack& f, int suit) {
    std::vector<int> out;
    // Tries each rank only while its card of that suit is still in the talon; that card is placed
    // on the waste, tested as a single-card move, and put back on the talon, so the layout is the
    // same for the next rank and the next call.
    for (int r = 0; r <= KING; ++r) {
        const auto& t = b.talon().cards;
        if (std::none_of(t.begin(), t.end(), [&](const AbstractCard* c) { return c->suit == suit && c->rank == r; }))
            continue;
        b.place(b.waste(), {{suit, r}});
        if (b.moves(b.waste(), f, 1)) out.push_back(r);
        b.talon().addCard(b.waste().removeCard());
    }
    return out;
}

TEST(RoyalCotillion, FoundationsInStepsOfTwo) {
    Bare b(54);
    // Each suit has two foundations next to each other: index 2*suit starts at the Ace and
    // 2*suit+1 at the Two.
    Stack &from_ace = b.foundation(2 * HEART), &from_two = b.foundation(2 * HEART + 1);
    EXPECT_EQ(accepted(b, from_ace, HEART), std::vector<int>{ACE});
    EXPECT_EQ(accepted(b, from_two, HEART), std::vector<int>{1});
    // Ranks 0, 2, 4, ..., 12 fill the Ace pile up to the King; the next step of two wraps around
    // to rank 1, the Two.
    b.place(from_ace, {{HEART, 0}, {HEART, 2}, {HEART, 4}, {HEART, 6}, {HEART, 8}, {HEART, 10}, {HEART, 12}});
    EXPECT_EQ(accepted(b, from_ace, HEART), std::vector<int>{1}) << "the Two after the King";
    // Ranks 1, 3, ..., 11 bring the Two pile up to the Queen, and the next step wraps to rank 0,
    // the Ace.
    b.place(from_two, {{HEART, 1}, {HEART, 3}, {HEART, 5}, {HEART, 7}, {HEART, 9}, {HEART, 11}});
    EXPECT_EQ(accepted(b, from_two, HEART), std::vector<int>{ACE}) << "the Ace after the Queen";
}

TEST(RoyalCotillion, NothingDropsByItselfButADoubleClickDrops) {
    for (const int id : {54, 55, 143}) {
        Bare b(id);
        b.place(b.reserve(0), {{HEART, ACE}});
        b.place(b.waste(), {{SPADE, ACE}});
        // Neither Ace moves during automatic play, in any of the three games.
        b.g().autoPlay(1, 1, 0);
        EXPECT_EQ(b.reserve(0).cards.size(), 1u) << id;
        EXPECT_EQ(b.waste().cards.size(), 1u) << id;
        const Event click;
        // A return of 1 is taken to mean the double-click handled the card.
        EXPECT_EQ(b.waste().doubleclickHandler(&click), 1) << id;
        EXPECT_EQ(b.reserve(0).doubleclickHandler(&click), 1) << id;
    }
}

// After the play the reserve holds the card that was on the waste, and the waste holds what had
// been the talon's top card.
TEST(RoyalCotillion, AnEmptiedReserveTakesTheWasteCardAndTheWasteTheTalons) {
    Bare b(54);
    b.place(b.reserve(3), {{HEART, ACE}});
    b.place(b.waste(), {{CLUB, 9}});
    const AbstractCard* waste = b.waste().cards.back();
    const AbstractCard* next = b.talon().cards.back();
    b.play(b.reserve(3), b.foundation(2 * HEART));
    ASSERT_EQ(b.reserve(3).cards.size(), 1u);
    EXPECT_EQ(b.reserve(3).cards.back(), waste);
    ASSERT_EQ(b.waste().cards.size(), 1u);
    EXPECT_EQ(b.waste().cards.back(), next);
    // With talon and waste empty the reserve stays empty.
    Bare e(54);
    e.place(e.reserve(3), {{HEART, ACE}});
    while (!e.talon().cards.empty()) e.row(0).addCard(e.talon().removeCard());
    e.play(e.reserve(3), e.foundation(2 * HEART));
    EXPECT_TRUE(e.reserve(3).cards.empty());
}

TEST(OddAndEven, OneTurnOfTheWaste) {
    Dealt d(55);
    EXPECT_EQ(d.g().s.reserves.size(), 9u);
    EXPECT_EQ(d.talon().max_rounds, 2);
    // Turns the whole talon face up onto the waste, one card at a time.
    const auto turnAll = [&] {
        while (!d.talon().cards.empty()) {
            AbstractCard* c = d.talon().removeCard();
            c->showFace();
            d.waste().addCard(c);
        }
    };
    turnAll();
    // After the first pass one redeal is still allowed, since max_rounds is 2; after the second
    // pass none is.
    EXPECT_TRUE(d.g().canDealCards());
    d.g().dealCards(false);
    EXPECT_EQ(d.talon().round, 2);
    turnAll();
    EXPECT_FALSE(d.g().canDealCards());
}

TEST(Kingdom, OneAceDealtAndAnyAceStartsTheOthers) {
    // Three deal numbers; in each, only foundation 0 starts filled, and with an Ace.
    for (const char* n : {"1", "2", "3"}) {
        Dealt d(143, n);
        EXPECT_EQ(d.foundation(0).cards.front()->rank, ACE);
        for (int i = 1; i < 8; ++i) EXPECT_TRUE(d.foundation(i).cards.empty());
    }
    Bare b(143);
    b.place(b.waste(), {{DIAMOND, ACE}});
    // Any empty foundation takes the Diamond Ace.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(b.moves(b.waste(), b.foundation(i), 1)) << i;
    b.place(b.foundation(0), {{CLUB, ACE}});
    b.place(b.waste(), {{HEART, 1}});
    // Foundation 0 starts with a Club Ace yet takes the Heart Two, so the suit does not matter.
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(0), 1)) << "any suit";
}

TEST(Carpet, EmptyCellsTakeAnyCardAndFoundationsGiveBack) {
    Bare b(97);
    b.place(b.waste(), {{HEART, 7}});
    b.place(b.row(1), {{CLUB, 3}});
    // Carpet's rows act as cells: an empty one takes a card from either the waste or another cell.
    EXPECT_TRUE(b.moves(b.waste(), b.row(0), 1));
    EXPECT_TRUE(b.moves(b.row(1), b.row(0), 1));
    EXPECT_FALSE(b.moves(b.waste(), b.row(1), 1)) << "one card a cell";
    b.place(b.foundation(SPADE), {{SPADE, ACE}, {SPADE, 1}});
    // A card may come back from a foundation into an empty cell.
    EXPECT_TRUE(b.moves(b.foundation(SPADE), b.row(0), 1));
    b.play(b.row(1), b.row(0));
    // After the play nothing refills the emptied cell.
    EXPECT_TRUE(b.row(1).cards.empty()) << "no refill";
}

TEST(RoyalRendezvous, KingCellsAndRefills) {
    // With deal "2", foundations 4–7 and 12–15 start with Aces from decks 0 and 1, and foundations
    // 8–11 with Twos.
    Dealt d(638, "2");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.foundation(4 + i).cards.front()->rank, ACE);
        EXPECT_EQ(d.foundation(4 + i).cards.front()->deck, 0);
        EXPECT_EQ(d.foundation(12 + i).cards.front()->deck, 1);
        EXPECT_EQ(d.foundation(8 + i).cards.front()->rank, 1);
    }
    Bare b(638);
    // Foundations 0–3 take only a King and, once they hold one, nothing more.
    EXPECT_EQ(accepted(b, b.foundation(HEART), HEART), std::vector<int>{KING});
    b.place(b.foundation(HEART), {{HEART, KING}});
    EXPECT_TRUE(accepted(b, b.foundation(HEART), HEART).empty());
    std::vector<C> ace_to_queen;
    for (int r = ACE; r <= QUEEN; ++r) ace_to_queen.push_back({HEART, r});
    b.place(b.foundation(4 + HEART), ace_to_queen);
    // The Ace-to-Queen pile still takes the King to make thirteen cards.
    EXPECT_EQ(accepted(b, b.foundation(4 + HEART), HEART), std::vector<int>{KING}) << "the full pile's thirteenth";
    // An emptied place is refilled from the waste, the talon turning first when it is empty.
    Bare r(638);
    r.place(r.foundation(4 + CLUB), {{CLUB, ACE}});
    r.place(r.row(5), {{CLUB, 1}});
    // The waste is empty here, so the talon turns first and its top card ends up in the emptied
    // place.
    const AbstractCard* next = r.talon().cards.back();
    r.play(r.row(5), r.foundation(4 + CLUB));
    ASSERT_EQ(r.row(5).cards.size(), 1u);
    EXPECT_EQ(r.row(5).cards.back(), next);
    EXPECT_FALSE(r.moves(r.row(5), r.row(6), 1)) << "the places take nothing";
}

TEST(FourWinds, CellsOfTheirSuit) {
    Bare b(675);
    Stack& club_cell = b.row(0);
    for (const auto& [card, ok] : std::vector<std::pair<C, bool>>{
             {{CLUB, 7}, true}, {{SPADE, 7}, false}, {{HEART, 7}, false}}) {
        b.place(b.waste(), {card});
        EXPECT_EQ(b.moves(b.waste(), club_cell, 1), ok) << card.suit;
        b.talon().addCard(b.waste().removeCard());
    }
    b.place(club_cell, {{CLUB, 2}});
    b.place(b.waste(), {{CLUB, 7}});
    // Once a cell holds a card it refuses another, even one of its own suit.
    EXPECT_FALSE(b.moves(b.waste(), club_cell, 1)) << "an occupied cell";
    Dealt d(676);
    // Boxing the Compass starts each foundation with the suit i % 4.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d.foundation(i).cards.front()->suit, i % 4);
    EXPECT_EQ(d.talon().max_rounds, 2);
}

// ---------------------------------------------------------------- Alhambra

TEST(Alhambra, StartingCardsAndReserves) {
    // With deal "4", foundations 0–3 start with Aces and 4–7 with Kings, each suit going to i % 4;
    // every reserve gets four cards.
    Dealt a(234, "4");
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a.foundation(i).cards.front()->rank, i < 4 ? ACE : KING) << i;
        EXPECT_EQ(a.foundation(i).cards.front()->suit, i % 4) << i;
    }
    for (const Stack* r : a.g().s.reserves) EXPECT_EQ(r->cards.size(), 4u);
    Dealt g(952, "4");
    // The bottom card of each of Big Alhambra's twelve foundations is checked by card id against
    // this list.
    const std::vector<int> ids{0, 13, 26, 39, 52, 65, 90, 103, 116, 129, 142, 155};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(g.foundation(i).cards.front()->id, ids[static_cast<std::size_t>(i)]);
    EXPECT_EQ(g.g().s.reserves.size(), 10u);
}

TEST(Alhambra, WastePilesTakeReserveCardsInSequence) {
    struct Case {
        int id;
        C top;
        C card;
        bool ok;
    };
    // Alhambra builds by suit up or down one, with King and Ace next to each other; Reserves
    // ignores suit; Grant's Reinforcement does not put an Ace on a King.
    const Case cases[] = {
        {234, {SPADE, KING}, {SPADE, QUEEN}, true},  {234, {SPADE, KING}, {SPADE, ACE}, true},
        {234, {SPADE, KING}, {HEART, QUEEN}, false}, {234, {SPADE, KING}, {SPADE, JACK}, false},
        {752, {SPADE, KING}, {HEART, QUEEN}, true},  {752, {CLUB, KING}, {DIAMOND, ACE}, true},
        {752, {CLUB, KING}, {DIAMOND, JACK}, false}, {609, {SPADE, KING}, {HEART, ACE}, false},
    };
    for (const Case& c : cases) {
        Bare b(c.id);
        b.place(b.row(0), {c.top});
        b.place(b.reserve(0), {c.card});
        EXPECT_EQ(b.moves(b.reserve(0), b.row(0), 1), c.ok) << c.id << " " << c.card.suit << "/" << c.card.rank;
    }
    // An empty pile takes any card in Alhambra, none from the player in Reserves.
    for (const auto& [id, ok] : {std::pair{234, true}, {752, false}, {609, false}}) {
        Bare b(id);
        b.place(b.reserve(0), {{HEART, 5}});
        EXPECT_EQ(b.moves(b.reserve(0), b.row(0), 1), ok) << id;
    }
    // Nothing goes onto a reserve.
    Bare b(234);
    b.place(b.reserve(0), {{HEART, 5}});
    b.place(b.row(0), {{HEART, 4}});
    EXPECT_FALSE(b.moves(b.row(0), b.reserve(0), 1));
}

TEST(Alhambra, TheTalonGathersThePilesTwice) {
    Dealt g(465, "6");
    TalonStack& talon = g.talon();
    while (!talon.cards.empty()) g.g().dealCards(false);
    EXPECT_EQ(talon.round, 1);
    const AbstractCard* first_out = g.row(3).cards.front();
    const AbstractCard* row0_top = g.row(0).cards.back();
    std::size_t total = 0;
    for (const Stack* r : g.g().s.rows) total += r->cards.size();
    ASSERT_TRUE(g.g().canDealCards());
    // The redeal gathers every pile into the talon and deals one card to each of the four piles,
    // so the talon keeps total - 4 cards face down.
    EXPECT_EQ(g.g().dealCards(false), 4);
    EXPECT_EQ(talon.round, 2);
    EXPECT_EQ(talon.cards.size(), total - 4);
    EXPECT_EQ(g.row(0).cards.back(), first_out) << "the last pile's bottom card comes first, to pile 0";
    EXPECT_EQ(talon.cards.front(), row0_top) << "pile 0 was gathered first";
    for (const AbstractCard* c : talon.cards) EXPECT_FALSE(c->face_up);
    // Fewer cards than piles: only the first piles get one.
    while (talon.cards.size() > 2) {
        AbstractCard* c = talon.removeCard();
        c->showFace();
        g.row(0).addCard(c);
    }
    const std::size_t pile3 = g.row(3).cards.size();
    // Only two cards are dealt; pile 3, the last, gets none.
    EXPECT_EQ(g.g().dealCards(false), 2);
    EXPECT_EQ(g.row(3).cards.size(), pile3);
    // The third round is the last.
    g.g().dealCards(false);
    EXPECT_EQ(talon.round, 3);
    while (!talon.cards.empty()) g.g().dealCards(false);
    EXPECT_FALSE(g.g().canDealCards());
    // After the third round is used up, dealing does nothing and reports 0.
    EXPECT_EQ(g.g().dealCards(false), 0);
}

TEST(Alhambra, AnEmptyWastePileOfReservesWaitsForTheTalon) {
    Bare b(752);
    b.place(b.foundation(HEART), {{HEART, ACE}});
    b.place(b.row(0), {{HEART, 1}});
    b.play(b.row(0), b.foundation(HEART));
    EXPECT_TRUE(b.row(0).cards.empty());
    b.place(b.reserve(1), {{CLUB, 7}});
    // In Reserves an emptied waste pile refuses a reserve card; only a deal from the talon fills
    // it again.
    EXPECT_FALSE(b.moves(b.reserve(1), b.row(0), 1));
    EXPECT_EQ(b.g().dealCards(false), 1);
    EXPECT_EQ(b.row(0).cards.size(), 1u);
}

TEST(GrantsReinforcement, AnEmptiedReserveIsReinforcedFromTheTalon) {
    Bare b(609);
    b.place(b.foundation(HEART), {{HEART, ACE}});
    b.place(b.reserve(2), {{HEART, 1}});
    // Keeps the other three reserves occupied so that only reserve 2 is emptied by the play.
    for (const int i : {0, 1, 3}) b.place(b.reserve(i), {{CLUB, 5 + i}});
    const AbstractCard* next = b.talon().cards.back();
    b.play(b.reserve(2), b.foundation(HEART));
    ASSERT_EQ(b.reserve(2).cards.size(), 1u);
    // The emptied reserve gets the talon's top card, turned face up.
    EXPECT_EQ(b.reserve(2).cards.back(), next);
    EXPECT_TRUE(next->face_up);
    Bare e(609);
    e.place(e.foundation(HEART), {{HEART, ACE}});
    e.place(e.reserve(2), {{HEART, 1}});
    while (!e.talon().cards.empty()) e.reserve(0).addCard(e.talon().removeCard());
    e.play(e.reserve(2), e.foundation(HEART));
    EXPECT_TRUE(e.reserve(2).cards.empty());
}

TEST(Alhambra, HintsPutADropFirst) {
    Bare b(234);
    // The Club Queen on reserve 1 can go home onto the Club King, while the Spade Five on reserve
    // 0 can go onto the Spade Six; the first hint must be the move home.
    b.place(b.foundation(4 + CLUB), {{CLUB, KING}});
    b.place(b.row(0), {{SPADE, 6}});
    b.place(b.reserve(0), {{SPADE, 5}});  // onto the waste pile
    b.place(b.reserve(1), {{CLUB, QUEEN}});  // home
    const std::shared_ptr<HintList> hints = b.g().getHints(1);
    ASSERT_FALSE(hints->empty());
    EXPECT_EQ(hints->front().from_stack, &b.reserve(1));
    EXPECT_TRUE(contains(b.g().s.foundations, hints->front().to_stack));
}

TEST(RoyalCotillionDemo, DISABLED_WinRates) {
    // Disabled by default; runs the demonstration on every game of the family and prints the win
    // rates.
    gamestest::printDemoWinRates(gamestest::familyIds({registerRoyalCotillionGames}));
}

}  // namespace
}  // namespace tavro
