/*
 * Plain string rules that the probes and the mirror selection share, with no network access. Hosts
 * are cut out by searching for the scheme and "/download/", not by full URL parsing, and CDN
 * membership is a substring test against one fixed marker list. The marker list, built on first
 * use, is the only lasting state.
 */
#include "download/MirrorRules.h"

#include "BuildSettings.h"

namespace lm {

namespace {

// The text between the first `scheme` and "/download/"; empty when either is
// missing or "/download/" comes first.
std::string HostAfter(const std::string& url, const std::string& scheme) {
    const size_t begin = url.find(scheme);
    const size_t download = url.find("/download/");
    if (begin == std::string::npos || download == std::string::npos || download < begin + scheme.size())
        return {};
    return url.substr(begin + scheme.size(), download - begin - scheme.size());
}

}  // namespace

std::string ExtractHost(const std::string& url) {
    return HostAfter(url, url.find("https://") != std::string::npos ? "https://" : "http://");
}

std::string HttpHostForLog(const std::string& url) {
    return HostAfter(url, "http://");
}

const std::vector<std::string>& CdnHostMarkers() {
    static const std::vector<std::string> markers = {LUMETRA_CDN_MARKER_PROVIDER, LUMETRA_CDN_MARKER_CLOUD,
                                                     LUMETRA_CDN_MARKER_DOWNLOAD, "//dl."};
    return markers;
}

bool IsCdnUrl(const std::string& text) {
    for (const std::string& marker : CdnHostMarkers()) {
        // An empty marker would be found at position 0 of any text and turn every URL into a CDN
        // one, so it is skipped.
        if (!marker.empty() && text.find(marker) != std::string::npos)
            return true;
    }
    return false;
}

std::string CdnDomainLabel() {
    return LUMETRA_CDN_LABEL;
}

std::string PrintableText(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would index kHex out of range;
        // as unsigned, 0xE9 gives "\xE9".
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

bool IsNotFullFlagBody(const std::string& body) {
    return body.size() >= 2 && body[0] == '1';
}

}  // namespace lm
