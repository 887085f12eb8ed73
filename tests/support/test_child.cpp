// The child process of the end-to-end tests: a child that ends, by itself or
// killed from outside as a crash ends it, reads as not running at once, and
// its status is kept for wait(); a child still there at the end is killed.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <utility>

#include "tempdir.h"
#include "xsession.h"

namespace tavro {
namespace {

using testing_support::Child;
using testing_support::TempDir;

// Whether a process of the id is there, ended and not yet reaped included.
bool exists(int pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

TEST(ChildProcess, EndingByItselfOrKilledFromOutsideIsSeenAndItsStatusKept) {
    struct Case {
        const char* script;
        int kill_with;  // sent from outside, as a crash ends the program; 0 for none
        int status;
    };
    for (const Case c : {Case{"exit 3", 0, 3}, Case{"exec sleep 600", SIGKILL, 128 + SIGKILL},
                         Case{"exec sleep 600", SIGTERM, 128 + SIGTERM}}) {
        SCOPED_TRACE(c.script);
        TempDir home;
        Child child({"/bin/sh", "-c", c.script}, {}, home / "out.txt", home / "err.txt");
        ASSERT_TRUE(child.started());
        if (c.kill_with != 0) {
            ASSERT_TRUE(child.running());
            ASSERT_EQ(::kill(child.pid(), c.kill_with), 0);
        }
        // The loops of the tests that wait for the program or for its end.
        EXPECT_TRUE(testing_support::waitUntil([&] { return !child.running(); }, 10.0))
            << "an ended child still reads as running";
        EXPECT_FALSE(child.running());
        EXPECT_FALSE(exists(child.pid())) << "it was reaped";
        // The status was kept when it was reaped: wait() gives it, again and again.
        EXPECT_EQ(child.wait(0), c.status);
        EXPECT_EQ(child.wait(5), c.status);
        EXPECT_FALSE(child.signal(SIGTERM)) << "nothing is sent to an id that may be another's now";
    }
}

TEST(ChildProcess, OneThatDoesNotEndInTimeOrIsLeftIsKilled) {
    TempDir home;
    int pid = 0;
    {
        Child child({"/bin/sh", "-c", "exec sleep 600"}, {}, home / "out.txt", home / "err.txt");
        ASSERT_TRUE(child.started());
        pid = child.pid();
        EXPECT_EQ(child.wait(0.2), -1000);
        EXPECT_FALSE(child.running());
        EXPECT_FALSE(exists(pid)) << "killed and reaped";
        EXPECT_EQ(child.wait(0), -1000);
    }
    {
        Child child({"/bin/sh", "-c", "exec sleep 600"}, {}, home / "out.txt", home / "err.txt");
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.signal(0));
        pid = child.pid();
    }
    EXPECT_FALSE(exists(pid)) << "a child left running ends with its test";
}

// The waits for the program's windows end as soon as the program under
// test (the last child started on the display) has ended, and say so with
// its exit status: a program that crashes at start fails its test at once
// instead of after every wait has run to its limit.
TEST(ChildProcess, WaitsForAnEndedProgramsWindowsEndAndSaySo) {
    testing_support::XSession x;
    if (!x.ok()) GTEST_SKIP() << "Xvfb could not be started";
    TempDir home;
    Child program({"/bin/sh", "-c", "exit 7"}, {"DISPLAY=" + x.display()}, home / "out.txt", home / "err.txt");
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(testing_support::waitUntil([&] { return !program.running(); }));
    // LIMIT is far longer than any of the waits takes once it sees the end;
    // one that says so but waits on runs to it, and the BOUND fails it.
    constexpr double LIMIT = 60;
    constexpr double BOUND = 10;
    const unsigned long no_window = 1;  // an id the server never gave out
    const std::pair<const char*, std::function<bool()>> waits[] = {
        {"a window", [&] { return x.waitForWindow("^Never shown$", LIMIT) == 0; }},
        {"an answer", [&] { return !x.handled(no_window, LIMIT); }},
        {"a still picture", [&] { return !x.stillShot(no_window, "", home / "shot.png", nullptr, LIMIT); }},
        {"the table", [&] { return x.stillTable(no_window, home / "table.png", LIMIT).width == 0; }},
        {"a menu", [&] { return x.waitForMenu(LIMIT) == 0; }},
    };
    for (const auto& [what, failed] : waits) {
        SCOPED_TRACE(what);
        ::testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(failed());
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_LT(took, BOUND) << "the wait went on after the program's end";
        EXPECT_NE(said.find("the program under test (pid " + std::to_string(program.pid()) +
                            ") ended with exit status 7"),
                  std::string::npos)
            << said;
    }
}

}  // namespace
}  // namespace tavro
