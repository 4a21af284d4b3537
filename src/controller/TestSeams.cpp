// The environment-driven seams of test and loopback builds. Each wrapper passes
// every call through except the one answer its variable replaces.
#include "controller/TestSeams.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "system/JFile.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace lm {

namespace {

// An unset variable and an empty one both come back as "", which is why the seams below test for
// emptiness to decide whether they are in use. The value is copied into the string, so no caller
// keeps getenv's pointer.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Needs all three numbers: "6.1.7601" gives 6, 1 and 7601, while "10.0" returns false. Parsing
// goes through locals so that a failure leaves `version` untouched. Text after the third number is
// ignored.
bool ParseVersion(const std::string& text, NtVersion& version) {
    unsigned major = 0, minor = 0, build = 0;
    if (std::sscanf(text.c_str(), "%u.%u.%u", &major, &minor, &build) != 3)
        return false;
    version.major = major;
    version.minor = minor;
    version.build = build;
    return true;
}

// Public fields hold the replacements. ApplyTestSeams fills them before the object goes into the
// services; nothing here locks them, so they must not change once the controller is using it. With
// every field at its default, each call reaches `inner_`.
class SeamSystem final : public ISetupSystem {
public:
    explicit SeamSystem(std::shared_ptr<ISetupSystem> inner) : inner_(std::move(inner)) {}

    bool versionSet = false;
    NtVersion version;
    std::string system64;   // "0" or "1"; empty: the system's
    // Kept as text so that "0", a full disk, stays distinct from an empty value, which means the
    // seam is off.
    std::string freeMb;     // empty: the system's
    std::wstring manifest;  // file with the manifest text; empty: the resources

    bool ReadUninstallDword(const std::string& k, const std::string& v, uint32_t& value) override {
        return inner_->ReadUninstallDword(k, v, value);
    }
    std::wstring ReadInstallLocation(const std::string& k) override { return inner_->ReadInstallLocation(k); }
    std::string ReadRegisteredEmail(const std::string& b) override { return inner_->ReadRegisteredEmail(b); }
    std::wstring DocumentsFolder() override { return inner_->DocumentsFolder(); }
    std::wstring AppDataFolder() override { return inner_->AppDataFolder(); }
    std::wstring DownloadsFolder() override { return inner_->DownloadsFolder(); }
    std::wstring ProgramFilesFolder(bool want64) override { return inner_->ProgramFilesFolder(want64); }
    // The same figure answers for every drive. Text that does not start with a number converts to
    // 0, so it reads as a full disk.
    uint32_t FreeSpaceMb(wchar_t drive) override {
        return freeMb.empty() ? inner_->FreeSpaceMb(drive)
                              : static_cast<uint32_t>(std::strtoul(freeMb.c_str(), nullptr, 10));
    }
    bool FreeBytesAt(const std::wstring& folder, uint64_t& bytes) override {
        if (freeMb.empty())
            return inner_->FreeBytesAt(folder, bytes);
        // Shares `freeMb` with FreeSpaceMb, so the two queries agree: "100" gives 100 there and
        // 104857600 bytes here. strtoull makes the product 64-bit, so 4096 MB and more do not wrap
        // at 32 bits. The folder is not looked at, and the call succeeds even if it does not
        // exist.
        bytes = std::strtoull(freeMb.c_str(), nullptr, 10) * 1024 * 1024;
        return true;
    }
    bool GetVersion(NtVersion& out) override {
        if (!versionSet)
            return inner_->GetVersion(out);
        out = version;
        return true;
    }
    // With the seam in use only "1" means 64-bit; "0" and any other text mean 32-bit.
    bool IsSystem64() override { return system64.empty() ? inner_->IsSystem64() : system64 == "1"; }
    bool IsElevatedOnVista() override { return inner_->IsElevatedOnVista(); }
    std::string OwnFileNameLower() override { return inner_->OwnFileNameLower(); }
    std::string MachineId() override { return inner_->MachineId(); }
    bool LoadResourceText(int id, const std::wstring& type, std::string& text) override {
        // Only resources of type "xml" are replaced, whatever their id; other types still come
        // from the inner system.
        if (manifest.empty() || type != L"xml")
            return inner_->LoadResourceText(id, type, text);
        std::string bytes;
        // An unreadable or empty file fails the load, leaving `text` as it was, instead of falling
        // back to the built-in resource. A mistyped path therefore shows up as a missing manifest.
        if (!ReadFileBytes(manifest, &bytes) || bytes.empty())
            return false;
        text = bytes;
        return true;
    }
    std::wstring AppFromDefault() override { return inner_->AppFromDefault(); }
    void DebugOutput(const std::string& text) override { inner_->DebugOutput(text); }

private:
    std::shared_ptr<ISetupSystem> inner_;
};

class SeamShell final : public IShell {
public:
    explicit SeamShell(std::shared_ptr<IShell> inner) : inner_(std::move(inner)) {}

