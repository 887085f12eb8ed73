// The private X server and the child process of the end-to-end tests.
#include "xsession.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

// The process environment, copied by startWindowManager and by Child's constructor to build each
// spawned program's environment.
extern char** environ;

namespace tavro::testing_support {

namespace {

// Seconds on the monotonic clock as a double, so deadlines are plain sums such as now() + 10 and
// do not move when the wall clock is changed.
double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Wraps the string in single quotes for /bin/sh and turns each quote inside into '\'' (close,
// escaped quote, reopen), so it's reaches the command as 'it'\''s' and the shell rejoins it as one
// word.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The children alive as objects, with the display each was started on: the
// last one on a session's display is the program under test there.
struct StartedChild {
    // Not owned: Child's constructor adds itself here and its destructor removes itself, so a
    // listed pointer is a live object.
    Child* child;
    std::string display;
};
// Guards started_children, which Child constructors, Child destructors and programEnded may reach
// from different threads.
std::mutex children_mutex;
std::vector<StartedChild> started_children;

// -1000 is the value Child keeps when it got no real status.
std::string describeEnd(int status) {
    if (status == -1000) return "ended (its status is lost)";
    // 129 to 192 is 128 plus a signal number, as Child::reap codes it, so 137 reads as signal 9.
    if (status > 128 && status < 128 + 65)
        return "was ended by signal " + std::to_string(status - 128) + " (exit status " + std::to_string(status) + ")";
    return "ended with exit status " + std::to_string(status);
}

}  // namespace

// Searches from the back so the newest Child on this display is the one asked about; the lock is
// held only for the search.
bool XSession::programEnded(const std::string& waiting_for) const {
    Child* program = nullptr;
    {
        const std::lock_guard<std::mutex> lock(children_mutex);
        for (auto it = started_children.rbegin(); it != started_children.rend(); ++it)
            if (it->display == display_) {
                program = it->child;
                break;
            }
    }
    // running() reaps an ended child without blocking, so wait(0) below just returns its kept
    // status.
    if (program == nullptr || program->running()) return false;
    std::cerr << "the program under test (pid " << program->pid() << ") " << describeEnd(program->wait(0))
              << " while the test waited for " << waiting_for << std::endl;
    return true;
}

// The screen spec is WxHx24, e.g. 1280x1024x24 for the defaults; on any failure display_ stays
// empty and ok() is false.
XSession::XSession(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int fds[2];
    // Xvfb writes the display number it picked to the write end of this pipe, which -displayfd
    // names.
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // -displayfd 3 needs the write end at descriptor 3; when pipe() already gave 3 it is kept,
        // since a dup2 onto itself followed by close would leave no descriptor.
        if (fds[1] != 3) {
            dup2(fds[1], 3);
            close(fds[1]);
        }
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // -noreset: a server whose last client leaves resets itself, and a
        // program connecting meanwhile is turned away.
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", nullptr);
        // Reached only when exec failed; _exit skips the atexit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // The parent closes its copy of the write end so the read below sees end of file if the server
    // exits without writing, instead of blocking.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return;
    }
    // Set before the number is read so the destructor stops the server even when no number
    // arrives.
    server_pid_ = pid;
    // Filled one byte at a time up to the newline; "5\n" gives display ":5".
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
}

// The window manager is stopped before the server it runs on, and each is waited for so no zombie
// is left.
XSession::~XSession() {
    if (wm_pid_ > 0) {
        kill(wm_pid_, SIGTERM);
        waitpid(wm_pid_, nullptr, 0);
    }
    if (server_pid_ > 0) {
        kill(server_pid_, SIGTERM);
        waitpid(server_pid_, nullptr, 0);
    }
}

bool XSession::startWindowManager() {
    if (!ok()) return false;
    // A second call leaves the running manager alone.
    if (wm_pid_ > 0) return true;
    const std::string display = "DISPLAY=" + display_;
    char* argv[] = {const_cast<char*>("openbox"), const_cast<char*>("--sm-disable"), nullptr};
    std::vector<char*> envp;
    // The inherited DISPLAY is dropped and this session's appended, so openbox connects to the
    // private server and not to the one the tests were started from.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) envp.push_back(*e);
    envp.push_back(const_cast<char*>(display.c_str()));
    envp.push_back(nullptr);
    // Standard streams go to /dev/null so openbox's messages do not mix with the test output.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // rc is the spawn's error number; posix_spawnp looks openbox up in PATH.
    if (rc != 0) return false;
    wm_pid_ = pid;
    // A manager that runs announces itself on the root window.
    Display* d = XOpenDisplay(display_.c_str());
    if (d == nullptr) return false;
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    bool running = false;
    // Polls every 50 ms for up to 10 seconds.
    for (const double end = now() + 10; !running && now() < end; pause(0.05)) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &n,
                               &left, &data) == Success && n > 0)
            running = true;
        if (data != nullptr) XFree(data);
        // If openbox exits during the wait it is reaped here, and wm_pid_ is reset so the
        // destructor does not signal that id.
        if (waitpid(wm_pid_, nullptr, WNOHANG) == wm_pid_) {
            wm_pid_ = -1;
            break;
        }
    }
    XCloseDisplay(d);
    return running;
}

