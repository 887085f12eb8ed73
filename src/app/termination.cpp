// The termination signals: a flag set from the handler, read by the
// application's event loop.
#include "app/termination.h"

#include <signal.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace tavro {

namespace {

volatile std::sig_atomic_t g_signal = 0;
std::atomic<bool> g_installed{false};

extern "C" void noteTermination(int signal) {
    if (g_signal == 0) g_signal = signal;
}

}  // namespace

void installTerminationHandlers() {
    // SDL would turn these signals into a quit event of its own, which only
    // the touch front end reads; ours serve every front end alike.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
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

}  // namespace tavro
