// The engine tests' view of a simulator run: one payload served under one name
// by a farm of mirrors, with the URLs a manifest names them by and the request
// log as typed records. Built on SimProcess (SimHarness.h); the farm lives in a
// scratch folder of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mirrorsim/SimHarness.h"
#include "support/TestSupport.h"

namespace lm::test {

// The name the payload is served under unless a farm names another.
constexpr const char* kPayloadName = "lumetra/LumetraPC_full.exe";

// One line of the simulator's request log.
struct SimRequest {
    std::string mirror;
    int port = 0;
    std::string method;
    std::string path;
    std::string range;  // empty when the request had none
    int status = 0;
    int64_t bytes = 0;
    bool complete = false;
};

class MirrorFarm {
public:
    MirrorFarm() = default;
    MirrorFarm(const MirrorFarm&) = delete;
    MirrorFarm& operator=(const MirrorFarm&) = delete;

    // Writes the payload and the configuration ("mirrors" plus anything else;
    // "file", "name" and "max_seconds" are filled in) and starts the simulator.
    // False with the reason when it did not report READY.
    bool Start(const std::string& payload, Json config, std::string* error);
    // Closes the simulator's stdin and waits for it (killed after 10 s).
    void Stop() { sim_.Stop(); }

    int PortOf(const std::string& address) const { return sim_.PortOf(address); }
    // "http://address[:port]/download/<name>", the port left out when it is 80.
    std::string UrlOf(const std::string& address) const;
    // The request log. Stops the simulator first: it logs a request only after
    // sending its last byte, so a client may finish before the line is written.
    std::vector<SimRequest> Requests();
    // Waits, at most `timeoutMs`, until a request that `match` accepts has
    // arrived (its head read, the answer perhaps still under way); the
    // simulator keeps running.
    bool WaitForArrival(const std::function<bool(const SimRequest&)>& match, int timeoutMs) const;
    // Connections the mirror on `address` accepted (from the simulator's stats;
    // stops it first, as Requests does). -1 when the stats have no such mirror.
    int64_t Connections(const std::string& address);

private:
    ScratchDir dir_;
    std::string name_;
    SimProcess sim_{dir_.Path()};
};

// lumetra-manifest's text for the payload served as kPayloadName by these
// mirror URLs; digests in upper case, or in lower case when asked (such digests
// never match).
std::string ManifestFor(const std::string& payload, const std::vector<std::string>& urls,
                        bool lowerCase = false);

}  // namespace lm::test
