#include "ControllerFakes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "controller/InstallRules.h"
#include "download/Md5.h"
#include "controller/SetupIds.h"
#include "statistics/InstallReport.h"
#include "system/Folders.h"
#include "system/Platform.h"
#include "localisation/Localisation.h"

namespace lm::test {

namespace {

// Mode "wb" creates the file empty, or cuts an existing one to zero length. A failed open is
// passed over, so it shows up only as a missing file.
void TouchFile(const std::wstring& path) {
    if (FILE* file = platform::OpenFile(path, "wb"))
        std::fclose(file);
}

}  // namespace

bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    return WaitUntil(done, timeoutMs, 1);
}

// ---------------------------------------------------------------- FakeView

void FakeView::Record(const std::string& event) {
    // Record takes lock_ itself and std::mutex is not recursive, so callers must have released it.
    // That is why the setters change their state in an inner block and record afterwards.
    std::lock_guard<std::mutex> hold(lock_);
    events_.push_back(event);
    if (ended_)
        afterEnd_.push_back(event);
}

void FakeView::SetTitle(const std::wstring& title) {
    Record("title:" + platform::WideToAnsi(title));
}

void FakeView::BuildPages(const PageSetup& setup) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        pages_ = setup;
        folder_ = setup.installDir;
        // Seeds the check boxes from the setup, so IsChecked answers as a freshly built window
        // would until SetChecked plays the user's click.
        checked_[kCmdDesktopShortcutCheck] = setup.desktopShortcut;
        checked_[kCmdJoinProgramCheck] = setup.joinProgram;
        checked_[kCmdAcceptCheck] = setup.acceptChecked;
        checked_[kCmdLaunchAfterInstallCheck] = setup.launchAfterInstall;
        checked_[kCmdCustomCheck] = false;
    }
    Record("pages");
}

void FakeView::ShowPage(SetupPage page) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        lastPage_ = page;
    }
    Record("page:" + std::to_string(page));
}

void FakeView::SetControlVisible(ViewControl control, bool visible) {
    // Controls other than the two named here are logged as "autostart", so a new ViewControl value
    // needs its own branch to be told apart.
    const char* name = control == ViewControl::CustomCheck  ? "custom"
                       : control == ViewControl::HeaderText ? "header"
                                                            : "autostart";
    Record(std::string(visible ? "show:" : "hide:") + name);
}

void FakeView::SetHeaderText(const std::wstring& text) {
    // Leaves no event, unlike the countdown text; a test reads the result through Header().
    std::lock_guard<std::mutex> hold(lock_);
    header_ = text;
}

void FakeView::SetCountdownText(const std::wstring& text) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        countdown_ = text;
    }
    Record("countdown");
}

bool FakeView::IsChecked(int commandId) {
    std::lock_guard<std::mutex> hold(lock_);
    // The index operator adds an unknown id as false, so a box that was never set reads as
    // unchecked. It also means this read can change the map and needs the lock.
    return checked_[commandId];
}

std::wstring FakeView::GetFolderText() {
    std::lock_guard<std::mutex> hold(lock_);
    return folder_;
}

// The controller's way to change the folder, which is logged. SetFolder is the silent one, for a
// test that plays the user typing.
void FakeView::SetFolderText(const std::wstring& text) {
    SetFolder(text);
    Record("folder:" + platform::WideToAnsi(text));
}

// Only remembers the id; no tick is fired from here, so a test has to deliver ticks itself. Id 3
// with a period of 1000 is logged as "timer+:3/1000".
void FakeView::StartTimer(int id, int periodMs) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        timers_.insert(id);
    }
    Record("timer+:" + std::to_string(id) + "/" + std::to_string(periodMs));
}

void FakeView::StopTimer(int id) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        timers_.erase(id);
    }
    Record("timer-:" + std::to_string(id));
}

