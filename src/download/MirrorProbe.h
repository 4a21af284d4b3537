// The network side of the mirror checks: ping, size probe, "/flag.php" load
// probe. Every probe is bounded (see CurlSupport.h) and aborts when the run is
// stopped; NetworkMirrorProber hands them to SelectMirrors.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "download/DownloadTypes.h"
#include "download/MirrorSelection.h"

namespace lm {

struct ProbeContext {
    ProxyConfig proxy;
    const std::atomic<bool>* cancelled = nullptr;  // optional: abort when it turns true
};

// Length from a header-only request; all bits set when unknown. Logs the result.
uint64_t GetDownloadFileLenth(const std::string& url, const ProbeContext& context);

// Body of a GET, or "error" when the transfer failed. No proxy, no user agent.
std::string HttpGetText(const std::string& url, const ProbeContext& context);

// CDN URLs are never full; others ask "https://host/flag.php", then "http://host/flag.php".
bool GetNetworkNotFull(const std::string& url, const ProbeContext& context);

// Pinging happens only on Windows 10 and later (decided once per process);
// elsewhere every mirror counts as reachable in 0 ms.
bool PingEnabled();

// Reachable by ping: the URL's host without its port, as a dotted address
// first, then resolved (IPv4 only).
bool CheckPing(const std::string& url, int32_t* milliseconds);

class NetworkMirrorProber final : public IMirrorProber {
public:
    explicit NetworkMirrorProber(ProbeContext context) : context_(std::move(context)) {}
    bool Ping(const std::string& url, int32_t* milliseconds) override { return CheckPing(url, milliseconds); }
    uint64_t FileLength(const std::string& url) override { return GetDownloadFileLenth(url, context_); }
    bool NotFull(const std::string& url) override { return GetNetworkNotFull(url, context_); }
    bool Cancelled() const override { return context_.cancelled && context_.cancelled->load(); }

private:
    ProbeContext context_;
};

}  // namespace lm
