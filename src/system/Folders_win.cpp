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

}  // namespace lm
