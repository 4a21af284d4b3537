/*
 * Paints the drawn buttons and passes mouse points to their model. The model's state, limited to 0
 * to 3, picks the entry in the colour and bitmap arrays, so a paint shows whatever the last mouse
 * event or enabling left there. Bitmap buttons and links share one paint routine and differ in the
 * font and text role they give it; colour buttons fill rectangles instead. A release that
 * completes a click also sends the owner its command.
 */
#include "ui/kit/ButtonCtrls_win.h"

#include <algorithm>

namespace lm {

ButtonCtrlEx::ButtonCtrlEx(HWND owner, int left, int top, int right, int bottom)
    : CommonCtrl(owner, left, top, right, bottom) {
    SetStateColors(0x333333, 0x666666, 0x111111, 0x999999);
}

int ButtonCtrlEx::StateIndex() const {
    return std::clamp(model_.State(), 0, 3);
}

int ButtonCtrlEx::PaintWith(HDC dc, HBITMAP bitmap, HFONT font, bool recordTextRect, TextRole role) {
    if (!dc || !IsVisible())
        return 0;
    textColour_ = TextColourFor(stateColours_[StateIndex()], role);
    // In a system look without a frame neither frame nor bitmap is drawn, and the text stands
    // alone.
    if (!DrawSystemFrame(dc, BoundsRect(), false) && drawBitmap_ && !InSystemLook())
        DrawBitmap(dc, bitmap);
    // Without text the paint ends here: textRect_ keeps its earlier value and nothing is
    // invalidated.
    if (text_.empty())
        return 1;
    DrawTextIn(dc, BoundsRect(), textFormat_, font, textColour_);
    InvalidateAfterPaint(dc);
    if (recordTextRect)
        textRect_ = BoundsRect();
    return 1;
}

int ButtonCtrlEx::Paint(HDC dc) {
    return PaintWith(dc, stateBitmaps_[StateIndex()], font_, true);
}

int ButtonCtrlEx::OnMouseMove(int x, int y) {
    return model_.OnMouseMove(x, y).reacted;
}

int ButtonCtrlEx::OnLButtonDown(int x, int y) {
    return model_.OnLButtonDown(x, y).reacted;
}

int ButtonCtrlEx::OnLButtonUp(int x, int y) {
    const MouseOutcome outcome = model_.OnLButtonUp(x, y);
    // The model has already changed state when the owner's handler runs, and the result is a local
    // copy, so no member is read after Notify returns.
    if (outcome.clicked)
        Notify();
    return outcome.reacted;
}

void ButtonColorCtrlEx::SetBorderColors(COLORREF normal, COLORREF hover, COLORREF pressed,
                                        COLORREF disabled) {
    borderColours_ = {normal, hover, pressed, disabled};
}

void ButtonColorCtrlEx::SetFillColors(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled) {
    fillColours_ = {normal, hover, pressed, disabled};
}

int ButtonColorCtrlEx::Paint(HDC dc) {
    if (!dc || !IsVisible())
        return 0;
    const int state = StateIndex();
    const RECT bounds = BoundsRect();
    // Without a face (the finish page's link look) the button reads as a link.
    const bool face = borderColours_[state] != 0 || fillColours_[state] != 0;
    if (InSystemLook() && face) {
        FillSolid(dc, &bounds, systemLook_->windowText);
        RECT inner = bounds;
        ::InflateRect(&inner, -borderWidth_, -borderWidth_);
        FillSolid(dc, &inner, systemLook_->buttonFace);
    } else if (!InSystemLook()) {
        if (borderColours_[state] != 0)
            FillSolid(dc, &bounds, borderColours_[state]);
        if (fillColours_[state] != 0) {
            // The fill covers all but a rim of the border colour: bounds 0,0,100,30 with width 2
            // give 2,2,98,28. With no fill colour the border colour stays over the whole bounds.
            RECT inner = bounds;
            ::InflateRect(&inner, -borderWidth_, -borderWidth_);
            FillSolid(dc, &inner, fillColours_[state]);
        }
    }
    textColour_ = TextColourFor(stateColours_[state], face ? TextRole::Button : TextRole::Link);
    if (text_.empty())
        return 1;
    DrawTextIn(dc, bounds, textFormat_, font_, textColour_);
    InvalidateAfterPaint(dc);
    return 1;
}

int HyLinkCtrlEx::Paint(HDC dc) {
    // Hovered or pressed: the hover font (the DC's own when there is none). A
    // system look underlines the link always (colour alone does not say "link").
    const bool hot = StateIndex() == kStateHover || StateIndex() == kStatePressed;
    HFONT font = hot ? hoverFont_ : font_;
    if (!hot && InSystemLook() && hoverFont_)
        font = hoverFont_;
    return PaintWith(dc, stateBitmaps_[StateIndex()], font, false, TextRole::Link);
}

}  // namespace lm
