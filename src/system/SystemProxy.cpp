/*
 * Picks a URL's proxy route from function-local statics: the first call reads and logs the
 * settings, later calls reuse them along with the script-answer cache.
 */
#include "system/SystemProxy.h"

#include <functional>

#include "system/Log.h"

namespace lm {

ProxyRoute SystemProxyRouteFor(const std::string& url) {
    static const SystemProxySettings settings = [] {
        SystemProxySettings read = ReadSystemProxySettings();
        WriteLog("Proxy: %s.\n", DescribeProxySettings(read).c_str());
        return read;
    }();
    static PacAnswerCache pac([](const std::string& target) { return ResolveProxyScript(settings, target); });
    return DecideProxyRoute(settings, url, std::ref(pac));
}

}  // namespace lm
