// The Tk front ends' Tcl notifier: the event loop's thread waits in poll()
// itself, so that an idle program's timers wake one thread, not two.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "../support/gui.h"

namespace tavro {
namespace {

std::size_t threadCount() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Blocking waits find timers, the X connection and a pipe's channel, and no
// thread is started for them.
TEST(TkNotifier, WaitsForTimersWindowsAndChannelsOnItsOwnThread) {
    const std::size_t before = threadCount();
    TAVRO_REQUIRE_DISPLAY();
    auto& tk = *testing_support::guiToolkit();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto runUntil = [&](const char* var) {
        tk.tk.call({"set", var, 0});
        while (tk.tk.str({"set", var}) == "0" && std::chrono::steady_clock::now() < deadline) tk.tk.doOneEvent(true);
        return tk.tk.str({"set", var}) == "1";
    };
    // A timer.
    tk.tk.call({"after", 30, "set ::timer_fired 1"});
    EXPECT_TRUE(runUntil("::timer_fired"));
    // A window mapped: its Map event comes through the X connection.
    tk.tk.call({"toplevel", ".notifier"});
    tk.tk.call({"bind", ".notifier", "<Map>", "set ::mapped 1"});
    EXPECT_TRUE(runUntil("::mapped"));
    // A channel that becomes readable while the loop waits.
    tk.tk.call({"eval", "lassign [chan pipe] ::pr ::pw; fconfigure $::pr -blocking 0; "
                        "fileevent $::pr readable {read $::pr; set ::readable 1}; "
                        "after 50 {puts -nonewline $::pw x; flush $::pw}"});
    EXPECT_TRUE(runUntil("::readable"));
    tk.tk.call({"eval", "close $::pr; close $::pw; destroy .notifier"});
    EXPECT_EQ(threadCount(), before);
}

}  // namespace
}  // namespace tavro