BoxAnswer FakeView::AskQuestion(const BoxContent& box) {
    // Answers queued for this kind of box are used up in order, and defaultAnswer applies once the
    // queue is empty.
    BoxAnswer answer = defaultAnswer;
    {
        std::lock_guard<std::mutex> hold(lock_);
        boxes_.push_back(box);
        auto& queue = answers[box.kind];
        if (!queue.empty()) {
            answer = queue.front();
            queue.pop_front();
        }
    }
    Record("question");
    // Runs after the lock is released, so the hook may call the view or the controller. The answer
    // is already chosen by then, so answers queued inside the hook serve later questions.
    if (whileAsking)
        whileAsking(box);
    return answer;
}

void FakeView::ShowNotice(const BoxContent& box) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        boxes_.push_back(box);
    }
    Record("notice:" + platform::WideToAnsi(box.text));
}

// Only queues the command, like a posted window message. It reaches the controller when the test
// calls Pump.
void FakeView::PostCommand(int commandId) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        posted_.push_back(commandId);
    }
    Record("post:" + std::to_string(commandId));
}

void FakeView::RequestClose() {
    // Closing goes straight to the controller on the calling thread and does not pass through the
    // posted queue.
    Record("close");
    if (controller)
        controller->OnClose();
}

void FakeView::EndDialog(int result) {
    // Recorded before ended_ is set, so the end itself is not listed in CallsAfterEnd, while a
    // second EndDialog would be.
    Record("end:" + std::to_string(result));
    std::lock_guard<std::mutex> hold(lock_);
    ended_ = true;
}

// Hands posted commands to the controller one at a time, oldest first, and returns once the queue
// is empty unless a close is in progress. An id of 0 means "nothing queued" here, so 0 cannot be
// used as a command.
void FakeView::Pump() {
    // While the close sequence runs, its worker posts the end: wait for it (bounded).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        int command = 0;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!posted_.empty()) {
                command = posted_.front();
                posted_.pop_front();
            }
        }
        // The command runs outside the lock because its handler may post further commands or
        // record events. Those are picked up by the next round of the loop.
        if (command != 0) {
            if (controller)
                controller->OnCommand(command);
            continue;
        }
        if (!controller || !controller->IsClosing() || Ended() || std::chrono::steady_clock::now() > limit)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FakeView::SetChecked(int commandId, bool checked) {
    std::lock_guard<std::mutex> hold(lock_);
    checked_[commandId] = checked;
}

void FakeView::SetFolder(const std::wstring& text) {
    std::lock_guard<std::mutex> hold(lock_);
    folder_ = text;
}

// Returns a copy, so the test can walk it while controller threads go on adding events.
std::vector<std::string> FakeView::Events() {
    std::lock_guard<std::mutex> hold(lock_);
    return events_;
}

bool FakeView::HasEvent(const std::string& event) {
    std::lock_guard<std::mutex> hold(lock_);
    return std::find(events_.begin(), events_.end(), event) != events_.end();
}

// Matches by prefix, so "timer+:1" counts "timer+:1/100" but also "timer+:12/100"; include the
// separator to count a single id.
int FakeView::CountEvents(const std::string& prefix) {
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const std::string& event) {
        return event.compare(0, prefix.size(), prefix) == 0;
    }));
}

bool FakeView::TimerRunning(int id) {
    std::lock_guard<std::mutex> hold(lock_);
    return timers_.count(id) != 0;
}

PageSetup FakeView::Pages() {
    std::lock_guard<std::mutex> hold(lock_);
    return pages_;
}

std::wstring FakeView::Header() {
    std::lock_guard<std::mutex> hold(lock_);
    return header_;
}

std::wstring FakeView::Countdown() {
    std::lock_guard<std::mutex> hold(lock_);
    return countdown_;
}

int FakeView::LastPage() {
    std::lock_guard<std::mutex> hold(lock_);
    return lastPage_;
}

std::vector<BoxContent> FakeView::Boxes() {
    std::lock_guard<std::mutex> hold(lock_);
    return boxes_;
}

std::vector<std::string> FakeView::CallsAfterEnd() {
    std::lock_guard<std::mutex> hold(lock_);
    return afterEnd_;
}

