// A private X server for tests that start the real program: its own Xvfb,
// window look-ups through xdotool, close requests sent as a window manager
// sends them (WM_DELETE_WINDOW), screenshots with ImageMagick, and the
// program run as a child process with its own environment.
#pragma once

#include <string>
#include <vector>

namespace tavro::testing_support {

class XSession {
public:
    // Starts Xvfb on a free display; `ok()` is false when that fails.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

    // Ids of the windows whose name matches the regular expression.
    std::vector<unsigned long> findWindows(const std::string& name_regex) const;
    // Waits until such a window exists; 0 when none came in time.
    unsigned long waitForWindow(const std::string& name_regex, double seconds) const;
    std::string windowName(unsigned long window) const;
    // The close box: a WM_DELETE_WINDOW client message to the window.
    bool sendCloseRequest(unsigned long window) const;
    // The whole screen as a PNG file.
    bool screenshot(const std::string& file) const;

private:
    std::string run(const std::string& command) const;
    int server_pid_ = -1;
    std::string display_;
};

// A child process with extra environment variables; its output goes to files.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& out_file,
          const std::string& err_file);
    ~Child();
    bool started() const { return pid_ > 0; }
    // The exit status, or -1000 when it did not end in time (it is then killed).
    int wait(double seconds);
    bool running() const;

private:
    int pid_ = -1;
    int status_ = -1000;
};

}  // namespace tavro::testing_support
