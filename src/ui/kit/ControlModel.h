// The behaviour of a drawn control without its drawing: visibility, the
// enabled flag, the look state and the press tracking, driven by mouse points
// the owner passes on. Each mouse operation returns what happened, so the
// owner decides when to send the click notification (never while it holds its
// control lock) and tests can drive every sequence natively.
#pragma once

#include <cstdint>

#include "ui/kit/Geometry.h"

namespace lm {

// The look of a control; the values index the four state colours and bitmaps.
enum ControlState : int {
    kStateNormal = 0,
    kStateHover = 1,
    kStatePressed = 2,
    kStateDisabled = 3,
};

// What one mouse event did to a control.
struct MouseOutcome {
    int reacted = 0;       // 1 when the control took the event (the owner sums these)
    bool clicked = false;  // a press and a release on the control: notify the owner
};

// The WM_COMMAND parameters a completed click sends to the owner window.
struct Notification {
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// A command id of 0 or more is shared by a group of controls, which tell
// themselves apart by the control id in lParam; without one (-1) the control
// id alone goes in wParam.
Notification MakeNotification(int commandId, int controlId);

class ControlModel {
public:
    ControlModel() = default;
    explicit ControlModel(const Rect& bounds) : bounds_(bounds) {}

    // Mouse input, client coordinates. A hidden or disabled control answers
    // {0, false} and changes nothing.
    //  move: inside -> pressed while a press is tracked, else hover; outside ->
    //        normal and the tracking ends.
    //  down: inside -> tracking on, pressed; outside -> normal, tracking off.
    //  up:   nothing unless a press is tracked; inside -> hover and a click;
    //        outside -> normal. The tracking ends either way.
    MouseOutcome OnMouseMove(int x, int y);
    MouseOutcome OnLButtonDown(int x, int y);
    MouseOutcome OnLButtonUp(int x, int y);

    bool HitTest(int x, int y) const { return bounds_.Get().Contains(x, y); }

    // Disabling shows the disabled look at once; enabling keeps it until the
    // next mouse event reaches the control. Buttons use this; the plain
    // enabled flag (SetEnabledFlag) serves controls without a disabled look.
    void SetEnabled(bool enabled);
    void SetEnabledFlag(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool IsVisible() const { return visible_; }

    int State() const { return state_; }
    void SetState(int state) { state_ = state; }
    bool IsTracking() const { return tracking_; }

    CommonRect& Bounds() { return bounds_; }
    const CommonRect& Bounds() const { return bounds_; }

private:
    bool Accepts() const { return visible_ && enabled_; }

    int state_ = kStateNormal;
    bool tracking_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    CommonRect bounds_;
};

}  // namespace lm
