// DownloaderCurl's transfers: mirror selection and the output file
// (BeginDownload), the split into ranges (InitDownload), one libcurl transfer
// per range on its own thread, the write and progress callbacks, the dispatcher
// and Stop.
#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <exception>
#include <utility>

#include "download/CurlSupport.h"
#include "download/DownloaderCurl.h"
#include "download/Md5.h"
#include "download/MirrorProbe.h"
#include "download/MirrorRules.h"
#include "download/MirrorSelection.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace lm {

namespace {

constexpr uint32_t kThreadJoinWaitMs = 30000;
// Progress callbacks go out at most this often (and for the first block): the
// caller shows a percentage, and a call per block cost more than the block.
constexpr uint32_t kProgressPeriodMs = 50;

std::atomic<int32_t> g_threadSerial{0};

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
    try {
        std::lock_guard<std::mutex> guard(threadLock_);
        dispatchThread_ = std::thread(&DownloaderCurl::Dispatch, this);
    } catch (const std::exception&) {
        WriteLog("Download_InitDownload : no dispatch thread.\n");
        run_.downloading = false;
        status_ = static_cast<int32_t>(DownloadStatus::Failed);
        return E_FAIL;
    }
    // Every range is in the table (as running) before the first transfer starts:
    // a transfer that ends before its siblings exist would otherwise take itself
    // for the last one and verify a half-written file (and start repairs).
    std::vector<ItemPtr> planned;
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
        planned.push_back(NewItem(used[range.urlIndex].url, range.start, range.end));
    for (const ItemPtr& item : planned)
        BeginDownloadItem(item);
    WriteLog("Download_InitDownload : start download dispatch, thread(%d).\n",
             static_cast<int>(++g_threadSerial));
    return S_OK;
}

DownloaderCurl::ItemPtr DownloaderCurl::NewItem(const std::string& url, uint64_t start, uint64_t end,
                                                std::vector<std::string> excluded) {
    auto item = std::make_shared<Item>();
    item->url = url;
    item->excluded = std::move(excluded);
    item->start = start;
    item->current = start;
    item->end = end;
    const uint32_t now = Now();
    item->startTick = now;
    item->lastDataTick = now;
    item->requestEnd = end;
    item->active = true;
    item->owner = this;
    std::lock_guard<std::mutex> guard(tableLock_);
    item->banned = banned_.count(url) != 0;
    item->id = static_cast<int32_t>(items_.size());
    items_[item->id] = item;
    return item;
}

HRESULT DownloaderCurl::BeginDownloadItem(const ItemPtr& item) {
    const ProxyConfig proxy = CurrentProxy();
    CurlEasy curl = NewCurlEasy();
    if (CURL* handle = curl.get()) {
        curl_easy_setopt(handle, CURLOPT_URL, item->url.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DownloaderCurl::WriteCallback);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, item.get());
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &DownloaderCurl::ProgressCallback);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, item.get());
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 5L);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, 20000L);
        curl_easy_setopt(handle, CURLOPT_USERAGENT, "Downloader");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        LimitRedirects(handle);
        // The answer's status and Content-Range, so bytes are never written at a
        // place the answer does not claim for them.
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &DownloaderCurl::HeaderCallback);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, item.get());
        // NB: an error answer (404, 5xx) must fail the transfer so the dispatcher
        // moves the range; taken as success, its range would stay unwritten (or hold
        // the error page) and only the bounded repairs could save the run.
        curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kCurlBufferSize);
        const uint64_t end = item->end.load();
        if (end <= UINT32_MAX && end <= run_.fileSize.load()) {
            char range[64];
            std::snprintf(range, sizeof(range), "%lld-%lld", static_cast<long long>(item->start.load()),
                          static_cast<long long>(end));
            curl_easy_setopt(handle, CURLOPT_RANGE, range);
            curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
            item->rangeAsked = true;
        }
        ApplyProxy(handle, proxy, item->url);
    }
    const int serial = ++g_threadSerial;
    try {
        std::lock_guard<std::mutex> guard(tableLock_);
        item->thread = std::thread(&DownloaderCurl::Internal, this, item, curl.get());
        curl.release();  // the thread owns the handle now
    } catch (const std::exception&) {
        WriteLog("Download_BeginDownloadItem : id(%d) no thread.\n", static_cast<int>(item->id));
        item->result = CURLE_FAILED_INIT;
        item->state = E_Status_Fail;  // the dispatcher moves the range
        item->active = false;
        item->threadDone = true;
        return S_OK;
    }
    WriteLog("Download_BeginDownloadItem : id(%d) thread(%d).\n", static_cast<int>(item->id), serial);
    return S_OK;
}

