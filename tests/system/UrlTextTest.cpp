// The parts of a URL the proxy rules and the mirror pings look at.
#include <gtest/gtest.h>

#include <string>

#include "system/Strings.h"
#include "system/UrlText.h"

namespace lm {
namespace {

// Brackets separate an IPv6 address from its port. Without them, several colons mean a bare
// address that is kept whole, where cutting at the last colon would turn 2001:db8::7 into
// "2001:db8:". An unclosed bracket gives an empty host.
TEST(UrlTextTest, HostNameDropsPortAndUserInfo) {
    const struct {
        const char* authority;
        const char* host;
    } cases[] = {
        {"10.1.2.3", "10.1.2.3"},
        {"mirror.example:8080", "mirror.example"},
        {"127.0.0.11:80", "127.0.0.11"},
        {"mirror.example:", "mirror.example"},
        {"user:secret@mirror.example:8443", "mirror.example"},
        {"[::1]:8080", "::1"},
        {"[2001:db8::7]", "2001:db8::7"},
        {"2001:db8::7", "2001:db8::7"},  // bare IPv6: no port to drop
        {"[::1", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostName(c.authority), c.host) << c.authority;
}

// The host ends at the first slash, question mark or hash, so the colon in "?q=a:b" is not taken
// for a port. Without "://" the scheme is empty, even though "host.example:80" has a colon. Both
// results are in lower case.
TEST(UrlTextTest, SchemeAndHostOfAUrl) {
    const struct {
        const char* url;
        const char* scheme;
        const char* host;
    } cases[] = {
        {"HTTPS://user:pw@Mirror.Example.com:8443/a/b?c", "https", "mirror.example.com"},
        {"http://[::1]:8080/x", "http", "::1"},
        {"http://Host.Example?q=a:b", "http", "host.example"},
        {"http://host.example#frag", "http", "host.example"},
        {"host.example:80/path", "", "host.example"},
    };
    for (const auto& c : cases) {
        std::string scheme, host;
        SchemeAndHost(c.url, &scheme, &host);
        EXPECT_EQ(scheme, c.scheme) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
    }
}

TEST(UrlTextTest, AsciiLowerChangesOnlyAsciiLetters) {
    EXPECT_EQ(AsciiLower("HTTP://Ab-Z09"), "http://ab-z09");
    // These are two capital letters, Ä and Д, whose bytes all lie above 0x7F.
    EXPECT_EQ(AsciiLower("\xC3\x84\xD0\x94"), "\xC3\x84\xD0\x94");  // UTF-8 bytes stay
}

}  // namespace
}  // namespace lm
