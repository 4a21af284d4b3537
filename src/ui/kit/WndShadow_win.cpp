/*
 * Gives a parent window a soft shadow, drawn in a separate layered popup that follows it. After
 * ShadowInitialize has set up the process, ShadowCreate enters the object in a shared map and
 * replaces the parent's window procedure. From then on ShadowParentProc finds the object by window
 * handle, lets BeforeParent react to moves, sizes and visibility, and passes messages on to the
 * original procedure. ShowFor turns the status bits into shown or hidden, and ShadowUpdate
 * composes the picture. WM_NCDESTROY or the destructor, whichever comes first, undoes the link
 * through Detach.
 */
#include "ui/kit/WndShadow_win.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "system/DllSearch.h"
#include "system/WinHandles.h"
#include "ui/kit/GdiCanvas_win.h"

namespace lm {

namespace {

constexpr wchar_t kShadowClass[] = L"OstrelShadowWnd";

using UpdateLayeredWindowFn = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                            DWORD);
using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);

// Process-wide: set once by ShadowInitialize, read on the windows' threads.
struct ShadowSupport {
    bool initialized = false;
    UpdateLayeredWindowFn updateLayeredWindow = nullptr;
    DwmIsCompositionEnabledFn isCompositionEnabled = nullptr;
    HINSTANCE instance = nullptr;
    std::mutex lock;  // guards the map
    std::map<HWND, CWndShadow*> shadows;
};

ShadowSupport& Support() {
    static ShadowSupport* support = new ShadowSupport();  // never destroyed: windows may outlive statics
    return *support;
}

CWndShadow* FindShadow(HWND parent) {
    ShadowSupport& support = Support();
    std::lock_guard<std::mutex> guard(support.lock);
    auto found = support.shadows.find(parent);
    return found == support.shadows.end() ? nullptr : found->second;
}

// The parent's shape: its window region, or its whole rectangle without one.
std::vector<Rect> ParentShape(HWND parent, int width, int height) {
    ScopedRegion region(::CreateRectRgn(0, 0, width, height));
    if (!region)
        return {{0, 0, width, height}};
    ::GetWindowRgn(parent, region.Get());  // leaves the rectangle when there is no region
    // The first call only asks for the size. Zero means it failed, and then the whole rectangle is
    // used and the empty buffer is not read.
    const DWORD bytes = ::GetRegionData(region.Get(), 0, nullptr);
    std::vector<char> buffer(bytes);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (bytes == 0 || ::GetRegionData(region.Get(), bytes, data) == 0)
        return {{0, 0, width, height}};
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    std::vector<Rect> shape;
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        shape.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
    return shape;
}

}  // namespace

// True only for the call that completes the setup; a repeated call answers false even when the
// first one succeeded. Without UpdateLayeredWindow the pointer stays null, which makes
// ShadowCreate and ShadowUpdate return at once.
bool CWndShadow::ShadowInitialize(HINSTANCE instance) {
    ShadowSupport& support = Support();
    if (support.initialized)
        return false;
    support.initialized = true;
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");  // imported: loaded for the process's life
    if (user32)
        support.updateLayeredWindow = reinterpret_cast<UpdateLayeredWindowFn>(
            reinterpret_cast<void*>(::GetProcAddress(user32, "UpdateLayeredWindow")));
    if (!support.updateLayeredWindow)
        return false;
    if (HMODULE dwm = LoadSystemLibrary(L"dwmapi.dll"))  // kept for the process's life
        support.isCompositionEnabled = reinterpret_cast<DwmIsCompositionEnabledFn>(
            reinterpret_cast<void*>(::GetProcAddress(dwm, "DwmIsCompositionEnabled")));
    support.instance = instance;

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    // The default procedure is enough, because the picture comes from UpdateLayeredWindow and not
    // from painting in WM_PAINT.
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kShadowClass;
    ::RegisterClassExW(&windowClass);
    return true;
}

CWndShadow::~CWndShadow() {
    Detach();
}

// Clearing parent_ at the end makes a second call return at once, as when the destructor runs
// after WM_NCDESTROY.
void CWndShadow::Detach() {
    if (!parent_)
        return;
    {
        ShadowSupport& support = Support();
        // Held for the map alone: FindShadow takes this same non-recursive mutex for messages that
        // reach the parent, so no window call belongs inside the block.
        std::lock_guard<std::mutex> guard(support.lock);
        auto found = support.shadows.find(parent_);
        // ShadowCreate overwrites an entry for the same parent, so the entry may belong to another
        // object by now and must then stay.
        if (found != support.shadows.end() && found->second == this)
            support.shadows.erase(found);
    }
    // A parent that outlives this object gets its own procedure back.
    if (parent_ && ::IsWindow(parent_) &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(parent_, GWLP_WNDPROC)) == ShadowParentProc)
        ::SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(parentProc_));
    // The parent owns the shadow window, so Windows may already have destroyed it along with the
    // parent.
    if (shadow_ && ::IsWindow(shadow_))
        ::DestroyWindow(shadow_);
    shadow_ = nullptr;
    parent_ = nullptr;
}

