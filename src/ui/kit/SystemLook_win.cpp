/*
 * Takes a fresh snapshot of the system's colours, high-contrast flag and animation setting on each
 * call of ReadDisplaySettings and returns it by value. A query that fails gives the ordinary look:
 * no high contrast, animations on.
 */
#include "ui/kit/SystemLook_win.h"

namespace lm {

namespace {

SystemLook ReadSystemLook() {
    SystemLook look;
    look.window = ::GetSysColor(COLOR_WINDOW);
    look.windowText = ::GetSysColor(COLOR_WINDOWTEXT);
    look.hotLight = ::GetSysColor(COLOR_HOTLIGHT);
    look.grayText = ::GetSysColor(COLOR_GRAYTEXT);
    look.buttonFace = ::GetSysColor(COLOR_BTNFACE);
    look.buttonText = ::GetSysColor(COLOR_BTNTEXT);
    look.highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    look.highlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    return look;
}

bool HighContrastOn() {
    HIGHCONTRASTW contrast{};
    // Windows checks this size before it fills the structure, so it must be set before the call.
    contrast.cbSize = sizeof(contrast);
    if (!::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0))
        return false;
    // A successful call only means the structure was filled; this bit tells whether the mode is
    // on.
    return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool ClientAnimationsOn() {
    BOOL on = TRUE;
    if (!::SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &on, 0))
        return true;
    return on != FALSE;
}

}  // namespace

DisplaySettings ReadDisplaySettings() {
    DisplaySettings settings;
    settings.highContrast = HighContrastOn();
    settings.animations = ClientAnimationsOn();
    settings.look = ReadSystemLook();
    return settings;
}

}  // namespace lm
