// One installation attempt, on a thread of its own: the download of the full
// installer into the Downloads folder, watched once a second, its facts handed
// to the statistics record, then the elevated run of the full installer with
// its progress, and the finish page, thank-you page and product start. "Try
// Again" makes a new attempt. The attempt owns its engine, its progress channel
// and its facts; it changes pages only through the flow.
//
// Cancel stops it from any thread: the engine stops at once, a wait for the
// full installer ends (the installer itself goes on: it runs elevated and
// silent, and stopping it halfway would leave a broken installation), and
// nothing is launched or shown afterwards. Join then returns promptly; the
// close sequence joins the attempt before the window goes away.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "controller/FinishActions.h"
#include "controller/FinishFacts.h"
#include "controller/ProgressChannel.h"
#include "controller/SetupFlow.h"
#include "controller/SetupServices.h"
#include "controller/SetupView.h"
#include "download/HeldFile.h"

namespace lm {

class IProductConfig;
class InstallReport;

// What an attempt shows; written by its threads and the engine's, read by the painters.
struct AttemptProgress {
    std::atomic<int> downloadPercent{0};        // 0..100
    std::atomic<uint32_t> installPermille{0};   // 0..1000
    std::atomic<bool> downloadFinished{false};  // the ring gives way to the installation animation
    std::atomic<bool> usingCdn{false};
    std::atomic<uint32_t> downloadStartTick{0};  // the clock's milliseconds when the transfer started
    std::atomic<bool> downloadEnded{false};      // the engine reported an end
    std::atomic<bool> nothingDownloaded{false};  // the verified file was already there
};

// Everything an attempt works with; the controller owns all of it and
// outlives every attempt.
struct AttemptContext {
    SetupServices services;
    const IProductConfig* profile = nullptr;
    const ProductFacts* product = nullptr;
    ISetupView* view = nullptr;
    SetupFlow* flow = nullptr;
    InstallReport* stats = nullptr;
    FinishFactsStore* facts = nullptr;
    FinishActions* finish = nullptr;
    uint32_t finishHoldMs = 0;
    std::string payloadSigner;         // the full installer's expected signer; empty: no check
    std::wstring progressChannelName;  // the full installer's progress channel
    // Called with the installation's per-mille whenever it changes (the relay block).
    std::function<void(uint32_t permille)> onInstallProgress;
};

class InstallAttempt {
public:
    InstallAttempt(AttemptContext context, std::wstring installDir);
    ~InstallAttempt();  // cancels and joins
    InstallAttempt(const InstallAttempt&) = delete;
    InstallAttempt& operator=(const InstallAttempt&) = delete;

    // Runs the attempt on its own thread; false when no thread could be made.
    bool Start();
    void Cancel();
    void Join();

    const AttemptProgress& Progress() const { return *progress_; }
    // The running engine's item table; false while no engine runs.
    bool GetDownloadInfo(DownloadInfo* info);
    // Timer 101 (window thread): reads the full installer's progress channel.
    void OnChannelTick();

private:
    void Run();
    // The download; true when the verified file is there, held by this attempt
    // (writers and deleters shut out), and the installer may follow.
    bool Download(const std::wstring& target);
    // Opens the file the engine let go and checks it through that handle
    // against the manifest's digest; the handle stays held when it matches.
    bool HoldVerifiedFile(const std::wstring& target, const std::string& expectedHash);
    void ReportStartFailure(DownloadError error);
    void CancelledBeforeInstall();
    void SetEngine(std::shared_ptr<IDownloader> engine);
    void ReleaseEngine();
    // Sleeps on the services' clock; false once stopping.
    bool Pause(uint32_t ms);
    // Cancelled, or the flow is closing (the close worker cancels right after).
    bool Stopping() const { return cancelled_ || context_.flow->IsClosing(); }

    // The full installer (AttemptInstaller.cpp).
    void RunInstaller(const std::wstring& packageFile);
    bool LaunchInstaller(const std::wstring& packageFile, const std::wstring& parameters,
                         LaunchResult& launch);
    void FailInstall(const std::string& logLine, int32_t code, const std::string& message);
    void SetInstallProgress(int kind, uint32_t value);

    AttemptContext context_;
    const std::wstring installDir_;
    std::shared_ptr<AttemptProgress> progress_ = std::make_shared<AttemptProgress>();
    std::atomic<bool> cancelled_{false};

    std::mutex engineLock_;
    std::shared_ptr<IDownloader> engine_;
    // The verified full installer, from its final check until the elevated
    // start (or the attempt's end); only the attempt's thread uses it.
    HeldFile heldFile_;
    std::string heldHash_;
    ProgressChannel channel_;
    std::mutex joinLock_;
    std::thread thread_;
};

}  // namespace lm
