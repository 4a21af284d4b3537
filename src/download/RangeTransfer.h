// RangeTransfer: one range of the file fetched by one blocking libcurl
// transfer on a thread of its own. It owns the easy handle (its thread cleans
// it up), parses the answer's status and Content-Range so that no byte is ever
// written where the answer does not place it, clamps what it writes to its
// range, and digests the whole segments it writes from their first byte, so a
// mirror that sends a bad segment is named the moment the segment completes.
//
// Fields read across threads are atomic; the URL, id and excluded mirrors
// never change once the table published the transfer. The answer's parse and
// the running digest belong to the transfer's thread alone. The only lock is
// the one around the thread object and its end flag (a leaf: nothing is called
// under it).
//
// The transfer reaches the engine only through its Host, always from its own
// thread and never with its lock held; the output file is written directly
// (EngineFile is a leaf part).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "download/CurlSupport.h"
#include "download/Dispatch.h"
#include "download/DownloadTypes.h"
#include "download/EngineFile.h"
#include "download/Md5.h"

namespace lm {

// The Range header's text ("start-end", 64-bit positions) for a transfer of a
// file of `fileSize` bytes; empty when `end` lies past the file (the whole
// file is then asked for, and only an answer from its first byte is taken).
std::string RangeRequestText(uint64_t start, uint64_t end, uint64_t fileSize);

// True when an answer whose first byte is `answerStart` (-1: a part without a
// Content-Range) does not place its bytes where a transfer from `start` writes.
inline bool AnswerMisplaced(int64_t answerStart, uint64_t start) {
    return answerStart < 0 || static_cast<uint64_t>(answerStart) != start;
}

class RangeTransfer : public std::enable_shared_from_this<RangeTransfer> {
public:
    // What a transfer needs of the engine it runs for.
    class Host {
    public:
        // The engine's time (every tick of a transfer comes from here).
        virtual uint32_t Now() = 0;
        virtual bool RunCancelled() const = 0;
        // `written` bytes of a block reached a file of `fileSize` bytes: the
        // received count and the progress callback.
        virtual void BlockWritten(size_t written, uint64_t fileSize) = 0;
        // A block is between its write and its digest's verdict (see the engine's
        // in-flight count); every BlockStarted is followed by one BlockSettled.
        virtual void BlockStarted() = 0;
        virtual void BlockSettled() = 0;
        // The mirror sent a segment that fails its digest.
        virtual void BanMirror(const std::string& url) = 0;
        // The transfer returned (its state and result are final): the completion check.
        virtual void RangeEnded(const RangeTransfer& transfer) = 0;
        // Asks the dispatcher for a pass now.
        virtual void RequestPass() = 0;

    protected:
        ~Host() = default;
    };

    // What every transfer of a run shares. The segment digests of the manifest
    // (upper-case hex) outlive every transfer of the run.
    struct Wiring {
        Host& host;
        EngineFile& file;
        const std::vector<std::string>& segmentHashes;
    };

    // A range of bytes start..end (inclusive) on `url`, running, that never
    // goes back to the mirrors in `excluded`; `now` is its start tick.
    RangeTransfer(const Wiring& wiring, std::string url, uint64_t start, uint64_t end,
                  std::vector<std::string> excluded, uint32_t now);
    RangeTransfer(const RangeTransfer&) = delete;
    RangeTransfer& operator=(const RangeTransfer&) = delete;

    // Called once, by the table under its lock, before anyone else sees the transfer.
    void Publish(int32_t id, bool banned);
    // Sets the handle up (a Range header when the range lies within a file of
    // `fileSize` bytes and 4 GiB) and starts the thread. A transfer that gets no
    // thread ends as failed at once, for the dispatcher to move.
    void Begin(const ProxyConfig& proxy, uint64_t fileSize);
    // Joins the thread when it has ended (or, with `all`, whenever there is one,
    // waiting a bounded time for it to end first). True when it joined one.
    bool Reap(bool all);
    // The process-wide number the logs give each transfer thread (and the dispatcher).
    static int NextThreadSerial();

    int32_t Id() const { return id_; }
    const std::string& Url() const { return url_; }
    uint64_t RangeStart() const { return start_.load(); }
    uint64_t Current() const { return current_.load(); }
    uint64_t RangeEnd() const { return end_.load(); }
    int32_t State() const { return state_.load(); }
    int32_t Result() const { return result_.load(); }
    // The handle exists (until the thread cleaned it up).
    bool Active() const { return active_.load(); }
    // The transfer as the table shows it (GetDownloadInfo), and as the
    // dispatcher's decisions see it.
    DownloadItemInfo Info() const;
    ItemView View() const;

    void SetState(int32_t state) { state_ = state; }
    // Ends the range at `end` (a move or a split takes the rest).
    void CutAt(uint64_t end) { end_ = end; }
    // Its mirror sent a bad segment: it writes nothing more.
    void Ban() { banned_ = true; }

private:
    void Run(CurlEasy transfer);
    size_t OnWrite(const char* data, size_t length);
    void OnHeader(const char* line, size_t length);
    bool ShouldAbort() const;
    // Digests the bytes just written at `offset` into the transfer's segment.
    // False when they completed a segment that does not match the manifest.
    bool DigestAsWritten(const char* data, size_t length, uint64_t offset, const EngineFile::WriteMark& mark);
    static size_t WriteCallback(char* data, size_t size, size_t count, void* transfer);
    static size_t HeaderCallback(char* data, size_t size, size_t count, void* transfer);
    static int ProgressCallback(void* transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    Host& host_;
    EngineFile& file_;
    const std::vector<std::string>& segmentHashes_;

    int32_t id_ = 0;
    const std::string url_;
    const std::vector<std::string> excluded_;  // mirrors that failed this range without a byte
    std::atomic<uint64_t> start_{0};
    std::atomic<uint64_t> current_{0};
    std::atomic<uint64_t> end_{0};
    std::atomic<int32_t> result_{0};
    std::atomic<uint32_t> lastDataTick_{0};
    std::atomic<uint32_t> startTick_{0};
    std::atomic<uint32_t> endTick_{0};
    std::atomic<uint32_t> speed_{0};
    std::atomic<int32_t> state_{E_Status_Runing};
    std::atomic<bool> active_{true};
    std::atomic<bool> banned_{false};  // its mirror sent a bad segment: write nothing more

    // The answer as the transfer thread sees it (only that thread touches these,
    // and Begin before it starts).
    int answerStatus_ = 0;
    int64_t answerStart_ = -1;  // first byte of the answer: its Content-Range, or 0 for a whole file
    bool misplaced_ = false;    // the answer does not start where the range does
    uint64_t requestEnd_ = 0;   // last byte the request asked for (the range may be cut below it)
    // The segment this transfer digests as it writes it (index -1: none;
    // it digests only segments it writes from their first byte).
    int64_t digestSegment_ = -1;
    uint64_t digestGeneration_ = 0;  // the segment's write generation after this transfer's last write
    Md5 digest_;

    std::mutex threadLock_;
    std::condition_variable threadEnded_;
    std::thread thread_;       // under threadLock_
    bool threadDone_ = false;  // under threadLock_
};

}  // namespace lm
