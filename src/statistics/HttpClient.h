// The two kinds of HTTP request the statistics subsystem makes: the multipart
// report post and the JSON post to the user-profile API. One libcurl handle per
// request; certificate and host-name verification always on; every request
// bounded in time, because a peer that accepts and never answers would
// otherwise keep an invisible setup process alive. Answers are bounded in size
// too: a larger one fails the request.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace lm {

// The largest answer body any service needs to send; a larger one is a failed attempt.
constexpr size_t kMaxAnswerBytes = 1024 * 1024;

struct PostLimits {
    long connectTimeoutMs = 10000;  // 0: bounded by the total only
    long totalTimeoutMs = 30000;
    // Extra trust anchor file (PEM) instead of the TLS backend's default store;
    // empty in the product. Verification stays on either way.
    std::string caFile;
    size_t maxAnswerBytes = kMaxAnswerBytes;
};

// The TLS options of every request (CURLOPT_SSL_OPTIONS): certificate
// revocation is checked on a best-effort basis. Schannel otherwise refuses
// every certificate where the revocation servers are out of reach (offline
// networks, strict firewalls); a certificate known to be revoked is still
// refused. The other TLS backends ignore the flag.
long TlsOptions();

// Cuts both time limits so that a request started now ends by `deadline`.
// False when no time is left (no request should start).
bool FitPostLimits(std::chrono::steady_clock::time_point deadline, PostLimits* limits);

// One part of a multipart form: a text field, or a file part carrying the
// file's bytes under its own name.
struct FormField {
    std::string name;
    std::string value;     // text, or the file's contents
    std::string fileName;  // set for a file part
};

struct HttpAnswer {
    bool transferred = false;  // the request went out and an answer came back
    long status = 0;           // HTTP status code
    std::string body;
    std::string error;  // transfer-library error text when not transferred
};

HttpAnswer PostForm(const std::string& url, const std::vector<FormField>& fields, const PostLimits& limits);

// POST of a raw body with extra headers; redirects are not followed.
HttpAnswer PostBody(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                    const std::string& userAgent, const PostLimits& limits);

}  // namespace lm