bool FakeView::Ended() {
    std::lock_guard<std::mutex> hold(lock_);
    return ended_;
}

// ---------------------------------------------------------------- FakeClock

void FakeClock::SleepMs(uint32_t ms) {
    // The hook runs before the time moves, so it sees the clock as it was when the sleep began.
    if (onSleep)
        onSleep(ms);
    now_ += ms;
    slept_ += ms;
    // A sleep of 5000 moves the fake time by 5000 but really takes about a millisecond. That short
    // pause lets other threads run when the controller sleeps in a loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// ---------------------------------------------------------------- FakeSystem

FakeSystem::FakeSystem(const std::filesystem::path& root)
    : documents((root / "Documents").wstring()),
      appData((root / "AppData").wstring()),
      downloads((root / "Downloads").wstring()),
      programFiles((root / "Program Files").wstring()) {
    // Three of the folders are created on disk. Downloads gets only a path, so code that saves
    // there has to create the folder first.
    std::filesystem::create_directories(root / "Documents");
    std::filesystem::create_directories(root / "AppData");
    std::filesystem::create_directories(root / "Program Files");
    resources[kVersionTextX86] = "1.3.3.7 official (04/02/2024)";
    resources[kVersionTextX64] = "1.3.3.7 official (04/02/2024)";
    resources[kManifestResourceX86] = "<download/>";
    resources[kManifestResourceX64] = "<download/>";
}

bool FakeSystem::ReadUninstallDword(const std::string& keyName, const std::string& valueName,
                                    uint32_t& value) {
    std::lock_guard<std::mutex> hold(lock);
    // Key and value name are joined with a bar, so a test must store its entry as "key|value".
    // When it is missing, the caller's variable stays untouched.
    auto found = dwords.find(keyName + "|" + valueName);
    if (found == dwords.end())
        return false;
    value = found->second;
    return true;
}

std::wstring FakeSystem::ReadInstallLocation(const std::string& keyName) {
    std::lock_guard<std::mutex> hold(lock);
    auto found = installLocations.find(keyName);
    return found == installLocations.end() ? std::wstring() : found->second;
}

std::string FakeSystem::ReadRegisteredEmail(const std::string& brandFolder) {
    std::lock_guard<std::mutex> hold(lock);
    emailReads.push_back(brandFolder);
    return email;
}

uint32_t FakeSystem::FreeSpaceMb(wchar_t drive) {
    std::lock_guard<std::mutex> hold(lock);
    freeSpaceDrives.push_back(drive);
    return freeMb;
}

bool FakeSystem::FreeBytesAt(const std::wstring& folder, uint64_t& bytes) {
    std::lock_guard<std::mutex> hold(lock);
    freeBytesFolders.push_back(folder);
    // Left unset, the query fails and bytes is not written, which lets a test play a drive whose
    // free space cannot be read.
    if (!downloadFreeBytes)
        return false;
    bytes = *downloadFreeBytes;
    return true;
}

bool FakeSystem::GetVersion(NtVersion& out) {
    std::lock_guard<std::mutex> hold(lock);
    out = version;
    return versionKnown;
}

bool FakeSystem::LoadResourceText(int id, const std::wstring&, std::string& text) {
    std::lock_guard<std::mutex> hold(lock);
    auto found = resources.find(id);
    // An empty text counts as missing, so a test can blank an entry to make the load fail.
    if (found == resources.end() || found->second.empty())
        return false;
    text = found->second;
    return true;
}

// ---------------------------------------------------------------- engines

EngineScript FailedRun(DownloadError error) {
    // The start is left as the script's default, and the run then ends as Failed without a file.
    // StartFailure differs in that the start call itself fails, so no worker thread and no
    // callback come into play.
    EngineScript script;
    script.end = DownloadStatus::Failed;
    script.endValue1 = 0;
    script.endValue2 = 0;
    script.writeFile = false;
    script.error = error;
    return script;
}

EngineScript StartFailure(DownloadError error) {
    EngineScript script;
    script.startResult = E_FAIL;
    script.error = error;
    return script;
}

FakeEngine::~FakeEngine() {
    Finish();  // a held end comes now, so the worker ends
    // After a refused start there is no thread to join. One that did run must be joined, because
    // destroying a joinable std::thread terminates the program.
    if (worker_.joinable())
        worker_.join();
}

HRESULT FakeEngine::StartWithManifestText(const char* text, size_t length, const std::wstring& path) {
    // Manifest and path are kept before the scripted failure is returned, so a test can inspect
    // them after a refused start too.
    manifest.assign(text, length);
    savePathWide = path;
    savePath = platform::WideToAnsi(path);
    if (FAILED(script_.startResult))
        return script_.startResult;
    // Set before the thread exists; otherwise a very short run could clear the flag first and this
    // line would turn it on again for good.
    downloading_ = true;
    worker_ = std::thread([this] {
        for (const auto& [done, total] : script_.progress) {
            if (callback_)
                callback_(static_cast<int32_t>(DownloadStatus::Progress), done, total);
        }
        if (script_.holdEnd) {
            std::unique_lock<std::mutex> hold(holdLock_);
            // Stop releases the hold as well as Finish, but the worker still goes on to report the
            // end given in the script.
            holdChanged_.wait(hold, [this] { return finishRequested_ || stopped; });
        }
        // The file is complete before the end is reported, so a callback that reacts to Finished
        // can open or hash it at once.
        if (script_.end == DownloadStatus::Finished && script_.writeFile) {
            if (FILE* file = platform::OpenFile(savePathWide, "wb")) {
                std::fputs(script_.fileText.c_str(), file);
                std::fclose(file);
            }
        }
        // Status and poll count are stored before ended_, because IsDownloading looks at the count
        // only once it sees ended_.
        status_ = script_.end;
        afterEnd_ = script_.pollsAfterEnd;
        ended_ = true;
        if (callback_)
            callback_(static_cast<int32_t>(script_.end), script_.endValue1, script_.endValue2);
        // Cleared only after the callback has returned. With a poll count above 0 it is left to
        // IsDownloading, which plays an engine that stays busy for a while after its end.
        if (script_.pollsAfterEnd == 0)
            downloading_ = false;
    });
    return S_OK;
}

std::string FakeEngine::GetFileHash() const {
    // Without a scripted hash the answer is the MD5 of the scripted text, which matches the file
    // the worker writes. A test sets fileHash to force a mismatch.
    if (!script_.fileHash.empty())
        return script_.fileHash;
    return Md5HexOfBuffer(script_.fileText.data(), script_.fileText.size());
}

void FakeEngine::Finish() {
    {
        // The flag changes under the same mutex the worker waits with, so the wake-up cannot fall
        // between its check and its sleep.
        std::lock_guard<std::mutex> hold(holdLock_);
        finishRequested_ = true;
    }
    holdChanged_.notify_all();
}

// Sends a status on the caller's own thread, outside the scripted run, so a test can place it at
// an exact moment.
void FakeEngine::Report(DownloadStatus status, uint32_t value1, uint32_t value2) {
    if (callback_)
        callback_(static_cast<int32_t>(status), value1, value2);
}

HRESULT FakeEngine::Stop() {
    {
        std::lock_guard<std::mutex> hold(holdLock_);
        stopped = true;
    }
    holdChanged_.notify_all();
    return S_OK;
}

// Counts the polls and plays the busy time after the end. With afterEnd_ at 2, the first two polls
// return true, the second also clears downloading_, and the third returns false. Once Finish has
// been called and the run has ended, the remaining polls are skipped.
bool FakeEngine::IsDownloading() const {
    const_cast<std::atomic<int>&>(downloadingCalls)++;
    if (finishRequested_ && ended_)
        return false;
    if (ended_ && afterEnd_ > 0) {
        if (--afterEnd_ == 0)
            const_cast<std::atomic<bool>&>(downloading_) = false;
        return true;
    }
    return downloading_;
}

HRESULT FakeEngine::SetCallback(StatusCallback callback) {
    if (!callback)
        return E_POINTER;
    // The worker reads callback_ without a lock, so it has to be set before the start.
    callback_ = std::move(callback);
    return S_OK;
}

HRESULT FakeEngine::GetDownloadInfo(DownloadInfo* info) {
    if (!info)
        return E_POINTER;
    std::lock_guard<std::mutex> hold(tableLock_);
    *info = table_;
    return S_OK;
}

void FakeEngine::SetTable(const DownloadInfo& table) {
    // The table is replaced and copied whole under its own lock, so a reader never gets half of an
    // update.
    std::lock_guard<std::mutex> hold(tableLock_);
    table_ = table;
}

bool FakeEngineFactory::Create(std::shared_ptr<IDownloader>* out) {
    std::lock_guard<std::mutex> hold(lock);
    // One script is used per engine, in order. Running out makes the creation fail, which is also
    // how a test plays that case.
    if (scripts.empty())
        return false;
    auto engine = std::make_shared<FakeEngine>(scripts.front());
    scripts.pop_front();
    // Keeps a reference so the test can still inspect the engine after the controller has let go
    // of it. Release therefore only counts.
    made.push_back(engine);
    *out = engine;
    return true;
}

void FakeEngineFactory::Release(std::shared_ptr<IDownloader> engine) {
    std::lock_guard<std::mutex> hold(lock);
    if (engine)
        ++released;
}

std::shared_ptr<FakeEngine> FakeEngineFactory::Engine(size_t index) {
    std::lock_guard<std::mutex> hold(lock);
    return index < made.size() ? made[index] : nullptr;
}

// ---------------------------------------------------------------- shell

bool FakeProcess::WaitFor(uint32_t timeoutMs, bool& known, uint32_t& code) {
    std::unique_lock<std::mutex> hold(lock_);
    // Announced before any waiting, so WaitStarted can tell the test that the controller has
    // reached this point.
    waiting_ = true;
    changed_.notify_all();
    // A timeout returns before known, code and ended_ are touched, so the caller can simply wait
    // again.
    if (holdUntilReleased &&
        !changed_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return released_; }))
        return false;
    // The installed program appears before the exit code is handed over, so a caller that looks
    // for it right after the wait will find it.
    if (!productToCreate.empty())
        TouchFile(productToCreate);
    code = exitCode;
    known = exitCodeKnown;
    ended_ = true;
    return true;
}

