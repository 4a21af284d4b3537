// Entry point of setup.exe. The installer reads no command line: everything it
// does follows from its built-in settings, its file name and the debug file.
#include <windows.h>

#include "startup/StartupSequence.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    return lm::RunSetup(instance);
}