std::string XSession::run(const std::string& command) const {
    // The command runs under /bin/sh with this session's DISPLAY set for it alone; its standard
    // error is dropped and its whole standard output returned.
    const std::string full = "DISPLAY=" + display_ + " " + command + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(full.c_str(), "r")) {
        // Reads in 512-byte pieces; a longer line arrives over several fgets calls and is joined
        // in out.
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), p) != nullptr) out += buf.data();
        pclose(p);
    }
    return out;
}

// xdotool prints one decimal id per line; the stream reads ids until the first non-number, so
// empty output gives an empty vector.
std::vector<unsigned long> XSession::findWindows(const std::string& name_regex, bool shown_only) const {
    std::vector<unsigned long> ids;
    std::istringstream in(run(std::string("xdotool search ") + (shown_only ? "--onlyvisible " : "") + "--name " +
                              quoted(name_regex)));
    unsigned long id = 0;
    while (in >> id) ids.push_back(id);
    return ids;
}

// The do-while makes one search even with seconds 0; the first id found is returned.
unsigned long XSession::waitForWindow(const std::string& name_regex, double seconds, bool shown_only) const {
    const double end = now() + seconds;
    do {
        const auto ids = findWindows(name_regex, shown_only);
        if (!ids.empty()) return ids.front();
        // Gives up early once the program under test has ended, since no window of it can still
        // come.
        if (programEnded("a window named " + quoted(name_regex))) return 0;
        pause(0.1);
    } while (now() < end);
    return 0;
}

bool XSession::waitForNoWindow(const std::string& name_regex, double seconds, bool shown_only) const {
    // Polls every 20 ms through waitUntil; it does not check programEnded.
    return waitUntil([&] { return findWindows(name_regex, shown_only).empty(); }, seconds);
}

namespace {
// An X error handler that does nothing, so a failed request does not go to the handler that was
// installed before.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// A connection of its own for one look at the screen, on which an error
// (a window gone meanwhile, its program ended) is no reason to end the test
// process: the request only fails.
class QuietConnection {
public:
    // The handler is process-wide while the connection lives; the destructor closes the connection
    // first, then puts the previous handler back.
    explicit QuietConnection(const std::string& display)
        : d_(XOpenDisplay(display.c_str())), old_handler_(XSetErrorHandler(ignoreErrors)) {}
    ~QuietConnection() {
        if (d_ != nullptr) XCloseDisplay(d_);
        XSetErrorHandler(old_handler_);
    }
    QuietConnection(const QuietConnection&) = delete;
    QuietConnection& operator=(const QuietConnection&) = delete;
    Display* get() const { return d_; }

private:
    Display* d_;
    XErrorHandler old_handler_;
};

// Counts errors seen by countErrors; sendCloseRequest compares its value before and after one
// request.
std::atomic<int> x_errors{0};
int countErrors(Display*, XErrorEvent*) {
    ++x_errors;
    return 0;
}
}  // namespace

