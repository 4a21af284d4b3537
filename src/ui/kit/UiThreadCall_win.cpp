#include "ui/kit/UiThreadCall_win.h"

namespace lm {

UINT UiThreadCallMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"Lumetra.UiThreadCall");
    return message;
}

bool CallOnWindowThread(HWND window, const std::function<void()>& call) {
    if (!window || !::IsWindow(window))
        return false;
    if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId()) {
        call();
        return true;
    }
    // Kit dialogs answer 1 once the call has run; a window that is not one, or
    // that is destroyed meanwhile, answers 0.
    return ::SendMessageW(window, UiThreadCallMessage(), 0, reinterpret_cast<LPARAM>(&call)) == 1;
}

}  // namespace lm
