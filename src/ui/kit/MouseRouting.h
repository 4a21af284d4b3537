// Routing a window's mouse messages to its drawn controls, as every skinned
// window does it: each control sees each event, in list order, whether or not
// an earlier one reacted; a press or release answers the sum of the controls'
// answers (non-zero: a control took it, so the window captures the mouse
// instead of starting a drag); a move answers 0. While the left button is held
// or a press is tracked, a move first routes a press, so a control under the
// pointer is pressed again when the pointer comes back to it.
//
// The router returns the controls that completed a click instead of
// notifying them itself: the window sends the notifications after releasing
// its control lock, since the command handler they reach may take it again.
#pragma once

#include <cstddef>
#include <vector>

#include "ui/kit/ControlModel.h"

namespace lm {

struct RoutingResult {
    int result = 0;
    std::vector<size_t> clicked;  // indices into the routed list, in list order
};

class MouseRouter {
public:
    RoutingResult OnMouseMove(const std::vector<ControlModel*>& controls, int x, int y, bool leftButtonHeld);
    // A press that some control took is tracked until the next release.
    RoutingResult OnLButtonDown(const std::vector<ControlModel*>& controls, int x, int y);
    RoutingResult OnLButtonUp(const std::vector<ControlModel*>& controls, int x, int y);

    bool PressTracked() const { return pressTracked_; }

private:
    bool pressTracked_ = false;
};

}  // namespace lm
