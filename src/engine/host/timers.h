// Time as the engine sees it: the clock, one-shot timers and idle callbacks
// of the event loop. Every callback runs on the event thread.
#pragma once

#include <cstdint>
#include <functional>

namespace tavro {

using TimerId = std::uint64_t;  // 0 is "no timer"

class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock seconds since the epoch, with a fraction.
    virtual double now() const = 0;
    // Waits for the time without handling input or timers; under a window
    // system the windows stay drawn meanwhile.
    virtual void sleep(double seconds) = 0;
};

class Timers {
public:
    virtual ~Timers() = default;
    virtual TimerId after(int ms, std::function<void()> fn) = 0;
    // Runs the function at the next idle moment of the event loop.
    virtual TimerId after_idle(std::function<void()> fn) = 0;
    // Cancels a pending timer; 0, an unknown id and a timer that already ran are ignored.
    virtual void after_cancel(TimerId id) = 0;
};

// At most one pending timer, cancelled when re-armed or destroyed, so a game
// field such as the play clock can never fire into a freed object.
class ScheduledTimer {
public:
    ScheduledTimer() = default;
    ScheduledTimer(const ScheduledTimer&) = delete;
    ScheduledTimer& operator=(const ScheduledTimer&) = delete;
    ~ScheduledTimer() { cancel(); }

    void start(Timers& timers, int ms, std::function<void()> fn);
    void startIdle(Timers& timers, std::function<void()> fn);
    void cancel();
    bool pending() const { return id_ != 0; }

private:
    std::function<void()> wrap(std::function<void()> fn);
    Timers* timers_ = nullptr;
    TimerId id_ = 0;
};

}  // namespace tavro
