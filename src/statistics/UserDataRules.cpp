#include "statistics/UserDataRules.h"

#include <boost/date_time/gregorian/formatters.hpp>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/gregorian/parsers.hpp>
#include <boost/format.hpp>

#include "statistics/BoundedJson.h"
#include "statistics/WebStatsManager.h"
#include "system/Strings.h"

namespace lm {

using nlohmann::ordered_json;

std::string JsonEscape(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += StrFormat("\\u%04x", static_cast<unsigned>(c));
                } else {
                    out += c;
                }
        }
    }
    return out;
}

std::string BuildUserProfileRequest(const WebStatsConfig& config) {
    return (boost::format(
                "{\"machine_id\":\"%1%\", \"email\":\"%2%\", \"domain\":\"%3%\", \"app_id\":\"%4%\", "
                "\"app_platform\":\"%5%\", \"app_version\":\"%6%\"}") %
            JsonEscape(config.machineId) % JsonEscape(config.email) % JsonEscape(config.domain) %
            JsonEscape(config.productId) % JsonEscape(config.platform) % "1")
        .str();
}

std::string RegionForLanguage(uint16_t langId) {
    switch (langId & 0x3FF) {
        case 0x11:
            return "JPN";
        case 0x07:
            return "GER";
        default:
            return "ENU";
    }
}

std::optional<boost::gregorian::date> ParseCacheDate(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    try {
        // Year, month, day; the separators ",-. /"; month by number or abbreviation.
        boost::gregorian::date day = boost::gregorian::from_string(text);
        if (day.is_special())
            return std::nullopt;
        return day;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string CacheDateText(const boost::gregorian::date& day) {
    return boost::gregorian::to_simple_string(day);
}

std::optional<int> IntMember(const ordered_json& object, const char* key) {
    if (!object.is_object())
        return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<int>();
}

bool KeepCachedUserData(const ordered_json& cached, int newApiVersion, bool forced,
                        const boost::gregorian::date& today) {
    if (forced || !cached.is_object())
        return false;
    std::optional<int> oldApiVersion = IntMember(cached, "api_version");
    if (!oldApiVersion || *oldApiVersion != newApiVersion)
        return false;

    if (auto userInfo = cached.find("user_info"); userInfo != cached.end()) {
        if (!userInfo->is_object())
            return false;
        auto token = userInfo->find("token_id");
        if (token == userInfo->end() || !token->is_string() || token->get<std::string>().empty())
            return false;
    }

    auto updated = cached.find("update_time");
    if (updated == cached.end() || !updated->is_string())
        return false;
    std::optional<boost::gregorian::date> day = ParseCacheDate(updated->get<std::string>());
    if (!day)
        return false;
    // A date in the future (a clock set back, or a forged file) counts as expired.
    const long age = (today - *day).days();
    return age >= 0 && age <= 30;
}

std::string TokenIdOf(const std::string& userData) {
    ordered_json data = ParseBoundedJson(userData);
    if (data.is_discarded() || !data.is_object())
        return {};
    auto userInfo = data.find("user_info");
    if (userInfo == data.end() || !userInfo->is_object())
        return {};
    auto token = userInfo->find("token_id");
    if (token == userInfo->end() || !token->is_string())
        return {};
    return token->get<std::string>();
}

std::string RedactTokens(const std::string& text) {
    const std::string key = "\"token_id\"";
    auto skipSpace = [&text](size_t i) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        return i;
    };
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, from)) {
        size_t i = skipSpace(at + key.size());
        const bool colon = i < text.size() && text[i] == ':';
        if (colon)
            i = skipSpace(i + 1);
        if (!colon || i >= text.size() || text[i] != '"') {
            out.append(text, from, i - from);  // no string value follows: keep the text as it is
            from = i;
            continue;
        }
        // Skip the string value, escapes included; an unterminated one runs to the end.
        size_t close = i + 1;
        while (close < text.size() && text[close] != '"')
            close += text[close] == '\\' ? 2 : 1;
        out.append(text, from, i - from);
        out += "\"***\"";
        from = close < text.size() ? close + 1 : text.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace lm
