// The initialiser and the solver probe.
#include "app/init.h"

#include <fcntl.h>
#include <libintl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>
#include <iostream>

#include "app/picture.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/core/text.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "engine/solver/solver.h"

extern char** environ;

namespace tavro {

namespace fs = std::filesystem;

namespace {

// The solver probe runs the solver program, which takes a good part of the
// start; it runs beside the window-system set-up and is collected after it.
std::future<bool>& pendingSolverProbe() {
    static std::future<bool> probe;
    return probe;
}

bool takeArgument(std::vector<std::string>& argv, const std::string& arg) {
    const auto it = std::find(argv.begin() + (argv.empty() ? 0 : 1), argv.end(), arg);
    if (it == argv.end()) return false;
    argv.erase(it);
    return true;
}

bool hasArgument(const std::vector<std::string>& argv, const std::string& arg) {
    return argv.size() > 1 && std::find(argv.begin() + 1, argv.end(), arg) != argv.end();
}

// Closes a descriptor once, whatever way the probe leaves.
struct Fd {
    int fd = -1;
    ~Fd() { reset(); }
    void reset() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

}  // namespace

std::string programFolder(const std::string& argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path().string();
    const fs::path p(argv0);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

bool probeSolverCommand(const std::string& command, double timeout_seconds) {
    if (command.empty()) return false;
    int out_pipe[2];
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) return false;
    Fd read_end{out_pipe[0]};
    Fd write_end{out_pipe[1]};

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, write_end.fd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string prog = command;
    std::string help = "--help";
    char* child_argv[] = {prog.data(), help.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, child_argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    write_end.reset();
    if (rc != 0) return false;

    // One line of output, read within the time bound.
    std::string line;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, timeout_seconds));
    bool done = false;
    while (!done && line.size() < 4096) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{read_end.fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buf[256];
        const ssize_t n = ::read(read_end.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t k = 0; k < n && !done; ++k) {
            if (buf[k] == '\n') done = true;
            else line.push_back(buf[k]);
        }
    }
    read_end.reset();

    // The child ends by itself after its help text; one that lingers once
    // its first line is read, or past the bound, is killed so the start
    // never waits on it. The bound only ends a command that would hang: a
    // slow start (a busy machine, a checked build) still gets its answer.
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR)) break;
        if (done || std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            break;
        }
        ::usleep(10000);
    }
    return line.rfind("orbex", 0) == 0;
}

void finishSolverProbe() {
    std::future<bool>& probe = pendingSolverProbe();
    if (probe.valid()) settings().USE_ORBEX = probe.get();
}

void finishImageLibraryProbe(const FrontEndCaps& caps) {
    // Present is enough: the program resamples by itself, so the library
    // loads only for a picture that is not a PNG or one to be written.
    USE_IMAGE_LIBRARY = caps.image_library && imageLibraryPresent();
}

std::optional<int> init(std::vector<std::string>& argv, std::ostream& out, std::span<const FrontEndChoice> frontends,
                        std::size_t* chosen) {
    BuildSettings& s = settings();
    const std::string argv0 = argv.empty() ? std::string() : argv.front();

    std::setlocale(LC_ALL, "");

    // The first of these folders with a "locale" sub-folder holds the catalogues.
    const fs::path own = programFolder(argv0);
    std::error_code ec;
    for (const fs::path& dir : {own, own.parent_path(), fs::current_path(ec)}) {
        if (!dir.empty() && fs::is_directory(dir / "locale", ec)) {
            bindTextDomain((dir / "locale").string());
            break;
        }
    }
    ::textdomain(TEXT_DOMAIN);

    const char* debug = std::getenv("TAVRO_DEBUG");
    const char* check = std::getenv("TAVRO_CHECK_GAMES");
    applyDebugEnvironment(s, debug, check);
    if (debug || check) out << "Tavro debugging: set CHECK_GAMES to True" << std::endl;
    if (debug) out << "Tavro debugging: set DEBUG to " << s.DEBUG << std::endl;

    if (hasArgument(argv, "--version")) {
        out << s.PACKAGE << " version " << s.VERSION << std::endl;
        return 0;
    }

    // Only the first front-end switch is applied; another one stays and the
    // parser refuses it.
    std::optional<std::size_t> choice;
    for (std::size_t i = 0; i < frontends.size() && !choice; ++i)
        if (!frontends[i].option.empty() && takeArgument(argv, frontends[i].option)) choice = i;
    for (std::size_t i = 0; i < frontends.size() && !choice; ++i)
        if (frontends[i].is_default) choice = i;
    if (choice) {
        if (frontends[*choice].settings) frontends[*choice].settings(s);
        if (chosen != nullptr) *chosen = *choice;
    }

    // The solver commands: a build tree or installation keeps them beside the program.
    s.USE_ORBEX = false;
    for (std::string* command : {&s.ORBX_COMMAND, &s.NADIR_COMMAND}) {
        if (command->find('/') != std::string::npos) continue;
        const fs::path beside = own / *command;
        if (::access(beside.c_str(), X_OK) == 0) *command = beside.string();
    }
    if (inProcessSolver("orbex"))
        s.USE_ORBEX = true;
    else
        pendingSolverProbe() = std::async(std::launch::async, [command = s.ORBX_COMMAND] {
            return probeSolverCommand(command);
        });
    ::setenv("ORBEX_QUIET", "1", 1);

    if (takeArgument(argv, "--no-games-menu")) s.SELECT_GAME_MENU = false;
    return std::nullopt;
}

}  // namespace tavro