bool FakeProcess::Ended() {
    std::lock_guard<std::mutex> hold(lock_);
    return ended_;
}

void FakeProcess::Release() {
    std::lock_guard<std::mutex> hold(lock_);
    released_ = true;
    // Both waits share this condition variable, so everyone is woken and each rechecks its own
    // flag.
    changed_.notify_all();
}

bool FakeProcess::WaitStarted(int timeoutMs) {
    std::unique_lock<std::mutex> hold(lock_);
    return changed_.wait_for(hold, std::chrono::milliseconds(timeoutMs), [this] { return waiting_; });
}

LaunchResult FakeShell::LaunchElevated(const std::wstring& file, const std::wstring& parameters) {
    std::lock_guard<std::mutex> hold(lock);
    // Recorded before the outcome is decided, so refused attempts are listed as well.
    launches.emplace_back(file, parameters);
    LaunchResult result;
    // Refusals are used up first, then launchError applies to every later call. With refusals at 2
    // and no launchError, two calls are cancelled and the third succeeds.
    if (refusals > 0) {
        --refusals;
        result.error = kErrorCancelled;
        return result;
    }
    if (launchError != 0) {
        result.error = launchError;
        return result;
    }
    result.ok = true;
    result.instance = 42;
    if (giveProcess)
        result.process = process;
    return result;
}

