#include "support/ScopedUserFolders_win.h"

#include <windows.h>

#include <filesystem>
#include <system_error>

namespace lm::test {

namespace {

constexpr wchar_t kUserShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr wchar_t kDocumentsValue[] = L"Personal";
constexpr wchar_t kDownloadsValue[] = L"{374DE290-123F-4565-9164-39C4925E467B}";

bool SetText(const wchar_t* keyPath, const wchar_t* name, const std::wstring& value, DWORD type) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The registry counts bytes and the terminating null belongs to the text, so two characters
    // are stored as 3 * sizeof(wchar_t) bytes.
    const bool ok = RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

// Both keys: the one the shell reads (with variables) and its expanded cache.
bool SetFolder(const wchar_t* name, const std::wstring& path) {
    wchar_t expanded[MAX_PATH * 2] = {};
    // Leaves a path without variables as it is, so the constructor's full paths and the
    // destructor's %USERPROFILE% paths can share this function.
    if (!ExpandEnvironmentStringsW(path.c_str(), expanded, MAX_PATH * 2))
        return false;
    return SetText(kUserShellFolders, name, path, REG_EXPAND_SZ) &&
           SetText(kShellFolders, name, expanded, REG_SZ);
}

}  // namespace

ScopedUserFolders::ScopedUserFolders(const std::wstring& userName) {
    const std::filesystem::path home = std::filesystem::path(L"C:\\users") / userName;
    std::error_code ignored;
    // Deletes the whole tree below the user's name, so `userName` must be a name that belongs to
    // the tests alone.
    std::filesystem::remove_all(home, ignored);  // what an earlier run left
    documents_ = (home / L"Documents").wstring();
    downloads_ = (home / L"Downloads").wstring();
    std::filesystem::create_directories(documents_, ignored);
    std::filesystem::create_directories(downloads_, ignored);
    // The registry is touched only when both folders exist, so a failed creation shows as ok()
    // false with the settings unchanged.
    ok_ = std::filesystem::is_directory(documents_) && std::filesystem::is_directory(downloads_) &&
          SetFolder(kDocumentsValue, documents_) && SetFolder(kDownloadsValue, downloads_);
}

ScopedUserFolders::~ScopedUserFolders() {
    SetFolder(kDocumentsValue, L"%USERPROFILE%\\Documents");
    SetFolder(kDownloadsValue, L"%USERPROFILE%\\Downloads");
}

}  // namespace lm::test
