// StaticCtrl: a text or a picture that takes no mouse input. It paints with
// the colour set by SetTextColor (not the state colours); a text with
// DT_EDITCONTROL in its format is word-wrapped and centred vertically in the
// bounds. With SetMeasureLines it also works out, once, the widths of the
// lines its text takes (Chinese and Japanese systems break between
// characters), which the owner can read back.
#pragma once

#include <vector>

#include "ui/kit/CommonCtrl_win.h"

namespace lm {

class StaticCtrl : public CommonCtrl {
public:
    using CommonCtrl::CommonCtrl;

    // A null DC is replaced by the owner window's. Draws the normal-state
    // bitmap (when draw bitmap is set), then the text; records the measured
    // text rectangle.
    int Paint(HDC dc) override;
    virtual void SetMeasureLines(bool measure);
    const std::vector<int>& GetLineWidths() const { return lineWidths_; }

private:
    int PaintInto(HDC dc);

    bool measureLines_ = false;
    bool remeasure_ = true;
    std::vector<int> lineWidths_;
};

}  // namespace lm
