#include "download/FileVerifier.h"

#include "download/Md5.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace lm {

FileVerifier::Outcome FileVerifier::Check() {
    std::lock_guard<std::mutex> verify(verifyLock_);
    file_.Flush();
    const Verification verification = VerifyNow();
    if (verification.result == VerifyResult::Passed)
        return Outcome::Passed;
    if (verification.result == VerifyResult::Unreadable) {
        // Never report an unverified file as finished.
        WriteLog("Download_CheckHash : the file cannot be read.\n");
        return Outcome::Failed;
    }
    if (verification.missingFile || verification.countMismatch) {
        WriteLog("Download_CheckHash : %s.\n", verification.missingFile
                                                   ? "the file is missing"
                                                   : "segment count differs from the manifest");
        return Outcome::Failed;
    }
    for (size_t segment : verification.badSegments) {
        if (ledger_.Exhausted(segment)) {
            WriteLog("Download_CheckHash : segment %d still bad after %d repairs.\n",
                     static_cast<int>(segment), static_cast<int>(ledger_.Rounds(segment)));
            return Outcome::Failed;
        }
    }
    int started = 0;
    for (size_t segment : verification.badSegments) {
        const SegmentBounds bounds = SegmentOf(segment, config_.size);
        if (RepairData(segment, bounds.start, bounds.end)) {
            repairing_ = true;
            ++started;
        }
    }
    if (started == 0) {
        // A failed range is the dispatcher's: it moves it (and this check runs
        // again when that transfer ends) or ends the run with its own verdict.
        for (const ItemView& view : table_.Snapshot()) {
            if (view.state == E_Status_Fail && view.current < view.end + 1)
                return Outcome::Pending;
        }
        return Outcome::Unrepairable;
    }
    return Outcome::Pending;
}

Verification FileVerifier::VerifyAtEnd() {
    std::lock_guard<std::mutex> verify(verifyLock_);
    file_.Flush();
    return VerifyNow();
}

Verification FileVerifier::VerifyNow() {
    const auto [known, count] = file_.KnownDigests();
    WriteLog("Download_CheckHash : %d of %d segments digested ahead.\n", static_cast<int>(known),
             static_cast<int>(count));
    // The digests taken ahead speak only for the file they were taken of: a
    // regular file of the run's size at its path. Deleted, cut short or
    // replaced by a folder, the path itself is checked (and fails).
    uint64_t onDisk = 0;
    const bool fileThere = platform::FileSize(path_, &onDisk) && onDisk == config_.size;
    std::vector<std::string> segments;
    if (count != config_.segmentHashes.size() || !fileThere || !file_.AllDigests(path_, &segments))
        return VerifyFile(path_, config_.wholeHash, config_.segmentHashes);
    Verification verification;
    verification.result = VerifyResult::Passed;
    if (segments == config_.segmentHashes)
        return verification;
    // A segment differs: the whole-file digest still decides first.
    Md5Digest whole;
    if (!Md5OfFile(path_, &whole)) {
        verification.result = VerifyResult::Unreadable;
        return verification;
    }
    if (Md5HexUpper(whole) == config_.wholeHash)
        return verification;
    verification.result = VerifyResult::Mismatch;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i] != config_.segmentHashes[i])
            verification.badSegments.push_back(i);
    }
    return verification;
}

bool FileVerifier::RepairData(size_t segment, uint64_t start, uint64_t end) {
    const std::vector<ItemView> views = host_.MeasuredViews();
    // The latest transfer over the whole segment is the one whose bytes are
    // there now (earlier ones were moved, split or repaired over).
    const ItemView* containing = nullptr;
    for (const ItemView& view : views) {
        if (view.start <= start && view.end >= end)
            containing = &view;
    }
    const std::string avoided = containing ? containing->url : std::string();
    std::vector<std::string> avoid;
    if (containing)
        avoid.push_back(avoided);
    // Each round goes to a live mirror that has not served this segment yet, where one exists.
    const std::vector<std::string>& earlier = ledger_.UrlsOf(segment);
    avoid.insert(avoid.end(), earlier.begin(), earlier.end());
    const std::vector<std::string> dead = host_.DeadUrls(views);
    auto avoiding = [&dead](std::vector<std::string> list) {
        list.insert(list.end(), dead.begin(), dead.end());
        return list;
    };
    std::string url = BestUrl(views, avoiding(avoid));
    if (url.empty() && !earlier.empty()) {
        // Every mirror has had its turn: at least not the one that served it last.
        url = BestUrl(views, avoiding({earlier.back()}));
    }
    const CdnReserve cdn = host_.CurrentCdn();
    if (url.empty() && !cdn.valid) {
        // No reserve either: a dead mirror is still better than giving up the
        // segment, but never one that sent bad bytes.
        const std::vector<std::string> banned = table_.BannedUrls();
        avoid.insert(avoid.end(), banned.begin(), banned.end());
        url = BestUrl(views, avoid);
        if (url.empty())
            url = BestUrl(views, banned);  // even the one that served it: the rounds are bounded
    }
    if (!url.empty()) {
        host_.NoteChosenUrl(url);
    } else if (cdn.valid) {
        url = cdn.url;
        host_.RecordCdnSwitch(avoided, 0);
    } else {
        WriteLog("Download_RepairData : GetBestURL error, start(%d), end(%d).\n", static_cast<int>(start),
                 static_cast<int>(end));
        SetRepairUrl(std::string());
        return false;
    }
    SetRepairUrl(url);
    ledger_.Record(segment, url);
    RangeTable::TransferPtr item = host_.PublishRange(url, start, end, {});
    WriteLog("Download_RepairData : GetBestURL Info, start(%d), end(%d), ID(%d).\n", static_cast<int>(start),
             static_cast<int>(end), static_cast<int>(item->Id()));
    host_.BeginRange(item);
    return true;
}

std::string FileVerifier::RepairUrl() const {
    std::lock_guard<std::mutex> guard(urlLock_);
    return repairUrl_;
}

void FileVerifier::SetRepairUrl(const std::string& url) {
    std::lock_guard<std::mutex> guard(urlLock_);
    repairUrl_ = url;
}

void FileVerifier::Reset() {
    repairing_ = false;
    SetRepairUrl(std::string());
}

}  // namespace lm
