// Text rules about mirror URLs: which host a URL names, which URLs belong to the
// CDN mirror (kept in reserve and never pinged), what a load-probe answer means.
#pragma once

#include <string>
#include <vector>

namespace lm {

// Host between "https://" (or else "http://") and "/download/"; empty when
// either is missing or "/download/" comes first.
std::string ExtractHost(const std::string& url);

// Host of a plain "http://" URL before "/download/", for the dispatcher's log; empty otherwise.
std::string HttpHostForLog(const std::string& url);

// The substrings that mark a CDN URL: the three configured markers and "//dl.".
const std::vector<std::string>& CdnHostMarkers();
// True when the text contains any non-empty CDN marker.
bool IsCdnUrl(const std::string& text);
// The host recorded for the CDN mirror (contains a CDN marker itself).
std::string CdnDomainLabel();

// The text with every byte outside printable ASCII written as an escape
// (\n, \r, \t, \xNN) and backslashes doubled, for logging what a server sent.
std::string PrintableText(const std::string& text);

// A "/flag.php" body means "not full" when it has at least two characters and
// starts with "1" (so "1\n" is not full, a lone "1" is full).
bool IsNotFullFlagBody(const std::string& body);

}  // namespace lm
