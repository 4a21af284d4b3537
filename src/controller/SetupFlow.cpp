#include "controller/SetupFlow.h"

namespace lm {

FlowStep SetupFlow::Apply(FlowEvent event) {
    std::lock_guard<std::mutex> hold(lock_);
    const FlowStep step = DecideFlowStep(state_, event);
    if (!step.allowed)
        return step;
    state_ = step.next;
    const int page = PageOfState(step.next);
    if (page >= 0) {
        // Failure and phase are stored before the page: a painter that sees the new page and then
        // reads the other two, as SetupController::Progress does, gets values at least as new as
        // that page.
        failure_ = step.failure;
        phase_ = PhaseOfState(step.next);
        page_ = page;
        // Under the lock: two threads' steps reach the window in their order.
        view_.ShowPage(static_cast<SetupPage>(page));
    } else {
        closing_ = true;
    }
    changed_.notify_all();
    return step;
}

FlowState SetupFlow::State() const {
    std::lock_guard<std::mutex> hold(lock_);
    return state_;
}

bool SetupFlow::BeginQuitQuestion() {
    std::lock_guard<std::mutex> hold(lock_);
    if (asking_ || state_ == FlowState::Closing)
        return false;
    asking_ = true;
    closeDeferred_ = false;
    return true;
}

bool SetupFlow::EndQuitQuestion() {
    std::lock_guard<std::mutex> hold(lock_);
    asking_ = false;
    // Read and cleared under one lock, so a kept close is handed out once.
    const bool deferred = closeDeferred_;
    closeDeferred_ = false;
    changed_.notify_all();
    return deferred;
}

bool SetupFlow::QuitQuestionOpen() const {
    std::lock_guard<std::mutex> hold(lock_);
    return asking_;
}

bool SetupFlow::DeferCloseToQuestion() {
    std::lock_guard<std::mutex> hold(lock_);
    if (!asking_)
        return false;
    closeDeferred_ = true;
    return true;
}

bool SetupFlow::WaitWhileAsking() {
    std::unique_lock<std::mutex> hold(lock_);
    ++waiting_;
    changed_.wait(hold, [this] { return !asking_ || state_ == FlowState::Closing; });
    --waiting_;
    return state_ != FlowState::Closing;
}

bool SetupFlow::WaitUntilLaunchAllowed() {
    std::unique_lock<std::mutex> hold(lock_);
    ++waiting_;
    changed_.wait(hold, [this] { return !asking_ || state_ == FlowState::Closing; });
    --waiting_;
    return state_ == FlowState::Installing;
}

int SetupFlow::WaitingForAnswer() const {
    std::lock_guard<std::mutex> hold(lock_);
    return waiting_;
}

}  // namespace lm
