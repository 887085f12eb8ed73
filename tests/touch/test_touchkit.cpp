// touchkit: timers on frames, widgets freed at the end of the frame, box
// layouts, labels with markup, double taps and grabs.
#include <gtest/gtest.h>

#include "touch/touchkit/touchkit.h"
#include "touch/touchkit/views.h"
#include "touch_fixture.h"

namespace tavro {
namespace {

using touchkit::Touch;
using touchkit::Widget;
using TouchKit = touchtest::Headless;

// Only the zero-delay timer is due on the first frame. The timer it schedules from inside that
// frame waits for the second frame. The 0.2 s timer needs test time to move on with advance(0.3),
// and the cancelled 0.1 s timer never runs, even though advance passes its time.
TEST_F(TouchKit, ATimerWithoutDelayRunsOnTheNextFrameAndTimersRunInTheirOrder) {
    std::vector<std::string> ran;
    clock().schedule_once([&] {
        ran.push_back("zero");
        // Set while a frame runs: not in this frame, in the next.
        clock().schedule_once([&] { ran.push_back("nested"); }, 0.0);
    });
    clock().schedule_once([&] { ran.push_back("later"); }, 0.2);
    const touchkit::TimerId gone = clock().schedule_once([&] { ran.push_back("cancelled"); }, 0.1);
    // The id that schedule_once returned is what unschedule takes. The timer is removed before any
    // frame has run.
    clock().unschedule(gone);
    EXPECT_TRUE(ran.empty());
    frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"zero"}));
    frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "nested"}));
    advance(0.3);
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "nested", "later"}));
}

// A widget that takes itself off the tree in its own handler, and reads
// itself afterwards: it lives until the end of the outermost frame.
struct SelfRemover : Widget {
    // canary is read after destroy() in the same handler, so it would show whether the widget's
    // memory was still valid at that point.
    int canary = 42;
    touchkit::Loop* loop = nullptr;
    bool nested = false;
    // This flag is shared with the test, so the test can see that the destructor ran after it no
    // longer holds the widget.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    ~SelfRemover() override { *alive = false; }
    bool on_touch_down(Touch&) override {
        // destroy() takes the widget off the tree, but the handler keeps running on this object
        // afterwards.
        destroy();
        // A wait inside the handler runs a frame of its own: that frame frees nothing.
        if (nested) loop->pass();
        EXPECT_EQ(canary, 42);
        return true;
    }
};

TEST_F(TouchKit, AWidgetTakenOffInItsHandlerIsFreedAtTheEndOfTheOutermostFrame) {
    // Both cases must end the same way: the inner pass() must not free the widget, only the outer
    // frame may.
    for (bool nested : {false, true}) {
        auto w = std::make_unique<SelfRemover>();
        w->loop = loop.get();
        w->nested = nested;
        w->setBox({0, 0, 100, 100});
        // The flag is copied out before the move, because w is empty after std::move.
        auto alive = w->alive;
        loop->root()->add(std::move(w));
        // The touch comes in while a frame runs, as the loop's input does.
        clock().schedule_once([this] { loop->feed(touchkit::Loop::Phase::Down, 1, 10, 10); });
        now += 0.01;
        loop->pass();
        // By the time pass() returns, the outermost frame has ended, so the widget must already be
        // freed.
        EXPECT_FALSE(*alive) << "freed at the end of the frame (nested wait: " << nested << ")";
        EXPECT_TRUE(loop->root()->children().empty());
    }
}

TEST_F(TouchKit, BoxLayoutsShareTheirLengthByHints) {
    touchkit::BoxLayout row(touchkit::BoxLayout::Orientation::Horizontal);
    row.setBox({10, 20, 400, 100});
    auto* a = row.add(std::make_unique<Widget>());
    auto* b = row.add(std::make_unique<Widget>());
    auto* fixed = row.add(std::make_unique<Widget>());
    // Trace: fixed keeps its own 100 px width (hint -1). The other 300 px are split 1:3, giving a
    // 75 px and b 225 px. They are laid out from x=10, so b starts at 85 and fixed at 310. Heights
    // follow the y hints: 1.0 gives 100 and 0.5 gives 50, while fixed keeps 30.
    a->size_hint = {1.0, 1.0};
    b->size_hint = {3.0, 0.5};
    fixed->size_hint = {-1, -1};
    fixed->setSize(100, 30);
    // Passing through 401 makes the final setSize(400, 100) a change of size, made after all three
    // children and their hints are in place.
    row.setSize(401, 100);
    row.setSize(400, 100);
    EXPECT_EQ(a->box(), (touchkit::Box{10, 20, 75, 100}));
    EXPECT_EQ(b->box(), (touchkit::Box{85, 20, 225, 50}));
    EXPECT_EQ(fixed->box(), (touchkit::Box{310, 20, 100, 30}));
}

