/*
 * Turns a payload file and a list of mirror arguments into manifest text. DigestPayload comes
 * first and reads the file; its PayloadDigests then feed BuildManifest, which checks the name,
 * expands each argument through MirrorUrl and writes the XML by hand. Failures come back as false
 * with a reason in `error`, and the result parameter is assigned only once the checks have passed.
 */
#include "ManifestWriter.h"

#include <cstdio>
#include <memory>

#include "download/DownloadTypes.h"
#include "download/Md5.h"
#include "system/Platform.h"

namespace lm::tools {
namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Values are written between double quotes, so an apostrophe can stay as it is. Going one
// character at a time keeps the ampersand of an entity just added from being escaped again.
std::string XmlAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string MirrorUrl(const std::string& argument, const std::string& name) {
    if (argument.rfind("http://", 0) != 0 && argument.rfind("https://", 0) != 0) {
        return {};
    }
    if (EndsWith(argument, "/download/" + name)) {
        return argument;
    }
    std::string base = argument;
    while (EndsWith(base, "/") && base.size() > std::string("https://").size()) {
        base.pop_back();
    }
    return EndsWith(base, "/download") ? base + "/" + name : base + "/download/" + name;
}

bool IsValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) {
        return false;
    }
    // As unsigned char, bytes from 0x80 up compare above the space and pass; as signed char they
    // would be negative and be refused with the control characters.
    for (unsigned char c : name) {
        if (c <= ' ' || c == 0x7F || c == '?' || c == '#' || c == '"' || c == '<' || c == '>' || c == '\\' ||
            c == '%') {
            return false;
        }
    }
    return true;
}

bool DigestPayload(const std::wstring& path, PayloadDigests& out, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(platform::OpenFile(path, "rb"), &std::fclose);
    if (!file) {
        error = "cannot open " + platform::WideToAnsi(path);
        return false;
    }
    PayloadDigests digests;
    Md5 whole;
    std::vector<uint8_t> block(kSegmentSize);
    while (true) {
        size_t got = 0;
        // fread may return less than asked, so the block is filled before hashing; otherwise a
        // short read would shift the later segment boundaries.
        while (got < block.size()) {
            size_t n = std::fread(block.data() + got, 1, block.size() - got, file.get());
            if (n == 0) {
                break;
            }
            got += n;
        }
        // fread returns 0 both at the end and on an error, so ferror has to be asked before a
        // short block is taken for the last one.
        if (std::ferror(file.get())) {
            error = "cannot read " + platform::WideToAnsi(path);
            return false;
        }
        // A file that is an exact multiple of the segment size ends here, without a digest for an
        // empty last segment; an empty file succeeds with no segments.
        if (got == 0) {
            break;
        }
        whole.Update(block.data(), got);
        digests.segments.push_back(Md5HexOfBuffer(block.data(), got));
        digests.size += got;
        // 2147483647 bytes still pass and one more fails; testing after each block ends the
        // reading early.
        if (digests.size > 0x7FFFFFFFull) {
            error = "the payload is 2 GiB or larger; the manifest size is a signed 32-bit number";
            return false;
        }
        if (got < block.size()) {
            break;
        }
    }
    digests.whole = Md5HexUpper(whole.Final());
    out = std::move(digests);
    return true;
}

bool BuildManifest(const PayloadDigests& payload, const std::string& name,
                   const std::vector<std::string>& baseUrls, std::string& xml, std::string& error) {
    if (!IsValidName(name)) {
        error =
            "bad name '" + name + "': a relative path without spaces, '..', '?', '#', '%', quotes or '\\'";
        return false;
    }
    if (baseUrls.empty() || baseUrls.size() > kUrlSlots) {
        error = "give 1 to " + std::to_string(kUrlSlots) + " mirror URLs (the engine reads ten at most)";
        return false;
    }
    std::vector<std::string> urls;
    for (const std::string& base : baseUrls) {
        std::string url = MirrorUrl(base, name);
        if (url.empty()) {
            error = "not an http:// or https:// URL: " + base;
            return false;
        }
        if (url.size() > kMaxUrlLength) {
            error = "URL longer than " + std::to_string(kMaxUrlLength) + " characters: " + url;
            return false;
        }
        urls.push_back(url);
    }
    xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml += "<download size=\"" + std::to_string(payload.size) + "\" name=\"" + XmlAttribute(name) +
           "\" version=\"1\">\n";
    xml += "\t<url size=\"" + std::to_string(urls.size()) + "\">\n";
    for (size_t i = 0; i < urls.size(); ++i) {
        xml += "\t\t<item_" + std::to_string(i) + " value=\"" + XmlAttribute(urls[i]) + "\"/>\n";
    }
    xml += "\t</url>\n";
    // Item 0 is the whole-file digest, so segment i sits at item i + 1: three segments give
    // size="4" and items 0 to 3.
    xml += "\t<hash size=\"" + std::to_string(payload.segments.size() + 1) + "\">\n";
    xml += "\t\t<item_0 value=\"" + payload.whole + "\"/>\n";
    for (size_t i = 0; i < payload.segments.size(); ++i) {
        xml += "\t\t<item_" + std::to_string(i + 1) + " value=\"" + payload.segments[i] + "\"/>\n";
    }
    xml += "\t</hash>\n</download>\n";
    return true;
}

}  // namespace lm::tools
