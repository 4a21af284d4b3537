// The real services: the portable ones (clock, engine factory, statistics
// threads, most system facts) here, the Windows-only facts and the shell in
// the platform files.
#include "controller/SetupServices.h"

#include <chrono>
#include <thread>

#include "controller/InstallRules.h"
#include "controller/SetupPlatform.h"
#include "config/LaunchOptions.h"
#include "statistics/CookieStep.h"
#include "statistics/MachineId.h"
#include "statistics/ReportEvents.h"
#include "system/Folders.h"
#include "system/Platform.h"
#include "system/Resources.h"
#include "system/UninstallKey.h"

namespace lm {

namespace {

// Keeps no data of its own: each call passes the question on to the free functions of the system
// and platform parts. Callers reach it only through ISetupSystem, since the class is local to this
// file.
class SystemFacts final : public ISetupSystem {
public:
    bool ReadUninstallDword(const std::string& keyName, const std::string& valueName,
                            uint32_t& value) override {
        return GetUninstallDword(keyName, valueName, value);
    }
    std::wstring ReadInstallLocation(const std::string& keyName) override {
        std::wstring path;
        // The lookup's own result is not passed on; the caller has only the returned text to go
        // by, and that starts out empty.
        GetInstallLocation(keyName, path);
        return path;
    }
    std::string ReadRegisteredEmail(const std::string& brandFolder) override {
        const std::string keyPath = RegisteredEmailKeyPath(brandFolder);
        // An empty key path ends the lookup before the registry is asked and looks to the caller
        // just like a missing e-mail.
        return keyPath.empty() ? std::string() : ReadRegisteredEmailFromRegistry(keyPath);
    }
    std::wstring DocumentsFolder() override { return platform::DocumentsFolder(); }
    std::wstring AppDataFolder() override { return platform::AppDataFolder(); }
    std::wstring DownloadsFolder() override { return GetDownloadsFolder(); }
    std::wstring ProgramFilesFolder(bool want64) override {
        std::wstring path;
        BuildProgramFilesPath(path, L"", false, want64);
        return path;
    }
    uint32_t FreeSpaceMb(wchar_t drive) override { return GetFreeSpaceMb(drive); }
    bool FreeBytesAt(const std::wstring& folder, uint64_t& bytes) override {
        return platform::FreeBytesAt(folder, &bytes);
    }
    bool GetVersion(NtVersion& version) override {
        // Written even when the numbers could not be read, so the caller must look at the result
        // before using it. A major number of 0 stands for "unknown": 10.0 gives true, 0.0 gives
        // false.
        version = GetNtVersion();
        return version.major != 0;
    }
    // The lm:: is needed: inside the class the bare name finds this member first, and the call
    // would recurse without end. The same holds for LoadResourceText and RunCookieStep below.
    bool IsSystem64() override { return lm::IsSystem64(); }
    bool IsElevatedOnVista() override { return ProcessIsElevatedOnVista(); }
    std::string OwnFileNameLower() override { return GetOwnFileNameLower(); }
    std::string MachineId() override { return GetMachineId(); }
    bool LoadResourceText(int id, const std::wstring& type, std::string& text) override {
        return lm::LoadResourceText(id, type, text);
    }
    std::wstring AppFromDefault() override { return LoadAppFromDefault(); }
    void DebugOutput(const std::string& text) override { WriteDebugOutput(text); }
};

class SystemClock final : public IClock {
public:
    // The count wraps at 32 bits, so times are to be compared by unsigned subtraction: from
    // 0xFFFFFFF0 to 0x00000010 gives 0x20, or 32 ms, across the wrap.
    uint32_t NowMs() override { return platform::TickCount(); }
    void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

class EngineFactory final : public IDownloaderFactory {
public:
    bool Create(std::shared_ptr<IDownloader>* out) override { return CreateDownloader(out); }
    // The pointer is moved on, so no reference stays behind here. A copy that the caller still
    // holds keeps the engine alive past this call.
    void Release(std::shared_ptr<IDownloader> engine) override { ReleaseDownloaderAsync(std::move(engine)); }
};

// Supplies the bodies that the controller's workers run. The report, the token record, the flag
// and the host come as plain pointers or references, so their owner must keep them alive until the
// work is over.
class StatisticsThreads final : public IStatisticsService {
public:
    void SendStartReport(InstallReport* report) override { StartReportThread(report); }
    void RunCookieStep(UserTokenState& record, const std::wstring& installDir,
                       std::atomic<bool>& cookieStepFinished) override {
        lm::RunCookieStep(record, installDir, cookieStepFinished);
    }
    void SendFinishReport(IFinishReportHost* host) override { FinishReportThread(host); }
};

}  // namespace

// Fills all five members, which the controller uses without a null check. Copies of the returned
// struct share the same objects, and the last copy to go frees them.
SetupServices CreateSystemServices() {
    SetupServices services;
    services.system = std::make_shared<SystemFacts>();
    services.clock = std::make_shared<SystemClock>();
    services.downloaders = std::make_shared<EngineFactory>();
    services.shell = CreatePlatformShell();
    services.statistics = std::make_shared<StatisticsThreads>();
    return services;
}

}  // namespace lm
