// What the setup controller asks of its window. The controller never sees a
// window handle: it decides, the window does. The setup window implements this
// interface and forwards its messages to the controller (OnInitDialog,
// OnCommand, OnTimer, OnClose); its painters read the controller's progress
// values (SetupController::Progress).
//
// Threads. Operations marked "window thread" are only called on the window's
// own thread. The others may be called from any thread (the download thread,
// the close sequence): the window hands them to its own thread (posting for
// the fire-and-forget ones, sending and waiting for the ones that answer), so
// no worker ever touches a window directly.
#pragma once

#include <cstdint>
#include <string>

#include "controller/SetupIds.h"

namespace lm {

// Controls the controller shows or hides by name (none of them sends commands
// that matter here, or they are named in SetupIds.h).
enum class ViewControl {
    CustomCheck,
    HeaderText,
    AutoStartText,
};

// What the page layout needs to build the welcome page and its options panel.
struct PageSetup {
    bool silent = false;             // no options panel, no countdown text
    std::wstring installDir;         // the text of PathEdit
    bool desktopShortcut = true;     // DesktopShortcutCheck starts checked
    bool joinProgram = true;         // JoinProgramCheck starts checked
    bool acceptChecked = true;       // AcceptCheck starts checked
    bool launchAfterInstall = true;  // LaunchAfterInstallCheck starts checked
};

// Which question a box asks (test builds answer some of them by seam).
enum class QuestionKind {
    Quit,              // the close confirmation
    ElevationRefused,  // "Continue" or "Abort" after a refused elevation prompt
    Notice,            // a one-button message
};

// A skinned message box. Width and height 0 mean the box's default size.
struct BoxContent {
    QuestionKind kind = QuestionKind::Notice;
    std::wstring title;
    std::wstring text;
    std::wstring firstButton;
    std::wstring secondButton;  // empty: a one-button box
    int width = 0;
    int height = 0;
};

enum class BoxAnswer {
    First,
    Second,
    Closed,  // the box was closed without a button
};

class ISetupView {
public:
    virtual ~ISetupView() = default;

    // ---- initialisation (window thread, during SetupController::OnInitDialog)
    // Window title (narrow product name + " Installer", widened) and icon 107.
    virtual void SetTitle(const std::wstring& title) = 0;
    // Fonts and skin bitmaps.
    virtual void LoadSkin() = 0;
    // Creates the controls of every page and the options panel (unless silent)
    // with the given states, and shows the welcome page.
    virtual void BuildPages(const PageSetup& setup) = 0;
    // Starts the repaint thread (it ends by itself once IsClosing is true).
    virtual void StartPainting() = 0;

    // ---- pages and controls
    // Any thread: shows a page; the controller sets its page number first.
    virtual void ShowPage(SetupPage page) = 0;
    // Window thread: opens or closes the options panel (resizing the window;
    // opening hides AutoStartText). The controller stops the countdown itself.
    virtual void ShowOptionsPanel(bool open) = 0;
    // Window thread.
    virtual void SetControlVisible(ViewControl control, bool visible) = 0;
    virtual void EnableInstallButton(bool enabled) = 0;
    // Window thread: HeaderText's text; an empty text hides it.
    virtual void SetHeaderText(const std::wstring& text) = 0;
    // Window thread: AutoStartText's text.
    virtual void SetCountdownText(const std::wstring& text) = 0;
    // Window thread: whether a check box (SetupCommand id) is checked now. The
    // window toggles a box's mark before it sends the box's command.
    virtual bool IsChecked(int commandId) = 0;
    // Window thread: PathEdit's text (at most 519 characters are used), and
    // its replacement.
    virtual std::wstring GetFolderText() = 0;
    virtual void SetFolderText(const std::wstring& text) = 0;
    // Window thread, once per process: starts the progress page's animation.
    virtual void StartProgressAnimation() = 0;

    // ---- timers (any thread; the timer belongs to the window's thread and its
    // ticks arrive there as SetupController::OnTimer)
    virtual void StartTimer(int id, int periodMs) = 0;
    virtual void StopTimer(int id) = 0;

    // ---- message boxes (any thread; the box runs on the window's thread and
    // the caller waits for its answer)
    virtual BoxAnswer AskQuestion(const BoxContent& box) = 0;
    virtual void ShowNotice(const BoxContent& box) = 0;

    // ---- the window itself
    // Any thread: queues a command as if its control had been clicked; it
    // arrives as SetupController::OnCommand on the window's thread.
    virtual void PostCommand(int commandId) = 0;
    // Window thread: sends WM_CLOSE to the window, which calls
    // SetupController::OnClose before this returns.
    virtual void RequestClose() = 0;
    virtual void Minimize() = 0;
    // Window thread: hides the window (and its shadow).
    virtual void HideWindow() = 0;
    // Window thread: removes the unhandled-exception filter and ends the modal
    // dialog with `result`.
    virtual void EndDialog(int result) = 0;
    // The window's handle as a number, for the system dialogs it owns (the
    // folder picker); 0 when there is no system window.
    virtual intptr_t WindowHandle() = 0;
};

}  // namespace lm
