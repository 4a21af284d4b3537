// The user's proxy settings as Windows keeps them (Internet Options writes a
// binary record under HKCU): read back through WinHTTP, and each URL's route.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "system/SystemProxy.h"

namespace lm {
namespace {

constexpr wchar_t kConnections[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
constexpr wchar_t kValue[] = L"DefaultConnectionSettings";

// The record's layout: a version, a change counter, the flags (1 direct,
// 2 fixed proxy, 4 configuration script, 8 detection), then length-prefixed
// texts: the proxy, the bypass list, the script's address.
std::vector<BYTE> Record(uint32_t flags, const std::string& proxy, const std::string& bypass,
                         const std::string& script) {
    std::vector<BYTE> bytes;
    auto put = [&bytes](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    };
    auto text = [&](const std::string& value) {
        put(static_cast<uint32_t>(value.size()));
        bytes.insert(bytes.end(), value.begin(), value.end());
    };
    put(0x46);
    put(1);
    put(flags);
    text(proxy);
    text(bypass);
    text(script);
    for (int i = 0; i < 8; ++i)
        put(0);
    return bytes;
}

class SystemProxyWinTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kConnections, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                  nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
        DWORD size = 0;
        had_ = RegQueryValueExW(key_, kValue, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
        saved_.resize(size);
        if (had_ && size > 0)
            RegQueryValueExW(key_, kValue, nullptr, nullptr, saved_.data(), &size);
    }
    void TearDown() override {
        if (had_)
            RegSetValueExW(key_, kValue, 0, REG_BINARY, saved_.data(), static_cast<DWORD>(saved_.size()));
        else
            RegDeleteValueW(key_, kValue);
        RegCloseKey(key_);
    }
    void Set(const std::vector<BYTE>& record) {
        ASSERT_EQ(
            RegSetValueExW(key_, kValue, 0, REG_BINARY, record.data(), static_cast<DWORD>(record.size())),
            ERROR_SUCCESS);
    }

    HKEY key_ = nullptr;
    bool had_ = false;
    std::vector<BYTE> saved_;
};

TEST_F(SystemProxyWinTest, FixedProxyWithItsBypassList) {
    Set(Record(1 | 2, "127.0.0.77:3128", "<local>;127.0.0.12", ""));
    const SystemProxySettings settings = ReadSystemProxySettings();
    EXPECT_EQ(settings.proxy, "127.0.0.77:3128");
    EXPECT_EQ(settings.bypass, "<local>;127.0.0.12");
    EXPECT_FALSE(settings.autoDetect);
    EXPECT_EQ(DecideProxyRoute(settings, "http://127.0.0.11/download/x.exe", nullptr).proxy,
              "127.0.0.77:3128");
    EXPECT_EQ(DecideProxyRoute(settings, "http://127.0.0.12/download/x.exe", nullptr).kind,
              ProxyKind::Direct);
}

TEST_F(SystemProxyWinTest, DirectMeansNoSettings) {
    Set(Record(1, "", "", ""));
    const SystemProxySettings settings = ReadSystemProxySettings();
    EXPECT_TRUE(settings.proxy.empty());
    EXPECT_TRUE(settings.autoConfigUrl.empty());
    EXPECT_EQ(DecideProxyRoute(settings, "http://127.0.0.11/x", nullptr).kind, ProxyKind::Environment);
}

TEST_F(SystemProxyWinTest, ConfigurationScriptAddress) {
    Set(Record(1 | 4, "", "", "http://127.0.0.1:18471/proxy.pac"));
    const SystemProxySettings settings = ReadSystemProxySettings();
    EXPECT_EQ(settings.autoConfigUrl, "http://127.0.0.1:18471/proxy.pac");
}

}  // namespace
}  // namespace lm
