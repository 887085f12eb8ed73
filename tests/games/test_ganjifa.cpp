// The Dashavatara and Mughal Ganjifa games on the headless front end: the
// registrations, the Ganjifa row kinds and their three notions of alternate
// colour, the braid games' foundations, cells and saved base card, Appachan's
// single foundation, the tableaux of Dashavatara, the Raja deal of
// Hiranyaksha, the win tests and the highlight rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../support/tempdir.h"
#include "engine/core/gamedb.h"
#include "games/ganjifa.h"
#include "games_test_util.h"

namespace tavro {

// Declared here so the registration checks, the rules-page check and the demo-rate listing can
// take it as a plain function beside registerDashavataraGames.
void registerMughalGames(GameManager& gm);

namespace test_ganjifa {
namespace {

using gamestest::Bare;
using testing_cards::C;

// Dashavatara suits.
constexpr int FISH = 0, TORTOISE = 1, BOAR = 2, LION = 3, DWARF = 4, AXE = 5, HORSE = 9;
// Mughal suits.
constexpr int CROWN = 0, SILVER = 1, SABER = 2, HARP = 4;
// Ranks count from the Ace at 0 up to the Raja at 11, twelve to a suit. That gives 10 × 12 = 120
// cards for the ten Dashavatara suits up to HORSE = 9, and 8 × 12 = 96 for the Mughal deck.
constexpr int ACE = 0, PRADHAN = 10, RAJA = 11;

// Each family's register function is checked against its expected entries. The fifth field is 2
// only for the two Long or Conquest games. Two entries are then read back from the built-in
// database for their card counts and categories.
TEST(GanjifaFamilies, RegisterTheirGames) {
    using namespace GI;
    // Short names for the two game types keep each entry on one line.
    const int D = GT_DASHAVATARA_GANJIFA, M = GT_MUGHAL_GANJIFA;
    gamestest::expectRegistrations(
        registerDashavataraGames,
        {
            {15406, "Matsya", "Matsya", D, 1, SL_BALANCED, {}},
            {15407, "Kurma", "Kurma", D, 1, SL_BALANCED, {}, -1},
            {15408, "Varaha", "Varaha", D, 1, SL_BALANCED, {}, -1},
            {15409, "Narasimha", "Narasimha", D, 1, SL_BALANCED, {}},
            {15410, "Vamana", "Vamana", D, 1, SL_BALANCED, {}, -1},
            {15411, "Parashurama", "Parashurama", D, 1, SL_BALANCED, {}, 1},
            {15412, "Ten Avatars", "TenAvatars", D, 1, SL_MOSTLY_SKILL, {}},
            {15413, "Dashavatara Circles", "DashavataraCircles", D, 1, SL_MOSTLY_SKILL, {}},
            {15414, "Balarama", "Balarama", D, 1, SL_MOSTLY_SKILL, {}},
            {15415, "Hayagriva", "Hayagriva", D, 1, SL_MOSTLY_SKILL, {}},
            {15416, "Shanka", "Shanka", D, 1, SL_MOSTLY_SKILL, {}},
            {15417, "Journey to Cuddapah", "Journey", D, 1, SL_BALANCED, {}, 2},
            {15418, "Long Journey to Cuddapah", "LongJourney", D, 2, SL_BALANCED, {}, 2},
            {15419, "Surukh", "Surukh", D, 1, SL_BALANCED, {}},
            {15420, "Appachan's Waterfall", "AppachansWaterfall", D, 1, SL_MOSTLY_SKILL, {}},
            {15421, "Hiranyaksha", "Hiranyaksha", D, 1, SL_MOSTLY_SKILL, {}},
            {15422, "Dashavatara", "Dashavatara", D, 1, SL_BALANCED, {}},
        });
    gamestest::expectRegistrations(
        registerMughalGames,
        {
            {14401, "Mughal Circles", "MughalCircles", M, 1, SL_MOSTLY_SKILL, {}},
            {14402, "Ghulam", "Ghulam", M, 1, SL_MOSTLY_SKILL, {}},
            {14403, "Shamsher", "Shamsher", M, 1, SL_MOSTLY_SKILL, {}},
            {14404, "Eight Legions", "EightLegions", M, 1, SL_MOSTLY_SKILL, {}},
            {14405, "Ashrafi", "Ashrafi", M, 1, SL_MOSTLY_SKILL, {}},
            {14406, "Tipati", "Tipati", M, 1, SL_BALANCED, {}},
            {14407, "Ashwapati", "Ashwapati", M, 1, SL_BALANCED, {}, -1},
            {14408, "Gajapati", "Gajapati", M, 1, SL_BALANCED, {}, -1},
            {14409, "Narpati", "Narpati", M, 1, SL_BALANCED, {}},
            {14410, "Garhpati", "Garhpati", M, 1, SL_BALANCED, {}, -1},
            {14411, "Dhanpati", "Dhanpati", M, 1, SL_BALANCED, {}, 1},
            {14412, "Akbar's Triumph", "AkbarsTriumph", M, 1, SL_BALANCED, {}, 2},
            {14413, "Akbar's Conquest", "AkbarsConquest", M, 2, SL_BALANCED, {}, 2},
            {16000, "Vajra", "Vajra", M, 1, SL_MOSTLY_SKILL, {}},
            {16001, "Danda", "Danda", M, 1, SL_MOSTLY_SKILL, {}},
            {16002, "Khadga", "Khadga", M, 1, SL_MOSTLY_SKILL, {}},
            {16003, "Makara", "Makara", M, 1, SL_MOSTLY_SKILL, {}},
            {16004, "Ashta Dikapala", "AshtaDikapala", M, 1, SL_BALANCED, {}},
        });
    // Both families are passed together, so a missing rules page in either one fails this test.
    gamestest::expectRulesPages({registerDashavataraGames, registerMughalGames});
    const GameInfo* dashavatara = gamestest::builtinGames().get(15418);
    // Two decks of 120 Dashavatara cards make 240.
    EXPECT_EQ(dashavatara->ncards, 240);
    EXPECT_EQ(dashavatara->category, GC_DASHAVATARA_GANJIFA);
    const GameInfo* mughal = gamestest::builtinGames().get(14401);
    // One Mughal deck: 8 suits of 12 cards.
    EXPECT_EQ(mughal->ncards, 96);
    EXPECT_EQ(mughal->category, GC_MUGHAL_GANJIFA);
}

// What a row with the given top card (none: empty) takes, by the row kind of
// the game: the Ganjifa kinds compare suit parity and force, the engine's
// alternate-colour rows the colour value.
TEST(GanjifaRows, WhatEachKindTakes) {
    // Each case puts its row on row 0 and its run on row 1 of a fresh game. It then asks whether
    // row 0 accepts the top run.size() cards of row 1.
    struct Case {
        int game;
        std::vector<C> row;  // the target row, bottom first
        std::vector<C> run;  // offered from another row
        bool accepted;
        const char* why;
    };
    // Most rules come as a pair, one accepted and one refused, so each is pinned from both sides.
    // The why text states the rule being tested, not the outcome, and is printed only on a
    // failure.
    const Case cases[] = {
        {15414, {{FISH, 7}}, {{TORTOISE, 6}}, true, "Balarama: Fish and Tortoise alternate"},
        {15414, {{FISH, 7}}, {{BOAR, 6}}, false, "Balarama: Fish and Boar are both even"},
        {15419, {{LION, 5}}, {{AXE, 4}}, true, "Surukh: strong on weak"},
        {15419, {{LION, 5}}, {{DWARF, 4}}, false, "Surukh: both strong"},
        {15415, {}, {{LION, PRADHAN}, {AXE, 9}}, false, "Hayagriva: an empty row takes a Raja's run"},
        {15415, {}, {{LION, RAJA}, {AXE, PRADHAN}}, true, "Hayagriva: a Raja's run"},
        {15414, {}, {{LION, 4}, {DWARF, 3}}, true, "Balarama: an empty row takes any run"},
        {15414, {{FISH, 7}}, {{TORTOISE, 6}, {BOAR, 4}}, false, "Balarama: only valid runs"},
        {15421, {}, {{LION, RAJA}}, false, "Hiranyaksha: an empty row takes nothing"},
        {16001, {{SABER, 9}}, {{HARP, 8}}, true, "Danda: strong on weak"},
        {16001, {{SABER, 9}}, {{CROWN, 8}}, false, "Danda: both strong"},
        {16002, {{CROWN, 9}}, {{SILVER, 8}}, true, "Khadga: Crown and Silver alternate"},
        {16002, {{CROWN, 9}}, {{SABER, 8}}, false, "Khadga: Crown and Saber are both even"},
        {15409, {{FISH, 7}}, {{BOAR, 6}}, true, "Narasimha: the engine's colour values differ"},
        {15409, {{FISH, 7}}, {{TORTOISE, 6}}, false, "Narasimha: one colour value"},
        {15406, {}, {{FISH, PRADHAN}}, false, "Matsya: an empty row takes a Raja"},
        {15406, {}, {{FISH, RAJA}}, true, "Matsya: a Raja"},
        {15407, {}, {{FISH, 3}}, true, "Kurma: any card"},
        {15413, {{FISH, 5}}, {{FISH, 4}, {FISH, 3}}, false, "Circles: one card at a time"},
        {15413, {{FISH, 5}}, {{FISH, 4}}, true, "Circles: down in suit"},
    };
    for (const Case& c : cases) {
        // A new Bare for every case keeps the placements of one case out of the next.
        Bare b(c.game);
        b.place(b.row(0), c.row);
        b.place(b.row(1), c.run);
        // For an empty c.row, row 0 holds no cards, so these cases test what an empty row takes.
        EXPECT_EQ(b.row(0).acceptsCards(&b.row(1), b.top(b.row(1), c.run.size())), c.accepted) << c.why;
    }
}

// Any face-up run leaves a Ganjifa row, though only valid runs land; the
// engine's rows of the Mughal Shamsher let only sequences go.
TEST(GanjifaRows, WhatMayBePickedUp) {
    // Balarama builds down by alternate suit parity, as the Fish 7 / Tortoise 6 case above shows.
    Bare b(15414);
    // The Horse 2 on the Fish 7 is no valid run, yet both cards are face up.
    b.place(b.row(0), {{FISH, 7}, {HORSE, 2}});
    EXPECT_TRUE(b.row(0).canMoveCards(b.top(b.row(0), 2)));
    // The Horse 2 alone lands on the empty row 1, which takes any valid run. The two cards
    // together are no run, so they land nowhere.
    EXPECT_TRUE(b.moves(0, 1, 1));
    EXPECT_FALSE(b.moves(0, 1, 2));
    // The pile the hints weigh is the longest run that can land somewhere.
    b.place(b.row(2), {{HORSE, 3}, {BOAR, 7}, {LION, 6}});
    EXPECT_EQ(b.row(2).getPile(), b.top(b.row(2), 2));

    Bare s(14403);
    // For Shamsher the Crown 7 and Harp 2 are no sequence, so they cannot be lifted together. The
    // Crown 5 and Harp 4 below can.
    s.place(s.row(0), {{CROWN, 7}, {HARP, 2}});
    EXPECT_FALSE(s.row(0).canMoveCards(s.top(s.row(0), 2)));
    s.place(s.row(2), {{CROWN, 5}, {HARP, 4}});
    EXPECT_TRUE(s.row(2).canMoveCards(s.top(s.row(2), 2)));

    // A row holds twelve cards at most, whatever lies at its bottom.
    for (const bool junk : {false, true}) {
        Bare full(15414);
        std::vector<C> cards;
        if (junk) cards.push_back({HORSE, 3});
        // Odd ranks go to the Tortoise and even ranks to the Fish, so each card alternates in
        // parity with the one below, as Balarama needs.
        for (int r = RAJA; r >= 1; --r) cards.push_back({r % 2 ? TORTOISE : FISH, r});
        full.place(full.row(0), cards);
        // The Boar Ace, which is even, goes down from the Tortoise 1, which is odd, so the
        // building rule itself never refuses it. Only the size limit can.
        full.place(full.row(1), {{BOAR, ACE}});
        EXPECT_EQ(full.moves(1, 0, 1), !junk) << full.row(0).cards.size() << " cards";
    }
}

// A suit-0 Ace is put on the first foundation, and the test asks whether it may be lifted off
// again. The list gives, game by game, which answer is expected.
TEST(GanjifaFoundations, WhoGivesCardsBack) {
    struct Case {
        int game;
        bool gives_back;
    };
    for (const Case c : {Case{14406, false}, {14409, true}, {14410, false}, {14411, false}, {15406, false},
                         {15414, true}, {15421, true}}) {
        Bare b(c.game);
        b.place(b.foundation(0), {{0, ACE}});
        EXPECT_EQ(b.foundation(0).canMoveCards(b.top(b.foundation(0), 1)), c.gives_back) << c.game;
    }
}

// The braid games: a cell refills from its own braid, else from the other;
// the free cells take the waste's cards only; the foundations follow the
// base rank and then the way the first pair sets; a saved game keeps it all.
TEST(Journey, CellsFoundationsAndTheBaseCard) {
    gamestest::Dealt d(15417);
    Game& g = d.g();
    auto& braids = dynamic_cast<JourneyBraids&>(g);
    // A fresh deal of Journey to Cuddapah leaves 15 cards in each braid and 20 rows.
    EXPECT_EQ(braids.braidstrong->cards.size(), 15u);
    EXPECT_EQ(braids.braidweak->cards.size(), 15u);
    EXPECT_EQ(g.s.rows.size(), 20u);
    const AbstractCard* base = nullptr;
    // Dealing places a base card on the foundations. The index of each non-empty foundation must
    // equal its card's suit. base ends up as the last such card, and the assert below needs at
    // least one.
    for (std::size_t i = 0; i < g.s.foundations.size(); ++i)
        if (!g.s.foundations[i]->cards.empty()) {
            base = g.s.foundations[i]->cards.front();
            EXPECT_EQ(static_cast<int>(i), base->suit) << "the first foundation of its suit";
        }
    ASSERT_NE(base, nullptr);
    // The info text is just the Ganjifa name of the base rank, taken from RANKS by the rank as
    // index.
    EXPECT_EQ(d.text(g.texts.info), ganjifa::RANKS()[static_cast<std::size_t>(base->rank)]);
    for (const Stack* f : g.s.foundations) EXPECT_EQ(f->cap.base_rank, base->rank);

    // Row 0 is the Fish's strong cell, row 1 its free cell.
    Stack& strong = d.row(0);
    Stack& free_cell = d.row(1);
    EXPECT_EQ(strong.className(), "Journey_StrongStack");
    EXPECT_EQ(free_cell.className(), "Journey_ReserveStack");
    EXPECT_EQ(g.s.rows.at(11)->className(), "Journey_WeakStack");
    // Drains from into to, one card per moveMove call, while a StateScope keeps the game in
    // S_FILL. The test uses it to empty a stack without playing a real move.
    const auto emptyInto = [&](Stack& from, Stack& to) {
        const StateScope fill(g, S_FILL);
        while (!from.cards.empty()) g.moveMove(1, from, to);
    };
    // The free cell is emptied first, so its acceptance is tested on an empty stack.
    emptyInto(free_cell, d.waste());
    // Cards from the braid and from the strong cell are refused; only the waste's top card is
    // taken.
    EXPECT_FALSE(free_cell.acceptsCards(braids.braidstrong, {braids.braidstrong->cards.back()}));
    EXPECT_FALSE(free_cell.acceptsCards(&strong, {strong.cards.back()}));
    EXPECT_TRUE(free_cell.acceptsCards(&d.waste(), {d.waste().cards.back()}));

    // With the strong braid emptied, the next refill of the strong cell must come from the weak
    // braid. next records that braid's top card beforehand.
    emptyInto(*braids.braidstrong, d.waste());
    const AbstractCard* next = braids.braidweak->cards.back();
    // This closes the drain as its own move, so the index taken next counts only the move that
    // follows.
    g.finishMove();
    const int index = g.moves.index;
    // Taking the strong cell's top card empties the cell. finishMove then refills it.
    gamestest::takeTopCard(g, strong, d.waste());
    g.finishMove();
    EXPECT_EQ(strong.cards.back(), next) << "the weak braid fills in";
    // The refill is recorded in the same move as the take, so one undo reverses both.
    EXPECT_EQ(g.moves.index, index + 1);
    g.undo();
    EXPECT_EQ(braids.braidweak->cards.back(), next);
    g.redo();
    // With both braids drained, the next take leaves the strong cell empty. An empty cell then
    // accepts the waste's top card.
    emptyInto(*braids.braidweak, d.waste());
    gamestest::takeTopCard(g, strong, d.waste());
    g.finishMove();
    EXPECT_TRUE(strong.cards.empty()) << "both braids out";
    EXPECT_TRUE(strong.acceptsCards(&d.waste(), {d.waste().cards.back()}));

    testing_support::TempDir tmp;
    const std::string file = tmp / "journey.tavro";
    ASSERT_TRUE(g.saveGame(file));
    // The loaded game is first dealt with another number, "7". So the base rank checked after
    // loadGame has to come from the saved file and not from that deal.
    gamestest::Dealt loaded(15417, "7");
    loaded.game->loadGame(file);
    for (const Stack* f : loaded.game->s.foundations) EXPECT_EQ(f->cap.base_rank, base->rank);
    EXPECT_EQ(loaded.text(loaded.game->texts.info), ganjifa::RANKS()[static_cast<std::size_t>(base->rank)]);

    // An empty foundation takes its suit's card of the base rank only.
    Bare b(15417);
    // The base rank is set by hand, so the tests below do not depend on what a deal chose.
    for (Stack* f : b.g().s.foundations) f->cap.base_rank = 5;
    b.place(b.waste(), {{HORSE, 6}});
    EXPECT_FALSE(b.moves(b.waste(), b.foundation(HORSE), 1));
    b.place(b.waste(), {{HORSE, 5}});
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(HORSE), 1));
    // The Horse 5 is still on the waste because moves only asks and does not play. The Lion's
    // foundation refuses it as another suit's card.
    EXPECT_FALSE(b.moves(b.waste(), b.foundation(LION), 1));

