// DownloaderCurl's run: mirror selection and the output file (BeginDownload),
// the split into ranges and the start of the dispatcher and the transfers
// (InitDownload), what the transfers report back (received bytes, progress,
// mirror choices), and Stop.
#include <algorithm>
#include <utility>

#include "download/DownloaderCurl.h"
#include "download/Md5.h"
#include "download/MirrorProbe.h"
#include "download/MirrorRules.h"
#include "download/MirrorSelection.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace lm {

namespace {

// Progress callbacks go out at most this often (and for the first block): the
// caller shows a percentage, and a call per block cost more than the block.
constexpr uint32_t kProgressPeriodMs = 50;

// The first reason the record does not fit the engine (logged); NoError when it fits.
DownloadError ConfigProblem(const DownloadConfig& config) {
    if (config.size == 0) {
        WriteLog("Download_BeginDownload : file size 0.\n");
        return DownloadError::ConfigLoadFileSizeError;
    }
    const size_t pathLength = SavePathOf(config).size();
    if (pathLength > kMaxSavePathLength) {
        WriteLog("Download_BeginDownload : save path too long (%d characters).\n",
                 static_cast<int>(pathLength));
        return DownloadError::ConfigLoadError;
    }
    for (const UrlCfg& slot : config.urls) {
        if (slot.url.size() > kMaxUrlLength) {
            WriteLog("Download_BeginDownload : url too long (%d characters).\n",
                     static_cast<int>(slot.url.size()));
            return DownloadError::ConfigLoadUrlError;
        }
    }
    return DownloadError::NoError;
}

}  // namespace

HRESULT DownloaderCurl::BeginDownload(const DownloadConfig& config) {
    const DownloadError problem = ConfigProblem(config);
    if (problem != DownloadError::NoError) {
        error_ = static_cast<int32_t>(problem);
        status_ = static_cast<int32_t>(DownloadStatus::Failed);
        return E_INVALIDARG;
    }
    config_ = config;
    // Every comparison below is with the upper-case hex computed here.
    config_.wholeHash = DigestHexUpper(config.wholeHash);
    for (std::string& hash : config_.segmentHashes)
        hash = DigestHexUpper(std::move(hash));
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        fileHash_ = config_.wholeHash;
    }
    savePathWide_ = SavePathOf(config);
    run_.fileSize = config.size;
    run_.received = 0;

    ProbeContext context{CurrentProxy(), &run_.cancelled};
    switchedToCdn_ = false;
    NetworkMirrorProber prober(context);
    MirrorSelection selection;
    HRESULT checked = SelectMirrors(config_, prober, &selection);
    config_.threadsPerUrl = selection.threadsPerUrl;
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        allUrls_ = selection.all;
        usedUrls_ = selection.used;
        cdn_ = selection.cdn;
    }
    if (run_.cancelled)
        return E_ABORT;
    if (FAILED(checked)) {
        WriteLog("Error : BeginDownload (CheckDownload(siItem) != S_OK).\n");
        status_ = static_cast<int32_t>(DownloadStatus::Failed);
        error_ = static_cast<int32_t>(DownloadError::DownloadCheckUrlError);
        return E_FAIL;
    }

    CloseFile();
    bool opened = OpenFile(savePathWide_);
    WriteLog("Download_BeginDownload : OpenFile(%d), Mutex(%d), File(%s).\n", opened ? 1 : 0, 1,
             platform::WideToAnsi(savePathWide_).c_str());
    if (!opened) {
        // The controller waits for an end callback: a file that cannot be written ends the start.
        status_ = static_cast<int32_t>(DownloadStatus::Failed);
        error_ = static_cast<int32_t>(DownloadError::DownloadExeError);
        return E_FAIL;
    }
    return InitDownload();
}

