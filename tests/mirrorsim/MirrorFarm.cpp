#include "mirrorsim/MirrorFarm.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "ManifestWriter.h"
#include "download/DownloadTypes.h"
#include "download/Md5.h"
#include "system/Strings.h"

namespace lm::test {

// The configuration is taken by value, so the defaults added here don't reach the caller's copy,
// and keys the caller did set win.
bool MirrorFarm::Start(const std::string& payload, Json config, std::string* error) {
    const auto folder = dir_.Path();
    WriteFileText(folder / "payload.bin", payload);
    if (!config.contains("file"))
        config["file"] = (folder / "payload.bin").string();
    if (!config.contains("name"))
        config["name"] = kPayloadName;
    if (!config.contains("max_seconds"))
        config["max_seconds"] = 180;
    name_ = config["name"].get<std::string>();
    const std::string line = sim_.Start(config);
    if (line == "READY")
        return true;
    if (error)
        *error = "simulator said: " + line;
    sim_.Stop();
    return false;
}

std::string MirrorFarm::UrlOf(const std::string& address) const {
    const int port = PortOf(address);
    std::string host = address;
    if (port != 80 && port != 0)
        host += ":" + std::to_string(port);
    return "http://" + host + "/download/" + name_;
}

namespace {

std::vector<SimRequest> ToRequests(const std::vector<Json>& lines) {
    std::vector<SimRequest> requests;
    for (const Json& entry : lines) {
        SimRequest request;
        request.mirror = entry.value("mirror", "");
        request.port = entry.value("port", 0);
        request.method = entry.value("method", "");
        request.path = entry.value("path", "");
        // A request without a range is logged with a null, on which value() with a string default
        // would throw; the type test leaves the field empty instead.
        if (entry.contains("range") && entry["range"].is_string())
            request.range = entry["range"].get<std::string>();
        request.status = entry.value("status", 0);
        // The default's type decides what value() returns, so a plain 0 would narrow the count to
        // int.
        request.bytes = entry.value("bytes", static_cast<int64_t>(0));
        request.complete = entry.value("complete", false);
        requests.push_back(request);
    }
    return requests;
}

}  // namespace

std::vector<SimRequest> MirrorFarm::Requests() {
    sim_.Stop();
    return ToRequests(sim_.LogLines());
}

bool MirrorFarm::WaitForArrival(const std::function<bool(const SimRequest&)>& match, int timeoutMs) const {
    return WaitUntil(
        [&] {
            const std::vector<SimRequest> arrived = ToRequests(sim_.ArrivalLines());
            return std::any_of(arrived.begin(), arrived.end(), match);
        },
        timeoutMs);
}

int64_t MirrorFarm::Connections(const std::string& address) {
    sim_.Stop();
    // Parsing without exceptions turns broken text into a discarded value, which is no object and
    // so ends in -1.
    const Json stats = Json::parse(ReadFileText(sim_.StatsPath()), nullptr, false);
    if (!stats.is_object() || !stats.contains("mirrors"))
        return -1;
    for (const Json& mirror : stats["mirrors"]) {
        if (mirror.value("address", "") == address)
            return mirror.value("connections", static_cast<int64_t>(0));
    }
    return -1;
}

std::string ManifestFor(const std::string& payload, const std::vector<std::string>& urls, bool lowerCase) {
    tools::PayloadDigests digests;
    digests.size = payload.size();
    digests.whole = Md5HexOfBuffer(payload.data(), payload.size());
    for (size_t offset = 0; offset < payload.size(); offset += kSegmentSize) {
        // The last segment may be shorter than the rest, and an empty payload gets no segment at
        // all.
        digests.segments.push_back(
            Md5HexOfBuffer(payload.data() + offset, std::min<size_t>(kSegmentSize, payload.size() - offset)));
    }
    if (lowerCase) {
        digests.whole = AsciiLower(digests.whole);
        for (std::string& hex : digests.segments)
            hex = AsciiLower(hex);
    }
    std::string xml, error;
    if (!tools::BuildManifest(digests, kPayloadName, urls, xml, error))
        ADD_FAILURE() << "no manifest: " << error;
    return xml;
}

}  // namespace lm::test
