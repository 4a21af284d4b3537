// Fakes for driving the setup controller without a window, a network or a
// shell: a view that records what it is asked, scripted engines, a shell that
// records launches and pages, a clock whose sleeps pass at once, a system
// whose folders live in a scratch folder, and a product profile with
// adjustable answers.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "controller/SetupController.h"
#include "controller/SetupServices.h"
#include "controller/SetupView.h"
#include "config/ProductConfig.h"
#include "support/TestSupport.h"
#include "system/Platform.h"

namespace lm::test {

// Whether the log captured exactly this line.
bool Logged(const std::vector<std::string>& lines, const std::string& line);

// Waits (bounded) until `done`, asking every millisecond (WaitUntil); false
// when it never came.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 10000);

// The product's profile with a few answers a test can change. The thank-you
// pages and the store edition's folder differ from one another (the product's
// own are partly alike or empty), so that a test sees which one was taken.
class TestProfile final : public ProductConfigBase {
public:
    std::string brand;
    std::string registryKey;
    std::string previousKey;
    int architectureMode = 16;
    int supportedSystems = 255;
    std::string productName;  // empty: the product's
    std::string storeFolderName = "Lumetra PC Store";
    std::string thankYouUrl = "https://lumetra.example/thank-you/x86/?mode=online&version=";
    std::string thankYouUrlX64 = "https://lumetra.example/thank-you/x64/?mode=online&version=";
    std::string overOldUrl = "https://lumetra.example/upgraded/x86/?mode=online&version=";
    std::string overOldUrlX64 = "https://lumetra.example/upgraded/x64/?mode=online&version=";

    std::string GetBrandFolder() const override { return brand; }
    std::string GetProductName() const override {
        return productName.empty() ? real_.GetProductName() : productName;
    }
    std::string GetProductTitle() const override { return real_.GetProductTitle(); }
    std::string GetInstallFolderName() const override { return real_.GetInstallFolderName(); }
    std::string GetDataFolderName() const override { return real_.GetDataFolderName(); }
    std::string GetAppId() const override { return real_.GetAppId(); }
    std::string GetAppIdX64() const override { return real_.GetAppIdX64(); }
    std::string GetRegistryKeyName() const override { return registryKey; }
    std::string GetMainExeName() const override { return real_.GetMainExeName(); }
    std::string GetMainExeNameX64() const override { return real_.GetMainExeNameX64(); }
    int GetArchitectureMode() const override { return architectureMode; }
    int GetSupportedSystems() const override { return supportedSystems; }
    std::string GetProcessesToClose() const override { return real_.GetProcessesToClose(); }
    std::string GetCompanionFiles() const override { return real_.GetCompanionFiles(); }
    std::string GetAppCodeName() const override { return real_.GetAppCodeName(); }
    std::string GetSiteDomain() const override { return real_.GetSiteDomain(); }
    std::string GetReportUrl() const override { return real_.GetReportUrl(); }
    std::string GetDisplayDomain() const override { return real_.GetDisplayDomain(); }
    std::string GetLicenseUrl() const override { return real_.GetLicenseUrl(); }
    std::string GetExperienceProgramUrl() const override { return real_.GetExperienceProgramUrl(); }
    std::string GetHomePageUrl() const override { return real_.GetHomePageUrl(); }
    std::string GetCompanyName() const override { return real_.GetCompanyName(); }
    std::string GetPreviousUninstallKey() const override { return previousKey; }
    std::string GetStoreInstallFolderName() const override { return storeFolderName; }
    std::string GetThankYouUrl() const override { return thankYouUrl; }
    std::string GetThankYouUrlX64() const override { return thankYouUrlX64; }
    std::string GetThankYouUrlOverOld() const override { return overOldUrl; }
    std::string GetThankYouUrlOverOldX64() const override { return overOldUrlX64; }
    std::string GetOfflineThankYouUrl() const override { return real_.GetOfflineThankYouUrl(); }
    std::string GetOfflineThankYouUrlX64() const override { return real_.GetOfflineThankYouUrlX64(); }
    std::string GetSilentThankYouUrl() const override { return real_.GetSilentThankYouUrl(); }
    std::string GetSilentThankYouUrlX64() const override { return real_.GetSilentThankYouUrlX64(); }
    SkinColours GetSkinColours() const override { return real_.GetSkinColours(); }

private:
    LumetraPCProductConfig real_;
};

// Records every request; answers questions from a script. Thread-safe.
class FakeView final : public ISetupView {
public:
    SetupController* controller = nullptr;  // receives RequestClose and pumped commands

