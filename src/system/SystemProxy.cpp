#include "system/SystemProxy.h"

#include "system/Log.h"

namespace lm {

ProxyRoute SystemProxyRouteFor(const std::string& url) {
    static const SystemProxySettings settings = [] {
        SystemProxySettings read = ReadSystemProxySettings();
        WriteLog("Proxy: %s.\n", DescribeProxySettings(read).c_str());
        return read;
    }();
    return DecideProxyRoute(settings, url,
                            [](const std::string& target) { return ResolveProxyScript(settings, target); });
}

}  // namespace lm
