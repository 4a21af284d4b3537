/*
 * Answers with empty settings and no script result, asking the system nothing.
 */
#include "system/SystemProxy.h"

namespace lm {

SystemProxySettings ReadSystemProxySettings() {
    return {};
}

std::optional<std::string> ResolveProxyScript(const SystemProxySettings&, const std::string&) {
    return std::nullopt;
}

}  // namespace lm
