// Native answers: folders come from the platform boundary ($LUMETRA_HOME or
// $HOME), and "Program Files" is a folder of that home.
#include "system/Folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cwctype>

#include "system/Platform.h"

namespace lm {

namespace {

// The folder that holds the user's folders: Documents' parent, so the home
// rule ($LUMETRA_HOME or $HOME) stays in the platform layer alone.
std::wstring HomeBase() {
    return ParentFolder(platform::DocumentsFolder());
}

bool IsRealDirectory(const std::wstring& path) {
    struct stat st {};
    return lstat(platform::WideToAnsi(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::vector<std::wstring> ListFolder(const std::wstring& folder, bool recursive) {
    std::vector<std::wstring> names;
    std::wstring base = folder;
    if (base.empty() || base.back() != L'/')
        base += L'/';
    DIR* dir = opendir(platform::WideToAnsi(base).c_str());
    if (!dir)
        return names;
    std::vector<std::wstring> entries;
    while (dirent* entry = readdir(dir)) {
        std::wstring name = platform::AnsiToWide(entry->d_name);
        if (name != L"." && name != L"..")
            entries.push_back(name);
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end());
    for (const std::wstring& name : entries) {
        if (recursive && IsRealDirectory(base + name)) {
            for (const std::wstring& child : ListFolder(base + name, true))
                names.push_back(name + L'/' + child);
        }
        names.push_back(name);
    }
    return names;
}

uint32_t GetFreeSpaceMb(wchar_t drive) {
    if (!std::iswalpha(static_cast<wint_t>(drive)))
        return 0;
    std::wstring home = HomeBase();
    struct statvfs info {};
    if (home.empty() || statvfs(platform::WideToAnsi(home).c_str(), &info) != 0)
        return 0;
    uint64_t freeBytes = static_cast<uint64_t>(info.f_bfree) * info.f_frsize;
    return static_cast<uint32_t>(freeBytes / (1024 * 1024));
}

std::wstring GetProgramFilesFolder() {
    std::wstring home = HomeBase();
    return home.empty() ? home : home + L"Program Files";
}

// The native build counts as a 64-bit system with one Program Files folder.
std::wstring GetProgramFiles64Folder() {
    return GetProgramFilesFolder();
}

}  // namespace lm
