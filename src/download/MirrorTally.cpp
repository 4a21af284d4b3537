/*
 * Joins the engine's separate result lists into one record per mirror. Each mirror is matched by
 * URL against the used list, and by host against the traffic and switch records, so mirrors with
 * the same host show the same kilobytes and reasons. Inputs are only read, and a mirror without
 * matches keeps the defaults.
 */
#include "download/MirrorTally.h"

#include <algorithm>

namespace lm {

std::vector<MirrorTally> TallyMirrors(const std::vector<UrlCfg>& mirrors, const std::vector<UrlCfg>& used,
                                      const std::vector<DomainDownloadSize>& hostKb,
                                      const std::vector<CdnSwitchRecord>& switches) {
    std::vector<MirrorTally> tallies;
    for (const UrlCfg& mirror : mirrors) {
        MirrorTally tally;
        tally.mirror = mirror;
        tally.used =
            std::any_of(used.begin(), used.end(), [&](const UrlCfg& u) { return u.url == mirror.url; });
        const auto record = std::find_if(hostKb.begin(), hostKb.end(),
                                         [&](const DomainDownloadSize& r) { return r.host == mirror.host; });
        if (record != hostKb.end())
            tally.kilobytes = record->kilobytes;
        // Runs through the whole list without stopping at a match, since one host can have several
        // switches; their order is kept.
        for (const CdnSwitchRecord& s : switches) {
            if (s.host == mirror.host)
                tally.switchReasons.push_back(s.reason);
        }
        tallies.push_back(std::move(tally));
    }
    return tallies;
}

}  // namespace lm
