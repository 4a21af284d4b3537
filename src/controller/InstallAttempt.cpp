// One attempt's thread and its download: the target in the Downloads folder,
// the engine watched once a second, its facts handed to the statistics record.
#include "controller/InstallAttempt.h"

#include <utility>

#include "controller/DownloadFacts.h"
#include "controller/InstallRules.h"
#include "controller/SetupIds.h"
#include "config/ProductConfig.h"
#include "statistics/InstallReport.h"
#include "system/Folders.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "system/Strings.h"

namespace lm {

namespace {

constexpr uint32_t kPollMs = 1000;
constexpr uint32_t kSettleMs = 2000;
constexpr uint32_t kBeforeInstallMs = 1000;

}  // namespace

InstallAttempt::InstallAttempt(AttemptContext context, std::wstring installDir)
    : context_(std::move(context)), installDir_(std::move(installDir)) {}

InstallAttempt::~InstallAttempt() {
    Cancel();
    Join();
}

bool InstallAttempt::Start() {
    std::lock_guard<std::mutex> hold(joinLock_);
    try {
        thread_ = std::thread([this] { Run(); });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void InstallAttempt::Cancel() {
    cancelled_ = true;
    std::shared_ptr<IDownloader> engine;
    {
        std::lock_guard<std::mutex> hold(engineLock_);
        engine = engine_;
    }
    if (engine)
        engine->Stop();
}

void InstallAttempt::Join() {
    // The close worker and the next attempt's start may both join: one at a time.
    std::lock_guard<std::mutex> hold(joinLock_);
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

bool InstallAttempt::Pause(uint32_t ms) {
    if (Stopping())
        return false;
    context_.services.clock->SleepMs(ms);
    return !Stopping();
}

bool InstallAttempt::GetDownloadInfo(DownloadInfo* info) {
    std::shared_ptr<IDownloader> engine;
    {
        std::lock_guard<std::mutex> hold(engineLock_);
        engine = engine_;
    }
    return engine && engine->GetDownloadInfo(info) == S_OK;
}

void InstallAttempt::SetEngine(std::shared_ptr<IDownloader> engine) {
    std::lock_guard<std::mutex> hold(engineLock_);
    engine_ = std::move(engine);
}

void InstallAttempt::ReleaseEngine() {
    std::shared_ptr<IDownloader> engine;
    {
        std::lock_guard<std::mutex> hold(engineLock_);
        engine = std::move(engine_);
    }
    if (engine)
        context_.services.downloaders->Release(std::move(engine));
}

void InstallAttempt::Run() {
    context_.stats->MarkInstallClicked();
    const std::wstring downloads = context_.services.system->DownloadsFolder();
    const DownloadPlace place =
        DownloadPlaceIn(downloads, GetDataFolderFor(*context_.profile), context_.product->productName,
                        context_.product->productVersion);
    const std::wstring& folder = place.folder;
    // Never a download relative to the folder setup was started from: the
    // installer would then run elevated from wherever that is.
    if (!IsAbsolutePath(downloads) || !CreateDirectories(folder)) {
        WriteLog("SetupDlg::DoInstall the download folder cannot be used (%s).\n",
                 platform::WideToAnsi(folder).c_str());
        context_.stats->MarkDownloadStarted();
        ReportStartFailure(DownloadError::DownloadExeError);
        return;
    }
    const std::wstring& target = place.target;

    if (!Download(target))
        return;
    // Whatever ends the attempt lets the file go (a new attempt rewrites it).
    struct Release {
        HeldFile& file;
        ~Release() { file.Close(); }
    } release{heldFile_};

    // A download that ends while the quit question is open waits for the
    // answer: "Yes" ends the run here, "No" goes on to the installer.
    if (!context_.flow->WaitWhileAsking() || Stopping() ||
        !context_.flow->Apply(FlowEvent::DownloadVerified).allowed) {
        CancelledBeforeInstall();
        return;
    }
    WriteLog("Begin install...\n");
    if (!Pause(kBeforeInstallMs)) {
        CancelledBeforeInstall();
        return;
    }
    RunInstaller(target);
}

void InstallAttempt::CancelledBeforeInstall() {
    // The file was verified but the user quit before the installer started:
    // the record tells an installation that was cancelled, not one that failed.
    context_.stats->MarkInstallRunning();
}

void InstallAttempt::ReportStartFailure(DownloadError error) {
    EngineFacts facts;
    facts.errorCode = static_cast<int32_t>(error);
    facts.errorName = DownloadErrorName(facts.errorCode);
    DownloadOutcome outcome = BuildDownloadOutcome(facts);
    outcome.seconds = 0;
    context_.stats->SetDownloadResult(outcome);
    context_.flow->Apply(FlowEvent::DownloadFailed);
}

bool InstallAttempt::Download(const std::wstring& target) {
    IClock& clock = *context_.services.clock;
    InstallReport& stats = *context_.stats;

    std::shared_ptr<IDownloader> engine;
    if (!context_.services.downloaders->Create(&engine) || !engine) {
        // Without an engine nothing can be installed: a failed download, with "Try Again".
        WriteLog("SetupDlg::DoInstall pDownload = NULL.\n");
        stats.MarkDownloadStarted();
        ReportStartFailure(DownloadError::DownloadMallocError);
        return false;
    }
    SetEngine(engine);

    stats.MarkDownloadStarted();
    std::shared_ptr<AttemptProgress> progress = progress_;
    std::shared_ptr<ISetupSystem> system = context_.services.system;
    // The engine may call after the attempt is gone: the callback keeps what it writes.
    engine->SetCallback([progress, system](int32_t status, uint32_t value1, uint32_t value2) {
        switch (static_cast<DownloadStatus>(status)) {
            case DownloadStatus::Progress: {
                if (value2 == 0)
                    break;
                const int percent = static_cast<int>(static_cast<double>(value1) * 100.0 / value2);
                progress->downloadPercent = percent;
                system->DebugOutput(StrFormat("Current Download Pos : %d.\n", percent));
                break;
            }
            case DownloadStatus::Failed:
                progress->downloadEnded = true;
                break;
            case DownloadStatus::Finished:
                progress->downloadFinished = true;
                if (value2 == 1)
                    progress->nothingDownloaded = true;
                progress->downloadEnded = true;
                break;
            default:
                break;
        }
        return 1;
    });

    std::string manifest;
    const int manifestId = context_.product->isX64 ? kManifestResourceX64 : kManifestResourceX86;
    if (!context_.services.system->LoadResourceText(manifestId, L"xml", manifest) || manifest.empty()) {
        WriteLog("SetupDlg::DoInstall the download manifest cannot be read.\n");
        ReleaseEngine();
        ReportStartFailure(DownloadError::ConfigLoadError);
        return false;
    }

    // A start that fails reports no end through the callback: waiting for one
    // would never end, so the attempt ends here with the engine's error.
    uint32_t downloadSeconds = 0;
    const HRESULT started =
        Stopping() ? E_ABORT : engine->StartWithManifestText(manifest.c_str(), manifest.size(), target);
    progress_->downloadStartTick = clock.NowMs();
    if (FAILED(started) && !Stopping()) {
        WriteLog("SetupDlg::DoInstall StartWithManifestText failed (0x%08X).\n",
                 static_cast<unsigned>(started));
    } else {
        while (!Stopping() && (engine->IsDownloading() || !progress_->downloadEnded)) {
            progress_->usingCdn = engine->IsSwitchedToCdn();
            clock.SleepMs(kPollMs);
        }
        downloadSeconds = (clock.NowMs() - progress_->downloadStartTick) / 1000;
        if (!Stopping())
            clock.SleepMs(kSettleMs);
        if (progress_->nothingDownloaded)
            downloadSeconds = 1;
    }

    const std::wstring manifestCopy = target + L".cfg";
    if (Stopping()) {
        // The user quit: the record keeps saying the download was cancelled.
        engine->Stop();
        engine.reset();
        ReleaseEngine();
        if (platform::PathExists(manifestCopy))
            platform::RemoveFile(manifestCopy);
        return false;
    }

    const DownloadStatus status = engine->GetStatus();
    const bool finished = status == DownloadStatus::Finished;
    WriteLog("Download Finish Result : %s(%d).\n", finished ? "succeed" : "failed", static_cast<int>(status));
    EngineFacts facts = ReadEngineFacts(*engine);
    const std::string expectedHash = engine->GetFileHash();
    progress_->usingCdn = engine->IsSwitchedToCdn();
    // The engine closes the file when it stops; only then can it be held.
    engine->Stop();
    engine.reset();
    ReleaseEngine();

    // A download whose file is not there did not succeed, whatever the engine
    // said; nor did one whose file changed after the engine checked it.
    const bool fileThere = platform::PathExists(target);
    facts.finished = finished && fileThere;
    if (facts.finished && !HoldVerifiedFile(target, expectedHash)) {
        facts.finished = false;
        facts.errorCode = static_cast<int32_t>(DownloadError::CheckHashError);
        facts.errorName = DownloadErrorName(facts.errorCode);
    }
    DownloadOutcome outcome = BuildDownloadOutcome(facts);
    // The record reports this attempt's own measure: the transfer without the
    // settling pause, and 1 s when the verified file was already there.
    outcome.seconds = static_cast<int32_t>(downloadSeconds);
    stats.SetDownloadResult(outcome);

    if (platform::PathExists(manifestCopy))
        platform::RemoveFile(manifestCopy);

    if (facts.finished)
        return true;
    WriteLog("Download Failed. Show retry.\n");
    context_.flow->Apply(FlowEvent::DownloadFailed);
    return false;
}

bool InstallAttempt::HoldVerifiedFile(const std::wstring& target, const std::string& expectedHash) {
    if (!heldFile_.Open(target)) {
        WriteLog("The downloaded file cannot be held for the installer: it is gone or open elsewhere.\n");
        return false;
    }
    if (!heldFile_.Matches(expectedHash)) {
        WriteLog("The downloaded file changed after its check.\n");
        heldFile_.Close();
        return false;
    }
    heldHash_ = expectedHash;
    return true;
}

}  // namespace lm
