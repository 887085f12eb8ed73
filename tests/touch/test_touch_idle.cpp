// The touch window draws only when something changes: once a deal's slides
// are over the table settles and no frame is drawn until something happens.
#include <gtest/gtest.h>

#include "app/menubar.h"
#include "touch_program.h"

namespace tavro {
namespace {

using touchtest::TouchProgram;

// Counts the frames drawn: it lies on top of the window, of no size.
class FrameCounter : public touchkit::Widget {
public:
    explicit FrameCounter(int& frames) : frames_(frames) { size_hint = {0, 0}; }

protected:
    void paint(touchkit::Renderer&) override { ++frames_; }

private:
    int& frames_;
};

// After a deal the frames drawn between two looks at the table are the one
// that the first look's own timer causes: nothing else draws while the
// table waits for the player. The looks go on (a generous number of them)
// until that holds, as the last slides and their after-calls end.
TEST(TouchIdle, TheTableSettlesAfterADealAndDrawsNothingWhileIdle) {
    TouchProgram p;
    int frames = 0, looks = 0, idle_looks = 0;
    std::vector<int> drawn;
    const int status = p.run({"--game", "Klondike", "--deal", "1"}, [&](touch::LApp& a) {
        a.baseWindow->add(std::make_unique<FrameCounter>(frames));
        dynamic_cast<TavroMenubar*>(a.app->menubar)->mNewGame();
        touchtest::when(a, touchtest::settled, [&] {
            // The look holds itself weakly: the timer that calls it holds it.
            auto look = std::make_shared<std::function<void(int)>>();
            *look = [&a, &frames, &looks, &idle_looks, &drawn, weak = std::weak_ptr(look)](int before) {
                ++looks;
                const int now = frames;
                drawn.push_back(now - before);
                // Three quiet looks in a row: the table has settled.
                idle_looks = now - before <= 1 ? idle_looks + 1 : 0;
                if (idle_looks >= 3 || looks >= 40) return dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit();
                if (auto self = weak.lock()) a.loop()->clock.schedule_once([self, now] { (*self)(now); }, 0.7);
            };
            const int now = frames;
            a.loop()->clock.schedule_once([look, now] { (*look)(now); }, 0.7);
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_GE(idle_looks, 3) << "frames drawn between looks 0.7 s apart: " << ::testing::PrintToString(drawn);
}

}  // namespace
}  // namespace tavro
