#include "download/RangeTransfer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "system/Log.h"

namespace lm {

namespace {

constexpr uint32_t kTransferJoinWaitMs = 30000;

// From a block's write to its digest's verdict (and a ban) the block counts as
// in flight: the engine waits for it before it decides a run's end.
class TransferBlockInFlight {
public:
    explicit TransferBlockInFlight(RangeTransfer::Host& host) : host_(host) { host_.BlockStarted(); }
    ~TransferBlockInFlight() { host_.BlockSettled(); }
    TransferBlockInFlight(const TransferBlockInFlight&) = delete;
    TransferBlockInFlight& operator=(const TransferBlockInFlight&) = delete;

private:
    RangeTransfer::Host& host_;
};

}  // namespace

RangeTransfer::RangeTransfer(const Wiring& wiring, std::string url, uint64_t start, uint64_t end,
                             std::vector<std::string> excluded, uint32_t now)
    : host_(wiring.host),
      file_(wiring.file),
      segmentHashes_(wiring.segmentHashes),
      url_(std::move(url)),
      excluded_(std::move(excluded)),
      start_(start),
      current_(start),
      end_(end),
      lastDataTick_(now),
      startTick_(now),
      requestEnd_(end) {}

void RangeTransfer::Publish(int32_t id, bool banned) {
    id_ = id;
    banned_ = banned;
}

DownloadItemInfo RangeTransfer::Info() const {
    DownloadItemInfo info;
    info.id = id_;
    info.start = start_.load();
    info.current = current_.load();
    info.end = end_.load();
    info.url = url_;
    info.speed = speed_.load();
    info.state = static_cast<ItemState>(state_.load());
    info.result = result_.load();
    return info;
}

ItemView RangeTransfer::View() const {
    ItemView view;
    static_cast<DownloadItemInfo&>(view) = Info();
    view.startTick = startTick_.load();
    view.lastDataTick = lastDataTick_.load();
    view.endTick = endTick_.load();
    view.excluded = excluded_;
    return view;
}

void RangeTransfer::Begin(const ProxyConfig& proxy, uint64_t fileSize) {
    CurlEasy curl = NewCurlEasy();
    if (CURL* handle = curl.get()) {
        curl_easy_setopt(handle, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &RangeTransfer::WriteCallback);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &RangeTransfer::ProgressCallback);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 5L);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, 20000L);
        curl_easy_setopt(handle, CURLOPT_USERAGENT, "Downloader");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        LimitRedirects(handle);
        // The answer's status and Content-Range, so bytes are never written at a
        // place the answer does not claim for them.
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &RangeTransfer::HeaderCallback);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
        // NB: an error answer (404, 5xx) must fail the transfer so the dispatcher
        // moves the range; taken as success, its range would stay unwritten (or hold
        // the error page) and only the bounded repairs could save the run.
        curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, kCurlBufferSize);
        const std::string range = RangeRequestText(start_.load(), end_.load(), fileSize);
        if (!range.empty()) {
            curl_easy_setopt(handle, CURLOPT_RANGE, range.c_str());  // libcurl copies the text
            curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        }
        ApplyProxy(handle, proxy, url_);
    }
    const int serial = NextThreadSerial();
    try {
        std::lock_guard<std::mutex> guard(threadLock_);
        // The thread owns the handle (and keeps the transfer alive) until it returns.
        thread_ = std::thread(&RangeTransfer::Run, shared_from_this(), std::move(curl));
    } catch (const std::exception&) {
        WriteLog("Download_BeginDownloadItem : id(%d) no thread.\n", static_cast<int>(id_));
        result_ = CURLE_FAILED_INIT;
        state_ = E_Status_Fail;  // the dispatcher moves the range
        active_ = false;
        std::lock_guard<std::mutex> guard(threadLock_);
        threadDone_ = true;
        return;
    }
    WriteLog("Download_BeginDownloadItem : id(%d) thread(%d).\n", static_cast<int>(id_), serial);
}

int RangeTransfer::NextThreadSerial() {
    static std::atomic<int32_t> serial{0};
    return static_cast<int>(++serial);
}

