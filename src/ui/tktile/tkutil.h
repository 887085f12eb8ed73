// Window, binding and timer utilities of the Tk front ends: timers and the
// clock on Tcl's event loop, the binding registry that lets a widget's
// bindings be removed before it goes, and the one placement rule of dialogs.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/eventpattern.h"
#include "engine/host/geometry.h"
#include "engine/host/timers.h"
#include "ui/tktile/tkinterp.h"

namespace tavro::tktile {

// What a widget binding hears of an event. Fields without a value in the
// event keep their defaults.
struct TkEvent {
    int x = 0;
    int y = 0;
    int x_root = 0;
    int y_root = 0;
    std::string keysym;
    std::string character;  // the text the key typed
    std::string widget;
};

// Handler results, as for canvas handlers: stop the remaining bindings, or pass on.
using TkHandler = std::function<int(const TkEvent&)>;

// Timers and idle callbacks on Tcl's event loop, and the wall clock.
class TkTimers : public Timers, public Clock {
public:
    explicit TkTimers(Interp& interp) : interp_(interp) {}
    ~TkTimers() override;

    TimerId after(int ms, std::function<void()> fn) override;
    TimerId after_idle(std::function<void()> fn) override;
    void after_cancel(TimerId id) override;
    std::size_t pending() const { return timers_.size(); }
    // How many timers and idle calls have run so far.
    std::size_t fired() const { return fired_; }
    // Runs `fn` from the event loop whenever the file descriptor is readable.
    void watchReadable(int fd, std::function<void()> fn);

    double now() const override;
    void sleep(double seconds) override;

private:
    struct Pending {
        void* token = nullptr;  // the Tcl timer token; null for an idle call
        std::function<void()> fn;
    };
    static void fire(void* data);
    static void readable(void* data, int mask);
    void run(TimerId id);
    // Runs a callback of the loop; what it throws is reported, never passed to Tcl.
    void guarded(const std::function<void()>& fn);

    std::map<int, std::function<void()>> watched_;
    std::size_t fired_ = 0;

    Interp& interp_;
    std::map<TimerId, Pending> timers_;
    TimerId next_ = 1;
};

// Tk's event sequence for an engine event pattern, such as
// "<Control-ButtonPress-1>" or "<Double-ButtonPress-3>".
std::string tkSequence(const EventPattern& pattern);

// The binding registry: every binding of the program goes through bind, so
// that unbind_destroy can remove all of a widget's (or a canvas tag's)
// bindings. Several handlers can share one sequence; they run in order until
// one stops the event.
class Bindings {
public:
    explicit Bindings(Interp& interp) : interp_(interp) {}
    ~Bindings();
    Bindings(const Bindings&) = delete;
    Bindings& operator=(const Bindings&) = delete;

    // `target` is a widget path, or for canvas item bindings the pair
    // (canvas path, tag). The three window-manager protocol names bind the
    // window's protocol handler instead of an event.
    void bind(const std::string& widget, const std::string& sequence, TkHandler handler, bool add = false);
    void bindItem(const std::string& canvas, const std::string& tag, const std::string& sequence, TkHandler handler,
                  bool add = false);
    // Removes every recorded binding of the widget (or tag); errors are ignored.
    void unbind_destroy(const std::string& widget);
    void unbind_item(const std::string& canvas, const std::string& tag);
    bool isBound(const std::string& widget) const { return registry_.contains({widget, {}}); }

    static bool isProtocol(const std::string& sequence);

private:
    using Target = std::pair<std::string, std::string>;  // (widget or canvas, tag or "")
    struct Slot {
        CallbackId callback = 0;
        std::vector<std::pair<int, TkHandler>> handlers;
    };
    void add(const Target& target, const std::string& sequence, TkHandler handler, bool add);
    void release(const Target& target);
    void install(const Target& target, const std::string& sequence, Slot& slot);
    void uninstall(const Target& target, const std::string& sequence);

    Interp& interp_;
    std::map<std::pair<Target, std::string>, Slot> slots_;
    std::map<Target, std::vector<std::pair<std::string, int>>> registry_;
    int next_reg_ = 1;
};

// ---- Window functions ----

void wm_withdraw(Interp& tk, const std::string& window);
void wm_deiconify(Interp& tk, const std::string& window);
// Shows the window unless it is iconified, then sets its full-screen attribute.
void wm_map(Interp& tk, const std::string& window, bool maximized = false, bool fullscreen = false);
// [width, height, x, y] of a geometry text "WxH+X+Y"; TclError "invalid geometry ..." otherwise.
std::array<int, 4> parseGeometry(const std::string& text);
std::array<int, 4> wm_get_geometry(Interp& tk, const std::string& window);

// The placement rule of every dialog: centred horizontally and at `rely` of
// the height over the area (the parent, or the screen), moved to the
// screen's centre when it would come within 32 pixels of its right or
// bottom edge.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
Point placeWindow(Size window, Size screen, const std::optional<Area>& parent, std::optional<double> relx = {},
                  std::optional<double> rely = {});

// Withdraws the window, makes it transient for a shown parent, places it by
// the rule and shows it again when `expose` is set.
void setTransient(Interp& tk, const std::string& window, const std::string& parent, std::optional<double> relx = {},
                  std::optional<double> rely = {}, bool expose = true);
// A tool window that stays open beside the game (solver, find card, full
// picture): placed over its shown parent by the same rule, in its window
// group, but not transient for it, so that the parent can come in front of
// it; shown again when `expose` is set.
void placeToolWindow(Interp& tk, const std::string& window, const std::string& parent, bool expose = true);
// True when one of the program's shown top-level windows other than
// `except` is kept above all others.
bool anyKeptOnTop(Interp& tk, const std::string& except = {});
// A new top-level window under `parent` ("." for the main window), titled when a title is given.
std::string makeToplevel(Interp& tk, const std::string& parent, const std::string& title = {});

// A fresh widget path under `parent`, unique for the run.
std::string childPath(const std::string& parent, const std::string& stem);
// A fresh global Tcl variable name ("::tavro_<stem><n>"), unique for the run.
std::string newVar(const std::string& stem);

}  // namespace tavro::tktile
