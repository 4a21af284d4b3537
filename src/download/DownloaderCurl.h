// DownloaderCurl: the segmented multi-mirror engine behind IDownloader, and
// the front that owns and wires its parts. It reads the manifest, chooses the
// mirrors, splits the file into ranges, and decides the end of a run; the work
// is done by the parts, each in a file of its own with its own lock:
//   RangeTransfer   one range on one blocking libcurl transfer and thread;
//   RangeTable      every transfer by id, and the mirrors banned for bad bytes;
//   EngineFile      the output file, its write gate and the segment digests;
//   RangeDispatcher the thread that moves failed, stalled or crawling ranges
//                   and splits the largest when a transfer ends early, and the
//                   engine's clock;
//   FileVerifier    the check against the manifest's digests, and repairs.
// Decisions live in Dispatch/MirrorSelection/Integrity; the parts carry them out.
// The parts reach the engine only through their Host interfaces below.
//
// Lock order: the process-wide end lock (every completion check of every
// engine of the process), then the verifier's lock, then the leaves: the
// table's, the file's, the dispatcher's (wake, dead marks, thread), a
// transfer's thread lock, stateLock_ and the in-flight lock. No leaf is held
// while another is taken or while a part calls its host, and the status
// callback is never made under one. Blocks are written without the end lock,
// each at its own 64-bit position, under the file's lock only.
//
// Each transfer digests the whole segments it writes as it writes them: a
// segment that does not match the manifest bans the mirror that sent it (it
// gets no new range, its running ranges move) and the segment is fetched again
// elsewhere.
//
// The end of a run is claimed once (DeliverEnd): whoever claims it sets the
// final status and makes the one Failed or Finished callback, so the status
// and the callback always agree.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "download/Dispatch.h"
#include "download/IDownloader.h"
#include "download/RangeDispatcher.h"
#include "download/RangeTable.h"
#include "download/RangeTransfer.h"
#include "download/EngineFile.h"
#include "download/FileVerifier.h"
#include "download/RunFlags.h"
#include "download/XMLParse.h"
#include "system/Platform.h"

