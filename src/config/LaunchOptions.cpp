/*
 * Serves one constant record of launch settings through small getters, and derives two campaign
 * values from the program's own file name. The two halves do not meet here: the getters hand out
 * the record's option and source, while ParseInstallerFileName changes only the strings its caller
 * passes in. The name travels from the module path through FileNameLowerOf to ApplyFileNameRule,
 * which filters what it found before handing it over.
 */
#include "config/LaunchOptions.h"

#include <vector>

#include "system/NumberText.h"
#include "system/Platform.h"
#include "system/Strings.h"

namespace lm {

const LaunchOptions& GetLaunchOptions() {
    // Built on the first call from the defaults in the struct; later calls share the same object.
    static const LaunchOptions options;
    return options;
}

int32_t IsSilent() {
    return GetLaunchOptions().silent;
}
int32_t GetSilentAction() {
    return GetLaunchOptions().silentAction;
}
std::wstring GetPackagePath() {
    return GetLaunchOptions().packagePath;
}
int32_t GetRunAppAfterSilentInstall() {
    return GetLaunchOptions().runAppAfterSilentInstall;
}
int32_t IsSetupWindowVisible() {
    return GetLaunchOptions().windowVisible;
}
int32_t GetCreateShortcuts() {
    return GetLaunchOptions().createShortcuts;
}
int32_t GetShowThankYouPage() {
    return GetLaunchOptions().showThankYouPage;
}
int32_t IsOnlineInstaller() {
    return GetLaunchOptions().onlineInstaller;
}
int32_t GetRunMainProgram() {
    return GetLaunchOptions().runMainProgram;
}
int32_t GetProgressRelay() {
    return GetLaunchOptions().progressRelay;
}
std::wstring GetRelayName() {
    return GetLaunchOptions().relayName;
}
std::wstring GetAppFrom() {
    return GetLaunchOptions().appFrom;
}
std::wstring GetCampaignOption() {
    return GetLaunchOptions().option;
}
std::wstring GetCampaignSource() {
    return GetLaunchOptions().source;
}
std::wstring GetSilentInstallPath() {
    return GetLaunchOptions().silentInstallPath;
}

bool IsStoreEdition() {
    return GetLaunchOptions().appFrom == L"winstore";
}

namespace {

// A whole part that reads as an int: leading white space and a sign allowed,
// nothing after the digits.
bool IsNumericPart(const std::string& part) {
    size_t end = 0;
    int32_t number = 0;
    // The scan must also end at the end of the part: "2024" passes, "2024a" does not.
    return ScanNumber(part, &end, &number) && end == part.size();
}

// The flag, not the length of the text, decides on the separator, so an empty first part still
// counts: "" then "a" gives "_a".
void AppendPart(std::string& joined, bool& any, const std::string& part) {
    if (any)
        joined += '_';
    joined += part;
    any = true;
}

}  // namespace

std::string KeepSafeCampaignChars(const std::string& value) {
    std::string out;
    for (char c : value) {
        // Plain ASCII ranges keep the result independent of the locale and drop every byte of a
        // non-ASCII character.
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
        if (safe)
            out += c;
    }
    out.erase(0, out.find_first_not_of('-'));  // all of it when it is nothing but dashes
    return out;
}

void ApplyFileNameRule(const std::string& fileName, std::string& option, std::string& source) {
    if (fileName.empty())
        return;
    const std::vector<std::string> parts = SplitString(fileName, '_');
    std::string newOption, newSource;
    bool anyOption = false, anySource = false, numericSeen = false;
    // "lumetra_setup_2024_news_letter" gives option "setup" and source "news_letter". Later
    // numbers are dropped too: "a_b_1_c_2_d" gives "b" and "c_d".
    for (size_t i = 1; i < parts.size(); ++i) {
        if (IsNumericPart(parts[i])) {
            numericSeen = true;
        } else if (numericSeen) {
            AppendPart(newSource, anySource, parts[i]);
        } else {
            AppendPart(newOption, anyOption, parts[i]);
        }
    }
    // With a number both values are replaced, even by nothing: "lumetra_2024" empties them.
    if (!numericSeen)
        return;
    option = KeepSafeCampaignChars(newOption);
    source = KeepSafeCampaignChars(newSource);
}

std::string FileNameLowerOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind(L'.');
    // Only the last extension goes: "a_1.2.exe" becomes "a_1.2".
    if (dot != std::wstring::npos)
        name.erase(dot);
    return platform::WideToOem(platform::ToLower(name));
}

std::string GetOwnFileNameLower() {
    return FileNameLowerOf(platform::ModuleFilePath());
}

void ParseInstallerFileName(std::string& option, std::string& source) {
    ApplyFileNameRule(GetOwnFileNameLower(), option, source);
}

}  // namespace lm
