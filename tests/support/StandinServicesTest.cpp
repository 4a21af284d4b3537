// The one reader of the stand-in services' record folders, against folders
// named as tools/standin/lumetra-standin.py names them.
#include <gtest/gtest.h>

#include "support/StandinServices.h"
#include "support/TestSupport.h"

namespace lm::test {
namespace {

void WriteRecord(const std::filesystem::path& dir, int number, const std::string& postedJson = "") {
    std::filesystem::create_directories(dir);
    WriteFileText(dir / "meta.json", "{\"number\": " + std::to_string(number) + "}");
    if (!postedJson.empty())
        WriteFileText(dir / "json_data.json", postedJson);
}

std::vector<int> Numbers(const std::vector<StandinRecord>& records) {
    std::vector<int> numbers;
    for (const StandinRecord& record : records)
        numbers.push_back(record.meta.value("number", 0));
    return numbers;
}

TEST(StandinRecordsTest, CompleteRecordsOfOneKindInArrivalOrder) {
    ScratchDir out;
    WriteRecord(out.Path() / "0001-stats", 1, R"({"install": {"install_status": "start"}})");
    WriteRecord(out.Path() / "0002-user", 2);
    std::filesystem::create_directories(out.Path() / ".0003-stats.partial" / "files");  // still being written
    WriteRecord(out.Path() / "9999-stats", 9999);
    WriteRecord(out.Path() / "10000-stats", 10000, R"({"install": {"install_status": "success"}})");
    WriteFileText(out.Path() / "0004-stats.txt", "not a record");

    const std::vector<StandinRecord> stats = ReadStandinRecords(out.Path(), "stats");
    EXPECT_EQ(Numbers(stats), (std::vector<int>{1, 9999, 10000}));  // by number, not by name
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].dir, out.Path() / "0001-stats");
    EXPECT_EQ(stats[0].install.value("install_status", ""), "start");
    EXPECT_TRUE(stats[1].install.is_null());
    EXPECT_EQ(stats[2].install.value("install_status", ""), "success");

    EXPECT_EQ(Numbers(ReadStandinRecords(out.Path(), "user")), std::vector<int>{2});
    EXPECT_TRUE(ReadStandinRecords(out.Path() / "none", "stats").empty());
}

}  // namespace
}  // namespace lm::test
