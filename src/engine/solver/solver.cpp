// The solver adapters: the child-process runner, the board texts, the
// reading of the solvers' output, the replay of a solution and the board
// readers behind the import command.
#include "engine/solver/solver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <istream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <string_view>
#include <thread>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/errors.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/tavrorandom.h"
#include "engine/core/text.h"
#include "engine/io/platform.h"
#include "engine/stacks/stack.h"
#include "engine/stacks/talon.h"

// Runs the card solvers, either as a child process or as a registered in-process function, and
// turns their text output into moves on the table. An adapter writes the board with card2str1 or
// card2str2, prepareRun bundles name, command, arguments and board, and executeSolverRun runs it
// under a time bound and a cancel hook. finishRun parses the output into SolverMove entries, and
// getHints then hands them out one at a time, checking each against the table first. The import
// readers work the other way, taking each named card out of the talon onto its pile and failing on
// a card named twice or a card left over.
extern char** environ;

namespace tavro {

namespace {

// Ranks are indexed relative to the base rank, so position 0 is the base rank; suits are indexed
// by the low two bits of the suit number.
constexpr std::string_view RANK_LETTERS = "A23456789TJQK";
constexpr std::string_view SUIT_LETTERS = "CSHD";

// A descriptor closed once, whatever way the run leaves.
struct Fd {
    // -1 means no descriptor, so reset can run more than once and an early close never leads to a
    // second close in the destructor.
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    // Copying is deleted so that each descriptor has a single owner.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

struct Pipe {
    Fd read, write;
    bool open() {
        int p[2];
        // O_CLOEXEC keeps these ends out of programs started by other spawns; the child gets its
        // own copies through the dup2 file actions, which clear the flag on the new descriptors.
        if (::pipe2(p, O_CLOEXEC) != 0) return false;
        read.fd = p[0];
        write.fd = p[1];
        return true;
    }
};

// Writing to a child that has already gone must give EPIPE, not end the
// program: SIGPIPE is held back for the calling thread while the run lasts.
class SigpipeBlock {
public:
    // The constructor notes whether a SIGPIPE was already pending, so the destructor swallows only
    // the ones raised during the run.
    SigpipeBlock() {
        sigemptyset(&pipe_set_);
        sigaddset(&pipe_set_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_set_, &old_);
    }
    ~SigpipeBlock() {
        // Any SIGPIPE raised while blocked is taken off the pending set without waiting, so it is
        // not delivered when the old mask returns. A SIGPIPE that was pending before the block is
        // left alone.
        if (!was_pending_) {
            const timespec zero{0, 0};
            while (sigtimedwait(&pipe_set_, nullptr, &zero) == SIGPIPE) {}
        }
        // This restores the caller's mask exactly as it was, including any signals that were
        // already blocked.
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }

private:
    sigset_t pipe_set_{}, old_{};
    bool was_pending_ = false;
};

// SIGKILL cannot be caught, so the wait below returns once the child is gone. Retrying on EINTR
// ensures a stray signal cannot leave a zombie behind.
void killAndReap(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

// The status replaces the {} in the translated text, so 127 gives "Solver exited with 127". A
// translation without {} is returned unchanged.
std::string exitedMessage(int status) {
    std::string text = _("Solver exited with {}");
    const auto at = text.find("{}");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(status));
    return text;
}

}  // namespace

SolverError::SolverError(Kind k, int st, const std::string& message, std::string d)
    : std::runtime_error(message), kind(k), status(st), details(std::move(d)) {}

// Runs the command with stdin, stdout and stderr on pipes. It feeds in the input, collects both
// outputs until they close, then waits for the exit. Status 127 with strerror text in err means
// the pipes or the spawn failed. Otherwise the status is the exit code, or 128 plus the signal
// number. Throws SolverError on cancel or on time-out, counted from the call.
SolverOutput run_child(const std::string& command, const std::vector<std::string>& args, const std::string& input,
                       const SolverRunLimits& limits) {
    const auto started = std::chrono::steady_clock::now();
    const bool debug = settings().DEBUG > 0;
    if (debug) {
        std::cerr << "run_solver: " << command;
        for (const auto& a : args) std::cerr << ' ' << a;
        std::cerr << "\n" << input << std::flush;
    }
    Pipe in, out, err;
    // A failed pipe gives 127, like a missing command. Pipes already opened are closed by their Fd
    // destructors.
    if (!in.open() || !out.open() || !err.open()) return {127, {}, std::strerror(errno)};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read.fd, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write.fd, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write.fd, 2);
    // The child inherits no descriptor from 3 upward, only the three pipe ends.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The child starts with default signal handling, whatever the program blocks.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Only SIGPIPE's disposition is forced back to default, and the empty mask unblocks every
    // signal in the child.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv[0] is the command itself. The strings stay alive in argv_store, so the char pointers
    // remain valid through the spawn.
    std::vector<std::string> argv_store{command};
    argv_store.insert(argv_store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argv_store) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_store;
    std::vector<char*> envp;
    // A given environment replaces the program's environment entirely; without one, the child
    // inherits environ.
    if (limits.environment) {
        env_store = *limits.environment;
        for (auto& e : env_store) envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    pid_t pid = 0;
    // posix_spawnp looks the command up in PATH when it contains no slash.
    const int rc = posix_spawnp(&pid, command.c_str(), &actions, &attr, argv.data(),
                                limits.environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The parent must close the child's ends of the pipes. If the parent still held a writer, the
    // output pipes would never reach end-of-file, and the child would never see end of input.
    in.read.reset();
    out.write.reset();
    err.write.reset();
    // posix_spawn returns the error number itself instead of setting errno.
    if (rc != 0) return {127, {}, std::strerror(rc)};

    // The block lasts until the function returns or throws, covering every write, wait and kill
    // below.
    SigpipeBlock sigpipe;
    SolverOutput result;
    std::size_t written = 0;
    // Empty input closes stdin at once, so the child sees end-of-file. Otherwise writes are
    // non-blocking, so a full stdin pipe cannot stop the loop from draining the outputs the child
    // is filling.
    if (input.empty()) in.write.reset();
    else ::fcntl(in.write.fd, F_SETFL, ::fcntl(in.write.fd, F_GETFL) | O_NONBLOCK);
    // A negative timeout counts as zero: the deadline equals the start time, so the first check
    // stops the child.
    const auto deadline = started + std::chrono::duration<double>(std::max(0.0, limits.timeout_seconds));
    // The loop runs until both output pipes have reached end-of-file or an error. stdin is offered
    // for writing only while it is still open.
    while (out.read.fd >= 0 || err.read.fd >= 0) {
        if (limits.cancelled && limits.cancelled()) {
            killAndReap(pid);
            throw SolverError(SolverError::Kind::Cancelled, -1, _("Solver run cancelled"));
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            killAndReap(pid);
            throw SolverError(SolverError::Kind::TimedOut, -1, _("Solver took too long and was stopped"));
        }
        std::array<pollfd, 3> fds{};
        int n = 0;
        if (out.read.fd >= 0) fds[n++] = {out.read.fd, POLLIN, 0};
        if (err.read.fd >= 0) fds[n++] = {err.read.fd, POLLIN, 0};
        if (in.write.fd >= 0) fds[n++] = {in.write.fd, POLLOUT, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        // Short waits, so that the cancel hook is asked often.
        const int ready = ::poll(fds.data(), n, static_cast<int>(std::clamp<long long>(left, 1, 20)));
        // A poll error other than an interrupt ends the reading loop, and the exit status is then
        // collected as usual.
        if (ready < 0 && errno != EINTR) break;
        for (int i = 0; i < n && ready > 0; ++i) {
            if (!fds[i].revents) continue;
            // Writes as much of the rest of the input as the pipe takes. stdin closes when
            // everything is written or on a hard error, such as EPIPE after the child exits, which
            // the block turns into an error code.
            if (fds[i].fd == in.write.fd) {
                const ssize_t w = ::write(in.write.fd, input.data() + written, input.size() - written);
                if (w > 0) written += static_cast<std::size_t>(w);
                if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) in.write.reset();
                continue;
            }
            char buf[65536];
            const ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
            // An interrupted or would-block read is retried on a later poll.
            if (r < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            Fd& source = fds[i].fd == out.read.fd ? out.read : err.read;
            // A read of 0 is end-of-file. Any other error closes that pipe too, so the loop still
            // ends.
            if (r <= 0) {
                source.reset();
                continue;
            }
            (&source == &out.read ? result.out : result.err).append(buf, static_cast<std::size_t>(r));
        }
    }
    // This closes stdin in case both outputs ended before all the input was written.
    in.write.reset();
    // The streams are closed; the child ends by itself, within the same bound.
    int wstatus = 0;
    // waitpid is polled every 2 ms instead of blocking, so the deadline and the cancel hook still
    // apply while the child winds down.
    for (;;) {
        const pid_t r = ::waitpid(pid, &wstatus, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) break;
        if ((limits.cancelled && limits.cancelled()) || std::chrono::steady_clock::now() >= deadline) {
            killAndReap(pid);
            throw SolverError(SolverError::Kind::TimedOut, -1, _("Solver took too long and was stopped"));
        }
        ::usleep(2000);
    }
    // A child ended by a signal reports 128 plus the signal number, so SIGKILL gives 137.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    if (debug) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        std::cerr << "run_solver: " << took.count() << " seconds, status " << result.status << std::endl;
    }
    return result;
}

// Wraps run_child with error mapping: 127 (not found or spawn failure) and 1 become SolverError,
// with the child's stderr as details. Any other status, including 128 plus a signal, is returned
// for the caller to read.
SolverOutput run_solver(const std::string& command, const std::vector<std::string>& args, const std::string& input,
                        const SolverRunLimits& limits) {
    SolverOutput result = run_child(command, args, input, limits);
    if (result.status == 127)
        throw SolverError(SolverError::Kind::NotFound, 127, exitedMessage(127), result.err);
    if (result.status == 1) throw SolverError(SolverError::Kind::Failed, 1, exitedMessage(1), result.err);
    return result;
}

namespace {

std::mutex& inProcessMutex() {
    static std::mutex m;
    return m;
}

// Function-local statics are built on first use. std::less<> lets lookups by string_view work
// without a temporary string.
std::map<std::string, InProcessSolver, std::less<>>& inProcessSolvers() {
    static std::map<std::string, InProcessSolver, std::less<>> solvers;
    return solvers;
}

}  // namespace

// A null solver removes the entry for that name; a non-null solver adds it or replaces it.
void setInProcessSolver(std::string_view name, InProcessSolver solver) {
    const std::lock_guard lock(inProcessMutex());
    if (solver) inProcessSolvers()[std::string(name)] = solver;
    else if (const auto it = inProcessSolvers().find(name); it != inProcessSolvers().end()) inProcessSolvers().erase(it);
}

// Returns a copy of the entry, so the caller can run it after the lock is released. Returns null
// for an unregistered name.
InProcessSolver inProcessSolver(std::string_view name) {
    const std::lock_guard lock(inProcessMutex());
    const auto it = inProcessSolvers().find(name);
    return it == inProcessSolvers().end() ? nullptr : it->second;
}

// Calls the linked solver on this thread while a watcher thread sets stop on cancel or time-out.
// These outcomes become SolverError only after the solver returns, and they win over its status.
// Status 1 becomes Failed. Unlike run_solver, 127 is returned as is.
SolverOutput run_in_process(std::string_view name, InProcessSolver solver, const std::vector<std::string>& args,
                            const std::string& input, const SolverRunLimits& limits,
                            const std::function<void(std::string_view)>& on_output) {
    // A watcher turns the caller's cancel hook and the time bound into the
    // flag the search polls; it wakes often enough to stop a run at once.
    std::atomic<bool> stop{false};
    std::atomic<bool> timed_out{false};
    std::atomic<bool> cancelled{false};
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(std::max(0.0, limits.timeout_seconds)));
    // The watcher captures these locals by reference. Every path below joins it before they go out
    // of scope.
    std::thread watcher([&] {
        std::unique_lock lock(m);
        // finished is read under m, and notify_all wakes the 5 ms wait early, so the watcher ends
        // promptly once the solver returns.
        while (!finished) {
            if (limits.cancelled && limits.cancelled()) {
                cancelled = true;
                stop = true;
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                timed_out = true;
                stop = true;
                return;
            }
            cv.wait_for(lock, std::chrono::milliseconds(5));
        }
    });
    SolverOutput result;
    try {
        result.status = solver(args, input, result.out, result.err, &stop, on_output);
    } catch (...) {
        {
            // An exception from the solver still ends and joins the watcher before it is rethrown.
            // Destroying a joinable std::thread would call std::terminate.
            const std::lock_guard lock(m);
            finished = true;
        }
        cv.notify_all();
        watcher.join();
        throw;
    }
    {
        const std::lock_guard lock(m);
        finished = true;
    }
    cv.notify_all();
    watcher.join();
    // Cancellation is checked before time-out.
    if (cancelled) throw SolverError(SolverError::Kind::Cancelled, -1, _("Solver run cancelled"));
    if (timed_out) throw SolverError(SolverError::Kind::TimedOut, -1, _("Solver took too long and was stopped"));
    if (settings().DEBUG > 0) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        std::cerr << "run_in_process " << name << ": " << took.count() << " seconds, status " << result.status
                  << std::endl;
    }
    if (result.status == 1) throw SolverError(SolverError::Kind::Failed, 1, exitedMessage(1), result.err);
    return result;
}

namespace {

// Breaks lines at \n, \r, \r\n, \v, \f and the three separator control characters, with no empty
// line after a final break. For example, "a\r\nb\n" gives [a, b], and "a\n\nb" keeps the empty
// middle line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\x1c' || c == '\x1d' || c == '\x1e') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string rstrip(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

std::string strip(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return rstrip(s.substr(i));
}

// Matches the prefix, then 1 to 18 digits, then exactly the suffix up to the end of the line. 18
// digits cannot overflow stoll. For example, "This scan generated 42 states." gives 42, but the
// same line with a trailing space gives nothing.
std::optional<long long> numberAfter(const std::string& line, std::string_view prefix, std::string_view suffix) {
    if (!startsWith(line, prefix)) return std::nullopt;
    std::size_t i = prefix.size(), j = i;
    while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
    if (j == i || j - i > 18 || line.compare(j, std::string::npos, suffix) != 0) return std::nullopt;
    return std::stoll(line.substr(i, j - i));
}

// The number after "Word: " at the start of a progress line.
std::optional<long long> progressValue(const std::string& line, std::string_view word) {
    // Unlike numberAfter, any text may follow the digits.
    const std::string prefix = std::string(word) + ": ";
    if (!startsWith(line, prefix)) return std::nullopt;
    std::size_t j = prefix.size();
    while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
    if (j == prefix.size() || j - prefix.size() > 18) return std::nullopt;
    return std::stoll(line.substr(prefix.size(), j - prefix.size()));
}

// Wraps any int into 0..12, negative values included: C++ % keeps the sign of the dividend, so
// mod13(-1) is 12.
int mod13(int v) { return ((v % 13) + 13) % 13; }

}  // namespace

TavroHintLayoutImportError::TavroHintLayoutImportError(std::string m, std::vector<std::string> c, int line)
    : std::runtime_error(m), msg(std::move(m)), cards(std::move(c)), line_num(line) {}

// The result is the message, a blank line, then the offending card names joined by commas.
std::string TavroHintLayoutImportError::format() const {
    std::string text = msg + ":\n\n";
    for (std::size_t i = 0; i < cards.size(); ++i) text += (i ? ", " : "") + cards[i];
    return text;
}

// An explicit base rank in the settings wins. Otherwise the base rank is the first foundation's,
// so the game must have a foundation.
Base_Solver_Hint::Base_Solver_Hint(Game& g, SolverDialog* d, SolverSettings settings)
    : game(g), dialog(d), game_type(std::move(settings)) {
    if (game_type.base_rank) {
        base_rank = *game_type.base_rank;
    } else {
        TAVRO_ASSERT_MSG(!game.s.foundations.empty(), "a solver adapter needs a foundation");
        base_rank = game.s.foundations.front()->cap.base_rank;
    }
}

// Only the fields that are set in v overwrite the options, so successive calls build on each
// other.
void Base_Solver_Hint::config(const SolverConfig& v) {
    if (v.preset) options.preset = v.preset;
    if (v.max_iters) options.max_iters = *v.max_iters;
    if (v.progress) options.progress = *v.progress;
    if (v.iters_step) options.iters_step = *v.iters_step;
}

// Rank comes first, written relative to the base rank, then the suit letter. With base rank 2, a
// rank-2 card is written as A and a rank-1 card as K, since mod13(-1) is 12.
std::string Base_Solver_Hint::card2str1(const AbstractCard& card) const {
    return std::string{RANK_LETTERS[mod13(card.rank - base_rank)], SUIT_LETTERS[card.suit & 3]};
}

// Suit, a dash, then the relative rank, such as "H-T" where card2str1 would give "TH".
std::string Base_Solver_Hint::card2str2(const AbstractCard& card) const {
    return std::string{SUIT_LETTERS[card.suit & 3], '-', RANK_LETTERS[mod13(card.rank - base_rank)]};
}

namespace {

// The board texts name the four suits only: a joker written as a club would
// have the solver answer for another deck, so a board that would show one is
// refused before anything is run.
const AbstractCard& namedOnBoard(const AbstractCard& card) {
    // Returns the card, so the check can wrap a card2str call inline.
    if (card.suit < CLUB || card.suit > DIAMOND)
        throw SolverError(SolverError::Kind::UnknownCards, -1, _("This game's cards cannot be given to the solver."));
    return card;
}

}  // namespace

// Cards are written bottom first, with face-down cards in angle brackets, such as "<AC> 5H". An
// empty row gives just a newline.
std::string Base_Solver_Hint::rowLine(const Stack& row) const {
    std::string line;
    for (const AbstractCard* c : row.cards) {
        if (!line.empty()) line += ' ';
        const std::string name = card2str1(namedOnBoard(*c));
        line += c->face_up ? name : "<" + name + ">";
    }
    return line + "\n";
}

// The talon is written top card first, since cards are stored bottom to top. Face-down cards are
// written without brackets.
std::string Base_Solver_Hint::talonLine() const {
    std::string line = "Talon:";
    const CardList& cards = game.s.talon->cards;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        line += ' ';
        line += card2str1(namedOnBoard(**it));
    }
    return line + "\n";
}

