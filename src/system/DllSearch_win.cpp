/*
 * Limits DLL loading to the system folder, for the whole process and for single libraries loaded
 * by full path. Both functions look for SetDefaultDllDirectories at run time, since its presence
 * decides which search flags the system accepts.
 */
#include "system/DllSearch.h"

#include <string>

namespace lm {

namespace {

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

// The search flags exist only where SetDefaultDllDirectories does: elsewhere
// LoadLibraryExW refuses them with ERROR_INVALID_PARAMETER.
bool HasSearchFlags() {
    static const bool has =
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories") != nullptr;
    return has;
}

}  // namespace

bool RestrictDllSearchToSystem() {
    auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    // A failing call falls through to the weaker step below, just as a missing function does.
    if (setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
        return true;
    SetDllDirectoryW(L"");
    return false;
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // When the buffer is too small the result is the size needed, not a length written, so it must
    // not be used as one.
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    std::wstring path(folder, length);
    path += L'\\';
    path += name;
    return LoadLibraryExW(path.c_str(), nullptr, HasSearchFlags() ? LOAD_LIBRARY_SEARCH_SYSTEM32 : 0);
}

}  // namespace lm
