/*
 * Builds the process-wide controller inside a function-local static, so the language guarantees
 * one construction even when calls overlap. Services and configuration are filled first, then
 * offered to the test seams, and only then handed to the controller.
 */
#include "controller/ProcessController.h"

#include "BuildSettings.h"

#include "controller/TestSeams.h"
#include "config/LaunchOptions.h"
#include "config/ProductConfig.h"

namespace lm {

// Only the first call's view is used; later calls ignore their argument.
SetupController& GetProcessController(ISetupView& view) {
    // Never destroyed: detached workers use it until the process ends.
    static SetupController* controller = [&view] {
        SetupServices services = CreateSystemServices();
        ControllerConfig config;
        config.profile = GetProductConfig();
        config.launch = GetLaunchOptions();
        config.payloadSigner = LUMETRA_PAYLOAD_SIGNER;
        // Released from its owner because the controller keeps using this view for the rest of the
        // process.
        ISetupView* seamed = ApplyTestSeams(view, services, config).release();
        return new SetupController(seamed ? *seamed : view, services, config);
    }();
    return *controller;
}

}  // namespace lm
