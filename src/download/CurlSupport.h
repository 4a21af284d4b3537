// Shared libcurl plumbing of the engine: one global initialisation per process,
// the proxy options, the bounds of the mirror probes and of redirects, and an
// owning handle.
#pragma once

#include <atomic>
#include <memory>

#include <curl/curl.h>

#include "download/DownloadTypes.h"

namespace lm {

// Receive buffer of every transfer: 512 KiB (far fewer write calls; under Wine
// it makes loopback transfers several times faster).
constexpr long kCurlBufferSize = 512 * 1024;

// Bounds of the size probe and of the "/flag.php" probe, so a mirror that
// accepts a connection and never answers cannot hold up the mirror checks.
constexpr long kProbeConnectTimeoutSec = 3;
constexpr long kProbeTotalTimeoutSec = 5;

// Redirects a mirror may send us through: a few hops, to HTTP or HTTPS only.
constexpr long kMaxRedirects = 5;

// curl_global_init, once per process (std::call_once). False when it failed.
bool EnsureCurlGlobalInit();

struct CurlEasyDeleter {
    void operator()(CURL* handle) const {
        if (handle)
            curl_easy_cleanup(handle);
    }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

// A new easy handle (after the global initialisation), or null.
CurlEasy NewCurlEasy();

// Proxy options of the record when it is enabled: type 0 HTTP, 1 SOCKS5, any
// other type sets nothing; then "host:port" and "user:password". Without one,
// the system's proxy for `url` (or libcurl's environment when there is none).
// Also best-effort certificate revocation for HTTPS.
void ApplyProxy(CURL* handle, const ProxyConfig& proxy, const std::string& url);

// Follows redirects within the bounds above (FOLLOWLOCATION is the caller's).
void LimitRedirects(CURL* handle);

// Makes the transfer abort once `*cancelled` turns true (a progress function).
void AbortWhen(CURL* handle, const std::atomic<bool>* cancelled);

}  // namespace lm