    // Atomic because launches may come from a thread other than the one that set the count.
    std::atomic<int> refusals{0};  // elevation prompts still to refuse
    std::wstring urlLog;           // file the opened addresses go to instead of a browser
    std::string picker;            // the folder the picker returns; "cancel": none

    LaunchResult LaunchElevated(const std::wstring& file, const std::wstring& parameters) override {
        // fetch_sub returns the value before the subtraction. Starting from 2, the first two calls
        // see 2 and 1 and are refused; the third sees 0 and really launches. Later calls take the
        // counter below zero, which still means no refusal.
        if (refusals.fetch_sub(1) > 0) {
            WriteLog("Test seam: elevation refused.\n");
            LaunchResult refused;
            refused.error = kErrorCancelled;
            return refused;
        }
        return inner_->LaunchElevated(file, parameters);
    }
    int OpenUrl(const std::string& url) override {
        if (urlLog.empty())
            return inner_->OpenUrl(url);
        // Opened for appending and closed again on each call, so addresses pile up one per line in
        // the order they were opened and a test can read them while setup runs. If the log cannot
        // be opened, the address is dropped and the call still reports success.
        if (FILE* file = platform::OpenFile(urlLog, "ab")) {
            std::fprintf(file, "%s\n", url.c_str());
            std::fclose(file);
        }
        // ShellExecute reports success with values above 32, so 42 counts as opened.
        return 42;  // what the shell answers for a page it opened
    }
    bool PickFolder(intptr_t owner, const std::wstring& title, const std::wstring& initial,
                    std::wstring& picked, uint32_t& error) override {
        if (picker.empty())
            return inner_->PickFolder(owner, title, initial, picked, error);
        // Error 0 together with a false return is a cancelled pick rather than a failed one;
        // `picked` keeps its old value in that case.
        error = 0;
        if (picker == "cancel")
            return false;
        picked = platform::AnsiToWide(picker);
        return true;
    }
    bool StartProduct(const ProductStart& start) override { return inner_->StartProduct(start); }

private:
    std::shared_ptr<IShell> inner_;
};

// "first", "second", "closed"; anything else leaves the box to the user.
bool ParseAnswer(const std::string& text, BoxAnswer& answer) {
    // The match is exact and case-sensitive. On false, `answer` has not been written, so callers
    // must not read it.
    if (text == "first")
        answer = BoxAnswer::First;
    else if (text == "second")
        answer = BoxAnswer::Second;
    else if (text == "closed")
        answer = BoxAnswer::Closed;
    else
        return false;
    return true;
}

// The name is both the suffix of the answer variable and the label in the log: Quit is looked up
// as LUMETRA_SEAM_ANSWER_QUIT. Renaming one here changes the variable that tests have to set.
const char* KindName(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::Quit:
            return "QUIT";
        case QuestionKind::ElevationRefused:
            return "ELEVATION";
        case QuestionKind::Notice:
            break;
    }
    return "NOTICE";
}

// Only the two message-box calls can be answered here; everything else is forwarded on the calling
// thread, so the thread rules of ISetupView hold unchanged for callers. The inner view is held by
// reference and must outlive this object.
class SeamView final : public ISetupView {
public:
    explicit SeamView(ISetupView& inner) : inner_(inner) {}

