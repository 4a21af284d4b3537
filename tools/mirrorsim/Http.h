// The small piece of HTTP/1.1 a mirror needs: parsing one request head,
// resolving a single byte range against the file size, and writing response
// heads. Pure functions, so the parsing rules are tested without sockets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lm::sim {

struct HttpRequest {
    std::string method;
    std::string path;                  // target without the query string
    std::optional<std::string> range;  // Range header value, as sent
    bool keepAlive = true;             // HTTP/1.1 default, "Connection: close" clears it
};

// Parses a request head (request line and headers, without the final blank
// line). False for anything that is not a well-formed HTTP/1.x request line.
bool ParseRequestHead(std::string_view head, HttpRequest& out);

enum class RangeKind {
    Whole,          // no usable Range header: answer 200 with everything
    Partial,        // answer 206 with [first, last]
    Unsatisfiable,  // answer 416
};

struct ResolvedRange {
    RangeKind kind = RangeKind::Whole;
    int64_t first = 0;
    int64_t last = -1;  // inclusive
};

// Resolves a Range header value ("bytes=a-b", "bytes=a-", "bytes=-n") against
// a resource of `size` bytes. Syntactically invalid values and multiple
// ranges are ignored (Whole), as HTTP allows.
ResolvedRange ResolveRange(const std::optional<std::string>& header, int64_t size);

// Text of the range part of a Range header ("0-1048575") for the request log.
std::optional<std::string> RangeForLog(const std::optional<std::string>& header);

const char* StatusText(int status);

// A response head with Content-Length and the connection decision;
// `extra` holds further complete header lines.
std::string ResponseHead(int status, int64_t contentLength, bool keepAlive, const std::string& extra = {});

}  // namespace lm::sim
