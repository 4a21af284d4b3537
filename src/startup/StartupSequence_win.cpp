// The Windows half of start-up: COM, the process globals, the setup window as
// a modal dialog and the teardown. Linked into setup.exe only, because the
// dialog it runs (and, later, the controller behind it) belong to the program.
#include "startup/StartupSequence.h"

#include <windows.h>
#include <objbase.h>

#include "SetupResources.h"
#include "startup/LaunchOptions.h"
#include "system/Platform.h"
#include "system/ProcessGlobals.h"

namespace lm {

namespace {

constexpr int kDesignWidth = 622;
constexpr int kDesignHeight = 405;

// Stand-in for the setup window's controller until the skinned window exists:
// a plain window of the setup window's size with one text, closable with the
// close box, Esc, Alt+F4 and WM_CLOSE.
class PlaceholderSetupWindow {
public:
    INT_PTR DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
        switch (message) {
            case WM_INITDIALOG:
                OnInitDialog(window);
                return TRUE;
            case WM_COMMAND:
                if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
                    EndDialog(window, 0);
                    return TRUE;
                }
                return FALSE;
            case WM_CLOSE:
                EndDialog(window, 0);
                return TRUE;
            default:
                return FALSE;
        }
    }

private:
    // The design size at the display's DPI, centred on the primary screen.
    static void OnInitDialog(HWND window) {
        HDC dc = GetDC(window);
        const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
        if (dc)
            ReleaseDC(window, dc);
        RECT frame = {0, 0, MulDiv(kDesignWidth, dpi, 96), MulDiv(kDesignHeight, dpi, 96)};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
        const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
        SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        HICON icon = LoadIconW(static_cast<HINSTANCE>(GetInstanceHandle()), MAKEINTRESOURCEW(IDI_SETUP_ICON));
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
};

// The controller reference of the main dialog procedure; null outside the dialog.
PlaceholderSetupWindow* g_controller = nullptr;

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsSetupWindowVisible() == 0) {
        // An invisible run: the window stays hidden (the shadow, once it exists, is detached here too).
        if (::IsWindowVisible(window))
            ShowWindow(window, SW_HIDE);
    }
    // (With a visible run the shadow window will follow the setup window here.)
    if (g_controller)
        return g_controller->DialogProc(window, message, wParam, lParam);
    return FALSE;
}

}  // namespace

int RunSetup(void* instance) {
    StartLog(platform::DocumentsFolder());
    OpenInfoViewIfConfigured();
    const HRESULT com = CoInitialize(nullptr);  // a failure is ignored
    SetInstanceHandle(instance);

    // Shadow support and the skinned controller arrive with the setup window.
    static PlaceholderSetupWindow controller;
    g_controller = &controller;
    DialogBoxParamW(static_cast<HINSTANCE>(instance), MAKEINTRESOURCEW(IDD_SETUP_WINDOW), nullptr,
                    MainDialogProc, 0);
    g_controller = nullptr;

    CloseInfoView();
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}

}  // namespace lm
