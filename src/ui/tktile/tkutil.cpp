// Timers, the binding registry and the window functions of the Tk front ends.
#include "ui/tktile/tkutil.h"

#include <tcl.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <regex>

namespace tavro::tktile {

// ---- Timers ----

namespace {

// What a key in the live table resolves to: the owning timer set and the id inside it.
struct TimerCall {
    TkTimers* timers;
    TimerId id;
};

// Tcl hands back one pointer; a small table maps it to the timer, and a
// timer cancelled meanwhile is simply no longer there.
std::map<std::uintptr_t, TimerCall>& liveTimers() {
    // A function-local static, so one table serves every TkTimers instance and is built on first
    // use.
    static std::map<std::uintptr_t, TimerCall> live;
    return live;
}
// Keys start at 1 and are never reused, so a pointer Tcl still holds for an erased key can never
// find a newer timer.
std::uintptr_t g_next_key = 1;

// The timers that watch a file, by descriptor: Tcl hands back one pointer.
std::map<int, TkTimers*>& watchers() {
    // One owner per descriptor: a second watcher of the same descriptor replaces the first here.
    static std::map<int, TkTimers*> w;
    return w;
}

}  // namespace

TkTimers::~TkTimers() {
    // Undoes everything registered with Tcl for this instance, so no file event, timer or idle
    // call can reach it after destruction.
    for (const auto& [fd, fn] : watched_) {
        Tcl_DeleteFileHandler(fd);
        watchers().erase(fd);
    }
    for (const auto& [id, p] : timers_) {
        if (p.token != nullptr)
            Tcl_DeleteTimerHandler(static_cast<Tcl_TimerToken>(p.token));
    }
    for (auto it = liveTimers().begin(); it != liveTimers().end();) {
        if (it->second.timers == this) {
            // Entries of timed calls were already deleted through their tokens above; for these
            // the idle cancel finds nothing, and they are just erased.
            Tcl_CancelIdleCall(&TkTimers::fire, reinterpret_cast<void*>(it->first));
            it = liveTimers().erase(it);
        } else {
            ++it;
        }
    }
}

void TkTimers::fire(void* data) {
    const auto key = reinterpret_cast<std::uintptr_t>(data);
    const auto it = liveTimers().find(key);
    if (it == liveTimers().end()) return;
    const TimerCall call = it->second;
    // Erased before running, so a key fires at most once; a timer cancelled meanwhile was erased
    // by after_cancel and returns above.
    liveTimers().erase(it);
    call.timers->run(call.id);
}

void TkTimers::run(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // The callback is moved out and its entry erased before the call, so it may schedule or cancel
    // timers, its own id included, without touching its own storage; fired_ counts only calls that
    // actually ran.
    auto fn = std::move(it->second.fn);
    timers_.erase(it);
    ++fired_;
    guarded(fn);
}

void TkTimers::guarded(const std::function<void()>& fn) {
    // Exceptions must not unwind through Tcl's C frames: each is turned into an error report to
    // the interpreter.
    try {
        fn();
    } catch (const std::exception& e) {
        interp_.reportError(e.what());
    } catch (...) {
        interp_.reportError("unknown error in a timer");
    }
}

void TkTimers::readable(void* data, int) {
    // The descriptor travels inside the client pointer itself; both lookups must succeed, so a
    // descriptor no longer watched is ignored.
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
    const auto w = watchers().find(fd);
    if (w == watchers().end()) return;
    TkTimers* self = w->second;
    const auto it = self->watched_.find(fd);
    if (it == self->watched_.end()) return;
    // The callback may watch again and replace itself: it runs from a copy.
    const std::function<void()> fn = it->second;
    self->guarded(fn);
}

void TkTimers::watchReadable(int fd, std::function<void()> fn) {
    // Watching a descriptor again replaces its callback.
    watched_[fd] = std::move(fn);
    watchers()[fd] = this;
    Tcl_CreateFileHandler(fd, TCL_READABLE, &TkTimers::readable, reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)));
}

TimerId TkTimers::after(int ms, std::function<void()> fn) {
    // Ids count per instance while keys are global; Tcl only ever sees the key.
    const TimerId id = next_++;
    const std::uintptr_t key = g_next_key++;
    liveTimers()[key] = {this, id};
    Pending p;
    p.fn = std::move(fn);
    // A negative delay is clamped to 0; the token is kept so after_cancel and the destructor can
    // delete the handler.
    p.token = Tcl_CreateTimerHandler(std::max(0, ms), &TkTimers::fire, reinterpret_cast<void*>(key));
    timers_.emplace(id, std::move(p));
    return id;
}

