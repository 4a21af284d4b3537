// The flow's transitions as a table: every state against every event.
#include <gtest/gtest.h>

#include "controller/FlowRules.h"
#include "controller/SetupIds.h"

namespace lm {
namespace {

using S = FlowState;
using E = FlowEvent;

TEST(FlowRulesTest, StateTimesEventGivesTheNextStateOrNone) {
    struct Case {
        S from;
        E event;
        bool allowed;
        // For a refused event the table repeats the starting state, but only allowed steps have
        // next and failure compared.
        S next;
        FailureKind failure;
    };
    const FailureKind none = FailureKind::None;
    // The Closing state and the CloseConfirmed event are left to the next test.
    const Case cases[] = {
        {S::Welcome, E::AttemptStarted, true, S::Downloading, none},
        {S::Welcome, E::DownloadVerified, false, S::Welcome, none},
        {S::Welcome, E::InstallerEnded, false, S::Welcome, none},
        {S::Downloading, E::AttemptStarted, false, S::Downloading, none},  // one attempt at a time
        {S::Downloading, E::DownloadVerified, true, S::Installing, none},
        {S::Downloading, E::DownloadFailed, true, S::Failed, FailureKind::Download},
        {S::Downloading, E::InstallerEnded, false, S::Downloading, none},
        {S::Installing, E::InstallerEnded, true, S::Finished, none},
        {S::Installing, E::InstallAbandoned, true, S::Finished, none},
        {S::Installing, E::InstallFailed, true, S::Failed, FailureKind::Install},
        {S::Installing, E::DownloadFailed, false, S::Installing, none},
        {S::Failed, E::AttemptStarted, true, S::Downloading, none},  // "Try Again"
        {S::Failed, E::InstallerEnded, false, S::Failed, none},
        {S::Finished, E::AttemptStarted, false, S::Finished, none},
        {S::Finished, E::InstallFailed, false, S::Finished, none},
    };
    for (const Case& c : cases) {
        const FlowStep step = DecideFlowStep(c.from, c.event);
        // Shows state and event as their enum numbers, since the rows carry no names.
        const std::string name =
            std::to_string(static_cast<int>(c.from)) + " x " + std::to_string(static_cast<int>(c.event));
        EXPECT_EQ(step.allowed, c.allowed) << name;
        if (c.allowed) {
            EXPECT_EQ(step.next, c.next) << name;
            // Downloading and Installing both lead to Failed, so failure is what tells a failed
            // download from a failed installation.
            EXPECT_EQ(step.failure, c.failure) << name;
        }
    }
}

TEST(FlowRulesTest, ClosingIsReachedFromEveryStateAndIsFinal) {
    // Closing itself is left out here, because it must refuse CloseConfirmed, as the second loop
    // checks.
    const S states[] = {S::Welcome, S::Downloading, S::Installing, S::Finished, S::Failed};
    for (S state : states) {
        const FlowStep step = DecideFlowStep(state, E::CloseConfirmed);
        EXPECT_TRUE(step.allowed);
        EXPECT_EQ(step.next, S::Closing);
    }
    // CloseConfirmed is listed too: a second confirmation while closing must be refused like the
    // other events.
    const E events[] = {E::AttemptStarted, E::DownloadVerified, E::DownloadFailed, E::InstallerEnded,
                        E::InstallFailed,  E::InstallAbandoned, E::CloseConfirmed};
    for (E event : events)
        EXPECT_FALSE(DecideFlowStep(S::Closing, event).allowed) << static_cast<int>(event);
}

TEST(FlowRulesTest, PagesPhasesAndTheQuestion) {
    struct Case {
        S state;
        // -1 stands for a state without a page.
        int page;
        int phase;
        bool asks;
    };
    // Welcome, Downloading and Installing ask before closing; once the flow has finished, failed
    // or begun to close there is no question. PhaseOfState is given the state alone, so Failed
    // yields kPhaseDownloading even when it was the installation that failed.
    const Case cases[] = {
        {S::Welcome, kWelcomePage, kPhaseDownloading, true},
        {S::Downloading, kProgressPage, kPhaseDownloading, true},
        {S::Installing, kProgressPage, kPhaseInstalling, true},
        {S::Finished, kFinishPage, kPhaseDone, false},
        {S::Failed, kFailurePage, kPhaseDownloading, false},
        {S::Closing, -1, kPhaseDownloading, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageOfState(c.state), c.page) << static_cast<int>(c.state);
        EXPECT_EQ(ClosingAsksFirst(c.state), c.asks) << static_cast<int>(c.state);
        // The phase is compared only where there is a page, so the phase in the Closing row is a
        // filler that no check reads.
        if (c.page >= 0) {
            EXPECT_EQ(PhaseOfState(c.state), c.phase) << static_cast<int>(c.state);
        }
    }
}

}  // namespace
}  // namespace lm
