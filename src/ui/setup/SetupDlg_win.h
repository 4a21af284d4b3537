// SetupDlg: the setup window (dialog 130), a borderless 622 x 405 window with
// a drop shadow that shows one page at a time: the welcome page with its
// countdown and options panel, the progress page (the ring during the
// download, the installation animation after it), the finish page and the
// failure page. It is the view of the setup controller (ISetupView): the
// controller decides, the window shows, and the window forwards its messages
// (OnInitDialog, WM_COMMAND, WM_TIMER, WM_CLOSE) to the logic behind it.
//
// Painting. Every page is composed at design size (622 x 405, or 580 high with
// the options panel open) into one off-screen picture and copied to the window
// in one go, stretched when the display has more than 96 DPI; mouse points are
// mapped back to design pixels before they reach the controls. A repaint thread
// paints every 10 ms on the progress page and every 200 ms elsewhere; the
// animation thread makes the installation animation's frames.
//
// Threads. The window, its controls and its timers belong to the window's
// thread. ShowPage, StartTimer, StopTimer and PostCommand may come from any
// thread and never wait for it (pages 1 to 3 change only drawn controls, under
// the control lock; the rest is posted). Every paint, the mouse routing and
// every change of a control hold the control lock, so a page is never drawn
// half-changed.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "controller/SetupView.h"
#include "system/WinHandles.h"
#include "ui/kit/AccessibleWindow_win.h"
#include "ui/kit/BMData_win.h"
#include "ui/kit/ButtonCtrls_win.h"
#include "ui/kit/CheckButtonCtrls_win.h"
#include "ui/kit/CommonDlg_win.h"
#include "ui/kit/ControlHost_win.h"
#include "ui/kit/GdiCanvas_win.h"
#include "ui/kit/StaticCtrl_win.h"
#include "ui/kit/SystemLook_win.h"
#include "ui/kit/WndShadow_win.h"
#include "ui/setup/InstallAnimation.h"
#include "ui/setup/KeyboardFocus.h"
#include "ui/setup/PageComposer.h"
#include "ui/setup/PageLooks.h"
#include "ui/setup/PaintLoop.h"
#include "controller/ProgressTexts.h"
#include "ui/setup/SetupLayout.h"
#include "ui/setup/SetupLogic.h"
#include "ui/setup/TaskbarButton_win.h"

namespace lm {

class SetupDlg : public CommonDlg, public ISetupView, public IAccessibleSource {
public:
    // Makes the logic behind the window; called once from OnInitDialog, after
    // the window has been sized and centred.
    using LogicFactory = std::function<std::unique_ptr<ISetupLogic>(ISetupView& view)>;

    explicit SetupDlg(LogicFactory makeLogic);
    ~SetupDlg() override;

    // ---- CommonDlg
    int OnInitDialog(HWND window) override;
    INT_PTR DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    // ---- ISetupView
    void SetTitle(const std::wstring& title) override;
    void LoadSkin() override;
    void BuildPages(const PageSetup& setup) override;
    void StartPainting() override;
    void ShowPage(SetupPage page) override;
    void ShowOptionsPanel(bool open) override;
    void SetControlVisible(ViewControl control, bool visible) override;
    void EnableInstallButton(bool enabled) override;
    void SetHeaderText(const std::wstring& text) override;
    void SetCountdownText(const std::wstring& text) override;
    bool IsChecked(int commandId) override;
    std::wstring GetFolderText() override;
    void SetFolderText(const std::wstring& text) override;
    void StartProgressAnimation() override;
    void StartTimer(int id, int periodMs) override;
    void StopTimer(int id) override;
    BoxAnswer AskQuestion(const BoxContent& box) override;
    void ShowNotice(const BoxContent& box) override;
    void PostCommand(int commandId) override;
    void RequestClose() override;
    void Minimize() override;
    void HideWindow() override;
    void EndDialog(int result) override;
    intptr_t WindowHandle() override { return reinterpret_cast<intptr_t>(window_); }

    // ---- IAccessibleSource (SetupAccessible_win.cpp), on the window's thread
    std::vector<AccessibleItem> AccessibleItems() override;
    std::wstring AccessibleName() override;
    long AccessibleRole() override;
    bool AccessibleDefaultAction(int index) override;

