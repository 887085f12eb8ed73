// Changing the card set or the card size of a running 104-card game (Spider)
// as the player waits for it: from the command to the table drawn again on
// the screen. The real themed front end runs in this process on a display
// (its own Xvfb when none is set), with a fresh home folder. A new set is
// applied as the selector's Select applies it: loaded, then the game built
// again in place from its bookmark; the size steps are Ctrl+plus and
// Ctrl+minus. Each change is timed to the moment the server has drawn it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <atomic>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/support/xsession.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/menubar.h"
#include "app/resource.h"
#include "app/resourcecommands.h"
#include "app/startup_resources.h"
#include "engine/core/game.h"
#include "engine/host/root.h"
#include "engine/host/timers.h"
#include "tile/frontend.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int ROUNDS = 12;

struct Samples {
    std::vector<double> cardset;  // seconds per change
    std::vector<double> size;
    int cards = 0;
    std::string error;
};

// One run of the program: the changes are made from its event loop once the
// first table is on the screen.
Samples measure() {
    Samples out;
    std::unique_ptr<tavro::testing_support::XSession> own;
    if (const char* d = std::getenv("DISPLAY"); d == nullptr || *d == '\0') {
        own = std::make_unique<tavro::testing_support::XSession>();
        if (!own->ok()) {
            out.error = "no display and no Xvfb";
            return out;
        }
        setenv("DISPLAY", own->display().c_str(), 1);
    }
    const fs::path home = fs::temp_directory_path() / ("tavro-bench-cs-" + std::to_string(getpid()));
    fs::create_directories(home / ".Tavrine");
    std::ofstream(home / ".Tavrine" / "options.cfg") << "[general]\nsplashscreen = False\nanimations = 0\n";
    setenv("HOME", home.c_str(), 1);

    // Start-up warnings (kinds of card sets this build lacks) are answered as a player would.
    const std::string display = std::getenv("DISPLAY");
    std::atomic<bool> running{true};
    std::thread answer([&] {
        while (running) {
            std::system(("DISPLAY=" + display +
                         " sh -c 'for w in $(xdotool search --name \"^Cardset error$\" 2>/dev/null); do "
                         "xdotool windowfocus $w key Return 2>/dev/null; done' >/dev/null 2>&1")
                            .c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::unique_ptr<tavro::FrontEnd> frontend = tavro::tile::createTileFrontEnd();
    auto& tile = static_cast<tavro::tile::TileFrontEnd&>(*frontend);
    int step = 0;
    bool waiting = false;  // a change whose table is not drawn yet
    Clock::time_point t0;
    std::function<void()> next, poll;
    const auto app = [&]() -> tavro::Application& { return tile.menubar->app; };
    const auto drawn = [&] {
        if (app().top) app().top->update_idletasks();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    // A new set rebuilds the game between two event loops, and the rebuild
    // lets timers run while it draws: a change counts as done once the new
    // game's own loop runs with the game idle.
    poll = [&] {
        tavro::Application& a = app();
        if (tile.toolkit.tk.loopDepth() >= 1 && a.game && a.game->busy == 0) {
            if (waiting) out.cardset.push_back(drawn());
            waiting = false;
            next();
        } else {
            a.timers->after(1, poll);
        }
    };
    next = [&] {
        tavro::Application& a = app();
        tavro::TavroMenubar& m = *tile.menubar;
        tavro::ResourceCommandHost* host = a.resources.commandHost();
        if (step == 0) out.cards = a.game ? static_cast<int>(a.game->cards.size()) : 0;
        if (step < ROUNDS) {
            tavro::Cardset* cs = host->cardsetManager().getByName(step % 2 == 0 ? "Neo" : "Standard");
            if (cs == nullptr) {
                out.error = "the card sets Neo and Standard are needed";
                a.top->mainquit();
                return;
            }
            ++step;
            t0 = Clock::now();
            host->useCardset(*cs, a.game->id);
            a.nextgame.cardset = host->currentCardset();
            waiting = true;
            m.restartInPlace();
            a.timers->after(1, poll);
            return;
        }
        if (step < 2 * ROUNDS) {
            t0 = Clock::now();
            if ((step - ROUNDS) % 2 == 0) m.mIncreaseCardset();
            else m.mDecreaseCardset();
            ++step;
            out.size.push_back(drawn());
            a.timers->after(1, poll);
            return;
        }
        a.top->mainquit();
    };
    frontend->onFirstTable([&] {
        // No more boxes to answer: the answering commands would only load the machine.
        running = false;
        poll();
    });
    std::ostringstream sink_out, sink_err;
    // The data folder is found beside the program, wherever the benchmark is started from.
    const int status =
        tavro::runProgram(*frontend, {std::string(TAVRO_BUILD_DIR) + "/tavro", "--game=Spider"}, sink_out, sink_err);
    if (status != 0 && out.error.empty() && !sink_err.str().empty()) out.error = sink_err.str();
    if (status != 0 && out.error.empty()) out.error = "the program ended with " + std::to_string(status);
    frontend.reset();
    running = false;
    answer.join();
    std::error_code ec;
    fs::remove_all(home, ec);
    return out;
}

const Samples& samples() {
    static const Samples s = measure();
    return s;
}

void report(benchmark::State& state, const std::vector<double>& times) {
    const Samples& s = samples();
    if (!s.error.empty() || times.empty()) {
        state.SkipWithError(s.error.empty() ? "nothing was measured" : s.error.c_str());
        return;
    }
    std::size_t i = 0;
    double worst = 0;
    for (auto _ : state) {
        const double t = times[i++ % times.size()];
        worst = std::max(worst, t);
        state.SetIterationTime(t);
    }
    state.counters["cards"] = s.cards;
    state.counters["worst_ms"] = worst * 1000;
}

void BM_ChangeCardsetSpider(benchmark::State& state) { report(state, samples().cardset); }
void BM_ChangeCardSizeSpider(benchmark::State& state) { report(state, samples().size); }

BENCHMARK(BM_ChangeCardsetSpider)->UseManualTime()->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeCardSizeSpider)->UseManualTime()->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);

}  // namespace