bool XSession::handled(unsigned long window, double seconds) const {
    // A window gone meanwhile: no answer comes.
    const QuietConnection connection(display_);
    Display* d = connection.get();
    if (d == nullptr) return false;
    // The answer to a ping is sent to the root window with a substructure event mask, so selecting
    // SubstructureNotifyMask there is what lets this connection receive it.
    const Window root = DefaultRootWindow(d);
    // The answer goes to the root window, for the window manager.
    XSelectInput(d, root, SubstructureNotifyMask);
    const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
    // A counter kept across calls gives each ping its own timestamp, e.g. 1001 then 1002, so a
    // late answer to an earlier ping is not taken for this one's.
    static long token = 1000;
    const long mine = ++token;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = protocols;
    ev.xclient.format = 32;
    // In the ping message l[0] names the protocol, l[1] is the timestamp the client echoes back,
    // and l[2] is the window pinged.
    ev.xclient.data.l[0] = static_cast<long>(ping);
    ev.xclient.data.l[1] = mine;
    ev.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(d, window, False, NoEventMask, &ev);
    XFlush(d);
    bool answered = false;
    // Polls every 5 ms while nothing is queued; every event that is not the matching answer is
    // read and dropped.
    for (const double end = now() + seconds; !answered && now() < end;) {
        if (XPending(d) == 0) {
            if (programEnded("window " + std::to_string(window) + " to answer a ping")) break;
            pause(0.005);
            continue;
        }
        // A match needs the protocols message type, the ping atom and this call's token.
        XEvent in{};
        XNextEvent(d, &in);
        answered = in.type == ClientMessage && in.xclient.message_type == protocols &&
                   static_cast<Atom>(in.xclient.data.l[0]) == ping && in.xclient.data.l[1] == mine;
    }
    return answered;
}

// ImageMagick's compare exits 0 when the images are alike under the AE (differing pixel count)
// metric, 1 when they differ and 2 on error; only 0 counts.
bool XSession::samePicture(const std::string& a, const std::string& b) {
    return std::system(("compare -metric AE " + quoted(a) + " " + quoted(b) + " null: >/dev/null 2>&1").c_str()) == 0;
}

bool XSession::stillShot(unsigned long window, const std::string& crop, const std::string& file,
                         const std::function<bool(const std::string&)>& wanted, double seconds) const {
    // The picture before the newest, kept beside the file so two shots in a row can be compared.
    const std::string previous = file + ".previous.png";
    // With window 0 the root window is shot; +repage drops the crop's offset so the saved image
    // starts at 0,0.
    const std::string command = "timeout 30 import -window " + (window == 0 ? std::string("root") : std::to_string(window)) +
                                (crop.empty() ? "" : " -crop " + crop + " +repage") + " " + quoted(file);
    bool have_previous = false;
    const double end = now() + seconds;
    // A window of a program that has ended is not drawn any more; the
    // screen is the screen whoever drew it.
    const auto ended = [&] { return window != 0 && programEnded("a still picture of window " + std::to_string(window)); };
    for (;;) {
        // import takes a window that is not there for a request to choose
        // one with the pointer, and waits for that until its time is up.
        if ((window != 0 && windowRect(window).window == 0) || !succeeds(command)) {
            // A failed shot does not become a previous picture; the loop retries every 50 ms until
            // the deadline or the program's end.
            if (now() > end || ended()) return false;
            pause(0.05);
            continue;
        }
        // Done only from the second good shot on: it must equal the one before and pass wanted,
        // when given.
        const bool done = have_previous && samePicture(previous, file) && (!wanted || wanted(file));
        if (done || now() > end || ended()) {
            // previous is removed on every return from here; file keeps the latest shot.
            std::remove(previous.c_str());
            return done;
        }
        // The newest shot becomes the previous one, and the next pass writes a fresh file.
        std::rename(file.c_str(), previous.c_str());
        have_previous = true;
    }
}

XSession::Rect XSession::stillTable(unsigned long window, const std::string& file, double seconds) const {
    Rect table;
    bool ended = false;
    // Each try reads the largest leaf, waits for a still shot of it, then reads the leaf again; a
    // changed window, place or size makes it try again.
    const bool found = waitUntil([&] {
        table = largestLeaf(window);
        if (table.width > 0 && stillShot(table.window, "", file) && table == largestLeaf(window)) return true;
        // The assignment records whether the program ended, so a wait cut short by that returns an
        // empty Rect and not a table.
        return ended = programEnded("the table of window " + std::to_string(window));
    }, seconds) && !ended;
    return found ? table : Rect{};
}

std::string XSession::windowName(unsigned long window) const {
    // xdotool ends the name with a line end; trailing line ends are stripped to leave the name
    // itself.
    std::string name = run("xdotool getwindowname " + std::to_string(window));
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    return name;
}