namespace lm {

class DownloaderCurl final : public IDownloader,
                             private RangeTransfer::Host,
                             private FileVerifier::Host,
                             private RangeDispatcher::Host {
public:
    DownloaderCurl();
    ~DownloaderCurl() override;
    DownloaderCurl(const DownloaderCurl&) = delete;
    DownloaderCurl& operator=(const DownloaderCurl&) = delete;

    using IDownloader::StartWithManifestFile;
    using IDownloader::StartWithManifestText;
    using IDownloader::StartWithManifestUrl;
    HRESULT StartWithManifestText(const char* text, size_t length, const std::wstring& savePath) override;
    HRESULT StartWithManifestUrl(const std::string& url, const std::wstring& savePath) override;
    HRESULT StartWithManifestFile(const std::wstring& manifestPath, const std::wstring& savePath) override;
    HRESULT BeginDownload(const DownloadConfig& config) override;
    HRESULT Stop() override;
    bool IsDownloading() const override { return run_.downloading.load(); }
    HRESULT SetCallback(StatusCallback callback) override;
    HRESULT GetDownloadInfo(DownloadInfo* info) override;
    DownloadStatus GetStatus() const override { return static_cast<DownloadStatus>(status_.load()); }
    void SetProxy(const ProxyConfig& proxy) override;
    bool IsSwitchedToCdn() const override { return switchedToCdn_.load(); }
    DownloadError GetErrorCode() const override { return static_cast<DownloadError>(error_.load()); }
    std::string GetErrorName() const override { return DownloadErrorName(error_.load()); }
    std::string GetFailedUrl() const override;
    std::string GetRepairUrl() const override;
    int32_t GetFailedTransferCode() const override { return failedCode_.load(); }
    std::vector<UrlCfg> GetAllUrlInfo() const override;
    std::vector<UrlCfg> GetUsedUrlInfo() const override;
    double GetCdnDownloadedKb() const override;
    std::vector<DomainDownloadSize> GetHostDownloadedKb() const override;
    std::vector<CdnSwitchRecord> GetCdnSwitchRecords() const override;
    std::string GetFileHash() const override;

    // Reads the manifest, recognises an already complete file, else BeginDownload.
    HRESULT LoadManifest(const std::shared_ptr<IXMLParse>& xml, const std::wstring& savePath);

private:
    using TransferPtr = RangeTable::TransferPtr;

    // Serialises the completion checks of every engine of the process.
    static std::recursive_mutex& EngineEndLock();

    // Run state (DownloaderCurl.cpp).
    void ResetRunState();
    bool ClaimRun();
    void FailStart();
    // Claims the end of the run: sets the status, clears the downloading flag and
    // makes the end callback. False (and nothing changed) when the end was claimed before.
    // `error`, when given, is recorded before the callback.
    bool DeliverEnd(DownloadStatus status, uint32_t value1, uint32_t value2,
                    std::optional<DownloadError> error = std::nullopt);
    void EndRunFailed(DownloadError error);
    void Notify(DownloadStatus status, uint32_t value1, uint32_t value2);
    void RunFromText(const std::string& text, const std::wstring& savePath);
    void RunFromUrl(const std::string& url, const std::wstring& savePath);
    bool FetchManifest(const std::string& url, const std::wstring& cfgPath);
    // Copies taken under stateLock_.
    ProxyConfig CurrentProxy() const;

    // The run's start (DownloaderRun.cpp).
    HRESULT InitDownload();
    bool OpenFile(const std::wstring& savePath);
    void CloseFile() { file_.Close(); }

    // What the parts ask of the engine. Each is called with no lock of the
    // calling part held, except that the verifier calls the shared queries,
    // PublishRange and BeginRange under its own lock: these take only leaf
    // locks (stateLock_, the table's) and never end the run.
    //
    // Shared by the dispatcher and the verifier.
    CdnReserve CurrentCdn() const override;
    // A running transfer of start..end on `url`, published in the table (so no
    // completion check takes its range for finished) but not begun yet.
    TransferPtr PublishRange(const std::string& url, uint64_t start, uint64_t end,
                             std::vector<std::string> excluded) override;
    void BeginRange(const TransferPtr& transfer) override;
    void RecordCdnSwitch(const std::string& abandonedUrl, int32_t reason) override;
    void NoteChosenUrl(const std::string& url) override;
    // RangeTransfer::Host.
    uint32_t Now() override { return dispatcher_.Now(); }
    bool RunCancelled() const override { return run_.cancelled.load(); }
    void BlockWritten(size_t written, uint64_t fileSize) override;
    // Counts a block from its write to its digest's verdict (see writesInFlight_).
    void BlockStarted() override { writesInFlight_.fetch_add(1); }
    void BlockSettled() override;
    // The mirror sent a bad segment: no new ranges, its running ranges stop
    // writing and move; when no mirror is left, the run ends with the hash error.
    void BanMirror(const std::string& url) override;
    void RangeEnded(const RangeTransfer& transfer) override { CheckFinish(&transfer); }
    void RequestPass() override { dispatcher_.RequestPass(); }
    // RangeDispatcher::Host.
    void RangeFoundNoMirror(const RangeTransfer& transfer) override;
    // The run stopped without reaching the end (a range found no mirror, or
    // Stop): the file decides, and the caller hears of it either way.
    void DispatchEnded() override;
    // FileVerifier::Host.
    std::vector<ItemView> MeasuredViews() override { return dispatcher_.MeasuredViews(); }
    std::vector<std::string> DeadUrls(const std::vector<ItemView>& views) const override {
        return dispatcher_.DeadUrls(views);
    }

    // The end of a run (DownloaderEnd.cpp).
    void CheckFinish(const RangeTransfer* transfer);
    // Pending: repair transfers (or a move by the dispatcher) will bring another check.
    enum class HashOutcome { Passed, Pending, RunEnded };
    HashOutcome CheckHash();
    // After the run stopped: waits until no block is between its write and its verdict.
    void WaitForWritesInFlight();
    // Every mirror in use, and the CDN reserve, sent bad bytes.
    bool EveryMirrorBanned() const;

    // Flags and counters of the run (RunFlags: those the parts read too).
    RunFlags run_;
    std::atomic<bool> runClaimed_{false};
    std::atomic<bool> switchedToCdn_{false};
    std::atomic<bool> endDelivered_{false};
    std::atomic<int32_t> status_{static_cast<int32_t>(DownloadStatus::Idle)};
    std::atomic<int32_t> error_{static_cast<int32_t>(DownloadError::NoError)};
    std::atomic<int32_t> failedCode_{0};
    // The code the dispatcher gives a run it stopped (a range found no mirror);
    // DispatchEnded delivers it unless every mirror sent bad bytes.
    std::atomic<int32_t> dispatchError_{0};
    // Blocks between their write and their digest's verdict; with run_.downloading
    // off and this at 0, no further ban can come.
    std::atomic<int32_t> writesInFlight_{0};
    // The segments a resumed download still needs (empty: a fresh download);
    // set before BeginDownload on the starting thread, read by it only.
    std::vector<bool> resumeNeeded_;

    // Written by the start thread before any transfer exists; read-only afterwards.
    DownloadConfig config_;
    std::wstring savePathWide_;

    // Texts and records read by getters while the run goes on.
    mutable std::mutex stateLock_;
    std::string failedUrl_;
    std::vector<CdnSwitchRecord> switchRecords_;
    std::vector<UrlCfg> allUrls_;
    std::string fileHash_;  // the manifest's whole-file MD5; under stateLock_
    std::vector<UrlCfg> usedUrls_;
    UrlCfg cdn_;
    ProxyConfig proxy_;
    std::shared_ptr<const StatusCallback> callback_;

    // The range transfers and the mirrors banned for bad bytes.
    RangeTable table_;

    // Output file with its lock and its segment digests.
    EngineFile file_{run_};
    std::atomic<uint32_t> progressTick_{0};  // when the last Progress callback went out
    std::atomic<bool> progressSent_{false};

    // The thread that reads the manifest and starts the run (Start* calls).
    std::mutex threadLock_;
    std::thread startThread_;
    // WaitForWritesInFlight's wait.
    std::mutex inFlightLock_;
    std::condition_variable writesSettled_;  // writesInFlight_ came to 0 after the run stopped

    // The parts that run threads, after everything they point to.
    // The dispatcher's thread, its passes and the engine's clock.
    RangeDispatcher dispatcher_{*this, run_, table_, file_};

    // The check at the end of a run and its repairs (its lock serialises CheckHash
    // whatever the end lock's state).
    FileVerifier verifier_{*this, file_, table_, config_, savePathWide_};
};

}  // namespace lm
