// Win32 traits for ScopedHandle and the owner types every subsystem uses:
// kernel objects, registry keys, loaded modules, find handles (Win32 and C run
// time), security identifiers, GDI objects and device contexts, and the two
// scoped guards GDI painting needs (a window's DC, an object selected into a
// DC). Windows build only.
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

// Memory device contexts from CreateCompatibleDC (not a window's DC: see ScopedWindowDC).
struct MemoryDC {
    using Type = HDC;
    static Type Invalid() { return nullptr; }
    static bool IsValid(Type value) { return value != nullptr; }
    static void Close(Type value) {
        KeepingLastError([value] { DeleteDC(value); });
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
using ScopedRegion = ScopedGdiObject<HRGN>;
using ScopedMemoryDC = ScopedHandle<win_traits::MemoryDC>;

// A window's device context (GetDC(window); the screen's for a null window),
// released with ReleaseDC on the same window.
class ScopedWindowDC {
public:
    explicit ScopedWindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ScopedWindowDC() {
        if (dc_)
            win_traits::KeepingLastError([this] { ReleaseDC(window_, dc_); });
    }
    ScopedWindowDC(const ScopedWindowDC&) = delete;
    ScopedWindowDC& operator=(const ScopedWindowDC&) = delete;

    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a DC and puts the previous one back when it goes.
// Declare it after the owner of the object, so the object is deselected
// before it is deleted (a selected object cannot be deleted).
class ScopedSelectObject {
public:
    ScopedSelectObject() = default;
    ScopedSelectObject(HDC dc, HGDIOBJ object) { Select(dc, object); }
    ~ScopedSelectObject() { Restore(); }
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;

    // Restores an earlier selection first; a null object or DC selects nothing.
    void Select(HDC dc, HGDIOBJ object) {
        Restore();
        if (dc && object) {
            dc_ = dc;
            previous_ = SelectObject(dc, object);
        }
    }
    void Restore() {
        if (dc_ && previous_)
            SelectObject(dc_, previous_);
        dc_ = nullptr;
        previous_ = nullptr;
    }

private:
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace lm
