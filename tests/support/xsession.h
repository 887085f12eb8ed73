// A private X server for tests that start the real program: its own Xvfb,
// window look-ups through xdotool, close requests sent as a window manager
// sends them (WM_DELETE_WINDOW), screenshots with ImageMagick, and the
// program run as a child process with its own environment.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "wait.h"

namespace tavro::testing_support {

class XSession {
public:
    // Starts Xvfb on a free display with a screen of that size; `ok()` is
    // false when that fails.
    explicit XSession(int width = 1280, int height = 1024);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ok() const { return !display_.empty(); }
    // Starts a window manager (openbox) on the server, as a player's desktop
    // has one: it frames, places and resizes the windows. False when none runs.
    bool startWindowManager();
    const std::string& display() const { return display_; }

    // Ids of the windows whose name matches the regular expression; with
    // `shown_only`, of those on the screen (a dialog that a toolkit keeps
    // for the next time is only withdrawn, and keeps its name).
    std::vector<unsigned long> findWindows(const std::string& name_regex, bool shown_only = false) const;
    // The waits for the program's windows below (a window, an answer to a
    // ping, a still picture of a window, the table, a menu) end as soon as
    // the program under test on this display has ended (the last Child
    // started with this DISPLAY), and say so on standard error with its
    // exit status.
    // Waits until such a window exists; 0 when none came in time.
    unsigned long waitForWindow(const std::string& name_regex, double seconds, bool shown_only = false) const;
    // Waits until no window's name matches; false when one is still there in time.
    bool waitForNoWindow(const std::string& name_regex, double seconds = 30.0, bool shown_only = false) const;
    // Waits until the program that made the window has taken every event sent
    // to it before this call: a ping (_NET_WM_PING, which Tk and GTK answer)
    // queues behind them and its answer comes when the program reaches it.
    // What it then draws at idle time may still be to come.
    bool handled(unsigned long window, double seconds = 30.0) const;
    // Takes pictures of a part of the window ("WxH+X+Y", the whole window when
    // empty; window 0 is the whole screen) until two in a row are equal and `wanted` holds for the file;
    // false when that did not come in time (the file holds the last picture).
    bool stillShot(unsigned long window, const std::string& crop, const std::string& file,
                   const std::function<bool(const std::string&)>& wanted = nullptr, double seconds = 30.0) const;
    // Whether two picture files hold the same pixels.
    static bool samePicture(const std::string& a, const std::string& b);
    std::string windowName(unsigned long window) const;
    // The close box: a WM_DELETE_WINDOW client message to the window; false
    // when the window is not there.
    bool sendCloseRequest(unsigned long window) const;
    // The whole screen as a PNG file.
    bool screenshot(const std::string& file) const;
    // One window's picture as a PNG file (what is on the screen there).
    bool windowShot(unsigned long window, const std::string& file) const;

    // Whether the window is on the screen: mapped, and so are all its
    // ancestors. A window found by its name may still be on its way there.
    bool shown(unsigned long window) const;
    // The menus on the screen: the windows a toolkit shows for a menu
    // dropped down from a menu bar or popped up, which name their kind
    // (_NET_WM_WINDOW_TYPE). A menu's keys go to it only once it is there
    // and drawn: a key sent before goes elsewhere or is lost.
    std::vector<unsigned long> shownMenus() const;
    // Waits until a menu is on the screen and drawn; 0 when none came in time.
    unsigned long waitForMenu(double seconds = 30.0) const;
    // A window's place on the screen and size.
    struct Rect {
        unsigned long window = 0;
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };
    // Where the window's own area (without the manager's frame) is on the screen.
    Rect windowRect(unsigned long window) const;
    // The largest window inside `window` (the table) once the deal on it is
    // over: its picture, taken when two in a row are equal, is in `file`. On
    // a loaded machine a main window can be mapped before its bars are
    // packed, and the largest window then is a frame that later holds the
    // table: the picture counts only when the same window is still the
    // largest, in the same place, after it was taken. A zero width when that
    // did not come in time.
    Rect stillTable(unsigned long window, const std::string& file, double seconds = 120.0) const;
    // Resizes the window as a player dragging its frame would.
    bool resizeWindow(unsigned long window, int width, int height) const;
    // The largest shown window inside `window` that holds no other window:
    // in a main window that is the table's canvas. Width 0 when none.
    Rect largestLeaf(unsigned long window) const;

    // Real pointer and key events (XTEST): a press, moves in steps and a
    // release as a hand would make them; a click; a key to a window.
    bool drag(int from_x, int from_y, int to_x, int to_y) const;
    bool click(int x, int y) const;
    bool moveTo(int x, int y) const;
    bool key(unsigned long window, const std::string& keysym) const;

private:
    std::string run(const std::string& command) const;
    bool succeeds(const std::string& command) const;
    // Whether the program under test here (the last Child started on this
    // display that is still there) has ended; if so it says so on standard
    // error, with the status and what the test `waiting_for`. The waits
    // for a program's windows end then: nothing more of it will come.
    bool programEnded(const std::string& waiting_for) const;
    int server_pid_ = -1;
    int wm_pid_ = -1;
    std::string display_;
};

// A client of a display beside the program's own connection (DISPLAY when
// the name is empty), usable from a thread of its own while the program's
// thread is busy: what is on the screen, and a window taken away.
class XClient {
public:
    explicit XClient(const std::string& display = "");
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool ok() const { return display_ != nullptr; }
    // The screen's colour at the point as 0xRRGGBB (on a 24-bit screen).
    unsigned long pixel(int x, int y) const;
    // Unmaps the top-level window that holds the window, and waits until
    // the server has done it.
    void unmap(unsigned long window) const;
    // Destroys the top-level window that holds the window, as a window
    // manager may (the window it manages, or its own frame around it), and
    // waits until the server has done it. Tk sees its top-level go only
    // when its wrapper goes: a window inside it destroyed alone leaves Tk's
    // window standing.
    void destroy(unsigned long window) const;
    // Destroys the window itself, as `xdotool windowclose` does; a window
    // manager's frame around it stays until the manager sees it go.
    void destroyOnly(unsigned long window) const;

private:
    void* display_ = nullptr;
};

// A child process with extra environment variables; its output goes to files.
// A child that has ended is reaped by the first call that sees it so, and
// its status kept: it is never signalled after that (its id may be another
// process's by then).
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out_file,
          const std::string& err_file);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool started() const { return pid_ > 0; }
    // The exit status (128 + the signal for one ended by a signal), or -1000
    // when it did not end in time (it is then killed).
    int wait(double seconds);
    // False once the child has ended, whether or not anyone waited for it.
    bool running();
    // Sends the signal, as a session manager or `kill` does; false when the child is gone.
    bool signal(int sig);
    int pid() const { return pid_; }

private:
    // Reaps the child if it has ended (or, with `block`, once it ends) and keeps its status.
    void reap(bool block);
    int pid_ = -1;
    bool ended_ = false;
    int status_ = -1000;
};

}  // namespace tavro::testing_support
