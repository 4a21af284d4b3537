// Plain records shared by the download engine, the setup controller, the
// statistics record and the developer tools. They carry no behaviour: the
// engine fills them, everyone else reads copies of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace lm {

// The engine's result code. Values are stable (the statistics report them by
// number and by name) and never change meaning.
enum class DownloadError : int32_t {
    NoError = 0,
    NoNeedDownload = 1,
    NeedUpdateDownload = 2,
    ConfigDownloadError = 3,
    ConfigLoadError = 4,
    ConfigLoadVersionError = 5,
    ConfigLoadFileSizeError = 6,
    ConfigLoadUrlSizeError = 7,
    ConfigLoadUrlError = 8,
    ConfigLoadHashSizeError = 9,
    ConfigLoadHashError = 10,
    DownloadCheckUrlError = 11,
    DownloadMallocError = 12,
    DownloadUrlCountError = 13,
    DownloadExeError = 14,
    DispatchSuccessError = 15,
    DispatchFailError = 16,
    DispatchTimeoutError = 17,
    RepairSuccessError = 18,
    RepairFailError = 19,
    RepairTimeoutError = 20,
    CheckHashError = 21,
};

// "NoError" ... "CheckHashError"; any other value gives its decimal text.
std::string DownloadErrorName(int32_t code);

// Engine status and first argument of the status callback.
enum class DownloadStatus : int32_t {
    Idle = 0,          // after a reset and while transferring
    Progress = 3,      // callback only: (bytes received, file size)
    Failed = 4,        // (0, 0) start failed; (bytes, size) the run failed
    Finished = 5,      // (bytes, size) verified; (0, 1) nothing had to be downloaded
    ItemFinished = 7,  // callback only: (item id, item state)
};

// State of one range transfer.
enum ItemState : int32_t {
    E_Status_Runing = 0,
    E_Status_StopByDispatch = 1,
    E_Status_Fail = 2,
    E_Status_Succeed = 3,
    E_Status_Replaced = 4,
};

// "E_Status_Runing" ... "E_Status_Succeed"; "E_Status_Replaced" for state 4.
const char* ItemStateName(int32_t state);

// Longest mirror URL the engine accepts (the record's 1,040-byte field less its NUL).
constexpr size_t kMaxUrlLength = 1039;
// Longest save path the engine accepts (MAX_PATH less its NUL).
constexpr size_t kMaxSavePathLength = 259;
// Number of mirror slots of a manifest.
constexpr size_t kUrlSlots = 10;
// Size of one verified segment.
constexpr uint64_t kSegmentSize = 1048576;

// One mirror slot of the manifest and what the mirror checks found out about it.
struct UrlCfg {
    std::string url;
    // Set by the manifest reader for a filled slot; after the mirror checks it
    // means "the mirror reports exactly the manifest size".
    bool valid = false;
    int32_t pingMs = 0;
    bool notFull = false;  // the "/flag.php" load probe answered "not full"
    std::string host;      // host taken from the URL, or the CDN label
    bool pingOk = false;
    uint64_t configSize = 0;  // size from the manifest
    uint64_t webSize = 0;     // size reported by the mirror (all bits set when unknown)
};

// A parsed manifest plus the path to save to.
struct DownloadConfig {
    std::string savePath;       // the path in the ANSI code page (for a caller that has only that)
    std::wstring savePathWide;  // the path the engine uses when set; at most kMaxSavePathLength characters
    uint32_t size = 0;
    std::array<UrlCfg, kUrlSlots> urls;
    std::string wholeHash;                   // MD5 of the whole file, upper-case hex
    std::vector<std::string> segmentHashes;  // MD5 of each 1 MiB segment in file order
    int32_t threadsPerUrl = 2;
};

// The path a config saves to: its wide form, or the narrow one widened.
std::wstring SavePathOf(const DownloadConfig& config);

// Copy of one range transfer as the engine exposes it.
struct DownloadItemInfo {
    int32_t id = 0;
    uint64_t start = 0;
    uint64_t current = 0;  // next byte to write
    uint64_t end = 0;      // last byte, inclusive
    std::string url;
    uint32_t speed = 0;  // bytes per second of the last received block
    ItemState state = E_Status_Runing;
    int32_t result = 0;  // libcurl result of the finished transfer
};

struct DownloadInfo {
    int32_t itemCount = 0;  // transfers planned at start (URLs x threads per URL)
    uint64_t fileSize = 0;
    uint64_t received = 0;  // capped at fileSize; re-fetched bytes count again
    std::map<int32_t, DownloadItemInfo> items;
};

// One move of a transfer to the CDN mirror.
struct CdnSwitchRecord {
    std::string host;    // host of the abandoned URL (may be empty)
    int32_t reason = 0;  // 0 repair, 1 stalled, 2 failed, 3 split after success
};

struct DomainDownloadSize {
    std::string host;
    uint64_t kilobytes = 0;
};

struct ProxyConfig {
    int32_t enabled = 0;
    int32_t type = 0;  // 0 HTTP, 1 SOCKS5, anything else: no proxy options at all
    std::string host;
    std::string port;
    std::string userName;
    std::string password;
};

// (status, value1, value2) -> ignored. Runs on engine threads, possibly on
// several at once, never on the caller's thread; it must not destroy the engine.
using StatusCallback = std::function<int(int32_t status, uint32_t value1, uint32_t value2)>;

}  // namespace lm
