// The report posts against the loopback stand-in: the request's shape, the
// success test, the retries, the log archive and the time bound.
#include <chrono>
#include <functional>
#include <thread>

#include "statistics/CookieStep.h"
#include "statistics/LogArchive.h"
#include "statistics/NetFixture.h"
#include "statistics/WebStatsManager.h"
#include "statistics/ZipReader.h"
#include "support/DebugSettingsFile.h"
#include "system/Strings.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using test::StandinProcess;

class ReportPostTest : public test::NetFixture {};

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
size_t CountOf(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// PostReport makes a single attempt whatever the answer, hence the one recorded request in each
// row; repeating is left to its callers. An answer counts as accepted only by its content, so a
// complete reply saying false or holding garbage fails just like a dropped connection.
TEST_F(ReportPostTest, PostReportAcceptsOnlyResultResTrue) {
    struct Case {
        const char* mode;
        bool accepted;
    } cases[] = {{"ok", true},    {"false", false}, {"500", false},  {"garbage", false},
                 {"drop", false}, {"delay", true},  {"hang", false}, {"huge", false}};  // huge: 2 MiB answer
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StandinProcess server({"--stats-mode", c.mode, "--delay", "0.3"}, Out(c.mode));
        ASSERT_TRUE(server.Ready());
        // The total of 1500 ms lets the answer delayed by 0.3 s through and ends the hanging one.
        // The connect bound of 2000 ms is the larger of the two and so does not come into play.
        const PostLimits limits{2000, 1500, {}};
        EXPECT_EQ(PostReport(server.Url("/api/common_json_post/"), "common_soft_install", R"({"a":1})", "",
                             L"", limits),
                  c.accepted);
        ASSERT_EQ(server.Records("stats").size(), 1u);
    }
}

TEST_F(ReportPostTest, StartReportCarriesTheServiceUserInfoAsTheOnlyOne) {
    StandinProcess server({}, Out());
    ASSERT_TRUE(server.Ready());
    auto report = MakeReport(server);
    // Called as a plain function on this thread, so the post is complete and recorded when it
    // returns.
    StartReportThread(report.get());

    auto posts = server.Records("stats");
    ASSERT_EQ(posts.size(), 1u);  // accepted at once: no second attempt
    const auto& meta = posts[0].meta;
    EXPECT_EQ(meta["query"], "index=common_soft_install");
    EXPECT_EQ(meta["fields"].size(), 2u);
    EXPECT_EQ(meta["fields"]["index"], "common_soft_install");
    EXPECT_TRUE(meta["files"].empty());

    const std::string text = meta["fields"]["json_data"];
    EXPECT_EQ(CountOf(text, "\"user_info\""), 1u);
    Json envelope = Json::parse(text);
    std::vector<std::string> keys;
    for (auto& item : envelope.items())
        keys.push_back(item.key());
    // The first three keys come from the user data and the record appends its two sections, so the
    // order shows that the user data was extended and not nested.
    EXPECT_EQ(keys, (std::vector<std::string>{"api_version", "user_info", "update_time", "app", "install"}));
    EXPECT_EQ(envelope["user_info"], Json::parse(R"({"token_id":"standin-token"})"));
    EXPECT_EQ(envelope["install"]["install_status"], "start");
    EXPECT_EQ(envelope["app"]["install_way"], "online");

    // The stored user data is the envelope up to the "app" key, closed again with a brace. That is
    // the text a later finish report can reuse without asking the service.
    EXPECT_EQ(report->UserData(), text.substr(0, text.find(",\"app\":")) + "}");
    EXPECT_EQ(GetCurrentUserToken(), "standin-token");
    // The token travels in the post but must not be written to the log.
    EXPECT_EQ(LogText().find("standin-token"), std::string::npos);
}

