/*
 * Parses request heads and byte ranges and writes response heads, all on strings and without
 * shared state. A request passes through in order: ParseRequestHead splits the head and keeps the
 * Range value as raw text, ResolveRange later measures that text against a file size, and
 * ResponseHead formats the answer. Only a malformed request line makes parsing fail; odd header
 * lines are skipped and unusable ranges fall back to the whole file. The views used inside point
 * into the caller's text, so whatever goes into HttpRequest is copied to a string.
 */
#include "Http.h"

#include <cctype>
#include <charconv>

namespace lm::sim {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, and a plain char above 0x7F may
        // be negative, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Compares whole list items, so "close" matches in "foo, Close" but not in "closed". With no comma
// left, substr(0, npos) yields the rest as the last item.
bool ContainsTokenNoCase(std::string_view list, std::string_view token) {
    while (!list.empty()) {
        size_t comma = list.find(',');
        if (EqualsNoCase(Trim(list.substr(0, comma)), token)) {
            return true;
        }
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    return false;
}

// Parses a non-empty run of decimal digits that fills the whole text.
bool ParseNumber(std::string_view s, int64_t& out) {
    // Eighteen digits stay below the int64_t maximum of 9223372036854775807, so the conversion
    // cannot overflow. Longer runs are refused even when they are only leading zeros.
    if (s.empty() || s.size() > 18) {
        return false;
    }
    // from_chars would accept a leading minus; this loop rules it out, so results are never
    // negative.
    for (char ch : s) {
        if (ch < '0' || ch > '9') {
            return false;
        }
    }
    auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    return result.ec == std::errc() && result.ptr == s.data() + s.size();
}

}  // namespace

bool ParseRequestHead(std::string_view head, HttpRequest& out) {
    size_t lineEnd = head.find("\r\n");
    std::string_view line = head.substr(0, lineEnd);
    size_t sp1 = line.find(' ');
    // In "GET /flag.php HTTP/1.1" sp1 is 3 and sp2 is 13, which gives a target of 9 characters
    // from index 4. A further space would end up in the version and fail the comparison below.
    size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    // An empty method or an empty target is refused here; target.front() below needs at least one
    // character.
    if (sp1 == std::string_view::npos || sp2 == std::string_view::npos || sp1 == 0 || sp2 == sp1 + 1) {
        return false;
    }
    std::string_view version = line.substr(sp2 + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        return false;
    }
    std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    if (target.front() != '/') {
        return false;
    }
    // Reset only once the request line has passed, so `out` keeps its old content on failure and
    // carries nothing over from an earlier request on success.
    out = HttpRequest{};
    out.method = std::string(line.substr(0, sp1));
    out.path = std::string(target.substr(0, target.find('?')));
    out.keepAlive = version == "HTTP/1.1";

    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        size_t end = rest.find("\r\n");
        std::string_view header = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        size_t colon = header.find(':');
        // A line without a colon is ignored rather than failing the request.
        if (colon == std::string_view::npos) {
            continue;
        }
        std::string_view name = Trim(header.substr(0, colon));
        std::string_view value = Trim(header.substr(colon + 1));
        if (EqualsNoCase(name, "Range")) {
            out.range = std::string(value);
        } else if (EqualsNoCase(name, "Connection")) {
            // "close" wins when one header lists both tokens. Across several Connection headers
            // the later one decides, as it does for repeated Range headers.
            if (ContainsTokenNoCase(value, "close")) {
                out.keepAlive = false;
            } else if (ContainsTokenNoCase(value, "keep-alive")) {
                out.keepAlive = true;
            }
        }
    }
    return true;
}

// With size 1000, "bytes=0-99" gives 0-99, "bytes=900-" and "bytes=-100" both give 900-999, and
// "bytes=1000-" is unsatisfiable. For size 0 the whole file is 0 to -1, so last - first + 1 still
// yields length 0.
ResolvedRange ResolveRange(const std::optional<std::string>& header, int64_t size) {
    ResolvedRange whole{RangeKind::Whole, 0, size - 1};
    if (!header) {
        return whole;
    }
    std::string_view v = Trim(*header);
    if (v.size() < 6 || !EqualsNoCase(v.substr(0, 6), "bytes=")) {
        return whole;
    }
    v = Trim(v.substr(6));
    size_t dash = v.find('-');
    if (dash == std::string_view::npos || v.find(',') != std::string_view::npos) {
        return whole;
    }
    std::string_view a = Trim(v.substr(0, dash));
    std::string_view b = Trim(v.substr(dash + 1));
    int64_t first = 0;
    int64_t last = 0;
    if (a.empty()) {  // suffix form: the last n bytes
        if (!ParseNumber(b, last)) {
            return whole;
        }
        if (last == 0 || size == 0) {
            return {RangeKind::Unsatisfiable, 0, -1};
        }
        // A suffix longer than the file covers all of it, yet stays Partial and so is answered
        // with 206.
        return {RangeKind::Partial, last >= size ? 0 : size - last, size - 1};
    }
    if (!ParseNumber(a, first)) {
        return whole;
    }
    if (b.empty()) {
        // This can be smaller than `first`, but then first >= size holds and the check below
        // returns Unsatisfiable.
        last = size - 1;
    } else if (!ParseNumber(b, last) || last < first) {
        // A reversed range such as "5-2" counts as bad syntax and yields the whole file, not a
        // 416.
        return whole;
    }
    if (first >= size) {
        return {RangeKind::Unsatisfiable, 0, -1};
    }
    // An end beyond the file is cut: "bytes=900-5000" of 1000 bytes becomes 900-999.
    return {RangeKind::Partial, first, last >= size ? size - 1 : last};
}

// Strips the unit without validating, so the log shows what the client asked for even where
// ResolveRange ignores it. Other units stay in the text.
std::optional<std::string> RangeForLog(const std::optional<std::string>& header) {
    if (!header) {
        return std::nullopt;
    }
    std::string_view v = Trim(*header);
    if (v.size() >= 6 && EqualsNoCase(v.substr(0, 6), "bytes=")) {
        v.remove_prefix(6);
    }
    return std::string(Trim(v));
}

const char* StatusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 206:
            return "Partial Content";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 416:
            return "Range Not Satisfiable";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        // fail_status may be any number from 100 to 599, so unlisted codes still need a phrase.
        default:
            return "Status";
    }
}

// Each line in `extra` must end in CRLF, because the blank line that closes the head follows it
// directly. For HEAD, contentLength is the size of the body that is not sent.
std::string ResponseHead(int status, int64_t contentLength, bool keepAlive, const std::string& extra) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) + "\r\n";
    head += "Server: lumetra-mirrorsim\r\n";
    head += "Content-Length: " + std::to_string(contentLength) + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += extra;
    head += "\r\n";
    return head;
}

}  // namespace lm::sim
