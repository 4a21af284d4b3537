// Which proxy a URL takes under the user's system settings, as browsers
// decide it: an automatic configuration (detection or a PAC address) first, then
// the fixed proxy unless the bypass list names the host, else libcurl's own
// environment variables. Pure, so every rule is tested natively; reading the
// settings and running a PAC script is the Windows half (SystemProxy).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace lm {

// The user's proxy settings (Internet Options), as read from the system.
struct SystemProxySettings {
    bool autoDetect = false;
    std::string autoConfigUrl;  // a PAC address; empty when none
    std::string proxy;          // "host:port" or "http=host:port;https=host:port"
    std::string bypass;         // "<local>;*.example.com;10.*"
};

enum class ProxyKind {
    Environment,  // no system setting: libcurl's environment variables decide
    Direct,       // no proxy for this URL, whatever the environment says
    Proxy,        // through `ProxyRoute::proxy`
};

struct ProxyRoute {
    ProxyKind kind = ProxyKind::Environment;
    std::string proxy;  // "host:port" for ProxyKind::Proxy
};

// The automatic configuration's answer for a URL: "" for direct, else a list
// "host:port;host2:port" whose first entry is used; nullopt when it could not
// be had (no script, a script error), and the fixed settings then apply.
using PacResolver = std::function<std::optional<std::string>(const std::string& url)>;

// The automatic configuration asked once per URL (which keeps its answer),
// from any thread. After its first failure it is not asked again: with detection on and no script on the
// network (the Windows default) every question would start a new search that
// can take seconds, for each transfer of the run.
class PacAnswerCache {
public:
    explicit PacAnswerCache(PacResolver resolve) : resolve_(std::move(resolve)) {}
    std::optional<std::string> operator()(const std::string& url);

private:
    std::mutex lock_;  // held while asking, so two transfers never search at once
    PacResolver resolve_;
    bool failed_ = false;
    std::map<std::string, std::string> answers_;
};

ProxyRoute DecideProxyRoute(const SystemProxySettings& settings, const std::string& url,
                            const PacResolver& pac);

// The proxy for `scheme` ("http", "https") of a proxy list: a plain
// "host:port" serves every scheme; "scheme=host:port" entries (';' or blank
// separated) serve theirs. A leading "http://" is dropped. Empty when none.
std::string ProxyForScheme(const std::string& proxyList, const std::string& scheme);

// True when the bypass list (';', ',' or blank separated, '*' wildcards, case
// ignored, "<local>" for host names without a dot) names `host`.
bool BypassesProxy(const std::string& bypassList, const std::string& host);

// One line for the log: what the settings say.
std::string DescribeProxySettings(const SystemProxySettings& settings);

}  // namespace lm
