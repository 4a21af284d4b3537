// The shell on Windows: the elevated launch of the full installer with its
// process to wait on, web pages in the default browser, the folder picker,
// and the product's start with the desktop user's rights.
#include "controller/SetupPlatform.h"

#include <windows.h>
#include <shlobj.h>
#include <shellapi.h>

#include <memory>

#include "system/Log.h"
#include "system/Platform.h"
#include "system/ProcessHelpers.h"
#include "system/WinHandles.h"

namespace lm {

namespace {

class PayloadProcess final : public IPayloadProcess {
public:
    explicit PayloadProcess(HANDLE process) : process_(process) {}

    bool WaitFor(uint32_t timeoutMs, bool& exitCodeKnown, uint32_t& exitCode) override {
        const DWORD waited = ::WaitForSingleObject(process_.Get(), timeoutMs);
        if (waited == WAIT_TIMEOUT)
            return false;
        DWORD code = 0;
        exitCodeKnown = waited == WAIT_OBJECT_0 && ::GetExitCodeProcess(process_.Get(), &code);
        exitCode = code;
        return true;
    }

private:
    ScopedKernelHandle process_;
};

struct ItemListFree {
    void operator()(ITEMIDLIST* list) const { ::CoTaskMemFree(list); }
};
using ScopedItemList = std::unique_ptr<ITEMIDLIST, ItemListFree>;

// Selects the current folder once the picker is ready; `data` is its path.
int CALLBACK BrowseCallback(HWND window, UINT message, LPARAM, LPARAM data) {
    if (message == BFFM_INITIALIZED)
        ::SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

class WindowsShell final : public IShell {
public:
    LaunchResult LaunchElevated(const std::wstring& file, const std::wstring& parameters) override {
        SHELLEXECUTEINFOW info = {};
        info.cbSize = sizeof(info);
        // The controller reports a failed launch itself; the shell's own error box
        // would block the download thread behind a hidden window.
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
        info.lpVerb = L"runas";
        info.lpFile = file.c_str();
        info.lpParameters = parameters.c_str();
        info.nShow = SW_HIDE;
        LaunchResult result;
        result.ok = ::ShellExecuteExW(&info) != FALSE;
        if (!result.ok)
            result.error = ::GetLastError();
        result.instance = reinterpret_cast<intptr_t>(info.hInstApp);
        if (info.hProcess)
            result.process = std::make_shared<PayloadProcess>(info.hProcess);
        return result;
    }

    int OpenUrl(const std::string& url) override {
        HINSTANCE result = ::ShellExecuteW(nullptr, L"open", platform::AnsiToWide(url).c_str(), nullptr,
                                           nullptr, SW_SHOWNORMAL);
        return static_cast<int>(reinterpret_cast<intptr_t>(result));
    }

    bool PickFolder(intptr_t owner, const std::wstring& title, const std::wstring& initial,
                    std::wstring& picked, uint32_t& error) override {
        BROWSEINFOW info = {};
        // Owned by the setup window, which stays disabled while the picker is
        // open: no close or button press can run underneath it.
        info.hwndOwner = reinterpret_cast<HWND>(owner);
        info.lpszTitle = title.c_str();
        info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
        info.lpfn = &BrowseCallback;
        info.lParam = reinterpret_cast<LPARAM>(initial.c_str());
        ScopedItemList list(::SHBrowseForFolderW(&info));
        if (!list) {
            error = ::GetLastError();
            return false;
        }
        wchar_t path[MAX_PATH] = {};
        if (!::SHGetPathFromIDListW(list.get(), path)) {
            error = ::GetLastError();
            return false;
        }
        picked = path;
        return true;
    }

    bool StartProduct(const ProductStart& start) override {
        if (RunAsShellUser(start.runProgram, start.runParameters, L"", SW_SHOWNORMAL))
            return true;
        // An elevated setup borrows the taskbar's rights; without a taskbar
        // (no desktop shell is running) the shell starts the program itself.
        if (!start.runProgram.empty() || ::FindWindowW(L"Shell_TrayWnd", nullptr))
            return false;
        WriteLog("Run product: no desktop shell, started by the shell.\n");
        HINSTANCE result = ::ShellExecuteW(nullptr, L"open", start.programPath.c_str(),
                                           start.arguments.c_str(), nullptr, SW_SHOWNORMAL);
        return reinterpret_cast<intptr_t>(result) > 32;
    }
};

}  // namespace

std::shared_ptr<IShell> CreatePlatformShell() {
    return std::make_shared<WindowsShell>();
}

}  // namespace lm
