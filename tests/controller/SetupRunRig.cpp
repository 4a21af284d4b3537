#include "SetupRunRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "ManifestWriter.h"
#include "WinUiTestSupport.h"
#include "controller/InstallRules.h"
#include "controller/SetupServices.h"
#include "config/ProductConfig.h"
#include "system/Folders.h"
#include "system/JFile.h"
#include "system/Platform.h"
#include "system/Strings.h"
#include "ui/setup/SetupLayout.h"

namespace lm::test {

namespace {

constexpr int kRigPollMs = 100;
constexpr int kReadyMs = 20000;   // a host program's READY
constexpr int kWindowMs = 30000;  // setup.exe's window
// The host programs end with this test process; should that watch fail, by
// themselves after the suite's ctest TIMEOUT.
constexpr int kHostProgramSeconds = 180;
// Both the farm's configuration and the manifest use this name, so the path the manifest gives is
// the one the farm serves.
constexpr char kPayloadName[] = "lumetra/LumetraPC_full.exe";
constexpr char kSetupName[] = "lumetra_setup_2024_e2e.exe";

// The error code overload reports failure without throwing, so a folder that does not exist is no
// problem for the constructor or the destructor.
void RemoveTree(const std::wstring& path) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path), ignored);
}

// A pixel (0x00RRGGBB) within a small distance of a colour, per channel.
bool Near(uint32_t pixel, uint32_t colour) {
    // A difference of exactly 16 still counts as near: against a blue channel of 0xF4 (244), 228
    // passes and 227 does not.
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) >
            16)
            return false;
    }
    return true;
}

constexpr uint32_t kButtonBlue = 0x1B89F4;
constexpr uint32_t kFinishBlue = 0x2A92F8;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBottomBand = 0xF7FBFD;

}  // namespace

// The block stays within 0 to 249, so it is a valid address byte. Process id 1048 gives 262 % 250
// = 12, and host 11 then becomes 127.253.12.11. The result is the same throughout one process, so
// the farm and the manifest agree.
std::string MirrorAddress(int host) {
    // 127.253.x.x: beside the engine tests' blocks (127.1-251.x.x), one per Wine process.
    const DWORD block = (::GetCurrentProcessId() / 4) % 250;
    return "127.253." + std::to_string(block) + "." + std::to_string(host);
}

// The search resumes behind the previous match, so a repeated text needs a second occurrence: for
// the log "a b a" and the texts "a", "a", the matches are at 0 and 4, while "b", "b" returns "b".
std::string FirstMissingInOrder(const std::string& log, const std::vector<std::string>& texts) {
    size_t at = 0;
    for (const std::string& text : texts) {
        const size_t found = log.find(text, at);
        if (found == std::string::npos)
            return text;
        at = found + text.size();
    }
    return {};
}

// ---------------------------------------------------------------- the work folder and the prefix

SetupRunRig::SetupRunRig() : hostWork_(FreshRunFolder()) {
    if (hostWork_.empty())
        ADD_FAILURE() << "no work folder for the run";

    // Where setup.exe puts things, found the way it finds them.
    std::shared_ptr<IProductConfig> profile = GetProductConfig();
    std::shared_ptr<ISetupSystem> system = CreateSystemServices().system;
    const bool x64 = IsX64BuildFor(profile->GetArchitectureMode(), system->IsSystem64());
    installFolder_ = JoinPath(system->ProgramFilesFolder(x64), InstallFolderName(*profile, false));
    const std::wstring dataFolder = GetDataFolderFor(*profile);
    downloadTarget_ = JoinPath(JoinPath(system->DownloadsFolder(), dataFolder),
                               DownloadFileName(profile->GetProductName(), InstallerVersion()));
    logFolder_ = JoinPath(JoinPath(system->DocumentsFolder(), dataFolder), L"Log");
    logPath_ = JoinPath(logFolder_, L"install.log");
    appDataFolder_ = JoinPath(system->AppDataFolder(), dataFolder);
    RemoveInstallation();
}

void SetupRunRig::RemoveInstallation() const {
    platform::RemoveFile(InstallerLogPath());
    // A log archive a killed run left behind would make the next run a "reinstall".
    platform::RemoveFile(LogArchivePath());
    RemoveTree(installFolder_);
    platform::RemoveFile(downloadTarget_);
    RemoveTree(appDataFolder_);
}

SetupRunRig::~SetupRunRig() {
    // A timeout of 0 asks without waiting. The failure is recorded but does not stop the
    // destructor, so the clean-up below still runs.
    if (setup_ && !setup_->WaitForExit(0))
        ADD_FAILURE() << "setup.exe was still running at the end of the test";
    setup_.reset();        // ends it
    RemoveInstallation();  // the prefix is shared: the next run of any suite starts new
    if (mirrors_) {
        EXPECT_TRUE(mirrors_->Stop()) << "the mirror farm did not stop";
    }
    if (services_) {
        EXPECT_TRUE(services_->Stop()) << "the stand-in services did not stop";
    }
}