// Talon and waste lines are added only when those piles exist and are not empty, ahead of the
// adapter's own board text.
std::string Base_Solver_Hint::exportBoardString() const {
    std::string text;
    if (game.s.talon && !game.s.talon->cards.empty()) text += talonLine();
    if (game.s.waste && !game.s.waste->cards.empty()) text += "Waste: " + rowLine(*game.s.waste);
    return text + calcBoardString();
}

void Base_Solver_Hint::reportProgress(const SolverProgress& progress) const {
    if (dialog) dialog->setText(progress);
}

// A registered in-process solver with the run's name takes precedence over the external command.
SolverOutput executeSolverRun(const PreparedSolverRun& run, const SolverRunLimits& limits,
                              const std::function<void(const SolverProgress&)>& on_progress) {
    const InProcessSolver solver = inProcessSolver(run.name);
    if (!solver) return run_solver(run.command, run.args, run.board, limits);
    // The progress lines arrive while the search runs, not only when it has
    // ended as with the command.
    std::function<void(std::string_view)> on_output;
    if (on_progress) {
        // Output chunks may split lines, so an unfinished tail waits in pending until its newline
        // arrives. Each Stored-States line reports the latest iteration, depth and state count
        // together. on_progress is captured by reference, which is valid because run_in_process
        // finishes before this function returns.
        on_output = [&on_progress, pending = std::string(), p = SolverProgress{}](std::string_view chunk) mutable {
            pending.append(chunk);
            std::size_t start = 0;
            for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
                const std::string line = pending.substr(start, nl - start);
                if (const auto v = progressValue(line, "Iteration")) p.iter = *v;
                else if (const auto v = progressValue(line, "Depth")) p.depth = *v;
                else if (const auto v = progressValue(line, "Stored-States")) {
                    p.states = *v;
                    on_progress(p);
                }
            }
            pending.erase(0, start);
        };
    }
    return run_in_process(run.name, solver, run.args, run.board, limits, on_output);
}

