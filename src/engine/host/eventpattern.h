// Event patterns: what a canvas binding waits for, in no toolkit's notation.
#pragma once

#include <compare>

namespace tavro {

// A pointer button pressed (with modifier keys held), pressed twice or
// released, the pointer moving, entering or leaving, the window unmapped or
// resized. Each front end maps its own events to these patterns.
enum class EventKind { Press, DoublePress, Release, Motion, Enter, Leave, Unmap, Configure };

inline constexpr unsigned MOD_SHIFT = 1;
inline constexpr unsigned MOD_CONTROL = 2;

struct EventPattern {
    EventKind kind = EventKind::Press;
    int button = 0;          // 1 to 5 for the button kinds, else 0
    unsigned modifiers = 0;  // MOD_SHIFT and MOD_CONTROL

    static constexpr EventPattern press(int button, unsigned modifiers = 0) {
        return {EventKind::Press, button, modifiers};
    }
    static constexpr EventPattern doublePress(int button) { return {EventKind::DoublePress, button, 0}; }
    static constexpr EventPattern release(int button) { return {EventKind::Release, button, 0}; }
    static constexpr EventPattern motion() { return {EventKind::Motion, 0, 0}; }
    static constexpr EventPattern enter() { return {EventKind::Enter, 0, 0}; }
    static constexpr EventPattern leave() { return {EventKind::Leave, 0, 0}; }
    static constexpr EventPattern unmap() { return {EventKind::Unmap, 0, 0}; }
    static constexpr EventPattern configure() { return {EventKind::Configure, 0, 0}; }

    friend constexpr auto operator<=>(const EventPattern&, const EventPattern&) = default;
};

}  // namespace tavro
