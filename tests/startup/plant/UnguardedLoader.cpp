// The control of the DLL-planting test: a program that loads dwmapi.dll by its
// bare name without restricting the search, as setup.exe once did. Beside a
// planted dwmapi.dll it must leave the marker, which shows that the test's
// planting and overrides reach a program that does not guard itself.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    HMODULE module = LoadLibraryW(L"dwmapi.dll");
    if (module)
        FreeLibrary(module);
    return module ? 0 : 1;
}
