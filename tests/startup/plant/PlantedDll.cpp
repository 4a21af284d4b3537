// A DLL that someone left in Downloads under a system DLL's name. When a
// process loads it, it leaves a marker "<name>.loaded" in the folder named by
// LUMETRA_PLANT_MARKERS. It carries the functions setup.exe has imported from
// netapi32.dll, so that a loader resolving a static import against it succeeds
// (and the marker proves the planting worked); they only fail.
#include <windows.h>

#include <string>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t folder[MAX_PATH] = {};
    wchar_t module[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"LUMETRA_PLANT_MARKERS", folder, MAX_PATH) ||
        !GetModuleFileNameW(instance, module, MAX_PATH))
        return TRUE;
    std::wstring name = module;
    name = name.substr(name.find_last_of(L"\\/") + 1);
    const std::wstring marker = std::wstring(folder) + L"\\" + name + L".loaded";
    HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return TRUE;
}

extern "C" __declspec(dllexport) DWORD WINAPI NetApiBufferFree(void*) {
    return ERROR_NOT_SUPPORTED;
}

extern "C" __declspec(dllexport) DWORD WINAPI NetWkstaGetInfo(wchar_t*, DWORD, BYTE** info) {
    if (info)
        *info = nullptr;
    return ERROR_NOT_SUPPORTED;
}