void DownloaderCurl::Internal(ItemPtr item, CURL* transfer) {
    CURLcode result = CURLE_FAILED_INIT;
    if (transfer) {
        result = curl_easy_perform(transfer);
    } else {
        WriteLog("Download_Internal Error : pItem curl == NULL.\n");
    }
    item->endTick = Now();
    // An answer placed elsewhere than asked, or one that ended before its range
    // did, is a failed transfer: the dispatcher moves the rest of the range
    // rather than leaving a hole for the bounded repairs.
    if (item->misplaced) {
        WriteLog("Download_Internal : ID(%d) answer starts at %lld, not at %lld.\n",
                 static_cast<int>(item->id), static_cast<long long>(item->answerStart),
                 static_cast<long long>(item->start.load()));
        result = CURLE_RANGE_ERROR;
    } else if (result == CURLE_OK && item->current.load() < item->end.load() + 1) {
        WriteLog("Download_Internal : ID(%d) answer ended at %lld, range ends at %lld.\n",
                 static_cast<int>(item->id), static_cast<long long>(item->current.load()),
                 static_cast<long long>(item->end.load()));
        result = CURLE_PARTIAL_FILE;
    }
    item->result = result;
    // A range cut below what it asked for that is complete stopped itself
    // where the dispatcher would have stopped it (and its mirror still counts
    // for new work at its speed).
    const bool cutAndDone = result != CURLE_OK && !item->misplaced && !item->banned.load() &&
                            item->end.load() < item->requestEnd &&
                            item->current.load() >= item->end.load() + 1;
    int32_t expected = E_Status_Runing;
    item->state.compare_exchange_strong(expected, result == CURLE_OK ? E_Status_Succeed
                                                  : cutAndDone       ? E_Status_StopByDispatch
                                                                     : E_Status_Fail);
    if (transfer)
        curl_easy_cleanup(transfer);
    item->active = false;
    CheckFinish(item.get());
    if (result != CURLE_OK && item->state.load() != E_Status_StopByDispatch) {
        WriteLog("Download_Internal ERROR ID(%d), Result(%d).\n", static_cast<int>(item->id),
                 static_cast<int>(result));
    } else {
        WriteLog("Download_Internal Finish (%d).\n", static_cast<int>(item->id));
    }
    RequestPass();  // a failed range moves, an idle mirror gets a split, at once
    std::lock_guard<std::mutex> guard(wakeLock_);
    item->threadDone = true;
    threadEnded_.notify_all();
}

size_t DownloaderCurl::WriteCallback(char* data, size_t size, size_t count, void* item) {
    auto* owned = static_cast<Item*>(item);
    if (!owned)
        return 0;
    return owned->owner->OnWrite(owned, data, size * count);
}

size_t DownloaderCurl::HeaderCallback(char* data, size_t size, size_t count, void* item) {
    if (item)
        OnHeader(static_cast<Item*>(item), data, size * count);
    return size * count;
}

void DownloaderCurl::OnHeader(Item* item, const char* line, size_t length) {
    const std::string text(line, length);
    int status = 0;
    if (std::sscanf(text.c_str(), "HTTP/%*s %d", &status) == 1) {
        // A new answer (after a redirect, or a 100 Continue). Only a 206 carries
        // a part; any other answer carries the file from its first byte.
        item->answerStatus = status;
        item->answerStart = status == 206 ? -1 : 0;
        return;
    }
    if (item->answerStatus != 206)
        return;
    static const char kName[] = "content-range:";
    if (length < sizeof(kName) - 1)
        return;
    for (size_t i = 0; i < sizeof(kName) - 1; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != kName[i])
            return;
    }
    long long first = -1;
    if (std::sscanf(text.c_str() + sizeof(kName) - 1, " bytes %lld-", &first) == 1)
        item->answerStart = first;
}