TEST_F(ReportPostTest, RejectedReportIsRepeatedTenTimesHalfASecondApart) {
    StandinProcess server({"--stats-mode", "false"}, Out());
    ASSERT_TRUE(server.Ready());
    auto report = MakeReport(server);
    test::FakeFinishHost host(report.get());
    FinishReportThread(&host);
    // Done is set even though no attempt was accepted; otherwise a host waiting for it would never
    // go on.
    EXPECT_TRUE(host.done);

    auto posts = server.Records("stats");
    ASSERT_EQ(posts.size(), 10u);
    for (size_t i = 1; i < posts.size(); ++i) {
        // The gap runs from one arrival to the next, so it holds the answer's time as well as the
        // pause. 0.45 leaves a little room below the half second for timer and clock differences,
        // and 10 is a loose ceiling for slow machines.
        double gap = posts[i].meta["received"].get<double>() - posts[i - 1].meta["received"].get<double>();
        EXPECT_GE(gap, 0.45) << i;
        EXPECT_LT(gap, 10.0) << i;
    }
    EXPECT_EQ(server.Records("user").size(), 1u);  // the user data of the first attempt is reused
}

TEST_F(ReportPostTest, NeverAnsweringServerEndsTheAttemptsWithinTheBound) {
    StandinProcess server({"--stats-mode", "hang"}, Out());
    ASSERT_TRUE(server.Ready());
    auto report = MakeReport(server);
    ReportTimings timings;
    // Only the post limits are changed, so the pauses keep their defaults. Ten attempts of at most
    // 300 ms and nine pauses of half a second come to about 7.5 seconds, far below the 60 allowed.
    timings.post = PostLimits{500, 300, {}};
    report->SetTimings(timings);
    test::FakeFinishHost host(report.get());

    const auto started = std::chrono::steady_clock::now();
    FinishReportThread(&host);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(host.done);
    EXPECT_LT(elapsed, std::chrono::seconds(60));
    EXPECT_EQ(server.Records("stats").size(), 10u);
}

// A user-profile API that does not answer is asked once per run, not once per
// report attempt: the start report's failed fetch stands for the finish report too.
TEST_F(ReportPostTest, UserDataIsNotFetchedAgainAfterAFailedFetch) {
    StandinProcess server({"--stats-mode", "false", "--user-mode", "drop"}, Out());
    ASSERT_TRUE(server.Ready());
    auto report = MakeReport(server);
    ReportTimings timings;
    // Two reports of ten attempts each have 18 pauses between them; at 20 ms they take 0.36
    // seconds instead of 9.
    timings.attemptPauseMs = 20;
    report->SetTimings(timings);
    // The start report runs to its end first, so its failed fetch is already on the record when
    // the finish report looks for user data.
    StartReportThread(report.get());
    test::FakeFinishHost host(report.get());
    FinishReportThread(&host);

    EXPECT_TRUE(host.done);
    EXPECT_TRUE(report->UserDataFetchFailed());
    // Ten rejected attempts for each of the two reports.
    EXPECT_EQ(server.Records("stats").size(), 20u);
    EXPECT_EQ(server.Records("user").size(), 3u);  // the three attempts of one fetch
}

