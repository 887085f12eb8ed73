// The task queue and the card slides: starts spread by the head's delay, at
// most 52 at once, a card's second slide after its first, the manager's
// running state and end callbacks, and calls deferred until no card moves.
#include <gtest/gtest.h>

#include "touch/ltask.h"
#include "touch_fixture.h"

namespace tavro {
namespace {

using touch::LAnimationManager;
using touch::LAnimationTask;
using touch::LTask;
using touch::LTaskQ;
using TouchTasks = touchtest::Headless;

// A task that runs until the test stops it.
struct Manual : LTask {
    using LTask::LTask;
    // Counts the calls the queue makes to start, so a test can tell a task that is still queued
    // from one that has started.
    int starts = 0;
    void start() override {
        ++starts;
        // The base start runs as well, and the task then stays running until the test calls stop.
        LTask::start();
    }
};

// Sixty tasks, each with its own name and a 0.01 s delay, so only the head's delay and the limit
// of 52 hold back a start.
TEST_F(TouchTasks, TheQueueStartsOneTaskPerHeadDelayAndAtMost52AtOnce) {
    LTaskQ q;
    std::vector<std::shared_ptr<Manual>> tasks;
    // Each element's address is a separate name, so no task waits for another task of the same
    // name.
    static int names[60];
    for (int& n : names) {
        auto t = std::make_shared<Manual>(&n);
        t->delay = 0.01;
        tasks.push_back(t);
        q.taskInsert(t);
    }
    // An idle queue starts its head at once; the next after the head's delay.
    EXPECT_EQ(q.running().size(), 1u);
    // 0.0105 s is just past the head's 0.01 s delay, so exactly one more task starts and two are
    // running.
    advance(0.0105, 0.0105);
    EXPECT_EQ(q.running().size(), 2u);
    // A full second would cover about 100 delays, but the count stops at 52, so tasks[52], the
    // 53rd, is still waiting.
    advance(1.0);
    EXPECT_EQ(q.running().size(), 52u);
    EXPECT_EQ(tasks[52]->starts, 0);
    // Stopping one running task frees a place; within 0.2 s the 53rd task takes it and the count
    // is back at 52.
    tasks[0]->stop();
    advance(0.2);
    EXPECT_EQ(tasks[52]->starts, 1) << "a free place is taken at the next look";
    EXPECT_EQ(q.running().size(), 52u);
}

TEST_F(TouchTasks, ATaskOfARunningNameHoldsUpEveryTaskBehindIt) {
    LTaskQ q;
    int card = 0, other = 0;
    auto first = std::make_shared<Manual>(&card);
    auto second = std::make_shared<Manual>(&card);
    auto third = std::make_shared<Manual>(&other);
    // first and second share the name &card, so second must wait for first; third has a free name
    // but is queued behind second.
    for (auto& t : {first, second, third}) q.taskInsert(t);
    advance(1.0);
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(second->starts, 0);
    EXPECT_EQ(third->starts, 0) << "nothing overtakes a blocked head";
    // When first stops, the blocked head can start, and third starts within the same 0.25 s.
    first->stop();
    advance(0.25);
    EXPECT_EQ(second->starts, 1);
    EXPECT_EQ(third->starts, 1);
    second->stop();
    third->stop();
    advance(0.25);
    // With every task stopped, the waiting and running queues both end up empty.
    EXPECT_TRUE(q.taskQsAreEmpty());
}

TEST_F(TouchTasks, SlidesCountFromTheirInsertionUntilTheyEndAndThenCallTheEndCallbacks) {
    auto* w = loop->root()->add(std::make_unique<touchkit::Widget>());
    w->size_hint = {-1, -1};
    auto& m = LAnimationManager();
    std::vector<std::string> calls;
    // Added while no slide runs, so nothing calls it yet.
    m.addEndCallback([&] { calls.push_back("idle-added"); });
    advance(0.5);
    EXPECT_TRUE(calls.empty()) << "a callback added with nothing running waits for the next slide's end";

    LAnimationTask::Args a;
    a.x = 200;
    a.y = 100;
    a.duration = 0.3;
    a.bindE = [&] { calls.push_back("bindE"); };
    // Slides w from {0, 0} to x 200, y 100 over 0.3 s, with no card name.
    m.taskInsert(std::make_shared<LAnimationTask>(touchkit::Vec{0, 0}, w, nullptr, a));
    EXPECT_TRUE(m.checkRunning()) << "running from the insertion, before it starts";
    // This callback adds another callback while it runs; the final check expects that one to have
    // run too.
    m.addEndCallback([&] {
        calls.push_back("end");
        m.addEndCallback([&] { calls.push_back("added meanwhile"); });
    });
    advance(0.2);
    EXPECT_TRUE(m.checkRunning());
    // This brings the total to 0.5 s, past the 0.3 s duration.
    advance(0.3);
    EXPECT_FALSE(m.checkRunning());
    EXPECT_EQ(w->x(), 200);
    // The expected order is the slide's own bindE first, then the manager's callbacks in the order
    // they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"bindE", "idle-added", "end", "added meanwhile"}));
}

TEST_F(TouchTasks, AfterAnimationWaitsForTheSlidesAndRunsTwoFramesLaterWhenIdle) {
    int ran = 0;
    touch::LAfterAnimation([&] { ++ran; });
    // After one frame the deferred call has not run yet.
    frame();
    EXPECT_EQ(ran, 0);
    frame();
    EXPECT_EQ(ran, 1) << "with nothing moving: two frames later";

    auto* w = loop->root()->add(std::make_unique<touchkit::Widget>());
    w->size_hint = {-1, -1};
    LAnimationTask::Args a;
    a.x = 50;
    a.duration = 0.3;
    // A 0.3 s slide of 50 px is queued first, and the deferred call is registered while it is
    // pending.
    LAnimationManager().taskInsert(std::make_shared<LAnimationTask>(touchkit::Vec{0, 0}, w, nullptr, a));
    touch::LAfterAnimation([&] { ++ran; });
    advance(0.2);
    EXPECT_EQ(ran, 1) << "not while the card moves";
    // This brings the total to 0.5 s, past the slide's end, so the deferred call has now run.
    advance(0.3);
    EXPECT_EQ(ran, 2);
}

TEST_F(TouchTasks, APictureThatGoesAwayEndsItsSlidesSoNoWaitHangs) {
    auto w = std::make_unique<touchkit::Widget>();
    touchkit::Widget* raw = w.get();
    loop->root()->add(std::move(w));
    LAnimationTask::Args a;
    a.duration = 10.0;
    // Both slides share the name &card, so the second waits in the queue behind the first.
    static int card;
    // Each slide lasts 10 s, so neither ends by itself within the test.
    for (int i = 0; i < 2; ++i)
        LAnimationManager().taskInsert(std::make_shared<LAnimationTask>(touchkit::Vec{0, 0}, raw, &card, a));
    advance(0.1);
    ASSERT_TRUE(LAnimationManager().checkRunning());
    // One slide running, one waiting behind it: both end with the picture.
    LAnimationManager().forget(raw);
    // No time passes after forget, yet the manager stops reporting any running slide.
    EXPECT_FALSE(LAnimationManager().checkRunning());
}

}  // namespace
}  // namespace tavro
