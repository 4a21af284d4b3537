// One setup per session, under Wine: a second setup.exe started while the
// first shows its window ends at once (exit code 3) and brings the first
// window to the front. The first waits on its welcome page (a long countdown),
// so neither downloads anything.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "startup/StartupSequence.h"
#include "support/TestSupport.h"
#include "system/WinHandles.h"

namespace lm {
namespace {

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindSetupWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    if (owner == search->processId && IsWindowVisible(window) &&
        lstrcmpW(text, L"Lumetra PC Installer") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

ScopedKernelHandle StartSetup(DWORD* processId) {
    std::wstring exe = test::FromHostPath(LUMETRA_SETUP_EXE);
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return ScopedKernelHandle();
    CloseHandle(info.hThread);
    *processId = info.dwProcessId;
    return ScopedKernelHandle(info.hProcess);
}

TEST(SingleSetupTest, SecondSetupBringsTheFirstWindowToTheFrontAndEnds) {
    test::ScopedEnv countdown("LUMETRA_SEAM_COUNTDOWN", "600");  // the first stays on its welcome page
    DWORD firstId = 0;
    ScopedKernelHandle first = StartSetup(&firstId);
    ASSERT_TRUE(first) << GetLastError();
    Search search{firstId, nullptr};
    for (int step = 0; step < 300 && !search.found; ++step) {
        Sleep(100);
        EnumWindows(FindSetupWindow, reinterpret_cast<LPARAM>(&search));
    }
    ASSERT_NE(search.found, nullptr);
    // Something else in front first: the test's own window.
    HWND other = CreateWindowExW(0, L"STATIC", L"in front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);

    DWORD secondId = 0;
    ScopedKernelHandle second = StartSetup(&secondId);
    ASSERT_TRUE(second);
    ASSERT_EQ(WaitForSingleObject(second.Get(), 20000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeProcess(second.Get(), &exitCode);
    EXPECT_EQ(exitCode, static_cast<DWORD>(kExitAlreadyRunning));
    EXPECT_EQ(GetForegroundWindow(), search.found);
    EXPECT_EQ(WaitForSingleObject(first.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));  // the first runs on

    DestroyWindow(other);
    TerminateProcess(first.Get(), 1);
    WaitForSingleObject(first.Get(), 10000);
}

}  // namespace
}  // namespace lm
