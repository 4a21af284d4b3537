/*
 * Turns the JSON text of a farm into a FarmConfig and refuses the text as a whole when a field
 * breaks a rule. LoadFarmConfig reads the file and passes its text to ParseFarmConfig, which takes
 * the top-level fields and calls ParseMirror for each array element; both fetch values through
 * Get. A bad field is thrown from any depth and caught in ParseFarmConfig alone, so callers see a
 * bool and one error text. Server.cpp relies on the checks made here, such as a valid address and
 * sorted corruptions.
 */
#include "FarmConfig.h"

#include <algorithm>
#include <arpa/inet.h>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace lm::sim {
namespace {

using Json = nlohmann::json;

// Thrown inside this file only, turned into the error text at the border.
struct FieldError {
    std::string text;
};

// A missing key and an explicit null both give the fallback. A value the library cannot convert to
// T becomes a FieldError that names the field by `where` and key, e.g. "mirrors[2].port has the
// wrong type".
template <typename T>
T Get(const Json& obj, const char* key, T fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        return fallback;
    }
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        throw FieldError{where + "." + key + " has the wrong type"};
    }
}

MirrorConfig ParseMirror(const Json& m, size_t index) {
    const std::string where = "mirrors[" + std::to_string(index) + "]";
    if (!m.is_object()) {
        throw FieldError{where + " is not an object"};
    }
    MirrorConfig c;
    c.address = Get<std::string>(m, "address", "", where);
    in_addr probe{};
    // inet_pton takes dotted IPv4 text only, so host names fail here. Server::Listen converts the
    // same string again without looking at the result and depends on this check.
    if (c.address.empty() || inet_pton(AF_INET, c.address.c_str(), &probe) != 1) {
        throw FieldError{where + ".address must be an IPv4 address"};
    }
    c.port = Get<int>(m, "port", 80, where);
    // Listen narrows the port to 16 bits, so a value such as 65616 would silently become 80
    // without this check.
    if (c.port < 0 || c.port > 65535) {
        throw FieldError{where + ".port is out of range"};
    }
    c.flagBody = Get<std::string>(m, "flag_body", c.flagBody, where);
    c.refuse = Get<bool>(m, "refuse", false, where);
    c.blackHole = Get<bool>(m, "black_hole", false, where);
    c.sizeOffset = Get<int64_t>(m, "size_offset", 0, where);
    c.bandwidthBps = Get<int64_t>(m, "bandwidth_bps", 0, where);
    c.connectionBps = Get<int64_t>(m, "connection_bps", 0, where);
    c.firstByteDelayMs = Get<int64_t>(m, "first_byte_delay_ms", 0, where);
    c.stallAfterBytes = Get<int64_t>(m, "stall_after_bytes", -1, where);
    c.stallSeconds = Get<double>(m, "stall_seconds", 0.0, where);
    c.ignoreRange = Get<bool>(m, "ignore_range", false, where);
    // Server treats a negative value as no limit, so 0 is a real setting: the connection closes
    // after the headers, before any body byte.
    c.closeAfterBytes = Get<int64_t>(m, "close_after_bytes", -1, where);
    c.failStatus = Get<int>(m, "fail_status", 0, where);
    c.failAfterBytes = Get<int64_t>(m, "fail_after_bytes", 0, where);
    c.rangeShortBy = Get<int64_t>(m, "range_short_by", 0, where);
    c.rangeStartShift = Get<int64_t>(m, "range_start_shift", 0, where);
    c.rangeLongBy = Get<int64_t>(m, "range_long_by", 0, where);
    c.redirectTo = Get<std::string>(m, "redirect_to", "", where);
    c.contentShift = Get<int64_t>(m, "content_shift", 0, where);
    // stall_seconds and size_offset are left out on purpose: a negative stall lasts for good, and
    // a negative offset makes the mirror claim a shorter file.
    if (c.bandwidthBps < 0 || c.connectionBps < 0 || c.firstByteDelayMs < 0) {
        throw FieldError{where + ": rates and delays must not be negative"};
    }
    // MisshapeRange and SendRaw clamp only at the end of the file; a negative shift could move a
    // range or a read before offset 0.
    if (c.rangeShortBy < 0 || c.rangeStartShift < 0 || c.rangeLongBy < 0 || c.contentShift < 0) {
        throw FieldError{where + ": range faults must not be negative"};
    }
    // The value is copied unescaped into a Location header, where a line break would end that
    // header and start another.
    if (c.redirectTo.find_first_of("\r\n") != std::string::npos) {
        throw FieldError{where + ".redirect_to must be one line"};
    }
    if (c.failStatus != 0 && (c.failStatus < 100 || c.failStatus > 599)) {
        throw FieldError{where + ".fail_status must be an HTTP status"};
    }
    auto corrupt = m.find("corrupt");
    if (corrupt != m.end() && !corrupt->is_null()) {
        if (!corrupt->is_array()) {
            throw FieldError{where + ".corrupt must be an array"};
        }
        for (const Json& entry : *corrupt) {
            if (!entry.is_object()) {
                throw FieldError{where + ".corrupt entries must be objects"};
            }
            Corruption k;
            // The fallback of -1 fails the check below, which makes the offset mandatory although
            // Get itself accepts a missing key.
            k.offset = Get<int64_t>(entry, "offset", -1, where + ".corrupt");
            // Read as int so that 256 or -1 reaches the range check instead of wrapping in a
            // uint8_t. A mask of 0 is refused because XOR with 0 changes nothing; 255 turns 0x41
            // into 0xBE.
            int mask = Get<int>(entry, "xor", 255, where + ".corrupt");
            if (k.offset < 0 || mask < 1 || mask > 255) {
                throw FieldError{where + ".corrupt needs an offset >= 0 and an xor of 1..255"};
            }
            k.mask = static_cast<uint8_t>(mask);
            c.corrupt.push_back(k);
        }
        // SendRaw finds its first entry by binary search and then only walks forward, so it needs
        // ascending offsets.
        std::sort(c.corrupt.begin(), c.corrupt.end(),
                  [](const Corruption& a, const Corruption& b) { return a.offset < b.offset; });
    }
    return c;
}

}  // namespace

