/*
 * Decides which event may move the setup flow from which state, and maps a state to its page, its
 * progress phase and whether closing asks first. Nothing is remembered between calls: the caller
 * holds the current state and stores the next one.
 */
#include "controller/FlowRules.h"

#include "controller/SetupIds.h"

namespace lm {

namespace {

FlowStep To(FlowState next, FailureKind failure = FailureKind::None) {
    FlowStep step;
    step.allowed = true;
    step.next = next;
    step.failure = failure;
    return step;
}

}  // namespace

FlowStep DecideFlowStep(FlowState from, FlowEvent event) {
    // Tested before CloseConfirmed, so a second confirmation is refused and Closing is entered
    // only once.
    if (from == FlowState::Closing)
        return {};
    if (event == FlowEvent::CloseConfirmed)
        return To(FlowState::Closing);  // the close worker then stops the attempt
    switch (from) {
        case FlowState::Welcome:
        case FlowState::Failed:
            if (event == FlowEvent::AttemptStarted)
                return To(FlowState::Downloading);
            break;
        case FlowState::Downloading:
            if (event == FlowEvent::DownloadVerified)
                return To(FlowState::Installing);
            if (event == FlowEvent::DownloadFailed)
                return To(FlowState::Failed, FailureKind::Download);
            break;
        case FlowState::Installing:
            // An abandoned installation ends in Finished too, so that state alone does not prove
            // the product is installed.
            if (event == FlowEvent::InstallerEnded || event == FlowEvent::InstallAbandoned)
                return To(FlowState::Finished);
            if (event == FlowEvent::InstallFailed)
                return To(FlowState::Failed, FailureKind::Install);
            break;
        case FlowState::Finished:
        case FlowState::Closing:
            break;
    }
    // A refused step, such as DownloadVerified in Welcome, still carries the default next,
    // Welcome: check allowed before using it.
    return {};
}

int PageOfState(FlowState state) {
    switch (state) {
        case FlowState::Welcome:
            return kWelcomePage;
        case FlowState::Downloading:
        case FlowState::Installing:
            return kProgressPage;
        case FlowState::Finished:
            return kFinishPage;
        case FlowState::Failed:
            return kFailurePage;
        case FlowState::Closing:
            break;
    }
    return -1;
}

int PhaseOfState(FlowState state) {
    switch (state) {
        case FlowState::Installing:
            return kPhaseInstalling;
        case FlowState::Finished:
            return kPhaseDone;
        // Welcome, Failed and Closing get the downloading phase too, though none of them shows the
        // progress page.
        default:
            return kPhaseDownloading;
    }
}

bool ClosingAsksFirst(FlowState state) {
    return state == FlowState::Welcome || state == FlowState::Downloading || state == FlowState::Installing;
}

}  // namespace lm
