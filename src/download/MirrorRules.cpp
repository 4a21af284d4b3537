#include "download/MirrorRules.h"

#include "BuildSettings.h"

namespace lm {

namespace {
const char kDownloadSegment[] = "/download/";
}

std::string ExtractHost(const std::string& url) {
    std::string scheme = "https://";
    size_t begin = url.find(scheme);
    if (begin == std::string::npos) {
        scheme = "http://";
        begin = url.find(scheme);
    }
    size_t download = url.find(kDownloadSegment);
    if (begin == std::string::npos || download == std::string::npos || download < begin + scheme.size())
        return {};
    begin += scheme.size();
    return url.substr(begin, download - begin);
}

std::string HttpHostForLog(const std::string& url) {
    const std::string scheme = "http://";
    size_t begin = url.find(scheme);
    size_t download = url.find(kDownloadSegment);
    if (begin == std::string::npos || download == std::string::npos || download < begin + scheme.size())
        return {};
    begin += scheme.size();
    return url.substr(begin, download - begin);
}

const std::vector<std::string>& CdnHostMarkers() {
    static const std::vector<std::string> markers = {LUMETRA_CDN_MARKER_PROVIDER, LUMETRA_CDN_MARKER_CLOUD,
                                                     LUMETRA_CDN_MARKER_DOWNLOAD, "//dl."};
    return markers;
}

bool IsCdnUrl(const std::string& text) {
    for (const std::string& marker : CdnHostMarkers()) {
        if (!marker.empty() && text.find(marker) != std::string::npos)
            return true;
    }
    return false;
}

std::string CdnDomainLabel() {
    return LUMETRA_CDN_LABEL;
}

bool IsNotFullFlagBody(const std::string& body) {
    return body.size() >= 2 && body[0] == '1';
}

}  // namespace lm
