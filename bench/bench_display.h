// A display for the benchmarked program: the caller's, or a private Xvfb
// (with a window manager when asked), optionally exported as DISPLAY.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "../tests/support/xsession.h"

struct BenchDisplay {
    std::unique_ptr<tavro::testing_support::XSession> own;
    std::string name;
    bool ok = true;
    explicit BenchDisplay(bool window_manager = false, bool export_display = false) {
        if (const char* d = std::getenv("DISPLAY"); d != nullptr && *d != '\0') {
            name = d;
            return;
        }
        own = std::make_unique<tavro::testing_support::XSession>();
        ok = own->ok();
        if (!ok) return;
        if (window_manager) own->startWindowManager();
        name = own->display();
        if (export_display) setenv("DISPLAY", name.c_str(), 1);
    }
};
