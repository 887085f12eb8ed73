// What a start costs the player's machine, measured from outside on a real
// process as a desktop sees it: exec to the main window mapped, the resident
// memory once the table has settled, and the processor time the program
// takes while it sits idle with a dealt game (its clock running). Each
// front end is measured; with TAVRO_BENCH_COMPARE naming another patience
// program's command (run with a fresh home, no arguments), that program is
// measured beside it, waiting for a window named TAVRO_BENCH_COMPARE_TITLE
// ("Klondike" by default).
//
// The program runs on a private Xvfb with a window manager, with a fresh
// home folder, no splash screen and animations at the default: a first
// start. With TAVRO_BENCH_KEEP_HOME set, each program keeps one home folder
// over its runs after a start that is not counted: a later start, with what
// the runs before left there (the options, a held game, caches).
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "../tests/support/xsession.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A viewable window whose name starts with `prefix`, among the root's
// children and their children (a window manager's frames hold the clients).
bool viewableWindow(Display* d, Window w, const std::string& prefix, int depth) {
    XWindowAttributes a;
    if (depth > 0 && (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)) return false;
    char* name = nullptr;
    if (depth > 0 && XFetchName(d, w, &name) && name != nullptr) {
        const bool match = std::string(name).rfind(prefix, 0) == 0;
        XFree(name);
        if (match) return true;
    }
    if (depth >= 2) return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned i = 0; i < n && !found; ++i) found = viewableWindow(d, children[i], prefix, depth + 1);
    if (children) XFree(children);
    return found;
}

// Processor time of a process and its threads, in seconds, from the
// scheduler's nanosecond count: the user and system times of /proc/<pid>/stat
// come in ticks of 10 ms, coarser than an idle program's whole second.
double cpuSeconds(pid_t pid) {
    double total = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream stat(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (stat >> ns) total += static_cast<double>(ns) / 1e9;
    }
    return total;
}

// The resident memory as `ps` and a desktop's monitor show it: every page
// of the process in memory, those of shared libraries included.
double residentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

// The same with each shared page divided among the processes that map it
// (Pss), and the process's own heap and other anonymous pages: what the
// program itself adds to the machine, beside the figure above.
std::pair<double, double> proportionalAndAnonymousMegabytes(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    double pss = -1, anon = -1;
    while (std::getline(rollup, line)) {
        if (line.rfind("Pss:", 0) == 0) pss = std::strtod(line.c_str() + 4, nullptr) / 1024.0;
        if (line.rfind("Anonymous:", 0) == 0) anon = std::strtod(line.c_str() + 10, nullptr) / 1024.0;
    }
    return {pss, anon};
}

struct Figures {
    double mapped_s = -1;   // exec to the main window mapped
    double mapped_cpu_s = -1;  // processor time the program took until then (less hostage to a busy machine)
    double settled_s = -1;  // exec to the first quiet half second after the window
    double rss_mb = -1;     // resident memory then
    double pss_mb = -1;     // the same, shared pages divided among their users
    double anon_mb = -1;    // of it, the heap and other anonymous pages
    double idle_cpu = -1;   // share of one core while idle
};

bool keepHome() {
    const char* keep = std::getenv("TAVRO_BENCH_KEEP_HOME");
    return keep != nullptr && *keep != '\0';
}

