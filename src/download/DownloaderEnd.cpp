// DownloaderCurl's end of a run: the completion check every transfer thread
// makes when it ends (the verdict is FileVerifier's), the dispatcher's end of a
// run it stopped, and the bans of mirrors that sent bad bytes, which can end a
// run too. Every end is decided under the process-wide end lock and claimed
// once (DeliverEnd).
#include <algorithm>
#include <mutex>
#include <optional>

#include "download/DownloaderCurl.h"
#include "download/MirrorRules.h"
#include "system/Log.h"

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
    for (const ItemView& view : table_.Snapshot()) {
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
    switch (verifier_.Check()) {
        case FileVerifier::Outcome::Passed:
            return HashOutcome::Passed;
        case FileVerifier::Outcome::Pending:
            return HashOutcome::Pending;
        case FileVerifier::Outcome::Failed:
            EndRunFailed(DownloadError::CheckHashError);
            return HashOutcome::RunEnded;
        case FileVerifier::Outcome::Unrepairable:
            break;
    }
    // No mirror took the repair because every one sent bad bytes: the hash error.
    EndRunFailed(EveryMirrorBanned() ? DownloadError::CheckHashError : DownloadError::RepairFailError);
    return HashOutcome::RunEnded;
}

void DownloaderCurl::RangeFoundNoMirror(const RangeTransfer& item) {
    WriteLog("Download_Dispatch : download error fail , ID(%d).\n", static_cast<int>(item.Id()));
    run_.downloading = false;
    const std::string host = HttpHostForLog(item.Url());
    if (!host.empty())
        WriteLog("Download_Dispatch link :(%s).\n", host.c_str());
    // The end (and its code) is DispatchEnded's: a ban still under way can
    // turn this into the hash error, and the end may have been claimed already.
    dispatchError_ = static_cast<int32_t>(verifier_.Repairing() ? DownloadError::RepairFailError
                                                                : DownloadError::DispatchFailError);
    failedCode_ = item.Result();
    std::lock_guard<std::mutex> guard(stateLock_);
    failedUrl_ = item.Url();
}

void DownloaderCurl::DispatchEnded() {
    if (run_.cancelled) {
        DeliverEnd(DownloadStatus::Failed, 0, 0);
        return;
    }
    // The run stopped without reaching the end (a range found no mirror): the
    // file decides, and the caller hears of it either way. Every other end of a
    // run is decided under this mutex too, so the check below is final. Writes
    // under way may still ban a mirror: they finish first (outside the lock,
    // which a ban takes).
    WaitForWritesInFlight();
    std::lock_guard<std::recursive_mutex> lock(EngineEndLock());
    if (endDelivered_.load())
        return;
    Verification verification;
    verification = verifier_.VerifyAtEnd();
    CloseFile();
    if (run_.cancelled) {
        DeliverEnd(DownloadStatus::Failed, 0, 0);  // Stop came during the check
        return;
    }
    if (verification.result == VerifyResult::Passed) {
        DeliverEnd(DownloadStatus::Finished, static_cast<uint32_t>(run_.received.load()),
                   static_cast<uint32_t>(run_.fileSize.load()));
        return;
    }
    WriteLog("Download_Dispatch : CheckHash download failed.\n");
    // Every mirror sent bad bytes: the file cannot verify, whichever thread noticed first.
    std::optional<DownloadError> error;
    if (EveryMirrorBanned()) {
        error = DownloadError::CheckHashError;
    } else if (dispatchError_.load() != static_cast<int32_t>(DownloadError::NoError)) {
        error = static_cast<DownloadError>(dispatchError_.load());
    }
    DeliverEnd(DownloadStatus::Failed, static_cast<uint32_t>(run_.received.load()),
               static_cast<uint32_t>(run_.fileSize.load()), error);
}

void DownloaderCurl::BanMirror(const std::string& url) {
    if (table_.Ban(url)) {
        WriteLog("Download : mirror (%s) sent a segment that fails its digest; it gets no more ranges.\n",
                 HttpHostForLog(url).c_str());
    }
    // Under the end lock: the dispatcher's end of a run (DispatchEnded) cannot
    // pass between the last ban and its verdict.
    std::lock_guard<std::recursive_mutex> lock(EngineEndLock());
    if (EveryMirrorBanned()) {
        WriteLog("Download : every mirror sent bad bytes.\n");
        EndRunFailed(DownloadError::CheckHashError);
        return;
    }
    RequestPass();
}

void DownloaderCurl::BlockSettled() {
    if (writesInFlight_.fetch_sub(1) == 1 && !run_.downloading.load()) {
        std::lock_guard<std::mutex> guard(inFlightLock_);
        writesSettled_.notify_all();
    }
}

void DownloaderCurl::WaitForWritesInFlight() {
    // The run is stopped (run_.downloading is off): a write that starts now lands
    // nothing, so only those already under way can still ban a mirror.
    std::unique_lock<std::mutex> lock(inFlightLock_);
    writesSettled_.wait(lock, [this] { return writesInFlight_.load() == 0; });
}

bool DownloaderCurl::EveryMirrorBanned() const {
    const std::vector<std::string> banned = table_.BannedUrls();
    if (banned.empty())
        return false;
    for (const UrlCfg& used : GetUsedUrlInfo()) {
        if (std::find(banned.begin(), banned.end(), used.url) == banned.end())
            return false;
    }
    return !CurrentCdn().valid;  // a banned reserve is not valid
}

}  // namespace lm
