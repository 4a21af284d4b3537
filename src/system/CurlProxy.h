// The system proxy route applied to a libcurl handle (header only: included
// by the parts that use libcurl).
#pragma once

#include <curl/curl.h>

#include <string>

#include "system/SystemProxy.h"

namespace lm {

inline void ApplySystemProxy(CURL* handle, const std::string& url) {
    if (!handle)
        return;
    const ProxyRoute route = SystemProxyRouteFor(url);
    if (route.kind == ProxyKind::Direct) {
        curl_easy_setopt(handle, CURLOPT_PROXY, "");  // also past http_proxy and the like
    } else if (route.kind == ProxyKind::Proxy) {
        const std::string proxy = "http://" + route.proxy;
        curl_easy_setopt(handle, CURLOPT_PROXY, proxy.c_str());
    }
}

}  // namespace lm
