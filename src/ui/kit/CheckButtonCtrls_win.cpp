/*
 * Adds a checked look to the drawn buttons. The checked flag chooses between two bitmap sets, and
 * the mouse state picks the entry within the chosen set. The simpler control hands that bitmap to
 * the shared button paint, while the other places its box and text separately and measures the
 * text before drawing it.
 */
#include "ui/kit/CheckButtonCtrls_win.h"

#include "system/WinHandles.h"

namespace lm {

void CheckButtonCtrl::SetCheckedBitmaps(HBITMAP normal, HBITMAP hover, HBITMAP pressed, HBITMAP disabled) {
    checkedBitmaps_ = {normal, hover, pressed, disabled};
}

HBITMAP CheckButtonCtrl::CurrentBitmap() const {
    return checked_ ? checkedBitmaps_[StateIndex()] : stateBitmaps_[StateIndex()];
}

int CheckButtonCtrl::Paint(HDC dc) {
    return PaintWith(dc, CurrentBitmap(), font_, true);
}

void CheckButtonCtrlEx::SetBoxRect(int x, int y, int width, int height) {
    boxPlace_ = {x, y, width, height};
}

void CheckButtonCtrlEx::SetTextRect(int x, int y, int width, int height) {
    textPlace_ = {x, y, width, height};
}

int CheckButtonCtrlEx::Paint(HDC dc) {
    if (!dc || !IsVisible())
        return 0;
    textColour_ = TextColourFor(stateColours_[StateIndex()], TextRole::Plain);
    const Rect& bounds = model_.Bounds().Get();
    // The places hold width and height in right and bottom, so they are added to the left and top:
    // bounds at 100,50 and a place of 4,6,13,13 give a box of 104,56,117,69.
    const RECT box{bounds.left + boxPlace_.left, bounds.top + boxPlace_.top,
                   bounds.left + boxPlace_.left + boxPlace_.right,
                   bounds.top + boxPlace_.top + boxPlace_.bottom};
    if (!DrawSystemFrame(dc, box, IsChecked() != 0) && drawBitmap_ && !InSystemLook())
        DrawBitmapAt(dc, CurrentBitmap(), box.left, box.top, boxPlace_.right, boxPlace_.bottom);
    if (text_.empty())
        return 1;
    const RECT place{bounds.left + textPlace_.left, bounds.top + textPlace_.top,
                     bounds.left + textPlace_.left + textPlace_.right,
                     bounds.top + textPlace_.top + textPlace_.bottom};
    RECT measured = place;
    // DT_CALCRECT measures with the DC's selected font and draws nothing, so the font must be
    // selected first. It works on a copy, leaving the full place for aligning the text.
    ScopedSelectObject selection(dc, font_);
    ::DrawTextW(dc, text_.c_str(), -1, &measured, textFormat_ | DT_CALCRECT);
    selection.Restore();
    textRect_ = measured;
    DrawTextIn(dc, place, textFormat_, font_, textColour_);
    InvalidateAfterPaint(dc);
    return 1;
}

}  // namespace lm
