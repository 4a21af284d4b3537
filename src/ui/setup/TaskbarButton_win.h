// The window's taskbar button as a progress bar (ITaskbarList3): the shell's
// taskbar object is taken on the window's thread (COM is initialised there)
// when the shell announces the button, or at the first change; only changes
// of the shown progress reach it. Without a taskbar (old systems, a shell that
// does not offer one) nothing happens.
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include "ui/setup/TaskbarProgress.h"

namespace lm {

class TaskbarButton {
public:
    TaskbarButton() = default;
    ~TaskbarButton();
    TaskbarButton(const TaskbarButton&) = delete;
    TaskbarButton& operator=(const TaskbarButton&) = delete;

    // The message the shell sends when the button exists (again, after the shell restarted).
    static UINT CreatedMessage();
    // Takes the taskbar object afresh and shows the last progress again.
    void Reconnect(HWND window);
    // Shows `progress` on the window's button when it differs from what is shown.
    void Show(HWND window, const TaskbarProgress& progress);
    // Drops the taskbar object.
    void Release();

private:
    bool Connect();

    ITaskbarList3* list_ = nullptr;
    bool tried_ = false;
    TaskbarProgress shown_;
};

}  // namespace lm
