// Frame time of the touch front end while a card is dragged over a table of
// 104 cards (Spider), drawn by SDL's offscreen driver: each frame takes one
// pointer move, hands it to the card under the finger (which moves the card
// through the engine's drag) and draws the whole table. The goal is under
// 16 ms a frame. Reported: mean, 95th percentile and worst frame in milliseconds.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app.h"
#include "app/main_program.h"
#include "app/menubar.h"
#include "engine/core/game.h"
#include "engine/core/settings.h"
#include "engine/stacks/stack.h"
#include "touch/frontend.h"
#include "touch/lapp.h"
#include "touch/ltask.h"
#include "touch/tkcanvas.h"

namespace {

using namespace tavro;

void BM_TouchDragFrame(benchmark::State& state) {
    char tmpl[] = "/tmp/tavro-bench-XXXXXX";
    const std::string home = ::mkdtemp(tmpl);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::filesystem::create_directories(home + "/.Tavrine");
    std::ofstream(home + "/.Tavrine/options.cfg") << "[general]\nmouse_type = drag-n-drop\n";
    settings().TOOLKIT = "touch";
    settings().USE_TILE = false;
    settings().SELECT_GAME_MENU = false;

    for (auto _ : state) {
        touch::TouchFrontEnd fe;
        std::vector<double> frames;
        std::size_t cards = 0;
        bool followed = false;  // the card was under the finger a quarter of the way round
        std::function<void()> wait;
        fe.on_running = [&](touch::LApp& a) {
            auto* loop = a.loop();
            loop->clock.schedule_once([&a] { a.stop(99); }, 120.0);
            wait = [&, loop] {
                if (touch::LAnimationManager().checkRunning() || a.baseWindow->opacity() < 1.0) {
                    loop->clock.schedule_once(wait, 0.05);
                    return;
                }
                Game& g = *a.app->game;
                cards = g.cards.size();
                AbstractCard* card = g.s.rows.front()->cards.back();
                auto* item = dynamic_cast<touch::LImageItem*>(touch::itemOf(*card->item));
                const touchkit::Vec from{item->x() + item->width() / 2, item->y() + item->height() / 2};
                // The drag itself runs frame by frame from here, timed pass by pass.
                loop->feed(touchkit::Loop::Phase::Down, -1, from.x, from.y, 1);
                for (int i = 1; i <= 240; ++i) {
                    const double t = i / 240.0 * 2 * M_PI;
                    // The move is the frame's input: its handling is part of the frame.
                    const auto t0 = std::chrono::steady_clock::now();
                    loop->feed(touchkit::Loop::Phase::Move, -1, from.x + 200 * std::sin(t), from.y + 120 * (1 - std::cos(t)));
                    loop->pass();
                    frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                    if (i == 60) followed = std::abs(item->x() + item->width() / 2 - (from.x + 200)) < 10;
                }
                loop->feed(touchkit::Loop::Phase::Up, -1, from.x, from.y);
                loop->clock.schedule_once([&a] { dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit(); }, 0.5);
            };
            loop->clock.schedule_once(wait, 0.05);
        };
        std::ostringstream out, err;
        const std::string argv0 = std::string(TAVRO_BUILD_DIR) + "/tavro";
        fe.run([&] { return runProgram(fe, {argv0, "--game", "Spider", "--deal", "1"}, out, err); });
        if (!followed) {
            state.SkipWithError("the dragged card did not follow the finger");
            break;
        }
        if (frames.empty()) {
            state.SkipWithError(("no drag was timed: " + err.str()).c_str());
            break;
        }
        double sum = 0;
        for (double f : frames) sum += f;
        const double mean = sum / static_cast<double>(frames.size());
        state.SetIterationTime(mean);
        state.counters["frame_ms_mean"] = mean * 1000;
        auto sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.counters["frame_ms_p95"] = sorted[sorted.size() * 95 / 100] * 1000;
        // The worst frame also counts what else the machine ran meanwhile.
        state.counters["frame_ms_max"] = sorted.back() * 1000;
        state.counters["cards"] = static_cast<double>(cards);
    }
    std::filesystem::remove_all(home);
}

BENCHMARK(BM_TouchDragFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
