// Root window, bars, statistics and random source of the headless front end.
#include "frontend/headless/headless_shell.h"

#include <algorithm>
#include <stdexcept>

#include "frontend/headless/headless_loop.h"

namespace tavro {

void HeadlessRoot::wm_map(bool maximized, bool fs) {
    ++maps;
    // An iconic window stays iconic: the map is counted but nothing else changes.
    if (state == "iconic") return;
    mapped = true;
    state = maximized ? "zoomed" : "normal";
    fullscreen = fs;
}

void HeadlessRoot::update() {
    ++updates;
    // update drains idle callbacks and timers already due without moving the clock.
    loop_.runPending();
}

void HeadlessRoot::mainloop() {
    ++mainloops;
    // The flag is reset so that a later mainloop runs again after an earlier quit.
    quit_requested_ = false;
    if (on_mainloop) on_mainloop();
    for (std::size_t rounds = 0; !quit_requested_; ++rounds) {
        // The round cap stops a loop that never quits while callbacks keep rescheduling.
        if (rounds > HeadlessLoop::kMaxCallbacksPerRun)
            throw std::runtime_error("headless event loop: callbacks never settle");
        // Idle work goes first; otherwise the clock jumps straight to the next timer, with overdue
        // timers clamped to 0.
        if (loop_.pendingIdle() > 0) {
            loop_.runPending();
        } else if (loop_.pendingTimers() > 0) {
            loop_.advance(std::max(0.0, loop_.nextDue()));
        } else {
            // With nothing pending and no quit, the loop throws rather than hangs.
            throw std::runtime_error("headless event loop: nothing left to do and no quit");
        }
    }
}

void HeadlessRoot::sleep(double seconds) {
    // Each sleep is recorded and moves the virtual clock without running timers.
    sleeps.push_back(seconds);
    loop_.sleep(seconds);
}

void HeadlessMenubar::call(const std::string& name) {
    commands.push_back(name);
    // The command is recorded even when no action is bound, and an empty action is not called.
    if (const auto it = actions.find(name); it != actions.end() && it->second) it->second();
}

void HeadlessStatusbar::configLabel(const std::string& field, const std::string& text, const std::string& fg) {
    // Later calls replace a field's text and colour.
    fields[field] = text;
    colors[field] = fg;
}

std::optional<std::pair<int, int>> HeadlessStatistics::updateStats(const std::optional<std::string>& player,
                                                                   Game& game, int status) {
    updates.push_back({player, &game, status});
    // Each update is recorded and answered with the preset top_ranks.
    return top_ranks;
}

std::pair<int, int> HeadlessStatistics::getStats(const std::string& player, int gameid) {
    const auto it = counts.find({player, gameid});
    // An unknown player and game pair reports {0, 0}.
    return it == counts.end() ? std::pair<int, int>{0, 0} : it->second;
}

std::uint64_t HeadlessRandom::drawBelow(std::uint64_t count) {
    calls.push_back(count);
    // Scripted values are used first, and `calls` records every requested count. A scripted value
    // at or above `count` throws instead of being returned.
    if (!script.empty()) {
        const std::uint64_t v = script.front();
        script.pop_front();
        if (v >= count) throw std::out_of_range("randint: scripted value outside the range");
        return v;
    }
    // Once the script is used up, draws come from the MTRandom generator.
    return MTRandom::drawBelow(count);
}

}  // namespace tavro
