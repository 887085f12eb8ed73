// The PileOn family on the headless front end: registrations, piles of one
// rank that close when four lie together (with undo and redo), the win,
// Foursome's sets of four leaving the free cells, and the one foundation of
// Four by Four and Footling with the text that names what it needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/cards.h"
#include "engine/core/gamedb.h"
#include "games_test_util.h"

namespace tavro {

// Registration entry point of the family; each test hands it to the shared helpers, which register
// the games into a manager and check the result.
void registerPileOnGames(GameManager& gm);

namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

// True when no card of the stack shows its face, so an empty stack passes too; the tests use it to
// recognise a closed pile or cards turned over on the foundation.
bool allFaceDown(const Stack& s) {
    for (const AbstractCard* c : s.cards)
        if (c->face_up) return false;
    return true;
}

// Each entry pairs a game id with the names, type flags, skill level and alternative names its
// registration must carry.
TEST(PileOnFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerPileOnGames,
        {
            {41, "PileOn", "PileOn", GT_1DECK_TYPE | GT_OPEN, 1, SL_MOSTLY_SKILL,
             {"Fifteen Puzzle", "Fan Fifteen", "Beeswax"}},
            {289, "Small PileOn", "SmallPileOn", GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL | GT_STRIPPED, 1,
             SL_MOSTLY_SKILL, {}},
            {793, "Relaxed PileOn", "RelaxedPileOn", GT_1DECK_TYPE | GT_OPEN | GT_RELAXED, 1, SL_MOSTLY_SKILL,
             {"Fifteen Puzzle Cell"}},
            {554, "Foursome", "Foursome", GT_1DECK_TYPE, 1, SL_MOSTLY_SKILL, {}},
            {555, "Quartets", "Quartets", GT_1DECK_TYPE | GT_OPEN | GT_ORIGINAL, 1, SL_MOSTLY_SKILL, {}},
            {703, "Four by Four", "FourByFour", GT_1DECK_TYPE, 1, SL_BALANCED, {}},
            {740, "Footling", "Footling", GT_FREECELL | GT_OPEN | GT_ORIGINAL, 1, SL_MOSTLY_SKILL, {}},
            {741, "Double Footling", "DoubleFootling", GT_FREECELL | GT_OPEN | GT_ORIGINAL, 2, SL_MOSTLY_SKILL, {}},
        },
        gamestest::kTableFlags, true);
    gamestest::expectRulesPages({registerPileOnGames});
    // Small PileOn is flagged as stripped, so its game info reports 36 cards rather than a full
    // pack.
    EXPECT_EQ(gamestest::builtinGames().get(289)->ncards, 36);
}

TEST(PileOn, RunsOfOneRankPileUpAndFourTogetherCloseInTheSameMove) {
    // Row 0 holds two Sixes, row 1 two Sixes on a Seven, row 2 three Fours on a Seven, and row 3 a
    // lone Four.
    Bare b(41);
    b.place(b.row(0), {{CLUB, 6}, {SPADE, 6}});
    b.place(b.row(1), {{HEART, 7}, {HEART, 6}, {DIAMOND, 6}});
    b.place(b.row(2), {{DIAMOND, 7}, {CLUB, 4}, {SPADE, 4}, {HEART, 4}});
    b.place(b.row(3), {{DIAMOND, 4}});
    // moves(from, to, n) asks whether the top n cards of one row may go onto another; here those
    // are row 1's Seven and both Sixes.
    EXPECT_FALSE(b.moves(1, 0, 3)) << "only cards of one rank move together";
    EXPECT_FALSE(b.moves(3, 2, 1)) << "a fifth card never goes onto a pile of four";
    EXPECT_FALSE(b.moves(1, 3, 1)) << "nor a card of another rank";

    // The move index is read before the play, so the closing of the pile can be shown to add no
    // move of its own.
    const int moves_before = b.g().moves.index;
    b.play(b.row(1), b.row(0), 2);
    EXPECT_EQ(b.row(0).cards.size(), 4u);
    EXPECT_TRUE(allFaceDown(b.row(0))) << "the four sixes closed";
    // Once closed, the pile may not be turned back up by the player.
    EXPECT_FALSE(b.row(0).canFlipCard());
    EXPECT_EQ(b.g().moves.index, moves_before + 1) << "in the move that completed them";

    // The closing belongs to the same move, so one undo restores both the split of the cards and
    // their faces.
    b.g().undo();
    EXPECT_EQ(b.row(0).cards.size(), 2u);
    EXPECT_EQ(b.row(1).cards.size(), 3u);
    EXPECT_TRUE(b.row(0).cards.back()->face_up && b.row(0).cards.front()->face_up);
    // Redo replays the recorded flip together with the move; the check below shows the pile ends
    // face down and is not flipped back up by a second closing.
    b.g().redo();
    EXPECT_EQ(b.row(0).cards.size(), 4u);
    EXPECT_TRUE(allFaceDown(b.row(0))) << "redo closes the pile once, not twice";
}

