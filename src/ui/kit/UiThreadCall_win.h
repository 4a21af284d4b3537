// Work for the window thread from another thread. Message boxes and every other
// window operation belong to the thread that owns the windows (the main
// thread). A worker that only wants something done (a timer set, a page
// shown) posts it and goes on (PostToWindow); a worker that needs an answer (a
// question to the user) hands a call to that thread and waits for it to return
// (CallOnWindowThread). The window thread runs the call from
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

// Queues `task` to run on the thread that owns `window`, a kit dialog, from its
// message loop, after the messages already queued; returns at once, also on
// that thread itself. False, without running it, when the window is gone. A
// task still queued when the window goes is dropped (and freed) unrun.
bool PostToWindow(HWND window, std::function<void()> task);

// The registered messages kit dialogs answer by running the call in lParam:
// sent (the caller waits), or posted (a task the dialog runs and frees).
UINT UiThreadCallMessage();
UINT UiThreadPostMessage();
// Frees the tasks still queued for `window` (its WM_NCDESTROY).
void DropPostedTasks(HWND window);

}  // namespace lm
