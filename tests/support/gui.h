// What the GUI tests share: one Tk toolkit per test process, made on first
// use, and the skip when no display is there.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ui/tktile/tkenv.h"
#include "xsession.h"

namespace tavro::testing_support {

// Tests take the keyboard focus by force, so each test process gets an X
// server of its own: on a display shared with tests running beside it, the
// focus could be taken away between a test's focus and its key. Started on
// first use, with DISPLAY pointed at it, and kept for the whole process, as
// Tk keeps its connection; false without a display to begin with.
inline XSession* privateSession() {
    static const std::unique_ptr<XSession> server = []() -> std::unique_ptr<XSession> {
        if (!tktile::Interp::displayAvailable()) return nullptr;
        auto x = std::make_unique<XSession>();
        if (x->ok()) setenv("DISPLAY", x->display().c_str(), 1);
        return x;
    }();
    return server.get();
}
inline bool usePrivateDisplay() { return privateSession() != nullptr; }

// A window manager on the private display, for tests of how windows stack
// as a player's desktop stacks them; it stays for the rest of the process.
inline bool privateWindowManager() {
    XSession* x = privateSession();
    return x != nullptr && x->ok() && x->startWindowManager();
}

// The process's toolkit, on the private display; null without a display.
inline tktile::Toolkit* guiToolkit() {
    static const bool shown = usePrivateDisplay();
    static std::unique_ptr<tktile::Toolkit> toolkit =
        shown ? std::make_unique<tktile::Toolkit>("Tavro") : nullptr;
    return toolkit.get();
}

// Runs the event loop until the condition holds or the time is up. The
// default deadline only ends a test that would otherwise hang: a busy
// machine can take seconds to map a window.
template <class Cond>
bool pumpUntil(tktile::Toolkit& tk, Cond cond, double seconds = 30.0) {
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
