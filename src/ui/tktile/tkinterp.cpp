// The embedded interpreter: values, word-list calls, the callback dispatcher
// and the nested event loops.
#include "ui/tktile/tkinterp.h"
#include "ui/tktile/tknotifier.h"

#include <tcl.h>
#include <tk.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <iterator>
#include <thread>

namespace tavro::tktile {

namespace {

constexpr const char* kDispatcher = "tavro_cb";

}  // namespace

// ---- Obj ----

Obj::Obj() : obj_(Tcl_NewObj()) { Tcl_IncrRefCount(obj_); }
Obj::Obj(const char* text) : obj_(Tcl_NewStringObj(text, -1)) { Tcl_IncrRefCount(obj_); }
Obj::Obj(std::string_view text) : obj_(Tcl_NewStringObj(text.data(), static_cast<int>(text.size()))) {
    Tcl_IncrRefCount(obj_);
}
Obj::Obj(const std::string& text) : obj_(Tcl_NewStringObj(text.data(), static_cast<int>(text.size()))) {
    Tcl_IncrRefCount(obj_);
}
Obj::Obj(int value) : obj_(Tcl_NewIntObj(value)) { Tcl_IncrRefCount(obj_); }
Obj::Obj(long value) : obj_(Tcl_NewLongObj(value)) { Tcl_IncrRefCount(obj_); }
Obj::Obj(double value) : obj_(Tcl_NewDoubleObj(value)) { Tcl_IncrRefCount(obj_); }

Obj Obj::wrap(Tcl_Obj* obj) {
    Obj o;
    Tcl_DecrRefCount(o.obj_);
    o.obj_ = obj != nullptr ? obj : Tcl_NewObj();
    Tcl_IncrRefCount(o.obj_);
    return o;
}

Obj Obj::list(std::initializer_list<Obj> items) { return list(std::vector<Obj>(items)); }

Obj Obj::list(const std::vector<Obj>& items) {
    std::vector<Tcl_Obj*> raw;
    raw.reserve(items.size());
    for (const auto& item : items) raw.push_back(item.get());
    return wrap(Tcl_NewListObj(static_cast<int>(raw.size()), raw.data()));
}

Obj::Obj(const Obj& other) : obj_(other.obj_) { Tcl_IncrRefCount(obj_); }
Obj::Obj(Obj&& other) noexcept : obj_(other.obj_) { other.obj_ = nullptr; }
Obj& Obj::operator=(Obj other) noexcept {
    std::swap(obj_, other.obj_);
    return *this;
}
Obj::~Obj() {
    if (obj_ != nullptr) Tcl_DecrRefCount(obj_);
}

std::string Obj::str() const {
    int len = 0;
    const char* s = Tcl_GetStringFromObj(obj_, &len);
    return std::string(s, static_cast<std::size_t>(len));
}

bool Obj::toInt(int& out) const { return Tcl_GetIntFromObj(nullptr, obj_, &out) == TCL_OK; }
bool Obj::toDouble(double& out) const { return Tcl_GetDoubleFromObj(nullptr, obj_, &out) == TCL_OK; }

std::vector<Obj> Obj::elements() const {
    int count = 0;
    Tcl_Obj** items = nullptr;
    std::vector<Obj> out;
    if (Tcl_ListObjGetElements(nullptr, obj_, &count, &items) != TCL_OK) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(wrap(items[i]));
    return out;
}

// ---- Callback arguments ----

std::string CallbackArgs::str(int i) const {
    if (i < 0 || i >= count_) return {};
    return Obj::wrap(words_[i]).str();
}

int CallbackArgs::toInt(int i, int fallback) const {
    if (i < 0 || i >= count_) return fallback;
    int v = 0;
    if (Tcl_GetIntFromObj(nullptr, words_[i], &v) == TCL_OK) return v;
    double d = 0;
    if (Tcl_GetDoubleFromObj(nullptr, words_[i], &d) == TCL_OK) return static_cast<int>(d);
    return fallback;
}

// ---- Interp ----

bool Interp::displayAvailable() {
    const char* d = std::getenv("DISPLAY");
    return d != nullptr && *d != '\0';
}

namespace {

// Fontconfig reads its configuration and the font caches at the first font
// looked up, several milliseconds that the first window with text would
// wait for. Read on a thread of its own while Tcl and Tk start, they are
// there when the toolkit asks; the interpreter waits for the thread before
// anything can draw text, so that the toolkit never reads them a second time.
std::future<void>& fontConfiguration() {
    static std::future<void> read = std::async(std::launch::async, [] { FcInit(); });
    return read;
}

}  // namespace

namespace {

// Whether the server still has the window or pixmap: a round trip, its
// error kept from Tk.
bool drawableExists(Display* display, Drawable drawable) {
    Tk_ErrorHandler quiet = Tk_CreateErrorHandler(display, -1, -1, -1, nullptr, nullptr);
    Window root = None;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    const bool there = XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth) != 0;
    Tk_DeleteErrorHandler(quiet);
    return there;
}

}  // namespace

