// Callbacks and bindings held by a window.
#include "ui/tktile/tkhooks.h"

#include <algorithm>

namespace tavro::tktile {

// Each widget is unbound once and each callback id is removed. Tcl commands made by `command` then
// do nothing if they still run, because the dispatcher ignores unknown ids.
TkHooks::~TkHooks() {
    for (const auto& w : bound_) tk_.bindings.unbind_destroy(w);
    for (const auto cb : callbacks_) tk_.tk.removeCallback(cb);
}

Obj TkHooks::command(std::function<void()> fn) {
    // The Tcl arguments are ignored, and the callback always returns CALLBACK_OK.
    const auto cb = tk_.tk.addCallback([fn = std::move(fn)](const CallbackArgs&) {
        fn();
        return CALLBACK_OK;
    });
    callbacks_.push_back(cb);
    return tk_.tk.command(cb);
}

void TkHooks::bind(const std::string& widget, const std::string& sequence, std::function<void()> fn) {
    tk_.bindings.bind(widget, sequence, [fn = std::move(fn)](const TkEvent&) {
        fn();
        return 0;
    }, true);
    // A widget is recorded once however many sequences are bound on it.
    if (std::find(bound_.begin(), bound_.end(), widget) == bound_.end()) bound_.push_back(widget);
}

}  // namespace tavro::tktile
