#include "startup/DebugSettings.h"

#include <atomic>

#include "system/Platform.h"

namespace lm {

std::wstring DebugSettingsPath() {
    return platform::DocumentsFolder() + platform::kPathSep + L"KavDebugConfig.ini";
}

int ReadDebugSetting(const wchar_t* key) {
    return platform::ReadProfileInt(DebugSettingsPath(), L"root", key, 0);
}

bool IsTestMode() {
    static std::atomic<bool> cached{false};
    if (cached)
        return true;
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
