// Check boxes: CheckButtonCtrl (a button with a second bitmap set for the
// checked state) and CheckButtonCtrlEx (its box bitmap and its text in
// separate rectangles). A check box never toggles itself: the owner's command
// handler calls SetChecked(!IsChecked()) when the click arrives.
#pragma once

#include "ui/kit/ButtonCtrls_win.h"

namespace lm {

class CheckButtonCtrl : public ButtonCtrlEx {
public:
    using ButtonCtrlEx::ButtonCtrlEx;

    // As ButtonCtrlEx, the bitmap from the checked set when checked.
    int Paint(HDC dc) override;
    virtual void SetChecked(int checked) { checked_ = checked; }
    virtual int IsChecked() const { return checked_; }
    virtual void SetCheckedBitmaps(HBITMAP normal, HBITMAP hover, HBITMAP pressed, HBITMAP disabled);

protected:
    HBITMAP CurrentBitmap() const;

private:
    int checked_ = 0;
    std::array<HBITMAP, 4> checkedBitmaps_{};
};

class CheckButtonCtrlEx : public CheckButtonCtrl {
public:
    using CheckButtonCtrl::CheckButtonCtrl;

    // The bitmap in the box rectangle, the text in the text rectangle (both
    // relative to the bounds' top-left); records the text's measured rectangle.
    int Paint(HDC dc) override;
    virtual void SetBoxRect(int x, int y, int width, int height);
    virtual void SetTextRect(int x, int y, int width, int height);

private:
    RECT boxPlace_{};   // x, y, width, height
    RECT textPlace_{};  // x, y, width, height
};

}  // namespace lm
