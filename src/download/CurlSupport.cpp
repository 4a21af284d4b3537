/*
 * Creates libcurl easy handles and sets shared options on them. NewCurlEasy runs the global
 * initialisation first; the option functions ignore a null handle and must be called before the
 * transfer is performed.
 */
#include "download/CurlSupport.h"

#include "system/CurlProxy.h"

#include <cstdio>
#include <mutex>

namespace lm {

namespace {

int AbortProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancelled = static_cast<const std::atomic<bool>*>(data);
    // A non-zero result makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
    return (cancelled && cancelled->load()) ? 1 : 0;
}

}  // namespace

bool EnsureCurlGlobalInit() {
    static std::once_flag once;
    static bool ok = false;
    // The first result is kept: after a failure, later calls return false without trying again.
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK; });
    return ok;
}

CurlEasy NewCurlEasy() {
    if (!EnsureCurlGlobalInit())
        return CurlEasy();
    return CurlEasy(curl_easy_init());
}

void ApplyProxy(CURL* handle, const ProxyConfig& proxy, const std::string& url) {
    if (!handle)
        return;
    // HTTPS mirrors behind a corporate TLS inspection cannot always reach the
    // revocation servers: a check that cannot be made does not fail the transfer.
    curl_easy_setopt(handle, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_REVOKE_BEST_EFFORT));
    if (!proxy.enabled) {
        ApplySystemProxy(handle, url);
        return;
    }
    if (proxy.type == 0) {
        curl_easy_setopt(handle, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    } else if (proxy.type == 1) {
        curl_easy_setopt(handle, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_SOCKS5));
    } else {
        return;
    }
    char text[260];
    std::snprintf(text, sizeof(text), "%s:%s", proxy.host.c_str(), proxy.port.c_str());
    // libcurl copies string options, so the same buffer can be refilled for the credentials below.
    curl_easy_setopt(handle, CURLOPT_PROXY, text);
    std::snprintf(text, sizeof(text), "%s:%s", proxy.userName.c_str(), proxy.password.c_str());
    curl_easy_setopt(handle, CURLOPT_PROXYUSERPWD, text);
}

void LimitRedirects(CURL* handle) {
    if (!handle)
        return;
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
}

void AbortWhen(CURL* handle, const std::atomic<bool>* cancelled) {
    if (!handle || !cancelled)
        return;
    // libcurl calls the progress function only when NOPROGRESS is 0; its default is 1.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &AbortProgress);
    // Only the pointer is stored, so the flag must outlive the transfer. The cast just fits the
    // void* option; AbortProgress reads it as const.
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancelled));
}

}  // namespace lm
