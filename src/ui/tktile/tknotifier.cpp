// A single-threaded Tcl notifier on poll(). Tcl built with threads waits
// for the X connection through a notifier thread of its own: every timer
// that fires, five times a second while the play clock runs, then costs a
// handshake between the two threads of some eight context switches. Here
// the thread that runs the event loop waits in poll() itself, as Tcl does
// when built without threads; another thread (or a signal, through
// Tcl_AsyncMark) wakes it through a pipe.
#include "ui/tktile/tknotifier.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

#include <tcl.h>

namespace tavro::tktile {

namespace {

struct FileHandler {
    int fd;
    int mask;        // TCL_READABLE, TCL_WRITABLE, TCL_EXCEPTION wanted
    int ready = 0;   // found ready and queued, not yet handled
    Tcl_FileProc* proc;
    ClientData data;
};

// One per thread that uses Tcl.
struct Notifier {
    std::vector<FileHandler> handlers;
    int wake[2] = {-1, -1};
};

thread_local std::unique_ptr<Notifier> owned;
thread_local Notifier* current = nullptr;

FileHandler* findHandler(int fd) {
    if (current == nullptr) return nullptr;
    for (FileHandler& h : current->handlers)
        if (h.fd == fd) return &h;
    return nullptr;
}

struct FileEvent {
    Tcl_Event header;
    int fd;
};

int fileEventProc(Tcl_Event* event, int flags) {
    if (!(flags & TCL_FILE_EVENTS)) return 0;
    FileHandler* h = findHandler(reinterpret_cast<FileEvent*>(event)->fd);
    // Deleted meanwhile: the event is done with.
    if (h == nullptr) return 1;
    const int mask = h->ready & h->mask;
    h->ready = 0;
    if (mask != 0) {
        // The handler may delete itself or others: nothing of it is used after the call.
        Tcl_FileProc* proc = h->proc;
        ClientData data = h->data;
        proc(data, mask);
    }
    return 1;
}

ClientData initNotifier() {
    if (current != nullptr) return current;
    owned = std::make_unique<Notifier>();
    current = owned.get();
    if (::pipe2(current->wake, O_CLOEXEC | O_NONBLOCK) != 0) current->wake[0] = current->wake[1] = -1;
    return current;
}

void finalizeNotifier(ClientData data) {
    auto* n = static_cast<Notifier*>(data);
    if (n == nullptr) return;
    for (int& fd : n->wake) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    if (current == n) {
        current = nullptr;
        owned.reset();
    }
}

// May run on any thread, and from a signal handler: a write to the pipe only.
void alertNotifier(ClientData data) {
    const auto* n = static_cast<const Notifier*>(data);
    if (n == nullptr || n->wake[1] < 0) return;
    const char byte = 0;
    [[maybe_unused]] const ssize_t w = ::write(n->wake[1], &byte, 1);
}

void setTimer(const Tcl_Time*) {}

void serviceModeHook(int) {}

void createFileHandler(int fd, int mask, Tcl_FileProc* proc, ClientData data) {
    if (current == nullptr) initNotifier();
    if (FileHandler* h = findHandler(fd)) {
        h->mask = mask;
        h->proc = proc;
        h->data = data;
        return;
    }
    current->handlers.push_back(FileHandler{fd, mask, 0, proc, data});
}

void deleteFileHandler(int fd) {
    if (current == nullptr) return;
    auto& hs = current->handlers;
    for (auto it = hs.begin(); it != hs.end(); ++it)
        if (it->fd == fd) {
            hs.erase(it);
            return;
        }
}

int waitForEvent(const Tcl_Time* time) {
    if (current == nullptr) initNotifier();
    Notifier& n = *current;
    if (time == nullptr && n.handlers.empty()) return -1;
    int timeout = -1;
    if (time != nullptr) {
        // Rounded up: a timer is never found early and waited for again.
        const std::int64_t ms = static_cast<std::int64_t>(time->sec) * 1000 + (time->usec + 999) / 1000;
        timeout = static_cast<int>(ms > 0x7fffffff ? 0x7fffffff : (ms < 0 ? 0 : ms));
    }
    std::vector<pollfd> fds;
    fds.reserve(n.handlers.size() + 1);
    for (const FileHandler& h : n.handlers) {
        short events = 0;
        if (h.mask & TCL_READABLE) events |= POLLIN;
        if (h.mask & TCL_WRITABLE) events |= POLLOUT;
        if (h.mask & TCL_EXCEPTION) events |= POLLPRI;
        fds.push_back(pollfd{h.fd, events, 0});
    }
    if (n.wake[0] >= 0) fds.push_back(pollfd{n.wake[0], POLLIN, 0});
    const int found = ::poll(fds.data(), fds.size(), timeout);
    if (found < 0) return errno == EINTR ? 0 : -1;
    if (n.wake[0] >= 0 && (fds.back().revents & POLLIN)) {
        char buf[64];
        while (::read(n.wake[0], buf, sizeof buf) > 0) {
        }
    }
    for (std::size_t i = 0; i < n.handlers.size(); ++i) {
        const short re = fds[i].revents;
        if (re == 0) continue;
        int mask = 0;
        // A closed or broken connection reads as readable: its handler finds out.
        if (re & (POLLIN | POLLHUP | POLLERR)) mask |= TCL_READABLE;
        if (re & POLLOUT) mask |= TCL_WRITABLE;
        if (re & POLLPRI) mask |= TCL_EXCEPTION;
        FileHandler& h = n.handlers[i];
        mask &= h.mask;
        if (mask == 0) continue;
        // One queued event per handler until it has run.
        if (h.ready == 0) {
            auto* e = reinterpret_cast<FileEvent*>(ckalloc(sizeof(FileEvent)));
            e->header.proc = fileEventProc;
            e->fd = h.fd;
            Tcl_QueueEvent(&e->header, TCL_QUEUE_TAIL);
        }
        h.ready = mask;
    }
    return 0;
}

}  // namespace

void installPollNotifier() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Tcl_NotifierProcs procs{};
    procs.setTimerProc = setTimer;
    procs.waitForEventProc = waitForEvent;
    procs.createFileHandlerProc = createFileHandler;
    procs.deleteFileHandlerProc = deleteFileHandler;
    procs.initNotifierProc = initNotifier;
    procs.finalizeNotifierProc = finalizeNotifier;
    procs.alertNotifierProc = alertNotifier;
    procs.serviceModeHookProc = serviceModeHook;
    Tcl_SetNotifier(&procs);
}

}  // namespace tavro::tktile