    // Answers for AskQuestion by kind, used in order; the default when none is left.
    std::map<QuestionKind, std::deque<BoxAnswer>> answers;
    BoxAnswer defaultAnswer = BoxAnswer::Second;
    // Runs inside AskQuestion, as the box's nested message loop would run other messages.
    std::function<void(const BoxContent&)> whileAsking;

    void SetTitle(const std::wstring& title) override;
    void LoadSkin() override { Record("skin"); }
    void BuildPages(const PageSetup& setup) override;
    void StartPainting() override { Record("painting"); }
    void ShowPage(SetupPage page) override;
    void ShowOptionsPanel(bool open) override { Record(open ? "panel:open" : "panel:closed"); }
    void SetControlVisible(ViewControl control, bool visible) override;
    void EnableInstallButton(bool enabled) override { Record(enabled ? "button:on" : "button:off"); }
    void SetHeaderText(const std::wstring& text) override;
    void SetCountdownText(const std::wstring& text) override;
    bool IsChecked(int commandId) override;
    std::wstring GetFolderText() override;
    void SetFolderText(const std::wstring& text) override;
    void StartProgressAnimation() override { Record("animation"); }
    void StartTimer(int id, int periodMs) override;
    void StopTimer(int id) override;
    BoxAnswer AskQuestion(const BoxContent& box) override;
    void ShowNotice(const BoxContent& box) override;
    void PostCommand(int commandId) override;
    void RequestClose() override;
    void Minimize() override { Record("minimize"); }
    void HideWindow() override { Record("hide"); }
    void EndDialog(int result) override;
    intptr_t WindowHandle() override { return kWindowHandle; }
    static constexpr intptr_t kWindowHandle = 0x5E7;

    // The test's side: the window thread's message loop.
    // Delivers posted commands to the controller; while the close sequence
    // runs, until it has ended the dialog (at most 30 s).
    void Pump();
    void SetChecked(int commandId, bool checked);
    void SetFolder(const std::wstring& text);
    std::vector<std::string> Events();
    bool HasEvent(const std::string& event);
    int CountEvents(const std::string& prefix);
    bool TimerRunning(int id);
    PageSetup Pages();
    std::wstring Header();
    std::wstring Countdown();
    int LastPage();
    std::vector<BoxContent> Boxes();
    bool Ended();
    // What the controller asked of the view after it ended the dialog.
    std::vector<std::string> CallsAfterEnd();

private:
    void Record(const std::string& event);

    std::mutex lock_;
    std::vector<std::string> events_;
    std::vector<std::string> afterEnd_;
    std::vector<BoxContent> boxes_;
    std::deque<int> posted_;
    std::set<int> timers_;
    std::map<int, bool> checked_;
    std::wstring folder_;
    std::wstring header_;
    std::wstring countdown_;
    PageSetup pages_;
    int lastPage_ = -1;
    bool ended_ = false;
};

// Sleeps pass at once (a millisecond of real time each, so other threads run).
class FakeClock final : public IClock {
public:
    uint32_t NowMs() override { return now_; }
    void SleepMs(uint32_t ms) override;
    uint32_t Slept() const { return slept_; }
    // Runs on the sleeping thread before each sleep; set before the controller starts.
    std::function<void(uint32_t ms)> onSleep;

private:
    std::atomic<uint32_t> now_{100000};
    std::atomic<uint32_t> slept_{0};
};

// The system's facts, with the user's folders in a scratch folder.
class FakeSystem final : public ISetupSystem {
public:
    explicit FakeSystem(const std::filesystem::path& root);

    std::mutex lock;
    std::map<std::string, std::wstring> installLocations;  // uninstall key -> InstallLocation
    std::map<std::string, uint32_t> dwords;                // "key|value" -> DWORD
    std::string email;
    std::vector<std::string> emailReads;  // brand folders asked for
    std::wstring documents, appData, downloads, programFiles;
    uint32_t freeMb = 50000;
    std::optional<uint64_t> downloadFreeBytes = 50000ull << 20;  // nullopt: cannot be asked
    std::vector<std::wstring> freeBytesFolders;
    std::vector<wchar_t> freeSpaceDrives;
    bool versionKnown = true;
    NtVersion version{10, 0, 19045};
    bool system64 = true;
    bool elevated = false;
    std::string ownName = "lumetrapcsetup";
    std::map<int, std::string> resources;  // id -> text (both types)