int DownloaderCurl::ProgressCallback(void* item, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* owned = static_cast<Item*>(item);
    return (owned && owned->owner->ShouldAbort(owned)) ? 1 : 0;
}

bool DownloaderCurl::ShouldAbort(const Item* item) const {
    const int32_t state = item->state.load();
    return state == E_Status_StopByDispatch || state == E_Status_Fail || run_.cancelled.load();
}

size_t DownloaderCurl::OnWrite(Item* item, const char* data, size_t length) {
    if (item->rangeAsked && item->answerStart != static_cast<int64_t>(item->start.load())) {
        item->misplaced = true;
        return 0;  // none of it belongs where this range starts
    }
    if (item->banned.load())
        return 0;  // its mirror sends wrong bytes: the dispatcher moves the rest
    const uint64_t current = item->current.load();
    const uint64_t end = item->end.load();
    // Clamp to the range: a mirror that sends more (or ignores the range) cannot
    // write over other ranges; the short return makes libcurl stop the transfer.
    size_t take = length;
    if (current > end) {
        take = 0;
    } else if (current + take > end + 1) {
        take = static_cast<size_t>(end + 1 - current);
    }
    WriteMark mark;
    size_t written = 0;
    {
        // From the write to its digest's verdict (and a ban) the block counts
        // as in flight: the dispatcher waits for it before it decides a run's end.
        InFlightWrite inFlight(this);
        written = take ? WriteBlock(data, take, current, &mark) : 0;
        if (written && !DigestAsWritten(item, data, written, current, mark)) {
            // The segment just completed is wrong: it is not this range's any more
            // (the move fetches it again from another mirror), and the mirror is banned.
            item->current = static_cast<uint64_t>(item->digestSegment) * kSegmentSize;
            item->digestSegment = -1;
            BanMirror(item->url);
            return 0;
        }
    }
    item->current = current + written;
    const uint32_t now = Now();
    const uint32_t elapsed = now - item->lastDataTick.load();
    if (elapsed != 0)
        item->speed = static_cast<uint32_t>(static_cast<uint64_t>(take) * 1000u / elapsed);
    item->lastDataTick = now;
    // A range cut below what was asked (a split or a move) stops the moment it
    // is complete, not when the next block or progress tick arrives.
    if (written == length && current + written > item->end.load() && item->end.load() < item->requestEnd)
        return 0;
    return written;
}

bool DownloaderCurl::DigestAsWritten(Item* item, const char* data, size_t length, uint64_t offset,
                                     const WriteMark& mark) {
    const uint64_t size = mark.fileSize;
    if (offset + length > size)
        return true;  // no write against this size (the file was stopped): nothing to digest
    const uint64_t firstSegment = offset / kSegmentSize;
    const bool known = config_.segmentHashes.size() == (size + kSegmentSize - 1) / kSegmentSize;
    while (length > 0) {
        const uint64_t segment = offset / kSegmentSize;
        const uint64_t segmentStart = segment * kSegmentSize;
        const uint64_t segmentEnd = std::min(segmentStart + kSegmentSize, size);
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(length, segmentEnd - offset));
        if (segment - firstSegment >= WriteMark::kCapacity) {
            item->digestSegment = -1;  // a block this large is left to the dispatcher's digests
            return true;
        }
        const uint64_t generation = mark.generations[segment - firstSegment];
        if (offset == segmentStart) {
            item->digestSegment = static_cast<int64_t>(segment);
            item->digest = Md5();
        } else if (item->digestSegment == static_cast<int64_t>(segment) &&
                   generation != item->digestGeneration + 1) {
            item->digestSegment = -1;  // another transfer wrote into it: the dispatcher digests it
        }
        if (item->digestSegment == static_cast<int64_t>(segment)) {
            item->digestGeneration = generation;
            item->digest.Update(data, piece);
            if (offset + piece == segmentEnd) {
                const std::string hex = Md5HexUpper(item->digest.Final());
                file_.KeepDigest(static_cast<size_t>(segment), hex, generation);
                if (known && hex != config_.segmentHashes[static_cast<size_t>(segment)])
                    return false;
                item->digestSegment = -1;
            }
        }
        data += piece;
        offset += piece;
        length -= piece;
    }
    return true;
}

