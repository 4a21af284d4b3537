// One run of the real setup.exe under Wine, from the outside, against stand-ins
// on loopback: the mirror farm (lumetra-mirrorsim) serving a small payload (the
// stand-in full installer padded to 3 MiB), the stand-in statistics and
// user-profile services on a free port, and the stand-in installer and product.
// The test seams point setup.exe at them: the manifest names the farm's
// mirrors, the services seam the stand-in's port, the URL log takes the web
// pages, the relay shows the installation's per-mille. Everything a run
// writes outside the prefix goes to the work folder
// <build tree>/e2e/<test name>.
//
// Regular mirrors must answer a ping, and the engine pings the host part of
// the URL with any port in it, so they listen on port 80 of addresses of this
// test process's own (127.253.<c>.<host>), the way the engine tests do.
#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "SetupProcess.h"
#include "support/DebugSettingsFile.h"
#include "support/JsonFiles.h"
#include "support/StandinServices.h"
#include "support/TestSupport.h"
#include "system/Folders.h"

namespace lm::test {

// Address `host` of this test process's mirror block.
std::string MirrorAddress(int host);

// One report the stand-in services received.
using ReceivedReport = StandinRecord;

// The run's log lines must contain these texts in this order (each after the
// previous one); the first one missing, or empty when all are there.
std::string FirstMissingInOrder(const std::string& log, const std::vector<std::string>& texts);

class SetupRunRig {
public:
    static constexpr int kRunWaitsMs = 130000;

    // The work folder is made afresh; the prefix's install folder, the
    // downloaded installer, the full installer's log and the product's AppData
    // folder are removed, before the run and after it, so every run is a new
    // installation.
    SetupRunRig();
    ~SetupRunRig();  // ends setup.exe and the host programs when they still run
    SetupRunRig(const SetupRunRig&) = delete;
    SetupRunRig& operator=(const SetupRunRig&) = delete;

    // ---- the stand-ins
    // `options`: more of the stand-in's switches (say, a slow statistics endpoint).
    bool StartServices(const std::vector<std::string>& options = {});
    // The farm: these mirror objects (address, faults) serving the payload.
    bool StartMirrors(const Json& mirrors);
    // The farm's request log; stops the farm first (it logs a request after its last byte).
    std::vector<Json> MirrorRequests();
    // A forwarding proxy on loopback (tools/standin/lumetra-proxy.py); its port, 0 when it did not start.
    // With `pacHosts` it also serves /proxy.pac, proxying the hosts matching that pattern.
    int StartProxy(const std::string& pacHosts = "");
    // The requests the proxy forwarded (method, url, status, bytes); stops it first.
    std::vector<Json> ProxyRequests();
    // The payload's manifest naming http://<address> for each address.
    bool WriteManifest(const std::vector<std::string>& addresses);
    // The reports the stand-in services received, in arrival order.
    std::vector<ReceivedReport> Reports() const;
    // The usual start: the services, a farm of plain mirrors at `addresses`
    // (or `mirrors`, the farm's objects, when given) and the manifest naming them.
    bool StartStandins(const std::vector<std::string>& addresses, const Json& mirrors = Json());

    // ---- setup.exe
    // A variable for setup.exe and the programs it starts (set before StartSetup).
    void Set(const std::string& name, const std::string& value);
    // A whole job without waiting: the countdown starts it after a second and
    // the stand-in installer steps every 20 ms.
    void SetQuickRun() {
        Set("LUMETRA_SEAM_COUNTDOWN", "1");
        Set("LUMETRA_STANDIN_STEP_MS", "20");
    }
    // Starts setup.exe, named lumetra_setup_2024_e2e.exe (campaign option
    // "setup", source "e2e"), and waits for its window (a missing window is a
    // test failure unless `expectWindow` is false).
    bool StartSetup(bool expectWindow = true);
    HWND Window() const { return window_; }
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // A command of the window's controls, as their click sends it.
    void Command(int commandId) const { Post(WM_COMMAND, static_cast<WPARAM>(commandId)); }
    // Enter: the main button, as a keyboard user presses it.
    void PressMainButton() const;
    // Waits until the window shows the page, told by its colours: the failure
    // page's blue "Try Again" button on white, the finish page's blue top over
    // its light bottom band. (The controller logs before it switches pages.)
    enum class Page { Failure, Finish };
    // Every wait takes at most its `timeoutMs` and at most what is left of the
    // rig's kRunWaitsMs.
    bool WaitForPage(Page page, int timeoutMs) const;
    // Waits for `text` in this run's log lines.
    bool WaitForLog(const std::string& text, int timeoutMs) const;
    std::string Log() const;
    // What is left of the rig's kRunWaitsMs, at most `wantedMs`: for a test's own loops.
    int TimeLeft(int wantedMs) const { return budget_.Clamp(wantedMs); }
    bool WaitForExit(int timeoutMs, DWORD* exitCode = nullptr);
    // The window's picture, saved as artifacts/ui/<name>.bmp.
    bool SaveShot(const std::string& name) const;

    // ---- what the run left
    std::string UrlLog() const;
    std::string InstallerRecord() const;  // the stand-in installer's standin-installer.log
    std::string ProductRecord() const;    // the stand-in product's standin-product.log
    // The product's record once it has one (a started product writes it on
    // its own time); empty when none came within `timeoutMs`.
    std::string WaitForProductRecord(int timeoutMs) const;
    // The full installer's log beside setup's own (installEx.log), which the
    // finish report of a failed run packs; removed before and after the run.
    std::wstring InstallerLogPath() const { return JoinPath(logFolder_, L"installEx.log"); }
    std::wstring LogArchivePath() const { return JoinPath(logFolder_, L"installEx.zip"); }
    std::wstring InstallFolder() const { return installFolder_; }
    std::wstring DownloadTarget() const { return downloadTarget_; }
    std::wstring PayloadPath() const;
    std::string PayloadBytes() const;
    const std::string& WorkDir() const { return hostWork_; }  // host path
    std::wstring WorkPath(const std::string& name) const;     // Windows path of a work file

private:
    void RemoveInstallation() const;

    std::string hostWork_;
    std::wstring appDataFolder_;
    std::wstring installFolder_;
    std::wstring downloadTarget_;
    std::wstring logFolder_;
    std::wstring logPath_;
    size_t logStart_ = 0;
    // No debug settings file during the run (this program holds its lock: one
    // found there is a killed run's).
    DebugSettingsFile debugFile_;
    std::vector<std::unique_ptr<ScopedEnv>> environment_;
    std::unique_ptr<HostProcess> services_;
    std::unique_ptr<HostProcess> mirrors_;
    std::unique_ptr<HostProcess> proxy_;
    int servicesPort_ = 0;
    std::unique_ptr<SetupProcess> setup_;
    HWND window_ = nullptr;
    // Every wait of the run together, against the suite's TIMEOUT of 180 s: the
    // rest is for the clean-up (setup.exe and the host programs stopped).
    WaitBudget budget_{kRunWaitsMs};
};

}  // namespace lm::test
