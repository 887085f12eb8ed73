// Tooltips.
#include "ui/tktile/tooltip.h"

namespace tavro::tktile {

// Starts at 0, so the first tip after start-up waits the full timeout.
double QelTooltip::last_leave_time = 0;

QelTooltip::QelTooltip(tktile::Toolkit& tk, std::string widget) : tk_(tk), widget_(std::move(widget)) {
    // Added with add = true and returning 0, so the widget's other bindings, such as a toolbar
    // button's, keep running.
    tk_.bindings.bind(widget_, "<Enter>", [this](const tktile::TkEvent&) {
        enter();
        return 0;
    }, true);
    tk_.bindings.bind(widget_, "<Leave>", [this](const tktile::TkEvent&) {
        leave();
        return 0;
    }, true);
    tk_.bindings.bind(widget_, "<ButtonPress>", [this](const tktile::TkEvent&) {
        leave();
        return 0;
    }, true);
    bound_ = true;
}

QelTooltip::~QelTooltip() { destroy(); }

void QelTooltip::destroy() {
    if (bound_) {
        // Done once; a second destroy, for example from the destructor, only hides the tip.
        tk_.bindings.unbind_destroy(widget_);
        bound_ = false;
    }
    leave();
}

void QelTooltip::cancelTimers() {
    tk_.timers.after_cancel(show_timer_);
    tk_.timers.after_cancel(hide_timer_);
    // Resetting the ids to 0 makes waiting() false.
    show_timer_ = hide_timer_ = 0;
}

void QelTooltip::enter() {
    cancelTimers();
    // Within leave_timeout (0.4 s) of the last hidden tip, the next shows at once. Moving along a
    // row of buttons therefore keeps showing tips without the 800 ms wait.
    if (tk_.timers.now() - last_leave_time < leave_timeout / 1000.0) {
        showtip();
    } else {
        show_timer_ = tk_.timers.after(timeout, [this] {
            // The id is cleared first, so showtip's cancel does not refer to a timer that has
            // already run.
            show_timer_ = 0;
            showtip();
        });
    }
}

void QelTooltip::leave() {
    cancelTimers();
    // Without a shown tip the time is not recorded, so only a tip that was really shown starts the
    // 0.4 s window.
    if (window_.empty()) return;
    tk_.tk.tryCall({"destroy", window_});
    window_.clear();
    last_leave_time = tk_.timers.now();
}

void QelTooltip::showtip() {
    tk_.timers.after_cancel(show_timer_);
    show_timer_ = 0;
    // No second window for one tooltip, and none when the text is empty.
    if (!window_.empty() || text_.empty()) return;
    auto& t = tk_.tk;
    if (t.integer({"winfo", "exists", widget_}) == 0) return;
    const int x = t.integer({"winfo", "pointerx", widget_});
    // The tip appears at the pointer's x, 4 pixels below the widget's bottom edge.
    const int y = t.integer({"winfo", "rooty", widget_}) + t.integer({"winfo", "height", widget_}) + 4;
    window_ = tktile::childPath(".", "tooltip");
    t.call({"toplevel", window_});
    t.call({"wm", "withdraw", window_});
    t.call({"wm", "overrideredirect", window_, 1});
    t.call({"wm", "protocol", window_, "WM_DELETE_WINDOW", tktile::Obj::list({"destroy", window_})});
    t.call({"label", window_ + ".l", "-text", text_, "-relief", "solid", "-justify", "left", "-foreground", "#000000",
            "-background", "#ffffe0", "-borderwidth", 1, "-takefocus", 0, "-padx", 1, "-pady", 1});
    t.call({"pack", window_ + ".l", "-ipadx", 1, "-ipady", 1});
    // Builds the signed offsets of a Tk geometry: x = -12, y = 30 gives "-12+30".
    const auto sign = [](int v) { return (v < 0 ? "-" : "+") + std::to_string(v < 0 ? -v : v); };
    t.call({"wm", "geometry", window_, sign(x) + sign(y)});
    t.call({"wm", "deiconify", window_});
    // The tip hides itself after cancel_timeout (5 s) and records the time as any leave does.
    hide_timer_ = tk_.timers.after(cancel_timeout, [this] {
        hide_timer_ = 0;
        leave();
    });
}

}  // namespace tavro::tktile
