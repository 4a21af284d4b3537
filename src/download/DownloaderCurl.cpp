// DownloaderCurl: creation and release, the three ways to start a run (manifest
// text, file, URL), the manifest step with its already-complete check, the
// claim of a run's end, and the getters. The run's start and what the transfers report are
// in DownloaderRun.cpp, the end of a run in DownloaderEnd.cpp.
#include "download/DownloaderCurl.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>

#include "download/CurlSupport.h"
#include "download/Integrity.h"
#include "download/Manifest.h"
#include "download/Md5.h"
#include "download/MirrorProbe.h"
#include "download/MirrorRules.h"
#include "system/JFile.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "system/WorkerGroup.h"

namespace lm {

namespace {

// The threads destroying engines handed to ReleaseDownloaderAsync. Never freed:
// a release may still run while the process ends.
WorkerGroup& Releases() {
    // Initialising a local static is thread-safe, so the first releases may come from several
    // threads at once.
    static WorkerGroup* group = new WorkerGroup();
    return *group;
}

constexpr int kManifestAttempts = 3;
// A manifest is a few hundred KiB at most; an answer beyond this is no manifest
// and must not fill the disk.
constexpr uint64_t kMaxManifestBytes = 4 * 1024 * 1024;
constexpr long kManifestConnectTimeoutSec = 10;

// The state WriteManifest receives through CURLOPT_WRITEDATA. FetchManifest opens and closes the
// file; the callback only writes to it and counts.
struct ManifestSink {
    FILE* file = nullptr;
    uint64_t written = 0;
};

// libcurl write callback: returning anything other than the number of bytes offered makes libcurl
// fail the transfer, so a short fwrite (a full disk, say) ends it just as the size cap does.
size_t WriteManifest(char* data, size_t size, size_t count, void* sinkPointer) {
    auto* sink = static_cast<ManifestSink*>(sinkPointer);
    const size_t length = size * count;
    // Checked before writing, so the file never grows past the cap: with 4,190,000 bytes written,
    // a block of 16,384 would make 4,206,384, above 4,194,304, and is refused whole.
    if (sink->written + length > kMaxManifestBytes)
        return 0;  // stops the transfer
    const size_t written = std::fwrite(data, 1, length, sink->file);
    sink->written += written;
    return written;
}

}  // namespace

// Turns a failed construction into false, so no standard exception reaches the caller.
bool CreateDownloader(std::shared_ptr<IDownloader>* out) {
    if (!out)
        return false;
    try {
        *out = std::make_shared<DownloaderCurl>();
        return true;
    } catch (const std::exception&) {
        // The assignment did not happen, so an engine the caller held here before would otherwise
        // still be in place after a failure.
        out->reset();
        return false;
    }
}

// Drops the caller's reference on a worker thread, because the engine's destructor joins threads
// and may block. The engine is destroyed there only if this was the last reference.
void ReleaseDownloaderAsync(std::shared_ptr<IDownloader> engine) {
    if (!engine)
        return;
    // Without a thread the work (and the engine in it) is destroyed right here rather than leaked.
    Releases().Start([engine = std::move(engine)]() mutable { engine.reset(); });
}

bool WaitForReleasedDownloaders(uint32_t timeoutMs) {
    return Releases().WaitAll(timeoutMs);
}

// Recursive, so a thread that already holds the lock in a completion check can take it again
// without deadlocking.
std::recursive_mutex& DownloaderCurl::EngineEndLock() {
    static std::recursive_mutex* lock = new std::recursive_mutex();  // outlives engines released late
    return *lock;
}

DownloaderCurl::DownloaderCurl() {
    // libcurl's global setup has to precede the first handle, and the engine's threads create
    // handles of their own.
    EnsureCurlGlobalInit();
}

// Stops the run, then joins from the source outwards: the start thread first, since it may still
// be launching the run, then the dispatcher, then the transfers, and the file is closed last
// because transfers write to it. It must not run on one of these threads, as a thread cannot join
// itself.
DownloaderCurl::~DownloaderCurl() {
    Stop();
    std::thread start;
    {
        std::lock_guard<std::mutex> guard(threadLock_);
        // Moved out under the lock and joined outside it, so threadLock_ is not held for as long
        // as the start thread takes to finish.
        start = std::move(startThread_);
    }
    if (start.joinable())
        start.join();
    dispatcher_.Join();
    table_.Reap(true);
    CloseFile();
}

// Gives every start the same initial state before its thread or transfers exist. runClaimed_ is
// deliberately not reset, so the engine stays limited to one run.
void DownloaderCurl::ResetRunState() {
    run_.cancelled = false;
    run_.received = 0;
    run_.downloading = false;
    failedCode_ = 0;
    dispatchError_ = static_cast<int32_t>(DownloadError::NoError);
    error_ = static_cast<int32_t>(DownloadError::NoError);
    verifier_.Reset();
    status_ = static_cast<int32_t>(DownloadStatus::Idle);
    endDelivered_ = false;
    // Taken only for the last two members, after verifier_.Reset(), because the verifier's lock
    // comes before stateLock_ in the lock order.
    std::lock_guard<std::mutex> guard(stateLock_);
    failedUrl_.clear();
    switchRecords_.clear();
}

// The atomic exchange lets exactly one caller through, even when two start at once. The claim is
// not given back: a start that fails afterwards, for instance on an unreadable manifest, also uses
// the engine up.
bool DownloaderCurl::ClaimRun() {
    if (!runClaimed_.exchange(true))
        return true;
    WriteLog("Download : this engine has already run; a new run needs a new engine.\n");
    return false;
}

void DownloaderCurl::Notify(DownloadStatus status, uint32_t value1, uint32_t value2) {
    // The local shared_ptr keeps this callback alive for the whole call, even if SetCallback
    // replaces it meanwhile.
    std::shared_ptr<const StatusCallback> callback = std::atomic_load(&callback_);
    if (!callback || !*callback)
        return;
    // Calls come from engine threads, where an escaping exception would terminate the process.
    try {
        (*callback)(static_cast<int32_t>(status), value1, value2);
    } catch (...) {
        WriteLog("Download : status callback threw (%d).\n", static_cast<int>(status));
    }
}

bool DownloaderCurl::DeliverEnd(DownloadStatus status, uint32_t value1, uint32_t value2,
                                std::optional<DownloadError> error) {
    // The first caller gets false from the exchange and goes on; a later or simultaneous one gets
    // true and leaves the status, the error and the callback alone.
    if (endDelivered_.exchange(true))
        return false;
    // The order matters: error and status are stored and the downloading flag is cleared before
    // the callback, so a callback that asks the getters sees the final state. The dispatcher is
    // woken after the flag changes so that it can notice the end.
    if (error)
        error_ = static_cast<int32_t>(*error);
    status_ = static_cast<int32_t>(status);
    run_.downloading = false;
    dispatcher_.Wake();
    Notify(status, value1, value2);
    return true;
}

// Passes no error, so the code that the failing step stored in error_ beforehand is kept.
void DownloaderCurl::FailStart() {
    DeliverEnd(DownloadStatus::Failed, 0, 0);
}

void DownloaderCurl::EndRunFailed(DownloadError error) {
    if (run_.cancelled)
        return;  // Stop ends the run (Failed 0, 0) and keeps the error code
    // The callback carries 32-bit values, so both counters are read and narrowed here.
    const uint32_t received = static_cast<uint32_t>(run_.received.load());
    const uint32_t size = static_cast<uint32_t>(run_.fileSize.load());
    run_.downloading = false;
    // Closed before the end is delivered, so the callback runs with the output file already
    // released.
    CloseFile();
    if (DeliverEnd(DownloadStatus::Failed, received, size, error))
        WriteLog("Download : run failed, %s.\n", DownloadErrorName(static_cast<int32_t>(error)).c_str());
}

// Returns as soon as the start thread exists; parsing, the check of an existing file and the start
// of the transfers happen in RunFromText. S_OK therefore means only that the run was launched.
HRESULT DownloaderCurl::StartWithManifestText(const char* text, size_t length, const std::wstring& savePath) {
    if (!text)
        return E_INVALIDARG;
    if (!ClaimRun())
        return E_FAIL;
    ResetRunState();
    // Set before the thread starts: set afterwards, it could overwrite the false stored by a run
    // that failed at once.
    run_.downloading = true;
    // A length of 0 means the text ends at its NUL; otherwise it is cut at the first NUL within
    // length, so "abc", a NUL and "def" with length 7 gives "abc". The copy is needed because the
    // caller's buffer may be gone when the thread reads it.
    std::string copy(text, length ? strnlen(text, length) : std::strlen(text));
    try {
        std::lock_guard<std::mutex> guard(threadLock_);
        startThread_ = std::thread(&DownloaderCurl::RunFromText, this, std::move(copy), savePath);
    } catch (const std::exception&) {
        // No thread was created, so the state is set by hand and the caller learns of the failure
        // from the return value, without an end callback.
        error_ = static_cast<int32_t>(DownloadError::ConfigLoadError);
        status_ = static_cast<int32_t>(DownloadStatus::Failed);
        run_.downloading = false;
        return E_FAIL;
    }
    return S_OK;
}

void DownloaderCurl::RunFromText(const std::string& text, const std::wstring& savePath) {
    std::shared_ptr<IXMLParse> xml;
    if (FAILED(CreateXMLParse(&xml)) || !xml->ParseText(text.c_str(), text.size())) {
        WriteLog("Download_LoadManifest : the manifest text does not parse.\n");
        error_ = static_cast<int32_t>(DownloadError::ConfigLoadError);
        FailStart();
        return;
    }
    // If an end was already delivered inside LoadManifest, FailStart does nothing, since the end
    // can be claimed only once.
    if (FAILED(LoadManifest(xml, savePath)))
        FailStart();
}

// Reads and loads the manifest on the calling thread, so it blocks while an existing target file
// is hashed. A failure comes back as the HRESULT; FailStart is not used here.
HRESULT DownloaderCurl::StartWithManifestFile(const std::wstring& manifestPath,
                                              const std::wstring& savePath) {
    if (!ClaimRun())
        return E_FAIL;
    ResetRunState();
    std::shared_ptr<IXMLParse> xml;
    if (FAILED(CreateXMLParse(&xml)) || !xml->LoadFile(manifestPath)) {
        error_ = static_cast<int32_t>(DownloadError::ConfigLoadError);
        return E_INVALIDARG;
    }
    return LoadManifest(xml, savePath);
}

HRESULT DownloaderCurl::StartWithManifestUrl(const std::string& url, const std::wstring& savePath) {
    if (!ClaimRun())
        return E_FAIL;
    ResetRunState();
    // Creating the manifest's file now, next to the target, makes an unwritable folder fail in the
    // caller's hands with E_INVALIDARG instead of later on the thread. It is closed at once
    // because FetchManifest opens it again for each attempt.
    FILE* cfg = platform::OpenFile(savePath + L".cfg", "wb");
    if (!cfg)
        return E_INVALIDARG;
    std::fclose(cfg);
    run_.downloading = true;
    try {
        std::lock_guard<std::mutex> guard(threadLock_);
        startThread_ = std::thread(&DownloaderCurl::RunFromUrl, this, url, savePath);
    } catch (const std::exception&) {
        status_ = static_cast<int32_t>(DownloadStatus::Failed);
        run_.downloading = false;
        return E_FAIL;
    }
    return S_OK;
}

// Makes one attempt: downloads the manifest into cfgPath and returns true only if the transfer
// succeeded and the file was closed without error. Whether the content parses is for RunFromUrl to
// find out.
bool DownloaderCurl::FetchManifest(const std::string& url, const std::wstring& cfgPath) {
    const ProxyConfig proxy = CurrentProxy();
    ProbeContext context{proxy, &run_.cancelled};
    GetDownloadFileLenth(url, context);

    CurlEasy curl = NewCurlEasy();
    ManifestSink sink;
    // Mode "wb" empties the file, so nothing of an earlier, broken attempt is left in front of the
    // new text.
    sink.file = platform::OpenFile(cfgPath, "wb");
    if (!curl || !sink.file) {
        if (sink.file)
            std::fclose(sink.file);
        return false;
    }
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteManifest);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 1L);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Together with the next option this gives up on a transfer that stays below 1 byte per second
    // for 5 seconds.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 5L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, 20000L);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Lavf/55.13.102");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    LimitRedirects(handle);
    // An error page (404, 503) is a failed attempt, not a manifest to load.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    // Bounds the text itself does not give: a connect timeout, a size cap (also
    // for a declared length), and Stop, which aborts the transfer within about
    // a second (libcurl calls the progress function at least once a second).
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kManifestConnectTimeoutSec);
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxManifestBytes));
    AbortWhen(handle, &run_.cancelled);
    ApplyProxy(handle, proxy, url);
    CURLcode result = curl_easy_perform(handle);
    // fclose flushes buffered data, so a write error may show up only here; without this check a
    // truncated manifest could pass as complete.
    bool closed = std::fclose(sink.file) == 0;
    if (result != CURLE_OK) {
        WriteLog("Download_Thread_Download_Cfg : transfer result(%d), %lld bytes.\n",
                 static_cast<int>(result), static_cast<long long>(sink.written));
    }
    return result == CURLE_OK && closed;
}

