// setup.exe behind the user's system proxy, end to end under Wine: a
// forwarding proxy on loopback set in the prefix's Internet settings, with one
// mirror on its bypass list. Every other mirror request (probes and ranges)
// and every report post must go through the proxy; the bypassed mirror is
// reached directly. Its own program, run alone: the settings are the prefix's.
#include <gtest/gtest.h>

#include <windows.h>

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

TEST(SetupProxyWinTest, MirrorsAndPostsGoThroughTheSystemProxyExceptTheBypassedMirror) {
    SetupRunRig rig;
    const std::vector<std::string> addresses = {test::MirrorAddress(11), test::MirrorAddress(12),
                                                test::MirrorAddress(13)};
    Json mirrors = Json::array();
    for (const std::string& address : addresses)
        mirrors.push_back({{"address", address}});
    ASSERT_TRUE(rig.StartServices());
    ASSERT_TRUE(rig.StartMirrors(mirrors));
    ASSERT_TRUE(rig.WriteManifest(addresses));
    const int port = rig.StartProxy();
    ASSERT_GT(port, 0);
    test::ScopedSystemProxy proxy(test::kProxyDirect | test::kProxyFixed, "127.0.0.1:" + std::to_string(port),
                                  addresses[2], "");
    ASSERT_TRUE(proxy.ok());

    rig.Set("LUMETRA_SEAM_COUNTDOWN", "1");
    rig.Set("LUMETRA_STANDIN_STEP_MS", "20");
    ASSERT_TRUE(rig.StartSetup());
    DWORD code = 99;
    ASSERT_TRUE(rig.WaitForExit(kRunMs, &code)) << rig.Log();
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(rig.InstallerRecord().empty()) << "the full installer did not run";
    EXPECT_NE(rig.Log().find("Proxy: proxy 127.0.0.1:" + std::to_string(port)), std::string::npos)
        << rig.Log();

    // What the proxy forwarded, by host.
    std::multiset<std::string> viaProxy;
    size_t posts = 0;
    for (const Json& request : rig.ProxyRequests()) {
        const std::string url = request.value("url", "");
        viaProxy.insert(HostOfUrl(url));
        if (request.value("method", "") == "POST")
            ++posts;
    }
    // What each mirror served: the two mirrors behind the proxy only through it.
    std::multiset<std::string> served;
    for (const Json& request : rig.MirrorRequests())
        served.insert(request.value("mirror", ""));
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(served.count(addresses[i]), 0u) << addresses[i];
        EXPECT_EQ(viaProxy.count(addresses[i]), served.count(addresses[i])) << addresses[i];
    }
    EXPECT_GT(served.count(addresses[2]), 0u) << "the bypassed mirror was not used";
    EXPECT_EQ(viaProxy.count(addresses[2]), 0u) << "the bypassed mirror went through the proxy";
    // The start and finish reports at least.
    EXPECT_GE(posts, 2u);
    EXPECT_EQ(viaProxy.count("127.0.0.1"), posts);
}

}  // namespace
}  // namespace lm