// Tk draws a window at idle time, and another client may have destroyed it
// on the server before Tk has read that it went: the drawing fails
// (BadDrawable), and so does every use and release of the pixmap, graphics
// context or picture that was to be made for it, some of them much later.
// Such errors are held until the events that came with them are handled:
// when the first is of a window that is gone, or the main window is, they
// are dropped, and from then on the drawing errors of any window are;
// otherwise the first is reported, and the program ends, as Xlib does.
struct Interp::HeldErrors {
    ::Tk_ErrorHandler_* handler = nullptr;
    bool held = false;
    bool windows_lost = false;
    XErrorEvent first{};

    static bool drawing(int code) {
        return code == BadDrawable || code == BadPixmap || code == BadGC || code >= FirstExtensionError;
    }
    static int hold(ClientData data, XErrorEvent* event) {
        if (!drawing(event->error_code)) return 1;  // left to the other handlers
        auto* self = static_cast<Interp*>(data);
        HeldErrors& h = *self->held_errors_;
        if (!h.held && !h.windows_lost) {
            h.held = true;
            h.first = *event;
            Tcl_DoWhenIdle(&HeldErrors::judge, self);
        }
        return 0;
    }
    static void judge(ClientData data) {
        auto* self = static_cast<Interp*>(data);
        HeldErrors& h = *self->held_errors_;
        h.held = false;
        XErrorEvent event = h.first;
        if ((event.error_code == BadDrawable && !drawableExists(event.display, event.resourceid)) ||
            !self->mainWindowExists()) {
            h.windows_lost = true;
            return;
        }
        const XErrorHandler tk = XSetErrorHandler(nullptr);
        const XErrorHandler xlib = XSetErrorHandler(tk);
        xlib(event.display, &event);
    }
};

Interp::Interp(const std::string& class_name) {
    static bool found = false;
    if (!found) {
        fontConfiguration();
        installPollNotifier();
        Tcl_FindExecutable(nullptr);
        found = true;
    }
    interp_ = Tcl_CreateInterp();
    if (Tcl_Init(interp_) != TCL_OK) {
        const std::string msg = Tcl_GetStringResult(interp_);
        Tcl_DeleteInterp(interp_);
        throw TclError("Tcl initialisation failed: " + msg);
    }
    // Tk takes the window's name from argv0 and its class from the name with
    // a capital letter.
    std::string name = class_name;
    if (!name.empty()) name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    Tcl_SetVar2Ex(interp_, "argv0", nullptr, Obj(name).get(), TCL_GLOBAL_ONLY);
    if (Tk_Init(interp_) != TCL_OK) {
        const std::string msg = Tcl_GetStringResult(interp_);
        Tcl_DeleteInterp(interp_);
        throw TclError(msg);
    }
    fontConfiguration().wait();
    // A window can be destroyed by another client (a window manager) at any
    // moment, and Tk may still have a request for it on the way: unmapping a
    // top-level window whose wrapper is being destroyed from outside fails
    // once the inner window is gone. Tk passes the error of a window it no
    // longer knows to Xlib's default handler, which ends the program; a
    // request on a window that is no longer there has nothing left to do.
    lost_windows_ = Tk_CreateErrorHandler(Tk_Display(Tk_MainWindow(interp_)), BadWindow, -1, -1, nullptr, nullptr);
    held_errors_ = std::make_unique<HeldErrors>();
    held_errors_->handler = Tk_CreateErrorHandler(Tk_Display(Tk_MainWindow(interp_)), -1, -1, -1,
                                                  &HeldErrors::hold, this);
    // Tk looks the atoms of its window-manager hints, selections and menus
    // up one by one as it first needs them, a round trip each; asked for
    // together here, Xlib has them at hand when Tk asks.
    {
        static const char* const kAtoms[] = {
            "WM_DELETE_WINDOW", "UTF8_STRING", "_NET_WM_NAME", "_NET_WM_PING", "WM_PROTOCOLS", "_NET_WM_STATE",
            "cursor", "_NET_WM_ICON_NAME", "__WM_ROOT", "__SWM_ROOT", "_NET_WM_STATE_ABOVE",
            "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN",
            "_NET_WM_ICON", "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE", "MULTIPLE", "INCR", "TARGETS",
            "TIMESTAMP", "TEXT", "COMPOUND_TEXT", "TK_WINDOW", "CLIPBOARD", "ATOM_PAIR"};
        constexpr int n = static_cast<int>(std::size(kAtoms));
        Atom atoms[n];
        XInternAtoms(Tk_Display(Tk_MainWindow(interp_)), const_cast<char**>(kAtoms), n, False, atoms);
    }
    // Each picture shown in a window takes the colours white and black from
    // Tk and gives them back at once: a colour nothing else holds is freed,
    // and the next picture asks the display for it again, a round trip per
    // picture (a hundred at start-up). Held here, they stay in Tk's table.
    for (const char* name : {"white", "black"})
        if (XColor* c = Tk_GetColor(interp_, Tk_MainWindow(interp_), Tk_GetUid(name))) held_colors_.push_back(c);
    Tcl_CreateObjCommand(interp_, kDispatcher, &Interp::dispatch, this, nullptr);
    call({"wm", "withdraw", "."});
    // Errors escaping a script the toolkit runs by itself are reported, never shown in a dialog of Tk's own.
    const CallbackId bg = addCallback([this](const CallbackArgs& a) {
        reportError(a.str(0));
        return CALLBACK_OK;
    });
    call({"interp", "bgerror", "", command(bg)});
}