int FakeShell::OpenUrl(const std::string& url) {
    std::lock_guard<std::mutex> hold(lock);
    urls.push_back(url);
    return 42;
}

bool FakeShell::PickFolder(intptr_t owner, const std::wstring&, const std::wstring&, std::wstring& out,
                           uint32_t& error) {
    // Called before the lock is taken, so the hook may use this shell while the picker counts as
    // open.
    if (whilePicking)
        whilePicking();
    std::lock_guard<std::mutex> hold(lock);
    pickerOwners.push_back(owner);
    error = 1223;
    if (!pickerAnswers)
        return false;
    out = picked;
    return true;
}

bool FakeShell::StartProduct(const ProductStart& start) {
    std::lock_guard<std::mutex> hold(lock);
    productStarts.push_back(start);
    return true;
}

// ---------------------------------------------------------------- statistics

void FakeStatistics::SendStartReport(InstallReport*) {
    ++startReports;
}

void FakeStatistics::RunCookieStep(UserTokenState&, const std::wstring& installDir,
                                   std::atomic<bool>& cookieStepFinished) {
    {
        std::lock_guard<std::mutex> hold(lock);
        cookieFolders.push_back(installDir);
    }
    // Set after the folder is stored, so a thread that sees the flag also finds the entry in
    // cookieFolders.
    cookieStepFinished = true;
}