    bool ReadUninstallDword(const std::string& keyName, const std::string& valueName,
                            uint32_t& value) override;
    std::wstring ReadInstallLocation(const std::string& keyName) override;
    std::string ReadRegisteredEmail(const std::string& brandFolder) override;
    std::wstring DocumentsFolder() override { return documents; }
    std::wstring AppDataFolder() override { return appData; }
    std::wstring DownloadsFolder() override { return downloads; }
    std::wstring ProgramFilesFolder(bool) override { return programFiles; }
    uint32_t FreeSpaceMb(wchar_t drive) override;
    bool FreeBytesAt(const std::wstring& folder, uint64_t& bytes) override;
    bool GetVersion(NtVersion& out) override;
    bool IsSystem64() override { return system64; }
    bool IsElevatedOnVista() override { return elevated; }
    std::string OwnFileNameLower() override { return ownName; }
    std::string MachineId() override { return "00-11-22-33-44-55"; }
    bool LoadResourceText(int id, const std::wstring& type, std::string& text) override;
    std::wstring AppFromDefault() override { return L"official"; }
    void DebugOutput(const std::string&) override {}
};

// One scripted download run.
struct EngineScript {
    HRESULT startResult = S_OK;
    DownloadStatus end = DownloadStatus::Finished;
    uint32_t endValue1 = 100;
    uint32_t endValue2 = 100;
    bool writeFile = true;             // the target file exists after a Finished run
    std::string fileText = "payload";  // what a Finished run writes
    std::string fileHash;              // the manifest's digest; empty: the MD5 of fileText
    int pollsAfterEnd = 0;             // IsDownloading stays true this many more calls after the end callback
    // The progress calls (done, total) made before the end.
    std::vector<std::pair<uint32_t, uint32_t>> progress = {{50, 100}};
    bool holdEnd = false;  // the end comes only after Finish() (or Stop())
    DownloadError error = DownloadError::NoError;
    std::vector<UrlCfg> used;
};

// A run that ends with Failed and the given error, writing no file.
EngineScript FailedRun(DownloadError error = DownloadError::DispatchFailError);
// A start that fails at once, without any callback.
EngineScript StartFailure(DownloadError error);

class FakeEngine final : public IDownloader {
public:
    explicit FakeEngine(EngineScript script) : script_(std::move(script)) {}
    ~FakeEngine() override;

    std::wstring savePathWide;  // as the controller handed it over
    std::string savePath;       // the same in the ANSI code page
    std::string manifest;
    std::atomic<int> downloadingCalls{0};
    std::atomic<bool> stopped{false};

    // Ends a run scripted to go on downloading, or lets a held end come.
    void Finish();
    // A call of the callback the controller set, from the test's thread: what
    // an engine's late thread may still deliver after its attempt ended.
    void Report(DownloadStatus status, uint32_t value1, uint32_t value2);
    // The item table GetDownloadInfo answers with from now on (at first: 100 bytes, none received).
    void SetTable(const DownloadInfo& table);

    using IDownloader::StartWithManifestFile;
    using IDownloader::StartWithManifestText;
    using IDownloader::StartWithManifestUrl;
    HRESULT StartWithManifestText(const char* text, size_t length, const std::wstring& path) override;
    HRESULT StartWithManifestUrl(const std::string&, const std::wstring&) override { return E_FAIL; }
    HRESULT StartWithManifestFile(const std::wstring&, const std::wstring&) override { return E_FAIL; }
    HRESULT BeginDownload(const DownloadConfig&) override { return E_FAIL; }
    HRESULT Stop() override;
    bool IsDownloading() const override;
    HRESULT SetCallback(StatusCallback callback) override;
    HRESULT GetDownloadInfo(DownloadInfo* info) override;
    DownloadStatus GetStatus() const override { return status_; }
    void SetProxy(const ProxyConfig&) override {}
    bool IsSwitchedToCdn() const override { return false; }
    DownloadError GetErrorCode() const override { return script_.error; }
    std::string GetErrorName() const override {
        return DownloadErrorName(static_cast<int32_t>(script_.error));
    }
    std::string GetFailedUrl() const override { return {}; }
    std::string GetRepairUrl() const override { return {}; }
    int32_t GetFailedTransferCode() const override { return 0; }
    std::vector<UrlCfg> GetAllUrlInfo() const override { return script_.used; }
    std::vector<UrlCfg> GetUsedUrlInfo() const override { return script_.used; }
    double GetCdnDownloadedKb() const override { return 0; }
    std::vector<DomainDownloadSize> GetHostDownloadedKb() const override { return {}; }
    std::vector<CdnSwitchRecord> GetCdnSwitchRecords() const override { return {}; }
    std::string GetFileHash() const override;

private:
    const EngineScript script_;
    StatusCallback callback_;
    std::thread worker_;
    std::atomic<bool> downloading_{false};
    std::atomic<bool> ended_{false};
    std::atomic<bool> finishRequested_{false};
    mutable std::atomic<int> afterEnd_{0};
    std::atomic<DownloadStatus> status_{DownloadStatus::Idle};
    std::mutex holdLock_;
    std::condition_variable holdChanged_;
    std::mutex tableLock_;
    DownloadInfo table_ = [] {
        DownloadInfo info;
        info.fileSize = 100;
        return info;
    }();
};

class FakeEngineFactory final : public IDownloaderFactory {
public:
    std::mutex lock;
    std::deque<EngineScript> scripts;  // one per Create; an empty queue makes Create fail
    std::vector<std::shared_ptr<FakeEngine>> made;
    int released = 0;