void CWndShadow::ShadowCreate(HWND parent, bool show) {
    ShadowSupport& support = Support();
    // Detach leaves created_ set, so an object that has been detached does not attach to a second
    // parent.
    if (created_ || !support.updateLayeredWindow || !parent)
        return;
    created_ = true;
    parent_ = parent;
    {
        std::lock_guard<std::mutex> guard(support.lock);
        // The entry has to exist before the procedure is replaced below: ShadowParentProc gives
        // messages of an unknown parent to DefWindowProcW, past the parent's own handling.
        support.shadows[parent] = this;
    }
    // Layered and transparent together let mouse clicks fall through to what lies beneath. The
    // window starts with no size; ShadowUpdate gives it one.
    shadow_ = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT, kShadowClass, nullptr, WS_POPUPWINDOW,
                                CW_USEDEFAULT, 0, 0, 0, parent, nullptr, support.instance, nullptr);
    status_ = kEnabled | kShadowVisible;
    if (show)
        ShadowShow(parent);
    parentProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ShadowParentProc)));
}

void CWndShadow::ShadowShow(HWND parent) {
    ShowFor(parent, false);
}

// Before the shadow window exists only the flag is kept, and ShadowCreate honours it through
// ShowFor. Lifting the suppression brings the shadow back only if the parent is visible and
// neither maximized nor minimized.
void CWndShadow::SetSuppressed(HWND parent, bool off) {
    suppressed_ = off;
    if (shadow_)
        ShowFor(parent, false);
}

void CWndShadow::ShowFor(HWND parent, bool parentShowing) {
    const LONG style = ::GetWindowLongW(parent, GWL_STYLE);
    if (suppressed_)
        status_ &= ~kShadowVisible;
    else if ((status_ & kEnabled) && !(status_ & kComposition) && (parentShowing || (style & WS_VISIBLE))) {
        status_ |= kParentVisible;
        if (!(style & WS_MAXIMIZE) && !(style & WS_MINIMIZE))
            status_ |= kShadowVisible;
    }
    // SW_SHOWNA shows the shadow without activating it, so the parent keeps the focus.
    if (status_ & kShadowVisible) {
        ::ShowWindow(shadow_, SW_SHOWNA);
        ShadowUpdate(parent);
    } else {
        ::ShowWindow(shadow_, SW_HIDE);
    }
}

// Composes the whole picture anew from the parent's present shape, then hands pixels, place and
// size to the layered window. If the bitmap cannot be made, it returns before touching the window,
// which keeps its previous picture.
void CWndShadow::ShadowUpdate(HWND parent) {
    ShadowSupport& support = Support();
    RECT frame{};
    if (!shadow_ || !support.updateLayeredWindow || !::GetWindowRect(parent, &frame))
        return;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const PixelBuffer picture =
        ComposeShadow(SpansFromRects(ParentShape(parent, width, height), width, height), width, params_);

    // A 32-bit DIB with rows bottom up, premultiplied alpha in the top byte.
    BITMAPINFO info = TopDown32(picture.Width(), picture.Height());
    info.bmiHeader.biHeight = picture.Height();
    void* bits = nullptr;
    ScopedMemoryDC memory(::CreateCompatibleDC(nullptr));
    ScopedBitmap dib(memory ? ::CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)
                            : nullptr);
    if (!dib || !bits)
        return;
    auto* rows = static_cast<uint32_t*>(bits);
    for (int y = 0; y < picture.Height(); ++y) {
        // Turns the rows over: in a picture of 3 rows, y = 0 takes row 2 and y = 2 takes row 0.
        // Rows of 32-bit pixels need no padding, so the target advances by exactly the width.
        const uint32_t* row = picture.Row(picture.Height() - 1 - y);
        std::copy(row, row + picture.Width(),
                  rows + static_cast<size_t>(y) * static_cast<size_t>(picture.Width()));
    }
    // Declared after the bitmap and the DC, so it is destroyed before them: GDI does not delete a
    // bitmap that is still selected into a DC.
    ScopedSelectObject selection(memory.Get(), dib.Get());

    // The picture reaches params_.size pixels beyond the shifted frame: with left 200, xOffset 5
    // and size 10 it starts at 195.
    POINT place{frame.left + params_.xOffset - params_.size, frame.top + params_.yOffset - params_.size};
    SIZE size{picture.Width(), picture.Height()};
    POINT origin{0, 0};
    // A constant alpha of 255 changes nothing, which leaves the transparency to each pixel's own
    // alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::SetWindowPos(shadow_, nullptr, place.x, place.y, size.cx, size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    support.updateLayeredWindow(shadow_, nullptr, &place, &size, memory.Get(), &origin, 0, &blend, ULW_ALPHA);
}

