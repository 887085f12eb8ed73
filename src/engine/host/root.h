// The root window, as far as the game drives it.
#pragma once

#include <string>

namespace tavro {

class Root {
public:
    virtual ~Root() = default;
    virtual void wm_title(const std::string& title) = 0;
    virtual void wm_iconname(const std::string& name) = 0;
    // An empty geometry lets the window take its natural size.
    virtual void wm_geometry(const std::string& geometry) = 0;
    // "normal", "iconic", "withdrawn" or "zoomed".
    virtual std::string wm_state() const = 0;
    // Shows the window unless it is iconified, with its full-screen attribute.
    virtual void wm_map(bool maximized, bool fullscreen) = 0;
    virtual void update_idletasks() = 0;
    // Processes pending events now.
    virtual void update() = 0;
    // True while the window is shown and not iconified.
    virtual bool winfo_ismapped() const = 0;
    // Leaves the running event loop at the next idle moment.
    virtual void mainquit() = 0;
    // Waits for the time without handling input; what is on the table stays
    // drawn (a front end without nested loops spins its one loop).
    virtual void sleep(double seconds) = 0;
    virtual void interruptSleep() = 0;
    // With a front end that slides cards itself: returns when no card slides.
    virtual void waitAnimation() {}

    // Processes pending events with `busy` forced on, so that input arriving
    // meanwhile is ignored; the old value is restored afterwards.
    void busyUpdate(int& busy) {
        struct Restore {
            int& flag;
            int saved;
            ~Restore() { flag = saved; }
        } restore{busy, busy};
        busy = 1;
        update();
    }
};

}  // namespace tavro
