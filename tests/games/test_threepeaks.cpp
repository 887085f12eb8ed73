// The Three Peaks family on the headless front end: registrations, covering
// of the peaks and the rings, the scores of the scored games (runs, peaks,
// the final card, the game score over deals), a win test that changes
// nothing however often it is asked, undo where it is offered, Ricochet's
// walls, and saved games.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/core/value.h"
#include "games/threepeaks.h"
#include "games_test_util.h"

namespace tavro {
namespace test_threepeaks {
namespace {

using gamestest::Bare;
using gamestest::Dealt;
using testing_cards::C;

constexpr int SCORED = 22216, OPEN = 22217, SCORED_OPEN = 22218, PLAIN = 22231, RICOCHET = 924;

// The cast is on a reference, so a game of the wrong class throws std::bad_cast and fails the test
// at once instead of reading a wrong object.
ThreePeaks& peaksOf(Game& g) { return dynamic_cast<ThreePeaks&>(g); }

// A cleared Three Peaks table whose waste shows a card of rank `waste_rank`.
struct Peaks : Bare {
    // The waste rank defaults to 4, so a 5 placed in a base cell can be clicked straight away and
    // starts a run from the waste.
    explicit Peaks(int id = SCORED, int waste_rank = 4) : Bare(id) { place(waste(), {{SPADE, waste_rank}}); }
    // Moves talon cards under the waste's top card until n are left.
    void leaveInTalon(std::size_t n) {
        // Cards leave the talon's front and go in at index 0 of the waste, so the waste's top
        // card, which the next click must match, stays the same; with ten talon cards and n = 5,
        // five cards slip under it.
        while (talon().cards.size() > n) {
            AbstractCard* c = talon().cards.front();
            talon().removeCard(c);
            // Each card is turned up as it joins the waste.
            c->showFace();
            waste().insertCard(c, 0);
        }
    }
    ThreePeaks& tp() { return peaksOf(g()); }
    // A click on a cell as the player gives it; the score it added.
    int click(int cell) {
        // The score is read before and after, so a click that moves nothing returns 0 and a peak
        // or final-card bonus shows up in the result.
        const int before = tp().hand_score;
        // A null event stands for a plain click as the front end would deliver it.
        row(cell).clickHandler(nullptr);
        return tp().hand_score - before;
    }
    // The text is tab separated, as in "Score:\tThis hand:  -52\tThis game:  0".
    std::string score() { return text(g().texts.score); }
};

TEST(ThreePeaksFamily, RegistersItsGames) {
    using namespace GI;
    gamestest::expectRegistrations(
        registerThreePeaksGames,
        {
            {SCORED, "Three Peaks (Scored)", "ThreePeaks", GT_GOLF | GT_SCORE, 1, SL_BALANCED, {}},
            {OPEN, "Three Peaks (Open)", "ThreePeaksOpen", GT_GOLF | GT_OPEN, 1, SL_BALANCED, {}},
            {SCORED_OPEN, "Three Peaks (Scored/Open)", "ThreePeaksOpenScored", GT_GOLF | GT_OPEN | GT_SCORE, 1,
             SL_BALANCED, {}},
            {PLAIN, "Three Peaks", "ThreePeaksNoScore", GT_GOLF, 1, SL_BALANCED, {"Tri Peaks"}},
            {RICOCHET, "Ricochet", "Ricochet", GT_GOLF, 1, SL_BALANCED, {}},
        },
        gamestest::kTableFlags | GI::GT_SCORE);
    gamestest::expectRulesPages({registerThreePeaksGames});
}

// Each (cell, the two cells that cover it) of a game; the cells from `free_from` on are never covered.
void expectCovering(int id, const std::vector<std::pair<int, std::vector<int>>>& cases, int free_from) {
    // Each covering cell gets a fresh table, so either cover alone is shown to block the cell. The
    // same four on the cover shows that covering depends only on a card being there, not on its
    // rank or suit.
    for (const auto& [cell, covers] : cases) {
        for (const int cover : covers) {
            Bare b(id);
            b.place(b.row(cell), {{CLUB, 4}});
            EXPECT_FALSE(b.row(cell).basicIsBlocked()) << id << ": " << cell;
            b.place(b.row(cover), {{HEART, 4}});
            EXPECT_TRUE(b.row(cell).basicIsBlocked()) << id << ": " << cell << " under " << cover;
        }
    }
    // After a real deal, every cell from free_from to the last row must be free. The upper bound
    // comes from the table's own row count.
    Dealt d(id);
    for (int cell = free_from; cell < static_cast<int>(d.g().s.rows.size()); ++cell)
        EXPECT_FALSE(d.row(cell).basicIsBlocked()) << id << ": " << cell;
}

TEST(ThreePeaks, ACellIsCoveredByTwoCellsOfTheNextRow) {
    // The cases follow the layout: peak tops 0 to 2, then rows of six (3 to 8), nine (9 to 17) and
    // ten (18 to 27). Neighbours in the middle rows share a cover; for example, cells 3 and 4 both
    // lie under 10.
    expectCovering(SCORED,
                   {{0, {3, 4}}, {1, {5, 6}}, {2, {7, 8}}, {3, {9, 10}}, {4, {10, 11}}, {5, {12, 13}},
                    {8, {16, 17}}, {9, {18, 19}}, {13, {22, 23}}, {17, {26, 27}}},
                   18);
}

TEST(ThreePeaks, TheOpenGamesDealEveryCellFaceUpButCoveredCellsStillWait) {
    for (const int id : {OPEN, SCORED_OPEN}) {
        Dealt d(id);
        // All 28 cells show their top card face up in the open games.
        for (int cell = 0; cell < 28; ++cell) EXPECT_TRUE(d.row(cell).cards.back()->face_up) << id << " " << cell;
        const std::size_t waste = d.waste().cards.size();
        // Cell 0 is still covered, so the click must leave it with its one card and leave the
        // waste's size unchanged.
        d.row(0).clickHandler(nullptr);
        EXPECT_EQ(d.row(0).cards.size(), 1u);
        EXPECT_EQ(d.waste().cards.size(), waste);
        // Nor can the covered card be dragged.
        EXPECT_FALSE(d.row(0).canMoveCards(Dealt::top(d.row(0), 1)));
    }
    Dealt closed(PLAIN);
    // The closed deal keeps cell 17, which the base row covers, face down, while base cell 18 is
    // dealt face up.
    EXPECT_FALSE(closed.row(17).cards.back()->face_up);
    EXPECT_TRUE(closed.row(18).cards.back()->face_up);
}

TEST(ThreePeaks, AKingAndAnAceAreNeighboursOnTheWaste) {
    Peaks p(SCORED, KING);
    p.place(p.row(18), {{HEART, ACE}});
    p.place(p.row(19), {{HEART, QUEEN}});
    p.place(p.row(20), {{HEART, 5}});
    // With a King on the waste, the Ace (wrapping round) and the Queen are taken and the 5 is not.
    // Acceptance and highlighting must agree for each cell.
    for (const auto& [cell, takes] : {std::pair{18, true}, {19, true}, {20, false}}) {
        EXPECT_EQ(p.waste().acceptsCards(&p.row(cell), Dealt::top(p.row(cell), 1)), takes) << cell;
        EXPECT_EQ(p.g().shallHighlightMatch(p.waste(), *p.waste().cards.back(), p.row(cell), *p.row(cell).cards.back()),
                  takes)
            << cell;
    }
    // An Ace and a Queen in two cells are not highlighted together.
    EXPECT_FALSE(p.g().shallHighlightMatch(p.row(18), *p.row(18).cards.back(), p.row(19), *p.row(19).cards.back()))
        << "only a card on the waste matches";
}

TEST(ThreePeaksScore, ANewTableShowsTheDealsPenaltyAndTheNextDealBanksTheHand) {
    Dealt d(SCORED);
    ThreePeaks& tp = peaksOf(d.g());
    // A fresh deal opens the hand at -52 and the game at 0.
    EXPECT_EQ(d.text(d.g().texts.score), "Score:\tThis hand:  -52\tThis game:  0");
    tp.hand_score = -31;
    // Dealing adds the hand so far, -31, to the game score and opens a new hand at -52 again.
    d.deal("77");
    EXPECT_EQ(tp.game_score, -31);
    EXPECT_EQ(tp.hand_score, -52);
    EXPECT_EQ(d.text(d.g().texts.score), "Score:\tThis hand:  -52\tThis game:  -31");
}

TEST(ThreePeaksScore, ARunEarnsMoreEveryFourCardsAndATalonDealEndsIt) {
    Peaks p;
    // The peak tops hold K, Q and J, which the run from 4 never reaches, so no peak is cleared and
    // the multiplier stays 1.
    for (int cell = 0; cell < 3; ++cell) p.place(p.row(cell), {{CLUB, KING - cell}});
    for (int i = 0; i < 5; ++i) p.place(p.row(18 + i), {{HEART, 5 + i}});
    std::vector<int> added;
    for (int i = 0; i < 5; ++i) added.push_back(p.click(18 + i));
    // The run 5 to 9 from a waste of 4 earns 1, 1, 1, 1, then 2 on the fifth card, six in all, so
    // -52 + 6 = -46.
    EXPECT_EQ(added, (std::vector<int>{1, 1, 1, 1, 2}));
    EXPECT_EQ(p.score(), "Score:\tThis hand:  -46\tThis game:  0");

    // A face-down talon card gives the talon something to deal.
    p.place(p.talon(), {{DIAMOND, 2, false}});
    p.g().dealCards(false);
    // Turning a talon card resets the run count to 0, so the next card played earns 1 again.
    EXPECT_EQ(p.tp().sequence, 0);
    p.place(p.row(23), {{DIAMOND, 3}});
    EXPECT_EQ(p.click(23), 1);
}

TEST(ThreePeaksScore, EachPeakClearedEarnsItsBonusAndDoublesTheRest) {
    Peaks p;
    // Three peaks, each down to its top; base cells outside the peaks go on with the run.
    p.place(p.row(0), {{HEART, 5}});
    p.place(p.row(1), {{HEART, 6}});
    p.place(p.row(2), {{HEART, 7}});
    p.place(p.row(20), {{CLUB, 8}});
    p.place(p.row(23), {{CLUB, 9}});
    // The run bonus of 1 with each peak: 10 + 2, 20 + 4, 40 + 8; then a run card at m = 8.
    EXPECT_EQ(p.click(0), 10 + 2);
    EXPECT_EQ(p.click(1), 20 + 4);
    EXPECT_EQ(p.click(2), 40 + 8);
    // The card on cell 26 stays on the table, so the clicks on 20 and 23 are not the last card and
    // earn no talon bonus.
    p.place(p.row(26), {{CLUB, 2}});
    EXPECT_EQ(p.click(20), 8) << "the fourth card of the run earns 1, times 8";
    EXPECT_EQ(p.click(23), 16) << "the fifth earns 2, times 8";
    // Each cleared peak is marked in its own slot.
    EXPECT_EQ(p.tp().peaks, (std::array<bool, 3>{true, true, true}));
}

TEST(ThreePeaksScore, TheFinalClickScoresOnceAndAskingTheWinTestChangesNothing) {
    Peaks p;
    p.place(p.row(18), {{HEART, 5}});
    p.place(p.row(19), {{HEART, 6}});
    // Five talon cards are left; they are worth 10 each when the table empties.
    p.leaveInTalon(5);
    // The peaks are marked cleared by hand, so the multiplier is already 8 without playing the
    // peaks.
    p.tp().peaks = {true, true, true};
    ASSERT_EQ(p.talon().cards.size(), 5u);
    EXPECT_EQ(p.click(18), 8) << "m is 8 with every peak gone";
    EXPECT_FALSE(p.g().isGameWon());
    // The last card: 10 for each talon card, the run so far at m = 8, and
    // nothing more for the click itself.
    EXPECT_EQ(p.click(19), 50 + 8);
    EXPECT_TRUE(p.g().isGameWon());
    EXPECT_FALSE(p.tp().score_counted) << "the click cleared the win's mark";
    const int hand = p.tp().hand_score;
    const std::string shown = p.score();
    const std::string table = gamestest::tableDump(p.g());
    // Each round asks the win test, the stuck test, the hints and checkForWin again. Resetting the
    // hint list makes each round compute its hints afresh.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.g().isGameWon());
        p.g().getStuck();
        p.g().getHints(0);
        p.g().hints.list.reset();
        p.g().checkForWin();
    }
    // The hand score, run count, score text and whole table must be exactly as they were after the
    // final click.
    EXPECT_EQ(p.tp().hand_score, hand);
    EXPECT_EQ(p.tp().sequence, 0);
    EXPECT_EQ(p.score(), shown);
    EXPECT_EQ(gamestest::tableDump(p.g()), table);
}

TEST(ThreePeaksScore, AfterADealWonWithoutAClickTheNextDealsFirstClickIsScored) {
    Peaks p;
    p.place(p.row(18), {{HEART, 5}});
    p.tp().peaks = {true, true, true};
    p.play(p.row(18), p.waste());  // dragged, so no click clears the win's mark
    ASSERT_TRUE(p.g().isGameWon());
    ASSERT_TRUE(p.tp().score_counted);

    // The deal banks the won hand. The table is then cleared and rebuilt for a controlled first
    // click.
    p.deal("5");
    p.clear();
    p.place(p.waste(), {{SPADE, 4}});
    p.place(p.row(0), {{CLUB, KING}});
    p.place(p.row(1), {{CLUB, QUEEN}});
    p.place(p.row(2), {{CLUB, JACK}});
    p.place(p.row(18), {{HEART, 5}});
    // Cell 19's 9 keeps a card on the table, so this is not a final click.
    p.place(p.row(19), {{HEART, 9}});
    // The first click of the new deal earns its normal run point, so the mark left by the dragged
    // win does not swallow it.
    EXPECT_EQ(p.click(18), 1);
    EXPECT_EQ(p.tp().sequence, 1);
}

TEST(ThreePeaks, UndoAndTheScoreTextOnlyWhereTheGameOffersThem) {
    const std::vector<std::pair<int, bool>> cases = {{SCORED, true}, {SCORED_OPEN, true}, {OPEN, false}, {PLAIN, false}};
    for (const auto& [id, scored] : cases) {
        Dealt d(id);
        // The scored games offer neither undo nor redo and show a score text. The open and plain
        // games offer both and show no score.
        EXPECT_EQ(d.g().canUndo(), !scored) << id;
        EXPECT_EQ(d.g().canRedo(), !scored) << id;
        EXPECT_EQ(d.text(d.g().texts.score).empty(), !scored) << id;
    }
    Peaks p(PLAIN);
    p.place(p.row(18), {{HEART, 5}});
    p.place(p.row(19), {{HEART, 9}});
    p.click(18);
    EXPECT_TRUE(p.row(18).cards.empty());
    // In the plain game a click is undoable and puts the card back in its cell.
    p.g().undo();
    EXPECT_EQ(p.row(18).cards.size(), 1u);
}

TEST(ThreePeaks, ASavedGameKeepsBothScoresTheRunAndThePeaks) {
    Peaks p;
    // Cells 1 and 2 hold K and Q, so clicking cell 0 clears only the first peak. The 6 on cell 20
    // then continues the run to two cards, and cell 26 keeps the table from emptying.
    p.place(p.row(0), {{HEART, 5}});
    p.place(p.row(1), {{CLUB, KING}});
    p.place(p.row(2), {{CLUB, QUEEN}});
    p.place(p.row(20), {{HEART, 6}});
    p.place(p.row(26), {{HEART, 9}});
    p.click(0);
    p.click(20);
    p.tp().game_score = 123;
    const std::string file = testing::TempDir() + "/threepeaks.tvo";
    p.g()._saveGame(file);
    std::shared_ptr<Game> loaded = p.g()._loadGame(file);
    // The game is restored into a differently dealt table, so every value checked must come from
    // the saved file.
    Dealt other(SCORED, "1");
    other.g().restoreGame(*loaded);
    ThreePeaks& tp = peaksOf(other.g());
    EXPECT_EQ(tp.game_score, 123);
    EXPECT_EQ(tp.hand_score, p.tp().hand_score);
    EXPECT_EQ(tp.sequence, 2);
    EXPECT_EQ(tp.peaks, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(other.text(other.g().texts.score),
              "Score:\tThis hand:  " + std::to_string(p.tp().hand_score) + "\tThis game:  123");

    // The last saved value is replaced in turn by a two-item list, a three-item list containing 7,
    // and a string. Each must make the load throw ReadError.
    for (const Value& bad : {Value::list({Value(1), Value(0)}), Value::list({Value(1), Value(0), Value(7)}),
                             Value("0 0 0")}) {
        p.g()._saveGame(file);
        gamestest::replaceLastSavedValue(file, bad);
        EXPECT_THROW(p.g()._loadGame(file), ReadError) << bad.repr();
    }
}

// Ricochet -----------------------------------------------------------------

int lastStack(Game& g) { return static_cast<int>(g.getState().asList().at(0).asInt()); }

TEST(Ricochet, ARingCellIsCoveredByTwoCellsOfTheRingInside) {
    // Cells 0 to 7 lie under the ring 8 to 19, and that ring lies under 20 onward. Cell 19 lying
    // under 31 and 20 shows the inner ring closing on itself.
    expectCovering(RICOCHET,
                   {{0, {8, 9}}, {1, {9, 10}}, {2, {11, 12}}, {3, {12, 13}}, {6, {17, 18}}, {7, {18, 19}},
                    {8, {20, 21}}, {13, {25, 26}}, {18, {30, 31}}, {19, {31, 20}}},
                   20);
}

TEST(Ricochet, NoTwoCardsInARowFromOneWallUntilAnotherWallOrTheTalonPlays) {
    Bare b(RICOCHET);
    b.place(b.waste(), {{SPADE, 5}});
    b.place(b.row(9), {{HEART, 4}});
    b.place(b.row(24), {{HEART, 3}});
    // The face-down talon card gives the game a talon deal to play later in the test.
    b.place(b.talon(), {{DIAMOND, 5, false}});
    // Whether the waste takes a neighbour of its top card from the cell.
    const auto accepts = [&](int cell) {
        // The rank one above the waste's top, mod 13, so a King wraps to an Ace. The club card of
        // that rank is asked about with the cell as its source, which tests only the wall rule.
        const int next = rankMod(b.waste().cards.back()->rank + 1, 13);
        AbstractCard* c = b.card(CLUB, next);
        const bool up = c->face_up;
        c->showFace();
        const bool ok = b.waste().acceptsCards(&b.row(cell), {c});
        // The card is turned back only if it was face down before, so the table's faces end
        // unchanged.
        if (!up) c->showBack();
        return ok;
    };
    // The waste now shows 4, so every probe asks about a club 5.
    b.play(b.row(9), b.waste());  // the top wall
    EXPECT_EQ(lastStack(b.g()), 9);
    for (const int c : {0, 1, 8, 10, 20, 21, 22, 23}) EXPECT_FALSE(accepts(c)) << c << " after the top wall";
    for (const int c : {24, 12, 29, 17}) EXPECT_TRUE(accepts(c)) << c;

    b.play(b.row(24), b.waste());  // the right wall
    // Cell 23 is refused after the right wall even though the top wall's turn has ended.
    EXPECT_FALSE(accepts(23)) << "a corner belongs to both its walls";
    EXPECT_TRUE(accepts(21));

    // The last wall is part of the undo history: undo restores 9 and redo restores 24.
    b.g().undo();
    EXPECT_EQ(lastStack(b.g()), 9);
    EXPECT_FALSE(accepts(21)) << "undo brings back the top wall's turn";
    b.g().redo();
    EXPECT_EQ(lastStack(b.g()), 24);

    // A talon deal clears the last wall (-1), so cells from every wall are taken. Undoing the deal
    // brings 24 back.
    b.g().dealCards(false);
    EXPECT_EQ(lastStack(b.g()), -1);
    for (const int c : {23, 24, 21, 2}) EXPECT_TRUE(accepts(c)) << c << " after a talon deal";
    b.g().undo();
    EXPECT_EQ(lastStack(b.g()), 24);
}

TEST(Ricochet, ASavedGameKeepsItsLastWall) {
    Bare b(RICOCHET);
    b.place(b.waste(), {{SPADE, 5}});
    b.place(b.row(12), {{HEART, 4}});
    b.play(b.row(12), b.waste());
    const std::string file = testing::TempDir() + "/ricochet.tvo";
    b.g()._saveGame(file);
    std::shared_ptr<Game> loaded = b.g()._loadGame(file);
    Dealt other(RICOCHET, "1");
    other.g().restoreGame(*loaded);
    // The restored table must have taken the last wall, 12, from the file.
    EXPECT_EQ(lastStack(other.g()), 12);
    // The save's last value is replaced first by a bare number and then by a map whose cell is 40.
    // Both must make the load throw ReadError.
    for (const Value& bad : {Value(12), Value::map({{"lastStack", Value(40)}})}) {
        gamestest::replaceLastSavedValue(file, bad);
        EXPECT_THROW(b.g()._loadGame(file), ReadError) << bad.repr();
    }
}

// Disabled tests run only on request, for example with --gtest_also_run_disabled_tests. This one
// prints the demo's win rates for the five games.
TEST(ThreePeaksFamily, DISABLED_DemoWinRates) { gamestest::printDemoWinRates("22216 22217 22218 22231 924"); }

}  // namespace
}  // namespace test_threepeaks
}  // namespace tavro
