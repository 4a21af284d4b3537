// lumetra-fetch as a release engineer runs it: a manifest from
// lumetra-manifest, mirrors from lumetra-mirrorsim on port 80 of this
// process's own addresses, the CDN on 127.0.0.250 with a port of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "SimHarness.h"
#include "download/IDownloader.h"
#include "support/TestSupport.h"

namespace lm::test {
namespace {

const char kName[] = "lumetra/LumetraPC_full.exe";

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Runs a command with its stdout captured; the command line is built here
// from test-controlled paths only.
Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen((command + " 2>&1").c_str(), "r"), &::pclose);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        outcome.output.append(buffer, n);
    }
    int status = ::pclose(pipe.release());
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class FetchEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::shared_ptr<IDownloader> probe;
        if (!CreateDownloader(&probe) || !probe) {
            GTEST_SKIP() << "the download engine cannot be created in this build yet";
        }
        ReleaseDownloaderAsync(std::move(probe));
        payload_ = MakePayload(3 * 1048576 + 4321);
        WriteFileText(dir_.Path() / "payload.bin", payload_);
    }

    // Starts the farm, writes the manifest for its URLs and runs lumetra-fetch.
    Outcome Fetch(const std::vector<Json>& mirrors) {
        Json farm = {{"file", (dir_.Path() / "payload.bin").string()},
                     {"name", kName},
                     {"max_seconds", 100},
                     {"mirrors", mirrors}};
        EXPECT_EQ(sim_.Start(farm), "READY");
        std::string urls;
        for (size_t i = 0; i < mirrors.size(); ++i) {
            urls += " http://" + mirrors[i]["address"].get<std::string>() +
                    (sim_.Port(i) == 80 ? "" : ":" + std::to_string(sim_.Port(i)));
        }
        const std::string dir = dir_.Path().string();
        Outcome manifest = RunCommand(std::string(LUMETRA_MANIFEST_PATH) + " " + dir + "/payload.bin " +
                                      kName + urls + " -o " + dir + "/manifest.xml");
        EXPECT_EQ(manifest.exitCode, 0) << manifest.output;
        return RunCommand(std::string(LUMETRA_FETCH_PATH) + " " + dir + "/manifest.xml " + dir +
                          "/out.bin --verify --json " + dir + "/summary.json --timeout 90");
    }

    ScratchDir dir_;
    std::string payload_;
    SimProcess sim_{dir_.Path()};
};

TEST_F(FetchEndToEnd, TwoMirrorsAndTheCdnDeliverAVerifiedFile) {
    Outcome run = Fetch({{{"address", BlockAddress(1)}},
                         {{"address", BlockAddress(2)}, {"corrupt", {{{"offset", 5000}}}}},
                         {{"address", kCdnAddress}, {"port", 0}}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("CDN switches"), std::string::npos) << run.output;
    EXPECT_TRUE(ReadFileText(dir_.Path() / "out.bin") == payload_);
    Json summary = Json::parse(ReadFileText(dir_.Path() / "summary.json"));
    EXPECT_EQ(summary["ok"], true);
    EXPECT_EQ(summary["mirrors"].size(), 3u);
}

TEST_F(FetchEndToEnd, NoUsableMirrorEndsWithTheErrorName) {
    Outcome run = Fetch({{{"address", BlockAddress(1)}, {"refuse", true}},
                         {{"address", BlockAddress(2)}, {"flag_body", "0\n"}}});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("DownloadCheckUrlError"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace lm::test
