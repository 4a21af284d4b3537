/*
 * Shows a chosen page with made-up progress in place of the real setup logic, when an environment
 * variable names a scene. MakeSceneLogic reads the variable, ParseScene turns its text into a
 * Scene, and SceneLogic drives the view from that. On the progress page RefreshProgress feeds the
 * model with figures from SceneDownloadInfo, a function of the scene and the elapsed time; other
 * scenes keep their fixed values. A null result from MakeSceneLogic means that no scene applies.
 */
#include "ui/setup/SceneSeam.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "controller/SetupIds.h"
#include "config/ProductConfig.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "system/Strings.h"
#include "localisation/Localisation.h"
#include "localisation/StringKeys.h"

namespace lm {

namespace {

constexpr uint64_t kSceneFileSize = 191950008;  // the full installer's size
constexpr uint32_t kSceneSpeed = 262144;        // slow enough that the percent stays put for seconds
constexpr int kSceneTransfers = 4;

// "name" or "name:number" with the number in [low, high].
bool SplitScene(const std::string& text, std::string* name, int* value, int low, int high) {
    const size_t colon = text.find(':');
    *name = text.substr(0, colon);
    // *value keeps what the caller put there, so ParseScene's -1 still says that no number was
    // given.
    if (colon == std::string::npos)
        return true;
    const std::string digits = text.substr(colon + 1);
    // Digits only, so a sign or a space is refused, and so is "progress:" with nothing after it.
    // Four digits at most keep atoi within range.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 4)
        return false;
    *value = std::atoi(digits.c_str());
    return *value >= low && *value <= high;
}

class SceneLogic final : public ISetupLogic {
public:
    SceneLogic(ISetupView& view, const Scene& scene) : view_(view), scene_(scene) {}

    void OnInitDialog() override {
        // The zero point for the elapsed time in RefreshProgress, whose nowMs must come from the
        // same clock. It is set before painting starts.
        startMs_ = platform::TickCount();
        const std::string product = GetProductConfig()->GetProductName();
        view_.SetTitle(platform::AnsiToWide(product + " Installer"));
        SelectLanguage(platform::AnsiToWide(product), 0);
        view_.LoadSkin();
        PageSetup setup;
        setup.installDir =
            L"C:\\Program Files\\" + platform::AnsiToWide(GetProductConfig()->GetInstallFolderName());
        view_.BuildPages(setup);
        view_.SetHeaderText(platform::AnsiToWide(InstallerVersion()) + L" " + GetString(kOfficialKey));
        view_.StartPainting();

        const int page = scene_.progress.page;
        if (page == kWelcomePage) {
            if (scene_.countdown >= 0)
                view_.SetCountdownText(
                    ReplaceAll(GetString(kCountdownKey), L"XXX", std::to_wstring(scene_.countdown)));
            if (scene_.optionsOpen)
                view_.ShowOptionsPanel(true);
            // The welcome scenes call no ShowPage; they only add to what BuildPages has set up.
            return;
        }
        // The scene jumps straight to a later page. LookOfPage keeps the Custom box on all of
        // those and the header on finish and failure, so both are hidden here.
        view_.SetControlVisible(ViewControl::CustomCheck, false);
        view_.SetControlVisible(ViewControl::HeaderText, false);
        view_.ShowPage(static_cast<SetupPage>(page));
        if (page == kProgressPage)
            view_.StartProgressAnimation();
    }

    bool OnCommand(int commandId) override {
        switch (commandId) {
            case kCmdCloseButton:
                view_.RequestClose();
                return true;
            case kCmdMinimizeButton:
                view_.Minimize();
                return true;
            case kCmdCustomCheck:
                view_.ShowOptionsPanel(view_.IsChecked(kCmdCustomCheck));
                return true;
            case kCmdAcceptCheck:
                view_.EnableInstallButton(view_.IsChecked(kCmdAcceptCheck));
                return true;
            default:
                return false;  // a still picture: nothing else happens
        }
    }

    void OnTimer(int) override {}

    void OnClose() override {
        // Set before the window is hidden and ended, so a thread that polls IsClosing can stop
        // early.
        closing_ = true;
        view_.HideWindow();
        view_.EndDialog(0);
    }

    ProgressSnapshot Progress() const override {
        // Starts from a copy of the scene's fixed values, which the model then gets to fill in.
        ProgressSnapshot snapshot = scene_.progress;
        model_.Read(&snapshot);
        return snapshot;
    }

    ProgressSnapshot RefreshProgress(uint32_t nowMs) override {
        // Only an unfinished download moves; the animation, installed, finish and failure scenes
        // never renew the model.
        if (scene_.progress.page == kProgressPage && !scene_.progress.downloadFinished) {
            model_.Renew(SceneDownloadInfo(scene_, nowMs - startMs_), scene_.progress.downloadStartTick,
                         nowMs);
        }
        return Progress();
    }

