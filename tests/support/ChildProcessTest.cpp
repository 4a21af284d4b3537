// The child programs of the native tests (simulator, stand-ins) through
// ChildProcess, played here by small shell scripts.
#include <gtest/gtest.h>

#include <csignal>

#include "support/ChildProcess.h"

namespace lm::test {
namespace {

using namespace std::chrono_literals;
using Line = ChildProcess::Line;

TEST(ChildProcessTest, ReadsLinesInTurnAndStopsWhenItsStdinCloses) {
    ChildProcess child;
    ASSERT_TRUE(child.Start({"/bin/sh", "-c", "echo READY; echo 'READY 2'; cat >/dev/null; exit 3"}));
    std::string line;
    ASSERT_EQ(child.ReadLine(10s, line), Line::Read);
    EXPECT_EQ(line, "READY");
    ASSERT_EQ(child.ReadLine(10s, line), Line::Read);  // perhaps read with the first
    EXPECT_EQ(line, "READY 2");
    EXPECT_EQ(child.Stop(), 3);
    EXPECT_FALSE(child.Running());
}

// Each child's pipe ends close on exec: had the second inherited the first's
// stdin, the first would never see it close and be killed (-1).
TEST(ChildProcessTest, AnotherChildDoesNotHoldItsStdinOpen) {
    ChildProcess first;
    ChildProcess second;
    ASSERT_TRUE(first.Start({"/bin/sh", "-c", "cat >/dev/null; exit 4"}));
    ASSERT_TRUE(second.Start({"/bin/sh", "-c", "cat >/dev/null"}));
    EXPECT_EQ(first.Stop(5s), 4);
    EXPECT_EQ(second.Stop(5s), 0);
}

TEST(ChildProcessTest, SilenceEndAndFailureToStart) {
    std::string line;
    ChildProcess silent;
    ASSERT_TRUE(silent.Start({"/bin/sh", "-c", "cat >/dev/null"}));
    EXPECT_EQ(silent.ReadLine(200ms, line), Line::TimedOut);
    EXPECT_EQ(silent.Signal(SIGSTOP, 200ms), -1);  // a stopped child does not end: killed
    EXPECT_FALSE(silent.Running());

    ChildProcess ending;
    ASSERT_TRUE(ending.Start({"/bin/sh", "-c", "printf 'no line end'; exit 2"}));
    EXPECT_EQ(ending.ReadLine(10s, line), Line::Closed);
    EXPECT_EQ(line, "no line end");
    EXPECT_EQ(ending.WaitExit(10s), 2);

    ChildProcess missing;
    EXPECT_FALSE(missing.Start({"/nonexistent/program"}));
    EXPECT_EQ(missing.WaitExit(1s), -1);
}

}  // namespace
}  // namespace lm::test
