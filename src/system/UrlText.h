// The parts of a URL the proxy rules and the mirror pings look at.
#pragma once

#include <string>

namespace lm {

// The machine an authority names, without user info or port:
// "h:8080" -> "h", "[::1]:8080" -> "::1", "u@h" -> "h"; a bare IPv6 address
// (more than one colon) is kept whole.
std::string HostName(const std::string& authority);

// The lower-case scheme and host (as HostName, lower case) of a URL.
void SchemeAndHost(const std::string& url, std::string* scheme, std::string* host);

}  // namespace lm