    // No way fixed yet: a Raja takes the Ace and the Pradhan; an Ace then a 2
    // elsewhere fixes the way up for all.
    for (Stack* f : b.g().s.foundations) f->cap.base_rank = RAJA;
    // The foundations now start at the Raja, and the Lion's foundation already holds its Raja.
    b.place(b.foundation(LION), {{LION, RAJA}});
    b.place(b.waste(), {{LION, PRADHAN}});
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(LION), 1));
    b.place(b.waste(), {{LION, ACE}});
    // The Pradhan and the Ace are both still on the waste, the Ace on top. Both fit while no
    // direction is set: the Pradhan going down, the Ace going round from the Raja.
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(LION), 1));
    // The Fish foundation is empty and needs a Fish Raja, so a Lion card is refused whatever its
    // rank.
    EXPECT_FALSE(b.moves(b.waste(), b.foundation(FISH), 1)) << "another suit's foundation";
    // Raja then Ace on the Fish foundation sets the direction to upward. updateText is needed
    // before the info text shows it.
    b.place(b.foundation(FISH), {{FISH, RAJA}, {FISH, ACE}});
    b.g().updateText();
    EXPECT_NE(b.text(b.g().texts.info).find(" Ascending"), std::string::npos);
    EXPECT_TRUE(b.moves(b.waste(), b.foundation(LION), 1)) << "up from the Raja is the Ace";
    b.play(b.waste(), b.foundation(LION));
    // After the Ace is played, the Pradhan now on top of the waste would go down, which the upward
    // direction forbids.
    EXPECT_FALSE(b.moves(b.waste(), b.foundation(LION), 1)) << "the Pradhan goes down";
}