void Base_Solver_Hint::computeHints() {
    const PreparedSolverRun run = prepareRun();
    std::function<void(const SolverProgress&)> on_progress;
    // Progress reaches the dialog only when a dialog exists and progress output is switched on.
    if (dialog && options.progress) on_progress = [this](const SolverProgress& p) { reportProgress(p); };
    finishRun(executeSolverRun(run, options.limits, on_progress));
}

// Recognises the two summary count lines and reports each as progress. It returns true so the
// callers skip those lines.
bool Base_Solver_Hint::readCountsLine(const std::string& line) const {
    if (const auto n = numberAfter(line, "Total number of states checked is ", ".")) {
        reportProgress({.iter = *n});
        return true;
    }
    if (const auto n = numberAfter(line, "This scan generated ", " states.")) {
        reportProgress({.states = *n});
        return true;
    }
    return false;
}

// Hands out the next stored move as a single hint. Returns null once the moves run out or when the
// table refuses the move, in which case hints_index stays put. A hint that would leave a face-down
// card on top of its source carries a flip of that source. The next call returns that flip through
// taken_hint before the replay goes on.
std::shared_ptr<HintList> Base_Solver_Hint::getHints(const Hint* taken_hint) {
    if (taken_hint && taken_hint->forced_move) return std::make_shared<HintList>(HintList{*taken_hint->forced_move});
    if (hints_index >= hints.size()) return nullptr;
    const SolverMove& m = hints[hints_index];
    Stack* source = m.source;
    Stack* destination = m.destination;
    const int n = m.ncards;
    std::shared_ptr<const Hint> follow;
    const auto size = static_cast<int>(source->cards.size());
    // The card left on top after the move sits at size - n - 1. With 5 cards, moving 2 leaves
    // index 2 on top.
    if (size > n && !source->cards[static_cast<std::size_t>(size - n - 1)]->face_up)
        follow = std::make_shared<const Hint>(Hint{.score = 999999, .pos = 0, .ncards = 1, .from_stack = source,
                                                   .to_stack = source});
    // A move without a destination goes to the foundations.
    if (!destination) {
        // A move from the talon turns its top card face up if needed and always targets the first
        // foundation.
        if (source == game.s.talon) {
            if (!source->cards.empty() && !source->cards.back()->face_up) game.flipMove(*source);
            destination = game.s.foundations.front();
        } else {
            // std::min keeps the range inside the pile when the stored count is larger than what
            // the pile now holds.
            const CardList pile(source->cards.end() - std::min(n, size), source->cards.end());
            for (Stack* f : game.s.foundations) {
                if (f->acceptsCards(source, pile)) {
                    destination = f;
                    break;
                }
            }
            // A solution the table no longer agrees with ends the replay.
            if (!destination) return nullptr;
        }
    } else if (source != game.s.talon) {
        // The solver's rules may be wider than the game's (rows that do not go
        // round the corner where the board's ranks do): a move the table
        // refuses ends the replay too.
        const CardList pile(source->cards.end() - std::min(n, size), source->cards.end());
        if (n > size || !source->canMoveCards(pile) || !destination->acceptsCards(source, pile)) return nullptr;
    }
    // The index advances only for a move that is handed out.
    ++hints_index;
    return std::make_shared<HintList>(HintList{Hint{.score = 999999, .pos = 0, .ncards = n, .from_stack = source,
                                                    .to_stack = destination, .forced_move = follow}});
}

