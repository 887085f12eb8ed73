// What the GUI tests share: one Tk toolkit per test process, made on first
// use, and the skip when no display is there.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ui/tktile/tkenv.h"
#include "xsession.h"

namespace tavro::testing_support {

// The process's toolkit; null without a display. Tests take the keyboard
// focus by force, so each test process gets an X server of its own: on a
// display shared with tests running beside it, the focus could be taken away
// between a test's focus and its key.
inline tktile::Toolkit* guiToolkit() {
    struct Gui {
        std::unique_ptr<XSession> server;  // outlives the toolkit on it
        std::unique_ptr<tktile::Toolkit> toolkit;
    };
    static Gui gui = [] {
        Gui g;
        if (!tktile::Interp::displayAvailable()) return g;
        g.server = std::make_unique<XSession>();
        if (g.server->ok()) setenv("DISPLAY", g.server->display().c_str(), 1);
        g.toolkit = std::make_unique<tktile::Toolkit>("Tavro");
        return g;
    }();
    return gui.toolkit.get();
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
