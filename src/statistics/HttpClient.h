// The two kinds of HTTP request the statistics subsystem makes: the multipart
// report post and the JSON post to the user-profile API. One libcurl handle per
// request; certificate and host-name verification always on; every request
// bounded in time, because a peer that accepts and never answers would
// otherwise keep an invisible setup process alive.
#pragma once

#include <string>
#include <vector>

namespace lm {

struct PostLimits {
    long connectTimeoutMs = 10000;  // 0: bounded by the total only
    long totalTimeoutMs = 30000;
    // Extra trust anchor file (PEM) instead of the TLS backend's default store;
    // empty in the product. Verification stays on either way.
    std::string caFile;
};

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
