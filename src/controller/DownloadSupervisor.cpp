// One installation attempt on its own thread: the download of the full
// installer into the Downloads folder, watched once a second, its facts handed
// to the statistics record, then the full installer or the failure page.
#include <utility>

#include "controller/DownloadFacts.h"
#include "controller/SetupController.h"
#include "controller/SetupIds.h"
#include "startup/ProductConfig.h"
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

std::wstring SetupController::DownloadTargetPath() {
    const std::wstring folder = JoinPath(services_.system->DownloadsFolder(), GetDataFolderFor(profile_));
    CreateDirectories(folder);
    return JoinPath(folder, DownloadFileName(productName_, productVersion_));
}

bool SetupController::LoadManifest(std::string& text) {
    const int id = isX64_ ? kManifestResourceX64 : kManifestResourceX86;
    return services_.system->LoadResourceText(id, L"xml", text) && !text.empty();
}

void SetupController::ShowFailurePage() {
    page_ = kFailurePage;
    view_.ShowPage(kFailurePage);
}

void SetupController::SetDownloader(std::shared_ptr<IDownloader> engine) {
    std::lock_guard<std::mutex> hold(engineLock_);
    downloader_ = std::move(engine);
}

void SetupController::ReleaseDownloader() {
    std::shared_ptr<IDownloader> engine;
    {
        std::lock_guard<std::mutex> hold(engineLock_);
        engine = std::move(downloader_);
    }
    if (engine)
        services_.downloaders->Release(std::move(engine));
}

int SetupController::OnDownloadStatus(uint64_t attempt, int32_t status, uint32_t value1, uint32_t value2) {
    if (attempt != attempt_)
        return 1;  // a late call of an earlier attempt's engine
    switch (static_cast<DownloadStatus>(status)) {
        case DownloadStatus::Progress: {
            if (value2 == 0)
                break;
            const int percent = static_cast<int>(static_cast<double>(value1) * 100.0 / value2);
            downloadPercent_ = percent;
            services_.system->DebugOutput(StrFormat("Current Download Pos : %d.\n", percent));
            break;
        }
        case DownloadStatus::Failed:
            downloadEnded_ = true;
            break;
        case DownloadStatus::Finished:
            downloadFinished_ = true;
            if (value2 == 1)
                nothingDownloaded_ = true;
            downloadEnded_ = true;
            break;
        default:
            break;
    }
    return 1;
}

void SetupController::DoInstall(std::wstring installDir, uint64_t attempt) {
    IClock& clock = *services_.clock;
    installStarted_ = true;
    stats_->MarkInstallClicked();

    const std::wstring target = DownloadTargetPath();
    const std::string targetNarrow = platform::WideToAnsi(target);

    ReleaseDownloader();
    std::shared_ptr<IDownloader> engine;
    if (!services_.downloaders->Create(&engine) || !engine) {
        // Without an engine nothing was installed: the user gets "Try Again".
        WriteLog("SetupDlg::DoInstall pDownload = NULL.\n");
        ShowFailurePage();
        return;
    }
    SetDownloader(engine);

    stats_->MarkDownloadStarted();
    downloadEnded_ = false;
    downloadPercent_ = 0;
    engine->SetCallback([this, attempt](int32_t status, uint32_t value1, uint32_t value2) {
        return OnDownloadStatus(attempt, status, value1, value2);
    });

    std::string manifest;
    if (!LoadManifest(manifest)) {
        ReleaseDownloader();
        ShowFailurePage();
        return;
    }

    // A start that fails reports no end through the callback: waiting for one
    // would never end, so the attempt ends here with the engine's error.
    const HRESULT started = engine->StartWithManifestText(manifest.c_str(), manifest.size(), targetNarrow);
    downloadStartTick_ = clock.NowMs();
    if (FAILED(started)) {
        WriteLog("SetupDlg::DoInstall StartWithManifestText failed (0x%08X).\n",
                 static_cast<unsigned>(started));
        downloadSeconds_ = 0;
    } else {
        while (engine->IsDownloading() || !downloadEnded_) {
            usingCdn_ = engine->IsSwitchedToCdn();
            clock.SleepMs(kPollMs);
        }
        downloadSeconds_ = (clock.NowMs() - downloadStartTick_) / 1000;
        clock.SleepMs(kSettleMs);
        if (nothingDownloaded_)
            downloadSeconds_ = 1;
    }

    const DownloadStatus status = engine->GetStatus();
    const bool finished = status == DownloadStatus::Finished;
    WriteLog("Download Finish Result : %s(%d).\n", finished ? "succeed" : "failed", static_cast<int>(status));
    EngineFacts facts = ReadEngineFacts(*engine);
    // A download whose file is not there did not succeed, whatever the engine said.
    const bool fileThere = platform::PathExists(target);
    facts.finished = finished && fileThere;
    DownloadOutcome outcome = BuildDownloadOutcome(facts);
    // The record reports this attempt's own measure: the transfer without the
    // settling pause, and 1 s when the verified file was already there.
    outcome.seconds = static_cast<int32_t>(downloadSeconds_.load());
    stats_->SetDownloadResult(outcome);

    downloadSucceeded_ = finished;
    downloadError_ = facts.errorCode;
    usingCdn_ = engine->IsSwitchedToCdn();
    engine->Stop();
    engine.reset();
    ReleaseDownloader();

    const std::wstring manifestCopy = target + L".cfg";
    if (platform::PathExists(manifestCopy))
        platform::RemoveFile(manifestCopy);

    if (finished && fileThere) {
        WriteLog("Begin install...\n");
        page_ = kProgressPage;
        phase_ = kPhaseInstalling;
        view_.ShowPage(kProgressPage);
        clock.SleepMs(kBeforeInstallMs);
        RunPayloadInstaller(installDir, target);
        return;
    }
    WriteLog("Download Failed. Show retry.\n");
    ShowFailurePage();
}

}  // namespace lm
