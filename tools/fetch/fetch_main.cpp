// lumetra-fetch MANIFEST.xml OUTPUT [--quiet] [--json FILE] [--log FILE]
//                                   [--timeout SECONDS] [--verify]
// Downloads the file a manifest describes the way the installer does: one
// engine, a status callback, the manifest text, a poll once a second. Exits 0
// exactly when the engine reported the file complete and verified (and, with
// --verify, an independent digest check agrees); otherwise prints the
// engine's error name and exits 1. Usage and input errors exit 2.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "Console.h"
#include "FetchReport.h"
#include "Verify.h"
#include "download/IDownloader.h"
#include "system/Log.h"
#include "system/JFile.h"
#include "system/Platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// Empty strings mean the option was not given, and a timeout of 0 means no limit.
struct Options {
    std::string manifest;
    std::string output;
    std::string json;
    std::string log;
    double timeoutSeconds = 0;
    bool quiet = false;
    bool verify = false;
};

// Options and the two paths may be mixed; the first path is the manifest, the second the output.
// An option that takes a value consumes the next argument whatever it looks like; as the last
// argument it falls through to the dash test and is refused like an unknown option.
bool ParseArgs(int argc, char** argv, Options& o) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--quiet" || arg == "-q") {
            o.quiet = true;
        } else if (arg == "--verify") {
            o.verify = true;
        } else if (arg == "--json" && hasValue) {
            o.json = argv[++i];
        } else if (arg == "--log" && hasValue) {
            o.log = argv[++i];
        } else if (arg == "--timeout" && hasValue) {
            o.timeoutSeconds = std::atof(argv[++i]);
        } else if (!arg.empty() && arg[0] == '-') {
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        return false;
    }
    o.manifest = positional[0];
    o.output = positional[1];
    return true;
}