Figures measure(const std::string& display, const std::vector<std::string>& argv, const std::string& title,
                double idle_seconds) {
    const bool keep = keepHome();
    const fs::path home = fs::temp_directory_path() /
                          ("tavro-cost-" + std::to_string(getpid()) +
                           (keep ? "-" + std::to_string(std::hash<std::string>{}(argv.back() + argv.front())) : ""));
    // Kept homes go when the benchmark ends.
    static struct KeptHomes {
        std::vector<fs::path> paths;
        ~KeptHomes() {
            std::error_code ec;
            for (const auto& p : paths) fs::remove_all(p, ec);
        }
    } kept;
    if (!keep || !fs::exists(home)) {
        if (keep) kept.paths.push_back(home);
        fs::remove_all(home);
        fs::create_directories(home / ".Tavrine");
        std::ofstream(home / ".Tavrine" / "options.cfg") << "[general]\nsplashscreen = False\n";
    }
    Display* x = XOpenDisplay(display.c_str());
    Figures f;
    if (x == nullptr) return f;
    // Windows come and go between the look-ups: their errors are no news.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local").c_str(), 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    // Polled every millisecond: the figure is a few milliseconds late at most.
    const auto deadline = start + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        if (viewableWindow(x, DefaultRootWindow(x), title, 0)) {
            f.mapped_s = seconds(Clock::now() - start);
            f.mapped_cpu_s = cpuSeconds(pid);
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (f.mapped_s >= 0) {
        // Settled: half a second in which the program took under 20 ms.
        double before = cpuSeconds(pid);
        auto since = Clock::now();
        while (Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const double now = cpuSeconds(pid);
            if (now - before > 0.02) {
                before = now;
                since = Clock::now();
            } else if (Clock::now() - since >= std::chrono::milliseconds(500)) {
                f.settled_s = seconds(since - start);
                break;
            }
        }
        f.rss_mb = residentMegabytes(pid);
        std::tie(f.pss_mb, f.anon_mb) = proportionalAndAnonymousMegabytes(pid);
        const double cpu0 = cpuSeconds(pid);
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
        // A thread that ends takes its count along: never below nothing.
        f.idle_cpu = std::max(0.0, cpuSeconds(pid) - cpu0) / seconds(Clock::now() - t0);
    }
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    XCloseDisplay(x);
    std::error_code ec;
    if (!keep) fs::remove_all(home, ec);
    return f;
}

struct Session {
    tavro::testing_support::XSession x;
    bool ok = false;
    Session() { ok = x.ok() && x.startWindowManager(); }
};

Session& session() {
    static Session s;
    return s;
}

double idleSeconds() {
    const char* s = std::getenv("TAVRO_BENCH_IDLE_SECONDS");
    return s != nullptr && *s != '\0' ? std::strtod(s, nullptr) : 10.0;
}

void report(benchmark::State& state, const std::vector<std::string>& argv, const std::string& title) {
    Session& s = session();
    if (!s.ok) {
        state.SkipWithError("no Xvfb or window manager");
        return;
    }
    Figures last;
    // A later start is measured after a first one that fills the home folder.
    if (keepHome()) measure(s.x.display(), argv, title, 0);
    double mapped = 0, mapped_cpu = 0, settled = 0, rss = 0, pss = 0, anon = 0, idle = 0;
    int n = 0;
    for (auto _ : state) {
        last = measure(s.x.display(), argv, title, idleSeconds());
        if (last.mapped_s < 0) {
            state.SkipWithError("no main window came");
            return;
        }
        state.SetIterationTime(last.mapped_s);
        mapped += last.mapped_s;
        mapped_cpu += last.mapped_cpu_s;
        settled += last.settled_s;
        rss += last.rss_mb;
        pss += last.pss_mb;
        anon += last.anon_mb;
        idle += last.idle_cpu;
        ++n;
    }
    state.counters["mapped_ms"] = mapped / n * 1000;
    state.counters["mapped_cpu_ms"] = mapped_cpu / n * 1000;
    state.counters["settled_ms"] = settled / n * 1000;
    state.counters["resident_MB"] = rss / n;
    state.counters["proportional_MB"] = pss / n;
    state.counters["anonymous_MB"] = anon / n;
    state.counters["idle_cpu_pct"] = idle / n * 100;
}

const char* const FRONT_ENDS[] = {"", "--tk", "--gtk", "--touch"};

// Front ends by their switch: themed (0), classic Tk (1), GTK (2), touch (3).
void BM_StartCost(benchmark::State& state) {
    const char* other = std::getenv("TAVRO_BENCH_PROGRAM");
    std::vector<std::string> argv{other != nullptr && *other != '\0' ? other : TAVRO_BUILD_DIR "/tavro"};
    if (*FRONT_ENDS[state.range(0)]) argv.emplace_back(FRONT_ENDS[state.range(0)]);
    report(state, argv, "Tavro - ");
}
BENCHMARK(BM_StartCost)->ArgName("front_end")->DenseRange(0, 3)->UseManualTime()->Iterations(3)->Unit(
    benchmark::kMillisecond);

// Another patience program for comparison, when one is named.
void BM_StartCostCompared(benchmark::State& state) {
    const char* other = std::getenv("TAVRO_BENCH_COMPARE");
    if (other == nullptr || *other == '\0') {
        state.SkipWithError("TAVRO_BENCH_COMPARE names no program");
        return;
    }
    const char* title = std::getenv("TAVRO_BENCH_COMPARE_TITLE");
    report(state, {other}, title != nullptr && *title != '\0' ? title : "Klondike");
}
BENCHMARK(BM_StartCostCompared)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