TEST(PileOn, WonWhenEveryPileIsClosedOrEmptyAndTheFreeCellDoesNotCount) {
    Bare b(41);
    // Four cards of one rank close the pile as soon as they lie together, which the assertion
    // confirms.
    b.place(b.row(0), {{CLUB, 6}, {SPADE, 6}, {HEART, 6}, {DIAMOND, 6}});
    ASSERT_TRUE(allFaceDown(b.row(0)));
    // A single card left in row 4 keeps the game from being won.
    b.place(b.row(4), {{CLUB, 9}});
    EXPECT_FALSE(b.g().isGameWon());
    // Returning that card to the talon empties the row, and an empty row counts as done.
    b.talon().addCard(b.row(4).removeCard());
    EXPECT_TRUE(b.g().isGameWon());

    Bare r(793);
    r.place(r.row(0), {{CLUB, 9}});
    r.place(r.row(1), {{CLUB, 8}, {SPADE, 8}});
    // Relaxed PileOn adds a free cell; a lone Nine may go there.
    EXPECT_TRUE(r.moves(r.row(0), r.reserve(), 1)) << "the free cell takes any card";
    EXPECT_FALSE(r.moves(r.row(1), r.reserve(), 2)) << "but only one";
    r.talon().addCard(r.row(1).removeCard());
    r.talon().addCard(r.row(1).removeCard());
    // The last card goes into the free cell, leaving every pile empty; a card still held there
    // does not block the win.
    r.play(r.row(0), r.reserve());
    EXPECT_TRUE(r.g().isGameWon()) << "the piles alone decide";
}

TEST(Foursome, FourOfAKindInTheFreeCellsLeaveInTheMoveThatCompletedThem) {
    // Each case pairs the card dealt to row 0 with whether dropping it completes a set: the
    // Diamond Jack joins the three Jacks already in the free cells, the Diamond Queen does not.
    for (const auto& [fourth, leaves] : {std::pair{C{DIAMOND, JACK}, true}, {C{DIAMOND, QUEEN}, false}}) {
        Bare b(554);
        // Every sound sample is switched on, so that the droppair sound counted below can be
        // recorded at all.
        for (auto& [name, on] : b.app.options.sound_samples) on = true;
        b.place(b.reserve(0), {{CLUB, JACK}});
        b.place(b.reserve(1), {{SPADE, JACK}});
        b.place(b.reserve(2), {{HEART, JACK}});
        b.place(b.row(0), {fourth});
        // Sounds made while setting up are cleared, so only the move's own sound is counted.
        b.app.sound.played.clear();
        const int moves_before = b.g().moves.index;
        b.play(b.row(0), b.reserve(3));
        // Either way the drop adds exactly one move; a completed set leaves within it.
        EXPECT_EQ(b.g().moves.index, moves_before + 1);
        int drops = 0;
        for (const auto& s : b.app.sound.played) drops += s.name == "droppair";
        EXPECT_EQ(drops, leaves ? 1 : 0);
        EXPECT_EQ(b.foundation(0).cards.size(), leaves ? 4u : 0u);
        // Cards sent to the foundation lie face down; when nothing leaves, the empty foundation
        // passes this check as well.
        EXPECT_TRUE(allFaceDown(b.foundation(0)));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b.reserve(i).cards.empty(), leaves) << i;
        // Only the case where the set left is undone.
        if (!leaves) continue;
        // A single undo brings back both the drop and the departure: the foundation empties, the
        // three Jacks return and the fourth card is back in row 0.
        b.g().undo();
        EXPECT_TRUE(b.foundation(0).cards.empty());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(b.reserve(i).cards.back()->rank, JACK);
        EXPECT_EQ(b.row(0).cards.size(), 1u);
    }
}

