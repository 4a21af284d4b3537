// The user's proxy settings as Windows keeps them (Internet Options writes a
// binary record under HKCU): read back through WinHTTP, and each URL's route.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/ScopedSystemProxy_win.h"
#include "system/SystemProxy.h"

namespace lm {
namespace {

TEST(SystemProxyWinTest, FixedProxyWithItsBypassList) {
    // Has to stay in scope until the settings are read. The ok() check comes first because the
    // expectations mean nothing if the settings were not written.
    test::ScopedSystemProxy set(test::kProxyDirect | test::kProxyFixed, "127.0.0.77:3128",
                                "<local>;127.0.0.12", "");
    ASSERT_TRUE(set.ok());
    const SystemProxySettings settings = ReadSystemProxySettings();
    EXPECT_EQ(settings.proxy, "127.0.0.77:3128");
    EXPECT_EQ(settings.bypass, "<local>;127.0.0.12");
    EXPECT_FALSE(settings.autoDetect);
    EXPECT_EQ(DecideProxyRoute(settings, "http://127.0.0.11/download/x.exe", nullptr).proxy,
              "127.0.0.77:3128");
    EXPECT_EQ(DecideProxyRoute(settings, "http://127.0.0.12/download/x.exe", nullptr).kind,
              ProxyKind::Direct);
}

TEST(SystemProxyWinTest, DirectMeansNoSettings) {
    test::ScopedSystemProxy set(test::kProxyDirect, "", "", "");
    ASSERT_TRUE(set.ok());
    const SystemProxySettings settings = ReadSystemProxySettings();
    EXPECT_TRUE(settings.proxy.empty());
    EXPECT_TRUE(settings.autoConfigUrl.empty());
    // The direct flag alone reads back as empty settings, which leave the route to the environment
    // rather than forcing Direct.
    EXPECT_EQ(DecideProxyRoute(settings, "http://127.0.0.11/x", nullptr).kind, ProxyKind::Environment);
}

TEST(SystemProxyWinTest, ConfigurationScriptAddress) {
    test::ScopedSystemProxy set(test::kProxyDirect | test::kProxyScript, "", "",
                                "http://127.0.0.1:18471/proxy.pac");
    ASSERT_TRUE(set.ok());
    const SystemProxySettings settings = ReadSystemProxySettings();
    // Only the address is compared; no route is asked for, so the script is not needed here.
    EXPECT_EQ(settings.autoConfigUrl, "http://127.0.0.1:18471/proxy.pac");
}

}  // namespace
}  // namespace lm
