// CommonDlg: the base of every skinned window. A window is a resource dialog
// driven by an object of a class derived from CommonDlg; the object exists
// before its window and is found from the window through the dialog's user
// data, so any number of kit dialogs (a message box over the setup window, a
// second box over the first) can be open at once on one thread.
//
// Dispatch (DialogProc), for every message: OnMessage first (the derived
// window's own handling; its answer is the result), then
//   WM_INITDIALOG  OnInitDialog: size (design size x DPI when the scale flag is
//                  set) and centre on the screen; answers TRUE
//   WM_CREATE      OnCreate; answers 1
//   WM_PAINT       OnPaint; answers the result (0 lets the system validate)
//   WM_COMMAND     IDOK / IDCANCEL end the dialog (EndDialog 0) when the end
//                  flags say so; anything else goes to OnCommand
//   WM_LBUTTONDOWN result != 0 (a drawn control took the press): capture the
//                  mouse until the release; result 0: drag the window
//   WM_LBUTTONUP   release the capture
// The derived windows route the mouse to their controls in OnMessage (see
// ControlHost::HandleMouse), which makes that result.
//
// Threads: a dialog, its object and its hooks belong to the thread that runs
// it (the main thread). Other threads reach it only through
// CallOnWindowThread (UiThreadCall_win.h), which every kit dialog answers.
#pragma once

#include <windows.h>

#include "ui/kit/DialogRules.h"

namespace lm {

class CommonDlg {
public:
    CommonDlg() = default;
    virtual ~CommonDlg();
    CommonDlg(const CommonDlg&) = delete;
    CommonDlg& operator=(const CommonDlg&) = delete;

    // Runs dialog `templateId` of the program's module (GetInstanceHandle)
    // modally over `owner` (may be null) and returns EndDialog's value, or -1
    // when the window could not be made. The object must outlive the call.
    INT_PTR RunModal(int templateId, HWND owner);
    // Creates the dialog modeless and returns its window (null on failure);
    // the caller's message loop drives it.
    HWND CreateModeless(int templateId, HWND owner);

    // The object behind a kit dialog's window: null for other windows and for
    // the few messages before WM_INITDIALOG.
    static CommonDlg* FromWindow(HWND window);

    HWND GetWindow() const { return window_; }
    int GetEndFlags() const { return endFlags_; }

    // The hooks, in dispatch order.
    virtual int OnInitDialog(HWND window);
    virtual INT_PTR DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual int OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual int OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnPaint();
    virtual void OnCreate();
    // LOGPIXELSX of the window's device context (the screen's before the window exists).
    virtual int GetDpiX();
    // value x GetDpiX() / 96, truncated.
    virtual int Scale(int value);
    // Fills the rectangle with a solid brush of the colour (created and deleted here).
    virtual void FillSolid(HDC dc, const RECT* rect, COLORREF colour);

protected:
    // The procedure handed to the system for every kit dialog.
    static INT_PTR CALLBACK StaticDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;  // from WM_INITDIALOG to WM_NCDESTROY
    int scaleFlag_ = 0;      // non-zero: the design size is scaled to the display's DPI at start
    int designWidth_ = 0;    // client size at 96 DPI
    int designHeight_ = 0;
    int endFlags_ = kEndOnBoth;  // kEndOnCancel | kEndOnOk: which commands end the dialog
};

}  // namespace lm