TEST(Journey, DealtCountsOfTheMughalTwin) {
    gamestest::Dealt d(14412);
    const auto& braids = dynamic_cast<JourneyBraids&>(d.g());
    // The Mughal twin deals 12 cards to each braid, 16 rows and a 54-card talon.
    EXPECT_EQ(braids.braidstrong->cards.size(), 12u);
    EXPECT_EQ(d.g().s.rows.size(), 16u);
    EXPECT_EQ(d.talon().cards.size(), 54u);
}

// The braid fans: the Dashavatara braids by the sine, the Mughal ones by the cosine.
TEST(Journey, BraidSwing) {
    // Only the first steps and the length are checked: 14 of the 30 sine steps, and 16 of the
    // cosine ones.
    const std::vector<double> sine = Journey_BraidStack::xSteps(12, false);
    EXPECT_EQ(std::vector<double>(sine.begin(), sine.begin() + 14),
              (std::vector<double>{10, 11, 4, -6, -11, -8, 1, 10, 11, 3, -6, -11, -8, 1}));
    EXPECT_EQ(sine.size(), 30u);
    const std::vector<double> cosine = Journey_BraidStack::xSteps(12, true);
    EXPECT_EQ(std::vector<double>(cosine.begin(), cosine.begin() + 16),
              (std::vector<double>{6, -3, -11, -10, -1, 8, 11, 6, -4, -11, -10, -1, 8, 11, 6, -4}));
    // A negative first argument flips the sign of the first sine step, from 10 to -10.
    EXPECT_EQ(Journey_BraidStack::xSteps(-12, false).front(), -10);
}

