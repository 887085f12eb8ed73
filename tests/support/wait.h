// Waiting in a test for a state instead of for a time: the condition is
// asked again every 20 ms until it holds; the time only ends a test that
// would otherwise hang, so it is generous (a busy machine is slow, never
// wrong).
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace tavro::testing_support {

inline bool waitUntil(const std::function<bool()>& cond, double seconds = 30.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace tavro::testing_support