void DownloaderCurl::BanMirror(const std::string& url) {
    bool first = false;
    {
        std::lock_guard<std::mutex> guard(tableLock_);
        first = banned_.insert(url).second;
        for (auto& entry : items_) {
            if (entry.second->url == url)
                entry.second->banned = true;
        }
    }
    if (first) {
        WriteLog("Download : mirror (%s) sent a segment that fails its digest; it gets no more ranges.\n",
                 HttpHostForLog(url).c_str());
    }
    // Under the end lock: the dispatcher's end of a run (FinishDispatch) cannot
    // pass between the last ban and its verdict.
    std::lock_guard<std::recursive_mutex> lock(EngineEndLock());
    if (EveryMirrorBanned()) {
        WriteLog("Download : every mirror sent bad bytes.\n");
        EndRunFailed(DownloadError::CheckHashError);
        return;
    }
    RequestPass();
}

DownloaderCurl::InFlightWrite::InFlightWrite(DownloaderCurl* owner) : owner_(owner) {
    owner_->writesInFlight_.fetch_add(1);
}

DownloaderCurl::InFlightWrite::~InFlightWrite() {
    if (owner_->writesInFlight_.fetch_sub(1) == 1 && !owner_->run_.downloading.load()) {
        std::lock_guard<std::mutex> guard(owner_->wakeLock_);
        owner_->threadEnded_.notify_all();
    }
}

void DownloaderCurl::WaitForWritesInFlight() {
    // The run is stopped (run_.downloading is off): a write that starts now lands
    // nothing, so only those already under way can still ban a mirror.
    std::unique_lock<std::mutex> lock(wakeLock_);
    threadEnded_.wait(lock, [this] { return writesInFlight_.load() == 0; });
}

bool DownloaderCurl::EveryMirrorBanned() const {
    const std::vector<std::string> banned = BannedUrls();
    if (banned.empty())
        return false;
    for (const UrlCfg& used : GetUsedUrlInfo()) {
        if (std::find(banned.begin(), banned.end(), used.url) == banned.end())
            return false;
    }
    return !CurrentCdn().valid;  // a banned reserve is not valid
}

std::vector<std::string> DownloaderCurl::BannedUrls() const {
    std::lock_guard<std::mutex> guard(tableLock_);
    return std::vector<std::string>(banned_.begin(), banned_.end());
}

size_t DownloaderCurl::WriteBlock(const char* data, size_t length, uint64_t offset, WriteMark* mark) {
    size_t written = 0;
    if (!file_.Write(offset, data, length, mark, &written))
        return 0;
    const uint64_t size = mark->fileSize;
    uint64_t received = run_.received.load();
    uint64_t next;
    do {
        next = std::min(received + written, size);
    } while (!run_.received.compare_exchange_weak(received, next));
    if (!written)
        return 0;
    const uint32_t now = Now();
    uint32_t last = progressTick_.load();
    const bool due = !progressSent_.exchange(true) || next == size ||
                     (now - last >= kProgressPeriodMs && progressTick_.compare_exchange_strong(last, now));
    if (due)
        Notify(DownloadStatus::Progress, static_cast<uint32_t>(next), static_cast<uint32_t>(size));
    return written;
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
    WakeDispatcher();
    CloseFile();
    {
        std::lock_guard<std::mutex> guard(tableLock_);
        for (auto& entry : items_)
            entry.second->state = E_Status_StopByDispatch;
    }
    run_.fileSize = 0;
    run_.received = 0;
    return S_OK;
}

std::vector<ItemView> DownloaderCurl::Snapshot() const {
    std::vector<ItemView> views;
    std::lock_guard<std::mutex> guard(tableLock_);
    views.reserve(items_.size());
    for (const auto& [id, item] : items_) {
        ItemView view;
        static_cast<DownloadItemInfo&>(view) = InfoOf(id, *item);
        view.startTick = item->startTick.load();
        view.lastDataTick = item->lastDataTick.load();
        view.endTick = item->endTick.load();
        view.excluded = item->excluded;
        views.push_back(std::move(view));
    }
    return views;
}

