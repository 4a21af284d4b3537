// The user token service against the stand-in's user-profile API: the request,
// the cache rules with real dates, the three attempts, and a token that never
// reaches the log.
#include <boost/date_time/gregorian/gregorian.hpp>
#include <chrono>
#include <thread>

#include "statistics/Base64.h"
#include "statistics/HttpClient.h"
#include "statistics/MachineId.h"
#include "statistics/NetFixture.h"
#include "statistics/UserDataRules.h"
#include "statistics/WebStatsManager.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using test::StandinProcess;

class TokenServiceTest : public test::NetFixture {};

// The day the cache rules count to in the table below, injected into the
// service: the table's answers never depend on the hour it runs.
const boost::gregorian::date kToday(2024, boost::gregorian::Mar, 7);

// The default `today` is evaluated at each call, so two DaysAgo(0) calls on either side of
// midnight differ. Counted from kToday, 31 days back is 2024-Feb-05 and 30 days back is
// 2024-Feb-06, as February 2024 has 29 days.
std::string DaysAgo(int days, boost::gregorian::date today = boost::gregorian::day_clock::local_day()) {
    return CacheDateText(today - boost::gregorian::days(days));
}

// Runs one version check to its end, polling as FetchUserData does (bounded).
void RunCheck(IWebStatsManager& service) {
    service.StartCheckNewVersion();
    ASSERT_TRUE(test::WaitUntil([&] { return service.IsCheckDone(); }, 60000, 100));
    service.JoinAll();
}

// A service for `config`, logging into the test's log, after one version check.
std::shared_ptr<IWebStatsManager> CheckedService(const WebStatsConfig& config) {
    std::shared_ptr<IWebStatsManager> service;
    if (!CreateWebStatsManager(config, &service) || !service) {
        // ASSERT macros need a void function, so the failure is recorded here and the null pointer
        // tells the caller, which asserts on it.
        ADD_FAILURE() << "no token service";
        return nullptr;
    }
    // Set before the check starts, so that the check's own messages reach the log.
    service->SetLogCallback(WriteLog);
    RunCheck(*service);
    return service;
}

TEST_F(TokenServiceTest, FetchUserDataAsksTheApiAndKeepsTheToken) {
    StandinProcess server({}, Out());
    ASSERT_TRUE(server.Ready());
    auto report = MakeReport(server);

    // The report makes its own service, on the local day: the day before and
    // after the call bound the one it wrote.
    const std::string dayBefore = DaysAgo(0);
    const std::string userData =
        report->FetchUserData("www.lumetra.example", "1041", "lumetra_photo_enhancer", true);
    const std::string dayAfter = DaysAgo(0);
    auto answer = [](const std::string& day) {
        // The raw string ends just after the opening quote of update_time's value; the day, the
        // closing quote and the brace follow.
        return R"({"api_version":1,"user_info":{"token_id":"standin-token"},"update_time":")" + day + "\"}";
    };
    // Midnight may pass during the call, so either day is accepted; usually both texts are the
    // same.
    EXPECT_TRUE(userData == answer(dayBefore) || userData == answer(dayAfter)) << userData;
    EXPECT_TRUE(report->TokenServiceDone());
    EXPECT_FALSE(report->TokenMissing());
    EXPECT_EQ(GetCurrentUserToken(), "standin-token");

    auto requests = server.Records("user");
    ASSERT_EQ(requests.size(), 1u);
    // Compared byte for byte: the order of the members and the blank after each comma count too.
    // The "1041" passed above has no place in the expected request.
    EXPECT_EQ(test::ReadFileText(requests[0].dir / "body.bin"),
              "{\"machine_id\":\"" + GetMachineId() +
                  R"(", "email":"", "domain":"www.lumetra.example", "app_id":"lumetra_photo_enhancer", )"
                  R"("app_platform":"x64", "app_version":"1"})");
    const auto& headers = requests[0].meta["headers"];
    EXPECT_EQ(headers["Content-Type"], "application/json");
    EXPECT_EQ(headers["charsets"], "utf-8");
    EXPECT_EQ(headers["User-Agent"], "utilities");
    EXPECT_EQ(LogText().find("standin-token"), std::string::npos);
}

TEST_F(TokenServiceTest, RefusedAnswerLeavesTheTokenMissingAndOutOfTheLog) {
    // The refused answer carries a token, so a service that stored or logged it before looking at
    // cscode would fail this test.
    StandinProcess server({"--user-body", R"({"cscode":1,"data":{"user_info":{"token_id":"leaked-token"}}})"},
                          Out());
    ASSERT_TRUE(server.Ready());
    auto report = MakeReport(server);
    EXPECT_EQ(report->FetchUserData("www.lumetra.example", "1041", "lumetra_photo_enhancer", false), "");
    EXPECT_TRUE(report->TokenServiceDone());
    EXPECT_TRUE(report->TokenMissing());
    EXPECT_EQ(GetCurrentUserToken(), "");

    const std::string log = LogText();
    EXPECT_NE(log.find("Get cscode from Web stats failed, "), std::string::npos) << log;
    EXPECT_EQ(log.find("leaked-token"), std::string::npos) << log;
    Json install = report->BuildFinishSection({});
    // The flag is expected as the text "true" and the error as the number 0; a JSON boolean would
    // not compare equal to the text.
    EXPECT_EQ(install["use_cookies_token"], "true");
    EXPECT_EQ(install["use_cookies_token_error"], 0);
}

