// The setup flow as data: its states, the events that move it, and which page
// and progress phase each state shows. Pure decisions, tested with tables;
// SetupFlow applies them.
#pragma once

namespace lm {

// Where the installation is. Closing is final: once the user confirmed the
// quit (or the run ended), nothing moves the flow again.
enum class FlowState {
    Welcome,      // the welcome page, countdown and options
    Downloading,  // the progress page's ring
    Installing,   // the progress page's animation; the full installer may run
    Finished,     // the finish page
    Failed,       // the failure page with "Try Again"
    Closing,      // the window is hidden and the finish report goes out
};

// What went wrong on the failure page (it shows a text for each).
enum class FailureKind {
    None,
    Download,  // the download did not end verified
    Install,   // the full installer failed to start, crashed or installed nothing
};

enum class FlowEvent {
    AttemptStarted,    // the main button or the countdown, checks passed
    DownloadVerified,  // the file is there and verified: the installer may start
    DownloadFailed,
    InstallerEnded,    // the product is installed
    InstallFailed,     // the installer did not install the product
    InstallAbandoned,  // the user refused the elevation and chose "Abort"
    CloseConfirmed,    // the close sequence starts (after the question, if one was asked)
};

struct FlowStep {
    bool allowed = false;  // false: the flow stays where it is
    FlowState next = FlowState::Welcome;
    FailureKind failure = FailureKind::None;
};

FlowStep DecideFlowStep(FlowState from, FlowEvent event);

// The page of a state (SetupPage); -1 for Closing, which shows none.
int PageOfState(FlowState state);
// The progress phase the animation shows in a state (ProgressPhase).
int PhaseOfState(FlowState state);
// Whether a close in this state asks the user first (not in silent runs).
bool ClosingAsksFirst(FlowState state);

}  // namespace lm