TEST_F(TouchKit, LabelsRenderBoldMarkupAndWrap) {
    // Label measurement needs real font files, so the test is skipped when they are missing.
    if (!touchkit::fontsAvailable()) GTEST_SKIP() << "no DejaVu fonts";
    touchkit::Label plain("Menu entry", 20), bold("[b]Menu entry[/b]", 20), raw("[b]Menu entry[/b]", 20);
    // With markup off, the tags are drawn as text, which makes this label wider than the bold one.
    raw.markup = false;
    EXPECT_GT(bold.textSize().x, plain.textSize().x);
    EXPECT_EQ(bold.textSize().y, plain.textSize().y);
    EXPECT_GT(raw.textSize().x, bold.textSize().x) << "without markup the tags are text";
    touchkit::Label wrapped("one two three four five six", 20);
    const auto line = wrapped.textSize();
    // Half the one-line width forces the six words onto at least two lines.
    wrapped.setWrapWidth(static_cast<int>(line.x / 2));
    EXPECT_LE(wrapped.textSize().x, line.x / 2);
    EXPECT_GE(wrapped.textSize().y, 2 * line.y);
}

// Records what reaches it, and grabs the touches it takes.
struct Recorder : Widget {
    std::vector<std::string> seen;
    bool take = true;
    bool on_touch_down(Touch& t) override {
        // A touch outside the box is refused and not recorded, so the widget does not take or grab
        // it.
        if (!collide_point(t.x, t.y)) return false;
        seen.push_back(t.is_double_tap ? "double" : "down");
        // The grab makes the loop deliver later moves and ups to this widget a second time, with
        // grab_current set to it.
        if (take) t.grab(this);
        return take;
    }
    bool on_touch_move(Touch& t) override {
        seen.push_back(t.grab_current == this ? "move grabbed" : "move");
        return false;
    }
    bool on_touch_up(Touch& t) override {
        seen.push_back(t.grab_current == this ? "up grabbed" : "up");
        // The grab is released on up, so the next touch with the same id starts fresh.
        if (t.grab_current == this) t.ungrab(this);
        return false;
    }
};

TEST_F(TouchKit, TouchesReachTheTreeThenTheWidgetThatGrabbedThem) {
    auto* r = loop->root()->add(std::make_unique<Recorder>());
    r->setBox({0, 0, 100, 100});
    r->size_hint = {-1, -1};
    using P = touchkit::Loop::Phase;
    loop->feed(P::Down, 1, 10, 10);
    loop->feed(P::Move, 1, 300, 300);
    loop->feed(P::Up, 1, 300, 300);
    // Move and up arrive twice: once through the tree, where grab_current is not this widget, and
    // once to the grabbing widget. The move at 300,300 still reaches the widget although it is
    // outside its box.
    EXPECT_EQ(r->seen, (std::vector<std::string>{"down", "move", "move grabbed", "up", "up grabbed"}));

    // Double taps: soon and near; a later or far second press is a new tap.
    struct Case {
        double dt, dx;
        bool is_double;
    };
    // 0.1 s and 5 px apart is a double tap; 0.4 s is too late and 60 px is too far.
    for (const Case c : {Case{0.1, 5, true}, Case{0.4, 5, false}, Case{0.1, 60, false}}) {
        r->seen.clear();
        // The extra second separates this case from the previous one, so its first press cannot
        // pair with the last tap.
        now += 1.0;
        loop->feed(P::Down, 1, 10, 10);
        loop->feed(P::Up, 1, 10, 10);
        now += c.dt;
        loop->feed(P::Down, 1, 10 + c.dx, 10);
        loop->feed(P::Up, 1, 10 + c.dx, 10);
        // Six entries: down, up, up grabbed, then the second press, up, up grabbed. Index 3 is the
        // second press.
        ASSERT_EQ(r->seen.size(), 6u);
        EXPECT_EQ(r->seen[3], c.is_double ? "double" : "down") << c.dt << " s, " << c.dx << " px";
    }
}