namespace {

// Splits on any run of whitespace; an empty or blank string gives no tokens.
std::vector<std::string> tokens(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

struct CardToken {
    int rank;  // position in "A23456789TJQK"
    int suit;
    bool face_up = true;
};

// Reads a rank letter, or "10", followed by one of C, S, H, D. For example, "10H" gives rank 9 and
// suit 2, and "<QS>" is face down when brackets are allowed. The rank is still a position among
// the letters, not yet shifted by the base rank.
std::optional<CardToken> parseCard(std::string t, bool allow_face_down) {
    bool up = true;
    if (allow_face_down && t.size() > 2 && t.front() == '<' && t.back() == '>') {
        t = t.substr(1, t.size() - 2);
        up = false;
    }
    if (t.size() < 2) return std::nullopt;
    const std::string rank = t.substr(0, t.size() - 1);
    const auto suit = SUIT_LETTERS.find(t.back());
    if (suit == std::string_view::npos) return std::nullopt;
    int r = -1;
    if (rank == "10") r = 9;
    else if (rank.size() == 1 && RANK_LETTERS.find(rank[0]) != std::string_view::npos) r = static_cast<int>(RANK_LETTERS.find(rank[0]));
    if (r < 0) return std::nullopt;
    return CardToken{r, static_cast<int>(suit), up};
}

// The shared part of both readers: the talon as the source of cards, the
// rows in turn, and the talon line.
class BoardReader {
public:
    BoardReader(Game& game, int base_rank) : game_(game), base_rank_(base_rank) {}

    // The caller counts this up once per input line, so errors can name the line.
    int line_num = 0;

    // The cards of a token list, or the line's message.
    std::vector<CardToken> cardsOf(const std::vector<std::string>& toks, const std::string& message,
                                   bool allow_face_down) const {
        // Every token is parsed before any card moves, so one bad token fails the line without
        // placing part of it.
        std::vector<CardToken> out;
        for (const auto& t : toks) {
            const auto c = parseCard(t, allow_face_down);
            if (!c) throw TavroHintLayoutImportError(message, {}, line_num);
            out.push_back(*c);
        }
        return out;
    }

    // Takes the card out of the talon's list (as written: the base rank
    // turns a written rank back into the game's rank).
    AbstractCard* take(const CardToken& c, const std::string& name) {
        // Only cards still in the talon can be taken, so a card named twice, or one not in the
        // game, is reported as a duplicate. With two decks, the first matching copy is taken.
        TalonStack& talon = *game_.s.talon;
        const int rank = mod13(c.rank + base_rank_);
        for (AbstractCard* card : talon.cards) {
            if (card->rank == rank && card->suit == c.suit) {
                talon.removeCard(card);
                return card;
            }
        }
        throw TavroHintLayoutImportError(_("Duplicate cards in input"), {name}, line_num);
    }

    // The card is brought to the top of the talon, so the game's own flip and move calls place it.
    // A card that must lie face down is turned with showBack directly. moveMove then carries the
    // talon's top card onto the target.
    void put(const CardToken& c, const std::string& name, Stack& to) {
        AbstractCard* card = take(c, name);
        TalonStack& talon = *game_.s.talon;
        talon.addCard(card);
        if (c.face_up && !card->face_up) game_.flipMove(talon);
        if (!c.face_up && card->face_up) card->showBack();
        game_.moveMove(1, talon, to, 0);
    }

    // A column line: the cards go onto the next row.
    void column(std::string_view rest, bool allow_face_down) {
        // Rows are filled in line order. A line with cards beyond the last row is an error, while
        // an empty line simply uses up a row, which stays empty.
        if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
        const auto toks = tokens(rest);
        const auto cards = cardsOf(toks, _("Invalid column text"), allow_face_down);
        Stack* row = next_row_ < game_.s.rows.size() ? game_.s.rows[next_row_] : nullptr;
        ++next_row_;
        if (!row && !cards.empty()) throw TavroHintLayoutImportError(_("Invalid column text"), toks, line_num);
        for (std::size_t i = 0; i < cards.size(); ++i) put(cards[i], toks[i], *row);
    }

    // A talon line (top card first): the cards stay in the talon, in that order.
    void talonLine(std::string_view rest) {
        // The cards are held aside in talon_, so later lines cannot take them; restoreTalon puts
        // them back at the end.
        const auto toks = tokens(rest);
        const auto cards = cardsOf(toks, _("Invalid Talon line"), true);
        for (std::size_t i = 0; i < cards.size(); ++i) talon_.push_back(take(cards[i], toks[i]));
    }

    // A waste line (bottom card first), face up unless marked.
    void wasteLine(std::string_view rest) {
        // Each card is placed on top in turn, so the last token ends up as the top card.
        const auto toks = tokens(rest);
        const auto cards = cardsOf(toks, _("Invalid Waste line"), true);
        if (!game_.s.waste && !cards.empty()) throw TavroHintLayoutImportError(_("Invalid Waste line"), toks, line_num);
        for (std::size_t i = 0; i < cards.size(); ++i) put(cards[i], toks[i], *game_.s.waste);
    }

    // A talon, waste or column line.
    void otherLine(std::string_view line) {
        // Any line that is not a talon or waste line is read as a column, including blank lines.
        if (startsWith(line, "Talon:")) talonLine(line.substr(6));
        else if (startsWith(line, "Waste:")) wasteLine(line.substr(6));
        else column(line, true);
    }

    // These are the names of the cards still in the talon, which the input never placed, for the
    // missing-cards message.
    std::vector<std::string> leftNames(const Base_Solver_Hint& adapter) const {
        std::vector<std::string> names;
        for (const AbstractCard* c : game_.s.talon->cards) names.push_back(adapter.card2str1(*c));
        return names;
    }

    // The talon line's cards go back into the talon, face down.
    void restoreTalon() {
        // Re-adding in reverse puts the first token on top, matching the talon line's top-first
        // order.
        TalonStack& talon = *game_.s.talon;
        for (auto it = talon_.rbegin(); it != talon_.rend(); ++it) {
            if ((*it)->face_up) (*it)->showBack();
            talon.addCard(*it);
        }
        talon_.clear();
    }

    Game& game_;
    const int base_rank_;
    std::size_t next_row_ = 0;
    std::vector<AbstractCard*> talon_;
};

// The prefix of a line when it starts with one of these, else empty.
std::string_view prefixOf(std::string_view line, std::initializer_list<std::string_view> prefixes) {
    // Returns the matched prefix itself, so the caller knows how much of the line to drop.
    for (const auto p : prefixes)
        if (startsWith(line, p)) return p;
    return {};
}

}  // namespace

// The current game ends and a custom deal starts, and importFileHelper lays out the board from
// within newGame's callback. bytes is captured by reference, so the callback must run before this
// function returns.
void Base_Solver_Hint::importFile(std::istream& file, Game& g) {
    // A board is a few hundred bytes: anything near a megabyte is not one.
    constexpr std::size_t MAX_BOARD_BYTES = 1 << 20;
    // Reading one byte past the limit detects an oversized file without loading all of it. A file
    // of exactly 1048576 bytes passes, and one of 1048577 fails.
    std::string bytes(MAX_BOARD_BYTES + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > MAX_BOARD_BYTES) throw TavroHintLayoutImportError(_("Board file too large"), {}, -1);
    // A file that is too large is refused before the current game is ended.
    g.endGame();
    g.newGame(std::shared_ptr<RandomBase>(construct_random("Custom")), false, true, true,
              [this, &bytes, &g] { importFileHelper(bytes, g); });
}

namespace {

std::optional<std::array<int, 3>>& orbexVersionCache() {
    static std::optional<std::array<int, 3>> version;
    return version;
}

// std::array compares element by element, so {4,19,9} is below this version and {5,0,0} is above
// it.
constexpr std::array<int, 3> V4_20_0{4, 20, 0};

}  // namespace

// Takes the first "version X.Y.Z" in the text. At most nine digits per part keeps stoi within
// range. No match gives 0.0.0, which is below every threshold.
std::array<int, 3> parseOrbexVersion(const std::string& text) {
    static const std::regex re(R"(version (\d{1,9})\.(\d{1,9})\.(\d{1,9}))");
    std::smatch m;
    if (!std::regex_search(text, m, re)) return {0, 0, 0};
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
}

// The version is read once and cached until resetOrbexVersion. The linked solver takes precedence
// over the command. A failed run throws before the cache is set, so the next call asks again.
std::array<int, 3> orbexVersion() {
    auto& cache = orbexVersionCache();
    if (!cache) {
        const InProcessSolver linked = inProcessSolver("orbex");
        cache = parseOrbexVersion(linked ? run_in_process("orbex", linked, {"--version"}, "").out
                                         : run_solver(settings().ORBX_COMMAND, {"--version"}, "").out);
    }
    return *cache;
}

void resetOrbexVersion() { orbexVersionCache().reset(); }

std::string Orbex_Hint::calcBoardString() const {
    // Orbex's board leaves the talon out, whose jokers would come into play
    // later: the whole game must be of the four suits.
    for (const auto& card : game.cards) namedOnBoard(*card);
    std::string text;
    const bool simple_simon = game_type.preset == "simple_simon";
    std::string founds;
    for (const Stack* f : game.s.foundations) {
        if (f->cards.empty()) continue;
        // Each non-empty foundation is written by its top card, except under the simple_simon
        // preset, which uses the bottom card.
        founds += " " + card2str2(simple_simon ? *f->cards.front() : *f->cards.back());
    }
    if (!founds.empty()) text += "Founds:" + founds + "\n";
    if (!game.s.reserves.empty()) {
        text += "FC:";
        // There is one entry per reserve, in order, with "-" for an empty one, so positions keep
        // their meaning.
        for (const Stack* r : game.s.reserves) text += r->cards.empty() ? std::string(" -") : " " + card2str1(*r->cards.back());
        text += "\n";
    }
    for (const Stack* r : game.s.rows) text += rowLine(*r);
    return text;
}

std::vector<std::string> Orbex_Hint::solverArguments(const std::array<int, 3>& version) const {
    std::vector<std::string> args{"-m", "-p", "-opt", "-sel"};
    // -hoi and the output step go only to versions 4.20.0 and later. -s is added only when both
    // progress and debug output are on.
    const bool recent = version >= V4_20_0;
    if (recent) args.push_back("-hoi");
    if (options.progress) {
        args.push_back("--iter-output");
        if (recent) args.insert(args.end(), {"--iter-output-step", std::to_string(options.iters_step)});
        if (settings().DEBUG > 0) args.push_back("-s");
    }
    // An empty preset, or one named "none", loads no config file.
    if (options.preset && !options.preset->empty() && *options.preset != "none")
        args.insert(args.end(), {"--load-config", *options.preset});
    args.insert(args.end(), {"--max-iters", std::to_string(options.max_iters), "--decks-num",
                             std::to_string(game.gameinfo.decks), "--stacks-num", std::to_string(game.s.rows.size()),
                             "--freecells-num", std::to_string(game.s.reserves.size())});
    if (game_type.preset) args.insert(args.end(), {"--preset", *game_type.preset});
    if (game_type.sbb) args.insert(args.end(), {"--sequences-are-built-by", *game_type.sbb});
    if (game_type.sm) args.insert(args.end(), {"--sequence-move", *game_type.sm});
    if (game_type.esf) args.insert(args.end(), {"--empty-stacks-filled-by", *game_type.esf});
    return args;
}

PreparedSolverRun Orbex_Hint::prepareRun() const {
    // The board first: one the solver cannot take is refused before any run.
    std::string board = calcBoardString();
    // The version query may itself run the solver once.
    return {"orbex", settings().ORBX_COMMAND, solverArguments(orbexVersion()), std::move(board)};
}

// The version comes from the cache filled by prepareRun, unless it was reset in between.
void Orbex_Hint::finishRun(const SolverOutput& output) { readOutput(output.out, orbexVersion()); }

// With progress on, the lines before the "-=-=" separator are progress, and a verdict there ends
// all parsing. After that, each "Move ..." line becomes a SolverMove. For example, "Move 3 cards
// from stack 2 to freecell 0" gives {3, rows[2], reserves[0]}, and "the sequence on top of Stack
// 4" gives 13 cards from row 4 with no destination. Out-of-range indices are skipped.
void Orbex_Hint::readOutput(const std::string& out, const std::array<int, 3>& version) {
    static const std::regex sequence_re(R"(the sequence on top of Stack (\d{1,9}) to the foundations)");
    static const std::regex move_re(
        R"((a card|(\d{1,9}) cards) from (stack|freecell) (\d{1,9}) to (the foundations|(freecell|stack) (\d{1,9})))");
    hints.clear();
    hints_index = 0;
    solver_state = "unknown";
    const auto lines = splitLines(out);
    std::size_t i = 0;
    const auto verdict = [this](const std::string& line) {
        if (startsWith(line, "Iterations count exceeded")) solver_state = "intractable";
        else if (startsWith(line, "I could not solve this game")) solver_state = "unsolved";
        else return false;
        return true;
    };
    bool decided = false;
    if (options.progress) {
        SolverProgress p{.iter = 0, .depth = 0, .states = 0};
        for (; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (startsWith(line, "-=-=")) {
                ++i;
                break;
            }
            if (verdict(line)) {
                decided = true;
                break;
            }
            if (const auto v = progressValue(line, "Iteration")) {
                p.iter = *v;
            } else if (const auto v = progressValue(line, "Depth")) {
                p.depth = *v;
            } else if (const auto v = progressValue(line, "Stored-States")) {
                p.states = *v;
                // Reports every 100th iteration, or every state count when a recent solver already
                // thins its output by iters_step.
                if (*p.iter % 100 == 0 || (version >= V4_20_0 && options.iters_step != 0)) reportProgress(p);
            }
        }
        // A final report follows the progress section, whether it ended at the separator, at a
        // verdict or at the end of the output.
        reportProgress(p);
    }
    const auto index = [](const std::string& text) { return static_cast<std::size_t>(std::stoul(text)); };
    const auto& rows = game.s.rows;
    const auto& reserves = game.s.reserves;
    for (; i < lines.size() && !decided; ++i) {
        const std::string& line = lines[i];
        if (verdict(line)) break;
        // Count lines are reported and skipped; other lines not starting with "Move " are ignored.
        if (readCountsLine(line) || !startsWith(line, "Move ")) continue;
        const std::string rest = line.substr(5);
        std::smatch m;
        if (std::regex_match(rest, m, sequence_re)) {
            const auto n = index(m[1]);
            if (n < rows.size()) hints.push_back({13, rows[n], nullptr});
            continue;
        }
        if (!std::regex_match(rest, m, move_re)) continue;
        // "a card" leaves group 2 unmatched, which counts as 1.
        const int ncards = m[2].matched ? std::stoi(m[2]) : 1;
        const auto& sources = m[3] == "stack" ? rows : reserves;
        const auto from = index(m[4]);
        if (from >= sources.size()) continue;
        Stack* to = nullptr;
        if (m[6].matched) {
            const auto& targets = m[6] == "stack" ? rows : reserves;
            const auto t = index(m[7]);
            if (t >= targets.size()) continue;
            to = targets[t];
        }
        hints.push_back({ncards, sources[from], to});
    }
    // Any move read means solved, unless the iteration limit was hit.
    if (!hints.empty() && solver_state != "intractable") solver_state = "solved";
}

// Foundation tokens give a suit and a count from the base. "H-3" puts positions 0 to 2 of hearts
// (written A, 2, 3) on the first foundation not yet filled whose suit is hearts or any suit. "H-0"
// claims such a foundation but leaves it empty. The whole token serves as the card name in errors.
void Orbex_Hint::importFileHelper(const std::string& bytes, Game& g) {
    BoardReader reader(g, base_rank);
    std::vector<bool> filled(g.s.foundations.size(), false);
    for (const std::string& line : splitLines(utf8OrLatin1Text(bytes))) {
        ++reader.line_num;
        if (const auto p = prefixOf(line, {"Foundations:", "Foundation:", "Founds:", "Found:"}); !p.empty()) {
            static const std::regex token_re(R"(([CSHD])-(10|[0A23456789TJQK]))");
            for (const auto& t : tokens(std::string_view(line).substr(p.size()))) {
                std::smatch m;
                if (!std::regex_match(t, m, token_re))
                    throw TavroHintLayoutImportError(_("Invalid Foundations line"), {}, reader.line_num);
                const int suit = static_cast<int>(SUIT_LETTERS.find(m[1].str()[0]));
                const int count = m[2] == "10" ? 10 : static_cast<int>(std::string_view("0A23456789TJQK").find(m[2].str()[0]));
                // With two decks two tokens may name one suit: each fills its own foundation.
                for (std::size_t f = 0; f < g.s.foundations.size(); ++f) {
                    const int fs = g.s.foundations[f]->cap.suit;
                    if (filled[f] || (fs != suit && fs != ANY_SUIT)) continue;
                    filled[f] = true;
                    // The cards go on in rank order, so the last card placed is the top card.
                    for (int r = 0; r < count; ++r)
                        reader.put({r, suit, true}, t, *g.s.foundations[f]);
                    break;
                }
            }
        } else if (const auto p = prefixOf(line, {"FC:", "Freecells:"}); !p.empty()) {
            const auto toks = tokens(std::string_view(line).substr(p.size()));
            for (std::size_t k = 0; k < toks.size(); ++k) {
                // "-" leaves that reserve empty but still uses up its position; a card past the
                // last reserve is an error.
                if (toks[k] == "-") continue;
                const auto c = parseCard(toks[k], false);
                if (!c || k >= g.s.reserves.size())
                    throw TavroHintLayoutImportError(_("Invalid Freecells line"), {}, reader.line_num);
                reader.put(*c, toks[k], *g.s.reserves[k]);
            }
        } else {
            reader.otherLine(line);
        }
    }
    // Any card still in the talon was never named in the input.
    if (!g.s.talon->cards.empty())
        throw TavroHintLayoutImportError(_("Missing cards in input"), reader.leftNames(*this), -1);
    reader.restoreTalon();
}

// The talon comes first, then each foundation's top card, or "-" for an empty one, then one line
// per row.
std::string Nadir_Hint::calcBoardString() const {
    std::string text;
    if (game.s.talon && !game.s.talon->cards.empty()) text += talonLine();
    text += "Foundations:";
    for (const Stack* f : game.s.foundations)
        text += f->cards.empty() ? std::string(" -") : " " + card2str1(namedOnBoard(*f->cards.back()));
    text += "\n";
    for (const Stack* r : game.s.rows) text += rowLine(*r);
    return text;
}

std::string Nadir_Hint::exportBoardString() const {
    // The talon line is already part of nadir's board.
    std::string text;
    if (game.s.waste && !game.s.waste->cards.empty()) text += "Waste: " + rowLine(*game.s.waste);
    return text + calcBoardString();
}

std::vector<std::string> Nadir_Hint::solverArguments() const {
    // --game receives the preset, or an empty string when none is set.
    std::vector<std::string> args{"--game", game_type.preset.value_or(""), "--rank-reach-prune", "--max-iters",
                                  std::to_string(options.max_iters)};
    if (game_type.queens_on_kings) args.push_back("--queens-on-kings");
    if (game_type.wrap_ranks) args.push_back("--wrap-ranks");
    return args;
}

PreparedSolverRun Nadir_Hint::prepareRun() const {
    return {"nadir", settings().NADIR_COMMAND, solverArguments(), calcBoardString()};
}

void Nadir_Hint::finishRun(const SolverOutput& output) { readOutput(output.out); }

// The first line starting with "Intractable!", "Unsolved!" or "Solved!" sets the state,
// lower-cased, and ends the header. If none appears, i reaches the end and no moves are read.
// After the header, "Deal talon" becomes a talon move and each "Move a card from stack N to the
// foundations" becomes one card from row N. getHints routes both to a foundation.
void Nadir_Hint::readOutput(const std::string& out) {
    static const std::regex move_re(R"(Move a card from stack (\d{1,9}) to the foundations.*)");
    hints.clear();
    hints_index = 0;
    solver_state.clear();
    const auto lines = splitLines(out);
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        const std::string line = rstrip(lines[i]);
        bool found = false;
        for (const char* word : {"Intractable", "Unsolved", "Solved"}) {
            if (startsWith(line, std::string(word) + "!")) {
                solver_state = word;
                std::transform(solver_state.begin(), solver_state.end(), solver_state.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                found = true;
            }
        }
        if (found) {
            ++i;
            break;
        }
    }
    // Progress is reset to zero once the header is past.
    reportProgress({.iter = 0, .depth = 0, .states = 0});
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::smatch m;
        // strip lets the line match even with surrounding whitespace.
        if (strip(line) == "Deal talon") {
            if (game.s.talon) hints.push_back({1, game.s.talon, nullptr});
        } else if (readCountsLine(line)) {
        } else if (std::regex_match(line, m, move_re)) {
            const auto n = static_cast<std::size_t>(std::stoul(m[1]));
            if (n < game.s.rows.size()) hints.push_back({1, game.s.rows[n], nullptr});
        }
    }
}

