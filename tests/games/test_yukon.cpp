// The Yukon family on the headless front end: its registrations, the deals
// and tables that differ from the base, and what its rows join and move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/paths.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"

namespace tavro {
class GameManager;
void registerYukonGames(GameManager& gm);
}  // namespace tavro
#include "games_test_util.h"

namespace tavro {
namespace test_yukon {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using gamestest::expectRegistrations;
using testing_cards::C;

// Rows follow the same layout as in the other families: the trailing 2 gives Grandfather two
// redeals, -1 lets Tasmanian Patience turn the waste without limit, and 1 gives Canberra one turn,
// as the talon tests below check. Games typed GT_SPIDER register here too.
TEST(YukonFamily, RegistersItsGames) {
    using namespace GI;
    expectRegistrations(registerYukonGames, {
        {19, "Yukon", "Yukon", GT_YUKON, 1, SL_BALANCED, {}},
        {20, "Russian Solitaire", "RussianSolitaire", GT_YUKON, 1, SL_BALANCED, {}},
        {27, "Odessa", "Odessa", GT_YUKON, 1, SL_BALANCED, {}},
        {186, "Alaska", "Alaska", GT_YUKON, 1, SL_BALANCED, {}},
        {271, "Double Yukon", "DoubleYukon", GT_YUKON, 2, SL_BALANCED, {}},
        {272, "Triple Yukon", "TripleYukon", GT_YUKON, 3, SL_BALANCED, {}},
        {339, "Moosehide", "Moosehide", GT_YUKON, 1, SL_MOSTLY_SKILL, {}},
        {387, "Roslin", "Roslin", GT_YUKON, 1, SL_MOSTLY_SKILL, {"Roslyn"}},
        {466, "Double Russian Solitaire", "DoubleRussianSolitaire", GT_YUKON, 2, SL_BALANCED, {}},
        {488, "Triple Russian Solitaire", "TripleRussianSolitaire", GT_YUKON, 3, SL_BALANCED, {}},
        {603, "Brisbane", "Brisbane", GT_YUKON, 1, SL_BALANCED, {}},
        {826, "Yukonic Plague", "YukonicPlague", GT_YUKON, 1, SL_BALANCED, {}},
        {925, "Yukon Cells", "YukonCells", GT_YUKON, 1, SL_BALANCED, {}},
        {936, "Yukon Kings", "YukonKings", GT_YUKON, 1, SL_BALANCED, {}},
        {942, "Quadruple Yukon", "QuadrupleYukon", GT_YUKON, 4, SL_BALANCED, {}},
        {964, "Russian Cell", "RussianCell", GT_YUKON, 1, SL_BALANCED, {}},
        {278, "Tvete's Grandfather", "Grandfather", GT_YUKON, 1, SL_BALANCED, {}, 2},
        {187, "Chinese Discipline", "ChineseDiscipline", GT_YUKON | GT_XORIGINAL, 1, SL_BALANCED, {}},
        {188, "Chinese Solitaire", "ChineseSolitaire", GT_YUKON | GT_XORIGINAL, 1, SL_BALANCED, {}},
        {189, "Queenie", "Queenie", GT_YUKON | GT_XORIGINAL, 1, SL_BALANCED, {}},
        {190, "Rushdike", "Rushdike", GT_YUKON | GT_XORIGINAL, 1, SL_BALANCED, {}},
        {191, "Russian Point", "RussianPoint", GT_YUKON | GT_XORIGINAL, 1, SL_BALANCED, {}},
        {192, "Abacus", "Abacus", GT_YUKON | GT_XORIGINAL, 1, SL_BALANCED, {}},
        {447, "Australian Patience", "AustralianPatience", GT_YUKON, 1, SL_BALANCED, {"Outback Patience"}},
        {450, "Raw Prawn", "RawPrawn", GT_YUKON, 1, SL_BALANCED, {}},
        {456, "Bim Bom", "BimBom", GT_YUKON | GT_ORIGINAL, 2, SL_BALANCED, {}},
        {492, "Geoffrey", "Geoffrey", GT_YUKON, 1, SL_MOSTLY_SKILL, {}},
        {525, "Queensland", "Queensland", GT_YUKON, 1, SL_BALANCED, {}},
        {857, "Tasmanian Patience", "TasmanianPatience", GT_YUKON, 1, SL_BALANCED, {}, -1},
        {914, "Canberra", "Canberra", GT_YUKON, 1, SL_BALANCED, {}, 1},
        {284, "Ten Across", "TenAcross", GT_YUKON, 1, SL_MOSTLY_SKILL, {}},
        {285, "Panopticon", "Panopticon", GT_YUKON | GT_ORIGINAL, 1, SL_MOSTLY_SKILL, {}},
        {530, "Russian Spider", "RussianSpider", GT_SPIDER, 1, SL_BALANCED, {"Ukrainian Solitaire"}},
        {531, "Double Russian Spider", "DoubleRussianSpider", GT_SPIDER | GT_ORIGINAL, 2, SL_BALANCED, {}},
        {707, "Hawaiian", "Hawaiian", GT_YUKON | GT_ORIGINAL, 2, SL_BALANCED, {}},
        {732, "Wave", "Wave", GT_YUKON | GT_ORIGINAL, 2, SL_BALANCED, {}},
        {897, "Kiev", "Kiev", GT_SPIDER, 1, SL_BALANCED, {"Kyiv"}},
        {919, "Dnieper", "Dnieper", GT_SPIDER, 1, SL_BALANCED, {"Dnipro"}},
        {963, "Sevastopol", "Sevastopol", GT_SPIDER, 1, SL_BALANCED, {}},
    });
}

TEST(YukonFamily, EveryGameHasItsRulesPage) {
    gamestest::expectRulesPages({registerYukonGames});
}

// Each case lays `under` on row 1 and `moved` on row 0, then needs both row 0 to let the top
// moved.size() cards go and row 1 to take them, so a refusal from either side gives false.
TEST(YukonRules, WhatTheRowsAccept) {
    struct Case {
        const char* what;
        int id;
        std::vector<C> under;  // on row 1
        std::vector<C> moved;  // from row 0
        bool accepts;
    };
    // Ranks count from the Ace at 0, so rank 6 is the Seven and rank 5 the Six. In the first case
    // only the bottom card of the group, the Club Six, has to fit the Heart Seven; the King and
    // Two above it lie out of order.
    const Case cases[] = {
        {"a black Six on a red Seven, whatever lies above it", 19, {{HEART, 6}},
         {{CLUB, 5}, {DIAMOND, KING}, {SPADE, 1}}, true},
        {"not on a black Seven", 19, {{SPADE, 6}}, {{CLUB, 5}}, false},
        {"only a King to an empty row", 19, {}, {{CLUB, QUEEN}}, false},
        {"a King does", 19, {}, {{CLUB, KING}, {HEART, 3}}, true},
        {"Brisbane: any group to an empty row", 603, {}, {{CLUB, QUEEN}, {HEART, 3}}, true},
        {"Brisbane: down in any suit", 603, {{CLUB, 6}}, {{CLUB, 5}}, true},
        {"Russian Solitaire: no red Six on a red Seven of another suit", 20, {{HEART, 6}}, {{DIAMOND, 5}}, false},
        {"Russian Solitaire: by suit", 20, {{HEART, 6}}, {{HEART, 5}}, true},
        {"Moosehide: another suit", 339, {{DIAMOND, 6}}, {{HEART, 5}}, true},
        {"Moosehide: not the same suit", 339, {{HEART, 6}}, {{HEART, 5}}, false},
        {"Alaska: down by suit", 186, {{SPADE, 6}}, {{SPADE, 5}}, true},
        {"Alaska: up by suit", 186, {{SPADE, 4}}, {{SPADE, 5}}, true},
        {"Alaska: not across suits", 186, {{CLUB, 4}}, {{SPADE, 5}}, false},
        {"Roslin: up across colours", 387, {{HEART, 4}}, {{SPADE, 5}}, true},
        {"Roslin: down across colours", 387, {{HEART, 6}}, {{SPADE, 5}}, true},
        {"Roslin: not in one colour", 387, {{CLUB, 6}}, {{SPADE, 5}}, false},
        {"Dnieper: a King onto an Ace of its suit", 919, {{HEART, ACE}}, {{HEART, KING}}, true},
        {"Kiev: not", 897, {{HEART, ACE}}, {{HEART, KING}}, false},
        {"Kiev: any group to an empty row", 897, {}, {{HEART, 8}}, true},
        {"Russian Spider: only a King to an empty row", 530, {}, {{HEART, 8}}, false},
        {"Hawaiian: any group to an empty row", 707, {}, {{HEART, 8}, {CLUB, 3}}, true},
        {"Abacus: Hearts step down by three", 192, {{HEART, 8}}, {{HEART, 5}}, true},
        {"not by one", 192, {{HEART, 8}}, {{HEART, 7}}, false},
        {"Abacus: any group to an empty row", 192, {}, {{HEART, 8}}, true},
        {"Raw Prawn: any group to an empty row", 450, {}, {{HEART, 8}, {CLUB, 2}}, true},
        {"Australian Patience: only a King", 447, {}, {{HEART, 8}}, false},
        {"Bim Bom: any group to an empty row", 456, {}, {{HEART, 8}}, true},
    };
    for (const Case& c : cases) {
        Bare b(c.id);
        b.place(b.row(1), c.under);
        b.place(b.row(0), c.moved);
        // The last moved.size() cards of row 0, which is the whole group just placed.
        const CardList pile = Dealt::top(b.row(0), c.moved.size());
        EXPECT_EQ(b.row(0).canMoveCards(pile) && b.row(1).acceptsCards(&b.row(0), pile), c.accepts)
            << b.g().gameinfo.name << ": " << c.what;
    }
}

TEST(YukonRules, OnlyFaceUpCardsMoveAndFoundationsKeepTheirs) {
    Bare b(19);
    // The false marks the middle Heart as face down, which stops the three-card group while the
    // open top card alone may move.
    b.place(b.row(0), {{CLUB, 5}, {HEART, 9, false}, {SPADE, 3}});
    EXPECT_FALSE(b.row(0).canMoveCards(Dealt::top(b.row(0), 3)));
    EXPECT_TRUE(b.row(0).canMoveCards(Dealt::top(b.row(0), 1)));
    // Yukon, Double Yukon and Yukon Cells: a card on a foundation cannot be moved off.
    for (const int id : {19, 271, 925}) {
        Bare f(id);
        f.place(f.foundation(0), {{CLUB, ACE}});
        EXPECT_FALSE(f.foundation(0).canMoveCards(Dealt::top(f.foundation(0), 1))) << f.g().gameinfo.name;
    }
}

TEST(YukonRules, YukonKingsIsWonWithCompleteAlternateRuns) {
    Bare b(936);
    EXPECT_FALSE(b.g().isGameWon());
    // suits[r][rank % 2] alternates each run's suit by rank parity, so row 0 runs Club King, Heart
    // Queen and so on down to the Club Ace.
    const int suits[4][2] = {{CLUB, HEART}, {SPADE, DIAMOND}, {HEART, CLUB}, {DIAMOND, SPADE}};
    for (int r = 0; r < 4; ++r) {
        std::vector<C> run;
        for (int rank = KING; rank >= ACE; --rank) run.push_back({suits[r][rank % 2], rank});
        b.place(b.row(r), run);
    }
    // Yukon Kings is won with four complete runs while its other three rows are empty.
    EXPECT_TRUE(b.g().isGameWon()) << "four runs, three empty rows";
    // Row 3's Diamond Ace goes onto row 0's Club Ace, leaving one run a card too long and another
    // a card short.
    b.row(0).addCard(b.row(3).removeCard());
    EXPECT_FALSE(b.g().isGameWon()) << "a run with a card too many";
}

TEST(YukonRules, CellsAndThePlagueReserve) {
    Bare b(925);
    // Yukon Cells has two cells, each taking a single card and refusing a group of two.
    ASSERT_EQ(b.g().s.reserves.size(), 2u);
    b.place(b.row(0), {{CLUB, 5}, {HEART, 4}});
    EXPECT_TRUE(b.reserve(0).acceptsCards(&b.row(0), Dealt::top(b.row(0), 1)));
    EXPECT_FALSE(b.reserve(0).acceptsCards(&b.row(0), Dealt::top(b.row(0), 2)));
    Dealt p(826);
    Stack& plague = p.reserve(0);
    // The Plague's reserve is dealt 13 open cards, plays only its top and takes nothing from a
    // row.
    ASSERT_EQ(plague.cards.size(), 13u);
    EXPECT_TRUE(cardsFaceUp(plague.cards));
    EXPECT_TRUE(plague.canMoveCards(Dealt::top(plague, 1)));
    EXPECT_FALSE(plague.canMoveCards(Dealt::top(plague, 2)));
    EXPECT_FALSE(plague.acceptsCards(&p.row(0), Dealt::top(p.row(0), 1)));
}

// Built both ways, a pile lying a rank up may move to lie a rank down, and
// not back: the hint finds moves without letting the demo shuttle.
TEST(YukonRules, UpOrDownRowsGetMovesThatCannotShuttle) {
    for (const int id : {186, 387}) {
        Bare b(id);
        // Diamond for Alaska keeps one suit; Spade for Roslin alternates colour with the Diamond
        // Ten.
        const int other = id == 186 ? DIAMOND : SPADE;  // Alaska by suit, Roslin by colour
        b.place(b.row(0), {{other, 8}, {DIAMOND, 9}});  // the Ten lies a rank up
        b.place(b.row(1), {{other, JACK}});
        // The level 1 hints must include moving the Ten from row 0 onto the Jack on row 1.
        const auto hints = b.g().getHints(1);
        ASSERT_TRUE(hints);
        const auto has = [&](const Stack& from, const Stack& to) {
            return std::any_of(hints->begin(), hints->end(),
                               [&](const Hint& h) { return h.from_stack == &from && h.to_stack == &to; });
        };
        EXPECT_TRUE(has(b.row(0), b.row(1))) << b.g().gameinfo.name << ": up to down";
        // After the move the Ten lies a rank down on the Jack, and no hint may offer it back onto
        // the Nine.
        b.row(0).moveMove(1, b.row(1));
        const auto after = b.g().getHints(1);
        EXPECT_FALSE(std::any_of(after->begin(), after->end(), [&](const Hint& h) {
            return h.from_stack == &b.row(1) && h.to_stack == &b.row(0);
        })) << b.g().gameinfo.name << ": not back";
    }
}

TEST(YukonRules, AbacusFoundationsStepBySuit) {
    struct Case {
        std::vector<C> under;
        C moved;
        bool accepts;
    };
    // Foundation 1 holds Spades, which step by two from the Two: Two, Four and on to the Queen,
    // where 11 + 2 wraps to 0, the Ace. An empty foundation refuses even that Ace.
    const Case cases[] = {
        {{{SPADE, 1}}, {SPADE, 3}, true},   // the Two, then the Four
        {{{SPADE, 1}}, {SPADE, 2}, false},  // not the Three
        {{{SPADE, 1}, {SPADE, 3}, {SPADE, 5}, {SPADE, 7}, {SPADE, 9}, {SPADE, QUEEN}}, {SPADE, ACE}, true},
        {{}, {SPADE, ACE}, false},          // Spades start with the Two
    };
    for (const Case& c : cases) {
        Bare b(192);
        b.place(b.foundation(1), c.under);
        b.place(b.row(0), {c.moved});
        EXPECT_EQ(b.foundation(1).acceptsCards(&b.row(0), Dealt::top(b.row(0), 1)), c.accepts) << c.under.size();
    }
    // The deal starts every foundation with its base card.
    Dealt d(192);
    // Foundation k starts with the card of suit k and rank k, so each suit's base lies one rank
    // above the one before.
    for (int suit = 0; suit < 4; ++suit) {
        ASSERT_EQ(d.foundation(suit).cards.size(), 1u);
        EXPECT_EQ(d.foundation(suit).cards[0]->rank, suit);
        EXPECT_EQ(d.foundation(suit).cards[0]->suit, suit);
    }
}

TEST(YukonTalons, GrandfatherDealsTheRowsAgainTwice) {
    // Grandfather's deal leaves the talon empty; a Club Ace is put home by hand before the redeal.
    Dealt d(278);
    TalonStack& t = d.talon();
    EXPECT_TRUE(t.cards.empty());
    d.place(d.foundation(0), {{CLUB, ACE}});
    const std::string before = gamestest::tableDump(d.g());
    ASSERT_TRUE(t.canDealCards());
    // The click gathers the 51 cards outside the foundation and deals them again, moving the talon
    // to round 2.
    EXPECT_EQ(t.clickHandler(nullptr), 51);
    EXPECT_EQ(t.round, 2);
    EXPECT_EQ(d.foundation(0).cards.size(), 1u) << "the foundations stay";
    // The covered cards per row after the redeal: 0, 2, 4, 6 rising, then 5, 3, 1 falling.
    const std::vector<int> down = {0, 2, 4, 6, 5, 3, 1};
    int dealt = 0;
    for (int i = 0; i < 7; ++i) {
        const Stack& r = d.row(i);
        dealt += static_cast<int>(r.cards.size());
        EXPECT_EQ(std::count_if(r.cards.begin(), r.cards.end(), [](const AbstractCard* c) { return !c->face_up; }),
                  down[static_cast<std::size_t>(i)]) << "row " << i;
    }
    EXPECT_EQ(dealt, 51);  // the last row short of the one card at home
    // Undo must restore the table exactly, as compared through its text dump; redo brings the
    // redeal back for the last one.
    d.g().undo();
    EXPECT_EQ(gamestest::tableDump(d.g()), before);
    d.g().redo();
    // The second redeal reaches round 3, after which no more dealing is allowed, matching the two
    // redeals of its registration.
    t.clickHandler(nullptr);
    EXPECT_EQ(t.round, 3);
    EXPECT_FALSE(t.canDealCards());
}

TEST(YukonTalons, FewTalonCardsAndWasteRounds) {
    Dealt chinese(187);
    // Chinese Discipline's talon deals 3 cards once, then has nothing left to deal.
    EXPECT_EQ(chinese.talon().clickHandler(nullptr), 3);
    EXPECT_EQ(chinese.talon().clickHandler(nullptr), 0);
    // Waste turns: Australian Patience none, Canberra one, Tasmanian Patience any.
    for (const auto& [id, turns] : std::vector<std::pair<int, int>>{{447, 0}, {914, 1}, {857, 5}}) {
        Dealt d(id);
        int done = 0;
        while (d.talon().canDealCards() && done < 5) {
            if (d.talon().cards.empty()) ++done;
            d.talon().clickHandler(nullptr);
        }
        EXPECT_EQ(done, turns) << d.g().gameinfo.name;
    }
    Dealt tas(857);
    // Tasmanian Patience starts with three cards on the waste and deals three per click.
    EXPECT_EQ(tas.waste().cards.size(), 3u);
    EXPECT_EQ(tas.talon().clickHandler(nullptr), 3);
}

// A row of Bare with a King-to-Ace run of `suits` (one suit, or two in turn) on a covered card.
void placeRun(Bare& b, int row, std::vector<int> suits, int low = ACE) {
    // The face-down Diamond Five keeps a card under the run, so a row whose run has gone home
    // still holds one card.
    b.place(b.row(row), {{DIAMOND, 4, false}});
    std::vector<C> run;
    // suits[r % size] picks the suit from the rank: one suit for every card, or with two, suits[0]
    // on even ranks including the King and Ace. With low = 1 the run stops at the Two, 12 cards.
    for (int r = KING; r >= low; --r) run.push_back({suits[static_cast<std::size_t>(r) % suits.size()], r});
    b.place(b.row(row), run);
}

TEST(YukonRuns, RussianSpiderDropsOnlyACompleteRunOfOneSuit) {
    struct Case {
        std::vector<int> suits;
        int low;
        bool drops;
    };
    // A one-suit run drops; a two-suit run, or one that stops short of the Ace, does not.
    const Case cases[] = {{{SPADE}, ACE, true}, {{SPADE, HEART}, ACE, false}, {{SPADE}, 1, false}};
    for (const Case& c : cases) {
        Bare b(530);
        placeRun(b, 2, c.suits, c.low);
        // canDropCards gives the target stack and the card count, with a null target when nothing
        // drops.
        const auto [to, n] = b.row(2).canDropCards(b.g().s.foundations);
        EXPECT_EQ(to != nullptr, c.drops) << c.suits.size() << " suits down to " << c.low;
        if (!to) continue;
        EXPECT_EQ(n, 13);
        // A double-click sends all 13 cards to foundation 0 and leaves the covered card behind.
        b.row(2).doubleclickHandler(nullptr);
        EXPECT_EQ(b.foundation(0).cards.size(), 13u);
        EXPECT_EQ(b.row(2).cards.size(), 1u);
    }
    Bare b(530);
    b.place(b.row(0), {{CLUB, KING}});
    // A lone King is not a run, so the foundation refuses it.
    EXPECT_FALSE(b.foundation(0).acceptsCards(&b.row(0), Dealt::top(b.row(0), 1))) << "a single card";
}

TEST(YukonRuns, TenAcrossSendsARunHomeToItsSuitOnlyAndItsHintsOfferIt) {
    Bare b(284);
    placeRun(b, 3, {SPADE});
    const CardList run = Dealt::top(b.row(3), 13);
    // Only the foundation whose cap.suit is SPADE accepts the whole Spade run.
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(b.foundation(f).acceptsCards(&b.row(3), run), b.foundation(f).cap.suit == SPADE) << f;
    // The rows do not drop the run by themselves; the hint moves it.
    for (const int level : {0, 1, 2}) {
        // At each hint level, the first hint is the 13-card move from row 3 to the Spade
        // foundation.
        const auto hints = b.g().getHints(level);
        ASSERT_TRUE(hints && !hints->empty()) << level;
        const Hint& h = hints->front();
        EXPECT_EQ(h.from_stack, &b.row(3)) << level;
        EXPECT_EQ(h.ncards, 13) << level;
        EXPECT_EQ(h.to_stack->cap.suit, SPADE) << level;
    }
    // So does the demo.
    b.g().startDemo(0);
    // The demo gets at most five idle steps, stopping early if it ends, and must have sent the 13
    // cards home by then.
    for (int step = 0; step < 5 && b.g().demo; ++step) b.app.loop.runIdle();
    b.g().stopDemo();
    int home = 0;
    for (Stack* f : b.g().s.foundations) home += static_cast<int>(f->cards.size());
    EXPECT_EQ(home, 13);
}

TEST(YukonRuns, PanopticonGivesFoundationCardsBackTenAcrossDoesNot) {
    Bare p(285);
    // In Panopticon the Club Two on top of a foundation can be taken back.
    p.place(p.foundation(0), {{CLUB, ACE}, {CLUB, 1}});
    EXPECT_TRUE(p.foundation(0).canMoveCards(Dealt::top(p.foundation(0), 1)));
    Bare t(284);
    placeRun(t, 0, {CLUB});
    // In Ten Across a run sent home cannot be taken back off.
    t.row(0).moveMove(13, t.foundation(0));
    EXPECT_FALSE(t.foundation(0).canMoveCards(Dealt::top(t.foundation(0), 1)));
}

TEST(YukonRules, HawaiiansReservePlaysFromTheTopAndTakesNothing) {
    Dealt d(707);
    Stack& reserve = d.reserve();
    // Hawaiian's reserve holds 54 cards after the deal, plays only its top and takes nothing.
    ASSERT_EQ(reserve.cards.size(), 54u);
    EXPECT_TRUE(reserve.canMoveCards(Dealt::top(reserve, 1)));
    EXPECT_FALSE(reserve.canMoveCards(Dealt::top(reserve, 2)));
    EXPECT_FALSE(reserve.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1)));
}

