#include "WinUiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "SetupResources.h"
#include "SkinBitmaps.h"
#include "support/DebugSettingsFile.h"
#include "support/TestSupport.h"
#include "system/Folders.h"
#include "system/JFile.h"
#include "system/Platform.h"
#include "system/ProcessGlobals.h"
#include "system/WinHandles.h"
#include "ui/kit/BMData_win.h"

namespace lm::test {

namespace {

// Every test process: resources from its own module, real pixels at any DPI.
// Its programs hold the debug-settings-file lock or run alone, so a debug
// settings file found at the start is one a killed run left behind; it would
// change their languages and pages.
class UiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        debugFile_.emplace();
        ::SetProcessDPIAware();
        SetInstanceHandle(::GetModuleHandleW(nullptr));
        EnsureShadowSupport();
    }
    void TearDown() override { debugFile_.reset(); }

private:
    std::optional<DebugSettingsFile> debugFile_;
};
// Initialising this global registers the environment before the tests run. Googletest owns the
// object and deletes it.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new UiEnvironment);

// Travels through the LPARAM of the enumeration: except goes in, found comes out.
struct BoxSearch {
    HWND except;
    HWND found;
};

BOOL CALLBACK FindBoxWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<BoxSearch*>(param);
    if (window != search->except && ::IsWindowVisible(window) && BoxOf(window)) {
        search->found = window;
        // FALSE ends the enumeration, so the first match is kept.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

void PumpMessagesFor(int ms) {
    // The condition is never met, so this pumps for the full time; with 0 ms it still empties the
    // queue once.
    PumpUntil([] { return false; }, ms);
}

namespace {

bool IsDialogWindow(HWND window) {
    // A longer class name is cut to 15 characters and still cannot equal the dialog class.
    wchar_t name[16] = {};
    return ::GetClassNameW(window, name, 16) > 0 && std::wstring(name) == L"#32770";
}

}  // namespace

// Empties the queue before asking done, and asks done before looking at the clock, so a condition
// met right at the deadline still counts. The short wait at the end is there because another
// thread may change the condition without sending a message. A handler that runs its own modal
// loop holds up the timeout check.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // As a dialog's own loop does: its keys go through the dialog manager first.
            HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
            // A message the dialog manager took is already dispatched; passing it on would handle
            // it twice.
            if (root && IsDialogWindow(root) && ::IsDialogMessageW(root, &message))
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (done())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        if (static_cast<int>(::GetTickCount() - start) >= timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

SkinMessageBox* BoxOf(HWND box) {
    // The cast gives null for a dialog of another class, which is how FindBoxWindow tells a box
    // from its owner.
    return dynamic_cast<SkinMessageBox*>(CommonDlg::FromWindow(box));
}

bool WaitForBoxPaints(HWND box, unsigned paints) {
    SkinMessageBox* shown = BoxOf(box);
    if (!shown)
        return false;
    const unsigned target = shown->PaintCount() + paints;
    return WaitUntil([&] { return shown->PaintCount() >= target; }, 10000);
}

HWND WaitForBox(DWORD thread, HWND except) {
    BoxSearch search{except, nullptr};
    if (!WaitUntil(
            [&] {
                ::EnumThreadWindows(thread, FindBoxWindow, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            10000))
        return nullptr;
    WaitForBoxPaints(search.found, 1);  // its first picture is on the screen
    return search.found;
}

// Takes client coordinates and returns before the window has handled the click.
void ClickAt(HWND window, int x, int y) {
    ::PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void ClickCentre(HWND window, const Rect& rect) {
    ClickAt(window, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void PostKey(HWND window, WPARAM key, bool repeat) {
    // Where the keyboard sends it: the window with the focus on the window's
    // thread (the folder field, say), else the window itself.
    HWND target = window;
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is filled in.
    info.cbSize = sizeof(info);
    // Focus in some other window of the same thread, such as a second box, is ignored so the key
    // still reaches the window asked for.
    if (::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info) && info.hwndFocus &&
        (info.hwndFocus == window || ::IsChild(window, info.hwndFocus)))
        target = info.hwndFocus;
    // Repeat count 1, scan code 1; bit 30 when the key was already down.
    ::PostMessageW(target, WM_KEYDOWN, key, repeat ? 0x40010001 : 0x00010001);
}

int CountDark(const PixelBuffer& shot, const Rect& area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const uint32_t p = shot.At(x, y);
            // The channel sum must stay below 432, so a grey of 0x909090 just misses and 0x8F8F8F
            // counts.
            n += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x90 ? 1 : 0;
        }
    return n;
}

// The area is in screen coordinates, but pixel (0, 0) of the result is its top left corner, so
// callers subtract area.left and area.top.
PixelBuffer CaptureScreen(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    OffscreenCanvas canvas;
    ScopedWindowDC screen(nullptr);
    if (!screen || !canvas.Prepare(screen.Get(), width, height))
        return PixelBuffer();
    ::BitBlt(canvas.Dc(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
    return canvas.Read();
}

bool SaveArtifact(const PixelBuffer& picture, const std::string& name) {
    const std::wstring folder = FromHostPath(LUMETRA_ARTIFACTS_DIR) + L"\\ui";
    if (picture.Empty() || !CreateDirectories(folder))
        return false;
    // 24 bits per pixel, rows bottom up: no alpha byte for a viewer to misread.
    const int width = picture.Width();
    const int height = picture.Height();
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 and gets 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::vector<uint8_t> rows(stride * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // A positive biHeight means the bottom row comes first, so picture row 0 goes last.
        uint8_t* out = rows.data() + stride * static_cast<size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = picture.At(x, y);
            // Stored blue, green, red: 0x123456 becomes 56 34 12.
            out[3 * x] = static_cast<uint8_t>(pixel);
            out[3 * x + 1] = static_cast<uint8_t>(pixel >> 8);
            out[3 * x + 2] = static_cast<uint8_t>(pixel >> 16);
        }
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rows.size());
    JFile out;
    if (!out.Open(folder + L"\\" + platform::AnsiToWide(name) + L".bmp", JFile::kWrite | JFile::kBinary))
        return false;
    out.Write(&file, sizeof(file));
    out.Write(&header, sizeof(header));
    out.Write(rows.data(), rows.size());
    return true;
}

int CountGdiObjects() {
    const DWORD counted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    // Zero means the call gave no count; the loop below then probes each possible 16-bit handle
    // index instead.
    if (counted != 0)
        return static_cast<int>(counted);
    int live = 0;
    for (uintptr_t index = 1; index < 0x10000; ++index)
        live += ::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0 ? 1 : 0;
    return live;
}

namespace {
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";
}  // namespace

ScopedLogPixels::ScopedLogPixels(DWORD dpi) {
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                          key_.Receive(), nullptr) != ERROR_SUCCESS)
        return;
    ok_ = ::RegSetValueExW(key_.Get(), kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                           sizeof(dpi)) == ERROR_SUCCESS;
}

ScopedLogPixels::~ScopedLogPixels() {
    // Depends on the key being open and not on ok_, so a failed write is followed by the same
    // removal.
    if (key_)
        ::RegDeleteValueW(key_.Get(), kLogPixels);
}

bool EnsureShadowSupport() {
    // The static runs the initialisation once per process; later calls return that first result.
    static const bool first = CWndShadow::ShadowInitialize(::GetModuleHandleW(nullptr));
    return first;
}

OwnerWindow::OwnerWindow() {
    scaleFlag_ = 1;
    designWidth_ = 622;
    designHeight_ = 405;
}

OwnerWindow::~OwnerWindow() {
    // DestroyWindow works only on the thread that created the window, so this object must end on
    // the thread that called Open.
    if (window_)
        ::DestroyWindow(window_);
}

HWND OwnerWindow::Open() {
    HWND window = CreateModeless(IDD_SETUP_WINDOW, nullptr);
    if (window) {
        ::ShowWindow(window, SW_SHOW);
        // Gives the window time to paint before a test opens a box over it or captures the screen.
        PumpMessagesFor(100);
    }
    return window;
}

int OwnerWindow::OnInitDialog(HWND window) {
    CommonDlg::OnInitDialog(window);
    ::SetWindowTextW(window_, L"Lumetra PC");
    shadow_.ShadowCreate(window_, true);
    return 1;
}

int OwnerWindow::OnMessage(UINT message, WPARAM, LPARAM) {
    // Reports the background as erased, since OnPaint covers the whole client area; a separate
    // erase would flicker.
    return message == WM_ERASEBKGND ? 1 : 0;
}

void OwnerWindow::OnPaint() {
    ScopedWindowDC dc(window_);
    RECT client{};
    ::GetClientRect(window_, &client);
    if (!dc || !canvas_.Prepare(dc.Get(), client.right, client.bottom))
        return;
    BMData background;
    BMData picture;
    BMData logo;
    background.Load(IDB_WELCOME_BACKGROUND);
    picture.Load(IDB_PRODUCT_PICTURE);
    logo.Load(IDB_LOGO);
    // Order matters: the background goes first and the two pictures over it. Only the finished
    // canvas reaches the window.
    canvas_.Load(background.Pixels());
    canvas_.Load(picture.Pixels(), 156, 24);
    canvas_.Load(logo.Pixels());
    canvas_.Present(dc.Get(), client);
}

}  // namespace lm::test
