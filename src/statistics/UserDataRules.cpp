/*
 * Builds the user profile request, decides whether cached user data may still be used, and
 * prepares service answers for the log. Values enter the request through JsonEscape. The cache
 * test combines the API version, the token and the age of the stored date, which CacheDateText
 * writes in a form ParseCacheDate can read back. TokenIdOf parses the JSON to get the token, while
 * RedactTokens scans the raw text and so also works on an answer that is not valid JSON.
 */
#include "statistics/UserDataRules.h"

#include <algorithm>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <limits>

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
    // Values are placed inside quotes that the template already holds, so each one from the config
    // is escaped first; a bare quote in an e-mail would end its string early.
    return FillTemplate(
        "{\"machine_id\":\"%1%\", \"email\":\"%2%\", \"domain\":\"%3%\", \"app_id\":\"%4%\", "
        "\"app_platform\":\"%5%\", \"app_version\":\"%6%\"}",
        {JsonEscape(config.machineId), JsonEscape(config.email), JsonEscape(config.domain),
         JsonEscape(config.productId), JsonEscape(config.platform), "1"});
}

std::string RegionForLanguage(uint16_t langId) {
    // The low ten bits of a Windows language identifier are the primary language, so regional
    // variants share a result: 0x0407 and 0x0807 both reduce to 0x07 and give "GER".
    switch (langId & 0x3FF) {
        case 0x11:
            return "JPN";
        case 0x07:
            return "GER";
        default:
            return "ENU";
    }
}

