// One setup per session, under Wine: a second setup.exe started while the
// first shows its window ends at once (exit code 3) and brings the first
// window to the front. The first waits on its welcome page (a long countdown),
// so neither downloads anything.
#include <gtest/gtest.h>

#include <windows.h>

#include "SetupProcess.h"
#include "startup/StartupSequence.h"
#include "support/TestSupport.h"

namespace lm {
namespace {

TEST(SingleSetupTest, SecondSetupBringsTheFirstWindowToTheFrontAndEnds) {
    test::ScopedEnv countdown("LUMETRA_SEAM_COUNTDOWN", "600");  // the first stays on its welcome page
    test::SetupProcess first("");
    ASSERT_NE(first.Window(), nullptr);
    // Something else in front first: the test's own window.
    HWND other = CreateWindowExW(0, L"STATIC", L"in front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);

    test::SetupProcess second("", {}, 0);  // no window of its own to wait for
    ASSERT_NE(second.ProcessId(), 0u) << GetLastError();
    DWORD exitCode = 0;
    ASSERT_TRUE(second.WaitForExit(20000, &exitCode));
    EXPECT_EQ(exitCode, static_cast<DWORD>(kExitAlreadyRunning));
    EXPECT_EQ(GetForegroundWindow(), first.Window());
    EXPECT_FALSE(first.WaitForExit(0));  // the first runs on

    DestroyWindow(other);
}

}  // namespace
}  // namespace lm
