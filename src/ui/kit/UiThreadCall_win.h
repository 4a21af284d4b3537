// Asking the window thread from another thread. Message boxes and every other
// window operation belong to the thread that owns the windows (the main
// thread); a worker that needs one (a question to the user) hands a call to
// that thread and waits for it to return. The window thread runs the call from
// whatever message loop it is in, also a nested one (another box, a window
// drag), so the box opens over the window as if the window had asked.
//
// NB: while a worker may ask, the window thread must keep pumping messages.
// Never make it wait for such a worker without a message loop (a join, a
// blocking wait): both would wait for ever.
#pragma once

#include <windows.h>

#include <functional>

namespace lm {

// Runs `call` on the thread that owns `window`, which must be a kit dialog
// (CommonDlg), and returns when it has run; on that thread itself it simply
// runs it. False, without running it, when the window is gone or is not a kit
// dialog.
bool CallOnWindowThread(HWND window, const std::function<void()>& call);

// The registered message kit dialogs answer by running the call in lParam.
UINT UiThreadCallMessage();

}  // namespace lm