// True means the parent's procedure has already run and its result is in *answer; on false the
// caller still has to pass the message on.
bool CWndShadow::BeforeParent(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer) {
    const bool active = (status_ & kEnabled) && !(status_ & kComposition);
    switch (message) {
        case WM_MOVE:
            // A move does not change the shape, so the picture stays and only the place is worked
            // out, with the same offsets as in ShadowUpdate.
            if (status_ & kShadowVisible) {
                RECT frame{};
                ::GetWindowRect(parent, &frame);
                ::SetWindowPos(shadow_, nullptr, frame.left + params_.xOffset - params_.size,
                               frame.top + params_.yOffset - params_.size, 0, 0,
                               SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
            }
            break;
        case WM_SIZE:
            if (!active)
                break;
            if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXIMIZED) {
                ::ShowWindow(shadow_, SW_HIDE);
                status_ &= ~kShadowVisible;
            } else if (::GetWindowLongW(parent, GWL_STYLE) & WS_VISIBLE) {
                status_ |= kParentVisible;
                if (!(status_ & kShadowVisible)) {
                    status_ |= kShadowVisible;
                    // Drawn before it is shown, so the picture from before the parent was
                    // minimized or maximized does not appear first.
                    ShadowUpdate(parent);
                    ::ShowWindow(shadow_, SW_SHOWNA);
                    updatePending_ = true;
                } else if (LOWORD(lParam) > LOWORD(lastParentSize_) ||
                           HIWORD(lParam) > HIWORD(lastParentSize_)) {
                    updatePending_ = true;  // grown: redraw once the window has painted its new size
                } else {
                    // Neither side has grown: 400 x 300 to 380 x 300 redraws at once, while 380 x
                    // 320 is taller and waits for WM_PAINT.
                    ShadowUpdate(parent);
                }
            }
            lastParentSize_ = lParam;
            break;
        case WM_PAINT:
            if (updatePending_) {
                ShadowUpdate(parent);
                updatePending_ = false;
            }
            break;
        case WM_SHOWWINDOW:
            // The parent handles the message first, and the shadow follows; wParam is nonzero when
            // the window is being shown.
            if (active) {
                *answer = ::CallWindowProcW(parentProc_, parent, message, wParam, lParam);
                if (wParam) {
                    // WM_SHOWWINDOW comes before WS_VISIBLE is set: the parent
                    // counts as visible here, or a hidden and shown again
                    // window would stay without its shadow.
                    updatePending_ = true;
                    ShowFor(parent, true);
                } else {
                    ::ShowWindow(shadow_, SW_HIDE);
                    status_ &= ~(kShadowVisible | kParentVisible);
                }
                // Keeps ShadowParentProc from running the parent's procedure a second time for
                // this message.
                return true;
            }
            break;
        case WM_EXITSIZEMOVE:
            if (status_ & kShadowVisible)
                ShadowUpdate(parent);
            break;
        case WM_DWMCOMPOSITIONCHANGED: {
            // Stays FALSE when the DWM function was not found, so composition then counts as off.
            BOOL enabled = FALSE;
            if (Support().isCompositionEnabled)
                Support().isCompositionEnabled(&enabled);
            if (enabled)
                status_ |= kComposition;
            else
                status_ &= ~kComposition;
            ShadowShow(parent);
            break;
        }
        // Only the shadow window goes here. The map entry and the replaced procedure stay until
        // WM_NCDESTROY, because the parent still receives messages in between.
        case WM_DESTROY:
            if (shadow_)
                ::DestroyWindow(shadow_);
            shadow_ = nullptr;
            break;
        default:
            break;
    }
    return false;
}

LRESULT CALLBACK CWndShadow::ShadowParentProc(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    CWndShadow* shadow = FindShadow(parent);
    if (!shadow)
        return ::DefWindowProcW(parent, message, wParam, lParam);
    // Kept in a local so that the calls below need nothing from the object once the parent's own
    // handling has begun, during which it may be freed.
    const WNDPROC original = shadow->parentProc_;
    if (message == WM_NCDESTROY) {
        // The last message: the parent's procedure comes back and the object
        // forgets the parent, before the parent's own handling runs.
        ::SetWindowLongPtrW(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        // The procedure is already restored, so Detach finds another one than ShadowParentProc and
        // leaves it alone; it only drops the map entry and any remaining shadow window.
        shadow->Detach();
        return ::CallWindowProcW(original, parent, message, wParam, lParam);
    }
    LRESULT answer = 0;
    if (shadow->BeforeParent(parent, message, wParam, lParam, &answer))
        return answer;
    return ::CallWindowProcW(original, parent, message, wParam, lParam);
}

}  // namespace lm
