// A headless touch loop on a time the test sets: timers and animations run
// when the test steps frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "touch/ltask.h"
#include "touch/touchkit/touchkit.h"

namespace tavro::touchtest {

struct Headless : ::testing::Test {
    double now = 0.0;
    std::unique_ptr<touchkit::Loop> loop;

    void SetUp() override {
        loop = std::make_unique<touchkit::Loop>("test", 800, 600, true);
        loop->clock.setTimeSource([this] { return now; });
        loop->setRoot(std::make_unique<touchkit::FloatLayout>());
        touch::LAnimationManager().reset();
    }
    void TearDown() override {
        touch::LAnimationManager().reset();
        loop.reset();
    }
    touchkit::Clock& clock() { return loop->clock; }
    // One frame at the current time.
    void frame() { loop->pass(); }
    // Frames every `step` seconds until `seconds` have passed.
    void advance(double seconds, double step = 0.005) {
        const double end = now + seconds;
        while (now + step <= end + 1e-9) {
            now += step;
            loop->pass();
        }
        now = end;
        loop->pass();
    }
};

}  // namespace tavro::touchtest
