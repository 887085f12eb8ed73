// The demonstration on the headless event loop, with scripted answers to
// its dialogs, and the detection of a stuck game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/hint/hint.h"
#include "hint_testgame.h"

namespace tavro {
namespace test_demo {
namespace {

using hinttest::C;
using hinttest::HintGame;
using hinttest::HintTable;
using hinttest::Shape;

// Short suit names for the card literals below.
constexpr int c = CLUB, s = SPADE, h = HEART, d = DIAMOND;
// A face-down card literal; the talon cards below are placed with it.
C down(int suit, int rank) { return {suit, rank, false}; }

// Clubs and hearts from the Ace to the Four: eight cards, three rows, one redeal.
Shape miniShape() {
    Shape shape;
    shape.suits = {CLUB, HEART};
    shape.top_rank = 3;
    shape.rows = 3;
    shape.max_rounds = 2;
    return shape;
}

// Four suits from the Ace to the Six, three rows, no redeal: the demo wins
// some deals and gives up on others.
Shape smallShape() {
    Shape shape;
    shape.top_rank = 5;
    shape.rows = 3;
    return shape;
}

// One card face up on each row; the rest stays in the talon.
void miniDeal(HintGame& g) {
    // Deal hook: moves the talon's top card onto each row in turn and turns it face up.
    for (Stack* r : g.s.rows) {
        g.moveMove(1, *g.s.talon, *r);
        g.flipMove(*r);
    }
}

// The small deck with a reserve for each card.
Shape winnableShape() {
    Shape shape = miniShape();
    shape.reserves = 8;
    return shape;
}

// Every card alone in a reserve: the demo drops them one by one.
void winnable(HintTable& t) {
    // Clears the table, then puts the eight cards one per reserve, clubs before hearts and each
    // suit from the Ace up.
    t.clear();
    int i = 0;
    for (int suit : {c, h})
        for (int rank = 0; rank <= 3; ++rank) t.place(t.reserve(i++), {{suit, rank}});
}

// The winnable layout needs exactly eight drops, one per card.
const std::string kSolved8 = "\nGame solved in 8 moves.\n";
const std::string kNoWay = "\nThis won't come out...\n";

// False when the label is absent; otherwise true when it equals any entry.
bool oneOf(const std::optional<std::string>& label, const std::vector<std::string>& labels) {
    return label && std::find(labels.begin(), labels.end(), *label) != labels.end();
}

TEST(Demo, PlaysSmallDealsToTheirEndMessage) {
    int won = 0, lost = 0;
    // Forty seeds from "1" to "40" must each end with exactly one closing dialog and the demo
    // stopped. Both the won and the given-up outcome must occur at least once.
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        HintTable t(smallShape(), miniDeal);
        t.newDeal(std::to_string(n));
        HintGame& g = t.g();
        g.startDemo(0);
        ASSERT_TRUE(g.demo);
        // Draining the loop's pending work runs the whole demo to its end here.
        t.app.loop.runPending();
        EXPECT_FALSE(g.demo);
        EXPECT_FALSE(g.busy);
        ASSERT_EQ(t.app.dialog_script.shown.size(), 1u);
        const MessageDialogArgs& end = t.app.dialog_script.shown.back().args;
        EXPECT_EQ(end.title, "Tavro Autopilot");
        if (g.isGameWon()) {
            ++won;
            EXPECT_TRUE(g.finished);
            EXPECT_EQ(end.text, "\nGame solved in " + std::to_string(g.moves.index) + " moves.\n");
        } else {
            ++lost;
            EXPECT_EQ(end.text, kNoWay);
        }
        // Every step was one demo move in the history.
        EXPECT_EQ(g.stats.player_moves, 0);
        EXPECT_EQ(g.stats.demo_moves, g.moves.index);
    }
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
}

TEST(Demo, SolvedDealTimesOutIntoTheNextDeal) {
    HintTable t(winnableShape(), miniDeal);
    winnable(t);
    HintGame& g = t.g();
    // The initial seed is kept so a fresh deal can be told from the old one.
    const mpz_class first = g.random->initial_seed;
    // Scripted answers are used in the order the dialogs appear. The solved message times out,
    // which leads to a second deal, and the button answer to the second dialog ends the demo.
    t.app.dialog_script.answer({DIALOG_TIMEOUT, 0});
    t.app.dialog_script.answer({DIALOG_BUTTON, 0});
    g.startDemo(0);
    t.app.loop.runPending();

    ASSERT_EQ(t.app.dialog_script.shown.size(), 2u);
    const MessageDialogArgs& solved = t.app.dialog_script.shown[0].args;
    EXPECT_EQ(solved.text, kSolved8);
    EXPECT_EQ(solved.timeout, 5000);
    EXPECT_EQ(solved.image, t.app.pictures.logos[4]);
    EXPECT_EQ(solved.separator, std::optional<bool>(true));
    ASSERT_EQ(solved.strings.size(), 1u);
    EXPECT_TRUE(oneOf(solved.strings[0], {"&Great", "&Cool", "&Yeah", "&Wow"}));
    const auto names = t.app.sound.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "autopilotwon"), names.end());
    // The timeout dealt anew (mixed off: the same game) and the demo went on there.
    EXPECT_NE(g.random->initial_seed, first);
    // The timeout is counted once in the app's demo counter.
    EXPECT_EQ(t.app.demo_counter, 1);
    EXPECT_FALSE(g.demo);
    // Without mixing, the demo stays in this game, so the root loop is not quit.
    EXPECT_EQ(t.app.root.quits, 0);
}

