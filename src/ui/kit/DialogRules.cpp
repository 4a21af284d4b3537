/*
 * Pure integer arithmetic and flag tests behind the dialogs' size, position and command handling,
 * with no window calls.
 */
#include "ui/kit/DialogRules.h"

namespace lm {

namespace {
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
}  // namespace

int ScaleForDpi(int value, int dpi) {
    // Multiplies first to keep the fraction until the end: 17 at 120 DPI is 2040 / 96 = 21,
    // whereas dividing 120 by 96 first would leave 17.
    return value * dpi / 96;
}

Rect ScaleRectForDpi(const Rect& design, int dpi) {
    const int left = ScaleForDpi(design.left, dpi);
    const int top = ScaleForDpi(design.top, dpi);
    return {left, top, left + ScaleForDpi(design.Width(), dpi), top + ScaleForDpi(design.Height(), dpi)};
}

Rect CentredPlacement(int screenWidth, int screenHeight, const Rect& frame, bool scale, int designWidth,
                      int designHeight, int dpi) {
    Rect rect = frame;
    if (scale)
        rect = {0, 0, ScaleForDpi(designWidth, dpi), ScaleForDpi(designHeight, dpi)};
    // Adding left and subtracting right takes off the width, so the frame's old position cancels
    // out: a frame from 100 to 500 on a 1920 screen gives (1920 + 100 - 500) / 2 = 760.
    const int x = (screenWidth + rect.left - rect.right) / 2;
    const int y = (screenHeight + rect.top - rect.bottom) / 2;
    return {x, y, x + rect.Width(), y + rect.Height()};
}

bool CommandEndsDialog(int commandId, int endFlags) {
    return (commandId == kIdOk && (endFlags & kEndOnOk) != 0) ||
           (commandId == kIdCancel && (endFlags & kEndOnCancel) != 0);
}

MoveRouting RouteForMove(bool leftButtonHeld, bool pressTracked) {
    return {leftButtonHeld || pressTracked ? MouseRoute::Press : MouseRoute::Release, MouseRoute::Move};
}

Rect KeepInWorkArea(const Rect& frame, int width, int height, const Rect& workArea) {
    int left = frame.left;
    int top = frame.top;
    if (left + width > workArea.right)
        left = workArea.right - width;
    if (top + height > workArea.bottom)
        top = workArea.bottom - height;
    // The left and top limits come last so that they win for an oversized window: width 1000 in an
    // area from 0 to 800 first gives left = -200, then 0.
    if (left < workArea.left)
        left = workArea.left;
    if (top < workArea.top)
        top = workArea.top;
    return {left, top, left + width, top + height};
}

}  // namespace lm
