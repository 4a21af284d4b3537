// The decisions of the user token service, kept apart from its network and
// file work: the request body, when a cached answer is still good, how the
// token is read out of the user data, and what of an answer may be logged.
#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace lm {

struct WebStatsConfig;

// Escapes a value for the inside of a JSON string: quote, backslash and control
// characters; every other byte (ANSI or UTF-8 text alike) passes unchanged.
std::string JsonEscape(const std::string& value);

// The user-profile request body: the fixed template with escaped values, so an
// ordinary value gives exactly the template's bytes.
std::string BuildUserProfileRequest(const WebStatsConfig& config);

// "JPN" / "GER" / "ENU" by the primary language of a language identifier.
std::string RegionForLanguage(uint16_t langId);

// A cache date: year, month (number or English abbreviation), day, separated by
// ",", "-", ".", " " or "/". Nothing when it does not read as a date.
std::optional<boost::gregorian::date> ParseCacheDate(const std::string& text);

// Today's date as the cache writes it, "2024-Mar-07".
std::string CacheDateText(const boost::gregorian::date& day);

// Integer member of an object, nothing when missing or not an integer.
std::optional<int> IntMember(const nlohmann::ordered_json& object, const char* key);

// Whether the cached user data stays: it has an api_version equal to the new
// one, the check is not forced, its token is not empty (or it has no
// "user_info"), and its "update_time" reads as a date from 0 to 30 days
// before today (a date in the future counts as expired).
bool KeepCachedUserData(const nlohmann::ordered_json& cached, int newApiVersion, bool forced,
                        const boost::gregorian::date& today);

// "user_info"."token_id" of a user data text; empty when not JSON or missing.
std::string TokenIdOf(const std::string& userData);

// The text with the value of every "token_id" member replaced by "***", for
// the log lines that quote the service's answer.
std::string RedactTokens(const std::string& text);

// How a log line quotes the service's answer: its tokens hidden, cut to its
// first kAnswerLogBytes bytes (never inside a UTF-8 sequence) and then followed
// by "... (<length> bytes)" with the whole answer's length. An answer may be
// up to 1 MiB, and every attempt would put all of it into install.log.
constexpr size_t kAnswerLogBytes = 512;
std::string AnswerForLog(const std::string& answer);

}  // namespace lm
