/*
 * Gives the drawn controls their shared state and GDI helpers. A derived paint picks a text
 * colour, draws a frame or a bitmap, then draws the text and may invalidate the owner; each helper
 * puts the system look ahead of the skin where the two differ. The text and background modes set
 * on the DC stay set afterwards, while selected objects are put back. Clicks leave through a
 * WM_COMMAND message to the owner.
 */
#include "ui/kit/CommonCtrl_win.h"

#include <algorithm>

#include "system/WinHandles.h"
#include "ui/kit/WinGeometry_win.h"

namespace lm {

CommonCtrl::CommonCtrl(HWND owner, int left, int top, int right, int bottom)
    : model_(Rect{left, top, right, bottom}), owner_(owner) {}

void CommonCtrl::FillSolid(HDC dc, const RECT* rect, COLORREF colour) {
    ScopedBrush brush(::CreateSolidBrush(colour));
    if (dc && rect && brush)
        ::FillRect(dc, rect, brush.Get());
}

void CommonCtrl::SetBounds(const RECT& rect) {
    model_.Bounds().Set(FromRECT(rect));
}

void CommonCtrl::SetStateColors(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled) {
    stateColours_ = {normal, hover, pressed, disabled};
}

void CommonCtrl::SetStateBitmaps(HBITMAP normal, HBITMAP hover, HBITMAP pressed, HBITMAP disabled) {
    stateBitmaps_ = {normal, hover, pressed, disabled};
}

int CommonCtrl::DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y, int cx, int cy) {
    if (!dc || !bitmap)
        return 1;
    BITMAP info{};
    if (::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return 1;
    // Declared before the selection, so it is destroyed after it: the bitmap leaves the memory DC
    // before that DC is deleted.
    ScopedMemoryDC memory(::CreateCompatibleDC(dc));
    if (!memory)
        return 1;
    ScopedSelectObject selection(memory.Get(), bitmap);
    // A place larger than the bitmap gets the bitmap only, not what lies beyond it.
    ::BitBlt(dc, x, y, std::min(cx, static_cast<int>(info.bmWidth)),
             std::min(cy, static_cast<int>(info.bmHeight)), memory.Get(), 0, 0, SRCCOPY);
    return 0;
}

int CommonCtrl::DrawBitmap(HDC dc, HBITMAP bitmap) {
    const Rect& bounds = model_.Bounds().Get();
    return DrawBitmapAt(dc, bitmap, bounds.left, bounds.top, bounds.Width(), bounds.Height());
}

COLORREF CommonCtrl::TextColourFor(COLORREF skin, TextRole role) const {
    if (!systemLook_)
        return skin;
    // Both tests count: a button enabled again keeps its disabled state until the next mouse
    // event, and its text stays grey until then.
    if (model_.State() == kStateDisabled || !model_.IsEnabled())
        return systemLook_->grayText;
    switch (role) {
        case TextRole::Link:
            return systemLook_->hotLight;
        case TextRole::Button:
            return systemLook_->buttonText;
        case TextRole::Plain:
            break;
    }
    return systemLook_->windowText;
}

bool CommonCtrl::DrawSystemFrame(HDC dc, RECT rect, bool checked) const {
    // False means that nothing was drawn, and the caller decides whether its bitmap goes there
    // instead.
    if (!systemLook_ || systemFrame_.type == 0)
        return false;
    UINT state = checked ? systemFrame_.checkedState : systemFrame_.state;
    if (model_.State() == kStatePressed)
        state |= DFCS_PUSHED;
    if (!model_.IsEnabled())
        state |= DFCS_INACTIVE;
    ::DrawFrameControl(dc, &rect, systemFrame_.type, state);
    return true;
}

// SendMessageW returns only after the owner has handled the command, so a control lock held by the
// caller would stay held through the whole handler.
void CommonCtrl::Notify() const {
    const Notification notification = GetNotification();
    ::SendMessageW(owner_, WM_COMMAND, static_cast<WPARAM>(notification.wParam),
                   static_cast<LPARAM>(notification.lParam));
}

// The length of -1 makes DrawTextW stop at the terminating null. Unless the format has
// DT_NOPREFIX, an ampersand in the text underlines the next character instead of showing.
void CommonCtrl::DrawTextIn(HDC dc, RECT rect, UINT format, HFONT font, COLORREF colour) const {
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colour);
    ScopedSelectObject selection(dc, font);
    ::DrawTextW(dc, text_.c_str(), -1, &rect, format);
}

void CommonCtrl::InvalidateAfterPaint(HDC dc) const {
    // The test is on the control's own font_, not on the font last drawn with, so a link with only
    // a hover font does not invalidate.
    if (!font_ || !owner_ || ::GetObjectType(dc) == OBJ_MEMDC)
        return;
    const RECT bounds = BoundsRect();
    ::InvalidateRect(owner_, &bounds, FALSE);
}

RECT CommonCtrl::BoundsRect() const {
    return ToRECT(model_.Bounds().Get());
}

}  // namespace lm
