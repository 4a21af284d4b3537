// Between the kit's portable rectangles and Win32's RECT. Windows build only.
#pragma once

#include <windows.h>

#include "ui/kit/Geometry.h"

namespace lm {

inline RECT ToRECT(const Rect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

inline Rect FromRECT(const RECT& rect) {
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace lm
