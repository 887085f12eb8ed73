// Card animations on the virtual clock: frame counts and timing of slides and
// flips per speed, catching up when behind, the gathering before a deal and
// the circling faces of a won game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/tavrorandom.h"
#include "engine/host/resampling.h"
#include "input_testgame.h"

namespace tavro {
namespace {

using inputtest::C;
using inputtest::InputTable;
using inputtest::Keep;

// A clock that costs time on every reading and can watch or refuse the sleeps.
class StepClock : public Clock {
public:
    explicit StepClock(double start) : t_(start) {}
    double cost = 0;
    bool fail = false;
    std::function<void()> on_sleep;

    // Each reading moves time on by cost, so code that reads the clock once per frame sees frames
    // take time; t_ is mutable so the const now() can do this.
    double now() const override {
        t_ += cost;
        return t_;
    }
    void sleep(double seconds) override {
        // A failing clock throws before on_sleep runs or time passes, so it stops an animation at
        // its first pause.
        if (fail) throw std::runtime_error("interrupted");
        if (on_sleep) on_sleep();
        // Sleeps of zero or less leave the time alone.
        if (seconds > 0) t_ += seconds;
    }

private:
    mutable double t_;
};

TEST(MoveAnimation, FramesAndTimingPerSpeed) {
    struct Case {
        int level;
        int frames;
        int drawn;
        // level is the animation speed, frames the frame count asked for (-1 for the speed's
        // default), drawn the frames expected and spf the seconds per frame.
        double spf;
    } const cases[] = {
        {1, -1, 8, 0.0},  // as fast as possible: no clock at all
        {2, -1, 8, 0.01875},    {3, -1, 24, 0.009375}, {4, -1, 64, 0.009375}, {5, -1, 128, 0.009375},
        {4, 4, 32, 0.009375},   {3, 4, 12, 0.009375},  {10, -1, 0, 0.0},      {0, -1, 0, 0.0},
        {3, 0, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.frames));
        InputTable t;
        t.app.options.animations = c.level;
        t.place(t.row(0), {{HEART, 6}});
        AbstractCard* card = t.card({HEART, 6});
        const int before = t.canvas().idletasks();
        const double start = t.app.loop.now();
        t.g().animatedMoveTo(nullptr, nullptr, {card}, 300, 500, 1, c.frames, 0);
        EXPECT_EQ(t.canvas().idletasks() - before, c.drawn);
        // One pause fewer than frames: speed 3 draws 24 frames, so 23 × 0.009375 = 0.215625
        // seconds.
        EXPECT_NEAR(t.app.loop.now() - start, c.drawn > 0 ? (c.drawn - 1) * c.spf : 0.0, 1e-6);
        // When nothing is drawn, the card stays at the first row's place, (10, 300).
        EXPECT_EQ(t.where(card), c.drawn > 0 ? std::pair(300, 500) : std::pair(10, 300));
        // busy is back to zero once the move ends.
        EXPECT_EQ(t.g().busy, 0);
    }
}

TEST(MoveAnimation, OneFrameIsAProgrammingError) {
    InputTable t;
    t.place(t.row(0), {{HEART, 6}});
    // Asking for exactly one frame throws ProgrammingError.
    EXPECT_THROW(t.g().animatedMoveTo(nullptr, nullptr, {t.card({HEART, 6})}, 300, 500, 1, 1, 0), ProgrammingError);
}

TEST(MoveAnimation, BehindScheduleSkipsFramesAndStillLandsExactly) {
    InputTable t;
    StepClock clock(t.app.loop.now());
    clock.cost = 0.02;  // every frame takes two frame times
    t.app.clock = &clock;
    t.place(t.row(0), {{SPADE, 7}, {HEART, 6}, {CLUB, 5}});
    const CardList run = t.row(0).cards;
    const int before = t.canvas().idletasks();
    t.g().animatedMoveTo(nullptr, nullptr, run, 307, 411, 1, -1, 0);
    const int drawn = t.canvas().idletasks() - before;
    EXPECT_LT(drawn, 24);
    // With frames falling behind, fewer than the 24 frames of speed 3 are drawn, yet never fewer
    // than nine.
    EXPECT_GE(drawn, 9);  // steps of three frames, and the last placement
    EXPECT_EQ(t.where(run[0]), std::pair(307, 411));
    // The run keeps 20 pixels between its cards below the target point.
    EXPECT_EQ(t.where(run[1]), std::pair(307, 431));
    EXPECT_EQ(t.where(run[2]), std::pair(307, 451));
}

TEST(MoveAnimation, ShadowsTravelWithTheCardsAndGoAfterwards) {
    InputTable t;
    StepClock clock(t.app.loop.now());
    t.app.clock = &clock;
    t.place(t.row(0), {{SPADE, 7}, {HEART, 6}});
    const std::size_t items = t.canvas().itemCount();
    std::vector<std::size_t> during;
    // Records the item count at every pause, while cards are in flight.
    clock.on_sleep = [&] { during.push_back(t.canvas().itemCount()); };
    t.g().animatedMoveTo(t.row(0), t.row(1), t.row(0).cards, 100, 300);
    // 23 pauses match the 24 frames of the default speed.
    ASSERT_EQ(during.size(), 23u);
    // Two extra items while the two cards move, gone again once they land.
    EXPECT_EQ(during.front(), items + 2);
    EXPECT_EQ(t.canvas().itemCount(), items);

    during.clear();
    t.g().animatedMoveTo(t.row(0), t.row(1), t.row(0).cards, 10, 300, -1, 0);
    EXPECT_EQ(during.front(), items) << "shadow 0 draws none";
}

// ------------------------------------------------------------------ flips

TEST(FlipAnimation, FramesPerHalfBySpeed) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    struct Case {
        int level;
        int per_half;
    } const cases[] = {{1, 4}, {2, 4}, {3, 7}, {4, 12}, {5, 24}, {10, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        InputTable t;
        t.app.options.animations = c.level;
        t.place(t.row(0), {{SPADE, 7, false}});
        AbstractCard* card = t.card({SPADE, 7});
        const int before = t.canvas().idletasks();
        const double start = t.app.loop.now();
        EXPECT_TRUE(t.g().animatedFlip(t.row(0)));
        EXPECT_EQ(t.canvas().idletasks() - before, 2 * c.per_half);
        // Unlike a slide, the flip pauses after every frame: 14 × 0.0125 = 0.175 seconds at speed
        // 3.
        EXPECT_NEAR(t.app.loop.now() - start, 2 * c.per_half * 0.0125, 1e-6);
        EXPECT_EQ(t.where(card), std::pair(10, 300));
        // The canvas item ends at full size on the face image, while face_up stays as it was.
        EXPECT_EQ(card->face_up, 0) << "the model is the caller's";
        EXPECT_EQ(imageName(t.canvas().info(*card->item)->image), "face-0-1-7@71x96");
    }
}

TEST(FlipAnimation, CardRisesAndNarrowsToATenthAtTheMiddle) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    InputTable t;
    StepClock clock(t.app.loop.now());
    t.app.clock = &clock;
    t.place(t.row(0), {{SPADE, 7, false}});
    AbstractCard* card = t.card({SPADE, 7});
    int top = 1000, narrowest = 1000;
    // Tracks the highest point and the narrowest image width seen during the frames.
    clock.on_sleep = [&] {
        top = std::min(top, card->y);
        narrowest = std::min(narrowest, t.canvas().info(*card->item)->image->width());
    };
    ASSERT_TRUE(t.g().animatedFlipAndMove(t.row(0), t.row(1)));
    EXPECT_EQ(top, 300 - 10) << "a tenth of the height, 9.6, rounded";
    // A tenth of the 71-pixel width, 7.1, rounds to 7.
    EXPECT_EQ(narrowest, 7);
    EXPECT_EQ(t.where(card), std::pair(100, 300)) << "the next place of the neighbour";
}

