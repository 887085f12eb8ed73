// The Forty Thieves family on the headless front end: its registrations, the
// table of the base game, the knobs (refilled rows, foundations that keep
// their cards, rows of other kinds), and the games with deals or rows of
// their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/paths.h"
#include "../support/tempdir.h"
#include "engine/core/errors.h"
#include "engine/view/layout.h"
#include "engine/core/console.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "games_test_util.h"

namespace tavro {
// Checks the Forty Thieves, Diplomat, Demons and Thieves and Curds and Whey families through the
// shared test helpers: the registration tables, the Forty Thieves table layout, and then, game by
// game, what rows and foundations accept, how emptied rows refill, how talons deal and when a game
// counts as won. Dealt builds a game with a real deal, and some tests pass it a deal number. Bare
// gives a game whose rows and foundations each test lays out with place(), so a rule is probed
// with exactly the cards named. Each case builds its own game, so no case sees cards left by
// another. Ranks count from ACE, so rank 1 is the Two and rank 9 the Ten, as the cases and their
// comments use them.
void registerFortyThievesGames(GameManager& gm);
void registerDiplomatGames(GameManager& gm);
void registerDemonsAndThievesGames(GameManager& gm);
void registerCurdsAndWheyGames(GameManager& gm);

namespace test_fortythieves {
namespace {

using gamestest::Dealt;
using testing_cards::C;

using gamestest::Registration;

// The catalogue lists a game's other names in its own order.
void expectRegistrations(void (*registerFamily)(GameManager&), const std::vector<Registration>& table) {
    // All four family tables go through this wrapper, so every one is checked with the same table
    // flags and the same trailing switch.
    gamestest::expectRegistrations(registerFamily, table, gamestest::kTableFlags, true);
}

using gamestest::expectRulesPages;

// Each row gives, in order: game id, display name, the name without spaces, game type bits, a
// count (3 for Sixty Thieves, 4 for Eighty Thieves), skill level, other names in catalogue order,
// and a last value that is UNLIMITED_REDEALS for Unlimited and Triple Interchange.
TEST(FortyThievesFamily, RegistersItsGames) {
    using namespace GI;
    // Short aliases keep each row on one line. Most games are plain FT. Some add GT_ORIGINAL,
    // GT_XORIGINAL or GT_STRIPPED with |, and Double Gold Mine is registered as GT_NUMERICA
    // instead.
    constexpr int FT = GT_FORTY_THIEVES;
    constexpr int MS = SL_MOSTLY_SKILL, B = SL_BALANCED;
    expectRegistrations(registerFortyThievesGames,
                        {
                            {13,
                             "Forty Thieves",
                             "FortyThieves",
                             FT,
                             2,
                             MS,
                             {"Napoleon at St. Helena", "Le Cadran", "Roosevelt at San Juan"},
                             0},
                            {80, "Busy Aces", "BusyAces", FT, 2, B, {}, 0},
                            {228, "Limited", "Limited", FT, 2, MS, {}, 0},
                            {110, "Courtyard", "Courtyard", FT, 2, B, {}, 0},
                            {505, "Big Courtyard", "BigCourtyard", FT | GT_ORIGINAL, 3, B, {}, 0},
                            {506, "Express", "Express", FT | GT_ORIGINAL, 3, MS, {}, 0},
                            {514, "Carnation", "Carnation", FT | GT_ORIGINAL, 4, MS, {}, 0},
                            {79, "Waning Moon", "WaningMoon", FT, 2, MS, {}, 0},
                            {125, "Lucas", "Lucas", FT, 2, MS, {}, 0},
                            {940, "Thirty-Nine Steps", "ThirtyNineSteps", FT, 2, MS, {}, 0},
                            {295, "Napoleon's Square", "NapoleonsSquare", FT, 2, B, {}, 0},
                            {462, "Josephine", "Josephine", FT, 2, MS, {"Forty Bandits"}, 0},
                            {493, "Marie Rose", "MarieRose", FT, 3, MS, {}, 0},
                            {848, "Malmaison", "Malmaison", FT, 4, MS, {}, 0},
                            {683, "Famous Fifty", "FamousFifty", FT, 2, MS, {}, 0},
                            {775, "Sixty Thieves", "SixtyThieves", FT, 3, MS, {}, 0},
                            {776, "Eighty Thieves", "EightyThieves", FT, 4, MS, {}, 0},
                            {196, "Corona", "Corona", FT, 2, B, {"Round Dozen"}, 0},
                            {23, "Forty and Eight", "FortyAndEight", FT, 2, MS, {}, 1},
                            {115, "Little Forty", "LittleForty", FT, 2, B, {}, 3},
                            {76, "Streets", "Streets", FT, 2, MS, {}, 0},
                            {73, "Maria", "Maria", FT, 2, B, {"Maria Luisa", "Thirty-Six Card Tableau"}, 0},
                            {588, "Roosevelt", "Roosevelt", FT, 2, MS, {}, 0},
                            {70, "Number Ten", "NumberTen", FT, 2, B, {}, 0},
                            {504, "Number Twelve", "NumberTwelve", FT | GT_ORIGINAL, 3, B, {}, 0},
                            {71, "Rank and File", "RankAndFile", FT, 2, B, {"Dress Parade"}, 0},
                            {310, "Emperor", "Emperor", FT, 2, B, {"Deauville"}, 0},
                            {197, "Triple Line", "TripleLine", FT | GT_XORIGINAL, 2, B, {}, 1},
                            {503, "Big Streets", "BigStreets", FT | GT_ORIGINAL, 3, MS, {}, 0},
                            {765, "Foothold", "Foothold", FT | GT_ORIGINAL, 2, MS, {}, 0},
                            {69, "Indian", "Indian", FT, 2, B, {}, 0},
                            {74, "Midshipman", "Midshipman", FT, 2, B, {}, 0},
                            {332, "Mumbai", "Mumbai", FT, 3, MS, {}, 0},
                            {198, "Napoleon's Exile", "NapoleonsExile", FT | GT_XORIGINAL, 2, B, {}, 0},
                            {131, "Double Rail", "DoubleRail", FT, 2, B, {}, 0},
                            {199, "Single Rail", "SingleRail", FT, 1, SL_MOSTLY_LUCK, {"Auxiliary Sequences"}, 0},
                            {818, "Triple Rail", "TripleRail", FT, 3, B, {}, 0},
                            {528, "Final Battle", "FinalBattle", FT, 2, B, {}, 0},
                            {910, "Napoleon's Shoulder", "NapoleonsShoulder", FT, 2, B, {}, 0},
                            {411, "Carre Napoleon", "CarreNapoleon", FT, 2, MS, {}, 0},
                            {529, "San Juan Hill", "SanJuanHill", FT, 2, B, {"Kettle Hill"}, 0},
                            {109, "Deuces", "Deuces", FT, 2, MS, {"Twos", "Les Deux"}, 0},
                            {847, "Pluto", "Pluto", FT, 2, MS, {"Square"}, 0},
                            {195, "Quadrangle", "Quadrangle", FT, 2, B, {}, 0},
                            {126, "Red and Black", "RedAndBlack", FT, 2, B, {}, 0},
                            {113, "Zebra", "Zebra", FT, 2, B, {}, 1},
                            {540, "Waterloo", "Waterloo", FT, 2, B, {}, 0},
                            {573, "Double Gold Mine", "DoubleGoldMine", GT_NUMERICA | GT_ORIGINAL, 2, MS, {}, 0},
                            {574, "Interchange", "Interchange", FT, 2, MS, {}, 0},
                            {575, "Unlimited", "Unlimited", FT, 2, MS, {}, UNLIMITED_REDEALS},
                            {576, "Breakwater", "Breakwater", FT, 2, MS, {}, 0},
                            {577, "Forty-Nine", "FortyNine", FT, 2, MS, {}, 0},
                            {631, "Alternation", "Alternation", FT, 2, B, {}, 0},
                            {679, "Triple Interchange", "TripleInterchange", FT, 3, MS, {}, UNLIMITED_REDEALS},
                            {578, "Indian Patience", "IndianPatience", FT, 2, MS, {}, 0},
                            {751, "Blind Patience", "BlindPatience", FT, 2, MS, {}, 0},
                            {815, "Following", "Following", FT, 1, B, {}, 1},
                            {323, "Octave", "Octave", FT, 2, MS, {}, 1},
                            {564, "Kilowatt", "Kilowatt", FT, 2, SL_MOSTLY_LUCK, {}, 0},
                            {838, "The Spark", "TheSpark", FT, 2, SL_MOSTLY_LUCK, {}, 0},
                            {837, "Single Spark", "SingleSpark", FT, 1, SL_MOSTLY_LUCK, {"Simple Spark"}, 0},
                            {416, "Fortune's Favor", "FortunesFavor", FT, 1, SL_LUCK, {}, 0},
                            {895, "Preference", "Preference", FT, 1, SL_LUCK, {}, 0},
                            {426, "Octagon", "Octagon", FT, 2, B, {}, 3},
                            {440, "Squadron", "Squadron", FT, 2, MS, {}, 0},
                            {933, "Cascade", "Cascade", FT, 1, B, {}, 0},
                            {884, "Jacks in the Box", "JacksInTheBox", FT, 2, MS, {}, 0},
                            {556, "Junction", "Junction", FT | GT_STRIPPED, 4, MS, {}, 0},
                            {628, "Crossroads", "Crossroads", FT, 4, B, {}, 0},
                            {632, "Floradora", "Floradora", FT, 2, SL_MOSTLY_LUCK, {}, 0},
                        });
}

// Each registrar is checked in its own call, so a failure points at the family named in that call.
TEST(FortyThievesFamily, EveryGameHasItsRulesPage) {
    expectRulesPages({registerFortyThievesGames});
    expectRulesPages({registerDiplomatGames});
    expectRulesPages({registerDemonsAndThievesGames});
    expectRulesPages({registerCurdsAndWheyGames});
}

// Only two rows here end in a non-zero value: Rows of Four with 2 and Twin Queens with 1.
// DiplomatRules below checks that both show a rounds text.
TEST(DiplomatFamily, RegistersItsGames) {
    using namespace GI;
    constexpr int FT = GT_FORTY_THIEVES;
    constexpr int MS = SL_MOSTLY_SKILL, B = SL_BALANCED;
    expectRegistrations(registerDiplomatGames, {
                                                   {149, "Diplomat", "Diplomat", FT, 2, B, {}, 0},
                                                   {151, "Lady Palk", "LadyPalk", FT, 2, B, {}, 0},
                                                   {150, "Congress", "Congress", FT, 2, MS, {"President's Cabinet"}, 0},
                                                   {433, "Rows of Four", "RowsOfFour", FT, 2, B, {}, 2},
                                                   {485, "Dieppe", "Dieppe", FT, 2, MS, {}, 0},
                                                   {489, "Little Napoleon", "LittleNapoleon", FT, 2, B, {}, 0},
                                                   {548, "Parliament", "Parliament", FT, 2, B, {}, 0},
                                                   {549, "Wheatsheaf", "Wheatsheaf", FT, 2, B, {}, 0},
                                                   {563, "Twin Queens", "TwinQueens", FT, 2, MS, {}, 1},
                                                   {882, "McClellan", "McClellan", FT, 2, B, {}, 0},
                                               });
}

using gamestest::Bare;

// A case of a table of row rules: `pile` on top of one row, offered to
// another row holding `target`.
struct RowCase {
    // Game id. expectRowCases builds a fresh Bare game from it.
    int id;
    std::vector<C> target;  // empty: an empty row
    // Cards laid on row 0 above `under`. Its size is also the number of cards the move asks for.
    std::vector<C> pile;
    // Whether moving the whole pile onto row 1 is legal.
    bool accepted;
};

// `under` lies beneath the pile, so that the pile is not the whole row.
void expectRowCases(const std::vector<RowCase>& cases, const std::vector<C>& under) {
    for (const auto& c : cases) {
        // A new game for each case keeps the rows of earlier cases out of this one.
        Bare b(c.id);
        SCOPED_TRACE(b.g().gameinfo.name + " pile of " + std::to_string(c.pile.size()));
        // Laid first, so the pile rests on a card of its own row. With an empty `under`, the pile
        // is the whole row.
        b.place(b.row(0), under);
        b.place(b.row(0), c.pile);
        // An empty `target` leaves row 1 empty, which tests the empty-row rule.
        b.place(b.row(1), c.target);
        // moves() asks for exactly pile.size() cards from the top of row 0. A two-card pile
        // therefore tests a run move, not two single moves.
        EXPECT_EQ(b.moves(b.row(0), b.row(1), c.pile.size()), c.accepted);
    }
}

TEST(FortyThievesTable, FortyThievesCentresEightFoundationsOverTenRows) {
    Dealt d(13);
    Layout l(d.g());
    // The table is eleven columns wide. The ten rows start half a column in, at XM + XS/2. The
    // eight foundations start at XM + 3 XS/2, one column further in, so they sit centred over the
    // rows.
    EXPECT_EQ(d.g().width, l.XM + 11 * l.XS);
    EXPECT_EQ(d.foundation(0).x, l.XM + 3 * l.XS / 2);
    EXPECT_EQ(d.row(0).x, l.XM + l.XS / 2);
    EXPECT_EQ(d.row(0).y, l.YM + l.YS);
    // The talon sits against the right edge and the waste one column to its left, at width - 2 XS.
    EXPECT_EQ(d.talon().x, d.g().width - l.XS);
    EXPECT_EQ(d.waste().x, d.talon().x - l.XS);
    std::vector<int> suits;
    for (const Stack* f : d.g().s.foundations) suits.push_back(f->cap.suit);
    // The foundations come in same-suit pairs, in the order clubs, spades, hearts, diamonds.
    EXPECT_EQ(suits, (std::vector<int>{CLUB, CLUB, SPADE, SPADE, HEART, HEART, DIAMOND, DIAMOND}));
    // After the deal 63 cards stay in the talon and one is turned to the waste.
    EXPECT_EQ(d.talon().cards.size(), 63u);
    EXPECT_EQ(d.waste().cards.size(), 1u);
}

TEST(FortyThievesTable, TheWasteFanFitsTheTableAndLittleFortySquaresIt) {
    // A card set with a wide fan: the waste's step shrinks to fit the table.
    HeadlessCardSet wide;
    // Only the horizontal fan of the card set is widened, so the waste's step has to shrink to
    // fit.
    wide.xoffset = 60;
    gamestest::Played p(13, wide);
    Layout l(*p.game);
    ASSERT_EQ(l.XOFFSET, 60);
    // w1 is the Forty Thieves width from the previous test. w1 - 2 * XS is therefore the waste's x
    // position.
    const int w1 = l.XM + 11 * l.XS;
    // The step is the waste's x split 64 ways and negated. For example, XM 10 and XS 90 give w1 =
    // 1000 and (1000 - 180) / 64 = 12 in integer division, so the step is -12 and not the card
    // set's 60.
    EXPECT_EQ(p.game->s.waste->CARD_XOFFSET[0], -((w1 - 2 * l.XS) / 64));
    gamestest::Played little(115, wide);
    // Little Forty gives its waste no horizontal step at all, even with the wide card set.
    EXPECT_EQ(little.game->s.waste->CARD_XOFFSET[0], 0);
}

TEST(FortyThievesKnobs, RoundTextFoundationsAndRowMoves) {
    struct Case {
        int id;
        bool round_text;
        int foundation_max_move;
        int row_max_move;
    };
    // round_text is true for 23, 197 and 115, the ids whose registration ends in a non-zero value.
    // Foundation max_move 0 (Corona, Triple Line) stops foundation cards from being taken back.
    // UNLIMITED_MOVES on the rows lets runs of any length move.
    const Case cases[] = {
        {13, false, 1, 1},  {23, true, 1, 1},    {196, false, 0, 1},  {197, true, 0, UNLIMITED_MOVES},
        {110, false, 1, UNLIMITED_MOVES},        {115, true, 1, UNLIMITED_MOVES}, {70, false, 1, UNLIMITED_MOVES},
    };
    for (const auto& c : cases) {
        Dealt d(c.id);
        SCOPED_TRACE(d.g().gameinfo.name);
        // Only the presence of the rounds text is compared, not its contents.
        EXPECT_EQ(static_cast<bool>(d.talon().texts.rounds), c.round_text);
        EXPECT_EQ(d.foundation(0).cap.max_move, c.foundation_max_move);
        EXPECT_EQ(d.row(0).cap.max_move, c.row_max_move);
    }
}

TEST(FortyThievesKnobs, WhatTheRowsAccept) {
    // Every pile rests on the King of diamonds, so no pile is the whole of row 0.
    expectRowCases({
        {13, {{SPADE, 9}}, {{SPADE, 8}}, true},
        {13, {{SPADE, 9}}, {{CLUB, 8}}, false},
        {13, {{SPADE, 9}}, {{SPADE, 8}, {SPADE, 7}}, false},    // one card at a time
        {462, {{SPADE, 9}}, {{SPADE, 8}, {SPADE, 7}}, true},    // Josephine moves runs
        {76, {{SPADE, 9}}, {{HEART, 8}}, true},                 // Streets: alternate colours
        {76, {{SPADE, 9}}, {{CLUB, 8}}, false},
        {765, {{SPADE, 9}}, {{HEART, 10}}, true},               // Foothold: up or down
        {69, {{SPADE, 9}}, {{CLUB, 8}}, true},                  // Indian: any suit but its own
        {69, {{SPADE, 9}}, {{SPADE, 8}}, false},
        {198, {{SPADE, 9}}, {{SPADE, 8}}, true},                // Napoleon's Exile: rank only
        {115, {{SPADE, 9}}, {{HEART, 8}, {CLUB, 7}}, false},    // Little Forty moves one-suit runs only
        {115, {{SPADE, 9}}, {{HEART, 8}, {HEART, 7}}, true},
    }, {{DIAMOND, KING}});
}

TEST(FortyThievesKnobs, CoronaKeepsItsFoundationCards) {
    Bare b(196);
    b.place(b.foundation(0), {{CLUB, ACE}});
    // This is the foundation max_move of 0 from the knobs test in action: the Ace on Corona's
    // foundation cannot be moved off.
    EXPECT_FALSE(b.foundation(0).canMoveCards(Bare::top(b.foundation(0), 1)));
}

TEST(FortyThievesKnobs, HighlightFollowsTheRows) {
    struct Case {
        int id;
        C a, b;
        bool match;
    };
    // Each pair repeats a row rule from WhatTheRowsAccept. For example, Indian pairs rank 8 of
    // clubs with rank 9 of spades but not rank 8 of spades, and Napoleon's Exile matches by rank
    // only.
    const Case cases[] = {
        {13, {SPADE, 9}, {SPADE, 8}, true},  {13, {SPADE, 9}, {CLUB, 8}, false},
        {76, {SPADE, 9}, {HEART, 8}, true},  {76, {SPADE, 9}, {CLUB, 8}, false},
        {69, {SPADE, 9}, {CLUB, 8}, true},   {69, {SPADE, 9}, {SPADE, 8}, false},
        {115, {SPADE, 9}, {HEART, 8}, true}, {198, {SPADE, 9}, {HEART, 8}, true},
    };
    for (const auto& c : cases) {
        Bare b(c.id);
        b.place(b.row(0), {c.a});
        b.place(b.row(1), {c.b});
        // shallHighlightMatch is given both rows and their top cards. The game name is streamed so
        // a failing case shows which game it was.
        EXPECT_EQ(b.g().shallHighlightMatch(b.row(0), *b.row(0).cards.back(), b.row(1), *b.row(1).cards.back()),
                  c.match)
            << b.g().gameinfo.name;
    }
}

// Courtyard refills an emptied row from the waste, or through the talon.
TEST(FortyThievesKnobs, EmptiedRowsRefillFromTheWasteOrTheTalon) {
    {
        Bare b(110);
        b.place(b.waste(), {{HEART, 4}});
        b.place(b.row(0), {{SPADE, 8}});
        b.place(b.row(1), {{SPADE, 9}});
        // Moving row 0's only card onto rank 9 of spades empties it. Courtyard then fills the row
        // from the waste's rank 4.
        b.play(b.row(0), b.row(1));
        ASSERT_EQ(b.row(0).cards.size(), 1u);
        EXPECT_EQ(b.row(0).cards.back()->rank, 4);
    }
    {
        Bare b(110);
        b.place(b.row(0), {{SPADE, 8}});
        b.place(b.row(1), {{SPADE, 9}});
        const std::size_t talon = b.talon().cards.size();
        // No card was laid on the waste here. The talon's card goes to the waste and straight on
        // into row 0, then automatic play turns the next one, so the talon ends two cards shorter.
        b.play(b.row(0), b.row(1));
        EXPECT_EQ(b.row(0).cards.size(), 1u) << "dealt to the waste and straight on";
        EXPECT_TRUE(b.row(0).cards.back()->face_up);
        // ... and automatic play deals the waste its next card.
        EXPECT_EQ(b.talon().cards.size(), talon - 2);
        EXPECT_EQ(b.waste().cards.size(), 1u);
    }
    {
        // Little Forty deals three and moves only the top one.
        Bare b(115);
        b.place(b.row(0), {{SPADE, 8}});
        b.place(b.row(1), {{SPADE, 9}});
        // Little Forty deals three to the waste. The top one fills row 0 and the other two stay on
        // the waste.
        b.play(b.row(0), b.row(1));
        EXPECT_EQ(b.row(0).cards.size(), 1u);
        EXPECT_EQ(b.waste().cards.size(), 2u) << "two of the three stay on the waste";
    }
    {
        // With waste and talon spent the row stays empty; Forty Thieves never refills.
        for (const int id : {110, 13}) {
            Bare b(id);
            b.place(b.row(0), {{SPADE, 8}});
            b.place(b.row(1), {{SPADE, 9}});
            // Courtyard's talon is emptied onto foundation 7 only to spend it, leaving nothing to
            // refill with. Forty Thieves gets a waste card instead, to show that it does not use
            // even a card that is there.
            if (id == 110)
                while (!b.talon().cards.empty()) b.foundation(7).addCard(b.talon().removeCard());
            else
                b.place(b.waste(), {{HEART, 4}});
            b.play(b.row(0), b.row(1));
            EXPECT_TRUE(b.row(0).cards.empty()) << b.g().gameinfo.name;
        }
    }
}

TEST(FortyThievesKnobs, TripleLineRefusesGamesOfTheFirstVersion) {
    Dealt d(197);
    // The second argument is the saved game's version number. Triple Line refuses version 1 and
    // takes version 2, while Forty Thieves still takes 1.
    EXPECT_FALSE(d.g().canLoadGame(d.g().version_tuple, 1));
    EXPECT_TRUE(d.g().canLoadGame(d.g().version_tuple, 2));
    Dealt ft(13);
    EXPECT_TRUE(ft.g().canLoadGame(ft.g().version_tuple, 1));
}

TEST(FoundationDeals, EachFoundationOpensWithACardOfItsSuit) {
    struct Case {
        int id;
        int rank;
    };
    // The rank is the card each foundation opens with: the Two (rank 1) for Deuces and the Ace for
    // the others.
    const Case cases[] = {{529, ACE}, {126, ACE}, {113, ACE}, {540, ACE}, {109, 1}, {411, ACE}};
    for (const auto& c : cases) {
        Dealt d(c.id);
        SCOPED_TRACE(d.g().gameinfo.name);
        for (const Stack* f : d.g().s.foundations) {
            ASSERT_FALSE(f->cards.empty());
            // The opening card's suit must match the foundation's cap.base_suit, so each suit
            // lands on its own foundation.
            EXPECT_EQ(f->cards.front()->suit, f->cap.base_suit);
            EXPECT_EQ(f->cards.front()->rank, c.rank);
        }
    }
}

TEST(FoundationDeals, WhatTheStacksAccept) {
    struct Case {
        int id;
        std::vector<C> foundation;  // on the first foundation (Clubs)
        C card;
        bool accepted;
    };
    const Case cases[] = {
        {109, {}, {CLUB, 1}, true},                      // Deuces: the foundations start with the Two
        {109, {}, {CLUB, ACE}, false},
        {109, {{CLUB, 1}, {CLUB, 2}}, {CLUB, 3}, true},
        {847, {}, {CLUB, 1}, true},                      // Pluto: the first card is a Two too
        {847, {}, {CLUB, ACE}, false},
        {126, {{CLUB, ACE}}, {DIAMOND, 1}, true},        // Red and Black: a red Two of either suit
        {126, {{CLUB, ACE}}, {HEART, 1}, true},
        {126, {{CLUB, ACE}}, {SPADE, 1}, false},
    };
    for (const auto& c : cases) {
        Bare b(c.id);
        SCOPED_TRACE(b.g().gameinfo.name);
        b.place(b.foundation(0), c.foundation);
        b.place(b.row(0), {c.card});
        // Only acceptsCards is asked, with the one-card pile on top of row 0, so nothing moves and
        // the next case starts from a new game.
        EXPECT_EQ(b.foundation(0).acceptsCards(&b.row(0), Bare::top(b.row(0), 1)), c.accepted);
    }
    // Deuces: the Ace ends a foundation, after the King.
    Bare deuces(109);
    std::vector<C> run;
    // Ranks 1 to KING run from the Two up to the King: a Deuces foundation that is full except for
    // its closing Ace.
    for (int r = 1; r <= KING; ++r) run.push_back({CLUB, r});
    deuces.place(deuces.foundation(0), run);
    deuces.place(deuces.row(0), {{CLUB, ACE}});
    EXPECT_TRUE(deuces.foundation(0).acceptsCards(&deuces.row(0), Bare::top(deuces.row(0), 1)));
    // ... and a King goes on an Ace in the rows.
    deuces.place(deuces.row(1), {{HEART, KING}});
    deuces.place(deuces.row(2), {{HEART, ACE}});
    // In the rows, Deuces wraps as well: a King builds down onto an Ace.
    EXPECT_TRUE(deuces.moves(deuces.row(1), deuces.row(2), 1));
}

TEST(FoundationDeals, EmptyRowRules) {
    // Napoleon's Shoulder: an empty row takes any card, but from the waste only.
    Bare b(910);
    b.place(b.row(0), {{HEART, 5}});
    b.place(b.waste(), {{CLUB, 9}});
    // Row 0's card is refused on the empty row 1 while the waste's card is taken, so the source
    // decides, not the card.
    EXPECT_FALSE(b.moves(b.row(0), b.row(1), 1));
    EXPECT_TRUE(b.moves(b.waste(), b.row(1), 1));
    // Carre Napoleon: only a King.
    Bare c(411);
    c.place(c.row(0), {{HEART, 5}, {SPADE, KING}});
    EXPECT_TRUE(c.moves(c.row(0), c.row(1), 1));
    // playMoveMove carries the King to row 1. That leaves rank 5 of hearts on row 0, and being no
    // King it is refused by the empty row 2.
    c.row(0).playMoveMove(1, c.row(1));
    EXPECT_FALSE(c.moves(c.row(0), c.row(2), 1));
}

TEST(FoundationDeals, CarreNapoleonLeavesNothingPlayableOnTheRows) {
    // For each of five deal numbers, every non-empty row's top card is offered to every
    // foundation, and every offer must be refused.
    for (const char* number : {"1", "2", "3", "4", "5"}) {
        Dealt d(411, number);
        for (Stack* r : d.g().s.rows) {
            if (r->cards.empty()) continue;
            for (Stack* f : d.g().s.foundations)
                EXPECT_FALSE(f->acceptsCards(r, Bare::top(*r, 1))) << "deal " << number << " row " << r->id;
        }
    }
}

TEST(FoundationDeals, QuadranglesBaseCardSetsEveryFoundation) {
    Dealt d(195);
    const Stack* with = nullptr;
    // `with` ends as the last foundation holding cards. The test expects at least one.
    for (const Stack* f : d.g().s.foundations)
        if (!f->cards.empty()) with = f;
    ASSERT_NE(with, nullptr);
    // The opening card's rank becomes the base rank of all eight foundations, and none of them
    // lets a card go back (max_move 0).
    const int rank = with->cards.front()->rank;
    EXPECT_EQ(with->cards.front()->suit, with->cap.suit);
    for (const Stack* f : d.g().s.foundations) {
        EXPECT_EQ(f->cap.base_rank, rank);
        EXPECT_EQ(f->cap.max_move, 0);
    }
    // One stack cap per foundation is saved, so a reloaded game gets its base rank back.
    EXPECT_EQ(d.g().saveinfo.stack_caps.size(), 8u) << "the base rank is saved with the game";
}

TEST(FoundationDeals, ZebraAndDoubleGoldMine) {
    Dealt z(113);
    // Zebra, whose registration ends in 1, shows a rounds text. Its waste has no horizontal step.
    EXPECT_TRUE(z.talon().texts.rounds);
    EXPECT_EQ(z.waste().CARD_XOFFSET[0], 0);
    Dealt m(573);
    // Double Gold Mine deals nothing to its rows and starts with three cards on the waste.
    for (const Stack* r : m.g().s.rows) EXPECT_TRUE(r->cards.empty());
    EXPECT_EQ(m.waste().cards.size(), 3u);
}

TEST(OwnRowRules, WhatTheRowsAccept) {
    // Every pile rests on rank 2 of clubs. The first five cases leave the target empty to test
    // what an empty row takes.
    expectRowCases({
        {574, {}, {{SPADE, QUEEN}}, false},                          // Interchange: Kings only
        {574, {}, {{SPADE, KING}}, true},
        {576, {}, {{SPADE, QUEEN}}, true},                           // Breakwater, Alternation, Triple Interchange: any
        {631, {}, {{SPADE, QUEEN}}, true},
        {679, {}, {{SPADE, QUEEN}}, true},
        {577, {}, {{SPADE, 8}, {HEART, 7}}, true},                   // Forty-Nine: a run onto an empty row ...
        {577, {{DIAMOND, 9}}, {{SPADE, 8}, {HEART, 7}}, false},      // ... single cards onto a row with cards
        {577, {{DIAMOND, 9}}, {{SPADE, 8}}, true},
        {751, {{DIAMOND, 3, false}}, {{SPADE, 8}}, true},            // Blind Patience: anything on a face-down card
        {751, {{DIAMOND, 9}}, {{SPADE, 8}}, true},
        {751, {{DIAMOND, 9}}, {{HEART, 8}}, false},
        {815, {{SPADE, 10}}, {{HEART, 9}}, true},                    // Following: the suit cycle
        {815, {{CLUB, 10}}, {{HEART, 9}}, false},
        {815, {{DIAMOND, 10}}, {{SPADE, 9}}, true},
    }, {{CLUB, 2}});
}

TEST(OwnRowRules, InterchangeDealsFaceUpAndFaceDownInTurn) {
    Dealt d(574);
    for (const Stack* r : d.g().s.rows) {
        // Seven cards per row, face up at the even positions 0, 2, 4 and 6 and face down at 1, 3
        // and 5, so the top card is always face up.
        ASSERT_EQ(r->cards.size(), 7u);
        for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(r->cards[i]->face_up, i % 2 == 0);
    }
    // Unlimited and Triple Interchange both register UNLIMITED_REDEALS. Their talons carry that
    // value, show no rounds text, and leave the waste without a horizontal step.
    for (const int id : {575, 679}) {
        Dealt u(id);
        EXPECT_EQ(u.talon().max_rounds, UNLIMITED_REDEALS);
        EXPECT_FALSE(u.talon().texts.rounds);
        EXPECT_EQ(u.waste().CARD_XOFFSET[0], 0);
    }
}

TEST(OwnRowRules, FollowingFoundationsFollowTheSuitCycle) {
    Bare b(815);
    Stack& clubs = b.foundation(0);
    b.place(clubs, {{CLUB, ACE}});
    // The next cards for the clubs foundation: rank 1 of diamonds, rank 2 of spades, rank 3 of
    // hearts, then rank 4 of clubs. The suits cycle clubs, diamonds, spades, hearts. The rows
    // build the other way round: hearts on spades, spades on diamonds.
    const C next[] = {{DIAMOND, 1}, {SPADE, 2}, {HEART, 3}, {CLUB, 4}};
    for (const C& c : next) {
        // The decoy has the right rank but a wrong suit: clubs, or diamonds when clubs is the suit
        // wanted.
        b.place(b.row(0), {{c.suit == CLUB ? DIAMOND : CLUB, c.rank}});  // a card of the rank but not the suit
        EXPECT_FALSE(clubs.acceptsCards(&b.row(0), Bare::top(b.row(0), 1))) << c.rank;
        b.place(b.row(0), {c});
        EXPECT_TRUE(clubs.acceptsCards(&b.row(0), Bare::top(b.row(0), 1))) << c.rank;
        // The accepted card goes onto the foundation, so the next entry builds on it.
        clubs.addCard(b.row(0).removeCard());
    }
}

TEST(OwnRowRules, IndianPatienceLimitsLoneCardsWhileTheTalonLasts) {
    Bare b(578);
    b.place(b.row(0), {{SPADE, 8}});
    b.place(b.row(1), {{HEART, 9}});
    // Row 2 has rank 9 of diamonds on top of a second card, so the lone-card rule is all that can
    // refuse rank 8 of spades there. The later success confirms it.
    b.place(b.row(2), {{CLUB, 10}, {DIAMOND, 9}});
    // A face-down card on the talon makes sure the talon is not empty while the limits are
    // checked.
    b.place(b.talon(), {{HEART, 2, false}});
    EXPECT_FALSE(b.moves(b.row(0), b.row(1), 1)) << "a row of one card takes nothing";
    EXPECT_FALSE(b.moves(b.row(0), b.row(2), 1)) << "a lone card goes only to an empty row";
    EXPECT_TRUE(b.moves(b.row(0), b.row(3), 1));
    // The limits lapse with the talon.
    while (!b.talon().cards.empty()) b.foundation(7).addCard(b.talon().removeCard());
    EXPECT_TRUE(b.moves(b.row(0), b.row(1), 1));
    EXPECT_TRUE(b.moves(b.row(0), b.row(2), 1));
}

TEST(OwnRowRules, IndianPatienceDealsAnEmptiedRowAfresh) {
    // The emptied row receives min(talon, 3) cards. Five cards in the talon give three (down, up,
    // up), two give two (down, up), and one gives a single face-up card.
    for (const std::size_t talon : {5u, 2u, 1u}) {
        Bare b(578);
        b.place(b.row(0), {{SPADE, 8}});
        b.place(b.waste(), {{HEART, 9}});
        while (b.talon().cards.size() > talon) b.foundation(7).addCard(b.talon().removeCard());
        // Moving the lone card to the empty row 3 empties row 0, and that triggers the fresh deal.
        b.row(0).playMoveMove(1, b.row(3));
        std::vector<bool> up;
        for (const AbstractCard* c : b.row(0).cards) up.push_back(c->face_up);
        const std::vector<bool> want = talon == 5 ? std::vector<bool>{false, true, true}
                                     : talon == 2 ? std::vector<bool>{false, true}
                                                  : std::vector<bool>{true};
        EXPECT_EQ(up, want) << talon << " cards in the talon";
    }
}

TEST(OwnRowRules, BlindPatienceTurnsRowCardsOnlyByClick) {
    Dealt d(751);
    for (const Stack* r : d.g().s.rows)
        for (const AbstractCard* c : r->cards) EXPECT_FALSE(c->face_up);
    // autoPlay runs once over the whole game and must leave the face-down row cards as they are.
    d.g().autoPlay(1, 0, 0);
    EXPECT_FALSE(d.row(0).cards.back()->face_up) << "automatic play leaves the row cards alone";
    const Event click{};
    // A default event is enough: clicking the row turns its top card face up.
    d.row(0).clickHandler(&click);
    EXPECT_TRUE(d.row(0).cards.back()->face_up);
    // Quick play prefers a face-up row to a face-down one and that to an empty row.
    Bare b(751);
    b.place(b.row(0), {{SPADE, 9}});
    b.place(b.row(1), {{CLUB, 3, false}});
    // Quick play onto row 0 (face up, rank 9 of spades) and onto a foundation both score 1001. A
    // face-down card scores 1000 and the empty row 2 scores 999, so a face-down row wins only over
    // an empty one.
    EXPECT_EQ(b.g().getQuickPlayScore(1, b.waste(), b.row(0)), 1001);
    EXPECT_EQ(b.g().getQuickPlayScore(1, b.waste(), b.row(1)), 1000);
    EXPECT_EQ(b.g().getQuickPlayScore(1, b.waste(), b.row(2)), 999);
    EXPECT_EQ(b.g().getQuickPlayScore(1, b.waste(), b.foundation(0)), 1001);
}

TEST(Octave, TheFirstRoundDealsToTheWasteOnly) {
    Bare b(323);
    b.place(b.waste(), {{HEART, 5}});
    b.place(b.talon(), {{CLUB, 9, false}});
    b.place(b.row(0), {{SPADE, 6}});
    const std::size_t talon = b.talon().cards.size();
    // Playing the waste's only card onto row 0 empties the waste. In the first round a single
    // talon card refills it at once, and none go to the reserves.
    b.play(b.waste(), b.row(0));
    EXPECT_EQ(b.waste().cards.size(), 1u) << "an empty waste is dealt to at once";
    EXPECT_EQ(b.talon().cards.size(), talon - 1);
    for (const Stack* r : b.g().s.reserves) EXPECT_TRUE(r->cards.empty());
}

TEST(Octave, TheLastRoundLaysOutEightOpenPilesThatRefill) {
    for (const std::size_t left : {20u, 5u}) {
        Bare b(323);
        // The talon is cut to `left`, then turned entirely onto the waste face up. This sets up
        // the end of the first round with `total` cards in the waste.
        b.place(b.waste(), {{HEART, 5}, {HEART, 6}});
        while (b.talon().cards.size() > left) b.foundation(7).addCard(b.talon().removeCard());
        while (!b.talon().cards.empty()) b.waste().addCard(b.talon().removeCard());
        for (AbstractCard* c : b.waste().cards) c->showFace();
        const std::size_t total = b.waste().cards.size();
        EXPECT_TRUE(b.g().canDealCards());
        // dealCards starts round 2 and lays out up to eight open piles, the waste and reserves 0
        // to 6. Whatever is left goes back to the talon.
        b.g().dealCards();
        ASSERT_EQ(b.talon().round, 2);
        // laid = min(total, 8). With 22 cards, laid is 8: one card on the waste, one on each of
        // reserves 0 to 6, and 14 in the talon. With 7 cards, laid is 7: reserve 6 stays empty and
        // the talon is spent, so the loop skips the rest.
        const std::size_t laid = std::min<std::size_t>(total, 8);
        EXPECT_EQ(b.waste().cards.size(), 1u);
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_EQ(b.reserve(static_cast<int>(i)).cards.size(), i + 1 < laid ? 1u : 0u) << left << " reserve " << i;
        EXPECT_EQ(b.talon().cards.size(), total - laid);
        // The waste's card-count text is blank in the last round.
        EXPECT_EQ(b.text(b.waste().texts.ncards), "") << "no count in the last round";
        if (b.talon().cards.empty()) continue;
        // A click does nothing.
        const std::size_t talon = b.talon().cards.size();
        // A null event stands for a plain click, and in the last round the talon ignores it.
        b.talon().clickHandler(nullptr);
        EXPECT_EQ(b.talon().cards.size(), talon);
        // A card taken from a reserve is replaced at once.
        Stack& r = b.reserve(0);
        // Taking reserve 0's card refills the reserve at once from the talon, face up, so the
        // talon drops by one.
        b.play(r, b.row(2));
        EXPECT_EQ(r.cards.size(), 1u);
        EXPECT_EQ(b.talon().cards.size(), talon - 1);
        EXPECT_TRUE(r.cards.back()->face_up);
    }
}

TEST(Octave, WonAtTheTensWithWasteAndReservesEmpty) {
    Bare b(323);
    for (int i = 0; i < 8; ++i) {
        std::vector<C> run;
        // Foundation i takes suit i / 2, two foundations per suit, and ranks ACE to 9, Ace through
        // Ten. That is where Octave is won.
        for (int r = ACE; r <= 9; ++r) run.push_back({i / 2, r});
        b.place(b.foundation(i), run);
    }
    // Cards left on a row do not stop the win, but a single card on a reserve does.
    b.place(b.row(0), {{CLUB, KING}, {HEART, QUEEN}});
    EXPECT_TRUE(b.g().isGameWon());
    b.place(b.reserve(3), {{SPADE, JACK}});
    EXPECT_FALSE(b.g().isGameWon());
}

TEST(Kilowatt, TheTalonSharesItsCardsBetweenTheReserves) {
    Dealt d(564);
    // Every Kilowatt foundation opens with a King.
    for (const Stack* f : d.g().s.foundations) EXPECT_EQ(f->cards.front()->rank, KING);
    while (d.talon().cards.size() > 4) d.foundation(0).addCard(d.talon().removeCard());
    const std::size_t r0 = d.reserve(0).cards.size(), r1 = d.reserve(1).cards.size();
    EXPECT_EQ(d.g().dealCards(), 4);
    EXPECT_EQ(d.reserve(0).cards.size(), r0 + 2);
    EXPECT_EQ(d.reserve(1).cards.size(), r1 + 2);
    // Rows have no vertical step.
    EXPECT_EQ(d.row(0).CARD_YOFFSET[0], 0);
}

TEST(Kilowatt, FoundationsRunFromTheKing) {
    struct Case {
        int id;
        std::vector<C> foundation;
        C card;
        bool accepted;
    };
    const Case cases[] = {
        {564, {{CLUB, KING}}, {CLUB, ACE}, true},   // Kilowatt: King, Ace, Two ...
        {838, {}, {CLUB, KING}, true},              // The Spark: the Kings start ...
        {838, {}, {CLUB, ACE}, false},
        {838, {{CLUB, KING}}, {CLUB, QUEEN}, true}, // ... and the foundations build down
        {838, {{CLUB, KING}}, {CLUB, ACE}, false},
    };
    for (const auto& c : cases) {
        Bare b(c.id);
        b.place(b.foundation(0), c.foundation);
        // Reserve 0 serves as the source, since both games have one.
        b.place(b.reserve(0), {c.card});
        EXPECT_EQ(b.foundation(0).acceptsCards(&b.reserve(0), Bare::top(b.reserve(0), 1)), c.accepted)
            << b.g().gameinfo.name;
    }
}

TEST(OwnTables, WhatTheFoundationsAccept) {
    struct Case {
        int id;
        int foundation;
        std::vector<C> on;
        C card;
        bool accepted;
    };
    const Case cases[] = {
        {556, 0, {{CLUB, ACE}}, {CLUB, 6}, true},         // Junction: the Ace is followed by the Seven
        {556, 0, {{CLUB, ACE}}, {CLUB, 7}, false},
        {556, 0, {{CLUB, ACE}, {CLUB, 6}}, {CLUB, 7}, true},
        {884, 0, {}, {CLUB, JACK}, true},                  // Jacks in the Box: from the Jack ...
        {884, 0, {{CLUB, JACK}, {CLUB, QUEEN}, {CLUB, KING}}, {CLUB, ACE}, true},  // ... round the King
        {933, 0, {{CLUB, ACE}}, {HEART, 1}, true},         // Cascade: alternate colours from its Ace
        {933, 0, {{CLUB, ACE}}, {CLUB, 1}, false},
        {632, 8, {}, {HEART, KING}, true},                 // Floradora: every King to the King foundation
        {632, 8, {{HEART, KING}}, {SPADE, KING}, true},
        {632, 8, {}, {HEART, QUEEN}, false},
        {632, 1, {{SPADE, ACE}, {SPADE, 1}, {SPADE, 2}, {SPADE, 3}, {SPADE, 4}, {SPADE, 5}, {SPADE, 6}, {SPADE, 7},
                  {SPADE, 8}, {SPADE, 9}, {SPADE, JACK}, {SPADE, QUEEN}}, {SPADE, KING}, false},
    };
    // One loop for all games: the card sits alone on row 0 and only acceptsCards is asked.
    for (const auto& c : cases) {
        Bare b(c.id);
        SCOPED_TRACE(b.g().gameinfo.name + " card rank " + std::to_string(c.card.rank));
        Stack& f = b.foundation(c.foundation);
        b.place(f, c.on);
        b.place(b.row(0), {c.card});
        EXPECT_EQ(f.acceptsCards(&b.row(0), Bare::top(b.row(0), 1)), c.accepted);
    }
    // Jacks in the Box: a King goes on an Ace in the rows.
    Bare j(884);
    j.place(j.row(0), {{HEART, KING}});
    j.place(j.row(1), {{HEART, ACE}});
    // Jacks in the Box wraps in the rows too: a King builds down onto an Ace.
    EXPECT_TRUE(j.moves(j.row(0), j.row(1), 1));
}

TEST(OwnTables, FortunesFavorKeepsTheWasteAndTheRowsFull) {
    Bare b(416);
    // The talon's top is the last card listed, rank 4 of clubs. The waste's final card below shows
    // this.
    b.place(b.talon(), {{HEART, 9, false}, {CLUB, 4, false}});
    b.place(b.waste(), {{DIAMOND, 7}});
    b.place(b.foundation(1), {{SPADE, ACE}});
    b.place(b.row(0), {{SPADE, 1}});
    // Rank 1 of spades goes onto the spade Ace and empties row 0. The waste's rank 7 fills the
    // row, and the talon's top card, rank 4, refills the waste.
    b.play(b.row(0), b.foundation(1));
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_EQ(b.row(0).cards.back()->rank, 7) << "the waste's card fills the row";
    ASSERT_EQ(b.waste().cards.size(), 1u);
    EXPECT_EQ(b.waste().cards.back()->rank, 4) << "and the talon's next card the waste";
    EXPECT_EQ(b.row(0).CARD_YOFFSET[0], 0);
}

TEST(OwnTables, OctagonRefillsRowsThroughTheWaste) {
    Bare b(426);
    // Octagon's talon allows 4 rounds, one more than the 3 in its registration's last value, and
    // shows a rounds text.
    EXPECT_EQ(b.talon().max_rounds, 4);
    EXPECT_TRUE(b.talon().texts.rounds);
    b.place(b.talon(), {{HEART, 9, false}});
    b.place(b.foundation(1), {{SPADE, ACE}});
    b.place(b.row(0), {{SPADE, 1}});
    // No card was laid on the waste, so the talon's rank 9 passes through the waste into the
    // emptied row.
    b.play(b.row(0), b.foundation(1));
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_EQ(b.row(0).cards.back()->rank, 9);
    // With waste and talon empty the row stays empty.
    Bare e(426);
    e.place(e.foundation(1), {{SPADE, ACE}});
    e.place(e.row(0), {{SPADE, 1}});
    while (!e.talon().cards.empty()) e.foundation(7).addCard(e.talon().removeCard());
    e.play(e.row(0), e.foundation(1));
    EXPECT_TRUE(e.row(0).cards.empty());
}

TEST(OwnTables, SquadronStartsWithItsCellsFilledAndCascadeEmpty) {
    Dealt s(440);
    // Squadron deals one card to each reserve.
    for (const Stack* r : s.g().s.reserves) EXPECT_EQ(r->cards.size(), 1u);
    Dealt c(933);
    for (const Stack* r : c.g().s.reserves) EXPECT_TRUE(r->cards.empty());
    // Cascade starts with empty reserves and plays 52 cards.
    EXPECT_EQ(c.g().gameinfo.ncards, 52);
    Dealt j(556);
    // Junction, registered with GT_STRIPPED, plays 128 cards.
    EXPECT_EQ(j.g().gameinfo.ncards, 128);
}

TEST(DiplomatRules, WhatTheRowsAccept) {
    // Every pile again rests on the King of diamonds.
    expectRowCases({
        {149, {{SPADE, 9}}, {{HEART, 8}}, true},                  // Diplomat: by rank, one card at a time
        {149, {{SPADE, 9}}, {{HEART, 8}, {CLUB, 7}}, false},
        {151, {{SPADE, 9}}, {{HEART, 8}, {CLUB, 7}}, true},       // Lady Palk moves runs
        {485, {{SPADE, 9}}, {{HEART, 8}, {CLUB, 7}}, true},       // Dieppe too
        {882, {{SPADE, 9}}, {{SPADE, 8}, {SPADE, 7}}, true},      // McClellan: runs of one suit
        {882, {{SPADE, 9}}, {{HEART, 8}}, false},
        {489, {{SPADE, 9}}, {{HEART, 8}}, true},                  // Little Napoleon: down regardless ...
        {489, {{SPADE, 9}}, {{HEART, 8}, {CLUB, 7}}, false},      // ... moving one-suit runs
        {549, {{SPADE, 9}}, {{SPADE, 10}}, true},                 // Wheatsheaf: up or down by suit
        {549, {{SPADE, 9}}, {{SPADE, 8}}, true},
        {549, {{SPADE, 9}}, {{HEART, 8}}, false},
        {563, {{SPADE, 9}}, {{SPADE, 8}}, true},                  // Twin Queens: down by suit
        {563, {{SPADE, 9}}, {{HEART, 8}}, false},
    }, {{DIAMOND, KING}});
}

TEST(DiplomatRules, CongressFoundationColumns) {
    struct Case {
        int id;
        int foundation;
        C first;
        bool accepted;
    };
    // Wheatsheaf builds up from the Ace on foundations 0 to 3 and down from the King on 4 to 7.
    // Twin Queens starts at the King. In Congress the diamond Ace is taken by foundation 3 and by
    // foundation 7, the last of each column.
    const Case cases[] = {
        {549, 0, {CLUB, ACE}, true},   {549, 4, {CLUB, KING}, true}, {549, 4, {CLUB, ACE}, false},  // Wheatsheaf
        {563, 0, {CLUB, KING}, true},  {563, 0, {CLUB, ACE}, false},                                // Twin Queens
        {150, 3, {DIAMOND, ACE}, true}, {150, 7, {DIAMOND, ACE}, true},                             // suits top down
    };
    for (const auto& c : cases) {
        Bare b(c.id);
        b.place(b.row(0), {c.first});
        // The game name and foundation index are streamed so a failing case can be found in the
        // table.
        EXPECT_EQ(b.foundation(c.foundation).acceptsCards(&b.row(0), Bare::top(b.row(0), 1)), c.accepted)
            << b.g().gameinfo.name << " foundation " << c.foundation;
    }
    // Twin Queens: King, Ace, ... Queen.
    Bare t(563);
    t.place(t.foundation(0), {{CLUB, KING}});
    t.place(t.row(0), {{CLUB, ACE}});
    // After the King, Twin Queens' foundation takes the Ace, wrapping round on the way to the
    // Queen.
    EXPECT_TRUE(t.foundation(0).acceptsCards(&t.row(0), Bare::top(t.row(0), 1)));
    Dealt tq(563);
    // Twin Queens registers a last value of 1 and shows a rounds text. Rows of Four registers 2
    // and its talon allows 3 rounds.
    EXPECT_TRUE(tq.talon().texts.rounds);
    Dealt rf(433);
    EXPECT_EQ(rf.talon().max_rounds, 3);
    EXPECT_TRUE(rf.talon().texts.rounds);
}

TEST(DiplomatRules, ParliamentsAcesFollowTheColumns) {
    Dealt d(548);
    for (int i = 0; i < 8; ++i) {
        // Foundation i opens with the Ace of suit i % 4 from deck i / 4. Foundations 0 to 3 take
        // the first deck's Aces and 4 to 7 the second's.
        const AbstractCard& ace = *d.foundation(i).cards.front();
        EXPECT_EQ(ace.rank, ACE);
        EXPECT_EQ(ace.suit, i % 4);
        EXPECT_EQ(ace.deck, i / 4) << "the first deck's Aces on the left";
    }
}

TEST(DiplomatRules, CongressRefillsEmptiedRowsFromTheWaste) {
    Bare b(150);
    b.place(b.waste(), {{HEART, 4}});
    b.place(b.foundation(0), {{CLUB, ACE}});
    b.place(b.row(0), {{CLUB, 1}});
    // Rank 1 of clubs goes onto the club Ace and empties row 0. The waste's rank 4 then fills the
    // row.
    b.play(b.row(0), b.foundation(0));
    ASSERT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_EQ(b.row(0).cards.back()->rank, 4);
    // Congress rows have no vertical step.
    EXPECT_EQ(b.row(0).CARD_YOFFSET[0], 0);
}

TEST(DiplomatRules, DieppesDealSendsFoundationCardsHome) {
    for (const char* number : {"1", "2", "3", "4", "5", "6"}) {
        Dealt d(485, number);
        std::size_t home = 0;
        for (const Stack* f : d.g().s.foundations) home += f->cards.size();
        std::size_t rows = 0;
        for (const Stack* r : d.g().s.rows) {
            // Every row ends the deal with exactly three cards.
            EXPECT_EQ(r->cards.size(), 3u);
            rows += r->cards.size();
        }
        // Foundations, rows, talon and waste together hold all 104 cards, so the deal neither
        // loses nor doubles any.
        EXPECT_EQ(home + rows + d.talon().cards.size() + d.waste().cards.size(), 104u);
        // Nothing the deal turned up was left that a foundation takes: the
        // talon's turned cards went home before the next card.
        for (const Stack* f : d.g().s.foundations)
            for (std::size_t i = 0; i < f->cards.size(); ++i) EXPECT_EQ(f->cards[i]->rank, static_cast<int>(i));
    }
}

TEST(DemonsAndThieves, RegistersAndDeals) {
    using namespace GI;
    expectRegistrations(registerDemonsAndThievesGames,
                        {{889, "Demons and Thieves", "DemonsAndThieves", GT_FORTY_THIEVES, 2, SL_MOSTLY_SKILL, {}, 2}});
    Dealt d(889);
    const Stack* home = nullptr;
    // `home` ends as the last foundation with a card. Only the base card is dealt to the
    // foundations.
    for (const Stack* f : d.g().s.foundations)
        if (!f->cards.empty()) home = f;
    ASSERT_NE(home, nullptr);
    const AbstractCard& base = *home->cards.front();
    // The base card goes to index 2 * suit, the first of its suit's two foundations. Its twin is 2
    // * suit + 1.
    EXPECT_EQ(home, &d.foundation(2 * base.suit));
    // The base card's rank becomes base_rank on all eight foundations, and the info text names
    // that rank.
    for (const Stack* f : d.g().s.foundations) EXPECT_EQ(f->cap.base_rank, base.rank);
    EXPECT_EQ(d.text(d.g().texts.info), RANKS()[static_cast<std::size_t>(base.rank)]);
    // The reserve's top card is face up and its bottom card face down.
    EXPECT_TRUE(d.reserve().cards.back()->face_up);
    EXPECT_FALSE(d.reserve().cards.front()->face_up);
    EXPECT_EQ(d.talon().max_rounds, 3);
    EXPECT_TRUE(d.talon().texts.rounds);
    // The twin foundation of the base card's suit takes only the base rank.
    Stack& twin = d.foundation(2 * base.suit + 1);
    // The card one rank above the base, with % 13 wrapping past the King. The twin refuses it
    // because it takes only the base rank first.
    d.place(d.waste(), {{base.suit, (base.rank + 1) % 13}});
    EXPECT_FALSE(twin.acceptsCards(&d.waste(), Bare::top(d.waste(), 1)));
}

TEST(DemonsAndThieves, FoundationsWrapAndRowsJoinByTheirFirstCard) {
    Bare b(889);
    // Forcing every base rank to KING tests the King-to-Ace wrap regardless of what was dealt.
    for (Stack* f : b.g().s.foundations) f->cap.base_rank = KING;
    b.place(b.foundation(0), {{CLUB, KING}});
    b.place(b.waste(), {{CLUB, ACE}});
    EXPECT_TRUE(b.foundation(0).acceptsCards(&b.waste(), Bare::top(b.waste(), 1))) << "King, Ace, Two ...";
    b.place(b.foundation(0), {{CLUB, ACE}});
    // Once a card is on a Demons and Thieves foundation, it cannot be moved off.
    EXPECT_FALSE(b.foundation(0).canMoveCards(Bare::top(b.foundation(0), 1)));
    // A one-suit run from a by-suit row goes onto an alternate-colour row.
    Stack& by_suit = b.row(4);
    Stack& alternate = b.row(0);
    b.place(by_suit, {{HEART, 8}, {HEART, 7}, {HEART, 6}});
    b.place(alternate, {{SPADE, 9}});
    EXPECT_TRUE(b.moves(by_suit, alternate, 3));
    b.place(b.row(1), {{CLUB, 9}});
    b.place(b.row(5), {{CLUB, 8}, {CLUB, 7}});
    // Row 6 is empty and takes the two-card club run.
    EXPECT_TRUE(b.moves(b.row(5), b.row(6), 2)) << "any run on an empty row";
    // The same club run is refused by rank 9 of clubs on row 1: black on black.
    EXPECT_FALSE(b.row(1).acceptsCards(&b.row(5), Bare::top(b.row(5), 2))) << "a black run does not go on a black card";
}

TEST(DemonsAndThieves, ASavedGameKeepsItsBaseCard) {
    // Deal 4 is saved and loaded into a game dealt as 5, so the base rank checked afterwards must
    // come from the file.
    Dealt d(889, "4");
    const int rank = d.foundation(0).cap.base_rank;
    testing_support::TempDir tmp;
    ASSERT_TRUE(d.g().saveGame(tmp / "dt.tavro"));
    Dealt fresh(889, "5");
    fresh.g().loadGame(tmp / "dt.tavro");
    for (const Stack* f : fresh.g().s.foundations) EXPECT_EQ(f->cap.base_rank, rank);
    EXPECT_EQ(fresh.text(fresh.g().texts.info), RANKS()[static_cast<std::size_t>(rank)]);
    // A base card the game does not have is damage.
    gamestest::replaceLastSavedValue(tmp / "dt.tavro", Value(999));
    EXPECT_THROW(fresh.g()._loadGame(tmp / "dt.tavro"), ReadError);
}

TEST(CurdsAndWheyFamily, RegistersItsGames) {
    using namespace GI;
    constexpr int MS = SL_MOSTLY_SKILL, B = SL_BALANCED;
    // The Curds and Whey family mixes Spider and one- and two-deck types. Only Eight Packs (2) and
    // Four Packs (1) end in non-zero values.
    expectRegistrations(registerCurdsAndWheyGames,
                        {
                            {294, "Curds and Whey", "CurdsAndWhey", GT_SPIDER | GT_OPEN, 1, MS, {}, 0},
                            {349, "Miss Muffet", "MissMuffet", GT_SPIDER | GT_OPEN, 1, MS, {}, 0},
                            {352, "Nordic", "Nordic", GT_SPIDER | GT_OPEN | GT_ORIGINAL, 1, MS, {}, 0},
                            {348, "Arachnida", "Arachnida", GT_SPIDER, 2, MS, {}, 0},
                            {534, "Harvestman", "Harvestman", GT_SPIDER | GT_ORIGINAL, 2, MS, {}, 0},
                            {311, "Dumfries", "Dumfries", GT_1DECK_TYPE, 1, MS, {}, 0},
                            {312, "Galloway", "Galloway", GT_1DECK_TYPE, 1, MS, {}, 0},
                            {313, "Robin", "Robin", GT_2DECK_TYPE | GT_ORIGINAL, 2, MS, {}, 0},
                            {414, "German Patience", "GermanPatience", GT_2DECK_TYPE, 2, MS, {}, 0},
                            {415, "Bavarian Patience", "BavarianPatience", GT_2DECK_TYPE, 2, MS, {}, 0},
                            {480, "Trusty Twelve", "TrustyTwelve", GT_1DECK_TYPE, 1, B, {}, 0},
                            {481, "Knotty Nines", "KnottyNines", GT_1DECK_TYPE, 1, B, {}, 0},
                            {482, "Sweet Sixteen", "SweetSixteen", GT_1DECK_TYPE, 1, B, {}, 0},
                            {833, "Up and Up", "UpAndUp", GT_1DECK_TYPE, 1, B, {}, 0},
                            {687, "Glacier", "Glacier", GT_2DECK_TYPE, 2, B, {}, 0},
                            {724, "Eight Packs", "EightPacks", GT_2DECK_TYPE | GT_ORIGINAL, 2, MS, {}, 2},
                            {762, "Four Packs", "FourPacks", GT_2DECK_TYPE, 2, MS, {}, 1},
                            {830, "Fire and Ice", "FireAndIce", GT_1DECK_TYPE | GT_OPEN, 1, SL_SKILL, {}, 0},
                        });
}

TEST(CurdsAndWheyRules, WhatTheRowsAccept) {
    // An empty `under` makes every pile the whole of row 0. That is how two Kings reach an empty
    // Curds and Whey row.
    expectRowCases({
        {294, {{HEART, KING}}, {{HEART, QUEEN}}, true},                  // Curds and Whey: down by suit ...
        {294, {{SPADE, QUEEN}}, {{HEART, QUEEN}}, true},                 // ... or of the same rank
        {294, {{SPADE, KING}}, {{HEART, QUEEN}}, false},
        {294, {{CLUB, QUEEN}}, {{SPADE, QUEEN}, {HEART, QUEEN}}, true},  // a group of one rank moves
        {294, {}, {{HEART, QUEEN}}, false},                              // an empty row takes Kings only
        {294, {}, {{HEART, KING}, {SPADE, KING}}, true},
        {352, {}, {{HEART, QUEEN}}, true},                               // Nordic's takes anything
        {348, {{SPADE, 5}}, {{HEART, 4}}, true},                         // Arachnida: down in any suit
        {534, {{SPADE, 5}}, {{HEART, 4}}, false},                        // Harvestman: only its own suit ...
        {534, {{HEART, 5}}, {{HEART, 4}}, true},
        {534, {{SPADE, 4}}, {{HEART, 4}}, true},                         // ... or the same rank
        {311, {{SPADE, 4}}, {{HEART, 3}}, true},                         // Dumfries: a red Four or Five on a black Five
        {311, {{SPADE, 4}}, {{HEART, 4}}, true},
        {311, {{SPADE, 4}}, {{CLUB, 3}}, false},
        {414, {{CLUB, KING}}, {{HEART, ACE}}, true},                     // German Patience: up, round the corner
        {414, {{CLUB, 5}}, {{HEART, 4}}, false},
        {833, {{CLUB, KING}}, {{HEART, ACE}}, true},                     // Up and Up too
        {482, {{CLUB, 5}}, {{HEART, 4}}, true},                          // Sweet Sixteen: alternate colours
        {482, {{CLUB, 5}}, {{SPADE, 4}}, false},
        {830, {{CLUB, 5}}, {{SPADE, 4}, {HEART, 3}}, true},              // Fire and Ice: runs by rank
        {724, {{CLUB, 5}}, {{CLUB, 6}}, true},                           // Eight Packs: up by suit
        {724, {{CLUB, KING}}, {{CLUB, ACE}}, false},
        {762, {{CLUB, KING}}, {{CLUB, ACE}}, true},                      // Four Packs: round the corner
    }, {});
}

TEST(CurdsAndWheyRules, WhatTheRowsMove) {
    // Dumfries: one card or the whole row; Four Packs: the whole row only.
    Bare d(311);
    d.place(d.row(0), {{SPADE, 9}, {HEART, 8}, {CLUB, 7}});
    // Dumfries moves one card or all three, but not two.
    EXPECT_TRUE(d.row(0).canMoveCards(Bare::top(d.row(0), 1)));
    EXPECT_FALSE(d.row(0).canMoveCards(Bare::top(d.row(0), 2)));
    EXPECT_TRUE(d.row(0).canMoveCards(Bare::top(d.row(0), 3)));
    Bare f(762);
    f.place(f.row(0), {{SPADE, 8}, {SPADE, 9}, {SPADE, 10}});
    // Four Packs refuses a single card off the three-card row and moves all three.
    EXPECT_FALSE(f.row(0).canMoveCards(Bare::top(f.row(0), 1)));
    EXPECT_TRUE(f.row(0).canMoveCards(Bare::top(f.row(0), 3)));
    // German Patience: a row stops at thirteen cards.
    Bare g(414);
    std::vector<C> run;
    // (5 + r) % 13 runs from rank 5 up to KING, then wraps from ACE to rank 4: thirteen cards.
    // Rank 5 of hearts would follow rank 4 in rank, so the row's length alone refuses it.
    for (int r = 0; r < 13; ++r) run.push_back({CLUB, (5 + r) % 13});
    g.place(g.row(0), run);
    g.place(g.row(1), {{HEART, 5}});
    EXPECT_FALSE(g.moves(g.row(1), g.row(0), 1));
}

TEST(CurdsAndWheyRules, WinTests) {
    // Builds one complete suit from KING down to ACE.
    const auto suit = [](int s) {
        std::vector<C> run;
        for (int r = KING; r >= ACE; --r) run.push_back({s, r});
        return run;
    };
    {
        // Curds and Whey: every row empty or one whole suit; the cards stay on the table.
        Bare b(294);
        b.place(b.row(0), suit(CLUB));
        b.place(b.row(5), suit(HEART));
        EXPECT_TRUE(b.g().isGameWon());
        // Rows 0 and 5 hold complete suits and the others are empty: won. One stray King on row 7
        // spoils it.
        b.place(b.row(7), {{SPADE, KING}});
        EXPECT_FALSE(b.g().isGameWon());
    }
    {
        Bare b(294);
        b.place(b.row(0), suit(CLUB));
        b.place(b.row(1), suit(SPADE));
        b.place(b.row(2), suit(HEART));
        // Four complete suits on four rows also win, with every card still on the table.
        b.place(b.row(3), suit(DIAMOND));
        EXPECT_TRUE(b.g().isGameWon());
    }
    {
        // Trusty Twelve: won as soon as the talon is spent.
        Bare b(480);
        b.place(b.row(0), {{CLUB, 4}});
        while (!b.talon().cards.empty()) b.row(1).addCard(b.talon().removeCard());
        EXPECT_TRUE(b.g().isGameWon());
    }
    {
        // Fire and Ice: red on the left, black on the right.
        Bare b(830);
        while (!b.talon().cards.empty()) {
            AbstractCard* c = b.talon().removeCard();
            // Every red card goes to row 2 and every black card to row 7.
            b.row(c->color == RED ? 2 : 7).addCard(c);
        }
        EXPECT_TRUE(b.g().isGameWon());
        // Moving one black card onto the red row breaks the split.
        b.row(2).addCard(b.row(7).removeCard());
        EXPECT_FALSE(b.g().isGameWon());
    }
    // With first = ACE each row holds ACE to KING twice and the game is won. With first = 1 the
    // packs start at the Two and wrap, which is not a win.
    for (const int first : {ACE, 1}) {
        // Four Packs: each row two packs of a suit from an Ace.
        Bare b(762);
        for (int suit = 0; suit < 4; ++suit) {
            std::vector<C> packs;
            for (int i = 0; i < 26; ++i) packs.push_back({suit, (first + i) % 13});
            b.place(b.row(suit), packs);
        }
        EXPECT_EQ(b.g().isGameWon(), first == ACE);
    }
}

TEST(CurdsAndWheyRules, ArachnidaSendsCompleteSuitsHomeAndDealsOnlyToFullRows) {
    Bare b(348);
    // Rows 1 to 8 get one card each, so together with rows 0 and 9 no row is empty and a deal is
    // allowed.
    for (int i = 1; i < 9; ++i) b.place(b.row(i), {{DIAMOND, i}});
    b.place(b.row(0), {{SPADE, 4, false}});
    // Hearts from KING down to rank 1, on top of a face-down rank 4 of spades.
    for (int r = KING; r > ACE; --r) b.place(b.row(0), {{HEART, r}});
    b.place(b.row(9), {{HEART, ACE}});
    EXPECT_TRUE(b.g().canDealCards());
    // The heart Ace completes King to Ace. The whole suit goes to foundation 0, and row 9, the
    // Ace's row, is left empty.
    b.play(b.row(9), b.row(0));
    EXPECT_EQ(b.foundation(0).cards.size(), 13u);
    EXPECT_EQ(b.row(0).cards.size(), 1u);
    EXPECT_TRUE(b.row(0).cards.back()->face_up) << "the card under the suit is turned";
    EXPECT_FALSE(b.g().canDealCards()) << "row 9 is empty";
    // A completed suit's foundation takes nothing more.
    EXPECT_FALSE(b.foundation(0).acceptsCards(&b.row(1), Bare::top(b.row(1), 1)));
}

TEST(CurdsAndWheyRules, OpenTalonsAndTrustyTwelvesRefills) {
    // Dumfries: a click deals nothing; the talon's next card turns up at once.
    Dealt d(311);
    // Dumfries keeps its talon's top card face up from the start.
    ASSERT_TRUE(d.talon().cards.back()->face_up);
    const std::size_t n = d.talon().cards.size();
    d.talon().clickHandler(nullptr);
    EXPECT_EQ(d.talon().cards.size(), n);
    Bare b(311);
    b.place(b.talon(), {{CLUB, 9}});
    // The card under the new top is turned face down, so that turning it up after the move can be
    // seen.
    b.talon().cards[b.talon().cards.size() - 2]->showBack();
    b.place(b.row(0), {{HEART, 10}});
    // Playing the talon's rank 9 of clubs onto rank 10 of hearts must leave the next talon card
    // face up.
    b.play(b.talon(), b.row(0));
    EXPECT_TRUE(b.talon().cards.back()->face_up);
    // Trusty Twelve: a row emptied by a move takes the talon's next card.
    Bare t(480);
    t.place(t.row(0), {{CLUB, 8}});
    t.place(t.row(1), {{HEART, 9}});
    const std::size_t left = t.talon().cards.size();
    // A click on Trusty Twelve's talon deals nothing.
    t.talon().clickHandler(nullptr);
    EXPECT_EQ(t.talon().cards.size(), left) << "the talon is not dealt by hand";
    // Row 0 is emptied by the move and takes one card from the talon.
    t.play(t.row(0), t.row(1));
    EXPECT_EQ(t.row(0).cards.size(), 1u);
    EXPECT_EQ(t.talon().cards.size(), left - 1);
}

TEST(CurdsAndWheyRules, TrustyTwelveHintsMoveLoneCards) {
    Bare b(480);
    b.place(b.row(0), {{CLUB, 8}});
    b.place(b.row(1), {{HEART, 9}});
    b.place(b.row(2), {{SPADE, 7}, {DIAMOND, 9}});
    // The other rows hold two cards under a low card, which takes nothing here.
    for (int k = 0; k < 9; ++k) b.place(b.row(3 + k), {{k % 4, 12 - k / 4}, {k % 4, 1 + k / 4}});
    const auto hints = b.g().getHints(1);
    ASSERT_TRUE(hints);
    std::vector<std::pair<const Stack*, double>> got;
    for (const Hint& h : *hints) got.emplace_back(h.to_stack, h.score);
    // The whole hint list, in order: rank 8 of clubs onto row 2's rank 9 of diamonds scores 6000 +
    // 8, and onto the lone rank 9 of hearts on row 1 scores 5000 + 8. No other hint may appear.
    const std::vector<std::pair<const Stack*, double>> want = {{&b.row(2), 6000 + 8}, {&b.row(1), 5000 + 8}};
    EXPECT_EQ(got, want);
}

TEST(CurdsAndWheyRules, GlaciersWasteHoldsTwoCards) {
    Dealt g(687);
    EXPECT_EQ(g.waste().cards.size(), 2u);
    // Two cards sit on Glacier's waste. The talon deals again only after both have gone.
    EXPECT_FALSE(g.g().canDealCards()) << "both waste cards must be played first";
    g.foundation(0).addCard(g.waste().removeCard());
    EXPECT_FALSE(g.g().canDealCards());
    g.foundation(0).addCard(g.waste().removeCard());
    EXPECT_TRUE(g.g().canDealCards());
    Bare b(687);
    std::vector<C> first;
    // A complete heart foundation, Ace to King, still takes an Ace to start the suit's second
    // pass.
    for (int r = ACE; r <= KING; ++r) first.push_back({HEART, r});
    b.place(b.foundation(2), first);
    b.place(b.row(0), {{HEART, ACE}});
    EXPECT_TRUE(b.foundation(2).acceptsCards(&b.row(0), Bare::top(b.row(0), 1))) << "the second pass of the suit";
}

// Not a check: run with --gtest_also_run_disabled_tests to see how often the
// demo wins 50 deals of each game (FT_DEMO_IDS="13 76" limits the games).
TEST(FortyThievesFamily, DISABLED_DemoWinRates) {
    // familyIds gathers the ids of all four families. demoIds narrows them to FT_DEMO_IDS when
    // that variable is set.
    const auto ids = gamestest::familyIds(
        {registerFortyThievesGames, registerDiplomatGames, registerDemonsAndThievesGames, registerCurdsAndWheyGames});
    gamestest::printDemoWinRates(gamestest::demoIds("FT_DEMO_IDS", ids), 1, [](gamestest::Played& p, int deal) {
        // Per-deal lines are printed only when FT_DEMO_VERBOSE is set.
        if (!std::getenv("FT_DEMO_VERBOSE")) return;
        // Not every game has a talon or a waste, so each pointer is checked before its cards are
        // counted.
        std::size_t talon = p.game->s.talon ? p.game->s.talon->cards.size() : 0;
        if (p.game->s.waste) talon += p.game->s.waste->cards.size();
        std::size_t home = 0;
        for (const Stack* f : p.game->s.foundations) home += f->cards.size();
        std::printf("  deal %d: %d moves, %zu in talon and waste, %zu home\n", deal, p.game->moves.index, talon, home);
    });
}

}  // namespace
}  // namespace test_fortythieves
}  // namespace tavro
