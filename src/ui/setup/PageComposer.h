// The pixel part of the setup window's pages: each page composed into a
// picture of the window's design width and its current design height (405, or
// 580 with the options panel open), before GDI draws the texts and controls
// over it. The fills the window makes itself are COLORREF values in the
// layout and are turned into pixels (0x00RRGGBB) here, where they are applied.
#pragma once

#include "ui/kit/PixelBuffer.h"

namespace lm {

// The skin's pictures the pages are made of; a missing one leaves its part white.
struct PagePictures {
    const PixelBuffer* welcome = nullptr;  // 191, window-sized
    const PixelBuffer* finish = nullptr;   // 185, window-sized
    const PixelBuffer* product = nullptr;  // 190
    const PixelBuffer* ringed = nullptr;   // 183
    const PixelBuffer* failed = nullptr;   // 182
};

// `out` becomes design width x `height` in each of these.
void ComposeWelcomePage(PixelBuffer& out, int height, const PagePictures& pictures, bool panelOpen);
void ComposeProgressPage(PixelBuffer& out, int height, const PagePictures& pictures, int percent);
void ComposeFinishPage(PixelBuffer& out, int height, const PagePictures& pictures);
void ComposeFailurePage(PixelBuffer& out, int height, const PagePictures& pictures);
// A plain page of one colour (0x00RRGGBB): the high-contrast look.
void ComposePlainPage(PixelBuffer& out, int height, uint32_t rgb);
// The installation animation's frame (design size) at the top of the page.
void ComposeAnimationPage(PixelBuffer& out, int height, const PixelBuffer& frame);

}  // namespace lm
