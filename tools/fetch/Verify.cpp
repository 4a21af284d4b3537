/*
 * Recomputes a file's digests and compares them with the hash list parsed from the manifest text.
 * The expected digests are collected first, so an unreadable list fails before the file is opened;
 * DigestPayload then supplies the actual ones or, on failure, the reason.
 */
#include "Verify.h"

#include <vector>

#include "ManifestWriter.h"
#include "download/XMLParse.h"

namespace lm::tools {

bool VerifyAgainstManifest(const std::string& manifestText, const std::wstring& file, std::string& reason) {
    std::shared_ptr<IXMLParse> xml;
    int32_t count = 0;
    if (CreateXMLParse(&xml) != S_OK || !xml->ParseText(manifestText.c_str(), manifestText.size()) ||
        !xml->ReadInt("download.hash.size", &count) || count < 1) {
        reason = "the manifest has no readable hash list";
        return false;
    }
    std::vector<std::string> expected;
    for (int32_t i = 0; i < count; ++i) {
        std::string value;
        if (!xml->ReadString("download.hash.item_" + std::to_string(i) + ".value", &value)) {
            reason = "the manifest lacks hash item " + std::to_string(i);
            return false;
        }
        expected.push_back(value);
    }
    PayloadDigests actual;
    if (!DigestPayload(file, actual, reason)) {
        return false;
    }
    // A whole-file match settles it, without looking at the segment digests.
    if (actual.whole == expected[0]) {
        return true;
    }
    // Equal counts keep expected[i + 1] in range below; three segments need four items, as item 0
    // is the whole file.
    if (actual.segments.size() + 1 != expected.size()) {
        reason = "the file has " + std::to_string(actual.segments.size()) + " segments, the manifest " +
                 std::to_string(expected.size() - 1);
        return false;
    }
    for (size_t i = 0; i < actual.segments.size(); ++i) {
        if (actual.segments[i] != expected[i + 1]) {
            reason = "segment " + std::to_string(i) + " does not match its digest";
            return false;
        }
    }
    return true;
}

}  // namespace lm::tools
