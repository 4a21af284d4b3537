// Win32 traits for ScopedHandle and the owner types every subsystem uses:
// kernel objects, registry keys, loaded modules, find handles (Win32 and C run
// time), security identifiers and GDI objects. Windows build only.
//
// Every Close keeps the thread's last-error value, so releasing a handle on a
// failure path never hides the error a caller is about to log.
#pragma once

#include <windows.h>

#include <cstdint>
#include <io.h>

#include "system/ScopedHandle.h"

namespace lm {

namespace win_traits {

// Calls `release` and restores GetLastError() afterwards.
template <typename F>
inline void KeepingLastError(F release) {
    DWORD error = GetLastError();
    release();
    SetLastError(error);
}

// Kernel objects: processes, threads, tokens, events, mappings, files. Both
// null and INVALID_HANDLE_VALUE mean "none" (different calls use either).
struct Kernel {
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type value) { return value != nullptr && value != INVALID_HANDLE_VALUE; }
    static void Close(Type value) {
        KeepingLastError([value] { CloseHandle(value); });
    }
};

struct RegKey {
    using Type = HKEY;
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type value) { return value != nullptr; }
    static void Close(Type value) {
        KeepingLastError([value] { RegCloseKey(value); });
    }
};

struct Module {
    using Type = HMODULE;
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type value) { return value != nullptr; }
    static void Close(Type value) {
        KeepingLastError([value] { FreeLibrary(value); });
    }
};

// FindFirstFileW handles.
struct FindFile {
    using Type = HANDLE;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Type value) { return value != INVALID_HANDLE_VALUE && value != nullptr; }
    static void Close(Type value) {
        KeepingLastError([value] { FindClose(value); });
    }
};

// The C run time's _wfindfirst handles.
struct CrtFind {
    using Type = intptr_t;
    static Type Invalid() { return -1; }
    static bool IsValid(Type value) { return value != -1; }
    static void Close(Type value) {
        KeepingLastError([value] { _findclose(value); });
    }
};

// SIDs from AllocateAndInitializeSid.
struct Sid {
    using Type = PSID;
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type value) { return value != nullptr; }
    static void Close(Type value) {
        KeepingLastError([value] { FreeSid(value); });
    }
};

// GDI objects (bitmaps, fonts, brushes, pens, regions). The object must not be
// selected into a device context when the owner releases it.
template <typename T>
struct Gdi {
    using Type = T;
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type value) { return value != nullptr; }
    static void Close(Type value) {
        KeepingLastError([value] { DeleteObject(value); });
    }
};

}  // namespace win_traits

using ScopedKernelHandle = ScopedHandle<win_traits::Kernel>;
using ScopedRegHandle = ScopedHandle<win_traits::RegKey>;
using ScopedModule = ScopedHandle<win_traits::Module>;
using ScopedFindFile = ScopedHandle<win_traits::FindFile>;
using ScopedCrtFind = ScopedHandle<win_traits::CrtFind>;
using ScopedSid = ScopedHandle<win_traits::Sid>;
template <typename T>
using ScopedGdiObject = ScopedHandle<win_traits::Gdi<T>>;
using ScopedBitmap = ScopedGdiObject<HBITMAP>;
using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedBrush = ScopedGdiObject<HBRUSH>;

}  // namespace lm
