// What the setup controller asks of the system, behind small interfaces so the
// controller's logic runs and is tested natively against fakes: the facts it
// reads (registry, folders, free space, version), the clock, the download
// engine's factory, the shell (the elevated launch of the full installer, web
// pages, the folder picker, the product start) and the statistics threads.
// CreateSystemServices gives the real ones; a _win.cpp and a _posix.cpp answer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "download/IDownloader.h"
#include "system/SystemFacts.h"

namespace lm {

class InstallReport;
class UserTokenState;
class IFinishReportHost;

// Read-only facts about the machine and the program.
class ISetupSystem {
public:
    virtual ~ISetupSystem() = default;

    // DWORD `valueName` of the uninstall entry `keyName` (HKLM). False when the
    // key or the value is missing; `value` is changed only when read.
    virtual bool ReadUninstallDword(const std::string& keyName, const std::string& valueName,
                                    uint32_t& value) = 0;
    // "InstallLocation" of the uninstall entry `keyName`, the 32-bit registry
    // view when the key is missing in the default one; empty when none.
    virtual std::wstring ReadInstallLocation(const std::string& keyName) = 0;
    // "Key" of HKLM\Software\<brandFolder>\RegInfo\Username (default view, then
    // the 64-bit view); empty when none.
    virtual std::string ReadRegisteredEmail(const std::string& brandFolder) = 0;

    // The user's folders, without a trailing separator; empty when unknown.
    virtual std::wstring DocumentsFolder() = 0;
    virtual std::wstring AppDataFolder() = 0;
    // The user's Downloads folder (the system's own, else the parent of
    // Documents + "Downloads"); empty when unknown.
    virtual std::wstring DownloadsFolder() = 0;
    // Program Files; with `want64` on a 64-bit system the 64-bit folder.
    virtual std::wstring ProgramFilesFolder(bool want64) = 0;
    // Free MiB of the volume "<drive>:\"; 0 when it cannot be queried.
    virtual uint32_t FreeSpaceMb(wchar_t drive) = 0;
    // Bytes free to the user on the volume that holds `folder`; false when it
    // cannot be asked.
    virtual bool FreeBytesAt(const std::wstring& folder, uint64_t& bytes) = 0;

    // False when the version numbers cannot be read.
    virtual bool GetVersion(NtVersion& version) = 0;
    virtual bool IsSystem64() = 0;
    // The process is a member of the Administrators group, on Vista or later.
    virtual bool IsElevatedOnVista() = 0;

    // The program's own file name, lower-cased, without folder and extension.
    virtual std::string OwnFileNameLower() = 0;
    virtual std::string MachineId() = 0;
    // Text resource `id` of `type` ("txt", "xml") of the program; false when missing or empty.
    virtual bool LoadResourceText(int id, const std::wstring& type, std::string& text) = 0;
    // The text of string resource kAppFromDefaultString; empty when missing.
    virtual std::wstring AppFromDefault() = 0;
    // A line for a debugger (never the log).
    virtual void DebugOutput(const std::string& text) = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since system start, wrapping.
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
};

class IDownloaderFactory {
public:
    virtual ~IDownloaderFactory() = default;
    virtual bool Create(std::shared_ptr<IDownloader>* out) = 0;
    // Destroys the engine on a thread of its own; returns at once.
    virtual void Release(std::shared_ptr<IDownloader> engine) = 0;
};

// A started full installer.
class IPayloadProcess {
public:
    virtual ~IPayloadProcess() = default;
    // Waits at most `timeoutMs` for the process to end. False while it still
    // runs; true when it ended (or cannot be waited on), with `exitCodeKnown`
    // telling whether `exitCode` could be read.
    virtual bool WaitFor(uint32_t timeoutMs, bool& exitCodeKnown, uint32_t& exitCode) = 0;
};

// What the elevated launch reports.
struct LaunchResult {
    bool ok = false;        // the shell call succeeded
    uint32_t error = 0;     // its error code when it failed (1223: the user refused elevation)
    intptr_t instance = 0;  // the shell's instance value (above 32 on success)
    std::shared_ptr<IPayloadProcess> process;  // null when the shell gave no process
};

constexpr uint32_t kErrorCancelled = 1223;  // ERROR_CANCELLED

// How the installed product is started (see BuildProductStart).
struct ProductStart {
    std::wstring programPath;  // the product's program
    std::wstring arguments;    // its arguments
    // What RunAsShellUser gets: an empty program and the whole quoted command
    // line when setup runs elevated, else the program and its arguments.
    std::wstring runProgram;
    std::wstring runParameters;
};

class IShell {
public:
    virtual ~IShell() = default;
    // ShellExecuteEx "runas" of `file` with `parameters`, no folder, hidden,
    // asking for the process handle.
    virtual LaunchResult LaunchElevated(const std::wstring& file, const std::wstring& parameters) = 0;
    // ShellExecute "open" of a web address, shown normally; the shell's result value.
    virtual int OpenUrl(const std::string& url) = 0;
    // The shell's folder picker, owned by the window `owner` (a window handle;
    // the owner is disabled while the picker is open), opened at `initial`.
    // False when cancelled or failed, with the last error code in `error`.
    virtual bool PickFolder(intptr_t owner, const std::wstring& title, const std::wstring& initial,
                            std::wstring& picked, uint32_t& error) = 0;
    // Starts the product with the desktop user's rights; the result is only logged.
    virtual bool StartProduct(const ProductStart& start) = 0;
};

// The statistics threads' work, so tests run the controller without a network.
class IStatisticsService {
public:
    virtual ~IStatisticsService() = default;
    // Body of the start report thread: up to ten attempts.
    virtual void SendStartReport(InstallReport* report) = 0;
    // Body of the token worker: the cookie step for the installation folder.
    virtual void RunCookieStep(UserTokenState& record, const std::wstring& installDir,
                               std::atomic<bool>& cookieStepFinished) = 0;
    // Body of the close worker: the finish report.
    virtual void SendFinishReport(IFinishReportHost* host) = 0;
};

struct SetupServices {
    std::shared_ptr<ISetupSystem> system;
    std::shared_ptr<IClock> clock;
    std::shared_ptr<IDownloaderFactory> downloaders;
    std::shared_ptr<IShell> shell;
    std::shared_ptr<IStatisticsService> statistics;
};

// The real services of this platform.
SetupServices CreateSystemServices();

}  // namespace lm
