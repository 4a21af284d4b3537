// Helpers of the Windows UI tests: pumping messages, finding and clicking a
// message box from a driver thread, screen captures saved as build artifacts,
// the process's GDI object count, and an owner window like the setup window.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "system/WinHandles.h"
#include "ui/kit/CommonDlg_win.h"
#include "ui/kit/GdiCanvas_win.h"
#include "ui/kit/PixelBuffer.h"
#include "ui/kit/SkinMessageBox_win.h"
#include "ui/kit/WndShadow_win.h"

namespace lm::test {

// Processes this thread's messages for `ms` milliseconds, or until `done`;
// keys for a dialog pass its dialog manager first, as in its own loop.
void PumpMessagesFor(int ms);
bool PumpUntil(const std::function<bool()>& done, int timeoutMs);

// The first visible message box on `thread` other than `except`, once it has
// painted; waits up to 10 s (null when none came).
HWND WaitForBox(DWORD thread, HWND except = nullptr);
SkinMessageBox* BoxOf(HWND box);
// Waits up to 10 s until the box has put `paints` more whole pictures on the
// screen (two: one begun before the call may have shown an older state).
bool WaitForBoxPaints(HWND box, unsigned paints);
// A left click at a client point of `window`, as the mouse would post it.
void ClickAt(HWND window, int x, int y);
void ClickCentre(HWND window, const Rect& rect);
// A key press for `window`, posted to whichever of it or its children has the focus.
void PostKey(HWND window, WPARAM key, bool repeat = false);

// Runs `work` on a thread of its own, joined when the object goes.
class Driver {
public:
    explicit Driver(std::function<void()> work) : thread_(std::move(work)) {}
    ~Driver() { thread_.join(); }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

private:
    std::thread thread_;
};

// The screen's pixels in `area` (0x00RRGGBB), and writing them as a BMP file
// under the build tree's artifacts folder (artifacts/ui/<name>.bmp).
PixelBuffer CaptureScreen(const RECT& area);
// Pixels in `area` darker than a mid grey (text on the pages' light ground).
int CountDark(const PixelBuffer& shot, const Rect& area);
bool SaveArtifact(const PixelBuffer& picture, const std::string& name);

// Live GDI objects of this process. GetGuiResources where the system counts
// them; Wine 8 only has a stub, and there the process's own GDI handle table
// is counted (Wine accepts a bare table index as a handle).
int CountGdiObjects();

// Sets the display's DPI (HKCU\Control Panel\Desktop LogPixels) for the
// object's life and then removes the value (the prefix's 96 DPI). Wine reads it
// when a process starts, so the programs started meanwhile run at that DPI:
// tests that use it run alone (RUN_SERIAL), and any other value found is one a
// killed run left behind, never put back. The fixture test ui.default-dpi
// removes such a value before the window tests of a ctest run start.
class ScopedLogPixels {
public:
    explicit ScopedLogPixels(DWORD dpi);
    ~ScopedLogPixels();
    ScopedLogPixels(const ScopedLogPixels&) = delete;
    ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;
    bool Ok() const { return ok_; }

private:
    ScopedRegHandle key_;
    bool ok_ = false;
};

// The shadow support of the process, set up once; the first call's answer.
bool EnsureShadowSupport();

// A stand-in for the setup window (dialog 130, 622 x 405 design pixels,
// centred, with its drop shadow): the welcome background, the product
// picture and the logo. Modeless: the test's message pumping drives it.
class OwnerWindow : public CommonDlg {
public:
    OwnerWindow();
    ~OwnerWindow() override;
    HWND Open();  // creates and shows it; null on failure

    int OnInitDialog(HWND window) override;
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    CWndShadow& Shadow() { return shadow_; }

private:
    CWndShadow shadow_;
    OffscreenCanvas canvas_;
};

}  // namespace lm::test