TEST(Demo, MixedDemoGoesOnInAnotherGame) {
    HintTable t(winnableShape(), miniDeal);
    winnable(t);
    // Two game ids are available, and startDemo(1) asks for the mixed demo. After the timeout the
    // app schedules the other id, keeps the demo request for it and quits the root loop once to
    // switch games.
    t.app.game_ids = {t.info.id, 777};
    t.app.dialog_script.answer({DIALOG_TIMEOUT, 0});
    t.g().startDemo(1);
    t.app.loop.runPending();
    EXPECT_FALSE(t.g().demo);
    EXPECT_EQ(t.app.nextgame.id, 777);
    EXPECT_EQ(t.app.nextgame.startdemo, 1);
    EXPECT_EQ(t.app.root.quits, 1);
}

TEST(Demo, EveryThirdTimedOutGameShowsTheAboutBox) {
    HintTable t(winnableShape(), miniDeal);
    winnable(t);
    // With the counter at 2, this timeout brings it to 3, which is when the About box follows.
    t.app.demo_counter = 2;
    t.app.dialog_script.answer({DIALOG_TIMEOUT, 0});
    t.app.dialog_script.answer({DIALOG_BUTTON, 0});  // the About box
    t.g().startDemo(0);
    t.app.loop.runPending();
    ASSERT_EQ(t.app.dialog_script.shown.size(), 2u);
    EXPECT_EQ(t.app.dialog_script.shown[1].kind, "about");
    EXPECT_EQ(t.app.dialog_script.shown[1].args.timeout, 10000);
    // Its button stopped the demo on the won deal.
    EXPECT_FALSE(t.g().demo);
    EXPECT_TRUE(t.g().isGameWon());
    EXPECT_EQ(t.app.demo_counter, 3);
}

TEST(Demo, AfterThePlayerMovedItOnlySaysFinished) {
    HintTable t(winnableShape(), miniDeal);
    winnable(t);
    HintGame& g = t.g();
    // A player's own move, here the club Ace to its foundation, makes the demo's end message the
    // plain "Game finished" dialog rather than the autopilot's solved message.
    t.reserve(0).moveMove(1, t.found(c));
    g.finishMove();
    g.startDemo(0);
    t.app.loop.runPending();
    ASSERT_EQ(t.app.dialog_script.shown.size(), 1u);
    const MessageDialogArgs& end = t.app.dialog_script.shown[0].args;
    EXPECT_EQ(end.text, "\nGame finished\n");
    EXPECT_EQ(end.bitmap, "info");
    EXPECT_EQ(end.padx, 30);
    EXPECT_EQ(end.timeout, 10000);
    EXPECT_EQ(end.strings, (std::vector<std::optional<std::string>>{"&OK"}));
}

TEST(Demo, GivesUpWhenNothingIsLeft) {
    HintTable t(miniShape(), miniDeal);
    // Only two Fours on the rows, and no other cards placed, so the demo finds nothing to play and
    // gives up.
    t.place(t.row(0), {{c, 3}});
    t.place(t.row(1), {{h, 3}});
    t.g().startDemo(0);
    t.app.loop.runPending();
    ASSERT_EQ(t.app.dialog_script.shown.size(), 1u);
    const MessageDialogArgs& end = t.app.dialog_script.shown[0].args;
    EXPECT_EQ(end.text, kNoWay);
    EXPECT_EQ(end.padx, 30);
    EXPECT_TRUE(oneOf(end.strings.at(0), {"&Oh well", "&That's life", "&Hmm"}));
    const auto names = t.app.sound.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "autopilotlost"), names.end());
    EXPECT_FALSE(t.g().demo);
}

