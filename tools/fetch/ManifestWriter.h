// Builds download manifests for release engineers and tests: the payload's
// size, its mirror URLs and its MD5 digests (whole file, then one per 1 MiB
// segment), in the XML form the engine reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lm::tools {

// The mirror URL for one command-line argument:
//  - an argument that already ends with "/download/" + name is used as it is;
//  - otherwise trailing slashes are dropped and "/download/" + name appended
//    (or "/" + name when the argument already ends with "/download").
// Empty when the argument is not an http:// or https:// URL.
std::string MirrorUrl(const std::string& argument, const std::string& name);

// True for a relative mirror path the manifest and URLs can carry unchanged.
bool IsValidName(const std::string& name);

struct PayloadDigests {
    uint64_t size = 0;
    std::string whole;                  // upper-case hex
    std::vector<std::string> segments;  // one per 1 MiB segment
};

// Reads the payload once. False with a reason when it cannot be read or does
// not fit the manifest's signed 32-bit size.
bool DigestPayload(const std::wstring& path, PayloadDigests& out, std::string& error);

// The manifest text (XML declaration, `download` with `url` and `hash`).
// False with a reason for a bad name, no URL, more than ten URLs or a URL
// that is not acceptable.
bool BuildManifest(const PayloadDigests& payload, const std::string& name,
                   const std::vector<std::string>& baseUrls, std::string& xml, std::string& error);

}  // namespace lm::tools
