// What the touch window costs while the player thinks. Two figures:
//
// - BM_IdleCpu: the share of one core that each front end's process uses
//   while a dealt Klondike waits for the player, the program run as a child
//   on a display (its own Xvfb when none is set) with a fresh home folder;
//   its CPU time is read from the scheduler's counts over ten seconds once
//   the table is still. Goal: the touch front end at most what the desktop ones use.
// - BM_TouchSettles: in this process, a new deal on the touch table; the
//   time from the deal to the last frame drawn (the table "settles" when no
//   frame follows for 0.6 s), and the frames drawn and the CPU used in the
//   seconds after. Goal: it settles, and then draws nothing.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_display.h"
#include "../tests/support/xsession.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/menubar.h"
#include "engine/core/game.h"
#include "engine/core/settings.h"
#include "touch/frontend.h"
#include "touch/lapp.h"
#include "touch/ltask.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Display : BenchDisplay {
    Display() : BenchDisplay(true) {}
};

// The time all the process's threads have run on a processor, in seconds,
// from the scheduler's own count (nanoseconds; /proc's user and system times
// are in ticks of 10 ms, too coarse for a process that mostly sleeps).
double cpuSeconds(pid_t pid) {
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code ec;
    double total = 0;
    bool any = false;
    for (const auto& t : fs::directory_iterator(tasks, ec)) {
        std::ifstream in(t.path() / "schedstat");
        double ns = 0;
        if (in >> ns) {
            total += ns / 1e9;
            any = true;
        }
    }
    return any ? total : -1;
}

const char* const FRONT_ENDS[] = {"", "--tk", "--gtk", "--touch"};

