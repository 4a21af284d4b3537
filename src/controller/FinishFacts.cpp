/*
 * Turns one copy of the run's facts into the options of the finish report. It takes no lock, so a
 * caller sharing a FinishFactsStore passes the copy that Get returns.
 */
#include "controller/FinishFacts.h"

namespace lm {

FinishOptions ToFinishOptions(const FinishFacts& facts) {
    FinishOptions options;
    options.autoInstall = facts.autoStarted;
    options.autoRunApp = facts.autoRunApp;
    // The automatic start wins: with both flags set, autoRunApp is reported true and runApp false,
    // so the two never appear together.
    options.runApp = facts.startedFromFinishPage && !facts.autoRunApp;
    options.changeInstallPath = facts.pathChanged;
    options.addPlan = facts.joinProgram;
    options.createDesktop = facts.desktopShortcut;
    options.shellExecuteResult = facts.thankYouResult;
    switch (facts.exitReason) {
        case ExitReason::Button:
            options.closeWay = "botton";
            break;
        case ExitReason::Silent:
            options.closeWay = "silent";
            break;
        case ExitReason::None:
            options.closeWay = "other";
            break;
    }
    options.elevationFactsPresent = facts.uacPresent;
    options.elevationDialogContinued = facts.uacDialogContinued;
    options.elevationContinued = facts.uacContinued;
    options.elevationShown = facts.uacShown;
    options.elevationDialogShown = facts.uacDialogShown;
    return options;
}

}  // namespace lm
