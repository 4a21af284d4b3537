/*
 * Asks WinHTTP for the user's proxy settings and for a script's answer to one URL. Strings that
 * WinHTTP allocates go through TakeText, which converts and frees them, so no return may come
 * between a successful call and those conversions. A failed call gives default settings or
 * nullopt.
 */
#include "system/SystemProxy.h"

#include <windows.h>
#include <winhttp.h>

#include "system/Platform.h"

namespace lm {

namespace {

// Takes ownership of `text`: it is freed with GlobalFree once converted. Null gives an empty
// string.
std::string TakeText(LPWSTR text) {
    if (!text)
        return {};
    std::string narrow = platform::WideToAnsi(text);
    GlobalFree(text);
    return narrow;
}

// One WinHTTP session for every script evaluation: it keeps the script and
// its answers cached.
HINTERNET ScriptSession() {
    static HINTERNET session = WinHttpOpen(L"Lumetra Setup", WINHTTP_ACCESS_TYPE_NO_PROXY,
                                           WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    return session;
}

}  // namespace

SystemProxySettings ReadSystemProxySettings() {
    SystemProxySettings settings;
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config = {};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&config))
        return settings;
    settings.autoDetect = config.fAutoDetect != FALSE;
    settings.autoConfigUrl = TakeText(config.lpszAutoConfigUrl);
    settings.proxy = TakeText(config.lpszProxy);
    settings.bypass = TakeText(config.lpszProxyBypass);
    return settings;
}

std::optional<std::string> ResolveProxyScript(const SystemProxySettings& settings, const std::string& url) {
    HINTERNET session = ScriptSession();
    if (!session)
        return std::nullopt;
    WINHTTP_AUTOPROXY_OPTIONS options = {};
    // Must outlive the WinHTTP call below, because `options` holds only a pointer into it.
    std::wstring scriptUrl = platform::AnsiToWide(settings.autoConfigUrl);
    if (!settings.autoConfigUrl.empty()) {
        options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
        options.lpszAutoConfigUrl = scriptUrl.c_str();
    }
    if (settings.autoDetect) {
        options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    options.fAutoLogonIfChallenged = TRUE;
    WINHTTP_PROXY_INFO info = {};
    if (!WinHttpGetProxyForUrl(session, platform::AnsiToWide(url).c_str(), &options, &info))
        return std::nullopt;
    std::string proxy = TakeText(info.lpszProxy);
    // Called only to free the bypass list; its text is dropped.
    TakeText(info.lpszProxyBypass);
    // An empty string, unlike nullopt, says that the lookup worked and named no proxy.
    if (info.dwAccessType != WINHTTP_ACCESS_TYPE_NAMED_PROXY)
        proxy.clear();
    return proxy;
}

}  // namespace lm
