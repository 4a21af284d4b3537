/*
 * Carries a function to a window's thread as a pointer in the lParam of a registered message. A
 * waiting call sends the address of the caller's own object, which outlives the send; a posted
 * task travels as a heap object that changes owner with the message.
 */
#include "ui/kit/UiThreadCall_win.h"

#include <utility>

namespace lm {

UINT UiThreadCallMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"Lumetra.UiThreadCall");
    return message;
}

UINT UiThreadPostMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"Lumetra.UiThreadPost");
    return message;
}

bool PostToWindow(HWND window, std::function<void()> task) {
    if (!window || !::IsWindow(window))
        return false;
    auto* queued = new std::function<void()>(std::move(task));
    // Once this succeeds, whoever takes the message from the queue must delete the task; on
    // failure it is still ours.
    if (::PostMessageW(window, UiThreadPostMessage(), 0, reinterpret_cast<LPARAM>(queued)))
        return true;
    delete queued;
    return false;
}

void DropPostedTasks(HWND window) {
    MSG message{};
    while (::PeekMessageW(&message, window, UiThreadPostMessage(), UiThreadPostMessage(), PM_REMOVE))
        delete reinterpret_cast<std::function<void()>*>(message.lParam);
}

bool CallOnWindowThread(HWND window, const std::function<void()>& call) {
    if (!window || !::IsWindow(window))
        return false;
    // On the window's own thread the call runs directly, with no message involved.
    if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId()) {
        call();
        return true;
    }
    // Kit dialogs answer 1 once the call has run; a window that is not one, or
    // that is destroyed meanwhile, answers 0.
    return ::SendMessageW(window, UiThreadCallMessage(), 0, reinterpret_cast<LPARAM>(&call)) == 1;
}

}  // namespace lm