TEST(AppachansWaterfall, TheFoundationTakesASuitOnlyFromAnOrderedRow) {
    Bare b(15420);
    Stack& f = b.foundation(0);
    // Row 0 holds the Fish from Raja down to 1, which is 11 cards, one short of the whole suit.
    b.place(b.row(0), Bare::run(FISH, RAJA, 1));
    b.place(b.row(1), {{FISH, ACE}});
    EXPECT_FALSE(b.moves(b.row(1), f, 1)) << "the Fish are not yet in order on one row";
    // Played::place is used to put a second Fish Ace into free cell 0.
    b.Played::place(b.reserve(0), {{FISH, ACE}});
    EXPECT_FALSE(b.moves(b.reserve(0), f, 1)) << "nothing from a free cell, even the card due";
    // With the Ace added, row 0 holds the whole Fish suit in order, so its top card may go.
    b.Played::place(b.row(0), {{FISH, ACE}});
    EXPECT_TRUE(b.moves(b.row(0), f, 1));
    // canDropCards finds the same target: the first foundation, for one card.
    EXPECT_EQ(b.row(0).canDropCards(b.g().s.foundations), (std::pair<Stack*, int>{&f, 1}));
    // Twelve plays, ranks 0 through 11, move the whole Fish suit onto the single foundation.
    for (int r = 0; r <= RAJA; ++r) b.play(b.row(0), f);
    b.place(b.row(2), Bare::run(TORTOISE, RAJA, 0));
    b.place(b.row(3), Bare::run(BOAR, RAJA, 0));
    // Both the Tortoise and the Boar are now complete on their own rows. Only the Tortoise is
    // accepted, since it is the suit that follows the Fish.
    EXPECT_FALSE(b.moves(b.row(3), f, 1));
    EXPECT_TRUE(b.moves(b.row(2), f, 1)) << "after the Fish Raja the Tortoise Ace";
}

