// Time from the start of setup.exe to its window's first paint, under Wine or
// Windows: each program given is started with the welcome scene of the test
// seam, and the clock runs from just before CreateProcess until a picture of
// its window taken from the screen matches the settled picture (taken once, 3 s
// after the start). The programs take turns, so that a busy machine slows all
// of them alike. Prints per program the median, fastest and slowest run, the
// median time until the window shows and from there to the settled picture, and
// saves each settled picture as artifacts/ui/first-paint-<n>.bmp.
// Usage: first_paint_bench RUNS SETUP.EXE [SETUP.EXE ...]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "WinUiTestSupport.h"
#include "system/WinHandles.h"

namespace {

using lm::PixelBuffer;

constexpr DWORD kTimeoutMs = 30000;
constexpr double kSameShare = 0.98;  // the share of pixels that must match the settled picture

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindSetupWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t caption[64] = {};
    ::GetWindowTextW(window, caption, 64);
    if (owner == search->processId && ::IsWindowVisible(window) &&
        std::wstring(caption) == L"Lumetra PC Installer") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

PixelBuffer CaptureOf(HWND window) {
    RECT frame{};
    if (!::GetWindowRect(window, &frame))
        return PixelBuffer();
    return lm::test::CaptureScreen(frame);
}

double SameShare(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.Empty() || a.Width() != b.Width() || a.Height() != b.Height())
        return 0;
    size_t same = 0;
    const size_t count = static_cast<size_t>(a.Width()) * static_cast<size_t>(a.Height());
    for (size_t i = 0; i < count; ++i)
        same += (a.Data()[i] & 0xFFFFFF) == (b.Data()[i] & 0xFFFFFF) ? 1 : 0;
    return static_cast<double>(same) / static_cast<double>(count);
}

struct Run {
    double windowMs = -1;  // the window visible
    double paintMs = -1;   // its picture settled
    PixelBuffer settled;
};

// One start of the program. Without a reference, waits 3 s and takes the
// settled picture instead of timing the paint.
Run StartOnce(const std::wstring& exe, const PixelBuffer* reference) {
    Run run;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    const double start = NowMs();
    if (!::CreateProcessW(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info))
        return run;
    lm::ScopedKernelHandle process(info.hProcess);
    lm::ScopedKernelHandle thread(info.hThread);
    Search search{info.dwProcessId, nullptr};
    while (NowMs() - start < kTimeoutMs) {
        if (!search.found) {
            ::EnumWindows(FindSetupWindow, reinterpret_cast<LPARAM>(&search));
            if (search.found)
                run.windowMs = NowMs() - start;
            continue;
        }
        if (!reference) {
            ::Sleep(3000);
            run.settled = CaptureOf(search.found);
            break;
        }
        if (SameShare(CaptureOf(search.found), *reference) >= kSameShare) {
            run.paintMs = NowMs() - start;
            break;
        }
    }
    ::TerminateProcess(process.Get(), 1);
    ::WaitForSingleObject(process.Get(), 10000);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_paint_bench RUNS SETUP.EXE [SETUP.EXE ...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    ::SetEnvironmentVariableW(L"LUMETRA_SEAM_SCENE", L"welcome");
    std::vector<std::wstring> programs;
    std::vector<PixelBuffer> references;
    for (int i = 2; i < argc; ++i) {
        std::wstring exe(argv[i], argv[i] + std::char_traits<char>::length(argv[i]));
        Run warmUp = StartOnce(exe, nullptr);
        if (warmUp.settled.Empty()) {
            std::fprintf(stderr, "%s: no window\n", argv[i]);
            return 1;
        }
        lm::test::SaveArtifact(warmUp.settled, "first-paint-" + std::to_string(i - 1));
        programs.push_back(exe);
        references.push_back(warmUp.settled);
    }
    for (size_t i = 1; i < references.size(); ++i) {
        std::printf("settled picture of program %zu matches program 1 in %.4f of its pixels\n", i + 1,
                    SameShare(references[i], references[0]));
    }
    std::vector<std::vector<double>> paint(programs.size()), window(programs.size()), after(programs.size());
    for (int r = 0; r < runs; ++r) {
        for (size_t p = 0; p < programs.size(); ++p) {
            Run run = StartOnce(programs[p], &references[p]);
            if (run.paintMs < 0) {
                std::fprintf(stderr, "%s: the window never settled\n", argv[p + 2]);
                return 1;
            }
            paint[p].push_back(run.paintMs);
            window[p].push_back(run.windowMs);
            after[p].push_back(run.paintMs - run.windowMs);
        }
    }
    auto median = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    for (size_t p = 0; p < programs.size(); ++p) {
        const double paintMedian = median(paint[p]);
        std::printf(
            "%s: first paint median %.0f ms (fastest %.0f, slowest %.0f); window shown median %.0f ms; "
            "shown to painted median %.0f ms; %d runs\n",
            argv[p + 2], paintMedian, paint[p].front(), paint[p].back(), median(window[p]), median(after[p]),
            runs);
    }
    return 0;
}
