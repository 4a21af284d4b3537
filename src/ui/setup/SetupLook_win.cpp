// High contrast and still animations: what the user asked Windows for, read
// when the window starts and whenever the settings change. In high contrast the
// pages are plain system-coloured surfaces with system-drawn frames for the
// buttons and boxes; the pictures that carry content (logo, product) stay.
#include <algorithm>

#include "system/WinHandles.h"
#include "ui/kit/WinGeometry_win.h"
#include "ui/setup/SceneSeam.h"
#include "ui/setup/SetupDlg_win.h"

namespace lm {

namespace {

// The bar that stands for the ring and the animation (design pixels).
constexpr Rect kSystemBarRect{111, 196, kSetupWidth - 111, 218};

}  // namespace

DisplaySettings SetupDlg::CurrentDisplaySettings() {
    DisplaySettings settings = ReadDisplaySettings();
    if (SceneAsksHighContrast()) {
        using C = SceneContrastColours;
        settings.highContrast = true;
        settings.look = {C::window,     C::windowText, C::hotLight,  C::grayText,
                         C::buttonFace, C::buttonText, C::highlight, C::highlightText};
    }
    return settings;
}

void SetupDlg::ApplyDisplaySettings(const DisplaySettings& settings) {
    animationsOn_ = settings.animations;
    {
        auto lock = controls_.Lock();
        highContrast_ = settings.highContrast;
        systemLook_ = settings.look;
        ApplySystemLook();
    }
    shadow_.SetSuppressed(window_, settings.highContrast);
    ::InvalidateRect(window_, nullptr, FALSE);
}

void SetupDlg::ApplySystemLook() {
    const SystemLook* look = highContrast_ ? &systemLook_ : nullptr;
    for (CommonCtrl* control : byName_) {
        if (control)
            control->SetSystemLook(look);
    }
    struct Frame {
        SetupControl control;
        UINT type;
        UINT state;
        UINT checkedState;
    };
    static constexpr Frame kFrames[] = {
        {SetupControl::CloseButton, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT, DFCS_BUTTONPUSH | DFCS_FLAT},
        {SetupControl::MinimizeButton, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT, DFCS_BUTTONPUSH | DFCS_FLAT},
        {SetupControl::BrowseButton, DFC_BUTTON, DFCS_BUTTONPUSH, DFCS_BUTTONPUSH},
        {SetupControl::CustomCheck, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_FLAT, DFCS_SCROLLUP | DFCS_FLAT},
        {SetupControl::AcceptCheck, DFC_BUTTON, DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED},
        {SetupControl::DesktopShortcutCheck, DFC_BUTTON, DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED},
        {SetupControl::LaunchAfterInstallCheck, DFC_BUTTON, DFCS_BUTTONCHECK,
         DFCS_BUTTONCHECK | DFCS_CHECKED},
        {SetupControl::JoinProgramCheck, DFC_BUTTON, DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED},
    };
    for (const Frame& frame : kFrames) {
        if (CommonCtrl* control = Control(frame.control))
            control->SetSystemFrame(frame.type, frame.state, frame.checkedState);
    }
    // The picture buttons' pictures say what they do; their system frames need
    // a text instead (a glyph of the text font: the caption font's own glyphs
    // are not on every system).
    struct Glyph {
        SetupControl control;
        const wchar_t* text;
    };
    static constexpr Glyph kGlyphs[] = {{SetupControl::BrowseButton, L"..."},
                                        {SetupControl::CloseButton, L"\u00D7"},
                                        {SetupControl::MinimizeButton, L"\u2013"}};
    for (const Glyph& glyph : kGlyphs) {
        if (CommonCtrl* control = Control(glyph.control)) {
            control->SetText(highContrast_ ? glyph.text : L"");
            control->SetFont(highContrast_ ? FontFor(FontDef{14, false}, false) : nullptr);
        }
    }
}

void SetupDlg::FillPlainPage(int height) {
    ComposePlainPage(working_, height, RgbFromColorRef(systemLook_.window));
    workingIsFrame_ = false;
}

void SetupDlg::DrawSystemBar(int permille) {
    HDC paper = canvas_.Dc();
    RECT frame = ToRECT(kSystemBarRect);
    ScopedBrush border(::CreateSolidBrush(systemLook_.windowText));
    ScopedBrush fill(::CreateSolidBrush(systemLook_.highlight));
    if (!border || !fill)
        return;
    ::FrameRect(paper, &frame, border.Get());
    RECT done = frame;
    ::InflateRect(&done, -2, -2);
    const int clamped = std::clamp(permille, 0, 1000);
    done.right = done.left + ::MulDiv(done.right - done.left, clamped, 1000);
    if (done.right > done.left)
        ::FillRect(paper, &done, fill.Get());
}

}  // namespace lm
