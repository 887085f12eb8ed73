// A virtual clock with the timer queue and idle callbacks of a fake event
// loop: time moves only when a test advances it (or something sleeps).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <utility>

#include "engine/host/timers.h"

namespace tavro {

class HeadlessLoop : public Clock, public Timers {
public:
    explicit HeadlessLoop(double start = 1'000'000.0) : now_(start) {}

    double now() const override { return now_; }
    // Moves the time on without running anything, as a blocking sleep does.
    void sleep(double seconds) override;

    TimerId after(int ms, std::function<void()> fn) override;
    TimerId after_idle(std::function<void()> fn) override;
    void after_cancel(TimerId id) override;

    // Runs the idle callbacks, then every timer due by now + seconds in the
    // order of due time and creation, with the clock set to each one's due
    // time; callbacks they schedule run too when due in the window. Returns
    // the number of callbacks run.
    std::size_t advance(double seconds);
    // Runs what is due now: the idle callbacks and the timers already due.
    std::size_t runPending() { return advance(0); }
    // Runs the idle callbacks queued so far (not those they queue).
    std::size_t runIdle();

    std::size_t pendingTimers() const { return timers_.size(); }
    std::size_t pendingIdle() const { return idle_.size(); }
    // Seconds from now to the next timer, or a negative value when none waits.
    double nextDue() const;

    // A callback chain that keeps rescheduling itself at once is cut here.
    static constexpr std::size_t kMaxCallbacksPerRun = 1'000'000;

private:
    struct Key {
        double due;
        TimerId id;
        bool operator<(const Key& o) const { return due < o.due || (due == o.due && id < o.id); }
    };
    double now_;
    TimerId next_id_ = 1;
    std::map<Key, std::function<void()>> timers_;
    std::map<TimerId, std::function<void()>> idle_;  // ids grow, so this is queue order
};

}  // namespace tavro