    bool Transfers(DownloadInfo* info) const override { return model_.Transfers(info); }
    bool IsClosing() const override { return closing_; }

private:
    // Held by reference, so the view must outlive this object.
    ISetupView& view_;
    // A copy, because MakeSceneLogic's scene is a local that ends with the call.
    const Scene scene_;
    uint32_t startMs_ = 0;
    ProgressModel model_;
    // Atomic, so IsClosing can be asked on one thread while OnClose runs on another.
    std::atomic<bool> closing_{false};
};

}  // namespace

bool ParseScene(const std::string& whole, Scene* scene) {
    static const std::string kContrast = "+contrast";
    // The ending has to come off before the number is read: in "progress:40+contrast" SplitScene
    // would otherwise refuse "40+contrast" as digits. The ending alone does not count, and fails
    // below as an unknown name.
    const bool contrast = whole.size() > kContrast.size() &&
                          whole.compare(whole.size() - kContrast.size(), kContrast.size(), kContrast) == 0;
    const std::string text = contrast ? whole.substr(0, whole.size() - kContrast.size()) : whole;
    std::string name;
    int value = -1;
    if (!SplitScene(text, &name, &value, 0, 1000))
        return false;
    // Filled apart from *scene, which stays untouched when the text is refused.
    Scene out;
    out.highContrast = contrast;
    out.progress.phase = kPhaseDownloading;
    if (name == "welcome" || name == "options") {
        out.progress.page = kWelcomePage;
        out.countdown = 30;
        out.optionsOpen = name == "options";
    } else if (name == "progress" && value >= 0 && value <= 100) {
        out.progress.page = kProgressPage;
        out.progress.downloadPercent = value;
        out.total = kSceneFileSize;
        // 40 percent gives 76780003 bytes. The product can pass 32 bits, hence the 64-bit
        // operands, and dividing last keeps the precision.
        out.received = kSceneFileSize * static_cast<uint64_t>(value) / 100;
        // One percent is about 1.9 million bytes, some 7 seconds at this speed. At 0 and 100
        // nothing moves.
        out.bytesPerSecond = value > 0 && value < 100 ? kSceneSpeed : 0;
    } else if (name == "animation" && value >= 0) {
        out.progress.page = kProgressPage;
        out.progress.downloadPercent = 100;
        out.progress.downloadFinished = true;
        out.progress.phase = kPhaseInstalling;
        out.progress.installPermille = static_cast<uint32_t>(value);
    } else if (name == "installed") {
        out.progress.page = kProgressPage;
        out.progress.downloadPercent = 100;
        out.progress.downloadFinished = true;
        out.progress.phase = kPhaseDone;
        out.progress.installPermille = 1000;
    } else if (name == "failure" || name == "install-failed") {
        out.progress.page = kFailurePage;
        out.progress.failure = name == "failure" ? FailureKind::Download : FailureKind::Install;
    } else if (name == "finish") {
        out.progress.page = kFinishPage;
        out.progress.phase = kPhaseDone;
        out.progress.installPermille = 1000;
    } else {
        // Also reached by "progress" or "animation" without a number, and by a progress above 100.
        return false;
    }
    if (value >= 0 && name != "progress" && name != "animation")
        return false;  // only those two take a number
    *scene = out;
    return true;
}

DownloadInfo SceneDownloadInfo(const Scene& scene, uint32_t elapsedMs) {
    DownloadInfo info;
    info.itemCount = kSceneTransfers;
    info.fileSize = scene.total;
    // Widened before multiplying: at 262144 bytes a second, 32 bits would overflow after 16384 ms.
    uint64_t received = scene.received + static_cast<uint64_t>(scene.bytesPerSecond) * elapsedMs / 1000;
    if (scene.received < scene.total)
        received = std::min(received, scene.total - 1);  // a moving download never completes by itself
    // A scene that starts complete skips the cap above and stays at the total.
    info.received = std::min(received, scene.total);
    const uint64_t share = scene.total / kSceneTransfers;
    for (int i = 0; i < kSceneTransfers; ++i) {
        DownloadItemInfo item;
        item.id = i;
        item.start = share * static_cast<uint64_t>(i);
        // Ends are inclusive, and the last transfer runs to the file's last byte, so it takes any
        // remainder of the division.
        item.end = i + 1 == kSceneTransfers ? scene.total - 1 : item.start + share - 1;
        // Each transfer has a quarter of the bytes received. One past the end means finished: at
        // 100 percent the first goes from 0 to 47987502 with its end at 47987501, so it counts as
        // succeeded below.
        item.current = std::min(item.start + info.received / kSceneTransfers, item.end + 1);
        // The address differs per transfer, so the four entries can be told apart.
        item.url = StrFormat("http://127.0.0.%d/download/lumetra/LumetraPC_full.exe", 11 + i);
        item.speed = scene.bytesPerSecond / kSceneTransfers;
        item.state = item.current > item.end ? E_Status_Succeed : E_Status_Runing;
        info.items[item.id] = item;
    }
    return info;
}

std::unique_ptr<ISetupLogic> MakeSceneLogic(ISetupView& view) {
    const char* text = std::getenv("LUMETRA_SEAM_SCENE");
    // An unset and an empty variable both mean no scene, without a log line.
    if (!text || !*text)
        return nullptr;
    Scene scene;
    if (!ParseScene(text, &scene)) {
        WriteLog("Test seam: unknown scene %s; the controller runs.\n", text);
        return nullptr;
    }
    WriteLog("Test seam: scene %s.\n", text);
    return std::make_unique<SceneLogic>(view, scene);
}

bool SceneAsksHighContrast() {
    // Reads the variable afresh, so it needs no SceneLogic. An unknown scene answers false here
    // and is not logged.
    const char* text = std::getenv("LUMETRA_SEAM_SCENE");
    Scene scene;
    return text && ParseScene(text, &scene) && scene.highContrast;
}

}  // namespace lm
