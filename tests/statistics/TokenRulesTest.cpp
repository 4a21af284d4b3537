// The user token service's decisions and its cache file, without a network.
#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include "statistics/Base64.h"
#include "statistics/ReportFixtures.h"
#include "statistics/UserDataRules.h"
#include "statistics/WebStatsManager.h"
#include "support/TestSupport.h"
#include "system/Platform.h"

namespace lm {
namespace {

using boost::gregorian::date;
using Json = nlohmann::ordered_json;

TEST(TokenRulesTest, Base64MatchesTheStandardAndRoundTrips) {
    // Lengths 0 to 6 cover each remainder modulo 3: "foo" needs no padding, "fooba" leaves two
    // bytes and gets one '=', "foob" leaves one byte and gets two.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        std::string decoded;
        ASSERT_TRUE(Base64Decode(encoded, &decoded)) << encoded;
        EXPECT_EQ(decoded, plain);
    }
    // Every byte value takes part, including NUL and those above 127, so code that stops at a NUL
    // or mishandles a negative char shows up here.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    std::string back;
    // A line end after the text is accepted on reading. 256 bytes are 85 groups of three and one
    // byte over, so the CR LF here follows a "==".
    ASSERT_TRUE(Base64Decode(Base64Encode(all) + "\r\n", &back));
    EXPECT_EQ(back, all);
    // The encoder must not wrap its output: these 256 bytes become one line of 344 characters.
    EXPECT_EQ(Base64Encode(all).find_first_of("\r\n"), std::string::npos);

