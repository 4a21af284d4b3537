// DownloaderCurl's end of a run: the completion check every transfer thread
// makes when it ends, the verification against the manifest's digests and the
// repair transfers for bad segments (bounded per segment, see Integrity.h).
#include "download/DownloaderCurl.h"
#include "download/Md5.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace lm {

void DownloaderCurl::CheckFinish(const RangeTransfer* item) {
    WriteLog("Download_CheckFinish.\n");
    std::lock_guard<std::recursive_mutex> lock(EngineEndLock());
    if (item)
        Notify(DownloadStatus::ItemFinished, static_cast<uint32_t>(item->Id()),
               static_cast<uint32_t>(item->State()));
    const int32_t active = table_.FirstActive();
    if (active >= 0) {
        WriteLog("Download_CheckFinish : continue. now wait (%d).\n", static_cast<int>(active));
        return;
    }
    if (!run_.downloading)
        return;
    // A range that failed part-way belongs to the dispatcher: it moves the rest
    // (and this check runs again when that transfer ends) or ends the run.
    // Verifying now would start repairs for bytes the move fetches anyway and
    // spend the segments' bounded repair rounds on a transport failure.
    for (const ItemView& view : Snapshot()) {
        if (view.state == E_Status_Fail && view.current < view.end + 1) {
            WriteLog("Download_CheckFinish : range of (%d) waits for the dispatcher.\n",
                     static_cast<int>(view.id));
            return;
        }
    }
    if (CheckHash() != HashOutcome::Passed)
        return;  // repairs call back here when they end, or the run ended
    const uint32_t received = static_cast<uint32_t>(run_.received.load());
    const uint32_t size = static_cast<uint32_t>(run_.fileSize.load());
    if (run_.cancelled)
        return;  // Stop came during the check: its end (Failed) is the run's
    WriteLog("Download_CheckFinish : Finish download.\n");
    CloseFile();
    DeliverEnd(DownloadStatus::Finished, received, size);
}

DownloaderCurl::HashOutcome DownloaderCurl::CheckHash() {
    WriteLog("Download_CheckHash : start.\n");
    std::lock_guard<std::mutex> verify(verifyLock_);
    file_.Flush();
    const Verification verification = VerifyNow();
    if (verification.result == VerifyResult::Passed)
        return HashOutcome::Passed;
    if (verification.result == VerifyResult::Unreadable) {
        // Never report an unverified file as finished.
        WriteLog("Download_CheckHash : the file cannot be read.\n");
        EndRunFailed(DownloadError::CheckHashError);
        return HashOutcome::RunEnded;
    }
    if (verification.missingFile || verification.countMismatch) {
        WriteLog("Download_CheckHash : %s.\n", verification.missingFile
                                                   ? "the file is missing"
                                                   : "segment count differs from the manifest");
        EndRunFailed(DownloadError::CheckHashError);
        return HashOutcome::RunEnded;
    }
    for (size_t segment : verification.badSegments) {
        if (ledger_.Exhausted(segment)) {
            WriteLog("Download_CheckHash : segment %d still bad after %d repairs.\n",
                     static_cast<int>(segment), static_cast<int>(ledger_.Rounds(segment)));
            EndRunFailed(DownloadError::CheckHashError);
            return HashOutcome::RunEnded;
        }
    }
    int started = 0;
    for (size_t segment : verification.badSegments) {
        const SegmentBounds bounds = SegmentOf(segment, config_.size);
        if (SUCCEEDED(RepairData(segment, bounds.start, bounds.end))) {
            repairing_ = true;
            ++started;
        }
    }
    if (started == 0) {
        // A failed range is the dispatcher's: it moves it (and this check runs
        // again when that transfer ends) or ends the run with its own verdict.
        for (const ItemView& view : Snapshot()) {
            if (view.state == E_Status_Fail && view.current < view.end + 1)
                return HashOutcome::Pending;
        }
        // No mirror took the repair because every one sent bad bytes: the hash error.
        EndRunFailed(EveryMirrorBanned() ? DownloadError::CheckHashError : DownloadError::RepairFailError);
        return HashOutcome::RunEnded;
    }
    return HashOutcome::Pending;
}

Verification DownloaderCurl::VerifyNow() {
    const auto [known, count] = file_.KnownDigests();
    WriteLog("Download_CheckHash : %d of %d segments digested ahead.\n", static_cast<int>(known),
             static_cast<int>(count));
    std::vector<std::string> segments;
    if (count != config_.segmentHashes.size() || !platform::PathExists(savePathWide_) ||
        !file_.AllDigests(savePathWide_, &segments))
        return VerifyFile(savePathWide_, config_.wholeHash, config_.segmentHashes);
    Verification verification;
    verification.result = VerifyResult::Passed;
    if (segments == config_.segmentHashes)
        return verification;
    // A segment differs: the whole-file digest still decides first.
    Md5Digest whole;
    if (!Md5OfFile(savePathWide_, &whole)) {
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

HRESULT DownloaderCurl::RepairData(size_t segment, uint64_t start, uint64_t end) {
    std::vector<ItemView> views = Snapshot();
    speeds_.Apply(&views, Now());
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
    const std::vector<std::string> dead = CurrentDeadUrls(views);
    auto avoiding = [&dead](std::vector<std::string> list) {
        list.insert(list.end(), dead.begin(), dead.end());
        return list;
    };
    std::string url = BestUrl(views, avoiding(avoid));
    if (url.empty() && !earlier.empty()) {
        // Every mirror has had its turn: at least not the one that served it last.
        url = BestUrl(views, avoiding({earlier.back()}));
    }
    const CdnReserve cdn = CurrentCdn();
    if (url.empty() && !cdn.valid) {
        // No reserve either: a dead mirror is still better than giving up the
        // segment, but never one that sent bad bytes.
        const std::vector<std::string> banned = BannedUrls();
        avoid.insert(avoid.end(), banned.begin(), banned.end());
        url = BestUrl(views, avoid);
        if (url.empty())
            url = BestUrl(views, banned);  // even the one that served it: the rounds are bounded
    }
    if (!url.empty()) {
        NoteChosenUrl(url);
    } else if (cdn.valid) {
        url = cdn.url;
        RecordCdnSwitch(avoided, 0);
    } else {
        WriteLog("Download_RepairData : GetBestURL error, start(%d), end(%d).\n", static_cast<int>(start),
                 static_cast<int>(end));
        std::lock_guard<std::mutex> guard(stateLock_);
        repairUrl_.clear();
        return E_INVALIDARG;
    }
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        repairUrl_ = url;
    }
    ledger_.Record(segment, url);
    ItemPtr item = NewItem(url, start, end);
    WriteLog("Download_RepairData : GetBestURL Info, start(%d), end(%d), ID(%d).\n", static_cast<int>(start),
             static_cast<int>(end), static_cast<int>(item->Id()));
    BeginDownloadItem(item);
    return S_OK;
}

}  // namespace lm