// The name is joined to the host path first and the whole is then converted, so host programs and
// setup.exe reach the same file under their own forms of path.
std::wstring SetupRunRig::WorkPath(const std::string& name) const {
    return FromHostPath(hostWork_ + "/" + name);
}

std::wstring SetupRunRig::PayloadPath() const {
    return FromHostPath(LUMETRA_E2E_PAYLOAD);
}

std::string SetupRunRig::PayloadBytes() const {
    std::string bytes;
    ReadFileBytes(PayloadPath(), &bytes);
    return bytes;
}

// ---------------------------------------------------------------- the stand-ins

bool SetupRunRig::StartServices(const std::vector<std::string>& options) {
    services_ = std::make_unique<HostProcess>(
        "standin", StandinCommand(hostWork_ + "/standin-out", kHostProgramSeconds, options), hostWork_);
    servicesPort_ = StandinPort(services_->WaitForLine("READY ", budget_.Clamp(kReadyMs)));
    if (servicesPort_ == 0) {
        ADD_FAILURE() << "the stand-in services did not start:\n" << services_->Output();
        return false;
    }
    Set("LUMETRA_SEAM_SERVICES", "http://127.0.0.1:" + std::to_string(servicesPort_));
    return true;
}

bool SetupRunRig::StartMirrors(const Json& mirrors) {
    Json farm;
    farm["file"] = LUMETRA_E2E_PAYLOAD;
    farm["name"] = kPayloadName;
    farm["max_seconds"] = kHostProgramSeconds;
    farm["mirrors"] = mirrors;
    // Written before the farm starts, since the farm gets this path on its command line.
    WriteFileText(WorkPath("farm.json"), farm.dump(2));
    mirrors_ = std::make_unique<HostProcess>(
        "mirrorsim",
        std::vector<std::string>{LUMETRA_HOST_MIRRORSIM, "--config", hostWork_ + "/farm.json", "--log",
                                 hostWork_ + "/requests.jsonl"},
        hostWork_);
    // No port is read from this line: the farm's addresses were given to it in the configuration.
    if (mirrors_->WaitForLine("READY", budget_.Clamp(kReadyMs)).empty()) {
        ADD_FAILURE() << "the mirror farm did not start:\n" << mirrors_->Output();
        return false;
    }
    return true;
}

std::vector<Json> SetupRunRig::MirrorRequests() {
    if (mirrors_) {
        EXPECT_TRUE(mirrors_->Stop()) << "the mirror farm did not stop";
    }
    return ReadJsonLines(WorkPath("requests.jsonl"));
}

// The returned port has to reach the system's proxy settings before setup.exe starts. An empty
// pattern leaves the switch out altogether.
int SetupRunRig::StartProxy(const std::string& pacHosts) {
    const std::string script = (SourceDir() / "tools" / "standin" / "lumetra-proxy.py").generic_string();
    std::vector<std::string> command{
        "/usr/bin/python3",         script,          "--log",
        hostWork_ + "/proxy.jsonl", "--max-seconds", std::to_string(kHostProgramSeconds)};
    if (!pacHosts.empty()) {
        command.push_back("--pac-hosts");
        command.push_back(pacHosts);
    }
    proxy_ = std::make_unique<HostProcess>("proxy", command, hostWork_);
    const std::string ready = proxy_->WaitForLine("READY ", kReadyMs);
    if (ready.empty()) {
        ADD_FAILURE() << "the proxy did not start:\n" << proxy_->Output();
        return 0;
    }
    return std::atoi(ready.c_str() + 6);
}

std::vector<Json> SetupRunRig::ProxyRequests() {
    if (proxy_) {
        EXPECT_TRUE(proxy_->Stop()) << "the proxy did not stop";
    }
    return ReadJsonLines(WorkPath("proxy.jsonl"));
}

bool SetupRunRig::StartStandins(const std::vector<std::string>& addresses, const Json& mirrors) {
    Json farm = mirrors;
    if (farm.is_null()) {
        farm = Json::array();
        for (const std::string& address : addresses)
            farm.push_back({{"address", address}});
    }
    // Stops at the first step that fails; that step has already recorded its own test failure.
    return StartServices() && StartMirrors(farm) && WriteManifest(addresses);
}

