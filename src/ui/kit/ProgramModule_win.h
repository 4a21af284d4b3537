// The module whose resources (dialog templates, skin bitmaps) the kit loads:
// the instance handle start-up records, or the program's own module before
// that. Windows build only.
#pragma once

#include <windows.h>

#include "system/ProcessGlobals.h"

namespace lm {

inline HINSTANCE ProgramModule() {
    if (void* instance = GetInstanceHandle())
        return static_cast<HINSTANCE>(instance);
    return ::GetModuleHandleW(nullptr);
}

}  // namespace lm
