/*
 * Asks Windows for its version and processor type, anew on each call. GetNtVersion takes ntdll's
 * numbers and falls back to GetVersionExW; IsWin7OrLater asks the workstation information first
 * and then those two in the same order.
 */
#include "system/SystemFacts.h"

#include <windows.h>
#include <lm.h>

#include "system/Log.h"

namespace lm {

namespace {

using RtlGetNtVersionNumbersFn = void(WINAPI*)(DWORD*, DWORD*, DWORD*);

bool NtdllVersion(NtVersion& out) {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");  // in every process
    if (!ntdll)
        return false;
    auto fn = reinterpret_cast<RtlGetNtVersionNumbersFn>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetNtVersionNumbers")));
    DWORD major = 0, minor = 0, build = 0;
    if (fn)
        fn(&major, &minor, &build);
    // Written even when the function is missing, then with zeros, so callers must go by the
    // result.
    out = NtVersion{major, minor, build};
    return fn != nullptr && major != 0;
}

NtVersion VersionInfo() {
    OSVERSIONINFOW info{};
    // GetVersionExW fails unless the size is set first. Since Windows 8.1 its answer also depends
    // on the program's manifest, so it is the last resort.
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&info);
#pragma GCC diagnostic pop
    return NtVersion{info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

}  // namespace

NtVersion GetNtVersion() {
    NtVersion version;
    if (NtdllVersion(version))
        return version;
    return VersionInfo();
}

bool IsSystem64() {
    SYSTEM_INFO info{};
    using NativeInfoFn = void(WINAPI*)(LPSYSTEM_INFO);
    auto native = reinterpret_cast<NativeInfoFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetNativeSystemInfo")));
    // In a 32-bit process on 64-bit Windows GetSystemInfo describes the emulated x86 processor;
    // the native call names the real one.
    if (native) {
        native(&info);
    } else {
        GetSystemInfo(&info);
    }
    return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
           info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_IA64;
}

bool IsWin7OrLater() {
    uint32_t major = 0, minor = 0;
    WKSTA_INFO_100* info = nullptr;
    if (NetWkstaGetInfo(nullptr, 100, reinterpret_cast<LPBYTE*>(&info)) == NERR_Success && info) {
        major = info->wki100_ver_major;
        minor = info->wki100_ver_minor;
        // The call allocated the buffer and the caller must free it, so both numbers are copied
        // out first.
        NetApiBufferFree(info);
        WriteLog("Window Version : %d,%d", static_cast<int>(major), static_cast<int>(minor));
    } else if (NtVersion version; NtdllVersion(version)) {
        major = version.major;
        minor = version.minor;
        WriteLog("Window Version : %d,%d", static_cast<int>(major), static_cast<int>(minor));
    } else {
        NtVersion fallback = VersionInfo();
        major = fallback.major;
        minor = fallback.minor;
    }
    return IsWin7OrLaterVersion(major, minor);
}

}  // namespace lm
