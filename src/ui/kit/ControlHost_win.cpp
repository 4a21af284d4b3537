/*
 * Owns a window's drawn controls and turns mouse messages into control state changes and
 * WM_COMMAND messages. HandleMouse first routes the point and copies out the clicks under the
 * lock, then sends them with the lock released.
 */
#include "ui/kit/ControlHost_win.h"

#include <windowsx.h>

namespace lm {

// The mutex is not recursive, so the caller must not already hold the lock.
void ControlHost::Clear() {
    auto lock = Lock();
    // The lists hold raw pointers into owned_, so they are emptied before the controls are
    // deleted.
    interactive_.clear();
    painted_.clear();
    owned_.clear();
}

bool ControlHost::HandleMouse(UINT message, WPARAM wParam, LPARAM lParam, int* result) {
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_LBUTTONUP)
        return false;
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (mapping_)
        point = mapping_(point);

    // Holds copies, so sending needs no control pointer even if an earlier handler has deleted the
    // controls.
    struct Click {
        HWND owner;
        Notification notification;
    };
    std::vector<Click> clicks;
    RoutingResult routed;
    {
        auto lock = Lock();
        std::vector<ControlModel*> models;
        // Grows in step with models, because the router answers with indexes into that filtered
        // list. If the first of three controls takes no mouse, index 1 is the third control.
        std::vector<CommonCtrl*> routedControls;
        for (CommonCtrl* control : interactive_) {
            if (control->TakesMouse()) {
                models.push_back(&control->Model());
                routedControls.push_back(control);
            }
        }
        if (message == WM_MOUSEMOVE)
            routed = router_.OnMouseMove(models, point.x, point.y, (wParam & MK_LBUTTON) != 0);
        else if (message == WM_LBUTTONDOWN)
            routed = router_.OnLButtonDown(models, point.x, point.y);
        else
            routed = router_.OnLButtonUp(models, point.x, point.y);
        for (size_t index : routed.clicked)
            clicks.push_back({routedControls[index]->GetOwner(), routedControls[index]->GetNotification()});
    }
    // Outside the lock: the command handler may change controls or open a box.
    for (const Click& click : clicks) {
        ::SendMessageW(click.owner, WM_COMMAND, static_cast<WPARAM>(click.notification.wParam),
                       static_cast<LPARAM>(click.notification.lParam));
    }
    *result = routed.result;
    return true;
}

void ControlHost::PaintList(HDC dc, const std::vector<CommonCtrl*>& list) {
    for (CommonCtrl* control : list) {
        if (control->IsVisible())
            control->Paint(dc);
    }
}

}  // namespace lm
