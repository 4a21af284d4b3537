/*
 * Answers three questions about a mirror: how large its file is, whether it can take more load,
 * and how fast it replies to a ping. Each HTTP probe builds its own curl handle, then sets time
 * bounds, the cancel flag and the proxy before performing, so probes share no transfer state.
 * Failures come back as ordinary return values that the caller's checks reject. The ping decision
 * is the one value kept between calls.
 */
#include "download/MirrorProbe.h"

#include <algorithm>

#include "download/CurlSupport.h"
#include "download/MirrorRules.h"
#include "download/Ping.h"
#include "system/Log.h"
#include "system/SystemFacts.h"
#include "system/UrlText.h"

namespace lm {

namespace {

// Claims every byte as consumed, because curl treats a smaller count as a write error. The size
// probe asks for headers in its output, and without this callback curl would write them to stdout.
size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

// A "/flag.php" answer is a line; more than this is not read (and not logged).
constexpr size_t kMaxFlagBodyBytes = 1024;

struct BodySink {
    std::string text;
    bool full = false;  // the cap was reached: the transfer was stopped on purpose
};

// Keeps at most the cap. With 1000 bytes held, a 100-byte chunk has room for 24: those are kept,
// full is set and 0 stops the transfer. A chunk that fits exactly is accepted, so the text never
// exceeds the cap and room cannot wrap below zero.
size_t AppendBody(char* data, size_t size, size_t count, void* sink) {
    auto* body = static_cast<BodySink*>(sink);
    const size_t length = size * count;
    const size_t room = kMaxFlagBodyBytes - body->text.size();
    body->text.append(data, std::min(length, room));
    if (length <= room)
        return length;
    body->full = true;
    return 0;  // stops the transfer
}

void BoundProbe(CURL* handle) {
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kProbeConnectTimeoutSec);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kProbeTotalTimeoutSec);
}

}  // namespace

uint64_t GetDownloadFileLenth(const std::string& url, const ProbeContext& context) {
    CurlEasy curl = NewCurlEasy();
    if (!curl)
        return UINT64_MAX;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_HEADER, 1L);
    curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DiscardBody);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Lavf/55.13.102");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    LimitRedirects(handle);
    // Keeps curl from using signals for its timeouts, which is a hazard in a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    BoundProbe(handle);
    AbortWhen(handle, context.cancelled);
    ApplyProxy(handle, context.proxy, url);
    CURLcode result = curl_easy_perform(handle);
    // Stays -1 when the transfer fails; curl also reports -1 when the server names no length. Both
    // become UINT64_MAX on return.
    int64_t length = -1;
    if (result == CURLE_OK) {
        curl_off_t reported = -1;
        if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &reported) == CURLE_OK)
            length = reported;
    }
    WriteLog("Download_GetDownloadFileLenth : result(%d), url_err(%d).\n", static_cast<int>(length),
             static_cast<int>(result));
    return length < 0 ? UINT64_MAX : static_cast<uint64_t>(length);
}

std::string HttpGetText(const std::string& url, const ProbeContext& context) {
    CurlEasy curl = NewCurlEasy();
    if (!curl)
        return "error";
    CURL* handle = curl.get();
    BodySink body;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    BoundProbe(handle);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    AbortWhen(handle, context.cancelled);
    ApplyProxy(handle, context.proxy, url);
    const CURLcode result = curl_easy_perform(handle);
    // Reaching the cap also surfaces as CURLE_WRITE_ERROR, so body.full tells that deliberate stop
    // from a real failure; the first 1024 bytes are then a good answer.
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && body.full))
        return "error";
    return body.text;
}

bool GetNetworkNotFull(const std::string& url, const ProbeContext& context) {
    if (IsCdnUrl(url))
        return true;
    const std::string host = ExtractHost(url);
    if (host.empty())
        return false;
    // The http request is made whenever the https answer is not a "not full" one, failure
    // included: "error" does not start with '1', so it needs no separate test.
    for (const char* scheme : {"https://", "http://"}) {
        std::string body = HttpGetText(scheme + host + "/flag.php", context);
        WriteLog("Download : GetNetworkNotFull IP(%s), Result(%s).\n", host.c_str(),
                 PrintableText(body).c_str());
        if (IsNotFullFlagBody(body))
            return true;
    }
    return false;
}

bool PingEnabled() {
    static const bool enabled = [] {
        NtVersion version = GetNtVersion();
        return version.major == 10 && version.minor == 0;
    }();
    return enabled;
}

bool CheckPing(const std::string& url, int32_t* milliseconds) {
    if (milliseconds)
        *milliseconds = 0;
    // Success with 0 ms gives all regular mirrors the same ping time, so the later stable sort
    // leaves them in manifest order.
    if (!PingEnabled())
        return true;
    const std::string host = HostName(ExtractHost(url));  // the port is no part of what is pinged
    if (host.empty())
        return false;
    int32_t roundTrip = 0;
    if (ParseDottedIpv4(host, nullptr) && PingHost(host, kPingTimeoutMs, &roundTrip)) {
        if (milliseconds)
            *milliseconds = roundTrip;
        return true;
    }
    std::string resolved;
    // Reached for host names, and also for a dotted address whose first ping failed. The order
    // matters: the ping needs the address that ResolveIpv4 writes.
    if (!ResolveIpv4(host, &resolved) || !PingHost(resolved, kPingTimeoutMs, &roundTrip))
        return false;
    if (milliseconds)
        *milliseconds = roundTrip;
    return true;
}

}  // namespace lm