// Thread_Download_Cfg: up to three attempts to fetch and load the manifest.
void DownloaderCurl::RunFromUrl(const std::string& url, const std::wstring& savePath) {
    const std::wstring cfgPath = savePath + L".cfg";
    for (int attempt = 0; attempt < kManifestAttempts && !run_.cancelled; ++attempt) {
        std::shared_ptr<IXMLParse> xml;
        // Each attempt uses a new parser, and a download that does not parse counts as a failed
        // attempt like a broken transfer. Once a manifest parses there is no further attempt: if
        // LoadManifest rejects it, the run ends.
        if (FetchManifest(url, cfgPath) && SUCCEEDED(CreateXMLParse(&xml)) && xml->LoadFile(cfgPath)) {
            WriteLog("Download_Thread_Download_Cfg : succeed.\n");
            if (FAILED(LoadManifest(xml, savePath)))
                FailStart();
            return;
        }
        WriteLog("Download_Thread_Download_Cfg : failed.\n");
    }
    // After Stop the error code is left as it is, so a cancelled fetch is not recorded as a
    // download error.
    if (!run_.cancelled) {
        error_ = static_cast<int32_t>(DownloadError::ConfigDownloadError);
        WriteLog("Download_Thread_Download_Cfg : error.\n");
    }
    FailStart();
}