TEST(YukonTalons, WaveDealsACoveredAndAnOpenCardToEveryRow) {
    Dealt d(732);
    // Each of five clicks deals 16 cards, two to each of the eight rows, the first face down and
    // the second face up; after the fifth the talon is empty.
    for (int click = 1; click <= 5; ++click) {
        std::vector<std::size_t> before;
        for (Stack* r : d.g().s.rows) before.push_back(r->cards.size());
        EXPECT_EQ(d.talon().clickHandler(nullptr), 16) << click;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const Stack& r = d.row(static_cast<int>(i));
            ASSERT_EQ(r.cards.size(), before[i] + 2);
            EXPECT_FALSE(r.cards[before[i]]->face_up);
            EXPECT_TRUE(r.cards.back()->face_up);
        }
    }
    EXPECT_TRUE(d.talon().cards.empty());
    // Wave's rows show their piles; the other games here have none to show.
    EXPECT_FALSE(d.g().getHighlightPilesStacks().empty());
    EXPECT_TRUE(Dealt(284).g().getHighlightPilesStacks().empty());
    EXPECT_TRUE(Dealt(707).g().getHighlightPilesStacks().empty());
}

// Not a test: the demo's win rate on 50 deals of each game (YUKON_DEMO_IDS
// limits the games), for the family's closing note.
TEST(YukonFamily, DISABLED_DemoWinRates) {
    gamestest::printDemoWinRates(gamestest::demoIds("YUKON_DEMO_IDS", gamestest::familyIds({registerYukonGames})));
}

}  // namespace
}  // namespace test_yukon
}  // namespace tavro
