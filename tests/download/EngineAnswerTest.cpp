// What mirrors answer is outside input: load-probe bodies are read and logged
// within bounds, redirects stay on HTTP(S) and end after a few hops, range
// answers that do not fit their request never leave holes or misplaced bytes,
// a manifest answer cannot fill the disk, and a mirror listed twice is
// counted once.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "localisation/LogCapture.h"
#include "system/Log.h"
#include "system/Folders.h"
#include "system/Platform.h"

namespace lm::enginetest {
namespace {

struct LogLines {
    std::mutex lock;
    std::vector<std::string> lines;
};
LogLines g_lines;

int KeepLine(const char* message) {
    std::lock_guard<std::mutex> guard(g_lines.lock);
    g_lines.lines.emplace_back(message);
    return 0;
}

// A load probe answering "1" and a line break (not full), then escape
// sequences, a bell and 100 KB more: the mirror is used, and its log line is
// short and printable.
TEST_F(EngineFaultTest, LoadProbeBodyIsCappedAndLoggedPrintable) {
    const std::string body = "1\n\x1b[2J\x07" + std::string(100000, 'A') + "\r\n";
    StartFarm(json::array({Mirror(11, {{"flag_body", body}}), Mirror(12), Cdn()}));
    {
        std::lock_guard<std::mutex> guard(g_lines.lock);
        g_lines.lines.clear();
    }
    GetLog()->SetLineHook(&KeepLine);
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    GetLog()->SetLineHook(nullptr);
    ExpectFinished(outcome);
    EXPECT_EQ(UrlSet(outcome.used).count(Url(11)), 1u);
    const std::string prefix = "Download : GetNetworkNotFull IP(" + test::BlockAddress(11) + "), Result(1\\n";
    int probes = 0;
    std::lock_guard<std::mutex> guard(g_lines.lock);
    for (const std::string& line : g_lines.lines) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        ++probes;
        EXPECT_LT(line.size(), 4200u);  // at most 1 KiB of the body, each byte at most four characters
        EXPECT_NE(line.find("\\x1B[2J\\x07AAA"), std::string::npos) << line.substr(0, 80);
        EXPECT_TRUE(std::none_of(line.begin(), line.end() - 1, [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
        }));
        EXPECT_EQ(line.back(), '\n');
    }
    EXPECT_EQ(probes, 1);
}

// Redirects are followed to HTTP(S) only and for a few hops: a mirror that
// sends its answers to another scheme, or round in a circle, is left out after
// a handful of requests.
TEST_F(EngineFaultTest, RedirectsStayOnHttpWithinAFewHops) {
    const std::string circle = "http://" + test::BlockAddress(12) + "/download/" + test::kPayloadName;
    const std::string ftp = "ftp://" + test::BlockAddress(14) + ":80/x";
    StartFarm(json::array({Mirror(11, {{"redirect_to", ftp}}), Mirror(12, {{"redirect_to", circle}}),
                           Mirror(13), Mirror(14), Cdn()}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), Url(13), CdnUrl()}));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    ASSERT_EQ(outcome.all.size(), kUrlSlots);
    EXPECT_FALSE(outcome.all[0].valid);
    EXPECT_FALSE(outcome.all[1].valid);
    EXPECT_EQ(UrlSet(outcome.used), (std::set<std::string>{Url(13), CdnUrl()}));
    int circling = 0;
    for (const auto& request : farm_.Requests())
        circling += request.mirror == test::BlockAddress(12) && request.status == 302 ? 1 : 0;
    EXPECT_GE(circling, 1);
    EXPECT_LE(circling, 6);  // the first answer and five redirects
    EXPECT_EQ(farm_.Connections(test::BlockAddress(14)), 0) << "followed the redirect to ftp";
}

// Range answers (206) that say what they carry but not what was asked: a short
// one, one that starts elsewhere, one that runs long. Each transfer fails or
// is cut where its range ends, its rest is moved like any failed range, and the
// file completes without a hole, a misplaced byte or a repair. The other
// mirrors are slower, so no split touches the faulty mirror's first ranges.
TEST_F(EngineFaultTest, MisshapedRangeAnswersMoveTheirRest) {
    const json capped = {{"bandwidth_bps", 2 * 1048576}};
    const struct {
        const char* fault;
        int result;  // libcurl result of the faulty mirror's first transfers
    } cases[] = {
        {"range_short_by", 18},     // CURLE_PARTIAL_FILE
        {"range_start_shift", 33},  // CURLE_RANGE_ERROR
        {"range_long_by", 23},      // CURLE_WRITE_ERROR: cut at its range end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        test::MirrorFarm farm;
        std::string error;
        ASSERT_TRUE(farm.Start(
            payload_,
            json{{"mirrors", json::array({Mirror(11, {{c.fault, 1000}}), Mirror(12, capped), Cdn(capped)})}},
            &error))
            << error;
        std::filesystem::remove(savePath_);  // each case downloads afresh
        const std::string faulty = farm.UrlOf(test::BlockAddress(11));
        const std::string manifest = test::ManifestFor(
            payload_, {faulty, farm.UrlOf(test::BlockAddress(12)), farm.UrlOf(test::kCdnAddress)});
        EngineRun run;
        ASSERT_EQ(run->StartWithManifestText(manifest.c_str(), manifest.size(), savePath_), S_OK);
        ASSERT_TRUE(run.WaitFor(kEndTimeoutMs, true));
        Outcome outcome = run.Collect();
        ExpectFinished(outcome);
        EXPECT_TRUE(Saved() == payload_);
        EXPECT_EQ(outcome.repairUrl, "");
        int faultyFirst = 0;
        for (const auto& [id, item] : outcome.info.items) {
            if (id >= outcome.info.itemCount || item.url != faulty)
                continue;
            ++faultyFirst;
            EXPECT_EQ(item.result, c.result) << id;
            EXPECT_TRUE(item.state == E_Status_Replaced || item.state == E_Status_StopByDispatch) << id;
        }
        EXPECT_EQ(faultyFirst, 2);
    }
}

