/*
 * Pushes a progress value to the window's taskbar button through a COM object that is created on
 * demand. Show() drops a value equal to shown_, gets the object through Connect(), and records the
 * value only once it has been passed on. A failed Connect() is remembered in tried_, so later
 * calls return at once until Reconnect() clears it.
 */
#include "ui/setup/TaskbarButton_win.h"

namespace lm {

namespace {

// None leaves the switch and ends as TBPF_NOPROGRESS, as would a value outside the enum.
TBPFLAG FlagFor(TaskbarState state) {
    switch (state) {
        case TaskbarState::Indeterminate:
            return TBPF_INDETERMINATE;
        case TaskbarState::Normal:
            return TBPF_NORMAL;
        case TaskbarState::Error:
            return TBPF_ERROR;
        case TaskbarState::None:
            break;
    }
    return TBPF_NOPROGRESS;
}

}  // namespace

TaskbarButton::~TaskbarButton() {
    Release();
}

// The system picks the number at run time, so it can't be a case label; the static registers the
// name once.
UINT TaskbarButton::CreatedMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"TaskbarButtonCreated");
    return message;
}

bool TaskbarButton::Connect() {
    if (list_)
        return true;
    if (tried_)
        return false;
    // Set before the attempt, so that a failure counts too and isn't repeated at each progress
    // change.
    tried_ = true;
    void* object = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                  &object)) ||
        !object)
        return false;
    list_ = static_cast<ITaskbarList3*>(object);
    // HrInit() has to succeed before other calls on the object; otherwise the reference is given
    // back and list_ is null again.
    if (FAILED(list_->HrInit())) {
        Release();
        return false;
    }
    return true;
}

void TaskbarButton::Release() {
    if (list_) {
        list_->Release();
        list_ = nullptr;
    }
}

void TaskbarButton::Reconnect(HWND window) {
    Release();
    tried_ = false;
    // Kept aside because Show() would skip a value equal to shown_. If nothing was shown, no
    // object is created here.
    const TaskbarProgress last = shown_;
    shown_ = TaskbarProgress();
    if (last != TaskbarProgress())
        Show(window, last);
}

void TaskbarButton::Show(HWND window, const TaskbarProgress& progress) {
    if (progress == shown_ || !Connect())
        return;
    list_->SetProgressState(window, FlagFor(progress.state));
    // Only these two states carry numbers; setting a value would turn the moving stripes into a
    // plain bar.
    if (progress.state == TaskbarState::Normal || progress.state == TaskbarState::Error)
        list_->SetProgressValue(window, progress.completed, progress.total);
    shown_ = progress;
}

}  // namespace lm