    bool Create(std::shared_ptr<IDownloader>* out) override;
    void Release(std::shared_ptr<IDownloader> engine) override;
    std::shared_ptr<FakeEngine> Engine(size_t index);
};

class FakeProcess final : public IPayloadProcess {
public:
    bool exitCodeKnown = true;
    uint32_t exitCode = 0;
    std::wstring productToCreate;  // created just before the process "ends"
    bool holdUntilReleased = false;

    bool WaitFor(uint32_t timeoutMs, bool& known, uint32_t& code) override;
    void Release();  // lets a held wait end
    bool WaitStarted(int timeoutMs);
    bool Ended();  // a wait saw the process end

private:
    std::mutex lock_;
    std::condition_variable changed_;
    bool released_ = false;
    bool waiting_ = false;
    bool ended_ = false;
};

class FakeShell final : public IShell {
public:
    std::mutex lock;
    int refusals = 0;          // launches to answer with "cancelled" first
    uint32_t launchError = 0;  // a failure other than a refusal, when not 0
    bool giveProcess = true;
    std::shared_ptr<FakeProcess> process = std::make_shared<FakeProcess>();
    std::vector<std::pair<std::wstring, std::wstring>> launches;  // file, parameters
    std::vector<std::string> urls;
    std::vector<ProductStart> productStarts;
    bool pickerAnswers = false;
    std::wstring picked;
    std::function<void()> whilePicking;

    LaunchResult LaunchElevated(const std::wstring& file, const std::wstring& parameters) override;
    int OpenUrl(const std::string& url) override;
    std::vector<intptr_t> pickerOwners;
    bool PickFolder(intptr_t owner, const std::wstring& title, const std::wstring& initial, std::wstring& out,
                    uint32_t& error) override;
    bool StartProduct(const ProductStart& start) override;
};

class FakeStatistics final : public IStatisticsService {
public:
    std::atomic<int> startReports{0};
    std::atomic<int> finishReports{0};
    std::mutex lock;
    std::vector<std::wstring> cookieFolders;
    FinishOptions finish;  // what the last finish report was built from
    std::string finishStatus;

    void SendStartReport(InstallReport* report) override;
    void RunCookieStep(UserTokenState& record, const std::wstring& installDir,
                       std::atomic<bool>& cookieStepFinished) override;
    void SendFinishReport(IFinishReportHost* host) override;
};

// A controller with fakes around it and the user's folders in a scratch folder.
class ControllerRig {
public:
    ControllerRig();
    ~ControllerRig();

    ScratchDir scratch;
    std::shared_ptr<TestProfile> profile = std::make_shared<TestProfile>();
    std::shared_ptr<FakeSystem> system;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeEngineFactory> engines = std::make_shared<FakeEngineFactory>();
    std::shared_ptr<FakeShell> shell = std::make_shared<FakeShell>();
    std::shared_ptr<FakeStatistics> statistics = std::make_shared<FakeStatistics>();
    FakeView view;
    LaunchOptions launch;
    int countdownFrom = 30;
    uint32_t finishHoldMs = 0;
    std::string payloadSigner;  // empty: no signature check
    // This run's own progress channel (empty: the product's fixed name), so that
    // cases running in parallel never share one block.
    std::wstring channelName = platform::AnsiToWide(UniqueName("LumetraTestProgress"));

    // Makes the controller and runs OnInitDialog.
    SetupController& Start();
    // Makes the controller for another view, such as the real window, which
    // then runs OnInitDialog itself.
    SetupController& Make(ISetupView& forView);
    SetupController& controller() { return *controller_; }
    // Waits for the controller's threads (download, workers).
    void Settle();
    // Clicks Install and waits for the attempt to end.
    void Install();
    // Folders the controller derives.
    std::wstring DefaultInstallDir() const;
    std::wstring DownloadTarget() const;

private:
    std::unique_ptr<SetupController> controller_;
};

}  // namespace lm::test