TEST_F(TouchKit, AnimationsEaseToTheirTargetAndTellTheirEnd) {
    auto* w = loop->root()->add(std::make_unique<Widget>());
    w->size_hint = {-1, -1};
    w->setBox({0, 0, 10, 10});
    bool done = false;
    // The targets are x=100, y=50 and opacity 0.5, reached over 0.2 s.
    touchkit::Animation a({100.0, 50.0, 0.5}, 0.2, "in_out_quad");
    a.on_complete = [&](Widget&) { done = true; };
    a.start(*w);
    // The frame starts the animation at the current test time, before the clock is advanced.
    frame();
    advance(0.1);
    // in_out_quad is symmetric about half time, so at 0.1 of 0.2 s x is near 50.
    EXPECT_NEAR(w->x(), 50, 1) << "half way at half time";
    EXPECT_FALSE(done);
    // The total time is now 0.25 s, past the 0.2 s end, so every value sits exactly on its target.
    advance(0.15);
    EXPECT_TRUE(done);
    EXPECT_EQ(w->x(), 100);
    EXPECT_EQ(w->y(), 50);
    EXPECT_DOUBLE_EQ(w->opacity(), 0.5);
    EXPECT_DOUBLE_EQ(touchkit::ease("out_expo", 1.0), 1.0);
    // out_expo rises steeply at first: at 0.3 it is already above 0.8.
    EXPECT_GT(touchkit::ease("out_expo", 0.3), 0.8);
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

TEST_F(TouchKit, TheScatterViewZoomsWithTwoFingersAndPansWithOne) {
    auto* sv = loop->root()->add(std::make_unique<touchkit::ScatterView>());
    sv->size_hint = {-1, -1};
    sv->setBox({0, 0, 400, 300});
    sv->setChild(std::make_unique<Widget>());
    using P = touchkit::Loop::Phase;
    // Two fingers moving apart to twice their distance: zoom 2 about their middle.
    loop->feed(P::Down, 1, 150, 150);
    loop->feed(P::Down, 2, 250, 150);
    // The fingers go from 100 px apart to 200 px apart, giving scale 2 about their middle
    // (200,150). The 400x300 child becomes 800x600, and to keep (200,150) fixed it is placed at
    // 200-2·200 = -200 and 150-2·150 = -150.
    loop->feed(P::Move, 1, 100, 150);
    loop->feed(P::Move, 2, 300, 150);
    loop->feed(P::Up, 1, 100, 150);
    loop->feed(P::Up, 2, 300, 150);
    EXPECT_DOUBLE_EQ(sv->scale(), 2.0);
    EXPECT_EQ(sv->child()->box(), (touchkit::Box{-200, -150, 800, 600}));
    // One finger pans; the child never leaves a gap at an edge.
    loop->feed(P::Down, 3, 200, 200);
    loop->feed(P::Move, 3, 250, 180);
    // From (-200,-150), the first move adds (+50,-20), giving (-150,-170). The second move adds
    // +350 in x, which would leave a gap at the left, so x stops at 0. y = -170 lies within the 0
    // to -300 overhang.
    loop->feed(P::Move, 3, 600, 180);
    loop->feed(P::Up, 3, 600, 180);
    EXPECT_EQ(sv->translation(), (touchkit::Vec{0, -170}));
    sv->setTransform(5.0, {0, 0});
    // Asking for 5.0 is clamped to the maximum scale of 2.2.
    EXPECT_DOUBLE_EQ(sv->scale(), 2.2) << "at most 2.2";
}

TEST_F(TouchKit, ASliderStepsItsValue) {
    touchkit::Slider s(0, 100, 10);
    s.setBox({0, 0, 224, 24});
    std::vector<double> seen;
    s.value.bind([&](const double& v) { seen.push_back(v); });
    Touch t;
    // In this 224 px box the trace takes the track as starting at 12 with a length of 200, so this
    // x is at 44 %. Snapped to steps of 10, that gives 40.
    t.x = 12 + 200 * 0.44;
    t.y = 10;
    ASSERT_TRUE(s.on_touch_down(t));
    EXPECT_EQ(s.value.get(), 40);
    // A point far past the end clamps the value to the maximum of 100.
    t.x = 1000;
    // The touch is not fed through the loop, so the grab is set by hand to let the move count.
    t.grab_current = &s;
    s.on_touch_move(t);
    EXPECT_EQ(seen, (std::vector<double>{40, 100}));
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

TEST_F(TouchKit, AnErrorInAHandlerIsReportedAndTheLoopGoesOn) {
    std::vector<std::string> reported;
    // The handler collects the messages of exceptions thrown by timers and handlers.
    touchkit::setErrorHandler([&](const std::string& w) { reported.push_back(w); });
    int after = 0;
    clock().schedule_once([] { throw std::runtime_error("broken timer"); });
    // This timer runs in the same frame after the throwing one, showing that one exception does
    // not stop the rest.
    clock().schedule_once([&] { ++after; });
    struct Throws : Widget {
        // Throws has no box set, yet the touch at 5,5 still reaches it.
        bool on_touch_down(Touch&) override { throw std::runtime_error("broken touch"); }
    };
    loop->root()->add(std::make_unique<Throws>());
    frame();
    loop->feed(touchkit::Loop::Phase::Down, 1, 5, 5);
    // The handler captures this test's locals, so it is removed before they go out of scope.
    touchkit::setErrorHandler(nullptr);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(reported, (std::vector<std::string>{"broken timer", "broken touch"}));
}

}  // namespace
}  // namespace tavro
