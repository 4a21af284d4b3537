#include "system/Folders.h"

#include "system/ShellFolder_win.h"

#include <windows.h>
#include <shlobj.h>

#include <io.h>

#include "system/WinHandles.h"

namespace lm {

std::vector<std::wstring> ListFolder(const std::wstring& folder, bool recursive) {
    std::vector<std::wstring> names;
    std::wstring base = folder;
    if (base.empty() || base.back() != L'\\')
        base += L'\\';
    _wfinddata_t entry{};
    ScopedCrtFind find(_wfindfirst((base + L"*.*").c_str(), &entry));
    if (!find)
        return names;
    do {
        std::wstring name = entry.name;
        if (name == L"." || name == L"..")
            continue;
        // Only plain folders are descended into (not hidden, system or read-only ones).
        if (recursive && entry.attrib == _A_SUBDIR) {
            for (const std::wstring& child : ListFolder(base + name, true))
                names.push_back(name + L'\\' + child);
        }
        names.push_back(name);
    } while (_wfindnext(find.Get(), &entry) == 0);
    return names;
}

uint32_t GetFreeSpaceMb(wchar_t drive) {
    const wchar_t root[] = {drive, L':', L'\\', L'\0'};
    ULARGE_INTEGER totalFree{};
    if (!GetDiskFreeSpaceExW(root, nullptr, nullptr, &totalFree))
        return 0;
    return static_cast<uint32_t>(totalFree.QuadPart / (1024 * 1024));
}

std::wstring GetProgramFilesFolder() {
    return platform::ShellSpecialFolder(CSIDL_PROGRAM_FILES);
}

std::wstring GetProgramFiles64Folder() {
    // A 64-bit process asks the shell; a 32-bit one is refused that folder and
    // reads the system's record of it in the 64-bit registry view, which only
    // administrators can change.
    PWSTR known = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramFilesX64, 0, nullptr, &known)) && known) {
        std::wstring path = known;
        CoTaskMemFree(known);
        return path;
    }
    CoTaskMemFree(known);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", 0,
                      KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return {};
    ScopedRegHandle owner(key);
    // Windows keeps both names in the 64-bit view; Wine only the second, which
    // there (as on Windows) is the 64-bit folder.
    for (const wchar_t* name : {L"ProgramW6432Dir", L"ProgramFilesDir"}) {
        wchar_t value[MAX_PATH + 1] = {};
        DWORD type = 0;
        DWORD bytes = sizeof(value) - sizeof(wchar_t);
        if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes) ==
                ERROR_SUCCESS &&
            type == REG_SZ && value[0] != L'\0')
            return value;
    }
    return {};
}

}  // namespace lm
