// The decisions of the dialog base, apart from the window they act on: DPI
// scaling, centring, which command ends a dialog, and how a mouse message is
// routed to the drawn controls.
#pragma once

#include "ui/kit/Geometry.h"

namespace lm {

// End flags of a dialog: which commands end it by themselves (default both).
constexpr int kEndOnCancel = 1;  // IDCANCEL (Escape, the system close)
constexpr int kEndOnOk = 2;      // IDOK (Enter)
constexpr int kEndOnBoth = kEndOnCancel | kEndOnOk;

// value x dpi / 96 in integer arithmetic (truncating), as the window sizes use.
int ScaleForDpi(int value, int dpi);

// A design-pixel rectangle at `dpi`: the corner is scaled, and so are the
// width and height on their own, so a 17-pixel-wide bitmap place stays exactly
// ScaleForDpi(17) wide wherever it sits.
Rect ScaleRectForDpi(const Rect& design, int dpi);

// Where a dialog goes at start: `frame` is its window rectangle from the
// template; with `scale` it is replaced by (0, 0, design size at `dpi`). The
// result is centred on a screen of the given size, keeping the size.
Rect CentredPlacement(int screenWidth, int screenHeight, const Rect& frame, bool scale, int designWidth,
                      int designHeight, int dpi);

// Whether a command id ends a dialog with these end flags (IDOK = 1, IDCANCEL = 2).
bool CommandEndsDialog(int commandId, int endFlags);

// Where a window of `width` x `height` goes when it grows (or shrinks) from
// the top-left corner of `frame`: moved up, and left, just as far as it takes
// to end inside the monitor's work area (never below the taskbar), and never
// above or left of the area when the window is larger than it.
Rect KeepInWorkArea(const Rect& frame, int width, int height, const Rect& workArea);

// A mouse move first routes a press (left button held, or a press tracked by
// the owner) or else a release, then the move itself.
enum class MouseRoute { Press, Release, Move };
struct MoveRouting {
    MouseRoute first;
    MouseRoute second;
};
MoveRouting RouteForMove(bool leftButtonHeld, bool pressTracked);

}  // namespace lm
