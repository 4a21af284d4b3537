// What the setup window needs of the logic behind it: the messages it
// forwards and the values its painters read. In setup.exe that is the one
// SetupController of the process; test builds can put a fixed scene in its
// place (SceneSeam.h), and the window's own tests a controller on fakes.
#pragma once

#include <cstdint>
#include <memory>

#include "controller/SetupController.h"

namespace lm {

class ISetupLogic {
public:
    virtual ~ISetupLogic() = default;

    // Window thread.
    virtual void OnInitDialog() = 0;
    virtual bool OnCommand(int commandId) = 0;
    virtual void OnTimer(int timerId) = 0;
    virtual void OnClose() = 0;

    // Any thread (the painters, the animation and repaint threads).
    virtual ProgressSnapshot Progress() const = 0;
    // Before each paint: renews the download's figures, then what to paint.
    virtual ProgressSnapshot RefreshProgress(uint32_t nowMs) = 0;
    // The engine's item table as of the last renewal; false without an engine.
    virtual bool Transfers(DownloadInfo* info) const = 0;
    virtual bool IsClosing() const = 0;
};

// The controller behind the window; it is not owned (it lives until the process ends).
class ControllerLogic final : public ISetupLogic {
public:
    explicit ControllerLogic(SetupController& controller) : controller_(controller) {}

    void OnInitDialog() override { controller_.OnInitDialog(); }
    bool OnCommand(int commandId) override { return controller_.OnCommand(commandId); }
    void OnTimer(int timerId) override { controller_.OnTimer(timerId); }
    void OnClose() override { controller_.OnClose(); }
    ProgressSnapshot Progress() const override { return controller_.Progress(); }
    ProgressSnapshot RefreshProgress(uint32_t nowMs) override { return controller_.RefreshProgress(nowMs); }
    bool Transfers(DownloadInfo* info) const override { return controller_.Transfers(info); }
    bool IsClosing() const override { return controller_.IsClosing(); }

private:
    SetupController& controller_;
};

}  // namespace lm