    // In order: a length that is not a multiple of four, padding inside a group, a character
    // outside the alphabet, a single character that holds only six of the eight bits of a byte,
    // and data after the padding. The output must stay as it was on each failure.
    for (const char* bad : {"Zm9", "Zm=v", "Zm9v!A==", "Z===", "Zg==Zg=="}) {
        std::string out = "untouched";
        EXPECT_FALSE(Base64Decode(bad, &out)) << bad;
        EXPECT_EQ(out, "untouched");
    }
}

TEST(TokenRulesTest, CacheDatesReadInEveryAcceptedForm) {
    const date expected(2024, 3, 7);
    // Separator, month name or number, and leading zeros may differ, but the order is year, month,
    // day.
    for (const char* text :
         {"2024-Mar-07", "2024/3/7", "2024.03.07", "2024 Mar 07", "2024,3,7", "2024-03-07"}) {
        std::optional<date> day = ParseCacheDate(text);
        ASSERT_TRUE(day.has_value()) << text;
        EXPECT_EQ(*day, expected) << text;
    }
    // These fail because of a missing date, a month 13, a day-first order, a day that February
    // lacks, or the absence of separators.
    for (const char* text : {"", "someday", "2024-13-01", "07-03-2024", "2024-Feb-30", "20240307"}) {
        EXPECT_FALSE(ParseCacheDate(text).has_value()) << text;
    }
    // Of all the forms that can be read, only the one with the month's short name is written.
    EXPECT_EQ(CacheDateText(expected), "2024-Mar-07");
}

// The cache dates are read and written without Boost's stream-based date
// I/O (kept out of setup.exe); they must read and write as it does.
TEST(TokenRulesTest, CacheDatesAsBoostsDateTextDoes) {
    for (const char* text :
         {"2024-march-7",   "2024-MAR-07", "2024-September-30", "+2024-3-7", "2024--3--7",  "2024-3-7-extra",
          "2024-3-7 12:00", "2024-3",      "1399-1-1",          "1400-1-1",  "9999-12-31",  "10000-1-1",
          "2024-02-29",     "2023-02-29",  "2024-3-0",          "2024-0-7",  " 2024-3-7",   "2024-0x3-7",
          "2024-3-7x",      "-2024-3-7",   "2024-+3-7",         "65536-1-1", "2024/Sept/7", "2024.3.32",
          ",,2024,,3,,7,,"}) {
        // Stays empty when Boost throws, so the comparison demands the same refusals as well as
        // the same dates. The texts probe the edges: Boost's years run from 1400 to 9999, 65536 is
        // one more than 16 bits hold, and 2023 has no 29 February.
        std::optional<date> boosts;
        try {
            boosts = boost::gregorian::from_string(text);
        } catch (const std::exception&) {
        }
        EXPECT_EQ(ParseCacheDate(text), boosts) << text;
    }
    // The special values are no calendar days, yet they have texts of their own in Boost, which
    // CacheDateText must match too.
    for (const date& day : {date(2024, 3, 7), date(1400, 1, 1), date(9999, 12, 31), date(2024, 10, 15),
                            date(boost::date_time::not_a_date_time), date(boost::date_time::pos_infin),
                            date(boost::date_time::neg_infin)}) {
        EXPECT_EQ(CacheDateText(day), boost::gregorian::to_simple_string(day));
    }
}

TEST(TokenRulesTest, CachedDataIsKeptOnlyWhileAllRulesHold) {
    const date today(2024, 3, 31);
    // This base passes every rule: from 1 March to 31 March is 30 days, the last age that is kept.
    // Each case below changes one thing, so a refusal can come only from that change. February 29
    // makes it 31 days, since 2024 is a leap year.
    const Json base =
        Json::parse(R"({"api_version":3,"user_info":{"token_id":"t"},"update_time":"2024-Mar-01"})");
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        int newVersion;
        bool forced;
        bool keep;
    } cases[] = {
        {"30 days old", [](Json&) {}, 3, false, true},
        {"31 days old", [](Json& c) { c["update_time"] = "2024-Feb-29"; }, 3, false, false},
        {"dated today", [](Json& c) { c["update_time"] = "2024-Mar-31"; }, 3, false, true},
        // A clock set back or a forged file must not keep data for ever.
        {"dated tomorrow", [](Json& c) { c["update_time"] = "2024-Apr-01"; }, 3, false, false},
        {"dated in the future", [](Json& c) { c["update_time"] = "2030-Apr-15"; }, 3, false, false},
        {"update time not a date", [](Json& c) { c["update_time"] = "someday"; }, 3, false, false},
        {"update time empty", [](Json& c) { c["update_time"] = ""; }, 3, false, false},
        {"no update time", [](Json& c) { c.erase("update_time"); }, 3, false, false},
        {"forced", [](Json&) {}, 3, true, false},
        {"new api version", [](Json&) {}, 4, false, false},
        {"no cached api version", [](Json& c) { c.erase("api_version"); }, 3, false, false},
        {"empty token", [](Json& c) { c["user_info"]["token_id"] = ""; }, 3, false, false},
        {"no user_info at all", [](Json& c) { c.erase("user_info"); }, 3, false, true},
    };
    // A token that is present but empty discards the cache, while a missing user_info does not;
    // the two cases must stay distinct.
    for (const Case& c : cases) {
        Json cached = base;
        c.change(cached);
        EXPECT_EQ(KeepCachedUserData(cached, c.newVersion, c.forced, today), c.keep) << c.name;
    }
}

TEST(TokenRulesTest, RequestBodyKeepsTheTemplateBytesAndEscapesValues) {
    WebStatsConfig config;
    config.machineId = "00-1a-2b-3c-4d-5e";
    config.domain = "www.lumetra.example";
    config.productId = "lumetra_photo_enhancer";
    config.platform = "x64";
    // Compared as text, because the spaces after the commas and the order of the fields are part
    // of what is kept; a comparison of parsed JSON would miss a change in either.
    EXPECT_EQ(BuildUserProfileRequest(config),
              R"({"machine_id":"00-1a-2b-3c-4d-5e", "email":"", "domain":"www.lumetra.example", )"
              R"("app_id":"lumetra_photo_enhancer", "app_platform":"x64", "app_version":"1"})");

    // A quote, a backslash, a line feed and a control character would each break the JSON if
    // copied in raw. Parsing must give the same email back, and the count of six shows that the
    // quote did not open an extra field.
    config.email = "a\"b\\c\n@example.com\x01";
    Json parsed = Json::parse(BuildUserProfileRequest(config));
    EXPECT_EQ(parsed["email"], config.email);
    EXPECT_EQ(parsed.size(), 6u);
}

