// The Windows half of start-up: the info view's factory, COM, the process
// globals, the shadow support, the setup window with its controller as a modal
// dialog and the teardown. Linked into setup.exe only, because the dialog it
// runs and the controller behind it belong to the program.
#include "startup/StartupSequence.h"

#include <windows.h>
#include <objbase.h>

#include <memory>

#include "SetupResources.h"
#include "controller/ProcessController.h"
#include "controller/TestSeams.h"
#include "config/ProductConfig.h"
#include "startup/SingleSetup.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "system/ProcessGlobals.h"
#include "ui/kit/WndShadow_win.h"
#include "ui/setup/InfoViewDlg_win.h"
#include "ui/setup/SceneSeam.h"
#include "ui/setup/SetupDlg_win.h"

namespace lm {

namespace {

// The logic behind the window: the process's one controller, or in test
// builds a fixed scene when LUMETRA_SEAM_SCENE names one.
std::unique_ptr<ISetupLogic> MakeSetupLogic(ISetupView& view) {
    if (std::unique_ptr<ISetupLogic> scene = MakeSceneLogic(view))
        return scene;
    return std::make_unique<ControllerLogic>(GetProcessController(view));
}

}  // namespace

int RunSetup(void* instance) {
    SetInfoViewFactory(OpenInfoView);
    StartLog(platform::DocumentsFolder());
    SingleSetup single;
    if (!single.Claim()) {
        const bool shown =
            ActivateRunningSetup(platform::AnsiToWide(GetProductConfig()->GetProductName() + " Installer"));
        WriteLog("RunSetup: setup is already running in this session; %s.\n",
                 shown ? "its window brought to the front" : "its window not found");
        return kExitAlreadyRunning;
    }
    OpenInfoViewIfConfigured();
    const HRESULT com = CoInitialize(nullptr);  // a failure is ignored
    SetInstanceHandle(instance);

    CWndShadow::ShadowInitialize(static_cast<HINSTANCE>(instance));
    int exitCode = 0;
    {
        // The controller is made by the window once it has its place, and
        // lives until the process ends; the window goes with the modal loop.
        SetupDlg window(MakeSetupLogic);
        if (window.RunModal(SetupWindowTemplate(IDD_SETUP_WINDOW), nullptr) == -1) {
            // No window, no installation: say so, and end as a failure.
            const DWORD error = ::GetLastError();
            WriteLog("RunSetup: the setup window cannot be created, error = %lu.\n", error);
            exitCode = kExitNoWindow;
        }
    }

    CloseInfoView();
    if (SUCCEEDED(com))
        CoUninitialize();
    return exitCode;
}

}  // namespace lm
