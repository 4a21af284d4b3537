// Text forms of the record's values as the maker's dashboards expect them:
// sizes, durations, the local time and the one-line mirror summaries. Pure
// functions, so the exact edges (1,048,576 bytes is still "KB") are testable.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "statistics/ReportTypes.h"

namespace lm {

// "true" / "false": every flag of the record travels as a JSON string.
const char* BoolText(bool value);

// v > 1,048,576: "%.2fMB"; v > 1024: "%.2fKB"; otherwise "%dByte".
std::string SizeText(int64_t bytes);

// "%02d:%02d:%02d" (hours not wrapped at 24); empty for a negative value.
std::string DurationText(int32_t seconds);

// The current local time, "2024-03-07_09:05:31".
std::string LocalTimeText();

// Concatenated per-mirror groups: the short form for the list of all mirrors,
// the long form (with download and CDN-switch facts) for the used mirrors.
std::string MirrorTextShort(const std::vector<MirrorInfo>& mirrors);
std::string MirrorTextLong(const std::vector<MirrorInfo>& mirrors);

}  // namespace lm