bool ParseFarmConfig(const std::string& text, FarmConfig& out, std::string& error) {
    try {
        Json root = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
        if (!root.is_object()) {
            throw FieldError{"the farm must be a JSON object"};
        }
        // Filled as a local and moved to `out` at the very end, so a failure halfway through the
        // mirrors leaves the caller's config as it was.
        FarmConfig farm;
        farm.file = Get<std::string>(root, "file", "", "farm");
        farm.name = Get<std::string>(root, "name", "", "farm");
        farm.maxSeconds = Get<double>(root, "max_seconds", 300.0, "farm");
        if (farm.file.empty() || farm.name.empty()) {
            throw FieldError{"farm.file and farm.name are required"};
        }
        if (!(farm.maxSeconds > 0)) {
            throw FieldError{"farm.max_seconds must be positive"};
        }
        auto mirrors = root.find("mirrors");
        if (mirrors == root.end() || !mirrors->is_array() || mirrors->empty()) {
            throw FieldError{"farm.mirrors must be a non-empty array"};
        }
        for (size_t i = 0; i < mirrors->size(); ++i) {
            farm.mirrors.push_back(ParseMirror((*mirrors)[i], i));
        }
        out = std::move(farm);
        return true;
    } catch (const FieldError& e) {
        error = e.text;
    } catch (const Json::exception& e) {
        error = std::string("bad JSON: ") + e.what();
    }
    return false;
}

bool LoadFarmConfig(const std::string& path, FarmConfig& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseFarmConfig(text.str(), out, error);
}

}  // namespace lm::sim
