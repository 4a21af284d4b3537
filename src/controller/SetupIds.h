// Numbers the setup window and its controller share: the command ids its
// controls send, the timers, the pages, the progress phases and the embedded
// resources the controller loads. They are part of the window's contract and
// never change meaning.
#pragma once

namespace lm {

// WM_COMMAND ids of the setup window's controls (lParam 0).
enum SetupCommand : int {
    kCmdCloseButton = 1612,
    kCmdMinimizeButton = 1613,
    kCmdInstallButton = 1614,
    kCmdCustomCheck = 1615,
    kCmdAcceptCheck = 1616,
    kCmdLicenseLink = 1617,
    kCmdBrowseButton = 1619,
    kCmdDesktopShortcutCheck = 1620,
    kCmdJoinProgramCheck = 1622,
    kCmdProgramLink = 1623,
    kCmdLaunchAfterInstallCheck = 1631,
};

// Window timers the controller asks for.
enum SetupTimer : int {
    kCountdownTimer = 1,          // every kCountdownPeriodMs: the welcome countdown
    kProgressChannelTimer = 101,  // every kProgressChannelPeriodMs while the full installer runs
};
constexpr int kCountdownPeriodMs = 1000;
constexpr int kProgressChannelPeriodMs = 500;

enum SetupPage : int {
    kWelcomePage = 0,
    kProgressPage = 1,
    kFinishPage = 2,
    kFailurePage = 3,
};

// What the progress page's animation shows.
enum ProgressPhase : int {
    kPhaseInstalling = 1,
    kPhaseDone = 3,
    kPhaseDownloading = 4,
};

// Embedded resources: the download manifests (type "xml") for the 32-bit and
// the 64-bit build of the product, the version texts (type "txt") and the
// distribution channel's default name (string table).
constexpr int kManifestResourceX86 = 501;
constexpr int kManifestResourceX64 = 502;
constexpr int kVersionTextX86 = 503;
constexpr int kVersionTextX64 = 504;
constexpr int kAppFromDefaultString = 1500;

}  // namespace lm