// The digests come from the same payload file the farm serves, so the manifest describes the bytes
// setup.exe will download.
bool SetupRunRig::WriteManifest(const std::vector<std::string>& addresses) {
    tools::PayloadDigests digests;
    std::string error;
    if (!tools::DigestPayload(PayloadPath(), digests, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    std::vector<std::string> urls;
    for (const std::string& address : addresses)
        urls.push_back("http://" + address);
    std::string xml;
    if (!tools::BuildManifest(digests, kPayloadName, urls, xml, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    WriteFileText(WorkPath("manifest.xml"), xml);
    return true;
}

std::vector<ReceivedReport> SetupRunRig::Reports() const {
    return ReadStandinRecords(WorkPath("standin-out"), "stats");
}

// ---------------------------------------------------------------- setup.exe

void SetupRunRig::Set(const std::string& name, const std::string& value) {
    // Held in a member so that the variable outlives this call and lasts as long as the rig.
    environment_.push_back(std::make_unique<ScopedEnv>(name, value));
}

bool SetupRunRig::StartSetup(bool expectWindow) {
    Set("LUMETRA_SEAM_MANIFEST", platform::WideToAnsi(WorkPath("manifest.xml")));
    Set("LUMETRA_SEAM_URL_LOG", platform::WideToAnsi(WorkPath("urls.txt")));
    Set("LUMETRA_STANDIN_RECORDS", platform::WideToAnsi(FromHostPath(hostWork_)));

    const std::wstring exe = WorkPath(kSetupName);
    // FALSE lets the copy replace an existing one of the same name.
    if (!::CopyFileW(FromHostPath(LUMETRA_SETUP_EXE).c_str(), exe.c_str(), FALSE)) {
        ADD_FAILURE() << "cannot copy setup.exe: " << ::GetLastError();
        return false;
    }
    // The log is not among the files the rig removes, so its length is noted before setup.exe can
    // add to it. With 5000 bytes there already, Log() starts at byte 5000.
    std::string before;
    ReadFileBytes(logPath_, &before);
    logStart_ = before.size();

    setup_ = std::make_unique<SetupProcess>("", exe);
    window_ = setup_->Window();
    // With `expectWindow` false a missing window is not a failure, but the result is still false,
    // and setup_ is set so WaitForExit() can be used.
    if (!window_ && expectWindow)
        ADD_FAILURE() << "no setup window";
    return window_ != nullptr;
}

void SetupRunRig::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    ::PostMessageW(window_, message, wParam, lParam);
}

// Posting queues the key and returns at once, so a caller has to wait for the effect, for instance
// with WaitForPage() or WaitForLog().
void SetupRunRig::PressMainButton() const {
    Post(WM_KEYDOWN, VK_RETURN, 0x001C0001);
}

std::string SetupRunRig::Log() const {
    std::string text;
    ReadFileBytes(logPath_, &text);
    return text.size() > logStart_ ? text.substr(logStart_) : std::string();
}

bool SetupRunRig::WaitForPage(Page page, int timeoutMs) const {
    if (!setup_)
        return false;
    // Design pixels: the main button's left end, the left of the picture area.
    auto shown = [page](const PixelBuffer& shot) {
        // Guards the two reads below, which would lie outside an empty or too small picture.
        if (shot.Width() < kSetupWidth || shot.Height() < kSetupHeight)
            return false;
        const uint32_t button = shot.At(200, 360);
        const uint32_t top = shot.At(20, 200);
        // Both places are needed. The two blues differ by at most 15 per channel (0x1B and 0x2A),
        // so Near() takes one for the other, and likewise white and the bottom band. What tells
        // the pages apart is where the blue is: at the button on the failure page, at the top on
        // the finish page.
        return page == Page::Failure ? Near(button, kButtonBlue) && Near(top, kWhite)
                                     : Near(button, kBottomBand) && Near(top, kFinishBlue);
    };
    // The returned picture is tested again, so the result rests on what it shows and not on the
    // wait having ended.
    return shown(setup_->CaptureWhen(shown, budget_.Clamp(timeoutMs)));
}

bool SetupRunRig::WaitForLog(const std::string& text, int timeoutMs) const {
    return WaitUntil([&] { return Log().find(text) != std::string::npos; }, budget_.Clamp(timeoutMs),
                     kRigPollMs);
}

// False also when setup.exe was not started.
bool SetupRunRig::WaitForExit(int timeoutMs, DWORD* exitCode) {
    return setup_ && setup_->WaitForExit(budget_.Clamp(timeoutMs), exitCode);
}

bool SetupRunRig::SaveShot(const std::string& name) const {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the repaint thread's next passes
    return setup_ && SaveArtifact(setup_->Capture(), name);
}

// ---------------------------------------------------------------- what the run left

std::string SetupRunRig::UrlLog() const {
    return ReadFileText(WorkPath("urls.txt"));
}

std::string SetupRunRig::InstallerRecord() const {
    return ReadFileText(WorkPath("standin-installer.log"));
}

// The record lies in the install folder, which the destructor deletes, so it has to be read while
// the rig exists.
std::string SetupRunRig::ProductRecord() const {
    return ReadFileText(JoinPath(installFolder_, L"standin-product.log"));
}

std::string SetupRunRig::WaitForProductRecord(int timeoutMs) const {
    WaitUntil([&] { return !ProductRecord().empty(); }, budget_.Clamp(timeoutMs), kRigPollMs);
    return ProductRecord();
}

}  // namespace lm::test