void RangeTransfer::Run(CurlEasy transfer) {
    CURLcode result = CURLE_FAILED_INIT;
    if (transfer) {
        result = curl_easy_perform(transfer.get());
    } else {
        WriteLog("Download_Internal Error : pItem curl == NULL.\n");
    }
    endTick_ = host_.Now();
    // An answer placed elsewhere than asked, or one that ended before its range
    // did, is a failed transfer: the dispatcher moves the rest of the range
    // rather than leaving a hole for the bounded repairs.
    if (misplaced_) {
        WriteLog("Download_Internal : ID(%d) answer starts at %lld, not at %lld.\n", static_cast<int>(id_),
                 static_cast<long long>(answerStart_), static_cast<long long>(start_.load()));
        result = CURLE_RANGE_ERROR;
    } else if (result == CURLE_OK && current_.load() < end_.load() + 1) {
        WriteLog("Download_Internal : ID(%d) answer ended at %lld, range ends at %lld.\n",
                 static_cast<int>(id_), static_cast<long long>(current_.load()),
                 static_cast<long long>(end_.load()));
        result = CURLE_PARTIAL_FILE;
    }
    result_ = result;
    // A range cut below what it asked for that is complete stopped itself
    // where the dispatcher would have stopped it (and its mirror still counts
    // for new work at its speed).
    const bool cutAndDone = result != CURLE_OK && !misplaced_ && !banned_.load() &&
                            end_.load() < requestEnd_ && current_.load() >= end_.load() + 1;
    int32_t expected = E_Status_Runing;
    state_.compare_exchange_strong(expected, result == CURLE_OK ? E_Status_Succeed
                                             : cutAndDone       ? E_Status_StopByDispatch
                                                                : E_Status_Fail);
    transfer.reset();
    active_ = false;
    host_.RangeEnded(*this);
    if (result != CURLE_OK && state_.load() != E_Status_StopByDispatch) {
        WriteLog("Download_Internal ERROR ID(%d), Result(%d).\n", static_cast<int>(id_),
                 static_cast<int>(result));
    } else {
        WriteLog("Download_Internal Finish (%d).\n", static_cast<int>(id_));
    }
    host_.RequestPass();  // a failed range moves, an idle mirror gets a split, at once
    std::lock_guard<std::mutex> guard(threadLock_);
    threadDone_ = true;
    threadEnded_.notify_all();
}

bool RangeTransfer::Reap(bool all) {
    std::thread thread;
    {
        std::unique_lock<std::mutex> lock(threadLock_);
        if (!thread_.joinable() || !(all || threadDone_))
            return false;
        thread = std::move(thread_);
        threadEnded_.wait_for(lock, std::chrono::milliseconds(kTransferJoinWaitMs),
                              [this] { return threadDone_; });
        if (!threadDone_) {
            // Joining anyway: a thread must never outlive the engine it points to.
            WriteLog("Download_Release : transfer %d still running after %d ms.\n", static_cast<int>(id_),
                     static_cast<int>(kTransferJoinWaitMs));
        }
    }
    thread.join();
    return true;
}

size_t RangeTransfer::WriteCallback(char* data, size_t size, size_t count, void* transfer) {
    auto* owned = static_cast<RangeTransfer*>(transfer);
    if (!owned)
        return 0;
    return owned->OnWrite(data, size * count);
}

size_t RangeTransfer::HeaderCallback(char* data, size_t size, size_t count, void* transfer) {
    if (transfer)
        static_cast<RangeTransfer*>(transfer)->OnHeader(data, size * count);
    return size * count;
}

int RangeTransfer::ProgressCallback(void* transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* owned = static_cast<RangeTransfer*>(transfer);
    return (owned && owned->ShouldAbort()) ? 1 : 0;
}

std::string RangeRequestText(uint64_t start, uint64_t end, uint64_t fileSize) {
    if (end > fileSize)
        return {};
    char range[64];
    std::snprintf(range, sizeof(range), "%lld-%lld", static_cast<long long>(start),
                  static_cast<long long>(end));
    return range;
}

bool RangeTransfer::ShouldAbort() const {
    const int32_t state = state_.load();
    return state == E_Status_StopByDispatch || state == E_Status_Fail || host_.RunCancelled();
}

