// Choosing the mirrors of a run (CheckDownload). Each manifest slot is probed
// in order through an IMirrorProber: regular mirrors are pinged, size-probed and
// load-probed; the first CDN URL is only size-probed and kept in reserve. The
// good regular mirrors are ordered by ping time (ties keep manifest order), at
// most five are used, and the CDN joins only when fewer than three are left.
// The prober is the seam: the engine passes the real network one, tests a fake.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "download/DownloadTypes.h"
#include "system/HResult.h"

namespace lm {

class IMirrorProber {
public:
    virtual ~IMirrorProber() = default;
    // CheckPing: reachable, with the round trip in milliseconds.
    virtual bool Ping(const std::string& url, int32_t* milliseconds) = 0;
    // GetDownloadFileLenth: the reported size, all bits set when unknown.
    virtual uint64_t FileLength(const std::string& url) = 0;
    // GetNetworkNotFull.
    virtual bool NotFull(const std::string& url) = 0;
    // True when the run was stopped: the remaining slots are skipped.
    virtual bool Cancelled() const { return false; }
};

// At most this many mirrors are used; fewer than kCdnJoinBelow good ones add the CDN.
constexpr size_t kMaxUsedMirrors = 5;
constexpr size_t kCdnJoinBelow = 3;
// Transfers of the CDN mirror when it is the only one left.
constexpr int32_t kCdnOnlyThreads = 5;

struct MirrorSelection {
    std::vector<UrlCfg> all;   // one record per manifest slot, in order (kUrlSlots)
    std::vector<UrlCfg> used;  // the mirrors of the run
    UrlCfg cdn;                // the CDN record; cdn.valid: a CDN mirror reports the right size
    int32_t threadsPerUrl = 2;
};

// S_OK when at least one mirror was chosen, else E_FAIL. Logs every step.
HRESULT SelectMirrors(const DownloadConfig& config, IMirrorProber& prober, MirrorSelection* selection);

}  // namespace lm