Interp::~Interp() {
    if (interp_ != nullptr) {
        Tcl_Preserve(interp_);
        for (void* c : held_colors_) Tk_FreeColor(static_cast<XColor*>(c));
        if (Tk_MainWindow(interp_) != nullptr) tryCall({"destroy", "."});
        // Tk keeps the display open for the process: the handler can go after the windows.
        if (lost_windows_ != nullptr) Tk_DeleteErrorHandler(lost_windows_);
        if (held_errors_) {
            Tk_DeleteErrorHandler(held_errors_->handler);
            Tcl_CancelIdleCall(&HeldErrors::judge, this);
        }
        Tcl_DeleteInterp(interp_);
        Tcl_Release(interp_);
    }
}

bool Interp::hasMainWindow() const { return Tk_MainWindow(interp_) != nullptr; }

bool Interp::mainWindowExists() const {
    Tk_Window main = Tk_MainWindow(interp_);
    return main != nullptr && Tk_WindowId(main) != None && drawableExists(Tk_Display(main), Tk_WindowId(main));
}

Obj Interp::call(const Words& words) {
    std::vector<Tcl_Obj*> raw;
    raw.reserve(words.size());
    for (const auto& w : words) raw.push_back(w.get());
    const int code = Tcl_EvalObjv(interp_, static_cast<int>(raw.size()), raw.data(), TCL_EVAL_GLOBAL);
    Obj result = Obj::wrap(Tcl_GetObjResult(interp_));
    if (code == TCL_ERROR) throw TclError(result.str());
    return result;
}

int Interp::integer(std::initializer_list<Obj> words) {
    const Obj r = call(words);
    int v = 0;
    if (r.toInt(v)) return v;
    double d = 0;
    if (r.toDouble(d)) return static_cast<int>(d);
    throw TclError("expected an integer but got \"" + r.str() + "\"");
}

bool Interp::tryCall(std::initializer_list<Obj> words) {
    try {
        call(words);
        return true;
    } catch (const TclError&) {
        Tcl_ResetResult(interp_);
        return false;
    }
}

CallbackId Interp::addCallback(Callback fn) {
    const CallbackId id = next_id_++;
    callbacks_.emplace(id, std::make_shared<Callback>(std::move(fn)));
    return id;
}

void Interp::removeCallback(CallbackId id) { callbacks_.erase(id); }

Obj Interp::command(CallbackId id, std::initializer_list<Obj> extra) const {
    std::vector<Obj> words{Obj(kDispatcher), Obj(static_cast<long>(id))};
    words.insert(words.end(), extra.begin(), extra.end());
    return Obj::list(words);
}

void Interp::reportError(const std::string& message) {
    if (on_error) {
        try {
            on_error(message);
            return;
        } catch (...) {
        }
    }
    std::cerr << "Tavro: " << message << std::endl;
}

