// lumetra-fetch as a release engineer runs it: a manifest from
// lumetra-manifest, mirrors from lumetra-mirrorsim on port 80 of this
// process's own addresses, the CDN on 127.0.0.250 with a port of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "SimHarness.h"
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

// The words of the mirror table's line for `host`; empty when there is none.
std::vector<std::string> TableRow(const std::string& output, const std::string& host) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> row{std::istream_iterator<std::string>(words), {}};
        if (!row.empty() && row[0] == host)
            return row;
    }
    return {};
}

TEST_F(FetchEndToEnd, TwoMirrorsAndTheCdnDeliverAVerifiedFile) {
    Outcome run = Fetch({{{"address", BlockAddress(1)}},
                         {{"address", BlockAddress(2)}, {"corrupt", {{{"offset", 5000}}}}},
                         {{"address", kCdnAddress}, {"port", 0}}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("finished: " + (dir_.Path() / "out.bin").string() + " in "), std::string::npos)
        << run.output;
    EXPECT_TRUE(ReadFileText(dir_.Path() / "out.bin") == payload_);
    Json summary = Json::parse(ReadFileText(dir_.Path() / "summary.json"));
    EXPECT_EQ(summary["ok"], true);
    EXPECT_EQ(summary["error_name"], "NoError");
    EXPECT_EQ(summary["received"], payload_.size());
    ASSERT_EQ(summary["mirrors"].size(), 3u);
    uint64_t kilobytes = 0;
    for (const Json& mirror : summary["mirrors"]) {
        const std::string host = mirror["host"];
        EXPECT_EQ(mirror["used"], true) << host;
        EXPECT_EQ(mirror["size_ok"], true) << host;
        kilobytes += mirror["kb"].get<uint64_t>();
        // The table's last columns show the same facts: used, KB received, CDN switches.
        const std::vector<std::string> row = TableRow(run.output, host);
        ASSERT_GE(row.size(), 4u) << run.output;
        EXPECT_EQ(row[row.size() - 3], "yes") << host;
        EXPECT_EQ(row[row.size() - 2], std::to_string(mirror["kb"].get<uint64_t>())) << host;
        EXPECT_EQ(row.back(), std::to_string(mirror["cdn_switches"].get<int>())) << host;
    }
    // Each byte counted once, bar split overlaps and the corrupt segment fetched
    // again when the corrupt mirror served it (the ping order decides): up to
    // twice, since segment 0 straddles two ranges, so its first repair avoids
    // no mirror and may go back to the corrupt one.
    EXPECT_LE(kilobytes, payload_.size() / 1024 + 2 * 1024 + 8);
    EXPECT_GE(kilobytes + 3, payload_.size() / 1024);  // each mirror's share truncated to whole KiB
}

TEST_F(FetchEndToEnd, NoUsableMirrorEndsWithTheErrorName) {
    Outcome run = Fetch({{{"address", BlockAddress(1)}, {"refuse", true}},
                         {{"address", BlockAddress(2)}, {"flag_body", "0\n"}}});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("DownloadCheckUrlError"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace lm::test
