/*
 * Finds the user's and the system's standard folders and builds paths below them, creating folders
 * on request. The platform layer supplies the raw folders; these functions check them, fall back
 * where one is missing, and join the parts. Failure shows as an empty path or false.
 */
#include "system/Folders.h"

#include <cstdlib>

#include "system/Platform.h"
#include "system/SystemFacts.h"

namespace lm {

namespace {
constexpr size_t kMaxPathChars = 260;
constexpr wchar_t kSep = platform::kPathSep;
}  // namespace

// Puts exactly one separator between the parts when at most one stands on each side: "C:\a\" with
// "\b" gives "C:\a\b". An empty part adds no separator.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty())
        return name;
    if (name.empty())
        return folder;
    bool folderEnds = folder.back() == kSep;
    bool nameStarts = name.front() == kSep;
    if (folderEnds && nameStarts)
        return folder + name.substr(1);
    if (folderEnds || nameStarts)
        return folder + name;
    return folder + kSep + name;
}

// Keeps the trailing separator: "C:\a\b" gives "C:\a\", and a path already ending in one comes
// back unchanged. Without a separator the result is empty.
std::wstring ParentFolder(const std::wstring& path) {
    size_t sep = path.find_last_of(kSep);
    return sep == std::wstring::npos ? std::wstring() : path.substr(0, sep + 1);
}

std::wstring LogBaseFolder(const std::wstring& documents) {
    return IsAbsolutePath(documents) ? documents : platform::TempFolder();
}

bool CreateDirectories(const std::wstring& path) {
    if (path.empty() || path.size() > kMaxPathChars)
        return false;
    // Each prefix up to a separator; failures of intermediate steps (a drive
    // root, a share name) do not matter, only whether the folder exists at last.
    for (size_t sep = path.find(kSep); sep != std::wstring::npos; sep = path.find(kSep, sep + 1)) {
        // A leading separator is the root itself, with nothing to create.
        if (sep == 0)
            continue;
        platform::MakeDirectory(path.substr(0, sep + 1));
    }
    if (path.back() != kSep)
        platform::MakeDirectory(path);
    // Testing the folder itself also makes an already existing one count as success.
    return platform::IsDirectory(path);
}

bool GetAppDataFolder(std::wstring& path) {
    path = platform::AppDataFolder();
    return !path.empty();
}

bool GetDocumentsFolder(std::wstring& path) {
    path = platform::DocumentsFolder();
    return IsAbsolutePath(path);
}

std::wstring GetDownloadsFolder() {
    const std::wstring known = platform::DownloadsFolder();
    if (IsAbsolutePath(known))
        return known;
    // The older rule, for systems that do not know the folder.
    const std::wstring documents = platform::DocumentsFolder();
    if (!IsAbsolutePath(documents))
        return {};
    // Takes the sibling of the documents folder: "D:\Data\Documents" gives "D:\Data\Downloads".
    return JoinPath(ParentFolder(documents), L"Downloads");
}

std::wstring BuildDocumentsPath(const std::wstring& subPath, const std::wstring& fileName, bool create) {
    const std::wstring documents = platform::DocumentsFolder();
    if (!IsAbsolutePath(documents))
        return {};
    std::wstring path = JoinPath(documents, subPath);
    // The result is ignored: the path is returned even if the folder could not be made, so a
    // caller learns of it when using the path.
    if (create)
        CreateDirectories(path);
    return fileName.empty() ? path : JoinPath(path, fileName);
}

std::wstring BuildDownloadsPath(const std::wstring& subPath, const std::wstring& fileName, bool create) {
    const std::wstring downloads = GetDownloadsFolder();
    if (downloads.empty())
        return {};
    std::wstring path = JoinPath(downloads, subPath);
    if (create)
        CreateDirectories(path);
    return fileName.empty() ? path : JoinPath(path, fileName);
}

bool BuildProgramFilesPath(std::wstring& path, const std::wstring& subPath, bool create, bool want64) {
    std::wstring base;
    if (want64 && IsSystem64())
        base = GetProgramFiles64Folder();
    // Also reached when the 64-bit folder was wanted but the system is not 64-bit or gave none.
    if (base.empty())
        base = GetProgramFilesFolder();
    if (base.empty())
        return false;
    path = JoinPath(base, subPath);
    // Without create, true means only that a path was built, not that the folder exists.
    return create ? CreateDirectories(path) : true;
}

}  // namespace lm
