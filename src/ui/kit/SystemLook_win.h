// What the user has asked Windows for in the way windows look and move:
// high contrast (pages in the system's colours, no pictures behind texts, no
// shadow) and client-area animations (off: still frames instead of movement).
// Read when the window is made and again when the settings change.
#pragma once

#include <windows.h>

namespace lm {

// The system colours a high-contrast page is drawn in.
struct SystemLook {
    COLORREF window = 0xFFFFFF;
    COLORREF windowText = 0;
    COLORREF hotLight = 0xCC6600;
    COLORREF grayText = 0x808080;
    COLORREF buttonFace = 0xF0F0F0;
    COLORREF buttonText = 0;
    COLORREF highlight = 0xD77800;
    COLORREF highlightText = 0xFFFFFF;
};

struct DisplaySettings {
    bool highContrast = false;
    bool animations = true;  // client-area animations (on when they cannot be asked about)
    SystemLook look;
};

// The settings as the system has them now.
DisplaySettings ReadDisplaySettings();

}  // namespace lm
