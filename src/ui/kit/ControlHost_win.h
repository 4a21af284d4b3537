// The drawn controls of one window: it owns them, keeps the two lists a window
// works with (the interactive list, in mouse-routing order, and the paint
// list, in painting order) and the window's control lock, and routes the
// window's mouse messages to the interactive list.
//
// The control lock: painters, the mouse routing and whoever changes controls
// (a page switch on a worker thread) hold it while they touch controls.
// HandleMouse takes it itself and sends the click notifications only after
// releasing it, so a command handler may take it again (and may run a modal
// box) without deadlocking with the window's repaint thread.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "ui/kit/CommonCtrl_win.h"
#include "ui/kit/MouseRouting.h"

namespace lm {

class ControlHost {
public:
    enum Lists { kInteractive = 1, kPainted = 2 };

    // Takes the control and puts it in the lists named by `lists` (kInteractive
    // and/or kPainted); returns it for further setup.
    template <typename T>
    T* Add(std::unique_ptr<T> control, int lists) {
        T* raw = control.get();
        owned_.push_back(std::move(control));
        if (lists & kInteractive)
            interactive_.push_back(raw);
        if (lists & kPainted)
            painted_.push_back(raw);
        return raw;
    }
    // Deletes every control and empties both lists.
    void Clear();

    const std::vector<CommonCtrl*>& Interactive() const { return interactive_; }
    const std::vector<CommonCtrl*>& Painted() const { return painted_; }

    // The window's control lock, and a try for a painter that would rather
    // skip a frame than wait (check owns_lock()).
    std::unique_lock<std::mutex> Lock() const { return std::unique_lock<std::mutex>(lock_); }
    std::unique_lock<std::mutex> TryLock() const {
        return std::unique_lock<std::mutex>(lock_, std::try_to_lock);
    }

    // For a window that draws at design size and stretches the picture: maps a
    // client point to the controls' coordinates before routing. Identity by default.
    void SetPointMapping(std::function<POINT(POINT)> mapping) { mapping_ = std::move(mapping); }

    // Routes WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_LBUTTONUP (client points,
    // signed) to the interactive list and answers true with the routing result
    // in `result` (non-zero for a press a control took: the dialog base then
    // captures the mouse; zero: it drags the window). Other messages: false.
    bool HandleMouse(UINT message, WPARAM wParam, LPARAM lParam, int* result);

    // Paints the visible controls of `list` into `dc`, in list order. Call it
    // with the control lock held.
    static void PaintList(HDC dc, const std::vector<CommonCtrl*>& list);

private:
    mutable std::mutex lock_;
    std::vector<std::unique_ptr<CommonCtrl>> owned_;
    std::vector<CommonCtrl*> interactive_;
    std::vector<CommonCtrl*> painted_;
    MouseRouter router_;
    std::function<POINT(POINT)> mapping_;
};

}  // namespace lm
