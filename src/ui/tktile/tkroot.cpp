// The main window.
#include "ui/tktile/tkroot.h"

#include <chrono>
#include <exception>
#include <thread>

#include "app/app.h"
#include "app/menubar.h"
#include "engine/core/game.h"
#include "engine/host/host.h"
#include "ui/tktile/tkenv.h"

// Last: Xlib's macros (Bool, None) would clash with names above.
#include <tk.h>

namespace tavro::tktile {

void Toolkit::holdInputMethods() {
    // Off already where the display has none.
    input_methods_held_ = tk.str({"tk", "useinputmethods"}) == "1";
    if (input_methods_held_) tk.call({"tk", "useinputmethods", "0"});
}

void Toolkit::watchFirstTable(const std::string& tag, std::function<bool()> drawn,
                              std::function<void()>& first_draw) {
    bindings.bind(tag, "<Expose>", [this, drawn = std::move(drawn), &first_draw](const TkEvent&) {
        if ((!input_methods_held_ && !first_draw) || !drawn()) return 0;
        if (input_methods_held_) {
            input_methods_held_ = false;
            // Once the events of the windows just shown are handled; a window
            // gets its input context at its next event, a key's included.
            timers.after_idle([this] { tk.tryCall({"tk", "useinputmethods", "1"}); });
        }
        if (first_draw) {
            auto fn = std::move(first_draw);
            first_draw = nullptr;
            timers.after_idle(std::move(fn));
        }
        return 0;
    }, true);
}

QelRoot::QelRoot(Interp& tk, Bindings& bindings) : tk_(tk), bindings_(bindings) {
    bindings_.bind(path_, "WM_DELETE_WINDOW", [this](const TkEvent&) {
        wmDeleteWindow();
        return 0;
    });
    Tk_CreateGenericHandler(&QelRoot::watchLoss, this);
}

QelRoot::~QelRoot() {
    Tk_DeleteGenericHandler(&QelRoot::watchLoss, this);
    bindings_.unbind_destroy(path_);
}

// Another client (a window manager, `xdotool windowclose`) may destroy the
// main window at any moment; Tk then destroys "." and every window with it
// once it sees its wrapper go. The loss is seen there, before Tk takes
// anything down: the game is held, and Tk is left to do the rest.
int QelRoot::watchLoss(void* data, XEvent* event) {
    auto* self = static_cast<QelRoot*>(data);
    if (event->type != DestroyNotify || self->lost_) return 0;
    Tk_Window main = Tk_MainWindow(self->tk_.raw());
    Tk_Window w = Tk_IdToWindow(event->xdestroywindow.display, event->xdestroywindow.window);
    // Tk has forgotten a window it destroyed itself, or marked it so.
    if (main == nullptr || Tk_WindowId(main) == None || w == nullptr ||
        (reinterpret_cast<Tk_FakeWin*>(w)->flags & TK_ALREADY_DEAD) != 0)
        return 0;
    // Another window of the program (a dialog) may be the one that went.
    if (self->tk_.mainWindowExists()) return 0;
    self->lost_ = true;
    try {
        self->windowLost();
    } catch (const std::exception& e) {
        self->tk_.reportError(e.what());
    }
    return 0;
}

void QelRoot::windowLost() {
    auto* app = dynamic_cast<Application*>(app_);
    if (app == nullptr) return;
    // Remembered while Tk still has the window.
    app->rememberWindow();
    holdOnWindowLoss(*app);
    // A game busy with a box (the About box of a start) is held all the
    // same: the box goes with the window. One busy with a move is not: the
    // move cannot end on a table that is gone.
    auto* m = dynamic_cast<TavroMenubar*>(app->menubar);
    if (m != nullptr && m->game != nullptr && app->nextgame.holdgame == 0 && tk_.inModalLoop()) m->holdAndQuit();
}

void QelRoot::wm_title(const std::string& title) {
    if (alive()) tk_.call({"wm", "title", path_, title});
}
void QelRoot::wm_iconname(const std::string& name) {
    if (alive()) tk_.call({"wm", "iconname", path_, name});
}
void QelRoot::wm_geometry(const std::string& geometry) {
    if (alive()) tk_.call({"wm", "geometry", path_, geometry});
}
std::string QelRoot::wm_state() const { return alive() ? tk_.str({"wm", "state", path_}) : std::string(); }
void QelRoot::wm_map(bool maximized, bool fullscreen) {
    if (alive()) tktile::wm_map(tk_, path_, maximized, fullscreen);
}
bool QelRoot::winfo_ismapped() const { return alive() && tk_.integer({"winfo", "ismapped", path_}) != 0; }
void QelRoot::wm_withdraw() {
    if (alive()) tktile::wm_withdraw(tk_, path_);
}

// A hint's arrow or a highlight is on the table for the whole wait, also
// where the window is uncovered meanwhile; the player's input waits.
void QelRoot::sleep(double seconds) {
    const auto ms = static_cast<long long>(seconds * 1000);
    if (ms > 0) tk_.waitDrawing(static_cast<double>(ms) / 1000);
}

ScreenInfo QelRoot::screen() const {
    if (!alive()) return {};
    return {tk_.integer({"winfo", "screenwidth", path_}), tk_.integer({"winfo", "screenheight", path_}),
            tk_.integer({"winfo", "screendepth", path_})};
}

std::string QelRoot::background() const { return alive() ? tk_.str({".", "cget", "-background"}) : std::string(); }
std::string QelRoot::cursor() const { return alive() ? tk_.str({".", "cget", "-cursor"}) : std::string(); }

void QelRoot::wmDeleteWindow() {
    if (app_ == nullptr || app_->menubar == nullptr || !quit_command) return;
    quit_command(*app_);
}

}  // namespace tavro::tktile
