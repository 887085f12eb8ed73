// The termination signals: a flag set from the handler, read by the
// application's event loop.
#include "app/termination.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace tavro {

namespace {

volatile std::sig_atomic_t g_signal = 0;
std::atomic<bool> g_installed{false};
// Written from the handler, on whatever thread the signal lands: the event
// loop sleeps on the other end and wakes at once.
int g_wake[2] = {-1, -1};

extern "C" void noteTermination(int signal) {
    if (g_signal == 0) g_signal = signal;
    const int saved = errno;
    if (g_wake[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t n = ::write(g_wake[1], &byte, 1);
    }
    errno = saved;
}

}  // namespace

void installTerminationHandlers() {
    // SDL would turn these signals into a quit event of its own, which only
    // the touch front end reads; ours serve every front end alike.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
    struct sigaction action {};
    action.sa_handler = noteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
    g_installed = true;
}

bool terminationHandlersInstalled() { return g_installed; }

int terminationSignal() { return g_signal; }

void setTerminationSignal(int signal) { g_signal = signal; }

int terminationWakeFd() { return g_installed ? g_wake[0] : -1; }

void drainTerminationWake() {
    if (g_wake[0] < 0) return;
    char buf[64];
    while (::read(g_wake[0], buf, sizeof buf) > 0) {
    }
}

}  // namespace tavro