    // ---- what the window's tests look at (under the control lock)
    struct ControlState {
        bool exists = false;
        bool visible = false;
        bool enabled = false;
        bool checked = false;
        int state = 0;
        Rect rect;
        std::wstring text;
    };
    ControlState GetControlState(SetupControl control);
    // The page's height in design pixels: 405, or 580 with the options panel open.
    int PageHeight() const { return pageHeight_.load(); }
    // The control the keyboard's focus mark is on; -1 when the mark is not shown.
    int FocusMarked();
    // How many whole pages have been presented so far.
    unsigned PaintCount() const { return paintCount_.load(); }
    HWND PathEdit() const { return pathEdit_; }
    // Takes the system's look and motion settings (read at start and whenever
    // they change; tests hand in their own); on the window's thread.
    void ApplyDisplaySettings(const DisplaySettings& settings);
    ISetupLogic* Logic() const { return logic_.get(); }

private:
    // ---- building and page switching (SetupPages_win.cpp)
    std::unique_ptr<CommonCtrl> MakeControl(const ControlDef& def);
    HFONT FontFor(const FontDef& def, bool underlined);
    CommonCtrl* Control(SetupControl control) const;
    CheckButtonCtrlEx* CheckBox(SetupControl control) const;
    void ApplyLook(const PageLook& look);  // control lock held
    void CreatePathEdit(const std::wstring& text);
    static LRESULT CALLBACK PathEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    // The animation thread's page switch: the progress page again, but only
    // while the controller's page is still the progress page.
    void ShowProgressPageIfCurrent();
    bool OnWindowThread() const;
    // Runs `task` now on the window's thread, else posts it there (PostToWindow).
    void OnWindow(std::function<void()> task);

    // ---- keyboard
    std::vector<bool> Focusable() const;  // control lock held
    void HandleKey(KeyAction action);
    void Press(SetupControl control);  // as a click: the control's WM_COMMAND

    // ---- painting (SetupPainter_win.cpp), all with the control lock held
    void PaintWelcome(int height);
    void PaintProgress(const ProgressSnapshot& progress, int height, uint32_t now);
    void PaintAnimation(const ProgressSnapshot& progress, int height);
    void PaintFinish(int height);
    void PaintFailure(const ProgressSnapshot& progress, int height);
    void PaintFocusMark();
    void PaintControls(const std::vector<SetupControl>& controls);
    void DrawLabel(const std::wstring& text, const Rect& rect, UINT format, HFONT font, COLORREF colour);
    void Present(HDC target);
    PagePictures Pictures(int page) const;

    void UpdateTaskbar();

    // ---- high contrast and animations (SetupLook_win.cpp)
    // The system's settings (a test scene may ask for high contrast).
    static DisplaySettings CurrentDisplaySettings();
    // The controls' look and frames for the present setting (control lock held).
    void ApplySystemLook();
    // A page's picture: composed from the skin, or the system's window colour.
    bool PlainPages() const { return highContrast_; }
    void FillPlainPage(int height);
    // A high-contrast progress bar in place of the ring or the animation.
    void DrawSystemBar(int permille);
    COLORREF LabelColour(COLORREF skin) const { return highContrast_ ? systemLook_.windowText : skin; }

    // ---- what a screen reader is told (SetupAccessible_win.cpp)
    void NotifyFocusMark(int marked);
    void NotifyPageShown(int page);
    void NotifyProgressValue(int percent, uint32_t now);
    // The failure page's message (drawn at kFailureTextRect, design pixels).
    static std::wstring FailureText(const ProgressSnapshot& progress);

    LogicFactory makeLogic_;
    std::unique_ptr<ISetupLogic> logic_;
    CWndShadow shadow_;
    int dpi_ = 96;
    bool built_ = false;

    // Skin: fonts, control bitmaps and the pictures the painters compose.
    SkinBitmaps bitmaps_;
    std::map<int, ScopedFont> fonts_;  // by size, points and underline
    ScopedFont textFont_;              // the progress and failure texts
    ScopedFont largeFont_;             // the installer's percent
    ScopedFont editFont_;              // PathEdit's, in device pixels
    BMData welcome_, finish_, product_, ringed_, failed_, plain_, installed_, dot_;
    std::array<uint32_t, 4> textColours_{};
    ControlDef mainButtonSpec_;
    int mainButtonWidth_ = 0;

    // Controls (guarded by the control lock).
    ControlHost controls_;
    std::array<CommonCtrl*, kSetupControlCount> byName_{};
    bool panelOpen_ = false;
    KeyboardFocus focus_;
    HWND pathEdit_ = nullptr;
    WNDPROC editProc_ = nullptr;
    std::atomic<int> pageHeight_{kSetupHeight};

    // Painting state (guarded by the control lock: one paint at a time).
    OffscreenCanvas canvas_;
    PixelBuffer working_;
    bool workingIsFrame_ = false;  // working_ holds the last animation frame
    std::atomic<unsigned> paintCount_{0};

    // Threads: the repaint loop and, from the first installation, the animation.
    PaintLoop paintLoop_;
    std::unique_ptr<InstallFrames> frames_;
    std::unique_ptr<FrameExchange> exchange_;
    std::unique_ptr<AnimationWorker> animation_;

    TaskbarButton taskbar_;

    // The system's look while high contrast is on (control lock), and whether
    // the installation animation moves (read by the animation thread).
    SystemLook systemLook_;
    bool highContrast_ = false;
    std::atomic<bool> animationsOn_{true};

    // Accessibility: the object WM_GETOBJECT answers with (the window's
    // reference, dropped when the window goes), the last value event.
    // The folder field hands the keyboard to the window (window thread only).
    bool leavingField_ = false;
    AccessibleWindow* accessible_ = nullptr;
    int lastValuePercent_ = -1;
    uint32_t lastValueTick_ = 0;
};

}  // namespace lm
