/*
 * Checks a file on disk against expected MD5s and keeps, per segment, the list of URLs that
 * repairs were recorded for. The result starts as Mismatch, so the early returns for a missing
 * file or a wrong segment count fail the check with only their flag set.
 */
#include "download/Integrity.h"

#include "download/Md5.h"
#include "system/JFile.h"
#include "system/Platform.h"

namespace lm {

Verification VerifyFile(const std::wstring& path, const std::string& wholeHash,
                        const std::vector<std::string>& segmentHashes) {
    Verification verification;
    if (!platform::PathExists(path)) {
        verification.missingFile = true;
        return verification;
    }
    JFile file;
    if (!file.Open(path, JFile::kRead | JFile::kBinary)) {
        verification.result = VerifyResult::Unreadable;
        return verification;
    }
    std::string whole;
    if (!Md5HexOfStream(file.Stream(), &whole)) {
        verification.result = VerifyResult::Unreadable;
        return verification;
    }
    if (whole == DigestHexUpper(wholeHash)) {
        verification.result = VerifyResult::Passed;
        return verification;
    }
    std::vector<std::string> list;
    // Md5ListOfStream rewinds by itself, so the same open file can be read a second time.
    if (!Md5ListOfStream(file.Stream(), kSegmentSize, &list)) {
        verification.result = VerifyResult::Unreadable;
        return verification;
    }
    file.Close();
    // Equal counts are needed before the loop below may index both lists with i.
    if (list.size() != segmentHashes.size()) {
        verification.countMismatch = true;
        return verification;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] != DigestHexUpper(segmentHashes[i]))
            verification.badSegments.push_back(i);
    }
    verification.result = verification.badSegments.empty() ? VerifyResult::Passed : VerifyResult::Mismatch;
    return verification;
}

// With 1 MiB segments, index 2 of a 2621440-byte file starts at 2097152, and its end is cut from
// 3145727 to 2621439.
SegmentBounds SegmentOf(size_t index, uint64_t fileSize) {
    SegmentBounds bounds;
    bounds.start = index * kSegmentSize;
    bounds.end = bounds.start + kSegmentSize - 1;
    if (fileSize > 0 && bounds.end > fileSize - 1)
        bounds.end = fileSize - 1;
    return bounds;
}

int32_t RepairLedger::Rounds(size_t segment) const {
    auto found = rounds_.find(segment);
    return found == rounds_.end() ? 0 : static_cast<int32_t>(found->second.size());
}

const std::vector<std::string>& RepairLedger::UrlsOf(size_t segment) const {
    // Static, so the reference returned for an unrecorded segment stays valid.
    static const std::vector<std::string> none;
    auto found = rounds_.find(segment);
    return found == rounds_.end() ? none : found->second;
}

// A repeated URL is kept, since the list's length is the round count.
void RepairLedger::Record(size_t segment, const std::string& url) {
    rounds_[segment].push_back(url);
}

}  // namespace lm
