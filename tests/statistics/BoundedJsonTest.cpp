// JSON from outside is parsed within bounds of size and depth, because the
// library prints and copies recursively: a deeply nested answer or cache file,
// printed back into a report, would overflow the stack.
#include <gtest/gtest.h>

#include "statistics/BoundedJson.h"
#include "statistics/ReportFixtures.h"
#include "statistics/UserDataRules.h"
#include "support/TestSupport.h"

namespace lm {
namespace {

using Json = nlohmann::ordered_json;

TEST(BoundedJsonTest, RefusesTextsTooLargeOrTooDeep) {
    const std::string inObject = R"({"a":)";
    struct Case {
        const char* name;
        std::string text;
        bool parsed;
        bool outOfBounds;
    } cases[] = {
        {"plain object", R"({"a":[1,{"b":2}]})", true, false},
        {"32 levels", test::NestedArrays(32), true, false},
        {"33 levels", test::NestedArrays(33), false, true},
        {"32 levels with the object", inObject + test::NestedArrays(31) + "}", true, false},
        {"33 levels with the object", inObject + test::NestedArrays(32) + "}", false, true},
        {"deep, then broken", std::string(40, '[') + "x", false, true},
        {"not JSON", "<html>", false, false},
        {"exactly 1 MiB", "{}" + std::string(kMaxJsonTextBytes - 2, ' '), true, false},
        {"1 MiB and a byte", "{}" + std::string(kMaxJsonTextBytes - 1, ' '), false, true},
    };
    for (const Case& c : cases) {
        bool outOfBounds = !c.outOfBounds;
        Json parsed = ParseBoundedJson(c.text, &outOfBounds);
        EXPECT_EQ(!parsed.is_discarded(), c.parsed) << c.name;
        EXPECT_EQ(outOfBounds, c.outOfBounds) << c.name;
    }
}

// 100,000 nested arrays are about 200 KB; printing them back took far more
// stack than any thread has.
TEST(BoundedJsonTest, DeeplyNestedUserDataIsLeftOutOfTheReport) {
    auto report = test::MakeFixtureReport();
    const std::string userData =
        R"({"api_version":1,"user_info":{"token_id":"t"},"x":)" + test::NestedArrays(100000) + "}";
    EXPECT_EQ(TokenIdOf(userData), "");
    Json envelope = Json::parse(report->ComposeEnvelope(userData, report->BuildAppSection(), Json::object()));
    std::vector<std::string> keys;
    for (auto& item : envelope.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"user_info", "app", "install"}));
    EXPECT_EQ(envelope["user_info"]["token_id"], "");  // the fallback, as for any broken user data
}

}  // namespace
}  // namespace lm
