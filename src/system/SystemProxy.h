// The proxy every transfer of the process takes (mirror transfers and probes,
// the statistics and user-profile posts): the user's system settings, read once
// and logged once; natively there are none and libcurl's environment decides.
#pragma once

#include <optional>
#include <string>

#include "system/ProxyRules.h"

namespace lm {

ProxyRoute SystemProxyRouteFor(const std::string& url);

// A fresh read of the user's settings (Windows: WinHttpGetIEProxyConfigForCurrentUser).
SystemProxySettings ReadSystemProxySettings();

// The automatic configuration's answer for `url` (Windows: WinHttpGetProxyForUrl
// with detection and/or the PAC address of `settings`); nullopt when none.
std::optional<std::string> ResolveProxyScript(const SystemProxySettings& settings, const std::string& url);

}  // namespace lm
