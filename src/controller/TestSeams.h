// Test seams of test and loopback builds. setup.exe under Wine cannot show
// everything a user meets: an elevation prompt the user refuses, an answer to a
// skinned question, an old Windows, a full disk, a picked folder. In those
// builds a few environment variables replace single answers of the services
// and the view (README, "Test seams"); every seam in use is logged.
// win32-release compiles TestSeams_release.cpp instead, which changes nothing.
#pragma once

#include <memory>

#include "controller/SetupController.h"

namespace lm {

// Applies the seams the environment asks for: wraps services, changes the
// configuration, and returns the wrapper of `view` the controller is to talk
// to; null when there is none (release builds).
std::unique_ptr<ISetupView> ApplyTestSeams(ISetupView& view, SetupServices& services,
                                           ControllerConfig& config);

// The dialog template of the setup window: `id`, or in test builds one that
// does not exist when LUMETRA_SEAM_NO_WINDOW is set (a window that cannot be made).
int SetupWindowTemplate(int id);

}  // namespace lm
