// The Windows half of start-up: COM, the process globals, the shadow support,
// the setup window as a modal dialog and the teardown. Linked into setup.exe only, because the
// dialog it runs (and, later, the controller behind it) belong to the program.
#include "startup/StartupSequence.h"

#include <windows.h>
#include <objbase.h>

#include "SetupResources.h"
#include "SkinBitmaps.h"
#include "startup/LaunchOptions.h"
#include "system/Platform.h"
#include "system/ProcessGlobals.h"
#include "system/WinHandles.h"
#include "ui/kit/BMData_win.h"
#include "ui/kit/CommonDlg_win.h"
#include "ui/kit/GdiCanvas_win.h"
#include "ui/kit/WndShadow_win.h"

namespace lm {

namespace {

constexpr int kDesignWidth = 622;
constexpr int kDesignHeight = 405;
constexpr wchar_t kTitle[] = L"Lumetra PC";

// Stand-in for the setup window until the skinned window exists: dialog 130
// at the design size (scaled to the display), centred, with the drop shadow,
// the logo and one line of text; closable with Esc, Enter, Alt+F4 and WM_CLOSE.
class PlaceholderSetupWindow : public CommonDlg {
public:
    PlaceholderSetupWindow() {
        scaleFlag_ = 1;
        designWidth_ = kDesignWidth;
        designHeight_ = kDesignHeight;
    }

    int OnInitDialog(HWND window) override {
        CommonDlg::OnInitDialog(window);
        ::SetWindowTextW(window_, kTitle);
        HICON icon =
            ::LoadIconW(static_cast<HINSTANCE>(GetInstanceHandle()), MAKEINTRESOURCEW(IDI_SETUP_ICON));
        ::SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        ::SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        logo_.Load(IDB_LOGO);
        LOGFONTW face{};
        face.lfHeight = -Scale(14);
        wcscpy_s(face.lfFaceName, L"\u5fae\u8f6f\u96c5\u9ed1");
        font_.Set(::CreateFontIndirectW(&face));
        // An invisible run keeps the window (and so its shadow) hidden.
        shadow_.ShadowCreate(window_, IsSetupWindowVisible() != 0);
        return 1;
    }

    int OnMessage(UINT message, WPARAM, LPARAM) override { return message == WM_ERASEBKGND ? 1 : 0; }

    void OnPaint() override {
        ScopedWindowDC dc(window_);
        RECT client{};
        ::GetClientRect(window_, &client);
        if (!dc || !canvas_.Prepare(dc.Get(), client.right, client.bottom))
            return;
        FillSolid(canvas_.Dc(), &client, 0xFFFFFF);
        canvas_.Load(logo_.Pixels(), 0, 0);
        ::SetBkMode(canvas_.Dc(), TRANSPARENT);
        ::SetTextColor(canvas_.Dc(), 0x373737);
        ScopedSelectObject font(canvas_.Dc(), font_.Get());
        ::DrawTextW(canvas_.Dc(), L"Lumetra PC Setup is getting ready.", -1, &client,
                    DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        font.Restore();
        canvas_.Present(dc.Get(), client);
    }

    INT_PTR DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (IsSetupWindowVisible() == 0 && ::IsWindowVisible(window))
            ::ShowWindow(window, SW_HIDE);
        return CommonDlg::DialogProc(window, message, wParam, lParam);
    }

private:
    CWndShadow shadow_;
    BMData logo_;
    ScopedFont font_;
    OffscreenCanvas canvas_;
};

}  // namespace

int RunSetup(void* instance) {
    StartLog(platform::DocumentsFolder());
    OpenInfoViewIfConfigured();
    const HRESULT com = CoInitialize(nullptr);  // a failure is ignored
    SetInstanceHandle(instance);

    CWndShadow::ShadowInitialize(static_cast<HINSTANCE>(instance));
    {
        PlaceholderSetupWindow window;  // the skinned controller arrives with the setup window
        window.RunModal(IDD_SETUP_WINDOW, nullptr);
    }

    CloseInfoView();
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}

}  // namespace lm