namespace {

// Gives -1 when the file cannot be opened, which never equals a manifest size, so such a file is
// not resumed.
int64_t SizeOfFile(const std::wstring& path) {
    JFile file;
    return file.Open(path, JFile::kRead | JFile::kBinary) ? file.GetSize() : -1;
}

}  // namespace

// Common end of all three starts. S_OK means either that the existing file already matches, in
// which case the end has been delivered, or that BeginDownload succeeded; on a failure the
// starting function decides how to report it.
HRESULT DownloaderCurl::LoadManifest(const std::shared_ptr<IXMLParse>& xml, const std::wstring& savePath) {
    DownloadConfig config;
    DownloadError problem = ReadManifest(xml.get(), savePath, &config);
    if (problem != DownloadError::NoError) {
        error_ = static_cast<int32_t>(problem);
        WriteLog("Download_LoadManifest : %s.\n", DownloadErrorName(static_cast<int32_t>(problem)).c_str());
        return xml ? E_ABORT : E_INVALIDARG;
    }
    {
        // The inner scope releases stateLock_ before VerifyFile, which may read a large file while
        // getters need the lock.
        std::lock_guard<std::mutex> guard(stateLock_);
        fileHash_ = config.wholeHash;  // also for a file that is already complete
    }
    const std::wstring& path = savePath;
    // Empty stands for a fresh download, so it must be cleared before any of the paths below
    // reaches BeginDownload.
    resumeNeeded_.clear();
    if (platform::PathExists(path)) {
        const Verification found = VerifyFile(path, config.wholeHash, config.segmentHashes);
        if (found.result == VerifyResult::Passed) {
            WriteLog("Download_LoadManifest : the file is already complete.\n");
            DeliverEnd(DownloadStatus::Finished, 0, 1, DownloadError::NoNeedDownload);
            return S_OK;
        }
        // A file of the right size (an earlier run that was stopped or broke
        // off) keeps its good segments: only the others are fetched.
        if (found.result == VerifyResult::Mismatch && !found.countMismatch &&
            SizeOfFile(path) == static_cast<int64_t>(config.size)) {
            // One flag per manifest segment, true for those to fetch: a file of 3.5 MiB has four
            // segments, and if only segment 2 is bad the flags are false, false, true, false.
            resumeNeeded_.assign(config.segmentHashes.size(), false);
            for (size_t segment : found.badSegments)
                resumeNeeded_[segment] = true;
            WriteLog("Download_LoadManifest : resuming, %d of %d segments to fetch.\n",
                     static_cast<int>(found.badSegments.size()), static_cast<int>(resumeNeeded_.size()));
        }
    }
    return BeginDownload(config);
}