TEST(TokenRulesTest, RedactionHidesEveryTokenAndKeepsTheRest) {
    // The first token has a space before its colon and an escaped quote inside; a search that
    // stopped at that quote would leave "et" in the log. The second sits at another depth.
    const std::string body =
        R"({"cscode":1,"data":{"user_info":{"token_id" : "s3cr\"et","x":1}},"more":{"token_id":"two"}})";
    const std::string redacted = RedactTokens(body);
    EXPECT_EQ(redacted,
              R"({"cscode":1,"data":{"user_info":{"token_id" : "***","x":1}},"more":{"token_id":"***"}})");
    EXPECT_EQ(RedactTokens("plain text"), "plain text");
    // Without a closing quote everything to the end of the text is hidden, and a quote is added
    // after the stars.
    EXPECT_EQ(RedactTokens(R"({"token_id":"unterminated)"), R"({"token_id":"***")");
}

// A hostile service answers up to 1 MiB on each attempt; the log keeps its
// first 512 bytes and its length, with the tokens still hidden.
TEST(TokenRulesTest, AnswerInTheLogIsCutAndNamesItsLength) {
    const std::string token = R"({"token_id":"s3cret"})";
    // 500 letters and the 12 characters up to the colon make 512, so the cut falls just before the
    // token's value. The length in the log is that of the answer as received: 500 + 21 + 100 =
    // 621, where the redacted text would have 618.
    const std::string tokenAtCut = std::string(500, 'a') + token;  // the token straddles byte 512
    // After 511 letters this character fills bytes 512 to 514. A cut at 512 would keep one byte of
    // it, which is not valid UTF-8, so the text ends at 511.
    const std::string euro = "\xE2\x82\xAC";                       // three bytes, split by a cut at 512
    struct Case {
        const char* name;
        std::string answer;
        std::string logged;
    } cases[] = {
        {"short answer as it is", R"({"cscode":1})", R"({"cscode":1})"},
        {"512 bytes as they are", std::string(512, 'x'), std::string(512, 'x')},
        {"513 bytes cut", std::string(513, 'x'), std::string(512, 'x') + "... (513 bytes)"},
        {"1 MiB cut", std::string(1 << 20, '['), std::string(512, '[') + "... (1048576 bytes)"},
        {"token at the cut hidden", tokenAtCut + std::string(100, 'b'),
         std::string(500, 'a') + R"({"token_id":)" + "... (621 bytes)"},
        {"no half character", std::string(511, 'x') + euro + std::string(600, 'y'),
         std::string(511, 'x') + "... (1114 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string logged = AnswerForLog(c.answer);
        EXPECT_EQ(logged, c.logged);
        EXPECT_EQ(logged.find("s3cret"), std::string::npos);
    }
}

TEST(TokenRulesTest, CacheFileIsLoadedAndTheTokenReadFromIt) {
    // User data and token are judged apart: text that is not JSON is still returned as user data
    // but has no token. The raw flag is for "%%%", which would turn into valid Base64 if it were
    // encoded like the others.
    struct Case {
        const char* name;
        std::string cacheText;  // written Base64-encoded unless raw
        bool raw;
        std::string userData;
        std::string token;
    } cases[] = {
        {"token present", R"({"api_version":1,"user_info":{"token_id":"abc"}})", false,
         R"({"api_version":1,"user_info":{"token_id":"abc"}})", "abc"},
        {"no user_info", R"({"api_version":1})", false, R"({"api_version":1})", ""},
        {"user data not JSON", "garbage", false, "garbage", ""},
        {"cache not Base64", "%%%", true, "", ""},
        // Printed back into a report, this would overflow the stack: counts as no cache.
        {"nested too deep", R"({"api_version":1,"x":)" + test::NestedArrays(100000) + "}", false, "", ""},
        {"larger than 1 MiB", R"({"api_version":1,"x":")" + std::string(1024 * 1024, 'x') + "\"}", false, "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDir scratch;
        test::WriteFileText(scratch.Path() / kUserDataCacheName,
                            c.raw ? c.cacheText : Base64Encode(c.cacheText));
        WebStatsConfig config;
        // The file name is joined directly to this text, so the separator at the end is needed to
        // reach the file inside the folder.
        config.cacheDirectory = platform::WideToAnsi(scratch.WPath()) + static_cast<char>(platform::kPathSep);
        std::shared_ptr<IWebStatsManager> service;
        ASSERT_TRUE(CreateWebStatsManager(config, &service));
        EXPECT_EQ(service->GetUserInfo(), c.userData);
        EXPECT_EQ(service->GetTokenId(), c.token);
        EXPECT_TRUE(service->IsCheckDone());  // no worker was started
    }
}

// The setup passes no cache folder, which made the file name relative to the
// current folder (usually Downloads, where a web page can drop a file). The
// setup never writes a cache, so it must not read one either.
TEST(TokenRulesTest, NoCacheFolderReadsNoFile) {
    test::ScratchDir scratch;
    // The planted cache is well formed, so its token would come out if the file were read; an
    // empty answer then means that it was not.
    test::WriteFileText(scratch.Path() / kUserDataCacheName,
                        Base64Encode(R"({"api_version":1,"user_info":{"token_id":"planted"}})"));
    test::ScopedCurrentDir inScratch(scratch.Path());
    std::shared_ptr<IWebStatsManager> service;
    ASSERT_TRUE(CreateWebStatsManager(WebStatsConfig{}, &service));
    EXPECT_EQ(service->GetUserInfo(), "");
    EXPECT_EQ(service->GetTokenId(), "");
}

// This build's cookie query finds no token and reads no cookie: the record
// takes its answer over an earlier one (no error) and keeps the flags it had,
// and the reports say so.
TEST(TokenRulesTest, CookieQueryAnswerReachesTheRecordAndKeepsItsFlags) {
    auto report = test::MakeFixtureReport();
    // The -7 differs from the 0 expected below, so the test can tell a replaced code from one left
    // alone.
    report->SetCookieResult(-7, kKavrixCookieFound);  // what an earlier step left
    report->GetTokenFromCookies("C:\\Program Files\\Lumetra PC\\");
    EXPECT_TRUE(report->CookieStepDone());
    EXPECT_EQ(report->CookieTokenCode(), 0);
    EXPECT_EQ(report->CookieFlags(), kKavrixCookieFound);
    // The section carries the flags as the texts "true" and "false", not as JSON booleans.
    Json finish = report->BuildFinishSection({});
    EXPECT_EQ(finish["has_kavrix_cookie"], "true");
    EXPECT_EQ(finish["has_marlowind_cookie"], "false");
}

// The low ten bits of a Windows language identifier are the primary language and the rest the
// regional variant. 0x0407 and 0x0807 both reduce to 0x07 and so share GER, while 0x0804 reduces
// to 0x04 and gets ENU, as English does.
TEST(TokenRulesTest, RegionFollowsThePrimaryLanguage) {
    EXPECT_EQ(RegionForLanguage(0x0411), "JPN");
    EXPECT_EQ(RegionForLanguage(0x0407), "GER");
    EXPECT_EQ(RegionForLanguage(0x0807), "GER");  // Swiss German
    EXPECT_EQ(RegionForLanguage(0x0409), "ENU");
    EXPECT_EQ(RegionForLanguage(0x0804), "ENU");
}

}  // namespace
}  // namespace lm