    void SetTitle(const std::wstring& title) override { inner_.SetTitle(title); }
    void LoadSkin() override { inner_.LoadSkin(); }
    void BuildPages(const PageSetup& setup) override { inner_.BuildPages(setup); }
    void StartPainting() override { inner_.StartPainting(); }
    void ShowPage(SetupPage page) override { inner_.ShowPage(page); }
    void ShowOptionsPanel(bool open) override { inner_.ShowOptionsPanel(open); }
    void SetControlVisible(ViewControl control, bool visible) override {
        inner_.SetControlVisible(control, visible);
    }
    void EnableInstallButton(bool enabled) override { inner_.EnableInstallButton(enabled); }
    void SetHeaderText(const std::wstring& text) override { inner_.SetHeaderText(text); }
    void SetCountdownText(const std::wstring& text) override { inner_.SetCountdownText(text); }
    bool IsChecked(int commandId) override { return inner_.IsChecked(commandId); }
    std::wstring GetFolderText() override { return inner_.GetFolderText(); }
    void SetFolderText(const std::wstring& text) override { inner_.SetFolderText(text); }
    void StartProgressAnimation() override { inner_.StartProgressAnimation(); }
    void StartTimer(int id, int periodMs) override { inner_.StartTimer(id, periodMs); }
    void StopTimer(int id) override { inner_.StopTimer(id); }
    BoxAnswer AskQuestion(const BoxContent& box) override {
        // Left unset on purpose of the flow: it is read only after Answered has returned true, and
        // that path always writes it.
        BoxAnswer answer;
        if (!Answered(box, answer))
            return inner_.AskQuestion(box);
        return answer;
    }
    void ShowNotice(const BoxContent& box) override {
        BoxAnswer answer;
        // Any recognised answer suppresses the notice. Which one it was matters only to the log,
        // since a notice returns nothing.
        if (!Answered(box, answer))
            inner_.ShowNotice(box);
    }
    void PostCommand(int commandId) override { inner_.PostCommand(commandId); }
    void RequestClose() override { inner_.RequestClose(); }
    void Minimize() override { inner_.Minimize(); }
    void HideWindow() override { inner_.HideWindow(); }
    void EndDialog(int result) override { inner_.EndDialog(result); }
    intptr_t WindowHandle() override { return inner_.WindowHandle(); }

private:
    // The answer LUMETRA_SEAM_ANSWER_<KIND> gives, logged with the box's text;
    // LUMETRA_SEAM_ANSWER_DELAY_MS keeps the question open that long first
    // (the window's thread waits, as a user who takes time to answer keeps
    // it in the box).
    static bool Answered(const BoxContent& box, BoxAnswer& answer) {
        const std::string name = std::string("LUMETRA_SEAM_ANSWER_") + KindName(box.kind);
        const std::string value = Env(name.c_str());
        // Checked before the delay, so an unset or unknown answer neither sleeps nor logs and the
        // real box opens at once.
        if (!ParseAnswer(value, answer))
            return false;
        const std::string delay = Env("LUMETRA_SEAM_ANSWER_DELAY_MS");
        // The sleep blocks the thread that asked, and only for questions; notices are answered
        // immediately. "2000" holds the question for two seconds, and text that is not a number
        // gives no delay.
        if (!delay.empty() && box.kind != QuestionKind::Notice) {
            WriteLog("Test seam: %s open for %s ms.\n", KindName(box.kind), delay.c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(std::strtoul(delay.c_str(), nullptr, 10)));
        }
        WriteLog("Test seam: %s answered %s: %s\n", KindName(box.kind), value.c_str(),
                 platform::WideToAnsi(box.text).c_str());
        return true;
    }

    ISetupView& inner_;
};

}  // namespace

int SetupWindowTemplate(int id) {
    // Any non-empty value turns this on, "0" included.
    if (Env("LUMETRA_SEAM_NO_WINDOW").empty())
        return id;
    WriteLog("Test seam: no setup window.\n");
    return 0x7FFF;  // no such dialog
}