// The tableaux build their base rank by threes in one suit; the free cells
// work while the talon deals; the rows take cards only after it; an emptied
// row refills in the same move; and the hint leaves well-placed cards alone.
TEST(Dashavatara, TableauxRowsAndTheRefill) {
    Bare b(15422);
    auto& game = dynamic_cast<Dashavatara&>(b.g());
    // Tableaux build up by threes from the base rank of their line: 1, 4, 7, 10 for this one.
    Stack& base1 = *game.tableaux.at(10);  // the second line: base rank 1
    b.place(base1, {{HORSE, 7}});
    b.place(b.row(0), {{HORSE, 1}});
    EXPECT_FALSE(b.moves(b.row(0), base1, 1)) << "blocked by the Horse 7";
    // Tableau 11 is empty and on the same line, so it takes the Horse 1.
    EXPECT_TRUE(b.moves(b.row(0), *game.tableaux.at(11), 1)) << "an empty tableau takes any card of its rank";
    EXPECT_FALSE(b.moves(b.row(0), *game.tableaux.at(0), 1)) << "the first line starts at 3";
    // The Horse 7 goes to a free cell to clear base1, which is needed for the refill test below.
    b.play(base1, b.reserve(0));
    ASSERT_TRUE(base1.cards.empty());

    const AbstractCard* next = b.talon().cards.back();
    const int index = game.moves.index;
    // Playing row 0's only card empties the row, and the talon's top card refills it face up.
    b.play(b.row(0), base1);
    EXPECT_EQ(b.row(0).cards.back(), next) << "an emptied row is refilled at once";
    EXPECT_TRUE(next->face_up);
    EXPECT_EQ(game.moves.index, index + 1) << "within the same move";
    // Undo puts the refill card back on the talon and the Horse 1 back on row 0.
    game.undo();
    EXPECT_EQ(b.talon().cards.back(), next);
    EXPECT_EQ(b.row(0).cards.back()->rank, 1);
    game.redo();
    b.place(b.row(1), {{HORSE, 4}});
    b.place(b.row(2), {{DWARF, 4}});
    // 1 + 3 = 4, and it is the same suit, so the Horse 4 builds on the Horse 1.
    EXPECT_TRUE(b.moves(b.row(1), base1, 1));
    EXPECT_FALSE(b.moves(b.row(2), base1, 1)) << "its own suit only";
    EXPECT_FALSE(b.moves(b.row(1), b.row(5), 1)) << "no row takes a card while the talon holds cards";

    while (!b.talon().cards.empty()) game.tableaux.at(29)->addCard(b.talon().removeCard());
    EXPECT_FALSE(b.moves(b.row(2), b.reserve(1), 1)) << "no free cell once the talon is out";
    // Free cell 0 still holds the Horse 7 parked above, and it may still leave.
    EXPECT_TRUE(b.moves(b.reserve(0), b.row(5), 1)) << "but its card still moves";
    b.play(b.row(1), base1);
    // The talon is empty, so the emptied row stays empty.
    EXPECT_TRUE(b.row(1).cards.empty()) << "no refill from an empty talon";

    // The Horse 1 on its base stays; a card off its base goes home.
    Bare h(15422);
    auto& hg = dynamic_cast<Dashavatara&>(h.g());
    h.place(*hg.tableaux.at(10), {{HORSE, 1}});
    // The Lion 1 on tableau 20 is off its base, since that line does not start at 1. The only
    // target the hints may give for it is tableau 11, an empty tableau of the rank-1 line.
    h.place(*hg.tableaux.at(20), {{LION, 1}});
    const auto hints = h.g().getHints(2);
    for (const Hint& hint : *hints) {
        EXPECT_NE(hint.from_stack, hg.tableaux.at(10)) << "the Horse 1 lies on its base";
        if (hint.from_stack == hg.tableaux.at(20)) {
            EXPECT_EQ(hint.to_stack, hg.tableaux.at(11));
        }
    }
    // At least one hint remains, so the loop above checked something.
    EXPECT_FALSE(h.g().getHints(2)->empty());
}