// A firewall that swallows the services' traffic: the close (cookie wait, user
// data, report attempts) still ends by its one deadline after the window hid,
// and the report goes out when the endpoint answers: a silent user-profile API
// gives up early enough to leave the post its time.
TEST_F(ReportPostTest, CloseEndsByItsDeadlineWhateverTheServicesDo) {
    constexpr int kDeadlineMs = 4000;
    struct Case {
        const char* name;
        const char* statsMode;
        bool cookieStepEnds;
        // A range because the number of attempts that fit before the deadline depends on how long
        // the silent user service held up the first one.
        size_t minPosts, maxPosts;
        bool sent;
    } cases[] = {
        {"both-silent", "hang", true, 1, 10, false},             // the post went out after the fetch gave up
        {"cookie-step-never-ends", "hang", false, 0, 0, false},  // the wait took all the time
        {"endpoint-answers", "ok", true, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandinProcess server({"--stats-mode", c.statsMode, "--user-mode", "hang"}, Out(c.name));
        ASSERT_TRUE(server.Ready());
        auto report = MakeReport(server);
        ReportTimings timings;
        // One post may take 1000 ms and ten of them would overrun the 4000 ms deadline, so the
        // deadline and not the attempt count has to end the hanging rows.
        timings.post = PostLimits{500, 1000, {}};
        timings.cookieWaitPauseMs = 100;
        timings.finishDeadlineMs = kDeadlineMs;
        report->SetTimings(timings);
        test::FakeFinishHost host(report.get());
        // When this stays false the finish report polls every 100 ms until the deadline and has no
        // time left to post, hence the row with 0 posts.
        host.cookieStepFinished = c.cookieStepEnds;

        const auto started = std::chrono::steady_clock::now();
        FinishReportThread(&host);
        const auto elapsed = std::chrono::steady_clock::now() - started;
        EXPECT_TRUE(host.done);
        // The upper bound is 4000 + 3000 = 7000 ms. The lower one, 3500 ms, applies only to the
        // rows that send nothing successfully, since an accepted post may end the close early.
        EXPECT_LT(elapsed, std::chrono::milliseconds(kDeadlineMs + 3000));  // the deadline and some slack
        if (!c.sent) {
            EXPECT_GE(elapsed, std::chrono::milliseconds(kDeadlineMs - 500));  // it was used, not skipped
        }
        auto posts = server.Records("stats");
        EXPECT_GE(posts.size(), c.minPosts);
        EXPECT_LE(posts.size(), c.maxPosts);
        // The EXPECT checks above do not stop the test, so the size is tested again before
        // posts[0] is read.
        if (c.sent && posts.size() == 1) {
            Json envelope = Json::parse(posts[0].meta["fields"]["json_data"].get<std::string>());
            EXPECT_EQ(envelope["user_info"]["token_id"], "");  // the fallback: no user data came
            EXPECT_EQ(envelope["install"]["install_status"], "cancel");
        }
    }
}

// Runs the record's setters and both report threads against each other. The checks see only the
// final state; a data race inside the record would show as a crash or in a thread sanitizer's
// output.
TEST_F(ReportPostTest, ReportThreadsRunBesideTheCookieStepAndTheSetters) {
    StandinProcess server({}, Out());
    ASSERT_TRUE(server.Ready());
    // MakeReport is not used because it already stores a cookie result, and here the cookie step
    // has to deliver it.
    auto report =
        test::MakeFixtureReport(server.Url("/api/common_json_post/"), (LogDir() / "installEx.log").wstring());
    report->SetUserApiUrl(server.Url("/api/user/info"));
    ReportTimings timings;
    timings.cookieWaitPauseMs = 50;
    report->SetTimings(timings);
    const fs::path installDir = scratch_.Path() / "Lumetra PC";
    fs::create_directories(installDir);

    // As the controller does: start report, cookie step and the painter's progress
    // samples at once; then the finish report while the samples go on.
    std::atomic<bool> cookieStepFinished{true};
    std::atomic<bool> stop{false};
    std::thread start(StartReportThread, report.get());
    std::thread cookie([&] {
        RunCookieStep(*report, installDir.wstring(), cookieStepFinished, std::chrono::milliseconds(200));
    });
    std::thread painter([&] {
        // The percentage cycles through 0 to 100. The bound of 20000 rounds ends the thread after
        // some 20 seconds even if stop is never set.
        for (int i = 0; !stop && i < 20000; ++i) {
            report->SetProgress(i % 101, i, i / 2, i % 2 == 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    report->MarkInstallClicked();
    report->MarkDownloadStarted();
    // The start report is awaited before the finish report begins, which makes posts[0] the start
    // report for certain.
    start.join();
    cookie.join();
    EXPECT_TRUE(report->CookieStepDone());
    EXPECT_TRUE(cookieStepFinished);

    DownloadOutcome outcome;
    outcome.usedMirrors.resize(3);
    // The result arrives while the finish report is being built, so that report may show the
    // download as open or as failed. Its status is therefore not checked.
    std::thread download([&] { report->SetDownloadResult(outcome); });
    test::FakeFinishHost host(report.get());
    FinishReportThread(&host);
    download.join();
    // All threads are joined before the first ASSERT that follows: an early return with a joinable
    // std::thread would call std::terminate.
    stop = true;
    painter.join();

    EXPECT_TRUE(host.done);
    auto posts = server.Records("stats");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(
        Json::parse(posts[0].meta["fields"]["json_data"].get<std::string>())["install"]["install_status"],
        "start");
    // The finish report reuses the user data the start report fetched.
    EXPECT_EQ(server.Records("user").size(), 1u);
}

// One row of the attachment test. uploadType is also the install status expected in the JSON,
// because the two always agree in a report that carries a file.
struct AttachmentCase {
    const char* name;
    std::function<void(InstallReport&)> run;
    std::vector<std::string> serverArgs;
    bool debugSwitch;
    const char* uploadType;  // nullptr: no file part expected
    bool archiveLeftBehind;
};

void Succeed(InstallReport& r) {
    test::RunUpTo(r, test::RunReached::Installed);
}

void FailDownload(InstallReport& r) {
    test::RunUpTo(r, test::RunReached::DownloadFailed);
}

TEST_F(ReportPostTest, FinishReportAttachesTheLogArchiveOnlyWhenDue) {
    const AttachmentCase cases[] = {
        {"success", Succeed, {}, false, nullptr, false},
        {"download failed", FailDownload, {}, false, "downLoad_fail", false},
        {"success with the debug switch", Succeed, {}, true, "success", true},
        {"token missing with a cookie error",
         [](InstallReport& r) { r.SetCookieResult(7, 0); },
         {"--user-mode", "false"},
         false,
         "cancel",
         false},
    };
    for (const AttachmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = Out(c.name);
        StandinProcess server(c.serverArgs, out);
        ASSERT_TRUE(server.Ready());
        auto report = MakeReport(server);
        test::WriteFileText(LogDir() / "installEx.log", "payload installer log\n");
        test::WriteFileText(Tmp() / "devcon.log", "devcon log\n");
        test::DebugSettingsFile debugFile;
        if (c.debugSwitch) {
            ASSERT_TRUE(debugFile.Write("[root]\ntest_token_from_cookies=1\n"));
        }
        c.run(*report);

        ASSERT_TRUE(report->SendFinishReport(FinishOptions{}));
        auto posts = server.Records("stats");
        ASSERT_EQ(posts.size(), 1u);
        const auto& meta = posts[0].meta;
        const fs::path archive = LogDir() / "installEx.zip";
        EXPECT_EQ(fs::exists(archive), c.archiveLeftBehind);
        if (!c.uploadType) {
            EXPECT_FALSE(meta["fields"].contains("upload_type"));
            EXPECT_TRUE(meta["files"].empty());
            continue;
        }
        EXPECT_EQ(meta["fields"]["upload_type"], c.uploadType);
        ASSERT_TRUE(meta["files"].contains("upload_file"));
        EXPECT_EQ(meta["files"]["upload_file"]["filename"], "installEx.zip");
        std::vector<test::ZipEntry> entries;
        ASSERT_TRUE(test::ReadZip(posts[0].dir / meta["files"]["upload_file"]["stored"].get<std::string>(),
                                  &entries));
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].name, "devcon.log");
        EXPECT_EQ(entries[1].name, "install.log");
        EXPECT_EQ(entries[1].contents, "payload installer log\n");
        Json install = Json::parse(meta["fields"]["json_data"].get<std::string>())["install"];
        EXPECT_EQ(install["install_status"], c.uploadType);
        if (std::string(c.name) == "token missing with a cookie error") {
            EXPECT_EQ(install["use_cookies_token"], "true");
            EXPECT_EQ(install["use_cookies_token_error"], 7);
        }
        fs::remove(archive);
    }
}

}  // namespace
}  // namespace lm
