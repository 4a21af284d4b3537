// A test seam of test and loopback builds: LUMETRA_SEAM_SCENE makes setup.exe
// show one fixed scene of its window instead of running the controller, so
// the window's tests can look at every page without a download or a full
// installer. The window, its painters, its threads and its controls are the
// real ones; only the logic behind them is a still picture. The release build
// compiles SceneSeam_release.cpp, which has no scenes.
//
// Scenes: "welcome" (the countdown's first number shown), "options" (the
// options panel open), "progress:P" (the ring at P percent, a download moving
// slowly from there), "failure", "finish", "animation:N" (the full installer
// at N per mille) and "installed" (its end). A scene ending in "+contrast" is
// drawn as with high contrast on (Wine has no way to turn it on).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controller/SetupController.h"
#include "controller/SetupView.h"
#include "ui/setup/SetupLogic.h"

namespace lm {

struct Scene {
    ProgressSnapshot progress;  // what the painters read
    bool optionsOpen = false;
    int countdown = -1;  // the countdown's number shown on the welcome page; -1 none
    // The download's bytes at the start of the scene and how fast they grow.
    uint64_t total = 0;
    uint64_t received = 0;
    uint32_t bytesPerSecond = 0;
    bool highContrast = false;
};

// False for a text that names no scene.
bool ParseScene(const std::string& text, Scene* scene);

// The scene's download info after `elapsedMs`: four running transfers whose
// bytes add up to the received count, never past the total.
DownloadInfo SceneDownloadInfo(const Scene& scene, uint32_t elapsedMs);

// The logic for the scene LUMETRA_SEAM_SCENE names (logged as a test seam), or
// null when it names none or the build has no seams.
std::unique_ptr<ISetupLogic> MakeSceneLogic(ISetupView& view);

// True when LUMETRA_SEAM_SCENE names a scene drawn in high contrast.
bool SceneAsksHighContrast();

// The system colours such a scene is drawn in (COLORREF), those of Windows'
// "High Contrast White" theme: Wine's own are not a high-contrast set (its
// link colour is a light grey).
struct SceneContrastColours {
    static constexpr uint32_t window = 0xFFFFFF;
    static constexpr uint32_t windowText = 0x000000;
    static constexpr uint32_t hotLight = 0x9F0000;
    static constexpr uint32_t grayText = 0x000060;
    static constexpr uint32_t buttonFace = 0xFFFFFF;
    static constexpr uint32_t buttonText = 0x000000;
    static constexpr uint32_t highlight = 0x6E0037;
    static constexpr uint32_t highlightText = 0xFFFFFF;
};

}  // namespace lm
