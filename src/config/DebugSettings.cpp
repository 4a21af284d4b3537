/*
 * Reads switches from an optional ini file through one path, so a missing Documents folder, file
 * or key comes out as 0.
 */
#include "config/DebugSettings.h"

#include <atomic>

#include "system/Platform.h"

namespace lm {

std::wstring DebugSettingsPath() {
    const std::wstring documents = platform::DocumentsFolder();
    // No Documents folder, no settings (never a file relative to the current folder).
    return documents.empty() ? documents : documents + platform::kPathSep + L"KavDebugConfig.ini";
}

int ReadDebugSetting(const wchar_t* key) {
    const std::wstring path = DebugSettingsPath();
    return path.empty() ? 0 : platform::ReadProfileInt(path, L"root", key, 0);
}

bool IsTestMode() {
    static std::atomic<bool> cached{false};
    if (cached)
        return true;
    // Only a true answer is kept: after a false one the next call reads the file again, so the
    // mode can still come on while the program runs, but not go off again.
    bool on = ReadDebugSetting(L"setup_test_mode") == 1;
    if (on)
        cached = true;
    return on;
}

bool ShowInfoViewConfigured() {
    return ReadDebugSetting(L"show_info_view") == 1;
}

int TestLanguageOverride() {
    return ReadDebugSetting(L"setup_test_language");
}

bool TestTokenFromCookies() {
    return ReadDebugSetting(L"test_token_from_cookies") == 1;
}

}  // namespace lm