int Interp::dispatch(void* data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    auto* self = static_cast<Interp*>(data);
    long id = 0;
    if (objc < 2 || Tcl_GetLongFromObj(nullptr, objv[1], &id) != TCL_OK) return TCL_OK;
    const auto it = self->callbacks_.find(static_cast<CallbackId>(id));
    // A callback released meanwhile (a timer cancelled, a widget unbound) does nothing.
    if (it == self->callbacks_.end()) return TCL_OK;
    const std::shared_ptr<Callback> fn = it->second;  // survives its own removal
    try {
        const int r = (*fn)(CallbackArgs(objc - 2, objv + 2));
        Tcl_ResetResult(interp);
        return r == CALLBACK_BREAK ? TCL_BREAK : TCL_OK;
    } catch (const std::exception& e) {
        self->reportError(e.what());
    } catch (...) {
        self->reportError("unknown error in a callback");
    }
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// ---- Event loop ----

void Interp::mainloop(const bool* done) {
    const bool modal = done != nullptr;
    if (!modal && pending_quit_) {
        pending_quit_ = false;
        return;
    }
    loops_.push_back({false, modal});
    const std::size_t level = loops_.size() - 1;
    const auto start = std::chrono::steady_clock::now();
    while (!loops_[level].quit && !(modal && *done) && Tk_GetNumMainWindows() > 0) Tcl_DoOneEvent(TCL_ALL_EVENTS);
    loops_.pop_back();
    // Only the outermost dialog counts, so that nested ones are not counted twice.
    const bool outermost_modal =
        modal && std::none_of(loops_.begin(), loops_.end(), [](const Loop& l) { return l.modal; });
    if (outermost_modal)
        modal_seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Interp::inModalLoop() const {
    return std::any_of(loops_.begin(), loops_.end(), [](const Loop& l) { return l.modal; });
}

// A game that quits while a dialog is open must not close the dialog
// under its caller: the quit waits for the game's own loop.
void Interp::quit() {
    for (auto it = loops_.rbegin(); it != loops_.rend(); ++it) {
        if (!it->modal) {
            it->quit = true;
            return;
        }
    }
    pending_quit_ = true;
}

// Tk's own commands: after running the events they wait until the X server
// has taken every drawing request (XSync), so what they drew is on the
// screen even when the caller blocks next. Running the events alone would
// leave the drawing in Xlib's buffer. Once Tk is gone, only the events run.
void Interp::update() {
    if (Tk_GetNumMainWindows() > 0 && tryCall({"update"})) return;
    while (Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT)) {
    }
}

void Interp::updateIdletasks() {
    if (Tk_GetNumMainWindows() > 0 && tryCall({"update", "idletasks"})) return;
    while (Tcl_DoOneEvent(TCL_IDLE_EVENTS | TCL_DONT_WAIT)) {
    }
}

namespace {

// What a wait handles: only what redraws windows. Input, window-manager
// requests and every other event stay queued, in order, for afterwards.
Tk_RestrictAction drawingOnly(ClientData, XEvent* event) {
    switch (event->type) {
        case Expose:
        case GraphicsExpose:
        case NoExpose:
            return TK_PROCESS_EVENT;
        default:
            return TK_DEFER_EVENT;
    }
}

// The end of a wait is an event source of its own rather than a Tcl timer,
// so that the wait can leave the program's timers alone.
struct Wait {
    std::chrono::steady_clock::time_point deadline;
    bool queued = false;
    bool done = false;
};

struct WaitEnd {
    Tcl_Event header;
    Wait* wait;
};

int waitEnded(Tcl_Event* event, int) {
    reinterpret_cast<WaitEnd*>(event)->wait->done = true;
    return 1;
}

void waitSetup(ClientData data, int) {
    const auto* w = static_cast<const Wait*>(data);
    // Over: its end is queued, or it already ended and only waits for a
    // wait nested in it (an idle task's) to return.
    if (w->queued) return;
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(w->deadline -
                                                                           std::chrono::steady_clock::now());
    const long long us = std::max<long long>(0, left.count());
    Tcl_Time block{static_cast<long>(us / 1000000), static_cast<long>(us % 1000000)};
    Tcl_SetMaxBlockTime(&block);
}

void waitCheck(ClientData data, int) {
    auto* w = static_cast<Wait*>(data);
    if (w->queued || std::chrono::steady_clock::now() < w->deadline) return;
    auto* end = reinterpret_cast<WaitEnd*>(ckalloc(sizeof(WaitEnd)));
    end->header.proc = waitEnded;
    end->wait = w;
    Tcl_QueueEvent(&end->header, TCL_QUEUE_TAIL);
    w->queued = true;
}

}  // namespace

void Interp::waitDrawing(double seconds) {
    if (!(seconds > 0)) return;
    const auto span = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
    if (Tk_GetNumMainWindows() == 0) {
        std::this_thread::sleep_for(span);
        return;
    }
    Wait w{std::chrono::steady_clock::now() + span};
    ClientData previous_arg = nullptr;
    Tk_RestrictProc* previous = Tk_RestrictEvents(drawingOnly, nullptr, &previous_arg);
    Tcl_CreateEventSource(waitSetup, waitCheck, &w);
    while (!w.done) Tcl_DoOneEvent(TCL_WINDOW_EVENTS | TCL_FILE_EVENTS | TCL_IDLE_EVENTS);
    Tcl_DeleteEventSource(waitSetup, waitCheck, &w);
    // The deferred events are still first in Tcl's queue: the next pass of
    // the event loop handles them before it waits for new ones.
    Tk_RestrictEvents(previous, previous_arg, &previous_arg);
}

bool Interp::doOneEvent(bool wait) { return Tcl_DoOneEvent(TCL_ALL_EVENTS | (wait ? 0 : TCL_DONT_WAIT)) != 0; }

}  // namespace tavro::tktile
