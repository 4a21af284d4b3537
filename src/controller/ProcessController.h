// The one controller of setup.exe, made for the setup window with the real
// services, the product profile and the launch settings (and, in test builds,
// the seams of the environment). It lives until the process ends.
#pragma once

#include "controller/SetupController.h"

namespace lm {

// Made on the first call (start-up, the window thread); later calls return the same one.
SetupController& GetProcessController(ISetupView& view);

}  // namespace lm
