/*
 * Connects a Win32 resource dialog to a C++ object and turns its messages into virtual hook calls.
 * RunModal and CreateModeless pass the object as the creation parameter, and StaticDialogProc
 * stores it in the window's user data at WM_INITDIALOG. Later messages read it back from there and
 * go on to DialogProc, while functions handed over by other threads run before that lookup. The
 * link is cut at WM_NCDESTROY, or by the destructor if the object goes first.
 */
#include "ui/kit/CommonDlg_win.h"

#include <windowsx.h>

#include <functional>
#include <memory>

#include "system/WinHandles.h"
#include "ui/kit/ProgramModule_win.h"
#include "ui/kit/UiThreadCall_win.h"

namespace lm {

// The handle value may since have been reused for another window, so the user data is cleared only
// while it still leads back to this object.
CommonDlg::~CommonDlg() {
    // A window that outlives its object must not reach it any more.
    if (window_ && ::IsWindow(window_) && FromWindow(window_) == this)
        ::SetWindowLongPtrW(window_, DWLP_USER, 0);
}

INT_PTR CommonDlg::RunModal(int templateId, HWND owner) {
    return ::DialogBoxParamW(ProgramModule(), MAKEINTRESOURCEW(templateId), owner, StaticDialogProc,
                             reinterpret_cast<LPARAM>(this));
}

HWND CommonDlg::CreateModeless(int templateId, HWND owner) {
    return ::CreateDialogParamW(ProgramModule(), MAKEINTRESOURCEW(templateId), owner, StaticDialogProc,
                                reinterpret_cast<LPARAM>(this));
}

CommonDlg* CommonDlg::FromWindow(HWND window) {
    if (!window)
        return nullptr;
    // Only dialogs run by StaticDialogProc carry a CommonDlg in their user data.
    if (reinterpret_cast<DLGPROC>(::GetWindowLongPtrW(window, DWLP_DLGPROC)) != StaticDialogProc)
        return nullptr;
    return reinterpret_cast<CommonDlg*>(::GetWindowLongPtrW(window, DWLP_USER));
}

INT_PTR CALLBACK CommonDlg::StaticDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CommonDlg*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        if (dialog)
            dialog->window_ = window;
    }
    // An id of 0 would match WM_NULL and make its lParam a function pointer, hence the non-zero
    // test. The function is only borrowed here; the sender keeps it. DWLP_MSGRESULT is written
    // after the call because messages handled during it may overwrite that slot.
    if (message == UiThreadCallMessage() && message != 0) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        ::SetWindowLongPtrW(window, DWLP_MSGRESULT, 1);
        return TRUE;
    }
    if (message == UiThreadPostMessage() && message != 0) {
        // A posted task belongs to the receiver, unlike the borrowed function above, and is
        // deleted on leaving this block.
        std::unique_ptr<std::function<void()>> task(reinterpret_cast<std::function<void()>*>(lParam));
        (*task)();
        return TRUE;
    }
    if (message == WM_NCDESTROY)
        DropPostedTasks(window);  // their window is gone: they go unrun
    CommonDlg* dialog = reinterpret_cast<CommonDlg*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (!dialog)
        return FALSE;
    const INT_PTR result = dialog->DialogProc(window, message, wParam, lParam);
    // The object is written to after its own handler returns, so a handler must not delete it
    // during WM_NCDESTROY.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, DWLP_USER, 0);
        dialog->window_ = nullptr;
    }
    return result;
}

INT_PTR CommonDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Runs before the switch, so at WM_INITDIALOG the derived window sees window_ set but the
    // dialog not yet sized or centred.
    const int result = OnMessage(message, wParam, lParam);
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog(window);
            return TRUE;
        case WM_CREATE:
            OnCreate();
            return 1;
        case WM_PAINT:
            OnPaint();
            return result;
        case WM_COMMAND:
            // With endFlags_ at kEndOnCancel, id 2 ends the dialog here and id 1 goes on to
            // OnCommand; with the default flags neither reaches OnCommand.
            if (CommandEndsDialog(LOWORD(wParam), endFlags_)) {
                ::EndDialog(window_, 0);
                return 1;
            }
            return OnCommand(wParam, lParam);
        case WM_LBUTTONDOWN:
            if (result != 0) {
                ::OutputDebugStringW(L"WM_LBUTTONDOWN  SetCapture\n");
                ::SetCapture(window_);
            } else {
                // Empty window area: the press drags the window (signed points:
                // a multi-monitor desktop has negative coordinates).
                POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ::ClientToScreen(window_, &point);
                ::SendMessageW(window_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
            }
            return result;
        case WM_LBUTTONUP:
            ::OutputDebugStringW(L"WM_LBUTTONDOWN  ReleaseCapture\n");
            ::ReleaseCapture();
            return result;
        default:
            return result;
    }
}

int CommonDlg::OnInitDialog(HWND window) {
    window_ = window;
    RECT frame{};
    ::GetWindowRect(window_, &frame);
    Rect rect{frame.left, frame.top, frame.right, frame.bottom};
    // Goes through the virtual Scale, so an override also changes the start size.
    if (scaleFlag_ != 0)
        rect = {0, 0, Scale(designWidth_), Scale(designHeight_)};
    // The rectangle already has its final size, so scaling is off and the last three arguments
    // have no effect. A 400 x 300 design at 120 DPI is 500 x 375 and lands at (710, 352) on a 1920
    // x 1080 screen.
    const Rect placed = CentredPlacement(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN),
                                         rect, false, 0, 0, 96);
    ::MoveWindow(window_, placed.left, placed.top, placed.Width(), placed.Height(), FALSE);
    return 1;
}

int CommonDlg::OnMessage(UINT, WPARAM, LPARAM) {
    return 0;
}

int CommonDlg::OnCommand(WPARAM, LPARAM) {
    return 0;
}

void CommonDlg::OnPaint() {}

void CommonDlg::OnCreate() {}

int CommonDlg::GetDpiX() {
    ScopedWindowDC dc(window_);
    // The fallback of 96 makes Scale return its value unchanged.
    return dc ? ::GetDeviceCaps(dc.Get(), LOGPIXELSX) : 96;
}

int CommonDlg::Scale(int value) {
    return ScaleForDpi(value, GetDpiX());
}

void CommonDlg::FillSolid(HDC dc, const RECT* rect, COLORREF colour) {
    ScopedBrush brush(::CreateSolidBrush(colour));
    if (dc && rect && brush)
        ::FillRect(dc, rect, brush.Get());
}

}  // namespace lm