void FakeStatistics::SendFinishReport(IFinishReportHost* host) {
    // Marked as not done first and as done last. The options and status are stored in between, so
    // whoever waits for the flag or for finishReports can read them. Without a report the status
    // stays empty.
    host->SetFinishReportDone(false);
    const FinishOptions options = host->GetFinishOptions();
    InstallReport* report = host->GetInstallReport();
    const std::string status = report ? report->BeginFinishReport(options) : std::string();
    {
        std::lock_guard<std::mutex> hold(lock);
        finish = options;
        finishStatus = status;
    }
    ++finishReports;
    host->SetFinishReportDone(true);
}

// ---------------------------------------------------------------- rig

ControllerRig::ControllerRig() : system(std::make_shared<FakeSystem>(scratch.Path())) {}

ControllerRig::~ControllerRig() {
    if (controller_) {
        // Released before waiting, because a controller thread held in FakeProcess::WaitFor could
        // otherwise outlast the limit.
        shell->process->Release();
        if (!controller_->WaitForWorkers(30000)) {
            // Destroying the controller under its own threads would only hide the fault.
            std::fprintf(stderr, "ControllerRig: the controller's threads did not end\n");
            std::abort();
        }
    }
}

SetupController& ControllerRig::Start() {
    Make(view);
    view.controller = controller_.get();
    controller_->OnInitDialog();
    return *controller_;
}

SetupController& ControllerRig::Make(ISetupView& forView) {
    SetupServices services;
    services.system = system;
    services.clock = clock;
    services.downloaders = engines;
    services.shell = shell;
    services.statistics = statistics;
    ControllerConfig config;
    config.profile = profile;
    config.launch = launch;
    config.countdownFrom = countdownFrom;
    config.finishHoldMs = finishHoldMs;
    config.payloadSigner = payloadSigner;
    config.progressChannelName = channelName;
    controller_ = std::make_unique<SetupController>(forView, services, config);
    return *controller_;
}

void ControllerRig::Settle() {
    controller_->WaitForWorkers(30000);
}

// Presses the install button directly and waits for the threads. It needs Start first, and
// commands posted meanwhile stay queued until the test calls Pump.
void ControllerRig::Install() {
    controller_->OnCommand(kCmdInstallButton);
    Settle();
}

std::wstring ControllerRig::DefaultInstallDir() const {
    return JoinPath(system->programFiles, L"Lumetra PC");
}

// Built from the data folder name, the product name and the version at the front of FakeSystem's
// version text.
std::wstring ControllerRig::DownloadTarget() const {
    return JoinPath(JoinPath(system->downloads, L"Lumetra"), L"Lumetra PC(1.3.3.7).exe");
}

}  // namespace lm::test