TimerId TkTimers::after_idle(std::function<void()> fn) {
    const TimerId id = next_++;
    const std::uintptr_t key = g_next_key++;
    liveTimers()[key] = {this, id};
    // A null token marks an idle call, which is undone by key through Tcl_CancelIdleCall instead.
    timers_.emplace(id, Pending{nullptr, std::move(fn)});
    Tcl_DoWhenIdle(&TkTimers::fire, reinterpret_cast<void*>(key));
    return id;
}

void TkTimers::after_cancel(TimerId id) {
    // An id that already fired or was never issued is a no-op.
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    if (it->second.token != nullptr) Tcl_DeleteTimerHandler(static_cast<Tcl_TimerToken>(it->second.token));
    timers_.erase(it);
    // The key for an id is found by a linear scan over every live key.
    for (auto l = liveTimers().begin(); l != liveTimers().end(); ++l) {
        if (l->second.timers == this && l->second.id == id) {
            Tcl_CancelIdleCall(&TkTimers::fire, reinterpret_cast<void*>(l->first));
            liveTimers().erase(l);
            break;
        }
    }
}

double TkTimers::now() const {
    using namespace std::chrono;
    // Wall-clock seconds since the epoch as a double, so it jumps if the system clock is set.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// An animation's frame stays on the screen while it waits for the next.
void TkTimers::sleep(double seconds) { interp_.waitDrawing(seconds); }

// ---- Bindings ----

namespace {

TkEvent eventFrom(const CallbackArgs& a) {
    TkEvent e;
    // Positions 0 to 6 follow the substitution order %x %y %K %A %X %Y %W given in install.
    e.x = a.toInt(0);
    e.y = a.toInt(1);
    e.keysym = a.str(2);
    e.character = a.str(3);
    e.x_root = a.toInt(4);
    e.y_root = a.toInt(5);
    e.widget = a.str(6);
    return e;
}

}  // namespace

bool Bindings::isProtocol(const std::string& sequence) {
    // Only these three names go to "wm protocol"; any other sequence is bound as an event.
    return sequence == "WM_DELETE_WINDOW" || sequence == "WM_TAKE_FOCUS" || sequence == "WM_SAVE_YOURSELF";
}

Bindings::~Bindings() {
    for (auto& [key, slot] : slots_) interp_.removeCallback(slot.callback);
}

// For example Press with MOD_CONTROL and button 1 gives "<Control-ButtonPress-1>"; the motion,
// crossing, unmap and configure kinds ignore modifiers and button, and an unknown kind yields an
// empty string.
std::string tkSequence(const EventPattern& pattern) {
    std::string mods;
    if (pattern.modifiers & MOD_CONTROL) mods += "Control-";
    if (pattern.modifiers & MOD_SHIFT) mods += "Shift-";
    const std::string button = std::to_string(pattern.button);
    switch (pattern.kind) {
        case EventKind::Press: return "<" + mods + "ButtonPress-" + button + ">";
        case EventKind::DoublePress: return "<" + mods + "Double-ButtonPress-" + button + ">";
        case EventKind::Release: return "<" + mods + "ButtonRelease-" + button + ">";
        case EventKind::Motion: return "<Motion>";
        case EventKind::Enter: return "<Enter>";
        case EventKind::Leave: return "<Leave>";
        case EventKind::Unmap: return "<Unmap>";
        case EventKind::Configure: return "<Configure>";
    }
    return {};
}

void Bindings::bind(const std::string& widget, const std::string& sequence, TkHandler handler, bool add_) {
    add({widget, {}}, sequence, std::move(handler), add_);
}

void Bindings::bindItem(const std::string& canvas, const std::string& tag, const std::string& sequence,
                        TkHandler handler, bool add_) {
    add({canvas, tag}, sequence, std::move(handler), add_);
}

void Bindings::add(const Target& target, const std::string& sequence, TkHandler handler, bool add_) {
    // One slot per target and sequence with one Tcl callback; with add_ false the earlier handlers
    // are dropped but the Tk binding stays. registry_ records each registration so release removes
    // exactly those.
    auto& slot = slots_[{target, sequence}];
    const bool fresh = slot.callback == 0;
    if (!add_) slot.handlers.clear();
    const int reg = next_reg_++;
    slot.handlers.emplace_back(reg, std::move(handler));
    registry_[target].emplace_back(sequence, reg);
    // Only the first registration installs the binding; later ones just join the slot's handler
    // list.
    if (fresh) install(target, sequence, slot);
}

void Bindings::install(const Target& target, const std::string& sequence, Slot& slot) {
    const auto key = std::make_pair(target, sequence);
    // A protocol handler is no event binding: there is no chain to stop,
    // and Tk would report a "break" from it as an error.
    const bool protocol = isProtocol(sequence);
    // The slot is looked up again on every event, so an event arriving after release erased it
    // does nothing.
    slot.callback = interp_.addCallback([this, key, protocol](const CallbackArgs& a) {
        const auto it = slots_.find(key);
        if (it == slots_.end()) return CALLBACK_OK;
        const TkEvent e = eventFrom(a);
        // Handlers may unbind themselves: run over a copy.
        const auto handlers = it->second.handlers;
        for (const auto& [reg, h] : handlers) {
            // The first handler returning nonzero stops the rest; for events this also breaks Tk's
            // chain of bind tags.
            if (h(e) != 0) return protocol ? CALLBACK_OK : CALLBACK_BREAK;
        }
        return CALLBACK_OK;
    });
    try {
        if (isProtocol(sequence)) {
            interp_.call({"wm", "protocol", target.first, sequence, interp_.command(slot.callback)});
        } else {
            const Obj script = interp_.command(slot.callback, {"%x", "%y", "%K", "%A", "%X", "%Y", "%W"});
            if (target.second.empty())
                interp_.call({"bind", target.first, sequence, script});
            else
                interp_.call({target.first, "bind", target.second, sequence, script});
        }
    } catch (const TclError&) {
        // On failure the registration just made is undone (callback, slot and the registry entry
        // pushed last by add) before the error goes on.
        interp_.removeCallback(slot.callback);
        slots_.erase(key);
        registry_[target].pop_back();
        throw;
    }
}

void Bindings::uninstall(const Target& target, const std::string& sequence) {
    // Errors are ignored here, since the widget or canvas may already be gone.
    if (isProtocol(sequence)) {
        // An empty handler, not none: with none Tk would destroy the window on a close request.
        interp_.tryCall({"wm", "protocol", target.first, sequence, Obj::list({"list"})});
    } else if (target.second.empty()) {
        interp_.tryCall({"bind", target.first, sequence, ""});
    } else {
        interp_.tryCall({target.first, "bind", target.second, sequence, ""});
    }
}

// Removes only this target's recorded registrations; the Tk binding and its callback go only once
// a slot has no handlers left.
void Bindings::release(const Target& target) {
    const auto it = registry_.find(target);
    if (it == registry_.end()) return;
    for (const auto& [sequence, reg] : it->second) {
        const auto s = slots_.find({target, sequence});
        if (s == slots_.end()) continue;
        std::erase_if(s->second.handlers, [r = reg](const auto& h) { return h.first == r; });
        if (s->second.handlers.empty()) {
            uninstall(target, sequence);
            interp_.removeCallback(s->second.callback);
            slots_.erase(s);
        }
    }
    registry_.erase(it);
}

// Widget bindings only; item bindings on a canvas are released through unbind_item.
void Bindings::unbind_destroy(const std::string& widget) { release({widget, {}}); }
void Bindings::unbind_item(const std::string& canvas, const std::string& tag) { release({canvas, tag}); }

// ---- Window functions ----

void wm_withdraw(Interp& tk, const std::string& window) { tk.call({"wm", "withdraw", window}); }

void wm_deiconify(Interp& tk, const std::string& window) { tk.call({"wm", "deiconify", window}); }

void wm_map(Interp& tk, const std::string& window, bool maximized, bool fullscreen) {
    // An iconified window is left iconified; any other state is deiconified.
    if (tk.str({"wm", "state", window}) != "iconic") wm_deiconify(tk, window);
    // The fullscreen attribute is tried, and a failure is ignored.
    tk.tryCall({"wm", "attributes", window, "-fullscreen", fullscreen ? 1 : 0});
}

// For example "800x600+10+-20" gives {800, 600, 10, -20}; a form such as "800x600-0+0" does not
// match and throws TclError.
std::array<int, 4> parseGeometry(const std::string& text) {
    static const std::regex re(R"(^(\d+)x(\d+)\+(-?\d+)\+(-?\d+)$)");
    std::smatch m;
    if (!std::regex_match(text, m, re)) throw TclError("invalid geometry " + text);
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

std::array<int, 4> wm_get_geometry(Interp& tk, const std::string& window) {
    auto g = parseGeometry(tk.str({"wm", "geometry", window}));
    // A zoomed window reports its offsets as 0.
    if (tk.str({"wm", "state", window}) == "zoomed") g[2] = g[3] = 0;
    return g;
}

Point placeWindow(Size window, Size screen, const std::optional<Area>& parent, std::optional<double> relx,
                  std::optional<double> rely) {
    Area area{0, 0, screen.width, screen.height};
    if (parent) {
        area = *parent;
        area.x = std::max(0, area.x);
        area.y = std::max(0, area.y);
    }
    // Defaults: centered horizontally, 0.3 of the free space from the top.
    const double fx = relx.value_or(0.5);
    const double fy = rely.value_or(0.3);
    int x = area.x + static_cast<int>((area.width - window.width) * fx);
    int y = area.y + static_cast<int>((area.height - window.height) * fy);
    // A position that leaves less than 32 pixels to the far screen edge is replaced by centering
    // on the screen. Example: screen 1920, window 400, parent at x 1700 width 600 gives x = 1700 +
    // 200 * 0.5 = 1800; 1800 + 400 + 32 > 1920, so x = (1920 - 400) / 2 = 760.
    const auto clamp = [](int v, int size, int screen_size) {
        if (v < 0) return 0;
        if (v + size + 32 > screen_size) return std::max(0, (screen_size - size) / 2);
        return v;
    };
    return {clamp(x, window.width, screen.width), clamp(y, window.height, screen.height)};
}

namespace {

void place(Interp& tk, const std::string& window, const std::string& parent, std::optional<double> relx,
           std::optional<double> rely, bool transient, bool expose) {
    // Withdrawn first so the window is never seen at its default position while it is measured.
    tk.call({"wm", "withdraw", window});
    std::optional<Area> area;
    if (!parent.empty() && tk.integer({"winfo", "exists", parent}) != 0) {
        tk.tryCall({"wm", "group", window, parent});
        // Group is set for any existing parent, transient only when that parent is not withdrawn.
        if (transient && tk.str({"wm", "state", parent}) != "withdrawn") tk.tryCall({"wm", "transient", window, parent});
        // An unmapped parent has no usable area, so the window is placed on the whole screen.
        if (tk.integer({"winfo", "ismapped", parent}) != 0) {
            area = Area{tk.integer({"winfo", "rootx", parent}), tk.integer({"winfo", "rooty", parent}),
                        tk.integer({"winfo", "width", parent}), tk.integer({"winfo", "height", parent})};
        }
    }
    // Pending geometry work must run first, or reqwidth and reqheight can be stale.
    tk.updateIdletasks();
    const Size size{tk.integer({"winfo", "reqwidth", window}), tk.integer({"winfo", "reqheight", window})};
    const Size screen{tk.integer({"winfo", "screenwidth", window}), tk.integer({"winfo", "screenheight", window})};
    const Point p = placeWindow(size, screen, area, relx, rely);
    // Only the position is set; the size stays the requested one.
    tk.call({"wm", "geometry", window, "+" + std::to_string(p.x) + "+" + std::to_string(p.y)});
    if (expose) wm_deiconify(tk, window);
}

}  // namespace

void setTransient(Interp& tk, const std::string& window, const std::string& parent, std::optional<double> relx,
                  std::optional<double> rely, bool expose) {
    place(tk, window, parent, relx, rely, true, expose);
}

void placeToolWindow(Interp& tk, const std::string& window, const std::string& parent, bool expose) {
    place(tk, window, parent, std::nullopt, std::nullopt, false, expose);
}

// Only "." and its direct children are checked, each only if it is its own toplevel and mapped;
// errors from windows that vanished meanwhile are skipped.
bool anyKeptOnTop(Interp& tk, const std::string& except) {
    std::vector<std::string> windows{"."};
    try {
        for (const Obj& w : tk.call({"winfo", "children", "."}).elements()) windows.push_back(w.str());
    } catch (const TclError&) {
    }
    for (const std::string& w : windows) {
        if (w == except) continue;
        try {
            if (tk.str({"winfo", "toplevel", w}) != w || tk.integer({"winfo", "ismapped", w}) == 0) continue;
            if (tk.integer({"wm", "attributes", w, "-topmost"}) != 0) return true;
        } catch (const TclError&) {
        }
    }
    return false;
}

std::string childPath(const std::string& parent, const std::string& stem) {
    // One counter for every parent, so names never repeat in the process: "." gives ".top1", then
    // ".a" gives ".a.top2".
    static int counter = 0;
    const std::string base = parent == "." ? std::string() : parent;
    return base + "." + stem + std::to_string(++counter);
}

std::string newVar(const std::string& stem) {
    static int counter = 0;
    // Variables are created in the global namespace, each name unique for the process.
    return "::tavro_" + stem + std::to_string(++counter);
}

std::string makeToplevel(Interp& tk, const std::string& parent, const std::string& title) {
    const std::string path = childPath(parent, "top");
    tk.call({"toplevel", path, "-class", "Tavro"});
    tk.tryCall({"wm", "command", path, "/bin/true"});
    // Title and icon name are set only for a non-empty title.
    if (!title.empty()) {
        tk.call({"wm", "title", path, title});
        tk.call({"wm", "iconname", path, title});
    }
    return path;
}

}  // namespace tavro::tktile
