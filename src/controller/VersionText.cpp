/*
 * Splits a version text at its spaces and fills a VersionInfo from the pieces, keeping the
 * struct's defaults for whatever the text does not supply.
 */
#include "controller/VersionText.h"

#include <vector>

#include "system/Platform.h"
#include "system/Strings.h"

namespace lm {

namespace {
constexpr size_t kShortestVersionText = 6;
}  // namespace

std::string StatsVersionOf(const std::string& version) {
    return ReplaceAll(version, ".", "");
}

VersionInfo ParseVersionText(const std::string& text, const std::wstring& officialWord) {
    VersionInfo info;
    if (text.size() >= kShortestVersionText) {
        info.displayText = ReplaceAll(platform::AnsiToWide(text), L"official", officialWord);
        const std::vector<std::string> words = SplitString(text, ' ');
        info.productVersion = words[0];
        if (words.size() >= 3)
            info.buildDate = ReplaceAll(ReplaceAll(words[2], "(", ""), ")", "");
    }
    info.statsVersion = StatsVersionOf(info.productVersion);
    return info;
}

}  // namespace lm
