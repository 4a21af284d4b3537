// Entry point of setup.exe. The installer reads no command line: everything it
// does follows from its built-in settings, its file name and the debug file.
#include <windows.h>

#include "startup/StartupSequence.h"
#include "system/DllSearch.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // setup.exe starts from Downloads: before anything loads a DLL (the
    // delay-loaded imports included), only the system folder is searched.
    lm::RestrictDllSearchToSystem();
    return lm::RunSetup(instance);
}
