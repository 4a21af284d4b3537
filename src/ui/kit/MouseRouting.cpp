/*
 * Sends each mouse event to every control in the list and gathers the sum of their answers and the
 * indices of those clicked. Between events the router keeps only pressTracked_, set when a press
 * is taken and cleared by a release, which OnMouseMove hands to RouteForMove to choose its first
 * pass.
 */
#include "ui/kit/MouseRouting.h"

#include "ui/kit/DialogRules.h"

namespace lm {

namespace {

using Operation = MouseOutcome (ControlModel::*)(int, int);

void Route(const std::vector<ControlModel*>& controls, Operation operation, int x, int y,
           RoutingResult& out) {
    for (size_t i = 0; i < controls.size(); ++i) {
        const MouseOutcome outcome = (controls[i]->*operation)(x, y);
        out.result += outcome.reacted;
        if (outcome.clicked)
            out.clicked.push_back(i);
    }
}

}  // namespace

RoutingResult MouseRouter::OnMouseMove(const std::vector<ControlModel*>& controls, int x, int y,
                                       bool leftButtonHeld) {
    RoutingResult out;
    const MoveRouting plan = RouteForMove(leftButtonHeld, pressTracked_);
    Route(controls,
          plan.first == MouseRoute::Press ? &ControlModel::OnLButtonDown : &ControlModel::OnLButtonUp, x, y,
          out);
    // The second pass gets a result of its own, which is dropped: only the first pass can report
    // clicks.
    RoutingResult move;
    Route(controls, &ControlModel::OnMouseMove, x, y, move);
    out.result = 0;  // a move never asks for capture or a drag
    return out;
}

RoutingResult MouseRouter::OnLButtonDown(const std::vector<ControlModel*>& controls, int x, int y) {
    RoutingResult out;
    Route(controls, &ControlModel::OnLButtonDown, x, y, out);
    pressTracked_ = out.result != 0;
    return out;
}

RoutingResult MouseRouter::OnLButtonUp(const std::vector<ControlModel*>& controls, int x, int y) {
    pressTracked_ = false;
    RoutingResult out;
    Route(controls, &ControlModel::OnLButtonUp, x, y, out);
    return out;
}

}  // namespace lm
