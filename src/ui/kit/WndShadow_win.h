// CWndShadow: the soft drop shadow of a borderless window. The shadow is a
// separate layered, click-through popup ("OstrelShadowWnd") owned by the
// window, drawn with per-pixel alpha through UpdateLayeredWindow; it follows
// the window by subclassing it (moves move it, size changes redraw it,
// minimising or hiding the window hides it, destroying the window destroys
// it). Its picture comes from ComposeShadow (ShadowComposer.h): a band of
// `size` pixels around the window, transparent under the window itself.
//
// Use: ShadowInitialize(instance) once per process before any shadow; then
// ShadowCreate(window, show) on a CWndShadow that outlives the window's
// messages (only its first call counts). Call it once the window has its
// place (after CommonDlg::OnInitDialog), so the shadow never shows elsewhere.
// All on the window's thread.
#pragma once

#include <windows.h>

#include "ui/kit/ShadowComposer.h"

namespace lm {

class CWndShadow {
public:
    // Status bits.
    static constexpr unsigned kEnabled = 1;
    static constexpr unsigned kShadowVisible = 2;
    static constexpr unsigned kParentVisible = 4;
    static constexpr unsigned kComposition = 8;  // set while desktop composition is reported on

    explicit CWndShadow(const ShadowParams& params = ShadowParams{}) : params_(params) {}
    virtual ~CWndShadow();
    CWndShadow(const CWndShadow&) = delete;
    CWndShadow& operator=(const CWndShadow&) = delete;

    // Once per process: finds UpdateLayeredWindow (without it shadows stay
    // off and this answers false) and DwmIsCompositionEnabled, and registers
    // the window class "OstrelShadowWnd". False when it ran before.
    static bool ShadowInitialize(HINSTANCE instance);

    // Attaches the shadow to `parent` (first call only, and only when shadows
    // are available): creates the shadow window, shows it when `show` asks
    // and the parent is visible, and subclasses the parent.
    void ShadowCreate(HWND parent, bool show);
    // Shows the shadow when the parent is visible and neither minimised nor
    // maximised, else hides it.
    void ShadowShow(HWND parent);
    // Redraws the shadow for the parent's present place and shape.
    void ShadowUpdate(HWND parent);
    // Keeps the shadow hidden while `off` (high contrast draws no shadows).
    void SetSuppressed(HWND parent, bool off);

    HWND GetShadowWindow() const { return shadow_; }
    unsigned GetStatus() const { return status_; }

private:
    static LRESULT CALLBACK ShadowParentProc(HWND parent, UINT message, WPARAM wParam, LPARAM lParam);
    // Handles `message` before the parent's own procedure; true when it has
    // already called that procedure and `answer` holds its answer.
    bool BeforeParent(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* answer);
    void Detach();
    // ShadowShow, with the parent taken as visible while it is being shown.
    void ShowFor(HWND parent, bool parentShowing);

    ShadowParams params_;
    HWND shadow_ = nullptr;
    HWND parent_ = nullptr;
    WNDPROC parentProc_ = nullptr;
    unsigned status_ = 0;
    LPARAM lastParentSize_ = 50;
    bool updatePending_ = false;
    bool created_ = false;  // ShadowCreate ran: later calls do nothing
    bool suppressed_ = false;
};

}  // namespace lm