TEST(GanjifaWins, RowsOfWholeSuitsAndFullTableaux) {
    struct Case {
        int game;
        bool mixed;  // two rows' Rajas trade places
        bool won;
    };
    for (const Case c : {Case{15412, false, true}, {15412, true, false}, {14404, false, true}, {14404, true, false}}) {
        Bare b(c.game);
        // Row s gets the whole suit s, from the Raja at the bottom down to the Ace.
        for (int s = 0; s < static_cast<int>(b.g().s.rows.size()); ++s) b.place(b.row(s), Bare::run(s, RAJA, 0));
        // Swapping the bottom cards of rows 0 and 1 trades their Rajas, so neither row is a single
        // suit any more.
        if (c.mixed) std::swap(b.row(0).cards.front(), b.row(1).cards.front());
        EXPECT_EQ(b.g().isGameWon(), c.won) << c.game << (c.mixed ? " mixed" : "");
    }
    Bare a(16004);
    auto& ashta = dynamic_cast<Dashavatara&>(a.g());
    EXPECT_EQ(ashta.tableaux.size(), 24u);
    // 24 tableaux of 4 cards make 96, the whole Mughal deck. Tableau i holds suit i % 8 on line i
    // / 8, with base ranks 2, 1 and 0. For example, i = 0 gets 2, 5, 8, 11 and i = 23 gets 0, 3,
    // 6. The last one is left without its 9, so the first win check must fail.
    for (std::size_t i = 0; i < 24; ++i) {
        const int suit = static_cast<int>(i % 8), base = 2 - static_cast<int>(i / 8);
        a.place(*ashta.tableaux[i], {{suit, base}, {suit, base + 3}, {suit, base + 6}});
        if (i < 23) a.place(*ashta.tableaux[i], {{suit, base + 9}});
    }
    EXPECT_FALSE(a.g().isGameWon());
    // The missing suit-7 rank 9 completes tableau 23.
    a.place(*ashta.tableaux[23], {{7, 9}});
    EXPECT_TRUE(a.g().isGameWon());
}

