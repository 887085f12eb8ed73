// How long a player waits for a new deal at the default animation speed:
// the cards of the old deal gathered back to the talon, then the animated
// deal. Measured twice per game:
//  - schedule: the headless front end on its virtual clock, where drawing
//    costs nothing, so the time is what the animations' frame counts and
//    frame times add up to;
//  - tile: the themed front end on the caller's display (a private Xvfb
//    when there is none), wall time, which is what the player sees; the
//    counters split it into the waits between frames and the rest (drawing
//    and the game's own work). A frame that takes too long is caught up by
//    skipping frames, so the drawing shows as fewer waits, not more time,
//    unless it is slower than the frames it can skip.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "bench_display.h"
#include "../tests/support/xsession.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/savedgame_files.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/options.h"
#include "engine/core/tavrorandom.h"
#include "frontend/headless/headless_app.h"
#include "games/registry.h"
#include "tile/frontend.h"
#include "tile/tileresources.h"

namespace {

using namespace tavro;
namespace fs = std::filesystem;

constexpr int KLONDIKE = 2;
constexpr int QUADRUPLE_CANFIELD = 922;

GameManager& games() {
    static GameManager gm;
    static const bool registered = (registerGames(gm), true);
    (void)registered;
    return gm;
}

// The program's clock, counting the time the animations wait between
// frames; the rest of a deal is drawing and the game's own work.
class CountingClock : public Clock {
public:
    explicit CountingClock(Clock& inner) : inner_(inner) {}
    double now() const override { return inner_.now(); }
    void sleep(double seconds) override {
        const double t0 = inner_.now();
        inner_.sleep(seconds);
        slept += inner_.now() - t0;
        ++waits;
    }
    double slept = 0;
    long waits = 0;

private:
    Clock& inner_;
};

void BM_NewDealSchedule(benchmark::State& state) {
    const GameInfo& gi = *games().get(static_cast<int>(state.range(0)));
    HeadlessApp app;
    app.dialog_script.default_answer = {DIALOG_CANCELLED, 0};
    app.game_factory = [&gi](int id) -> std::shared_ptr<Game> { return id == gi.id ? gi.gameclass.create(gi) : nullptr; };
    std::shared_ptr<Game> game = app.constructGame(gi.id);
    game->create(app);
    game->newGame(std::shared_ptr<RandomBase>(construct_random("1")));
    CountingClock clock(app.loop);
    app.clock = &clock;
    int n = 1;
    for (auto _ : state) {
        const double t0 = app.loop.now();
        game->endGame();
        game->newGame(std::shared_ptr<RandomBase>(construct_random(std::to_string(++n))));
        state.SetIterationTime(app.loop.now() - t0);
    }
    state.counters["waits"] = static_cast<double>(clock.waits) / static_cast<double>(state.iterations());
    state.SetLabel(gi.name);
}

struct Display : BenchDisplay {
    Display() : BenchDisplay(false, true) {}
};

void BM_NewDealTile(benchmark::State& state) {
    static const Display display;
    if (!display.ok) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const int id = static_cast<int>(state.range(0));
    const fs::path home = fs::temp_directory_path() / ("tavro-bench-deal-" + std::to_string(getpid()));
    fs::create_directories(home);
    std::ofstream(home / "options.cfg") << "[general]\nsplashscreen = False\n";

    tile::TileFrontEnd frontend;
    tile::TileResources resources(frontend);
    SavedGameFiles savedgames;
    GameManager manager;
    std::ostringstream out, err;
    Application app(AppServices{frontend, resources, savedgames, &err, home.string(), &manager});
    resources.attach(app);
    auto& t = frontend.toolkit.tk;
    // Only French card sets are generated: the start-up's warning about the
    // other kinds is answered as a player would.
    std::function<void()> dismiss = [&] {
        for (const auto& w : t.call({"winfo", "children", "."}).elements()) {
            if (t.str({"winfo", "class", w}) != "Tavro" || t.str({"wm", "title", w}) != "Cardset error") continue;
            const tktile::Obj script = t.call({"wm", "protocol", w, "WM_DELETE_WINDOW"});
            t.call(script.elements());
        }
        frontend.toolkit.timers.after(50, dismiss);
    };
    frontend.toolkit.timers.after(50, dismiss);
    bool ran = false;
    // The table is first drawn while its first deal is still on its way:
    // the deals are timed once it has settled.
    std::function<void()> deals;
    std::function<void()> settled = [&] {
        if (!app.game || app.game->busy) {
            frontend.toolkit.timers.after(20, settled);
            return;
        }
        deals();
    };
    frontend.on_first_draw = [&] { frontend.toolkit.timers.after(0, settled); };
    deals = [&] {
        t.update();
        Game& game = *app.game;
        CountingClock clock(*app.clock);
        Clock* const own = app.clock;
        app.clock = &clock;
        double total = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            game.endGame();
            game.newGame();
            t.update();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            state.SetIterationTime(seconds);
            total += seconds;
        }
        app.clock = own;
        const double deals = static_cast<double>(state.iterations());
        // Per deal: the waits between frames, and everything else.
        state.counters["waiting_ms"] = clock.slept / deals * 1000;
        state.counters["working_ms"] = (total - clock.slept) / deals * 1000;
        state.counters["waits"] = static_cast<double>(clock.waits) / deals;
        state.SetLabel(game.gameinfo.name);
        ran = true;
        t.quit();
    };
    const int status = tavro_init(app, {std::string(TAVRO_BUILD_DIR) + "/tavro", "--gameid=" + std::to_string(id)}, registerBuiltinGames, out);
    if (status == 0) app.mainloop();
    std::error_code ec;
    fs::remove_all(home, ec);
    if (!ran) state.SkipWithError(("the table was never drawn: " + err.str()).c_str());
}

BENCHMARK(BM_NewDealSchedule)
    ->ArgName("game")
    ->Arg(KLONDIKE)
    ->Arg(QUADRUPLE_CANFIELD)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewDealTile)
    ->ArgName("game")
    ->Arg(KLONDIKE)
    ->Arg(QUADRUPLE_CANFIELD)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
