// The version text resource ("1.3.3.7 official (04/02/2024)"): the product
// version it names, the text the window shows in its header, the build date
// and the version as the statistics write it ("1337").
#pragma once

#include <string>

namespace lm {

// The product version when the text cannot be read.
constexpr char kFallbackProductVersion[] = "1.0.0.1";

struct VersionInfo {
    std::string productVersion = kFallbackProductVersion;  // first word
    std::wstring displayText;  // the whole text with every "official" translated; empty: none
    std::string buildDate;     // third word without "(" and ")", when there are three words
    std::string statsVersion;  // productVersion without its dots
};

// Reads a version text. A text shorter than 6 characters counts as unreadable:
// the fallback version, no display text. `officialWord` is the localised
// word for "official".
VersionInfo ParseVersionText(const std::string& text, const std::wstring& officialWord);

// The statistics form of a version: every "." removed.
std::string StatsVersionOf(const std::string& version);

}  // namespace lm
