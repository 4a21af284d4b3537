// The optional debug settings file KavDebugConfig.ini, directly in the user's
// Documents folder, section "root". Support staff use it to switch on a test
// mode, open the diagnostic view, force a language or force the log upload.
#pragma once

#include <string>

namespace lm {

std::wstring DebugSettingsPath();

// Integer value of a key of section "root"; 0 when the file or key is missing.
int ReadDebugSetting(const wchar_t* key);

// "setup_test_mode" = 1. A true answer is cached for the rest of the process.
bool IsTestMode();
// "show_info_view" = 1.
bool ShowInfoViewConfigured();
// "setup_test_language": a language identifier overriding the system's, or 0.
int TestLanguageOverride();
// "test_token_from_cookies" = 1: the log archive goes onto every finish report.
bool TestTokenFromCookies();

}  // namespace lm
