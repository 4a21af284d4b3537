/*
 * Paints a control's picture and text in two passes over one DC: a DT_CALCRECT pass measures the
 * wrapped text, then its height decides where the real drawing starts. The line widths are worked
 * out during the first pass and kept until SetMeasureLines asks for them again.
 */
#include "ui/kit/StaticCtrl_win.h"

#include "system/Platform.h"
#include "system/WinHandles.h"
#include "ui/kit/LineMeasure.h"

namespace lm {

void StaticCtrl::SetMeasureLines(bool measure) {
    measureLines_ = measure;
    remeasure_ = true;
}

int StaticCtrl::Paint(HDC dc) {
    if (!IsVisible())
        return 0;
    if (dc)
        return PaintInto(dc);
    ScopedWindowDC own(owner_);
    return own ? PaintInto(own.Get()) : 0;
}

int StaticCtrl::PaintInto(HDC dc) {
    if (drawBitmap_)
        DrawBitmap(dc, stateBitmaps_[0]);
    const RECT bounds = BoundsRect();
    RECT measured = bounds;
    {
        // Both measuring calls use the font selected into the DC, so the line widths have to be
        // taken before this scope ends.
        ScopedSelectObject selection(dc, font_);
        ::DrawTextW(dc, text_.c_str(), -1, &measured, textFormat_ | DT_CALCRECT);
        if (measureLines_ && remeasure_) {
            const auto width = [dc](const std::wstring& piece) {
                SIZE size{};
                ::GetTextExtentPoint32W(dc, piece.c_str(), static_cast<int>(piece.size()), &size);
                return static_cast<int>(size.cx);
            };
            lineWidths_ =
                MeasureLineWidths(text_, measured.right - measured.left,
                                  BreaksBetweenCharacters(text_, platform::SystemDefaultLangId()), width);
            remeasure_ = false;
        }
    }
    RECT place = bounds;
    const int measuredHeight = measured.bottom - measured.top;
    const int boundsHeight = bounds.bottom - bounds.top;
    // Bounds 100 high with a text 40 high move the top down by 30; a text as tall as the bounds or
    // taller starts at their top.
    if ((textFormat_ & DT_EDITCONTROL) != 0 && measuredHeight < boundsHeight)
        place.top += (boundsHeight - measuredHeight) / 2;
    DrawTextIn(dc, place, textFormat_, font_, TextColourFor(textColour_, TextRole::Plain));
    InvalidateAfterPaint(dc);
    textRect_ = measured;
    return 1;
}

}  // namespace lm
