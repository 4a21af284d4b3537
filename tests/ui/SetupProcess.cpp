#include "SetupProcess.h"

#include "WinUiTestSupport.h"
#include "support/TestSupport.h"
#include "system/Platform.h"

namespace lm::test {

namespace {

struct Search {
    DWORD processId;
    const wchar_t* caption;
    HWND found;
};

BOOL CALLBACK FindTitled(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    // The buffer holds 63 characters and the terminator, so a longer caption is cut and cannot
    // match in full.
    if (owner == search->processId && ::IsWindowVisible(window) && std::wstring(caption) == search->caption) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

SetupProcess::SetupProcess(const std::string& scene, const std::wstring& program, int windowWaitMs) {
    const std::wstring exe = program.empty() ? FromHostPath(LUMETRA_SETUP_EXE) : program;
    ScopedEnv sceneVariable("LUMETRA_SEAM_SCENE", scene);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info))
        return;
    process_.Set(info.hProcess);
    ScopedKernelHandle thread(info.hThread);
    processId_ = info.dwProcessId;
    window_ = FindWindowTitled(L"Lumetra PC Installer", windowWaitMs);
}

SetupProcess::~SetupProcess() {
    // A wait of 0 ms only polls: WAIT_TIMEOUT means still running. TerminateProcess returns before
    // the process is gone, hence the second wait, limited to 10 s.
    if (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_.Get(), 1);
        ::WaitForSingleObject(process_.Get(), 10000);
    }
}

bool SetupProcess::WaitForExit(int timeoutMs, DWORD* exitCode) const {
    if (!process_ || ::WaitForSingleObject(process_.Get(), static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0)
        return false;
    DWORD code = 0;
    ::GetExitCodeProcess(process_.Get(), &code);
    if (exitCode)
        *exitCode = code;
    return true;
}

HWND SetupProcess::FindWindowTitled(const std::wstring& caption, int timeoutMs) const {
    Search search{processId_, caption.c_str(), nullptr};
    WaitUntil(
        [&] {
            ::EnumWindows(FindTitled, reinterpret_cast<LPARAM>(&search));
            // A process that has ended shows no window any more.
            return search.found || (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0);
        },
        timeoutMs, 50);
    return search.found;
}

PixelBuffer CaptureWindow(HWND window) {
    RECT frame{};
    if (!window || !::GetWindowRect(window, &frame))
        return PixelBuffer();
    return CaptureScreen(frame);
}

PixelBuffer SetupProcess::Capture() const {
    return CaptureWindow(window_);
}

PixelBuffer SetupProcess::CaptureWhen(const std::function<bool(const PixelBuffer&)>& ready,
                                      int timeoutMs) const {
    PixelBuffer shot;
    WaitUntil(
        [&] {
            shot = Capture();
            return !shot.Empty() && ready(shot);
        },
        timeoutMs, 100);
    return shot;
}

}  // namespace lm::test
