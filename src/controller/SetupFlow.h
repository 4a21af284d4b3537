// The setup flow's one state and its one way to change: Apply(event) decides
// the step (FlowRules), sets the state and shows the state's page. No other
// code shows a page. It also keeps the quit question's sub-state: while the
// question is open no installer starts (WaitUntilLaunchAllowed), and a close
// that arrives meanwhile is kept for after a "No".
//
// Threads: Apply and the question calls come from the window thread and the
// attempt's thread; the painters read Page, Phase and Failure, which never
// wait for the flow's lock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "controller/FlowRules.h"
#include "controller/SetupView.h"

namespace lm {

class SetupFlow {
public:
    explicit SetupFlow(ISetupView& view) : view_(view) {}
    SetupFlow(const SetupFlow&) = delete;
    SetupFlow& operator=(const SetupFlow&) = delete;

    // Moves the flow when the event is allowed in its state, showing the new
    // state's page (Closing shows none). The step tells what happened.
    FlowStep Apply(FlowEvent event);

    FlowState State() const;
    bool IsClosing() const { return closing_.load(); }
    // What the painters show; lock-free.
    int Page() const { return page_.load(); }
    int Phase() const { return phase_.load(); }
    FailureKind Failure() const { return failure_.load(); }

    // The quit question opens: false when one is open already or the flow is closing.
    bool BeginQuitQuestion();
    // The question is answered; true when a close arrived while it was open
    // (and is now the caller's to run).
    bool EndQuitQuestion();
    bool QuitQuestionOpen() const;
    // A close that came while the question was open; false when none is open.
    bool DeferCloseToQuestion();

    // Blocks while the quit question is open; false once the flow is closing.
    bool WaitWhileAsking();
    // Blocks while the quit question is open; true when the full installer may
    // start now (the flow is Installing), false once it is closing.
    bool WaitUntilLaunchAllowed();
    // Threads blocked in the two waits above right now.
    int WaitingForAnswer() const;

private:
    ISetupView& view_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    FlowState state_ = FlowState::Welcome;
    bool asking_ = false;
    bool closeDeferred_ = false;
    int waiting_ = 0;

    std::atomic<bool> closing_{false};
    std::atomic<int> page_{0};
    std::atomic<int> phase_{4};
    std::atomic<FailureKind> failure_{FailureKind::None};
};

}  // namespace lm
