// Text forms of the local time and the mirrors: the dashboards parse these exact texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <regex>
#include <string>

#include "statistics/ReportText.h"

namespace lm {
namespace {

// The text is the local clock's: read back as local time it lies within two
// minutes of now (a zeroed calendar, "1900-01-00_00:00:00", does not).
TEST(ReportTextTest, LocalTimeTextIsTheClocksLocalTime) {
    const std::time_t before = std::time(nullptr);
    const std::string text = LocalTimeText();
    const std::time_t after = std::time(nullptr);
    std::smatch parts;
    ASSERT_TRUE(
        std::regex_match(text, parts, std::regex(R"((\d{4})-(\d{2})-(\d{2})_(\d{2}):(\d{2}):(\d{2}))")))
        << text;
    std::tm local{};
    local.tm_year = std::stoi(parts[1]) - 1900;
    local.tm_mon = std::stoi(parts[2]) - 1;
    local.tm_mday = std::stoi(parts[3]);
    local.tm_hour = std::stoi(parts[4]);
    local.tm_min = std::stoi(parts[5]);
    local.tm_sec = std::stoi(parts[6]);
    local.tm_isdst = -1;
    ASSERT_GE(local.tm_year, 100) << text;
    ASSERT_TRUE(local.tm_mon >= 0 && local.tm_mon < 12 && local.tm_mday >= 1 && local.tm_mday <= 31) << text;
    const std::time_t read = std::mktime(&local);
    ASSERT_NE(read, static_cast<std::time_t>(-1)) << text;
    // Two minutes either way: a minute boundary, a slow machine, and a clock
    // library that rounds differently all fit; a wrong zone or date does not.
    EXPECT_GE(static_cast<int64_t>(read), static_cast<int64_t>(before) - 120) << text;
    EXPECT_LE(static_cast<int64_t>(read), static_cast<int64_t>(after) + 120) << text;
}

TEST(ReportTextTest, MirrorTextsUseInvertedFullFlagAndNoCommaBeforeSwitch) {
    MirrorInfo full;
    full.host = "a.example";
    full.valid = true;
    full.pingMs = 31;
    full.pingOk = true;
    full.notFull = false;  // the mirror is full: text says 1, JSON "is_full" says 0
    full.downloadedKb = 0;
    MirrorInfo switched;
    switched.host = "b.example";
    switched.notFull = true;
    switched.downloadedKb = 700;
    switched.switchReason = "timeOut,fail,";

    EXPECT_EQ(MirrorTextShort({full, switched}),
              "(domain-a.example,invalid-1,ping_time-31,ping-1,is_full-1)"
              "(domain-b.example,invalid-0,ping_time-0,ping-0,is_full-0)");
    EXPECT_EQ(MirrorTextLong({full, switched}),
              "(domain-a.example,invalid-1,ping_time-31,ping-1,is_full-1,download_size-1switch_amazon-0,"
              "switch_amazon_reason-)"
              "(domain-b.example,invalid-0,ping_time-0,ping-0,is_full-0,download_size-0switch_amazon-1,"
              "switch_amazon_reason-timeOut,fail,)");
    EXPECT_EQ(MirrorTextShort({}), "");
}

}  // namespace
}  // namespace lm
