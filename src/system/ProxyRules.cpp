/*
 * Works out a proxy route by string work alone, from the settings and a URL. DecideProxyRoute asks
 * the automatic configuration first; without its answer the bypass list is checked, then the fixed
 * proxy list. Both lists and the script's answer go through the same splitter, and entries are
 * compared in lower case. The only state kept between calls is in PacAnswerCache, which can be
 * wrapped around the resolver and guards its answers with a mutex.
 */
#include "system/ProxyRules.h"

#include <vector>

#include "system/Strings.h"
#include "system/UrlText.h"

namespace lm {

namespace {

std::vector<std::string> Entries(const std::string& list, const char* separators) {
    std::vector<std::string> entries;
    std::string current;
    for (char c : list) {
        if (std::string(separators).find(c) != std::string::npos) {
            // Neighbouring separators add no empty entry: "a; b" cut at ';' and blanks gives just
            // "a" and "b".
            if (!current.empty())
                entries.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        entries.push_back(current);
    return entries;
}

std::string WithoutScheme(const std::string& text) {
    const size_t at = text.find("://");
    return at == std::string::npos ? text : text.substr(at + 3);
}

// '*' matches any run of characters; everything else itself.
bool WildcardMatch(const std::string& pattern, const std::string& text) {
    size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first matches nothing; its place and the text position are kept so that it
            // can be widened later.
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string::npos) {
            // On a mismatch the latest star takes one more character and matching resumes behind
            // it. With "*.com" and "a.b.com", mark goes 1, 2, 3, and from 3 on ".com" fits.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

std::string ProxyForScheme(const std::string& proxyList, const std::string& scheme) {
    std::string plain;
    for (const std::string& entry : Entries(proxyList, "; \t")) {
        const size_t equals = entry.find('=');
        if (equals == std::string::npos) {
            // The first plain entry is only remembered, because a later entry for the scheme wins:
            // "p:80;https=s:443" gives "s:443" for "https" and "p:80" for "http".
            if (plain.empty())
                plain = WithoutScheme(entry);
            continue;
        }
        // Only the entry's side is lowered, so `scheme` must come in lower case.
        if (AsciiLower(entry.substr(0, equals)) == scheme)
            return WithoutScheme(entry.substr(equals + 1));
    }
    return plain;
}

bool BypassesProxy(const std::string& bypassList, const std::string& host) {
    const std::string name = AsciiLower(host);
    for (std::string entry : Entries(bypassList, ";, \t")) {
        entry = AsciiLower(WithoutScheme(entry));
        if (entry == "<local>") {
            // The colon test keeps IPv6 addresses, which have no dot either, from counting as
            // local names.
            if (name.find('.') == std::string::npos && name.find(':') == std::string::npos)
                return true;
            continue;
        }
        // An entry's port (host:8080) is not compared: the host decides.
        if (entry.find('[') == std::string::npos && entry.find(':') != std::string::npos)
            entry = entry.substr(0, entry.find(':'));
        if (WildcardMatch(entry, name))
            return true;
    }
    return false;
}

std::optional<std::string> PacAnswerCache::operator()(const std::string& url) {
    std::lock_guard<std::mutex> guard(lock_);
    // The lookup comes before the failure test, so answers already had are still served after a
    // later failure.
    const auto known = answers_.find(url);
    if (known != answers_.end())
        return known->second;
    if (failed_ || !resolve_)
        return std::nullopt;
    std::optional<std::string> answer = resolve_(url);
    if (!answer) {
        failed_ = true;
        return std::nullopt;
    }
    // An empty answer, meaning direct, is kept like any other.
    answers_.emplace(url, *answer);
    return answer;
}

ProxyRoute DecideProxyRoute(const SystemProxySettings& settings, const std::string& url,
                            const PacResolver& pac) {
    ProxyRoute route;
    // An empty std::function throws when called, hence the test of `pac`.
    if ((settings.autoDetect || !settings.autoConfigUrl.empty()) && pac) {
        if (const std::optional<std::string> answer = pac(url)) {
            // Only the text before the first ';' counts: "a:80;b:80" gives "a:80". An empty result
            // means direct, and the fixed proxy is then not consulted.
            const std::string first = ProxyForScheme(answer->substr(0, answer->find(';')), "");
            route.kind = first.empty() ? ProxyKind::Direct : ProxyKind::Proxy;
            route.proxy = first;
            return route;
        }
    }
    if (settings.proxy.empty())
        return route;  // nothing set: the environment decides, as without settings
    std::string scheme, host;
    SchemeAndHost(url, &scheme, &host);
    // With a fixed proxy set, the environment no longer decides: a bypassed host, or a scheme the
    // list does not serve, stays direct.
    route.kind = ProxyKind::Direct;
    if (BypassesProxy(settings.bypass, host))
        return route;
    route.proxy = ProxyForScheme(settings.proxy, scheme);
    if (!route.proxy.empty())
        route.kind = ProxyKind::Proxy;
    return route;
}

std::string DescribeProxySettings(const SystemProxySettings& settings) {
    if (!settings.autoDetect && settings.autoConfigUrl.empty() && settings.proxy.empty())
        return "none (the environment's, if any)";
    std::string text;
    if (settings.autoDetect)
        text += "automatic detection; ";
    if (!settings.autoConfigUrl.empty())
        text += "configuration script " + settings.autoConfigUrl + "; ";
    if (!settings.proxy.empty())
        text +=
            "proxy " + settings.proxy + (settings.bypass.empty() ? "" : ", bypass " + settings.bypass) + "; ";
    // Each part ends in "; " and the early return ensures at least one part, so there are always
    // two characters to cut.
    text.resize(text.size() - 2);
    return text;
}

}  // namespace lm