TEST(FlipAnimation, NothingWhenSwitchedOffOrNotAlongALine) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    struct Case {
        const char* what;
        std::function<void(InputTable&)> setup;
        bool to_neighbour;
    } const cases[] = {
        {"animations off", [](InputTable& t) { t.app.options.animations = 0; }, false},
        {"flip animation off", [](InputTable& t) { t.app.options.flip_animation = false; }, false},
        {"no image library", [](InputTable&) { USE_IMAGE_LIBRARY = false; }, false},
        {"neighbour's next place lies lower", [](InputTable& t) { t.place(t.row(1), {{DIAMOND, 7}}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again each time round, because the third case clears the flag.
        USE_IMAGE_LIBRARY = true;
        InputTable t;
        t.place(t.row(0), {{SPADE, 7, false}});
        // Each case switches off one condition after the card is placed.
        c.setup(t);
        const int before = t.canvas().idletasks();
        // The fourth case asks for flip-and-move; a card already on the next row puts the landing
        // spot lower, so nothing is shown.
        const bool shown = c.to_neighbour ? t.g().animatedFlipAndMove(t.row(0), t.row(1)) : t.g().animatedFlip(t.row(0));
        EXPECT_FALSE(shown);
        // A refused flip draws no frame and leaves the card where it lay.
        EXPECT_EQ(t.canvas().idletasks(), before);
        EXPECT_EQ(t.where(t.card({SPADE, 7})), std::pair(10, 300));
    }
}

TEST(FlipAnimation, FlipMoveEndsShowingTheTurnedFace) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    InputTable t;
    t.g().newGame(std::shared_ptr<RandomBase>(construct_random("1234")));
    t.place(t.row(0), {{SPADE, 7, false}});
    t.g().singleFlipMove(t.row(0));
    AbstractCard* card = t.card({SPADE, 7});
    // The single flip move turns the model too, and the item shows the face without a size suffix.
    EXPECT_EQ(card->face_up, 1);
    EXPECT_EQ(imageName(t.canvas().info(*card->item)->image), "face-0-1-7");
}

// --------------------------------------------------------------- redealing

TEST(RedealAnimation, GathersEveryCardOutsideTheTalonAtAFasterSpeed) {
    InputTable t;
    t.g().newGame(std::shared_ptr<RandomBase>(construct_random("1234")));
    t.place(t.row(0), {{SPADE, 7}, {HEART, 6}});
    t.place(t.foundation(0), {{CLUB, ACE}});
    // Counted after placing, so the three placed cards are not part of it.
    const std::size_t in_talon = t.g().s.talon->cards.size();
    const std::size_t draws = t.app.random.calls.size();
    const double start = t.app.loop.now();
    t.g().redealAnimation();
    EXPECT_TRUE(t.row(0).cards.empty());
    EXPECT_TRUE(t.foundation(0).cards.empty());
    // The gathered cards leave their stacks while the talon's count stays the same.
    EXPECT_EQ(t.g().s.talon->cards.size(), in_talon);
    // Every gathered card ends at the talon's place, (10, 10).
    for (C c : {C{SPADE, 7}, C{HEART, 6}, C{CLUB, ACE}}) EXPECT_EQ(t.where(t.card(c)), std::pair(10, 10));
    // Three cards all fly, each by the middle of the table: six slides at
    // speed 2 instead of 3, eight frames of 0.01875 seconds each.
    EXPECT_NEAR(t.app.loop.now() - start, 6 * 7 * 0.01875, 1e-6);
    // The speed is lowered only during the gathering and then restored.
    EXPECT_EQ(t.app.options.animations, 3);
    EXPECT_EQ(t.g().busy, 0);
    // The gathering draws more random numbers than the game had used so far.
    EXPECT_GT(t.app.random.calls.size(), draws) << "the picks come from miscrandom";
}

TEST(RedealAnimation, OffSwitchLeavesTheTable) {
    InputTable t;
    t.app.options.redeal_animation = false;
    t.place(t.row(0), {{SPADE, 7}});
    t.g().redealAnimation();
    // With the redeal animation off, the row keeps its card.
    EXPECT_EQ(t.row(0).cards.size(), 1u);
}

TEST(RedealAnimation, SpeedComesBackWhenTheGatheringFails) {
    InputTable t;
    StepClock clock(t.app.loop.now());
    clock.fail = true;
    t.app.clock = &clock;
    t.place(t.row(0), {{SPADE, 7}});
    // The first pause throws, so the gathering ends early with the error.
    EXPECT_THROW(t.g().redealAnimation(), std::runtime_error);
    // The speed is still restored and busy cleared when the gathering is cut short by an
    // exception.
    EXPECT_EQ(t.app.options.animations, 3);
    EXPECT_EQ(t.g().busy, 0);
}

// -------------------------------------------------------------- the won game

struct WinTable : InputTable {
    // Auto scaling and centring are off, so the table keeps fixed sizes; given ranks, the deck
    // holds only those ranks of clubs and spades, two cards each.
    explicit WinTable(std::vector<int> ranks = {})
        : InputTable(
              [](InputTable& t) {
                  t.app.options.auto_scale = false;
                  t.app.options.center_layout = false;
              },
              {}, ranks.empty() ? inputtest::inputInfo() : inputtest::inputInfo({CLUB, SPADE}, ranks)) {}
};

TEST(WinAnimation, CirclesSixCardsFrameByFrame) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    // Three ranks in two suits make six cards.
    WinTable t({ACE, 1, 2});
    ASSERT_EQ(t.g().cards.size(), 6u);
    const std::size_t items = t.canvas().itemCount();
    t.g().winAnimation();
    const GameWinAnimation& w = t.g().win_animation;
    EXPECT_EQ(w.images.size(), 6u);
    // Once started, the cards themselves are hidden while their images circle.
    for (const auto& c : t.g().cards) EXPECT_TRUE(t.canvas().info(*c->item)->hidden);
    t.app.advance(0.199);
    EXPECT_EQ(t.canvas().itemCount(), items) << "the first frame comes after 200 ms";
    t.app.advance(0.001);
    ASSERT_EQ(w.canvas_images.size(), 6u);
    EXPECT_EQ(t.canvas().itemCount(), items + 6);
    EXPECT_EQ(w.frame_num, 1);

    // Frame 0: the circle at its plain radius; even cards at full size, odd ones at 40 %.
    ASSERT_GT(w.width, 0);
    const double xmid = w.width / 2.0, ymid = w.height / 2.0, radius = std::min(xmid, ymid) / 2;
    const auto* first = t.canvas().info(*w.canvas_images[0]);
    EXPECT_EQ(first->image, w.images[0]);
    // The first image is centred on the circle's right-hand point: 35.5 and 48 are half of the 71
    // × 96 card.
    EXPECT_EQ(first->coords, (std::vector<int>{static_cast<int>(std::trunc(xmid + radius - 35.5)),
                                               static_cast<int>(std::trunc(ymid - 48))}));
    // Odd images shrink to 40 %: 71 × 0.4 = 28.4 and 96 × 0.4 = 38.4, truncated to 28 × 38.
    EXPECT_EQ(imageName(t.canvas().info(*w.canvas_images[1])->image), imageName(w.images[1]) + "@28x38");

    t.app.advance(0.079);
    EXPECT_EQ(w.frame_num, 1);
    t.app.advance(0.001);
    EXPECT_EQ(w.frame_num, 2) << "80 ms per frame";

    // Stopping returns true, removes the circling items and shows the cards again; a second stop
    // returns false.
    EXPECT_TRUE(t.g().stopWinAnimation());
    EXPECT_EQ(t.canvas().itemCount(), items);
    for (const auto& c : t.g().cards) EXPECT_FALSE(t.canvas().info(*c->item)->hidden);
    EXPECT_FALSE(t.g().stopWinAnimation());
    // No scheduled frame runs after the stop.
    EXPECT_EQ(t.app.advance(1), 0u);
}

