// Which proxy a URL takes under the user's settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "system/ProxyRules.h"

namespace lm {
namespace {

TEST(ProxyRulesTest, ProxyOfAScheme) {
    struct Case {
        const char* list;
        const char* scheme;
        const char* proxy;
    } cases[] = {
        {"proxy.corp:8080", "http", "proxy.corp:8080"},
        {"proxy.corp:8080", "https", "proxy.corp:8080"},
        {"http://proxy.corp:8080", "https", "proxy.corp:8080"},
        {"http=web:80;https=secure:443", "http", "web:80"},
        {"http=web:80;https=secure:443", "https", "secure:443"},
        {"HTTPS=secure:443 ftp=files:21", "https", "secure:443"},
        {"ftp=files:21", "http", ""},
        {"http=web:80;fallback:3128", "https", "fallback:3128"},
        {"", "http", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProxyForScheme(c.list, c.scheme), c.proxy) << c.list << " / " << c.scheme;
}

// A pattern has to cover the whole host: "*.example.com" needs the dot, so example.com itself is
// not bypassed, and "mirror.corp" does not match a longer name ending in it. <local> takes
// intranet, which has no dot. A scheme and port written in an entry do not stop it from matching
// the bare host.
TEST(ProxyRulesTest, BypassList) {
    struct Case {
        const char* list;
        const char* host;
        bool bypassed;
    } cases[] = {
        {"<local>", "intranet", true},
        {"<local>", "mirror.example.com", false},
        {"*.example.com", "dl.example.com", true},
        {"*.example.com", "example.com", false},
        {"*.EXAMPLE.com", "Dl.Example.COM", true},
        {"127.0.0.*;10.*", "127.0.0.12", true},
        {"127.0.0.*;10.*", "127.0.1.12", false},
        {"10.*, mirror.corp", "mirror.corp", true},
        {"http://mirror.corp:8080", "mirror.corp", true},
        {"mirror.corp", "evilmirror.corp", false},
        {"", "anything", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BypassesProxy(c.list, c.host), c.bypassed) << c.list << " / " << c.host;
}

TEST(ProxyRulesTest, RouteOfAUrl) {
    SystemProxySettings fixed;
    fixed.proxy = "http=web:80;https=secure:443";
    fixed.bypass = "*.lan";
    SystemProxySettings script;
    script.autoConfigUrl = "http://127.0.0.1:18470/proxy.pac";
    // Set next to the script so that the failing-script case has a fixed proxy to fall back to.
    script.proxy = "fallback:3128";
    // Builds a resolver with a canned answer. nullopt means the script gave no answer, while an
    // empty string is a real answer meaning direct; the two lead to different routes below.
    auto pacSays = [](std::optional<std::string> answer) {
        return [answer](const std::string&) { return answer; };
    };
    struct Case {
        const char* name;
        const SystemProxySettings settings;
        // Null in the rows whose settings name no script.
        PacResolver pac;
        const char* url;
        ProxyKind kind;
        const char* proxy;
    } cases[] = {
        {"no settings", {}, nullptr, "http://m/x", ProxyKind::Environment, ""},
        {"fixed, by scheme", fixed, nullptr, "https://m.example/x", ProxyKind::Proxy, "secure:443"},
        {"fixed, bypassed", fixed, nullptr, "http://box.lan/x", ProxyKind::Direct, ""},
        {"script picks a proxy", script, pacSays("pac:8080;other:80"), "http://m/x", ProxyKind::Proxy,
         "pac:8080"},
        {"script says direct", script, pacSays(""), "http://m/x", ProxyKind::Direct, ""},
        {"script fails: the fixed proxy", script, pacSays(std::nullopt), "http://m/x", ProxyKind::Proxy,
         "fallback:3128"},
        {"fixed, no proxy for the scheme", fixed, nullptr, "ftp://m/x", ProxyKind::Direct, ""},
    };
    for (const Case& c : cases) {
        // From the script's "pac:8080;other:80" the first proxy is used. The ftp row ends in
        // Direct, not Environment, because the user does have proxy settings, just none for that
        // scheme; Environment is the result for empty settings.
        const ProxyRoute route = DecideProxyRoute(c.settings, c.url, c.pac);
        EXPECT_EQ(route.kind, c.kind) << c.name;
        EXPECT_EQ(route.proxy, c.proxy) << c.name;
    }
}

// Each URL asks the script once; after a failure (no script found) nothing
// asks again, so a machine without one pays for the search once.
TEST(ProxyRulesTest, ScriptAnswersAreAskedOncePerUrlAndNotAfterAFailure) {
    std::vector<std::string> asked;
    // Captured by reference, so clearing it later makes the resolver already held by the cache
    // start to fail.
    bool found = true;
    PacAnswerCache cache([&](const std::string& url) -> std::optional<std::string> {
        asked.push_back(url);
        if (!found)
            return std::nullopt;
        return url.find("direct") != std::string::npos ? "" : "proxy.corp:8080";
    });
    EXPECT_EQ(cache("http://a/x"), std::optional<std::string>("proxy.corp:8080"));
    EXPECT_EQ(cache("http://a/x"), std::optional<std::string>("proxy.corp:8080"));
    // An empty answer is cached like any other: the optional holds a value and is not equal to
    // nullopt.
    EXPECT_EQ(cache("http://direct/x"), std::optional<std::string>(""));
    EXPECT_EQ(cache("http://direct/x"), std::optional<std::string>(""));
    // Four lookups, two questions: each repeat was served from the cache.
    EXPECT_EQ(asked, (std::vector<std::string>{"http://a/x", "http://direct/x"}));

    found = false;
    EXPECT_EQ(cache("http://b/x"), std::nullopt);
    EXPECT_EQ(cache("http://c/x"), std::nullopt);
    EXPECT_EQ(cache("http://a/x"), std::optional<std::string>("proxy.corp:8080"));  // a URL keeps its route
    EXPECT_EQ(asked.size(), 3u);
}

}  // namespace
}  // namespace lm
