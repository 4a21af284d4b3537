/*
 * Turns the manifest's URL slots into the ordered list of mirrors for a run. One pass probes the
 * slots, recording each in `all` and gathering right-sized regular mirrors as candidates; these
 * are then sorted by ping, filtered by load, topped up with the CDN if few remain, and capped.
 * Probes run one after another, cheapest rejection first, so a mirror that fails one is not asked
 * the next.
 */
#include "download/MirrorSelection.h"

#include <algorithm>

#include "download/MirrorRules.h"
#include "system/Log.h"

namespace lm {

namespace {
const char* TrueFalse(bool value) {
    return value ? "true" : "false";
}
}  // namespace

HRESULT SelectMirrors(const DownloadConfig& config, IMirrorProber& prober, MirrorSelection* selection) {
    if (!selection)
        return E_POINTER;
    *selection = MirrorSelection{};
    selection->threadsPerUrl = config.threadsPerUrl;
    std::vector<UrlCfg> candidates;
    bool haveCdn = false;

    for (size_t i = 0; i < kUrlSlots; ++i) {
        UrlCfg slot = config.urls[i];
        // Skipped slots are still recorded, unprobed, so that `all` keeps one entry per slot and
        // its indexes match the manifest. After a cancel the loop runs on without further probing.
        if (!slot.valid || prober.Cancelled()) {
            selection->all.push_back(slot);
            continue;
        }
        // haveCdn is set only by a CDN URL of the right size, so after a failed one the next CDN
        // URL gets this same treatment. Once one is held, later CDN URLs take the regular path
        // below but are kept out of the candidates.
        if (IsCdnUrl(slot.url) && !haveCdn) {
            slot.webSize = prober.FileLength(slot.url);
            slot.valid = slot.webSize == config.size;
            slot.configSize = config.size;
            slot.host = CdnDomainLabel();
            if (slot.valid) {
                selection->cdn = slot;
                haveCdn = true;
            }
            selection->all.push_back(slot);
            continue;
        }
        int32_t pingMs = 0;
        bool reachable = prober.Ping(slot.url, &pingMs);
        slot.pingMs = pingMs;
        WriteLog("Download_CheckPing: ID(%d), Invalid(%s), time(%d).\n", static_cast<int>(i),
                 TrueFalse(reachable), static_cast<int>(pingMs));
        slot.pingOk = reachable;
        slot.host = ExtractHost(slot.url);
        if (!reachable) {
            slot.valid = false;
            selection->all.push_back(slot);
            continue;
        }
        slot.webSize = prober.FileLength(slot.url);
        // An unknown length arrives as all bits set, so it fails this comparison like any wrong
        // size.
        slot.valid = slot.webSize == config.size;
        slot.configSize = config.size;
        if (slot.valid && !IsCdnUrl(slot.url)) {
            // Set before both copies are made, so the records in `all` and in the candidates
            // agree. Full mirrors become candidates too and are dropped after the sort.
            slot.notFull = prober.NotFull(slot.url);
            candidates.push_back(slot);
        }
        selection->all.push_back(slot);
        WriteLog("Download_CheckDownload: ID(%d), FileSizeConsistent(%s) NetworkNotFull(%s).\n",
                 static_cast<int>(i), TrueFalse(slot.valid), TrueFalse(slot.notFull));
    }

    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const UrlCfg& a, const UrlCfg& b) { return a.pingMs < b.pingMs; });
    for (const UrlCfg& candidate : candidates) {
        if (candidate.notFull)
            selection->used.push_back(candidate);
    }

    if (selection->used.empty()) {
        WriteLog("Download_CheckDownload: Warring, m_vecUrlCfg.size() <= 0.\n");
        WriteLog("Download_CheckDownload: Using Ama now.\n");
        if (haveCdn) {
            selection->used.push_back(selection->cdn);
            // The CDN alone has to carry the run, so the configured thread count is replaced.
            selection->threadsPerUrl = kCdnOnlyThreads;
        } else {
            WriteLog("Download_CheckDownload: ERROR : con't find Ama now.\n");
        }
    } else if (selection->used.size() < kCdnJoinBelow) {
        WriteLog("Download_CheckDownload: Warring, m_vecUrlCfg.size() <= 2.\n");
        // With one or two good mirrors the CDN goes last, after the faster choices, giving two or
        // three in total.
        if (haveCdn) {
            selection->used.push_back(selection->cdn);
            WriteLog("Download_CheckDownload: Add Ama now.\n");
        } else {
            WriteLog("Download_CheckDownload: Add Ama fail.\n");
        }
    }
    // Cannot cut off the CDN, which joins only lists that end up with three entries or fewer.
    if (selection->used.size() > kMaxUsedMirrors)
        selection->used.resize(kMaxUsedMirrors);
    return selection->used.empty() ? E_FAIL : S_OK;
}

}  // namespace lm