bool XSession::sendCloseRequest(unsigned long window) const {
    Display* d = XOpenDisplay(display_.c_str());
    if (d == nullptr) return false;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    // l[1] carries the timestamp, sent here as CurrentTime.
    ev.xclient.data.l[1] = CurrentTime;
    // A window gone meanwhile (its program has ended) is no reason to end
    // the test process: the request is not sent.
    const auto old_handler = XSetErrorHandler(countErrors);
    const int errors = x_errors;
    const Status sent = XSendEvent(d, window, False, NoEventMask, &ev);
    // XSync makes the server handle the send before the count is compared, so an error for a
    // missing window has already been counted.
    XSync(d, False);
    const bool refused = x_errors != errors;
    XCloseDisplay(d);
    XSetErrorHandler(old_handler);
    // Needs both a nonzero status from XSendEvent and no error counted meanwhile.
    return sent != 0 && !refused;
}

bool XSession::succeeds(const std::string& command) const {
    // Only exit status 0 of the whole shell line counts as success, so a command stopped by
    // timeout counts as failure.
    return std::system(("DISPLAY=" + display_ + " " + command + " >/dev/null 2>&1").c_str()) == 0;
}

// `import` given a window that is not there (0, or one just destroyed) waits
// for a click to choose one: the shots are bounded, and window 0 is refused.
bool XSession::screenshot(const std::string& file) const {
    return succeeds("timeout 30 import -window root " + quoted(file));
}

bool XSession::windowShot(unsigned long window, const std::string& file) const {
    if (window == 0) return false;
    return succeeds("timeout 30 import -window " + std::to_string(window) + " " + quoted(file));
}

namespace {

// Walks the tree depth first and keeps in best the largest viewable window with no viewable child;
// a window that is not viewable is skipped with everything under it.
void collectLeaves(Display* d, Window w, XSession::Rect& best) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return;
    bool shown_child = false;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes ca{};
        if (XGetWindowAttributes(d, children[i], &ca) && ca.map_state == IsViewable) shown_child = true;
        collectLeaves(d, children[i], best);
    }
    if (children != nullptr) XFree(children);
    // Only a strictly larger area replaces best, so of equal sizes the first met is kept: 800x600
    // beats 640x480, but a second 800x600 does not.
    if (shown_child || a.width * a.height <= best.width * best.height) return;
    int x = 0, y = 0;
    Window child = 0;
    // The window's 0,0 is turned into root coordinates, so x and y are positions on the screen.
    XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child);
    best = {w, x, y, a.width, a.height};
}

}  // namespace

// A window that does not exist leaves every field 0, which stillShot takes as the window being
// gone.
XSession::Rect XSession::windowRect(unsigned long window) const {
    Rect r;
    const QuietConnection connection(display_);
    Display* d = connection.get();
    if (d == nullptr) return r;
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, window, &a)) {
        Window child = 0;
        XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &r.x, &r.y, &child);
        r.window = window;
        r.width = a.width;
        r.height = a.height;
    }
    return r;
}

bool XSession::shown(unsigned long window) const {
    // A window gone meanwhile reads as not shown.
    const QuietConnection connection(display_);
    Display* d = connection.get();
    if (d == nullptr) return false;
    XWindowAttributes a{};
    // IsViewable means mapped with every ancestor mapped too.
    return XGetWindowAttributes(d, window, &a) != 0 && a.map_state == IsViewable;
}

std::vector<unsigned long> XSession::shownMenus() const {
    std::vector<unsigned long> menus;
    // A window gone meanwhile is simply not counted.
    const QuietConnection connection(display_);
    Display* d = connection.get();
    if (d == nullptr) return menus;
    // Only direct children of the root are looked at, and at most 8 atoms of each one's type list
    // are read.
    const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    const Atom kinds[] = {XInternAtom(d, "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", False),
                          XInternAtom(d, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False),
                          XInternAtom(d, "_NET_WM_WINDOW_TYPE_MENU", False)};
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    // Menus are override-redirect: no window manager's frame holds them.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
            Atom actual = 0;
            int format = 0;
            unsigned long count = 0, left = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(d, children[i], type, 0, 8, False, XA_ATOM, &actual, &format, &count, &left,
                                   &data) == Success && data != nullptr) {
                const auto* atoms = reinterpret_cast<const Atom*>(data);
                // One matching kind is enough; the break keeps a window from being listed twice.
                for (unsigned long k = 0; k < count; ++k)
                    if (std::find(std::begin(kinds), std::end(kinds), atoms[k]) != std::end(kinds)) {
                        menus.push_back(children[i]);
                        break;
                    }
            }
            if (data != nullptr) XFree(data);
        }
        if (children != nullptr) XFree(children);
    }
    return menus;
}