HRESULT DownloaderCurl::SetCallback(StatusCallback callback) {
    // An empty function is refused, so a callback can be replaced but not removed through this
    // call.
    if (!callback)
        return E_POINTER;
    // Swaps the pointer atomically against the atomic_load in Notify; a call already under way
    // finishes with the old function.
    std::atomic_store(&callback_, std::shared_ptr<const StatusCallback>(
                                      std::make_shared<const StatusCallback>(std::move(callback))));
    return S_OK;
}

// Users take a copy through CurrentProxy, so a change made during a manifest fetch takes effect
// from the next attempt.
void DownloaderCurl::SetProxy(const ProxyConfig& proxy) {
    std::lock_guard<std::mutex> guard(stateLock_);
    proxy_ = proxy;
}

// Reads the counters one by one while the run goes on, so they need not belong to the same
// instant.
HRESULT DownloaderCurl::GetDownloadInfo(DownloadInfo* info) {
    if (!info)
        return E_POINTER;
    info->itemCount = run_.plannedCount.load();
    info->fileSize = run_.fileSize.load();
    // Capped against the size just stored in info, so the two agree: 130 bytes received for a file
    // of 100, after a repair, are reported as 100.
    info->received = std::min(run_.received.load(), info->fileSize);
    info->items.clear();
    info->items = table_.Infos();
    return S_OK;
}