DownloaderCurl::ItemPtr DownloaderCurl::FindItem(int32_t id) const {
    std::lock_guard<std::mutex> guard(tableLock_);
    auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second;
}

void DownloaderCurl::ReapThreads(bool all) {
    for (;;) {
        std::vector<std::pair<ItemPtr, std::thread>> reaped;
        {
            std::lock_guard<std::mutex> guard(tableLock_);
            for (auto& entry : items_) {
                Item& item = *entry.second;
                if (item.thread.joinable() && (all || item.threadDone.load()))
                    reaped.emplace_back(entry.second, std::move(item.thread));
            }
        }
        if (reaped.empty())
            return;
        for (auto& [item, thread] : reaped) {
            {
                std::unique_lock<std::mutex> lock(wakeLock_);
                threadEnded_.wait_for(lock, std::chrono::milliseconds(kThreadJoinWaitMs),
                                      [&item] { return item->threadDone.load(); });
            }
            if (!item->threadDone.load()) {
                // Joining anyway: a thread must never outlive the engine it points to.
                WriteLog("Download_Release : transfer %d still running after %d ms.\n",
                         static_cast<int>(item->id), static_cast<int>(kThreadJoinWaitMs));
            }
            thread.join();
        }
        if (!all)
            return;
    }
}

void DownloaderCurl::WakeDispatcher() {
    std::lock_guard<std::mutex> guard(wakeLock_);
    wake_.notify_all();
}

void DownloaderCurl::RequestPass() {
    std::lock_guard<std::mutex> guard(wakeLock_);
    passRequested_ = true;
    wake_.notify_all();
}

