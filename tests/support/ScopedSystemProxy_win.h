// The user's proxy settings of the test prefix, set for one test: the binary
// record Internet Options keeps under HKCU, written on construction (replacing
// whatever an earlier, killed test left) and the previous record put back on
// destruction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lm::test {

// Flags of the record.
constexpr uint32_t kProxyDirect = 1;
constexpr uint32_t kProxyFixed = 2;
constexpr uint32_t kProxyScript = 4;
constexpr uint32_t kProxyDetect = 8;

class ScopedSystemProxy {
public:
    ScopedSystemProxy(uint32_t flags, const std::string& proxy, const std::string& bypass,
                      const std::string& script);
    ~ScopedSystemProxy();
    ScopedSystemProxy(const ScopedSystemProxy&) = delete;
    ScopedSystemProxy& operator=(const ScopedSystemProxy&) = delete;

    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool had_ = false;
    std::vector<unsigned char> saved_;
};

}  // namespace lm::test
