// The child process of the end-to-end tests: a child that ends, by itself or
// killed from outside as a crash ends it, reads as not running at once, and
// its status is kept for wait(); a child still there at the end is killed.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>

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

}  // namespace
}  // namespace tavro
