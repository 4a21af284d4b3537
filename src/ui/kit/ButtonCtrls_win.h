// The button-like drawn controls: ButtonCtrlEx (a bitmap per state and a
// text), ButtonColorCtrlEx (fill and border colours instead of bitmaps) and
// HyLinkCtrlEx (a text link whose font changes while hovered or pressed).
//
// Mouse (client points; a hidden or disabled button answers 0 and changes
// nothing): a move over the button hovers it, or presses it while a press is
// tracked; a press on it starts tracking; a release on it after a press is a
// click (the look goes back to hover), a release elsewhere sends nothing.
// Disabling shows the disabled look at once; enabling keeps it until the next
// mouse event reaches the button.
#pragma once

#include <array>

#include "ui/kit/CommonCtrl_win.h"

namespace lm {

class ButtonCtrlEx : public CommonCtrl {
public:
    // State colours 0x333333 / 0x666666 / 0x111111 / 0x999999, no bitmaps.
    ButtonCtrlEx(HWND owner, int left, int top, int right, int bottom);

    // The state's bitmap at the bounds (when draw bitmap is set), then the text
    // in the state's colour; records the bounds as the text rectangle.
    int Paint(HDC dc) override;
    void SetEnabled(bool enabled) override { model_.SetEnabled(enabled); }
    bool TakesMouse() const override { return true; }

    // Each answers 1 when the button reacted. These notify the owner themselves
    // (synchronously, on a click); a window's ControlHost instead drives the
    // model and notifies after releasing its control lock.
    virtual int OnMouseMove(int x, int y);
    virtual int OnLButtonDown(int x, int y);
    virtual int OnLButtonUp(int x, int y);

protected:
    int StateIndex() const;
    // The common paint of the bitmap buttons: `bitmap` at the bounds (when draw
    // bitmap is set; the system frame in a system look), then the text in the
    // state's colour (the role's system colour) with `font`; records the bounds
    // as the text rectangle when asked.
    int PaintWith(HDC dc, HBITMAP bitmap, HFONT font, bool recordTextRect, TextRole role = TextRole::Button);
};

class ButtonColorCtrlEx : public ButtonCtrlEx {
public:
    using ButtonCtrlEx::ButtonCtrlEx;

    // The border colour fills the bounds, the fill colour the bounds shrunk by
    // the border width; a colour of 0 means none (a black face cannot be
    // drawn). Then the text; the text rectangle is not recorded.
    int Paint(HDC dc) override;
    virtual void SetBorderColors(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled);
    virtual void SetBorderWidth(int width) { borderWidth_ = width; }
    virtual void SetFillColors(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled);

private:
    std::array<COLORREF, 4> fillColours_{};
    std::array<COLORREF, 4> borderColours_{};
    int borderWidth_ = 0;
};

class HyLinkCtrlEx : public ButtonCtrlEx {
public:
    using ButtonCtrlEx::ButtonCtrlEx;

    // As ButtonCtrlEx, with the hover font while hovered or pressed (the DC's
    // font when there is none); the text rectangle is not recorded.
    int Paint(HDC dc) override;
    virtual void SetHoverFont(HFONT font) { hoverFont_ = font; }

private:
    HFONT hoverFont_ = nullptr;
};

}  // namespace lm
