/*
 * Turns flags, the local time and mirror lists into the fixed texts of the reports. The two mirror
 * functions append one parenthesised group per mirror with nothing between the groups, so an empty
 * list gives an empty string. Their flags are digits from Flag, unlike the words of BoolText.
 */
#include "statistics/ReportText.h"

#include <ctime>

#include "statistics/StatsPlatform.h"
#include "system/Strings.h"

namespace lm {

namespace {

const char* Flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

std::string LocalTimeText() {
    std::tm local{};
    if (!LocalCalendarNow(local))
        return {};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become "2024-03".
    return StrFormat("%d-%02d-%02d_%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour, local.tm_min, local.tm_sec);
}

std::string MirrorTextShort(const std::vector<MirrorInfo>& mirrors) {
    std::string text;
    for (const MirrorInfo& m : mirrors) {
        // is_full is the inverse of notFull: a mirror found not full is written as "is_full-0".
        text +=
            FillTemplate("(domain-%1%,invalid-%2%,ping_time-%3%,ping-%4%,is_full-%5%)",
                         {m.host, Flag(m.valid), std::to_string(m.pingMs), Flag(m.pingOk), Flag(!m.notFull)});
    }
    return text;
}

std::string MirrorTextLong(const std::vector<MirrorInfo>& mirrors) {
    std::string text;
    for (const MirrorInfo& m : mirrors) {
        // No comma before "switch_amazon": the dashboards parse this exact text.
        text += FillTemplate(
            "(domain-%1%,invalid-%2%,ping_time-%3%,ping-%4%,is_full-%5%,download_size-%6%"
            "switch_amazon-%7%,switch_amazon_reason-%8%)",
            {m.host, Flag(m.valid), std::to_string(m.pingMs), Flag(m.pingOk), Flag(!m.notFull),
             Flag(m.downloadedKb == 0), Flag(!m.switchReason.empty()), m.switchReason});
    }
    return text;
}

}  // namespace lm
