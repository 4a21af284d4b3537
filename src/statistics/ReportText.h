// Text forms of the record's values as the maker's dashboards expect them:
// flags, the local time and the one-line mirror summaries (sizes and durations
// are system/NumberText.h's, which the window shares).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "statistics/ReportTypes.h"

namespace lm {

// "true" / "false": every flag of the record travels as a JSON string.
const char* BoolText(bool value);

// The current local time, "2024-03-07_09:05:31".
std::string LocalTimeText();

// Concatenated per-mirror groups: the short form for the list of all mirrors,
// the long form (with download and CDN-switch facts) for the used mirrors.
std::string MirrorTextShort(const std::vector<MirrorInfo>& mirrors);
std::string MirrorTextLong(const std::vector<MirrorInfo>& mirrors);

}  // namespace lm
