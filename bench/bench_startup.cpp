// Start-up as the player feels it: from exec of the program to the first
// table drawn in its window, and the resident memory then. The program is
// run as a child on a display (its own Xvfb when none is set) with a fresh
// home folder; it reports the figures itself and leaves after the first
// draw. Time it spends in dialogs waiting for the player is not counted.
// The first deal is animated at the player's speed (Klondike's takes about
// 1.8 s at the default speed, by design): the start-up itself is measured
// with animations off, and the time the player waits by default apart.
// Each front end is timed: the themed one, the classic one (--tk), which
// should start no slower, the GTK one (--gtk) and the touch one (--touch).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench_display.h"
#include "../tests/support/xsession.h"

namespace {

namespace fs = std::filesystem;

struct Display : BenchDisplay {
    Display() : BenchDisplay() {}
};

struct Figures {
    double seconds = -1;
    double modal = 0;
    double rss_kb = 0;
};

const char* const FRONT_ENDS[] = {"", "--tk", "--gtk", "--touch"};

// `frontend` is the switch of the front end to start ("" for the default one).
Figures runOnce(const std::string& display, bool animated, const std::string& frontend) {
    const fs::path home = fs::temp_directory_path() / ("tavro-bench-" + std::to_string(getpid()));
    fs::create_directories(home / ".Tavrine");
    std::ofstream(home / ".Tavrine" / "options.cfg")
        << "[general]\nsplashscreen = False\n" << (animated ? "" : "animations = 0\n");
    // TAVRO_BENCH_PROGRAM names another build of the program, to compare two builds.
    const char* other = std::getenv("TAVRO_BENCH_PROGRAM");
    const std::string program = other != nullptr && *other != '\0' ? other : TAVRO_BUILD_DIR "/tavro";
    const std::string cmd = "HOME='" + home.string() + "' DISPLAY=" + display + " TAVRO_BENCH_FIRST_DRAW=1 '" +
                            program + "'" + (frontend.empty() ? "" : " " + frontend) + " 2>/dev/null";
    // Start-up warnings (missing kinds of card sets) are answered as a player would.
    std::atomic<bool> running{true};
    std::thread answer([&] {
        while (running) {
            std::system(("DISPLAY=" + display +
                         " sh -c 'for w in $(xdotool search --name \"^Cardset error$\" 2>/dev/null); do "
                         "xdotool windowfocus $w key Return 2>/dev/null; done' >/dev/null 2>&1")
                            .c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    Figures f;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char line[256];
        while (fgets(line, sizeof line, p) != nullptr)
            std::sscanf(line, "first-draw seconds=%lf modal=%lf rss_kb=%lf", &f.seconds, &f.modal, &f.rss_kb);
        pclose(p);
    }
    running = false;
    answer.join();
    std::error_code ec;
    fs::remove_all(home, ec);
    return f;
}

void BM_StartupToFirstTable(benchmark::State& state) {
    const Display display;
    if (display.name.empty()) {
        state.SkipWithError("no display and no Xvfb");
        return;
    }
    Figures last;
    for (auto _ : state) {
        last = runOnce(display.name, state.range(0) != 0, FRONT_ENDS[state.range(1)]);
        if (last.seconds < 0) {
            state.SkipWithError("the program drew no table (is a game registered?)");
            return;
        }
        state.SetIterationTime(last.seconds - last.modal);
    }
    state.counters["first_table_ms"] = (last.seconds - last.modal) * 1000;
    state.counters["resident_MB"] = last.rss_kb / 1024;
}
// The front ends by their switch: themed (0), classic Tk (1), GTK (2), touch (3).
BENCHMARK(BM_StartupToFirstTable)
    ->ArgNames({"animated_deal", "front_end"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 3})
    ->Args({1, 3})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
