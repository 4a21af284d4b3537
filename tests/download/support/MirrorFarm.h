// Test side of the mirror simulator contract: starts lumetra-mirrorsim with a
// farm configuration in a scratch folder, waits for its READY line, reads its
// bound ports and request log, and stops it by closing its stdin. Regular
// mirrors must be pinged, so they listen on port 80 of addresses from this
// process's own block 127.<b>.<c>.x (tests running at the same time never share
// an address); the CDN mirror is 127.0.0.250 on a port of its own.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestSupport.h"

namespace lm::test {

// 127.<b>.<c>.<host> with b.c derived from the process id.
std::string BlockAddress(int host);
// The CDN mirror's address (the CDN marker of the loopback settings).
constexpr const char* kCdnAddress = "127.0.0.250";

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
    ~MirrorFarm();
    MirrorFarm(const MirrorFarm&) = delete;
    MirrorFarm& operator=(const MirrorFarm&) = delete;

    // Writes the payload and the configuration ("mirrors" plus anything else;
    // "file", "name" and "max_seconds" are filled in) and starts the simulator.
    // False with the reason when it did not report READY within 15 s.
    bool Start(const std::string& payload, nlohmann::json config, std::string* error);
    // Closes the simulator's stdin and waits for it (killed after 10 s).
    void Stop();

    int PortOf(const std::string& address) const;
    // "http://address[:port]/download/<name>", the port left out when it is 80.
    std::string UrlOf(const std::string& address) const;
    // The request log. Stops the simulator first: it logs a request only after
    // sending its last byte, so a client may finish before the line is written.
    std::vector<SimRequest> Requests();
    const std::string& Name() const { return name_; }
    std::string Folder() const { return dir_.Path().string(); }

private:
    ScratchDir dir_;
    std::string name_ = "lumetra/LumetraPC_full.exe";
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    nlohmann::json bound_;
};

// Deterministic pseudo-random bytes.
std::string MakePayload(size_t size, uint32_t seed);

// A version-1 manifest for the payload with these mirror URLs; digests in
// upper case, or in lower case when asked (such digests never match).
std::string ManifestFor(const std::string& payload, const std::vector<std::string>& urls,
                        bool lowerCase = false);

}  // namespace lm::test