// Foundation tokens fill the foundations in order, one top card each, with "-" leaving one empty;
// more tokens than foundations is an error.
void Nadir_Hint::importFileHelper(const std::string& bytes, Game& g) {
    BoardReader reader(g, base_rank);
    std::size_t next_foundation = 0;
    for (const std::string& line : splitLines(utf8OrLatin1Text(bytes))) {
        ++reader.line_num;
        if (const auto p = prefixOf(line, {"Foundations:", "Foundation:", "Founds:", "Found:"}); !p.empty()) {
            // "-" stands for an empty foundation, as the board text writes it.
            for (const auto& t : tokens(std::string_view(line).substr(p.size()))) {
                const auto c = t == "-" ? std::nullopt : parseCard(t, false);
                if ((t != "-" && !c) || next_foundation >= g.s.foundations.size())
                    throw TavroHintLayoutImportError(_("Invalid Foundations line"), {}, reader.line_num);
                Stack& f = *g.s.foundations[next_foundation++];
                if (c) reader.put(*c, t, f);
            }
        } else {
            reader.otherLine(line);
        }
    }
    // Cards not named lie beneath the first foundation's top card.
    TalonStack& talon = *g.s.talon;
    if (!talon.cards.empty()) {
        Stack* first = g.s.foundations.empty() ? nullptr : g.s.foundations.front();
        if (!first || first->cards.empty() || g.s.rows.empty())
            throw TavroHintLayoutImportError(_("Missing cards in input"), reader.leftNames(*this), -1);
        Stack& row = *g.s.rows.front();
        // The top card is parked on the first row, the rest of the talon goes onto the foundation,
        // and the top card returns. A foundation with 9H on top and 40 unnamed cards ends with
        // those 40 under 9H. This needs a non-empty first foundation and at least one row.
        g.moveMove(1, *first, row, 0);
        g.moveMove(static_cast<int>(talon.cards.size()), talon, *first, 0);
        g.moveMove(1, row, *first, 0);
    }
    reader.restoreTalon();
}

// Each call builds a fresh adapter for the given game and dialog, using the wrapper's settings.
std::unique_ptr<Base_Solver_Hint> OrbexWrapper::operator()(Game& game, SolverDialog* dialog) const {
    return std::make_unique<Orbex_Hint>(game, dialog, settings);
}

// Each call builds a fresh adapter for the given game and dialog, using the wrapper's settings.
std::unique_ptr<Base_Solver_Hint> NadirWrapper::operator()(Game& game, SolverDialog* dialog) const {
    return std::make_unique<Nadir_Hint>(game, dialog, settings);
}

}  // namespace tavro