unsigned long XSession::waitForMenu(double seconds) const {
    std::vector<unsigned long> menus;
    // Waits until a menu is shown or the program has ended; in the second case menus stays empty
    // and 0 is returned.
    if (!waitUntil([&] { return !(menus = shownMenus()).empty() || programEnded("a menu"); }, seconds) ||
        menus.empty())
        return 0;
    // Mapped is not yet ready: a toolkit draws a window after it has dealt
    // with the events before, and a key that comes between can find the menu
    // with no entry chosen yet. Drawn means its entries are there, more than
    // one colour, and still.
    char name[] = "/tmp/tavro-menu-XXXXXX";
    // mkstemp makes a unique name by creating the file; the file is closed and removed, and that
    // name with .png added is used for the shots.
    const int fd = mkstemp(name);
    if (fd < 0) return 0;
    close(fd);
    const std::string file = std::string(name) + ".png";
    std::remove(name);
    const bool drawn = stillShot(menus.front(), "", file, [&](const std::string& f) {
        // %k is the number of distinct colours, so more than one means more than a blank area;
        // empty output parses as 0.
        return std::strtoul(run("convert " + quoted(f) + " -format %k info:").c_str(), nullptr, 10) > 1;
    }, seconds);
    std::remove(file.c_str());
    return drawn ? menus.front() : 0;
}

bool XSession::resizeWindow(unsigned long window, int width, int height) const {
    // --sync waits until the window has the new size; timeout 30 bounds that wait.
    return succeeds("timeout 30 xdotool windowsize --sync " + std::to_string(window) + " " + std::to_string(width) + " " +
                    std::to_string(height));
}

XSession::Rect XSession::largestLeaf(unsigned long window) const {
    Rect best;
    // A window gone (its program ended) has no leaves.
    const QuietConnection connection(display_);
    // A failed connection leaves best with width 0, the same as a window with no leaf.
    if (connection.get() != nullptr) collectLeaves(connection.get(), window, best);
    return best;
}

bool XSession::drag(int from_x, int from_y, int to_x, int to_y) const {
    // Each step is its own motion event; the pauses let the program see
    // the press before the pointer leaves, as with a real hand.
    std::string steps = "xdotool mousemove " + std::to_string(from_x) + " " + std::to_string(from_y) +
                        " sleep 0.1 mousedown 1 sleep 0.1";
    // Eight moves by integer division: from 0 to 100 they fall at 12, 25, 37, 50, 62, 75, 87 and
    // 100, so the last always lands exactly on the target.
    constexpr int N = 8;
    for (int i = 1; i <= N; ++i)
        steps += " mousemove " + std::to_string(from_x + (to_x - from_x) * i / N) + " " +
                 std::to_string(from_y + (to_y - from_y) * i / N) + " sleep 0.03";
    steps += " sleep 0.1 mouseup 1";
    return succeeds(steps);
}

bool XSession::click(int x, int y) const {
    // The pause lets the move be seen before the press.
    return succeeds("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.1 click 1");
}

bool XSession::moveTo(int x, int y) const {
    return succeeds("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
}

bool XSession::key(unsigned long window, const std::string& keysym) const {
    // Without a window manager nobody gives the window the focus on its own.
    return succeeds("timeout 30 xdotool windowfocus --sync " + std::to_string(window) + " key " + quoted(keysym));
}

// An empty name passes null, so Xlib takes the display from the DISPLAY environment variable.
XClient::XClient(const std::string& display)
    : display_(XOpenDisplay(display.empty() ? nullptr : display.c_str())) {}

XClient::~XClient() {
    if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
}

unsigned long XClient::pixel(int x, int y) const {
    // display_ is held as void* and cast back here; these methods use it with no null check, so
    // ok() must hold.
    auto* d = static_cast<Display*>(display_);
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    // ~0UL is returned when the pixel cannot be read; it lies outside the 24-bit range of any
    // colour.
    if (image == nullptr) return ~0UL;
    // The mask keeps the low 24 bits, e.g. 0xff336699 gives 0x336699.
    const unsigned long value = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return value;
}

namespace {

// Up to the child of the root: a toolkit's top-level window may be held by a
// wrapper, and that by a window manager's frame.
Window topLevelOf(Display* d, Window w) {
    // Climbs one parent per pass.
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) break;
        if (children != nullptr) XFree(children);
        // Stops when the parent is the root, so w is a child of the root, or when there is no
        // parent.
        if (parent == root || parent == 0) break;
        w = parent;
    }
    return w;
}

}  // namespace

