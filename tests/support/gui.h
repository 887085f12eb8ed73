// What the GUI tests share: one Tk toolkit per test process, made on first
// use, and the skip when no display is there.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ui/tktile/tkenv.h"

namespace tavro::testing_support {

// The process's toolkit; null without a display.
inline tktile::Toolkit* guiToolkit() {
    static std::unique_ptr<tktile::Toolkit> toolkit = []() -> std::unique_ptr<tktile::Toolkit> {
        if (!tktile::Interp::displayAvailable()) return nullptr;
        return std::make_unique<tktile::Toolkit>("Tavro");
    }();
    return toolkit.get();
}

// Runs the event loop until the condition holds or the time is up.
template <class Cond>
bool pumpUntil(tktile::Toolkit& tk, Cond cond, double seconds = 5.0) {
    const double end = tk.timers.now() + seconds;
    while (!cond()) {
        if (tk.timers.now() > end) return false;
        if (!tk.tk.doOneEvent(false)) tk.timers.sleep(0.002);
    }
    return true;
}

}  // namespace tavro::testing_support

#define TAVRO_REQUIRE_DISPLAY()                                                   \
    do {                                                                          \
        if (::tavro::testing_support::guiToolkit() == nullptr)                    \
            GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";    \
    } while (0)
