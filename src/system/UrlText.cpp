/*
 * Cuts the scheme and host out of a URL by plain text search, without validating it: SchemeAndHost
 * isolates the authority, HostName strips it.
 */
#include "system/UrlText.h"

#include "system/Strings.h"

namespace lm {

std::string HostName(const std::string& authority) {
    // The last '@' counts, so "a@b@h" still gives "h".
    const size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        return close == std::string::npos ? std::string() : host.substr(1, close - 1);
    }
    // One colon sets off a port; more mean an IPv6 address written bare.
    const size_t colon = host.find(':');
    if (colon != std::string::npos && host.find(':', colon + 1) == std::string::npos)
        host.erase(colon);
    return host;
}

void SchemeAndHost(const std::string& url, std::string* scheme, std::string* host) {
    // Without "://" the scheme is empty and the host starts the text: "H:80/x" gives "h".
    const size_t at = url.find("://");
    *scheme = at == std::string::npos ? std::string() : AsciiLower(url.substr(0, at));
    const std::string rest = at == std::string::npos ? url : url.substr(at + 3);
    *host = AsciiLower(HostName(rest.substr(0, rest.find_first_of("/?#"))));
}

}  // namespace lm