ProxyConfig DownloaderCurl::CurrentProxy() const {
    std::lock_guard<std::mutex> guard(stateLock_);
    return proxy_;
}

// Copies the reserve under stateLock_ and releases it before asking the table, because both locks
// are leaves and must not be held together.
CdnReserve DownloaderCurl::CurrentCdn() const {
    CdnReserve cdn;
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        cdn = CdnReserve{cdn_.valid, cdn_.url};
    }
    // A reserve that sent bad bytes is no reserve.
    if (cdn.valid && table_.IsBanned(cdn.url))
        cdn.valid = false;
    return cdn;
}

std::string DownloaderCurl::GetFailedUrl() const {
    std::lock_guard<std::mutex> guard(stateLock_);
    return failedUrl_;
}

std::string DownloaderCurl::GetRepairUrl() const {
    return verifier_.RepairUrl();
}

std::string DownloaderCurl::GetFileHash() const {
    std::lock_guard<std::mutex> guard(stateLock_);
    return fileHash_;
}

std::vector<UrlCfg> DownloaderCurl::GetAllUrlInfo() const {
    std::lock_guard<std::mutex> guard(stateLock_);
    return allUrls_;
}

std::vector<UrlCfg> DownloaderCurl::GetUsedUrlInfo() const {
    std::lock_guard<std::mutex> guard(stateLock_);
    return usedUrls_;
}

std::vector<CdnSwitchRecord> DownloaderCurl::GetCdnSwitchRecords() const {
    std::lock_guard<std::mutex> guard(stateLock_);
    return switchRecords_;
}

double DownloaderCurl::GetCdnDownloadedKb() const {
    return table_.KilobytesWhere([](const std::string& url) { return IsCdnUrl(url); });
}

// Works on a copy of the mirrors in use, so stateLock_ is free again before the table's lock is
// taken.
std::vector<DomainDownloadSize> DownloaderCurl::GetHostDownloadedKb() const {
    std::vector<DomainDownloadSize> sizes;
    const std::vector<UrlCfg> used = GetUsedUrlInfo();
    for (const UrlCfg& url : used) {
        // One record per host: a mirror listed twice would otherwise report its bytes twice.
        const bool listed = std::any_of(sizes.begin(), sizes.end(), [&](const DomainDownloadSize& size) {
            return size.host == url.host;
        });
        if (url.host.empty() || listed)
            continue;
        double kilobytes = 0;
        // For a CDN entry the host may be a label that appears in no transfer URL, so its bytes
        // are found by testing the URLs themselves.
        if (IsCdnUrl(url.host)) {
            kilobytes = GetCdnDownloadedKb();
        } else {
            // The item's own host, compared whole: "10.0.0.1" must not count "10.0.0.12".
            kilobytes = table_.KilobytesWhere(
                [&url](const std::string& itemUrl) { return ExtractHost(itemUrl) == url.host; });
        }
        // The sum is cut to whole kilobytes only here, once per host: 1536.9 is reported as 1536,
        // and a host with less than one kilobyte as 0.
        sizes.push_back({url.host, static_cast<uint64_t>(kilobytes)});
    }
    return sizes;
}

}  // namespace lm
