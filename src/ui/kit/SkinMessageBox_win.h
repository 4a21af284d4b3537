// SkinMessageBox: the installer's own message box (dialog 173), a borderless
// box in the product's skin with a title band, an icon, a word-wrapped
// message, a close button and one or two buttons, all drawn controls. Use the
// three entry functions below; each returns the id that closed the box.
//
// Every box runs on the thread that owns its owner window (the main thread):
// called from another thread, an entry function hands the box to that thread
// (CallOnWindowThread) and waits for the answer. Boxes nest: a box opened
// while another is open (from a timer, or a worker's question) closes on its
// own and leaves the other working, because each box's object belongs to its
// own window.
//
// The box's repaint thread paints it every 30 ms; it is stopped and joined
// however the box ends (a button, the close button, Escape, Enter, the system
// close, the owner going away) before the box is freed.
//
// The keyboard works as in a standard message box: Tab and the arrows move a
// focus mark between the buttons, Enter and Space press the focused one,
// Escape gives the cancel answer (BoxKeyboard); a question plays the system's
// question sound when it opens.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "system/PeriodicThread.h"
#include "system/WinHandles.h"
#include "ui/kit/AccessibleWindow_win.h"
#include "ui/kit/BMData_win.h"
#include "ui/kit/BoxKeyboard.h"
#include "ui/kit/ButtonCtrls_win.h"
#include "ui/kit/CommonDlg_win.h"
#include "ui/kit/ControlHost_win.h"
#include "ui/kit/GdiCanvas_win.h"
#include "ui/kit/MessageBoxLayout.h"
#include "ui/kit/StaticCtrl_win.h"

namespace lm {

// A one-button notice with the small icon. Answers 1629 for the button, 1612
// for the close button, 1628 when the box closed any other way.
int ShowSkinMessage(HWND owner, const std::wstring& title, const std::wstring& message,
                    const std::wstring& button);

// A two-button question with the small icon. Answers 1629 when the first
// button closed the box, else 1630 (a dismissed question is never a yes).
int AskSkinQuestion(HWND owner, const std::wstring& title, const std::wstring& message,
                    const std::wstring& first, const std::wstring& second);

// The same with the large icon in a box of width x height design pixels.
int AskSkinQuestionSized(HWND owner, const std::wstring& title, const std::wstring& message,
                         const std::wstring& first, const std::wstring& second, int width, int height);

class SkinMessageBox : public CommonDlg, public IAccessibleSource {
public:
    // `twoButtons`: two buttons, else one centred; `smallIcon`: 1 the small
    // icon, 0 the large one. The design size is scaled to the display's DPI.
    SkinMessageBox(bool twoButtons, int smallIcon, int width = kBoxDefaultWidth,
                   int height = kBoxDefaultHeight);
    ~SkinMessageBox() override;

    void SetTexts(const std::wstring& title, const std::wstring& message, const std::wstring& first,
                  const std::wstring& second);
    // The id that closed the box; 1628 until a button sets it.
    int GetResult() const { return result_.load(); }

    int OnInitDialog(HWND window) override;
    int OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    // Stops the repaint thread and waits for it; does nothing when none runs.
    virtual void StopRepaint();
    // Whole pictures put on the screen so far (tests wait on it before they look).
    unsigned PaintCount() const { return paintCount_.load(); }

    // Repaint threads of all boxes still running (0 whenever no box is open).
    static int LiveRepaintThreads();

    // What a screen reader says for every box's close button (a picture): the
    // window's language gives it once it is known; "Close" before.
    static void SetCloseButtonName(const std::wstring& name);

    // IAccessibleSource: the message, then the buttons.
    std::vector<AccessibleItem> AccessibleItems() override;
    std::wstring AccessibleName() override { return title_; }
    long AccessibleRole() override { return kRoleDialog; }
    bool AccessibleDefaultAction(int index) override;

private:
    void Build();
    // Enter, Escape, Tab, Space and the arrows (see BoxKeyboard).
    void OnKeyDown(WPARAM key, LPARAM flags);

    const bool twoButtons_;
    const int smallIcon_;
    int dpi_ = 96;  // the display's, read once when the box is built
    std::atomic<int> result_{kBoxNoButtonId};
    std::wstring title_;
    std::wstring message_;
    std::wstring firstText_;
    std::wstring secondText_;

    // GDI objects of this box, deleted with it (after its controls and canvas).
    ScopedFont font_;
    SkinBitmaps bitmaps_;
    ControlHost controls_;
    OffscreenCanvas canvas_;  // guarded by the control lock, like the controls
    BoxKeyboard keyboard_;    // guarded by the control lock (the repaint thread draws its mark)
    AccessibleWindow* accessible_ = nullptr;  // the window's reference, dropped when it goes

    PeriodicThread repaint_;
    std::atomic<unsigned> paintCount_{0};
};

}  // namespace lm
