// The one embedded Tcl/Tk interpreter. Commands go in as lists of words
// (Tcl_EvalObjv), never as script text, so a name read from a file is always
// one word and can never run as Tcl. C++ callbacks sit behind one Tcl
// command and are dispatched by id; no exception ever unwinds through Tcl.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct Tcl_Interp;
struct Tcl_Obj;
struct Tk_ErrorHandler_;

namespace tavro::tktile {

// The toolkit's error kind (`TclError`): a command that failed, with Tcl's message.
class TclError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One Tcl value, reference counted.
class Obj {
public:
    Obj();
    Obj(const char* text);
    Obj(std::string_view text);
    Obj(const std::string& text);
    Obj(int value);
    Obj(long value);
    Obj(double value);
    // Takes a reference on an object Tcl handed out.
    static Obj wrap(Tcl_Obj* obj);
    static Obj list(std::initializer_list<Obj> items);
    static Obj list(const std::vector<Obj>& items);

    Obj(const Obj& other);
    Obj(Obj&& other) noexcept;
    Obj& operator=(Obj other) noexcept;
    ~Obj();

    Tcl_Obj* get() const { return obj_; }
    std::string str() const;
    // Whole numbers: none when the value is no integer.
    bool toInt(int& out) const;
    bool toDouble(double& out) const;
    // The elements of a list value; an empty vector for a malformed list.
    std::vector<Obj> elements() const;

private:
    Tcl_Obj* obj_;
};

using Words = std::vector<Obj>;

// The words a callback was called with, after its own id.
class CallbackArgs {
public:
    CallbackArgs(int count, Tcl_Obj* const* words) : count_(count), words_(words) {}
    int size() const { return count_; }
    std::string str(int i) const;
    // The integer, or `fallback` for a missing or non-numeric word.
    int toInt(int i, int fallback = 0) const;

private:
    int count_;
    Tcl_Obj* const* words_;
};

// Results of a callback: go on, or stop the event's remaining bindings.
inline constexpr int CALLBACK_OK = 0;
inline constexpr int CALLBACK_BREAK = 1;

using Callback = std::function<int(const CallbackArgs&)>;
using CallbackId = std::uint64_t;

class Interp {
public:
    // Creates the interpreter and Tk's main window "." (withdrawn) with the
    // class `class_name` ("Tavro"); throws TclError without a display.
    explicit Interp(const std::string& class_name = "Tavro");
    ~Interp();
    Interp(const Interp&) = delete;
    Interp& operator=(const Interp&) = delete;

    // True when a display can be opened (the DISPLAY variable names one).
    static bool displayAvailable();
    // False once "." is destroyed (by the program, or by another client
    // through its window): Tk's commands then fail.
    bool hasMainWindow() const;
    // Whether the X server still has the window of "." (a round trip): it
    // may be gone before Tk has seen it go.
    bool mainWindowExists() const;

    Tcl_Interp* raw() const { return interp_; }

    // Runs one command given as words; its result, or TclError.
    Obj call(const Words& words);
    Obj call(std::initializer_list<Obj> words) { return call(Words(words)); }
    std::string str(std::initializer_list<Obj> words) { return call(words).str(); }
    int integer(std::initializer_list<Obj> words);
    // Runs the command and ignores a failure (cleanup of things that may be gone).
    bool tryCall(std::initializer_list<Obj> words);

    // Registers a callback; the words {"tavro_cb", id} call it.
    CallbackId addCallback(Callback fn);
    void removeCallback(CallbackId id);
    bool hasCallback(CallbackId id) const { return callbacks_.contains(id); }
    // The command prefix that calls the callback, followed by `extra` words
    // (event substitutions such as "%x"): a list, so also a safe script.
    Obj command(CallbackId id, std::initializer_list<Obj> extra = {}) const;

    // Errors that callbacks raise are handed here (by default: the error stream).
    std::function<void(const std::string&)> on_error;
    void reportError(const std::string& message);

    // ---- Event loop ----
    // Without `done`: a game's loop, which runs until quit(). With `done`:
    // a modal dialog's loop, which runs until the flag is set. Loops nest.
    void mainloop(const bool* done = nullptr);
    // Ends the innermost game loop once the dialogs open over it have
    // closed; asked while no game loop runs, it ends the next one at once.
    void quit();
    int loopDepth() const { return static_cast<int>(loops_.size()); }
    // Whether a modal dialog's loop runs.
    bool inModalLoop() const;
    // Seconds spent so far in modal dialogs' loops, waiting for the player.
    double modalSeconds() const { return modal_seconds_; }
    // Processes every pending event (redraws included) and waits until the
    // X server has drawn them: Tk's update.
    void update();
    // Runs the idle tasks (the pending redraws) and waits until the X server
    // has drawn them: Tk's update idletasks.
    void updateIdletasks();
    // Waits for the time while the windows stay drawn: exposures and idle
    // redraws are handled, but no timer runs and input stays queued until
    // the wait is over, as behind a blocking wait.
    void waitDrawing(double seconds);
    // Handles one event, waiting for it when `wait` is set; false when none was handled.
    bool doOneEvent(bool wait);

private:
    static int dispatch(void* data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);

    Tcl_Interp* interp_ = nullptr;
    ::Tk_ErrorHandler_* lost_windows_ = nullptr;  // see the constructor
    struct HeldErrors;  // see its definition
    std::unique_ptr<HeldErrors> held_errors_;
    std::vector<void*> held_colors_;               // Xlib's XColor, the same
    std::map<CallbackId, std::shared_ptr<Callback>> callbacks_;
    CallbackId next_id_ = 1;
    struct Loop {
        bool quit = false;
        bool modal = false;
    };
    std::vector<Loop> loops_;  // the running loops, innermost last
    bool pending_quit_ = false;
    double modal_seconds_ = 0;
};

}  // namespace tavro::tktile
