// How this installer was launched. The program reads no command line: a static
// record of build-time settings says whether it runs silently, where a local
// package lies and so on, and two campaign values (option, source) come from
// the installer's own file name, e.g. "lumetra_setup_2024_news_letter.exe".
#pragma once

#include <cstdint>
#include <string>

namespace lm {

struct LaunchOptions {
    int32_t silent = 0;
    int32_t silentAction = 0;  // 0 install, 1 uninstall
    std::wstring packagePath;
    int32_t runAppAfterSilentInstall = 0;
    int32_t windowVisible = 1;
    int32_t createShortcuts = 1;
    int32_t showThankYouPage = 1;
    int32_t onlineInstaller = 0;
    int32_t runMainProgram = 1;
    int32_t progressRelay = 0;
    std::wstring relayName;
    std::wstring appFrom;
    std::wstring option;
    std::wstring source;
    std::wstring silentInstallPath;
};

// The build's launch settings (read-only; nothing changes them at run time).
const LaunchOptions& GetLaunchOptions();

int32_t IsSilent();
int32_t GetSilentAction();
std::wstring GetPackagePath();
int32_t GetRunAppAfterSilentInstall();
// The launch setting windowVisible (0 keeps the setup window hidden).
int32_t IsSetupWindowVisible();
int32_t GetCreateShortcuts();
int32_t GetShowThankYouPage();
int32_t IsOnlineInstaller();
int32_t GetRunMainProgram();
int32_t GetProgressRelay();
std::wstring GetRelayName();
std::wstring GetAppFrom();
// The initial campaign values of the launch settings (the file name may replace them).
std::wstring GetCampaignOption();
std::wstring GetCampaignSource();
std::wstring GetSilentInstallPath();

// True when appFrom is exactly "winstore".
bool IsStoreEdition();

// The file-name rule on a lower-cased, narrowed file name without folder or
// extension: parts split at "_", the first (product word) skipped, non-numeric
// parts before the first numeric part joined into option, those after it into
// source. Changes the values only when a numeric part exists. Both results keep
// only letters, digits, "_", "-" and "." and never start with "-", because they
// end up on command lines (as separate tokens, where a leading "-" would make a
// switch of its own).
void ApplyFileNameRule(const std::string& fileName, std::string& option, std::string& source);

// Applies the rule to the running program's own file name.
void ParseInstallerFileName(std::string& option, std::string& source);

// The program's own file name without folder and extension, lower-cased and
// narrowed with the OEM code page.
std::string GetOwnFileNameLower();
// The same for any program path.
std::string FileNameLowerOf(const std::wstring& programPath);

// Keeps letters, digits, "_", "-" and "." and drops every other character, then
// strips leading "-" (inner ones stay).
std::string KeepSafeCampaignChars(const std::string& value);

}  // namespace lm
