/*
 * Starts programs for the desktop user. RunAsShellUser takes the plain shell path unless the
 * system is Vista or later and the process has administrator rights; then it passes the token from
 * GetShellUserToken to CreateProcessWithTokenW. When the export or the token is missing it answers
 * false and does not fall back to the shell, since that would start the program elevated.
 */
#include "system/ProcessHelpers.h"

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "system/DllSearch.h"

namespace lm {

namespace {

using CreateProcessWithTokenWFn = BOOL(WINAPI*)(HANDLE, DWORD, LPCWSTR, LPWSTR, DWORD, LPVOID, LPCWSTR,
                                                LPSTARTUPINFOW, LPPROCESS_INFORMATION);

// Looked up once: the export exists from Vista on only.
CreateProcessWithTokenWFn CreateProcessWithTokenFunction() {
    // The initializer runs once even with several threads calling. A null result is kept too, so a
    // failed lookup is not tried again.
    static const CreateProcessWithTokenWFn function = [] {
        HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
        if (!advapi)
            advapi = LoadSystemLibrary(L"advapi32.dll");  // kept loaded for the process
        return advapi ? reinterpret_cast<CreateProcessWithTokenWFn>(
                            reinterpret_cast<void*>(GetProcAddress(advapi, "CreateProcessWithTokenW")))
                      : nullptr;
    }();
    return function;
}

// The pointer belongs to `text` and is good only while that string lives unchanged.
const wchar_t* OrNull(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

}  // namespace

bool IsUserAdmin() {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    ScopedSid administrators;
    // Two sub-authorities follow the NT authority, the built-in domain and the administrators
    // alias, which makes S-1-5-32-544.
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0,
                                  0, 0, 0, 0, administrators.Receive())) {
        return false;
    }
    BOOL member = FALSE;
    // A null token means the caller's own. Only an enabled group counts, so an administrator
    // running without elevation under UAC gets false.
    if (!CheckTokenMembership(nullptr, administrators.Get(), &member))
        return false;
    return member != FALSE;
}

bool IsVistaOrLater() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    OSVERSIONINFOEXW extended{};
    // The size field tells the call which structure it was given, so it must be set beforehand.
    extended.dwOSVersionInfoSize = sizeof(extended);
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&extended)))
        return extended.dwMajorVersion >= 6;
    OSVERSIONINFOW basic{};
    basic.dwOSVersionInfoSize = sizeof(basic);
    if (GetVersionExW(&basic))
        return basic.dwMajorVersion >= 6;
#pragma GCC diagnostic pop
    // An unknown version counts as older than Vista, which sends RunAsShellUser down the shell
    // path.
    return false;
}

ScopedKernelHandle GetShellUserToken() {
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (!taskbar)
        return {};
    DWORD processId = 0;
    GetWindowThreadProcessId(taskbar, &processId);
    // The taskbar window can vanish between the two calls; the id then stays 0.
    if (processId == 0)
        return {};
    ScopedKernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
    if (!process)
        return {};
    ScopedKernelHandle token;
    if (!OpenProcessToken(process.Get(), TOKEN_DUPLICATE, token.Receive()))
        return {};
    ScopedKernelHandle primary;
    // The copy has to be a primary token, the kind a new process can be created with.
    if (!DuplicateTokenEx(token.Get(), TOKEN_ALL_ACCESS, nullptr, SecurityImpersonation, TokenPrimary,
                          primary.Receive())) {
        return {};
    }
    return primary;
}

bool RunAsShellUser(const std::wstring& program, const std::wstring& parameters, const std::wstring& folder,
                    int showCommand) {
    if (!IsVistaOrLater() || !IsUserAdmin()) {
        HINSTANCE result =
            ShellExecuteW(nullptr, L"open", OrNull(program), OrNull(parameters), OrNull(folder), showCommand);
        // The result is no real handle: values up to 32 are error codes.
        return reinterpret_cast<INT_PTR>(result) > 32;
    }
    CreateProcessWithTokenWFn createWithToken = CreateProcessWithTokenFunction();
    if (!createWithToken)
        return false;
    ScopedKernelHandle token = GetShellUserToken();
    if (!token)
        return false;
    // The command line must be writable.
    std::vector<wchar_t> commandLine(parameters.begin(), parameters.end());
    // The copied range has no terminator of its own.
    commandLine.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!createWithToken(token.Get(), LOGON_WITH_PROFILE, OrNull(program),
                         parameters.empty() ? nullptr : commandLine.data(), NORMAL_PRIORITY_CLASS, nullptr,
                         OrNull(folder), &startup, &info)) {
        return false;
    }
    // Both handles belong to the caller now; closing them does not end the started program.
    ScopedKernelHandle process(info.hProcess);
    ScopedKernelHandle thread(info.hThread);
    return true;
}

}  // namespace lm