TEST(Foursome, ThePlayerPutsNothingOnTheFoundation) {
    Bare b(554);
    // No card, not even an Ace, may be moved onto the foundation by the player.
    b.place(b.row(0), {{CLUB, ACE}});
    EXPECT_FALSE(b.moves(b.row(0), b.foundation(0), 1));
    // After the deal, Quartets leaves its four free cells empty.
    Dealt q(555);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.reserve(i).cards.empty());
}

// The text a foundation shows for what it needs: the rank's name from RANKS(), then the count in
// parentheses.
std::string needs(int rank, int n) { return RANKS()[static_cast<std::size_t>(rank)] + " (" + std::to_string(n) + ")"; }

TEST(FourByFour, TheFoundationTakesFourOfARankThenTheNextAndSaysWhichAndHowMany) {
    Bare b(703);
    Stack& f = b.foundation(0);
    // updateText runs before each read, so the misc label reflects the latest placement.
    const auto shown = [&] {
        b.g().updateText();
        return b.text(f.texts.misc);
    };
    // Probes whether the foundation accepts a card from row 0 without keeping it; the card goes
    // back to the talon, so each probe starts from the same state.
    const auto takes = [&](int suit, int rank) {
        b.place(b.row(0), {{suit, rank}});
        const bool ok = f.acceptsCards(&b.row(0), Dealt::top(b.row(0), 1));
        b.talon().addCard(b.row(0).removeCard());
        return ok;
    };
    // An empty foundation takes a card of any rank, as the Club card shows.
    EXPECT_EQ(shown(), "") << "an empty foundation of any rank names none";
    EXPECT_TRUE(takes(CLUB, 5));
    // With three of rank 8 down, the label asks for one more of that rank, and a card of the next
    // rank is still refused.
    b.place(f, {{CLUB, 8}, {SPADE, 8}, {HEART, 8}});
    EXPECT_EQ(shown(), needs(8, 1));
    EXPECT_TRUE(takes(DIAMOND, 8));
    EXPECT_FALSE(takes(DIAMOND, 9));
    // The fourth card completes the set, so the label asks for four of the next rank, and a lower
    // rank is refused.
    b.place(f, {{DIAMOND, 8}});
    EXPECT_EQ(shown(), needs(9, 4));
    EXPECT_TRUE(takes(DIAMOND, 9));
    EXPECT_FALSE(takes(CLUB, 7));

    // After four Kings the sequence wraps: the label asks for four Aces, and an Ace is then
    // accepted.
    Bare k(703);
    k.place(k.foundation(0), {{CLUB, KING}, {SPADE, KING}, {HEART, KING}, {DIAMOND, KING}});
    k.g().updateText();
    EXPECT_EQ(k.text(k.foundation(0).texts.misc), needs(ACE, 4));
    k.place(k.row(0), {{CLUB, ACE}});
    EXPECT_TRUE(k.moves(k.row(0), k.foundation(0), 1)) << "after four Kings the Aces";
}

TEST(Footling, TheFoundationStartsWithTheAcesOfEveryDeck) {
    // Footling needs 4 cards per rank and Double Footling 8, one from each deck; before anything
    // is placed the label asks for Aces.
    for (const auto& [id, per_rank] : {std::pair{740, 4}, {741, 8}}) {
        Bare b(id);
        b.g().updateText();
        EXPECT_EQ(b.text(b.foundation(0).texts.misc), needs(ACE, per_rank)) << id;
        // A Two is refused while the foundation is still waiting for Aces.
        b.place(b.row(0), {{CLUB, 2}});
        EXPECT_FALSE(b.moves(b.row(0), b.foundation(0), 1)) << id;
        b.place(b.row(1), {{CLUB, ACE}});
        EXPECT_TRUE(b.moves(b.row(1), b.foundation(0), 1)) << id;
    }
}

// Disabled; run by hand, it prints the demo's win rates for each listed game.
TEST(PileOnFamily, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("41 289 793 554 555 703 740 741"); }

}  // namespace
}  // namespace tavro