void XClient::unmap(unsigned long window) const {
    auto* d = static_cast<Display*>(display_);
    XUnmapWindow(d, topLevelOf(d, window));
    // XSync returns only after the server has handled the request.
    XSync(d, False);
}

void XClient::destroy(unsigned long window) const {
    auto* d = static_cast<Display*>(display_);
    XDestroyWindow(d, topLevelOf(d, window));
    XSync(d, False);
}

void XClient::destroyOnly(unsigned long window) const {
    auto* d = static_cast<Display*>(display_);
    // Unlike destroy, there is no climb to the top level.
    XDestroyWindow(d, window);
    XSync(d, False);
}

Child::Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out_file,
             const std::string& err_file) {
    std::vector<std::string> environment;
    // Each inherited variable whose name up to and including '=' matches one in env is dropped,
    // then env is appended, so env {"DISPLAY=:5"} replaces the inherited DISPLAY.
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const auto& mine : env)
            if (entry.substr(0, entry.find('=') + 1) == mine.substr(0, mine.find('=') + 1)) replaced = true;
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn takes argv[0] as a path and does not search PATH; when the spawn fails pid_
    // stays -1 and started() is false.
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) return;
    std::string display;
    // The last DISPLAY in the final environment is kept, which is env's when it sets one; empty
    // when none is set.
    for (const auto& e : environment)
        if (e.rfind("DISPLAY=", 0) == 0) display = e.substr(8);
    const std::lock_guard<std::mutex> lock(children_mutex);
    // Registered only after a successful spawn, so programEnded sees only started processes.
    started_children.push_back({this, display});
}

Child::~Child() {
    {
        const std::lock_guard<std::mutex> lock(children_mutex);
        // Removed before the kill, so programEnded can no longer reach this object while it is
        // destroyed.
        std::erase_if(started_children, [this](const StartedChild& c) { return c.child == this; });
    }
    if (running()) {
        // SIGKILL followed by a blocking reap, so no zombie is left.
        kill(pid_, SIGKILL);
        reap(true);
    }
}

void Child::reap(bool block) {
    // Once ended_ is set waitpid is not called again.
    if (pid_ <= 0 || ended_) return;
    int st = 0;
    pid_t r = -1;
    // Retried when a signal interrupts the wait.
    do r = waitpid(pid_, &st, block ? 0 : WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0) return;
    // Any result but 0 ends the child: its own pid, or -1 with an error other than EINTR, such as
    // ECHILD when the status was collected elsewhere.
    ended_ = true;
    // Not ours to wait for any more (someone else reaped it): its status is lost.
    if (r != pid_) return;
    // Exit codes pass through; a signal becomes 128 plus its number, so SIGKILL (9) gives 137;
    // anything else is -1000.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1000;
}

// Until it is reaped, an ended child's id stays its own: kill() on it is safe.
bool Child::running() {
    // Reaps without blocking first, so an ended child reads as not running.
    reap(false);
    return pid_ > 0 && !ended_;
}

// running() reaps first, so an ended child is never signalled.
bool Child::signal(int sig) { return running() && kill(pid_, sig) == 0; }

// Polls every 20 ms; on timeout the child is killed and reaped and -1000 returned whatever status
// the kill gave, and a child never started also gives -1000.
int Child::wait(double seconds) {
    if (pid_ <= 0) return -1000;
    const double end = now() + seconds;
    while (running()) {
        if (now() >= end) {
            kill(pid_, SIGKILL);
            reap(true);
            status_ = -1000;
            return status_;
        }
        pause(0.02);
    }
    return status_;
}

}  // namespace tavro::testing_support