// Percent of one core over `seconds` of a dealt table left alone.
double idlePercent(const std::string& display, const std::string& frontend, double seconds) {
    const fs::path home = fs::temp_directory_path() / ("tavro-bench-idle-" + std::to_string(getpid()));
    fs::remove_all(home);
    fs::create_directories(home / ".Tavrine");
    std::ofstream(home / ".Tavrine" / "options.cfg") << "[general]\nsplashscreen = False\n";
    // TAVRO_BENCH_PROGRAM names another build of the program, to compare two builds.
    const char* other = std::getenv("TAVRO_BENCH_PROGRAM");
    const std::string program = other != nullptr && *other != '\0' ? other : TAVRO_BUILD_DIR "/tavro";
    std::vector<std::string> args{program, "--game=Klondike", "--deal=1"};
    if (!frontend.empty()) args.push_back(frontend);
    std::vector<std::string> env{"HOME=" + home.string(), "DISPLAY=" + display, "PATH=/usr/bin:/bin"};
    // A server started by xvfb-run admits only the holders of its key.
    if (const char* key = std::getenv("XAUTHORITY"); key != nullptr) env.push_back(std::string("XAUTHORITY=") + key);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return -1;
    // Start-up warnings (missing kinds of card sets) are answered as a player would.
    std::atomic<bool> answering{true};
    std::thread answer([&] {
        while (answering) {
            std::system(("DISPLAY=" + display +
                         " sh -c 'for w in $(xdotool search --name \"^Cardset error$\" 2>/dev/null); do "
                         "xdotool windowfocus $w key Return 2>/dev/null; done' >/dev/null 2>&1")
                            .c_str());
            std::this_thread::sleep_for(200ms);
        }
    });
    // The start, the deal's slides and the fade-in are over well before this.
    std::this_thread::sleep_for(8s);
    answering = false;
    answer.join();
    const double before = cpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double after = cpuSeconds(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::error_code ec;
    fs::remove_all(home, ec);
    return before < 0 || after < 0 ? -1 : (after - before) / seconds * 100.0;
}

void BM_IdleCpu(benchmark::State& state) {
    const Display display;
    if (display.name.empty()) {
        state.SkipWithError("no display and no Xvfb");
        return;
    }
    double percent = -1;
    for (auto _ : state) {
        percent = idlePercent(display.name, FRONT_ENDS[state.range(0)], 10.0);
        if (percent < 0) {
            state.SkipWithError("the program could not be started or read");
            return;
        }
        state.SetIterationTime(10.0);
    }
    state.counters["cpu_percent"] = percent;
}
// The front ends by their switch: themed (0), classic Tk (1), GTK (2), touch (3).
BENCHMARK(BM_IdleCpu)->ArgName("front_end")->DenseRange(0, 3)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

double processCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_TouchSettles(benchmark::State& state) {
    const Display display;
    char tmpl[] = "/tmp/tavro-bench-XXXXXX";
    const std::string home = ::mkdtemp(tmpl);
    ::setenv("HOME", home.c_str(), 1);
    if (display.name.empty()) {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    } else {
        ::setenv("DISPLAY", display.name.c_str(), 1);
        ::unsetenv("SDL_VIDEODRIVER");
    }
    std::filesystem::create_directories(home + "/.Tavrine");
    std::ofstream(home + "/.Tavrine/options.cfg") << "[general]\nsplashscreen = False\n";
    tavro::settings().TOOLKIT = "touch";
    tavro::settings().USE_TILE = false;

    double settle = -1, idle_cpu = -1;
    long idle_frames = -1;
    for (auto _ : state) {
        tavro::touch::TouchFrontEnd fe;
        fe.on_running = [&](tavro::touch::LApp& a) {
            auto* loop = a.loop();
            loop->clock.schedule_once([&a] { a.stop(99); }, 120.0);
            // Polls as quiet timers: looking must not draw.
            auto poll = std::make_shared<std::function<void(std::function<bool()>, std::function<void()>)>>();
            *poll = [loop, poll](std::function<bool()> ready, std::function<void()> then) {
                loop->clock.schedule_once(
                    [poll, ready, then] {
                        if (ready()) then();
                        else (*poll)(ready, then);
                    },
                    0.05, true);
            };
            auto still = [&a] {
                return !tavro::touch::LAnimationManager().checkRunning() && a.baseWindow->opacity() >= 1.0 &&
                       a.loop()->depth() <= 1 && a.app->game && !a.app->game->busy;
            };
            (*poll)(still, [&, loop, poll] {
                const double dealt = loop->clock.now();
                dynamic_cast<tavro::TavroMenubar*>(a.app->menubar)->mNewGame();
                // Settled: no frame for 0.6 s (by the loop's clock), or never within 20 s.
                (*poll)(
                    [loop, dealt] {
                        return loop->clock.now() - loop->lastDrawTime() >= 0.6 || loop->clock.now() - dealt > 20;
                    },
                    [&, loop, dealt] {
                        if (loop->clock.now() - loop->lastDrawTime() >= 0.6) settle = loop->lastDrawTime() - dealt;
                        const auto frames = loop->framesDrawn();
                        const double cpu = processCpu(), t0 = loop->clock.now();
                        loop->clock.schedule_once(
                            [&, loop, frames, cpu, t0] {
                                idle_frames = static_cast<long>(loop->framesDrawn() - frames);
                                idle_cpu = (processCpu() - cpu) / (loop->clock.now() - t0) * 100.0;
                                dynamic_cast<tavro::TavroMenubar*>(a.app->menubar)->mQuit();
                            },
                            3.0, true);
                    });
            });
        };
        std::ostringstream out, err;
        const std::string argv0 = std::string(TAVRO_BUILD_DIR) + "/tavro";
        fe.run([&] { return tavro::runProgram(fe, {argv0, "--game", "Klondike", "--deal", "1"}, out, err); });
        state.SetIterationTime(std::max(0.0, settle));
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    if (settle < 0) state.SkipWithError("the table never settled after the deal");
    state.counters["settle_s"] = settle;
    state.counters["idle_frames_3s"] = static_cast<double>(idle_frames);
    state.counters["idle_cpu_percent"] = idle_cpu;
}
BENCHMARK(BM_TouchSettles)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
