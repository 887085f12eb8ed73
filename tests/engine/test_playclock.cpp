// The play clock and the pause on the headless front end's virtual clock,
// the stack notes, the command tests and the deal helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_testgame.h"
#include "engine/core/gamedb.h"
#include "engine/io/objfile.h"
#include "games/klondike.h"
#include "kinds_testgame.h"

namespace tavro {
namespace {

struct Clock : coretest::Table {
    Clock() { deal("123456"); }
    std::string shown() { return app.status.fields["time"]; }
};

TEST(PlayClock, WakesOnlyWhenTheShownSecondChanges) {
    Clock t;
    t.app.loop.runIdle();
    // The deal's time shows a fifth of a second after it starts.
    EXPECT_EQ(t.app.loop.pendingTimers(), 1u);
    EXPECT_NEAR(t.app.loop.nextDue(), 0.2, 1e-6);
    EXPECT_EQ(t.app.advance(0.2), 1u);
    EXPECT_EQ(t.shown(), "0:00");
    // From then on one wake a second, each just past the second it shows:
    // a tick in between would change nothing on the screen.
    std::vector<std::string> seen;
    double at = 0.2;
    for (int second = 1; second <= 10; ++second) {
        const double due = t.app.loop.nextDue();
        EXPECT_GT(due, second - at) << second;
        EXPECT_LT(due, second - at + 0.003) << second;
        EXPECT_EQ(t.app.advance(due), 1u) << second;
        at += due;
        seen.push_back(t.shown());
        EXPECT_EQ(t.app.loop.pendingTimers(), 1u);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0:01", "0:02", "0:03", "0:04", "0:05", "0:06", "0:07", "0:08",
                                              "0:09", "0:10"}));
    // Showing does not bank: the time goes to the deal when asked for.
    EXPECT_DOUBLE_EQ(t.game->stats.elapsed_time, 0.0);
    t.app.advance(0.3);
    EXPECT_EQ(t.game->getTime(), "0:10");
    EXPECT_NEAR(t.game->stats.elapsed_time, at + 0.3, 1e-6);
    EXPECT_NEAR(t.game->gstats.total_elapsed_time, at + 0.3, 1e-6);
    // Banking and a finished move's refresh keep the clock on the second.
    t.game->updatePlayTime(0);
    EXPECT_EQ(t.app.loop.pendingTimers(), 1u);
    EXPECT_GT(t.app.loop.nextDue(), 11 - (at + 0.3));
    EXPECT_LT(t.app.loop.nextDue(), 11 - (at + 0.3) + 0.003);
}

TEST(PlayClock, AfterAPauseTheClockWakesAtTheSecondsOfTheGamesTime) {
    Clock t;
    Game& g = *t.game;
    t.app.advance(3.4);
    ASSERT_EQ(t.shown(), "0:03");
    g.doPause();
    t.app.advance(60.25);
    g.doPause();
    // 3.4 s of play: the next second of the game is 0.6 s away, whatever the
    // wall clock's fraction.
    EXPECT_EQ(t.shown(), "0:03");
    EXPECT_NEAR(t.app.loop.nextDue(), 0.601, 0.0015);
    EXPECT_EQ(t.app.advance(0.59), 0u);
    EXPECT_EQ(t.app.advance(0.02), 1u);
    EXPECT_EQ(t.shown(), "0:04");
}

TEST(PlayClock, ANewDealShowsNoTimeOfTheGameBeforeWhileItIsDealt) {
    Clock t;
    t.app.advance(235.3);
    ASSERT_EQ(t.shown(), "3:55");
    // The deal's animation lets timers run: the last game's clock must not tick on in it.
    std::vector<std::string> during;
    t.game->newGame(std::shared_ptr<RandomBase>(construct_random("654321")), false, true, true, [&] {
        during.push_back(t.shown());
        t.app.advance(1.1);
        during.push_back(t.shown());
        t.game->startGame();
    });
    EXPECT_EQ(during, (std::vector<std::string>{"0:00", "0:00"}));
    // The new game's clock runs from its deal.
    t.app.advance(2.1);
    EXPECT_EQ(t.shown().substr(0, 3), "0:0");
    EXPECT_NE(t.shown(), "0:00");
}

