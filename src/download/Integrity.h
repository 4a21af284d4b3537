// Verifying a downloaded file against the manifest's digests, and the
// bookkeeping that keeps repairs bounded. The whole-file digest decides the
// common case with one read; only on a mismatch is every 1 MiB segment digested
// to find the bad ones. A segment is re-fetched at most kMaxRepairRounds times,
// each time from a mirror that has not served it yet where one exists, so a
// segment that can never verify (lying mirrors, a wrong manifest) ends the run
// instead of looping.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "download/DownloadTypes.h"

namespace lm {

constexpr int32_t kMaxRepairRounds = 3;

enum class VerifyResult { Passed, Mismatch, Unreadable };

struct Verification {
    VerifyResult result = VerifyResult::Mismatch;
    bool missingFile = false;         // no file at the path
    bool countMismatch = false;       // the file has another number of segments than the manifest
    std::vector<size_t> badSegments;  // segments whose digest differs, in order
};

// Whole-file digest first; on a mismatch the segment digests. Passed also when
// every segment matches although the whole-file digest does not. The digests
// given may be hex of either case.
Verification VerifyFile(const std::wstring& path, const std::string& wholeHash,
                        const std::vector<std::string>& segmentHashes);

// Bytes of segment `index` of a file of `fileSize` bytes (inclusive end).
struct SegmentBounds {
    uint64_t start = 0;
    uint64_t end = 0;
};
SegmentBounds SegmentOf(size_t index, uint64_t fileSize);

// Repairs done so far, per segment.
class RepairLedger {
public:
    int32_t Rounds(size_t segment) const;
    bool Exhausted(size_t segment) const { return Rounds(segment) >= kMaxRepairRounds; }
    // URLs that served earlier repairs of the segment.
    const std::vector<std::string>& UrlsOf(size_t segment) const;
    void Record(size_t segment, const std::string& url);

private:
    std::map<size_t, std::vector<std::string>> rounds_;
};

}  // namespace lm
