/*
 * Judges a path by its spelling alone; the file system is asked only after that test has passed.
 */
#include "system/PathRules.h"

#include "system/Platform.h"

namespace lm {

bool IsAbsolutePath(const std::wstring& path, PathStyle style) {
    if (style == PathStyle::Posix)
        return !path.empty() && path[0] == L'/';
    // The size test comes first so that the three indexed characters exist; "C:\" is the shortest
    // path that passes.
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') {
        const wchar_t drive = path[0];
        return (drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z');
    }
    // A UNC path needs a server name after the two backslashes.
    return path.size() > 2 && path[0] == L'\\' && path[1] == L'\\' && path[2] != L'\\';
}

bool IsAbsolutePath(const std::wstring& path) {
#ifdef _WIN32
    return IsAbsolutePath(path, PathStyle::Windows);
#else
    return IsAbsolutePath(path, PathStyle::Posix);
#endif
}

// A relative path stops at the first test and is never looked up against the current folder.
bool IsExistingFolder(const std::wstring& path) {
    return IsAbsolutePath(path) && platform::IsDirectory(path);
}

}  // namespace lm