TEST(PlayClock, APauseLeavesTheTimeWhereItWas) {
    Clock t;
    Game& g = *t.game;
    t.app.advance(10.3);
    g.doPause();
    EXPECT_TRUE(g.pause);
    EXPECT_EQ(t.app.table.topImage(), t.app.pictures.pause[0]);
    EXPECT_EQ(g.pause_logo, t.app.pictures.pause[0]);
    t.app.advance(60);
    EXPECT_EQ(t.shown(), "0:10");
    EXPECT_EQ(t.app.loop.pendingTimers(), 0u);  // the clock stood still
    EXPECT_EQ(g.getTime(), "0:10");

    g.doPause();
    EXPECT_FALSE(g.pause);
    EXPECT_EQ(t.app.table.topImage(), nullptr);
    EXPECT_EQ(g.pause_logo, nullptr);
    EXPECT_EQ(t.shown(), "0:10");
    t.app.advance(5.1);
    EXPECT_EQ(t.shown(), "0:15");
    EXPECT_EQ(g.getTime(), "0:15");
}

TEST(PlayClock, WhilePausedNothingIsShownOrArmed) {
    Clock t;
    Game& g = *t.game;
    g.doPause();
    t.app.advance(1);
    t.app.status.fields.erase("time");
    g.updatePlayTime(1);
    EXPECT_EQ(t.app.status.fields.count("time"), 0u);
    EXPECT_EQ(t.app.loop.pendingTimers(), 0u);
}

TEST(PlayClock, HidesTheTableWhilePaused) {
    Clock t;
    Game& g = *t.game;
    const AbstractCard& card = *g.cards[0];
    g.doPause();
    EXPECT_TRUE(t.app.table.info(*card.item)->hidden);
    g.doPause();
    EXPECT_FALSE(t.app.table.info(*card.item)->hidden);
}

TEST(PlayClock, AFinishedGameRefusesThePauseAndADemoEndsWithIt) {
    Clock t;
    Game& g = *t.game;
    g.finished = true;
    g.doPause();
    EXPECT_FALSE(g.pause);

    g.finished = false;
    g.demo = std::make_shared<GameDemo>();
    g.doPause();
    EXPECT_TRUE(g.pause);
    EXPECT_EQ(g.demo, nullptr);
}

TEST(PlayClock, StoppingShowsTheTimeOnceMore) {
    Clock t;
    Game& g = *t.game;
    t.app.advance(3.1);
    t.app.loop.sleep(0.1);  // between two ticks
    g.stopPlayTimer();
    EXPECT_EQ(t.app.loop.pendingTimers(), 0u);
    EXPECT_EQ(t.shown(), "0:03");
    g.startPlayTimer();
    EXPECT_EQ(t.app.loop.pendingTimers(), 1u);
}

// The touch table has no cell for the time: its clock shows the deal once
// and then sleeps, and the game's time is read from the clock all the same.
TEST(PlayClock, WithNoCellForTheTimeNothingWakesEachSecondAndTheTimeIsKept) {
    Clock t;
    t.app.status.has_time = false;
    t.game->startPlayTimer();
    EXPECT_EQ(t.app.advance(0.2), 1u);
    EXPECT_EQ(t.app.loop.pendingTimers(), 0u);
    t.app.loop.sleep(30.3);
    EXPECT_EQ(t.app.advance(1.0), 0u);
    EXPECT_EQ(t.game->getTime(), "0:31");
    // After a pause too.
    t.game->doPause();
    t.game->doPause();
    EXPECT_EQ(t.app.loop.pendingTimers(), 0u);
}

TEST(PlayClock, TimesAreWholeSeconds) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0:00"}, {59.9, "0:59"}, {60.0, "1:00"}, {3599.99, "59:59"}, {3725.9, "1:02:05"},
    };
    for (const auto& [seconds, text] : cases) {
        Clock t;
        t.game->stats.elapsed_time = seconds;
        t.game->stats.update_time = t.game->now();
        EXPECT_EQ(t.game->getTime(), text) << seconds;
    }
}

TEST(PlayClock, ARestoredGameStartsTheClockAgain) {
    Clock t;
    Game& g = *t.game;
    t.app.advance(7.1);
    g.stopPlayTimer();
    g.updateTime();
    g.restoreGameFromBookmark([&] {
        ObjectWriter w;
        g._dumpGame(w, 2);
        return w.take();
    }());
    EXPECT_EQ(t.app.loop.pendingTimers(), 1u);
    t.app.advance(2.1);
    EXPECT_EQ(t.shown(), "0:09");
}

TEST(ShowHelp, WritesTheInfoAndHelpFields) {
    Clock t;
    Game& g = *t.game;
    g.showHelp({{"info", "Redeals: 1"}, {"help", "Drop on the foundations"}, {"other", "x"}});
    EXPECT_EQ(t.app.status.fields["info"], "Redeals: 1");
    EXPECT_EQ(t.app.status.fields["help"], "Drop on the foundations");
    EXPECT_EQ(t.app.status.fields.count("other"), 0u);
    g.showHelp();
    EXPECT_EQ(t.app.status.fields["info"], "");
    EXPECT_EQ(t.app.status.fields["help"], "");
    t.app.options.statusbar = false;
    g.showHelp({{"info", "hidden"}});
    EXPECT_EQ(t.app.status.fields["info"], "");
}