void RangeTransfer::OnHeader(const char* line, size_t length) {
    const std::string text(line, length);
    int status = 0;
    if (std::sscanf(text.c_str(), "HTTP/%*s %d", &status) == 1) {
        // A new answer (after a redirect, or a 100 Continue). Only a 206 carries
        // a part; any other answer carries the file from its first byte.
        answerStatus_ = status;
        answerStart_ = status == 206 ? -1 : 0;
        return;
    }
    if (answerStatus_ != 206)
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
        answerStart_ = first;
}

size_t RangeTransfer::OnWrite(const char* data, size_t length) {
    // Also when no range was asked: a whole-file answer belongs only to a range from byte 0.
    if (AnswerMisplaced(answerStart_, start_.load())) {
        misplaced_ = true;
        return 0;  // none of it belongs where this range starts
    }
    if (banned_.load())
        return 0;  // its mirror sends wrong bytes: the dispatcher moves the rest
    const uint64_t current = current_.load();
    const uint64_t end = end_.load();
    // Clamp to the range: a mirror that sends more (or ignores the range) cannot
    // write over other ranges; the short return makes libcurl stop the transfer.
    size_t take = length;
    if (current > end) {
        take = 0;
    } else if (current + take > end + 1) {
        take = static_cast<size_t>(end + 1 - current);
    }
    EngineFile::WriteMark mark;
    size_t written = 0;
    {
        // From the write to its digest's verdict (and a ban) the block counts
        // as in flight: the dispatcher waits for it before it decides a run's end.
        TransferBlockInFlight inFlight(host_);
        if (take && file_.Write(current, data, take, &mark, &written))
            host_.BlockWritten(written, mark.fileSize);
        if (written && !DigestAsWritten(data, written, current, mark)) {
            // The segment just completed is wrong: it is not this range's any more
            // (the move fetches it again from another mirror), and the mirror is banned.
            current_ = static_cast<uint64_t>(digestSegment_) * kSegmentSize;
            digestSegment_ = -1;
            host_.BanMirror(url_);
            return 0;
        }
    }
    current_ = current + written;
    const uint32_t now = host_.Now();
    const uint32_t elapsed = now - lastDataTick_.load();
    if (elapsed != 0)
        speed_ = static_cast<uint32_t>(static_cast<uint64_t>(take) * 1000u / elapsed);
    lastDataTick_ = now;
    // A range cut below what was asked (a split or a move) stops the moment it
    // is complete, not when the next block or progress tick arrives.
    if (written == length && current + written > end_.load() && end_.load() < requestEnd_)
        return 0;
    return written;
}

bool RangeTransfer::DigestAsWritten(const char* data, size_t length, uint64_t offset,
                                    const EngineFile::WriteMark& mark) {
    const uint64_t size = mark.fileSize;
    if (offset + length > size)
        return true;  // no write against this size (the file was stopped): nothing to digest
    const uint64_t firstSegment = offset / kSegmentSize;
    const bool known = segmentHashes_.size() == (size + kSegmentSize - 1) / kSegmentSize;
    while (length > 0) {
        const uint64_t segment = offset / kSegmentSize;
        const uint64_t segmentStart = segment * kSegmentSize;
        const uint64_t segmentEnd = std::min(segmentStart + kSegmentSize, size);
        const size_t piece = static_cast<size_t>(std::min<uint64_t>(length, segmentEnd - offset));
        if (segment - firstSegment >= EngineFile::WriteMark::kCapacity) {
            digestSegment_ = -1;  // a block this large is left to the dispatcher's digests
            return true;
        }
        const uint64_t generation = mark.generations[segment - firstSegment];
        if (offset == segmentStart) {
            digestSegment_ = static_cast<int64_t>(segment);
            digest_ = Md5();
        } else if (digestSegment_ == static_cast<int64_t>(segment) && generation != digestGeneration_ + 1) {
            digestSegment_ = -1;  // another transfer wrote into it: the dispatcher digests it
        }
        if (digestSegment_ == static_cast<int64_t>(segment)) {
            digestGeneration_ = generation;
            digest_.Update(data, piece);
            if (offset + piece == segmentEnd) {
                const std::string hex = Md5HexUpper(digest_.Final());
                file_.KeepDigest(static_cast<size_t>(segment), hex, generation);
                if (known && hex != segmentHashes_[static_cast<size_t>(segment)])
                    return false;
                digestSegment_ = -1;
            }
        }
        data += piece;
        offset += piece;
        length -= piece;
    }
    return true;
}

}  // namespace lm
