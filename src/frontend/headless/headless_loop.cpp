// The fake event loop of the headless front end.
#include "frontend/headless/headless_loop.h"

#include <stdexcept>
#include <vector>

namespace tavro {

void HeadlessLoop::sleep(double seconds) {
    // A zero or negative sleep leaves the clock unchanged.
    if (seconds > 0) now_ += seconds;
}

TimerId HeadlessLoop::after(int ms, std::function<void()> fn) {
    const TimerId id = next_id_++;
    // Milliseconds become seconds, with negatives clamped to 0. The (due, id) key runs timers with
    // equal due times in creation order.
    timers_.emplace(Key{now_ + (ms > 0 ? ms : 0) / 1000.0, id}, std::move(fn));
    return id;
}

TimerId HeadlessLoop::after_idle(std::function<void()> fn) {
    const TimerId id = next_id_++;
    idle_.emplace(id, std::move(fn));
    return id;
}

void HeadlessLoop::after_cancel(TimerId id) {
    // Ids start at 1, so 0 never names a callback.
    if (id == 0) return;
    // Idle ids are looked up directly. Timers are keyed by due time, so they need a linear search.
    if (idle_.erase(id) > 0) return;
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->first.id == id) {
            timers_.erase(it);
            return;
        }
    }
}

std::size_t HeadlessLoop::runIdle() {
    std::vector<TimerId> queued;
    // The ids are snapshotted, so callbacks queued while this runs wait for the next call.
    for (const auto& [id, fn] : idle_) queued.push_back(id);
    std::size_t ran = 0;
    for (const TimerId id : queued) {
        auto it = idle_.find(id);
        if (it == idle_.end()) continue;  // cancelled by an earlier callback
        // Each callback is moved out and erased before it runs, so it may cancel itself or queue
        // again without touching a live entry.
        auto fn = std::move(it->second);
        idle_.erase(it);
        fn();
        ++ran;
    }
    return ran;
}

std::size_t HeadlessLoop::advance(double seconds) {
    const double target = now_ + (seconds > 0 ? seconds : 0);
    std::size_t ran = 0;
    for (;;) {
        if (ran > kMaxCallbacksPerRun) throw std::runtime_error("headless event loop: callbacks never settle");
        // Idle callbacks run before any timer, and again after each timer that queues one.
        if (!idle_.empty()) {
            ran += runIdle();
            continue;
        }
        // A timer due exactly at the target still runs.
        if (timers_.empty() || timers_.begin()->first.due > target) break;
        auto node = timers_.extract(timers_.begin());
        // The clock never moves back: an overdue timer runs at the current time.
        if (node.key().due > now_) now_ = node.key().due;
        node.mapped()();
        ++ran;
    }
    // The clock ends at the target even if no timer ran. For example, now 100 and advance(2) with
    // a timer at 100.5 runs it at 100.5 and ends at 102.
    if (target > now_) now_ = target;
    return ran;
}

double HeadlessLoop::nextDue() const {
    if (timers_.empty()) return -1;
    // An overdue timer gives zero or a negative value.
    return timers_.begin()->first.due - now_;
}

}  // namespace tavro