HRESULT DownloaderCurl::InitDownload() {
    std::vector<UrlCfg> used = GetUsedUrlInfo();
    if (used.empty()) {
        error_ = static_cast<int32_t>(DownloadError::DownloadUrlCountError);
        return E_INVALIDARG;
    }
    const int32_t threads = EffectiveThreadsPerUrl(config_.threadsPerUrl);
    run_.plannedCount = static_cast<int32_t>(used.size()) * threads;
    run_.received = 0;

    // Stop sets the cancelled flag before it clears the downloading flag, so
    // checking after setting it cannot leave a stopped run marked as downloading.
    run_.downloading = true;
    if (run_.cancelled) {
        run_.downloading = false;
        return E_ABORT;
    }
    if (!dispatcher_.Start()) {
        WriteLog("Download_InitDownload : no dispatch thread.\n");
        run_.downloading = false;
        status_ = static_cast<int32_t>(DownloadStatus::Failed);
        return E_FAIL;
    }
    // Every range is in the table (as running) before the first transfer starts:
    // a transfer that ends before its siblings exist would otherwise take itself
    // for the last one and verify a half-written file (and start repairs).
    std::vector<TransferPtr> planned;
    const std::vector<RangePlan> plan =
        resumeNeeded_.empty() ? SplitRanges(run_.fileSize.load(), used.size(), threads)
                              : ResumeRanges(resumeNeeded_, run_.fileSize.load(), used.size(), threads);
    if (!resumeNeeded_.empty()) {
        // The kept segments count as received, so progress starts where the earlier run got to.
        uint64_t missing = 0;
        for (const RangePlan& range : plan)
            missing += range.end - range.start + 1;
        run_.received = run_.fileSize.load() - std::min(missing, run_.fileSize.load());
    }
    for (const RangePlan& range : plan)
        planned.push_back(PublishRange(used[range.urlIndex].url, range.start, range.end, {}));
    for (const TransferPtr& transfer : planned)
        BeginRange(transfer);
    WriteLog("Download_InitDownload : start download dispatch, thread(%d).\n",
             RangeTransfer::NextThreadSerial());
    return S_OK;
}

DownloaderCurl::TransferPtr DownloaderCurl::PublishRange(const std::string& url, uint64_t start, uint64_t end,
                                                         std::vector<std::string> excluded) {
    auto transfer =
        std::make_shared<RangeTransfer>(RangeTransfer::Wiring{*this, file_, config_.segmentHashes}, url,
                                        start, end, std::move(excluded), Now());
    table_.Publish(transfer);
    return transfer;
}

void DownloaderCurl::BeginRange(const TransferPtr& transfer) {
    transfer->Begin(CurrentProxy(), run_.fileSize.load());
}

void DownloaderCurl::BlockWritten(size_t written, uint64_t size) {
    uint64_t received = run_.received.load();
    uint64_t next;
    do {
        next = std::min(received + written, size);
    } while (!run_.received.compare_exchange_weak(received, next));
    if (!written)
        return;
    const uint32_t now = Now();
    uint32_t last = progressTick_.load();
    const bool due = !progressSent_.exchange(true) || next == size ||
                     (now - last >= kProgressPeriodMs && progressTick_.compare_exchange_strong(last, now));
    if (due)
        Notify(DownloadStatus::Progress, static_cast<uint32_t>(next), static_cast<uint32_t>(size));
}

bool DownloaderCurl::OpenFile(const std::wstring& savePath) {
    bool resume = !resumeNeeded_.empty();
    const bool opened = file_.Open(savePath, run_.fileSize.load(), &resume);
    if (!resume)
        resumeNeeded_.clear();
    return opened;
}

HRESULT DownloaderCurl::Stop() {
    run_.cancelled = true;
    run_.downloading = false;
    dispatcher_.Wake();
    CloseFile();
    table_.StopAll();
    run_.fileSize = 0;
    run_.received = 0;
    return S_OK;
}

void DownloaderCurl::RecordCdnSwitch(const std::string& abandonedUrl, int32_t reason) {
    switchedToCdn_ = true;
    std::lock_guard<std::mutex> guard(stateLock_);
    switchRecords_.push_back({ExtractHost(abandonedUrl), reason});
}

void DownloaderCurl::NoteChosenUrl(const std::string& url) {
    if (IsCdnUrl(url))
        switchedToCdn_ = true;
}

}  // namespace lm