TEST(Hiranyaksha, RajasOpenRowsThatRunSideways) {
    for (const char* deal : {"1", "2", "123456"}) {
        gamestest::Dealt d(15421, deal);
        std::size_t used = 0;
        for (std::size_t i = 0; i < d.g().s.rows.size(); ++i) {
            const CardList& cs = d.row(static_cast<int>(i)).cards;
            // used becomes one past the last non-empty row. The deal may use at most 11 rows.
            if (!cs.empty()) used = i + 1;
            // A Raja may lie only at a row's bottom, and every non-empty row after the first
            // starts with one.
            for (std::size_t k = 1; k < cs.size(); ++k) EXPECT_NE(cs[k]->rank, RAJA) << deal << " row " << i;
            if (i > 0 && !cs.empty()) {
                EXPECT_EQ(cs.front()->rank, RAJA) << deal << " row " << i;
            }
        }
        EXPECT_LE(used, 11u);
    }
    gamestest::Dealt v(16000, "3");
    // Vajra, dealt as game 16000, has 9 rows and 8 free cells.
    EXPECT_EQ(v.g().s.rows.size(), 9u);
    EXPECT_EQ(v.g().s.reserves.size(), 8u);

    // Down for p cards, then sideways; a card dropped by a long row's end goes there.
    Bare b(15421);
    Stack& row = b.row(0);
    std::vector<C> many;
    for (int s = 0; s < 10; ++s)
        for (int r = 0; r < 4; ++r) many.push_back({s, r});
    // Ten suits of ranks 0 to 3 put 40 cards on row 0.
    b.place(row, many);
    // p is the number of cards that fall downward before the fan turns sideways. It is four times
    // the gap between the row and free cell 0, divided by the downward offset. For example, a 120
    // gap with an offset of 30 gives 16. max keeps a zero offset from dividing by zero.
    const int p = 4 * (row.y - b.reserve(0).y) / std::max(1, static_cast<int>(row.CARD_YOFFSET[0]));
    // p + 1 < 40 makes sure at least one card lies past the turn.
    ASSERT_LT(p + 1, 40);
    const auto at = [&](std::size_t i) { return row.getPositionFor(row.cards[i]); };
    EXPECT_GT(at(static_cast<std::size_t>(p)).second, at(0).second);
    for (std::size_t i = static_cast<std::size_t>(p) + 1; i < row.cards.size(); ++i)
        EXPECT_EQ(at(i).second, at(i - 1).second) << "card " << i << " lies sideways";
    const auto [ex, ey] = at(row.cards.size() - 1);
    // A point just inside the last, sideways card must still pick this row as the closest stack.
    EXPECT_EQ(b.g()._getClosestStack(ex + 5, ey + 5, b.g().s.rows, nullptr), &row);
}

TEST(GanjifaHighlight, WhatMatches) {
    struct Case {
        int game;
        C c1, c2;
        bool match;
        const char* why;
    };
    const Case cases[] = {
        {15412, {FISH, 4}, {FISH, 5}, true, "Dashavatara: same suit"},
        {15412, {FISH, 4}, {TORTOISE, 5}, false, "Dashavatara: another suit"},
        {14404, {CROWN, 4}, {HARP, 5}, true, "Mughal: any suits"},
        {15409, {FISH, 4}, {BOAR, 5}, true, "Narasimha: colour values 0 and 1"},
        {15409, {FISH, 4}, {DWARF, 5}, false, "Narasimha: colour values 0 and 2 have one parity"},
        {15419, {LION, 4}, {AXE, 5}, true, "Surukh: forces differ"},
        {15419, {LION, 4}, {DWARF, 5}, false, "Surukh: both strong"},
        {15417, {FISH, RAJA}, {FISH, ACE}, true, "Journey: round the suit"},
        {15422, {FISH, 1}, {FISH, 4}, true, "Dashavatara: three apart"},
        {15422, {FISH, 1}, {FISH, 2}, false, "Dashavatara: not one apart"},
        {16001, {SABER, 9}, {HARP, 8}, true, "Danda: by its rows"},
        {16001, {SABER, 9}, {CROWN, 8}, false, "Danda: by its rows"},
    };
    for (const Case& c : cases) {
        Bare b(c.game);
        // Both cards are taken from the game's own cards and offered as if from the talon, so only
        // the card pair decides.
        AbstractCard* a = b.card(c.c1.suit, c.c1.rank);
        AbstractCard* z = b.card(c.c2.suit, c.c2.rank);
        EXPECT_EQ(b.g().shallHighlightMatch(b.talon(), *a, b.talon(), *z), c.match) << c.why;
    }
}