// Each row gives the service a cache file and one kind of answer, then checks user data, token,
// cache file, request count and log together. The cache and the good answer both have api_version
// 2, so in the refreshed rows the date must be the cause, not a newer version.
TEST_F(TokenServiceTest, CacheIsKeptOrRefreshedByItsRules) {
    const std::string freshAnswer =
        R"({"cscode":0,"data":{"api_version":2,"user_info":{"token_id":"fresh"},"vip":true}})";
    // What a refresh leaves: the data object without its cscode wrapper, members in the same
    // order, with the injected day appended as update_time.
    const std::string refreshed =
        R"({"api_version":2,"user_info":{"token_id":"fresh"},"vip":true,"update_time":"2024-Mar-07"})";
    // The 90-day rows are older than the 31-day row that a good answer refreshes. That they stay
    // unchanged shows that a refused or incomplete answer does not displace even an old cache.
    struct Case {
        const char* name;
        std::vector<std::string> serverArgs;
        std::string cachedUpdate;
        bool refresh;
        // A refusal is still an answer and ends after one request, while a dropped connection is
        // tried three times.
        int requests;
        const char* logged;
    } cases[] = {
        {"31 days old: refreshed",
         {"--user-body", freshAnswer},
         DaysAgo(31, kToday),
         true,
         1,
         "CheckNewVersion: Update cache file success\n"},
        {"30 days old: kept",
         {"--user-body", freshAnswer},
         DaysAgo(30, kToday),
         false,
         1,
         "Check web api version,2.2\n"},
        {"unparsable update_time: refreshed",
         {"--user-body", freshAnswer},
         "someday",
         true,
         1,
         "CheckNewVersion: Update cache file success\n"},
        {"cscode 1: unchanged",
         {"--user-body", R"({"cscode":1,"data":{"api_version":3}})"},
         DaysAgo(90, kToday),
         false,
         1,
         "Get cscode from Web stats failed, "},
        {"no data: unchanged",
         {"--user-body", R"({"cscode":0})"},
         DaysAgo(90, kToday),
         false,
         1,
         "Get data from Web stats failed, "},
        {"no api_version: unchanged",
         {"--user-body", R"({"cscode":0,"data":{"x":1}})"},
         DaysAgo(90, kToday),
         false,
         1,
         "Parse api version failed,"},
        {"no network: three attempts, cache kept",
         {"--user-mode", "drop"},
         DaysAgo(1, kToday),
         false,
         3,
         "error curl post: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Server output, cache folder and log are separate for each row, so neither the request
        // count nor the logged text can come from an earlier row.
        const fs::path out = Out(c.name);
        StandinProcess server(c.serverArgs, out);
        ASSERT_TRUE(server.Ready());
        // The row's index, 0 to 6, taken from its address. `c` must stay a reference into `cases`;
        // a copy would lie outside the array.
        const fs::path cacheDir = scratch_.Path() / ("cache-" + std::to_string(&c - cases));
        fs::create_directories(cacheDir);
        const std::string cached =
            R"({"api_version":2,"user_info":{"token_id":"cached"},"update_time":")" + c.cachedUpdate + "\"}";
        test::WriteFileText(cacheDir / kUserDataCacheName, Base64Encode(cached));
        GetLog()->InitLog(fs::path(out.string() + ".log").wstring());

        WebStatsConfig config;
        config.cacheDirectory = cacheDir.string() + "/";
        config.writeCache = true;
        config.apiUrl = server.Url("/api/user/info");
        config.today = CacheDateText(kToday);
        const std::shared_ptr<IWebStatsManager> service = CheckedService(config);
        ASSERT_TRUE(service);

        const std::string expected = c.refresh ? refreshed : cached;
        EXPECT_EQ(service->GetUserInfo(), expected);
        EXPECT_EQ(service->GetTokenId(), c.refresh ? "fresh" : "cached");
        EXPECT_EQ(test::ReadFileText(cacheDir / kUserDataCacheName), Base64Encode(expected));
        EXPECT_EQ(server.Records("user").size(), static_cast<size_t>(c.requests));
        const std::string log = test::ReadFileText(out.string() + ".log");
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // With its quotes the pattern matches the token as a JSON value, not ordinary log words
        // such as "refresh".
        EXPECT_EQ(log.find("\"fresh\""), std::string::npos) << log;
    }
}

