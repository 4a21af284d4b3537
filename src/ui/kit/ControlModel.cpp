/*
 * Tracks one control's look and press state: a press inside starts tracking, and a release inside
 * while tracking is the click.
 */
#include "ui/kit/ControlModel.h"

namespace lm {

Notification MakeNotification(int commandId, int controlId) {
    if (commandId >= 0)
        return {static_cast<uintptr_t>(commandId), static_cast<intptr_t>(controlId)};
    // Going through unsigned keeps a negative id at 32 bits: on a 64-bit build -1 becomes
    // 0xFFFFFFFF, not a sign-extended value.
    return {static_cast<uintptr_t>(static_cast<unsigned>(controlId)), 0};
}

MouseOutcome ControlModel::OnMouseMove(int x, int y) {
    if (!Accepts())
        return {};
    if (HitTest(x, y)) {
        state_ = tracking_ ? kStatePressed : kStateHover;
        return {1, false};
    }
    // Leaving the control drops the press for good, so coming back with the button held shows
    // hover and the release is no click.
    state_ = kStateNormal;
    tracking_ = false;
    return {};
}

MouseOutcome ControlModel::OnLButtonDown(int x, int y) {
    if (!Accepts())
        return {};
    if (HitTest(x, y)) {
        tracking_ = true;
        state_ = kStatePressed;
        return {1, false};
    }
    state_ = kStateNormal;
    tracking_ = false;
    return {};
}

MouseOutcome ControlModel::OnLButtonUp(int x, int y) {
    if (!Accepts() || !tracking_)
        return {};
    tracking_ = false;
    if (HitTest(x, y)) {
        state_ = kStateHover;
        return {1, true};
    }
    state_ = kStateNormal;
    return {};
}

void ControlModel::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        state_ = kStateDisabled;
}

}  // namespace lm
