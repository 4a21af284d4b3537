// setup.exe started by a Windows UI test: with a scene of the test seam
// (LUMETRA_SEAM_SCENE) or plain, its window found, pictures of it taken from
// the screen, and the process ended with the object.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "system/WinHandles.h"
#include "ui/kit/PixelBuffer.h"

namespace lm::test {

class SetupProcess {
public:
    // Starts setup.exe (the build's, or `exe`) with LUMETRA_SEAM_SCENE=`scene`
    // (none when empty) and waits up to `windowWaitMs` for its window
    // ("Lumetra PC Installer") to show, or for the process to end.
    explicit SetupProcess(const std::string& scene, const std::wstring& exe = {}, int windowWaitMs = 30000);
    ~SetupProcess();  // ends the process when it still runs
    SetupProcess(const SetupProcess&) = delete;
    SetupProcess& operator=(const SetupProcess&) = delete;

    HWND Window() const { return window_; }
    DWORD ProcessId() const { return processId_; }
    // True when the process ended within `timeoutMs`; its exit code in `exitCode`.
    bool WaitForExit(int timeoutMs, DWORD* exitCode = nullptr) const;
    // A visible top-level window of the process with this caption; null when
    // none shows within `timeoutMs`.
    HWND FindWindowTitled(const std::wstring& caption, int timeoutMs) const;

    // The window's picture from the screen.
    PixelBuffer Capture() const;
    // Takes pictures until `ready` accepts one (at most `timeoutMs`); the last one.
    PixelBuffer CaptureWhen(const std::function<bool(const PixelBuffer&)>& ready, int timeoutMs) const;

private:
    ScopedKernelHandle process_;
    DWORD processId_ = 0;
    HWND window_ = nullptr;
};

// A picture of any window from the screen.
PixelBuffer CaptureWindow(HWND window);

}  // namespace lm::test
