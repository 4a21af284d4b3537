// A download that broke off is resumed, not restarted: a file of the right
// size that does not verify keeps its good 1 MiB segments, and the mirrors are
// asked only for the others (plus what joining scattered runs refetches).
#include <chrono>
#include <ostream>
#include <thread>

#include "EngineFixture.h"
#include "download/Dispatch.h"

namespace lm::enginetest {
namespace {

const json kCapped = {{"bandwidth_bps", 4 * 1048576}};

int64_t PayloadBytesServed(const std::vector<test::SimRequest>& requests) {
    int64_t bytes = 0;
    for (const test::SimRequest& request : requests)
        bytes += IsPayloadGet(request) ? request.bytes : 0;
    return bytes;
}

struct KeptFile {
    const char* name;
    // Which segments of the kept file are damaged (zeroed).
    std::vector<size_t> damaged;
};

void PrintTo(const KeptFile& kept, std::ostream* out) {
    *out << kept.name;
}

class ResumeTest : public EngineFaultTest, public ::testing::WithParamInterface<KeptFile> {};

TEST_P(ResumeTest, OnlyTheDamagedSegmentsAreFetched) {
    std::string kept = payload_;
    for (size_t segment : GetParam().damaged)
        kept.replace(segment * kSegmentSize, kSegmentSize, std::string(kSegmentSize, '\0'));
    test::WriteFileText(savePath_, kept);
    StartFarm(json::array({Mirror(11, kCapped), Mirror(12, kCapped), Cdn(kCapped)}));
    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    const int64_t missing = static_cast<int64_t>(GetParam().damaged.size() * kSegmentSize);
    const int64_t served = PayloadBytesServed(farm_.Requests());
    EXPECT_GE(served, missing);
    // At most two good segments fetched again (the gaps joined between runs).
    EXPECT_LE(served, missing + static_cast<int64_t>(2 * kSegmentSize)) << served;
}

INSTANTIATE_TEST_SUITE_P(Kept, ResumeTest,
                         ::testing::Values(KeptFile{"TailMissing", {7, 8, 9, 10, 11}},
                                           KeptFile{"Scattered", {0, 3, 6, 9}}, KeptFile{"LastSegment", {11}},
                                           KeptFile{"SevenHoles", {0, 2, 4, 6, 8, 10, 11}}),
                         [](const ::testing::TestParamInfo<KeptFile>& info) {
                             return std::string(info.param.name);
                         });

// A run stopped at about 60 % and started again fetches about the other 40 %.
TEST_F(EngineFaultTest, RunStoppedHalfwayIsResumedWhereItStopped) {
    StartFarm(json::array({Mirror(11, kCapped), Mirror(12, kCapped), Cdn(kCapped)}));
    const std::string manifest = test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()});
    uint64_t writtenAtStop = 0;
    {
        EngineRun run;
        ASSERT_EQ(run->StartWithManifestText(manifest.c_str(), manifest.size(), savePath_), S_OK);
        test::WaitUntil(
            [&] {
                DownloadInfo info;
                if (run->GetDownloadInfo(&info) == S_OK) {
                    writtenAtStop = 0;
                    for (const auto& [id, item] : info.items)
                        writtenAtStop += item.current - item.start;
                }
                return writtenAtStop >= kPayloadSize * 6 / 10;
            },
            10000);
        run.Close();
    }
    ASSERT_GE(writtenAtStop, kPayloadSize * 6 / 10);
    ASSERT_LT(writtenAtStop, kPayloadSize) << "the run ended before it could be stopped";
    // The request log is complete once the simulator has stopped; a farm
    // started again appends the second run's requests to it.
    const int64_t servedFirst = PayloadBytesServed(farm_.Requests());
    ASSERT_GT(servedFirst, 0);
    StartFarm(json::array({Mirror(11, kCapped), Mirror(12, kCapped), Cdn(kCapped)}));

    Outcome outcome = RunText(test::ManifestFor(payload_, {Url(11), Url(12), CdnUrl()}));
    ExpectFinished(outcome);
    EXPECT_TRUE(Saved() == payload_);
    const int64_t served = PayloadBytesServed(farm_.Requests()) - servedFirst;
    // The rest, plus the part-written segment of each stopped range (fetched
    // whole again: at most one per range, six here) and what the mirrors had
    // sent into the sockets past a cut. A restart would take all 12 MiB again.
    const int64_t rest = static_cast<int64_t>(kPayloadSize) - static_cast<int64_t>(writtenAtStop);
    EXPECT_LE(served, rest + static_cast<int64_t>(6 * kSegmentSize + kSegmentSize / 2))
        << served << " for " << rest;
    EXPECT_LT(served, static_cast<int64_t>(kPayloadSize));
}

}  // namespace
}  // namespace lm::enginetest
