// The vendor's release has no test seams: setup.exe always runs the controller.
#include "ui/setup/SceneSeam.h"

namespace lm {

bool ParseScene(const std::string&, Scene*) {
    return false;
}

DownloadInfo SceneDownloadInfo(const Scene&, uint32_t) {
    return DownloadInfo();
}

std::unique_ptr<ISetupLogic> MakeSceneLogic(ISetupView&) {
    return nullptr;
}

bool SceneAsksHighContrast() {
    return false;
}

}  // namespace lm