bool DownloaderCurl::WaitForPass(uint32_t deadline) {
    std::unique_lock<std::mutex> lock(wakeLock_);
    for (;;) {
        if (!run_.downloading)
            return false;
        const int32_t left = static_cast<int32_t>(deadline - Now());
        if (left <= 0) {
            passRequested_ = false;  // this pass serves the request too
            return true;
        }
        if (passRequested_) {
            passRequested_ = false;
            return false;
        }
        wake_.wait_for(lock, std::chrono::milliseconds(left));
    }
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

void DownloaderCurl::MarkDead(const std::string& url) {
    std::lock_guard<std::mutex> guard(tableLock_);
    deadMarks_[url] = Now();
}

std::vector<std::string> DownloaderCurl::CurrentDeadUrls(const std::vector<ItemView>& views) const {
    DeadMarks marks;
    std::vector<std::string> banned;
    {
        std::lock_guard<std::mutex> guard(tableLock_);
        marks = deadMarks_;
        banned.assign(banned_.begin(), banned_.end());
    }
    // A banned mirror is dead for good, whatever it delivers.
    std::vector<std::string> dead = DeadUrls(views, marks);
    for (const std::string& url : banned) {
        if (std::find(dead.begin(), dead.end(), url) == dead.end())
            dead.push_back(url);
    }
    return dead;
}

void DownloaderCurl::Dispatch() {
    WriteLog("Download_Dispatch Begining.\n");
    uint32_t periodicAt = Now() + kDispatchPeriodMs;
    while (run_.downloading) {
        const bool periodic = WaitForPass(periodicAt);
        if (!run_.downloading)
            break;
        if (periodic)
            periodicAt = Now() + kDispatchPeriodMs;
        RunPass(periodic);
    }
    FinishDispatch();
    WriteLog("Download_Dispatch Endding.\n");
}

void DownloaderCurl::RunPass(bool periodic) {
    ReapThreads(false);
    const CdnReserve cdn = CurrentCdn();
    const std::vector<ItemView> first = Snapshot();
    speeds_.Update(first, Now());
    const int32_t known = static_cast<int32_t>(first.size());
    for (int32_t id = 0; id < known && run_.downloading; ++id) {
        std::vector<ItemView> views = Snapshot();
        ItemPtr item = FindItem(id);
        if (!item || id >= static_cast<int32_t>(views.size()))
            break;
        DispatchContext context;
        context.fileSize = run_.fileSize.load();
        context.received = run_.received.load();
        context.cdn = cdn;
        context.now = Now();
        context.plannedCount = run_.plannedCount.load();
        context.periodic = periodic;
        speeds_.Apply(&views, context.now);
        context.dead = CurrentDeadUrls(views);
        context.banned = BannedUrls();
        ApplyDecision(item, DecideItem(views[id], views, context));
    }
    DigestWrittenSegments();
}

void DownloaderCurl::DigestWrittenSegments() {
    std::vector<std::pair<uint64_t, uint64_t>> parts;
    for (const ItemView& view : Snapshot())
        parts.emplace_back(view.start, view.current);
    file_.DigestWritten(SegmentDigests::Written(std::move(parts), run_.fileSize.load()));
}

void DownloaderCurl::ApplyDecision(const ItemPtr& item, const DispatchDecision& decision) {
    auto failRun = [&] {
        WriteLog("Download_Dispatch : download error fail , ID(%d).\n", static_cast<int>(item->id));
        run_.downloading = false;
        const std::string host = HttpHostForLog(item->url);
        if (!host.empty())
            WriteLog("Download_Dispatch link :(%s).\n", host.c_str());
        // The end (and its code) is FinishDispatch's: a ban still under way can
        // turn this into the hash error, and the end may have been claimed already.
        dispatchError_ = static_cast<int32_t>(repairing_ ? DownloadError::RepairFailError
                                                         : DownloadError::DispatchFailError);
        failedCode_ = item->result.load();
        std::lock_guard<std::mutex> guard(stateLock_);
        failedUrl_ = item->url;
    };
    if (!decision.markDead.empty())
        MarkDead(decision.markDead);
    auto takeUrl = [&] {
        if (decision.cdnFallback) {
            RecordCdnSwitch(decision.cdnHostOf, decision.cdnReason);
        } else if (decision.fromBestUrl) {
            NoteChosenUrl(decision.url);
        }
    };

    switch (decision.action) {
        case DispatchAction::None:
            return;
        case DispatchAction::MarkComplete:
            item->state = E_Status_StopByDispatch;
            return;
        case DispatchAction::FailRun:
            failRun();
            return;
        case DispatchAction::Replace: {
            takeUrl();
            ItemPtr copy = NewItem(decision.url, item->current.load(), item->end.load(), decision.excluded);
            std::this_thread::sleep_for(std::chrono::milliseconds(kReplaceDelayMs));
            item->state = E_Status_Replaced;
            BeginDownloadItem(copy);
            return;
        }
        case DispatchAction::Move: {
            if (decision.crawling) {
                WriteLog("Download_Dispatch : ID(%d) crawls, its range moves on.\n",
                         static_cast<int>(item->id));
            }
            takeUrl();
            const uint64_t current = item->current.load();
            ItemPtr copy = NewItem(decision.url, current, item->end.load(), decision.excluded);
            item->end = current;
            std::this_thread::sleep_for(std::chrono::milliseconds(kReplaceDelayMs));
            item->state = E_Status_StopByDispatch;
            BeginDownloadItem(copy);
            return;
        }
        case DispatchAction::Split: {
            ItemPtr target = FindItem(decision.targetId);
            if (!target)
                return;
            // Cut what is left now, not what the snapshot saw: a fast transfer
            // may have moved on, and its bytes past the cut would be fetched twice.
            const uint64_t current = target->current.load();
            const uint64_t end = target->end.load();
            if (end <= current || end - current < kMinSplitBytes)
                return;
            const SplitPoint point = SplitAt(current, end, decision.splitShareMilli);
            takeUrl();
            // Published (and running) before the target is cut, so no completion
            // check can take the cut-off part for finished.
            ItemPtr piece = NewItem(decision.url, point.newStart, end, decision.excluded);
            target->end = point.oldEnd;
            BeginDownloadItem(piece);
            return;
        }
    }
}

void DownloaderCurl::FinishDispatch() {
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
    {
        std::lock_guard<std::mutex> verify(verifyLock_);
        file_.Flush();
        verification = VerifyNow();
    }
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

}  // namespace lm
