// Test side of the mirror simulator, shared by its own tests, the engine's
// fault tests and the lumetra-fetch runs: starts lumetra-mirrorsim with a farm
// built in the test, waits for its READY line, reads its bound ports and
// request log, and stops it by closing its stdin; HttpConnection talks raw HTTP
// to it over loopback sockets so that every byte, pause and close the
// simulator produces can be observed.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"
#include "support/JsonFiles.h"

namespace lm::test {

// A deterministic pseudo-random payload of `size` bytes.
std::string MakePayload(size_t size);

// Address `host` (1 to 254) of this test process's own block 127.<b>.<c>.x,
// b.c derived from the process id, so parallel tests never share a listener
// (regular mirrors must be pinged, so they listen on port 80 of such addresses).
std::string BlockAddress(int host);
// The CDN mirror's address (the CDN marker of the loopback settings); it takes
// a port of its own.
constexpr const char* kCdnAddress = "127.0.0.250";

// One simulator process (a ChildProcess). Start() writes the farm and waits
// for READY; the destructor (or Stop) closes its stdin, which ends it.
class SimProcess {
public:
    explicit SimProcess(std::filesystem::path dir) : dir_(std::move(dir)) {}
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Writes the farm, starts the simulator and returns its first stdout line
    // ("READY", "ERROR ...", or what went wrong when none came within 15 s).
    std::string Start(const Json& farm);
    // Closes stdin and waits for the exit; returns the exit status (-1: killed
    // after the timeout).
    int Stop() { return child_.Stop(); }
    // Sends a signal and waits as Stop does.
    int Signal(int sig) { return child_.Signal(sig); }
    // Waits for an exit that happens by itself (killed after the timeout).
    int WaitExit(std::chrono::seconds timeout) { return child_.WaitExit(timeout); }
    // The port bound by mirror `index` (farm order), -1 when there is none.
    int Port(size_t index) const;
    // The port bound on `address` (the first mirror with it), 0 when there is none.
    int PortOf(const std::string& address) const;

    std::filesystem::path LogPath() const { return dir_ / "requests.jsonl"; }
    std::filesystem::path StatsPath() const { return dir_ / "stats.json"; }
    std::filesystem::path ArrivalsPath() const { return dir_ / "arrivals.jsonl"; }
    // The request log, one object per line; lines that do not parse are skipped.
    std::vector<Json> LogLines() const { return ReadJsonLines(LogPath()); }
    // The arrivals log (a line per request as its head came in), read while
    // the simulator runs; a line still being written does not parse and is skipped.
    std::vector<Json> ArrivalLines() const { return ReadJsonLines(ArrivalsPath()); }

private:
    std::filesystem::path dir_;
    ChildProcess child_;
    std::vector<std::pair<std::string, int>> bound_;  // address and port, farm order
};

struct HttpResponse {
    int status = 0;                              // 0: no complete head arrived
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    bool truncated = false;  // the peer closed before Content-Length bytes
};

// A blocking loopback connection with bounded waits.
class HttpConnection {
public:
    HttpConnection() = default;
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Returns 0 or the errno of a failed connect.
    int Connect(const std::string& address, int port);
    bool Send(const std::string& method, const std::string& path, const std::string& extraHeaders = {});
    // Reads one response (no body for HEAD) within `timeout`.
    HttpResponse Read(bool head = false, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Reads the head only; the body is left for ReadBody.
    HttpResponse ReadHead(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Reads up to `count` body bytes (fewer when the peer closes or time runs out).
    std::string ReadBody(size_t count, std::chrono::milliseconds timeout);
    // True when no byte (and no close) arrives within `window`.
    bool Silent(std::chrono::milliseconds window);
    // True when the peer closed (EOF) within `timeout`, discarding data.
    bool ClosedWithin(std::chrono::milliseconds timeout);

private:
    int fd_ = -1;
    std::string pending_;
};

}  // namespace lm::test
