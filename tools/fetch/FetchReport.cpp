/*
 * Turns the engine's end-of-run lists into table rows, and renders those rows and the live
 * progress as text. CollectMirrorRows drops the empty slots and lets TallyMirrors do the matching;
 * FormatMirrorTable then takes its rows. FormatProgress stands apart and works from three plain
 * numbers. The functions share no state and print nothing; the caller decides where the text goes.
 */
#include "FetchReport.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "download/MirrorTally.h"

namespace lm::tools {

std::vector<MirrorRow> CollectMirrorRows(const std::vector<UrlCfg>& all, const std::vector<UrlCfg>& used,
                                         const std::vector<DomainDownloadSize>& received,
                                         const std::vector<CdnSwitchRecord>& switches) {
    // Slots without a URL are dropped first, so the tally and the table see only filled ones;
    // copy_if keeps their order.
    std::vector<UrlCfg> filled;
    std::copy_if(all.begin(), all.end(), std::back_inserter(filled),
                 [](const UrlCfg& slot) { return !slot.url.empty(); });
    std::vector<MirrorRow> rows;
    for (const MirrorTally& tally : TallyMirrors(filled, used, received, switches)) {
        const UrlCfg& slot = tally.mirror;
        MirrorRow row;
        row.url = slot.url;
        row.host = slot.host;
        row.pingMs = slot.pingMs;
        row.pingOk = slot.pingOk;
        row.sizeOk = slot.valid;
        row.notFull = slot.notFull;
        row.used = tally.used;
        if (!row.host.empty()) {  // records without a host belong to no row
            row.kilobytes = tally.kilobytes;
            row.cdnSwitches = static_cast<int>(tally.switchReasons.size());
        }
        rows.push_back(row);
    }
    return rows;
}

std::string FormatMirrorTable(const std::vector<MirrorRow>& rows) {
    // Four is the length of "host", so the heading fits even when the host names are shorter.
    size_t width = 4;
    for (const MirrorRow& row : rows) {
        width = std::max(width, row.host.size());
    }
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line, "%-*s  %7s  %7s  %8s  %4s  %11s  %12s\n", static_cast<int>(width),
                  "host", "ping", "size ok", "not full", "used", "KB received", "CDN switches");
    out += line;
    for (const MirrorRow& row : rows) {
        std::string ping = row.pingOk ? std::to_string(row.pingMs) + " ms" : "-";
        std::string host = row.host.empty() ? "(no host)" : row.host;
        std::snprintf(line, sizeof line, "%-*s  %7s  %7s  %8s  %4s  %11llu  %12d\n", static_cast<int>(width),
                      host.c_str(), ping.c_str(), yesNo(row.sizeOk), yesNo(row.notFull), yesNo(row.used),
                      static_cast<unsigned long long>(row.kilobytes), row.cdnSwitches);
        out += line;
    }
    return out;
}

std::string FormatProgress(uint64_t received, uint64_t size, double bytesPerSecond) {
    // Capping at the size holds the figure at 100% when more bytes arrived than the size says; a
    // size of 0 reads as 0% instead of dividing by zero.
    double percent =
        size ? 100.0 * static_cast<double>(std::min(received, size)) / static_cast<double>(size) : 0;
    char eta[32] = "--:--";
    if (bytesPerSecond > 0 && size >= received) {
        // Adding 0.5 rounds to the nearest second. The size check above matters because the
        // unsigned subtraction would wrap if received were larger.
        auto left = static_cast<long long>(static_cast<double>(size - received) / bytesPerSecond + 0.5);
        if (left >= 3600) {
            // 3725 seconds gives 1:02:05, from 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5.
            std::snprintf(eta, sizeof eta, "%lld:%02lld:%02lld", left / 3600, left / 60 % 60, left % 60);
        } else {
            std::snprintf(eta, sizeof eta, "%lld:%02lld", left / 60, left % 60);
        }
    }
    char line[160];
    std::snprintf(line, sizeof line, "%5.1f%%  %.2f of %.2f MB  %.2f MB/s  ETA %s", percent,
                  static_cast<double>(received) / 1e6, static_cast<double>(size) / 1e6, bytesPerSecond / 1e6,
                  eta);
    return line;
}

}  // namespace lm::tools
