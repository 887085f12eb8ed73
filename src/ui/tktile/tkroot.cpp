// The main window.
#include "ui/tktile/tkroot.h"

#include <chrono>
#include <thread>

#include "engine/host/host.h"
#include "ui/tktile/tkenv.h"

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
}

QelRoot::~QelRoot() { bindings_.unbind_destroy(path_); }

void QelRoot::wm_title(const std::string& title) { tk_.call({"wm", "title", path_, title}); }
void QelRoot::wm_iconname(const std::string& name) { tk_.call({"wm", "iconname", path_, name}); }
void QelRoot::wm_geometry(const std::string& geometry) { tk_.call({"wm", "geometry", path_, geometry}); }
std::string QelRoot::wm_state() const { return tk_.str({"wm", "state", path_}); }
void QelRoot::wm_map(bool maximized, bool fullscreen) { tktile::wm_map(tk_, path_, maximized, fullscreen); }
bool QelRoot::winfo_ismapped() const { return tk_.integer({"winfo", "ismapped", path_}) != 0; }
void QelRoot::wm_withdraw() { tktile::wm_withdraw(tk_, path_); }

// A hint's arrow or a highlight is on the table for the whole wait, also
// where the window is uncovered meanwhile; the player's input waits.
void QelRoot::sleep(double seconds) {
    const auto ms = static_cast<long long>(seconds * 1000);
    if (ms > 0) tk_.waitDrawing(static_cast<double>(ms) / 1000);
}

ScreenInfo QelRoot::screen() const {
    return {tk_.integer({"winfo", "screenwidth", path_}), tk_.integer({"winfo", "screenheight", path_}),
            tk_.integer({"winfo", "screendepth", path_})};
}

std::string QelRoot::background() const { return tk_.str({".", "cget", "-background"}); }
std::string QelRoot::cursor() const { return tk_.str({".", "cget", "-cursor"}); }

void QelRoot::wmDeleteWindow() {
    if (app_ == nullptr || app_->menubar == nullptr || !quit_command) return;
    quit_command(*app_);
}

}  // namespace tavro::tktile