TEST(Demo, DealsThatComeRoundAgainGiveUp) {
    Shape shape = miniShape();
    // One row and unlimited redeals let the talon cycle forever. The demo must notice the repeated
    // position and give up in fewer than ten moves.
    shape.rows = 1;
    shape.max_rounds = UNLIMITED_REDEALS;
    HintTable t(shape, miniDeal);
    t.place(t.row(0), {{c, 1}});
    t.place(t.talon(), {down(c, 3), down(h, 3)});
    t.g().startDemo(0);
    t.app.loop.runPending();
    ASSERT_EQ(t.app.dialog_script.shown.size(), 1u);
    EXPECT_EQ(t.app.dialog_script.shown[0].args.text, kNoWay);
    EXPECT_LT(t.g().moves.index, 10);
}

TEST(Demo, StopsAtOnceOnAKeyOrALongHistory) {
    HintTable t(winnableShape(), miniDeal);
    winnable(t);
    HintGame& g = t.g();
    g.startDemo(0);
    // A key set before the loop runs stops the demo before its first move, with no dialog.
    g.demo->keypress = "a";
    t.app.loop.runPending();
    EXPECT_FALSE(g.demo);
    EXPECT_EQ(g.moves.index, 0);
    EXPECT_TRUE(t.app.dialog_script.shown.empty());

    // A history of 2001 entries makes the demo give up at once with the no-way message, without
    // adding a move.
    g.moves.history.resize(2001);
    g.moves.index = 2001;
    g.startDemo(0);
    t.app.loop.runPending();
    EXPECT_EQ(g.moves.index, 2001);
    ASSERT_EQ(t.app.dialog_script.shown.size(), 1u);
    EXPECT_EQ(t.app.dialog_script.shown[0].args.text, kNoWay);

    // stopDemo takes the logo away and frees the game.
    g.startDemo(0);
    EXPECT_EQ(t.app.table.topImage(), g.demo_logo);
    EXPECT_TRUE(g.demo_logo);
    g.busy = 1;
    g.stopDemo();
    EXPECT_FALSE(t.app.table.topImage());
    EXPECT_FALSE(g.demo_logo);
    EXPECT_EQ(g.busy, 0);
    // After stopDemo no pending work is left on the loop.
    EXPECT_EQ(t.app.loop.runPending(), 0u);
}

TEST(Demo, UnmappedWindowGoesOnWithoutDialogs) {
    HintTable t(winnableShape(), miniDeal);
    winnable(t);
    HintGame& g = t.g();
    // With the window unmapped, the demo shows no dialog at its end. Eight idle steps are enough
    // for it to reach a new deal, shown by the changed seed.
    t.app.root.mapped = false;
    const mpz_class first = g.random->initial_seed;
    g.startDemo(0);
    for (int step = 0; step < 8; ++step) t.app.loop.runIdle();
    EXPECT_TRUE(t.app.dialog_script.shown.empty());
    EXPECT_NE(g.random->initial_seed, first);
    ASSERT_TRUE(g.demo);
    g.demo->keypress = "q";
    t.app.loop.runPending();
    EXPECT_FALSE(g.demo);
}

TEST(Demo, ForcedMoveComesBeforeAnyDeal) {
    HintTable t;
    HintGame& g = t.g();
    // The foundation holds spades up to index 3. Row 0 buries spade rank 4 under two cards that
    // can go onto row 1, and the talon keeps one face-down card.
    t.place(t.found(s), HintTable::upTo(s, 3));
    t.place(t.row(0), {{s, 4}, {h, 3}, {c, 2}});
    t.place(t.row(1), {{c, 4}});
    t.place(t.talon(), {down(d, 12)});
    // The first hint found here is marked as a forced move. The player then makes its first step
    // by hand, moving the two cards and uncovering the spade.
    const auto hints = g.getHints(2);
    ASSERT_FALSE(hints->empty());
    const Hint uncover = hints->front();
    ASSERT_TRUE(uncover.forced_move);
    t.row(0).moveMove(2, t.row(1));
    g.finishMove();

    GameDemo demo;
    // A zero sleep lets each demo move play without delay.
    demo.sleep = 0;
    demo.hint = uncover;
    // With the hint kept in the demo state, the next move completes it: the spade reaches the
    // foundation, now five cards, and the talon is untouched.
    EXPECT_EQ(g.playOneDemoMove(demo), 0);
    EXPECT_EQ(t.found(s).cards.size(), 5u);
    EXPECT_EQ(t.talon().cards.size(), 1u);
    // With nothing forced, an empty waste is filled first.
    EXPECT_EQ(g.playOneDemoMove(demo), 0);
    EXPECT_EQ(t.waste().cards.size(), 1u);
}

