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

}  // namespace lm
