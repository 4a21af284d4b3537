#include "startup/SingleSetup.h"

#include <windows.h>

#include <utility>

namespace lm {

bool SingleSetup::Claim() {
    ScopedKernelHandle mutex(CreateMutexW(nullptr, FALSE, kSingleSetupMutex));
    const DWORD error = GetLastError();
    if (!mutex || error == ERROR_ALREADY_EXISTS)
        return false;
    mutex_ = std::move(mutex);
    return true;
}

namespace {

struct Search {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK FindSetupWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    wchar_t className[16] = {};
    wchar_t text[256] = {};
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() || !IsWindowVisible(window))
        return TRUE;
    GetClassNameW(window, className, 16);
    GetWindowTextW(window, text, 256);
    if (lstrcmpW(className, L"#32770") == 0 && lstrcmpW(text, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool ActivateRunningSetup(const std::wstring& title) {
    Search search{title.c_str(), nullptr};
    EnumWindows(FindSetupWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return false;
    if (IsIconic(search.found))
        ShowWindow(search.found, SW_RESTORE);
    // The user has just started this process: it may hand the foreground on.
    SetForegroundWindow(search.found);
    return true;
}

}  // namespace lm
