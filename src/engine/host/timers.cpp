// The self-cancelling timer slot.
#include "engine/host/timers.h"

#include <utility>

namespace tavro {

// The wrapper captures this, so the slot must outlive the timer; the destructor's cancel() keeps
// that true.
std::function<void()> ScheduledTimer::wrap(std::function<void()> fn) {
    return [this, fn = std::move(fn)] {
        // Clearing id_ before fn runs makes pending() false inside the callback, so fn can re-arm
        // the slot.
        id_ = 0;
        fn();
    };
}

void ScheduledTimer::start(Timers& timers, int ms, std::function<void()> fn) {
    cancel();
    timers_ = &timers;
    id_ = timers.after(ms, wrap(std::move(fn)));
}

void ScheduledTimer::startIdle(Timers& timers, std::function<void()> fn) {
    cancel();
    timers_ = &timers;
    id_ = timers.after_idle(wrap(std::move(fn)));
}

void ScheduledTimer::cancel() {
    // A spent or never-armed slot skips after_cancel.
    if (id_ != 0 && timers_ != nullptr) timers_->after_cancel(id_);
    id_ = 0;
}

}  // namespace tavro
