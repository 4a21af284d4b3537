#include "startup/StartupSequence.h"

#include <atomic>

#include "config/DebugSettings.h"
#include "system/Log.h"
#include "config/ProductConfig.h"
#include "system/Folders.h"
#include "system/Platform.h"
#include "system/SystemFacts.h"

namespace lm {

namespace {

std::atomic<InfoViewFactory> g_infoViewFactory{nullptr};
// Null unless the view is open. Read by the forwarder on any thread.
std::shared_ptr<IInfoView> g_infoView;

}  // namespace

std::wstring LogDirectoryFor(const std::wstring& documentsFolder) {
    return JoinPath(JoinPath(LogBaseFolder(documentsFolder), GetDataFolder()), L"Log") + platform::kPathSep;
}

std::wstring StartLog(const std::wstring& documentsFolder) {
    const std::wstring directory = LogDirectoryFor(documentsFolder);
    CreateDirectories(directory);  // a failure leaves the run without a log file
    const std::wstring path = directory + L"install.log";
    ILog* log = GetLog();
    log->InitLog(path);
    log->SetLineHook(InfoViewForwarder);
    WriteLog("Setup Init. Version %s", InstallerVersion());
    WriteLog(IsSystem64() ? "System Mode : x64" : "System Mode : x86");
    if (IsTestMode())
        WriteLog("Test Mode : true\n");
    if (!IsAbsolutePath(documentsFolder))
        WriteLog(
            "StartLog: the Documents folder cannot be resolved (%s); the log is in the temporary folder.\n",
            platform::WideToAnsi(documentsFolder).c_str());
    return path;
}

void SetInfoViewFactory(InfoViewFactory factory) {
    g_infoViewFactory = factory;
}

int InfoViewForwarder(const char* message) {
    if (std::shared_ptr<IInfoView> view = std::atomic_load(&g_infoView))
        view->AddLogLine(message);
    return 0;
}

bool OpenInfoViewIfConfigured() {
    if (!ShowInfoViewConfigured())
        return true;
    InfoViewFactory factory = g_infoViewFactory;
    if (factory)
        std::atomic_store(&g_infoView, factory());
    return true;
}

void CloseInfoView() {
    if (std::shared_ptr<IInfoView> view = std::atomic_exchange(&g_infoView, std::shared_ptr<IInfoView>())) {
        view->Close();
    }
}

}  // namespace lm