// The first Failed or Finished callback of the run.
struct RunEnd {
    // Guards the fields below: the callback writes them on the engine's threads while main waits
    // on `changed`.
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    int32_t status = 0;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: lumetra-fetch MANIFEST.xml OUTPUT [--quiet] [--json FILE] [--log FILE]\n"
                     "                     [--timeout SECONDS] [--verify]\n");
        return 2;
    }
    std::string manifest;
    if (!lm::ReadFileBytes(lm::platform::AnsiToWide(options.manifest), &manifest)) {
        std::fprintf(stderr, "lumetra-fetch: cannot read %s\n", options.manifest.c_str());
        return 2;
    }
    if (!options.log.empty()) {
        lm::GetLog()->InitLog(lm::platform::AnsiToWide(options.log));
    }
    RunEnd end;  // declared first: it must outlive the engine, whose threads call back into it
    std::shared_ptr<lm::IDownloader> engine;
    if (!lm::CreateDownloader(&engine) || !engine) {
        std::fprintf(stderr, "lumetra-fetch: the download engine could not be created\n");
        return 1;
    }
    // Other statuses are ignored here, as main polls for progress. Only the first ending is
    // recorded, so a later Failed or Finished cannot overwrite it.
    engine->SetCallback([&end](int32_t status, uint32_t value1, uint32_t value2) {
        if (status == static_cast<int32_t>(lm::DownloadStatus::Failed) ||
            status == static_cast<int32_t>(lm::DownloadStatus::Finished)) {
            std::lock_guard<std::mutex> lock(end.mutex);
            if (!end.ended) {
                end.ended = true;
                end.status = status;
                end.value1 = value1;
                end.value2 = value2;
            }
            end.changed.notify_all();
        }
        return 0;
    });

    const bool terminal = lm::tools::StdoutIsTerminal();
    const auto start = Clock::now();
    bool timedOut = false;
    if (engine->StartWithManifestText(manifest.c_str(), manifest.size(), options.output) != S_OK) {
        std::fprintf(stderr, "lumetra-fetch: the run did not start: %s\n", engine->GetErrorName().c_str());
        // The error name has to be read before the engine is moved away. The wait gives engine
        // threads time to finish before `end`, which the callback refers to, is destroyed.
        lm::ReleaseDownloaderAsync(std::move(engine));
        lm::WaitForReleasedDownloaders(35000);
        return 1;
    }

    // Poll once a second, like the installer; the callback only wakes us early.
    uint64_t lastReceived = 0;
    auto lastTick = start;
    auto lastPrinted = start;
    double speed = 0;
    while (true) {
        {
            std::unique_lock<std::mutex> lock(end.mutex);
            // The predicate is tested before sleeping, so an ending reported during the start call
            // is not missed, and a spurious wakeup goes back to waiting.
            end.changed.wait_for(lock, std::chrono::seconds(1), [&] { return end.ended; });
            // The callback alone does not end the loop; the results are read after the engine also
            // says it is no longer downloading.
            if (end.ended && !engine->IsDownloading()) {
                break;
            }
        }
        auto now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - start).count();
        // The limit is tested once per pass, so it can be overshot by about a second. The flag
        // makes this Stop run once, and the loop then goes on until the ending arrives.
        if (options.timeoutSeconds > 0 && elapsed > options.timeoutSeconds && !timedOut) {
            timedOut = true;
            engine->Stop();  // ends the run with a Failed callback
        }
        lm::DownloadInfo info;
        // The timeout test sits above this so that it works with --quiet too. After a failed query
        // the last sample stays, and the next one measures across the longer gap.
        if (options.quiet || engine->GetDownloadInfo(&info) != S_OK) {
            continue;
        }
        double dt = std::chrono::duration<double>(now - lastTick).count();
        // If the count dropped since the last sample, the unsigned difference would wrap; the old
        // speed is kept and the lower count becomes the new base.
        if (dt > 0 && info.received >= lastReceived) {
            double instant = static_cast<double>(info.received - lastReceived) / dt;
            // At 10 MB/s, a sample of 20 gives 0.7 * 10 + 0.3 * 20 = 13 MB/s. A speed of 0 takes
            // the sample as it is, so the first one is not dragged down.
            speed = speed == 0 ? instant : 0.7 * speed + 0.3 * instant;  // smooth the 1 s samples
        }
        lastReceived = info.received;
        lastTick = now;
        std::string line = lm::tools::FormatProgress(info.received, info.fileSize, speed);
        if (terminal) {
            // Padding to 70 columns wipes what a longer line before it left behind; without a
            // newline the output has to be flushed by hand.
            std::printf("\r%-70s", line.c_str());
            std::fflush(stdout);
        } else if (now - lastPrinted >= std::chrono::seconds(5)) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            lastPrinted = now;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (terminal && !options.quiet) {
        std::printf("\n");
    }

    const lm::DownloadStatus status = engine->GetStatus();
    const lm::DownloadError error = engine->GetErrorCode();
    // A timeout wins over what the engine says: even a run that reached Finished after the limit
    // is reported as "Timeout" and fails.
    const std::string errorName = timedOut ? "Timeout" : engine->GetErrorName();
    bool ok = !timedOut && status == lm::DownloadStatus::Finished;
    std::string verifyFailure;
    if (ok && options.verify &&
        !lm::tools::VerifyAgainstManifest(manifest, lm::platform::AnsiToWide(options.output),
                                          verifyFailure)) {
        ok = false;
    }

    // These must be read while the engine is still held; it is given away at the end of main.
    auto all = engine->GetAllUrlInfo();
    auto used = engine->GetUsedUrlInfo();
    auto perHost = engine->GetHostDownloadedKb();
    auto switches = engine->GetCdnSwitchRecords();
    auto rows = lm::tools::CollectMirrorRows(all, used, perHost, switches);
    // A fresh query, as the last poll may predate the ending and --quiet takes no samples.
    lm::DownloadInfo info;
    engine->GetDownloadInfo(&info);

    if (!options.quiet) {
        std::printf("%s", lm::tools::FormatMirrorTable(rows).c_str());
    }
    // The verdict is printed even with --quiet, which hides only the progress and the table.
    if (ok) {
        std::printf("finished: %s in %.2f s (%s)\n", options.output.c_str(), seconds,
                    error == lm::DownloadError::NoNeedDownload ? "already complete" : "verified");
    } else if (!verifyFailure.empty()) {
        std::printf("failed: the engine reported success but the file does not verify: %s\n",
                    verifyFailure.c_str());
    } else {
        std::printf("failed: %s (%d) after %.2f s\n", errorName.c_str(), static_cast<int>(error), seconds);
    }

    if (!options.json.empty()) {
        // Written for failed runs as well; ordered_json keeps the keys in the order they are
        // added.
        nlohmann::ordered_json summary;
        summary["ok"] = ok;
        summary["status"] = static_cast<int>(status);
        summary["error"] = static_cast<int>(error);
        summary["error_name"] = errorName;
        summary["seconds"] = seconds;
        summary["file_size"] = info.fileSize;
        summary["received"] = info.received;
        summary["items"] = info.items.size();
        summary["switched_to_cdn"] = engine->IsSwitchedToCdn();
        summary["cdn_kb"] = engine->GetCdnDownloadedKb();
        summary["failed_url"] = engine->GetFailedUrl();
        summary["repair_url"] = engine->GetRepairUrl();
        summary["failed_transfer_code"] = engine->GetFailedTransferCode();
        summary["verify_failure"] = verifyFailure;
        nlohmann::ordered_json mirrors = nlohmann::ordered_json::array();
        for (const auto& row : rows) {
            mirrors.push_back({{"url", row.url},
                               {"host", row.host},
                               {"ping_ms", row.pingMs},
                               {"ping_ok", row.pingOk},
                               {"size_ok", row.sizeOk},
                               {"not_full", row.notFull},
                               {"used", row.used},
                               {"kb", row.kilobytes},
                               {"cdn_switches", row.cdnSwitches}});
        }
        summary["mirrors"] = mirrors;
        nlohmann::ordered_json moves = nlohmann::ordered_json::array();
        for (const auto& s : switches) {
            moves.push_back({{"host", s.host}, {"reason", s.reason}});
        }
        summary["cdn_switches"] = moves;
        std::ofstream out(options.json, std::ios::binary | std::ios::trunc);
        // By default dump throws on strings that are not valid UTF-8; with replace the bad bytes
        // become U+FFFD and the summary is still written.
        out << summary.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    }

    // `end` is destroyed when main returns, so the engine is stopped, released and waited for
    // before that.
    engine->Stop();
    lm::ReleaseDownloaderAsync(std::move(engine));
    lm::WaitForReleasedDownloaders(35000);
    return ok ? 0 : 1;
}
