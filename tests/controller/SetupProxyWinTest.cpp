// setup.exe behind the user's system proxy, end to end under Wine: a
// forwarding proxy on loopback set in the prefix's Internet settings, either
// as a fixed proxy with one mirror on its bypass list or through a
// configuration script it serves. Its own program, run alone: the settings are
// the prefix's, and every program there reads them.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SetupRunRig.h"
#include "support/ScopedSystemProxy_win.h"

namespace lm {
namespace {

using test::Json;
using test::SetupRunRig;

constexpr int kRunMs = 90000;

std::string HostOfUrl(const std::string& url) {
    const size_t start = url.find("://") + 3;
    const std::string rest = url.substr(start, url.find('/', start) - start);
    return rest.substr(0, rest.find(':'));
}

// What one whole run sent where.
struct Routes {
    std::multiset<std::string> viaProxy;  // hosts of the requests the proxy forwarded
    std::multiset<std::string> served;    // mirror addresses of the requests the mirrors answered
    size_t proxiedPosts = 0;
    bool scriptFetched = false;
};

// setup.exe's whole job (countdown, download, installation, reports) with the
// prefix's proxy settings made by `settings` from the proxy's port.
Routes RunBehindProxy(const std::vector<std::string>& addresses, const std::string& pacHosts,
                      const std::function<std::unique_ptr<test::ScopedSystemProxy>(int port)>& settings) {
    Routes routes;
    SetupRunRig rig;
    EXPECT_TRUE(rig.StartStandins(addresses));
    const int port = rig.StartProxy(pacHosts);
    EXPECT_GT(port, 0);
    const std::unique_ptr<test::ScopedSystemProxy> proxy = settings(port);
    EXPECT_TRUE(proxy->ok());

    rig.SetQuickRun();
    EXPECT_TRUE(rig.StartSetup());
    DWORD code = 99;
    EXPECT_TRUE(rig.WaitForExit(kRunMs, &code)) << rig.Log();
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(rig.InstallerRecord().empty()) << "the full installer did not run";
    EXPECT_NE(rig.Log().find("Proxy: "), std::string::npos) << rig.Log();

    for (const Json& request : rig.ProxyRequests()) {
        const std::string url = request.value("url", "");
        if (url == "/proxy.pac") {
            routes.scriptFetched = true;
            continue;
        }
        routes.viaProxy.insert(HostOfUrl(url));
        if (request.value("method", "") == "POST")
            ++routes.proxiedPosts;
    }
    for (const Json& request : rig.MirrorRequests())
        routes.served.insert(request.value("mirror", ""));
    return routes;
}

std::vector<std::string> Addresses() {
    return {test::MirrorAddress(11), test::MirrorAddress(12), test::MirrorAddress(13)};
}

TEST(SetupProxyWinTest, MirrorsAndPostsGoThroughTheFixedProxyExceptTheBypassedMirror) {
    const std::vector<std::string> addresses = Addresses();
    const Routes routes = RunBehindProxy(addresses, "", [&](int port) {
        return std::make_unique<test::ScopedSystemProxy>(
            test::kProxyDirect | test::kProxyFixed, "127.0.0.1:" + std::to_string(port), addresses[2], "");
    });
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(routes.served.count(addresses[i]), 0u) << addresses[i];
        EXPECT_EQ(routes.viaProxy.count(addresses[i]), routes.served.count(addresses[i])) << addresses[i];
    }
    EXPECT_GT(routes.served.count(addresses[2]), 0u) << "the bypassed mirror was not used";
    EXPECT_EQ(routes.viaProxy.count(addresses[2]), 0u) << "the bypassed mirror went through the proxy";
    EXPECT_GE(routes.proxiedPosts, 2u);  // the start and finish reports at least
    EXPECT_EQ(routes.viaProxy.count("127.0.0.1"), routes.proxiedPosts);
}

// A configuration script that proxies the mirrors' address block only: every
// mirror request goes through the proxy, the posts go directly.
TEST(SetupProxyWinTest, ConfigurationScriptProxiesTheMirrorsOnly) {
    const std::vector<std::string> addresses = Addresses();
    const std::string block = addresses[0].substr(0, addresses[0].rfind('.')) + ".*";
    const Routes routes = RunBehindProxy(addresses, block, [](int port) {
        return std::make_unique<test::ScopedSystemProxy>(
            test::kProxyDirect | test::kProxyScript, "", "",
            "http://127.0.0.1:" + std::to_string(port) + "/proxy.pac");
    });
    EXPECT_TRUE(routes.scriptFetched);
    for (const std::string& address : addresses)
        EXPECT_EQ(routes.viaProxy.count(address), routes.served.count(address)) << address;
    EXPECT_GT(routes.viaProxy.size(), 0u);
    EXPECT_EQ(routes.proxiedPosts, 0u);
    EXPECT_EQ(routes.viaProxy.count("127.0.0.1"), 0u);
}

}  // namespace
}  // namespace lm