// The wrappers are installed even when no variable is set and then simply pass calls through. The
// services are changed in place, so this has to run before the controller takes its copies or
// makes calls through them. A second call would wrap the wrappers again.
std::unique_ptr<ISetupView> ApplyTestSeams(ISetupView& view, SetupServices& services,
                                           ControllerConfig& config) {
    auto system = std::make_shared<SeamSystem>(services.system);
    // A malformed version leaves `versionSet` false, so the real system version is used and
    // nothing is logged.
    if (ParseVersion(Env("LUMETRA_SEAM_SYSTEM"), system->version)) {
        system->versionSet = true;
        WriteLog("Test seam: system version %s.\n", Env("LUMETRA_SEAM_SYSTEM").c_str());
    }
    system->system64 = Env("LUMETRA_SEAM_SYSTEM64");
    system->freeMb = Env("LUMETRA_SEAM_FREE_MB");
    system->manifest = platform::AnsiToWide(Env("LUMETRA_SEAM_MANIFEST"));
    if (!system->system64.empty())
        WriteLog("Test seam: 64-bit system %s.\n", system->system64.c_str());
    if (!system->freeMb.empty())
        WriteLog("Test seam: free space %s MB.\n", system->freeMb.c_str());
    if (!system->manifest.empty())
        WriteLog("Test seam: manifest %s.\n", Env("LUMETRA_SEAM_MANIFEST").c_str());
    // The wrapper already holds the previous service as its inner one, so replacing the pointer
    // here does not release it.
    services.system = system;

    auto shell = std::make_shared<SeamShell>(services.shell);
    // An unset variable converts to 0, which refuses nothing.
    shell->refusals = std::atoi(Env("LUMETRA_SEAM_REFUSE_ELEVATION").c_str());
    shell->urlLog = platform::AnsiToWide(Env("LUMETRA_SEAM_URL_LOG"));
    shell->picker = Env("LUMETRA_SEAM_PICKER");
    if (shell->refusals > 0)
        WriteLog("Test seam: %d elevation refusals.\n", shell->refusals.load());
    services.shell = shell;

    // The statistics endpoint and the user-profile API of a stand-in on a port
    // of the test's choosing, so that two runs never need the same port.
    const std::string standin = Env("LUMETRA_SEAM_SERVICES");
    if (!standin.empty()) {
        // The variable is the base address without a final slash, because both paths begin with
        // one. The two addresses are replaced together or not at all.
        config.reportUrl = standin + "/api/common_json_post/";
        config.userApiUrl = standin + "/api/user/info";
        WriteLog("Test seam: services at %s.\n", standin.c_str());
    }

    // The installation's per-mille written to a progress block the test made,
    // as for an installer that runs this one: what the bar shows, seen from outside.
    const std::string relay = Env("LUMETRA_SEAM_RELAY");
    if (!relay.empty()) {
        config.launch.progressRelay = 1;
        config.launch.relayName = platform::AnsiToWide(relay);
        WriteLog("Test seam: progress relayed to %s.\n", relay.c_str());
    }

    const std::string countdown = Env("LUMETRA_SEAM_COUNTDOWN");
    // Tested for emptiness rather than for zero, so "0" really sets the countdown to 0 while an
    // unset variable keeps the configured start.
    if (!countdown.empty()) {
        config.countdownFrom = std::atoi(countdown.c_str());
        WriteLog("Test seam: countdown from %d.\n", config.countdownFrom);
    }
    const std::string hold = Env("LUMETRA_SEAM_FINISH_HOLD_MS");
    if (!hold.empty()) {
        config.finishHoldMs = static_cast<uint32_t>(std::strtoul(hold.c_str(), nullptr, 10));
        WriteLog("Test seam: finish page held %u ms.\n", static_cast<unsigned>(config.finishHoldMs));
    }
    // The caller must keep both this wrapper and `view` alive for as long as the controller uses
    // them: the wrapper owns nothing of the view, unlike the service wrappers, which share
    // ownership of what they wrap.
    return std::make_unique<SeamView>(view);
}

}  // namespace lm