TEST(Demo, NeedsAWindowAndADemoLevel) {
    HintTable t(miniShape(), miniDeal);
    // A second argument of 1 throws ProgrammingError. With no top window, the demo is not started
    // at all.
    EXPECT_THROW(t.g().startDemo(0, 1), ProgrammingError);
    t.app.top = nullptr;
    t.g().startDemo(0);
    EXPECT_FALSE(t.g().demo);
}

// ------------------------------------------------------------------ stuck

TEST(Stuck, NoMovesAndNoDealsMarksTheStatusBar) {
    HintTable t(Shape{});
    HintGame& g = t.g();
    // Once the club Ace leaves, the lone heart has nowhere to go and the default shape has nothing
    // left to deal. The game is marked stuck with no dialog.
    t.place(t.row(0), {{h, 8}, {c, 0}});
    t.row(0).moveMove(1, t.found(c));
    g.finishMove();
    EXPECT_TRUE(g.stuck);
    EXPECT_EQ(t.app.status.fields["stuck"], "x");
    EXPECT_TRUE(t.app.dialog_script.shown.empty());
    // The stuck mark follows undo and redo of the move that caused it.
    g.undo();
    EXPECT_EQ(t.app.status.fields["stuck"], "");
    g.redo();
    EXPECT_EQ(t.app.status.fields["stuck"], "x");
}

TEST(Stuck, DealingKeepsTheGameAliveUntilItComesRound) {
    Shape once;
    HintTable t(once);
    t.place(t.row(0), {{h, 1}});
    t.place(t.row(1), {{h, 2}});
    t.place(t.talon(), {down(d, 12), down(d, 11)});
    // The default shape deals each talon card once. Each deal returns 1, and the game is stuck
    // only after the last talon card is out.
    EXPECT_EQ(t.g().dealCards(), 1);
    EXPECT_FALSE(t.g().stuck);
    EXPECT_EQ(t.g().dealCards(), 1);
    EXPECT_TRUE(t.g().stuck);

    Shape forever;
    forever.max_rounds = UNLIMITED_REDEALS;
    HintTable u(forever);
    u.place(u.row(0), {{h, 1}});
    u.place(u.row(1), {{h, 2}});
    u.place(u.talon(), {down(d, 12), down(d, 11)});
    int deals = 0;
    // The loop is capped at twenty deals so it cannot run forever.
    while (!u.g().stuck && deals < 20) {
        u.g().dealCards();
        ++deals;
    }
    // Two cards out, the turn back, then the first position again.
    EXPECT_EQ(deals, 4);
}

TEST(Stuck, NotificationAsksOncePerSpell) {
    Shape three;
    three.rows = 3;
    HintTable t(three);
    HintGame& g = t.g();
    t.app.options.stuck_notification = true;
    t.app.options.sound_samples["gamelost"] = true;
    // Three rows and one card, so every shift lands the card on an empty row.
    t.place(t.row(0), {{h, 8}});
    // A lone card moving round the empty rows changes the position but opens nothing.
    auto shift = [&](int from, int to) {
        t.row(from).moveMove(1, t.row(to));
        g.finishMove();
    };
    // Button indices count the gap in the strings list, so 3 is Cancel and 1 is Restart.
    t.app.dialog_script.answer({DIALOG_BUTTON, 3});  // Cancel
    shift(0, 1);
    ASSERT_EQ(t.app.dialog_script.shown.size(), 1u);
    const MessageDialogArgs& ask = t.app.dialog_script.shown[0].args;
    EXPECT_EQ(ask.title, "You are Stuck");
    EXPECT_EQ(ask.text, "\nThere are no moves left...\n");
    EXPECT_EQ(ask.strings, (std::vector<std::optional<std::string>>{"&New game", "&Restart", std::nullopt,
                                                                    "&Cancel"}));
    const auto names = t.app.sound.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "gamelost"), names.end());
    EXPECT_TRUE(g.stuck);
    EXPECT_EQ(t.app.status.fields["stuck"], "x");
    // A second move while still stuck asks nothing more.
    shift(1, 2);
    EXPECT_EQ(t.app.dialog_script.shown.size(), 1u);
    // A new spell asks again; Restart deals the game afresh.
    g.stuck = false;
    t.app.dialog_script.answer({DIALOG_BUTTON, 1});
    shift(2, 0);
    EXPECT_EQ(t.app.dialog_script.shown.size(), 2u);
    EXPECT_EQ(g.moves.index, 0);
    EXPECT_EQ(t.talon().cards.size(), g.cards.size());
    EXPECT_FALSE(g.stuck);
}

}  // namespace
}  // namespace test_demo
}  // namespace tavro