const GameInfo& klondikeInfo() {
    static GameManager gm;
    static const bool done = (registerKlondikeGames(gm), true);
    (void)done;
    return *gm.get(2);
}

TEST(StackNotes, OneNotePerKindOfStack) {
    HeadlessApp app;
    Klondike g(klondikeInfo());
    g.create(app);
    g.showStackDesc();
    // Talon, waste, the four foundations alike, the seven rows alike.
    ASSERT_EQ(g.stackdesc_list.size(), 4u);
    const auto* foundation_note = app.table.info(*g.stackdesc_list[2]);
    ASSERT_NE(foundation_note, nullptr);
    EXPECT_EQ(foundation_note->kind, HeadlessCanvas::Kind::Note);
    EXPECT_NE(foundation_note->text.find(g.s.foundations[0]->getHelp()), std::string::npos);
    EXPECT_TRUE(g.deleteStackDesc());
    EXPECT_TRUE(g.stackdesc_list.empty());
    EXPECT_FALSE(g.deleteStackDesc());
}

TEST(Commands, FindCardAndFullPictureFollowTheCategory) {
    struct Case {
        int game_type;
        int category;
        bool find_card;
        bool full_picture;
    };
    const Case cases[] = {
        {GI::GT_KLONDIKE, 0, true, false},
        {GI::GT_MAHJONGG, GI::GC_MATCHING, false, false},
        {GI::GT_PUZZLE_TYPE, GI::GC_PUZZLE, false, true},
        {GI::GT_SAMEGAME, GI::GC_FRENCH, false, false},
    };
    for (const Case& c : cases) {
        GameInfoArgs a;
        a.id = 4444;
        a.name = "Command Test";
        a.game_type = c.game_type;
        a.decks = c.category == GI::GC_MATCHING ? 4 : 1;
        a.category = c.category;
        const GameInfo info(a);
        const Game g(info);
        EXPECT_EQ(g.canFindCard(), c.find_card) << c.game_type;
        EXPECT_EQ(g.canShowFullPicture(), c.full_picture) << c.game_type;
    }
}

// Klondike's table dealt by the mixin instead of Klondike's own deal.
class OneRowKlondike : public StartDealRowAndCards<Klondike> {
public:
    using StartDealRowAndCards<Klondike>::StartDealRowAndCards;
};

TEST(DealHelpers, ARowAndTheFirstWasteCard) {
    HeadlessApp app;
    OneRowKlondike g(klondikeInfo());
    g.create(app);
    g.newGame(std::shared_ptr<RandomBase>(construct_random("5")), false, false);
    for (const Stack* r : g.s.rows) {
        ASSERT_EQ(r->cards.size(), 1u);
        EXPECT_TRUE(r->cards[0]->face_up);
    }
    ASSERT_EQ(g.s.waste->cards.size(), 1u);
    EXPECT_TRUE(g.s.waste->cards[0]->face_up);
    EXPECT_EQ(g.s.talon->cards.size(), 52u - 8u);
    // The deal sound loops until the deal is over.
    ASSERT_FALSE(app.sound.played.empty());
    EXPECT_EQ(app.sound.played[0], (RecordingAudioClient::Play{"deal01", 100, 999999, -1}));
    EXPECT_GE(app.sound.stops, 1);
}

TEST(DealHelpers, RowsWithoutAnimationComeFirst) {
    kindstest::Table t(
        [](kindstest::KindGame& g) {
            g.s.talon = &g.add<WasteTalonStack>(10, 10, {.max_rounds = 1});
            g.s.waste = &g.add<WasteStack>(100, 10);
            g.addRows<AC_RowStack>(4);
        },
        0, {}, [](kindstest::KindGame& g) { g._startDealNumRowsAndDealRowAndCards(2); });
    t.newDeal();
    for (const Stack* r : t.g().s.rows) {
        ASSERT_EQ(r->cards.size(), 3u);
        EXPECT_TRUE(r->cards.back()->face_up);
    }
    EXPECT_EQ(t.g().s.waste->cards.size(), 1u);
    std::vector<std::string> animated;
    for (const auto& p : t.app.sound.played) animated.push_back(p.name);
    EXPECT_EQ(animated.front(), "deal01");
}

}  // namespace
}  // namespace tavro