// The empty places show what a Ganjifa card set provides: the suit, the
// tableau's base rank, the braid, the talon and the free-cell pictures.
TEST(GanjifaStacks, EmptyPlacesShowTheirPictures) {
    // The headless card set provides bottom and letter images, so the expected pictures below can
    // be looked up in the app's card images.
    const HeadlessCardSet round{.cardw = 100, .cardh = 100, .bottoms = 13, .letters = 4};
    using Picture = ImageRef (*)(CardImages&);
    struct Case {
        int game;
        const char* kind;
        int index;  // among the stacks of that kind, in creation order
        Picture image;
    };
    // The letter index follows the base rank of each tableau line: 2 for the first tableau and 0
    // for the one at index 20.
    const Case cases[] = {
        {15417, "Journey_Foundation", 3, [](CardImages& i) { return i.getSuitBottom(LION); }},
        {15417, "Journey_StrongStack", 0, [](CardImages& i) { return i.getBraidBottom(); }},
        {15417, "Journey_WeakStack", 0, [](CardImages& i) { return i.getBraidBottom(); }},
        {15417, "Journey_ReserveStack", 0, [](CardImages& i) { return i.getTalonBottom(); }},
        {15420, "AppachansWaterfall_Foundation", 0, [](CardImages& i) { return i.getSuitBottom(FISH); }},
        {15422, "Dashavatara_TableauStack", 0, [](CardImages& i) { return i.getLetter(2); }},
        {15422, "Dashavatara_TableauStack", 20, [](CardImages& i) { return i.getLetter(0); }},
        {15422, "Dashavatara_ReserveStack", 0, [](CardImages& i) { return i.getReserveBottom(); }},
        {15422, "Dashavatara_RowStack", 0, [](CardImages& i) { return i.getTalonBottom(); }},
    };
    // The stacks of each case's class are collected in allstacks order, and index picks one of
    // them.
    for (const Case& c : cases) {
        gamestest::Played p(c.game, round);
        StackList of_kind;
        for (Stack* s : p.game->allstacks)
            if (s->className() == c.kind) of_kind.push_back(s);
        ASSERT_GT(of_kind.size(), static_cast<size_t>(c.index)) << c.kind;
        const ImageRef want = c.image(p.app.card_images);
        // Requiring a non-null picture keeps a stack with no bottom image from passing against a
        // missing one.
        ASSERT_NE(want, nullptr) << c.kind;
        EXPECT_EQ(of_kind[static_cast<size_t>(c.index)]->getBottomImage(), want) << c.game << " " << c.kind;
    }
}

// The stack descriptions name the base card by the Ganjifa ranks, and the
// Ganjifa rows describe their building rule.
TEST(GanjifaStacks, DescriptionsNameTheGanjifaRanks) {
    struct Case {
        int game;
        int stack;  // in creation order; -1 the first row
        const char* base_card;
        const char* help;
    };
    const Case cases[] = {
        {15406, -1, "Base card - Raja.", "Tableau. Build down regardless of suit."},
        {14409, -1, "Base card - Raja.", "Tableau. Build down by alternate color."},
        {15412, -1, "Base card - Raja.", "Tableau. Build down regardless of suit."},
        {15414, -1, "Base card - any card.", "Tableau. Build down by alternate color."},
        {15419, -1, "Base card - any card.", "Tableau. Build down by alternate force."},
        {15421, -1, "Empty row cannot be filled.", "Tableau. Build down regardless of suit."},
        {15422, 0, "Base card - 3.", "Tableau. Build up in suit by threes."},
        {15422, 22, "Base card - Ace.", "Tableau. Build up in suit by threes."},
    };
    for (const Case& c : cases) {
        gamestest::Played p(c.game);
        // -1 takes the first row; any other number indexes allstacks.
        const Stack& st = c.stack < 0 ? *p.game->s.rows.front() : *p.game->allstacks.at(static_cast<std::size_t>(c.stack));
        EXPECT_EQ(st.getBaseCard(), c.base_card) << c.game << " " << st.str();
        EXPECT_EQ(st.getHelp(), c.help) << c.game << " " << st.str();
    }
    Bare j(15417);
    // Setting the base rank by hand to the Pradhan shows that the foundation names it by its
    // Ganjifa rank.
    for (Stack* f : j.g().s.foundations) f->cap.base_rank = PRADHAN;
    EXPECT_EQ(j.foundation(0).getBaseCard(), "Base card - Pradhan.");
}

// The DISABLED_ prefix makes gtest skip this test unless disabled tests are asked for. It prints
// the rates and asserts nothing.
TEST(GanjifaDemo, DISABLED_WinRates) {
    // demoIds is given the environment variable's name and the ids of both families' games.
    gamestest::printDemoWinRates(
        gamestest::demoIds("TAVRO_DEMO_IDS", gamestest::familyIds({registerDashavataraGames, registerMughalGames})));
}

}  // namespace
}  // namespace test_ganjifa
}  // namespace tavro
