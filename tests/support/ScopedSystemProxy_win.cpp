/*
 * Swaps the current user's proxy record in the registry for one built from the arguments, and
 * undoes it at the end of the object's life. The constructor reads the old value into saved_
 * before it overwrites it, and the destructor either writes saved_ back or deletes the value.
 */
#include "support/ScopedSystemProxy_win.h"

#include <windows.h>

namespace lm::test {

namespace {

constexpr wchar_t kConnections[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
constexpr wchar_t kValue[] = L"DefaultConnectionSettings";

// A version, a change counter, the flags, then length-prefixed texts: the
// proxy, the bypass list, the script's address; then room for what newer
// systems add.
std::vector<unsigned char> Record(uint32_t flags, const std::string& proxy, const std::string& bypass,
                                  const std::string& script) {
    std::vector<unsigned char> bytes;
    // Least significant byte first, whatever the host's order: 0x46 becomes 46 00 00 00. Three
    // such numbers put the flags at offset 8, which the destructor relies on.
    auto put = [&bytes](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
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

}  // namespace

ScopedSystemProxy::ScopedSystemProxy(uint32_t flags, const std::string& proxy, const std::string& bypass,
                                     const std::string& script) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kConnections, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    DWORD size = 0;
    // The first query passes no buffer and only fetches the size; the second fills saved_ once it
    // has that size.
    had_ = RegQueryValueExW(key, kValue, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
    saved_.resize(size);
    if (had_ && size > 0)
        RegQueryValueExW(key, kValue, nullptr, nullptr, saved_.data(), &size);
    const std::vector<unsigned char> record = Record(flags, proxy, bypass, script);
    ok_ = RegSetValueExW(key, kValue, 0, REG_BINARY, record.data(), static_cast<DWORD>(record.size())) ==
          ERROR_SUCCESS;
    RegCloseKey(key);
}

ScopedSystemProxy::~ScopedSystemProxy() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kConnections, 0, KEY_WRITE, &key) != ERROR_SUCCESS)
        return;
    // A record another test left behind is not put back: no proxy afterwards.
    const bool ours = had_ && !saved_.empty() && saved_.size() > 12 && (saved_[8] & ~kProxyDirect) == 0;
    // Byte 8 is the low byte of the saved flags. A value of 1 leaves nothing after masking out
    // kProxyDirect and is restored; 3 leaves 2, a fixed proxy, so the value is deleted.
    if (ours)
        RegSetValueExW(key, kValue, 0, REG_BINARY, saved_.data(), static_cast<DWORD>(saved_.size()));
    else
        RegDeleteValueW(key, kValue);
    RegCloseKey(key);
}

}  // namespace lm::test