// Three failed attempts and no cache: empty data and a missing token. An answer
// larger than 1 MiB is a failed attempt, like a broken connection.
TEST_F(TokenServiceTest, FailedAttemptsWithoutCacheGiveEmptyDataAndAMissingToken) {
    // The "drop" text is only the common start of the message. The "huge" text names the limit,
    // 1024 * 1024 = 1048576 bytes, and so shows that the cap was the reason.
    struct Case {
        const char* mode;
        const char* logged;
    } cases[] = {
        {"drop", "error curl post: "},
        {"huge", "error curl post: answer larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StandinProcess server({"--user-mode", c.mode}, Out(c.mode));
        ASSERT_TRUE(server.Ready());
        auto report = MakeReport(server);
        EXPECT_EQ(report->FetchUserData("www.lumetra.example", "1041", "lumetra_photo_enhancer", true), "");
        EXPECT_TRUE(report->TokenMissing());
        EXPECT_EQ(server.Records("user").size(), 3u);
        EXPECT_NE(LogText().find(c.logged), std::string::npos);
    }
}

// An answer of 100,000 nested arrays (about 200 KB) crashed the service's
// worker when it printed the user data back; now it is a broken answer.
TEST_F(TokenServiceTest, DeeplyNestedAnswerIsRefusedLikeAnyBrokenAnswer) {
    // Apart from its depth this is a good answer: cscode 0, a token and balanced brackets. Its
    // 200,000 brackets also stay well under the 1,048,576-byte cap, so only the nesting can cause
    // the refusal.
    const fs::path body = scratch_.Path() / "deep.json";
    test::WriteFileText(body, R"({"cscode":0,"data":{"api_version":1,"user_info":{"token_id":"deep"},"x":)" +
                                  test::NestedArrays(100000) + "}}");
    StandinProcess server({"--user-body-file", body.string()}, Out());
    ASSERT_TRUE(server.Ready());
    auto report = MakeReport(server);
    EXPECT_EQ(report->FetchUserData("www.lumetra.example", "1041", "lumetra_photo_enhancer", true), "");
    EXPECT_TRUE(report->TokenMissing());
    // The transfer itself succeeded, so unlike a dropped or oversized answer this one is not
    // requested again.
    EXPECT_EQ(server.Records("user").size(), 1u);
    EXPECT_NE(LogText().find("Get cscode from Web stats failed, "), std::string::npos);
}

// The cap counts the body's bytes, whether the server announces its length or not.
TEST_F(TokenServiceTest, AnswerCapIsExact) {
    const fs::path body = scratch_.Path() / "answer.json";
    test::WriteFileText(body, "{}" + std::string(98, ' '));  // 100 bytes
    StandinProcess server({"--user-body-file", body.string()}, Out());
    ASSERT_TRUE(server.Ready());
    // Both sides of the limit: a cap of 100 lets the 100-byte body through whole; a cap of 99
    // fails the transfer and leaves the body empty, not cut to 99 bytes.
    for (size_t cap : {100u, 99u}) {
        PostLimits limits;
        limits.maxAnswerBytes = cap;
        HttpAnswer answer = PostBody(server.Url("/api/user/info"), "{}", {}, "utilities", limits);
        EXPECT_EQ(answer.transferred, cap == 100u) << cap << " " << answer.error;
        EXPECT_EQ(answer.body.size(), cap == 100u ? 100u : 0u);
    }
}

// Without a cache folder the service writes no cache file, not even into the
// current folder.
TEST_F(TokenServiceTest, NoCacheFolderWritesNoFile) {
    StandinProcess server({}, Out());
    ASSERT_TRUE(server.Ready());
    const fs::path here = scratch_.Path() / "current";
    fs::create_directories(here);
    // A file written to a relative path would land in `here`, where the test looks. This object
    // restores the earlier folder before the fixture's scratch folder goes away.
    test::ScopedCurrentDir inHere(here);
    WebStatsConfig config;
    // Writing is on and cacheDirectory stays unset, so it is the absent folder that stops the
    // file. The failed update is logged, yet the token remains usable.
    config.writeCache = true;
    config.apiUrl = server.Url("/api/user/info");
    const std::shared_ptr<IWebStatsManager> service = CheckedService(config);
    ASSERT_TRUE(service);
    EXPECT_EQ(service->GetTokenId(), "standin-token");
    EXPECT_FALSE(fs::exists(here / kUserDataCacheName));
    EXPECT_NE(LogText().find("CheckNewVersion: Update cache file failed"), std::string::npos);
}

TEST_F(TokenServiceTest, QuoteInTheEmailKeepsTheRequestValidJson) {
    StandinProcess server({}, Out());
    ASSERT_TRUE(server.Ready());
    WebStatsConfig config;
    config.email = "o\"brien\\@example.com";
    config.machineId = "00-1a-2b-3c-4d-5e";
    config.cacheDirectory = (scratch_.Path() / "no-cache-").string();
    config.apiUrl = server.Url("/api/user/info");
    ASSERT_TRUE(CheckedService(config));
    auto requests = server.Records("user");
    ASSERT_EQ(requests.size(), 1u);
    // parse throws on malformed JSON, so an unescaped quote or backslash from the address fails
    // here; the comparison then shows that unescaping gives back the same text.
    Json body = Json::parse(test::ReadFileText(requests[0].dir / "body.bin"));
    EXPECT_EQ(body["email"], config.email);
    EXPECT_EQ(body["machine_id"], "00-1a-2b-3c-4d-5e");
}

}  // namespace
}  // namespace lm