namespace {

// The row index plus one is the month number. Both spellings are lower case because MonthNumber
// lowers its input before comparing.
const char* const kMonthNames[12][2] = {{"jan", "january"}, {"feb", "february"}, {"mar", "march"},
                                        {"apr", "april"},   {"may", "may"},      {"jun", "june"},
                                        {"jul", "july"},    {"aug", "august"},   {"sep", "september"},
                                        {"oct", "october"}, {"nov", "november"}, {"dec", "december"}};

// A date part: an optional sign and digits that fit 16 bits (a minus sign
// wraps around, which the date's range check then rejects).
std::optional<unsigned> DatePartNumber(const std::string& part) {
    // Reads part[0] without a length test, so the part must not be empty; ParseCacheDate stores
    // only nonempty parts and calls this after finding three.
    size_t i = part[0] == '+' || part[0] == '-' ? 1 : 0;
    if (i == part.size())
        return std::nullopt;
    unsigned value = 0;
    for (; i < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(part[i] - '0');
        // Tested after each digit, so value stays small enough that the next multiplication by ten
        // cannot overflow, however long the part is.
        if (value > std::numeric_limits<uint16_t>::max())
            return std::nullopt;
    }
    return part[0] == '-' ? static_cast<uint16_t>(0u - value) : value;
}

// A month by number or by English name, short or long, in any case; 13 (out
// of range) for a name that is none of them.
std::optional<unsigned> MonthNumber(const std::string& part) {
    if (part[0] >= '0' && part[0] <= '9')
        return DatePartNumber(part);
    std::string lower = part;
    for (char& c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    for (unsigned month = 0; month < 12; ++month) {
        if (lower == kMonthNames[month][0] || lower == kMonthNames[month][1])
            return month + 1;
    }
    // Not an error here: the date constructor throws on month 13, and ParseCacheDate turns that
    // into an empty result.
    return 13;
}

}  // namespace

std::optional<boost::gregorian::date> ParseCacheDate(const std::string& text) {
    // Year, month, day: the first three parts between the separators ",-. /"
    // (runs of separators count as one); further parts are ignored.
    std::string parts[3];
    size_t count = 0;
    for (size_t i = 0; i < text.size() && count < 3;) {
        const size_t end = std::min(text.find_first_of(",-. /", i), text.size());
        // An empty stretch between two separators is not counted, so "2024, Mar 7" still gives the
        // three parts 2024, Mar and 7.
        if (end > i)
            parts[count++] = text.substr(i, end - i);
        i = end + 1;
    }
    if (count < 3)
        return std::nullopt;
    std::optional<unsigned> year = DatePartNumber(parts[0]);
    std::optional<unsigned> month = MonthNumber(parts[1]);
    std::optional<unsigned> day = DatePartNumber(parts[2]);
    if (!year || !month || !day)
        return std::nullopt;
    try {
        // The date checks the ranges, days of the month included.
        return boost::gregorian::date(static_cast<unsigned short>(*year), static_cast<unsigned short>(*month),
                                      static_cast<unsigned short>(*day));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string CacheDateText(const boost::gregorian::date& day) {
    // Special values have no year, month or day to format. Their texts do not parse back:
    // ParseCacheDate finds too few parts or no number in them, so a cache stamped with one is
    // dropped.
    if (day.is_not_a_date())
        return "not-a-date-time";
    if (day.is_neg_infinity())
        return "-infinity";
    if (day.is_pos_infinity())
        return "+infinity";
    const boost::gregorian::date::ymd_type ymd = day.year_month_day();
    // Gives for example "2024-Mar-07", which ParseCacheDate splits at the hyphens and reads
    // through the short month name.
    return StrFormat("%d-%s-%02d", static_cast<int>(ymd.year), ymd.month.as_short_string(),
                     static_cast<int>(ymd.day));
}

std::optional<int> IntMember(const ordered_json& object, const char* key) {
    if (!object.is_object())
        return std::nullopt;
    auto it = object.find(key);
    // A fraction such as 3.0 or a string such as "3" counts as missing; no conversion is tried.
    if (it == object.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<int>();
}

bool KeepCachedUserData(const ordered_json& cached, int newApiVersion, bool forced,
                        const boost::gregorian::date& today) {
    if (forced || !cached.is_object())
        return false;
    std::optional<int> oldApiVersion = IntMember(cached, "api_version");
    // A missing version is treated like a different one, so data stored without it is fetched
    // again.
    if (!oldApiVersion || *oldApiVersion != newApiVersion)
        return false;

    // The section may be absent, but when present it must hold a nonempty token; otherwise the
    // cached data is rejected.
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
    // Both ends are included: data stored on 1 March is kept through 31 March (age 30) and
    // rejected on 1 April (age 31).
    return age >= 0 && age <= 30;
}

// Malformed JSON, a missing member and a token of another type all give an empty string, so a
// caller cannot tell them from an empty token.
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
    // The search resumes at from, the end of the text already copied or replaced, so no part is
    // written twice and a key inside a replaced value is not matched.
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
        // A backslash takes the next character with it, so an escaped quote does not end the
        // value. The step of two may pass the end of the text, hence the size test when from is
        // set.
        while (close < text.size() && text[close] != '"')
            close += text[close] == '\\' ? 2 : 1;
        // Copies up to the opening quote, then puts the mask in place of the whole value:
        // "token_id": "ab" becomes "token_id": "***".
        out.append(text, from, i - from);
        out += "\"***\"";
        from = close < text.size() ? close + 1 : text.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string AnswerForLog(const std::string& answer) {
    // Masked before it is shortened; a cut through a token first could leave part of it in the
    // log.
    std::string quoted = RedactTokens(answer);
    if (quoted.size() <= kAnswerLogBytes)
        return quoted;
    size_t cut = kAnswerLogBytes;
    // UTF-8 continuation bytes have the form 10xxxxxx. If a three-byte character starts one byte
    // before the limit, the cut moves back by one and the character is dropped whole.
    while (cut > 0 && (static_cast<unsigned char>(quoted[cut]) & 0xC0) == 0x80)
        --cut;  // back to the first byte of the sequence the cut would split
    quoted.resize(cut);
    // The count is the size of the answer as received, before masking and cutting.
    return quoted + "... (" + std::to_string(answer.size()) + " bytes)";
}

}  // namespace lm
