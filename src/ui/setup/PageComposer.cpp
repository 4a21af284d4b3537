/*
 * Builds each page as pixels in the caller's buffer, from bottom to top: Start sizes and clears
 * it, the pictures go over that, and the band, panel or card fills cover what the picture has
 * there. The progress page leaves the ring to ComposeProgressRing. No page depends on what the
 * buffer held before.
 */
#include "ui/setup/PageComposer.h"

#include "ui/setup/ProgressRing.h"
#include "ui/setup/SetupLayout.h"

namespace lm {

namespace {

constexpr uint32_t kPageBackground = 0xFFFFFF;

// A page of the right size in one colour (the working picture follows the window's height).
void Start(PixelBuffer& out, int height, uint32_t rgb = kPageBackground) {
    // A buffer of the right size is refilled in place; a new one is made only when the size
    // differs, as when the panel opens (405 to 580).
    if (out.Width() != kSetupWidth || out.Height() != height)
        out = PixelBuffer(kSetupWidth, height, rgb);
    else
        out.Fill(rgb);
}

void BlitIf(PixelBuffer& out, const PixelBuffer* picture, int x, int y) {
    if (picture)
        out.Blit(*picture, x, y);
}

void FillBottomBand(PixelBuffer& out) {
    out.FillRect({0, kSetupHeight - kBottomBandHeight, kSetupWidth, kSetupHeight},
                 RgbFromColorRef(kBottomBandColour));
}

}  // namespace

void ComposeWelcomePage(PixelBuffer& out, int height, const PagePictures& pictures, bool panelOpen) {
    Start(out, height);
    BlitIf(out, pictures.welcome, 0, 0);
    // The panel takes the rows below the design height, 405 to 579 at a height of 580. The band
    // keeps its place above them and does not move to the buffer's bottom.
    if (panelOpen)
        out.FillRect({0, kSetupHeight, kSetupWidth, height}, RgbFromColorRef(kPanelColour));
    FillBottomBand(out);
}

void ComposeProgressPage(PixelBuffer& out, int height, const PagePictures& pictures, int percent) {
    Start(out, height);
    // ComposeProgressRing takes references, so an empty picture stands in for a null pointer.
    static const PixelBuffer kNone;
    ComposeProgressRing(out, pictures.welcome ? *pictures.welcome : kNone,
                        pictures.product ? *pictures.product : kNone,
                        pictures.ringed ? *pictures.ringed : kNone, percent);
}

void ComposeFinishPage(PixelBuffer& out, int height, const PagePictures& pictures) {
    Start(out, height);
    BlitIf(out, pictures.finish, 0, 0);
    FillBottomBand(out);
}

void ComposeFailurePage(PixelBuffer& out, int height, const PagePictures& pictures) {
    Start(out, height);
    BlitIf(out, pictures.failed, kPictureX, kPictureY);
    // The message sits on a plain card across the picture: on the grey disc
    // and its white mark the words were hard to read.
    const Rect& card = kFailureTextRect;
    out.FillRect(card, RgbFromColorRef(kFailureCardBorderColour));
    // Inset by one pixel on each side, so the first fill stays visible as the border.
    out.FillRect({card.left + 1, card.top + 1, card.right - 1, card.bottom - 1}, kPageBackground);
    FillBottomBand(out);
}

void ComposePlainPage(PixelBuffer& out, int height, uint32_t rgb) {
    Start(out, height, rgb);
}

void ComposeAnimationPage(PixelBuffer& out, int height, const PixelBuffer& frame) {
    Start(out, height);
    out.Blit(frame, 0, 0);
}

}  // namespace lm