TEST(WinAnimation, TenDifferentCardsAndNoPileUpAcrossWins) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    WinTable t;
    for (int win = 0; win < 2; ++win) {
        SCOPED_TRACE(win);
        t.g().winAnimation();
        const auto& images = t.g().win_animation.images;
        // The full deck yields ten images, all different.
        EXPECT_EQ(images.size(), 10u);
        EXPECT_EQ(std::set<ImageRef>(images.begin(), images.end()).size(), 10u);
        t.app.advance(0.5);
        // Even the second win shows ten images, not twenty.
        EXPECT_EQ(t.g().win_animation.canvas_images.size(), 10u);
        EXPECT_TRUE(t.g().stopWinAnimation());
        t.g().reset(true);  // a restart keeps the record
    }
}

TEST(WinAnimation, StoppedBeforeTheFirstFrameOrWithTheGame) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    WinTable t;
    const std::size_t items = t.canvas().itemCount();
    t.g().winAnimation();
    // Stopping before the first frame also returns true and cancels that frame.
    EXPECT_TRUE(t.g().stopWinAnimation());
    for (const auto& c : t.g().cards) EXPECT_FALSE(t.canvas().info(*c->item)->hidden);
    EXPECT_EQ(t.app.advance(1), 0u);
    EXPECT_EQ(t.canvas().itemCount(), items);

    t.g().winAnimation();
    t.app.advance(0.3);
    // Destroying the game mid-animation must leave no frame scheduled.
    t.game.reset();
    EXPECT_EQ(t.app.advance(1), 0u) << "no frame reaches a freed game";
}

TEST(WinAnimation, OffSwitchShowsNothing) {
    Keep<bool> library(USE_IMAGE_LIBRARY);
    USE_IMAGE_LIBRARY = true;
    WinTable t;
    t.app.options.win_animation = false;
    t.g().winAnimation();
    // With the switch off, no card is hidden and there is nothing to stop.
    EXPECT_FALSE(t.canvas().info(*t.g().cards[0]->item)->hidden);
    EXPECT_FALSE(t.g().stopWinAnimation());
}

}  // namespace
}  // namespace tavro
