// The Gypsy family on the headless front end: its registrations, the deals
// and talons that differ from the base, and what its stacks accept and give up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/paths.h"
#include "engine/stacks/foundation.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "games/gypsy.h"

#include "games_test_util.h"

namespace tavro {
namespace test_gypsy {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using gamestest::expectRegistrations;
using testing_cards::C;

TEST(GypsyFamily, RegistersItsGames) {
    using namespace GI;
    // Each entry lists, in order, the game id, its name, its short name, its type flags, its deck
    // count, its skill level and its alternate names. Some entries carry one more trailing value,
    // which is checked as given. The helper is handed the registration function and the expected
    // list, one call per registrar.
    expectRegistrations(registerGypsyGames, {
        {1, "Gypsy", "Gypsy", GT_GYPSY, 2, SL_MOSTLY_SKILL, {"Normandy"}},
        {65, "Giant", "Giant", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {3, "Irmgard", "Irmgard", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {119, "Die Koenigsbergerin", "DieKoenigsbergerin", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {174, "Russian Patience", "DieRussische", GT_KLONDIKE | GT_OPEN | GT_STRIPPED, 2, SL_MOSTLY_SKILL,
         {"Die Russische"}},
        {226, "Blockade", "Blockade", GT_GYPSY, 2, SL_BALANCED, {}},
        {469, "Phantom Blockade", "PhantomBlockade", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {478, "Elba", "Elba", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {487, "Millie", "Millie", GT_GYPSY, 2, SL_BALANCED, {}},
        {566, "Hypotenuse", "Hypotenuse", GT_GYPSY, 2, SL_MOSTLY_SKILL, {"Brazilian Patience"}},
        {567, "Eternal Triangle", "EternalTriangle", GT_GYPSY, 2, SL_MOSTLY_SKILL, {"Lobachevsky"}},
        {568, "Right Triangle", "RightTriangle", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {584, "Eclipse", "Eclipse", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {842, "Swiss Patience", "SwissPatience", GT_GYPSY, 1, SL_BALANCED, {}},
        {890, "Yeast Dough", "YeastDough", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {912, "Small Triangle", "SmallTriangle", GT_GYPSY, 1, SL_BALANCED, {}},
        {62, "Miss Milligan", "MissMilligan", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {200, "Nomad", "Nomad", GT_GYPSY | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {78, "Milligan Cell", "MilliganCell", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {217, "Milligan Harp", "MilliganHarp", GT_GYPSY, 2, SL_BALANCED, {}},
        {218, "Carlton", "Carlton", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {68, "Lexington Harp", "LexingtonHarp", GT_YUKON, 2, SL_BALANCED, {"Milligan Yukon"}},
        {154, "Brunswick", "Brunswick", GT_YUKON, 2, SL_BALANCED, {}},
        {121, "Mississippi", "Mississippi", GT_YUKON | GT_XORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {122, "Griffon", "Griffon", GT_YUKON | GT_XORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {486, "Imperial Guards", "ImperialGuards", GT_GYPSY, 2, SL_MOSTLY_SKILL, {}},
        {498, "Steve", "Steve", GT_GYPSY, 2, SL_BALANCED, {}},
        {412, "Cone", "Cone", GT_GYPSY, 2, SL_BALANCED, {}},
        {463, "Surprise", "Surprise", GT_GYPSY, 2, SL_BALANCED, {}},
        {580, "Trapdoor", "Trapdoor", GT_GYPSY | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {581, "Flamenco", "Flamenco", GT_GYPSY | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {666, "Trapdoor Spider", "TrapdoorSpider", GT_SPIDER | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {712, "Leprechaun", "Leprechaun", GT_GYPSY | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        {718, "Locked Cards", "LockedCards", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 2},
        {721, "Thirty", "Thirty", GT_1DECK_TYPE | GT_OPEN | GT_STRIPPED, 1, SL_MOSTLY_SKILL, {}},
        {725, "Topsy-Turvy Queens", "TopsyTurvyQueens", GT_2DECK_TYPE, 2, SL_BALANCED, {}, 2},
        {792, "King's Secrets", "KingsSecrets", GT_2DECK_TYPE, 2, SL_BALANCED, {"Royal Secrets"}, 2},
        {966, "Ace of Hearts", "AceOfHearts", GT_1DECK_TYPE, 1, SL_MOSTLY_SKILL, {}},
    });
    expectRegistrations(registerDieBoeseSiebenGames, {
        {120, "Bad Seven", "DieBoeseSieben", GT_2DECK_TYPE | GT_STRIPPED, 2, SL_MOSTLY_LUCK, {"Die boese Sieben"}, 1},
    });
    expectRegistrations(registerSanibelGames, {
        {201, "Sanibel", "Sanibel", GT_YUKON | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
    });
    // A fresh manager is filled here because the checks below read fields that the registration
    // table above does not cover: the contributor flag and the card count.
    GameManager gm;
    registerGypsyGames(gm);
    EXPECT_TRUE(gm.get(200)->si.game_flags & GT_CONTRIB);
    // The three games flagged stripped or single-deck must report their smaller pack sizes, not
    // the full 104 of two decks.
    EXPECT_EQ(gm.get(174)->ncards, 64);
    EXPECT_EQ(gm.get(842)->ncards, 52);
    EXPECT_EQ(gm.get(721)->ncards, 32);
}

TEST(GypsyFamily, EveryGameHasItsRulesPage) {
    // All three registrars of the family are passed together, so every game any of them adds must
    // have a rules page.
    gamestest::expectRulesPages({registerGypsyGames, registerSanibelGames, registerDieBoeseSiebenGames});
}

// ------------------------------------------------------------ talons

TEST(GypsyTalons, GypsyDealsTenRowsAndThenNothing) {
    // Dealt starts from the game's own opening deal, so the talon already holds everything the
    // rows did not get.
    Dealt d(1);
    // Each click deals one row and reports eight cards moved. The loop index is streamed into the
    // failure message so a failing click is identifiable.
    for (int click = 1; click <= 10; ++click) EXPECT_EQ(d.talon().clickHandler(nullptr), 8) << click;
    // The check after ten clicks confirms the talon is exhausted exactly then, with no partial row
    // left.
    EXPECT_TRUE(d.talon().cards.empty());
    // An empty talon answers a click with zero moved cards instead of redealing.
    EXPECT_EQ(d.talon().clickHandler(nullptr), 0);
    // Ten dealt cards plus the opening cards leave every row at thirteen.
    for (Stack* r : d.g().s.rows) EXPECT_EQ(r->cards.size(), 13u);
}

TEST(GypsyTalons, IrmgardDealsEightFullRowsThenTheSevenMiddleOnes) {
    // Irmgard's rows are indexed 0 to 8 below, so it has nine rows and each full deal reports nine
    // cards.
    Dealt d(3);
    for (int click = 1; click <= 8; ++click) EXPECT_EQ(d.talon().clickHandler(nullptr), 9) << click;
    // Row sizes are recorded before the ninth click so the test can tell which rows that click
    // reached.
    std::vector<std::size_t> before;
    for (Stack* r : d.g().s.rows) before.push_back(r->cards.size());
    // The last click deals only seven cards.
    EXPECT_EQ(d.talon().clickHandler(nullptr), 7);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(d.row(i).cards.size(), before[static_cast<std::size_t>(i)] + (i == 0 || i == 8 ? 0 : 1)) << i;
    EXPECT_TRUE(d.talon().cards.empty());
    // The game reports version 2, which the test pins alongside this dealing rule.
    EXPECT_EQ(d.g().gameVersion(), 2);
}

TEST(GypsyTalons, DieKoenigsbergerinSendsEveryAceHomeWhileDealing) {
    // Bare gives a game whose table the test fills by hand, while its talon still holds the pack.
    Bare b(119);
    // From the top of the talon: an Ace of Clubs, a Five, the second Ace of
    // Clubs, a Six; the rows get the Five and the Six.
    auto& t = b.talon().cards;
    // The lambda moves the matching card to the back of the talon, which the rest of the file
    // treats as the top. The card moved last is therefore the first to be dealt.
    const auto take = [&](int suit, int rank, int deck_copy) {
        int seen = 0;
        for (auto it = t.begin(); it != t.end(); ++it)
            if ((*it)->suit == suit && (*it)->rank == rank && seen++ == deck_copy) {
                AbstractCard* c = *it;
                t.erase(it);
                t.push_back(c);
                return;
            }
    };
    // The calls run in reverse deal order. The first Ace ends on top, then rank 4, the second Ace,
    // and finally rank 5 underneath.
    take(HEART, 5, 0);
    take(CLUB, ACE, 1);
    take(HEART, 4, 0);
    take(CLUB, ACE, 0);
    const std::size_t n = t.size();
    // The deal is limited to two rows. It reports four moved cards because both Aces reach the
    // foundations and still count, alongside the two cards that land on the rows.
    EXPECT_EQ(b.talon().dealRowAvail({.rows = StackList{&b.row(0), &b.row(1)}}), 4);
    EXPECT_EQ(t.size(), n - 4);
    // The top Ace, dealt first, goes to the first foundation and the second Ace to the other.
    EXPECT_EQ(b.foundation(0).cards.size(), 1u);  // the first Clubs foundation
    EXPECT_EQ(b.foundation(1).cards.size(), 1u);  // the second
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    // After the Ace is sent home, row 0 receives the next card, rank 4, and row 1 receives rank 5.
    EXPECT_EQ(b.row(0).cards.back()->rank, 4);
    ASSERT_EQ(b.row(1).cards.size(), 1u);
    EXPECT_EQ(b.row(1).cards.back()->rank, 5);
    // The deal undoes as one action.
    b.g().finishMove();
    b.g().undo();
    EXPECT_EQ(t.size(), n);
    EXPECT_TRUE(b.foundation(0).cards.empty());
}

TEST(GypsyTalons, DieKoenigsbergerinOpeningDealLeavesNoAceOnTheRows) {
    // Three seeds guard against a lucky shuffle that simply happens to put no Ace on a row.
    for (const char* number : {"1", "2", "3"}) {
        Dealt d(119, number);
        int aces = 0;
        // Aces sent home during the opening deal are counted, because they also left the talon.
        for (Stack* f : d.g().s.foundations) aces += static_cast<int>(f->cards.size());
        for (Stack* r : d.g().s.rows) {
            EXPECT_EQ(r->cards.size(), 3u);
            for (const AbstractCard* c : r->cards) EXPECT_NE(c->rank, ACE);
        }
        // With three cards on each of the eight rows (24 cards) and the Aces sent home, the talon
        // keeps the rest. For example, with two Aces home it holds 104 - 24 - 2 = 78.
        EXPECT_EQ(static_cast<int>(d.talon().cards.size()), 104 - 24 - aces);
        for (Stack* f : d.g().s.foundations)
            if (!f->cards.empty()) {
                // An Ace that arrives this way is locked on its foundation.
                EXPECT_FALSE(f->canMoveCards({f->cards.back()}));
            }
    }
}

// Right Triangle's talon deals while it has face-down cards, then parks cards.
TEST(GypsyTalons, RightTriangleParksCardsOnItsEmptiedTalon) {
    // The Nine is placed on top of the opening deal of row 0, so the talon still holds face-down
    // cards at that point.
    Dealt d(568);
    TalonStack& t = d.talon();
    d.place(d.row(0), {{HEART, 9}});
    const CardList nine{d.row(0).cards.back()};
    EXPECT_FALSE(t.acceptsCards(&d.row(0), nine)) << "face-down cards left";
    while (t.canDealCards()) t.clickHandler(nullptr);
    ASSERT_TRUE(t.cards.empty());
    // Once emptied, the talon is registered among the game's reserve stacks, which is what lets it
    // take cards.
    EXPECT_TRUE(contains(d.g().sg.reservestacks, &t));
    EXPECT_TRUE(t.acceptsCards(&d.row(0), nine));
    d.row(0).moveMove(1, t);
    d.place(d.row(1), {{CLUB, 2}});
    const CardList two{d.row(1).cards.back()};
    // After one card is parked, the next may be any card; no rank or suit is matched against the
    // Nine.
    EXPECT_TRUE(t.acceptsCards(&d.row(1), two)) << "any card on a parked one";
    d.row(1).moveMove(1, t);
    EXPECT_TRUE(t.canMoveCards({t.cards.back()}));
    // Only the single top card leaves a parked talon; a pair is refused.
    EXPECT_FALSE(t.canMoveCards(Dealt::top(t, 2)));
    EXPECT_FALSE(t.canDealCards());
    // A talon holding parked cards still never deals, and a click reports zero.
    EXPECT_EQ(t.clickHandler(nullptr), 0);
}

// ------------------------------------------------------------ deals

TEST(GypsyDeals, RussianPatienceDealsEverythingOpenAndOneAceHome) {
    // The long digit string checks that a seed outside the usual small range also gives a legal
    // deal.
    for (const char* number : {"1", "2", "98765432101234567"}) {
        Dealt d(174, number);
        int home = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            const Stack& f = d.foundation(static_cast<int>(i));
            if (f.cards.empty()) continue;
            ++home;
            EXPECT_EQ(f.cards[0]->rank, ACE);
            // Foundations come in pairs per suit, so index 2 * suit is the first of that suit's
            // pair. The single Ace sent home always lands in that first slot.
            EXPECT_EQ(static_cast<std::size_t>(2 * f.cards[0]->suit), i) << "the first foundation of its suit";
            EXPECT_FALSE(f.canMoveCards({f.cards.back()})) << "the first card stays";
        }
        // Exactly one foundation is started, and no talon is left, since every card is dealt open
        // to the rows.
        EXPECT_EQ(home, 1);
        EXPECT_TRUE(d.talon().cards.empty());
    }
}

TEST(GypsyDeals, BlockadeRefillsAnEmptiedRowWhileTheTalonLasts) {
    Bare b(226);
    b.place(b.row(0), {{SPADE, 5}});
    b.place(b.row(1), {{SPADE, 6}});
    const std::size_t n = b.talon().cards.size();
    // Moving row 0's only card empties that row, which triggers the refill from the talon inside
    // the same move.
    b.row(0).moveMove(1, b.row(1));
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    // The refill card arrives face up, and the talon shrinks by exactly one.
    EXPECT_TRUE(b.row(0).cards.back()->face_up);
    EXPECT_EQ(b.talon().cards.size(), n - 1);
    // With the talon gone the row stays empty.
    while (!b.talon().cards.empty()) b.row(5).addCard(b.talon().removeCard());
    // With no talon left, emptying row 0 leaves it empty.
    b.row(0).moveMove(1, b.row(4));
    EXPECT_TRUE(b.row(0).cards.empty());
}

// ------------------------------------------------------------ what stacks take

TEST(GypsyRules, WhatTheStacksAccept) {
    // Each case builds the target from under and then asks whether it takes the moved cards from
    // row 0. In this file rank 0 is the Ace and 1 the Two, so 6 is the Seven and 11 the Queen.
    struct Case {
        const char* what;
        int id;
        bool foundation;       // else row 1
        std::vector<C> under;  // on the target
        std::vector<C> moved;  // from row 0
        bool accepts;
    };
    // Cases for one game follow each other, so a description such as "not by colour" refers to the
    // game named by the case before it.
    const Case cases[] = {
        {"the Seven follows the Ace", 174, true, {{CLUB, ACE}}, {{CLUB, 6}}, true},
        {"no Eight on the Ace", 174, true, {{CLUB, ACE}}, {{CLUB, 7}}, false},
        {"the suit counts", 174, true, {{CLUB, ACE}}, {{SPADE, 6}}, false},
        {"a full foundation", 174, true, {{CLUB, ACE}, {CLUB, 6}, {CLUB, 7}, {CLUB, 8}, {CLUB, 9}, {CLUB, 10},
                                           {CLUB, 11}, {CLUB, KING}}, {{CLUB, KING}}, false},
        {"one card to an empty row", 174, false, {}, {{CLUB, 9}}, true},
        {"no run to an empty row", 174, false, {}, {{CLUB, 9}, {HEART, 8}}, false},
        {"a run onto a card", 174, false, {{DIAMOND, 10}}, {{CLUB, 9}, {HEART, 8}}, true},
        {"an Ace to an empty row", 842, false, {}, {{CLUB, ACE}}, true},
        {"no Ace onto a Two", 842, false, {{HEART, 1}}, {{CLUB, ACE}}, false},
        {"a King onto an Ace", 842, false, {{HEART, ACE}}, {{CLUB, KING}}, true},
        {"no other card to an empty row", 842, false, {}, {{CLUB, KING}}, false},
        {"the foundation starts with a Two", 842, true, {}, {{CLUB, 1}}, true},
        {"not with an Ace", 842, true, {}, {{CLUB, ACE}}, false},
        {"the Ace after the King", 842, true, {{CLUB, 1}, {CLUB, KING}}, {{CLUB, ACE}}, true},
        {"Blockade builds by suit", 226, false, {{CLUB, 9}}, {{CLUB, 8}}, true},
        {"not by colour", 226, false, {{CLUB, 9}}, {{HEART, 8}}, false},
        {"only a King fills an Irmgard row", 3, false, {}, {{CLUB, QUEEN}}, false},
        {"a King does", 3, false, {}, {{CLUB, KING}}, true},
        {"Miss Milligan: a King-headed run to an empty row", 62, false, {}, {{CLUB, KING}, {HEART, QUEEN}}, true},
        {"nothing else", 62, false, {}, {{CLUB, QUEEN}}, false},
        {"Imperial Guards: any card", 486, false, {}, {{CLUB, QUEEN}}, true},
        {"Lexington Harp: any face-up group whose first card fits", 68, false, {{DIAMOND, 9}},
         {{CLUB, 8}, {SPADE, 3}, {HEART, KING}}, true},
        {"the first card decides", 68, false, {{DIAMOND, 9}}, {{HEART, 8}, {SPADE, 3}}, false},
        {"any group to an empty row", 68, false, {}, {{HEART, 8}, {SPADE, 3}}, true},
        {"Cone: the second Ace on the King", 412, true, {{CLUB, ACE}, {CLUB, 1}, {CLUB, 2}, {CLUB, 3}, {CLUB, 4},
                                                        {CLUB, 5}, {CLUB, 6}, {CLUB, 7}, {CLUB, 8}, {CLUB, 9},
                                                        {CLUB, 10}, {CLUB, 11}, {CLUB, KING}}, {{CLUB, ACE}}, true},
        {"Cone: a King onto an Ace", 412, false, {{HEART, ACE}}, {{CLUB, KING}}, true},
        {"Flamenco: the down foundation takes the Queen", 581, true, {}, {{CLUB, QUEEN}}, false},
        {"Locked Cards: any Ace starts a foundation", 718, true, {}, {{HEART, ACE}}, true},
        {"the first card fixes the suit", 718, true, {{SPADE, ACE}}, {{CLUB, 1}}, false},
        {"Topsy-Turvy Queens: any King starts", 725, true, {}, {{HEART, KING}}, true},
        {"then the Ace of its suit", 725, true, {{HEART, KING}}, {{HEART, ACE}}, true},
        {"not of another", 725, true, {{HEART, KING}}, {{SPADE, ACE}}, false},
        {"King's Secrets: no King to an empty row", 792, false, {}, {{HEART, KING}}, false},
        {"a Queen", 792, false, {}, {{HEART, QUEEN}}, true},
        {"Thirty: an Eight takes any Seven", 721, false, {{HEART, 7}}, {{CLUB, 6}}, true},
        {"a Seven takes nothing", 721, false, {{HEART, 6}}, {{CLUB, ACE}}, false},
        {"an Ace takes nothing", 721, false, {{HEART, ACE}}, {{CLUB, KING}}, false},
        {"an Ace starts an empty row", 721, false, {}, {{CLUB, ACE}}, true},
        {"the foundation's Ace takes its Seven", 721, true, {{CLUB, ACE}}, {{CLUB, 6}}, true},
        {"and no other", 721, true, {{CLUB, ACE}}, {{CLUB, 7}}, false},
        {"Ace of Hearts: the empty foundation takes only its Ace", 966, true, {}, {{SPADE, ACE}}, false},
        {"the Ace of Hearts", 966, true, {}, {{HEART, ACE}}, true},
        {"then a Two of any suit", 966, true, {{HEART, ACE}}, {{SPADE, 1}}, true},
        {"an Ace after a King", 966, true, {{HEART, ACE}, {CLUB, 1}, {CLUB, 2}, {CLUB, 3}, {CLUB, 4}, {CLUB, 5},
                                           {CLUB, 6}, {CLUB, 7}, {CLUB, 8}, {CLUB, 9}, {CLUB, 10}, {CLUB, 11},
                                           {CLUB, KING}}, {{CLUB, ACE}}, true},
        {"only a King to an empty row", 966, false, {}, {{CLUB, QUEEN}}, false},
        {"Bad Seven: the foundation's Ace takes its Seven", 120, true, {{CLUB, ACE}}, {{CLUB, 6}}, true},
        {"Steve: a run of one suit on any suit", 498, false, {{DIAMOND, 9}}, {{CLUB, 8}, {CLUB, 7}}, true},
        {"a card on any suit", 498, false, {{CLUB, 9}}, {{CLUB, 8}}, true},
    };
    // A new Bare game per case keeps the cards placed by one case from affecting the next.
    for (const Case& c : cases) {
        Bare b(c.id);
        Stack& to = c.foundation ? b.foundation(0) : b.row(1);
        b.place(to, c.under);
        b.place(b.row(0), c.moved);
        // Dealt::top takes the last moved.size() cards of row 0, that is, exactly the cards the
        // case placed, in order. The streamed game name and description identify a failing case.
        EXPECT_EQ(to.acceptsCards(&b.row(0), Dealt::top(b.row(0), c.moved.size())), c.accepts)
            << b.g().gameinfo.name << ": " << c.what;
    }
}

TEST(GypsyRules, WhatTheStacksGiveUp) {
    // Each case piles cards on the source stack and asks whether its top n cards may be picked up.
    // Here n is the whole group in the row cases and the top card alone in the foundation cases.
    struct Case {
        const char* what;
        int id;
        bool foundation;  // else row 0
        std::vector<C> cards;
        std::size_t n;
        bool moves;
    };
    const Case cases[] = {
        {"Nomad gives foundation cards back", 200, true, {{CLUB, ACE}, {CLUB, 1}}, 1, true},
        {"Miss Milligan does not", 62, true, {{CLUB, ACE}, {CLUB, 1}}, 1, false},
        {"nor Milligan Cell", 78, true, {{CLUB, ACE}, {CLUB, 1}}, 1, false},
        {"nor Milligan Harp", 217, true, {{CLUB, ACE}, {CLUB, 1}}, 1, false},
        {"nor Lexington Harp", 68, true, {{CLUB, ACE}, {CLUB, 1}}, 1, false},
        {"Lexington Harp moves any face-up group", 68, false, {{CLUB, 8}, {SPADE, 3}, {HEART, KING}}, 3, true},
        {"Thirty moves a run of one suit", 721, false, {{CLUB, 8}, {CLUB, 7}, {CLUB, 6}}, 3, true},
        {"not of two suits", 721, false, {{CLUB, 7}, {HEART, 6}}, 2, false},
        {"an Ace only alone", 721, false, {{CLUB, 6}, {CLUB, ACE}}, 2, false},
        {"Steve: no run of mixed suits", 498, false, {{CLUB, 8}, {HEART, 7}}, 2, false},
        {"a run of one suit", 498, false, {{CLUB, 8}, {CLUB, 7}}, 2, true},
    };
    // As in the accept table, each case uses its own fresh game.
    for (const Case& c : cases) {
        Bare b(c.id);
        Stack& from = c.foundation ? b.foundation(0) : b.row(0);
        b.place(from, c.cards);
        EXPECT_EQ(from.canMoveCards(Dealt::top(from, c.n)), c.moves) << b.g().gameinfo.name << ": " << c.what;
    }
}

TEST(GypsyRules, MissMilliganSetsARunAsideOnceTheTalonIsSpent) {
    // Miss Milligan's side stack is reached through reserve(), the game's one reserve.
    Bare b(62);
    Stack& reserve = b.reserve();
    // Row 0 holds a three-card alternating run. Rows 1 and 2 hold a Seven and an Eight as later
    // targets.
    b.place(b.row(0), {{CLUB, 9}, {HEART, 8}, {SPADE, 7}});
    b.place(b.row(1), {{DIAMOND, 7}});
    b.place(b.row(2), {{DIAMOND, 8}});
    // While the talon has cards, even a single card is refused.
    EXPECT_FALSE(reserve.acceptsCards(&b.row(0), Dealt::top(b.row(0), 1))) << "the talon still has cards";
    while (!b.talon().cards.empty()) b.row(5).addCard(b.talon().removeCard());
    // Once the talon is spent, a whole run of three is accepted at once.
    EXPECT_TRUE(reserve.acceptsCards(&b.row(0), Dealt::top(b.row(0), 3)));
    // Only two of the three cards are moved, so the reserve ends with rank 8 under rank 7 (a Nine
    // and an Eight).
    b.row(0).moveMove(2, reserve);
    // A reserve that already holds cards takes no more, even a single card.
    EXPECT_FALSE(reserve.acceptsCards(&b.row(1), Dealt::top(b.row(1), 1))) << "it holds cards";
    // Part of the run goes back onto a row.
    EXPECT_TRUE(reserve.canMoveCards(Dealt::top(reserve, 1)));
    // Its top card, rank 7 of Spades, fits onto rank 8 of Diamonds, so a run can come back from
    // the reserve in parts.
    EXPECT_TRUE(b.row(2).acceptsCards(&reserve, Dealt::top(reserve, 1)));
}

TEST(GypsyTalons, SanibelTurnsItsLastThreeCardsOnceEach) {
    GameManager gm;
    registerSanibelGames(gm);
    // Played drives the game through the app's full dealing path rather than the Dealt helper.
    gamestest::Played p(*gm.get(201));
    p.deal("123456");
    Game& g = *p.game;
    // After the deal only three cards wait in the talon, with one already turned to the waste.
    EXPECT_EQ(g.s.talon->cards.size(), 3u);
    EXPECT_EQ(g.s.waste->cards.size(), 1u);
    // Each of the three clicks turns a single card.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.s.talon->clickHandler(nullptr), 1);
    EXPECT_EQ(g.s.waste->cards.size(), 4u);
    // When the three are spent there is no second pass through the waste.
    EXPECT_FALSE(g.s.talon->canDealCards()) << "no redeal";
}

TEST(GypsyTalons, ConeDealsOnlyOverFullRowsButAlwaysItsLastFour) {
    // Cone's talon refuses to deal while any row is empty.
    Bare b(412);
    // Only row 0 gets a card here.
    b.place(b.row(0), {{CLUB, 5}});  // rows 1 to 6 stay empty
    EXPECT_FALSE(b.talon().canDealCards());
    EXPECT_EQ(b.talon().clickHandler(nullptr), 0);
    while (b.talon().cards.size() > 4) b.row(0).addCard(b.talon().removeCard());
    EXPECT_TRUE(b.talon().canDealCards());
    // The last four cards are dealt even over empty rows, one to each reserve rather than to the
    // rows.
    EXPECT_EQ(b.talon().clickHandler(nullptr), 4);
    for (Stack* r : b.g().s.reserves) EXPECT_EQ(r->cards.size(), 1u);
    EXPECT_FALSE(b.talon().canDealCards());
}

TEST(GypsyRules, SurprisesReserveOpensWhenTheTalonIsSpent) {
    // Surprise's reserve stays shut until its talon is spent.
    Bare b(463);
    Stack& reserve = b.reserve();
    b.place(b.row(0), {{CLUB, 5}, {CLUB, 7}, {HEART, 9}, {SPADE, 2}});
    // While talon cards remain, the reserve takes nothing.
    EXPECT_FALSE(reserve.acceptsCards(&b.row(0), Dealt::top(b.row(0), 1)));
    while (!b.talon().cards.empty()) b.row(5).addCard(b.talon().removeCard());
    // Even after the talon is gone, a two-card pick is refused.
    EXPECT_FALSE(reserve.acceptsCards(&b.row(0), Dealt::top(b.row(0), 2))) << "one card per move";
    // ASSERT stops the loop at the first refusal, so the moves after it do not run on a broken
    // state.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(reserve.acceptsCards(&b.row(0), Dealt::top(b.row(0), 1))) << i;
        b.row(0).moveMove(1, reserve);
    }
    // A fourth single card is refused.
    EXPECT_FALSE(reserve.acceptsCards(&b.row(0), Dealt::top(b.row(0), 1))) << "three at most";
    // Cards in the reserve can still be played out from there.
    EXPECT_TRUE(reserve.canMoveCards(Dealt::top(reserve, 1)));
}

TEST(GypsyTalons, TrapdoorDropsTheWaitingCardsOntoTheRowsWhateverTheyAre) {
    // The test empties the table but keeps the talon, so only the placed cards matter.
    Dealt d(580);
    d.clear();
    d.place(d.row(0), {{CLUB, 5}});
    // Its rank does not fit onto the Five, yet it still drops onto row 0.
    d.place(d.reserve(0), {{SPADE, KING}});  // does not fit the Five
    const std::size_t n = d.talon().cards.size();
    // The click reports nine moved cards while the talon loses eight. The extra one is the King
    // dropped from the first reserve, and the talon's eight refill the reserves, one card each.
    EXPECT_EQ(d.talon().clickHandler(nullptr), 9);
    EXPECT_EQ(d.row(0).cards.back()->rank, KING);
    EXPECT_EQ(d.talon().cards.size(), n - 8);
    for (Stack* r : d.g().s.reserves) EXPECT_EQ(r->cards.size(), 1u);
    // After the last deal the reserve cards stay to be played.
    while (d.talon().cards.size() > 8) d.row(7).addCard(d.talon().removeCard());
    d.talon().clickHandler(nullptr);
    EXPECT_TRUE(d.talon().cards.empty());
    EXPECT_EQ(d.talon().clickHandler(nullptr), 0);
    // After the last deal nothing drops, so the reserve card stays and can still be moved by hand.
    EXPECT_EQ(d.reserve(0).cards.size(), 1u);
    EXPECT_TRUE(d.reserve(0).canMoveCards(Dealt::top(d.reserve(0), 1)));
}

TEST(GypsyDeals, FlamencoStartsTheFoundationsWithTheFirstDecksAcesAndKings) {
    // Three seeds show the fixed start does not depend on the shuffle.
    for (const char* number : {"1", "31999", "123456"}) {
        Dealt d(581, number);
        for (int i = 0; i < 8; ++i) {
            ASSERT_EQ(d.foundation(i).cards.size(), 1u);
            const AbstractCard& c = *d.foundation(i).cards[0];
            // The starting cards come from deck 0, the first deck, never from the second copy.
            EXPECT_EQ(c.deck, 0);
            EXPECT_EQ(c.suit, i / 2);
            // Even slots hold the suit's Ace and odd slots its King, so suit i / 2 owns slots
            // 2*suit and 2*suit+1.
            EXPECT_EQ(c.rank, i % 2 == 0 ? ACE : KING);
        }
    }
}

TEST(GypsyRules, LeprechaunsReserveOpensWithTheFoundationBelowIt) {
    Dealt d(712);
    Stack& reserve = d.reserve(3);
    // The deal leaves reserve 3 with a face-down top card.
    ASSERT_FALSE(reserve.cards.back()->face_up);
    d.clear();
    // The third field of each card spec is false, which places the card face down.
    d.place(reserve, {{HEART, 4, false}, {HEART, 9, false}});
    // With foundation 3 empty, the reserve's top card may not be flipped.
    EXPECT_FALSE(reserve.canFlipCard());
    d.place(d.foundation(3), {{SPADE, ACE}});
    // One card on foundation 3, the foundation below the reserve, unlocks the flip.
    EXPECT_TRUE(reserve.canFlipCard());
    // Reserve 2 stays locked because its own foundation, 2, is still empty.
    EXPECT_FALSE(d.reserve(2).canFlipCard());
}

TEST(GypsyRules, LockedCardsReservesOpenWithACompleteFoundation) {
    Bare b(718);
    // The game has eight foundations but only seven reserves.
    EXPECT_EQ(b.g().s.reserves.size(), 7u) << "the eighth foundation has none";
    b.place(b.reserve(0), {{HEART, 4, false}});
    // The built run is reversed before being placed, so the foundation receives Ace up through
    // Queen, twelve cards, with the Queen on top.
    std::vector<C> suit = Bare::run(CLUB, QUEEN, ACE);
    std::reverse(suit.begin(), suit.end());
    b.place(b.foundation(0), suit);
    // Twelve cards are not yet a complete suit.
    EXPECT_FALSE(b.reserve(0).canFlipCard()) << "twelve cards";
    b.place(b.foundation(0), {{CLUB, KING}});
    // Adding the King completes thirteen, and that opens the reserve.
    EXPECT_TRUE(b.reserve(0).canFlipCard());
}

TEST(GypsyTalons, LockedCardsTurnsTheWasteTwice) {
    Dealt d(718);
    int turns = 0;
    // The loop clicks until dealing is impossible. A click made while the talon is empty is a turn
    // of the waste back into the talon.
    while (d.talon().canDealCards()) {
        if (d.talon().cards.empty()) ++turns;
        d.talon().clickHandler(nullptr);
    }
    EXPECT_EQ(turns, 2);
    // The round counter starts at 1 and rises once per turn, so two turns leave 3.
    EXPECT_EQ(d.talon().round, 3);
}

TEST(GypsyTalons, BadSevenGathersAndDealsItsRowsOnce) {
    GameManager gm;
    registerDieBoeseSiebenGames(gm);
    gamestest::Played p(*gm.get(120));
    // Every dialog the app opens during this game receives the cancelled answer, so no prompt
    // blocks the scripted play.
    p.app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
    p.deal("123456");
    Game& g = *p.game;
    TalonStack& t = *g.s.talon;
    while (!t.cards.empty()) t.clickHandler(nullptr);
    int on_rows = 0;
    for (Stack* r : g.s.rows) on_rows += static_cast<int>(r->cards.size());
    // The table is dumped before the redeal so that undo can be compared against it in full.
    const std::string before = gamestest::tableDump(g);
    ASSERT_TRUE(t.canDealCards());
    // The redeal gathers the cards lying on the rows and deals them again, reporting exactly as
    // many cards as the rows held.
    EXPECT_EQ(t.clickHandler(nullptr), on_rows);
    // After one gathering the round is 2, and the talon is empty again.
    EXPECT_EQ(t.round, 2);
    EXPECT_TRUE(t.cards.empty());
    // The last row of the redeal lies face up on every row that got one.
    for (Stack* r : g.s.rows)
        if (!r->cards.empty()) {
            EXPECT_TRUE(r->cards.back()->face_up);
        }
    // After that single redeal no further dealing is possible.
    EXPECT_FALSE(t.canDealCards());
    EXPECT_EQ(t.clickHandler(nullptr), 0);
    // Undo of the redeal must restore every row card by card, as the textual dump shows.
    g.undo();
    EXPECT_EQ(gamestest::tableDump(g), before);
}

TEST(GypsyRules, GiantGivesFoundationCardsBackOnlyAfterTheLastDeal) {
    Dealt d(65);
    // Two Clubs cards are placed on the first foundation, and the top one, rank 1, is the card
    // tested.
    d.place(d.foundation(0), {{CLUB, ACE}, {CLUB, 1}});
    const CardList two{d.foundation(0).cards.back()};
    // While the talon still has cards, foundation cards stay put.
    EXPECT_FALSE(d.foundation(0).canMoveCards(two));
    while (!d.talon().cards.empty()) d.talon().clickHandler(nullptr);
    // After the last deal the Two may leave the foundation.
    EXPECT_TRUE(d.foundation(0).canMoveCards(two));
}

// ------------------------------------------------------------ the demo

// Not a test: the demo's win rate on 50 deals of each game (GYPSY_DEMO_IDS
// limits the games), for the family's closing note.
TEST(GypsyFamily, DISABLED_DemoWinRates) {
    // When the variable is not set, familyIds supplies the default list: every game id the
    // family's three registrars add.
    gamestest::printDemoWinRates(gamestest::demoIds(
        "GYPSY_DEMO_IDS", gamestest::familyIds({registerGypsyGames, registerSanibelGames, registerDieBoeseSiebenGames})));
}

}  // namespace
}  // namespace test_gypsy
}  // namespace tavro
