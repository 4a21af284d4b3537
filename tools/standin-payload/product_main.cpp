// The stand-in product, "Lumetra PC.exe", for tests and the demo: it writes
// its command line to standin-product.log in its own folder, one line per
// start, and with LUMETRA_STANDIN_PRODUCT_SHOW_MS set shows a small window
// for that long. (A product started through the desktop user's token gets
// that user's environment, not the installer's; the log beside the program
// needs none.)
#include <windows.h>

#include "StandinRecord.h"

namespace {

constexpr UINT_PTR kQuitTimer = 1;

void ShowForAWhile(int milliseconds) {
    HWND window =
        ::CreateWindowExW(0, L"STATIC", L"Lumetra PC (stand-in product) is running.",
                          WS_OVERLAPPEDWINDOW | WS_VISIBLE | SS_CENTER, CW_USEDEFAULT, CW_USEDEFAULT, 420,
                          120, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return;
    ::SetWindowTextW(window, L"Lumetra PC");
    ::SetTimer(nullptr, kQuitTimer, static_cast<UINT>(milliseconds), nullptr);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == nullptr)
            break;
        ::DispatchMessageW(&message);
    }
    ::DestroyWindow(window);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    lm::standin::AppendRecord(lm::standin::OwnFolder() + L"standin-product.log",
                              std::wstring(::GetCommandLineW()) + L"\n");
    const int showMs = lm::standin::EnvInt(L"LUMETRA_STANDIN_PRODUCT_SHOW_MS", 0);
    if (showMs > 0)
        ShowForAWhile(showMs);
    return 0;
}