// One mirror listed twice is one host: its kilobytes are reported once.
TEST_F(EngineFaultTest, SameMirrorListedTwiceCountsItsKilobytesOnce) {
    StartFarm(json::array({Mirror(11), Mirror(12), Cdn()}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(11), Url(12), CdnUrl()}));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    EXPECT_EQ(outcome.used.size(), 3u);  // both slots of the twice-listed mirror pass the checks
    std::set<std::string> hosts;
    uint64_t kilobytes = 0;
    for (const auto& entry : outcome.hostKb) {
        EXPECT_TRUE(hosts.insert(entry.host).second) << entry.host << " listed twice";
        kilobytes += entry.kilobytes;
    }
    EXPECT_EQ(hosts, (std::set<std::string>{test::BlockAddress(11), test::BlockAddress(12)}));
    // The CDN is not among the used mirrors, so its kilobytes are not in the
    // list; it takes a split piece when no other mirror has shown a speed yet.
    kilobytes += static_cast<uint64_t>(outcome.cdnKb);
    // Bytes fetched twice count twice (a transfer may run a block past a split's
    // cut); counting a host twice would add its whole share, two thirds here.
    EXPECT_LE(kilobytes, kPayloadSize / 1024 + 1024);
    EXPECT_GE(kilobytes + 3, kPayloadSize / 1024);  // each share truncated to whole KiB
}

// A manifest answer far larger than any manifest (here a valid one followed by
// megabytes of blank lines) is cut off, so it cannot fill the disk: the three
// attempts fail and the run never starts.
TEST_F(EngineFaultTest, HugeManifestAnswerIsCut) {
    StartFarm(json::array({Mirror(11), Cdn()}));
    const std::string huge =
        test::ManifestFor(payload_, {Url(11), CdnUrl()}) + std::string(6 * 1024 * 1024, '\n');
    const std::string manifestUrl = ServeManifest(huge);
    ASSERT_FALSE(manifestUrl.empty());
    EngineRun run;
    ASSERT_EQ(run->StartWithManifestUrl(manifestUrl, savePath_), S_OK);
    ASSERT_TRUE(run.WaitFor(kEndTimeoutMs, true));
    Outcome outcome = run.Collect();
    ExpectFailed(outcome, DownloadError::ConfigDownloadError);
    EXPECT_LT(test::ReadFileText(savePath_ + ".cfg").size(), huge.size());
    for (const auto& request : farm_.Requests())
        EXPECT_FALSE(IsPayloadGet(request));
}

std::string ReadWide(const std::wstring& path) {
    std::string text;
    if (FILE* file = platform::OpenFile(path, "rb")) {
        char buffer[65536];
        for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
            text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

// A user name outside the ANSI code page: the manifest's copy beside the
// target, the file, its segment checks and the final digest all use the wide
// path, and the log names it in the log's own encoding.
TEST_F(EngineFaultTest, DownloadsIntoAFolderNamedOutsideTheCodePage) {
    StartFarm(json::array({Mirror(11), Mirror(12), Cdn()}));
    const std::string manifest = test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()});
    const std::string manifestUrl = ServeManifest(manifest);
    ASSERT_FALSE(manifestUrl.empty());
    // Built with the platform's own calls: natively the C++ library cannot
    // convert such a wide name under the tests' "C" locale.
    const std::wstring folder = JoinPath(JoinPath(out_.WPath(), L"Дмитрий"), L"王芳");
    ASSERT_TRUE(CreateDirectories(folder));
    const std::wstring target = JoinPath(folder, L"LumetraPC(1.0.6.0).exe");
    test::LogCapture log;
    EngineRun run;
    ASSERT_EQ(run->StartWithManifestUrl(manifestUrl, target), S_OK);
    ASSERT_TRUE(run.WaitFor(kEndTimeoutMs, true));
    ExpectFinished(run.Collect());
    EXPECT_TRUE(ReadWide(target) == payload_);
    EXPECT_EQ(ReadWide(target + L".cfg"), manifest);
    const std::string opened =
        "Download_BeginDownload : OpenFile(1), Mutex(1), File(" + platform::WideToAnsi(target) + ").\n";
    const std::vector<std::string> lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), opened), lines.end());

    // A second start finds the verified file and fetches nothing.
    const size_t requests = farm_.Requests().size();
    EngineRun again;
    ASSERT_EQ(again->StartWithManifestText(manifest.c_str(), manifest.size(), target), S_OK);
    ASSERT_TRUE(again.WaitFor(kEndTimeoutMs, true));
    EXPECT_EQ(again.Collect().error, DownloadError::NoNeedDownload);
    EXPECT_EQ(farm_.Requests().size(), requests);
}

}  // namespace
}  // namespace lm::enginetest
